// Every export that takes numbers or text, on a live widget of each code it
// serves, with bad values: each integer argument in turn INT_MIN, -1, 0, 255,
// 256, 65535 and INT_MAX, each floating one NaN, +-Inf and +-1e300, each text
// empty, 1 MB long, invalid UTF-8, led by "@", "&" or "/", or a counted
// string of negative length. After each call the window is drawn and the
// loop run. Nothing may crash, hang or upset the sanitizers. One test per
// family of the header; SCOPED_TRACE names the export, handle, parameter and
// value of a failure, and a crash writes the same before the process ends.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Widget.H>

#include <algorithm>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "all_exports.h"
#include "bad_values.h"
#include "served_codes.h"
#include "support.h"

namespace {

using namespace test;
namespace fs = std::filesystem;

std::string describe_real(double v) {
  char s[32];
  std::snprintf(s, sizeof s, "%g", v);
  return s;
}

// ---- Naming the case a crash happened in ------------------------------------
// SCOPED_TRACE shows only in failures gtest sees; a signal or an exit from
// inside the toolkit (an X error) writes the case in progress here, then
// goes on as it would have (the sanitizers' handlers included).

char current_case[512];
struct sigaction earlier[NSIG];

void write_case() {
  if (!current_case[0]) return;
  const char head[] = "\nbad_values: stopped in ";
  (void)!write(2, head, sizeof head - 1);
  (void)!write(2, current_case, std::strlen(current_case));
  (void)!write(2, "\n", 1);
}

void on_signal(int sig, siginfo_t *info, void *context) {
  write_case();
  const struct sigaction &old = earlier[sig];
  if ((old.sa_flags & SA_SIGINFO) && old.sa_sigaction) {
    old.sa_sigaction(sig, info, context);
  } else if (old.sa_handler != SIG_DFL && old.sa_handler != SIG_IGN) {
    old.sa_handler(sig);
  } else {
    signal(sig, SIG_DFL);
    raise(sig);
  }
}

void name_crashes() {
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
    struct sigaction sa {};
    sa.sa_sigaction = on_signal;
    sa.sa_flags = SA_SIGINFO;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, &earlier[sig]);
  }
  std::atexit(write_case);
}

// The case in progress, while it runs.
class InCase {
 public:
  explicit InCase(const std::string &what) {
    std::snprintf(current_case, sizeof current_case, "%s", what.c_str());
  }
  ~InCase() { current_case[0] = '\0'; }
  InCase(const InCase &) = delete;
  InCase &operator=(const InCase &) = delete;
};

// What one export is given, for the trace.
std::string what_given(const std::string &name, const osg_handle *h) {
  return name + " on " + (h ? "code " + std::to_string(h->type) : std::string("no handle"));
}

// The exports that draw only from inside a canvas draw routine.
bool draws_on_canvas(const std::string &name) {
  return name == "__fl_grafmode__" || (name.rfind("fl_", 0) == 0 && name != "fl_rgb" && name != "fl_handle_base");
}

// Cases left out on purpose because their fault is being mended elsewhere;
// each names its fault. A case is the export, the code (-1: any), the
// parameter ("text" for the texts) and the value ("" for every one).
struct Exclusion {
  const char *name;
  int code;
  const char *param;
  const char *value;
};
// Very long unbroken text: the X request for drawing it is too large.
#define LONG_TEXT_TOO_LARGE_FOR_X(name) {name, -1, "text", "1 MB"}
// Font numbers and sizes FLTK cannot use, stored and used at the next draw.
#define FONT_NOT_CHECKED(name, param) {name, -1, param, ""}
const Exclusion kExclusions[] = {
    {"text", T_HViewer, "text", "1 MB"},  // the same in a help view; fields draw what shows
    LONG_TEXT_TOO_LARGE_FOR_X("buffer_insert"),
    LONG_TEXT_TOO_LARGE_FOR_X("buffer_replace"),
};
#undef LONG_TEXT_TOO_LARGE_FOR_X
#undef FONT_NOT_CHECKED

bool excluded(const std::string &name, int code, const std::string &param, const std::string &value) {
  for (const Exclusion &e : kExclusions)
    if (name == e.name && (e.code == -1 || e.code == code) && param == e.param && (!*e.value || value == e.value))
      return true;
  return false;
}

