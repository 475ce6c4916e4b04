// One row per type code: its family and capabilities, its cell size in the
// arrays, what its callback is, the class behind it, its creators, its own
// event handling for fl_handle_base, its settings at creation and its text style.
#include "kinds.h"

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
#include <FL/Fl_Toggle_Button.H>
#include <FL/Fl_Value_Slider.H>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "browser_view.h"
#include "canvas.h"
#include "form.h"
#include "help_view.h"
#include "hooked.h"
#include "image_load.h"
#include "text_views.h"
#include "tree_view.h"

namespace osg {
namespace {

// One function per class, all with the same signature, so the table can hold their addresses as
// plain pointers. FLTK's constructors add a new widget to Fl_Group::current(), and a plain group
// or window makes itself the current group; nothing here restores that state, so it is left to the
// caller.
template <class W>
Fl_Widget *construct(int x, int y, int w, int h) {
  return new W(x, y, w, h, nullptr);
}

// Creates the class with the client's hook in front of it. A null hook is valid: Hooked then
// passes events straight to W::handle. The returned object is exactly Hooked<W>, which is what
// base_handle<W> tests for.
template <class W>
Fl_Widget *construct_extended(int x, int y, int w, int h, osg_event_hook hook) {
  return new Hooked<W>(x, y, w, h, hook);
}

// The class's own handling: for an extended widget the FLTK class's handle()
// past the hook; a plain widget's own handle() is already that.
template <class W>
int base_handle(Fl_Widget *w, int event) {
  // The object decides, not the type code, since one row can create both forms. Calling the
  // virtual handle() on an extended widget would enter the hook again, and a hook that asks for
  // the base handling would then recurse without end.
  if (auto *extended = dynamic_cast<Hooked<W> *>(w)) return extended->base_handle(event);
  return w->handle(event);
}

// Three setters for a class that has textfont, textsize and textcolor. The lambdas capture
// nothing, so they convert to function pointers and the style can be a compile-time constant. The
// casts are unchecked: a row may take a style only when its widget really is a W or derives from
// it.
template <class W>
constexpr TextStyle text_style() {
  return {[](Fl_Widget *w, Fl_Font f) { static_cast<W *>(w)->textfont(f); },
          [](Fl_Widget *w, Fl_Fontsize s) { static_cast<W *>(w)->textsize(s); },
          [](Fl_Widget *w, Fl_Color c) { static_cast<W *>(w)->textcolor(c); }};
}

// Named by the common base class, so that one style serves all six edit rows, outputs included.
constexpr TextStyle kInputStyle = text_style<Fl_Input_>();
constexpr TextStyle kTextDisplayStyle = text_style<Fl_Text_Display>();
constexpr TextStyle kInputChoiceStyle = text_style<Fl_Input_Choice>();
// Fl_Browser_ rather than Fl_Browser, because Fl_Check_Browser (row 83) derives only from the
// former.
constexpr TextStyle kBrowserStyle = text_style<Fl_Browser_>();
constexpr TextStyle kMenuStyle = text_style<Fl_Menu_>();
constexpr TextStyle kValueSliderStyle = text_style<Fl_Value_Slider>();
constexpr TextStyle kSpinnerStyle = text_style<Fl_Spinner>();
constexpr TextStyle kChartStyle = text_style<Fl_Chart>();
// Names HelpView and not Fl_Help_View on purpose: these setters are not virtual, and only
// HelpView's own versions of textfont and textsize lay the page out within the budget.
constexpr TextStyle kHelpViewStyle = text_style<HelpView>();
// Fl_Tree has no textfont family of setters, so text_style cannot be used. These set the defaults
// for items made later; a single item can still have its own font, size and color.
constexpr TextStyle kTreeStyle = {
    [](Fl_Widget *w, Fl_Font f) { static_cast<Fl_Tree *>(w)->item_labelfont(f); },
    [](Fl_Widget *w, Fl_Fontsize s) { static_cast<Fl_Tree *>(w)->item_labelsize(s); },
    [](Fl_Widget *w, Fl_Color c) { static_cast<Fl_Tree *>(w)->item_labelfgcolor(c); }};

// Settings at creation.
void align_top(Fl_Widget *w) { w->align(FL_ALIGN_TOP); }
// Fields keep all the text they are given or the user types or pastes
// (FLTK cuts at 32767 bytes by default).
void unlimited_input(Fl_Widget *w) { static_cast<Fl_Input_ *>(w)->maximum_size(INT_MAX); }
// A row holds one setup function, so this one does the alignment as well. The length limit belongs
// to the input field inside the combo: Fl_Input_Choice is a group, and casting it to Fl_Input_ as
// unlimited_input does would be wrong.
void combo_setup(Fl_Widget *w) {
  align_top(w);
  static_cast<Fl_Input_Choice *>(w)->input()->maximum_size(INT_MAX);
}
// Range 0 to 100 in whole steps, for sliders and scroll bars only. Fl_Progress and Fl_Spinner are
// not Fl_Valuators in FLTK, so their rows must not use this cast although they carry
// Cap::valuator.
void valuator_range(Fl_Widget *w) {
  auto *v = static_cast<Fl_Valuator *>(w);
  v->bounds(0.0, 100.0);
  v->step(1.0);
}
// Fl_Scrollbar is vertical unless its type says otherwise, so row 190 needs this while row 191
// takes valuator_range alone. The horizontal sliders get their direction from their Fl_Hor_
// classes instead.
void horizontal_scrollbar(Fl_Widget *w) {
  w->type(FL_HORIZONTAL);
  valuator_range(w);
}
// Makes the menu button an undrawn area whose menu pops up on the right mouse button. Row 122 uses
// the same class without this and stays an ordinary button.
void popup3(Fl_Widget *w) { w->type(Fl_Menu_Button::POPUP3); }
// The cast matters: Fl_Spinner::type() hides Fl_Widget::type() and passes the type to the inner
// input field, while w->type() would set only the outer widget's own number.
void int_spinner(Fl_Widget *w) { static_cast<Fl_Spinner *>(w)->type(FL_INT_INPUT); }
void float_spinner(Fl_Widget *w) { static_cast<Fl_Spinner *>(w)->type(FL_FLOAT_INPUT); }
// FLTK's plain groups and scrolls draw no box by default, so an empty container would not be seen.
// Tab pages (430) are also Fl_Group but have no setup and stay without a frame.
void engraved_box(Fl_Widget *w) { w->box(FL_ENGRAVED_BOX); }
void up_box(Fl_Widget *w) { w->box(FL_UP_BOX); }
void help_view_images(Fl_Widget *) { use_image_decoders(); }
// Windows take the program's file name as their class (WM_CLASS), as FLTK's
// show(argc, argv) would, unless the class was already chosen through FLTK.
void program_window_class(Fl_Widget *) {
  const char *name = program_invocation_short_name;
  // "FLTK" is what default_xclass() answers while nothing has been chosen. In a program called
  // demo the first window sets "demo"; later windows find that name and change nothing.
  if (name && *name && std::strcmp(Fl_Window::default_xclass(), "FLTK") == 0)
    Fl_Window::default_xclass(name);
}

// Joins flags with a fold that starts from zero, so an empty list gives no capabilities. The
// result has the type of Kind's caps field, ready for a row.
template <class... C>
constexpr Caps caps(C... c) {
  return (Caps{0} | ... | static_cast<Caps>(c));
}

// A row under construction: row<W>() gives the defaults, the members below
// change one fact each.
struct Row {
  Kind kind;
  // Lets the finished chain initialize an element of kKinds, next to the buffer's row, which is
  // written directly as a Kind.
  constexpr operator Kind() const { return kind; }
  // Like the members below it, returns a changed copy, so calls can be chained in a constant
  // expression and in any order.
  constexpr Row sized(int w, int h) const {
    Row r = *this;
    r.kind.size = {w, h};
    return r;
  }
  // A second call replaces the first function, it does not add to it; a row that needs two
  // settings takes a function that does both, as combo_setup does.
  constexpr Row set_up(void (*setup)(Fl_Widget *)) const {
    Row r = *this;
    r.kind.setup = setup;
    return r;
  }
  // The only place that sets Cap::text_style, so the flag and the pointer cannot disagree. The
  // flag is added to the capabilities given to row(), which are kept.
  constexpr Row styled(const TextStyle *style) const {
    Row r = *this;
    r.kind.text_style = style;
    r.kind.caps |= caps(Cap::text_style);
    return r;
  }
  // Replaces the default Callback::widget; the canvas uses it for its drawing callback and the
  // help viewer for its link callback.
  constexpr Row calls(Callback callback) const {
    Row r = *this;
    r.kind.callback = callback;
    return r;
  }
};

constexpr Size kCellSize = {100, 25};  // every code the table gives no other size

// A row with an extended class.
template <class W>
constexpr Row row(int code, const char *name, Family family, Caps can = 0) {
  // All three functions are made from the same W, which base_handle's cast depends on. The final
  // two nulls are the setup and the text style, until set_up() and styled() fill them.
  return {{code, name, family, can, kCellSize, Callback::widget, &construct<W>, &construct_extended<W>,
           &base_handle<W>, nullptr, nullptr}};
}

// A row without an extended class (270, 360).
template <class W>
constexpr Row plain_row(int code, const char *name, Family family, Caps can = 0) {
  // The extended creator and the base handling are null here, so code that uses a row's pointers
  // must test them first.
  return {{code, name, family, can, kCellSize, Callback::widget, &construct<W>, nullptr, nullptr, nullptr, nullptr}};
}

// Shared capability sets. Cap::text_style is left out of them, as styled() adds it.
constexpr Caps kField = caps(Cap::text, Cap::caret, Cap::cursor_color);
constexpr Caps kTextView = caps(Cap::text_view, Cap::cursor_color);
constexpr Caps kList = caps(Cap::list);
constexpr Caps kOnOff = caps(Cap::on_off);
constexpr Caps kMenu = caps(Cap::menu);
constexpr Caps kValuator = caps(Cap::valuator);
constexpr Caps kChildren = caps(Cap::children);

// Rows stand in ascending order of code, and a new one also changes the count asserted below. For
// example, 120 starts at 100 by 25 with Cap::menu, becomes 500 by 25, gets align_top, and ends
// with Cap::text_style added. Row 42 is spelled out because a text buffer is no widget: it has no
// creators, handling, setup or style.
constexpr Kind kKinds[] = {
    row<Fl_Button>(20, "T_Button", Family::button, kOnOff),
    row<Fl_Repeat_Button>(21, "T_Button_Repeat", Family::button, kOnOff),
    row<Fl_Return_Button>(22, "T_Button_Return", Family::button, kOnOff),
    row<Fl_Toggle_Button>(23, "T_Button_Toggle", Family::button, kOnOff),
    row<Fl_Round_Button>(24, "T_Button_Round", Family::button, kOnOff),
    row<Fl_Light_Button>(25, "T_Button_Light", Family::button, kOnOff),
    row<Fl_Input>(30, "T_Edit", Family::edit, kField).set_up(&unlimited_input).styled(&kInputStyle),
    row<Fl_Float_Input>(31, "T_Edit_Float", Family::edit, kField).set_up(&unlimited_input).styled(&kInputStyle),
    row<Fl_Int_Input>(32, "T_Edit_Int", Family::edit, kField).set_up(&unlimited_input).styled(&kInputStyle),
    row<Fl_Multiline_Input>(33, "T_Edit_Multi", Family::edit, kField).set_up(&unlimited_input).styled(&kInputStyle),
    row<Fl_Output>(34, "T_Edit_Output", Family::edit, kField).set_up(&unlimited_input).styled(&kInputStyle),
    row<Fl_Multiline_Output>(35, "T_Edit_Output_Multi", Family::edit, kField)
        .set_up(&unlimited_input)
        .styled(&kInputStyle),
    row<TextEditor>(40, "T_Text_Editor", Family::text_editor, kTextView).sized(480, 480).styled(&kTextDisplayStyle),
    row<TextDisplay>(41, "T_Text_Display", Family::text_display, kTextView)
        .sized(480, 480)
        .styled(&kTextDisplayStyle),
    {42, "T_Text_Buffer", Family::buffer, caps(Cap::text), kCellSize, Callback::none, nullptr, nullptr, nullptr,
     nullptr, nullptr},
    row<Fl_Input_Choice>(50, "T_Combo", Family::combo, caps(Cap::text, Cap::caret, Cap::list))
        .set_up(&combo_setup)
        .styled(&kInputChoiceStyle),
    row<Fl_Box>(60, "T_Alpha", Family::box),
    row<Form>(70, "T_Form", Family::window).sized(500, 500).set_up(&program_window_class),
    row<BrowserView<Fl_Hold_Browser>>(80, "T_List", Family::list, kList)
        .sized(100, 100)
        .set_up(&align_top)
        .styled(&kBrowserStyle),
    row<BrowserView<Fl_Browser>>(81, "T_List_Display", Family::list, kList)
        .sized(100, 100)
        .set_up(&align_top)
        .styled(&kBrowserStyle),
    row<BrowserView<Fl_Multi_Browser>>(82, "T_List_Multi", Family::list, caps(Cap::list, Cap::multi_select))
        .sized(100, 100)
        .set_up(&align_top)
        .styled(&kBrowserStyle),
    row<CheckBrowserView>(83, "T_List_Check", Family::check_list, kList)
        .sized(100, 100)
        .set_up(&align_top)
        .styled(&kBrowserStyle),
    row<Fl_Check_Button>(100, "T_Check", Family::check, kOnOff),
    row<Fl_Radio_Round_Button>(110, "T_Radio", Family::radio, kOnOff),
    row<Fl_Radio_Button>(111, "T_Radio_Toggle", Family::radio, kOnOff),
    row<Fl_Radio_Light_Button>(112, "T_Radio_Light", Family::radio, kOnOff),
    row<Fl_Menu_Bar>(120, "T_Menu", Family::menu, kMenu).sized(500, 25).set_up(&align_top).styled(&kMenuStyle),
    row<Fl_Menu_Button>(121, "T_Menu_PopUp", Family::menu, kMenu).set_up(&popup3).styled(&kMenuStyle),
    row<Fl_Menu_Button>(122, "T_Menu_Button", Family::menu, kMenu).styled(&kMenuStyle),
    row<Fl_Hor_Slider>(160, "T_Track_Bar", Family::slider, kValuator).set_up(&valuator_range),
    row<Fl_Hor_Nice_Slider>(161, "T_Track_Line", Family::slider, kValuator).set_up(&valuator_range),
    row<Fl_Hor_Value_Slider>(162, "T_Track_Val", Family::slider, kValuator)
        .set_up(&valuator_range)
        .styled(&kValueSliderStyle),
    row<Fl_Slider>(163, "T_Track_Bar_V", Family::slider, kValuator).sized(25, 100).set_up(&valuator_range),
    row<Fl_Nice_Slider>(164, "T_Track_Line_V", Family::slider, kValuator).sized(25, 100).set_up(&valuator_range),
    row<Fl_Value_Slider>(165, "T_Track_Val_V", Family::slider, kValuator)
        .sized(25, 100)
        .set_up(&valuator_range)
        .styled(&kValueSliderStyle),
    row<Fl_Scrollbar>(190, "T_Scroll_Bar", Family::scroll_bar, kValuator).set_up(&horizontal_scrollbar),
    row<Fl_Scrollbar>(191, "T_Scroll_Bar_V", Family::scroll_bar, kValuator).sized(25, 100).set_up(&valuator_range),
    row<Fl_Progress>(200, "T_Progress_Bar", Family::progress, kValuator),
    row<Fl_Spinner>(210, "T_Spin", Family::spinner, kValuator).set_up(&int_spinner).styled(&kSpinnerStyle),
    row<Fl_Spinner>(211, "T_Spin_Float", Family::spinner, kValuator).set_up(&float_spinner).styled(&kSpinnerStyle),
    row<Fl_Group>(230, "T_Container", Family::group, kChildren).sized(200, 200).set_up(&engraved_box),
    row<Fl_Scroll>(231, "T_Container_Scroll", Family::scroll, kChildren).sized(400, 400).set_up(&engraved_box),
    row<Fl_Tabs>(232, "T_Container_Tab", Family::tab_group, kChildren).sized(400, 400).set_up(&up_box),
    plain_row<Canvas>(270, "T_Canvas", Family::canvas).sized(480, 480).calls(Callback::draw),
    row<Fl_Chart>(300, "T_Chart", Family::chart).styled(&kChartStyle),
    row<Fl_Color_Chooser>(310, "T_Color_Chooser", Family::color_chooser),
    plain_row<HelpView>(360, "T_HViewer", Family::help_view, caps(Cap::text))
        .sized(480, 480)
        .set_up(&help_view_images)
        .styled(&kHelpViewStyle)
        .calls(Callback::link),
    row<Fl_Group>(430, "T_Tabs", Family::tab_page),
    row<TreeView>(500, "T_TreeView", Family::tree).styled(&kTreeStyle),
};

constexpr bool sorted_by_code() {
  // Starts at 1 because each row is compared with the one before it. The test is >=, so a
  // duplicate code fails the build just as a misplaced one does.
  for (size_t i = 1; i < std::size(kKinds); ++i)
    if (kKinds[i - 1].code >= kKinds[i].code) return false;
  return true;
}
static_assert(sorted_by_code(), "kKinds must be sorted by code for the binary search");
static_assert(std::size(kKinds) == 49, "one row per type code");

// The exports take a capability to mean one class family: each row's
// capabilities must agree with its family. (Only the buffer row has no
// creator; styled() sets the style and its flag together. Function and
// object addresses are not compared here: a sanitizer build cannot fold them.)
constexpr bool in(Family f, std::initializer_list<Family> families) {
  for (Family g : families)
    if (f == g) return true;
  return false;
}
constexpr bool facts_agree(const Kind &k) {
  const auto can = [&k](Cap c) { return (k.caps & static_cast<Caps>(c)) != 0; };
  const Family f = k.family;
  // Each line but the last reads "if the row has this capability, its family is one of these"; the
  // reverse is not required. Row 360 has text without a caret and passes because help_view is
  // listed. The last line holds both ways: the buffer family, and no other, has no callback. The
  // on_off, menu, children and text_style flags are not checked.
  return (!can(Cap::caret) || in(f, {Family::edit, Family::combo})) &&
         (!can(Cap::text_view) || in(f, {Family::text_editor, Family::text_display})) &&
         (!can(Cap::cursor_color) || f == Family::edit || can(Cap::text_view)) &&
         (!can(Cap::list) || in(f, {Family::combo, Family::list, Family::check_list})) &&
         (!can(Cap::multi_select) || f == Family::list) &&
         (!can(Cap::valuator) || in(f, {Family::slider, Family::scroll_bar, Family::progress, Family::spinner})) &&
         (!can(Cap::text) || can(Cap::caret) || in(f, {Family::buffer, Family::help_view})) &&
         ((f == Family::buffer) == (k.callback == Callback::none));
}
constexpr bool rows_agree() {
  for (const Kind &k : kKinds)
    if (!facts_agree(k)) return false;
  return true;
}
static_assert(rows_agree(), "a row's capabilities must fit its family");

}  // namespace

const Kind *find_kind(int code) {
  const Kind *end = std::end(kKinds);
  // Finds the first row whose code is not below the one asked for, which need not be a match: 43
  // lands on row 50, and 501 on the end.
  const Kind *k = std::lower_bound(std::begin(kKinds), end, code,
                                   [](const Kind &row, int c) { return row.code < c; });
  // The end test comes first, since the end must not be dereferenced. A row found is static and
  // constant, so the pointer stays valid for the whole run and nobody frees it.
  return (k != end && k->code == code) ? k : nullptr;
}

// Null for a null handle, for one whose object is gone or was never set, and for an unknown code.
// A non-null result therefore proves that h and h->object can be used, which widget_of relies on.
const Kind *kind_of(const osg_handle *h) { return (h && h->object) ? find_kind(h->type) : nullptr; }

Fl_Widget *widget_of(const osg_handle *h) {
  const Kind *k = kind_of(h);
  // The cast from the stored address adjusts nothing, so the handle must have been given the
  // object as an Fl_Widget pointer. The family test keeps a text buffer from being taken for a
  // widget.
  return (k && k->family != Family::buffer) ? static_cast<Fl_Widget *>(h->object) : nullptr;
}

Fl_Text_Buffer *buffer_of(const osg_handle *h) {
  // The counterpart of widget_of for the one family that is no Fl_Widget; the family is tested
  // before the cast because the stored address carries no type of its own.
  return is(h, Family::buffer) ? static_cast<Fl_Text_Buffer *>(h->object) : nullptr;
}

}  // namespace osg
