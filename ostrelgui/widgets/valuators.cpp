// One numeric interface (value, range, step) over sliders, scroll bars, the
// progress bar and spinners, which share no FLTK base class for it.
#include <FL/Fl_Progress.H>
#include <FL/Fl_Spinner.H>
#include <FL/Fl_Valuator.H>

#include <algorithm>
#include <cmath>

#include "kinds.h"

using namespace osg;

namespace {

// The value members of one FLTK class.
struct Numeric {
  double (*get)(Fl_Widget *);
  void (*set)(Fl_Widget *, double);
  void (*range)(Fl_Widget *, double minimum, double maximum, double step);
};

constexpr Numeric kValuator = {
    [](Fl_Widget *w) { return static_cast<Fl_Valuator *>(w)->value(); },
    [](Fl_Widget *w, double v) { static_cast<Fl_Valuator *>(w)->value(v); },
    [](Fl_Widget *w, double lo, double hi, double step) {
      auto *v = static_cast<Fl_Valuator *>(w);
      v->bounds(lo, hi);
      v->step(step);
    }};

// The progress bar keeps floats: values are narrowed on the way in and
// widened on the way out; it has no step.
constexpr Numeric kProgress = {
    [](Fl_Widget *w) { return static_cast<double>(static_cast<Fl_Progress *>(w)->value()); },
    [](Fl_Widget *w, double v) { static_cast<Fl_Progress *>(w)->value(static_cast<float>(v)); },
    [](Fl_Widget *w, double lo, double hi, double) {
      auto *p = static_cast<Fl_Progress *>(w);
      p->minimum(static_cast<float>(lo));
      p->maximum(static_cast<float>(hi));
    }};

// The spinner prints its value and its step with "%f" into fixed buffers
// (255 and 64 bytes), and its value becomes a bound when the user types past
// one: values, bounds and steps are clamped to what those buffers hold.
double spinner_number(double v, double limit) { return std::isnan(v) ? v : std::clamp(v, -limit, limit); }
constexpr double kSpinnerValueLimit = 1e200;
constexpr double kSpinnerStepLimit = 1e40;

constexpr Numeric kSpinner = {
    [](Fl_Widget *w) { return static_cast<Fl_Spinner *>(w)->value(); },
    [](Fl_Widget *w, double v) { static_cast<Fl_Spinner *>(w)->value(spinner_number(v, kSpinnerValueLimit)); },
    [](Fl_Widget *w, double lo, double hi, double step) {
      auto *s = static_cast<Fl_Spinner *>(w);
      s->range(spinner_number(lo, kSpinnerValueLimit), spinner_number(hi, kSpinnerValueLimit));
      s->step(spinner_number(step, kSpinnerStepLimit));
    }};

// The handle's widget with its numeric interface; both null for other codes.
struct Target {
  Fl_Widget *widget = nullptr;
  const Numeric *numeric = nullptr;
};

Target numeric_of(const osg_handle *h) {
  Fl_Widget *w = widget_as<Fl_Widget>(h, Cap::valuator);
  if (!w) return {};
  switch (kind_of(h)->family) {
    case Family::progress: return {w, &kProgress};
    case Family::spinner: return {w, &kSpinner};
    default: return {w, &kValuator};  // sliders and scroll bars
  }
}

}  // namespace

OSG_API void position(const osg_handle *handle, double value) try {
  const Target t = numeric_of(handle);
  if (t.numeric) t.numeric->set(t.widget, value);
} catch (...) {}

OSG_API double get_position(const osg_handle *handle) try {
  const Target t = numeric_of(handle);
  return t.numeric ? t.numeric->get(t.widget) : 0.0;
} catch (...) {
  return 0.0;
}

OSG_API void position_range(const osg_handle *handle, double minimum, double maximum, double step) try {
  const Target t = numeric_of(handle);
  if (t.numeric) t.numeric->range(t.widget, minimum, maximum, step);
} catch (...) {}
