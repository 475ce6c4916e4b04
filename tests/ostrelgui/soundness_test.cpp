// Values and orders of calls that FLTK cannot take as they are: font numbers
// and sizes outside what it can draw, on real widgets drawn on screen.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Tree.H>
// X headers after gtest: their macros (None, Bool) clash with its names.
#include <FL/x.H>

#include <climits>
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
    XSync(fl_display, False);
    test::pump_for(0.05);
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
  test::pump_for(0.1);
  XSync(fl_display, False);
  test::pump_for(0.05);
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

}  // namespace
