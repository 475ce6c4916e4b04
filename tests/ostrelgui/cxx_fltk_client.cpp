// A C++ client that uses FLTK's drawing functions too: FLTK's drawing header
// comes first, so the plain names are FLTK's and the library's three are
// reached through namespace osg_draw. cxx_fltk_optout.cpp shows the other
// order, with OSG_NO_PLAIN_DRAW_NAMES.
#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <cstdio>

#include "ostrelgui.h"

int font_size_through_optout(int size);  // cxx_fltk_optout.cpp

int main() {
  fl_open_display();
  fl_font(FL_COURIER, 17);  // FLTK's
  const int fltk_size = fl_size();
  osg_draw::fl_font(OSG_FONT_TIMES, 23);  // the library's, which selects FLTK's font in turn
  const int our_size = fl_size(), our_font = fl_font();
  const int optout_size = font_size_through_optout(29);
  if (fltk_size != 17 || our_size != 23 || our_font != FL_TIMES || optout_size != 29) {
    std::fprintf(stderr, "sizes %d %d %d\n", fltk_size, our_size, optout_size);
    return 1;
  }
  std::puts("cxx_fltk_client: ok");
  return 0;
}
