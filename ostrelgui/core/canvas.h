// The library's canvas: a plain widget whose draw() calls the client's routine.
#pragma once

#include <FL/Fl_Widget.H>

#include "ostrelgui.h"

namespace osg {

class Canvas : public Fl_Widget {
 public:
  Canvas(int x, int y, int w, int h, const char *label = nullptr) : Fl_Widget(x, y, w, h, label) {}
  void draw_routine(osg_draw_routine routine) { routine_ = routine; }
  osg_draw_routine draw_routine() const { return routine_; }

  // True while some canvas's draw routine runs, that is while FLTK's drawing
  // context is current for the client: the drawing primitives act only then.
  static bool drawing() { return depth_ > 0; }

 protected:
  void draw() override;

 private:
  osg_draw_routine routine_ = nullptr;
  static int depth_;  // draw routines running (nested through widget_draw)
};

}  // namespace osg
