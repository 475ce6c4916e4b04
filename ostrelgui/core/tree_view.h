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
// drawing, scrolling and clicks keep FLTK's geometry. FLTK also stretches
// each widget to its row: the class draws them itself at their own height.
#pragma once

#include <FL/Fl_Tree.H>

#include <memory>
#include <utility>
#include <vector>

namespace osg {

class TreeView : public Fl_Tree {
 public:
  TreeView(int x, int y, int w, int h, const char *label = nullptr);
  ~TreeView() override;

  // Makes w the item's widget and a child of this tree (a window keeps its
  // parent); an item that showed it before forgets it. Refuses this tree and
  // any group holding it: drawing would recurse. Returns false when refused.
  bool attach_widget(Fl_Tree_Item *item, Fl_Widget *w);

  // Remove the item with its children, or every item and the root. The
  // widgets they showed stay children of the tree (the client's handles still
  // hold them), hidden: they draw nothing and get no events.
  void remove_item(Fl_Tree_Item *item);
  void clear_items();

  // Called before w is destroyed or moved: the item that shows it forgets it.
  static void release(Fl_Widget *w);

  // Items forget the windows they showed that were destroyed since, by any
  // path: a window keeps its own parent, whose destruction need not pass by
  // this tree. Runs before FLTK's code of the tree reaches item widgets.
  void forget_destroyed_windows();

#if FLTK_ABI_VERSION < 10301
  // The widget margin; FLTK's name and default.
  void widgetmarginleft(int pixels);
  int widgetmarginleft() const { return widget_margin_; }
#endif

 protected:
  // Labels too long to draw are drawn cut (drawn_text.h).
  void draw() override;
  int handle(int event) override;

#if FLTK_ABI_VERSION < 10301
 private:
  class ItemLead;
  void update_leads();
  void draw_item_widgets(const std::vector<std::pair<Fl_Widget *, int>> &widgets);

  int widget_margin_ = 3;
  std::vector<std::unique_ptr<ItemLead>> leads_;
#endif

 private:
  void forget(const Fl_Widget *w);  // items showing w drop it

  // Windows that items show, watched through FLTK, which nulls a watched
  // pointer when its widget is destroyed.
  class WatchedWindows {
   public:
    WatchedWindows() = default;
    WatchedWindows(const WatchedWindows &) = delete;
    WatchedWindows &operator=(const WatchedWindows &) = delete;
    ~WatchedWindows();
    void watch(Fl_Widget *window);
    // The windows destroyed since they were watched (compared, never used).
    std::vector<const Fl_Widget *> take_destroyed();

   private:
    struct Entry {
      Fl_Widget *watched;        // null once destroyed
      const Fl_Widget *window;   // the address it had
    };
    std::vector<std::unique_ptr<Entry>> entries_;
  };
  WatchedWindows windows_;
};

}  // namespace osg
