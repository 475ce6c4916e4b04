#include "tree_view.h"

namespace osg {

TreeView::TreeView(int x, int y, int w, int h, const char *label) : Fl_Tree(x, y, w, h, label) {
  showroot(0);
}

}  // namespace osg
