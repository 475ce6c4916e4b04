// Widgets at the edges of their life: client code that runs while a widget is
// destroyed, forms inside containers that belong to no window, help pages
// whose images the link callback refuses, the classes' own event handling
// asked for outside a hook, and the creators' timers of deleted widgets.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Help_View.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ostrelgui.h"
#include "support.h"

using test::Text;

namespace {

const std::string kImage = std::string(OSG_TEST_SOURCE_DIR) + "/tests/ostrelgui/fixtures/images/rgb.png";

// The link callback goes to Widget as the ordinary callback type.
osg_callback as_callback(osg_link_callback f) {
  return reinterpret_cast<osg_callback>(reinterpret_cast<void (*)()>(f));
}

Fl_Widget *widget(const osg_handle &h) { return static_cast<Fl_Widget *>(h.object); }
Fl_Window *window(const osg_handle &h) { return static_cast<Fl_Window *>(h.object); }

// Closes whatever group a previous test left open: the next widget belongs
// to no window.
void no_group_open() { Fl_Group::current(nullptr); }

// ---- Client code that runs while a widget is destroyed ----------------------

// What the client does, once, from the first callback that runs while the
// deletion is under way.
std::function<void()> g_during_deletion;
void run_during_deletion() {
  if (!g_during_deletion) return;
  auto act = std::move(g_during_deletion);
  g_during_deletion = nullptr;
  act();
}

int g_link_calls = 0;
const char *link_then_act(void *, const char *uri) {
  ++g_link_calls;
  run_during_deletion();
  return uri;
}

int hook_then_act(void *, int event) {
  if (event == FL_HIDE) run_during_deletion();
  return 0;
}

osg_handle *g_timer_victim = nullptr;
void delete_from_timer(void *) {
  if (g_timer_victim) widget_delete(g_timer_victim);
}

void delete_viewer(void *, void *);

// A window with a help viewer that shows an image (so that its destruction
// asks the link callback about it), an extended button whose hook sees the
// window hidden, and two widgets to delete meanwhile.
class DeletionUnderWay : public ::testing::Test {
 public:
  void SetUp() override {
    no_group_open();
    g_link_calls = 0;
    current_ = this;
    Widget(&window_, T_Form, 40, 40, 360, 300, Text("deletion"), nullptr, nullptr, 0);
    Widget(&viewer_, T_HViewer, 10, 10, 200, 200, nullptr, as_callback(link_then_act), nullptr, 0);
    text(&viewer_, Text("<p>page</p><img src=\"" + kImage + "\" width=\"20\" height=\"20\">"));
    Widget(&button_, T_Button, 220, 10, 100, 30, Text("delete"), delete_viewer, nullptr, 0);
    xWidget(&hooked_, T_Button, 220, 50, 100, 30, Text("hooked"), hook_then_act, nullptr, 0);
    Widget(&victim_, T_Button, 220, 90, 100, 30, Text("victim"), nullptr, nullptr, 0);
    Widget(&other_victim_, T_Edit, 220, 130, 100, 30, nullptr, nullptr, nullptr, 0);
    form_end(&window_);
    for (osg_handle *h : {&window_, &viewer_, &hooked_, &victim_, &other_victim_})
      alive_.push_back(std::make_unique<Fl_Widget_Tracker>(widget(*h)));
    ASSERT_GT(g_link_calls, 0) << "the viewer never asked about its image";
  }
  void TearDown() override {
    g_during_deletion = nullptr;
    g_timer_victim = nullptr;
    Fl::remove_timeout(delete_from_timer);
    if (window_.object) widget_delete(&window_);
    test::pump_for(0.05);
    current_ = nullptr;
  }
  bool destroyed(int i) const { return alive_[static_cast<size_t>(i)]->deleted(); }
  enum { kWindow, kViewer, kHooked, kVictim, kOtherVictim };

