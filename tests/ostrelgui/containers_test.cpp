// Containers as the current group, scroll bars and scrolling, tab groups and their pages.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Tabs.H>

#include <initializer_list>

#include "ostrelgui.h"
#include "support.h"

using test::Text;

namespace {

// Handles to sweep: live ones of other codes, empty ones, a null pointer.
using Handles = std::initializer_list<const osg_handle *>;

// The cast is unchecked, so this is only for handles whose object really is a widget, not for
// buffers. An empty handle gives null.
Fl_Widget *widget(const osg_handle &h) { return static_cast<Fl_Widget *>(h.object); }
// Only for handles whose widget is a group, which here means containers and tab pages; the cast
// would not notice a button.
Fl_Group *group(const osg_handle &h) { return static_cast<Fl_Group *>(h.object); }

// Adds a short way to build widgets inside the host window. Tests depend on which group is
// current, so a container opened by make has to be closed again before the next widget that
// belongs outside it.
class Containers : public test::HostWindow {
 protected:
  Containers() : HostWindow(0, 0, 400, 300, "containers") {}
  // Builds the widget in whatever group is current. A container made here is left open and becomes
  // the current group itself, so the caller must end it. A null caption is passed on as an empty
  // text.
  osg_handle make(int code, int x, int y, int w, int h, const char *caption = nullptr) {
    osg_handle handle{};
    const Text text(caption ? caption : "");
    Widget(&handle, code, x, y, w, h, text, nullptr, nullptr, 0);
    return handle;
  }
};

TEST_F(Containers, ContainerIsTheCurrentGroupUntilItsEnd) {
  for (int code : {T_Container, T_Container_Scroll, T_Container_Tab}) {
    SCOPED_TRACE(code);
    const osg_handle box = make(code, 10, 10, 200, 150);
    // No begin call is needed before this: creating the container has already made it current.
    const osg_handle inside = make(T_Button, 20, 40, 60, 25);
    EXPECT_EQ(widget(inside)->parent(), group(box));
    container_end(&box);
    EXPECT_EQ(Fl_Group::current(), win());
    const osg_handle outside = make(T_Button, 20, 200, 60, 25);
    EXPECT_EQ(widget(outside)->parent(), win());
    container_begin(&box);
    EXPECT_EQ(Fl_Group::current(), group(box));
    const osg_handle again = make(T_Button, 100, 40, 60, 25);
    EXPECT_EQ(widget(again)->parent(), group(box));
    // Closes the container a second time, or the one made for the next code would be built inside
    // it.
    container_end(&box);
  }
}

TEST_F(Containers, BeginAndEndServeOnlyTheirCodes) {
  const osg_handle page = make(T_Tabs, 10, 10, 100, 100);
  // Closed through FLTK directly, so that the setup does not lean on the calls under test.
  group(page)->end();
  const osg_handle button = make(T_Button, 10, 150, 50, 20);
  const osg_handle box = make(T_Container, 150, 10, 100, 100);
  group(box)->end();
  osg_handle buffer{};
  Buffer(&buffer, nullptr); test::keep(buffer);
  // The second handle has a valid container code but no object, so a check of the code alone would
  // let it through.
  const osg_handle empty{}, dead{nullptr, T_Container, 0};
  // The sweeps below compare against the host window, which means something only if it is current
  // at the start.
  ASSERT_EQ(Fl_Group::current(), win());
  // A page is opened by tabs_begin, not container_begin; a container not by tabs_begin.
  for (const osg_handle *h : Handles{&page, &button, &buffer, &empty, &dead, nullptr}) {
    container_begin(h);
    container_end(h);
    EXPECT_EQ(Fl_Group::current(), win());
  }
  for (const osg_handle *h : Handles{&box, &button, &buffer, &empty, nullptr}) {
    tabs_begin(h);
    tabs_end(h);
    EXPECT_EQ(Fl_Group::current(), win());
  }
  tabs_begin(&page);
  EXPECT_EQ(Fl_Group::current(), group(page));
  // Shows that the page is really open for new widgets and not merely reported as current.
  const osg_handle on_page = make(T_Button, 20, 20, 50, 20);
  EXPECT_EQ(widget(on_page)->parent(), group(page));
  tabs_end(&page);
  EXPECT_EQ(Fl_Group::current(), win());
}

TEST_F(Containers, BarsAreANoOpOnAPlainContainer) {
  const osg_handle box = make(T_Container, 10, 10, 100, 100);
  // At 300 by 300 in a group of 100 by 100 it would need both bars if the group could scroll.
  make(T_Button, 10, 10, 300, 300);  // larger than the group
  container_end(&box);
  const int children = group(box)->children();
  // Taken before the calls, so that the bar type passed below can be seen not to have reached the
  // group.
  const uchar type = widget(box)->type();
  container_bars(&box, 3 + 4, FL_ALIGN_LEFT | FL_ALIGN_TOP);
  container_scroll(&box, 50, 50);
  EXPECT_EQ(group(box)->children(), children);
  EXPECT_EQ(widget(box)->type(), type);
  // Had the scroll by 50 been applied, the child would now be at 10 - 50 = -40.
  EXPECT_EQ(group(box)->child(0)->x(), 10);
  EXPECT_EQ(group(box)->child(0)->y(), 10);
  const osg_handle empty{};
  container_bars(&empty, 3, 0);
  container_bars(nullptr, 3, 0);
  container_scroll(&empty, 1, 1);
  container_scroll(nullptr, 1, 1);
}

// Bars shown once the scroll area is drawn, and where its vertical bar's
// alignment puts them.
TEST_F(Containers, BarsOfAScrollArea) {
  struct Case {
    unsigned char type;
    int align;
    // The last two are looked at only when the bar they describe is expected to be visible.
    bool vertical, horizontal, left, top;
  };
  const Case cases[] = {
      {0, 0, false, false, false, false},               // no bars
      {1, 0, false, true, false, false},                // horizontal
      {2, 0, true, false, false, false},                // vertical
      {3, 0, true, true, false, false},                 // both, right and bottom
      {3, FL_ALIGN_LEFT, true, true, true, false},      // vertical bar on the left
      {3, FL_ALIGN_TOP, true, true, false, true},       // horizontal bar on top
      {3 + 4, FL_ALIGN_LEFT | FL_ALIGN_TOP, true, true, true, true},
  };
  const osg_handle scroll = make(T_Container_Scroll, 20, 20, 200, 150);
  make(T_Button, 20, 20, 500, 400);  // larger than the area both ways
  container_end(&scroll);
  auto *s = static_cast<Fl_Scroll *>(scroll.object);
  // FLTK decides whether the bars are visible while it draws the scroll area, so the window has to
  // be on screen first.
  test::show_and_wait(win());
  for (const Case &c : cases) {
    // Packs both inputs into one number for the failure message: type 3 with FL_ALIGN_LEFT, which
    // is 4, reads 304.
    SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.align);
    container_bars(&scroll, c.type, c.align);
    EXPECT_EQ(s->type(), c.type);
    EXPECT_EQ(static_cast<int>(s->scrollbar.align()), c.align);
    // Waits for the redraw that applies the new type. Before it the bars still have the visibility
    // of the previous case.
    ASSERT_TRUE(test::pump_until([&] { return !win()->damage(); }));
    EXPECT_EQ(s->scrollbar.visible() != 0, c.vertical);
    EXPECT_EQ(s->hscrollbar.visible() != 0, c.horizontal);
    if (c.vertical) {
      // The middle of the area is at 20 + 200 / 2 = 120, so a bar that starts before 120 is on the
      // left.
      EXPECT_EQ(s->scrollbar.x() < s->x() + s->w() / 2, c.left);
    }
    if (c.horizontal) {
      // Here the middle is at 20 + 150 / 2 = 95, and a bar that starts above it is on top.
      EXPECT_EQ(s->hscrollbar.y() < s->y() + s->h() / 2, c.top);
    }
  }
  // From FL_WINDOW up FLTK would take the area for a window: refused.
  container_bars(&scroll, 0xF0, 0);
  // 7 is the 3 + 4 of the last case, so the refused call has left the earlier type in place.
  EXPECT_EQ(s->type(), 7);
  container_bars(&scroll, 0xFF, 0);
  EXPECT_EQ(s->type(), 7);
  test::settle();
}

