// A C++17 client written like the C examples: it includes only the public
// header and calls fl_arc, fl_pie and fl_font by their plain names. It draws a
// red disc on a canvas, saves the window as a BMP and reads the disc back.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "ostrelgui.h"

namespace {

constexpr int kSize = 120;
osg_handle window, canvas;
int narrow = 0, wide = 0;  // widths of "mmm" at sizes 10 and 30
std::string picture;

void draw(void *) {
  __fl_grafmode__(kSize, kSize);
  int dx = 0, dy = 0, h = 0;
  osg_string m = osg_text("mmm");
  fl_font(OSG_FONT_HELVETICA, 10);
  fl_text_extension(&m, &dx, &dy, &narrow, &h);
  fl_font(OSG_FONT_HELVETICA, 30);
  fl_text_extension(&m, &dx, &dy, &wide, &h);
  fl_pen_color(OSG_COLOR_RED, 0);
  fl_pie(kSize / 2, kSize / 2, 30, 0, 0, 360);  // radius y 0: a circle
  fl_pen_color(OSG_COLOR_WHITE, 0);
  fl_arc(kSize / 2, kSize / 2, 45, 0, 0, 360);
}

void save_and_close(void *) {
  osg_string name = osg_text(picture.c_str());
  widget_save_img(&window, &name);
  hide(&window);
}

// Pixel (x, y), counted from the top, of a 32-bit bottom-up BMP, as 0xRRGGBB.
unsigned long pixel(const std::string &bmp, int x, int y) {
  auto word = [&](size_t at) {
    return static_cast<unsigned long>(static_cast<unsigned char>(bmp[at])) |
           static_cast<unsigned long>(static_cast<unsigned char>(bmp[at + 1])) << 8 |
           static_cast<unsigned long>(static_cast<unsigned char>(bmp[at + 2])) << 16;
  };
  const unsigned long offset = word(10), width = word(18), height = word(22);
  const size_t at = offset + ((height - 1 - y) * width + x) * 4;
  return at + 3 < bmp.size() ? word(at) : ~0ul;
}

}  // namespace

int main() {
  picture = "/tmp/cxx_client_" + std::to_string(getpid()) + ".bmp";
  osg_string title = osg_text("C++ client");
  Widget(&window, T_Form, 50, 50, kSize, kSize, &title, nullptr, save_and_close, 0.5);
  Widget(&canvas, T_Canvas, 0, 0, kSize, kSize, nullptr,
         reinterpret_cast<osg_callback>(reinterpret_cast<void (*)()>(draw)), nullptr, 0.0);
  form_end(&window);
  start(&window);

  std::ifstream in(picture, std::ios::binary);
  const std::string bmp((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(picture.c_str());
  const unsigned long centre = bmp.size() > 54 ? pixel(bmp, kSize / 2, kSize / 2) : ~0ul;
  if ((centre & 0xff0000) < 0xc00000 || (centre & 0xffff) > 0x4040) {
    std::fprintf(stderr, "no red disc at the centre (pixel %06lx)\n", centre);
    return 1;
  }
  if (!(narrow > 0 && wide > 2 * narrow)) {
    std::fprintf(stderr, "fl_font did not change the measured width (%d, %d)\n", narrow, wide);
    return 1;
  }
  std::puts("cxx_client: ok");
  return 0;
}
