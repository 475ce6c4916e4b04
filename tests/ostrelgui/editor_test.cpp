// Text editors, displays and buffers: editing, bounds, search, files,
// wrong kinds, the clipboard commands and the line-number column on screen.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>
#include <string>
#include <unistd.h>

#include "ostrelgui.h"
#include "support.h"
#include "window_shot.h"

using test::Text;

namespace {

// The text is set only when content is given, so the default argument leaves the buffer as
// Buffer() made it. The returned handle is a copy that refers to the same buffer object.
osg_handle new_buffer(const std::string &content = {}) {
  osg_handle b{};
  Buffer(&b, nullptr); test::keep(b);
  if (!content.empty()) text(&b, Text(content));
  return b;
}

std::string text_of(const osg_handle &h) { return test::str(__get_text__(&h)); }

// The text comes back through a record that __buffer_text_range__ fills and that stays as it was
// when the handle is refused. After a refused call this therefore returns the text of the last
// accepted one, which the wrong-kind tests use to see that nothing was read.
std::string range_of(const osg_handle &b, int start, int end) {
  return test::str(__buffer_text_range__(&b, start, end));
}

// ---- Buffers ------------------------------------------------------------------

TEST(TextBuffer, LengthAndRange) {
  osg_handle b = new_buffer();
  EXPECT_EQ(buffer_length(&b), 0);
  // A range on an empty buffer gives an empty text, although its end lies past the text.
  EXPECT_EQ(range_of(b, 0, 5), "");
  text(&b, Text("abc"));
  EXPECT_EQ(buffer_length(&b), 3);
  EXPECT_EQ(range_of(b, 0, 2), "ab");
}

TEST(TextBuffer, TextRangeBounds) {
  const osg_handle b = new_buffer("abcdef");
  struct Row {
    int start, end;
    const char *text;
  };
  // Each result is what comes from ordering the two positions and then limiting both to 0..6. For
  // {2, -50} that is -50..2, then 0..2, so "ab"; for {100, 200} both become 6 and the range is
  // empty. The end is exclusive.
  const Row rows[] = {
      {0, 2, "ab"},      // plain
      {2, 0, "ab"},      // reversed
      {-5, 2, "ab"},     // start before the text
      {2, -50, "ab"},    // end before the text
      {4, 100, "ef"},    // end past the text
      {100, 200, ""},    // both past the text
      {-9, -1, ""},      // both before it
      {3, 3, ""},        // empty range
      {0, 6, "abcdef"},  // all of it
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.start << ".." << r.end);
    EXPECT_EQ(range_of(b, r.start, r.end), r.text);
  }
}

TEST(TextBuffer, LineAndWordBounds) {
  // Offsets for the table below: "foo" 0..3, "bar" 4..7, the newline at 7, "baz_1" 8..13, a space
  // at 13 and "qux" 14..17, with each end exclusive.
  const std::string content = "foo bar\nbaz_1 qux";  // 17 bytes, newline at 7
  const osg_handle b = new_buffer(content);
  const osg_handle empty = new_buffer();
  // Expected bounds for one position. The ends are exclusive, so a line end is the offset of its
  // newline or the length of the text.
  struct Row {
    int pos, line_start, line_end, word_start, word_end;
  };
  // The underscore and the digit belong to a word, so 8 and 12 give the same 8..13. At 17 there is
  // no character under the position, so both word bounds are 17 even though "qux" ends right
  // there.
  const Row rows[] = {
      {0, 0, 7, 0, 3},         // first byte
      {5, 0, 7, 4, 7},         // inside "bar"
      {7, 0, 7, 7, 7},         // on the newline: no word there, both bounds stay
      {8, 8, 17, 8, 13},       // start of "baz_1"
      {12, 8, 17, 8, 13},      // digit inside "baz_1"
      {17, 8, 17, 17, 17},     // the end
      {-3, 0, 7, 0, 3},        // before the text: as at 0
      {1000, 8, 17, 17, 17},   // past the text: as at the end
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << "position " << r.pos);
    EXPECT_EQ(buffer_line_start(&b, r.pos), r.line_start);
    EXPECT_EQ(buffer_line_end(&b, r.pos), r.line_end);
    EXPECT_EQ(buffer_word_start(&b, r.pos), r.word_start);
    EXPECT_EQ(buffer_word_end(&b, r.pos), r.word_end);
    // In an empty buffer every position in the table, even 1000, is limited to 0, the only one
    // there is.
    EXPECT_EQ(buffer_line_start(&empty, r.pos), 0);
    EXPECT_EQ(buffer_line_end(&empty, r.pos), 0);
    EXPECT_EQ(buffer_word_start(&empty, r.pos), 0);
    EXPECT_EQ(buffer_word_end(&empty, r.pos), 0);
  }
}

// Texts whose characters lie past the C library's character tables.
const std::string kEnglandFlag = "\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F";

