// Whether FLTK is inside the handling of an event (or a canvas is drawing):
// client callbacks run there, and FLTK goes on using the widgets involved
// after they return, so nothing may be destroyed before it is done.
#pragma once

class Fl_Widget;

namespace osg {

// Counts FLTK's event dispatch from now on (once; a dispatch function that
// something else installed is left in place, and then nothing is counted).
void watch_events();

// True while an event is being handled or a canvas draw routine runs.
bool inside_event();

// True while one of FLTK's pop-up menus is open (it holds the pointer and
// keyboard, and client code runs only from timers). FLTK keeps the open
// menu's state in one place, so no other menu may open inside it; and its
// menus share one item array, so no menu's items may change meanwhile.
bool menu_open();

// Closes the open pop-up menu as Escape does. A window going away takes it
// first: the menu takes the keyboard through the window it opened from, and
// a menu bar's menu stays open for any click outside it.
void close_menu();

// While a mouse button's release is handled: the widget it goes to (the one
// that took the press), and a number of its own. Null and 0 otherwise (a
// nested event in between has its own).
Fl_Widget *released_on();
unsigned release_number();

// While one for FL_PASTE is in scope, an event hook handles a paste: the
// event text is the pasted data, which FLTK frees once the paste is done.
class PasteInHand {
 public:
  explicit PasteInHand(int event);
  ~PasteInHand();
  PasteInHand(const PasteInHand &) = delete;
  PasteInHand &operator=(const PasteInHand &) = delete;

 private:
  const char *outer_;
  bool paste_;
};

}  // namespace osg