// ---- The window: one live widget of each code -------------------------------

// The exports of one family block of the header that take numbers or text.
struct Family {
  std::string name;
  std::vector<std::string> exports;
};
void PrintTo(const Family &f, std::ostream *out) { *out << f.name; }

class BadValues : public ::testing::TestWithParam<Family> {
 protected:
  static void SetUpTestSuite() {
    old_dir_ = fs::current_path();
    tmp_ = std::make_unique<test::TempDir>("bad_values");
    dir_ = tmp_->path();
    fs::current_path(dir_);  // files named by the bad texts land here
    name_crashes();

    Widget(&host_, T_Form, 0, 0, 1000, 760, Text("bad values"), nullptr, nullptr, 0);
    Buffer(&buffer_, nullptr);
    keep(buffer_);
    text(&buffer_, Text("first line\nsecond line\nthird"));
    Buffer(&style_buffer_, nullptr);
    keep(style_buffer_);
    text(&style_buffer_, Text("AAAAAAAAAA\nBBBBBBBBBBB\nAAAAA"));
    int i = 0;
    for (int code : kCodes) {
      osg_handle &h = live_[code];
      const int x = 5 + (i % 8) * 124, y = 5 + (i / 8) * 124;
      ++i;
      if (code == T_Text_Buffer) {
        h = buffer_;
        continue;
      }
      const osg_callback draws = reinterpret_cast<osg_callback>(reinterpret_cast<void (*)()>(&canvas_draw));
      Widget(&h, code, x, y, 118, 118, Text("x"), code == T_Canvas ? draws : nullptr, nullptr, 0);
      form_end(&h);
      container_end(&h);
      tabs_end(&h);
      text(&h, Text("some text"));
      for (const char *item : {"one", "two", "sub/three", "sub/four", "five"}) list_item_add(&h, Text(item));
      list_item_select(&h, 2);
      for (const char *item : {"File/Open", "File/Save", "Edit/Copy", "Help"})
        menu_item_add(&h, Text(item), Text("ctrl+o"), 0, nullptr);
      for (const char *item : {"a", "a/b", "a/b/c", "d"}) tree_item_add(&h, Text(item), nullptr, nullptr);
      tree_item_select(&h, 2);
      editor_set_buffer(&h, &buffer_);
      for (double v : {3.0, 5.0, 2.0}) chart_add(&h, v, Text("entry"), 1);
      position(&h, 5.0);
    }
    editor_set_stylebuffer(&live_[T_Text_Display], &style_buffer_);
    form_end(&host_);
    show_and_wait(window());
  }

  static void TearDownTestSuite() {
    fs::current_path(old_dir_);
    tmp_.reset();
  }

  static Fl_Double_Window *window() { return static_cast<Fl_Double_Window *>(host_.object); }

  // The canvas runs the pending drawing call from its draw routine.
  static void canvas_draw(void *) {
    if (pending_) pending_();
  }

  // The call, then the whole window drawn and the loop run (a widget that
  // went wrong may break the drawing of its neighbours); a drawing export
  // runs in the canvas.
  static void draw_after(const std::function<void()> &call, bool on_canvas) {
    if (on_canvas) {
      bool ran = false;
      pending_ = [&] {
        ran = true;
        call();
      };
      widget_redraw(&live_[T_Canvas]);
      Fl::check();
      pending_ = nullptr;
      EXPECT_TRUE(ran) << "the canvas was not drawn";
    } else {
      call();
    }
    window()->redraw();
    Fl::check();
  }

  void sweep(const ExportCall &e);

  // The handles an export is swept on.
  static std::vector<const osg_handle *> handles_for(const Rule &r) {
    if (r.takes == Takes::nothing) return {nullptr};
    if (r.takes == Takes::written) return {&empty_};
    std::vector<const osg_handle *> out;
    for (const auto &[code, h] : live_)
      if (serves(r, &h)) out.push_back(&h);
    return out;
  }

  static inline std::unique_ptr<test::TempDir> tmp_;
  static inline fs::path dir_, old_dir_;
  static inline osg_handle host_{}, buffer_{}, style_buffer_{}, empty_{};
  static inline std::map<int, osg_handle> live_;
  static inline std::function<void()> pending_;
};

