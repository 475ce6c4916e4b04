// Screenshots of a shown window, read back as RGB pixels (ImageMagick's import).
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <string>

#include "support.h"

namespace test {

class WindowShot {
 public:
  // Lets pending drawing reach the screen, then grabs the window.
  explicit WindowShot(Fl_Window *win) {
    Fl::flush();
    pump_until([win] { return !win->damage(); }, 2.0);
    XSync(fl_display, False);
    support::grab_window(std::to_string(fl_xid(win)), &image_, loop_turn);
  }

  bool ok() const { return image_.width > 0 && image_.height > 0; }
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  Rgb at(int x, int y) const { return image_.at(x, y); }

  // Pixels of the rectangle (clipped to the shot) for which pred holds.
  template <class Pred>
  int count(int x, int y, int w, int h, Pred pred) const {
    return image_.count(x, y, w, h, pred);
  }
  // The smallest rectangle holding every pixel for which pred holds.
  template <class Pred>
  support::Rect bounds(Pred pred) const {
    return image_.bounds(pred);
  }

 private:
  support::Image image_;
};

}  // namespace test
