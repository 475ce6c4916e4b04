// The event loop, windows, timers and the queries of the current event.
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/filename.H>
#include <FL/x.H>

#include "canvas.h"
#include "events.h"
#include "form.h"
#include "kinds.h"
#include "lifecycle.h"
#include "text_result.h"
#include "window_names.h"

namespace osg {
namespace {

int events_in_hand = 0;  // nesting of FLTK's event dispatch

// FLTK's text of the latest key event: its own key buffer, valid until the
// next key. A paste points FLTK's event text at the pasted data, which FLTK
// frees once the paste is handled and leaves the pointer there: that text is
// read only while a hook handles the paste.
const char *key_text = nullptr;
const char *paste_text = nullptr;

// One name property from UTF-8 text, through Xlib's conversion.
void set_name_property(Window xid, const char *utf8, void (*set)(Display *, Window, XTextProperty *)) {
  char *list[] = {const_cast<char *>(utf8)};  // only read
  XTextProperty property{};
  if (Xutf8TextListToTextProperty(fl_display, list, 1, XStdICCTextStyle, &property) < Success) return;
  set(fl_display, xid, &property);
  XFree(property.value);
}

struct Release {
  Fl_Widget *target;
  unsigned number;
};
Release release_in_hand{nullptr, 0};  // of the innermost event
unsigned releases = 0;

// FLTK's pop-up menu steps back on BackSpace and Shift+Tab, wrapping from
// the first item to the last; once the pointer has left the menus it has no
// current menu, and that wrap reads a menu that is not there (the process
// ends). While a menu is open they step back as Up does, which stops there.
void step_back_as_up() {
  const int key = Fl::event_key();
  if (key == FL_BackSpace || (key == FL_Tab && Fl::event_shift())) Fl::e_keysym = FL_Up;
}

int counted_dispatch(int event, Fl_Window *window) {
  if (event == FL_KEYDOWN) key_text = Fl::event_text();  // a key release leaves the text as it was
  if (event == FL_KEYDOWN && menu_open()) step_back_as_up();
  struct Count {
    explicit Count(int event) : outer(release_in_hand) {
      ++events_in_hand;
      if (event != FL_RELEASE)
        release_in_hand = {nullptr, 0};
      else
        release_in_hand = {Fl::grab() ? nullptr : Fl::pushed(), ++releases};
    }
    ~Count() {
      --events_in_hand;
      release_in_hand = outer;
    }
    Release outer;
  } count(event);
  const int used = Fl::handle_(event, window);
  // Mapped (FLTK has written its names by then), whoever showed it: FLTK's dialogs too.
  if (event == FL_SHOW && window) name_window_in_utf8(window);
  return used;
}

// The mouse and key events: FLTK gives them to no widget while a pop-up menu
// holds the pointer and keyboard, and a widget's own handling of one may open
// a menu (a menu bar, a menu button or combo, or one inside a group).
bool pointer_or_key(int event) {
  switch (event) {
    case FL_PUSH: case FL_RELEASE: case FL_DRAG: case FL_MOVE: case FL_MOUSEWHEEL:
    case FL_KEYDOWN: case FL_KEYUP: case FL_SHORTCUT:
    case FL_DND_ENTER: case FL_DND_DRAG: case FL_DND_LEAVE: case FL_DND_RELEASE:
      return true;
    default:
      return false;
  }
}

// Fl_Widget::draw is protected; this names it through a subclass.
struct DrawAccess : Fl_Widget {
  static void draw_now(Fl_Widget *w) {
    void (Fl_Widget::*draw)() = &DrawAccess::draw;
    (w->*draw)();
  }
};

// A close event carries no text of its own, but FLTK leaves that of the last
// key there: a window callback could not tell the close button from Escape.
std::string_view event_text_view() {
  if (Fl::event() == FL_CLOSE) return {};
  const char *t = Fl::event_text();
  if (t != key_text && !(paste_text && t == paste_text)) return {};
  const int n = Fl::event_length();
  if (!t || n <= 0) return {};
  return std::string_view(t, static_cast<size_t>(n));
}

}  // namespace

PasteInHand::PasteInHand(int event) : outer_(paste_text), paste_(event == FL_PASTE) {
  if (paste_) paste_text = Fl::event_text();
}

PasteInHand::~PasteInHand() {
  if (paste_) paste_text = outer_;
}

void Form::show() {
  Fl_Window *around = window();
  if (parent() && !(around && around->shown()))
    Fl_Widget::show();
  else
    Fl_Double_Window::show();
}

Form *window_of(const osg_handle *h) { return widget_as<Form>(h, Family::window); }

void watch_events() {
  if (!Fl::event_dispatch()) Fl::event_dispatch(counted_dispatch);
}

Fl_Widget *released_on() { return release_in_hand.target; }
unsigned release_number() { return release_in_hand.number; }

bool inside_event() { return events_in_hand > 0 || Canvas::drawing(); }

bool menu_open() { return Fl::grab() != nullptr; }  // only FLTK's menus take the grab

void close_menu() {
  Fl_Window *const menu = Fl::grab();
  if (!menu || !menu->menu_window()) return;
  const int key = Fl::e_keysym;
  Fl::e_keysym = FL_Escape;
  menu->handle(FL_KEYBOARD);
  Fl::e_keysym = key;
}

void name_window_in_utf8(Fl_Window *window) {
  if (!window || window->parent() || !window->shown() || !fl_display) return;
  const Window xid = fl_xid(window);
  if (!xid) return;
  // The titles as FLTK gives them: the icon title defaults to the title's file name part.
  const char *title = window->label() ? window->label() : "";
  const char *icon_title = window->iconlabel() ? window->iconlabel() : fl_filename_name(title);
  set_name_property(xid, title, XSetWMName);
  set_name_property(xid, icon_title, XSetWMIconName);
}

}  // namespace osg

