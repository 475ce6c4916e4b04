// Properties common to every widget: geometry, caption, colours, fonts,
// tooltip, box type, visibility, activation, scheme and deletion.
#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Window.H>

#include <iterator>

#include "color.h"
#include "drawn_text.h"
#include "events.h"
#include "font_check.h"
#include "form.h"
#include "kinds.h"
#include "lifecycle.h"
#include "text_result.h"
#include "tree_view.h"
#include "window_names.h"

using namespace osg;

namespace {

// The widget and the text-style members of its class; null when the class has none.
struct Styled {
  Fl_Widget *widget;
  const TextStyle *style;
};
Styled styled_of(const osg_handle *h) {
  if (!has(h, Cap::text_style)) return {nullptr, nullptr};
  return {widget_of(h), kind_of(h)->text_style};
}

// Who holds the text cursor's colour: input fields and the text views.
void set_cursor_color(const osg_handle *h, Fl_Color c) {
  Fl_Widget *w = widget_of(h);
  if (!w || !has(h, Cap::cursor_color)) return;
  if (has(h, Cap::text_view))
    static_cast<Fl_Text_Display *>(w)->cursor_color(c);
  else
    static_cast<Fl_Input_ *>(w)->cursor_color(c);
}

struct BoxName {
  const char *name;
  Fl_Boxtype box;
};

// The library's box-type index: entry n is index n. Built on first use,
// because most of FLTK's box types are defined by a call (FL_GTK_UP_BOX ...).
const BoxName *box_entry(int index) {
  static const BoxName kBoxes[] = {
      {"FL_NO_BOX", FL_NO_BOX},
      {"FL_FLAT_BOX", FL_FLAT_BOX},
      {"FL_UP_BOX", FL_UP_BOX},
      {"FL_DOWN_BOX", FL_DOWN_BOX},
      {"FL_UP_FRAME", FL_UP_FRAME},
      {"FL_DOWN_FRAME", FL_DOWN_FRAME},
      {"FL_THIN_UP_BOX", FL_THIN_UP_BOX},
      {"FL_THIN_DOWN_BOX", FL_THIN_DOWN_BOX},
      {"FL_THIN_UP_FRAME", FL_THIN_UP_FRAME},
      {"FL_THIN_DOWN_FRAME", FL_THIN_DOWN_FRAME},
      {"FL_ENGRAVED_BOX", FL_ENGRAVED_BOX},
      {"FL_EMBOSSED_BOX", FL_EMBOSSED_BOX},
      {"FL_ENGRAVED_FRAME", FL_ENGRAVED_FRAME},
      {"FL_EMBOSSED_FRAME", FL_EMBOSSED_FRAME},
      {"FL_BORDER_BOX", FL_BORDER_BOX},
      {"FL_SHADOW_BOX", FL_SHADOW_BOX},
      {"FL_BORDER_FRAME", FL_BORDER_FRAME},
      {"FL_SHADOW_FRAME", FL_SHADOW_FRAME},
      {"FL_ROUNDED_BOX", FL_ROUNDED_BOX},
      {"FL_RSHADOW_BOX", FL_RSHADOW_BOX},
      {"FL_ROUNDED_FRAME", FL_ROUNDED_FRAME},
      {"FL_RFLAT_BOX", FL_RFLAT_BOX},
      {"FL_OVAL_BOX", FL_OVAL_BOX},
      {"FL_OSHADOW_BOX", FL_OSHADOW_BOX},
      {"FL_OVAL_FRAME", FL_OVAL_FRAME},
      {"FL_OFLAT_BOX", FL_OFLAT_BOX},
      {"FL_ROUND_UP_BOX", FL_ROUND_UP_BOX},
      {"FL_ROUND_DOWN_BOX", FL_ROUND_DOWN_BOX},
      {"FL_DIAMOND_UP_BOX", FL_DIAMOND_UP_BOX},
      {"FL_DIAMOND_DOWN_BOX", FL_DIAMOND_DOWN_BOX},
      {"FL_PLASTIC_UP_BOX", FL_PLASTIC_UP_BOX},
      {"FL_PLASTIC_DOWN_BOX", FL_PLASTIC_DOWN_BOX},
      {"FL_PLASTIC_UP_FRAME", FL_PLASTIC_UP_FRAME},
      {"FL_PLASTIC_DOWN_FRAME", FL_PLASTIC_DOWN_FRAME},
      {"FL_PLASTIC_THIN_UP_BOX", FL_PLASTIC_THIN_UP_BOX},
      {"FL_PLASTIC_THIN_DOWN_BOX", FL_PLASTIC_THIN_DOWN_BOX},
      {"FL_PLASTIC_ROUND_UP_BOX", FL_PLASTIC_ROUND_UP_BOX},
      {"FL_PLASTIC_ROUND_DOWN_BOX", FL_PLASTIC_ROUND_DOWN_BOX},
      {"FL_GTK_UP_BOX", FL_GTK_UP_BOX},
      {"FL_GTK_DOWN_BOX", FL_GTK_DOWN_BOX},
      {"FL_GTK_UP_FRAME", FL_GTK_UP_FRAME},
      {"FL_GTK_DOWN_FRAME", FL_GTK_DOWN_FRAME},
      {"FL_GTK_THIN_UP_BOX", FL_GTK_THIN_UP_BOX},
      {"FL_GTK_THIN_DOWN_BOX", FL_GTK_THIN_DOWN_BOX},
      {"FL_GTK_THIN_UP_FRAME", FL_GTK_THIN_UP_FRAME},
      {"FL_GTK_THIN_DOWN_FRAME", FL_GTK_THIN_DOWN_FRAME},
      {"FL_GTK_ROUND_UP_BOX", FL_GTK_ROUND_UP_BOX},
      {"FL_GTK_ROUND_DOWN_BOX", FL_GTK_ROUND_DOWN_BOX},
      {"FL_GLEAM_UP_BOX", FL_GLEAM_UP_BOX},
      {"FL_GLEAM_DOWN_BOX", FL_GLEAM_DOWN_BOX},
      {"FL_GLEAM_UP_FRAME", FL_GLEAM_UP_FRAME},
      {"FL_GLEAM_DOWN_FRAME", FL_GLEAM_DOWN_FRAME},
      {"FL_GLEAM_THIN_UP_BOX", FL_GLEAM_THIN_UP_BOX},
      {"FL_GLEAM_THIN_DOWN_BOX", FL_GLEAM_THIN_DOWN_BOX},
      {"FL_GLEAM_ROUND_UP_BOX", FL_GLEAM_ROUND_UP_BOX},
      {"FL_GLEAM_ROUND_DOWN_BOX", FL_GLEAM_ROUND_DOWN_BOX},
  };
  static_assert(std::size(kBoxes) == 56, "box-type indexes 0 to 55");
  if (index < 0 || index >= static_cast<int>(std::size(kBoxes))) return nullptr;
  return &kBoxes[index];
}

}  // namespace

