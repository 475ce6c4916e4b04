// Tree view (code 500): items added by path, addressed by their number in a
// depth-first walk from the hidden root.
#include <FL/Fl_Shared_Image.H>

#include <optional>
#include <string>

#include "color.h"
#include "image_load.h"
#include "kinds.h"
#include "lifecycle.h"
#include "text_result.h"
#include "tree_view.h"

using namespace osg;

namespace {

// The tree behind a handle: code 500 only.
TreeView *tree_of(const osg_handle *handle) {
  return widget_as<TreeView>(handle, Family::tree);
}

// Steps from the root (number 0, never visited) through every item in
// depth-first order, closed branches included, calling visit(item, number)
// after each step until it returns true. Returns the item it stopped at, or null.
template <class Visit>
Fl_Tree_Item *walk(Fl_Tree *tree, Visit visit) {
  Fl_Tree_Item *item = tree->first();
  Fl_Tree_Item *const last = tree->last();
  for (int number = 1; item && item != last; ++number) {
    item = tree->next(item);
    if (item && visit(item, number)) return item;
  }
  return nullptr;
}

// The item with that number; 0 is the root only while it has no other item.
Fl_Tree_Item *item_at(Fl_Tree *tree, int number) {
  if (number == 0) return tree->first() == tree->last() ? tree->first() : nullptr;
  if (number < 0) return nullptr;
  return walk(tree, [number](Fl_Tree_Item *, int n) { return n == number; });
}

// Levels a path may have: FLTK builds, finds, draws and destroys items by
// recursion, one stack frame per level (tens of thousands overflow the stack).
constexpr int kMaxTreeDepth = 1024;

// The path for FLTK; none when it has more than kMaxTreeDepth levels. Levels
// as FLTK reads them: empty ones are skipped, a backslash escapes the next byte.
std::optional<std::string> tree_path(const osg_string *path) {
  std::string p = copy_of(path);
  int levels = 0;
  bool in_level = false;
  for (size_t i = 0; i < p.size(); ++i) {
    if (p[i] == '/') {
      in_level = false;
      continue;
    }
    if (p[i] == '\\') ++i;
    if (!in_level) {
      in_level = true;
      if (++levels > kMaxTreeDepth) return std::nullopt;
    }
  }
  return p;
}

// FLTK's enumerations take only the values they name.
bool named(int value, int first, int last) { return value >= first && value <= last; }

}  // namespace

OSG_API void tree_item_add(const osg_handle *handle, const osg_string *path, const osg_handle *widget,
                           const osg_string *icon) try {
  TreeView *tree = tree_of(handle);
  if (!tree) return;
  const auto p = tree_path(path);
  Fl_Tree_Item *item = p ? tree->add(p->c_str()) : nullptr;
  if (!item) return;
  if (Fl_Widget *w = widget_of(widget)) holding_deletions([tree, item, w] { tree->attach_widget(item, w); });
  const std::string file = copy_of(icon);
  if (file.empty()) return;
  // A file that is missing or not an image leaves the item without icon.
  if (Fl_Shared_Image *image = load_image(file.c_str())) item->usericon(image);
} catch (...) {}

// Opening, closing and removing items shows and hides their widgets: a field
// among them that loses the focus may run its callback, and deletions it asks
// for wait until the tree is done.
OSG_API void tree_open(const osg_handle *handle, const osg_string *path) try {
  TreeView *tree = tree_of(handle);
  if (!tree) return;
  tree->forget_destroyed_windows();  // FLTK shows or hides the branch's widgets
  if (const auto p = tree_path(path)) holding_deletions([tree, &p] { tree->open(p->c_str(), 0); });
} catch (...) {}

OSG_API void tree_close(const osg_handle *handle, const osg_string *path) try {
  TreeView *tree = tree_of(handle);
  if (!tree) return;
  tree->forget_destroyed_windows();  // FLTK shows or hides the branch's widgets
  if (const auto p = tree_path(path)) holding_deletions([tree, &p] { tree->close(p->c_str(), 0); });
} catch (...) {}

OSG_API void tree_clear(const osg_handle *handle) try {
  if (TreeView *tree = tree_of(handle)) holding_deletions([tree] { tree->clear_items(); });
} catch (...) {}

