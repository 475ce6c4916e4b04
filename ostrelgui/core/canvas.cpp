#include "canvas.h"

#include "draw_calls.h"

namespace osg {

int Canvas::depth_ = 0;

// Called by FLTK with the window's drawing context current.
void Canvas::draw() {
  if (!routine_) return;
  ++depth_;
  routine_(static_cast<Fl_Widget *>(this));
  --depth_;
  draw::line_style(0, 0, nullptr);  // FLTK's widgets draw with the default pen: the client's ends with its routine
}

}  // namespace osg