  static DeletionUnderWay *current_;
  osg_handle window_{}, viewer_{}, button_{}, hooked_{}, victim_{}, other_victim_{};
  std::vector<std::unique_ptr<Fl_Widget_Tracker>> alive_;
};
DeletionUnderWay *DeletionUnderWay::current_ = nullptr;

void delete_viewer(void *, void *) { widget_delete(&DeletionUnderWay::current_->viewer_); }

// What a link callback does if it is asked while the viewer is destroyed:
// FLTK asks about the page's images when it releases them.
struct DuringDeletion {
  const char *name;
  std::function<void(DeletionUnderWay *)> act;
};

const DuringDeletion kLinkActs[] = {
    {"deletes_another_widget", [](DeletionUnderWay *t) { widget_delete(&t->victim_); }},
    {"deletes_the_viewer_again",
     [](DeletionUnderWay *t) {
       osg_handle copy = t->viewer_;
       widget_delete(&copy);
     }},
    {"waits_in_a_dialog_while_a_timer_deletes",
     [](DeletionUnderWay *t) {
       g_timer_victim = &t->other_victim_;
       Fl::add_timeout(0.0, delete_from_timer);
       widget_delete(&t->victim_);
       test::AnswerNextDialog answer([](Fl_Window *d) { test::dialog_keys(d, "Escape"); });
       message(Text("during the deletion"));
     }},
};

// The viewer gives back its images with the answers it got when it laid the
// page out: it does not ask again while it is destroyed, and the rest of the
// window stays as it was.
class LinkDuringDeletion : public DeletionUnderWay, public ::testing::WithParamInterface<DuringDeletion> {
 protected:
  void check_outcome() {
    EXPECT_TRUE(test::pump_until([this] { return destroyed(kViewer); }, 3.0)) << "viewer never destroyed";
    EXPECT_TRUE(g_during_deletion) << "the viewer asked its link callback while destroyed";
    EXPECT_EQ(window(window_)->children(), 4);
    test::settle();  // the window still draws
  }
};

TEST_P(LinkDuringDeletion, OutsideEvents) {
  g_during_deletion = [this] { GetParam().act(this); };
  widget_delete(&viewer_);
  EXPECT_EQ(viewer_.object, nullptr);
  check_outcome();
}

TEST_P(LinkDuringDeletion, FromACallbackUnderAClick) {
  test::show_and_wait(window(window_));
  g_during_deletion = [this] { GetParam().act(this); };
  auto *b = widget(button_);
  test::click(window(window_), b->x() + 10, b->y() + 10);
  check_outcome();
}

INSTANTIATE_TEST_SUITE_P(Acts, LinkDuringDeletion, ::testing::ValuesIn(kLinkActs),
                         [](const ::testing::TestParamInfo<DuringDeletion> &i) { return std::string(i.param.name); });

// An event hook sees its window hidden by widget_delete of that window and
// deletes from there: the window again and another widget.
TEST_F(DeletionUnderWay, HookOfAChildDeletesTheWindowAgain) {
  test::show_and_wait(window(window_));
  g_during_deletion = [this] {
    osg_handle copy = window_;
    widget_delete(&copy);
    widget_delete(&victim_);
  };
  widget_delete(&window_);
  EXPECT_FALSE(g_during_deletion) << "the hook saw no hide";
  EXPECT_TRUE(destroyed(kWindow));
  EXPECT_TRUE(destroyed(kVictim));
}

// A field with typed text loses the focus when the group around it is hidden
// for its deletion, and its callback runs then: it deletes the group again
// and a widget outside it.
osg_handle g_group{}, g_outside{};
void field_changed(void *, void *) {
  osg_handle copy = g_group;
  widget_delete(&copy);
  widget_delete(&g_outside);
}

class UnfocusDuringDeletion : public test::HostWindow {
 protected:
  UnfocusDuringDeletion() : HostWindow(80, 80, 300, 200, "unfocus") {}
};

TEST_F(UnfocusDuringDeletion, CallbackOfAFieldInTheDeletedGroup) {
  osg_handle field{};
  Widget(&g_group, T_Container, 10, 10, 200, 100, nullptr, nullptr, nullptr, 0);
  Widget(&field, T_Edit, 20, 20, 150, 30, nullptr, field_changed, nullptr, 0);
  container_end(&g_group);
  Widget(&g_outside, T_Button, 10, 150, 100, 30, Text("outside"), nullptr, nullptr, 0);
  form_end(&window_);
  Fl_Widget_Tracker group_alive(widget(g_group)), outside_alive(widget(g_outside));
  test::show_and_wait(win());
  test::click(win(), 60, 35);
  test::type_text("abc");
  ASSERT_TRUE(test::pump_until([&] { return test::str(__get_text__(&field)) == "abc"; }));
  widget_delete(&g_group);
  EXPECT_TRUE(group_alive.deleted());
  EXPECT_TRUE(test::pump_until([&] { return outside_alive.deleted(); }, 3.0)) << "the callback never ran";
  test::settle();
}

// From outside any event, a call that takes the focus from a field whose
// text changed: the field runs its callback from inside FLTK's work (the
// hand-over of the focus walks up from the field, a group hiding walks its
// children, once the callback returns). The callback deletes the tab group
// the field is in; FLTK finishes its work on live widgets, and the group is
// destroyed after it.
osg_handle g_around{};
void delete_around(void *, void *) { widget_delete(&g_around); }

struct FocusTaker {
  const char *name;
  void (*take)(osg_handle *window, osg_handle *tabs, osg_handle *other_page, osg_handle *next);
};

const FocusTaker kFocusTakers[] = {
    {"set_focus", [](osg_handle *, osg_handle *, osg_handle *, osg_handle *n) { set_focus(n); }},
    {"hide_group", [](osg_handle *, osg_handle *t, osg_handle *, osg_handle *) { hide(t); }},
    {"hide_window", [](osg_handle *w, osg_handle *, osg_handle *, osg_handle *) { hide(w); }},
    {"tabs_set", [](osg_handle *, osg_handle *t, osg_handle *p, osg_handle *) { tabs_set(t, p); }},
};

class FocusTakenOutsideEvents : public ::testing::TestWithParam<FocusTaker> {};

TEST_P(FocusTakenOutsideEvents, CallbackDeletesTheGroupOfTheField) {
  no_group_open();
  osg_handle win{}, page{}, field{}, other_page{}, next{};
  Widget(&win, T_Form, 80, 80, 300, 240, Text("focus"), nullptr, nullptr, 0);
  Widget(&g_around, T_Container_Tab, 10, 10, 250, 120, nullptr, nullptr, nullptr, 0);
  Widget(&page, T_Tabs, 10, 35, 250, 95, Text("one"), nullptr, nullptr, 0);
  tabs_begin(&page);
  Widget(&field, T_Edit, 20, 50, 150, 30, nullptr, delete_around, nullptr, 0);
  tabs_end(&page);
  Widget(&other_page, T_Tabs, 10, 35, 250, 95, Text("two"), nullptr, nullptr, 0);
  tabs_begin(&other_page);
  tabs_end(&other_page);
  container_end(&g_around);
  Widget(&next, T_Edit, 20, 160, 150, 30, nullptr, nullptr, nullptr, 0);
  form_end(&win);
  osg_handle tabs = g_around;
  Fl_Widget_Tracker tabs_alive(widget(g_around));
  tabs_set(&tabs, &page);
  test::show_and_wait(window(win));
  set_focus(&field);
  ASSERT_EQ(Fl::focus(), widget(field));
  text_replace(&field, 0, 0, Text("abc"));
  GetParam().take(&win, &tabs, &other_page, &next);
  EXPECT_EQ(g_around.object, nullptr) << "the callback never ran";
  EXPECT_TRUE(test::pump_until([&] { return tabs_alive.deleted(); }, 3.0));
  widget_delete(&win);
  test::settle();
}

INSTANTIATE_TEST_SUITE_P(Calls, FocusTakenOutsideEvents, ::testing::ValuesIn(kFocusTakers),
                         [](const auto &info) { return std::string(info.param.name); });

// The same through a tree that hides the widget of an item: a container
// holding the field, whose callback deletes the container.
struct TreeFocusTaker {
  const char *name;
  void (*take)(osg_handle *tree);
};

const TreeFocusTaker kTreeFocusTakers[] = {
    {"tree_close", [](osg_handle *t) { tree_close(t, Text("a")); }},
    {"tree_clear", [](osg_handle *t) { tree_clear(t); }},
    {"tree_item_delete", [](osg_handle *t) { tree_item_delete(t, 1); }},
};

class FocusTakenByATree : public ::testing::TestWithParam<TreeFocusTaker> {};

TEST_P(FocusTakenByATree, CallbackDeletesTheItemsWidget) {
  no_group_open();
  osg_handle field{};
  Widget(&g_around, T_Container, 0, 0, 200, 40, nullptr, nullptr, nullptr, 0);
  Widget(&field, T_Edit, 5, 5, 150, 30, nullptr, delete_around, nullptr, 0);
  container_end(&g_around);
  osg_handle win{}, tree{};
  Widget(&win, T_Form, 80, 80, 300, 300, Text("tree"), nullptr, nullptr, 0);
  Widget(&tree, T_TreeView, 0, 0, 300, 300, nullptr, nullptr, nullptr, 0);
  form_end(&win);
  tree_item_add(&tree, Text("a/field"), &g_around, nullptr);
  Fl_Widget_Tracker around_alive(widget(g_around));
  test::show_and_wait(window(win));
  set_focus(&field);
  ASSERT_EQ(Fl::focus(), widget(field));
  text_replace(&field, 0, 0, Text("abc"));
  GetParam().take(&tree);
  EXPECT_EQ(g_around.object, nullptr) << "the callback never ran";
  EXPECT_TRUE(test::pump_until([&] { return around_alive.deleted(); }, 3.0));
  widget_delete(&win);
  test::settle();
}

INSTANTIATE_TEST_SUITE_P(Calls, FocusTakenByATree, ::testing::ValuesIn(kTreeFocusTakers),
                         [](const auto &info) { return std::string(info.param.name); });

// The hook waits in a dialog meanwhile, and a timer deletes a sibling of the
// hooked widget, which FLTK's hiding of the window is still walking over.
TEST_F(DeletionUnderWay, HookOfAChildWaitsInADialogWhileATimerDeletes) {
  test::show_and_wait(window(window_));
  g_during_deletion = [this] {
    g_timer_victim = &other_victim_;
    Fl::add_timeout(0.0, delete_from_timer);
    test::AnswerNextDialog answer([](Fl_Window *d) { test::dialog_keys(d, "Escape"); });
    message(Text("during the deletion"));
  };
  widget_delete(&window_);
  EXPECT_FALSE(g_during_deletion) << "the hook saw no hide";
  EXPECT_TRUE(destroyed(kWindow));
  EXPECT_TRUE(destroyed(kOtherVictim));
}

// ---- A form inside a container that belongs to no window --------------------

// A container created with no group open, a form inside it, a button in the
// form; a tree in a shown window to give the form (or its container) to.
class FormOutsideWindows : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    no_group_open();
    Widget(&container_, GetParam(), 0, 0, 300, 300, nullptr, nullptr, nullptr, 0);
    Widget(&form_, T_Form, 10, 10, 200, 200, Text("inner"), nullptr, nullptr, 0);
    Widget(&button_, T_Button, 10, 10, 80, 30, Text("b"), nullptr, nullptr, 0);
    form_end(&form_);
    container_end(&container_);
    Widget(&host_, T_Form, 50, 50, 400, 400, Text("host"), nullptr, nullptr, 0);
    Widget(&tree_, T_TreeView, 0, 0, 400, 400, nullptr, nullptr, nullptr, 0);
    form_end(&host_);
    test::show_and_wait(window(host_));
    form_alive_ = std::make_unique<Fl_Widget_Tracker>(widget(form_));
    ASSERT_EQ(window(form_)->parent(), widget(container_));
    ASSERT_EQ(widget(container_)->parent(), nullptr);
  }
  void TearDown() override {
    if (container_.object && !widget(container_)->parent()) widget_delete(&container_);
    widget_delete(&host_);
  }
  osg_handle container_{}, form_{}, button_{}, host_{}, tree_{};
  std::unique_ptr<Fl_Widget_Tracker> form_alive_;
};

