#include "canvas.h"

namespace osg {

int Canvas::depth_ = 0;

// Called by FLTK with the window's drawing context current.
void Canvas::draw() {
  if (!routine_) return;
  ++depth_;
  routine_(static_cast<Fl_Widget *>(this));
  --depth_;
}

}  // namespace osg
