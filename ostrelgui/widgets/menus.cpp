// Item lists of the three menu widgets, with the handle's item counter, and
// the on/off mark of buttons, check buttons and radio buttons.
#include <FL/Fl_Button.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Menu_Item.H>

#include <string>

#include "client.h"
#include "events.h"
#include "kinds.h"
#include "menu_paths.h"
#include "shortcut.h"
#include "text_result.h"

using namespace osg;

namespace {

// The menu behind a menu bar, pop-up menu or menu button (120-122), else null.
Fl_Menu_ *menu_of(const osg_handle *h) {
  return widget_as<Fl_Menu_>(h, Cap::menu);
}

// The menu whose items may change now: while a pop-up menu is open, FLTK's
// loop reads its items from an array that FLTK's menus share (an item added
// to any menu may move or free it), so no menu's items change then.
Fl_Menu_ *changeable_menu_of(const osg_handle *h) { return menu_open() ? nullptr : menu_of(h); }

// The button behind a code with an on/off state (20-25, 100-112), else null.
Fl_Button *button_of(const osg_handle *h) {
  return widget_as<Fl_Button>(h, Cap::on_off);
}

// The item at an index of FLTK's array, or null outside it (the terminator counts as an
// item without label, as FLTK's own size() does).
const Fl_Menu_Item *item_at(const Fl_Menu_ *menu, int index) {
  if (!menu->menu() || index < 0 || index >= menu->size()) return nullptr;
  return &menu->menu()[index];
}

// FLTK gives an existing leaf of the same path the new flags in place: a
// submenu flag there would open a submenu without its end marker and corrupt
// the item array. Such a leaf keeps being a leaf. (FL_SUBMENU_POINTER needs a
// menu array as user data, which no caller can give.)
int usable_flags(const Fl_Menu_ *menu, const std::string &path, int flags) {
  flags &= ~FL_SUBMENU_POINTER;
  const int at = find_path(menu, path);
  if (at >= 0 && !(menu->menu()[at].flags & FL_SUBMENU)) flags &= ~FL_SUBMENU;
  return flags;
}

// The counter moves in two's complement: a client-written extreme value wraps, never traps.
void count_by(osg_handle *h, int delta) {
  h->extra = static_cast<int32_t>(static_cast<uint32_t>(h->extra) + static_cast<uint32_t>(delta));
}

}  // namespace

OSG_API void menu_item_add(osg_handle *handle, const osg_string *label, const osg_string *shortcut, int flags,
                           osg_callback callback) try {
  Fl_Menu_ *menu = changeable_menu_of(handle);
  if (!menu) return;
  const std::string path = fitted_path(copy_of(label));
  menu->add(path.c_str(), parse_shortcut(view_of(shortcut)), as_function<Fl_Callback *>(callback), nullptr,
            usable_flags(menu, path, flags));
  handle->extra = find_path(menu, path);
} catch (...) {}

// FLTK moves the items after the index without checking it: an index past the
// end of the array (the terminator's index is the last valid one) inserts nothing.
OSG_API void menu_item_insert(osg_handle *handle, int index, const osg_string *label, const osg_string *shortcut,
                              int flags, osg_callback callback) try {
  Fl_Menu_ *menu = changeable_menu_of(handle);
  if (!menu || index < 1 || !item_at(menu, index)) return;
  const std::string path = fitted_path(copy_of(label));
  menu->insert(index, path.c_str(), parse_shortcut(view_of(shortcut)), as_function<Fl_Callback *>(callback), nullptr,
               usable_flags(menu, path, flags));
  count_by(handle, 1);
} catch (...) {}

OSG_API void menu_item_delete(osg_handle *handle, int index) try {
  Fl_Menu_ *menu = changeable_menu_of(handle);
  if (!menu) return;
  menu->remove(index);  // FLTK ignores an index outside the array; the counter moves anyway
  count_by(handle, -1);
} catch (...) {}

OSG_API void menu_clear(osg_handle *handle) try {
  Fl_Menu_ *menu = changeable_menu_of(handle);
  if (!menu) return;
  menu->clear();
  handle->extra = 0;
} catch (...) {}

OSG_API void menu_item_read(const osg_handle *handle, int index, osg_string *out) try {
  const Fl_Menu_ *menu = menu_of(handle);
  if (!menu) return;
  const Fl_Menu_Item *item = item_at(menu, index);
  const char *label = item ? item->label() : nullptr;
  fill_string(out, label ? label : "");
} catch (...) {}

OSG_API int menu_item_index(const osg_handle *handle, const osg_string *label) try {
  const Fl_Menu_ *menu = menu_of(handle);
  if (!menu) return 0;
  return find_path(menu, fitted_path(copy_of(label)));  // cut as menu_item_add cut it
} catch (...) {
  return -1;  // no item found
}

OSG_API int menu_item_count(const osg_handle *handle) try {
  return menu_of(handle) ? handle->extra : 0;
} catch (...) {
  return 0;
}

OSG_API int menu_item_checked(const osg_handle *handle, int index) try {
  const Fl_Menu_ *menu = menu_of(handle);
  const Fl_Menu_Item *item = menu ? item_at(menu, index) : nullptr;
  if (!item) return kFalse;
  // A toggle or radio item that is on, whatever else its flags say (divider, inactive ...).
  const int flags = item->flags;
  return (flags & (FL_MENU_TOGGLE | FL_MENU_RADIO)) && (flags & FL_MENU_VALUE) ? kTrue : kFalse;
} catch (...) {
  return 0;
}

OSG_API void mark_on(const osg_handle *handle) try {
  if (Fl_Button *b = button_of(handle)) b->value(1);
} catch (...) {}

OSG_API void mark_off(const osg_handle *handle) try {
  if (Fl_Button *b = button_of(handle)) b->value(0);
} catch (...) {}

OSG_API int checked(const osg_handle *handle) try {
  Fl_Button *b = button_of(handle);
  return b ? b->value() : 0;
} catch (...) {
  return 0;
}