const ExportCall &export_named(const std::string &name) {
  for (const ExportCall &e : kAllExports)
    if (name == e.name) return e;
  throw std::out_of_range(name);
}

// One export, on each handle it serves: every number, then every text.
void BadValues::sweep(const ExportCall &e) {
  const Rule *r = rule_of(e.name);
  ASSERT_NE(r, nullptr) << e.name;
  const bool on_canvas = draws_on_canvas(e.name);
  const Text neutral_text("text");
  int calls = 0;
  for (const osg_handle *h : handles_for(*r)) {
    const int code = h ? h->type : 0;
    SCOPED_TRACE(what_given(e.name, h));
    // The numbers this call takes, learnt from a neutral call.
    Args probe;
    {
      InCase in_case(what_given(e.name, h) + ", neutral numbers");
      draw_after([&] { call(e, h, neutral_text, probe); }, on_canvas);
    }
    const std::vector<Args::Param> params = probe.params();
    for (size_t place = 0; place < params.size(); ++place) {
      const Args::Param &p = params[place];
      const auto sweep = [&](long long integer, double real, const std::string &value) {
        if (excluded(e.name, code, p.name, value)) return;
        const std::string what = std::string(p.name) + " = " + value;
        SCOPED_TRACE(what);
        InCase in_case(what_given(e.name, h) + ", " + what);
        Args a = Args::replacing(place, integer, real);
        draw_after([&] { call(e, h, neutral_text, a); }, on_canvas);
        ++calls;
      };
      if (p.kind == Args::Kind::integer)
        for (int v : kIntegers) sweep(v, 0.0, std::to_string(v));
      else
        for (double v : kReals) sweep(0, v, describe_real(v));
      // Back to the neutral numbers before the next parameter.
      Args neutral;
      InCase in_case(what_given(e.name, h) + ", neutral numbers after " + p.name);
      draw_after([&] { call(e, h, neutral_text, neutral); }, on_canvas);
    }
    for (const BadText &t : bad_texts()) {
      if (excluded(e.name, code, "text", t.what)) continue;
      SCOPED_TRACE(std::string("text: ") + t.what);
      InCase in_case(what_given(e.name, h) + ", text: " + t.what);
      Args neutral;
      draw_after([&] { call(e, h, &t.record, neutral); }, on_canvas);
      ++calls;
    }
  }
  test::settle();
  EXPECT_TRUE(window()->shown()) << e.name;
  EXPECT_EQ(Fl_Group::current(), nullptr) << e.name;
  std::cout << e.name << ": " << calls << " calls\n";
}

// A test per family (or part of one), so that a crash stops a few exports only; the case in
// progress is named by SCOPED_TRACE or, on a crash, by write_case().
TEST_P(BadValues, NoCrashNoHang) {
  for (const std::string &name : GetParam().exports) sweep(export_named(name));
}

// ---- What the sweep found, one case each ------------------------------------

class Found : public HostWindow {
 protected:
  Found() : HostWindow(0, 0, 400, 300, "found") {}
  void draw() {
    form_end(&window_);
    show_and_wait(win());
    win()->redraw();
    Fl::check();
  }
};

// The spinner prints its value and its step into fixed buffers: numbers too
// long to print are clamped; ordinary ones stay as they are.
TEST_F(Found, SpinnersClampNumbersTooLongToPrint) {
  osg_handle spin{}, spin_float{};
  Widget(&spin, T_Spin, 10, 10, 120, 30, nullptr, nullptr, nullptr, 0);
  Widget(&spin_float, T_Spin_Float, 10, 50, 120, 30, nullptr, nullptr, nullptr, 0);
  for (osg_handle *h : {&spin, &spin_float}) {
    position_range(h, -1e300, 1e300, 1e300);
    position(h, 1e300);
    EXPECT_EQ(get_position(h), 1e200);
    position(h, -kInf);
    EXPECT_EQ(get_position(h), -1e200);
    position_range(h, 0.0, 1e6, 0.5);
    position(h, 123456.5);
    EXPECT_EQ(get_position(h), 123456.5);
  }
  draw();
}

