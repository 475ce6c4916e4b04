// The chart: entries added, inserted, replaced and cleared, its kind and bounds,
// checked on the chart itself and on the screen.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Chart.H>
#include <FL/Fl_Double_Window.H>
// X headers after gtest: their macros (None, Bool) clash with its names.
#include <FL/x.H>
#include <X11/Xutil.h>

#include <initializer_list>
#include <memory>

#include "ostrelgui.h"
#include "support.h"

using test::Text;

namespace {

// Handles to sweep: live ones of other codes, empty ones, a null pointer.
using Handles = std::initializer_list<const osg_handle *>;

// The measuring in EntriesOnTheScreen turns pixels back into values with these same four
// constants, so the chart has to sit at (10, 10) in its form. The form is 20 larger each way, 260
// by 170, which leaves a margin of 10 on every side.
constexpr int kX = 10, kY = 10, kW = 240, kH = 150;

class Chart : public ::testing::Test {
 protected:
  void SetUp() override {
    Widget(&window_, T_Form, 0, 0, kW + 20, kH + 20, Text("chart"), nullptr, nullptr, 0);
    Widget(&chart_, T_Chart, kX, kY, kW, kH, nullptr, nullptr, nullptr, 0);
    ASSERT_NE(chart_.object, nullptr);
  }
  // The window goes through FLTK's own delete, and an Fl_Group deletes its children, so the chart
  // must not be deleted separately.
  void TearDown() override {
    form_end(&window_);
    delete win();
  }
  Fl_Double_Window *win() const { return static_cast<Fl_Double_Window *>(window_.object); }
  Fl_Chart *chart() const { return static_cast<Fl_Chart *>(chart_.object); }
  void bounds(double *lo, double *hi) const { chart()->bounds(lo, hi); }
  osg_handle window_{}, chart_{};
};

// The window's pixels as 0xRRGGBB, read back from the X server.
class Screen {
 public:
  explicit Screen(Fl_Window *win) {
    // Waits until the server has carried out the drawing requests sent so far, so the image holds
    // the finished picture. False keeps the queued events, which FLTK still has to handle.
    XSync(fl_display, False);
    // XGetImage gives null on failure, so ok() has to be checked before at() looks into the image.
    image_.reset(XGetImage(fl_display, fl_xid(win), 0, 0, win->w(), win->h(), AllPlanes, ZPixmap));
  }
  bool ok() const { return image_ != nullptr; }
  // The mask drops whatever the server keeps above the 24 colour bits, so that pixels compare
  // equal to plain 0xRRGGBB constants.
  unsigned long at(int x, int y) const { return XGetPixel(image_.get(), x, y) & 0xFFFFFF; }

