#include "tree_view.h"

#include <FL/Fl.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "drawn_text.h"

namespace osg {

namespace {

// Every label cut to its drawn length while in scope.
class LabelsCut {
 public:
  explicit LabelsCut(Fl_Tree *tree) {
    for (Fl_Tree_Item *i = tree->first(); i; i = tree->next(i)) cut_.cut(i->label(), i->labelsize());
  }

 private:
  DrawnPrefixes cut_;
};

}  // namespace

#if FLTK_ABI_VERSION >= 10301

TreeView::TreeView(int x, int y, int w, int h, const char *label) : Fl_Tree(x, y, w, h, label) {
  showroot(0);
  item_draw_mode(item_draw_mode() | FL_TREE_ITEM_DRAW_LABEL_AND_WIDGET | FL_TREE_ITEM_HEIGHT_FROM_WIDGET);
}

TreeView::~TreeView() = default;

void TreeView::draw() {
  forget_destroyed_windows();
  const LabelsCut cut(this);
  Fl_Tree::draw();
}

#else

// Stands in the user icon slot of an item with a widget. FLTK puts the icon
// at (bg_x + usericonmarginleft, centred) and the widget at
// icon x + icon width + labelmarginleft, as high as the item; the lead draws
// the item's own icon and label where FLTK would, and its size makes the
// widget land after the label at the margin and the item as high as the widget.
class TreeView::ItemLead : public Fl_Image {
 public:
  ItemLead(const TreeView *tree, Fl_Tree_Item *item, Fl_Image *icon)
      : Fl_Image(0, 0, 0), tree_(tree), item_(item), icon_(icon) {}

  Fl_Image *icon() const { return icon_; }
  bool seen = false;

  // Sizes the lead from the item's icon, label and widget; needs fl_font.
  void fit(int margin) {
    const char *label = item_->label();
    int label_w = 0, label_h = 0;
    if (label) {
      fl_font(item_->labelfont(), item_->labelsize());
      fl_measure(label, label_w, label_h, 0);
    }
    // Without an icon of its own the item gets no icon margin: the lead starts
    // usericonmarginleft early.
    const int lead_w = (icon_ ? icon_->w() : -tree_->usericonmarginleft()) + (label ? label_w + margin : 0);
    const int widget_h = item_->widget() ? item_->widget()->h() : 0;
    w(std::max(0, lead_w));
    h(std::max(icon_ ? icon_->h() : 0, widget_h));
  }

  using Fl_Image::draw;
  void draw(int x, int, int, int, int, int) override {
    // FLTK has set the item's box before drawing its icon.
    const int center = item_->y() + item_->h() / 2;
    int text_x = x - tree_->usericonmarginleft() + tree_->labelmarginleft();
    if (icon_) {
      icon_->draw(x, center - (icon_->h() >> 1));
      text_x = x + icon_->w() + tree_->labelmarginleft();
    }
    const char *label = item_->label();
    if (!label) return;
    // The colours of FLTK's own label drawing.
    const bool active = item_->is_active() && tree_->active();
    const Fl_Color fg = item_->labelfgcolor();
    fl_color(item_->is_selected() ? fl_contrast(fg, tree_->selection_color()) : active ? fg : fl_inactive(fg));
    fl_font(item_->labelfont(), item_->labelsize());
    fl_draw(label, text_x, center + item_->labelsize() / 2 - fl_descent() / 2);
  }