struct FormCall {
  const char *name;
  std::function<void(osg_handle *form, osg_handle *button, osg_handle *tree)> call;
};

const FormCall kFormCalls[] = {
    {"show", [](osg_handle *f, osg_handle *, osg_handle *) { show(f); }},
    {"start", [](osg_handle *f, osg_handle *, osg_handle *) { start(f); }},
    {"form_iconize", [](osg_handle *f, osg_handle *, osg_handle *) { form_iconize(f); }},
    {"set_focus_on_it", [](osg_handle *f, osg_handle *, osg_handle *) { set_focus(f); }},
    {"set_focus_inside", [](osg_handle *, osg_handle *b, osg_handle *) { set_focus(b); }},
    {"widget_draw", [](osg_handle *f, osg_handle *b, osg_handle *) {
       widget_draw(f);
       widget_draw(b);
     }},
    {"widget_save_img", [](osg_handle *f, osg_handle *b, osg_handle *) {
       test::TempDir dir;
       widget_save_img(f, Text(dir.path() + "/f.png"));
       widget_save_img(b, Text(dir.path() + "/b.png"));
     }},
    {"handle_base", [](osg_handle *f, osg_handle *b, osg_handle *) {
       for (int e = FL_NO_EVENT; e <= FL_DND_RELEASE; ++e) {
         const bool own = e == FL_SHOW || e == FL_HIDE;  // still handled, answered as FLTK does
         EXPECT_TRUE(fl_handle_base(f, e) == 0 || own) << e;
         EXPECT_TRUE(fl_handle_base(b, e) == 0 || own) << e;
       }
     }},
    {"widget_delete", [](osg_handle *f, osg_handle *, osg_handle *) { widget_delete(f); }},
    {"tree_item_add_then_delete", [](osg_handle *f, osg_handle *, osg_handle *t) {
       tree_item_add(t, Text("form"), f, nullptr);
       test::settle();
       widget_delete(f);
       test::settle();
     }},
    {"tree_item_add_then_tree_clear", [](osg_handle *f, osg_handle *, osg_handle *t) {
       tree_item_add(t, Text("a/form"), f, nullptr);
       tree_close(t, Text("a"));
       tree_open(t, Text("a"));
       test::settle();
       tree_clear(t);
       test::settle();
     }},
};