using namespace osg;

OSG_API void start(const osg_handle *window) try {
  Fl_Double_Window *win = window_of(window);
  if (!win) return;
  win->show();
  if (!win->shown()) return;  // a subwindow with no shown window around it
  Fl::run();
  // The loop ends when the last window is hidden, perhaps by its own callback
  // deleting it: what was deleted during the events is destroyed now.
  delete_waiting();
} catch (...) {}

OSG_API void form_begin(const osg_handle *window) try {
  if (Fl_Double_Window *win = window_of(window)) win->begin();
} catch (...) {}

OSG_API void form_end(const osg_handle *window) try {
  if (Fl_Double_Window *win = window_of(window)) win->end();
} catch (...) {}

OSG_API void form_minsize(const osg_handle *window, int min_w, int min_h) try {
  if (Fl_Double_Window *win = window_of(window)) win->size_range(min_w, min_h, 0, 0, 0, 0, 0);
} catch (...) {}

OSG_API void form_iconize(const osg_handle *window) try {
  if (Fl_Double_Window *win = window_of(window)) win->iconize();
} catch (...) {}

OSG_API void form_setmodal(const osg_handle *window, unsigned char modal) try {
  Fl_Double_Window *win = window_of(window);
  if (!win) return;
  // FLTK's setters only add flags: clear the old state so that 0 after 1
  // really leaves the window non-modal.
  win->clear_modal_states();
  if (modal)
    win->set_modal();
  else
    win->set_non_modal();
} catch (...) {}

OSG_API void timer_interval(double interval, osg_timer_callback timer) try {
  if (timer) Fl::repeat_timeout(interval, timer, nullptr);
} catch (...) {}

OSG_API void timer_remove(const osg_handle *handle, osg_timer_callback timer) try {
  // The empty handle would otherwise cancel the re-armed timers, whose data is null.
  if (timer && handle && handle->object) Fl::remove_timeout(timer, handle->object);
} catch (...) {}

OSG_API int mouse_x(void) try { return Fl::event_x(); } catch (...) { return 0; }
OSG_API int mouse_y(void) try { return Fl::event_y(); } catch (...) { return 0; }
OSG_API int mouse_button(void) try { return Fl::event_button(); } catch (...) { return 0; }
OSG_API int event_state(void) try { return Fl::event_state(); } catch (...) { return 0; }

OSG_API void event_text(osg_string *out) try { fill_string(out, event_text_view()); } catch (...) {}

static ResultRecord event_text_record;  // __get_event_text__'s record, whole run

OSG_API const osg_string *__get_event_text__(void) try {
  ResultRecord &result = event_text_record;
  return result.assign(event_text_view());
} catch (...) {
  return event_text_record.get();
}

OSG_API void set_focus(const osg_handle *handle) try {
  if (Fl_Widget *w = widget_of(handle)) holding_deletions([w] { Fl::focus(w); });
} catch (...) {}

OSG_API osg_handle get_focus(void) try {
  return osg_handle{nullptr, 0, 0};
} catch (...) {
  return osg_handle{nullptr, 0, 0};
}

OSG_API void widget_draw(const osg_handle *handle) try {
  Fl_Widget *w = widget_of(handle);
  if (!w) return;
  // Drawing needs a shown window's context; before that there is nothing to draw into.
  Fl_Window *win = w->as_window() ? w->as_window() : w->window();
  if (!win || !win->shown()) return;
  win->make_current();
  DrawAccess::draw_now(w);
} catch (...) {}

OSG_API void widget_redraw(const osg_handle *handle) try {
  if (Fl_Widget *w = widget_of(handle)) w->redraw();
} catch (...) {}

OSG_API void redraw(void) try { Fl::redraw(); } catch (...) {}
OSG_API void flush(void) try { Fl::flush(); } catch (...) {}

// Events but FL_SHOW and FL_HIDE (which FLTK sends as windows appear and
// disappear) are for widgets on the screen: elsewhere FLTK's classes may need
// a window that is not there (an input field's FL_DND_LEAVE). The class's
// handling is FLTK's work: it may run client code (a callback) and go on with
// the widget after it, or run a pop-up menu's loop over the widget's items.
OSG_API int fl_handle_base(const osg_handle *handle, int event) try {
  Fl_Widget *w = widget_of(handle);
  const Kind *kind = w ? find_kind(handle->type) : nullptr;
  if (!kind || !kind->handle_base) return 0;
  if (event != FL_SHOW && event != FL_HIDE) {
    Fl_Window *win = w->as_window() ? w->as_window() : w->window();
    if (!win || !win->shown()) return 0;
  }
  if (menu_open() && pointer_or_key(event)) return 0;
  int used = 0;
  holding_deletions([&] { used = kind->handle_base(w, event); });
  return used;
} catch (...) {
  return 0;
}
