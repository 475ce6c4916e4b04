// The combo box's items over FLTK's menu item array of its drop-down.
#include "combo_items.h"

#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Button.H>

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "drawn_text.h"
#include "menu_paths.h"

namespace osg::combo {
namespace {

// Entries of the array before its final terminator (submenu ends included);
// 0 when the combo has no array.
int entries(const Fl_Menu_Button *m) { return m->menu() ? m->size() - 1 : 0; }

std::string_view field_text(Fl_Input_Choice *c) {
  const Fl_Input *in = c->input();
  return std::string_view(in->value(), static_cast<size_t>(in->size()));
}

bool label_is(const char *label, std::string_view text) { return label && std::string_view(label) == text; }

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

// A plain entry: a label, and neither a submenu title nor a submenu end.
bool plain_entry(const Fl_Menu_Button *m, int i) { return m->text(i) && !(m->mode(i) & FL_SUBMENU); }

}  // namespace

const char *label(Fl_Input_Choice *c, int index) {
  const Fl_Menu_Button *m = c->menubutton();
  return index >= 1 && index <= entries(m) ? m->text(index - 1) : nullptr;
}

int count(const osg_handle *h) { return h->extra > 0 ? h->extra : 0; }

// The text is read as a menu path by FLTK's add of one item, which neither
// splits it at "|" nor takes a tab as the start of a shortcut (the add of
// Fl_Input_Choice does both, and splits a text every 1022 bytes). A leaf
// longer than FLTK's component buffer is added under a fresh label that is
// then replaced, whole; submenu titles are cut as menus cut them. The count
// then covers the entry FLTK added or reused, unless that lies before it (an
// item added into a submenu of counted items, or a label it has already).
void add(osg_handle *h, Fl_Input_Choice *c, const char *text) {
  Fl_Menu_Button *m = c->menubutton();
  const std::string_view path(text);
  const PathLeaf leaf = leaf_of(path);
  int at;
  if (path.size() - leaf.start <= kMenuComponentBytes) {
    at = m->add(fitted_path(path).c_str(), 0, nullptr, nullptr, 0);
  } else {
    const std::string fresh = fitted_path(path.substr(0, leaf.start)) + fresh_label(m);
    at = m->add(fresh.c_str(), 0, nullptr, nullptr, leaf.divider ? FL_MENU_DIVIDER : 0);
    if (at >= 0) m->replace(at, leaf.label.c_str());
  }
  if (at < 0 || at >= entries(m)) return;
  fit_entry(m, at);
  if (at >= count(h)) h->extra = at + 1;
}

// A new entry with exactly this label at array position index (item
// index + 1); the items from there on move down one place.
void insert(osg_handle *h, Fl_Input_Choice *c, int index, const char *text) {
  Fl_Menu_Button *m = c->menubutton();
  if (!m->menu() || index > count(h) || index > entries(m)) return;
  // insert() would read the text as a path and merge a label it has already.
  const int at = m->insert(index, fresh_label(m).c_str(), 0, nullptr, nullptr, 0);
  m->replace(at, text);
  fit_entry(m, at);
  if (h->extra < INT_MAX) ++h->extra;  // a client-written count stays in range
}

// Labels move up one place over the deleted one, within the run of plain
// entries that holds it (its menu level, up to a submenu title or end, or the
// count); the run's last entry keeps its place with an empty label, hidden.
// So no label crosses into or out of a submenu. A deleted submenu title is
// hidden in place, its items with it.
void remove(osg_handle *h, Fl_Input_Choice *c, int index) {
  Fl_Menu_Button *m = c->menubutton();
  const int items = count(h);
  if (!m->menu() || index > items || items > entries(m) || !m->text(index - 1)) return;
  int last = index - 1;
  if (plain_entry(m, last)) {
    while (last + 1 < items && plain_entry(m, last + 1)) {
      m->replace(last, m->text(last + 1));
      ++last;
    }
  }
  m->replace(last, "");
  m->mode(last, FL_MENU_INVISIBLE | (m->mode(last) & FL_SUBMENU));
  for (int i = index - 1; i <= last; ++i) fit_entry(m, i);
  h->extra = items - 1;
}

// Every entry counts here, also those past the count (an item added into a
// submenu is not counted); an entry hidden by a deletion is no item.
int index(Fl_Input_Choice *c) {
  const std::string_view text = field_text(c);
  const Fl_Menu_Button *m = c->menubutton();
  const int n = entries(m);
  for (int i = 0; i < n; ++i)
    if (!(m->mode(i) & FL_MENU_INVISIBLE) && label_is(m->text(i), text)) return i + 1;
  return 0;
}

int stored(const osg_handle *h, Fl_Input_Choice *c) { return std::min(count(h), entries(c->menubutton())); }

void clear(osg_handle *h, Fl_Input_Choice *c) {
  c->clear();
  h->extra = 0;
}

void select(Fl_Input_Choice *c, int index) {
  if (index <= entries(c->menubutton())) c->value(index - 1);  // item and field
}

bool selected(Fl_Input_Choice *c, int index) { return label_is(label(c, index), field_text(c)); }

}  // namespace osg::combo
