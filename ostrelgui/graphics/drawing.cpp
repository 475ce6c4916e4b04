// Drawing primitives for canvas draw routines: one drawing state for the whole
// library (base height and pen), y counted upward from the base line.
//
// Several exports here share their names with FLTK's drawing functions
// (fl_arc, fl_pie and fl_font even have the same parameter types; in C++ the
// header declares those three in namespace osg_draw). This file never
// includes FL/fl_draw.H: FLTK is reached only through the osg::draw wrappers
// of draw_calls.cpp, which in turn never sees these exports, so no call here
// can resolve to FLTK's function and no export can call itself.
#include <string>

#include "canvas.h"
#include "draw_calls.h"
#include "drawn_text.h"
#include "font_check.h"
#include "text_result.h"

namespace osg {
namespace {

// FLTK's colour numbers for the cleared screen and the first pen.
constexpr unsigned int kScreenColor = 136;  // FL_DARK_BLUE
constexpr unsigned int kPenColor = 95;      // FL_YELLOW

// X takes the dash pattern in one request: a longer one than this is cut.
constexpr size_t kMaxDashes = 255;

// Coordinate sums wrap around as the machine's do, without signed overflow.
int plus(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }
int minus(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b)); }

struct DrawingState {
  int base = 0;              // H: FLTK's y = base - y
  int pen_x = 0, pen_y = 0;  // the pen, in the client's coordinates
  int flip(int y) const { return minus(base, y); }
};

DrawingState state;

// FLTK's drawing context is current only while a canvas draw routine runs;
// at any other time there is nothing safe to draw into.
bool can_draw() { return Canvas::drawing(); }

// Moves the pen to (x, y), drawing a line from the old pen if asked.
void move_pen(int x, int y, bool line) {
  if (line && can_draw()) draw::line(state.pen_x, state.flip(state.pen_y), x, state.flip(y));
  state.pen_x = x;
  state.pen_y = y;
}

// The bounding box FLTK's arcs and pies take; a zero or negative y radius
// makes a circle.
struct Ellipse {
  int x, y, w, h;
};
Ellipse ellipse(int cx, int cy, int rx, int ry) {
  if (ry <= 0) ry = rx;
  return {minus(cx, rx), state.flip(plus(cy, ry)), plus(rx, rx), plus(ry, ry)};
}

}  // namespace
}  // namespace osg

using namespace osg;

OSG_API void __fl_grafmode__(int width, int height) try {
  if (can_draw()) {
    draw::color(kScreenColor);
    draw::rectf(0, 0, width, height);
    draw::color(kPenColor);
  }
  state.base = height;
} catch (...) {}

OSG_API void fl_pen_color(unsigned int color, int /* unused */) try {
  if (can_draw()) draw::color(color);
} catch (...) {}

OSG_API void fl_pen_style(int style, int width, const osg_string *dashes) try {
  if (!can_draw()) return;
  const std::string pattern(view_of(dashes).substr(0, kMaxDashes));
  draw::line_style(style, width, pattern.empty() ? nullptr : pattern.c_str());
} catch (...) {}

OSG_API void fl_move(int x, int y) try { move_pen(x, y, false); } catch (...) {}

OSG_API void fl_plot(int x, int y) try {
  move_pen(x, y, false);
  if (can_draw()) draw::point(x, state.flip(y));
} catch (...) {}

OSG_API void fl_draw(int x, int y) try { move_pen(x, y, true); } catch (...) {}

OSG_API void fl_mover(int dx, int dy) try {
  move_pen(plus(state.pen_x, dx), plus(state.pen_y, dy), false);
} catch (...) {}

OSG_API void fl_plotr(int dx, int dy) try {
  move_pen(plus(state.pen_x, dx), plus(state.pen_y, dy), false);
  if (can_draw()) draw::point(state.pen_x, state.flip(state.pen_y));
} catch (...) {}

OSG_API void fl_drawr(int dx, int dy) try {
  move_pen(plus(state.pen_x, dx), plus(state.pen_y, dy), true);
} catch (...) {}

OSG_API void fl_rectangle(int x, int y, int w, int h) try {
  if (can_draw()) draw::rect(x, state.flip(y), w, h);
} catch (...) {}

OSG_API void fl_rectangle_fill(int x, int y, int w, int h) try {
  if (can_draw()) draw::rectf(x, state.flip(y), w, h);
} catch (...) {}

OSG_API void osg_draw::fl_arc(int cx, int cy, int rx, int ry, double start, double end) try {
  if (!can_draw()) return;
  const Ellipse e = ellipse(cx, cy, rx, ry);
  draw::arc(e.x, e.y, e.w, e.h, start, end);
} catch (...) {}

OSG_API void osg_draw::fl_pie(int cx, int cy, int rx, int ry, double start, double end) try {
  if (!can_draw()) return;
  const Ellipse e = ellipse(cx, cy, rx, ry);
  draw::pie(e.x, e.y, e.w, e.h, start, end);
} catch (...) {}

OSG_API void fl_frame(int x, int y, int w, int h, int box, unsigned int color, int /* unused */) try {
  if (can_draw()) draw::box(box, x, state.flip(y), w, h, color);
} catch (...) {}

// Also outside a draw routine, so that text can be measured before drawing.
OSG_API void osg_draw::fl_font(int font, int size) try {
  if (draw::display() && usable_font(font) && usable_font_size(size)) draw::font(font, size);
} catch (...) {}

OSG_API void fl_text_print(const osg_string *text, int x, int y, int angle) try {
  if (!can_draw()) return;
  const std::string_view s = view_of(text);
  if (s.empty()) return;
  const int n = static_cast<int>(drawn_length(s, draw::size()));  // what one X request can draw
  if (angle > 0)
    draw::text_rotated(angle, s.data(), n, x, state.flip(y));
  else
    draw::text(s.data(), n, x, state.flip(y));
} catch (...) {}

OSG_API void fl_text_justify(const osg_string *text, int x, int y, int w, int h, int align) try {
  if (!can_draw()) return;
  const std::string s = drawn_lines(copy_of(text), draw::size());
  draw::text_in_box(s.c_str(), x, state.flip(y), w, h, align);
} catch (...) {}

OSG_API void fl_text_extension(const osg_string *text, int *dx, int *dy, int *w, int *h) try {
  int ex = 0, ey = 0, ew = 0, eh = 0;
  const std::string_view s = view_of(text);
  if (!s.empty() && draw::display()) draw::text_extents(s.data(), static_cast<int>(s.size()), ex, ey, ew, eh);
  if (dx) *dx = ex;
  if (dy) *dy = -ey;  // measured upward, like the client's y
  if (w) *w = ew;
  if (h) *h = eh;
} catch (...) {}