 private:
  // An XImage owns its pixel data as well, and XDestroyImage frees both. The unique_ptr does not
  // call this for a null image.
  struct Free {
    void operator()(XImage *i) const { XDestroyImage(i); }
  };
  std::unique_ptr<XImage, Free> image_;
};

TEST_F(Chart, AddInsertReplaceClearCounts) {
  chart_add(&chart_, 5.0, Text("cinq"), FL_RED);
  chart_add(&chart_, 10.0, Text("dix"), FL_GREEN);
  EXPECT_EQ(chart()->size(), 2);
  // Positions count from 1, so this entry goes in front of "cinq".
  chart_insert(&chart_, 1, 2.5, Text("first"), FL_BLUE);
  EXPECT_EQ(chart()->size(), 3);
  chart_insert(&chart_, 4, 1.0, nullptr, FL_BLACK);  // count + 1 appends
  EXPECT_EQ(chart()->size(), 4);
  chart_replace(&chart_, 4, 7.5, Text("a label longer than the chart keeps"), FL_YELLOW);
  EXPECT_EQ(chart()->size(), 4);
  // Numbers outside FLTK's range change nothing.
  chart_insert(&chart_, 0, 1.0, nullptr, 0);
  // With four entries, 5 would still append, so 6 is the first number too high for an insertion.
  // Replacing needs an existing entry, so there 5 is already refused.
  chart_insert(&chart_, 6, 1.0, nullptr, 0);
  chart_insert(&chart_, -3, 1.0, nullptr, 0);
  chart_replace(&chart_, 0, 1.0, nullptr, 0);
  chart_replace(&chart_, 5, 1.0, nullptr, 0);
  EXPECT_EQ(chart()->size(), 4);
  chart_clear(&chart_);
  EXPECT_EQ(chart()->size(), 0);
  chart_add(&chart_, 1.0, nullptr, 0);
  EXPECT_EQ(chart()->size(), 1);
}

TEST_F(Chart, TypeAndBounds) {
  chart_set_bounds(&chart_, -2.0, 8.5);
  double lo = 0, hi = 0;
  bounds(&lo, &hi);
  EXPECT_EQ(lo, -2.0);
  EXPECT_EQ(hi, 8.5);
  // Relies on FLTK numbering its chart kinds consecutively. The loop leaves the last kind set,
  // which is what the refused values below must not disturb.
  for (unsigned char type = FL_BAR_CHART; type <= FL_SPECIALPIE_CHART; ++type) {
    chart_set_type(&chart_, type);
    EXPECT_EQ(chart()->type(), type);
  }
  // From FL_WINDOW up FLTK would take the chart for a window: refused.
  chart_set_type(&chart_, 0xF0);
  chart_set_type(&chart_, 0xFF);
  EXPECT_EQ(chart()->type(), FL_SPECIALPIE_CHART);
}

TEST_F(Chart, EveryKindDraws) {
  // The negative and the zero value make each kind deal with an entry below the axis and with one
  // that has no extent.
  for (double v : {3.0, -1.0, 6.0, 0.0, 2.0}) chart_add(&chart_, v, Text("v"), FL_DARK_CYAN);
  test::show_and_wait(win());
  for (unsigned char type = FL_BAR_CHART; type <= FL_SPECIALPIE_CHART; ++type) {
    SCOPED_TRACE(static_cast<int>(type));
    chart_set_type(&chart_, type);
    EXPECT_TRUE(test::pump_until([&] { return !win()->damage(); }));
  }
}

// Horizontal bars from 0 to 10 across the chart: each entry's bar shows its
// place, value and colour.
TEST_F(Chart, EntriesOnTheScreen) {
  chart_set_type(&chart_, FL_HORBAR_CHART);
  // Fixed bounds tie a bar's length to its value: 2.5 out of 10 is a quarter of the width,
  // whatever the largest entry is.
  chart_set_bounds(&chart_, 0.0, 10.0);
  chart_add(&chart_, 5.0, nullptr, FL_RED);
  chart_add(&chart_, 10.0, nullptr, FL_GREEN);
  // The list goes from red 5, green 10 to blue 2.5, red 5, green 10; the replacement then turns
  // the third into yellow 7.5. No green is left.
  chart_insert(&chart_, 1, 2.5, nullptr, FL_BLUE);
  chart_replace(&chart_, 3, 7.5, nullptr, FL_YELLOW);
  test::show_and_wait(win());

  struct Bar {
    unsigned long rgb;
    double value;
  };
  const Bar bars[] = {{0x0000FF, 2.5}, {0xFF0000, 5.0}, {0xFFFF00, 7.5}};
  // Follows one line of pixels through the middle of a row, at y = 35, 85 and 135 for rows 0 to 2,
  // and gives the last column in that row's colour as a fraction of the width. A colour not found
  // gives 0.
  auto measure = [&](const Screen &screen, int row) {
    const int y = kY + static_cast<int>((row + 0.5) * kH / 3);
    int last = -1;
    for (int x = kX; x < kX + kW; ++x)
      if (screen.at(x, y) == bars[row].rgb) last = x;
    return last < 0 ? 0.0 : static_cast<double>(last - kX) / kW;
  };
  {
    const Screen screen(win());
    ASSERT_TRUE(screen.ok());
    for (int row = 0; row < 3; ++row) {
      SCOPED_TRACE(row);
      // The tolerance of 0.03 is about 7 of the 240 pixels, enough for borders and rounding but
      // far less than the 0.25 between neighbouring bars.
      EXPECT_NEAR(measure(screen, row), bars[row].value / 10.0, 0.03);
    }
  }
  chart_clear(&chart_);
  ASSERT_TRUE(test::pump_until([&] { return !win()->damage(); }));
  const Screen screen(win());
  ASSERT_TRUE(screen.ok());
  for (int row = 0; row < 3; ++row) EXPECT_EQ(measure(screen, row), 0.0);
}

TEST_F(Chart, OtherCodesAndEmptyHandlesAreNeutral) {
  osg_handle button{};
  Widget(&button, T_Button, 0, 0, 50, 20, Text("kept"), nullptr, nullptr, 0);
  osg_handle buffer{};
  Buffer(&buffer, nullptr); test::keep(buffer);
  // Two kinds of empty handle: one with no code at all, and one with the chart's code but a null
  // object, which a check of the code alone would let through.
  const osg_handle empty{}, dead{nullptr, T_Chart, 0};
  for (const osg_handle *h : Handles{&button, &buffer, &empty, &dead, nullptr}) {
    chart_add(h, 1.0, Text("x"), FL_RED);
    chart_insert(h, 1, 1.0, Text("x"), FL_RED);
    chart_replace(h, 1, 1.0, Text("x"), FL_RED);
    chart_set_type(h, FL_PIE_CHART);
    chart_set_bounds(h, 1.0, 2.0);
    chart_clear(h);
  }
  auto *b = static_cast<Fl_Button *>(button.object);
  EXPECT_EQ(b->type(), 0);
  EXPECT_STREQ(b->label(), "kept");
  EXPECT_EQ(chart()->size(), 0);
}

}  // namespace
