// The library's window (code 70): Fl_Double_Window, except that a window
// inside a group goes on the screen only inside a shown window.
#pragma once

#include <FL/Fl_Double_Window.H>

#include "ostrelgui.h"

namespace osg {

class Form : public Fl_Double_Window {
 public:
  Form(int x, int y, int w, int h, const char *label = nullptr) : Fl_Double_Window(x, y, w, h, label) {}

  // A subwindow with no shown window around it (as inside a container that
  // belongs to no window) is only marked visible: FLTK puts it on the screen
  // when the window around it is shown (X has nowhere to put it before).
  using Fl_Double_Window::show;
  void show() override;
};

// The window behind a handle of code 70, else null.
Form *window_of(const osg_handle *h);

}  // namespace osg
