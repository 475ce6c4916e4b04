// The help-page limiter and FLTK's viewer together: the first byte picks the
// viewer's text size, the rest is a page. The page is limited, and limiting
// it again must change nothing; then a real viewer on a shown window (under
// an X server: run through scripts/with-display.sh) lays it out and draws
// it, as hviewer_file_load and value would make it do, within the layout
// budget of the library's viewer. A page that makes FLTK
// exit, read out of bounds or take too much memory is a failure. The limiter
// refuses images by a rule of their name, and the viewer's link function
// leads every name it keeps to a path that cannot be opened.
#include <FL/Fl.H>
#include <FL/Fl_Help_View.H>
#include <FL/Fl_Window.H>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "help_layout.h"
#include "help_limits.h"

namespace {

Fl_Window *window = nullptr;
Fl_Help_View *viewer = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  window = new Fl_Window(320, 240);
  viewer = new Fl_Help_View(0, 0, 320, 240);
  viewer->link([](Fl_Widget *, const char *) -> const char * { return "/dev/null/none"; });
  window->end();
  window->show();
  Fl::check();
  return 0;
}

// The viewer's text sizes the first byte picks from. FLTK keeps every font
// size it opened for the life of the process and looks them up one by one:
// with every size from 1 to 64, a long run opened tens of thousands and each
// layout slowed down ten times and more (a page of 0.3 s took over 10 s).
constexpr int kTextSizes[] = {1, 6, 10, 12, 14, 20, 32, 64};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  const std::string_view page(reinterpret_cast<const char *>(data + 1), size - 1);
  const auto image_ok = [](const std::string &src) { return src.size() % 2 == 0; };
  const std::string once = osg::limit_help_page(page, image_ok);
  if (osg::limit_help_page(once, image_ok) != once) std::abort();
  // Laid out as the library's viewer does, within its budget.
  osg::lay_out_within_budget(viewer, [&] {
    viewer->textsize(kTextSizes[data[0] % std::size(kTextSizes)]);
    viewer->value(once.c_str());
  });
  viewer->topline(0);
  viewer->redraw();
  Fl::flush();  // draws it
  return 0;
}