// In UTF-8 the bytes after the first of a character have the form 10xxxxxx, so masking with 0xC0
// leaves 0x80. A bound that falls on such a byte would split a character.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
// Every byte from 0x80 up counts as part of a word, so any character outside ASCII does, including
// U+00A0 and emoji. The cast matters: std::isalnum is undefined for a negative char.
bool word_byte(char c) { return continuation(c) || static_cast<unsigned char>(c) >= 0x80 || std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Every position of each text: the bounds are character boundaries on each
// side of the position, the run between them is word characters only, and it
// cannot grow (or is empty where no word character is at the position).
TEST(TextBuffer, WordBoundsOnAnyText) {
  // The texts mix characters of one to four bytes with ASCII separators. In the sixth, U+00A0 is a
  // word character by the rule above, so it joins "naïve" after the semicolon in one word, bytes
  // 9..17.
  const std::string texts[] = {
      kEnglandFlag,
      "x " + kEnglandFlag + " y",
      "\U000E0000",
      "a\U0010FFFF b",
      "\u4E2D\u6587\u5B57 abc",
      "caf\u00E9_2 ;\u00A0na\u00EFve",
      "(\U0001F600)",
  };
  for (const std::string &t : texts) {
    const osg_handle b = new_buffer(t);
    const int n = static_cast<int>(t.size());
    // One position before the text and one past it are tried too; they must behave as 0 and n,
    // which is what the clamped value stands for in the checks.
    for (int pos = -1; pos <= n + 1; ++pos) {
      SCOPED_TRACE(testing::Message() << '"' << t << "\" at " << pos);
      const int at = std::clamp(pos, 0, n);
      const int start = buffer_word_start(&b, pos), end = buffer_word_end(&b, pos);
      // These two are assertions because the checks below index the text with start and end; a
      // bound on the wrong side of the position ends the test here.
      ASSERT_LE(start, at);
      ASSERT_GE(end, at);
      // A bound equal to n is a character boundary by definition, since no byte follows it.
      EXPECT_TRUE(start == n || !continuation(t[start])) << "start " << start;
      EXPECT_TRUE(end == n || !continuation(t[end])) << "end " << end;
      for (int i = start; i < end; ++i) EXPECT_TRUE(word_byte(t[i])) << i;
      if (start < end) {
        // The run is as long as it can be: it touches the edge of the text or a byte that is not
        // part of a word on both sides.
        EXPECT_TRUE(start == 0 || !word_byte(t[start - 1]));
        EXPECT_TRUE(end == n || !word_byte(t[end]));
      } else {
        // An empty run is right only where no word byte is at the position itself. A position just
        // behind a word, such as the space after "x", gives an empty run and not the word before
        // it.
        EXPECT_TRUE(at == n || !word_byte(t[at]));
      }
    }
  }
  // The cases by name.
  const osg_handle han = new_buffer("\u4E2D\u6587\u5B57 abc");
  // Three characters of three bytes make the word 0..9, then a space at 9 and "abc" from 10.
  // Position 4 is the second byte of the middle character and must still lead back to 0.
  EXPECT_EQ(buffer_word_start(&han, 3), 0);
  EXPECT_EQ(buffer_word_end(&han, 3), 9);
  EXPECT_EQ(buffer_word_start(&han, 4), 0) << "inside a character";
  EXPECT_EQ(buffer_word_start(&han, 11), 10);
  const osg_handle flag = new_buffer("x " + kEnglandFlag + " y");
  // The flag is seven code points of four bytes, 28 in all, and starts after "x " at 2, so its
  // word is 2..30. Position 10 is the start of its third code point.
  EXPECT_EQ(buffer_word_start(&flag, 10), 2);
  EXPECT_EQ(buffer_word_end(&flag, 2), 30);
  const osg_handle top = new_buffer("a\U0010FFFF b");
  // One byte for "a" and four for U+10FFFF make a single word 0..5; position 4 is the last byte of
  // that character.
  EXPECT_EQ(buffer_word_end(&top, 0), 5);
  EXPECT_EQ(buffer_word_start(&top, 4), 0);
}

TEST(TextBuffer, Search) {
  // Lower-case "abc" is at 0 and 6 and upper-case "ABC" at 3, so each letter has three places and
  // the expected offset tells which one the search chose.
  const osg_handle b = new_buffer("abcABCabc");
  const osg_handle empty = new_buffer();
  struct Row {
    bool forward;
    int start;
    const char *needle;  // null: a null counted string
    int match_case;
    int found;  // -1: not found
  };
  // A match may begin at the start position itself: backward from -5, limited to 0, finds "a" at
  // 0. Backward from 6 finds "b" at 1 when case counts, but the "B" at 4 when it does not.
  const Row rows[] = {
      {true, 0, "b", 1, 1},
      {true, 2, "b", 1, 7},
      {true, 0, "B", 1, 4},
      {true, 0, "B", 0, 1},           // case ignored
      {true, 0, "x", 1, -1},          // not found
      {true, 0, "abcd", 1, -1},       // partly there
      {true, 0, "abcABCabcX", 1, -1}, // longer than what is left
      {true, 100, "a", 1, -1},        // start past the end
      {true, -5, "a", 1, 0},          // start before the text
      {true, 0, "", 1, -1},           // empty text finds nothing
      {true, 0, nullptr, 1, -1},
      {false, 8, "b", 1, 7},
      {false, 6, "b", 1, 1},
      {false, 6, "b", 0, 4},
      {false, 100, "c", 1, 8},        // start past the end: from the end
      {false, -5, "a", 1, 0},         // start before the text: at 0
      {false, 0, "b", 1, -1},
      {false, 9, "", 1, -1},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << (r.forward ? "forward " : "backward ") << r.start << " "
                                    << (r.needle ? r.needle : "(null)") << " case " << r.match_case);
    // The counted string must outlive the pointer taken from it, so it has a name here. For the
    // null row it is built from "" and then not used, because s stays null.
    const Text needle(r.needle ? r.needle : "");
    const osg_string *s = r.needle ? needle.get() : nullptr;
    // No search can return -42, so finding it afterwards shows that the position was not written.
    int at = -42;
    const int result = r.forward ? buffer_search_forward(&b, r.start, s, &at, r.match_case)
                                 : buffer_search_backward(&b, r.start, s, &at, r.match_case);
    EXPECT_EQ(result, r.found >= 0 ? 1 : 0);
    EXPECT_EQ(at, r.found >= 0 ? r.found : -42) << "position written only when found";
    // The same search on an empty buffer must find nothing and write nothing, whatever the start
    // and the text.
    int none = -42;
    EXPECT_EQ(r.forward ? buffer_search_forward(&empty, r.start, s, &none, r.match_case)
                        : buffer_search_backward(&empty, r.start, s, &none, r.match_case),
              0);
    EXPECT_EQ(none, -42);
  }
  // The position is an optional result: with a null pointer the search still reports that it found
  // the text.
  EXPECT_EQ(buffer_search_forward(&b, 0, Text("c"), nullptr, 1), 1) << "no integer to write to";
  EXPECT_EQ(buffer_search_backward(&b, 9, Text("c"), nullptr, 1), 1);
}

