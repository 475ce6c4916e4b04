// The colour chooser's conversions and rounding, and files loaded into the help viewer.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Color_Chooser.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Help_View.H>

#include <fstream>
#include <initializer_list>
#include <string>

#include "ostrelgui.h"
#include "support.h"

using test::Text;

namespace {

// Handles to sweep: live ones of other codes, empty ones, a null pointer.
using Handles = std::initializer_list<const osg_handle *>;

// Each test gets a new form and chooser. The tests set values through the exports and check them
// both on the FLTK object and through the exports that read them back.
class Chooser : public ::testing::Test {
 protected:
  void SetUp() override {
    Widget(&window_, T_Form, 0, 0, 400, 400, nullptr, nullptr, nullptr, 0);
    Widget(&chooser_, T_Color_Chooser, 10, 10, 200, 95, nullptr, nullptr, nullptr, 0);
    ASSERT_NE(chooser_.object, nullptr);
  }
  void TearDown() override {
    form_end(&window_);
    delete static_cast<Fl_Double_Window *>(window_.object);
  }
  Fl_Color_Chooser *chooser() const { return static_cast<Fl_Color_Chooser *>(chooser_.object); }
  // Reads through the export, so the checks also cover the conversion from FLTK's components of 0
  // to 1 to integers of 0 to 255.
  void rgb(int *r, int *g, int *b) const { color_chooser_get_rgb(&chooser_, r, g, b); }
  osg_handle window_{}, chooser_{};
};

TEST_F(Chooser, RgbRoundTrip) {
  color_chooser_set_rgb(&chooser_, 255, 128, 0);
  int r = -1, g = -1, b = -1;
  rgb(&r, &g, &b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 128);
  EXPECT_EQ(b, 0);
  EXPECT_DOUBLE_EQ(chooser()->g(), 128 / 255.0);
  // Takes every component value through the conversion and back. As 7 and 256 have no common
  // factor, blue also runs through all 256 values, in another order than red and green, so
  // exchanged components would show.
  for (int v = 0; v <= 255; ++v) {
    SCOPED_TRACE(v);
    color_chooser_set_rgb(&chooser_, v, 255 - v, (v * 7) % 256);
    rgb(&r, &g, &b);
    EXPECT_EQ(r, v);
    EXPECT_EQ(g, 255 - v);
    EXPECT_EQ(b, (v * 7) % 256);
  }
}

TEST_F(Chooser, HsvInDegrees) {
  color_chooser_set_hsv(&chooser_, 120.0, 1.0, 1.0);
  // FLTK counts hue from 0 to 6, one unit for 60 degrees: 120 degrees is 2.0, and 300 below is
  // 5.0.
  EXPECT_DOUBLE_EQ(chooser()->hue(), 2.0);
  double h = -1, s = -1, v = -1;
  color_chooser_get_hsv(&chooser_, &h, &s, &v);
  EXPECT_DOUBLE_EQ(h, 120.0);
  EXPECT_DOUBLE_EQ(s, 1.0);
  EXPECT_DOUBLE_EQ(v, 1.0);
  int r = -1, g = -1, b = -1;
  rgb(&r, &g, &b);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(g, 255);
  EXPECT_EQ(b, 0);

  color_chooser_set_hsv(&chooser_, 300.0, 0.5, 0.25);  // saturation and value untouched
  EXPECT_DOUBLE_EQ(chooser()->hue(), 5.0);
  EXPECT_DOUBLE_EQ(chooser()->saturation(), 0.5);
  EXPECT_DOUBLE_EQ(chooser()->value(), 0.25);
  color_chooser_get_hsv(&chooser_, &h, &s, &v);
  EXPECT_DOUBLE_EQ(h, 300.0);
  EXPECT_DOUBLE_EQ(s, 0.5);
  EXPECT_DOUBLE_EQ(v, 0.25);

  color_chooser_set_rgb(&chooser_, 0, 0, 255);  // and from rgb: blue is hue 240
  color_chooser_get_hsv(&chooser_, &h, &s, &v);
  EXPECT_DOUBLE_EQ(h, 240.0);
}

// Grey levels give components equal to the value: exact halves round to even.
TEST_F(Chooser, ComponentsRoundHalfToEven) {
  struct Case {
    double scaled;  // component x 255
    int expected;
  };
  // Rounding halves up would give 127, 1 and 255 for 126.5, 0.5 and 254.5, so these three ties
  // tell the two rules apart; 127.5 gives 128 under both.
  const Case cases[] = {
      {126.5, 126},  // tie: down to even
      {127.5, 128},  // tie: up to even (value 0.5)
      {0.5, 0},      // tie at the bottom
      {254.5, 254},  // tie at the top
      {126.6, 127},  // no tie: nearest
      {126.4, 126},
      {255.0, 255},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.scaled);
    const double value = c.scaled / 255.0;
    // The cast cuts off the fraction, so 126.5 - 126 is exactly 0.5 and marks a tie. Dividing by
    // 255 and multiplying again could move the number off the half, and the case would then no
    // longer test a tie.
    if (c.scaled - static_cast<int>(c.scaled) == 0.5) {
      ASSERT_EQ(value * 255.0, c.scaled);  // the tie survives the scaling
    }
    // With saturation 0 the hue has no effect and all three components equal the value, so the
    // scaled number reaches the rounding unaltered.
    color_chooser_set_hsv(&chooser_, 0.0, 0.0, value);
    ASSERT_EQ(chooser()->r(), value);
    int r = -1, g = -1, b = -1;
    rgb(&r, &g, &b);
    EXPECT_EQ(r, c.expected);
    EXPECT_EQ(g, c.expected);
    EXPECT_EQ(b, c.expected);
  }
}

