// The font catalogue: numbers by name, the plain and monospaced lists in the
// caller's arrays, and the monospace test.
#include <gtest/gtest.h>

#include <FL/Fl.H>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "ostrelgui.h"
#include "support.h"

using test::Text;

namespace {

// FLTK's own table, read directly: the test's reference.
int table_size() { return Fl::set_fonts(); }
// The cast lets the tests loop with a plain int over FLTK's table, and the std::string copy makes
// == compare the characters instead of two pointers.
std::string entry_name(int face) { return Fl::get_font_name(static_cast<Fl_Font>(face)); }
// FLTK reports bold and italic through the second argument as bits, FL_BOLD and FL_ITALIC; 0
// therefore means a plain face, which is how the list tests tell plain entries apart.
int entry_attributes(int face) {
  int a = 0;
  Fl::get_font_name(static_cast<Fl_Font>(face), &a);
  return a;
}
// The entry whose name is exactly this, or -1.
int entry_named(const std::string &name) {
  // The comparison is exact, case included, so "sans" and "Sans" are different entries here even
  // though num_font treats them alike. With two entries of the same name the lower face number is
  // returned.
  for (int face = 0; face < table_size(); ++face)
    if (entry_name(face) == name) return face;
  return -1;
}

// A caller's pair of array records, given back as the header says.
struct Lists {
  // Both records start zeroed, so the destructor is harmless when a test asked for one list only:
  // it then meets a null storage and a null array.
  osg_array numbers{}, names{};
  ~Lists() {
    free_names();
    std::free(numbers.storage);
  }
  // The texts must go before the array that points to them. The record is zeroed afterwards, so a
  // second call finds no storage and frees nothing twice.
  void free_names() {
    auto *s = static_cast<osg_string *>(names.storage);
    // Testing s in the loop condition stops at once on a record without storage, whatever its
    // count says. Each text is its own malloc'ed block, apart from the array.
    for (intptr_t i = 0; s && i < names.dim[0].count; ++i) std::free(s[i].data);
    std::free(names.storage);
    names = {};
  }
  // Elements are read as 32-bit integers, matching the element size of 4 the tests expect. The
  // index is not checked: callers stay below the count returned by the library.
  int number(intptr_t i) const { return static_cast<const int32_t *>(numbers.data)[i]; }
  const osg_string &name(intptr_t i) const { return static_cast<const osg_string *>(names.data)[i]; }
};

// The record as the catalogue leaves it: indexes 0 to count - 1 of one dimension.
void expect_shape(const osg_array &a, int count, intptr_t element_size) {
  EXPECT_EQ(a.dimensions, 1);
  EXPECT_EQ(a.element_size, element_size);
  // The size is in bytes: 3 font numbers of 4 bytes give a size of 12, a count of 3 and bounds 0
  // to 2.
  EXPECT_EQ(a.size, count * element_size);
  EXPECT_EQ(a.dim[0].count, count);
  EXPECT_EQ(a.dim[0].lower, 0);
  EXPECT_EQ(a.dim[0].upper, count - 1);
  EXPECT_EQ(a.data, a.storage);
  // An empty list must have a null data pointer, and a list with entries must not; with a count of
  // 0 the upper bound expected above is -1.
  EXPECT_EQ(a.data == nullptr, count == 0);
}

TEST(Fonts, NumFontIgnoresCaseAndSurroundingSpaces) {
  struct Case {
    const char *name;
    int style;
    const char *entry;  // the entry's name as FLTK gives it
  };
  // Style 1 asks for bold, 2 for italic and 3 for both. For "  DEJAVU SANS MONO  " with style 1,
  // the spaces and the case are dropped and the face must be that of "DejaVu Sans Mono bold".
  const Case cases[] = {
      {"  DEJAVU SANS MONO  ", 1, "DejaVu Sans Mono bold"},
      {"dejavu sans mono", 0, "DejaVu Sans Mono"},
      {"DejaVu Sans Mono", 2, "DejaVu Sans Mono italic"},
      {" DejaVu Sans Mono", 3, "DejaVu Sans Mono bold italic"},
      {"DejaVu Sans Mono ", 5, "DejaVu Sans Mono"},  // any other style: the plain name
      {"DejaVu Sans Mono", -1, "DejaVu Sans Mono"},
      {"MONO", 1, "mono bold"},                        // FLTK's standard fonts too
      {"Sans", 0, "sans"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.name << "\" style " << c.style);
    // Face numbers depend on the fonts installed, so the expected one is looked up by name. The
    // assertion matters: without it a missing font would give -1 on both sides and the comparison
    // would pass for nothing.
    const int expected = entry_named(c.entry);
    ASSERT_GE(expected, 0) << "font not installed: " << c.entry;
    EXPECT_EQ(num_font(Text(c.name), c.style), expected);
  }
  // FLTK's built-in faces have fixed numbers, so these two results are checked without going
  // through the table lookup.
  EXPECT_EQ(num_font(Text("mono"), 0), FL_COURIER);
  EXPECT_EQ(num_font(Text("mono"), 1), FL_COURIER_BOLD);
  EXPECT_EQ(num_font(Text("No Such Font"), 0), -1);
  EXPECT_EQ(num_font(Text("DejaVu"), 0), -1);  // whole names only
  // "mono bold" is an entry of the table, but bold asked on top of it matches none.
  EXPECT_EQ(num_font(Text("mono bold"), 1), -1);
  EXPECT_EQ(num_font(Text(), 0), -1);
  EXPECT_EQ(num_font(nullptr, 1), -1);
}

TEST(Fonts, FontListHoldsEveryPlainFontAndNothingElse) {
  // The expected set is built straight from FLTK's table: a face counts when its name is not
  // empty, does not begin with '@' and has no attributes.
  std::set<int> plain;
  for (int face = 0; face < table_size(); ++face) {
    const std::string n = entry_name(face);
    if (!n.empty() && n[0] != '@' && entry_attributes(face) == 0) plain.insert(face);
  }
  Lists lists;
  const int count = font_list(&lists.numbers, &lists.names);
  // A wrong count ends the test here, before the loop reads the arrays up to it.
  ASSERT_EQ(count, static_cast<int>(plain.size()));
  ASSERT_GT(count, 4);
  expect_shape(lists.numbers, count, 4);
  expect_shape(lists.names, count, static_cast<intptr_t>(sizeof(osg_string)));
  std::set<int> listed;
  for (int i = 0; i < count; ++i) {
    const int face = lists.number(i);
    const osg_string &name = lists.name(i);
    SCOPED_TRACE(test::str(&name));
    listed.insert(face);
    EXPECT_EQ(test::str(&name), entry_name(face));  // entry i of both arrays agree
    EXPECT_EQ(name.length, static_cast<intptr_t>(std::strlen(name.data)));  // not temporary
    EXPECT_EQ(entry_attributes(face), 0);
    EXPECT_EQ(std::string(name.data).find(" bold"), std::string::npos);
    EXPECT_EQ(std::string(name.data).find(" italic"), std::string::npos);
    EXPECT_NE(name.data[0], '@');
    // Strictly rising numbers also rule out a face listed twice.
    if (i > 0) {
      EXPECT_LT(lists.number(i - 1), face);  // in table order
    }
  }
  EXPECT_EQ(listed, plain);
  EXPECT_TRUE(listed.count(FL_HELVETICA));
  EXPECT_FALSE(listed.count(FL_HELVETICA_BOLD));
  EXPECT_FALSE(listed.count(FL_COURIER_ITALIC));
}

TEST(Fonts, ListsResizeTheCallersArrays) {
  // Records holding a caller's earlier elements: malloc'ed storage and texts,
  // released by the library (the sanitizer build checks the frees).
  Lists lists;
  // The block must come from the malloc family, since the library releases it. It holds 100
  // elements of 4 bytes, hence the size of 400 and the bounds 0 to 99.
  lists.numbers.storage = lists.numbers.data = std::calloc(100, 4);
  lists.numbers.element_size = 4;
  lists.numbers.size = 400;
  lists.numbers.dimensions = 1;
  lists.numbers.dim[0] = {100, 0, 99};
  lists.names.storage = lists.names.data = std::calloc(3, sizeof(osg_string));
  lists.names.element_size = sizeof(osg_string);
  lists.names.size = 3 * sizeof(osg_string);
  lists.names.dimensions = 1;
  lists.names.dim[0] = {3, 0, 2};
  for (int i = 0; i < 3; ++i) {
    auto *s = static_cast<osg_string *>(lists.names.data) + i;
    // Eight bytes hold the six letters and the closing NUL; length leaves the NUL out, capacity is
    // the whole block.
    s->data = static_cast<char *>(std::malloc(8));
    std::strcpy(s->data, "ancien");
    s->length = 6;
    s->capacity = 8;
  }
  const int all = font_list(&lists.numbers, &lists.names);
  expect_shape(lists.numbers, all, 4);
  expect_shape(lists.names, all, static_cast<intptr_t>(sizeof(osg_string)));
  // No text of the caller's may survive: the list replaces the old elements and is not appended to
  // them.
  for (int i = 0; i < all; ++i) EXPECT_NE(test::str(&lists.name(i)), "ancien");

  // The monospaced list replaces the whole list in the same records.
  const int mono = font_list_monospace(&lists.numbers, &lists.names);
  ASSERT_GT(mono, 0);
  ASSERT_LT(mono, all);
  expect_shape(lists.numbers, mono, 4);
  expect_shape(lists.names, mono, static_cast<intptr_t>(sizeof(osg_string)));

  // Only one array wanted: the other record may be null.
  Lists only;
  EXPECT_EQ(font_list(&only.numbers, nullptr), all);
  expect_shape(only.numbers, all, 4);
  EXPECT_EQ(font_list(nullptr, &only.names), all);
  expect_shape(only.names, all, static_cast<intptr_t>(sizeof(osg_string)));
  // With both records null the call still returns the number of plain fonts, so it can serve to
  // count them.
  EXPECT_EQ(font_list(nullptr, nullptr), all);
}

TEST(Fonts, MonospaceListAndTest) {
  Lists lists;
  const int count = font_list_monospace(&lists.numbers, &lists.names);
  std::set<int> listed;
  for (int i = 0; i < count; ++i) listed.insert(lists.number(i));
  const int dejavu_mono = entry_named("DejaVu Sans Mono");
  const int dejavu_sans = entry_named("DejaVu Sans");
  // Both fonts must be installed for the checks below to mean anything; a -1 would simply be
  // absent from the list.
  ASSERT_GE(dejavu_mono, 0);
  ASSERT_GE(dejavu_sans, 0);
  EXPECT_TRUE(listed.count(FL_COURIER));
  EXPECT_TRUE(listed.count(dejavu_mono));
  EXPECT_FALSE(listed.count(FL_HELVETICA));
  EXPECT_FALSE(listed.count(dejavu_sans));
  EXPECT_FALSE(listed.count(FL_COURIER_BOLD));  // plain entries only
  // The list and the single test must agree: each listed face is reported as monospaced, with -1
  // standing for true and 0 for false.
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(test::str(&lists.name(i)));
    EXPECT_EQ(is_monospace(lists.number(i)), -1);
  }