// ---- Geometry

OSG_API void resize(const osg_handle *handle, int x, int y, int w, int h) try {
  if (Fl_Widget *widget = widget_of(handle)) widget->resize(x, y, usable_size(w), usable_size(h));
} catch (...) {}

OSG_API void set_coord(const osg_handle *handle, int x, int y) try {
  if (Fl_Widget *widget = widget_of(handle)) widget->position(x, y);
} catch (...) {}

OSG_API void set_size(const osg_handle *handle, int w, int h) try {
  if (Fl_Widget *widget = widget_of(handle)) widget->size(usable_size(w), usable_size(h));
} catch (...) {}

OSG_API void get_xywh(const osg_handle *handle, int *x, int *y, int *w, int *h) try {
  Fl_Widget *widget = widget_of(handle);
  if (!widget) return;
  if (x) *x = widget->x();
  if (y) *y = widget->y();
  if (w) *w = widget->w();
  if (h) *h = widget->h();
} catch (...) {}

OSG_API void get_coord(const osg_handle *handle, int *x, int *y) try {
  get_xywh(handle, x, y, nullptr, nullptr);
} catch (...) {}

OSG_API void get_size(const osg_handle *handle, int *w, int *h) try {
  get_xywh(handle, nullptr, nullptr, w, h);
} catch (...) {}

