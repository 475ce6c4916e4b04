// Every export against what it does not serve: the null handle pointer, the
// empty handle, a handle without object for each code, a live widget of each
// code it does not serve, and null counted strings. Nothing may crash and each
// answer is the export's neutral one.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Window.H>
// X headers after gtest: their macros (None, Bool) clash with its names.
#include <FL/x.H>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "all_exports.h"
#include "support.h"

using test::ExportCall;
using test::kAllExports;
using test::Seen;
using test::Text;

namespace {

namespace fs = std::filesystem;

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

const Codes kAnyObject = {{INT_MIN, INT_MAX}};
const Codes kTableCodes = {{T_Button, T_TreeView}};  // the 49 codes, the buffer too
const Codes kWidgets = {{T_Button, T_Text_Display}, {T_Combo, T_TreeView}};  // all but the buffer
const Codes kTextStyle = {{T_Edit, T_Edit_Output_Multi}, {T_Text_Editor, T_Text_Display}, {T_Combo, T_Combo},
                          {T_List, T_List_Check},        {T_Menu, T_Menu_Button},          {T_Track_Val, T_Track_Val},
                          {T_Track_Val_V, T_Track_Val_V}, {T_Spin, T_Spin_Float},           {T_Chart, T_Chart},
                          {T_HViewer, T_HViewer},        {T_TreeView, T_TreeView}};
// fl_handle_base: codes with an extended class, but for the two value sliders.
const Codes kOwnHandling = {{T_Button, T_Text_Display},        {T_Combo, T_Track_Line},
                            {T_Track_Bar_V, T_Track_Line_V},   {T_Scroll_Bar, T_Container_Tab},
                            {T_Chart, T_Color_Chooser},        {T_Tabs, T_TreeView}};
const Codes kValues = {{T_Track_Bar, T_Track_Val_V}, {T_Scroll_Bar, T_Scroll_Bar_V}, {T_Progress_Bar, T_Progress_Bar},
                       {T_Spin, T_Spin_Float}};

Codes only(int code) { return {{code, code}}; }

// One row per family, in the order of the header.
const std::vector<Rule> kRules = {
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
     {"timer_interval", "mouse_x", "mouse_y", "mouse_button", "event_text", "__get_event_text__", "get_focus",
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
     {"caret_position", "get_caret_position", "copy_text_to_clipboard"}},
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
    {Takes::served, {{T_Container, T_Container_Tab}}, {"container_begin", "container_end"}},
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
const std::set<std::string> kDialogs = {"message",     "message_input", "message_password", "message_choice",
                                        "file_dialog", "color_chooser_dialog"};

// The exports that answer with their result record: on a handle they do not
// serve the record keeps what the previous call put there.
const std::set<std::string> kKeepsRecord = {"__widget_type__", "__get_caption__", "__get_text__",
                                            "__list_item_read__", "__buffer_text_range__"};

const Rule *rule_of(const std::string &name) {
  for (const Rule &r : kRules)
    for (const std::string &e : r.exports)
      if (e == name) return &r;
  return nullptr;
}

bool serves(const Rule &r, const osg_handle *h) {
  if (r.takes != Takes::served || !h || !h->object) return false;
  for (const Range &range : r.codes)
    if (h->type >= range.lo && h->type <= range.hi) return true;
  return false;
}

// A neutral answer: nothing, or only zeros, untouched out-parameters ("_")
// and null pointers.
bool neutral(const Seen &s) {
  std::istringstream in(s);
  std::string word;
  while (in >> word)
    if (word != "0" && word != "_" && word != "null") return false;
  return true;
}

// ---- The header, read as exported_symbols.sh reads it ------------------------

// Each export's name (a line that starts with OSG_API names one) and its whole
// declaration, up to the semicolon.
std::map<std::string, std::string> header_exports() {
  std::ifstream in(OSG_TEST_SOURCE_DIR "/ostrelgui/include/ostrelgui.h");
  EXPECT_TRUE(in) << "cannot read the header";
  const std::regex declared(R"(^OSG_API[^(]*[ *]([A-Za-z_][A-Za-z0-9_]*)\()");
  std::map<std::string, std::string> exports;
  std::string line, name, declaration;
  while (std::getline(in, line)) {
    std::smatch m;
    if (name.empty() && std::regex_search(line, m, declared)) {
      name = m[1];
      declaration.clear();
    }
    if (name.empty()) continue;
    declaration += line + "\n";
    if (line.find(';') != std::string::npos) {
      exports[name] = declaration;
      name.clear();
    }
  }
  return exports;
}

bool takes_text(const std::string &declaration) {
  return declaration.find("const osg_string *") != std::string::npos;
}

// ---- Dialogs -------------------------------------------------------------------

// Presses Escape in the next modal dialog once it is on screen (a real key
// through xdotool). A dialog still up after a while is hidden and reported,
// so a lost key fails the test instead of hanging it.
class EscapeNextDialog {
 public:
  EscapeNextDialog() {
    Fl::add_timeout(0.02, poll, this);
    Fl::add_timeout(10.0, watchdog, this);
  }
  ~EscapeNextDialog() {
    Fl::remove_timeout(poll, this);
    Fl::remove_timeout(watchdog, this);
    EXPECT_TRUE(pressed_) << "no dialog showed";
    EXPECT_FALSE(timed_out_) << "the dialog did not close on Escape";
  }
  EscapeNextDialog(const EscapeNextDialog &) = delete;
  EscapeNextDialog &operator=(const EscapeNextDialog &) = delete;

 private:
  static void poll(void *p) {
    auto *e = static_cast<EscapeNextDialog *>(p);
    Fl_Window *dialog = Fl::modal();
    if (!e->pressed_ && dialog && dialog->shown() && dialog->visible() && !dialog->damage()) {
      XSync(fl_display, False);
      e->pressed_ = true;
      test::run_pumping("xdotool windowfocus " + std::to_string(fl_xid(dialog)) + " key --delay 20 Escape");
    }
    // Also wakes the dialog's loop up, so that it sees it was closed.
    Fl::repeat_timeout(0.02, poll, p);
  }
  static void watchdog(void *p) {
    auto *e = static_cast<EscapeNextDialog *>(p);
    if (Fl_Window *dialog = Fl::modal()) {
      e->timed_out_ = true;
      dialog->hide();
    }
  }

  bool pressed_ = false;
  bool timed_out_ = false;
};

// A call of an export; a dialog it shows is closed with Escape.
Seen call(const ExportCall &e, const osg_handle *h, const osg_string *s) {
  if (!kDialogs.count(e.name)) return e.call(h, s);
  EscapeNextDialog escape;
  return e.call(h, s);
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

struct Case {
  std::string what;
  const osg_handle *handle;
};

std::string describe(const osg_handle &h) {
  return std::string(h.object ? "live " : "no object, ") + "code " + std::to_string(h.type);
}

class BadHandles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    old_dir_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("bad_handles." + std::to_string(getpid()));
    fs::create_directories(dir_);
    fs::current_path(dir_);  // any file an export writes by mistake lands here

    Widget(&host_, T_Form, 0, 0, 640, 480, Text("bad handles"), nullptr, nullptr, 0);
    int i = 0;
    for (int code : kCodes) {
      osg_handle &h = live_[code];
      const int x = 5 + (i % 8) * 78, y = 5 + (i / 8) * 70;
      ++i;
      if (code == T_Text_Buffer) {
        Buffer(&h, nullptr);
        test::keep(h);
      } else {
        Widget(&h, code, x, y, 70, 60, Text("x"), nullptr, nullptr, 0);
      }
      // Windows and groups become the current group: close them at once.
      form_end(&h);
      container_end(&h);
      tabs_end(&h);
      // Something to answer with, so that an export that wrongly took this
      // handle for one it serves would answer more than its neutral value.
      text(&h, Text("live text"));
      caret_position(&h, 2);
      list_item_add(&h, Text("live item"));
      list_item_select(&h, 1);
      menu_item_add(&h, Text("live item"), Text("ctrl+l"), 0x6, nullptr);
      tree_item_add(&h, Text("live item"), nullptr, nullptr);
      tree_item_select(&h, 1);
      mark_on(&h);
      position(&h, 5.0);
      chart_add(&h, 5.0, Text("live"), 1);
      color_chooser_set_rgb(&h, 10, 20, 30);
    }
    // Result records get a text from served handles before each check.
    Widget(&primed_edit_, T_Edit, 5, 440, 70, 30, Text("primed"), nullptr, nullptr, 0);
    text(&primed_edit_, Text("primed"));
    Widget(&primed_list_, T_List, 80, 440, 70, 30, Text(), nullptr, nullptr, 0);
    list_item_add(&primed_list_, Text("primed"));
    Buffer(&primed_buffer_, nullptr);
    test::keep(primed_buffer_);
    text(&primed_buffer_, Text("primed"));
    form_end(&host_);
    test::show_and_wait(static_cast<Fl_Window *>(host_.object));

    unknown_[0] = {live_[T_Alpha].object, 0, 0};
    unknown_[1] = {live_[T_Alpha].object, 999, 0};
    unknown_[2] = {live_[T_Alpha].object, -1, 0};
    for (int code : kCodes) no_object_[code] = {nullptr, code, 0};
  }

  static void TearDownTestSuite() {
    fs::current_path(old_dir_);
    fs::remove_all(dir_);
  }

  // Nothing was written into the working directory.
  void TearDown() override {
    for (const auto &entry : fs::directory_iterator(dir_)) ADD_FAILURE() << "file written: " << entry.path();
  }

  // Every handle the rule does not serve.
  static std::vector<Case> bad_cases(const Rule &r) {
    std::vector<Case> cases = {{"a null handle pointer", nullptr}, {"the empty handle", &empty_}};
    for (const auto &[code, h] : no_object_) cases.push_back({describe(h), &h});
    for (const auto &[code, h] : live_)
      if (!serves(r, &h)) cases.push_back({describe(h), &h});
    for (const osg_handle &h : unknown_)
      if (!serves(r, &h)) cases.push_back({"a live box under code " + std::to_string(h.type), &h});
    return cases;
  }

  // The handle that puts a text into an export's result record.
  static const osg_handle *primer(const std::string &name) {
    if (name == "__list_item_read__") return &primed_list_;
    if (name == "__buffer_text_range__") return &primed_buffer_;
    return &primed_edit_;
  }

  static inline fs::path dir_, old_dir_;
  static inline osg_handle host_{}, empty_{};
  static inline std::map<int, osg_handle> live_, no_object_;
  static inline osg_handle unknown_[3]{};
  static inline osg_handle primed_edit_{}, primed_list_{}, primed_buffer_{};
};

// The list is the header's exports, each once, each with one rule.
TEST_F(BadHandles, ListHoldsEveryExportOfTheHeader) {
  const auto header = header_exports();
  std::set<std::string> listed;
  for (const ExportCall &e : kAllExports) {
    EXPECT_TRUE(listed.insert(e.name).second) << e.name << " listed twice";
    EXPECT_TRUE(header.count(e.name)) << e.name << " is not in the header";
    EXPECT_NE(rule_of(e.name), nullptr) << e.name << " has no rule of served codes";
  }
  for (const auto &[name, declaration] : header) EXPECT_TRUE(listed.count(name)) << name << " is not listed";
  for (const Rule &r : kRules)
    for (const std::string &name : r.exports) EXPECT_TRUE(listed.count(name)) << "rule for unknown export " << name;
  EXPECT_EQ(listed.size(), header.size());
  std::cout << "exports listed: " << listed.size() << "\n";
}

// Each export with a handle, on every handle it does not serve, with a text and
// with a null text pointer: its neutral answer, and the current group unchanged.
TEST_F(BadHandles, EveryExportGivesItsNeutralAnswerOnHandlesItDoesNotServe) {
  const Text sweep("sweep");
  int exports = 0, calls = 0;
  for (const ExportCall &e : kAllExports) {
    const Rule *r = rule_of(e.name);
    ASSERT_NE(r, nullptr) << e.name;
    if (r->takes != Takes::served) continue;
    ++exports;
    for (const Case &c : bad_cases(*r)) {
      for (const osg_string *s : {sweep.get(), static_cast<const osg_string *>(nullptr)}) {
        const bool keeps = kKeepsRecord.count(e.name) > 0;
        const Seen before = keeps ? e.call(primer(e.name), s) : Seen();
        Fl_Group *group = Fl_Group::current();
        const Seen got = e.call(c.handle, s);
        ++calls;
        if (keeps)
          EXPECT_EQ(got, before) << e.name << " on " << c.what << ": the record changed";
        else
          EXPECT_TRUE(neutral(got)) << e.name << " on " << c.what << " answered " << got;
        EXPECT_EQ(Fl_Group::current(), group) << e.name << " on " << c.what << " changed the current group";
      }
    }
  }
  // Widgets that should not have reacted are still there and shown.
  test::pump_for(0.05);
  for (const auto &[code, h] : live_) {
    EXPECT_EQ(widget_exists(&h), 1) << code;
    if (code != T_Text_Buffer) {
      EXPECT_TRUE(static_cast<Fl_Widget *>(h.object)->visible()) << code;
    }
  }
  std::cout << "bad handles: " << exports << " exports with a handle, " << calls << " calls\n";
}

// Creators write nothing through a null handle pointer; the exports without a
// handle run with their neutral arguments (dialogs: see the text test).
TEST_F(BadHandles, ExportsWithoutAHandleRunWithNeutralArguments) {
  int exports = 0;
  for (const ExportCall &e : kAllExports) {
    const Rule *r = rule_of(e.name);
    ASSERT_NE(r, nullptr) << e.name;
    if (r->takes == Takes::served || kDialogs.count(e.name)) continue;
    ++exports;
    const Seen got = e.call(nullptr, nullptr);
    if (r->takes == Takes::written) {
      EXPECT_EQ(got, "") << e.name << " through a null handle pointer";
    }
  }
  EXPECT_EQ(Fl_Group::current(), nullptr);
  std::cout << "without a handle: " << exports << " exports\n";
}

// Wherever text is expected, a null counted-string pointer, null data (with
// or without a length) and empty data all mean the empty text: on every handle
// the export serves, each gives the same answer as the empty text.
TEST_F(BadHandles, NullTextIsTheEmptyText) {
  static char nothing[] = "";
  const osg_string empty{nothing, 0, 1};
  const osg_string null_data{nullptr, 0, 0};
  const osg_string null_data_with_length{nullptr, 5, 6};
  const std::pair<const char *, const osg_string *> forms[] = {
      {"a null pointer", nullptr}, {"null data", &null_data}, {"null data with a length", &null_data_with_length}};
  const auto header = header_exports();
  int exports = 0;
  for (const ExportCall &e : kAllExports) {
    const auto declared = header.find(e.name);
    if (declared == header.end() || !takes_text(declared->second)) continue;
    const Rule *r = rule_of(e.name);
    ASSERT_NE(r, nullptr) << e.name;
    ++exports;
    std::vector<Case> handles;
    if (r->takes == Takes::nothing) handles.push_back({"no handle", nullptr});
    if (r->takes == Takes::written) handles.push_back({"an empty handle to write", &empty_});
    for (const auto &[code, h] : live_)
      if (serves(*r, &h)) handles.push_back({describe(h), &h});
    for (const Case &c : handles) {
      const Seen expected = call(e, c.handle, &empty);
      for (const auto &[what, s] : forms)
        EXPECT_EQ(call(e, c.handle, s), expected) << e.name << " on " << c.what << " with " << what;
    }
  }
  EXPECT_EQ(Fl_Group::current(), nullptr);
  std::cout << "null texts: " << exports << " exports that take text\n";
}

// Null out-parameters and null caller's strings are skipped where the served
// export would write them.
TEST_F(BadHandles, NullOutParametersAreSkipped) {
  const osg_handle *any = &live_[T_Alpha];
  get_xywh(any, nullptr, nullptr, nullptr, nullptr);
  get_coord(any, nullptr, nullptr);
  get_size(any, nullptr, nullptr);
  event_text(nullptr);
  menu_item_read(&live_[T_Menu], 0, nullptr);
  gen_style(Text("x = 1"), Text(" x "), nullptr);
  color_chooser_get_rgb(&live_[T_Color_Chooser], nullptr, nullptr, nullptr);
  color_chooser_get_hsv(&live_[T_Color_Chooser], nullptr, nullptr, nullptr);
  fl_text_extension(Text("x"), nullptr, nullptr, nullptr, nullptr);
  EXPECT_GT(font_list(nullptr, nullptr), 0);
  font_list_monospace(nullptr, nullptr);
  const osg_handle *buffer = &live_[T_Text_Buffer];
  text(buffer, Text("abc"));
  EXPECT_EQ(buffer_search_forward(buffer, 0, Text("b"), nullptr, 1), 1);
  EXPECT_EQ(buffer_search_backward(buffer, 2, Text("b"), nullptr, 0), 1);
  widget_save_img(any, Text("shot.bmp"));
  ASSERT_TRUE(fs::exists(dir_ / "shot.bmp"));
  get_img_size(Text("shot.bmp"), nullptr, nullptr, nullptr);
  fs::remove(dir_ / "shot.bmp");
  {
    EscapeNextDialog escape;
    color_chooser_dialog(nullptr, nullptr, nullptr, Text("null channels"), -1);
  }
}

// The second handle of a pair (a buffer, a page, a child) that is not of the
// kind asked for changes nothing.
TEST_F(BadHandles, SecondHandlesOfTheWrongKindChangeNothing) {
  auto *tabs = static_cast<Fl_Tabs *>(live_[T_Container_Tab].object);
  Fl_Widget *page = tabs->value();
  std::vector<Case> seconds = {{"a null handle pointer", nullptr}, {"the empty handle", &empty_}};
  for (const auto &[code, h] : no_object_) seconds.push_back({describe(h), &h});
  for (const auto &[code, h] : live_)
    if (code != T_Text_Buffer) seconds.push_back({describe(h), &h});
  for (const Case &c : seconds) {
    editor_set_buffer(&live_[T_Text_Editor], c.handle);
    editor_set_stylebuffer(&live_[T_Text_Display], c.handle);
    tabs_set(&live_[T_Container_Tab], c.handle);
    EXPECT_EQ(tabs->value(), page) << "tabs_set with " << c.what;
  }
  // Nothing was attached: the editor has no buffer, so its cursor stays 0.
  editor_set_insert_pos(&live_[T_Text_Editor], 5);
  EXPECT_EQ(editor_get_insert_pos(&live_[T_Text_Editor]), 0);
  auto *window = static_cast<Fl_Window *>(live_[T_Form].object);
  Fl_Widget *scales = window->resizable();
  set_resizable(&live_[T_Form], nullptr);
  set_resizable(&live_[T_Form], &live_[T_Text_Buffer]);
  EXPECT_EQ(window->resizable(), scales);
}

}  // namespace
