// Containers (groups, scroll areas, tab groups) and the pages of tab groups:
// opening and closing them for children, scroll bars, scrolling, page choice.
#include <FL/Fl_Group.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Window.H>

#include "kinds.h"
#include "lifecycle.h"

using namespace osg;

namespace {

// Codes 230-232: a group, a scroll area or a tab group.
Fl_Group *container_of(const osg_handle *h) { return widget_as<Fl_Group>(h, Cap::children); }

// Code 430: a page of a tab group.
Fl_Group *page_of(const osg_handle *h) { return widget_as<Fl_Group>(h, Family::tab_page); }

Fl_Scroll *scroll_of(const osg_handle *h) { return widget_as<Fl_Scroll>(h, Family::scroll); }

Fl_Tabs *tabs_of(const osg_handle *h) { return widget_as<Fl_Tabs>(h, Family::tab_group); }

}  // namespace

OSG_API void container_begin(const osg_handle *handle) try {
  if (Fl_Group *g = container_of(handle)) g->begin();
} catch (...) {}

OSG_API void container_end(const osg_handle *handle) try {
  if (Fl_Group *g = container_of(handle)) g->end();
} catch (...) {}

// The empty handle: no child resizes, and FLTK then only moves the children.
// A widget outside the container is refused: its deletion would not reach it.
OSG_API void container_resizable(const osg_handle *handle, const osg_handle *child) try {
  Fl_Group *g = container_of(handle);
  if (!g || !child) return;
  if (!child->object)
    g->resizable(nullptr);
  else if (Fl_Widget *w = widget_of(child); w && g->contains(w))
    g->resizable(w);
} catch (...) {}

// The vertical bar's alignment places both bars (FL_ALIGN_LEFT, FL_ALIGN_TOP);
// the new layout shows at the next redraw. Types from FL_WINDOW up would make
// FLTK take the scroll area for a window: refused.
OSG_API void container_bars(const osg_handle *handle, unsigned char scroll_type, int align) try {
  Fl_Scroll *s = scroll_of(handle);
  if (!s || scroll_type >= FL_WINDOW) return;
  s->type(scroll_type);
  s->scrollbar.align(static_cast<Fl_Align>(align));
  s->redraw();
} catch (...) {}

OSG_API void container_scroll(const osg_handle *handle, int x, int y) try {
  if (Fl_Scroll *s = scroll_of(handle)) s->scroll_to(x, y);
} catch (...) {}

OSG_API void tabs_begin(const osg_handle *handle) try {
  if (Fl_Group *page = page_of(handle)) page->begin();
} catch (...) {}

OSG_API void tabs_end(const osg_handle *handle) try {
  if (Fl_Group *page = page_of(handle)) page->end();
} catch (...) {}

// A page that is not a child of the tab group is refused by FLTK: no change.
OSG_API void tabs_set(const osg_handle *handle, const osg_handle *page) try {
  Fl_Tabs *tabs = tabs_of(handle);
  Fl_Widget *w = widget_of(page);
  // The page left hides, and a field on it that loses the focus may run its callback.
  if (tabs && w) holding_deletions([tabs, w] { tabs->value(w); });
} catch (...) {}
