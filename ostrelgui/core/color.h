// The colour of every _rgb export: FLTK's RGB colour of the components' low bytes.
#pragma once

#include <FL/Enumerations.H>

namespace osg {

inline Fl_Color rgb(int red, int green, int blue) {
  return fl_rgb_color(static_cast<uchar>(red), static_cast<uchar>(green), static_cast<uchar>(blue));
}

}  // namespace osg
