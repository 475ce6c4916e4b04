// Bounds the time FLTK's help viewer spends laying a page out. Internal to
// the library.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class Fl_Graphics_Driver;
class Fl_Help_View;

namespace osg {

// FLTK's viewer lays a page out again, wider, each time something does not
// fit, with no bound on the rounds. A layout may measure text this many
// times per byte of the page (a round measures each word and blank once, and
// a table's twice: at least 8 rounds, about 50 for ordinary text); past
// that the layout is ended.
constexpr int kMaxHelpMeasuresPerByte = 16;
// A word of the page as text is cut into pieces of at most this many bytes.
constexpr size_t kMaxHelpTextWord = 64;

// Runs `layout`, a call that makes FLTK lay out v's page (value, load,
// resize, textsize, textfont, an event that follows a link), within the
// budget. A page that runs past it is shown as text instead (its tags shown,
// not read), which lays out in few rounds. Returns false then.
bool lay_out_within_budget(Fl_Help_View *v, const std::function<void()> &layout);

// While client code runs in the middle of a layout (a link callback asked
// about an image), FLTK's own display drawing, unbudgeted, is current.
class ClientDrawing {
 public:
  ClientDrawing();
  ~ClientDrawing();
  ClientDrawing(const ClientDrawing &) = delete;
  ClientDrawing &operator=(const ClientDrawing &) = delete;

 private:
  Fl_Graphics_Driver *budget_ = nullptr;
};

// Text shown as it is inside a page: &, <, > and " as entities.
std::string escaped_page_text(std::string_view text);

// A page that shows `page` as text: markup escaped, words cut into pieces
// of at most kMaxHelpTextWord bytes at character boundaries.
std::string help_page_as_text(std::string_view page);

}  // namespace osg
