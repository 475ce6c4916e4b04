#include "canvas.h"

namespace osg {

// Called by FLTK with the window's drawing context current.
void Canvas::draw() {
  if (routine_) routine_(static_cast<Fl_Widget *>(this));
}

}  // namespace osg
