// Which codes each export of all_exports.h serves, the exports that show a
// dialog (closed here by a real Escape key), and the 49 type codes: shared by
// the sweeps over every export.
#pragma once

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
// X headers after gtest: their macros (None, Bool) clash with its names.
#include <FL/x.H>

#include <climits>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "all_exports.h"
#include "ostrelgui.h"
#include "support.h"

namespace test {

// ---- Which codes each export serves --------------------------------------

struct Range {
  int lo, hi;
};
using Codes = std::vector<Range>;

// What an export does with its first handle parameter.
enum class Takes {
  served,   // reads it: the codes of the rule are served, every other handle is not
  nothing,  // has no handle parameter (or only an array record)
  written,  // a creator: only writes it
};

struct Rule {
  Takes takes;
  Codes codes;
  std::vector<std::string> exports;
};

inline const Codes kAnyObject = {{INT_MIN, INT_MAX}};
inline const Codes kTableCodes = {{T_Button, T_TreeView}};  // the 49 codes, the buffer too
inline const Codes kWidgets = {{T_Button, T_Text_Display}, {T_Combo, T_TreeView}};  // all but the buffer
inline const Codes kTextStyle = {{T_Edit, T_Edit_Output_Multi}, {T_Text_Editor, T_Text_Display}, {T_Combo, T_Combo},
                          {T_List, T_List_Check},        {T_Menu, T_Menu_Button},          {T_Track_Val, T_Track_Val},
                          {T_Track_Val_V, T_Track_Val_V}, {T_Spin, T_Spin_Float},           {T_Chart, T_Chart},
                          {T_HViewer, T_HViewer},        {T_TreeView, T_TreeView}};
// fl_handle_base: codes with an extended class, but for the two value sliders.
inline const Codes kOwnHandling = {{T_Button, T_Text_Display},        {T_Combo, T_Track_Line},
                            {T_Track_Bar_V, T_Track_Line_V},   {T_Scroll_Bar, T_Container_Tab},
                            {T_Chart, T_Color_Chooser},        {T_Tabs, T_TreeView}};
inline const Codes kValues = {{T_Track_Bar, T_Track_Val_V}, {T_Scroll_Bar, T_Scroll_Bar_V}, {T_Progress_Bar, T_Progress_Bar},
                       {T_Spin, T_Spin_Float}};

inline Codes only(int code) { return {{code, code}}; }

// One row per family, in the order of the header.
inline const std::vector<Rule> kRules = {
    // Creation and handles
    {Takes::written, {}, {"Widget", "Buffer", "xWidget"}},
    {Takes::served, kAnyObject, {"widget_exists", "timer_remove"}},
    {Takes::served, kTableCodes, {"__widget_type__"}},
    // Event loop, windows, timers and events
    {Takes::served,
     only(T_Form),
     {"start", "form_begin", "form_end", "form_minsize", "form_iconize", "form_setmodal", "set_resizable"}},
    {Takes::nothing,
     {},
     {"timer_interval", "mouse_x", "mouse_y", "mouse_button", "event_state", "event_text", "__get_event_text__", "get_focus",
      "redraw", "flush"}},
    {Takes::served, kWidgets, {"set_focus", "widget_draw", "widget_redraw"}},
    {Takes::served, kOwnHandling, {"fl_handle_base"}},
    // Arrays and extended widgets
    {Takes::nothing, {}, {"MatWidget", "RowWidget", "ColWidget", "xMatWidget", "xRowWidget", "xColWidget"}},
    // Common properties
    {Takes::served,
     kWidgets,
     {"resize", "set_coord", "set_size", "get_xywh", "get_coord", "get_size", "caption", "__get_caption__",
      "caption_align", "get_caption_align", "font_caption", "hint", "color_fl", "color_rgb", "color_caption_fl",
      "color_caption_rgb", "color_selection_fl", "color_selection_rgb", "set_box_type", "show", "hide", "active",
      "inactive", "widget_delete"}},
    {Takes::served, kTextStyle, {"color_text_fl", "color_text_rgb", "font_text"}},
    {Takes::served, {{T_Edit, T_Edit_Output_Multi}, {T_Text_Editor, T_Text_Display}}, {"color_cursor_fl", "color_cursor_rgb"}},
    {Takes::nothing, {}, {"fl_rgb", "__box_type_str__", "set_scheme"}},
    // Text fields and clipboard
    {Takes::served, {{T_Edit, T_Edit_Output_Multi}, {T_Text_Buffer, T_Text_Buffer}, {T_Combo, T_Combo}, {T_HViewer, T_HViewer}},
     {"text", "__get_text__"}},
    {Takes::served, {{T_Edit, T_Edit_Output_Multi}, {T_Combo, T_Combo}},
     {"caret_position", "get_caret_position", "text_replace", "text_undo", "copy_text_to_clipboard"}},
    // Lists and combo boxes
    {Takes::served,
     {{T_Combo, T_Combo}, {T_List, T_List_Check}},
     {"list_item_add", "list_item_count", "list_item_select", "__list_item_read__", "list_item_delete",
      "list_item_selected", "list_clear", "list_file_add", "list_file_load", "list_file_save"}},
    {Takes::served, {{T_Combo, T_Combo}, {T_List, T_List_Multi}}, {"list_item_insert"}},
    {Takes::served, {{T_Combo, T_Combo}, {T_List, T_List_Display}}, {"list_item_index"}},
    {Takes::served, {{T_List, T_List_Multi}}, {"list_item_replace", "list_sort_ascending", "list_sort_descending", "list_tab"}},
    // Menus and check marks
    {Takes::served,
     {{T_Menu, T_Menu_Button}},
     {"menu_item_add", "menu_item_insert", "menu_item_delete", "menu_clear", "menu_item_read", "menu_item_index",
      "menu_item_count", "menu_item_checked"}},
    {Takes::served, {{T_Button, T_Button_Light}, {T_Check, T_Radio_Light}}, {"mark_on", "mark_off", "checked"}},
    // Tree view
    {Takes::served,
     only(T_TreeView),
     {"tree_item_add", "tree_open", "tree_close", "tree_clear", "color_connector_fl", "color_connector_rgb",
      "tree_connector_style", "tree_reason", "tree_item_spacing", "tree_widget_margin", "tree_sort_order",
      "tree_select_mode", "tree_item_count", "tree_item_index", "tree_item_select", "tree_item_delete",
      "tree_item_is_selected", "__tree_item_read__"}},
    // Text editor and buffer
    {Takes::served,
     {{T_Text_Editor, T_Text_Display}},
     {"editor_set_buffer", "editor_set_stylebuffer", "editor_wrap", "editor_numlines", "color_numlines_fl",
      "color_numlines_rgb", "editor_set_insert_pos", "editor_get_insert_pos", "editor_show_insert_pos", "editor_cut",
      "editor_copy", "editor_paste", "editor_redisplay_range"}},
    {Takes::served,
     only(T_Text_Buffer),
     {"buffer_file_load", "buffer_file_save", "buffer_insert", "buffer_replace", "buffer_remove", "buffer_select",
      "buffer_unselect", "buffer_remove_select", "buffer_line_start", "buffer_line_end", "buffer_word_start",
      "buffer_word_end", "__buffer_text_range__", "buffer_length", "buffer_search_forward", "buffer_search_backward"}},
    // Syntax styles
    {Takes::nothing, {}, {"add_style", "gen_style"}},
    // Valuators, containers, tabs, chart, colour chooser, help viewer
    {Takes::served, kValues, {"position", "get_position", "position_range"}},
    {Takes::served, {{T_Container, T_Container_Tab}}, {"container_begin", "container_end", "container_resizable"}},
    {Takes::served, only(T_Container_Scroll), {"container_bars", "container_scroll"}},
    {Takes::served, only(T_Tabs), {"tabs_begin", "tabs_end"}},
    {Takes::served, only(T_Container_Tab), {"tabs_set"}},
    {Takes::served,
     only(T_Chart),
     {"chart_add", "chart_insert", "chart_replace", "chart_set_type", "chart_set_bounds", "chart_clear"}},
    {Takes::served,
     only(T_Color_Chooser),
     {"color_chooser_set_mode", "color_chooser_set_rgb", "color_chooser_set_hsv", "color_chooser_get_rgb",
      "color_chooser_get_hsv"}},
    {Takes::served, only(T_HViewer), {"hviewer_file_load"}},
    // Drawing on a canvas
    {Takes::nothing,
     {},
     {"__fl_grafmode__", "fl_pen_color", "fl_pen_style", "fl_move", "fl_plot", "fl_draw", "fl_mover", "fl_plotr",
      "fl_drawr", "fl_rectangle", "fl_rectangle_fill", "fl_arc", "fl_pie", "fl_font", "fl_frame", "fl_text_print",
      "fl_text_justify", "fl_text_extension"}},
    // Dialogs and fonts
    {Takes::nothing,
     {},
     {"message", "message_input", "message_password", "message_choice", "file_dialog", "color_chooser_dialog",
      "num_font", "font_list", "font_list_monospace", "is_monospace"}},
    // Images: any widget (saving: one on screen)
    {Takes::nothing, {}, {"get_img_size"}},
    {Takes::served, kWidgets, {"widget_set_img", "widget_save_img"}},
};

// The exports that show a modal dialog, answered here by the Escape key.
inline const std::set<std::string> kDialogs = {"message",     "message_input", "message_password", "message_choice",
                                        "file_dialog", "color_chooser_dialog"};


inline const Rule *rule_of(const std::string &name) {
  for (const Rule &r : kRules)
    for (const std::string &e : r.exports)
      if (e == name) return &r;
  return nullptr;
}

inline bool serves(const Rule &r, const osg_handle *h) {
  if (r.takes != Takes::served || !h || !h->object) return false;
  for (const Range &range : r.codes)
    if (h->type >= range.lo && h->type <= range.hi) return true;
  return false;
}

// ---- Dialogs -------------------------------------------------------------------

// Presses Escape in the next modal dialog once it is on screen (a real key
// through xdotool).
class EscapeNextDialog {
 public:
  EscapeNextDialog() : answer_([](Fl_Window *dialog) { dialog_keys(dialog, "Escape"); }) {}

