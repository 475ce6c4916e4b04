// The loop, windows, timers and the queries of the current event, with real X events.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>
// X headers after gtest: their macros (None, Bool) clash with its names.
#include <FL/x.H>
#include <X11/Xutil.h>

#include <string>
#include <vector>

#include "ostrelgui.h"
#include "support.h"

using test::Text;

namespace {

Fl_Double_Window *win_of(const osg_handle &h) { return static_cast<Fl_Double_Window *>(h.object); }

// What a window manager sends when the user closes a window.
void send_close(Fl_Window *win) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = fl_xid(win);
  e.xclient.message_type = XInternAtom(fl_display, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(fl_display, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(fl_display, fl_xid(win), False, NoEventMask, &e);
  XFlush(fl_display);
}

struct Window : ::testing::Test {
  void SetUp() override {
    Widget(&window, T_Form, 20, 20, 300, 200, Text("Loop test"), nullptr, nullptr, 0);
    ASSERT_NE(window.object, nullptr);
  }
  void TearDown() override {
    form_end(&window);
    delete win_of(window);
  }
  osg_handle window{};
};

TEST_F(Window, StartOnOtherCodesReturnsAtOnceShowingNothing) {
  osg_handle button{}, empty{};
  Widget(&button, T_Button, 10, 10, 50, 20, Text("b"), nullptr, nullptr, 0);
  start(&button);
  start(&empty);
  start(nullptr);
  EXPECT_FALSE(win_of(window)->shown());
  EXPECT_EQ(Fl::first_window(), nullptr);
}

TEST_F(Window, StartReturnsWhenACallbackHidesTheWindow) {
  static osg_handle *w;
  w = &window;
  test::WhenTrue shown([] { return test::drawn(win_of(*w)); }, [] { hide(w); });
  start(&window);
  EXPECT_FALSE(win_of(window)->shown());
}

TEST_F(Window, ClosingAWindowWithoutCallbackEndsTheLoop) {
  static Fl_Window *win;
  win = win_of(window);
  test::WhenTrue shown([] { return test::drawn(win); }, [] { send_close(win); });
  start(&window);
  EXPECT_FALSE(win->shown());
}

TEST_F(Window, AWindowCallbackRunsInsteadOfHiding) {
  static int closes;
  static osg_handle *w;
  closes = 0;
  w = &window;
  form_end(&window);
  delete win_of(window);
  Widget(&window, T_Form, 20, 20, 300, 200, Text("Own close"), [](void *, void *) {
    if (++closes == 2) hide(w);  // the first close is refused
  }, nullptr, 0);
  test::WhenTrue shown([] { return test::drawn(win_of(*w)); }, [] { send_close(win_of(*w)); });
  test::WhenTrue refused([] { return closes == 1; }, [] {
    EXPECT_TRUE(win_of(*w)->shown());
    send_close(win_of(*w));
  });
  start(&window);
  EXPECT_EQ(closes, 2);
}

// Escape runs the window's callback as the close button does; the event text
// tells them apart.
TEST_F(Window, EscapeRunsTheWindowCallbackWithTheEscapeCharacter) {
  static std::vector<std::string> texts;
  static osg_handle *w;
  texts.clear();
  w = &window;
  form_end(&window);
  delete win_of(window);
  Widget(&window, T_Form, 20, 20, 300, 200, Text("Escape"), [](void *, void *) {
    texts.push_back(test::str(__get_event_text__()));
    if (texts.size() == 2) hide(w);
  }, nullptr, 0);
  form_end(&window);
  test::show_and_wait(win_of(window));
  test::click(win_of(window), 150, 100);
  test::press_keys("Escape");
  ASSERT_TRUE(test::pump_until([] { return texts.size() == 1; }));
  EXPECT_TRUE(win_of(window)->shown());  // the callback replaces the default close
  send_close(win_of(window));
  start(&window);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "\x1b");
  EXPECT_EQ(texts[1], "");  // the close button: no text, whatever the last key was
}

// WM_CLASS of a shown window: its instance and class names.
std::pair<std::string, std::string> window_class(Fl_Window *win) {
  XClassHint hint{};
  if (!XGetClassHint(fl_display, fl_xid(win), &hint)) return {};
  std::pair<std::string, std::string> names(hint.res_name ? hint.res_name : "",
                                            hint.res_class ? hint.res_class : "");
  XFree(hint.res_name);
  XFree(hint.res_class);
  return names;
}

// Window managers group windows with their launcher by this class.
TEST_F(Window, AWindowsClassIsTheProgramsFileName) {
  test::show_and_wait(win_of(window));
  EXPECT_EQ(window_class(win_of(window)), std::make_pair(std::string("loop_test"),
                                                         std::string("Loop_test")));
}

TEST(WindowClass, AClassChosenThroughFltkIsKept) {
  Fl_Window::default_xclass("chosen");
  osg_handle window{};
  Widget(&window, T_Form, 20, 20, 100, 100, Text("Chosen class"), nullptr, nullptr, 0);
  form_end(&window);
  test::show_and_wait(win_of(window));
  EXPECT_EQ(window_class(win_of(window)).first, "chosen");
  delete win_of(window);
}

// Without a callback, Escape closes the window as its close button does.
TEST_F(Window, EscapeClosesAWindowWithoutCallback) {
  static Fl_Window *win;
  win = win_of(window);
  form_end(&window);
  test::show_and_wait(win);
  test::click(win, 150, 100);
  test::WhenTrue shown([] { return test::drawn(win); }, [] { test::press_keys("Escape"); });
  Fl_Timeout_Handler watchdog = [](void *) { win->hide(); };
  Fl::add_timeout(5.0, watchdog);
  start(&window);
  EXPECT_FALSE(win->shown());
  EXPECT_TRUE(Fl::has_timeout(watchdog));  // closed by Escape, not by the watchdog
  Fl::remove_timeout(watchdog);
}

// Once re-armed from its callback a timer has null data, so timer_remove with
// the widget's handle no longer finds it.
TEST_F(Window, ReArmedTimerIsNoLongerCancelledByItsHandle) {
  static int calls;
  static osg_handle box;
  static osg_timer_callback tick;
  calls = 0;
  box = {};
  tick = [](void *) {
    if (++calls == 1) {
      timer_interval(0.05, tick);
      timer_remove(&box, tick);  // too late: the re-armed timer is not the widget's
    }
  };
  Widget(&box, T_Alpha, 0, 0, 10, 10, nullptr, nullptr, tick, 0.05);
  ASSERT_TRUE(test::pump_until([] { return calls >= 2; }, 3.0));
  EXPECT_EQ(calls, 2);
}

TEST_F(Window, TimerReArmsWithNullDataAndStopsWhenNotReArmed) {
  static void *data[4];
  static int calls;
  static osg_timer_callback tick;
  static constexpr double kPeriod = 0.05;
  calls = 0;
  tick = [](void *d) {
    data[calls++] = d;
    if (calls < 3) timer_interval(kPeriod, tick);
  };
  osg_handle box{};
  Widget(&box, T_Alpha, 0, 0, 10, 10, nullptr, nullptr, tick, kPeriod);
  ASSERT_TRUE(test::pump_until([] { return calls >= 3; }, 3.0));
  test::pump_for(4 * kPeriod);  // not re-armed: no fourth call
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(data[0], box.object);
  EXPECT_EQ(data[1], nullptr);
  EXPECT_EQ(data[2], nullptr);
}

TEST_F(Window, TimerRemoveCancelsTheOneShotTimerOnly) {
  static int one_shot, rearmed;
  one_shot = rearmed = 0;
  osg_timer_callback cb = [](void *d) { (d ? one_shot : rearmed)++; };
  constexpr double kPeriod = 0.1;
  osg_handle a{}, b{};
  Widget(&a, T_Alpha, 0, 0, 10, 10, nullptr, nullptr, cb, kPeriod);
  Widget(&b, T_Alpha, 0, 0, 10, 10, nullptr, nullptr, cb, kPeriod);
  timer_interval(kPeriod, cb);  // outside a timer: counted from now, data null
  timer_remove(&a, cb);
  osg_handle empty{};
  timer_remove(&empty, cb);  // must not cancel the null-data timer
  timer_remove(nullptr, cb);
  test::pump_for(4 * kPeriod);  // every timer left has fired once, the removed one not at all
  EXPECT_EQ(one_shot, 1);  // b only
  EXPECT_EQ(rearmed, 1);
}

TEST_F(Window, MouseButtonAndPositionInsideACallback) {
  static int button, x, y;
  button = x = y = 0;
  osg_handle b{};
  Widget(&b, T_Button, 50, 60, 100, 40, Text("Click"), [](void *, void *) {
    button = mouse_button();
    x = mouse_x();
    y = mouse_y();
  }, nullptr, 0);
  form_end(&window);
  test::show_and_wait(win_of(window));
  test::click(win_of(window), 70, 75, 3);
  ASSERT_TRUE(test::pump_until([] { return button != 0; }));
  EXPECT_EQ(button, 3);
  EXPECT_EQ(x, 70);
  EXPECT_EQ(y, 75);
  test::click(win_of(window), 80, 80, 1);
  ASSERT_TRUE(test::pump_until([] { return button == 1; }));
}

TEST_F(Window, EventTextOfATypedKey) {
  static std::string record_text, caller_text;
  static int key_as_button;
  record_text.clear();
  caller_text.clear();
  osg_handle in{};
  Widget(&in, T_Edit, 10, 10, 200, 25, nullptr, [](void *, void *) {
    record_text = test::str(__get_event_text__());
    key_as_button = mouse_button();
    osg_string mine = osg_string_empty();
    event_text(&mine);
    caller_text = test::str(&mine);
    EXPECT_GE(mine.capacity, mine.length + 1);
    free(mine.data);
  }, nullptr, 0);
  static_cast<Fl_Input *>(in.object)->when(FL_WHEN_CHANGED);
  form_end(&window);
  test::show_and_wait(win_of(window));
  set_focus(&in);
  osg_handle focus = get_focus();
  EXPECT_EQ(focus.object, nullptr);  // focus is not tracked
  EXPECT_EQ(focus.type, 0);
  EXPECT_EQ(focus.extra, 0);
  test::click(win_of(window), 20, 20);
  record_text.clear();
  test::type_text("q");
  ASSERT_TRUE(test::pump_until([] { return !record_text.empty(); }));
  EXPECT_EQ(record_text, "q");
  EXPECT_EQ(caller_text, "q");
  EXPECT_EQ(key_as_button, 'q' - 0xfee8);  // after a key event: the key's number less FLTK's FL_Button
  event_text(nullptr);
}

// The modifier keys of a real key press, seen from an event hook.
TEST_F(Window, EventStateTellsTheModifiersOfAKey) {
  static std::vector<std::pair<std::string, int>> seen;  // key text and modifiers, per key
  seen.clear();
  osg_handle in{};
  xWidget(&in, T_Edit, 10, 10, 200, 25, nullptr, [](void *, int event) {
    if (event == OSG_EVENT_KEYDOWN && mouse_button() + 0xfee8 == 'c')
      seen.emplace_back(test::str(__get_event_text__()),
                        event_state() & (OSG_STATE_SHIFT | OSG_STATE_CTRL | OSG_STATE_ALT));
    return 1;  // nothing reaches the field
  }, nullptr, 0);
  form_end(&window);
  test::show_and_wait(win_of(window));
  test::click(win_of(window), 20, 20);
  set_focus(&in);
  test::press_keys("c ctrl+c ctrl+shift+c alt+c");
  ASSERT_TRUE(test::pump_until([] { return seen.size() == 4; }));
  EXPECT_EQ(seen[0], std::make_pair(std::string("c"), 0));
  EXPECT_EQ(seen[1].second, OSG_STATE_CTRL);
  EXPECT_EQ(seen[2].second, OSG_STATE_CTRL | OSG_STATE_SHIFT);  // its text is that of ctrl+c
  EXPECT_EQ(seen[2].first, seen[1].first);
  EXPECT_EQ(seen[3].second, OSG_STATE_ALT);
}

// A property of the window: its type's name and its bytes.
std::pair<std::string, std::string> text_property(Fl_Window *win, const char *name) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char *data = nullptr;
  std::pair<std::string, std::string> got;
  if (XGetWindowProperty(fl_display, fl_xid(win), XInternAtom(fl_display, name, False), 0, 4096, False,
                         AnyPropertyType, &type, &format, &count, &left, &data) == Success &&
      type != 0) {
    char *type_name = XGetAtomName(fl_display, type);
    got = {type_name, std::string(reinterpret_cast<char *>(data), count)};
    XFree(type_name);
  }
  if (data) XFree(data);
  return got;
}

