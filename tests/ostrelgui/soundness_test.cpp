// Values and orders of calls that FLTK cannot take as they are: font numbers
// and sizes outside what it can draw, on real widgets drawn on screen.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Tree.H>
// X headers after gtest: their macros (None, Bool) clash with its names.
#include <FL/x.H>

#include <climits>
#include <cstdlib>
#include <memory>
#include <cstdarg>
#include <string>
#include <vector>

#include "ostrelgui.h"
#include "support.h"
#include "window_shot.h"

using test::Text;

namespace {

// FLTK reports X errors (and its own troubles) through these hooks.
int g_complaints = 0;
void count_complaint(const char *, ...) { ++g_complaints; }

// The canvas draws one word with the font the running case gives fl_font,
// after selecting a font of its own.
int g_font = 0, g_size = 0;
void draw_word(void *) {
  __fl_grafmode__(400, 40);
  fl_pen_color(FL_WHITE, 0);
  osg_draw::fl_font(FL_TIMES, 16);  // the look of the base case
  osg_draw::fl_font(g_font, g_size);
  fl_text_print(Text("Canevas"), 5, 12, 0);
}

osg_callback as_callback(osg_draw_routine routine) {
  return reinterpret_cast<osg_callback>(reinterpret_cast<void (*)()>(routine));
}

class FontRule : public test::HostWindow {
 protected:
  FontRule() : HostWindow(20, 20, 400, 300, "Fonts") {}
  void SetUp() override {
    HostWindow::SetUp();
    Widget(&canvas_, T_Canvas, 0, 0, 400, 40, nullptr, as_callback(draw_word), nullptr, 0);
    Widget(&box_, T_Alpha, 10, 50, 180, 40, Text("Libellé"), nullptr, nullptr, 0);
    Widget(&input_, T_Edit, 10, 100, 180, 30, nullptr, nullptr, nullptr, 0);
    text(&input_, Text("Texte"));
    Widget(&tree_, T_TreeView, 10, 140, 180, 150, nullptr, nullptr, nullptr, 0);
    Widget(&display_, T_Text_Display, 200, 50, 190, 240, nullptr, nullptr, nullptr, 0);
    form_end(&window_);
    Buffer(&text_, nullptr);
    Buffer(&styles_, nullptr);
    test::keep(text_);
    test::keep(styles_);
    text(&text_, Text("ligne 1\nligne 2\n"));
    text(&styles_, Text("AAAAAAA\nAAAAAAA\n"));
    editor_set_buffer(&display_, &text_);
    editor_set_stylebuffer(&display_, &styles_);
    old_warning_ = Fl::warning;
    old_error_ = Fl::error;
    Fl::warning = count_complaint;
    Fl::error = count_complaint;
    g_complaints = 0;
  }
  void TearDown() override {
    Fl::warning = old_warning_;
    Fl::error = old_error_;
    HostWindow::TearDown();
  }

  // Every export that takes a font and a size, given the same pair; the
  // tree's items are made afterwards, so that they take its label style.
  void apply(int font, int size) {
    font_caption(&box_, font, size);
    font_text(&input_, font, size);
    font_text(&tree_, font, size);
    tree_clear(&tree_);
    for (const char *item : {"Un", "Deux", "Deux/Trois"}) tree_item_add(&tree_, Text(item), nullptr, nullptr);
    editor_numlines(&display_, 40, font, size);
    add_style(Text("A"), FL_BLUE, font, size);
    g_font = font;
    g_size = size;
    win()->redraw();
  }

  struct Look {
    int caption_font, caption_size, input_font, input_size, tree_font, tree_size;
    bool operator==(const Look &o) const {
      return caption_font == o.caption_font && caption_size == o.caption_size && input_font == o.input_font &&
             input_size == o.input_size && tree_font == o.tree_font && tree_size == o.tree_size;
    }
  };
  Look look() const {
    auto *box = static_cast<Fl_Widget *>(box_.object);
    auto *input = static_cast<Fl_Input *>(input_.object);
    auto *tree = static_cast<Fl_Tree *>(tree_.object);
    return {box->labelfont(), box->labelsize(), input->textfont(), input->textsize(),
            tree->item_labelfont(), tree->item_labelsize()};
  }
  std::string pixels() {
    const test::WindowShot shot(win());
    std::string p;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        const test::Rgb c = shot.at(x, y);
        p += static_cast<char>(c.r);
        p += static_cast<char>(c.g);
        p += static_cast<char>(c.b);
      }
    return p;
  }

  static int differing(const std::string &a, const std::string &b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (size_t k = 0; k < a.size(); ++k) n += a[k] != b[k];
    return n;
  }

  osg_handle canvas_{}, box_{}, input_{}, tree_{}, display_{}, text_{}, styles_{};

 private:
  void (*old_warning_)(const char *, ...) = nullptr;
  void (*old_error_)(const char *, ...) = nullptr;
};