// Every export is sound on the form: nothing goes on the screen, start
// returns at once, deletion works.
TEST_P(FormOutsideWindows, EveryCallIsSound) {
  for (const FormCall &c : kFormCalls) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.call(&form_, &button_, &tree_);
    test::settle();
    if (!form_alive_->deleted()) {
      EXPECT_FALSE(window(form_)->shown()) << "a form outside any window went on the screen";
      hide(&form_);
    }
  }
}

// Shown (or started) before, the form waits; once its container is inside a
// shown window, show puts it on the screen.
TEST_P(FormOutsideWindows, ShowsOnceItsContainerIsInAShownWindow) {
  show(&form_);
  start(&form_);
  EXPECT_FALSE(window(form_)->shown());
  tree_item_add(&tree_, Text("holder"), &container_, nullptr);
  ASSERT_EQ(widget(container_)->window(), window(host_));
  show(&form_);
  EXPECT_TRUE(test::pump_until([this] { return test::drawn(window(form_)); }, 3.0));
  set_focus(&button_);
  test::settle();
  widget_delete(&form_);
  EXPECT_TRUE(form_alive_->deleted());
}

INSTANTIATE_TEST_SUITE_P(Containers, FormOutsideWindows, ::testing::Values(T_Container, T_Container_Scroll),
                         [](const ::testing::TestParamInfo<int> &i) {
                           return std::string(i.param == T_Container ? "group" : "scroll");
                         });

