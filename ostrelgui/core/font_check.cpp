#include "font_check.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/x.H>

namespace osg {

bool usable_font(int face) {
  if (face < 0) return false;
  if (face < FL_FREE_FONT) return true;
  // Fl::set_fonts loads the table once (it needs the display) and then only answers its size.
  return fl_display != nullptr && face < Fl::set_fonts();
}

bool usable_font_size(int size) { return size >= 1 && size <= kLargestFontSize; }

}  // namespace osg
