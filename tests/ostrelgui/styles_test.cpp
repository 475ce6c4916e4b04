// Syntax styles: the letters of gen_style, add_style, and a styled display on screen.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "ostrelgui.h"
#include "support.h"
#include "window_shot.h"

// The generator itself, for the property test below (its symbols are hidden
// in the shared library: the test links its unit).
#include "styles_core.h"

using test::Text;

namespace {

// A caller's counted string on the C heap, as gen_style fills it.
struct Owned {
  osg_string s = osg_string_empty();
  // The data is released with free, so an Owned has to stay the one holder of its string; the
  // tests hand out &out.s and do not copy the struct.
  ~Owned() { std::free(s.data); }
  std::string str() const { return test::str(&s); }
};

// str() copies the letters into the returned string before out goes out of scope and frees its
// own.
std::string styles_of(const std::string &text, const std::string &keywords) {
  Owned out;
  gen_style(Text(text), Text(keywords), &out.s);
  return out.str();
}

struct Case {
  const char *name;
  std::string text;
  std::string keywords;
  std::string styles;
};

// Each expected string has one letter per text byte. In the first row, x and the three bytes after
// it give SAAA, the six bytes of "it's" with its quotes give T, the space A, and the six bytes
// from the second apostrophe on give C: 17 in all. The apostrophe inside the string starts no
// comment.
const Case kCases[] = {
    {"apostrophe in a string, then a comment", "x = \"it's\" ' note", "", "SAAATTTTTTACCCCCC"},
    {"keyword between spaces, any case", "WHILE x", " while ", "MMMMMAS"},
    {"list without spaces", "WHILE x", "while", "SSSSSAS"},
    {"list word without trailing space", "while", " while", "SSSSS"},
    {"list word at the list's start", "while", "while ", "SSSSS"},
    {"list is not lower-cased", "while", " While ", "SSSSS"},
    {"whole words only", "whiles whi", " whi ", "SSSSSSAMMM"},
    {"tab is no separator", "for", " for\twhile ", "SSS"},
    {"include directive", "#include \"defs.inc\"", "", "PPPPPPPPATTTTTTTTTT"},
    {"compile directive, upper case", "#COMPILE x", "", "PPPPPPPPAS"},
    {"directive needs its space", "#include", "", "TSSSSSSS"},
    {"directive inside a string", "\"#include x\"", "", "TPPPPPPPPTTT"},
    {"hash without directive", "#define x", "", "TSSSSSSAS"},
    {"hex literal", "&hFF+1", "", "NNNNAN"},
    {"binary literal", "&b101", "", "NNNNN"},
    {"octal literal", "&o17 ", "", "NNNNA"},
    {"prefix alone", "&h", "", "NN"},
    {"literal stops at a non-hex letter", "&h1g", "", "NNNS"},
    {"ampersand takes the next byte", "&x", "", "AA"},
    {"ampersand at the end", "a&", "", "SA"},
    {"quote after ampersand opens nothing", "a&\"b\"", "", "SAAST"},
    {"ampersand takes a newline too", "&\nx", "", "AAS"},
    {"ampersand inside a string", "\"&h1\"", "", "TTTTT"},
    {"number then word", "1.5e3", "", "NNNSS"},
    {"word characters", "_a1? ?b", "", "SSSSASS"},
    {"22-byte keyword", std::string(22, 'k'), " " + std::string(22, 'k') + " ", std::string(22, 'M')},
    {"23-byte word is never a keyword", std::string(23, 'k'), " " + std::string(23, 'k') + " ", std::string(23, 'S')},
    {"newline inside an open string", "\"ab\ncd\" x", "", "TTT\nTTTAS"},
    {"comment ends before the newline", "' c\nx", "", "CCC\nS"},
    {"comment at the end", "x 'y", "", "SACC"},
    {"bytes outside and inside strings", "\xc3\xa9\"\xc3\xa9 1\"", "", "AATTTTTT"},
    {"empty text", "", " while ", ""},
};

class GenStyle : public ::testing::TestWithParam<Case> {};

TEST_P(GenStyle, GivesOneLetterPerByte) {
  const Case &c = GetParam();
  const std::string got = styles_of(c.text, c.keywords);
  EXPECT_EQ(got, c.styles) << "text: " << c.text;
  EXPECT_EQ(got.size(), c.text.size());
}

// gtest accepts only letters, digits and underscores in these names, so other characters become
// '_'. Two rows whose names differ just in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Rules, GenStyle, ::testing::ValuesIn(kCases), [](const auto &info) {
  std::string name;
  for (char ch : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
});

