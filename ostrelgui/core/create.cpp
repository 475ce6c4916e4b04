// Widget, Buffer, widget_exists, __widget_type__ and the extended creator.
#include "create.h"

#include <FL/Fl.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Window.H>

#include "canvas.h"
#include "client.h"
#include "drawn_text.h"
#include "events.h"
#include "help_view.h"
#include "kinds.h"
#include "lifecycle.h"
#include "text_result.h"

namespace osg {

// Empties the handle first and fills it only after setup and caption, so a refused type or an
// exception before that leaves no object but keeps the requested code.
void create_widget(osg_handle *handle, const Creation &c) {
  if (!handle) return;
  write_handle(handle, nullptr, c.type);
  const Kind *kind = find_kind(c.type);
  // An extended creation needs both creators: a kind without create_extended makes nothing, even
  // where the plain one would.
  if (!kind || !kind->create || (c.extended && !kind->create_extended)) return;
  watch_events();  // before the widget can get any event

  const std::string caption = copy_of(c.caption);  // before anything exists: out of memory creates nothing
  const int w_size = usable_size(c.w), h_size = usable_size(c.h);
  Fl_Widget *w = c.extended ? kind->create_extended(c.x, c.y, w_size, h_size, c.hook)
                            : kind->create(c.x, c.y, w_size, h_size);
  if (kind->setup) kind->setup(w);
  if (!caption.empty()) {
    // copy_label is not virtual: called through Fl_Widget, the window's own version, which also
    // sets its title, would not run.
    if (kind->family == Family::window)
      static_cast<Fl_Window *>(w)->copy_label(caption.c_str());
    else
      w->copy_label(caption.c_str());
    // Must follow copy_label, as it judges the stored label at the largest size: 24000 / INT_MAX
    // is 0, raised to 64, so a line of 65 characters already counts as long.
    fit_caption(w);
  }
  write_handle(handle, w, c.type);

  if (!c.extended && c.callback) {
    // The kind alone decides the shape the pointer is cast to; nothing checks that the client's
    // routine matches.
    switch (kind->callback) {
      case Callback::link: static_cast<HelpView *>(w)->client_link(as_function<Fl_Help_Func *>(c.callback)); break;
      case Callback::draw: static_cast<Canvas *>(w)->draw_routine(as_function<osg_draw_routine>(c.callback)); break;
      case Callback::widget: w->callback(as_function<Fl_Callback *>(c.callback)); break;
      case Callback::none: break;
    }
  }
  // FLTK runs a timeout once, after interval seconds, with the widget as its argument.
  if (c.timer) Fl::add_timeout(c.interval, c.timer, w);
  remember_timer(w, c.timer);
}

}  // namespace osg

using namespace osg;

OSG_API void Widget(osg_handle *handle, int type, int x, int y, int w, int h, const osg_string *caption,
                    osg_callback callback, osg_timer_callback timer, double interval) try {
  create_widget(handle, {type, x, y, w, h, caption, callback, nullptr, timer, interval, false});
} catch (...) {}

OSG_API void xWidget(osg_handle *handle, int type, int x, int y, int w, int h, const osg_string *caption,
                     osg_event_hook hook, osg_timer_callback timer, double interval) try {
  create_widget(handle, {type, x, y, w, h, caption, nullptr, hook, timer, interval, true});
} catch (...) {}

OSG_API void Buffer(osg_handle *handle, osg_modify_callback modify) try {
  if (!handle) return;
  auto *buffer = new Fl_Text_Buffer(0, 1024);
  write_handle(handle, buffer, T_Text_Buffer);
  if (modify) buffer->add_modify_callback(modify, nullptr);
} catch (...) {}

// Looks only at the handle's pointer and answers 1, not kTrue.
OSG_API unsigned char widget_exists(const osg_handle *handle) try {
  return (handle && handle->object) ? 1 : 0;
} catch (...) {
  return 0;
}

static ResultRecord type_name_record;  // __widget_type__'s record, whole run

// All calls share one record: without an object or a known code, the caller gets the name stored
// by the last successful call.
OSG_API const osg_string *__widget_type__(const osg_handle *handle) try {
  ResultRecord &result = type_name_record;
  if (handle && handle->object) {  // no object: as an unknown code, the record stays
    if (const Kind *kind = find_kind(handle->type)) result.assign(kind->name);
  }
  return result.get();
} catch (...) {
  return type_name_record.get();
}
