#include "browser_view.h"

#include <FL/Enumerations.H>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "font_check.h"

namespace osg {

namespace {

// Reads the codes at the start of one column as FLTK's Fl_Browser does: a
// format character and a code letter, repeated; "@." and "@@" end the codes.
// font is the font in effect, which the codes change.
void read_column_codes(const char *s, char format, int font, LineCodes *codes) {
  while (*s == format && s[1] && s[1] != format) {
    const char code = s[1];
    s += 2;
    int size = 0;
    bool sized = false;  // an @S code, even one that reads 0
    switch (code) {
      case '.': return;
      case 'b': font |= FL_BOLD; break;
      case 'i': font |= FL_ITALIC; break;
      case 'f':
      case 't': font = FL_COURIER; break;
      case 'l': size = 24; break;  // FLTK's large, medium and small sizes
      case 'm': size = 18; break;
      case 's': size = 11; break;
      case 'B':
      case 'C':
      case 'F':
      case 'S': {
        char *end = nullptr;
        errno = 0;
        const long n = std::strtol(s, &end, 10);
        s = end;
        if (code == 'B' || code == 'C') break;  // any colour value can be drawn
        if (errno == ERANGE || n < INT_MIN || n > INT_MAX) {
          codes->usable = false;
          return;
        }
        if (code == 'F') {
          font = static_cast<int>(n);
        } else {
          size = static_cast<int>(n);
          sized = true;
        }
        break;
      }
      default: break;  // no number
    }
    if (!usable_font(font) || (sized && !usable_font_size(size))) {
      codes->usable = false;
      return;
    }
    codes->largest_size = std::max(codes->largest_size, size);
  }
}

}  // namespace

LineCodes read_codes(const Fl_Browser &b, const char *line) {
  LineCodes codes;
  codes.largest_size = b.textsize();
  if (!line || !b.format_char()) return codes;
  const char column = b.column_char();
  const bool columns = b.column_widths() && b.column_widths()[0] != 0 && column != '\0';
  for (const char *s = line; codes.usable; ++s) {  // each column begins after a column character
    read_column_codes(s, b.format_char(), b.textfont(), &codes);
    if (!columns || !(s = std::strchr(s, column))) break;
  }
  if (!codes.usable) codes.largest_size = b.textsize();  // drawn as plain text
  return codes;
}

void CheckBrowserView::draw() {
  DrawnPrefixes cut;
  for (int i = 1; i <= nitems(); ++i) cut.cut(text(i), textsize());
  Fl_Check_Browser::draw();
}

}  // namespace osg
