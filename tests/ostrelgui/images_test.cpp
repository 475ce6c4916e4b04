// Image files: saving what a widget shows (BMP, PNG, the path rule), measuring
// files and showing them on widgets.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_PNG_Image.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Window.H>

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ostrelgui.h"
#include "support.h"

using test::Text;

namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> read_file(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t le32(const std::vector<unsigned char> &b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

bool is_bmp(const fs::path &p) {
  const auto b = read_file(p);
  return b.size() >= 54 && b[0] == 'B' && b[1] == 'M';
}

bool is_png(const fs::path &p) {
  const auto b = read_file(p);
  return b.size() > 8 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G';
}

// Every file below a directory, as paths relative to it.
std::set<std::string> files_in(const fs::path &dir) {
  std::set<std::string> out;
  for (const auto &e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) out.insert(fs::relative(e.path(), dir).string());
  return out;
}

// The 3 x 2 picture the canvas draws: six colours, rows top to bottom.
constexpr int kCanvasX = 5, kCanvasY = 7;
const unsigned char kPixels[2][3][3] = {
    {{200, 10, 20}, {30, 210, 40}, {50, 60, 220}},
    {{70, 80, 90}, {250, 240, 5}, {1, 2, 3}},
};

void draw_pixels(void *) {
  // H = 9 (grafmode with no width clears nothing): FLTK's y = 9 - y.
  __fl_grafmode__(0, kCanvasY + 2);
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) {
      const unsigned char *c = kPixels[row][col];
      fl_pen_color(fl_rgb_color(c[0], c[1], c[2]), 0);
      fl_plot(kCanvasX + col, kCanvasY + 2 - (kCanvasY + row));
    }
}

osg_callback as_callback(osg_draw_routine routine) {
  return reinterpret_cast<osg_callback>(reinterpret_cast<void (*)()>(routine));
}

// A shown window with the 3 x 2 canvas and an empty box; the working directory
// is a fresh one for the test's files.
class Images : public ::testing::Test {
 protected:
  void SetUp() override {
    old_dir_ = fs::current_path();
    fs::current_path(dir_);
    Widget(&window_, T_Form, 40, 40, 60, 40, Text("images"), nullptr, nullptr, 0);
    Widget(&canvas_, T_Canvas, kCanvasX, kCanvasY, 3, 2, nullptr, as_callback(draw_pixels), nullptr, 0);
    Widget(&box_, T_Alpha, 30, 20, 3, 2, nullptr, nullptr, nullptr, 0);
    form_end(&window_);
    test::show_and_wait(win());
  }
  void TearDown() override {
    delete win();
    fs::current_path(old_dir_);
  }
  Fl_Window *win() const { return static_cast<Fl_Window *>(window_.object); }
  Fl_Widget *box() const { return static_cast<Fl_Widget *>(box_.object); }

  osg_handle window_{}, canvas_{}, box_{};
  test::TempDir tmp_{"osg-images"};
  fs::path dir_ = tmp_.path(), old_dir_;
};

TEST_F(Images, ThreeByTwoWidgetMakesA78ByteBmpBottomRowFirst) {
  widget_save_img(&canvas_, Text("pixels.bmp"));
  const auto b = read_file("pixels.bmp");
  ASSERT_EQ(b.size(), 78u);
  EXPECT_EQ(le32(b, 2), 78u);
  EXPECT_EQ(le32(b, 18), 3u);
  EXPECT_EQ(le32(b, 22), 2u);
  EXPECT_EQ(le32(b, 34), 24u);
  // The first pixel is the bottom-left one: blue, green, red, 255.
  EXPECT_EQ(b[54], kPixels[1][0][2]);
  EXPECT_EQ(b[55], kPixels[1][0][1]);
  EXPECT_EQ(b[56], kPixels[1][0][0]);
  EXPECT_EQ(b[57], 255);
  // Each file row holds one widget row, the bottom one first, no padding.
  for (int file_row = 0; file_row < 2; ++file_row)
    for (int col = 0; col < 3; ++col) {
      SCOPED_TRACE(testing::Message() << "file row " << file_row << ", column " << col);
      const unsigned char *c = kPixels[1 - file_row][col];
      const size_t at = 54 + static_cast<size_t>(file_row * 3 + col) * 4;
      EXPECT_EQ(b[at], c[2]);
      EXPECT_EQ(b[at + 1], c[1]);
      EXPECT_EQ(b[at + 2], c[0]);
      EXPECT_EQ(b[at + 3], 255);
    }
}

TEST_F(Images, PngHoldsTheSamePixelsTopRowFirst) {
  widget_save_img(&canvas_, Text("Pixels.PNG"));
  ASSERT_TRUE(is_png("Pixels.PNG"));  // the name is kept as written
  EXPECT_FALSE(fs::exists("pixels.png"));
  Fl_PNG_Image png("Pixels.PNG");
  ASSERT_EQ(png.w(), 3);
  ASSERT_EQ(png.h(), 2);
  ASSERT_EQ(png.d(), 3);  // RGB, no alpha
  const auto *p = reinterpret_cast<const unsigned char *>(png.data()[0]);
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col)
      for (int k = 0; k < 3; ++k) EXPECT_EQ(p[(row * 3 + col) * 3 + k], kPixels[row][col][k]);
}

