// Keeps a help page within what FLTK's help viewer can lay out safely.
// Internal to the library.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class Fl_Help_View;

namespace osg {

// FLTK's viewer keeps the columns of a table row in tables of 200 entries and
// checks no index: a row may span 199 columns here (one spare).
constexpr int kMaxHelpColumns = 199;
// An image scaled by WIDTH and HEIGHT attributes stays within the decoders'
// pixel limit: at most 8192 pixels, or 100 percent, each way.
constexpr int kMaxHelpImageSide = 8192;
constexpr int kMaxHelpImagePercent = 100;

// The page with every attribute past those limits clamped, read as FLTK reads
// tags and attributes: COLSPAN of TD and TH cells clamped to the columns
// left in the row (at least 1), cells past the last column renamed so that
// FLTK skips them, IMG WIDTH and HEIGHT clamped to 0 up to the limits, and
// the SRC of an IMG whose image image_ok refuses renamed (FLTK then shows
// no image). A page within the limits comes back unchanged.
std::string limit_help_page(std::string_view page, const std::function<bool(const std::string &)> &image_ok);

// The page limited for one viewer, whose link function and folder find the
// page's images (defined with the viewer's exports).
std::string limit_help_page(Fl_Help_View *v, std::string_view page);

}  // namespace osg
