// The look of the style letters, and the syntax highlighter that makes them.
#include <string_view>

#include "ascii.h"
#include "font_check.h"
#include "styles_core.h"
#include "text_result.h"
#include "text_views.h"

using namespace osg;

// The first byte of name, upper-cased, picks the entry: "comment" sets entry 2, the letter C.
// Names not starting with a letter change nothing; an unusable font or size is skipped while the
// colour is still set.
OSG_API void add_style(const osg_string *name, unsigned int color, int font, int size) try {
  const std::string_view n = view_of(name);
  if (n.empty()) return;
  const char letter = ascii::to_upper(n.front());
  if (!ascii::is_upper(letter)) return;
  Fl_Text_Display::Style_Table_Entry &entry = style_table[letter - 'A'];
  entry.color = static_cast<Fl_Color>(color);
  if (usable_font(font)) entry.font = static_cast<Fl_Font>(font);
  if (usable_font_size(size)) entry.size = static_cast<Fl_Fontsize>(size);
} catch (...) {}

OSG_API void gen_style(const osg_string *text, const osg_string *keywords, osg_string *result) try {
  // Without a result there is nowhere to put the letters, so nothing is scanned.
  if (!result) return;
  fill_string(result, generate_styles(view_of(text), view_of(keywords)));
} catch (...) {}