// ---- Link callbacks that answer null for an image ---------------------------

int g_answers_before_null = 0;  // answers given before every answer is null
const char *answer_then_null(void *, const char *uri) {
  if (g_answers_before_null <= 0) return nullptr;
  --g_answers_before_null;
  return uri;
}

// The viewer's picture, read back from the screen.
std::vector<unsigned char> picture(Fl_Widget *w) {
  test::settle();
  w->window()->make_current();
  std::vector<unsigned char> pixels(static_cast<size_t>(w->w() * w->h() * 3));
  fl_read_image(pixels.data(), w->x(), w->y(), w->w(), w->h());
  return pixels;
}

class NullImageAnswer : public test::HostWindow {
 protected:
  NullImageAnswer() : HostWindow(60, 60, 300, 300, "images") {}
  void SetUp() override {
    HostWindow::SetUp();
    g_answers_before_null = 0;
    Widget(&viewer_, T_HViewer, 0, 0, 300, 300, nullptr, as_callback(answer_then_null), nullptr, 0);
    form_end(&window_);
    test::show_and_wait(win());
  }
  osg_handle viewer_{};
};

// Refused from the start, at a size given or not: nothing is drawn for it,
// neither the image nor FLTK's broken-image mark, and deletion is sound.
TEST_F(NullImageAnswer, TheImageIsNotShown) {
  text(&viewer_, Text("<p>top</p>"));
  const auto without = picture(widget(viewer_));
  for (const std::string size : {"", " width=\"40\" height=\"30\""}) {
    SCOPED_TRACE(size);
    text(&viewer_, Text("<p>top</p><img src=\"" + kImage + "\"" + size + ">"));
    resize(&viewer_, 0, 0, 300, 299);
    resize(&viewer_, 0, 0, 300, 300);
    EXPECT_EQ(picture(widget(viewer_)), without);
  }
  widget_delete(&viewer_);
}

