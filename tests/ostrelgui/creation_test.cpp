// Creation by type code: the class behind each handle, its settings, names and result records.
// gtest before FLTK: Fl_Help_View.H brings in X headers whose macros clash with gtest.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Chart.H>
#include <FL/Fl_Check_Browser.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Color_Chooser.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Help_View.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Hor_Nice_Slider.H>
#include <FL/Fl_Hor_Slider.H>
#include <FL/Fl_Hor_Value_Slider.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Multi_Browser.H>
#include <FL/Fl_Multiline_Input.H>
#include <FL/Fl_Multiline_Output.H>
#include <FL/Fl_Nice_Slider.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Radio_Button.H>
#include <FL/Fl_Radio_Light_Button.H>
#include <FL/Fl_Radio_Round_Button.H>
#include <FL/Fl_Repeat_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Spinner.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Editor.H>
#include <FL/Fl_Toggle_Button.H>
#include <FL/Fl_Tree.H>
#include <FL/Fl_Value_Slider.H>

#include <climits>
#include <memory>
#include <typeinfo>

#include "ostrelgui.h"
#include "support.h"

using test::Text;

namespace {

// What stands behind a code: the exact FLTK class, or (for the library's own
// classes) the FLTK class it derives from.
template <class W>
bool exactly(Fl_Widget *w) { return typeid(*w) == typeid(W); }
// Both halves are needed: the cast accepts W and its subclasses, and the typeid comparison then
// rules out W itself. A plain FLTK widget where the library should use its own subclass therefore
// fails.
template <class W>
bool derives(Fl_Widget *w) { return dynamic_cast<W *>(w) != nullptr && typeid(*w) != typeid(W); }

// A widget that is no valuator gives false instead of a null dereference. Comparing doubles
// exactly is fine here, as 0, 100 and 1 are stored without rounding.
bool valuator_0_100_1(Fl_Widget *w) {
  auto *v = dynamic_cast<Fl_Valuator *>(w);
  return v && v->minimum() == 0.0 && v->maximum() == 100.0 && v->step() == 1.0;
}

// Fields keep any length of text (FLTK's default maximum is 32767 bytes).
bool unlimited_input(Fl_Widget *w) { return static_cast<Fl_Input_ *>(w)->maximum_size() == INT_MAX; }

// Expected outcome for one type code; a single loop runs all rows through the same checks.
struct Row {
  // Written as a number and not as the T_ constant, so that renumbering the header would show up
  // as a failure.
  int code;
  const char *name;
  // Tests the class of the created widget. It is a plain function pointer, so rows can use the
  // templates above or lambdas without captures.
  bool (*is)(Fl_Widget *);
  bool (*settings)(Fl_Widget *);  // null: nothing to check
};

// Where one FLTK class serves several codes, the settings column tells them apart: 121 and 122 are
// both Fl_Menu_Button and differ in type(), as do the scroll bars 190 and 191 and the spinners 210
// and 211. Row 41 must exclude Fl_Text_Editor because that class derives from Fl_Text_Display.
const Row kRows[] = {
    {20, "T_Button", exactly<Fl_Button>, nullptr},
    {21, "T_Button_Repeat", exactly<Fl_Repeat_Button>, nullptr},
    {22, "T_Button_Return", exactly<Fl_Return_Button>, nullptr},
    {23, "T_Button_Toggle", exactly<Fl_Toggle_Button>, nullptr},
    {24, "T_Button_Round", exactly<Fl_Round_Button>, nullptr},
    {25, "T_Button_Light", exactly<Fl_Light_Button>, nullptr},
    {30, "T_Edit", exactly<Fl_Input>, unlimited_input},
    {31, "T_Edit_Float", exactly<Fl_Float_Input>, unlimited_input},
    {32, "T_Edit_Int", exactly<Fl_Int_Input>, unlimited_input},
    {33, "T_Edit_Multi", exactly<Fl_Multiline_Input>, unlimited_input},
    {34, "T_Edit_Output", exactly<Fl_Output>, unlimited_input},
    {35, "T_Edit_Output_Multi", exactly<Fl_Multiline_Output>, unlimited_input},
    {40, "T_Text_Editor", derives<Fl_Text_Editor>, nullptr},
    {41, "T_Text_Display", [](Fl_Widget *w) { return derives<Fl_Text_Display>(w) && !dynamic_cast<Fl_Text_Editor *>(w); }, nullptr},
    {50, "T_Combo", exactly<Fl_Input_Choice>,
     [](Fl_Widget *w) {
       // Fl_Input_Choice is a group and not an input itself, so the length limit is read from the
       // field inside it.
       return w->align() == FL_ALIGN_TOP && unlimited_input(static_cast<Fl_Input_Choice *>(w)->input());
     }},
    {60, "T_Alpha", exactly<Fl_Box>, nullptr},
    {70, "T_Form", derives<Fl_Double_Window>, nullptr},
    {80, "T_List", derives<Fl_Hold_Browser>, [](Fl_Widget *w) { return w->align() == FL_ALIGN_TOP; }},
    {81, "T_List_Display",
     [](Fl_Widget *w) {
       // The hold and multi browsers derive from Fl_Browser too, so the first condition alone
       // would also accept the classes of codes 80 and 82.
       return derives<Fl_Browser>(w) && !dynamic_cast<Fl_Hold_Browser *>(w) && !dynamic_cast<Fl_Multi_Browser *>(w);
     },
     [](Fl_Widget *w) { return w->align() == FL_ALIGN_TOP; }},
    {82, "T_List_Multi", derives<Fl_Multi_Browser>, [](Fl_Widget *w) { return w->align() == FL_ALIGN_TOP; }},
    {83, "T_List_Check", derives<Fl_Check_Browser>, [](Fl_Widget *w) { return w->align() == FL_ALIGN_TOP; }},
    {100, "T_Check", exactly<Fl_Check_Button>, nullptr},
    {110, "T_Radio", exactly<Fl_Radio_Round_Button>, nullptr},
    {111, "T_Radio_Toggle", exactly<Fl_Radio_Button>, nullptr},
    {112, "T_Radio_Light", exactly<Fl_Radio_Light_Button>, nullptr},
    {120, "T_Menu", exactly<Fl_Menu_Bar>, [](Fl_Widget *w) { return w->align() == FL_ALIGN_TOP; }},
    {121, "T_Menu_PopUp", exactly<Fl_Menu_Button>, [](Fl_Widget *w) { return w->type() == Fl_Menu_Button::POPUP3; }},
    {122, "T_Menu_Button", exactly<Fl_Menu_Button>, [](Fl_Widget *w) { return w->type() == 0; }},
    {160, "T_Track_Bar", exactly<Fl_Hor_Slider>, valuator_0_100_1},
    {161, "T_Track_Line", exactly<Fl_Hor_Nice_Slider>, valuator_0_100_1},
    {162, "T_Track_Val", exactly<Fl_Hor_Value_Slider>, valuator_0_100_1},
    {163, "T_Track_Bar_V", exactly<Fl_Slider>, valuator_0_100_1},
    {164, "T_Track_Line_V", exactly<Fl_Nice_Slider>, valuator_0_100_1},
    {165, "T_Track_Val_V", exactly<Fl_Value_Slider>, valuator_0_100_1},
    {190, "T_Scroll_Bar", exactly<Fl_Scrollbar>, [](Fl_Widget *w) { return w->type() == FL_HORIZONTAL && valuator_0_100_1(w); }},
    {191, "T_Scroll_Bar_V", exactly<Fl_Scrollbar>, [](Fl_Widget *w) { return w->type() == FL_VERTICAL && valuator_0_100_1(w); }},
    {200, "T_Progress_Bar", exactly<Fl_Progress>, nullptr},
    {210, "T_Spin", exactly<Fl_Spinner>, [](Fl_Widget *w) { return static_cast<Fl_Spinner *>(w)->type() == FL_INT_INPUT; }},
    {211, "T_Spin_Float", exactly<Fl_Spinner>, [](Fl_Widget *w) { return static_cast<Fl_Spinner *>(w)->type() == FL_FLOAT_INPUT; }},
    {230, "T_Container", exactly<Fl_Group>, [](Fl_Widget *w) { return w->box() == FL_ENGRAVED_BOX; }},
    {231, "T_Container_Scroll", exactly<Fl_Scroll>, [](Fl_Widget *w) { return w->box() == FL_ENGRAVED_BOX; }},
    {232, "T_Container_Tab", exactly<Fl_Tabs>, [](Fl_Widget *w) { return w->box() == FL_UP_BOX; }},
    {270, "T_Canvas", [](Fl_Widget *w) { return !dynamic_cast<Fl_Group *>(w) && typeid(*w) != typeid(Fl_Widget); }, nullptr},
    {300, "T_Chart", exactly<Fl_Chart>, nullptr},
    {310, "T_Color_Chooser", exactly<Fl_Color_Chooser>, nullptr},
    {360, "T_HViewer", derives<Fl_Help_View>, nullptr},
    {430, "T_Tabs", exactly<Fl_Group>, [](Fl_Widget *w) { return w->box() == FL_NO_BOX; }},
    {500, "T_TreeView", derives<Fl_Tree>, [](Fl_Widget *w) { return static_cast<Fl_Tree *>(w)->showroot() == 0; }},
};

// Gives each test a host window that is the parent for the widgets it creates.
class Creation : public test::HostWindow {
 protected:
  Creation() : HostWindow(0, 0, 600, 600, "host") {}
};

// Creates one widget for each row with the same geometry and caption, then checks handle, class,
// settings, position, label and type name. The widgets pile up on the same spot in the host, which
// does not matter as nothing is shown.
TEST_F(Creation, EveryCodeBuildsItsClassWithItsSettingsAndName) {
  for (const Row &row : kRows) {
    SCOPED_TRACE(row.name);
    // The host is the open group at this point, and a window created now would become its child.
    // Closing it first makes the form a top-level window.
    if (row.code == T_Form) form_end(&window_);  // a second top-level window
    osg_handle h{};
    Widget(&h, row.code, 10, 20, 130, 40, Text("Caption"), nullptr, nullptr, 0);
    // The checks below dereference the object, so a failed creation ends the test here.
    ASSERT_NE(h.object, nullptr);
    EXPECT_EQ(h.type, row.code);
    EXPECT_EQ(h.extra, 0);
    EXPECT_EQ(widget_exists(&h), 1);
    auto *w = static_cast<Fl_Widget *>(h.object);
    // On failure this prints the class that was really built, in the compiler's own spelling.
    EXPECT_TRUE(row.is(w)) << typeid(*w).name();
    if (row.settings) {
      EXPECT_TRUE(row.settings(w));
    }
    EXPECT_EQ(w->x(), 10);
    EXPECT_EQ(w->y(), 20);
    EXPECT_EQ(w->w(), 130);
    EXPECT_EQ(w->h(), 40);
    ASSERT_NE(w->label(), nullptr);
    EXPECT_STREQ(w->label(), "Caption");
    EXPECT_EQ(test::str(__widget_type__(&h)), row.name);
    // An FLTK group makes itself the current group when constructed, and the next row's widget
    // would land inside it. For classes that already closed themselves the second end() changes
    // nothing, as it just makes the parent current again.
    if (auto *g = w->as_group()) g->end();
    if (row.code == T_Form) {
      // The form has no parent that would delete it with its children, so the test does so itself.
      delete w;
      // Reopens the host, so that the rows after the form are created inside it again.
      form_begin(&window_);
    }
  }
}

TEST_F(Creation, LabelIsCopiedAndEmptyCaptionLeavesNone) {
  std::string caption = "Temporary";
  osg_handle a{}, b{};
  {
    // The Text lives just for this block, so it is already gone when the label is read below.
    Text t(caption);
    Widget(&a, T_Button, 0, 0, 50, 20, t, nullptr, nullptr, 0);
  }
  // The new text has nine characters like "Temporary", so it overwrites the string's own buffer in
  // place. A label still pointing there would now read "changed!!".
  caption.assign("changed!!");
  EXPECT_STREQ(static_cast<Fl_Widget *>(a.object)->label(), "Temporary");
  Widget(&b, T_Button, 0, 0, 50, 20, Text(""), nullptr, nullptr, 0);
  // An empty caption has to leave a null label, not a pointer to an empty string.
  EXPECT_EQ(static_cast<Fl_Widget *>(b.object)->label(), nullptr);
  osg_handle c{};
  Widget(&c, T_Button, 0, 0, 50, 20, nullptr, nullptr, nullptr, 0);  // null caption record: empty
  EXPECT_EQ(static_cast<Fl_Widget *>(c.object)->label(), nullptr);
}

// A width or height of 0 is taken as given and not as a request for a default size.
TEST_F(Creation, ZeroSizeIsNotDefaulted) {
  osg_handle h{};
  Widget(&h, T_Edit, 5, 6, 0, 0, Text("x"), nullptr, nullptr, 0);
  auto *w = static_cast<Fl_Widget *>(h.object);
  EXPECT_EQ(w->w(), 0);
  EXPECT_EQ(w->h(), 0);
}

TEST_F(Creation, UnknownCodesAndBufferCodeCreateNothing) {
  // Besides 0, a negative and a very large number, these include direct neighbours of valid codes,
  // such as 19 and 26 around the buttons 20 to 25, or 271 and 501 just past 270 and 500.
  for (int code : {0, -1, 19, 26, 42, 99, 271, 501, 100000}) {
    SCOPED_TRACE(code);
    // The handle starts with junk in each field, so a null object and an extra of 0 can only come
    // from the call itself. The false pointer is never dereferenced here.
    osg_handle h{reinterpret_cast<void *>(0x1), 7, 7};
    Widget(&h, code, 0, 0, 10, 10, Text("x"), nullptr, [](void *) { FAIL() << "timer attached"; }, 0.0);
    EXPECT_EQ(h.object, nullptr);
    // The requested code is stored even though no widget was made, so type alone does not tell
    // whether a handle is usable.
    EXPECT_EQ(h.type, code);
    EXPECT_EQ(h.extra, 0);
    EXPECT_EQ(widget_exists(&h), 0);
  }
  test::settle();  // a wrongly attached timer (interval 0) would have fired here
  Widget(nullptr, T_Button, 0, 0, 10, 10, Text("x"), nullptr, nullptr, 0);  // no handle: nothing
}

TEST_F(Creation, WidgetTypeResultRecordRules) {
  osg_handle button{}, edit{};
  Widget(&button, T_Button, 0, 0, 10, 10, nullptr, nullptr, nullptr, 0);
  Widget(&edit, T_Edit, 0, 0, 10, 10, nullptr, nullptr, nullptr, 0);
  const osg_string *first = __widget_type__(&button);
  // The text must be read before the next call, because that call overwrites the record behind
  // this pointer.
  EXPECT_EQ(test::str(first), "T_Button");
  const osg_string *second = __widget_type__(&edit);
  EXPECT_EQ(first, second);  // one record, overwritten
  EXPECT_EQ(test::str(second), "T_Edit");
  // Unknown code, empty handle and null pointer leave the record as it was.
  osg_handle unknown{nullptr, 1234, 0}, empty{};
  // With nothing to report, the answer is still the previous "T_Edit". A caller cannot tell an
  // unknown type from the returned text alone.
  EXPECT_EQ(test::str(__widget_type__(&unknown)), "T_Edit");
  EXPECT_EQ(test::str(__widget_type__(&empty)), "T_Edit");
  EXPECT_EQ(test::str(__widget_type__(nullptr)), "T_Edit");
  // The byte after the text is a zero, so data can also be read as a C string: for "T_Edit" the
  // length is 6 and data[6] is the terminator.
  EXPECT_EQ(__widget_type__(nullptr)->data[__widget_type__(nullptr)->length], '\0');
}

TEST_F(Creation, BufferHandleAndModifyCallback) {
  // Static, because the callback is a plain function pointer and its lambda cannot capture locals.
  // The separate reset below matters when the test is repeated in one process.
  static int modified;
  modified = 0;
  osg_handle b{};
  Buffer(&b, [](int, int inserted, int, int, const char *, void *data) {
    EXPECT_EQ(data, nullptr);
    // Adds the number of inserted bytes, so the total shows both that the callback ran and what it
    // was told.
    modified += inserted;
  });
  test::keep(b);
  ASSERT_NE(b.object, nullptr);
  EXPECT_EQ(b.type, T_Text_Buffer);
  EXPECT_EQ(b.extra, 0);
  EXPECT_EQ(widget_exists(&b), 1);
  EXPECT_EQ(test::str(__widget_type__(&b)), "T_Text_Buffer");
  // The insertion goes straight to the FLTK buffer, past the library's exports, which shows that
  // the callback is attached to the buffer itself: three bytes give a total of 3.
  static_cast<Fl_Text_Buffer *>(b.object)->insert(0, "abc");
  EXPECT_EQ(modified, 3);
  osg_handle plain{};
  Buffer(&plain, nullptr); test::keep(plain);
  EXPECT_EQ(plain.type, T_Text_Buffer);
  // With no handle to fill, the call must simply return; not crashing is the whole check.
  Buffer(nullptr, nullptr);
}

// The creation call has one callback parameter, but its meaning depends on the type code: an
// ordinary callback for a button, a link handler for the help view and a draw routine for the
// canvas.
TEST_F(Creation, CallbackKindsByCode) {
  static void *called;
  called = nullptr;
  osg_handle button{}, view{}, canvas{};
  Widget(&button, T_Button, 0, 0, 50, 20, nullptr, [](void *w, void *data) {
    EXPECT_EQ(data, nullptr);
    called = w;
  }, nullptr, 0);
  // Fires the callback directly, without a simulated click or the event loop.
  static_cast<Fl_Widget *>(button.object)->do_callback();
  EXPECT_EQ(called, button.object);

  osg_link_callback link = [](void *, const char *uri) -> const char * { return uri; };
  // The link handler has another signature than osg_callback, so it is passed through casts. Going
  // by way of void (*)() marks the change of function type as intended; the pointer must be turned
  // back into its real type before it is called.
  Widget(&view, T_HViewer, 0, 0, 100, 100, nullptr, reinterpret_cast<osg_callback>(reinterpret_cast<void (*)()>(link)),
         nullptr, 0);
  // The help view keeps the link callback, not an ordinary callback.
  EXPECT_EQ(static_cast<Fl_Widget *>(view.object)->callback(), Fl_Widget::default_callback);

  static int draws;
  // Static like the other counters here, so it is set back to 0 for a repeated run.
  draws = 0;
  osg_draw_routine draw = [](void *c) {
    EXPECT_NE(c, nullptr);
    ++draws;
  };
  Widget(&canvas, T_Canvas, 0, 0, 100, 100, nullptr, reinterpret_cast<osg_callback>(reinterpret_cast<void (*)()>(draw)),
         nullptr, 0);
  // The FLTK callback is still the default one, so the routine was not installed as an ordinary
  // callback; the count below shows where it went.
  EXPECT_EQ(static_cast<Fl_Widget *>(canvas.object)->callback(), Fl_Widget::default_callback);
  // FLTK draws widgets only in a window that is shown, so the draw routine cannot have run before
  // this.
  test::show_and_wait(static_cast<Fl_Window *>(window_.object));
  // The number of redraws depends on the window system, so the test asks for at least one.
  EXPECT_GT(draws, 0);
}

TEST_F(Creation, OneShotTimerGetsTheWidget) {
  static void *got;
  static int calls;
  got = nullptr;
  calls = 0;
  osg_handle h{};
  constexpr double kInterval = 0.2;
  // Records both the argument and the number of calls, so the checks can tell a wrong widget from
  // a repeated firing.
  Widget(&h, T_Edit_Output, 0, 0, 50, 20, nullptr, nullptr, [](void *w) {
    got = w;
    ++calls;
  }, kInterval);
  // FLTK runs timeouts from its event loop, which has not been entered since the creation.
  EXPECT_EQ(calls, 0);
  // The limit of 3 seconds is far above the interval of 0.2, which leaves room for a slow machine;
  // the wait ends as soon as the first call is seen.
  ASSERT_TRUE(test::pump_until([] { return calls > 0; }, 3.0));
  EXPECT_EQ(got, h.object);
  test::pump_for(2 * kInterval);  // a one-shot timer must not fire again
  EXPECT_EQ(calls, 1);
}

}  // namespace
