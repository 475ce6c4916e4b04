// The one file of the library that includes FL/fl_draw.H: every call below is
// FLTK's own function, never one of the library's exports of the same name.
#include "draw_calls.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

namespace osg::draw {

namespace {

// FLTK's box table has 256 entries; fl_draw_box does not check the index.
constexpr int kLastBoxType = 255;

}  // namespace

void color(unsigned int c) { fl_color(static_cast<Fl_Color>(c)); }

void line_style(int style, int width, const char *dashes) {
  // FLTK's parameter is not const but only reads the pattern.
  fl_line_style(style, width, const_cast<char *>(dashes));
}

void font(int face, int size) { fl_font(static_cast<Fl_Font>(face), static_cast<Fl_Fontsize>(size)); }
int size() { return fl_size(); }

void point(int x, int y) { fl_point(x, y); }
void line(int x1, int y1, int x2, int y2) { fl_line(x1, y1, x2, y2); }
void rect(int x, int y, int w, int h) { fl_rect(x, y, w, h); }
void rectf(int x, int y, int w, int h) { fl_rectf(x, y, w, h); }
void arc(int x, int y, int w, int h, double a1, double a2) { fl_arc(x, y, w, h, a1, a2); }
void pie(int x, int y, int w, int h, double a1, double a2) { fl_pie(x, y, w, h, a1, a2); }

void box(int type, int x, int y, int w, int h, unsigned int c) {
  if (type < 0 || type > kLastBoxType) return;
  fl_draw_box(static_cast<Fl_Boxtype>(type), x, y, w, h, static_cast<Fl_Color>(c));
}

void text(const char *s, int n, int x, int y) { fl_draw(s, n, x, y); }
void text_rotated(int angle, const char *s, int n, int x, int y) { fl_draw(angle, s, n, x, y); }

void text_in_box(const char *s, int x, int y, int w, int h, int align) {
  fl_draw(s, x, y, w, h, static_cast<Fl_Align>(align), nullptr, 1);
}

void text_extents(const char *s, int n, int &dx, int &dy, int &w, int &h) {
  fl_text_extents(s, n, dx, dy, w, h);
}

int text_width(const char *s, int n) { return static_cast<int>(fl_width(s, n)); }

bool read_image(unsigned char *rgba, int x, int y, int w, int h) {
  return fl_read_image(rgba, x, y, w, h, 255) != nullptr;
}

bool display() {
  fl_open_display();
  return fl_display != nullptr;
}

}  // namespace osg::draw
