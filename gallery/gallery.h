// The gallery: one window with a tab page per family of the library, built only
// through the library's exports (ostrelgui.h, no FLTK header), so that every
// family can be seen working and tried by hand.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "counted_text.h"
#include "ostrelgui.h"

namespace gallery {

// A counted string over its own copy of a text: caption(&h, Text("OK")).
using osg_client::Text;

// The text of a record the library returned (empty for none).
inline std::string read(const osg_string *s) { return osg_client::copied(s); }

// Creates a widget into a handle of the page's and returns the handle.
inline osg_handle make(int type, int x, int y, int w, int h, std::string_view label = {},
                       osg_callback callback = nullptr) {
  osg_handle handle{};
  Widget(&handle, type, x, y, w, h, Text(label), callback, nullptr, 0.0);
  return handle;
}

// A draw routine or link callback passed where Widget takes a callback.
template <class F>
osg_callback as_callback(F *f) {
  return reinterpret_cast<osg_callback>(reinterpret_cast<void (*)()>(f));
}

// A one-dimensional array record over n handles (or ints) of the caller's.
template <class T>
osg_array array_of(T *elements, int n) {
  osg_array a{};
  a.data = a.storage = elements;
  a.size = static_cast<intptr_t>(sizeof(T)) * n;
  a.element_size = sizeof(T);
  a.dimensions = 1;
  a.dim[0] = {n, 0, n - 1};
  return a;
}

// Where a page's widgets go, in window coordinates.
struct Area {
  int x, y, w, h;
};

// The gallery's small picture (a PPM it writes at start); empty when none.
const std::string &icon_path();

// Page builders: each creates its widgets in the current group (its page).
void build_buttons(const Area &a);
void build_text(const Area &a);
void build_lists(const Area &a);
void build_menus(const Area &a);
void build_tree(const Area &a);
void build_editor(const Area &a);
void build_values(const Area &a);
void build_groups(const Area &a);
void build_chart(const Area &a);
void build_colour(const Area &a);
void build_help(const Area &a);
void build_canvas(const Area &a);
void build_dialogs(const Area &a);

}  // namespace gallery
