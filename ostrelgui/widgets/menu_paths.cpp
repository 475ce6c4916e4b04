#include "menu_paths.h"

#include <FL/Fl_Menu_.H>
#include <FL/Fl_Menu_Item.H>

#include <vector>

#include "ascii.h"

namespace osg {

std::string fitted_path(std::string_view path) {
  path = path.substr(0, path.find('\0'));
  std::string out;
  size_t start = 0;     // where the current component begins in out
  size_t boundary = 0;  // out's length at the component's last character boundary
  bool full = false;    // the component reached the limit: skip to its end
  for (size_t i = 0; i < path.size();) {
    if (path[i] == '/') {
      out += '/';
      start = boundary = out.size();
      full = false;
      ++i;
      continue;
    }
    const size_t n = path[i] == '\\' && i + 1 < path.size() ? 2 : 1;
    if (!full) {
      if (!ascii::is_continuation(path[i + n - 1])) boundary = out.size();  // not inside a UTF-8 sequence
      if (out.size() - start + n > kMenuComponentBytes) {
        out.resize(boundary);
        full = true;
      } else {
        out.append(path, i, n);
      }
    }
    i += n;
  }
  return out;
}

// FLTK's Fl_Menu_Item::insert, component by component: a "/" where a
// component starts makes the rest of the path the label, as written; else a
// "_" there is a divider, and the component runs to the next "/" that no
// backslash escapes.
std::vector<PathLeaf> components_of(std::string_view path) {
  path = path.substr(0, path.find('\0'));
  std::vector<PathLeaf> out;
  size_t i = 0;
  for (;;) {
    PathLeaf &c = out.emplace_back();
    c.start = i;
    if (i < path.size() && path[i] == '/') {
      c.label = std::string(path.substr(i));
      return out;
    }
    if (i < path.size() && path[i] == '_') {
      c.divider = true;
      ++i;
    }
    for (; i < path.size() && path[i] != '/'; ++i) {
      if (path[i] == '\\' && i + 1 < path.size()) ++i;
      c.label += path[i];
    }
    if (i == path.size()) return out;
    ++i;  // a submenu title: on to the next component
  }
}

PathLeaf leaf_of(std::string_view path) { return components_of(path).back(); }

int find_path(const Fl_Menu_ *menu, std::string_view path) {
  const Fl_Menu_Item *items = menu->menu();
  if (!items) return -1;
  const std::vector<PathLeaf> wanted = components_of(path);
  // How many of the submenus the walk is in match the path's first
  // components, and how deep it is.
  size_t matched = 0, depth = 0;
  const int n = menu->size();
  for (int t = 0; t < n; ++t) {
    const Fl_Menu_Item &item = items[t];
    const char *label = item.label();
    if (!(item.flags & FL_SUBMENU) && !label) {  // a submenu's end
      if (depth > 0) {
        if (matched == depth) --matched;
        --depth;
      }
      continue;
    }
    const bool here = matched == depth && depth < wanted.size() && wanted[depth].label == (label ? label : "");
    if (here && depth + 1 == wanted.size()) return t;
    if (item.flags & FL_SUBMENU) {
      if (here) ++matched;
      ++depth;
    }
  }
  return -1;
}

}  // namespace osg