TEST(GenStyleResult, ReplacesTheCallersString) {
  Owned out;
  // A longer result comes first, so that the next call has to shorten a string that already holds
  // 16 letters.
  gen_style(Text("some longer text"), Text(""), &out.s);
  gen_style(Text("1+"), nullptr, &out.s);
  EXPECT_EQ(out.str(), "NA");
  EXPECT_EQ(out.s.length, 2);
  EXPECT_EQ(out.s.data[2], '\0');
  // Two letters and the closing NUL need at least three bytes.
  EXPECT_GE(out.s.capacity, 3);
  gen_style(nullptr, Text(" x "), &out.s);  // null text: empty result
  EXPECT_EQ(out.s.length, 0);
  ASSERT_NE(out.s.data, nullptr);
  EXPECT_EQ(out.s.data[0], '\0');
  gen_style(Text("x"), Text(" x "), nullptr);  // no result string: nothing to do
  // The result may be the text's own string.
  gen_style(Text("x = 1"), nullptr, &out.s);
  // These five letters become the text of the next call. Read as source they form one word, hence
  // SSSSS; a result emptied before its text was read would give nothing.
  EXPECT_EQ(out.str(), "SAAAN");
  gen_style(&out.s, nullptr, &out.s);
  EXPECT_EQ(out.str(), "SSSSS");
}

