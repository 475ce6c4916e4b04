// Canvas drawing primitives, checked through the pixels they leave on screen:
// a canvas in a shown window draws, widget_save_img writes the window, and the
// test reads the BMP back (and decodes the PNG with FLTK's own reader).
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_PNG_Image.H>
#include <FL/Fl_Window.H>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "ostrelgui.h"
#include "support.h"

using test::Text;

namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb &o) const { return r == o.r && g == o.g && b == o.b; }
};

std::ostream &operator<<(std::ostream &os, const Rgb &c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb rgb_of(Fl_Color c) {
  uchar r, g, b;
  Fl::get_color(c, r, g, b);
  return {r, g, b};
}

std::vector<unsigned char> read_file(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t le32(const std::vector<unsigned char> &b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
unsigned le16(const std::vector<unsigned char> &b, size_t at) { return b[at] | (b[at + 1] << 8); }

// A saved 32-bit BMP, read by FLTK's coordinates (y downward, row 0 on top).
struct Bmp {
  std::vector<unsigned char> bytes;
  int w = 0, h = 0;
  explicit Bmp(const fs::path &p) : bytes(read_file(p)) {
    if (bytes.size() >= 54) {
      w = static_cast<int>(le32(bytes, 18));
      h = static_cast<int>(le32(bytes, 22));
    }
  }
  const unsigned char *pixel(int x, int y) const {
    return &bytes[54 + (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
  }
  Rgb at(int x, int y) const {
    const unsigned char *p = pixel(x, y);
    return {p[2], p[1], p[0]};
  }
  // True when the colour is within one pixel of (x, y).
  bool near(int x, int y, Rgb c) const {
    for (int j = y - 1; j <= y + 1; ++j)
      for (int i = x - 1; i <= x + 1; ++i)
        if (i >= 0 && j >= 0 && i < w && j < h && at(i, j) == c) return true;
    return false;
  }
  // Pixels of the rectangle that differ from the background.
  int ink(int x, int y, int rw, int rh, Rgb background) const {
    int n = 0;
    for (int j = y; j < y + rh; ++j)
      for (int i = x; i < x + rw; ++i) n += at(i, j) == background ? 0 : 1;
    return n;
  }
  std::vector<unsigned char> pixels() const { return {bytes.begin() + 54, bytes.end()}; }
};

// The draw routine of the test's canvases: whatever the running test puts
// here, told which of g_canvases is drawing.
std::function<void(int)> g_scene;
std::vector<void *> g_canvases;
void draw_scene(void *canvas) {
  int index = 0;
  while (index < static_cast<int>(g_canvases.size()) && g_canvases[static_cast<size_t>(index)] != canvas) ++index;
  if (g_scene) g_scene(index);
}

// A canvas's draw routine goes through Widget's callback parameter.
osg_callback as_callback(osg_draw_routine routine) {
  return reinterpret_cast<osg_callback>(reinterpret_cast<void (*)()>(routine));
}

constexpr int kSolid = OSG_LINE_SOLID, kDash = OSG_LINE_DASH;

// A shown window holding canvases that draw g_scene; files go to a fresh directory.
class Drawing : public ::testing::Test {
 protected:
  void TearDown() override {
    g_scene = nullptr;
    g_canvases.clear();
    delete static_cast<Fl_Window *>(window_.object);
  }
  // The window of w x h with one canvas per rectangle {x, y, w, h}.
  void open(int w, int h, std::vector<std::vector<int>> canvases) {
    Widget(&window_, T_Form, 30, 30, w, h, Text("drawing"), nullptr, nullptr, 0);
    for (const auto &r : canvases) {
      osg_handle c{};
      Widget(&c, T_Canvas, r[0], r[1], r[2], r[3], nullptr, as_callback(draw_scene), nullptr, 0);
      canvases_.push_back(c);
      g_canvases.push_back(c.object);
    }
    form_end(&window_);
    test::show_and_wait(static_cast<Fl_Window *>(window_.object));
  }
  // Draws again and waits until it is on screen.
  void repaint() {
    auto *win = static_cast<Fl_Window *>(window_.object);
    win->redraw();
    test::pump_until([win] { return !win->damage(); });
    test::settle();
  }
  fs::path save(const osg_handle &h, const std::string &name) {
    widget_save_img(&h, Text((dir_ / name).string()));
    return dir_ / name;
  }

  osg_handle window_{};
  std::vector<osg_handle> canvases_;
  test::TempDir tmp_{"osg-drawing"};
  fs::path dir_ = tmp_.path();
};

constexpr int kW = 240, kH = 120;

// One scene using every kind of shape; comments give FLTK's coordinates.
void shapes(int) {
  __fl_grafmode__(kW, kH);  // H = 120: FLTK's y = 120 - y
  fl_plot(5, 5);            // (5, 115), the yellow pen of grafmode
  fl_mover(2, 0);
  fl_plotr(1, 0);  // (8, 115)
  fl_pen_color(FL_RED, 0);
  fl_rectangle_fill(10, 60, 30, 20);  // x 10-39, y 60-79
  fl_pen_color(FL_BLUE, 0);
  fl_rectangle(10, 110, 30, 20);  // outline x 10-39, y 10-29
  fl_pen_color(FL_GREEN, 0);
  fl_move(60, 10);
  fl_drawr(50, 0);     // y 110, x 60-110
  fl_draw(110, 100);   // continues from the pen: x 110, y 110 up to 20
  fl_pen_color(FL_WHITE, 0);
  osg_draw::fl_arc(180, 60, 30, 0, 0, 360);  // circle of radius 30 around (180, 60): zero y radius
  fl_pen_color(FL_CYAN, 0);
  osg_draw::fl_pie(180, 60, 10, 10, 0, 90);  // the quarter up and to the right of (180, 60)
  fl_frame(60, 40, 20, 10, FL_FLAT_BOX, FL_MAGENTA, 0);  // x 60-79, y 80-89
}

TEST_F(Drawing, ShapesLandWhereTheUpwardYPutsThem) {
  g_scene = shapes;
  open(kW, kH, {{0, 0, kW, kH}});
  const fs::path bmp_path = save(window_, "scene.bmp");
  const Bmp bmp(bmp_path);
  ASSERT_EQ(bmp.bytes.size(), 54u + 4u * kW * kH);

  const Rgb screen = rgb_of(FL_DARK_BLUE), yellow = rgb_of(FL_YELLOW), red = rgb_of(FL_RED),
            blue = rgb_of(FL_BLUE), green = rgb_of(FL_GREEN), white = rgb_of(FL_WHITE),
            cyan = rgb_of(FL_CYAN), magenta = rgb_of(FL_MAGENTA);
  struct Probe {
    int x, y;
    Rgb color;
    const char *what;
  };
  const Probe probes[] = {
      {0, 0, screen, "grafmode clears from the top-left corner"},
      {kW - 1, kH - 1, screen, "... to the bottom-right one"},
      {5, 115, yellow, "fl_plot(5, 5): the pen is yellow after grafmode"},
      {8, 115, yellow, "fl_mover then fl_plotr: relative point"},
      {6, 115, screen, "fl_mover draws nothing"},
      {7, 115, screen, "fl_mover draws nothing"},
      {10, 60, red, "filled rectangle: top-left at (x, H - y)"},
      {39, 79, red, "filled rectangle extends w right and h down"},
      {9, 60, screen, "filled rectangle: nothing left of it"},
      {10, 59, screen, "filled rectangle: nothing above it"},
      {40, 79, screen, "filled rectangle: nothing right of it"},
      {10, 80, screen, "filled rectangle: nothing below it"},
      {10, 10, blue, "outline: corner"},
      {39, 29, blue, "outline: opposite corner"},
      {25, 20, screen, "outline: hollow"},
      {60, 110, green, "fl_drawr starts at the pen"},
      {85, 110, green, "fl_drawr: horizontal for dy 0"},
      {85, 109, screen, "fl_drawr: one pixel thick"},
      {110, 65, green, "fl_draw continues from the end of fl_drawr"},
      {110, 20, green, "fl_draw ends at (x, H - y)"},
      {110, 15, screen, "fl_draw stops there"},
      {182, 58, cyan, "pie: next to its centre"},
      {184, 56, cyan, "pie: 0 to 90 degrees is up and right"},
      {176, 64, screen, "pie: not down and left"},
      {184, 64, screen, "pie: not down and right"},
      {176, 56, screen, "pie: not up and left"},
      {170, 70, screen, "circle: hollow"},
      {70, 85, magenta, "frame: flat box in its colour"},
      {60, 80, magenta, "frame: top-left at (x, H - y)"},
      {59, 85, screen, "frame: nothing left of it"},
      {70, 90, screen, "frame: nothing below it"},
  };
  for (const Probe &p : probes) {
    SCOPED_TRACE(p.what);
    EXPECT_EQ(bmp.at(p.x, p.y), p.color) << "at (" << p.x << ", " << p.y << ")";
  }
  // The circle passes through the four points at its radius.
  EXPECT_TRUE(bmp.near(180, 30, white));
  EXPECT_TRUE(bmp.near(180, 90, white));
  EXPECT_TRUE(bmp.near(150, 60, white));
  EXPECT_TRUE(bmp.near(210, 60, white));
  EXPECT_FALSE(bmp.near(180, 20, white));

  // The PNG of the same window decodes to the same pixels.
  const fs::path png_path = save(window_, "scene.png");
  Fl_PNG_Image png(png_path.c_str());
  ASSERT_EQ(png.w(), kW);
  ASSERT_EQ(png.h(), kH);
  ASSERT_EQ(png.d(), 3);
  const auto *rgb = reinterpret_cast<const unsigned char *>(png.data()[0]);
  int differing = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const unsigned char *p = rgb + (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 3;
      differing += Rgb{p[0], p[1], p[2]} == bmp.at(x, y) ? 0 : 1;
    }
  EXPECT_EQ(differing, 0);
}

// A canvas draws in its window's coordinates and is not clipped to its own
// rectangle; a form created inside a form is its subwindow, which clips what
// a canvas inside it draws, in the subwindow's coordinates.
TEST_F(Drawing, CanvasDrawsOverItsWindowAndASubwindowClipsIt) {
  g_scene = [](int index) {
    __fl_grafmode__(index == 0 ? kW : 60, index == 0 ? kH : 40);
    fl_pen_color(index == 0 ? FL_RED : FL_GREEN, 0);
    fl_rectangle_fill(0, index == 0 ? kH : 40, kW, kH);  // far beyond either canvas
  };
  Widget(&window_, T_Form, 30, 30, kW, kH, Text("canvas placement"), nullptr, nullptr, 0);
  osg_handle small{}, sub{}, inner{};
  Widget(&small, T_Canvas, 0, 0, 20, 20, nullptr, as_callback(draw_scene), nullptr, 0);
  Widget(&sub, T_Form, 150, 60, 60, 40, nullptr, nullptr, nullptr, 0);
  Widget(&inner, T_Canvas, 0, 0, 60, 40, nullptr, as_callback(draw_scene), nullptr, 0);
  form_end(&sub);
  EXPECT_EQ(Fl_Group::current(), window_.object);  // closing the subwindow reopens its parent
  form_end(&window_);
  g_canvases = {small.object, inner.object};
  auto *sub_window = static_cast<Fl_Window *>(sub.object);
  EXPECT_EQ(sub_window->window(), window_.object);  // a subwindow, at (150, 60) of its parent
  test::show_and_wait(static_cast<Fl_Window *>(window_.object));
  repaint();
  const Bmp bmp(save(window_, "placement.bmp"));
  ASSERT_EQ(bmp.w, kW);
  const Rgb red = rgb_of(FL_RED), green = rgb_of(FL_GREEN);
  EXPECT_EQ(bmp.at(5, 5), red);          // inside the small canvas
  EXPECT_EQ(bmp.at(100, 30), red);       // far outside it: no clipping
  EXPECT_EQ(bmp.at(150, 60), green);     // the subwindow's top-left corner
  EXPECT_EQ(bmp.at(209, 99), green);     // ... and its bottom-right one
  EXPECT_EQ(bmp.at(149, 60), red);       // just outside the subwindow: not drawn by its canvas
  EXPECT_EQ(bmp.at(210, 100), red);
}

TEST_F(Drawing, SavedBmpHasTheHeaderFields) {
  g_scene = shapes;
  open(kW, kH, {{0, 0, kW, kH}});
  const Bmp bmp(save(window_, "header.bmp"));
  const auto &b = bmp.bytes;
  ASSERT_EQ(b.size(), 54u + 4u * kW * kH);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(le32(b, 2), b.size());
  EXPECT_EQ(le16(b, 6), 0u);
  EXPECT_EQ(le16(b, 8), 0u);
  EXPECT_EQ(le32(b, 10), 54u);
  EXPECT_EQ(le32(b, 14), 40u);
  EXPECT_EQ(le32(b, 18), static_cast<uint32_t>(kW));
  EXPECT_EQ(le32(b, 22), static_cast<uint32_t>(kH));  // positive: bottom-up
  EXPECT_EQ(le16(b, 26), 1u);
  EXPECT_EQ(le16(b, 28), 32u);
  EXPECT_EQ(le32(b, 30), 0u);
  EXPECT_EQ(le32(b, 34), 4u * kW * kH);
  EXPECT_EQ(le32(b, 38), 2834u);
  EXPECT_EQ(le32(b, 42), 2834u);
  EXPECT_EQ(le32(b, 46), 0u);
  EXPECT_EQ(le32(b, 50), 0u);
  int opaque = 0;
  for (size_t i = 54 + 3; i < b.size(); i += 4) opaque += b[i] == 255 ? 1 : 0;
  EXPECT_EQ(opaque, kW * kH);
  // Bottom-up: the file's first pixel is the bottom-left one, FLTK's (0, kH - 1).
  EXPECT_EQ(bmp.pixel(0, kH - 1), &b[54]);
}

// Text: angle 0 and a negative angle both draw plain text; a positive one turns it.
TEST_F(Drawing, TextPrintTurnsOnlyForPositiveAngles) {
  constexpr int kSide = 80;
  static const int kAngles[] = {0, -90, 90};
  g_scene = [](int which) {
    const int x0 = which * kSide;
    __fl_grafmode__(0, kSide);  // H only: grafmode clears a rectangle of width 0, nothing
    fl_pen_color(FL_BLACK, 0);
    fl_rectangle_fill(x0, kSide, kSide, kSide);
    fl_pen_color(FL_WHITE, 0);
    osg_draw::fl_font(FL_HELVETICA, 20);
    fl_text_print(Text("Ab"), x0 + 30, 40, kAngles[which]);
  };
  open(3 * kSide, kSide, {{0, 0, kSide, kSide}, {kSide, 0, kSide, kSide}, {2 * kSide, 0, kSide, kSide}});
  const Rgb black = rgb_of(FL_BLACK);
  const Bmp plain(save(canvases_[0], "plain.bmp")), negative(save(canvases_[1], "negative.bmp")),
      turned(save(canvases_[2], "turned.bmp"));
  ASSERT_EQ(plain.w, kSide);
  ASSERT_EQ(plain.h, kSide);
  EXPECT_GT(plain.ink(0, 0, kSide, kSide, black), 20);
  EXPECT_EQ(plain.pixels(), negative.pixels());
  EXPECT_NE(plain.pixels(), turned.pixels());
  // Plain text starts at the baseline start and stands above it (y 40 is FLTK's 40).
  EXPECT_EQ(plain.ink(0, 0, 29, kSide, black), 0);
  EXPECT_EQ(plain.ink(0, 44, kSide, kSide - 44, black), 0);
  // Turned by 90 degrees counter-clockwise, the text runs upward from (30, 40):
  // its ink lies left of x 31 and above y 41.
  EXPECT_GT(turned.ink(0, 0, 31, 41, black), 20);
  EXPECT_EQ(turned.ink(33, 0, kSide - 33, kSide, black), 0);
}

TEST_F(Drawing, TextJustifyLaysTextOutInTheBox) {
  constexpr int kSide = 100;
  g_scene = [](int) {
    __fl_grafmode__(kSide, kSide);
    fl_pen_color(FL_WHITE, 0);
    osg_draw::fl_font(FL_HELVETICA, 14);
    fl_text_justify(Text("Ab"), 20, 80, 60, 30, FL_ALIGN_CENTER);  // the box x 20-79, y 20-49
  };
  open(kSide, kSide, {{0, 0, kSide, kSide}});
  const Bmp bmp(save(window_, "justify.bmp"));
  const Rgb screen = rgb_of(FL_DARK_BLUE);
  const int inside = bmp.ink(20, 20, 60, 30, screen);
  EXPECT_GT(inside, 10);
  EXPECT_EQ(bmp.ink(0, 0, kSide, kSide, screen), inside);  // no ink outside the box
  // Centred: as much ink in the left half of the box as in the right, roughly.
  EXPECT_GT(bmp.ink(20, 20, 30, 30, screen), 0);
  EXPECT_GT(bmp.ink(50, 20, 30, 30, screen), 0);
}

TEST_F(Drawing, PenStyleSetsWidthAndDashes) {
  constexpr int kSide = 100;
  g_scene = [](int) {
    __fl_grafmode__(kSide, kSide);
    fl_pen_style(kSolid, 5, nullptr);
    fl_move(10, 80);
    fl_drawr(80, 0);  // FLTK y 20, five pixels thick
    fl_pen_style(kSolid, 1, Text("\x04\x04"));
    fl_move(10, 50);
    fl_drawr(80, 0);  // FLTK y 50, four on, four off
    fl_pen_style(kSolid, 0, Text());
    fl_move(10, 20);
    fl_drawr(80, 0);  // FLTK y 80, solid again
  };
  open(kSide, kSide, {{0, 0, kSide, kSide}});
  const Bmp bmp(save(window_, "style.bmp"));
  const Rgb screen = rgb_of(FL_DARK_BLUE);
  EXPECT_EQ(bmp.ink(40, 17, 1, 7, screen), 5);   // the wide line's thickness
  const int dashed = bmp.ink(20, 50, 64, 1, screen);
  EXPECT_GE(dashed, 24);
  EXPECT_LE(dashed, 40);
  EXPECT_EQ(bmp.ink(20, 80, 64, 1, screen), 64);  // empty pattern: solid
}

TEST_F(Drawing, TextExtensionMeasuresUpward) {
  static int in_draw[4];
  g_scene = [](int) {
    osg_draw::fl_font(FL_HELVETICA, 24);
    fl_text_extension(Text("Ab"), &in_draw[0], &in_draw[1], &in_draw[2], &in_draw[3]);
  };
  open(100, 100, {{0, 0, 100, 100}});
  repaint();
  int dx = -1, dy = -1, w = -1, h = -1;
  osg_draw::fl_font(FL_HELVETICA, 24);
  fl_text_extension(Text("Ab"), &dx, &dy, &w, &h);  // also outside a draw routine
  EXPECT_GT(w, 10);
  EXPECT_GT(h, 10);
  EXPECT_GT(dy, 10);  // the ink's top stands above the baseline: dy upward
  EXPECT_LE(dy, h);
  EXPECT_EQ(dx, in_draw[0]);
  EXPECT_EQ(dy, in_draw[1]);
  EXPECT_EQ(w, in_draw[2]);
  EXPECT_EQ(h, in_draw[3]);
  // A bigger font measures bigger; empty or null text measures nothing.
  osg_draw::fl_font(FL_HELVETICA, 48);
  int w2 = 0;
  fl_text_extension(Text("Ab"), nullptr, nullptr, &w2, nullptr);
  EXPECT_GT(w2, w);
  fl_text_extension(nullptr, &dx, &dy, &w, &h);
  EXPECT_EQ(dx | dy | w | h, 0);
  fl_text_extension(Text(), &dx, &dy, &w, &h);
  EXPECT_EQ(dx | dy | w | h, 0);
}

// Every primitive called with no draw routine running draws nothing.
void every_primitive() {
  __fl_grafmode__(50, 50);
  fl_pen_color(FL_RED, 0);
  fl_pen_style(kDash, 3, Text("\x02\x02"));
  fl_move(1, 1);
  fl_plot(2, 2);
  fl_draw(30, 30);
  fl_mover(1, 1);
  fl_plotr(1, 1);
  fl_drawr(5, 5);
  fl_rectangle(0, 50, 40, 40);
  fl_rectangle_fill(0, 50, 40, 40);
  osg_draw::fl_arc(20, 20, 10, 5, 0, 360);
  osg_draw::fl_pie(20, 20, 10, 0, 0, 180);
  fl_frame(0, 50, 40, 40, FL_UP_BOX, FL_RED, 0);
  osg_draw::fl_font(FL_COURIER, 12);
  fl_text_print(Text("texte"), 5, 20, 0);
  fl_text_print(Text("texte"), 5, 20, 45);
  fl_text_justify(Text("@> texte"), 0, 50, 50, 50, FL_ALIGN_CENTER);
  fl_pen_style(0, 0, nullptr);
}

TEST_F(Drawing, PrimitivesOutsideADrawRoutineDrawNothing) {
  g_scene = [](int) {
    __fl_grafmode__(60, 60);
    fl_pen_color(FL_WHITE, 0);
    fl_rectangle_fill(10, 50, 20, 20);
  };
  open(60, 60, {{0, 0, 60, 60}});
  const Bmp before(save(window_, "before.bmp"));
  every_primitive();
  test::settle();
  const Bmp after(save(window_, "after.bmp"));
  EXPECT_EQ(before.pixels(), after.pixels());
}

TEST_F(Drawing, OddArgumentsInADrawRoutineAreHarmless) {
  static bool ran;
  ran = false;
  g_scene = [](int) {
    every_primitive();
    fl_text_print(nullptr, 0, 0, 0);
    fl_text_print(Text(), 0, 0, 90);
    fl_text_justify(nullptr, 0, 0, 10, 10, 0);
    fl_frame(0, 0, 10, 10, -1, FL_RED, 0);     // no such box type
    fl_frame(0, 0, 10, 10, 4096, FL_RED, 0);
    osg_draw::fl_font(-5, 12);                  // no such font
    osg_draw::fl_font(1 << 20, 12);
    osg_draw::fl_font(FL_HELVETICA, 1 << 20);   // beyond what the font engine opens
    fl_text_print(Text("encore"), 5, 5, 0);
    osg_draw::fl_arc(0, 0, 0, 0, 0, 0);
    osg_draw::fl_pie(0, 0, -5, -5, 90, 0);
    ran = true;
  };
  open(60, 60, {{0, 0, 60, 60}});
  EXPECT_TRUE(ran);
}

}  // namespace
