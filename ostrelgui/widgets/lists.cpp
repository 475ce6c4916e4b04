// Lists and combo boxes: the browsers (80-83) and the combo box (50), items
// numbered from 1; the combo's item count lives in the handle's extra word.
#include <FL/Fl_Browser.H>
#include <FL/Fl_Check_Browser.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Menu_Button.H>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arrays.h"
#include "drawn_text.h"
#include "files.h"
#include "kinds.h"
#include "list_file.h"
#include "text_result.h"

using namespace osg;

namespace {

constexpr int kTrue = -1;
constexpr int kFalse = 0;

// The FLTK object behind a list handle: at most one member is set.
struct List {
  Fl_Input_Choice *combo = nullptr;  // 50
  Fl_Browser *browser = nullptr;     // 80 to 82
  Fl_Check_Browser *check = nullptr; // 83
  bool multi = false;                // 82: no single selected line
  explicit operator bool() const { return combo || browser || check; }
};

List list_of(const osg_handle *h) {
  List l;
  Fl_Widget *w = widget_of(h);
  if (!w) return l;
  switch (h->type) {
    case T_Combo: l.combo = static_cast<Fl_Input_Choice *>(w); break;
    case T_List:
    case T_List_Display:
    case T_List_Multi:
      l.browser = static_cast<Fl_Browser *>(w);
      l.multi = h->type == T_List_Multi;
      break;
    case T_List_Check: l.check = static_cast<Fl_Check_Browser *>(w); break;
    default: break;
  }
  return l;
}

// ---- The combo's items: the entries of its drop-down's menu item array ----

// Entries of the array before its final terminator (submenu ends included);
// 0 when the combo has no array.
int entries(const Fl_Menu_Button *m) { return m->menu() ? m->size() - 1 : 0; }

// Label of item index (from 1): null past the entries and for an entry
// without one (a submenu end).
const char *combo_label(Fl_Input_Choice *c, int index) {
  const Fl_Menu_Button *m = c->menubutton();
  return index >= 1 && index <= entries(m) ? m->text(index - 1) : nullptr;
}

std::string_view field_text(Fl_Input_Choice *c) {
  const Fl_Input *in = c->input();
  return std::string_view(in->value(), static_cast<size_t>(in->size()));
}

bool label_is(const char *label, std::string_view text) { return label && std::string_view(label) == text; }

int combo_count(const osg_handle *h) { return h->extra > 0 ? h->extra : 0; }

// FLTK reads the text as a menu path; the count then covers the entry whose
// label is the path's leaf, searched from the first uncounted entry on. When
// FLTK reused an entry it had already (same label), the count stays.
void combo_add(osg_handle *h, Fl_Input_Choice *c, const char *text) {
  c->add(text);
  std::string_view leaf(text);
  const size_t slash = leaf.rfind('/');
  if (slash != std::string_view::npos) leaf.remove_prefix(slash + 1);
  const Fl_Menu_Button *m = c->menubutton();
  const int n = entries(m);
  for (int p = combo_count(h); p < n; ++p) {
    if (label_is(m->text(p), leaf)) {
      h->extra = p + 1;
      return;
    }
  }
}

// An entry's label drawn as far as it can be (a long one is cut for drawing).
void fit_entry(Fl_Menu_Button *m, int i) {
  // The array is the menu's own copy since its first add(): FLTK writes it too.
  fit_caption(const_cast<Fl_Menu_Item *>(&m->menu()[i]));
}

// A short label that FLTK's insert() matches with no entry (on a match it
// would reuse that entry instead of adding one): "\1" and a number that no
// label, read as FLTK compares labels (ignoring '&'), already has.
std::string fresh_label(const Fl_Menu_Button *m) {
  const int n = entries(m);
  std::vector<bool> taken(static_cast<size_t>(n) + 1);
  for (int i = 0; i < n; ++i) {
    const char *label = m->text(i);
    if (!label || *label != '\1') continue;
    long number = 0;
    bool digits = false;
    for (const char *p = label + 1; *p; ++p) {
      if (*p == '&') continue;
      if (*p < '0' || *p > '9' || number > n) {
        digits = false;
        break;
      }
      number = number * 10 + (*p - '0');
      digits = true;
    }
    if (digits && number <= n) taken[static_cast<size_t>(number)] = true;
  }
  size_t free_number = 0;
  while (taken[free_number]) ++free_number;
  return '\1' + std::to_string(free_number);
}

// A new entry with exactly this label at array position index (item
// index + 1); the items from there on move down one place.
void combo_insert(osg_handle *h, Fl_Input_Choice *c, int index, const char *text) {
  Fl_Menu_Button *m = c->menubutton();
  if (!m->menu() || index > combo_count(h) || index > entries(m)) return;
  // insert() would read the text as a path and merge a label it has already.
  const int at = m->insert(index, fresh_label(m).c_str(), 0, nullptr, nullptr, 0);
  m->replace(at, text);
  fit_entry(m, at);
  if (h->extra < INT_MAX) ++h->extra;  // a client-written count stays in range
}

// A plain entry: a label, and neither a submenu title nor a submenu end.
bool plain_entry(const Fl_Menu_Button *m, int i) { return m->text(i) && !(m->mode(i) & FL_SUBMENU); }

// Labels move up one place over the deleted one, within the run of plain
// entries that holds it (its menu level, up to a submenu title or end, or the
// count); the run's last entry keeps its place with an empty label, hidden.
// So no label crosses into or out of a submenu. A deleted submenu title is
// hidden in place, its items with it.
void combo_delete(osg_handle *h, Fl_Input_Choice *c, int index) {
  Fl_Menu_Button *m = c->menubutton();
  const int count = combo_count(h);
  if (!m->menu() || index > count || count > entries(m) || !m->text(index - 1)) return;
  int last = index - 1;
  if (plain_entry(m, last)) {
    while (last + 1 < count && plain_entry(m, last + 1)) {
      m->replace(last, m->text(last + 1));
      ++last;
    }
  }
  m->replace(last, "");
  m->mode(last, FL_MENU_INVISIBLE | (m->mode(last) & FL_SUBMENU));
  for (int i = index - 1; i <= last; ++i) fit_entry(m, i);
  h->extra = count - 1;
}

// Every entry counts here, also those past the count (an item added into a
// submenu is not counted); an entry hidden by a deletion is no item.
int combo_index(Fl_Input_Choice *c) {
  const std::string_view text = field_text(c);
  const Fl_Menu_Button *m = c->menubutton();
  const int n = entries(m);
  for (int i = 0; i < n; ++i)
    if (!(m->mode(i) & FL_MENU_INVISIBLE) && label_is(m->text(i), text)) return i + 1;
  return 0;
}

// ---- Operations shared by the exports and the file functions ----

void add_item(osg_handle *h, const List &l, const char *text) {
  if (l.combo) combo_add(h, l.combo, text);
  else if (l.browser) l.browser->add(text);
  else if (l.check) l.check->add(text);
}

int item_count(const osg_handle *h, const List &l) {
  if (l.combo) return combo_count(h);
  if (l.browser) return l.browser->size();
  if (l.check) return l.check->nitems();
  return 0;
}

// The items that hold a text: a combo's count, at most its entries (past
// them every item reads empty; the client may have written any count).
int stored_count(const osg_handle *h, const List &l) {
  const int n = item_count(h, l);
  return l.combo ? std::min(n, entries(l.combo->menubutton())) : n;
}

// Text of item index >= 1: null for none.
const char *item_text(const List &l, int index) {
  if (l.combo) return combo_label(l.combo, index);
  if (l.browser) return l.browser->text(index);
  if (l.check) return l.check->text(index);
  return nullptr;
}

void clear_items(osg_handle *h, const List &l) {
  if (l.combo) {
    l.combo->clear();
    h->extra = 0;
  } else if (l.browser) {
    l.browser->clear();
  } else if (l.check) {
    l.check->clear();
  }
}

// A file name as a C path. An empty name, or one holding a NUL byte (the C
// path would name another file), names no file.
bool path_of(const osg_string *name, std::string *path) {
  *path = copy_of(name);
  return !path->empty() && path->find('\0') == std::string::npos;
}

int load_lines(osg_handle *h, const osg_string *name, bool replace) {
  const List l = list_of(h);
  std::string path, bytes;
  if (!l || !path_of(name, &path) || read_regular_file(path.c_str(), &bytes) != ReadResult::ok) return kFalse;
  if (replace) clear_items(h, l);
  LineReader lines(bytes);
  std::string_view line;
  while (lines.next(&line)) {
    if (line.empty()) continue;
    // The byte after a line is its line end (or the string's own NUL): end
    // the text there in place, so FLTK copies it straight from the buffer.
    const size_t start = static_cast<size_t>(line.data() - bytes.data());
    bytes[start + line.size()] = '\0';
    add_item(h, l, bytes.data() + start);
  }
  return kTrue;
}

// ---- Column widths of a browser ----

// Holds a browser's column widths for as long as the browser lives: FLTK keeps
// the pointer given to column_widths(), not a copy. It is a hidden child of
// the browser (a browser is a group), so FLTK deletes it with the browser.
class ColumnWidths : public Fl_Widget {
 public:
  ColumnWidths() : Fl_Widget(0, 0, 0, 0) {
    clear_visible();
    set_output();
    clear_visible_focus();
  }
  void draw() override {}
  std::vector<int> widths;
};

ColumnWidths *column_widths_of(Fl_Browser *b) {
  for (int i = 0; i < b->children(); ++i)
    if (auto *k = dynamic_cast<ColumnWidths *>(b->child(i))) return k;
  Fl_Group *current = Fl_Group::current();
  Fl_Group::current(nullptr);  // made parentless, then given to the browser
  auto *k = new ColumnWidths;
  Fl_Group::current(current);
  b->Fl_Group::add(k);
  return k;
}

// floor(percent * unit) as an int; products out of the int range are clamped.
int column_width(int32_t percent, double unit) {
  const double w = std::floor(static_cast<double>(percent) * unit);
  return static_cast<int>(std::clamp(w, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

OSG_API void list_item_add(osg_handle *handle, const osg_string *text) try {
  const List l = list_of(handle);
  const std::string t = copy_of(text);
  if (!l || t.empty()) return;
  add_item(handle, l, t.c_str());
} catch (...) {}

OSG_API int list_item_count(const osg_handle *handle) try {
  return item_count(handle, list_of(handle));
} catch (...) {
  return 0;
}

OSG_API void list_item_insert(osg_handle *handle, int index, const osg_string *text) try {
  const List l = list_of(handle);
  const std::string t = copy_of(text);
  if (!l || index < 1 || t.empty()) return;
  // A browser's new line follows line index; past the last line it is appended.
  if (l.combo) combo_insert(handle, l.combo, index, t.c_str());
  else if (l.browser) l.browser->insert(std::min(index, l.browser->size()) + 1, t.c_str());
} catch (...) {}

OSG_API void list_item_replace(const osg_handle *handle, int index, const osg_string *text) try {
  Fl_Browser *b = list_of(handle).browser;
  const std::string t = copy_of(text);
  if (b && !t.empty()) b->replace(index, t.c_str());  // FLTK ignores a line it does not have
} catch (...) {}

OSG_API void list_item_select(const osg_handle *handle, int index) try {
  const List l = list_of(handle);
  if (!l || index < 1) return;
  if (l.combo) {
    if (index <= entries(l.combo->menubutton())) l.combo->value(index - 1);  // item and field
  } else if (l.browser) {
    l.browser->select(index, 1);
  } else if (l.check) {
    l.check->set_checked(index);
  }
} catch (...) {}

static ResultRecord item_text_record;  // __list_item_read__'s record, whole run

OSG_API const osg_string *__list_item_read__(const osg_handle *handle, int index) try {
  ResultRecord &result = item_text_record;
  const List l = list_of(handle);
  if (!l) return result.get();
  if (index < 1) return nullptr;
  return result.assign(item_text(l, index));
} catch (...) {
  return item_text_record.get();
}

OSG_API void list_item_delete(osg_handle *handle, int index) try {
  const List l = list_of(handle);
  if (!l || index < 1) return;
  if (l.combo) combo_delete(handle, l.combo, index);
  else if (l.browser) l.browser->remove(index);
  else if (l.check) l.check->remove(index);
} catch (...) {}

OSG_API int list_item_selected(const osg_handle *handle, int index) try {
  const List l = list_of(handle);
  if (!l || index < 1) return kFalse;
  if (l.combo) return label_is(combo_label(l.combo, index), field_text(l.combo)) ? kTrue : kFalse;
  if (l.browser) return l.browser->selected(index);
  return l.check->checked(index);
} catch (...) {
  return 0;
}

OSG_API int list_item_index(const osg_handle *handle) try {
  const List l = list_of(handle);
  if (l.combo) return combo_index(l.combo);
  if (l.browser && !l.multi) return l.browser->value();
  return 0;
} catch (...) {
  return 0;
}

OSG_API void list_clear(osg_handle *handle) try { clear_items(handle, list_of(handle)); } catch (...) {}

OSG_API void list_sort_ascending(const osg_handle *handle) try {
  if (Fl_Browser *b = list_of(handle).browser) b->sort(FL_SORT_ASCENDING);
} catch (...) {}

OSG_API void list_sort_descending(const osg_handle *handle) try {
  if (Fl_Browser *b = list_of(handle).browser) b->sort(FL_SORT_DESCENDING);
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
  const int n = stored_count(handle, l);
  for (int i = 1; i <= n; ++i) {
    const char *text = item_text(l, i);
    append_line(&bytes, text ? text : "");
  }
  return save_file(path.c_str(), bytes) == SaveResult::ok ? kTrue : kFalse;
} catch (...) {
  return 0;
}

OSG_API void list_tab(const osg_handle *handle, int columns, const osg_array *percents,
                      const osg_string *separator) try {
  Fl_Browser *b = list_of(handle).browser;
  if (!b) return;
  // Elements 1 to columns, as far as the array has them (never element 0).
  const intptr_t upper = array_last(percents, 1);
  const intptr_t first = upper >= 0 ? percents->dim[0].lower : 1;
  const auto *percent = upper >= 0 ? static_cast<const int32_t *>(percents->data) : nullptr;
  const double unit = b->w() * 0.01;
  std::vector<int> widths;
  for (intptr_t i = 1; i <= columns && i <= upper && i >= first; ++i)  // first > 1: none
    widths.push_back(column_width(percent[i], unit));
  widths.push_back(0);
  ColumnWidths *keep = column_widths_of(b);
  keep->widths = std::move(widths);
  b->column_widths(keep->widths.data());
  const std::string_view sep = view_of(separator);
  b->column_char(sep.empty() ? '\0' : sep.front());
  b->redraw();
} catch (...) {}
