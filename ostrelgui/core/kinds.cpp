// One row per type code: the class behind it, its creators, its own event
// handling for fl_handle_base, its settings at creation and its text style.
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
#include <iterator>

#include "browser_view.h"
#include "canvas.h"
#include "hooked.h"
#include "image_load.h"
#include "text_views.h"
#include "tree_view.h"

namespace osg {
namespace {

template <class W>
Fl_Widget *construct(int x, int y, int w, int h) {
  return new W(x, y, w, h, nullptr);
}

template <class W>
Fl_Widget *construct_extended(int x, int y, int w, int h, osg_event_hook hook) {
  return new Hooked<W>(x, y, w, h, hook);
}

// The class's own handling: for an extended widget the FLTK class's handle()
// past the hook; a plain widget's own handle() is already that.
template <class W>
int base_handle(Fl_Widget *w, int event) {
  if (auto *extended = dynamic_cast<Hooked<W> *>(w)) return extended->base_handle(event);
  return w->handle(event);
}

template <class W>
constexpr TextStyle text_style() {
  return {[](Fl_Widget *w, Fl_Font f) { static_cast<W *>(w)->textfont(f); },
          [](Fl_Widget *w, Fl_Fontsize s) { static_cast<W *>(w)->textsize(s); },
          [](Fl_Widget *w, Fl_Color c) { static_cast<W *>(w)->textcolor(c); }};
}

constexpr TextStyle kInputStyle = text_style<Fl_Input_>();
constexpr TextStyle kTextDisplayStyle = text_style<Fl_Text_Display>();
constexpr TextStyle kInputChoiceStyle = text_style<Fl_Input_Choice>();
constexpr TextStyle kBrowserStyle = text_style<Fl_Browser_>();
constexpr TextStyle kMenuStyle = text_style<Fl_Menu_>();
constexpr TextStyle kValueSliderStyle = text_style<Fl_Value_Slider>();
constexpr TextStyle kSpinnerStyle = text_style<Fl_Spinner>();
constexpr TextStyle kChartStyle = text_style<Fl_Chart>();
constexpr TextStyle kHelpViewStyle = text_style<Fl_Help_View>();
constexpr TextStyle kTreeStyle = {
    [](Fl_Widget *w, Fl_Font f) { static_cast<Fl_Tree *>(w)->item_labelfont(f); },
    [](Fl_Widget *w, Fl_Fontsize s) { static_cast<Fl_Tree *>(w)->item_labelsize(s); },
    [](Fl_Widget *w, Fl_Color c) { static_cast<Fl_Tree *>(w)->item_labelfgcolor(c); }};

// Settings at creation.
void align_top(Fl_Widget *w) { w->align(FL_ALIGN_TOP); }
// Fields keep all the text they are given or the user types or pastes
// (FLTK cuts at 32767 bytes by default).
void unlimited_input(Fl_Widget *w) { static_cast<Fl_Input_ *>(w)->maximum_size(INT_MAX); }
void combo_setup(Fl_Widget *w) {
  align_top(w);
  static_cast<Fl_Input_Choice *>(w)->input()->maximum_size(INT_MAX);
}
void valuator_range(Fl_Widget *w) {
  auto *v = static_cast<Fl_Valuator *>(w);
  v->bounds(0.0, 100.0);
  v->step(1.0);
}
void horizontal_scrollbar(Fl_Widget *w) {
  w->type(FL_HORIZONTAL);
  valuator_range(w);
}
void popup3(Fl_Widget *w) { w->type(Fl_Menu_Button::POPUP3); }
void int_spinner(Fl_Widget *w) { static_cast<Fl_Spinner *>(w)->type(FL_INT_INPUT); }
void float_spinner(Fl_Widget *w) { static_cast<Fl_Spinner *>(w)->type(FL_FLOAT_INPUT); }
void engraved_box(Fl_Widget *w) { w->box(FL_ENGRAVED_BOX); }
void up_box(Fl_Widget *w) { w->box(FL_UP_BOX); }
void help_view_images(Fl_Widget *) { use_image_decoders(); }
// Windows take the program's file name as their class (WM_CLASS), as FLTK's
// show(argc, argv) would, unless the class was already chosen through FLTK.
void program_window_class(Fl_Widget *) {
  const char *name = program_invocation_short_name;
  if (name && *name && std::strcmp(Fl_Window::default_xclass(), "FLTK") == 0)
    Fl_Window::default_xclass(name);
}

// A row with an extended class.
template <class W>
constexpr Kind row(int code, const char *name, void (*setup)(Fl_Widget *) = nullptr,
                   const TextStyle *style = nullptr) {
  return {code, name, &construct<W>, &construct_extended<W>, &base_handle<W>, setup, style};
}

// A row without an extended class (270, 360).
template <class W>
constexpr Kind plain_row(int code, const char *name, void (*setup)(Fl_Widget *) = nullptr,
                         const TextStyle *style = nullptr) {
  return {code, name, &construct<W>, nullptr, nullptr, setup, style};
}

constexpr Kind kKinds[] = {
    row<Fl_Button>(20, "T_Button"),
    row<Fl_Repeat_Button>(21, "T_Button_Repeat"),
    row<Fl_Return_Button>(22, "T_Button_Return"),
    row<Fl_Toggle_Button>(23, "T_Button_Toggle"),
    row<Fl_Round_Button>(24, "T_Button_Round"),
    row<Fl_Light_Button>(25, "T_Button_Light"),
    row<Fl_Input>(30, "T_Edit", &unlimited_input, &kInputStyle),
    row<Fl_Float_Input>(31, "T_Edit_Float", &unlimited_input, &kInputStyle),
    row<Fl_Int_Input>(32, "T_Edit_Int", &unlimited_input, &kInputStyle),
    row<Fl_Multiline_Input>(33, "T_Edit_Multi", &unlimited_input, &kInputStyle),
    row<Fl_Output>(34, "T_Edit_Output", &unlimited_input, &kInputStyle),
    row<Fl_Multiline_Output>(35, "T_Edit_Output_Multi", &unlimited_input, &kInputStyle),
    row<TextEditor>(40, "T_Text_Editor", nullptr, &kTextDisplayStyle),
    row<TextDisplay>(41, "T_Text_Display", nullptr, &kTextDisplayStyle),
    {42, "T_Text_Buffer", nullptr, nullptr, nullptr, nullptr, nullptr},
    row<Fl_Input_Choice>(50, "T_Combo", &combo_setup, &kInputChoiceStyle),
    row<Fl_Box>(60, "T_Alpha"),
    row<Fl_Double_Window>(70, "T_Form", &program_window_class),
    row<BrowserView<Fl_Hold_Browser>>(80, "T_List", &align_top, &kBrowserStyle),
    row<BrowserView<Fl_Browser>>(81, "T_List_Display", &align_top, &kBrowserStyle),
    row<BrowserView<Fl_Multi_Browser>>(82, "T_List_Multi", &align_top, &kBrowserStyle),
    row<CheckBrowserView>(83, "T_List_Check", &align_top, &kBrowserStyle),
    row<Fl_Check_Button>(100, "T_Check"),
    row<Fl_Radio_Round_Button>(110, "T_Radio"),
    row<Fl_Radio_Button>(111, "T_Radio_Toggle"),
    row<Fl_Radio_Light_Button>(112, "T_Radio_Light"),
    row<Fl_Menu_Bar>(120, "T_Menu", &align_top, &kMenuStyle),
    row<Fl_Menu_Button>(121, "T_Menu_PopUp", &popup3, &kMenuStyle),
    row<Fl_Menu_Button>(122, "T_Menu_Button", nullptr, &kMenuStyle),
    row<Fl_Hor_Slider>(160, "T_Track_Bar", &valuator_range),
    row<Fl_Hor_Nice_Slider>(161, "T_Track_Line", &valuator_range),
    row<Fl_Hor_Value_Slider>(162, "T_Track_Val", &valuator_range, &kValueSliderStyle),
    row<Fl_Slider>(163, "T_Track_Bar_V", &valuator_range),
    row<Fl_Nice_Slider>(164, "T_Track_Line_V", &valuator_range),
    row<Fl_Value_Slider>(165, "T_Track_Val_V", &valuator_range, &kValueSliderStyle),
    row<Fl_Scrollbar>(190, "T_Scroll_Bar", &horizontal_scrollbar),
    row<Fl_Scrollbar>(191, "T_Scroll_Bar_V", &valuator_range),
    row<Fl_Progress>(200, "T_Progress_Bar"),
    row<Fl_Spinner>(210, "T_Spin", &int_spinner, &kSpinnerStyle),
    row<Fl_Spinner>(211, "T_Spin_Float", &float_spinner, &kSpinnerStyle),
    row<Fl_Group>(230, "T_Container", &engraved_box),
    row<Fl_Scroll>(231, "T_Container_Scroll", &engraved_box),
    row<Fl_Tabs>(232, "T_Container_Tab", &up_box),
    plain_row<Canvas>(270, "T_Canvas"),
    row<Fl_Chart>(300, "T_Chart", nullptr, &kChartStyle),
    row<Fl_Color_Chooser>(310, "T_Color_Chooser"),
    plain_row<Fl_Help_View>(360, "T_HViewer", &help_view_images, &kHelpViewStyle),
    row<Fl_Group>(430, "T_Tabs"),
    row<TreeView>(500, "T_TreeView", nullptr, &kTreeStyle),
};

constexpr bool sorted_by_code() {
  for (size_t i = 1; i < std::size(kKinds); ++i)
    if (kKinds[i - 1].code >= kKinds[i].code) return false;
  return true;
}
static_assert(sorted_by_code(), "kKinds must be sorted by code for the binary search");
static_assert(std::size(kKinds) == 49, "one row per type code");

}  // namespace

const Kind *find_kind(int code) {
  const Kind *end = std::end(kKinds);
  const Kind *k = std::lower_bound(std::begin(kKinds), end, code,
                                   [](const Kind &row, int c) { return row.code < c; });
  return (k != end && k->code == code) ? k : nullptr;
}

const Kind *kinds_begin() { return std::begin(kKinds); }
const Kind *kinds_end() { return std::end(kKinds); }

Fl_Widget *widget_of(const osg_handle *h) {
  if (!h || !h->object || h->type == T_Text_Buffer || !find_kind(h->type)) return nullptr;
  return static_cast<Fl_Widget *>(h->object);
}

Fl_Text_Buffer *buffer_of(const osg_handle *h) {
  if (!h || !h->object || h->type != T_Text_Buffer) return nullptr;
  return static_cast<Fl_Text_Buffer *>(h->object);
}

}  // namespace osg
