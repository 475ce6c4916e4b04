// The extended class of every widget kind: events go first to a client hook.
#pragma once

#include "events.h"
#include "lifecycle.h"
#include "ostrelgui.h"

namespace osg {

template <class W>
class Hooked : public W {
 public:
  Hooked(int x, int y, int w, int h, osg_event_hook hook) : W(x, y, w, h, nullptr), hook_(hook) {}

  // With a hook, the hook alone decides (it may call fl_handle_base);
  // without one, the class behaves as the FLTK class.
  int handle(int event) override {
    const PasteInHand paste(event);
    if (hook_) {
      const ClientCall call;  // FLTK goes on with the widget after the hook
      return hook_(static_cast<Fl_Widget *>(this), event);
    }
    return W::handle(event);
  }

  // The FLTK class's own handling, bypassing the hook (fl_handle_base).
  int base_handle(int event) { return W::handle(event); }

 private:
  osg_event_hook hook_;
};

}  // namespace osg
