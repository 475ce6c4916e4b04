// The header's named constants are FLTK's own numbers, written as plain
// integer literals that other languages can copy, and every one is checked.
#include <gtest/gtest.h>
// FLTK after gtest: some FLTK headers bring X macros (None) that clash with its names.
#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Chart.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Color_Chooser.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Tree.H>
#include <FL/Fl_Widget.H>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support.h"

namespace {

// One constant of ostrelgui.h beside the FLTK value it must equal. Both are held as long, so that
// enumerators, unsigned colours and plain integers fit one table and compare without a signedness
// mismatch.
struct Pair {
  // Spelling of the constant in the header. It labels failures and is also the key by which the
  // last test finds that the constant is covered.
  const char *name;
  long ours, fltk;
};

// The # operator takes the argument as written, before macro expansion, so the name stays
// OSG_FONT_COURIER and does not turn into its number. The explicit casts are needed because brace
// initialization rejects narrowing conversions.
#define SAME(ours, fltk) {#ours, static_cast<long>(ours), static_cast<long>(fltk)}

// A constant added to an enum of the header needs a row here, in kBoxes or in kModes; without one
// EveryOneCheckedAndWrittenAsALiteral fails for it. The order of the rows does not matter, since
// each carries its own name.
const Pair kPairs[] = {
    SAME(OSG_FONT_HELVETICA, FL_HELVETICA), SAME(OSG_FONT_HELVETICA_BOLD, FL_HELVETICA_BOLD),
    SAME(OSG_FONT_HELVETICA_ITALIC, FL_HELVETICA_ITALIC),
    SAME(OSG_FONT_HELVETICA_BOLD_ITALIC, FL_HELVETICA_BOLD_ITALIC), SAME(OSG_FONT_COURIER, FL_COURIER),
    SAME(OSG_FONT_COURIER_BOLD, FL_COURIER_BOLD), SAME(OSG_FONT_COURIER_ITALIC, FL_COURIER_ITALIC),
    SAME(OSG_FONT_COURIER_BOLD_ITALIC, FL_COURIER_BOLD_ITALIC), SAME(OSG_FONT_TIMES, FL_TIMES),
    SAME(OSG_FONT_TIMES_BOLD, FL_TIMES_BOLD), SAME(OSG_FONT_TIMES_ITALIC, FL_TIMES_ITALIC),
    SAME(OSG_FONT_TIMES_BOLD_ITALIC, FL_TIMES_BOLD_ITALIC), SAME(OSG_FONT_SYMBOL, FL_SYMBOL),
    SAME(OSG_FONT_SCREEN, FL_SCREEN), SAME(OSG_FONT_SCREEN_BOLD, FL_SCREEN_BOLD),
    SAME(OSG_FONT_ZAPF_DINGBATS, FL_ZAPF_DINGBATS), SAME(OSG_FONT_FREE, FL_FREE_FONT),
    SAME(OSG_FONT_BOLD, FL_BOLD), SAME(OSG_FONT_ITALIC, FL_ITALIC), SAME(OSG_FONT_BOLD_ITALIC, FL_BOLD_ITALIC),

    SAME(OSG_COLOR_FOREGROUND, FL_FOREGROUND_COLOR), SAME(OSG_COLOR_BACKGROUND2, FL_BACKGROUND2_COLOR),
    SAME(OSG_COLOR_INACTIVE, FL_INACTIVE_COLOR), SAME(OSG_COLOR_SELECTION, FL_SELECTION_COLOR),
    SAME(OSG_COLOR_GRAY0, FL_GRAY0), SAME(OSG_COLOR_DARK3, FL_DARK3), SAME(OSG_COLOR_DARK2, FL_DARK2),
    SAME(OSG_COLOR_DARK1, FL_DARK1), SAME(OSG_COLOR_BACKGROUND, FL_BACKGROUND_COLOR),
    SAME(OSG_COLOR_LIGHT1, FL_LIGHT1), SAME(OSG_COLOR_LIGHT2, FL_LIGHT2), SAME(OSG_COLOR_LIGHT3, FL_LIGHT3),
    SAME(OSG_COLOR_BLACK, FL_BLACK), SAME(OSG_COLOR_RED, FL_RED), SAME(OSG_COLOR_GREEN, FL_GREEN),
    SAME(OSG_COLOR_YELLOW, FL_YELLOW), SAME(OSG_COLOR_BLUE, FL_BLUE), SAME(OSG_COLOR_MAGENTA, FL_MAGENTA),
    SAME(OSG_COLOR_CYAN, FL_CYAN), SAME(OSG_COLOR_DARK_RED, FL_DARK_RED),
    SAME(OSG_COLOR_DARK_GREEN, FL_DARK_GREEN), SAME(OSG_COLOR_DARK_YELLOW, FL_DARK_YELLOW),
    SAME(OSG_COLOR_DARK_BLUE, FL_DARK_BLUE), SAME(OSG_COLOR_DARK_MAGENTA, FL_DARK_MAGENTA),
    SAME(OSG_COLOR_DARK_CYAN, FL_DARK_CYAN), SAME(OSG_COLOR_WHITE, FL_WHITE),

    SAME(OSG_ALIGN_CENTER, FL_ALIGN_CENTER), SAME(OSG_ALIGN_TOP, FL_ALIGN_TOP),
    SAME(OSG_ALIGN_BOTTOM, FL_ALIGN_BOTTOM), SAME(OSG_ALIGN_LEFT, FL_ALIGN_LEFT),
    SAME(OSG_ALIGN_RIGHT, FL_ALIGN_RIGHT), SAME(OSG_ALIGN_INSIDE, FL_ALIGN_INSIDE),
    SAME(OSG_ALIGN_TEXT_OVER_IMAGE, FL_ALIGN_TEXT_OVER_IMAGE),
    SAME(OSG_ALIGN_IMAGE_OVER_TEXT, FL_ALIGN_IMAGE_OVER_TEXT), SAME(OSG_ALIGN_CLIP, FL_ALIGN_CLIP),
    SAME(OSG_ALIGN_WRAP, FL_ALIGN_WRAP), SAME(OSG_ALIGN_IMAGE_NEXT_TO_TEXT, FL_ALIGN_IMAGE_NEXT_TO_TEXT),
    SAME(OSG_ALIGN_TEXT_NEXT_TO_IMAGE, FL_ALIGN_TEXT_NEXT_TO_IMAGE),
    SAME(OSG_ALIGN_IMAGE_BACKDROP, FL_ALIGN_IMAGE_BACKDROP), SAME(OSG_ALIGN_TOP_LEFT, FL_ALIGN_TOP_LEFT),
    SAME(OSG_ALIGN_TOP_RIGHT, FL_ALIGN_TOP_RIGHT), SAME(OSG_ALIGN_BOTTOM_LEFT, FL_ALIGN_BOTTOM_LEFT),
    SAME(OSG_ALIGN_BOTTOM_RIGHT, FL_ALIGN_BOTTOM_RIGHT), SAME(OSG_ALIGN_LEFT_TOP, FL_ALIGN_LEFT_TOP),
    SAME(OSG_ALIGN_RIGHT_TOP, FL_ALIGN_RIGHT_TOP), SAME(OSG_ALIGN_LEFT_BOTTOM, FL_ALIGN_LEFT_BOTTOM),
    SAME(OSG_ALIGN_RIGHT_BOTTOM, FL_ALIGN_RIGHT_BOTTOM),

    SAME(OSG_MENU_INACTIVE, FL_MENU_INACTIVE), SAME(OSG_MENU_TOGGLE, FL_MENU_TOGGLE),
    SAME(OSG_MENU_VALUE, FL_MENU_VALUE), SAME(OSG_MENU_RADIO, FL_MENU_RADIO),
    SAME(OSG_MENU_INVISIBLE, FL_MENU_INVISIBLE), SAME(OSG_MENU_SUBMENU, FL_SUBMENU),
    SAME(OSG_MENU_DIVIDER, FL_MENU_DIVIDER),

    SAME(OSG_EVENT_NO_EVENT, FL_NO_EVENT), SAME(OSG_EVENT_PUSH, FL_PUSH), SAME(OSG_EVENT_RELEASE, FL_RELEASE),
    SAME(OSG_EVENT_ENTER, FL_ENTER), SAME(OSG_EVENT_LEAVE, FL_LEAVE), SAME(OSG_EVENT_DRAG, FL_DRAG),
    SAME(OSG_EVENT_FOCUS, FL_FOCUS), SAME(OSG_EVENT_UNFOCUS, FL_UNFOCUS), SAME(OSG_EVENT_KEYDOWN, FL_KEYDOWN),
    SAME(OSG_EVENT_KEYUP, FL_KEYUP), SAME(OSG_EVENT_CLOSE, FL_CLOSE), SAME(OSG_EVENT_MOVE, FL_MOVE),
    SAME(OSG_EVENT_SHORTCUT, FL_SHORTCUT), SAME(OSG_EVENT_DEACTIVATE, FL_DEACTIVATE),
    SAME(OSG_EVENT_ACTIVATE, FL_ACTIVATE), SAME(OSG_EVENT_HIDE, FL_HIDE), SAME(OSG_EVENT_SHOW, FL_SHOW),
    SAME(OSG_EVENT_PASTE, FL_PASTE), SAME(OSG_EVENT_SELECTIONCLEAR, FL_SELECTIONCLEAR),
    SAME(OSG_EVENT_MOUSEWHEEL, FL_MOUSEWHEEL), SAME(OSG_EVENT_DND_ENTER, FL_DND_ENTER),
    SAME(OSG_EVENT_DND_DRAG, FL_DND_DRAG), SAME(OSG_EVENT_DND_LEAVE, FL_DND_LEAVE),
    SAME(OSG_EVENT_DND_RELEASE, FL_DND_RELEASE),

    SAME(OSG_STATE_SHIFT, FL_SHIFT), SAME(OSG_STATE_CAPS_LOCK, FL_CAPS_LOCK), SAME(OSG_STATE_CTRL, FL_CTRL),
    SAME(OSG_STATE_ALT, FL_ALT), SAME(OSG_STATE_NUM_LOCK, FL_NUM_LOCK), SAME(OSG_STATE_META, FL_META),
    SAME(OSG_STATE_SCROLL_LOCK, FL_SCROLL_LOCK), SAME(OSG_STATE_BUTTON1, FL_BUTTON1),
    SAME(OSG_STATE_BUTTON2, FL_BUTTON2), SAME(OSG_STATE_BUTTON3, FL_BUTTON3),

    SAME(OSG_MOUSE_LEFT, FL_LEFT_MOUSE), SAME(OSG_MOUSE_MIDDLE, FL_MIDDLE_MOUSE),
    SAME(OSG_MOUSE_RIGHT, FL_RIGHT_MOUSE),

    SAME(OSG_LINE_SOLID, FL_SOLID), SAME(OSG_LINE_DASH, FL_DASH), SAME(OSG_LINE_DOT, FL_DOT),
    SAME(OSG_LINE_DASHDOT, FL_DASHDOT), SAME(OSG_LINE_DASHDOTDOT, FL_DASHDOTDOT),
    SAME(OSG_LINE_CAP_FLAT, FL_CAP_FLAT), SAME(OSG_LINE_CAP_ROUND, FL_CAP_ROUND),
    SAME(OSG_LINE_CAP_SQUARE, FL_CAP_SQUARE), SAME(OSG_LINE_JOIN_MITER, FL_JOIN_MITER),
    SAME(OSG_LINE_JOIN_ROUND, FL_JOIN_ROUND), SAME(OSG_LINE_JOIN_BEVEL, FL_JOIN_BEVEL),

    SAME(OSG_TREE_REASON_NONE, FL_TREE_REASON_NONE), SAME(OSG_TREE_REASON_SELECTED, FL_TREE_REASON_SELECTED),
    SAME(OSG_TREE_REASON_DESELECTED, FL_TREE_REASON_DESELECTED),
    SAME(OSG_TREE_REASON_OPENED, FL_TREE_REASON_OPENED), SAME(OSG_TREE_REASON_CLOSED, FL_TREE_REASON_CLOSED),
    SAME(OSG_TREE_CONNECTOR_NONE, FL_TREE_CONNECTOR_NONE),
    SAME(OSG_TREE_CONNECTOR_DOTTED, FL_TREE_CONNECTOR_DOTTED),
    SAME(OSG_TREE_CONNECTOR_SOLID, FL_TREE_CONNECTOR_SOLID), SAME(OSG_TREE_SORT_NONE, FL_TREE_SORT_NONE),
    SAME(OSG_TREE_SORT_ASCENDING, FL_TREE_SORT_ASCENDING),
    SAME(OSG_TREE_SORT_DESCENDING, FL_TREE_SORT_DESCENDING), SAME(OSG_TREE_SELECT_NONE, FL_TREE_SELECT_NONE),
    SAME(OSG_TREE_SELECT_SINGLE, FL_TREE_SELECT_SINGLE), SAME(OSG_TREE_SELECT_MULTI, FL_TREE_SELECT_MULTI),
    SAME(OSG_TREE_SELECT_SINGLE_DRAGGABLE, FL_TREE_SELECT_SINGLE_DRAGGABLE),

    SAME(OSG_CHART_BAR, FL_BAR_CHART), SAME(OSG_CHART_HORBAR, FL_HORBAR_CHART),
    SAME(OSG_CHART_LINE, FL_LINE_CHART), SAME(OSG_CHART_FILL, FL_FILL_CHART),
    SAME(OSG_CHART_SPIKE, FL_SPIKE_CHART), SAME(OSG_CHART_PIE, FL_PIE_CHART),
    SAME(OSG_CHART_SPECIALPIE, FL_SPECIALPIE_CHART),

    SAME(OSG_SCROLL_HORIZONTAL, Fl_Scroll::HORIZONTAL), SAME(OSG_SCROLL_VERTICAL, Fl_Scroll::VERTICAL),
    SAME(OSG_SCROLL_BOTH, Fl_Scroll::BOTH), SAME(OSG_SCROLL_ALWAYS_ON, Fl_Scroll::ALWAYS_ON),
    SAME(OSG_SCROLL_HORIZONTAL_ALWAYS, Fl_Scroll::HORIZONTAL_ALWAYS),
    SAME(OSG_SCROLL_VERTICAL_ALWAYS, Fl_Scroll::VERTICAL_ALWAYS),
    SAME(OSG_SCROLL_BOTH_ALWAYS, Fl_Scroll::BOTH_ALWAYS),
};

// Box-type indexes: the FLTK box that set_box_type gives, and the name that
// __box_type_str__ gives (FLTK defines most of these boxes by a call).
struct Box {
  // FLTK spelling with its FL_ prefix, which is what __box_type_str__ must return. The last test
  // cuts off those three characters to form the OSG_BOX_ name, so the prefix must stay.
  const char *name;
  // The library's own index, which is what set_box_type and __box_type_str__ take; it is not
  // compared with the Fl_Boxtype number.
  int index;
  // A function and not a value, because naming some of these boxes calls into FLTK to define them.
  // The call then happens inside the test and not while the table is initialized before main.
  Fl_Boxtype (*fltk)();
};

// BOX(UP_BOX) gives the name "FL_UP_BOX" by joining two literals, the index OSG_BOX_UP_BOX and a
// lambda returning FL_UP_BOX. The lambda captures nothing, which is what lets it convert to the
// plain function pointer in Box.
#define BOX(n) {"FL_" #n, OSG_BOX_##n, [] { return static_cast<Fl_Boxtype>(FL_##n); }}

// Each row names its index through the OSG_BOX_ constant, so rows may be reordered or added
// freely. A name missing on either side, OSG_BOX_ or FL_, stops the compilation.
const Box kBoxes[] = {
    BOX(NO_BOX), BOX(FLAT_BOX), BOX(UP_BOX), BOX(DOWN_BOX), BOX(UP_FRAME), BOX(DOWN_FRAME),
    BOX(THIN_UP_BOX), BOX(THIN_DOWN_BOX), BOX(THIN_UP_FRAME), BOX(THIN_DOWN_FRAME), BOX(ENGRAVED_BOX),
    BOX(EMBOSSED_BOX), BOX(ENGRAVED_FRAME), BOX(EMBOSSED_FRAME), BOX(BORDER_BOX), BOX(SHADOW_BOX),
    BOX(BORDER_FRAME), BOX(SHADOW_FRAME), BOX(ROUNDED_BOX), BOX(RSHADOW_BOX), BOX(ROUNDED_FRAME),
    BOX(RFLAT_BOX), BOX(OVAL_BOX), BOX(OSHADOW_BOX), BOX(OVAL_FRAME), BOX(OFLAT_BOX), BOX(ROUND_UP_BOX),
    BOX(ROUND_DOWN_BOX), BOX(DIAMOND_UP_BOX), BOX(DIAMOND_DOWN_BOX), BOX(PLASTIC_UP_BOX),
    BOX(PLASTIC_DOWN_BOX), BOX(PLASTIC_UP_FRAME), BOX(PLASTIC_DOWN_FRAME), BOX(PLASTIC_THIN_UP_BOX),
    BOX(PLASTIC_THIN_DOWN_BOX), BOX(PLASTIC_ROUND_UP_BOX), BOX(PLASTIC_ROUND_DOWN_BOX), BOX(GTK_UP_BOX),
    BOX(GTK_DOWN_BOX), BOX(GTK_UP_FRAME), BOX(GTK_DOWN_FRAME), BOX(GTK_THIN_UP_BOX), BOX(GTK_THIN_DOWN_BOX),
    BOX(GTK_THIN_UP_FRAME), BOX(GTK_THIN_DOWN_FRAME), BOX(GTK_ROUND_UP_BOX), BOX(GTK_ROUND_DOWN_BOX),
    BOX(GLEAM_UP_BOX), BOX(GLEAM_DOWN_BOX), BOX(GLEAM_UP_FRAME), BOX(GLEAM_DOWN_FRAME),
    BOX(GLEAM_THIN_UP_BOX), BOX(GLEAM_THIN_DOWN_BOX), BOX(GLEAM_ROUND_UP_BOX), BOX(GLEAM_ROUND_DOWN_BOX),
};

// Colour chooser modes: FLTK names them only by the entries of its menu.
struct Mode {
  const char *name;
  int mode;
  // Text of the entry that the chooser's own menu must display in this mode.
  const char *shown;
};

// Unlike the box names, these are typed by hand and must repeat the header's spelling exactly, as
// the coverage check looks them up as strings.
const Mode kModes[] = {
    {"OSG_CHOOSER_RGB", OSG_CHOOSER_RGB, "rgb"},
    {"OSG_CHOOSER_BYTE", OSG_CHOOSER_BYTE, "byte"},
    {"OSG_CHOOSER_HEX", OSG_CHOOSER_HEX, "hex"},
    {"OSG_CHOOSER_HSV", OSG_CHOOSER_HSV, "hsv"},
};

// Each OSG_ constant of the header's enums, with the text of its value.
std::vector<std::pair<std::string, std::string>> header_constants() {
  // OSG_TEST_SOURCE_DIR has to be a string literal from the build, since it is joined with the
  // path by literal concatenation. If the file cannot be opened the text is empty and no constants
  // are found, which the size check in the last test reports.
  std::ifstream in(OSG_TEST_SOURCE_DIR "/ostrelgui/include/ostrelgui.h");
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration. The header is read as raw text because the compiled constants no longer show how
  // their values were written.
  const std::string header((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::pair<std::string, std::string>> found;
  // The first pattern takes the body of an unnamed enum up to the first closing brace, so a brace
  // in a comment inside the enum would cut it short. The second wants one space on each side of
  // the equals sign and ends the value at a comma, slash or blank: "OSG_X = 0x10," gives "OSG_X"
  // and "0x10".
  const std::regex block(R"(enum \{([^}]*)\})"), entry(R"((OSG_\w+) = ([^,/\s]+))");
  // A default-constructed regex iterator is the end marker; the inner loop can share it, as both
  // walk std::string.
  for (std::sregex_iterator b(header.begin(), header.end(), block), end; b != end; ++b) {
    // The body needs a named copy: the inner iterator and its matches point into this string, and
    // a temporary would be gone before the loop used it.
    const std::string body = (*b)[1];
    // Storing the two groups as std::string copies them out, so that the result does not refer to
    // body once it goes out of scope.
    for (std::sregex_iterator e(body.begin(), body.end(), entry); e != end; ++e) found.push_back({(*e)[1], (*e)[2]});
  }
  return found;
}

TEST(Constants, EqualFltksOwnValues) {
  for (const Pair &p : kPairs) {
    // The comparison itself would print just two numbers; the trace adds which constant they
    // belong to.
    SCOPED_TRACE(p.name);
    EXPECT_EQ(p.ours, p.fltk);
  }
}

// Fixture for the tests that need real widgets: it gives them a host window, where the other tests
// here work on values and text alone.
class BoxTypes : public test::HostWindow {
 protected:
  BoxTypes() : HostWindow(40, 40, 200, 100, "Box types") {}
};

// Goes through the library in both directions for each index: to the box that the widget ends up
// with, and to the name reported for it. A single widget serves all rows, each call replacing the
// box of the row before.
TEST_F(BoxTypes, IndexesGiveTheNamedFltkBox) {
  osg_handle box{};
  Widget(&box, T_Alpha, 10, 10, 50, 30, nullptr, nullptr, nullptr, 0.0);
  for (const Box &b : kBoxes) {
    SCOPED_TRACE(b.name);
    set_box_type(&box, b.index);
    // Reads the box from the FLTK widget behind the handle, so the check does not depend on
    // another export of the library.
    EXPECT_EQ(static_cast<Fl_Widget *>(box.object)->box(), b.fltk());
    EXPECT_EQ(test::str(__box_type_str__(b.index)), b.name);
  }
}

TEST_F(BoxTypes, ChooserModesShowTheirNames) {
  osg_handle chooser{};
  Widget(&chooser, T_Color_Chooser, 10, 10, 180, 80, nullptr, nullptr, nullptr, 0.0);
  auto *c = static_cast<Fl_Color_Chooser *>(chooser.object);
  Fl_Choice *menu = nullptr;
  // The chooser builds its mode menu as a child widget, so it is looked up by class among the
  // children. The loop stops at the first Fl_Choice.
  for (int i = 0; i < c->children() && !menu; ++i) menu = dynamic_cast<Fl_Choice *>(c->child(i));
  // The loop below dereferences the menu, so a failed search must end the test here.
  ASSERT_NE(menu, nullptr);
  for (const Mode &m : kModes) {
    SCOPED_TRACE(m.name);
    color_chooser_set_mode(&chooser, m.mode);
    EXPECT_EQ(c->mode(), m.mode);
    // text() is null when no entry is selected; that ends the test before the string comparison.
    ASSERT_NE(menu->text(), nullptr);
    // Checking the displayed entry as well as mode() ties the number to its meaning: two swapped
    // modes would still read back the number that was set.
    EXPECT_STREQ(menu->text(), m.shown);
  }
}

// The header's string helpers: a view without copy, and a string to fill.
TEST(Helpers, TextViewsAndEmptyString) {
  static const char kHello[] = "hello";
  const osg_string view = osg_text(kHello);
  EXPECT_EQ(view.data, kHello);  // no copy
  EXPECT_EQ(view.length, 5);
  // Capacity counts the terminating zero and length does not: "hello" has length 5 and capacity 6.
  EXPECT_EQ(view.capacity, 6);
  // A null pointer gives capacity 0, not 1, as there is not even a terminator behind it.
  const osg_string none = osg_text(nullptr);
  EXPECT_EQ(none.data, nullptr);
  EXPECT_EQ(none.length, 0);
  EXPECT_EQ(none.capacity, 0);
  // Not const, unlike the views: gen_style writes its result into this record.
  osg_string out = osg_string_empty();
  EXPECT_EQ(out.data, nullptr);
  EXPECT_EQ(out.length, 0);
  EXPECT_EQ(out.capacity, 0);
  const osg_string keywords = osg_text(" if ");
  gen_style(&view, &keywords, &out);  // filled on the C heap
  // One style letter for each of the five characters of "hello", which is not the listed keyword.
  EXPECT_EQ(test::str(&out), "SSSSS");
  // The record still holds the five letters from the call before, so this also shows that an old
  // result is replaced and not kept or appended to.
  gen_style(&none, &keywords, &out);  // a null text reads as empty
  EXPECT_EQ(test::str(&out), "");
  // The caller owns the filled data and releases it once, after the last call, with free to match
  // the C heap. A null pointer would be harmless here.
  std::free(out.data);
}

// Every constant is checked above, and written as a plain decimal or
// hexadecimal literal (what clients in other languages copy).
TEST(Constants, EveryOneCheckedAndWrittenAsALiteral) {
  std::set<std::string> checked;
  for (const Pair &p : kPairs) checked.insert(p.name);
  // Skips the three characters of "FL_": "FL_UP_BOX" becomes "OSG_BOX_UP_BOX".
  for (const Box &b : kBoxes) checked.insert(std::string("OSG_BOX_") + (b.name + 3));
  for (const Mode &m : kModes) checked.insert(m.name);
  // Used with regex_match, so the whole value must fit: "0x1f" and "12" pass, while "-1", "0x1F"
  // or the name of another constant do not.
  const std::regex literal("(0x[0-9a-f]+|[0-9]+)");
  const auto constants = header_constants();
  // Without this, a header that could not be read or parsed would leave the loop below with
  // nothing to check and the test would pass. Together with the loop it also catches a table name
  // that the header no longer yields, as long as the header's names are distinct.
  EXPECT_GE(constants.size(), checked.size());
  for (const auto &[name, value] : constants) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(std::regex_match(value, literal)) << value;
    // Looks from the header to the tables, so a newly added constant fails until it gets a row.
    EXPECT_TRUE(checked.count(name)) << "not compared with FLTK";
  }
}

}  // namespace
