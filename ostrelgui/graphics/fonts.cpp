// The font catalogue over FLTK's font table: numbers by name, the lists of
// plain and of monospaced fonts, and the monospace test.
#include <FL/Fl.H>

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ascii.h"
#include "client.h"
#include "draw_calls.h"
#include "font_check.h"
#include "text_result.h"

namespace osg {
namespace {

constexpr int kTestSize = 75;  // the monospace test measures at this size

// Size of FLTK's font table, loading the system fonts on first use.
int font_count() {
  if (!draw::display()) return 0;
  return Fl::set_fonts();
}

// An entry for the lists: named, not a vertical variant ("@..."), no attributes.
bool plain_font(int face) {
  int attributes = 0;
  const char *name = Fl::get_font_name(static_cast<Fl_Font>(face), &attributes);
  return name && name[0] != '\0' && name[0] != '@' && attributes == 0;
}

// "mmm" and "mim" as wide, in whole pixels, at the test size; the font stays set.
bool monospaced(int face) {
  draw::font(face, kTestSize);
  return draw::text_width("mmm", 3) == draw::text_width("mim", 3);
}

// Gives the caller's one-dimensional array record a new zero-filled block of
// count elements from the C heap and releases the old one, with the text of
// every counted string it held when it is an array of names. The record ends
// with indexes 0 to count - 1; no block at all for count 0.
void renew_array(osg_array *a, intptr_t count, intptr_t element_size, bool names) {
  if (!a) return;
  if (a->storage) {
    if (names && a->element_size == static_cast<intptr_t>(sizeof(osg_string)) && a->dimensions >= 1) {
      auto *old = static_cast<osg_string *>(a->storage);
      for (intptr_t i = 0; i < a->dim[0].count; ++i) std::free(old[i].data);
    }
    std::free(a->storage);
  }
  void *block = count > 0 ? std::calloc(static_cast<size_t>(count), static_cast<size_t>(element_size)) : nullptr;
  if (!block) count = 0;  // out of memory: the array ends up empty
  a->data = block;
  a->storage = block;
  a->size = count * element_size;
  a->element_size = element_size;
  a->dimensions = 1;
  a->dim[0] = {count, 0, count - 1};
}

// Fills both arrays with the plain fonts that pass the test; returns their count.
template <class Test>
int list_fonts(osg_array *numbers, osg_array *names, Test test) {
  std::vector<std::pair<int, std::string>> found;
  const int n = font_count();
  for (int face = 0; face < n; ++face) {
    if (plain_font(face) && test(face)) found.emplace_back(face, Fl::get_font_name(static_cast<Fl_Font>(face)));
  }
  const auto count = static_cast<intptr_t>(found.size());
  renew_array(numbers, count, sizeof(int32_t), false);
  renew_array(names, count, sizeof(osg_string), true);
  for (intptr_t i = 0; i < count; ++i) {
    if (numbers && i < numbers->dim[0].count) static_cast<int32_t *>(numbers->data)[i] = found[i].first;
    if (names && i < names->dim[0].count) fill_string(static_cast<osg_string *>(names->data) + i, found[i].second);
  }
  return static_cast<int>(count);
}

}  // namespace
}  // namespace osg

using namespace osg;

OSG_API int num_font(const osg_string *name, int style) try {
  static const char *const kSuffix[] = {"", " bold", " italic", " bold italic"};
  const std::string target = ascii::lower(ascii::trim(view_of(name))) + kSuffix[style >= 1 && style <= 3 ? style : 0];
  const int n = font_count();
  for (int face = 0; face < n; ++face) {
    const char *entry = Fl::get_font_name(static_cast<Fl_Font>(face));
    if (entry && ascii::lower(entry) == target) return face;
  }
  return -1;
} catch (...) {
  return -1;  // no font found
}

OSG_API int font_list(osg_array *numbers, osg_array *names) try {
  return list_fonts(numbers, names, [](int) { return true; });
} catch (...) {
  return 0;
}

OSG_API int font_list_monospace(osg_array *numbers, osg_array *names) try {
  return list_fonts(numbers, names, monospaced);
} catch (...) {
  return 0;
}

OSG_API int is_monospace(int font) try {
  if (!draw::display() || !usable_font(font)) return kFalse;
  return monospaced(font) ? kTrue : kFalse;
} catch (...) {
  return 0;
}
