// One numeric interface over sliders, scroll bars, the progress bar and spinners.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Spinner.H>
#include <FL/Fl_Valuator.H>

#include <initializer_list>

#include "ostrelgui.h"
#include "support.h"

using test::Text;

namespace {

// Handles to sweep: live ones of other codes, empty ones, a null pointer.
using Handles = std::initializer_list<const osg_handle *>;

// Codes whose widgets derive from Fl_Valuator, so minimum(), maximum() and step() can be read
// through that one base class.
constexpr int kSliderCodes[] = {T_Track_Bar,   T_Track_Line,   T_Track_Val,  T_Track_Bar_V,
                                T_Track_Line_V, T_Track_Val_V, T_Scroll_Bar, T_Scroll_Bar_V};
// The slider codes plus the progress bar and the spinners. Fl_Progress and Fl_Spinner are not
// Fl_Valuators, so tests that loop over this list go through position, position_range and
// get_position alone.
constexpr int kNumericCodes[] = {T_Track_Bar,  T_Track_Line,   T_Track_Val,    T_Track_Bar_V,  T_Track_Line_V,
                                 T_Track_Val_V, T_Scroll_Bar,  T_Scroll_Bar_V, T_Progress_Bar, T_Spin,
                                 T_Spin_Float};

class Valuators : public test::HostWindow {
 protected:
  Valuators() : HostWindow(0, 0, 400, 300, "valuators") {}
  // Creates a widget of the given code and returns its handle by value. With the default placement
  // a loop stacks its widgets on one spot, which is fine where only values are read; the click
  // test passes its own coordinates.
  osg_handle make(int code, int x = 10, int y = 10, int w = 150, int h = 25) {
    osg_handle handle{};
    Widget(&handle, code, x, y, w, h, nullptr, nullptr, nullptr, 0);
    return handle;
  }
};

TEST_F(Valuators, SlidersAndScrollBarsStartAt0To100Step1) {
  for (int code : kSliderCodes) {
    SCOPED_TRACE(code);
    const osg_handle h = make(code);
    // dynamic_cast needs a polymorphic type to start from, hence the step through Fl_Widget. It
    // gives null for a widget that is no Fl_Valuator, and the ASSERT then ends the test before v
    // is used.
    auto *v = dynamic_cast<Fl_Valuator *>(static_cast<Fl_Widget *>(h.object));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->minimum(), 0.0);
    EXPECT_EQ(v->maximum(), 100.0);
    EXPECT_EQ(v->step(), 1.0);
    EXPECT_EQ(get_position(&h), 0.0);
  }
}

TEST_F(Valuators, PositionRoundTripsOnEveryNumericCode) {
  for (int code : kNumericCodes) {
    SCOPED_TRACE(code);
    const osg_handle h = make(code);
    position(&h, 37.0);
    EXPECT_EQ(get_position(&h), 37.0);
    // 0.0 must read back too, even though a plain Fl_Spinner starts with a minimum of 1.
    position(&h, 0.0);
    EXPECT_EQ(get_position(&h), 0.0);
  }
}

TEST_F(Valuators, SpinnerRangeThenPosition) {
  const osg_handle spin = make(T_Spin);
  position_range(&spin, 0.0, 100.0, 1.0);
  position(&spin, 50.0);
  EXPECT_EQ(get_position(&spin), 50.0);
  auto *s = static_cast<Fl_Spinner *>(spin.object);
  EXPECT_EQ(s->minimum(), 0.0);
  EXPECT_EQ(s->maximum(), 100.0);
  EXPECT_EQ(s->step(), 1.0);

  // 0.25 and 0.75 are exact in binary, so they can be compared without a tolerance.
  const osg_handle real = make(T_Spin_Float, 10, 50);
  position_range(&real, -1.0, 1.0, 0.25);
  position(&real, 0.75);
  EXPECT_EQ(get_position(&real), 0.75);
  EXPECT_EQ(static_cast<Fl_Spinner *>(real.object)->step(), 0.25);
}

TEST_F(Valuators, ProgressBarStoresSinglePrecision) {
  const osg_handle bar = make(T_Progress_Bar);
  position(&bar, 0.1);
  // Fl_Progress keeps floats, so 0.1 comes back as the nearest float widened to double; the
  // literal two lines down is that float's exact value.
  EXPECT_EQ(get_position(&bar), static_cast<double>(0.1f));
  EXPECT_NE(get_position(&bar), 0.1);
  EXPECT_EQ(get_position(&bar), 0.100000001490116119384765625);
}

