// The colour chooser (components 0-255 and hue in degrees at the interface,
// FLTK's 0-1 and 0-6 inside) and file loading of the help viewer.
#include <FL/Fl_Color_Chooser.H>

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "ascii.h"
#include "files.h"
#include "help_layout.h"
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

// The file a link function's answer names, as FLTK's viewer reads it.
std::string local_path(const char *local) {
  std::string path = local;
  if (path.compare(0, 5, "file:") == 0) path.erase(0, 5);
  return path;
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
  const std::string path = local_path(local);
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

namespace {

// FLTK's error page for a name it cannot follow (the name shown as text, cut
// as FLTK's buffer cuts it, at a character boundary).
std::string error_page(std::string_view name, const char *reason) {
  constexpr size_t kShownName = 2048;
  if (name.size() > kShownName) {
    size_t cut = kShownName;
    while (cut > 0 && ascii::is_continuation(name[cut])) --cut;
    name = name.substr(0, cut);
  }
  return "<HTML><HEAD><TITLE>Error</TITLE></HEAD><BODY><H1>Error</H1><P>Unable to follow the link \"" +
         escaped_page_text(name) + "\" - " + escaped_page_text(reason) + ".</P></BODY>";
}

// The folder FLTK's load gives a page of this name.
std::string folder_of(std::string_view name) {
  const size_t slash = name.rfind('/');
  if (slash == std::string_view::npos) return {};
  if (slash > 0 && name[slash - 1] != '/') return std::string(name.substr(0, slash));
  return std::string(name);
}

}  // namespace

const char *osg::limited_page_file(HelpView *v, const char *name, const char *local) {
  if (is_uri(name)) {
    v->value(limit_help_page(v, error_page(name, "cannot be opened")).c_str());
    return nullptr;
  }
  const std::string path = local_path(local);
  std::string page;
  const ReadResult read = read_regular_file(path.c_str(), &page);
  const int error = errno;
  if (read == ReadResult::not_regular || read == ReadResult::read_error) return nullptr;
  if (read != ReadResult::ok) page = error_page(path, std::strerror(error));
  const std::string folder = folder_of(name);
  return v->hold_page(limit_help_page(page, [&](const std::string &src) { return image_ok(v, folder, src); }), folder);
}

// FLTK 1.3 answers 0 even when it could not open the file: it shows its own
// error page instead, and that page is how the failure is recognised here.
// The page itself is read here, whole, and FLTK reads it only within its
// viewer's limits; FLTK's load is still what names the page (its file name
// and folder, from which the page's images and links are found) and finds
// its target.
OSG_API int hviewer_file_load(const osg_handle *handle, const osg_string *file) try {
  HelpView *v = help_view_of(handle);
  if (!v) return 0;
  const std::string name = copy_of(file);
  if (is_uri(name)) return loaded(v, v->load_page(name.c_str()));
  const std::string page_name = name.substr(0, name.rfind('#'));
  const char *local = v->ask(page_name.c_str());
  if (!local) return 0;  // as FLTK: the link function took the name over
  const char *limited = limited_page_file(v, page_name.c_str(), local);
  if (!limited) return -1;
  return loaded(v, v->load_page(name.c_str(), limited));
} catch (...) {
  return -1;  // nothing loaded
}
