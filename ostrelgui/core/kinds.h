// The table of type codes: one row per code, sorted, looked up by find_kind().
#pragma once

#include <FL/Fl_Widget.H>
#include <FL/Enumerations.H>

#include "ostrelgui.h"

class Fl_Text_Buffer;

namespace osg {

// The text-style members of one FLTK class (textfont/textsize/textcolor and
// the tree's item_label* twins), written once per class by text_style<W>().
struct TextStyle {
  void (*set_font)(Fl_Widget *, Fl_Font);
  void (*set_size)(Fl_Widget *, Fl_Fontsize);
  void (*set_color)(Fl_Widget *, Fl_Color);
};

// The class family a code belongs to: which FLTK class the exports drive.
enum class Family : unsigned char {
  button,         // 20-25
  edit,           // 30-35
  text_editor,    // 40
  text_display,   // 41
  buffer,         // 42
  combo,          // 50
  box,            // 60
  window,         // 70
  list,           // 80-82
  check_list,     // 83
  check,          // 100
  radio,          // 110-112
  menu,           // 120-122
  slider,         // 160-165
  scroll_bar,     // 190, 191
  progress,       // 200
  spinner,        // 210, 211
  group,          // 230
  scroll,         // 231
  tab_group,      // 232
  canvas,         // 270
  chart,          // 300
  color_chooser,  // 310
  help_view,      // 360
  tab_page,       // 430
  tree,           // 500
};

// What the exports can ask of a code, one bit each.
enum class Cap : unsigned {
  text = 1u << 0,          // text and __get_text__: fields, the buffer, the help view
  caret = 1u << 1,         // an input field: caret and clipboard copy
  text_style = 1u << 2,    // font_text and color_text (the row's TextStyle)
  cursor_color = 1u << 3,  // color_cursor: fields and text views
  text_view = 1u << 4,     // shows a text buffer: the editor functions
  list = 1u << 5,          // the list functions: combo box and browsers
  multi_select = 1u << 6,  // a browser without one selected line
  menu = 1u << 7,          // the menu functions
  valuator = 1u << 8,      // position and range
  on_off = 1u << 9,        // mark_on, mark_off and checked
  children = 1u << 10,     // container_begin and container_end
};
using Caps = unsigned;

// What the plain creators attach the client's callback as.
enum class Callback : unsigned char {
  none,    // no widget (the buffer)
  widget,  // the widget's callback
  link,    // the help view's link callback
  draw,    // the canvas's draw routine
};

struct Size {
  int w, h;
};

struct Kind {
  int code;
  const char *name;
  Family family;
  Caps caps;
  // Cell size of the array creators where the caller passes 0.
  Size size;
  Callback callback;
  // Constructs the plain class at (x, y, w, h) with no label; null for code 42.
  Fl_Widget *(*create)(int x, int y, int w, int h);
  // Constructs the extended class with the hook; null where there is none.
  Fl_Widget *(*create_extended)(int x, int y, int w, int h, osg_event_hook hook);
  // Runs the class's own handle(); null where fl_handle_base answers 0.
  int (*handle_base)(Fl_Widget *w, int event);
  // Settings applied right after construction (both creators); may be null.
  void (*setup)(Fl_Widget *w);
  // Text style members of the class; null exactly when the row lacks Cap::text_style.
  const TextStyle *text_style;
};

// The row of a code, or null for a code outside the table.
const Kind *find_kind(int code);

// The widget behind a handle: null for a null handle, a null object word,
// code 42 (a buffer, not a widget) and codes outside the table.
Fl_Widget *widget_of(const osg_handle *h);

// The text buffer behind a code-42 handle, else null.
Fl_Text_Buffer *buffer_of(const osg_handle *h);

// The row of a handle's code: null for a null handle, a null object word and
// codes outside the table.
const Kind *kind_of(const osg_handle *h);

inline bool has(const Kind *k, Cap c) { return k && (k->caps & static_cast<Caps>(c)); }
inline bool has(const osg_handle *h, Cap c) { return has(kind_of(h), c); }
inline bool is(const osg_handle *h, Family f) {
  const Kind *k = kind_of(h);
  return k && k->family == f;
}

// The widget behind a handle of the family, or with the capability, as its
// class W; else null.
template <class W>
W *widget_as(const osg_handle *h, Family f) {
  return is(h, f) ? static_cast<W *>(widget_of(h)) : nullptr;
}
template <class W>
W *widget_as(const osg_handle *h, Cap c) {
  return has(h, c) ? static_cast<W *>(widget_of(h)) : nullptr;
}

// A widget size FLTK and X can use: X draws in 16-bit coordinates, so no
// larger widget can be shown, and FLTK's scaling of a group's children (or
// a colour chooser's picture) overflows on sizes near INT_MAX.
constexpr int kMaxWidgetSize = 32767;
inline int usable_size(int size) { return size < kMaxWidgetSize ? size : kMaxWidgetSize; }

// Writes (object, code, 0) into the handle; null handle: nothing.
inline void write_handle(osg_handle *h, void *object, int code) {
  if (!h) return;
  h->object = object;
  h->type = code;
  h->extra = 0;
}

}  // namespace osg