// One table serves two passes, since the same call has a different result on "hello world" and on
// an empty buffer.
TEST(TextBuffer, Edits) {
  struct Row {
    const char *name;
    // The lambdas in the table capture nothing, so they convert to this plain function pointer.
    void (*edit)(const osg_handle *b);
    const char *result;        // from "hello world"
    const char *empty_result;  // from an empty buffer
  };
  // Positions are ordered and limited to 0..11 for "hello world". Replacing 100..5 is thus 5..11
  // and gives "hello!", while 100..200 is the empty range at 11 and only appends. In an empty
  // buffer each range shrinks to 0..0, so a replace there is an insertion and a remove does
  // nothing.
  const Row rows[] = {
      {"insert at 0", [](const osg_handle *b) { buffer_insert(b, 0, Text("X")); }, "Xhello world", "X"},
      {"insert before the text", [](const osg_handle *b) { buffer_insert(b, -5, Text("X")); }, "Xhello world", "X"},
      {"insert past the end", [](const osg_handle *b) { buffer_insert(b, 100, Text("X")); }, "hello worldX", "X"},
      {"insert null text", [](const osg_handle *b) { buffer_insert(b, 5, nullptr); }, "hello world", ""},
      {"replace", [](const osg_handle *b) { buffer_replace(b, 0, 5, Text("bye")); }, "bye world", "bye"},
      {"replace reversed", [](const osg_handle *b) { buffer_replace(b, 5, 0, Text("bye")); }, "bye world", "bye"},
      {"replace past the end", [](const osg_handle *b) { buffer_replace(b, 6, 100, Text("there")); }, "hello there",
       "there"},
      {"replace all by null", [](const osg_handle *b) { buffer_replace(b, -4, 100, nullptr); }, "", ""},
      {"replace beyond the end", [](const osg_handle *b) { buffer_replace(b, 100, 200, Text("!")); }, "hello world!",
       "!"},
      {"replace reversed past", [](const osg_handle *b) { buffer_replace(b, 100, 5, Text("!")); }, "hello!", "!"},
      {"remove", [](const osg_handle *b) { buffer_remove(b, 0, 6); }, "world", ""},
      {"remove reversed", [](const osg_handle *b) { buffer_remove(b, 6, 0); }, "world", ""},
      {"remove all, out of range", [](const osg_handle *b) { buffer_remove(b, -3, 100); }, "", ""},
      {"remove beyond the end", [](const osg_handle *b) { buffer_remove(b, 100, 200); }, "hello world", ""},
      {"remove selection",
       [](const osg_handle *b) {
         // Removing the selection takes bytes 0..5 and keeps the space after them. In the empty
         // buffer the same selection covers nothing.
         buffer_select(b, 0, 5);
         buffer_remove_select(b);
       },
       " world", ""},
      {"select past the end",
       [](const osg_handle *b) {
         // The end is limited to 11, so "world" is selected and "hello " stays.
         buffer_select(b, 6, 100);
         buffer_remove_select(b);
       },
       "hello ", ""},
      {"select everything out of range",
       [](const osg_handle *b) {
         // Reversed and outside on both sides: it becomes 0..11, the whole text.
         buffer_select(b, 100, -3);
         buffer_remove_select(b);
       },
       "", ""},
      {"unselect",
       [](const osg_handle *b) {
         // With the selection dropped, the removal has nothing to act on and the text stays whole.
         buffer_select(b, 0, 5);
         buffer_unselect(b);
         buffer_remove_select(b);
       },
       "hello world", ""},
      {"empty selection",
       [](const osg_handle *b) {
         // Equal bounds select no byte, so nothing is removed.
         buffer_select(b, 3, 3);
         buffer_remove_select(b);
       },
       "hello world", ""},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    // Each row gets a fresh buffer, so neither the text nor the selection of one row reaches the
    // next.
    const osg_handle b = new_buffer("hello world");
    r.edit(&b);
    EXPECT_EQ(text_of(b), r.result);
    EXPECT_EQ(buffer_length(&b), static_cast<int>(std::string(r.result).size()));
  }
  // The same edits on an empty buffer.
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << "empty buffer: " << r.name);
    const osg_handle b = new_buffer();
    r.edit(&b);
    EXPECT_EQ(text_of(b), r.empty_result);
  }
}

// ---- Files ---------------------------------------------------------------------

TEST(TextBufferFile, RoundTrip) {
  test::TempDir dir;
  // A tab, a two-byte character, an empty line and a missing final newline: each would show if
  // saving or loading changed the bytes.
  std::string content = "first line\n\tsecond, caf\xc3\xa9\n\nlast without newline";
  std::string big;
  for (int i = 0; big.size() < 300000; i++) big += "line " + std::to_string(i) + " of a file larger than one chunk\n";
  // The order matters because the path is the same each time: the empty text is saved last, over
  // more than 300,000 bytes, and the file must then be empty and not keep the old end.
  for (const std::string &c : {content, big, std::string()}) {
    SCOPED_TRACE(c.size());
    const std::string path = dir.file("saved.txt");
    const osg_handle b = new_buffer(c);
    ASSERT_EQ(buffer_file_save(&b, Text(path)), 0);
    EXPECT_EQ(test::read_bytes(path), c);
    // The buffer starts with other text, so a load that added to it, or one that skipped an empty
    // file, would fail the comparison.
    const osg_handle loaded = new_buffer("old text that the load replaces");
    ASSERT_EQ(buffer_file_load(&loaded, Text(path)), 0);
    EXPECT_EQ(text_of(loaded), c);
    EXPECT_EQ(buffer_length(&loaded), static_cast<int>(c.size()));
  }
}

TEST(TextBufferFile, Failures) {
  test::TempDir dir;
  const osg_handle b = new_buffer("keep me");
  struct Row {
    const char *name;
    std::string path;
  };
  // The last name is built with an explicit length of 2, as a plain literal would end at its NUL.
  // Cut at that byte, the name would be the directory's own path.
  const Row loads[] = {
      {"missing file", dir.file("missing.txt")},
      {"a directory", dir.path()},
      {"empty name", ""},
      {"name with a NUL byte", dir.path() + std::string("\0x", 2)},
  };
  for (const Row &r : loads) {
    SCOPED_TRACE(r.name);
    EXPECT_NE(buffer_file_load(&b, Text(r.path)), 0);
    EXPECT_EQ(text_of(b), "keep me") << "a failed load keeps the text";
  }
  EXPECT_NE(buffer_file_load(&b, nullptr), 0);
  EXPECT_EQ(text_of(b), "keep me");

  // "cut\0tail" is 8 bytes with the NUL at offset 3. Opened as a C string it would create a file
  // called "cut", which the last check of this test looks for.
  const Row saves[] = {
      {"directory that does not exist", dir.file("no/such/dir.txt")},
      {"a directory", dir.path()},
      {"empty name", ""},
      {"name with a NUL byte", dir.file(std::string("cut\0tail", 8))},
  };
  for (const Row &r : saves) {
    SCOPED_TRACE(r.name);
    EXPECT_NE(buffer_file_save(&b, Text(r.path)), 0);
  }
  EXPECT_NE(buffer_file_save(&b, nullptr), 0);
  EXPECT_NE(access(dir.file("cut").c_str(), F_OK), 0) << "no file under a shortened name";
}