 private:
  const TreeView *tree_;
  Fl_Tree_Item *item_;
  Fl_Image *icon_;
};

TreeView::TreeView(int x, int y, int w, int h, const char *label) : Fl_Tree(x, y, w, h, label) {
  showroot(0);
}

TreeView::~TreeView() {
  // Items outlive this part of the object: give them their own icons back.
  for (Fl_Tree_Item *i = first(); i; i = next(i))
    if (auto *lead = dynamic_cast<ItemLead *>(i->usericon())) i->usericon(lead->icon());
}

void TreeView::widgetmarginleft(int pixels) {
  widget_margin_ = pixels;
  redraw();
}

// Gives every item with a widget its lead, sized for this draw; drops the
// leads of items that are gone or lost their widget.
void TreeView::update_leads() {
  for (auto &lead : leads_) lead->seen = false;
  for (Fl_Tree_Item *i = first(); i; i = next(i)) {
    auto *lead = dynamic_cast<ItemLead *>(i->usericon());
    if (!i->widget()) {
      if (lead) i->usericon(lead->icon());
      continue;
    }
    if (!lead) {
      leads_.push_back(std::make_unique<ItemLead>(this, i, i->usericon()));
      lead = leads_.back().get();
      i->usericon(lead);
    }
    lead->seen = true;
    lead->fit(widget_margin_);
  }
  leads_.erase(std::remove_if(leads_.begin(), leads_.end(), [](const auto &lead) { return !lead->seen; }),
               leads_.end());
}

void TreeView::draw() {
  forget_destroyed_windows();
  const LabelsCut cut(this);
  update_leads();
  // FLTK lays out a hidden item widget without drawing it: the shown ones are
  // hidden for its draw, then drawn at their own height at the top of their row.
  std::vector<std::pair<Fl_Widget *, int>> shown;
  for (Fl_Tree_Item *i = first(); i; i = next(i)) {
    Fl_Widget *widget = i->widget();
    if (!widget || widget->as_window() || !widget->visible()) continue;
    shown.emplace_back(widget, widget->h());
    widget->clear_visible();
  }
  Fl_Tree::draw();
  draw_item_widgets(shown);
}

void TreeView::draw_item_widgets(const std::vector<std::pair<Fl_Widget *, int>> &widgets) {
  const Fl_Boxtype b = box();
  const int area_w = w() - Fl::box_dw(b) - (_vscroll->visible() ? _vscroll->w() : 0);
  fl_push_clip(x() + Fl::box_dx(b), y() + Fl::box_dy(b), area_w, h() - Fl::box_dh(b));
  for (const auto &[widget, height] : widgets) {
    widget->set_visible();
    if (widget->h() != height) widget->resize(widget->x(), widget->y(), widget->w(), height);
    draw_child(*widget);
  }
  fl_pop_clip();
}

#endif

int TreeView::handle(int event) {
  forget_destroyed_windows();  // opening a branch shows its widgets
  return Fl_Tree::handle(event);
}

bool TreeView::attach_widget(Fl_Tree_Item *item, Fl_Widget *w) {
  if (!item || !w || w->contains(this)) return false;
  forget_destroyed_windows();  // a new window may have the address of a destroyed one
  release(w);  // one item at a time shows a widget
  if (w->as_window()) windows_.watch(w);
  // Children of the tree are clipped and scrolled with it.
  if (!w->as_window() && w->parent() != this) Fl_Group::add(w);
  item->widget(w);
  // FLTK shows and hides item widgets as branches open and close (a widget
  // of a removed item was hidden).
  if (!item->visible_r())
    w->hide();
  else if (!w->as_window())
    w->show();
  redraw();
  return true;
}

namespace {

void hide_all(const std::vector<Fl_Widget *> &widgets) {
  for (Fl_Widget *w : widgets) w->hide();
}

}  // namespace

void TreeView::remove_item(Fl_Tree_Item *item) {
  forget_destroyed_windows();
  std::vector<Fl_Widget *> shown;
  const int depth = item->depth();
  for (Fl_Tree_Item *i = item; i && (i == item || i->depth() > depth); i = next(i))
    if (i->widget()) shown.push_back(i->widget());
  remove(item);
  hide_all(shown);
}

void TreeView::clear_items() {
  forget_destroyed_windows();
  std::vector<Fl_Widget *> shown;
  for (Fl_Tree_Item *i = first(); i; i = next(i))
    if (i->widget()) shown.push_back(i->widget());
  clear();
  hide_all(shown);
}

void TreeView::forget(const Fl_Widget *w) {
  bool shown = false;
  for (Fl_Tree_Item *i = first(); i; i = next(i)) {
    if (i->widget() != w) continue;
    i->widget(nullptr);
    shown = true;
  }
  if (shown) redraw();
}

void TreeView::forget_destroyed_windows() {
  for (const Fl_Widget *w : windows_.take_destroyed()) forget(w);
}

TreeView::WatchedWindows::~WatchedWindows() {
  for (auto &e : entries_) Fl::release_widget_pointer(e->watched);
}

void TreeView::WatchedWindows::watch(Fl_Widget *window) {
  for (const auto &e : entries_)
    if (e->watched == window) return;
  entries_.push_back(std::make_unique<Entry>(Entry{window, window}));
  Fl::watch_widget_pointer(entries_.back()->watched);
}

std::vector<const Fl_Widget *> TreeView::WatchedWindows::take_destroyed() {
  std::vector<const Fl_Widget *> destroyed;
  for (auto &e : entries_) {
    if (e->watched) continue;
    destroyed.push_back(e->window);
    Fl::release_widget_pointer(e->watched);
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto &e) { return !e->watched; }),
                 entries_.end());
  return destroyed;
}

void TreeView::release(Fl_Widget *w) {
  if (auto *tree = dynamic_cast<TreeView *>(w->parent())) tree->forget(w);
  // A window keeps its parent when an item shows it: any tree of the widgets
  // around it may hold it (the outermost one need not be a window).
  if (!w->as_window() || !w->parent()) return;
  Fl_Widget *outermost = w;
  while (outermost->parent()) outermost = outermost->parent();
  std::vector<Fl_Widget *> pending{outermost};
  while (!pending.empty()) {
    Fl_Widget *at = pending.back();
    pending.pop_back();
    if (auto *tree = dynamic_cast<TreeView *>(at)) tree->forget(w);
    if (Fl_Group *g = at->as_group())
      for (int i = 0; i < g->children(); ++i) pending.push_back(g->child(i));
  }
}

}  // namespace osg
