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

 protected:
  void draw() override;

 private:
  osg_draw_routine routine_ = nullptr;
};

}  // namespace osg