// Adding a path that exists as a leaf with the submenu flag used to make it a
// submenu without end marker, and the next add wrote past FLTK's item array.
TEST_F(Found, AMenuLeafStaysALeafWhateverTheFlags) {
  const int codes[] = {T_Menu, T_Menu_PopUp, T_Menu_Button};
  for (int code : codes) {
    SCOPED_TRACE(code);
    osg_handle menu{};
    Widget(&menu, code, 10, 10, 120, 30, nullptr, nullptr, nullptr, 0);
    menu_item_add(&menu, Text("File/Open"), nullptr, 0, nullptr);
    menu_item_add(&menu, Text("text"), nullptr, 0, nullptr);
    menu_item_add(&menu, Text("text"), nullptr, -1, nullptr);
    const int text_at = menu_item_index(&menu, Text("text"));
    ASSERT_GE(text_at, 0);
    const auto *items = static_cast<Fl_Menu_ *>(menu.object)->menu();
    EXPECT_FALSE(items[text_at].flags & (FL_SUBMENU | FL_SUBMENU_POINTER));
    EXPECT_TRUE(items[text_at].flags & FL_MENU_TOGGLE);  // the other flags are taken
    menu_item_add(&menu, Text("text"), nullptr, 256, nullptr);
    menu_item_add(&menu, Text("more"), nullptr, 0, nullptr);
    // A new path with the submenu flag still makes a submenu.
    menu_item_add(&menu, Text("Tools"), nullptr, FL_SUBMENU, nullptr);
    menu_item_add(&menu, Text("Tools/Hammer"), nullptr, 0, nullptr);
    EXPECT_GE(menu_item_index(&menu, Text("Tools/Hammer")), 0);
    EXPECT_GE(menu_item_index(&menu, Text("more")), 0);
    widget_delete(&menu);
  }
}

// X draws in 16-bit coordinates: sizes past that are clamped, so that FLTK's
// scaling of a group's children cannot overflow (nor a window ask X for more).
TEST_F(Found, SizesPastWhatXDrawsAreClamped) {
  osg_handle chooser{}, box{};
  Widget(&chooser, T_Color_Chooser, 10, 10, 200, 100, nullptr, nullptr, nullptr, 0);
  Widget(&box, T_Alpha, 10, 150, 100, 30, nullptr, nullptr, nullptr, 0);
  draw();
  int w = 0, h = 0;
  resize(&chooser, 0, 0, INT_MAX, 10);
  set_size(&box, 40000, INT_MAX);
  win()->redraw();
  Fl::check();
  get_size(&chooser, &w, &h);
  EXPECT_EQ(w, 32767);
  EXPECT_EQ(h, 10);
  get_size(&box, &w, &h);
  EXPECT_EQ(w, 32767);
  EXPECT_EQ(h, 32767);
  set_size(&box, 30000, 20);
  get_size(&box, &w, &h);
  EXPECT_EQ(w, 30000);
  Fl::check();
  // Created so large in a shown window, with a caption: the same.
  form_begin(&window_);
  osg_handle wide{}, tall{};
  Widget(&wide, T_Color_Chooser, 0, 0, INT_MAX, 10, Text("wide"), nullptr, nullptr, 0);
  xWidget(&tall, T_Color_Chooser, 0, 0, 10, INT_MAX, Text("tall"), nullptr, nullptr, 0);
  form_end(&window_);
  win()->redraw();
  Fl::check();
  get_size(&wide, &w, &h);
  EXPECT_EQ(w, 32767);
  get_size(&tall, &w, &h);
  EXPECT_EQ(h, 32767);
  EXPECT_EQ(test::str(__get_caption__(&tall)), "tall");
}

// Cells of an array placed past int's range stay at its end: positions are
// computed wide, never wrapped around to the other side.
TEST_F(Found, ArrayCellsPastIntsRangeStayAtItsEnd) {
  osg_handle cells[3]{};
  osg_array row{};
  row.data = cells;
  row.storage = cells;
  row.size = sizeof cells;
  row.element_size = sizeof(osg_handle);
  row.dimensions = 1;
  row.dim[0] = {3, 0, 2};
  RowWidget(&row, T_Alpha, INT_MAX - 5, 0, 10, 10, 0, nullptr, nullptr, 0.0);
  int x[3] = {}, y = 0;
  for (int i = 0; i < 3; ++i) get_coord(&cells[i], &x[i], &y);
  EXPECT_EQ(x[0], INT_MAX - 5);
  EXPECT_EQ(x[1], INT_MAX);
  EXPECT_EQ(x[2], INT_MAX);
  for (osg_handle &h : cells) widget_delete(&h);
  ColWidget(&row, T_Alpha, 0, INT_MIN + 5, 10, INT_MIN, 0, nullptr, nullptr, 0.0);
  for (int i = 0; i < 3; ++i) get_coord(&cells[i], &y, &x[i]);
  EXPECT_EQ(x[0], INT_MIN + 5);
  EXPECT_EQ(x[1], INT_MIN);
  for (osg_handle &h : cells) widget_delete(&h);
}

