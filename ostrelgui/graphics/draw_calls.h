// Thin wrappers over FLTK's drawing functions, for the files that define the
// library's exports of the same names (fl_font, fl_draw, fl_arc ...). Only
// draw_calls.cpp includes FL/fl_draw.H; a file that includes ostrelgui.h calls
// FLTK's drawing through these, so an export can never resolve to itself.
#pragma once

namespace osg::draw {

// Drawing state of FLTK.
void color(unsigned int c);
void line_style(int style, int width, const char *dashes);  // dashes: NUL-terminated, or null
void font(int face, int size);
int size();  // size of the current font

// Shapes, in FLTK's coordinates (y downward).
void point(int x, int y);
void line(int x1, int y1, int x2, int y2);
void rect(int x, int y, int w, int h);
void rectf(int x, int y, int w, int h);
void arc(int x, int y, int w, int h, double a1, double a2);
void pie(int x, int y, int w, int h, double a1, double a2);
void box(int type, int x, int y, int w, int h, unsigned int c);

// Text with the current font: from the baseline start (x, y), plain or
// turned by angle degrees counter-clockwise; laid out in a box (symbols on);
// measured (extents as FLTK gives them, y downward; width in whole pixels).
void text(const char *s, int n, int x, int y);
void text_rotated(int angle, const char *s, int n, int x, int y);
void text_in_box(const char *s, int x, int y, int w, int h, int align);
void text_extents(const char *s, int n, int &dx, int &dy, int &w, int &h);
int text_width(const char *s, int n);

// Reads the rectangle of the current window as red, green, blue, 255 per
// pixel, rows top to bottom, into rgba (4 * w * h bytes); false on failure.
bool read_image(unsigned char *rgba, int x, int y, int w, int h);

// Opens the display if it is not open yet (FLTK ends the process when there
// is none); true once it is open.
bool display();

}  // namespace osg::draw