TEST_F(Chooser, ModesAndDrawing) {
  auto *win = static_cast<Fl_Double_Window *>(window_.object);
  test::show_and_wait(win);
  // A new chooser is in mode 0, so starting with 1 and ending with 0 makes every step a real
  // change.
  for (int mode : {1, 2, 3, 0}) {
    SCOPED_TRACE(mode);
    color_chooser_set_mode(&chooser_, mode);
    EXPECT_EQ(chooser()->mode(), mode);
    EXPECT_TRUE(test::pump_until([win] { return !win->damage(); }));
  }
  // Starts from 3 so that falling back to mode 0 on a bad number would be noticed.
  color_chooser_set_mode(&chooser_, 3);
  color_chooser_set_mode(&chooser_, 4);  // no such mode: FLTK keeps the current one
  color_chooser_set_mode(&chooser_, 1000);
  EXPECT_EQ(chooser()->mode(), 3);
  EXPECT_TRUE(test::pump_until([win] { return !win->damage(); }));
}

TEST_F(Chooser, NullOutParametersAreSkipped) {
  color_chooser_set_rgb(&chooser_, 10, 20, 30);
  int g = -1;
  color_chooser_get_rgb(&chooser_, nullptr, &g, nullptr);
  EXPECT_EQ(g, 20);
  double s = -1;
  color_chooser_get_hsv(&chooser_, nullptr, &s, nullptr);
  // The components 10, 20 and 30 give a saturation of 1 - 10/30, about 0.67; the check asks just
  // that something was written over the -1.
  EXPECT_GT(s, 0.0);
}

TEST_F(Chooser, OtherCodesAndEmptyHandlesAreNeutral) {
  color_chooser_set_rgb(&chooser_, 1, 2, 3);
  osg_handle button{};
  Widget(&button, T_Button, 250, 10, 50, 20, nullptr, nullptr, nullptr, 0);
  osg_handle buffer{};
  Buffer(&buffer, nullptr); test::keep(buffer);
  const osg_handle empty{}, dead{nullptr, T_Color_Chooser, 0};
  for (const osg_handle *h : Handles{&button, &buffer, &empty, &dead, nullptr}) {
    color_chooser_set_mode(h, 2);
    color_chooser_set_rgb(h, 200, 200, 200);
    color_chooser_set_hsv(h, 60.0, 1.0, 1.0);
    // No component, hue, saturation or value can be -7, so finding it again proves that the export
    // left the variable alone.
    int r = -7, g = -7, b = -7;
    color_chooser_get_rgb(h, &r, &g, &b);
    EXPECT_EQ(r, -7);
    EXPECT_EQ(g, -7);
    EXPECT_EQ(b, -7);
    double hue = -7, s = -7, v = -7;
    color_chooser_get_hsv(h, &hue, &s, &v);
    EXPECT_EQ(hue, -7);
    EXPECT_EQ(s, -7);
    EXPECT_EQ(v, -7);
  }
  // The live chooser must still hold its own colour and mode: none of the calls above may have
  // reached it.
  int r = -1, g = -1, b = -1;
  rgb(&r, &g, &b);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(g, 2);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(chooser()->mode(), 0);
}

class HelpViewer : public ::testing::Test {
 protected:
  void SetUp() override {
    Widget(&window_, T_Form, 0, 0, 400, 300, nullptr, nullptr, nullptr, 0);
    Widget(&viewer_, T_HViewer, 10, 10, 380, 280, nullptr, nullptr, nullptr, 0);
    ASSERT_NE(viewer_.object, nullptr);
  }
  void TearDown() override {
    form_end(&window_);
    delete static_cast<Fl_Double_Window *>(window_.object);
  }
  // Writes a page into the test's directory and returns its full path. The stream is a temporary,
  // closed at the end of its statement, so the content is on file before a test loads it. Binary
  // mode keeps the bytes as given for the exact comparisons.
  std::string write(const std::string &name, const std::string &content) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  Fl_Help_View *view() const { return static_cast<Fl_Help_View *>(viewer_.object); }
  // Members are initialised in the order of declaration, and dir_ reads tmp_, so tmp_ has to stay
  // first.
  test::TempDir tmp_{"hviewer_test"};
  std::string dir_ = tmp_.path();
  osg_handle window_{}, viewer_{};
};