// Answered at first, refused later (the viewer lays the page out again when
// resized, and asks again when destroyed).
TEST_F(NullImageAnswer, RefusedAfterAFirstAnswer) {
  g_answers_before_null = 2;  // the library's own check and FLTK's first layout
  text(&viewer_, Text("<img src=\"" + kImage + "\"><p>below</p>"));
  test::settle();
  EXPECT_EQ(g_answers_before_null, 0);
  resize(&viewer_, 0, 0, 250, 250);
  test::settle();
  widget_delete(&viewer_);
}

// A viewer whose callback refused an image and answers it later gives back
// what it took (nothing), not a share of the image another viewer shows.
int g_refusals = 0;
const char *refuse_then_answer(void *, const char *uri) {
  if (g_refusals <= 0) return uri;
  --g_refusals;
  return nullptr;
}
const char *answer_all(void *, const char *uri) { return uri; }

TEST_F(NullImageAnswer, LaterAnswersGiveBackWhatWasTaken) {
  osg_handle shows{}, refused{};
  form_begin(&window_);
  Widget(&shows, T_HViewer, 0, 0, 150, 150, nullptr, as_callback(answer_all), nullptr, 0);
  Widget(&refused, T_HViewer, 150, 0, 150, 150, nullptr, as_callback(refuse_then_answer), nullptr, 0);
  form_end(&window_);
  const Text page("<img src=\"" + kImage + "\">");
  text(&shows, page);
  g_refusals = 2;  // the library's own check and FLTK's layout
  text(&refused, page);
  EXPECT_EQ(g_refusals, 0);
  resize(&refused, 150, 0, 140, 140);
  widget_delete(&refused);
  widget_redraw(&shows);
  test::settle();  // draws the image the first viewer still holds
  text(&shows, Text("<p>gone</p>"));
}

// A null answer for a followed link still means "stay": no error page.
TEST_F(NullImageAnswer, NullForALinkKeepsThePage) {
  const std::string page = "<a href=\"other.html\">follow me</a>";
  text(&viewer_, Text(page));
  test::settle();
  test::click(win(), 30, 15);
  test::settle();
  EXPECT_EQ(test::str(__get_text__(&viewer_)), page);
}

// ---- The class's own event handling asked for outside a hook ----------------

// Every code that fl_handle_base serves, extended, outside any window and in
// a window that is not shown: every event answers 0, but FL_SHOW and FL_HIDE,
// which FLTK sends there too (and an input field's FL_DND_LEAVE needs a
// shown window).
TEST(HandleBaseOutsideHooks, WidgetsWithoutAShownWindowAnswerZero) {
  const int codes[] = {20, 21, 22, 23, 24, 25, 30, 31, 32, 33, 34, 35, 40, 41, 50, 60, 70, 80, 81, 82, 83, 100, 110,
                       111, 112, 120, 121, 122, 160, 161, 163, 164, 190, 191, 200, 210, 211, 230, 231, 232, 300, 310,
                       430, 500};
  for (const bool in_window : {false, true}) {
    for (int code : codes) {
      SCOPED_TRACE(std::to_string(code) + (in_window ? " in a hidden window" : " without window"));
      no_group_open();
      osg_handle holder{}, h{};
      if (in_window) Widget(&holder, T_Form, 0, 0, 300, 300, nullptr, nullptr, nullptr, 0);
      xWidget(&h, code, 10, 10, 100, 60, Text("x"), [](void *, int) { return 0; }, nullptr, 0);
      if (code == T_Form || code == T_Container || code == T_Container_Scroll || code == T_Container_Tab ||
          code == T_Tabs)
        Fl_Group::current(nullptr);
      if (in_window) form_end(&holder);
      ASSERT_NE(h.object, nullptr);
      for (int e = FL_NO_EVENT; e <= FL_DND_RELEASE; ++e) {
        const int answer = fl_handle_base(&h, e);
        if (e != FL_SHOW && e != FL_HIDE) {
          EXPECT_EQ(answer, 0) << "event " << e;
        }
      }
      widget_delete(in_window ? &holder : &h);
    }
  }
}