// The rules written out plainly, one byte at a time on a lower-case copy, with
// the keyword test as a search of the list: the model for the test below.
std::string model_styles(const std::string &source, const std::string &list) {
  // The text is lowered but the list is not, so a list entry with a capital matches no word. The
  // cast to unsigned char matters because tolower is undefined for negative values, which bytes
  // such as 0xC3 can be.
  std::string text = source;
  for (char &ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // strchr also finds the terminating NUL of the set, so a NUL byte in the text is ruled out
  // first. The bound check lets callers ask about positions past the end, such as i + 1.
  auto is = [&](size_t k, const char *set) { return k < text.size() && text[k] && std::strchr(set, text[k]); };
  const char *letters = "abcdefghijklmnopqrstuvwxyz_?";
  const char *word_bytes = "abcdefghijklmnopqrstuvwxyz0123456789_?";
  std::string out;
  bool in_string = false;
  size_t i = 0;
  while (i < text.size()) {
    const char ch = text[i];
    if (ch == '"') {
      out += 'T', in_string = !in_string, i++;
    } else if (ch == '#') {
      // Nine bytes are compared but eight are styled: the space must be there, yet it is left for
      // the next round. This branch does not look at in_string, so a directive inside quotes gets
      // P as well.
      if (text.compare(i, 9, "#compile ") == 0 || text.compare(i, 9, "#include ") == 0) {
        out += "PPPPPPPP", i += 8;
      } else {
        out += 'T', i++;
      }
    } else if (ch == '\'' && !in_string) {
      while (i < text.size() && text[i] != '\n') out += 'C', i++;
    } else if (is(i, letters) && !in_string) {
      // The starting letters are all word bytes too, so end moves past i and the outer loop
      // advances. Digits may continue a word but not start one: 1.5e3 gives NNN, then SS for e3.
      size_t end = i;
      while (is(end, word_bytes)) end++;
      const std::string word = text.substr(i, end - i);
      // The word must stand between two spaces in the list. With " for\twhile " neither word is
      // found, since the tab takes the place of a space.
      const bool keyword = word.size() <= 22 && list.find(" " + word + " ") != std::string::npos;
      out += std::string(word.size(), keyword ? 'M' : 'S'), i = end;
    } else if (ch == '&' && !in_string) {
      // The digit set is the same for b, o and h. For &h1g, end stops at g, giving NNN, and g then
      // starts a word of its own.
      if (is(i + 1, "boh")) {
        size_t end = i + 2;
        while (is(end, "0123456789abcdef")) end++;
        out += std::string(end - i, 'N'), i = end;
      } else {
        // The ampersand swallows the byte after it, even a quote or a newline, so a quote there
        // opens no string. The minimum keeps a final ampersand to one letter.
        const size_t end = std::min(i + 2, text.size());
        out += std::string(end - i, 'A'), i = end;
      }
    } else if (is(i, "0123456789.")) {
      out += in_string ? 'T' : 'N', i++;
    } else if (ch == '\n') {
      // in_string is left as it is, so an open string goes on over the line end.
      out += '\n', i++;
    } else {
      out += in_string ? 'T' : 'A', i++;
    }
  }
  return out;
}

// Random texts over the bytes that matter give what the plain rules give.
TEST(GenStyleProperty, RandomTextsFollowTheRules) {
  const std::string alphabet = "\"#'&.\n _?aAbBhHoOfFxz09 includecompile\xc3\xa9\t";
  const std::string list = " include a x09 b0 f  if ";
  // The fixed seed gives the same texts on each run, so a failing round can be repeated.
  std::mt19937 rng(12345);
  for (int round = 0; round < 5000; round++) {
    // Lengths run from 0 to 79, so empty texts come up too.
    std::string text(rng() % 80, ' ');
    for (char &ch : text) ch = alphabet[rng() % alphabet.size()];
    // Random bytes would seldom spell a whole directive, so every seventh round gets two, behind
    // whatever state the random part ends in, such as an open string or a comment.
    if (round % 7 == 0) text += "#include x #COMPILE y";
    SCOPED_TRACE(text);
    const std::string styles = osg::generate_styles(text, list);
    ASSERT_EQ(styles, model_styles(text, list));
    ASSERT_EQ(styles.size(), text.size());
  }
}

// ---- A styled display on screen ------------------------------------------------

osg_handle g_text{}, g_styles{};
Owned g_letters;
const Text kKeywords(" dim as integer ");

// The client's modify callback: restyles the whole text after each change.
void restyle(int, int, int, int, const char *, void *) {
  // The style buffer is created without a callback, so filling it does not lead back here.
  gen_style(__get_text__(&g_text), kKeywords, &g_letters.s);
  text(&g_styles, &g_letters.s);
}

bool reddish(test::Rgb c) { return c.r > 160 && c.g < 90 && c.b < 90; }
bool greenish(test::Rgb c) { return c.g > 120 && c.r < 90 && c.b < 90; }

TEST(StyledDisplay, CommentIsDrawnInTheCommentStyle) {
  osg_handle win{}, display{};
  Widget(&win, T_Form, 0, 0, 560, 120, Text("Styles"), nullptr, nullptr, 0);
  Widget(&display, T_Text_Display, 10, 10, 540, 100, nullptr, nullptr, nullptr, 0);
  form_end(&win);
  Buffer(&g_text, restyle);
  Buffer(&g_styles, nullptr); test::keep(g_styles);
  editor_set_buffer(&display, &g_text);
  editor_set_stylebuffer(&display, &g_styles);

  const int kBold = 5, kSize = 18;  // FL_COURIER_BOLD: solid strokes
  for (const char *letter : {"A", "M", "N", "P", "S", "T"}) add_style(Text(letter), FL_BLACK, kBold, kSize);
  // The entry is chosen by the name's first letter, whatever its case: this one colours the bytes
  // styled C.
  add_style(Text("comment"), fl_rgb(230, 0, 0), kBold, kSize);
  // Names that start with no letter change no entry.
  add_style(Text("1"), fl_rgb(0, 200, 0), kBold, kSize);
  add_style(Text(""), fl_rgb(0, 200, 0), kBold, kSize);
  add_style(nullptr, fl_rgb(0, 200, 0), kBold, kSize);

  // The trailing space lets the comment follow directly: the code is 17 bytes, so position 17 is
  // the comment's apostrophe and 37 its last letter.
  const std::string code = "dim x as integer ";
  const std::string comment = "' the comment is here";
  // Setting the text runs restyle before the call returns, so g_letters can be checked at once.
  text(&g_text, Text(code + comment + "\nx = 1\n"));
  ASSERT_EQ(test::str(&g_letters.s).substr(0, code.size() + comment.size()),
            "MMMASAMMAMMMMMMMA" + std::string(comment.size(), 'C'));

  auto *window = static_cast<Fl_Window *>(win.object);
  auto *view = static_cast<Fl_Text_Display *>(display.object);
  test::show_and_wait(window);
  int x0, y0, x1, y1, x2, y2;
  // Positions have coordinates only once the display is laid out, hence after the window is shown.
  ASSERT_TRUE(view->position_to_xy(0, &x0, &y0));
  ASSERT_TRUE(view->position_to_xy(static_cast<int>(code.size()), &x1, &y1));
  ASSERT_TRUE(view->position_to_xy(static_cast<int>(code.size() + comment.size()) - 1, &x2, &y2));

  const test::WindowShot shot(window);
  ASSERT_EQ(shot.width(), 560);
  // x2 is the left edge of the last letter; the 12 extra pixels take in its width.
  EXPECT_GT(shot.count(x1, y1, x2 + 12 - x1, kSize + 2, reddish), 40) << "comment drawn in red";
  EXPECT_EQ(shot.count(x0, y0, x1 - x0, kSize + 2, reddish), 0) << "code not in red";
  EXPECT_GT(shot.count(x0, y0, x1 - x0, kSize + 2, [](test::Rgb c) { return c.r + c.g + c.b < 150; }), 40)
      << "code drawn in black";
  EXPECT_EQ(shot.count(0, 0, shot.width(), shot.height(), greenish), 0) << "no entry became green";

  // Editing restyles through the callback: the comment marker removed, the line is code.
  buffer_remove(&g_text, static_cast<int>(code.size()), static_cast<int>(code.size()) + 1);
  window->redraw();
  const test::WindowShot after(window);
  // The coordinates from before the edit still fit: 20 characters remain after the marker, and x1
  // to x2 spans 20 character widths.
  EXPECT_EQ(after.count(x1, y1, x2 - x1, kSize + 2, reddish), 0);

  widget_delete(&win);
}

}  // namespace
