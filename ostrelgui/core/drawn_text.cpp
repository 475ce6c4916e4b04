#include "drawn_text.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Widget.H>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "ascii.h"

namespace osg {

namespace {

// Draws and measures a caption as FLTK's normal label type does, each line
// cut to its drawn length.
constexpr Fl_Labeltype kCutLabel = FL_FREE_LABELTYPE;

Fl_Label plain_copy(const Fl_Label *label, std::string *lines) {
  Fl_Label plain = *label;
  plain.type = FL_NORMAL_LABEL;
  if (plain.value && cut_long_lines(plain.value, plain.size, lines)) plain.value = lines->c_str();
  return plain;
}

void draw_cut_label(const Fl_Label *label, int x, int y, int w, int h, Fl_Align align) {
  std::string lines;
  plain_copy(label, &lines).draw(x, y, w, h, align);
}

void measure_cut_label(const Fl_Label *label, int &w, int &h) {
  std::string lines;
  plain_copy(label, &lines).measure(w, h);
}

bool has_long_line(const char *text, int size) {
  std::string unused;
  return text && cut_long_lines(text, size, &unused);
}

size_t drawn_chars(int size) {
  return std::clamp(static_cast<size_t>(kDrawnWidth / std::max(size, 1)), kFewestDrawnChars, kMostDrawnChars);
}

// Bytes of the first at most length bytes of s (stopping at a NUL) before
// its character number chars.
size_t prefix_bytes(const char *s, size_t length, size_t chars) {
  size_t count = 0, i = 0;
  for (; i < length && s[i]; ++i)
    if (!ascii::is_continuation(s[i]) && count++ == chars) break;
  return i;
}

}  // namespace

size_t drawn_length(std::string_view line, int size) {
  return prefix_bytes(line.data(), line.size(), drawn_chars(size));
}

bool cut_long_lines(std::string_view text, int size, std::string *out) {
  std::string cut;
  bool changed = false;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    const size_t n = drawn_length(line, size);
    changed = changed || n < line.size();
    cut.append(line.substr(0, n));
    if (end < text.size()) cut += '\n';
    start = end + 1;
  }
  if (changed) *out = std::move(cut);
  return changed;
}

std::string drawn_lines(const std::string &text, int size) {
  std::string cut;
  return cut_long_lines(text.c_str(), size, &cut) ? cut : std::string(text.c_str());
}

DrawnPrefixes::~DrawnPrefixes() {
  for (const auto &[at, byte] : cuts_) *at = byte;
}

void DrawnPrefixes::cut(const char *text, int size) {
  if (!text) return;
  const size_t n = prefix_bytes(text, SIZE_MAX, drawn_chars(size));
  if (text[n] == '\0') return;
  // The block is FLTK's own copy of the client's text, written only by FLTK.
  char *at = const_cast<char *>(text) + n;
  cuts_.emplace_back(at, *at);
  *at = '\0';
}

// The label type draws at whatever size the label has then: it is chosen
// for a line that is too long at the largest size.
template <class Labelled>
void fit_label(Labelled *l) {
  const bool long_line = has_long_line(l->label(), INT_MAX);
  if (long_line && l->labeltype() == FL_NORMAL_LABEL) {
    Fl::set_labeltype(kCutLabel, draw_cut_label, measure_cut_label);
    l->labeltype(kCutLabel);
  } else if (!long_line && l->labeltype() == kCutLabel) {
    l->labeltype(FL_NORMAL_LABEL);
  }
}

void fit_caption(Fl_Widget *w) { fit_label(w); }
void fit_caption(Fl_Menu_Item *item) { fit_label(item); }

}  // namespace osg
