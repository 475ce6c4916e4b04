// ostrelgui-gallery: a tab page per family of the library.
//
//   ostrelgui-gallery [--close-after SECONDS] [--screenshots DIR]
//
// --screenshots shows every page in turn (tabs_set), saves each page as
// DIR/NN-name.png with widget_save_img, then exits with 0.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "gallery.h"

namespace gallery {
namespace {

constexpr int kWidth = 800, kHeight = 580, kTabRow = 25, kMargin = 5;

struct Page {
  const char *name;   // tab label and screenshot name
  void (*build)(const Area &);
  osg_handle handle;  // the T_Tabs page
};

Page pages[] = {
    {"Buttons", build_buttons, {}}, {"Text", build_text, {}},       {"Lists", build_lists, {}},
    {"Menus", build_menus, {}},     {"Tree", build_tree, {}},       {"Editor", build_editor, {}},
    {"Values", build_values, {}},   {"Groups", build_groups, {}},   {"Chart", build_chart, {}},
    {"Colour", build_colour, {}},   {"Help", build_help, {}},       {"Canvas", build_canvas, {}},
    {"Dialogs", build_dialogs, {}},
};
constexpr int kPages = sizeof pages / sizeof pages[0];

osg_handle window, tabs;
std::string shot_dir;  // empty: no screenshots
int next_shot = 0;
std::string icon;

// One page per tick: save the page shown at the previous tick (it has been
// drawn since), then show the next one; after the last, close the window.
void on_shot_timer(void *) {
  if (next_shot > 0) {
    const Page &p = pages[next_shot - 1];
    char name[64];
    std::snprintf(name, sizeof name, "/%02d-%s.png", next_shot, p.name);
    for (char *c = name; *c; ++c) *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    flush();
    widget_save_img(&p.handle, Text(shot_dir + name));
  }
  if (next_shot == kPages) {
    hide(&window);
    return;
  }
  tabs_set(&tabs, &pages[next_shot].handle);
  flush();
  ++next_shot;
  timer_interval(0.3, on_shot_timer);
}

void on_close_timer(void *) { hide(&window); }

// A 16 x 16 picture for the tree and the image demo: a blue folder on white.
std::string write_icon() {
  const std::string path = "/tmp/ostrelgui-gallery-" + std::to_string(getpid()) + ".ppm";
  FILE *f = std::fopen(path.c_str(), "wb");
  if (!f) return {};
  std::fprintf(f, "P6\n16 16\n255\n");
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool tab = y >= 2 && y < 5 && x >= 1 && x < 7;
      const bool body = y >= 4 && y < 14 && x >= 1 && x < 15;
      const bool rim = body && (y == 4 || y == 13 || x == 1 || x == 14);
      unsigned char rgb[3] = {255, 255, 255};
      if (rim || tab) rgb[0] = 30, rgb[1] = 70, rgb[2] = 150;
      else if (body) rgb[0] = 90, rgb[1] = 150, rgb[2] = 230;
      std::fwrite(rgb, 1, 3, f);
    }
  return std::fclose(f) == 0 ? path : std::string();
}

}  // namespace

const std::string &icon_path() { return icon; }

}  // namespace gallery

int main(int argc, char **argv) {
  using namespace gallery;
  double close_after = 0.0;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--close-after") == 0) {
      close_after = std::atof(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--screenshots") == 0) {
      shot_dir = argv[i + 1];
    } else {
      std::fprintf(stderr, "usage: %s [--close-after SECONDS] [--screenshots DIR]\n", argv[0]);
      return 2;
    }
  }
  if (argc % 2 == 0) {
    std::fprintf(stderr, "usage: %s [--close-after SECONDS] [--screenshots DIR]\n", argv[0]);
    return 2;
  }

  icon = write_icon();
  set_scheme(Text("gtk+"));
  Widget(&window, T_Form, 40, 40, kWidth, kHeight, Text("ostrelgui gallery"), nullptr,
         close_after > 0 ? on_close_timer : nullptr, close_after);
  Widget(&tabs, T_Container_Tab, kMargin, kMargin, kWidth - 2 * kMargin, kHeight - 2 * kMargin, Text(""), nullptr,
         shot_dir.empty() ? nullptr : on_shot_timer, 0.5);
  container_begin(&tabs);
  const Area page{kMargin, kMargin + kTabRow, kWidth - 2 * kMargin, kHeight - 2 * kMargin - kTabRow};
  const Area inner{page.x + 10, page.y + 10, page.w - 20, page.h - 20};
  for (Page &p : pages) {
    Widget(&p.handle, T_Tabs, page.x, page.y, page.w, page.h, Text(p.name), nullptr, nullptr, 0.0);
    tabs_begin(&p.handle);
    p.build(inner);
    tabs_end(&p.handle);
  }
  container_end(&tabs);
  form_end(&window);
  form_minsize(&window, kWidth, kHeight);
  if (!icon.empty()) std::remove(icon.c_str());  // loaded by now: images stay in FLTK's cache

  start(&window);
  return 0;
}