OSG_API void color_connector_fl(const osg_handle *handle, unsigned int color) try {
  if (TreeView *tree = tree_of(handle)) tree->connectorcolor(static_cast<Fl_Color>(color));
} catch (...) {}

OSG_API void color_connector_rgb(const osg_handle *handle, int red, int green, int blue) try {
  color_connector_fl(handle, rgb(red, green, blue));
} catch (...) {}

OSG_API void tree_connector_style(const osg_handle *handle, int style, int width) try {
  TreeView *tree = tree_of(handle);
  if (!tree) return;
  tree->connectorwidth(width);
  if (named(style, FL_TREE_CONNECTOR_NONE, FL_TREE_CONNECTOR_SOLID))
    tree->connectorstyle(static_cast<Fl_Tree_Connector>(style));
} catch (...) {}

OSG_API int tree_reason(const osg_handle *handle) try {
  TreeView *tree = tree_of(handle);
  return tree ? tree->callback_reason() : 0;
} catch (...) {
  return 0;
}

OSG_API void tree_item_spacing(const osg_handle *handle, int pixels) try {
  if (TreeView *tree = tree_of(handle)) tree->linespacing(pixels);
} catch (...) {}

OSG_API void tree_widget_margin(const osg_handle *handle, int pixels) try {
  if (TreeView *tree = tree_of(handle)) tree->widgetmarginleft(pixels);
} catch (...) {}

OSG_API void tree_sort_order(const osg_handle *handle, int order) try {
  TreeView *tree = tree_of(handle);
  if (tree && named(order, FL_TREE_SORT_NONE, FL_TREE_SORT_DESCENDING))
    tree->sortorder(static_cast<Fl_Tree_Sort>(order));
} catch (...) {}

OSG_API void tree_select_mode(const osg_handle *handle, int mode) try {
  TreeView *tree = tree_of(handle);
  if (tree && named(mode, FL_TREE_SELECT_NONE, FL_TREE_SELECT_SINGLE_DRAGGABLE))
    tree->selectmode(static_cast<Fl_Tree_Select>(mode));
} catch (...) {}

OSG_API int tree_item_count(const osg_handle *handle) try {
  TreeView *tree = tree_of(handle);
  if (!tree) return 0;
  int count = 0;
  walk(tree, [&count](Fl_Tree_Item *, int n) {
    count = n;
    return false;
  });
  return count;
} catch (...) {
  return 0;
}

OSG_API int tree_item_index(const osg_handle *handle) try {
  TreeView *tree = tree_of(handle);
  if (!tree) return 0;
  Fl_Tree_Item *selected = tree->first_selected_item();
  if (!selected) return 0;
  int number = 0;  // stays 0 for the root
  walk(tree, [&](Fl_Tree_Item *item, int n) {
    if (item != selected) return false;
    number = n;
    return true;
  });
  return number;
} catch (...) {
  return 0;
}

OSG_API void tree_item_select(const osg_handle *handle, int number) try {
  TreeView *tree = tree_of(handle);
  if (!tree) return;
  if (Fl_Tree_Item *item = item_at(tree, number)) tree->select(item, 1);
} catch (...) {}

OSG_API void tree_item_delete(const osg_handle *handle, int number) try {
  TreeView *tree = tree_of(handle);
  if (!tree) return;
  if (Fl_Tree_Item *item = item_at(tree, number)) holding_deletions([tree, item] { tree->remove_item(item); });
} catch (...) {}

OSG_API unsigned char tree_item_is_selected(const osg_handle *handle, int number) try {
  TreeView *tree = tree_of(handle);
  if (!tree || number < 1) return 0;
  Fl_Tree_Item *item = item_at(tree, number);
  return item && tree->is_selected(item) ? 1 : 0;
} catch (...) {
  return 0;
}

static ResultRecord item_label_record;  // __tree_item_read__'s record, whole run

OSG_API const osg_string *__tree_item_read__(const osg_handle *handle, int number) try {
  ResultRecord &result = item_label_record;
  TreeView *tree = tree_of(handle);
  if (!tree) return nullptr;
  if (Fl_Tree_Item *item = item_at(tree, number)) return result.assign(item->label());
  return result.get();
} catch (...) {
  return item_label_record.get();
}
