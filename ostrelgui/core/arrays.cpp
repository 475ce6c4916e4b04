// Widget arrays: MatWidget, RowWidget, ColWidget and their extended forms.
#include "arrays.h"

#include <algorithm>
#include <climits>

#include "create.h"
#include "kinds.h"

namespace osg {

namespace {

// The upper bound the client wrote, which may lie past the elements.
intptr_t array_upper(const osg_array *a, int d) {
  if (!a || !a->data || d < 1 || d > a->dimensions) return -1;
  return a->dim[d - 1].upper;
}

}  // namespace

intptr_t array_count(const osg_array *a, int d) {
  if (!a || !a->data || d < 1 || d > a->dimensions) return 0;
  return a->dim[d - 1].count;
}

intptr_t array_last(const osg_array *a, int d) {
  return std::min(array_upper(a, d), array_count(a, d) - 1);
}

namespace {

osg_handle *element(const osg_array *a, intptr_t index) {
  return static_cast<osg_handle *>(a->data) + index;
}

enum class Layout { matrix, row, column };

// The coordinate of cell `index` from `origin` in steps of `step`, computed
// wide and held to int's range (extreme sizes and gaps never overflow).
int cell_at(int origin, intptr_t index, long long step) {
  const long long at = origin + static_cast<long long>(index) * step;
  return static_cast<int>(std::clamp<long long>(at, INT_MIN, INT_MAX));
}

// Creates the cells of the array on a grid: a matrix row by row, left to
// right; a row to the right; a column downwards.
void create_cells(const osg_array *a, Layout layout, Creation c, int gap_x, int gap_y) {
  // A code outside the table creates nothing: any size will do.
  const Kind *kind = find_kind(c.type);
  const Size d = kind ? kind->size : Size{100, 25};
  if (c.w == 0) c.w = d.w;
  if (c.h == 0) c.h = d.h;
  const int x0 = c.x, y0 = c.y;
  const long long sx = static_cast<long long>(c.w) + gap_x, sy = static_cast<long long>(c.h) + gap_y;
  c.caption = nullptr;
  if (layout == Layout::matrix) {
    const intptr_t rows = array_last(a, 1), cols = array_last(a, 2);
    if (rows < 0 || cols < 0) return;
    const intptr_t stride = array_count(a, 2);
    for (intptr_t i = 0; i <= rows; ++i) {
      for (intptr_t j = 0; j <= cols; ++j) {
        c.x = cell_at(x0, j, sx);
        c.y = cell_at(y0, i, sy);
        create_widget(element(a, i * stride + j), c);
      }
    }
    return;
  }
  const intptr_t last = array_last(a, 1);
  for (intptr_t i = 0; i <= last; ++i) {
    c.x = cell_at(x0, layout == Layout::row ? i : 0, sx);
    c.y = cell_at(y0, layout == Layout::column ? i : 0, sy);
    create_widget(element(a, i), c);
  }
}

}  // namespace
}  // namespace osg

using namespace osg;

OSG_API void MatWidget(osg_array *handles, int type, int x, int y, int w, int h, int gap_x, int gap_y,
                       osg_callback callback, osg_timer_callback timer, double interval) try {
  create_cells(handles, Layout::matrix, {type, x, y, w, h, nullptr, callback, nullptr, timer, interval, false}, gap_x, gap_y);
} catch (...) {}

OSG_API void RowWidget(osg_array *handles, int type, int x, int y, int w, int h, int gap,
                       osg_callback callback, osg_timer_callback timer, double interval) try {
  create_cells(handles, Layout::row, {type, x, y, w, h, nullptr, callback, nullptr, timer, interval, false}, gap, 0);
} catch (...) {}

OSG_API void ColWidget(osg_array *handles, int type, int x, int y, int w, int h, int gap,
                       osg_callback callback, osg_timer_callback timer, double interval) try {
  create_cells(handles, Layout::column, {type, x, y, w, h, nullptr, callback, nullptr, timer, interval, false}, 0, gap);
} catch (...) {}

OSG_API void xMatWidget(osg_array *handles, int type, int x, int y, int w, int h, int gap_x, int gap_y,
                        osg_event_hook hook, osg_timer_callback timer, double interval) try {
  create_cells(handles, Layout::matrix, {type, x, y, w, h, nullptr, nullptr, hook, timer, interval, true}, gap_x, gap_y);
} catch (...) {}

OSG_API void xRowWidget(osg_array *handles, int type, int x, int y, int w, int h, int gap,
                        osg_event_hook hook, osg_timer_callback timer, double interval) try {
  create_cells(handles, Layout::row, {type, x, y, w, h, nullptr, nullptr, hook, timer, interval, true}, gap, 0);
} catch (...) {}

OSG_API void xColWidget(osg_array *handles, int type, int x, int y, int w, int h, int gap,
                        osg_event_hook hook, osg_timer_callback timer, double interval) try {
  create_cells(handles, Layout::column, {type, x, y, w, h, nullptr, nullptr, hook, timer, interval, true}, 0, gap);
} catch (...) {}