// ---- Wrong kinds -----------------------------------------------------------------

// Every editor function, with neutral arguments, on one handle.
void call_editor_functions(const osg_handle *h, const osg_handle *other) {
  // The handle is either one the editor functions must refuse or a display without a buffer. On
  // such a display the width and the colours do take effect, but there is still no text.
  editor_set_buffer(h, other);
  editor_set_stylebuffer(h, other);
  editor_wrap(h, 1);
  editor_numlines(h, 30, 4, 12);
  color_numlines_fl(h, FL_RED, FL_BLUE);
  color_numlines_rgb(h, 1, 2, 3, 4, 5, 6);
  editor_set_insert_pos(h, 2);
  // The position set just above was 2; reading 0 shows that it was not stored, as there is no
  // buffer to hold it.
  EXPECT_EQ(editor_get_insert_pos(h), 0);
  editor_show_insert_pos(h);
  editor_cut(h);
  editor_copy(h);
  editor_paste(h);
  editor_redisplay_range(h, 0, 100);
}

// Every buffer function, with neutral arguments, on one handle.
void call_buffer_functions(const osg_handle *h) {
  // Each caller passes a handle that is not a buffer, so every call must be refused and give its
  // neutral result. The counter-check for the searches is that found keeps its -42.
  int found = -42;
  // A refused handle gives 0 here, whereas a real buffer gives a nonzero value when its file
  // cannot be read. A result of 0 alone therefore does not prove that a file was loaded.
  EXPECT_EQ(buffer_file_load(h, Text("/etc/hostname")), 0);
  EXPECT_EQ(buffer_file_save(h, Text("/tmp/editor_test_never_written")), 0);
  buffer_insert(h, 0, Text("x"));
  buffer_replace(h, 0, 1, Text("x"));
  buffer_remove(h, 0, 1);
  buffer_select(h, 0, 1);
  buffer_unselect(h);
  buffer_remove_select(h);
  EXPECT_EQ(buffer_line_start(h, 5), 0);
  EXPECT_EQ(buffer_line_end(h, 5), 0);
  EXPECT_EQ(buffer_word_start(h, 5), 0);
  EXPECT_EQ(buffer_word_end(h, 5), 0);
  EXPECT_EQ(buffer_length(h), 0);
  EXPECT_EQ(buffer_search_forward(h, 0, Text("a"), &found, 1), 0);
  EXPECT_EQ(buffer_search_backward(h, 5, Text("a"), &found, 1), 0);
  EXPECT_EQ(found, -42);
}

struct EditorWrongKinds : ::testing::Test {
  void SetUp() override {
    // The form is open from its creation until form_end, so the button and the display made in
    // between become its children.
    Widget(&window, T_Form, 0, 0, 300, 200, Text("Wrong kinds"), nullptr, nullptr, 0);
    Widget(&button, T_Button, 10, 10, 80, 25, Text("b"), nullptr, nullptr, 0);
    Widget(&display, T_Text_Display, 10, 40, 200, 100, nullptr, nullptr, nullptr, 0);
    form_end(&window);
  }
  void TearDown() override { widget_delete(&window); }
  osg_handle window{}, button{}, display{};
};

TEST_F(EditorWrongKinds, ChangeNothing) {
  const osg_handle b = new_buffer("a text");
  const osg_handle shown = new_buffer("abc");
  editor_set_buffer(&display, &shown);
  // This read puts "a" in the record of __buffer_text_range__. The later reads through refused
  // handles ask for 0..3, so anything other than "a" would mean that they reached some text.
  ASSERT_EQ(range_of(b, 0, 1), "a");

  const osg_handle empty{};
  // The object is a real button but the type code is unknown, so the functions have to decide by
  // the type and not by the pointer.
  const osg_handle unknown{button.object, 999, 0};
  const osg_handle *const wrong[] = {nullptr, &empty, &button, &unknown};
  for (const osg_handle *h : wrong) {
    SCOPED_TRACE(h ? h->type : -1);
    call_editor_functions(h, &b);
    call_buffer_functions(h);
    // A null handle cannot be bound to the reference that range_of takes, so the empty handle
    // stands in for it.
    EXPECT_EQ(range_of(*(h ? h : &empty), 0, 3), "a") << "record unchanged";
  }
  // Buffer functions on a display, editor functions on a buffer.
  call_buffer_functions(&display);
  // The display was attached to this buffer before, yet its own handle must not let the buffer
  // functions through to the text.
  EXPECT_EQ(text_of(shown), "abc");
  call_editor_functions(&b, &b);
  EXPECT_EQ(text_of(b), "a text");
  // Only a buffer can be attached.
  const osg_handle *const not_buffers[] = {nullptr, &empty, &button, &display};
  // A null or unsuitable handle does not detach anything either: the display must still hold the
  // buffer it was given at the start.
  for (const osg_handle *h : not_buffers) {
    editor_set_buffer(&display, h);
    editor_set_stylebuffer(&display, h);
  }
  EXPECT_EQ(static_cast<Fl_Text_Display *>(display.object)->buffer(), shown.object);
  EXPECT_EQ(test::str(__buffer_text_range__(&display, 0, 3)), "a") << "record unchanged";
}

