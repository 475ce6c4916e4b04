// Texts that FLTK cannot draw as given: lines longer than one X request can
// carry, and browser format codes with a font or size FLTK cannot use. Each is
// drawn in a real repaint as far as FLTK can draw it; the text stays whole.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include <cctype>
#include <iterator>
#include <string>
#include <vector>

#include "ostrelgui.h"
#include "support.h"
#include "window_shot.h"  // also FL/x.H, after gtest

using test::Text;

namespace {

Fl_Widget *widget(const osg_handle &h) { return static_cast<Fl_Widget *>(h.object); }

// 300,000 bytes and more in one line: past what one X text request carries.
std::string long_line(const std::string &unit, size_t bytes = 300000) {
  std::string s;
  while (s.size() < bytes) s += unit;
  return s;
}

class DrawnText : public test::HostWindow {
 protected:
  DrawnText() : HostWindow(20, 20, 760, 560, "Dessin") {}

  osg_handle make(int code, int x, int y, int w, int h, const std::string &caption = {}) {
    osg_handle handle{};
    Widget(&handle, code, x, y, w, h, Text(caption), nullptr, nullptr, 0);
    EXPECT_NE(handle.object, nullptr);
    return handle;
  }
  void show_window() {
    form_end(&window_);
    test::show_and_wait(win());
  }
  // The pixels inside a widget's box, as one string of RGB triples.
  static std::string pixels(const test::WindowShot &shot, const osg_handle &h, int inset = 3, int height = 0) {
    const Fl_Widget *w = widget(h);
    std::string out;
    const int bottom = height ? w->y() + inset + height : w->y() + w->h() - inset;
    for (int y = w->y() + inset; y < bottom; ++y)
      for (int x = w->x() + inset; x < w->x() + w->w() - inset; ++x) {
        const test::Rgb c = shot.at(x, y);
        out += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
      }
    return out;
  }
  static bool dark(const test::Rgb &c) { return c.r + c.g + c.b < 200; }
  static int dark_pixels(const test::WindowShot &shot, const osg_handle &h) {
    const Fl_Widget *w = widget(h);
    return shot.count(w->x(), w->y(), w->w(), w->h(), dark);
  }
};

// ---- Format codes of browser lines

const int kFormatBrowsers[] = {T_List, T_List_Display, T_List_Multi};

TEST_F(DrawnText, UnusableFormatCodesDrawAsPlainText) {
  const std::vector<std::string> lines = {
      "@F100000x",      // a font far past the table
      "@F-1x",          // no font
      "@S99999x",       // a size the font engine cannot open
      "@S99999999999x", // not an int
      "@c@F100000x",    // after a usable code
      "@b@S40000000x",
  };
  std::vector<std::pair<osg_handle, osg_handle>> pairs;
  int y = 10;
  for (int code : kFormatBrowsers) {
    // The same lines, once through the library and once with FLTK's formatting off.
    osg_handle ours = make(code, 10, y, 300, 150), plain = make(code, 330, y, 300, 150);
    static_cast<Fl_Browser *>(plain.object)->format_char(0);
    for (const std::string &line : lines) {
      list_item_add(&ours, Text(line));
      list_item_add(&plain, Text(line));
    }
    pairs.emplace_back(ours, plain);
    y += 170;
  }
  show_window();  // the repaint that ended the process
  const test::WindowShot shot(win());
  for (const auto &[ours, plain] : pairs) {
    SCOPED_TRACE(test::str(__widget_type__(&ours)));
    EXPECT_EQ(pixels(shot, ours), pixels(shot, plain));
    EXPECT_GT(dark_pixels(shot, ours), 50);  // the text is there
    for (int i = 1; i <= static_cast<int>(lines.size()); ++i)
      EXPECT_EQ(test::str(__list_item_read__(&ours, i)), lines[static_cast<size_t>(i - 1)]);
  }
}

TEST_F(DrawnText, UsableFormatCodesKeepTheirFormatting) {
  struct Row {
    const char *name;
    std::vector<std::string> lines;
  } rows[] = {
      {"bold and a colour", {"@bGras", "@C1Rouge", "@S20Grand"}},
      {"a usable font and size", {"@F4@S14Courier", "@.@F100000x"}},
  };
  int y = 10;
  std::vector<std::pair<osg_handle, osg_handle>> pairs;
  for (const Row &r : rows) {
    osg_handle ours = make(T_List, 10, y, 300, 100), plain = make(T_List, 330, y, 300, 100);
    static_cast<Fl_Browser *>(plain.object)->format_char(0);
    for (const std::string &line : r.lines) {
      list_item_add(&ours, Text(line));
      list_item_add(&plain, Text(line));
    }
    pairs.emplace_back(ours, plain);
    y += 120;
  }
  show_window();
  const test::WindowShot shot(win());
  for (size_t i = 0; i < pairs.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_NE(pixels(shot, pairs[i].first), pixels(shot, pairs[i].second));
  }
}

// ---- Lines too long for one X request

struct LongCase {
  const char *name;
  std::string text;
};
const LongCase kLongCases[] = {
    {"ascii", long_line("a")},
    {"two-byte characters", long_line("é")},
    {"a short line, then a long one", "Court\n" + long_line("b", 400000)},
};

class LongText : public DrawnText, public ::testing::WithParamInterface<size_t> {
 protected:
  const LongCase &c = kLongCases[GetParam()];
};

TEST_P(LongText, LongCaptionsAreDrawnAndKeptWhole) {
  // Given at creation and through caption(); drawn inside, beside and over
  // widgets. The field comes first, to take the focus: no focus box elsewhere.
  osg_handle edit = make(T_Edit, 400, 10, 300, 30);
  osg_handle made = make(T_Button, 10, 10, 300, 60, c.text);
  osg_handle button = make(T_Button, 10, 90, 300, 60), box = make(T_Alpha, 10, 170, 300, 60);
  osg_handle group = make(T_Container, 400, 200, 300, 100);
  form_end(&group);
  for (osg_handle *h : {&button, &box, &edit, &group}) caption(h, Text(c.text));
  // A cut copy of the same text draws the same pixels: what lies past the
  // cut is far outside the widget.
  osg_handle reference = make(T_Button, 400, 90, 300, 60, c.text.substr(0, 4000));
  for (osg_handle *h : {&made, &button, &reference}) caption_align(h, FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
  show_window();
  const test::WindowShot shot(win());
  EXPECT_EQ(pixels(shot, button), pixels(shot, reference));
  EXPECT_EQ(pixels(shot, made), pixels(shot, reference));
  EXPECT_GT(dark_pixels(shot, button), 50);
  for (osg_handle *h : {&made, &button, &box, &edit, &group}) EXPECT_EQ(test::str(__get_caption__(h)), c.text);

  caption(&button, Text("Court"));  // a short caption again: drawn as before
  EXPECT_EQ(widget(button)->labeltype(), FL_NORMAL_LABEL);
  test::pump_until([&] { return !win()->damage(); });
}

TEST_F(DrawnText, LongWindowTitleIsKeptWhole) {
  osg_handle other{};
  Widget(&other, T_Form, 100, 100, 200, 100, Text(kLongCases[0].text), nullptr, nullptr, 0);
  form_end(&other);
  show(&other);
  test::settle();
  EXPECT_EQ(test::str(__get_caption__(&other)), kLongCases[0].text);
  caption(&other, Text(kLongCases[1].text));
  test::settle();
  EXPECT_EQ(test::str(__get_caption__(&other)), kLongCases[1].text);
  widget_delete(&other);
}

TEST_P(LongText, LongListItemsAreDrawnAndKeptWhole) {
  std::vector<std::pair<osg_handle, osg_handle>> pairs;
  int y = 10;
  for (int code : {T_List, T_List_Display, T_List_Multi, T_List_Check}) {
    osg_handle ours = make(code, 10, y, 300, 100), reference = make(code, 330, y, 300, 100);
    list_item_add(&ours, Text(c.text));
    list_item_add(&ours, Text("suivante"));
    list_item_add(&reference, Text(c.text.substr(0, 4000)));
    list_item_add(&reference, Text("suivante"));
    pairs.emplace_back(ours, reference);
    y += 120;
  }
  show_window();
  const test::WindowShot shot(win());
  for (auto &[ours, reference] : pairs) {
    SCOPED_TRACE(test::str(__widget_type__(&ours)));
    // The lines themselves; the horizontal scroll bars differ, as the widths do.
    EXPECT_EQ(pixels(shot, ours, 3, 40), pixels(shot, reference, 3, 40));
    EXPECT_GT(dark_pixels(shot, ours), 50);
    EXPECT_EQ(test::str(__list_item_read__(&ours, 1)), c.text);
    EXPECT_EQ(test::str(__list_item_read__(&ours, 2)), "suivante");
  }
}

TEST_P(LongText, LongComboItemsAreDrawnAndPicked) {
  osg_handle field = make(T_Edit, 400, 10, 300, 30);  // takes the focus
  osg_handle combo = make(T_Combo, 10, 30, 300, 30);
  list_item_add(&combo, Text("a"));
  list_item_add(&combo, Text("b"));
  list_item_insert(&combo, 1, Text(c.text));  // FLTK keeps the whole label
  list_item_add(&combo, Text("c"));
  list_item_delete(&combo, 1);  // the long label moves up to item 1
  show_window();
  // The drop-down runs its own loop: item 1 is picked once it is drawn.
  const Fl_Widget *button = static_cast<Fl_Group *>(combo.object)->child(1);
  {
    test::AnswerNextDialog pick([](Fl_Window *) { test::run_pumping("xdotool key --delay 5 Down Return"); });
    test::run_pumping("xdotool mousemove --window " + std::to_string(fl_xid(win())) + " " +
                      std::to_string(button->x() + button->w() / 2) + " " + std::to_string(button->y() + 10) +
                      " click 1");
  }
  ASSERT_TRUE(test::pump_until([&] { return __get_text__(&combo)->length > 1; }));
  EXPECT_EQ(test::str(__get_text__(&combo)), c.text);
  EXPECT_EQ(test::str(__list_item_read__(&combo, 1)), c.text);
  EXPECT_EQ(test::str(__get_text__(&field)), "");
}

TEST_P(LongText, LongTreeLabelsAreDrawnAndKeptWhole) {
  osg_handle ours = make(T_TreeView, 10, 10, 300, 200), reference = make(T_TreeView, 330, 10, 300, 200);
  form_end(&ours);
  form_end(&reference);
  osg_handle none{}, bar = make(T_Progress_Bar, 0, 0, 60, 12), reference_bar = make(T_Progress_Bar, 0, 0, 60, 12);
  // A label without slashes, one after a branch, and one shown with a widget.
  const size_t newline = c.text.find('\n');
  const std::string label = newline == std::string::npos ? c.text : c.text.substr(newline + 1);
  const std::string short_label = label.substr(0, 4000);
  tree_item_add(&ours, Text(label), &none, nullptr);
  tree_item_add(&ours, Text("Branche/" + label), &none, nullptr);
  tree_item_add(&ours, Text("Avec/" + label), &bar, nullptr);
  tree_item_add(&reference, Text(short_label), &none, nullptr);
  tree_item_add(&reference, Text("Branche/" + short_label), &none, nullptr);
  tree_item_add(&reference, Text("Avec/" + short_label), &reference_bar, nullptr);
  show_window();
  const test::WindowShot shot(win());
  EXPECT_EQ(pixels(shot, ours), pixels(shot, reference));
  EXPECT_GT(dark_pixels(shot, ours), 50);
  EXPECT_EQ(test::str(__tree_item_read__(&ours, 1)), label);
  EXPECT_EQ(test::str(__tree_item_read__(&ours, 3)), label);
  EXPECT_EQ(test::str(__tree_item_read__(&ours, 5)), label);
}

INSTANTIATE_TEST_SUITE_P(Texts, LongText, ::testing::Range<size_t>(0, std::size(kLongCases)),
                         [](const auto &info) {
                           std::string name = kLongCases[info.param].name;
                           for (char &ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