// What a window manager that reads WM_NAME finds: the title, converted from
// UTF-8 as the property's type says, for a window shown by start() or show(),
// and again after its title changes.
TEST_F(Window, TheTitleReachesTheWindowManagerInUtf8) {
  const std::string latin1_title = "Calculatrice multipr\xe9" "cision";  // é as Latin-1
  caption(&window, Text("Calculatrice multiprécision"));
  form_end(&window);
  test::WhenTrue check([&] { return test::drawn(win_of(window)); }, [&] {
    test::settle();
    EXPECT_EQ(text_property(win_of(window), "WM_NAME"), std::make_pair(std::string("STRING"), latin1_title));
    EXPECT_EQ(text_property(win_of(window), "WM_ICON_NAME"),
              std::make_pair(std::string("STRING"), latin1_title));
    EXPECT_EQ(text_property(win_of(window), "_NET_WM_NAME"),
              std::make_pair(std::string("UTF8_STRING"), std::string("Calculatrice multiprécision")));
    hide(&window);
  });
  start(&window);

  // Shown again by show(), with a title that Latin-1 cannot hold: compound text,
  // which Xlib reads back as the same UTF-8.
  caption(&window, Text("Ωmega ≠ 1"));
  show(&window);
  test::show_and_wait(win_of(window));
  test::settle();
  EXPECT_EQ(text_property(win_of(window), "WM_NAME").first, "COMPOUND_TEXT");
  XTextProperty property{};
  ASSERT_TRUE(XGetWMName(fl_display, fl_xid(win_of(window)), &property));
  char **list = nullptr;
  int count = 0;
  ASSERT_EQ(Xutf8TextPropertyToTextList(fl_display, &property, &list, &count), Success);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(std::string(list[0]), "Ωmega ≠ 1");
  XFreeStringList(list);
  XFree(property.value);

  caption(&window, Text("Résultat"));  // a new title while shown
  test::settle();
  EXPECT_EQ(text_property(win_of(window), "WM_NAME"),
            std::make_pair(std::string("STRING"), std::string("R\xe9sultat")));
}