// A canvas whose routine sets the pen once, then draws a line every time.
int routine_calls = 0;
const osg_string *first_pen_dashes = nullptr;
int first_pen_width = 0;
void set_pen_once(void *) {
  if (routine_calls++ == 0) fl_pen_style(0, first_pen_width, first_pen_dashes);
  fl_move(0, 0);
  fl_draw(50, 50);
}

// The pen a routine leaves behind ends with it: after one with a pen FLTK
// cannot draw with, the window and the canvas go on drawing. A dash pattern
// longer than X takes in one request is cut.
TEST_F(Found, APenEndsWithItsDrawRoutine) {
  const std::string long_dashes(1 << 20, '\x03');
  const Text dashes(long_dashes);
  osg_handle canvas{};
  Widget(&canvas, T_Canvas, 10, 10, 100, 100, nullptr,
         reinterpret_cast<osg_callback>(reinterpret_cast<void (*)()>(&set_pen_once)), nullptr, 0);
  draw();
  for (int width : {3, INT_MAX}) {
    for (const osg_string *pattern : {static_cast<const osg_string *>(nullptr), dashes.get()}) {
      SCOPED_TRACE("width " + std::to_string(width) + (pattern ? ", 1 MB of dashes" : ", solid"));
      routine_calls = 0;
      first_pen_width = width;
      first_pen_dashes = pattern;
      for (int i = 0; i < 3; ++i) {
        widget_redraw(&canvas);
        Fl::check();
      }
      EXPECT_EQ(routine_calls, 3);
    }
  }
}

// The header's family blocks, each with its exports that take numbers or text.
std::vector<Family> swept_families() {
  std::ifstream in(OSG_TEST_SOURCE_DIR "/ostrelgui/include/ostrelgui.h");
  const std::regex family(R"(^/\* ---- ([A-Za-z ,]+[A-Za-z]))");
  const std::regex declared(R"(^OSG_API[^(]*[ *]([A-Za-z_][A-Za-z0-9_]*)\(([^)]*))");
  const std::regex number(R"((^|[(,])\s*(unsigned )?(int|char|double) [a-z_]+\s*($|[,)]))");
  std::vector<Family> out;
  std::string line, pending;
  while (std::getline(in, line)) {
    std::smatch m;
    if (std::regex_search(line, m, family)) {
      out.push_back({std::regex_replace(m[1].str(), std::regex("[ ,]+"), "_"), {}});
      continue;
    }
    if (pending.empty() && line.rfind("OSG_API", 0) != 0) continue;
    pending += line;
    if (line.find(';') == std::string::npos) continue;
    if (std::regex_search(pending, m, declared) && !out.empty()) {
      const std::string params = m[2];
      const bool numbers = std::regex_search(params, number);
      const bool texts = params.find("const osg_string *") != std::string::npos;
      if (numbers || texts) out.back().exports.push_back(m[1]);
    }
    pending.clear();
  }
  // Large families in parts of a few exports, which run in parallel.
  constexpr size_t kPart = 6;
  std::vector<Family> parts;
  for (const Family &f : out) {
    for (size_t i = 0; i < f.exports.size(); i += kPart) {
      Family part{f.name, {}};
      if (f.exports.size() > kPart) part.name += "_" + std::to_string(i / kPart + 1);
      const size_t end = std::min(f.exports.size(), i + kPart);
      part.exports.assign(f.exports.begin() + static_cast<std::ptrdiff_t>(i),
                          f.exports.begin() + static_cast<std::ptrdiff_t>(end));
      parts.push_back(part);
    }
  }
  return parts;
}

INSTANTIATE_TEST_SUITE_P(Families, BadValues, ::testing::ValuesIn(swept_families()),
                         [](const ::testing::TestParamInfo<Family> &info) { return info.param.name; });

}  // namespace
