// Lists and combo boxes: the browsers (80-83) and the combo box (50), items
// numbered from 1; one table of item operations per class.
#include <FL/Fl_Browser.H>
#include <FL/Fl_Check_Browser.H>
#include <FL/Fl_Input_Choice.H>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arrays.h"
#include "browser_view.h"
#include "client.h"
#include "combo_items.h"
#include "events.h"
#include "files.h"
#include "kinds.h"
#include "list_file.h"
#include "text_result.h"

using namespace osg;

namespace {

// The item operations of one list class, on a widget of that class.
struct ListOps {
  void (*add)(osg_handle *h, Fl_Widget *w, const char *text);
  int (*count)(const osg_handle *h, Fl_Widget *w);
  // The items that hold a text.
  int (*stored)(const osg_handle *h, Fl_Widget *w);
  // Text of item index >= 1: null for none.
  const char *(*text)(Fl_Widget *w, int index);
  // Null where the class takes no insertion.
  void (*insert)(osg_handle *h, Fl_Widget *w, int index, const char *text);
  void (*select)(Fl_Widget *w, int index);
  int (*selected)(Fl_Widget *w, int index);
  // The selected item; null where the class has no single one.
  int (*index)(Fl_Widget *w);
  void (*remove)(osg_handle *h, Fl_Widget *w, int index);
  void (*clear)(osg_handle *h, Fl_Widget *w);
};

Fl_Input_Choice *as_combo(Fl_Widget *w) { return static_cast<Fl_Input_Choice *>(w); }
Fl_Browser *as_browser(Fl_Widget *w) { return static_cast<Fl_Browser *>(w); }
Fl_Check_Browser *as_check(Fl_Widget *w) { return static_cast<Fl_Check_Browser *>(w); }

constexpr ListOps kComboItems = {
    [](osg_handle *h, Fl_Widget *w, const char *text) { combo::add(h, as_combo(w), text); },
    [](const osg_handle *h, Fl_Widget *) { return combo::count(h); },
    [](const osg_handle *h, Fl_Widget *w) { return combo::stored(h, as_combo(w)); },
    [](Fl_Widget *w, int index) { return combo::label(as_combo(w), index); },
    [](osg_handle *h, Fl_Widget *w, int index, const char *text) { combo::insert(h, as_combo(w), index, text); },
    [](Fl_Widget *w, int index) { combo::select(as_combo(w), index); },
    [](Fl_Widget *w, int index) { return combo::selected(as_combo(w), index) ? kTrue : kFalse; },
    [](Fl_Widget *w) { return combo::index(as_combo(w)); },
    [](osg_handle *h, Fl_Widget *w, int index) { combo::remove(h, as_combo(w), index); },
    [](osg_handle *h, Fl_Widget *w) { combo::clear(h, as_combo(w)); },
};

// 80 to 82.
constexpr ListOps kBrowserItems = {
    [](osg_handle *, Fl_Widget *w, const char *text) { as_browser(w)->add(text); },
    [](const osg_handle *, Fl_Widget *w) { return as_browser(w)->size(); },
    [](const osg_handle *, Fl_Widget *w) { return as_browser(w)->size(); },
    [](Fl_Widget *w, int index) { return as_browser(w)->text(index); },
    // The new line follows line index; past the last line it is appended.
    [](osg_handle *, Fl_Widget *w, int index, const char *text) {
      Fl_Browser *b = as_browser(w);
      b->insert(std::min(index, b->size()) + 1, text);
    },
    [](Fl_Widget *w, int index) { as_browser(w)->select(index, 1); },
    [](Fl_Widget *w, int index) { return as_browser(w)->selected(index); },
    [](Fl_Widget *w) { return as_browser(w)->value(); },
    [](osg_handle *, Fl_Widget *w, int index) { as_browser(w)->remove(index); },
    [](osg_handle *, Fl_Widget *w) { as_browser(w)->clear(); },
};

// 83: its items are checked rather than selected.
constexpr ListOps kCheckItems = {
    [](osg_handle *, Fl_Widget *w, const char *text) { as_check(w)->add(text); },
    [](const osg_handle *, Fl_Widget *w) { return as_check(w)->nitems(); },
    [](const osg_handle *, Fl_Widget *w) { return as_check(w)->nitems(); },
    [](Fl_Widget *w, int index) -> const char * { return as_check(w)->text(index); },
    nullptr,
    [](Fl_Widget *w, int index) { as_check(w)->set_checked(index); },
    [](Fl_Widget *w, int index) { return as_check(w)->checked(index); },
    nullptr,
    [](osg_handle *, Fl_Widget *w, int index) { as_check(w)->remove(index); },
    [](osg_handle *, Fl_Widget *w) { as_check(w)->clear(); },
};

const ListOps *items_of(Family family) {
  switch (family) {
    case Family::combo: return &kComboItems;
    case Family::list: return &kBrowserItems;
    case Family::check_list: return &kCheckItems;
    default: return nullptr;
  }
}

// The widget behind a list handle and its class's operations; both null for other codes.
struct List {
  Fl_Widget *widget = nullptr;
  const ListOps *ops = nullptr;
  explicit operator bool() const { return ops != nullptr; }
};

List list_of(const osg_handle *h) {
  Fl_Widget *w = widget_as<Fl_Widget>(h, Cap::list);
  if (!w) return {};
  return {w, items_of(kind_of(h)->family)};
}

// The list whose items may change now: a combo's items are FLTK menu items,
// which stay as they are while a pop-up menu is open (menu_open).
List changeable_list_of(const osg_handle *h) {
  const List l = list_of(h);
  return l.ops == &kComboItems && menu_open() ? List{} : l;
}

// The browser behind a handle of 80 to 82, else null.
Fl_Browser *browser_of(const osg_handle *h) { return widget_as<Fl_Browser>(h, Family::list); }

// A file name as a C path. An empty name, or one holding a NUL byte (the C
// path would name another file), names no file.
bool path_of(const osg_string *name, std::string *path) {
  *path = copy_of(name);
  return !path->empty() && path->find('\0') == std::string::npos;
}

int load_lines(osg_handle *h, const osg_string *name, bool replace) {
  const List l = changeable_list_of(h);
  std::string path, bytes;
  if (!l || !path_of(name, &path) || read_regular_file(path.c_str(), &bytes) != ReadResult::ok) return kFalse;
  if (replace) l.ops->clear(h, l.widget);
  LineReader lines(without_byte_order_mark(bytes));
  std::string_view line;
  while (lines.next(&line)) {
    line = item_of_line(line);
    if (line.empty()) continue;
    // The byte after an item is its line end, a NUL, or the string's own
    // NUL: end the text there in place, so FLTK copies it straight from the
    // buffer.
    const size_t start = static_cast<size_t>(line.data() - bytes.data());
    bytes[start + line.size()] = '\0';
    l.ops->add(h, l.widget, bytes.data() + start);
  }
  return kTrue;
}

// floor(percent * unit) as an int; products out of the int range are clamped.
int column_width(int32_t percent, double unit) {
  const double w = std::floor(static_cast<double>(percent) * unit);
  return static_cast<int>(std::clamp(w, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

OSG_API void list_item_add(osg_handle *handle, const osg_string *text) try {
  const List l = changeable_list_of(handle);
  const std::string t = copy_of(text);
  if (!l || t.empty()) return;
  l.ops->add(handle, l.widget, t.c_str());
} catch (...) {}

OSG_API int list_item_count(const osg_handle *handle) try {
  const List l = list_of(handle);
  return l ? l.ops->count(handle, l.widget) : 0;
} catch (...) {
  return 0;
}

OSG_API void list_item_insert(osg_handle *handle, int index, const osg_string *text) try {
  const List l = changeable_list_of(handle);
  const std::string t = copy_of(text);
  if (!l || !l.ops->insert || index < 1 || t.empty()) return;
  l.ops->insert(handle, l.widget, index, t.c_str());
} catch (...) {}

OSG_API void list_item_replace(const osg_handle *handle, int index, const osg_string *text) try {
  Fl_Browser *b = browser_of(handle);
  const std::string t = copy_of(text);
  if (b && !t.empty()) b->replace(index, t.c_str());  // FLTK ignores a line it does not have
} catch (...) {}

OSG_API void list_item_select(const osg_handle *handle, int index) try {
  const List l = list_of(handle);
  if (l && index >= 1) l.ops->select(l.widget, index);
} catch (...) {}

static ResultRecord item_text_record;  // __list_item_read__'s record, whole run

OSG_API const osg_string *__list_item_read__(const osg_handle *handle, int index) try {
  ResultRecord &result = item_text_record;
  const List l = list_of(handle);
  if (!l) return result.get();
  if (index < 1) return nullptr;
  return result.assign(l.ops->text(l.widget, index));
} catch (...) {
  return item_text_record.get();
}

OSG_API void list_item_delete(osg_handle *handle, int index) try {
  const List l = changeable_list_of(handle);
  if (l && index >= 1) l.ops->remove(handle, l.widget, index);
} catch (...) {}

OSG_API int list_item_selected(const osg_handle *handle, int index) try {
  const List l = list_of(handle);
  if (!l || index < 1) return kFalse;
  return l.ops->selected(l.widget, index);
} catch (...) {
  return 0;
}

OSG_API int list_item_index(const osg_handle *handle) try {
  const List l = list_of(handle);
  if (!l || !l.ops->index || has(handle, Cap::multi_select)) return 0;
  return l.ops->index(l.widget);
} catch (...) {
  return 0;
}

OSG_API void list_clear(osg_handle *handle) try {
  if (const List l = changeable_list_of(handle)) l.ops->clear(handle, l.widget);
} catch (...) {}

OSG_API void list_sort_ascending(const osg_handle *handle) try {
  if (Fl_Browser *b = browser_of(handle)) b->sort(FL_SORT_ASCENDING);
} catch (...) {}

OSG_API void list_sort_descending(const osg_handle *handle) try {
  if (Fl_Browser *b = browser_of(handle)) b->sort(FL_SORT_DESCENDING);
} catch (...) {}

OSG_API int list_file_add(osg_handle *handle, const osg_string *file_name) try {
  return load_lines(handle, file_name, false);
} catch (...) {
  return 0;
}

OSG_API int list_file_load(osg_handle *handle, const osg_string *file_name) try {
  return load_lines(handle, file_name, true);
} catch (...) {
  return 0;
}

OSG_API int list_file_save(const osg_handle *handle, const osg_string *file_name) try {
  const List l = list_of(handle);
  std::string path;
  if (!l || !path_of(file_name, &path)) return kFalse;
  std::string bytes;
  const int n = l.ops->stored(handle, l.widget);
  for (int i = 1; i <= n; ++i) {
    const char *text = l.ops->text(l.widget, i);
    append_line(&bytes, text ? text : "");
  }
  return save_file(path.c_str(), bytes) == SaveResult::ok ? kTrue : kFalse;
} catch (...) {
  return 0;
}

OSG_API void list_tab(const osg_handle *handle, int columns, const osg_array *percents,
                      const osg_string *separator) try {
  Fl_Browser *b = browser_of(handle);
  if (!b) return;
  // No separator (or a NUL byte as one), no columns: FLTK would split each
  // line at its terminating NUL and read on past it.
  const std::string_view sep = view_of(separator);
  const bool split = !sep.empty() && sep.front() != '\0';
  // Elements 1 to columns, as far as the array has them (never element 0).
  const intptr_t upper = split ? array_last(percents, 1) : -1;
  const intptr_t first = upper >= 0 ? percents->dim[0].lower : 1;
  const auto *percent = upper >= 0 ? static_cast<const int32_t *>(percents->data) : nullptr;
  const double unit = b->w() * 0.01;
  std::vector<int> widths;
  for (intptr_t i = 1; i <= columns && i <= upper && i >= first; ++i)  // first > 1: none
    widths.push_back(column_width(percent[i], unit));
  widths.push_back(0);
  if (ColumnWidths *keep = column_widths_of(b)) keep->keep(b, std::move(widths));
  if (split) b->column_char(sep.front());
  b->redraw();
} catch (...) {}