// Text pasted from another client arrives in data that FLTK frees once the
// paste is handled, leaving its event text pointing there.
TEST_F(Window, EventTextOfAPasteIsReadWhileThePasteIsHandled) {
  static std::string during_paste;
  during_paste.clear();
  osg_handle in{};
  xWidget(&in, T_Edit, 10, 10, 200, 25, nullptr, [](void *w, int event) {
    if (event == OSG_EVENT_PASTE) during_paste = test::str(__get_event_text__());
    osg_handle self{w, T_Edit, 0};
    return fl_handle_base(&self, event);
  }, nullptr, 0);
  form_end(&window);
  test::show_and_wait(win_of(window));
  test::click(win_of(window), 20, 20);
  test::write_clipboard("from another client");
  test::press_keys("ctrl+v");
  ASSERT_TRUE(test::pump_until([] { return !during_paste.empty(); }));
  EXPECT_EQ(during_paste, "from another client");
  EXPECT_EQ(test::str(__get_text__(&in)), "from another client");
  test::settle();
  EXPECT_EQ(test::str(__get_event_text__()), "");  // the pasted data is gone
  osg_string mine = osg_string_empty();
  event_text(&mine);
  EXPECT_EQ(test::str(&mine), "");
  free(mine.data);
}

TEST_F(Window, MinimumSizeReachesTheWindowManagerHints) {
  form_minsize(&window, 300, 200);
  form_end(&window);
  test::show_and_wait(win_of(window));
  XSizeHints hints{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(fl_display, fl_xid(win_of(window)), &hints, &supplied));
  ASSERT_TRUE(hints.flags & PMinSize);
  EXPECT_EQ(hints.min_width, 300);
  EXPECT_EQ(hints.min_height, 200);
  // No upper limit: FLTK leaves PMaxSize out (or sets it to the screen's maximum).
  if (hints.flags & PMaxSize) {
    EXPECT_GT(hints.max_width, 10000);
  }
}