 private:
  AnswerNextDialog answer_;
};

// A call of an export; a dialog it shows is closed with Escape.
inline Seen call(const ExportCall &e, const osg_handle *h, const osg_string *s, Args &a) {
  if (!kDialogs.count(e.name)) return e.call(h, s, a);
  EscapeNextDialog escape;
  return e.call(h, s, a);
}
inline Seen call(const ExportCall &e, const osg_handle *h, const osg_string *s) {
  Args neutral;
  return call(e, h, s, neutral);
}

// ---- The handles -------------------------------------------------------------

constexpr int kCodes[] = {
    T_Button,       T_Button_Repeat, T_Button_Return,    T_Button_Toggle,     T_Button_Round,  T_Button_Light,
    T_Edit,         T_Edit_Float,    T_Edit_Int,         T_Edit_Multi,        T_Edit_Output,   T_Edit_Output_Multi,
    T_Text_Editor,  T_Text_Display,  T_Text_Buffer,      T_Combo,             T_Alpha,         T_Form,
    T_List,         T_List_Display,  T_List_Multi,       T_List_Check,        T_Check,         T_Radio,
    T_Radio_Toggle, T_Radio_Light,   T_Menu,             T_Menu_PopUp,        T_Menu_Button,   T_Track_Bar,
    T_Track_Line,   T_Track_Val,     T_Track_Bar_V,      T_Track_Line_V,      T_Track_Val_V,   T_Scroll_Bar,
    T_Scroll_Bar_V, T_Progress_Bar,  T_Spin,             T_Spin_Float,        T_Container,     T_Container_Scroll,
    T_Container_Tab, T_Canvas,       T_Chart,            T_Color_Chooser,     T_HViewer,       T_Tabs,
    T_TreeView};
static_assert(std::size(kCodes) == 49, "every type code");
}  // namespace test
