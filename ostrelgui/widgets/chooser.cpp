// The colour chooser (components 0-255 and hue in degrees at the interface,
// FLTK's 0-1 and 0-6 inside) and file loading of the help viewer.
#include <FL/Fl_Color_Chooser.H>
#include <FL/Fl_Help_View.H>

#include <cmath>
#include <string>
#include <string_view>

#include "kinds.h"
#include "text_result.h"

using namespace osg;

namespace {

constexpr double kComponentScale = 255.0;  // FLTK's 0.0-1.0 against 0-255
constexpr double kHueScale = 60.0;         // FLTK's 0-6 against degrees

Fl_Color_Chooser *chooser_of(const osg_handle *h) {
  return code_in(h, T_Color_Chooser, T_Color_Chooser) ? static_cast<Fl_Color_Chooser *>(widget_of(h))
                                                      : nullptr;
}

Fl_Help_View *help_view_of(const osg_handle *h) {
  return code_in(h, T_HViewer, T_HViewer) ? static_cast<Fl_Help_View *>(widget_of(h)) : nullptr;
}

// Nearest integer, halves to even, whatever the floating-point rounding mode.
int to_byte(double component) {
  const double x = component * kComponentScale;
  const double nearest = (std::fabs(x - std::trunc(x)) == 0.5) ? 2.0 * std::round(x / 2.0) : std::round(x);
  return static_cast<int>(nearest);
}

// The page Fl_Help_View::load puts in place of a file it cannot open.
bool shows_error_page(const Fl_Help_View *v) {
  constexpr std::string_view kErrorPage =
      "<HTML><HEAD><TITLE>Error</TITLE></HEAD><BODY><H1>Error</H1><P>Unable to follow the link \"";
  const char *text = v->value();
  return text && std::string_view(text).substr(0, kErrorPage.size()) == kErrorPage;
}

}  // namespace

OSG_API void color_chooser_set_mode(const osg_handle *handle, int mode) try {
  if (Fl_Color_Chooser *c = chooser_of(handle)) c->mode(mode);
} catch (...) {}

OSG_API void color_chooser_set_rgb(const osg_handle *handle, int red, int green, int blue) try {
  if (Fl_Color_Chooser *c = chooser_of(handle))
    c->rgb(red / kComponentScale, green / kComponentScale, blue / kComponentScale);
} catch (...) {}

OSG_API void color_chooser_set_hsv(const osg_handle *handle, double hue, double saturation, double value) try {
  if (Fl_Color_Chooser *c = chooser_of(handle)) c->hsv(hue / kHueScale, saturation, value);
} catch (...) {}

OSG_API void color_chooser_get_rgb(const osg_handle *handle, int *red, int *green, int *blue) try {
  Fl_Color_Chooser *c = chooser_of(handle);
  if (!c) return;
  if (red) *red = to_byte(c->r());
  if (green) *green = to_byte(c->g());
  if (blue) *blue = to_byte(c->b());
} catch (...) {}

OSG_API void color_chooser_get_hsv(const osg_handle *handle, double *hue, double *saturation, double *value) try {
  Fl_Color_Chooser *c = chooser_of(handle);
  if (!c) return;
  if (hue) *hue = c->hue() * kHueScale;
  if (saturation) *saturation = c->saturation();
  if (value) *value = c->value();
} catch (...) {}

// FLTK 1.3 answers 0 even when it could not open the file: it shows its own
// error page instead, and that page is how the failure is recognised here.
OSG_API int hviewer_file_load(const osg_handle *handle, const osg_string *file) try {
  Fl_Help_View *v = help_view_of(handle);
  if (!v) return 0;
  const int result = v->load(copy_of(file).c_str());
  return (result == 0 && shows_error_page(v)) ? -1 : result;
} catch (...) {
  return 0;
}