// An empty child handle makes the whole window scale; a child pointer that is
// null, or a child that is not a widget (a buffer, an unknown code), changes nothing.
OSG_API void set_resizable(const osg_handle *window, const osg_handle *child) try {
  Fl_Window *win = window_of(window);
  if (!win || !child) return;
  if (!child->object) {
    win->resizable(win);
  } else if (Fl_Widget *w = widget_of(child); w && win->contains(w)) {
    win->resizable(w);  // a widget outside the window: refused, as its deletion would not reach it
  }
} catch (...) {}

// ---- Caption and tooltip

OSG_API void caption(const osg_handle *handle, const osg_string *text) try {
  Fl_Widget *w = widget_of(handle);
  if (!w) return;
  const std::string label = copy_of(text);
  const char *value = label.empty() ? nullptr : label.c_str();
  if (Fl_Window *win = window_of(handle)) {
    win->copy_label(value);
    name_window_in_utf8(win);  // a shown window's new title
  } else
    w->copy_label(value);
  fit_caption(w);
} catch (...) {}

static ResultRecord caption_record;  // __get_caption__'s record, whole run

OSG_API const osg_string *__get_caption__(const osg_handle *handle) try {
  ResultRecord &result = caption_record;
  if (Fl_Widget *w = widget_of(handle)) result.assign(w->label());
  return result.get();
} catch (...) {
  return caption_record.get();
}

OSG_API void caption_align(const osg_handle *handle, int align) try {
  if (Fl_Widget *w = widget_of(handle)) w->align(static_cast<Fl_Align>(align));
} catch (...) {}

OSG_API int get_caption_align(const osg_handle *handle) try {
  Fl_Widget *w = widget_of(handle);
  return w ? static_cast<int>(w->align()) : 0;
} catch (...) {
  return 0;
}

OSG_API void font_caption(const osg_handle *handle, int font, int size) try {
  Fl_Widget *w = widget_of(handle);
  if (!w) return;
  if (usable_font(font)) w->labelfont(font);
  if (usable_font_size(size)) w->labelsize(size);
} catch (...) {}

OSG_API void hint(const osg_handle *handle, const osg_string *text) try {
  Fl_Widget *w = widget_of(handle);
  if (!w) return;
  const std::string tip = copy_of(text);
  w->copy_tooltip(tip.empty() ? nullptr : tip.c_str());
} catch (...) {}

// ---- Colours

OSG_API unsigned int fl_rgb(int red, int green, int blue) try {
  return rgb(red, green, blue);
} catch (...) {
  return 0;
}

OSG_API void color_fl(const osg_handle *handle, unsigned int color) try {
  if (Fl_Widget *w = widget_of(handle)) w->color(color);
} catch (...) {}

OSG_API void color_rgb(const osg_handle *handle, int red, int green, int blue) try {
  color_fl(handle, rgb(red, green, blue));
} catch (...) {}

OSG_API void color_caption_fl(const osg_handle *handle, unsigned int color) try {
  if (Fl_Widget *w = widget_of(handle)) w->labelcolor(color);
} catch (...) {}

OSG_API void color_caption_rgb(const osg_handle *handle, int red, int green, int blue) try {
  color_caption_fl(handle, rgb(red, green, blue));
} catch (...) {}

OSG_API void color_selection_fl(const osg_handle *handle, unsigned int color) try {
  if (Fl_Widget *w = widget_of(handle)) w->selection_color(color);
} catch (...) {}

OSG_API void color_selection_rgb(const osg_handle *handle, int red, int green, int blue) try {
  color_selection_fl(handle, rgb(red, green, blue));
} catch (...) {}