TEST_F(Valuators, ProgressBarRangeIgnoresTheStep) {
  const osg_handle bar = make(T_Progress_Bar);
  position(&bar, 12.0);
  // 12.0 is inside the new range but no multiple of 5.0, so rounding to the step would show up as
  // a changed value.
  position_range(&bar, 10.0, 20.0, 5.0);
  auto *p = static_cast<Fl_Progress *>(bar.object);
  EXPECT_EQ(p->minimum(), 10.0f);
  EXPECT_EQ(p->maximum(), 20.0f);
  EXPECT_EQ(get_position(&bar), 12.0);
  position_range(&bar, 0.1, 0.2, 5.0);  // bounds narrowed to floats too
  EXPECT_EQ(p->minimum(), 0.1f);
  EXPECT_EQ(p->maximum(), 0.2f);
}

TEST_F(Valuators, RangeKeepsTheCurrentValue) {
  for (int code : kNumericCodes) {
    SCOPED_TRACE(code);
    const osg_handle h = make(code);
    // 50.0 lies far outside the range of 0 to 10 set next, so clamping in position_range would be
    // caught.
    position(&h, 50.0);
    position_range(&h, 0.0, 10.0, 0.5);
    EXPECT_EQ(get_position(&h), 50.0);
  }
  const osg_handle slider = make(T_Track_Bar);
  position_range(&slider, -5.0, 5.0, 0.5);
  auto *v = static_cast<Fl_Valuator *>(slider.object);
  EXPECT_EQ(v->minimum(), -5.0);
  EXPECT_EQ(v->maximum(), 5.0);
  EXPECT_EQ(v->step(), 0.5);
}

TEST_F(Valuators, OtherCodesAndEmptyHandlesAreNeutral) {
  const osg_handle edit = make(T_Edit);
  static_cast<Fl_Widget *>(edit.object)->label("kept");
  position(&edit, 5.0);
  position_range(&edit, 1.0, 2.0, 1.0);
  EXPECT_EQ(get_position(&edit), 0.0);
  for (int code : {T_Button, T_Container, T_Chart, T_Color_Chooser, T_Tabs}) {
    SCOPED_TRACE(code);
    const osg_handle h = make(code);
    position(&h, 5.0);
    position_range(&h, 1.0, 2.0, 1.0);
    EXPECT_EQ(get_position(&h), 0.0);
    // An FLTK group makes itself current when constructed and would adopt the widgets created
    // after it; end() hands that role back to its parent.
    if (auto *g = static_cast<Fl_Widget *>(h.object)->as_group()) g->end();
  }
  osg_handle buffer{};
  Buffer(&buffer, nullptr); test::keep(buffer);
  int not_a_widget = 7;
  // unknown points at a plain int, so treating it as a widget would touch memory that is none;
  // dead_slider has a numeric code but no object, so the code alone must not lead to a
  // dereference.
  const osg_handle empty{}, unknown{&not_a_widget, 175, 0}, dead_slider{nullptr, T_Track_Bar, 0};
  for (const osg_handle *h : Handles{&buffer, &empty, &unknown, &dead_slider, nullptr}) {
    position(h, 5.0);
    position_range(h, 1.0, 2.0, 1.0);
    EXPECT_EQ(get_position(h), 0.0);
  }
  EXPECT_EQ(not_a_widget, 7);
}

// The value a user sets with the spinner's arrow is what get_position reads.
TEST_F(Valuators, SpinnerArrowClickedByTheUser) {
  constexpr int kX = 20, kY = 20, kW = 120, kH = 30;
  const osg_handle spin = make(T_Spin, kX, kY, kW, kH);
  position_range(&spin, 0.0, 100.0, 1.0);
  position(&spin, 50.0);
  // The click lands at x = 20 + 120 - 7 - 1 = 132 and y = 20 + 7 = 27, within the spinner's upper
  // half, which spans y 20 to 34.
  test::show_and_wait(win());
  // The up arrow is the top half of the button column at the right edge.
  test::click(win(), kX + kW - kH / 4 - 1, kY + kH / 4);
  // Waits for any change rather than for 51, so a wrong step shows its actual value in the next
  // check.
  EXPECT_TRUE(test::pump_until([&] { return get_position(&spin) != 50.0; }, 3.0));
  EXPECT_EQ(get_position(&spin), 51.0);
}

}  // namespace