TEST_F(EditorWrongKinds, DisplayWithoutBuffer) {
  // Nothing to show yet: the cursor, clipboard and redisplay functions do
  // nothing, and the display shows no text and no line numbers (set 30 wide,
  // red on blue), only its frame around the window's background.
  test::write_clipboard("kept");
  // The null second handle attaches no buffer, so the display stays without one while its
  // wrapping, column width and colours are set.
  call_editor_functions(&display, nullptr);
  Fl_Window *win = static_cast<Fl_Window *>(window.object);
  test::show_and_wait(win);
  // The call is repeated now that the window is shown, with a range outside any text.
  editor_redisplay_range(&display, -10, 1000);
  test::settle();
  const auto *d = static_cast<Fl_Text_Display *>(display.object);
  EXPECT_EQ(d->buffer(), nullptr);
  EXPECT_EQ(editor_get_insert_pos(&display), 0);
  EXPECT_EQ(test::read_clipboard(), "kept");

  const test::WindowShot shot(win);
  ASSERT_TRUE(shot.ok());
  // The display covers x 10 to 210 and y 40 to 140, so (250, 170) lies beyond it in both
  // directions.
  const test::Rgb background = shot.at(250, 170);  // the window, beside the display
  auto drawn = [&](test::Rgb p) { return p.r != background.r || p.g != background.g || p.b != background.b; };
  // One pixel more than the box's own border, so that the frame is not counted as something drawn.
  // A painted number column would show here as blue.
  const int inset = Fl::box_dx(d->box()) + 1;
  EXPECT_EQ(shot.count(d->x() + inset, d->y() + inset, d->w() - 2 * inset, d->h() - 2 * inset, drawn), 0)
      << "nothing drawn inside the frame";
}

// ---- TextEditors ----------------------------------------------------------------------

struct TextEditors : ::testing::Test {
  // The editor and the display get a buffer each, so an edit through one cannot change what the
  // other shows.
  void SetUp() override {
    Widget(&window, T_Form, 0, 0, 400, 300, Text("TextEditors"), nullptr, nullptr, 0);
    Widget(&editor, T_Text_Editor, 10, 10, 300, 120, nullptr, nullptr, nullptr, 0);
    Widget(&display, T_Text_Display, 10, 150, 300, 120, nullptr, nullptr, nullptr, 0);
    form_end(&window);
    buffer = new_buffer();
    shown = new_buffer();
    editor_set_buffer(&editor, &buffer);
    editor_set_buffer(&display, &shown);
  }
  void TearDown() override { widget_delete(&window); }
  Fl_Window *win() { return static_cast<Fl_Window *>(window.object); }
  // Fl_Text_Editor derives from Fl_Text_Display, so one cast serves both kinds; what only an
  // editor can do is not reachable through the result.
  Fl_Text_Display *view(const osg_handle &h) { return static_cast<Fl_Text_Display *>(h.object); }
  osg_handle window{}, editor{}, display{}, buffer{}, shown{};
};

TEST_F(TextEditors, InsertPosition) {
  text(&buffer, Text("hello\nworld"));
  struct Row {
    int set, get;
  };
  // The text is 11 bytes long, so 11, behind the last one, is the highest valid position: 100
  // becomes 11 and -1 becomes 0.
  for (const Row r : {Row{3, 3}, Row{100, 11}, Row{-1, 0}, Row{11, 11}, Row{6, 6}}) {
    SCOPED_TRACE(r.set);
    editor_set_insert_pos(&editor, r.set);
    EXPECT_EQ(editor_get_insert_pos(&editor), r.get);
  }
  editor_set_insert_pos(&display, 100);
  EXPECT_EQ(editor_get_insert_pos(&display), 0) << "empty buffer";
}

TEST_F(TextEditors, ShowInsertPositionScrolls) {
  std::string lines;
  for (int i = 1; i <= 200; i++) lines += "line " + std::to_string(i) + "\n";
  text(&buffer, Text(lines));
  test::show_and_wait(win());
  int x, y;
  const int end = buffer_length(&buffer);
  // FLTK returns 0 when the position is not on screen. Checking this first proves that the display
  // really scrolls later; x and y are only there because the call needs them.
  EXPECT_EQ(view(editor)->position_to_xy(end, &x, &y), 0) << "the end is out of view";
  editor_set_insert_pos(&editor, end);
  editor_show_insert_pos(&editor);
  test::settle();
  EXPECT_NE(view(editor)->position_to_xy(end, &x, &y), 0) << "scrolled into view";
}

TEST_F(TextEditors, Wrap) {
  std::string line;
  while (line.size() < 300) line += "word ";
  text(&buffer, Text(line));
  test::show_and_wait(win());
  const int n = buffer_length(&buffer);
  // count_lines counts line breaks, and the text is one line without a newline, so the result is 0
  // until wrapping adds breaks.
  EXPECT_EQ(view(editor)->count_lines(0, n, true), 0);
  editor_wrap(&editor, 7);
  EXPECT_GT(view(editor)->count_lines(0, n, true), 2) << "wrapped at the widget's width";
  editor_wrap(&editor, 0);
  EXPECT_EQ(view(editor)->count_lines(0, n, true), 0);
}