TEST_F(FontRule, FontsAndSizesFltkCannotUseAreIgnored) {
  test::show_and_wait(win());
  const int loaded = Fl::set_fonts();  // the system fonts: numbers 0 to loaded - 1
  ASSERT_GT(loaded, FL_FREE_FONT);
  // Twice: a display lays its lines out by the style sizes of its previous draw.
  apply(FL_TIMES, 16);
  pixels();
  apply(FL_TIMES, 16);
  const Look base = look();
  const std::string before = pixels();
  ASSERT_FALSE(before.empty());

  struct Case {
    const char *name;
    int font, size;
  };
  const Case cases[] = {
      {"negative font", -5, 16},
      {"font -1", -1, 16},
      {"font INT_MIN", INT_MIN, 16},
      {"first font past the table", loaded, 16},
      {"font 200", 200, 16},
      {"font 100000", 100000, 16},
      {"font INT_MAX", INT_MAX, 16},
      {"size 0", FL_TIMES, 0},
      {"negative size", FL_TIMES, -5},
      {"size INT_MIN", FL_TIMES, INT_MIN},
      {"size just past the bound", FL_TIMES, 1025},
      {"size 40000", FL_TIMES, 40000},
      {"size INT_MAX", FL_TIMES, INT_MAX},
      {"both", 100000, 40000},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    apply(c.font, c.size);
    EXPECT_TRUE(look() == base);
    const std::string after = pixels();
    EXPECT_TRUE(after == before) << "drawn differently: " << differing(after, before) << " bytes";
    test::settle();
    EXPECT_EQ(g_complaints, 0);
  }
}

TEST_F(FontRule, EveryFontOfTheTableAndTheBoundsAreUsed) {
  test::show_and_wait(win());
  const int loaded = Fl::set_fonts();
  struct Case {
    int font, size;
  };
  for (const Case c : {Case{loaded - 1, 1}, Case{FL_FREE_FONT, 1024}, Case{FL_FREE_FONT - 1, 13}, Case{0, 12}}) {
    SCOPED_TRACE(c.font);
    apply(c.font, c.size);
    const Look l = look();
    EXPECT_TRUE(l == (Look{c.font, c.size, c.font, c.size, c.font, c.size}));
  }
  test::settle();
  EXPECT_EQ(g_complaints, 0);
}

// A bad font leaves the size of the same call alone and the other way round.
TEST_F(FontRule, EachValueIsJudgedAlone) {
  apply(FL_TIMES, 16);
  apply(100000, 20);
  EXPECT_TRUE(look() == (Look{FL_TIMES, 20, FL_TIMES, 20, FL_TIMES, 20}));
  apply(FL_COURIER, -5);
  EXPECT_TRUE(look() == (Look{FL_COURIER, 20, FL_COURIER, 20, FL_COURIER, 20}));
  test::show_and_wait(win());
  EXPECT_EQ(g_complaints, 0);
}

// ---- widget_delete from a callback of the widget itself or of its window ----

// What the callback deletes, and what it saw of it right after widget_delete.
osg_handle *g_doomed = nullptr;
Fl_Widget_Tracker *g_doomed_alive = nullptr;
int g_deleting_calls = 0;
bool g_emptied_at_once = false, g_alive_after_delete = false;

void delete_in_callback(void *, void *) {
  ++g_deleting_calls;
  if (!g_doomed || !g_doomed->object) return;
  widget_delete(g_doomed);
  g_emptied_at_once = g_doomed->object == nullptr && g_doomed->type == 0;
  g_alive_after_delete = g_doomed_alive && !g_doomed_alive->deleted();
}

struct DeleteCase {
  const char *name;
  int code;        // T_TreeView or T_Scroll_Bar_V: the widget whose callback deletes
  bool window;     // true: it deletes its window, false: itself
};

void PrintTo(const DeleteCase &c, std::ostream *os) { *os << c.name; }

