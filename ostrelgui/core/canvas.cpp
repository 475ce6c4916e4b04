#include "canvas.h"

#include <FL/fl_draw.H>

namespace osg {

int Canvas::depth_ = 0;

// Called by FLTK with the window's drawing context current.
void Canvas::draw() {
  if (!routine_) return;
  ++depth_;
  routine_(static_cast<Fl_Widget *>(this));
  --depth_;
  fl_line_style(0);  // FLTK's widgets draw with the default pen: the client's ends with its routine
}

}  // namespace osg