TEST_F(HelpViewer, LoadsAFile) {
  const std::string page =
      "<html><head><title>Aide</title></head><body><h1>Sommaire</h1><p>Première page.</p></body></html>\n";
  const std::string file = write("page.html", page);
  const Text path(file);
  EXPECT_EQ(hviewer_file_load(&viewer_, path), 0);
  ASSERT_NE(view()->value(), nullptr);
  EXPECT_EQ(std::string(view()->value()), page);
  ASSERT_NE(view()->filename(), nullptr);
  EXPECT_EQ(std::string(view()->filename()), file);
  test::show_and_wait(static_cast<Fl_Double_Window *>(window_.object));
  EXPECT_EQ(std::string(view()->title()), "Aide");
}

// A name may carry a target after '#', as links do; the file is the part before it.
TEST_F(HelpViewer, TargetAfterTheName) {
  const std::string page = "<p><a name=\"fin\">Fin</a></p>";
  // The file is written without the suffix, so loading succeeds only if "#fin" is cut off before
  // the file is opened.
  const Text path(write("cible.html", page) + "#fin");
  EXPECT_EQ(hviewer_file_load(&viewer_, path), 0);
  ASSERT_NE(view()->value(), nullptr);
  EXPECT_EQ(std::string(view()->value()), page);
}

// The link callback given at creation turns the name into the file to read.
TEST_F(HelpViewer, LinkCallbackChoosesTheFile) {
  // A lambda converts to a function pointer only without captures, so it shares these strings with
  // the test as statics. They also keep the returned c_str() valid after the callback has ended.
  static std::string asked, target;
  target = write("real.html", "<p>réel</p>");
  asked.clear();
  osg_link_callback link = [](void *, const char *uri) -> const char * {
    asked = uri;
    return target.c_str();
  };
  osg_handle viewer{};
  // The link callback travels in the parameter for ordinary callbacks, although its signature
  // differs. Such a cast is allowed as long as the pointer is turned back into its real type
  // before the call.
  Widget(&viewer, T_HViewer, 10, 10, 100, 100, nullptr,
              reinterpret_cast<osg_callback>(reinterpret_cast<void (*)()>(link)), nullptr, 0);
  // No file of this name is written, so the page can come only from the path that the callback
  // returns.
  const Text name("virtual.html");
  EXPECT_EQ(hviewer_file_load(&viewer, name), 0);
  EXPECT_EQ(asked, "virtual.html");
  auto *v = static_cast<Fl_Help_View *>(viewer.object);
  ASSERT_NE(v->value(), nullptr);
  EXPECT_EQ(std::string(v->value()), "<p>réel</p>");
}

TEST_F(HelpViewer, MissingFileAnswersMinusOne) {
  // The page itself contains the word "Error" and must still count as loaded: the answer may not
  // be judged from the text shown.
  const Text path(write("page.html", "<p>Error: not an error page</p>"));
  EXPECT_EQ(hviewer_file_load(&viewer_, path), 0);
  const Text missing(dir_ + "/absent.html");
  EXPECT_EQ(hviewer_file_load(&viewer_, missing), -1);
  const Text empty_name("");
  EXPECT_EQ(hviewer_file_load(&viewer_, empty_name), -1);
  EXPECT_EQ(hviewer_file_load(&viewer_, nullptr), -1);
}

TEST_F(HelpViewer, OtherCodesAndEmptyHandlesAnswerZero) {
  // The path names a real file, so a zero below does not come from a missing one. As zero also
  // means a page was loaded, the last check looks at the fixture's viewer, which must still have
  // no content.
  const Text path(write("other.html", "<p>x</p>"));
  osg_handle button{};
  Widget(&button, T_Button, 0, 0, 50, 20, nullptr, nullptr, nullptr, 0);
  osg_handle buffer{};
  Buffer(&buffer, nullptr); test::keep(buffer);
  const osg_handle empty{}, dead{nullptr, T_HViewer, 0};
  for (const osg_handle *h : Handles{&button, &buffer, &empty, &dead, nullptr}) {
    EXPECT_EQ(hviewer_file_load(h, path), 0);
  }
  EXPECT_EQ(view()->value(), nullptr);
}

}  // namespace