TEST_F(TextEditors, LineNumberWidth) {
  editor_numlines(&editor, 40, 0, 12);
  EXPECT_EQ(view(editor)->linenumber_width(), 40);
  editor_numlines(&editor, 0, 0, 12);
  EXPECT_EQ(view(editor)->linenumber_width(), 0);
  editor_numlines(&editor, -5, 0, 12);  // refused by FLTK
  EXPECT_EQ(view(editor)->linenumber_width(), 0);
  // The extended classes have the same column.
  for (int code : {T_Text_Editor, T_Text_Display}) {
    osg_handle extended{};
    // The form was closed in SetUp. Opening it again makes the new widget its child, so it goes
    // when TearDown deletes the window.
    form_begin(&window);
    xWidget(&extended, code, 10, 10, 100, 100, nullptr, nullptr, nullptr, 0);
    form_end(&window);
    editor_numlines(&extended, 30, 4, 10);
    color_numlines_rgb(&extended, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(view(extended)->linenumber_width(), 30);
  }
}

TEST_F(TextEditors, ClipboardCommands) {
  test::show_and_wait(win());
  text(&buffer, Text("hello world"));
  buffer_select(&buffer, 0, 5);
  editor_copy(&editor);
  EXPECT_EQ(test::read_clipboard(), "hello");
  EXPECT_EQ(text_of(buffer), "hello world");

  // The space belongs to the selection: bytes 5..11 are " world", which leaves "hello" without a
  // space behind it.
  buffer_select(&buffer, 5, 11);
  editor_cut(&editor);
  EXPECT_EQ(test::read_clipboard(), " world");
  EXPECT_EQ(text_of(buffer), "hello");

  test::write_clipboard("XYZ ");
  editor_set_insert_pos(&editor, 0);
  editor_paste(&editor);
  // The pasted text comes from another X client through events, so it is not there when
  // editor_paste returns; the events have to run until it arrives.
  EXPECT_TRUE(test::pump_until([&] { return text_of(buffer) == "XYZ hello"; })) << text_of(buffer);

  buffer_select(&buffer, 0, 3);
  editor_paste(&editor);  // replaces the selection
  // "XYZ" without its space is replaced by "XYZ " with one, so two spaces now stand before
  // "hello".
  EXPECT_TRUE(test::pump_until([&] { return text_of(buffer) == "XYZ  hello"; })) << text_of(buffer);

  // A display copies and cuts too.
  text(&shown, Text("read only"));
  buffer_select(&shown, 5, 9);
  editor_copy(&display);
  EXPECT_EQ(test::read_clipboard(), "only");
  // Cutting puts the same "only" in the clipboard again, so it is the shortened text below that
  // shows the cut.
  editor_cut(&display);
  EXPECT_EQ(test::read_clipboard(), "only");
  EXPECT_EQ(text_of(shown), "read ");
  // Nothing selected: copy leaves the clipboard alone.
  editor_copy(&display);
  EXPECT_EQ(test::read_clipboard(), "only");
  // A display takes no paste, and keeps its selected text.
  buffer_select(&shown, 0, 4);
  editor_paste(&display);
  // A paste would arrive through events, so they are given time to run before the text is checked.
  test::settle();
  EXPECT_EQ(text_of(shown), "read ");
}

// An FLTK callback is a plain function and can capture nothing, so the count is kept outside the
// test and set back to 0 for each widget.
int changed_callbacks = 0;
void count_change(Fl_Widget *, void *) { ++changed_callbacks; }

// A display cuts and copies as the editor does: the same clipboard, text,
// cursor and change callback.
TEST_F(TextEditors, DisplaysCutAndCopyAsEditorsDo) {
  test::show_and_wait(win());
  // The selection's new owner reaches the server before xclip asks for it.
  auto clipboard = [] {
    XSync(fl_display, False);
    return test::read_clipboard();
  };
  for (const osg_handle *h : {&editor, &display}) {
    SCOPED_TRACE(h->type);
    // Each widget has to be paired with the buffer that the fixture attached to it, or the edits
    // would go to a text it does not show.
    const osg_handle &b = h == &editor ? buffer : shown;
    Fl_Text_Display *d = view(*h);
    d->callback(count_change);
    d->when(FL_WHEN_CHANGED);
    changed_callbacks = 0;
    // Offsets are bytes: "é" and "à" take two each, so "déjà" is 0..6, " vu," is 6..10 and the
    // whole text is 13 long. Setting the text comes after the count is reset, so it must not call
    // back either.
    text(&b, Text("déjà vu, vu"));
    buffer_select(&b, 0, 6);
    editor_copy(h);
    EXPECT_EQ(clipboard(), "déjà");
    EXPECT_EQ(text_of(b), "déjà vu, vu");
    EXPECT_EQ(changed_callbacks, 0);

    // The cursor is put away from the selection on purpose. After the cut it must be at 6, where
    // the removed text began, and not at 8, where merely shifting 12 by the four removed bytes
    // would leave it.
    editor_set_insert_pos(h, 12);
    buffer_select(&b, 6, 10);
    editor_cut(h);
    EXPECT_EQ(clipboard(), " vu,");
    EXPECT_EQ(text_of(b), "déjà vu");
    EXPECT_EQ(editor_get_insert_pos(h), 6);
    EXPECT_EQ(changed_callbacks, 1);

    // Nothing selected: text and clipboard stay.
    editor_cut(h);
    editor_copy(h);
    EXPECT_EQ(clipboard(), " vu,");
    EXPECT_EQ(text_of(b), "déjà vu");
    // The cast chooses one overload, since a bare nullptr fits more than one of FLTK's callback
    // setters.
    d->callback(static_cast<Fl_Callback *>(nullptr));
  }
}

TEST_F(TextEditors, RedisplayRange) {
  text(&buffer, Text("abc\ndef"));
  test::show_and_wait(win());
  // A plain range, a reversed one, one that reaches out on both sides and one wholly past the 7
  // bytes. The test is that each is accepted and the text stays as it was.
  for (const auto &r : {std::pair{0, 3}, std::pair{5, 2}, std::pair{-10, 1000}, std::pair{1000, 2000}}) {
    editor_redisplay_range(&editor, r.first, r.second);
    test::settle();
  }
  EXPECT_EQ(text_of(buffer), "abc\ndef");
}

// ---- Words under the mouse and the keyboard -------------------------------------------

Fl_Text_Buffer *buffer_object(const osg_handle &b) { return static_cast<Fl_Text_Buffer *>(b.object); }

// Gives the selection as "start..end" in bytes, or "none", so that one string comparison covers
// both the bounds and whether a selection exists.
std::string selection(const osg_handle &b) {
  int start = 0, end = 0;
  if (!buffer_object(b)->selection_position(&start, &end)) return "none";
  return std::to_string(start) + ".." + std::to_string(end);
}

// xdotool on the editor's window: a double click at (x, y) and, when to_x is
// given, the second press held and dragged there. The pointer comes from
// elsewhere, so that no click before counts with these.
void double_click(Fl_Window *win, int x, int y, int to_x = -1) {
  // The trailing space lets the coordinates be appended directly; they count from the window's
  // corner, as the widgets' own do.
  const std::string at = "mousemove --window " + std::to_string(fl_xid(win)) + " ";
  std::string command = "xdotool " + at + std::to_string(x + 40) + " " + std::to_string(y + 40) + " sleep 0.06 " +
                        at + std::to_string(x) + " " + std::to_string(y);
  if (to_x < 0) {
    command += " click --repeat 2 --delay 60 1";
  } else {
    // The first click is complete and the second press stays down while the pointer moves. FLTK
    // then sees a double click followed by a drag, which extends the selection by words.
    command += " click 1 sleep 0.06 mousedown 1 sleep 0.06 " + at + std::to_string(to_x) + " " +
               std::to_string(y) + " sleep 0.06 mouseup 1";
  }
  test::run_pumping(command);
  test::settle();
}

// A double click selects the word under the pointer, and a drag from it whole
// words, on text whose characters lie past the C library's tables; in an
// editor and in a display alike.
TEST_F(TextEditors, DoubleClickSelectsWordsOfAnyText) {
  test::show_and_wait(win());
  struct Row {
    std::string text;
    int word_end;
  };
  // The word ends are byte counts: seven code points of four bytes make 28, two of four make 8,
  // three of three make 9, and "abc" is 3.
  const Row rows[] = {
      {kEnglandFlag + " end", 28},
      {"\U0010FFFF\U000E0000 x", 8},
      {"\u4E2D\u6587\u5B57 abc", 9},
      {"abc def", 3},
  };
  for (const auto &[widget, shown_buffer] : {std::pair{editor, buffer}, std::pair{display, shown}}) {
    SCOPED_TRACE(widget.type);
    Fl_Text_Display *v = view(widget);
    // A few pixels inside the box, the point falls on the first character of the first line, so
    // the word expected is the one at 0.
    const int left = v->x() + Fl::box_dx(v->box()) + 4, top = v->y() + Fl::box_dy(v->box()) + 6;
    for (const Row &r : rows) {
      SCOPED_TRACE(r.text);
      text(&shown_buffer, Text(r.text));
      // Without this a selection left by the row before could pass for the result of the new
      // double click.
      buffer_unselect(&shown_buffer);
      double_click(win(), left, top);
      EXPECT_EQ(selection(shown_buffer), "0.." + std::to_string(r.word_end));
      EXPECT_EQ(editor_get_insert_pos(&widget), r.word_end);
    }
    // Pressed twice and dragged into a later word: whole words.
    const std::string line = "abc " + kEnglandFlag + " ghi jkl";
    text(&shown_buffer, Text(line));
    buffer_unselect(&shown_buffer);
    // The drag ends 30 pixels from the right edge, behind the last word, so the selection takes in
    // all 40 bytes: 4 for "abc ", 28 for the flag and 8 for the rest.
    double_click(win(), left, top, v->x() + v->w() - 30);
    EXPECT_EQ(selection(shown_buffer), "0.." + std::to_string(line.size()));
    EXPECT_EQ(test::read_clipboard("primary"), line);
    // And back, in a fixed-width font: from "ghi" to "abc".
    v->textfont(FL_COURIER);
    text(&shown_buffer, Text("abc def ghi"));
    buffer_unselect(&shown_buffer);
    test::settle();
    // fl_width measures in the current drawing font, so the display's font and size must be set
    // first.
    fl_font(FL_COURIER, v->textsize());
    const double column = fl_width("m");
    const int text_left = v->x() + Fl::box_dx(v->box()) + 3;
    // Half columns aim at the middle of a character: 9.5 is the "h" of "ghi" and 1.5 the "b" of
    // "abc". Both words are taken whole, giving 0..11, and the cursor ends at 0 because the drag
    // went left.
    double_click(win(), text_left + static_cast<int>(9.5 * column), top, text_left + static_cast<int>(1.5 * column));
    EXPECT_EQ(selection(shown_buffer), "0..11");
    EXPECT_EQ(editor_get_insert_pos(&widget), 0);
  }
}

// Ctrl+Right and Ctrl+Left step over words of any text, Shift selects.
TEST_F(TextEditors, CtrlArrowsMoveByWordsOfAnyText) {
  test::show_and_wait(win());
  // "ab ", the flag (28 bytes), " ", U+10FFFF and U+E0000 (8 bytes), " cd".
  text(&buffer, Text("ab " + kEnglandFlag + " \U0010FFFF\U000E0000 cd"));
  // 3 + 28 + 1 + 8 + 3 bytes. The words therefore start at 3, 32 and 41, the stops expected below.
  ASSERT_EQ(buffer_length(&buffer), 43);
  // The click gives the editor the keyboard focus. It also moves the cursor, so the position is
  // set to 0 afterwards.
  test::click(win(), view(editor)->x() + 20, view(editor)->y() + 40);
  editor_set_insert_pos(&editor, 0);
  // Each step goes to the start of the next word, not to the end of the current one; at the end of
  // the text the cursor stays at 43.
  for (const int expected : {3, 32, 41, 43, 43}) {
    test::press_keys("ctrl+Right");
    EXPECT_EQ(editor_get_insert_pos(&editor), expected);
  }
  // Going left stops at the same word starts, and a further step at 0 stays there.
  for (const int expected : {41, 32, 3, 0, 0}) {
    test::press_keys("ctrl+Left");
    EXPECT_EQ(editor_get_insert_pos(&editor), expected);
  }
  editor_set_insert_pos(&editor, 3);
  // The selection is anchored at 3: two steps right reach 41, and one step back with Shift shrinks
  // it to 32.
  test::press_keys("ctrl+shift+Right ctrl+shift+Right");
  EXPECT_EQ(selection(buffer), "3..41");
  test::press_keys("ctrl+shift+Left");
  EXPECT_EQ(selection(buffer), "3..32");
  // Without Shift the selection is dropped and the cursor moves on from 32 to the word start at 3.
  test::press_keys("ctrl+Left");
  EXPECT_EQ(selection(buffer), "none");
  EXPECT_EQ(editor_get_insert_pos(&editor), 3);
}

// ---- The line-number column on screen -----------------------------------------------

bool near(test::Rgb c, int r, int g, int b) {
  // Each channel may differ by up to 39, so a colour that is not reproduced exactly still counts.
  return std::abs(c.r - r) < 40 && std::abs(c.g - g) < 40 && std::abs(c.b - b) < 40;
}

TEST_F(TextEditors, LineNumbersUseTheirFontAndColours) {
  // Sixty lines are more than the display's height can show, so the scrolling below really brings
  // up other numbers.
  std::string lines;
  for (int i = 1; i <= 60; i++) lines += "text " + std::to_string(i) + "\n";
  text(&shown, Text(lines));
  editor_numlines(&display, 40, 0, 14);
  // Only the low byte of 0x1c8, 456, is used: 456 - 256 = 200.
  color_numlines_rgb(&display, 0, 0, 0x1c8, 255, 255, 0);  // low bytes: blue 200 on yellow
  test::show_and_wait(win());

  Fl_Text_Display *v = view(display);
  const int cx = v->x() + Fl::box_dx(v->box()), cy = v->y() + Fl::box_dy(v->box());
  // The strip left out at the bottom would otherwise count scroll bar pixels as part of the
  // column.
  const int ch = v->h() - Fl::box_dh(v->box()) - 20;  // above the horizontal scroll bar
  auto yellow = [](test::Rgb c) { return near(c, 255, 255, 0); };
  // Looser than near(), so that the softened edges of thin digits can still count as blue.
  auto blue = [](test::Rgb c) { return c.b > 150 && c.r < 80 && c.g < 80; };
  auto column = [&](const test::WindowShot &s, auto pred) { return s.count(cx, cy, 40, ch, pred); };
  // Starts where the 40 pixel column ends, to show that its colours do not spill into the text.
  auto text_area = [&](const test::WindowShot &s, auto pred) { return s.count(cx + 40, cy, 200, ch, pred); };

  {
    const test::WindowShot shot(win());
    // The column has 40 * ch pixels, and more than half must be background, which leaves room for
    // the digits.
    EXPECT_GT(column(shot, yellow), 40 * ch / 2) << "background of the column";
    EXPECT_GT(column(shot, blue), 20) << "the numbers";
    EXPECT_EQ(text_area(shot, yellow), 0);
    EXPECT_EQ(text_area(shot, blue), 0);
  }
  // Scrolled down, the column is still painted, with other numbers.
  editor_set_insert_pos(&display, buffer_length(&shown));
  editor_show_insert_pos(&display);
  {
    const test::WindowShot shot(win());
    EXPECT_GT(column(shot, yellow), 40 * ch / 2);
    EXPECT_GT(column(shot, blue), 20);
  }
  // FLTK colour values.
  color_numlines_fl(&display, fl_rgb(200, 0, 0), fl_rgb(0, 255, 255));
  {
    const test::WindowShot shot(win());
    // The old background must be gone entirely, so the new colours replace the earlier ones
    // without a call to editor_numlines.
    EXPECT_EQ(column(shot, yellow), 0);
    EXPECT_GT(column(shot, [](test::Rgb c) { return near(c, 0, 255, 255); }), 40 * ch / 2);
    EXPECT_GT(column(shot, [](test::Rgb c) { return c.r > 150 && c.g < 80 && c.b < 80; }), 20);
  }
  // Font: 0 keeps the one set before; another font draws differently.
  auto column_pixels = [&](const test::WindowShot &s) {
    // Red and green are enough to tell the digits from their background here: the numbers are
    // (200, 0, 0) on (0, 255, 255).
    std::string p;
    for (int y = cy; y < cy + ch; y++)
      for (int x = cx; x < cx + 40; x++) p += std::to_string(s.at(x, y).r) + "," + std::to_string(s.at(x, y).g);
    return p;
  };
  editor_numlines(&display, 40, 5, 16);  // FL_COURIER_BOLD
  const std::string courier = column_pixels(test::WindowShot(win()));
  // Width and size are the same as in the call before, so the font is all that could change the
  // pixels, and they must match exactly.
  editor_numlines(&display, 40, 0, 16);
  EXPECT_EQ(column_pixels(test::WindowShot(win())), courier) << "font 0 keeps the font";
  editor_numlines(&display, 40, 8, 16);  // FL_TIMES
  EXPECT_NE(column_pixels(test::WindowShot(win())), courier);
  // Width 0: the column is gone.
  editor_numlines(&display, 0, 0, 14);
  {
    const test::WindowShot shot(win());
    // The last background set was (0, 255, 255); none of it may remain where the column was.
    EXPECT_EQ(shot.count(cx, cy, 40, ch, [](test::Rgb c) { return near(c, 0, 255, 255); }), 0);
  }
}

}  // namespace

