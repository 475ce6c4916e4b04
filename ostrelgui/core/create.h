// Creation shared by the single and the array creators, plain and extended.
#pragma once

#include "ostrelgui.h"

namespace osg {

struct Creation {
  int type;
  int x, y, w, h;
  const osg_string *caption;
  osg_callback callback;    // plain creators: callback, link callback or draw routine
  osg_event_hook hook;      // extended creators: the event hook
  osg_timer_callback timer;
  double interval;
  bool extended;
};

// Creates one widget into the handle as Widget()/xWidget() do.
void create_widget(osg_handle *handle, const Creation &c);

}  // namespace osg
