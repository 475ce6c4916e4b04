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

struct Kind {
  int code;
  const char *name;
  // Constructs the plain class at (x, y, w, h) with no label; null for code 42.
  Fl_Widget *(*create)(int x, int y, int w, int h);
  // Constructs the extended class with the hook; null where there is none.
  Fl_Widget *(*create_extended)(int x, int y, int w, int h, osg_event_hook hook);
  // Runs the class's own handle(); null where fl_handle_base answers 0.
  int (*handle_base)(Fl_Widget *w, int event);
  // Settings applied right after construction (both creators); may be null.
  void (*setup)(Fl_Widget *w);
  // Text style members of the class; null when the class has none.
  const TextStyle *text_style;
};

// The row of a code, or null for a code outside the table.
const Kind *find_kind(int code);

// The whole table, sorted by code (for tests and sweeps).
const Kind *kinds_begin();
const Kind *kinds_end();

// The widget behind a handle: null for a null handle, a null object word,
// code 42 (a buffer, not a widget) and codes outside the table.
Fl_Widget *widget_of(const osg_handle *h);

// The text buffer behind a code-42 handle, else null.
Fl_Text_Buffer *buffer_of(const osg_handle *h);

// True when the handle holds a live object of one of the codes [lo, hi].
inline bool code_in(const osg_handle *h, int lo, int hi) {
  return h && h->object && h->type >= lo && h->type <= hi;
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