// FLTK asks the X server for another program's clipboard through the first
// shown window: with none on the screen a paste does nothing; once one is
// shown, the text reaches an editor even outside any window.
TEST(EditorPaste, NeedsAWindowOnTheScreen) {
  // A window left on the screen by an earlier test would let the first paste through, so the test
  // stops here if there is one.
  ASSERT_EQ(Fl::first_window(), nullptr);
  osg_handle editor{}, window{}, buffer{};
  // With no current group the editor gets no parent. It is in no window, even after one is shown,
  // and has to be deleted by itself at the end.
  Fl_Group::current(nullptr);
  Widget(&editor, T_Text_Editor, 0, 0, 200, 100, nullptr, nullptr, nullptr, 0);
  Buffer(&buffer, nullptr);
  test::keep(buffer);
  editor_set_buffer(&editor, &buffer);
  test::write_clipboard("XYZ");
  editor_paste(&editor);
  // There is no event to wait for when nothing should happen, so a fixed time is allowed in which
  // a wrongly delivered text would show.
  test::pump_for(0.2);
  EXPECT_EQ(test::str(__get_text__(&buffer)), "");
  Widget(&window, T_Form, 10, 10, 100, 100, Text("paste"), nullptr, nullptr, 0);
  // Closing the form ends its time as the current group; the editor, made earlier, is not among
  // its children.
  form_end(&window);
  test::show_and_wait(static_cast<Fl_Window *>(window.object));
  // The window only has to be on the screen for the request to work; the text still goes to the
  // editor that asked.
  editor_paste(&editor);
  EXPECT_TRUE(test::pump_until([&] { return test::str(__get_text__(&buffer)) == "XYZ"; }));
  widget_delete(&window);
  widget_delete(&editor);
}
