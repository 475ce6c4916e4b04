// Screenshots of a shown window, read back as RGB pixels (ImageMagick's import).
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <algorithm>
#include <cctype>
#include <string>

#include "support.h"

namespace test {

struct Rgb {
  int r, g, b;
};

class WindowShot {
 public:
  // Lets pending drawing reach the screen, then grabs the window.
  explicit WindowShot(Fl_Window *win) {
    Fl::flush();
    pump_until([win] { return !win->damage(); }, 2.0);
    XSync(fl_display, False);
    parse(run_pumping("import -window " + std::to_string(fl_xid(win)) + " -depth 8 ppm:- 2>/dev/null"));
  }

  int width() const { return w_; }
  int height() const { return h_; }

  Rgb at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 3;
    auto c = [&](size_t k) { return static_cast<unsigned char>(pixels_[i + k]); };
    return {c(0), c(1), c(2)};
  }

  // Pixels of the rectangle (clipped to the shot) for which pred holds.
  template <class Pred>
  int count(int x, int y, int w, int h, Pred pred) const {
    int n = 0;
    for (int j = std::max(y, 0); j < std::min(y + h, h_); j++)
      for (int i = std::max(x, 0); i < std::min(x + w, w_); i++) n += pred(at(i, j)) ? 1 : 0;
    return n;
  }

 private:
  // A binary PPM: "P6", width, height, maximum value, one whitespace, then RGB bytes.
  void parse(const std::string &ppm) {
    size_t p = 0;
    auto number = [&] {
      while (p < ppm.size() && (std::isspace(static_cast<unsigned char>(ppm[p])) || ppm[p] == '#')) {
        if (ppm[p] == '#') {
          while (p < ppm.size() && ppm[p] != '\n') p++;
        } else {
          p++;
        }
      }
      int v = 0;
      while (p < ppm.size() && std::isdigit(static_cast<unsigned char>(ppm[p]))) v = v * 10 + (ppm[p++] - '0');
      return v;
    };
    if (ppm.compare(0, 2, "P6") != 0) return;
    p = 2;
    const int w = number(), h = number(), maximum = number();
    p++;
    if (maximum != 255 || ppm.size() - p < static_cast<size_t>(w) * static_cast<size_t>(h) * 3) return;
    w_ = w;
    h_ = h;
    pixels_ = ppm.substr(p);
  }

  int w_ = 0, h_ = 0;
  std::string pixels_;
};

}  // namespace test