TEST_F(Containers, ScrollToAPosition) {
  const osg_handle scroll = make(T_Container_Scroll, 20, 20, 200, 150);
  const osg_handle big = make(T_Button, 20, 20, 500, 400);
  container_end(&scroll);
  auto *s = static_cast<Fl_Scroll *>(scroll.object);
  container_scroll(&scroll, 40, 30);
  EXPECT_EQ(s->xposition(), 40);
  EXPECT_EQ(s->yposition(), 30);
  // FLTK scrolls by moving the children: the button goes from 20, 20 to -20, -10, even though the
  // window has not been shown yet.
  EXPECT_EQ(widget(big)->x(), 20 - 40);
  EXPECT_EQ(widget(big)->y(), 20 - 30);
  test::show_and_wait(win());
  // The position is absolute. Added to the earlier 40, 30 this would give 40, 130, but 0, 100 is
  // expected.
  container_scroll(&scroll, 0, 100);
  EXPECT_EQ(s->xposition(), 0);
  EXPECT_EQ(s->yposition(), 100);
}

class TabGroup : public Containers {
 protected:
  // A tab group with two pages, one button on each, built as a client does.
  void SetUp() override {
    // The override hides the inherited setup, so it has to be called by hand, and before any
    // widget is made.
    Containers::SetUp();
    tabs_ = make(T_Container_Tab, 10, 10, 300, 200);
    // The group is already current after its creation; opening it once more changes nothing.
    container_begin(&tabs_);
    // The page starts 25 pixels below the top of the tab group and ends at its lower edge, 35 +
    // 175 = 10 + 200. FLTK draws the headers in the strip left free.
    first_ = make(T_Tabs, 10, 35, 300, 175, "First");
    tabs_begin(&first_);
    on_first_ = make(T_Button, 20, 50, 80, 25, "one");
    // Makes the tab group current again. Without it the second page would become a child of the
    // first.
    tabs_end(&first_);
    second_ = make(T_Tabs, 10, 35, 300, 175, "Second page");
    tabs_begin(&second_);
    on_second_ = make(T_Button, 20, 50, 80, 25, "two");
    tabs_end(&second_);
    container_end(&tabs_);
  }
  Fl_Tabs *tabs() const { return static_cast<Fl_Tabs *>(tabs_.object); }
  // A point on the header of a page, found through FLTK's own hit test.
  bool header_point(const osg_handle &page, int *x, int *y) const {
    // Probes the 25 pixel header strip every 4 pixels and stops at the first hit. That hit can lie
    // right at the edge of a header, so the point returned is moved 4 pixels further in. When
    // nothing is found, x and y are left as they were.
    for (int yy = tabs()->y() + 2; yy < tabs()->y() + 25; yy += 4)
      for (int xx = tabs()->x() + 2; xx < tabs()->x() + tabs()->w(); xx += 4)
        if (tabs()->which(xx, yy) == widget(page)) {
          *x = xx + 4;
          *y = yy + 4;
          return true;
        }
    return false;
  }
  osg_handle tabs_{}, first_{}, second_{}, on_first_{}, on_second_{};
};