OSG_API void color_text_fl(const osg_handle *handle, unsigned int color) try {
  const Styled s = styled_of(handle);
  if (s.widget) s.style->set_color(s.widget, color);
} catch (...) {}

OSG_API void color_text_rgb(const osg_handle *handle, int red, int green, int blue) try {
  color_text_fl(handle, rgb(red, green, blue));
} catch (...) {}

OSG_API void color_cursor_fl(const osg_handle *handle, unsigned int color) try {
  set_cursor_color(handle, color);
} catch (...) {}

OSG_API void color_cursor_rgb(const osg_handle *handle, int red, int green, int blue) try {
  color_cursor_fl(handle, rgb(red, green, blue));
} catch (...) {}

OSG_API void font_text(const osg_handle *handle, int font, int size) try {
  const Styled s = styled_of(handle);
  if (!s.widget) return;
  if (usable_font(font)) s.style->set_font(s.widget, font);
  if (usable_font_size(size)) s.style->set_size(s.widget, size);
} catch (...) {}

// ---- Box type

// An index outside 0 to 55 leaves the box as it is.
OSG_API void set_box_type(const osg_handle *handle, int box) try {
  Fl_Widget *w = widget_of(handle);
  const BoxName *entry = box_entry(box);
  if (w && entry) w->box(entry->box);
} catch (...) {}

static ResultRecord box_name_record;  // __box_type_str__'s record, whole run

OSG_API const osg_string *__box_type_str__(int box) try {
  ResultRecord &result = box_name_record;
  const BoxName *entry = box_entry(box);
  return result.assign(entry ? entry->name : "UNKNOW BOX TYPE");
} catch (...) {
  return box_name_record.get();
}

// ---- Visibility, activation, scheme, deletion

OSG_API void show(const osg_handle *handle) try {
  Fl_Widget *w = widget_of(handle);
  if (!w) return;
  if (Fl_Window *win = window_of(handle))
    win->show();
  else
    w->show();
} catch (...) {}

// A group hands the focus over as it hides: the field that loses it may run
// its callback, which may delete what FLTK is still walking.
OSG_API void hide(const osg_handle *handle) try {
  Fl_Widget *w = widget_of(handle);
  if (!w) return;
  Fl_Window *win = window_of(handle);
  holding_deletions([w, win] {
    if (win && win->shown()) close_menu();
    if (win)
      win->hide();
    else
      w->hide();
  });
} catch (...) {}

OSG_API void active(const osg_handle *handle) try {
  if (Fl_Widget *w = widget_of(handle)) w->activate();
} catch (...) {}

OSG_API void inactive(const osg_handle *handle) try {
  if (Fl_Widget *w = widget_of(handle)) w->deactivate();
} catch (...) {}

OSG_API void set_scheme(const osg_string *name) try {
  const std::string scheme = copy_of(name);
  Fl::scheme(scheme.c_str());
} catch (...) {}

// Destroyed before returning, children included; from inside the handling of
// an event (a callback of the widget or of its window) FLTK still uses them
// once the callback returns, so they are destroyed when the event is done
// (likewise from a draw routine, or from client code that runs during
// another deletion).
// A buffer (code 42) is not a widget and is never deleted by the library
// (displays may still show it): nothing happens and its handle stays as it is.
OSG_API void widget_delete(osg_handle *handle) try {
  Fl_Widget *w = widget_of(handle);
  if (!w) return;
  // A group still open for children (or one inside it) must not stay the
  // current group once destroyed: the next widget would join freed memory.
  for (Fl_Widget *g = Fl_Group::current(); g; g = g->parent()) {
    if (g == w) {
      Fl_Group::current(w->parent());
      break;
    }
  }
  TreeView::release(w);  // the tree item showing it forgets it
  // Emptied first: client code that runs during the deletion finds nothing here.
  write_handle(handle, nullptr, 0);
  delete_widget(w);
} catch (...) {}
