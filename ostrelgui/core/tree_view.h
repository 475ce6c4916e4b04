// The library's tree class (code 500): Fl_Tree with its root hidden.
#pragma once

#include <FL/Fl_Tree.H>

namespace osg {

class TreeView : public Fl_Tree {
 public:
  TreeView(int x, int y, int w, int h, const char *label = nullptr);
};

}  // namespace osg
