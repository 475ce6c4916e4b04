// The chart: entries (value, label, colour), chart kind and bounds.
#include <FL/Fl_Chart.H>
#include <FL/Fl_Window.H>

#include <string>

#include "kinds.h"
#include "text_result.h"

using namespace osg;

namespace {

Fl_Chart *chart_of(const osg_handle *h) {
  return widget_as<Fl_Chart>(h, Family::chart);
}

}  // namespace

// Labels are copied by the chart (FLTK cuts them at FL_CHART_LABEL_MAX bytes).
// Entry numbers outside FLTK's range are ignored by FLTK itself.
OSG_API void chart_add(const osg_handle *handle, double value, const osg_string *label, unsigned int color) try {
  if (Fl_Chart *c = chart_of(handle)) c->add(value, copy_of(label).c_str(), color);
} catch (...) {}

OSG_API void chart_insert(const osg_handle *handle, int index, double value, const osg_string *label,
                          unsigned int color) try {
  if (Fl_Chart *c = chart_of(handle)) c->insert(index, value, copy_of(label).c_str(), color);
} catch (...) {}

OSG_API void chart_replace(const osg_handle *handle, int index, double value, const osg_string *label,
                           unsigned int color) try {
  if (Fl_Chart *c = chart_of(handle)) c->replace(index, value, copy_of(label).c_str(), color);
} catch (...) {}

// From FL_WINDOW up FLTK takes a widget for a window (and crashes drawing
// it): such bytes are refused; other values below it pass through.
OSG_API void chart_set_type(const osg_handle *handle, unsigned char type) try {
  Fl_Chart *c = chart_of(handle);
  if (!c || type >= FL_WINDOW) return;
  c->type(type);
  c->redraw();
} catch (...) {}

OSG_API void chart_set_bounds(const osg_handle *handle, double minimum, double maximum) try {
  if (Fl_Chart *c = chart_of(handle)) c->bounds(minimum, maximum);
} catch (...) {}

OSG_API void chart_clear(const osg_handle *handle) try {
  if (Fl_Chart *c = chart_of(handle)) c->clear();
} catch (...) {}
