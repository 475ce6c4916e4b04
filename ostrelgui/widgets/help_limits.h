// Keeps a help page within what FLTK's help viewer can lay out safely.
// Internal to the library.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class Fl_Help_View;

namespace osg {

// FLTK's viewer keeps the columns of a table row in tables of 200 entries and
// checks no index: a row may span 199 columns here (one spare), each cell at
// least one (FLTK divides by a cell's span).
constexpr int kMaxHelpColumns = 199;
// An image scaled by WIDTH and HEIGHT attributes stays within the decoders'
// pixel limit: at most 8192 pixels, or 100 percent, each way.
constexpr int kMaxHelpImageSide = 8192;
constexpr int kMaxHelpImagePercent = 100;
// Fonts that a page sets grow at most 8 steps of 1.2 (4.3 times) over the
// viewer's text size as it is laid out, and 3 steps more (the relative sizes
// above 3 of the whole page) as it is drawn: with the largest text size the
// library takes (1024), under 8192 pixels, which the font engine can give.
constexpr int kMaxHelpFontSteps = 8;
constexpr int kMaxHelpDrawnFontSteps = 3;
// A table that may start right of the left margin (in a list), and an image
// there or in a cell, is at most 90 percent of the page wide: FLTK widens the
// page until such a table fits, which a width near 100 percent never does.
// The same budget bounds the percentage widths that a table's columns ask
// for where FLTK would widen the page for them (see limit_help_page).
constexpr int kMaxHelpIndentedTablePercent = 90;
// FLTK draws each word of a page in one request to the X server, which
// refuses one past its size (and the client then ends): a longer word is cut
// by an empty tag (FLTK ends a word at any tag) at a character boundary.
constexpr size_t kMaxHelpWordBytes = 1024;

// The page with every attribute past those limits clamped, read as FLTK's
// viewer reads tags and attributes as it lays the page out and as it measures
// each table: COLSPAN of TD and TH cells clamped to 1 up to the columns left
// in the row, cells past the last column renamed so that FLTK skips them, IMG
// WIDTH and HEIGHT clamped to 0 up to the limits, the SRC of an IMG whose
// image image_ok refuses renamed (FLTK then shows no image), the SIZE of a
// FONT that would pass the font limits renamed (the font keeps the size it
// starts at), and the blanks that end a page whose head or preformatted text
// is still open taken away (FLTK reads past the page after them). Tables as
// FLTK can lay them out: a table in an open table is not laid out as a table
// (its TABLE and /TABLE tags renamed), rows and cells outside a table, cells
// outside a row and ends of cells or lists that are not open renamed, and the
// end tags of an open cell (with the lists opened in it) and row put before
// the next row, cell or the table's end. A table that holds or stands in
// preformatted text is aligned left, and so that each round of FLTK's
// widening widens the page by less than the last, the percentage WIDTH of a
// table right of the margin, or holding preformatted text in more than one
// column, is at most 90; in such a table the percentage widths of the cells
// and their images, the widest of each column counted, are lowered to what
// is left of 90 percent; and in any table the percentage widths of images,
// the widest of each column counted, too. A number is clamped where it
// stands, or, when its value is split by quotes, given by an attribute put
// first. A page within the limits comes back unchanged.
std::string limit_help_page(std::string_view page, const std::function<bool(const std::string &)> &image_ok);

// The page limited for one viewer, whose link function and folder find the
// page's images (defined with the viewer's exports).
std::string limit_help_page(Fl_Help_View *v, std::string_view page);

class HelpView;

// The file FLTK's load of name is to read, where the link function answered
// local for it (FLTK's load reads that answer unchecked: a followed link's
// page would reach the viewer unlimited): a copy in memory of the page
// within the limits, or of FLTK's error page for a file that cannot be
// opened. Null, so that FLTK keeps its page: a directory, device, FIFO or a
// file not read whole, and a URI (which FLTK only asks about once it failed
// to open it: the viewer then shows the error page itself).
const char *limited_page_file(HelpView *v, const char *name, const char *local);

}  // namespace osg