TEST_F(Window, ModalAndNonModal) {
  form_setmodal(&window, 1);
  EXPECT_TRUE(win_of(window)->modal());
  form_setmodal(&window, 0);  // after 1: no longer modal
  EXPECT_FALSE(win_of(window)->modal());
  EXPECT_TRUE(win_of(window)->non_modal());
  form_setmodal(&window, 1);
  EXPECT_TRUE(win_of(window)->modal());
}

TEST_F(Window, BeginAndEndDecideTheParent) {
  form_end(&window);
  osg_handle outside{};
  Widget(&outside, T_Button, 0, 0, 10, 10, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(static_cast<Fl_Widget *>(outside.object)->parent(), nullptr);
  form_begin(&window);
  osg_handle inside{};
  Widget(&inside, T_Button, 0, 0, 10, 10, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(static_cast<Fl_Widget *>(inside.object)->parent(), window.object);
  delete static_cast<Fl_Widget *>(outside.object);
}

TEST_F(Window, DrawingCallsAreSafeBeforeAndAfterShow) {
  static int draws;
  draws = 0;
  osg_draw_routine routine = [](void *) { ++draws; };
  osg_handle canvas{};
  Widget(&canvas, T_Canvas, 0, 0, 100, 100, nullptr,
         reinterpret_cast<osg_callback>(reinterpret_cast<void (*)()>(routine)), nullptr, 0);
  widget_draw(&canvas);  // not shown: nothing to draw into
  EXPECT_EQ(draws, 0);
  form_end(&window);
  test::show_and_wait(win_of(window));
  const int shown_draws = draws;
  EXPECT_GT(shown_draws, 0);
  widget_draw(&canvas);
  EXPECT_EQ(draws, shown_draws + 1);
  widget_redraw(&canvas);
  flush();
  EXPECT_EQ(draws, shown_draws + 2);
  redraw();
  flush();
  EXPECT_EQ(draws, shown_draws + 3);
  form_iconize(&window);
  test::settle();
}

TEST(EmptyHandles, LoopFunctionsDoNothing) {
  osg_handle empty{};
  osg_handle stale{nullptr, T_Form, 0};
  const osg_handle *handles[] = {nullptr, &empty, &stale};
  for (const osg_handle *h : handles) {
    start(h);
    form_begin(h);
    form_end(h);
    form_minsize(h, 1, 1);
    form_iconize(h);
    form_setmodal(h, 1);
    set_focus(h);
    widget_draw(h);
    widget_redraw(h);
    EXPECT_EQ(fl_handle_base(h, FL_PUSH), 0);
  }
  timer_interval(0.1, nullptr);
}

}  // namespace