class DeleteInCallback : public ::testing::TestWithParam<DeleteCase> {
 protected:
  void SetUp() override {
    g_deleting_calls = 0;
    g_emptied_at_once = g_alive_after_delete = false;
    Widget(&window_, T_Form, 30, 30, 300, 260, Text("delete"), nullptr, nullptr, 0);
    Widget(&widget_, GetParam().code, 20, 20, GetParam().code == T_TreeView ? 200 : 20, 200, nullptr,
           delete_in_callback, nullptr, 0);
    if (GetParam().code == T_TreeView)
      for (const char *p : {"Un", "Deux", "Trois"}) tree_item_add(&widget_, Text(p), nullptr, nullptr);
    form_end(&window_);
    g_doomed = GetParam().window ? &window_ : &widget_;
    alive_ = std::make_unique<Fl_Widget_Tracker>(static_cast<Fl_Widget *>(g_doomed->object));
    g_doomed_alive = alive_.get();
    window_alive_ = std::make_unique<Fl_Widget_Tracker>(static_cast<Fl_Widget *>(window_.object));
  }
  void TearDown() override {
    g_doomed = nullptr;
    g_doomed_alive = nullptr;
    if (!window_alive_->deleted()) delete static_cast<Fl_Window *>(window_alive_->widget());
  }
  // A point of the widget whose press runs its callback: the second row of
  // the tree, the lower arrow of the scroll bar.
  void press_point(int *x, int *y) const {
    auto *w = static_cast<Fl_Widget *>(widget_.object);
    *x = w->x() + w->w() / 2;
    *y = GetParam().code == T_TreeView ? w->y() + 30 : w->y() + w->h() - 8;
  }
  osg_handle window_{}, widget_{};
  std::unique_ptr<Fl_Widget_Tracker> alive_, window_alive_;
};

// A real click in the running loop: the handle is emptied at once, the widget
// lives until FLTK is done with the event, then it is destroyed.
TEST_P(DeleteInCallback, DestructionWaitsForTheEventToBeHandled) {
  auto *win = static_cast<Fl_Window *>(window_.object);
  test::show_and_wait(win);
  int x, y;
  press_point(&x, &y);
  test::click(win, x, y);
  EXPECT_TRUE(test::pump_until([&] { return alive_->deleted(); }, 3.0)) << "never destroyed";
  EXPECT_GE(g_deleting_calls, 1);
  EXPECT_TRUE(g_emptied_at_once);
  EXPECT_TRUE(g_alive_after_delete) << "destroyed under FLTK's feet";
  EXPECT_EQ(g_doomed->object, nullptr);
  if (GetParam().window) {
    EXPECT_EQ(Fl::first_window(), nullptr);
  }
}

void click_later(void *data) {
  auto *c = static_cast<std::pair<Fl_Window *, std::pair<int, int>> *>(data);
  const std::string command = "xdotool mousemove --window " + std::to_string(fl_xid(c->first)) + " " +
                              std::to_string(c->second.first) + " " + std::to_string(c->second.second) +
                              " click 1 >/dev/null 2>&1 &";
  if (std::system(command.c_str()) != 0) ADD_FAILURE() << "xdotool did not start";
}
void give_up(void *window) { static_cast<Fl_Window *>(window)->hide(); }

// The same under start(): when the callback deletes the window the loop ends,
// and the window is destroyed before start returns.
class DeleteWindowUnderStart : public DeleteInCallback {};

TEST_P(DeleteWindowUnderStart, DestroyedBeforeStartReturns) {
  int x, y;
  press_point(&x, &y);
  auto *win = static_cast<Fl_Window *>(window_.object);
  std::pair<Fl_Window *, std::pair<int, int>> target{win, {x, y}};
  test::WhenTrue shown([win] { return test::drawn(win); }, [&target] { click_later(&target); });
  Fl::add_timeout(10.0, give_up, win);
  start(&window_);
  Fl::remove_timeout(give_up, win);
  EXPECT_TRUE(alive_->deleted()) << "start returned with the window still there";
  EXPECT_TRUE(g_alive_after_delete);
  EXPECT_EQ(window_.object, nullptr);
}

const DeleteCase kDeleteCases[] = {
    {"tree_deletes_itself", T_TreeView, false},
    {"tree_deletes_its_window", T_TreeView, true},
    {"scroll_bar_deletes_itself", T_Scroll_Bar_V, false},
    {"scroll_bar_deletes_its_window", T_Scroll_Bar_V, true},
};
std::string case_name(const ::testing::TestParamInfo<DeleteCase> &info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(Cases, DeleteInCallback, ::testing::ValuesIn(kDeleteCases), case_name);
// Only a deleted window ends the loop.
INSTANTIATE_TEST_SUITE_P(Cases, DeleteWindowUnderStart,
                         ::testing::Values(kDeleteCases[1], kDeleteCases[3]), case_name);

// Outside any event, widget_delete still destroys at once.
TEST(DeleteOutsideEvents, DestroysBeforeReturning) {
  osg_handle window{}, button{};
  Widget(&window, T_Form, 0, 0, 100, 100, Text("w"), nullptr, nullptr, 0);
  Widget(&button, T_Button, 0, 0, 10, 10, nullptr, nullptr, nullptr, 0);
  form_end(&window);
  test::show_and_wait(static_cast<Fl_Window *>(window.object));
  Fl_Widget_Tracker button_alive(static_cast<Fl_Widget *>(button.object));
  Fl_Widget_Tracker window_alive(static_cast<Fl_Widget *>(window.object));
  widget_delete(&button);
  EXPECT_TRUE(button_alive.deleted());
  widget_delete(&window);
  EXPECT_TRUE(window_alive.deleted());
}

}  // namespace
