// Menu paths as FLTK's Fl_Menu_::add reads them (menus 120-122 and the combo
// box's drop-down): "/" separates submenu levels, a backslash makes the next
// byte plain, a leading "_" asks for a divider under the item.
#pragma once

#include <string>
#include <string_view>

class Fl_Menu_;

namespace osg {

// FLTK copies each path component (the text between slashes that no
// backslash escapes) into a 1024-byte buffer on its stack without checking
// the length: components are cut below that.
constexpr size_t kMenuComponentBytes = 1000;

// The path up to its first NUL (FLTK reads no further), each component cut
// to kMenuComponentBytes at a character boundary, never between a backslash
// and the byte it escapes. menu_item_add and menu_item_index cut alike, so
// that a cut label is found by the path it was added with.
std::string fitted_path(std::string_view path);

// The item a path names, as FLTK's add finds it: where its component starts
// in the path (after the last separating "/"), and the label FLTK gives it
// (escapes undone; a component that FLTK takes whole, from a "/" at its
// start, kept as written) and whether it asks for a divider.
struct PathLeaf {
  size_t start = 0;
  std::string label;
  bool divider = false;
};
PathLeaf leaf_of(std::string_view path);

// The index of the item that the path names, read as FLTK's add reads it
// (escapes undone, a leading "_" left out): its submenu titles and label
// are the path's components. Fl_Menu_::find_index compares the path as
// written with the labels joined by "/", so that it misses every escaped
// path and every joined path over 1023 bytes. -1 when there is none.
int find_path(const Fl_Menu_ *menu, std::string_view path);

}  // namespace osg
