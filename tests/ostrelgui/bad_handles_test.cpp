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
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "all_exports.h"
#include "served_codes.h"
#include "support.h"

namespace {

using namespace test;
namespace fs = std::filesystem;

// The exports that answer with their result record: on a handle they do not
// serve the record keeps what the previous call put there.
const std::set<std::string> kKeepsRecord = {"__widget_type__", "__get_caption__", "__get_text__",
                                            "__list_item_read__", "__buffer_text_range__"};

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

// ---- The handles -------------------------------------------------------------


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
    tmp_ = std::make_unique<test::TempDir>("bad_handles");
    dir_ = tmp_->path();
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
    tmp_.reset();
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

  static inline std::unique_ptr<test::TempDir> tmp_;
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
        const Seen before = keeps ? e.run(primer(e.name), s) : Seen();
        Fl_Group *group = Fl_Group::current();
        const Seen got = e.run(c.handle, s);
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
  test::settle();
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
    const Seen got = e.run(nullptr, nullptr);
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