TEST_F(TabGroup, BuiltWithTwoPages) {
  EXPECT_EQ(Fl_Group::current(), win());
  ASSERT_EQ(tabs()->children(), 2);
  EXPECT_EQ(tabs()->child(0), widget(first_));
  EXPECT_EQ(tabs()->child(1), widget(second_));
  EXPECT_EQ(widget(on_first_)->parent(), group(first_));
  EXPECT_EQ(widget(on_second_)->parent(), group(second_));
  // No page has been chosen yet; FLTK then takes the first visible child.
  EXPECT_EQ(tabs()->value(), widget(first_));
}

TEST_F(TabGroup, SwitchedByTabsSetAndByAClickOnAHeader) {
  test::show_and_wait(win());
  // Switching hides the page and not the button on it, so visibility is asked for with the parents
  // included.
  EXPECT_TRUE(widget(on_first_)->visible_r());
  EXPECT_FALSE(widget(on_second_)->visible_r());

  tabs_set(&tabs_, &second_);
  EXPECT_EQ(tabs()->value(), widget(second_));
  EXPECT_TRUE(widget(on_second_)->visible_r());
  EXPECT_FALSE(widget(on_first_)->visible_r());
  test::settle();

  int x = 0, y = 0;
  ASSERT_TRUE(header_point(first_, &x, &y));
  test::click(win(), x, y);
  // The click may take effect only when events are processed, so the test runs the event loop
  // until the page changes, for at most 3 seconds.
  EXPECT_TRUE(test::pump_until([&] { return tabs()->value() == widget(first_); }, 3.0));
  EXPECT_TRUE(widget(on_first_)->visible_r());
  EXPECT_FALSE(widget(on_second_)->visible_r());

  ASSERT_TRUE(header_point(second_, &x, &y));
  test::click(win(), x, y);
  EXPECT_TRUE(test::pump_until([&] { return tabs()->value() == widget(second_); }, 3.0));
}

TEST_F(TabGroup, TabsSetRefusesWhatIsNotOneOfItsPages) {
  // Moves away from the default first page, so that a call which wrongly chose the first one would
  // show.
  tabs_set(&tabs_, &second_);
  // Has the right code for a page, but its parent is the window and not the tab group.
  const osg_handle stranger = make(T_Tabs, 10, 220, 100, 50, "elsewhere");
  group(stranger)->end();
  osg_handle buffer{};
  Buffer(&buffer, nullptr); test::keep(buffer);
  const osg_handle empty{};
  // The button is inside the tab group but one level too deep, and the group is not a page of
  // itself.
  for (const osg_handle *page : Handles{&stranger, &on_first_, &tabs_, &buffer, &empty, nullptr}) {
    tabs_set(&tabs_, page);
    EXPECT_EQ(tabs()->value(), widget(second_));
  }
  // Only a tab group chooses pages.
  const osg_handle box = make(T_Container, 150, 220, 100, 50);
  group(box)->end();
  for (const osg_handle *h : Handles{&box, &first_, &empty, nullptr}) {
    // The page is a valid one here, so only the first handle gives a reason to refuse.
    tabs_set(h, &first_);
    EXPECT_EQ(tabs()->value(), widget(second_));
  }
}

}  // namespace
