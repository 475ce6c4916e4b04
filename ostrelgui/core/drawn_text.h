// Text as FLTK draws it. One run of text goes to the X server as one request
// whose pen position is 16 bits wide: a run wider than 32767 pixels is not
// drawn, and a request past the server's size limit ends the process at the
// next repaint. Drawing stops after the characters that fit in kDrawnWidth
// pixels at the text's size (far wider than any screen); the widget keeps the
// whole text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Fl_Widget;
struct Fl_Menu_Item;

namespace osg {

constexpr int kDrawnWidth = 24000;
constexpr size_t kFewestDrawnChars = 64;
constexpr size_t kMostDrawnChars = 16384;

// Bytes of a line drawn at a font size: all of a short line, else the bytes
// of its first characters up to the drawn count for that size (a UTF-8
// character boundary).
size_t drawn_length(std::string_view line, int size);

// The text with each line cut to its drawn length; false (and out untouched)
// when no line is too long.
bool cut_long_lines(std::string_view text, int size, std::string *out);

// A text as FLTK lays it out, up to its first NUL, each line cut to its
// drawn length.
std::string drawn_lines(const std::string &text, int size);

// Ends NUL-terminated texts that FLTK keeps in its own heap blocks after their
// drawn length while in scope, and puts the bytes back when it ends. Null and
// short texts are left alone.
class DrawnPrefixes {
 public:
  DrawnPrefixes() = default;
  DrawnPrefixes(const DrawnPrefixes &) = delete;
  DrawnPrefixes &operator=(const DrawnPrefixes &) = delete;
  ~DrawnPrefixes();
  void cut(const char *text, int size);

 private:
  std::vector<std::pair<char *, char>> cuts_;  // where a NUL went, and the byte it hides
};

// After a widget's caption or a menu item's label changed: a label with a
// line too long to draw is drawn through a label type that cuts its lines;
// other labels as before.
void fit_caption(Fl_Widget *w);
void fit_caption(Fl_Menu_Item *item);

}  // namespace osg