TEST_F(Images, ExtensionAfterTheFileNamesLastDotChoosesTheFormat) {
  fs::create_directory("Shots");
  fs::create_directory("a.b");
  struct Case {
    const char *name;
    const char *written;  // the file that appears, "" for none
    bool png;
  };
  const Case cases[] = {
      {"shot", "shot.bmp", false},                     // no dot: BMP with ".bmp" appended
      {"  spaced  ", "spaced.bmp", false},             // surrounding spaces trimmed
      {"Upper.BMP", "Upper.BMP", false},               // any case; path kept as written
      {"./dotted.png", "dotted.png", true},            // a leading "./" is a directory
      {"Shots/Day1.PNG", "Shots/Day1.PNG", true},      // upper-case letters in the path kept
      {"a.b/c", "a.b/c.bmp", false},                   // a dot in a directory is no extension
      {"archive.v2.bmp", "archive.v2.bmp", false},     // the last dot counts
      {"picture.jpg", "", false},                      // unknown extension: nothing
      {"picture.bmp.txt", "", false},
      {"trailing.", "", false},
      {"missing/dir.bmp", "", false},                  // cannot be created: nothing, silently
      {"   ", "", false},                              // a name of spaces: nothing
      {"", "", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = files_in(".");
    widget_save_img(&canvas_, Text(c.name));
    auto after = files_in(".");
    if (*c.written) {
      ASSERT_EQ(after.size(), before.size() + 1);
      EXPECT_TRUE(after.count(c.written));
      EXPECT_TRUE(c.png ? is_png(c.written) : is_bmp(c.written));
    } else {
      EXPECT_EQ(after, before);
    }
  }
  widget_save_img(&canvas_, nullptr);  // null name: nothing
  EXPECT_EQ(files_in(".").size(), 7u);
}

TEST_F(Images, WholeWindowOrNothing) {
  widget_save_img(&window_, Text("window.bmp"));
  const auto b = read_file("window.bmp");
  ASSERT_EQ(b.size(), 54u + 4u * 60 * 40);
  EXPECT_EQ(le32(b, 18), 60u);
  EXPECT_EQ(le32(b, 22), 40u);
  // The canvas's top-left pixel, window (5, 7), is file row 40 - 1 - 7.
  const size_t at = 54 + (static_cast<size_t>(40 - 1 - kCanvasY) * 60 + kCanvasX) * 4;
  EXPECT_EQ(b[at + 2], kPixels[0][0][0]);
  EXPECT_EQ(b[at + 1], kPixels[0][0][1]);
  EXPECT_EQ(b[at], kPixels[0][0][2]);

  // No file for: no handle, the empty handle, a buffer, an unknown code, a
  // widget in no window, a window never shown.
  osg_handle empty{}, buffer{}, loose{}, hidden{};
  Buffer(&buffer, nullptr); test::keep(buffer);
  Fl_Group::current(nullptr);
  Widget(&loose, T_Button, 0, 0, 10, 10, nullptr, nullptr, nullptr, 0);
  Widget(&hidden, T_Form, 0, 0, 10, 10, nullptr, nullptr, nullptr, 0);
  form_end(&hidden);
  osg_handle bogus = canvas_;
  bogus.type = 9999;
  const auto before = files_in(".");
  const osg_handle *const refused[] = {nullptr, &empty, &buffer, &bogus, &loose, &hidden};
  for (const osg_handle *h : refused) {
    widget_save_img(h, Text("none.bmp"));
    widget_save_img(h, Text("none.png"));
  }
  EXPECT_EQ(files_in("."), before);
  delete static_cast<Fl_Widget *>(loose.object);
  delete static_cast<Fl_Window *>(hidden.object);
  delete static_cast<Fl_Text_Buffer *>(buffer.object);
}

TEST_F(Images, GetImgSizeMeasuresFilesTheLibraryWrote) {
  widget_save_img(&canvas_, Text("logo.bmp"));
  widget_save_img(&canvas_, Text("logo.png"));
  widget_save_img(&window_, Text("window.png"));
  struct Case {
    const char *name;
    int w, h, d;
  };
  const Case cases[] = {
      {"logo.bmp", 3, 2, -1}, {"logo", 3, 2, -1},  // no dot: logo.bmp
      {"  logo  ", 3, 2, -1}, {"logo.png", 3, 2, 3}, {"window.png", 60, 40, 3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    int w = -7, h = -7, d = -7;
    get_img_size(Text(c.name), &w, &h, &d);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    if (c.d > 0)
      EXPECT_EQ(d, c.d);
    else
      EXPECT_GE(d, 3);  // BMP: FLTK's reader decides between RGB and RGBA
  }
  for (const char *name : {"missing.png", "missing", "   ", ""}) {
    SCOPED_TRACE(name);
    int w = -7, h = -7, d = -7;
    get_img_size(Text(name), &w, &h, &d);
    EXPECT_EQ(w, -7);
    EXPECT_EQ(h, -7);
    EXPECT_EQ(d, -7);
  }
  std::ofstream("garbage.png") << "not an image";
  int w = -7;
  get_img_size(Text("garbage.png"), &w, nullptr, nullptr);
  EXPECT_EQ(w, -7);
  get_img_size(nullptr, &w, nullptr, nullptr);
  get_img_size(Text("logo.png"), nullptr, nullptr, nullptr);
  EXPECT_EQ(w, -7);
}

TEST_F(Images, SetImgShowsTheFileOnTheWidget) {
  widget_save_img(&canvas_, Text("face.png"));
  widget_set_img(&box_, Text("face"), FL_ALIGN_LEFT, 0, 0);  // no dot: face.bmp, absent
  EXPECT_EQ(box()->image(), nullptr);
  EXPECT_EQ(box()->align(), static_cast<Fl_Align>(FL_ALIGN_CENTER));

  struct Case {
    int w, h;    // asked
    int iw, ih;  // shown
    Fl_Align align;
  };
  const Case cases[] = {
      {0, 0, 3, 2, FL_ALIGN_CENTER},         // own size
      {32, 0, 3, 2, FL_ALIGN_TOP},           // both must be > 0 to scale
      {0, 16, 3, 2, FL_ALIGN_INSIDE | FL_ALIGN_LEFT},
      {12, 8, 12, 8, FL_ALIGN_BOTTOM},       // scaled copy
      {0, 0, 3, 2, FL_ALIGN_CENTER},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    widget_set_img(&box_, Text(" face.png "), static_cast<int>(c.align), c.w, c.h);
    ASSERT_NE(box()->image(), nullptr);
    EXPECT_EQ(box()->image()->w(), c.iw);
    EXPECT_EQ(box()->image()->h(), c.ih);
    EXPECT_EQ(box()->align(), c.align);
  }
  // On screen the 3 x 2 box now shows the 3 x 2 picture pixel for pixel.
  widget_redraw(&box_);
  test::pump_until([this] { return !win()->damage(); });
  widget_save_img(&canvas_, Text("canvas.bmp"));
  widget_save_img(&box_, Text("box.bmp"));
  EXPECT_EQ(read_file("box.bmp"), read_file("canvas.bmp"));

  // Nothing changes for a name of spaces, a missing file, or no widget.
  Fl_Image *shown = box()->image();
  for (const char *name : {"   ", "", "missing.png", "garbage"}) {
    SCOPED_TRACE(name);
    widget_set_img(&box_, Text(name), FL_ALIGN_RIGHT, 5, 5);
    EXPECT_EQ(box()->image(), shown);
    EXPECT_EQ(box()->align(), static_cast<Fl_Align>(FL_ALIGN_CENTER));
  }
  widget_set_img(&box_, nullptr, FL_ALIGN_RIGHT, 0, 0);
  EXPECT_EQ(box()->image(), shown);
  // Nor for a scaled size past the load limit of 2^26 pixels (FLTK's copy
  // would count 65536 x 65536 x 3 bytes in an int: 0).
  for (const auto &[w, h] : {std::pair{65536, 65536}, std::pair{8192, 8193}, std::pair{INT_MAX, INT_MAX}}) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    widget_set_img(&box_, Text("face.png"), FL_ALIGN_RIGHT, w, h);
    EXPECT_EQ(box()->image(), shown);
    EXPECT_EQ(box()->align(), static_cast<Fl_Align>(FL_ALIGN_CENTER));
  }
  osg_handle empty{}, buffer{};
  Buffer(&buffer, nullptr); test::keep(buffer);
  widget_set_img(nullptr, Text("face.png"), 0, 0, 0);
  widget_set_img(&empty, Text("face.png"), 0, 0, 0);
  widget_set_img(&buffer, Text("face.png"), 0, 0, 0);
  delete static_cast<Fl_Text_Buffer *>(buffer.object);
}

}  // namespace
