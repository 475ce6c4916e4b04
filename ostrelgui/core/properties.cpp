// Properties common to every widget.
#include <FL/Fl_Window.H>

#include "kinds.h"

using namespace osg;

OSG_API void show(const osg_handle *handle) {
  Fl_Widget *w = widget_of(handle);
  if (!w) return;
  if (handle->type == T_Form)
    static_cast<Fl_Window *>(w)->show();
  else
    w->show();
}

OSG_API void hide(const osg_handle *handle) {
  Fl_Widget *w = widget_of(handle);
  if (!w) return;
  if (handle->type == T_Form)
    static_cast<Fl_Window *>(w)->hide();
  else
    w->hide();
}
