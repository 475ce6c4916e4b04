// The end of a widget's life: deletion that waits while FLTK or client code
// is in the middle of something, and the creators' timers, which die with
// their widget. Internal to the library.
#pragma once

#include "ostrelgui.h"

class Fl_Widget;

namespace osg {

// Cancels the timers of w and its children and hides w at once; destroys it
// (with its children) before returning when nothing is under way, else as
// soon as the loop is back at rest: after the event being handled, the
// canvas being drawn or the deletion being done (client code that runs
// during any of them may delete too). Never re-enters a deletion.
void delete_widget(Fl_Widget *w);

// Destroys what waits for its deletion, unless something is under way.
void delete_waiting();

// While one is in scope, client code runs from inside FLTK's work on a
// widget (an event hook, a link callback): deletions it asks for wait.
class ClientCall {
 public:
  ClientCall();
  ~ClientCall();
  ClientCall(const ClientCall &) = delete;
  ClientCall &operator=(const ClientCall &) = delete;
};

// Runs FLTK's work f, which may run client code in its midst and go on
// with the widgets after it (a field's callback as the field loses the
// focus, while FLTK walks the field's group): deletions asked meanwhile
// wait until f returns, then are done unless something else is under way.
template <class F>
void holding_deletions(F f) {
  {
    const ClientCall call;
    f();
  }
  delete_waiting();
}

// The creator's one-shot timer of w (null: none), cancelled when w is deleted.
void remember_timer(Fl_Widget *w, osg_timer_callback timer);

}  // namespace osg
