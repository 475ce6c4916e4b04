// The library's tree class (code 500): Fl_Tree with its root hidden, whose
// items show their label and then their widget, each item as high as its
// widget.
//
// FLTK from ABI 1.3.1 does this itself (item_draw_mode with
// FL_TREE_ITEM_DRAW_LABEL_AND_WIDGET | FL_TREE_ITEM_HEIGHT_FROM_WIDGET, and
// widgetmarginleft); the constructor turns it on. Below that ABI FLTK draws an
// item's widget in place of its label, as high as the label, and has no widget
// margin; this class then gives each item with a widget a "lead": an image put
// in the item's user icon slot that draws the item's own icon and label and is
// as wide as both plus the margin and as high as the widget. FLTK's own layout
// then puts the widget after the label and sizes the item from the lead, so
// drawing, scrolling and clicks keep FLTK's geometry.
#pragma once

#include <FL/Fl_Tree.H>

#include <memory>
#include <vector>

namespace osg {

class TreeView : public Fl_Tree {
 public:
  TreeView(int x, int y, int w, int h, const char *label = nullptr);
  ~TreeView() override;

  // Makes w the item's widget and a child of this tree (a window keeps its
  // parent). Refuses this tree and any group holding it: drawing would recurse.
  // Returns false when refused.
  bool attach_widget(Fl_Tree_Item *item, Fl_Widget *w);

#if FLTK_ABI_VERSION < 10301
  // Space between an item's label and its widget (FLTK's name and default).
  void widgetmarginleft(int pixels);
  int widgetmarginleft() const { return widget_margin_; }
#endif

 protected:
  // Labels too long to draw are drawn cut (drawn_text.h).
  void draw() override;

#if FLTK_ABI_VERSION < 10301
 private:
  class ItemLead;
  void update_leads();

  int widget_margin_ = 3;
  std::vector<std::unique_ptr<ItemLead>> leads_;
#endif
};

}  // namespace osg