// ---- The creators' timers of deleted widgets --------------------------------

std::vector<void *> g_timer_data;
void record_timer(void *data) { g_timer_data.push_back(data); }

constexpr double kTimer = 0.05;

struct TimerCase {
  const char *name;
  // Creates the widgets with record_timer inside the open window; returns
  // the objects whose timers must never fire, and deletes them (or their
  // parent) through delete_them.
  std::function<std::vector<void *>(osg_handle *window, std::vector<osg_handle> *cells)> create;
  bool delete_window;
};

osg_array array_of(std::vector<osg_handle> *cells, intptr_t rows, intptr_t cols) {
  cells->assign(static_cast<size_t>(rows * cols), osg_handle{});
  osg_array a{};
  a.data = a.storage = cells->data();
  a.size = static_cast<intptr_t>(cells->size() * sizeof(osg_handle));
  a.element_size = sizeof(osg_handle);
  a.dimensions = 2;
  a.dim[0] = {rows, 0, rows - 1};
  a.dim[1] = {cols, 0, cols - 1};
  return a;
}

std::vector<void *> objects(const std::vector<osg_handle> &cells) {
  std::vector<void *> o;
  for (const osg_handle &c : cells) o.push_back(c.object);
  return o;
}

const TimerCase kTimerCases[] = {
    {"widget",
     [](osg_handle *, std::vector<osg_handle> *cells) {
       cells->assign(1, osg_handle{});
       Widget(&(*cells)[0], T_Button, 0, 0, 50, 20, nullptr, nullptr, record_timer, kTimer);
       return objects(*cells);
     },
     false},
    {"extended_widget_in_a_deleted_group",
     [](osg_handle *, std::vector<osg_handle> *cells) {
       cells->assign(2, osg_handle{});
       Widget(&(*cells)[0], T_Container, 0, 0, 100, 100, nullptr, nullptr, nullptr, 0);
       xWidget(&(*cells)[1], T_Edit, 0, 0, 50, 20, nullptr, nullptr, record_timer, kTimer);
       container_end(&(*cells)[0]);
       std::vector<void *> doomed{(*cells)[1].object};
       cells->resize(1);  // deleting the group deletes the field
       return doomed;
     },
     false},
    {"matrix_cells_in_a_deleted_window",
     [](osg_handle *, std::vector<osg_handle> *cells) {
       osg_array a = array_of(cells, 2, 2);
       MatWidget(&a, T_Check, 0, 0, 40, 20, 2, 2, nullptr, record_timer, kTimer);
       return objects(*cells);
     },
     true},
    {"extended_row_cells",
     [](osg_handle *, std::vector<osg_handle> *cells) {
       osg_array a = array_of(cells, 1, 3);
       a.dimensions = 1;
       a.dim[0] = {3, 0, 2};
       xRowWidget(&a, T_Button, 0, 0, 40, 20, 2, nullptr, record_timer, kTimer);
       return objects(*cells);
     },
     false},
};

class CreatorTimers : public ::testing::TestWithParam<TimerCase> {};

TEST_P(CreatorTimers, NeverFireForADeletedWidget) {
  g_timer_data.clear();
  no_group_open();
  osg_handle window{}, survivor{};
  std::vector<osg_handle> cells;
  Widget(&window, T_Form, 0, 0, 300, 300, nullptr, nullptr, nullptr, 0);
  Widget(&survivor, T_Alpha, 200, 200, 20, 20, nullptr, nullptr, record_timer, kTimer);
  const std::vector<void *> doomed = GetParam().create(&window, &cells);
  form_end(&window);
  if (GetParam().delete_window) {
    widget_delete(&window);
  } else {
    for (osg_handle &c : cells) widget_delete(&c);
  }
  test::pump_for(kTimer * 4);
  for (void *d : g_timer_data)
    for (void *o : doomed) EXPECT_NE(d, o) << "a timer fired for a deleted widget";
  if (!GetParam().delete_window) {
    EXPECT_EQ(g_timer_data, std::vector<void *>{survivor.object});
    widget_delete(&window);
  }
}

INSTANTIATE_TEST_SUITE_P(Creators, CreatorTimers, ::testing::ValuesIn(kTimerCases),
                         [](const ::testing::TestParamInfo<TimerCase> &i) { return std::string(i.param.name); });

}  // namespace