  EXPECT_EQ(is_monospace(FL_COURIER), -1);
  EXPECT_EQ(is_monospace(dejavu_mono), -1);
  EXPECT_EQ(is_monospace(FL_HELVETICA), 0);
  EXPECT_EQ(is_monospace(dejavu_sans), 0);
  EXPECT_EQ(is_monospace(FL_TIMES), 0);
  EXPECT_EQ(is_monospace(-1), 0);          // no such font
  EXPECT_EQ(is_monospace(1 << 20), 0);
}

// The order matters: the first measure must follow is_monospace with no fl_font call between, as
// it reads whatever font the test left current. The measure at 12 is a control: it shows that the
// result depends on the size, so the equality with 75 says something.
TEST(Fonts, IsMonospaceLeavesTheTestedFontAt75) {
  int after_test = 0, reference = 0, small = 0;
  is_monospace(FL_TIMES);
  fl_text_extension(Text("mmm"), nullptr, nullptr, &after_test, nullptr);
  osg_draw::fl_font(FL_TIMES, 75);
  fl_text_extension(Text("mmm"), nullptr, nullptr, &reference, nullptr);
  osg_draw::fl_font(FL_TIMES, 12);
  fl_text_extension(Text("mmm"), nullptr, nullptr, &small, nullptr);
  EXPECT_EQ(after_test, reference);
  EXPECT_GT(after_test, small);
}

}  // namespace
