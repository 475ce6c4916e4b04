// The colour chooser (components 0-255 and hue in degrees at the interface,
// FLTK's 0-1 and 0-6 inside) and file loading of the help viewer.
#include <FL/Fl_Color_Chooser.H>

#include <sys/stat.h>

#include <cmath>
#include <string>
#include <string_view>

#include "files.h"
#include "help_limits.h"
#include "help_view.h"
#include "image_load.h"
#include "kinds.h"
#include "text_result.h"

using namespace osg;

namespace {

constexpr double kComponentScale = 255.0;  // FLTK's 0.0-1.0 against 0-255
constexpr double kHueScale = 60.0;         // FLTK's 0-6 against degrees

Fl_Color_Chooser *chooser_of(const osg_handle *h) { return widget_as<Fl_Color_Chooser>(h, Family::color_chooser); }

HelpView *help_view_of(const osg_handle *h) { return widget_as<HelpView>(h, Family::help_view); }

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

// hviewer_file_load's answer from FLTK's load.
int loaded(const Fl_Help_View *v, int result) { return (result == 0 && shows_error_page(v)) ? -1 : result; }

bool is_uri(const std::string &name) {
  for (const char *scheme : {"ftp:", "http:", "https:", "ipp:", "mailto:", "news:"})
    if (name.compare(0, std::char_traits<char>::length(scheme), scheme) == 0) return true;
  return false;
}

// Whether an image of the page may reach FLTK: the file FLTK's viewer would
// load for the SRC (found from the page's folder and the link function, as
// FLTK finds it) is missing (FLTK shows its broken-image mark) or loads and
// passes the library's checks. A device, a FIFO or an image that does not
// decode does not.
bool image_ok(HelpView *v, const std::string &folder, const std::string &src) {
  std::string wanted = src;
  if (src.find(':') == std::string::npos && (src.empty() || src[0] != '/'))
    wanted = folder.empty() ? src : folder + "/" + src;
  const char *local = v->ask(wanted.c_str());
  if (!local) return true;  // refused: FLTK shows nothing for it
  std::string path = local;
  if (path.compare(0, 5, "file:") == 0) path.erase(0, 5);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return true;
  return load_image(path.c_str()) != nullptr;
}

}  // namespace

std::string osg::limit_help_page(Fl_Help_View *v, std::string_view page) {
  auto *view = static_cast<HelpView *>(v);  // every viewer of the library
  const std::string folder = v->directory() ? v->directory() : "";
  return limit_help_page(page, [&](const std::string &src) { return image_ok(view, folder, src); });
}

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
// The page itself is read here, whole, and handed to FLTK only within its
// viewer's limits; FLTK's load is still what names the page (its file name
// and folder, from which the page's images are found).
OSG_API int hviewer_file_load(const osg_handle *handle, const osg_string *file) try {
  HelpView *v = help_view_of(handle);
  if (!v) return 0;
  const std::string name = copy_of(file);
  if (is_uri(name)) return loaded(v, v->load_page(name.c_str()));
  const size_t hash = name.rfind('#');
  const std::string page_name = name.substr(0, hash);
  const char *local = v->ask(page_name.c_str());
  if (!local) return 0;  // as FLTK: the link function took the name over
  std::string path = local;
  if (path.compare(0, 5, "file:") == 0) path.erase(0, 5);
  std::string page;
  const ReadResult read = read_regular_file(path.c_str(), &page);
  if (read == ReadResult::not_regular || read == ReadResult::read_error) return -1;
  // FLTK's load, led to the right file: on failure to its error page, else
  // to an empty one whose place the limited page takes.
  const int result = v->load_page(name.c_str(), read == ReadResult::ok ? "/dev/null" : path.c_str());
  if (read != ReadResult::ok) return loaded(v, result);
  v->value(limit_help_page(v, page).c_str());
  if (hash != std::string::npos) v->topline(name.c_str() + hash + 1);
  return 0;
} catch (...) {
  return -1;  // nothing loaded
}
