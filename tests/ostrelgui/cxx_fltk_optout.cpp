// The library's header before FLTK's drawing header: OSG_NO_PLAIN_DRAW_NAMES
// keeps fl_arc, fl_pie and fl_font out of the global scope, for FLTK's own.
#define OSG_NO_PLAIN_DRAW_NAMES
#include "ostrelgui.h"

#include <FL/fl_draw.H>

int font_size_through_optout(int size) {
  osg_draw::fl_font(OSG_FONT_HELVETICA, size);
  const int ours = fl_size();
  fl_font(FL_HELVETICA, 12);  // FLTK's
  return fl_size() == 12 ? ours : -1;
}
