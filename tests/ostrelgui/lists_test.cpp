// Lists and combo boxes through the exports: browsers 80-83 and the combo box
// (its item count in the extra word), index guards, list files, columns.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Check_Browser.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/fl_draw.H>
// X headers after gtest: their macros (None, Bool) clash with its names.
#include <FL/x.H>


#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ostrelgui.h"
#include "support.h"

using test::Text;

namespace {

using Items = std::vector<std::string>;

const int kBrowsers[] = {T_List, T_List_Display, T_List_Multi, T_List_Check};
const int kListCodes[] = {T_Combo, T_List, T_List_Display, T_List_Multi, T_List_Check};

// An integer array record over a vector, lower bound 0, as a client declares it.
struct IntArray {
  explicit IntArray(std::vector<int32_t> v) : values(std::move(v)) {
    record.data = values.empty() ? nullptr : values.data();
    record.storage = record.data;
    record.size = static_cast<intptr_t>(values.size() * sizeof(int32_t));
    record.element_size = sizeof(int32_t);
    record.dimensions = 1;
    record.dim[0] = {static_cast<intptr_t>(values.size()), 0, static_cast<intptr_t>(values.size()) - 1};
  }
  std::vector<int32_t> values;
  osg_array record{};
};

class Lists : public ::testing::Test {
 protected:
  void SetUp() override {
    Widget(&window_, T_Form, 0, 0, 640, 480, Text("Lists"), nullptr, nullptr, 0);
  }
  void TearDown() override {
    form_end(&window_);
    delete win();
  }

  Fl_Double_Window *win() { return static_cast<Fl_Double_Window *>(window_.object); }

  osg_handle make(int code, int w = 200, int h = 150) {
    osg_handle h_{};
    Widget(&h_, code, 10, 10, w, h, nullptr, nullptr, nullptr, 0);
    EXPECT_NE(h_.object, nullptr);
    return h_;
  }

  static void add_all(osg_handle *h, const Items &items) {
    for (const std::string &s : items) list_item_add(h, Text(s));
  }

  // Every item as __list_item_read__ gives it, 1 to list_item_count.
  static Items items_of(const osg_handle *h) {
    Items out;
    for (int i = 1; i <= list_item_count(h); ++i) out.push_back(test::str(__list_item_read__(h, i)));
    return out;
  }

  std::string path(const char *name) const { return dir_ + "/" + name; }

  osg_handle window_{};
  test::TempDir tmp_{"lists_test"};
  std::string dir_ = tmp_.path();
};

std::string code_name(int code) { return "code " + std::to_string(code); }

// ---- What the browsers and the combo share ---------------------------------

TEST_F(Lists, AddCountReadDeleteAlike) {
  for (int code : kListCodes) {
    SCOPED_TRACE(code_name(code));
    osg_handle h = make(code);
    add_all(&h, {"a", "b", "c"});
    EXPECT_EQ(list_item_count(&h), 3);
    EXPECT_EQ(items_of(&h), (Items{"a", "b", "c"}));

    list_item_add(&h, Text(""));   // empty text: nothing
    list_item_add(&h, nullptr);    // null text: nothing
    EXPECT_EQ(list_item_count(&h), 3);

    list_item_delete(&h, 2);
    EXPECT_EQ(items_of(&h), (Items{"a", "c"}));
    EXPECT_EQ(list_item_count(&h), 2);

    list_clear(&h);
    EXPECT_EQ(list_item_count(&h), 0);
    EXPECT_EQ(items_of(&h), Items{});
    add_all(&h, {"z"});
    EXPECT_EQ(items_of(&h), Items{"z"});
  }
}

TEST_F(Lists, ExtendedWidgetsAreListsToo) {
  for (int code : kListCodes) {
    SCOPED_TRACE(code_name(code));
    osg_handle h{};
    xWidget(&h, code, 10, 10, 200, 100, nullptr, nullptr, nullptr, 0);
    add_all(&h, {"a", "b"});
    list_item_select(&h, 2);
    EXPECT_EQ(items_of(&h), (Items{"a", "b"}));
    EXPECT_NE(list_item_selected(&h, 2), 0);
    if (code != T_List_Check && code != T_Combo) {
      IntArray a({0, 50, 50});
      list_tab(&h, 2, &a.record, Text("\t"));
      EXPECT_EQ(static_cast<Fl_Browser *>(h.object)->column_widths()[0], 100);
    }
  }
}

TEST_F(Lists, IndexGuards) {
  for (int code : kListCodes) {
    SCOPED_TRACE(code_name(code));
    osg_handle h = make(code);
    add_all(&h, {"a", "b", "c"});
    for (int index : {0, -1, INT32_MIN}) {
      SCOPED_TRACE(index);
      list_item_insert(&h, index, Text("new"));
      list_item_select(&h, index);
      list_item_delete(&h, index);
      EXPECT_EQ(list_item_selected(&h, index), 0);
      EXPECT_EQ(__list_item_read__(&h, index), nullptr);
    }
    // Past the last item: reading gives an empty text, the rest nothing.
    const osg_string *past = __list_item_read__(&h, 4);
    ASSERT_NE(past, nullptr);
    EXPECT_EQ(test::str(past), "");
    EXPECT_EQ(test::str(__list_item_read__(&h, INT32_MAX)), "");
    list_item_select(&h, 4);
    list_item_select(&h, INT32_MAX);
    list_item_delete(&h, 4);
    list_item_delete(&h, INT32_MAX);
    EXPECT_EQ(list_item_selected(&h, 4), 0);
    EXPECT_EQ(list_item_selected(&h, INT32_MAX), 0);
    EXPECT_EQ(items_of(&h), (Items{"a", "b", "c"}));
    EXPECT_EQ(list_item_index(&h), 0);  // nothing was selected
  }
}

TEST_F(Lists, InsertFollowsTheIndexedItem) {
  struct Case {
    int code;
    Items after;  // a, b, c after inserting "x" at 1 and "y" at 4
  } cases[] = {
      {T_Combo, {"a", "x", "b", "c", "y"}},  // past the count: refused
      {T_List, {"a", "x", "b", "c", "y", "z", "w"}},
      {T_List_Display, {"a", "x", "b", "c", "y", "z", "w"}},
      {T_List_Multi, {"a", "x", "b", "c", "y", "z", "w"}},
      {T_List_Check, {"a", "b", "c"}},  // a check list has no insertion
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(code_name(c.code));
    osg_handle h = make(c.code);
    add_all(&h, {"a", "b", "c"});
    list_item_insert(&h, 1, Text("x"));
    list_item_insert(&h, 4, Text("y"));  // after the last item
    list_item_insert(&h, 9, Text("z"));  // past the end: appended
    list_item_insert(&h, INT32_MAX, Text("w"));
    list_item_insert(&h, 2, Text(""));   // empty text: nothing
    list_item_insert(&h, 2, nullptr);
    EXPECT_EQ(items_of(&h), c.after);
  }
}

TEST_F(Lists, ReplaceOnlyOnPlainBrowsers) {
  for (int code : kListCodes) {
    SCOPED_TRACE(code_name(code));
    osg_handle h = make(code);
    add_all(&h, {"a", "b"});
    list_item_replace(&h, 2, Text("B"));
    list_item_replace(&h, 1, Text(""));  // empty text: nothing
    list_item_replace(&h, 0, Text("zero"));
    list_item_replace(&h, 3, Text("three"));
    const bool replaces = code >= T_List && code <= T_List_Multi;
    EXPECT_EQ(items_of(&h), replaces ? (Items{"a", "B"}) : (Items{"a", "b"}));
  }
}

TEST_F(Lists, SortOnlyOnPlainBrowsers) {
  for (int code : kListCodes) {
    SCOPED_TRACE(code_name(code));
    osg_handle h = make(code);
    const Items start = {"pear", "Apple", "fig", "apple"};
    add_all(&h, start);
    const bool sorts = code >= T_List && code <= T_List_Multi;
    list_sort_ascending(&h);
    EXPECT_EQ(items_of(&h), sorts ? (Items{"Apple", "apple", "fig", "pear"}) : start);
    list_sort_descending(&h);
    EXPECT_EQ(items_of(&h), sorts ? (Items{"pear", "fig", "apple", "Apple"}) : start);
  }
}

// ---- Selection ---------------------------------------------------------------

TEST_F(Lists, SelectionByKind) {
  struct Case {
    int code;
    int index_after_1_and_3;  // list_item_index after selecting 1 then 3
    int selected_1;           // list_item_selected(1) then
  } cases[] = {
      {T_List, 3, 0},          // one selected line
      {T_List_Display, 3, 0},  // one selected line
      {T_List_Multi, 0, 1},    // both selected; no single index
      {T_List_Check, 0, 1},    // both checked; no index
      {T_Combo, 3, 0},         // the field shows item 3
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(code_name(c.code));
    osg_handle h = make(c.code);
    add_all(&h, {"a", "b", "c"});
    list_item_select(&h, 1);
    list_item_select(&h, 3);
    EXPECT_EQ(list_item_index(&h), c.index_after_1_and_3);
    EXPECT_EQ(list_item_selected(&h, 1), c.selected_1);
    EXPECT_EQ(list_item_selected(&h, 2), 0);
    // The combo forms its own flag; the browsers pass FLTK's 1 through.
    EXPECT_EQ(list_item_selected(&h, 3), c.code == T_Combo ? -1 : 1);
  }
}

TEST_F(Lists, CheckListSelectsByChecking) {
  osg_handle h = make(T_List_Check);
  add_all(&h, {"a", "b", "c"});
  auto *cb = static_cast<Fl_Check_Browser *>(h.object);
  EXPECT_EQ(cb->nchecked(), 0);  // added unchecked
  list_item_select(&h, 2);
  list_item_select(&h, 2);
  EXPECT_EQ(cb->nchecked(), 1);
  EXPECT_EQ(cb->checked(2), 1);
}

TEST_F(Lists, ClickAndKeysMoveTheSelectedLine) {
  osg_handle h = make(T_List, 200, 150);
  add_all(&h, {"first", "second", "third"});
  test::show_and_wait(win());
  auto *b = static_cast<Fl_Browser *>(h.object);
  test::click(win(), b->x() + 20, b->y() + Fl::box_dy(b->box()) + 5);  // inside line 1
  ASSERT_TRUE(test::pump_until([&] { return list_item_index(&h) == 1; }));
  test::press_keys("Down");
  ASSERT_TRUE(test::pump_until([&] { return list_item_index(&h) == 2; }));
  EXPECT_EQ(list_item_selected(&h, 2), 1);
  EXPECT_EQ(list_item_selected(&h, 1), 0);
}

// ---- The combo box and its count ----------------------------------------------

Fl_Menu_Button *drop_down(const osg_handle &h) {
  return static_cast<Fl_Input_Choice *>(h.object)->menubutton();
}

TEST_F(Lists, ComboPathAddsSubmenuAndLeaf) {
  osg_handle h = make(T_Combo);
  EXPECT_EQ(h.extra, 0);
  list_item_add(&h, Text("Fruits/Apple"));
  EXPECT_EQ(h.extra, 2);
  EXPECT_EQ(list_item_count(&h), 2);
  EXPECT_EQ(items_of(&h), (Items{"Fruits", "Apple"}));
  EXPECT_TRUE(drop_down(h)->menu()[0].flags & FL_SUBMENU);

  list_item_add(&h, Text("Fruits/Pear"));  // into the same submenu, before its end
  EXPECT_EQ(items_of(&h), (Items{"Fruits", "Apple", "Pear"}));
  list_item_add(&h, Text("Nuts"));         // after the submenu end, which counts
  EXPECT_EQ(items_of(&h), (Items{"Fruits", "Apple", "Pear", "", "Nuts"}));
  list_item_add(&h, Text("Nuts"));         // FLTK reuses the entry: count stays
  EXPECT_EQ(list_item_count(&h), 5);
}

TEST_F(Lists, ComboSequences) {
  struct Step {
    char op;  // a add, i insert, d delete, s select, c clear
    int index;
    const char *text;
  };
  struct Case {
    const char *name;
    std::vector<Step> steps;
    Items items;  // as read, 1 to the count (the extra word)
  } cases[] = {
      {"delete moves labels up", {{'a', 0, "a"}, {'a', 0, "b"}, {'a', 0, "c"}, {'d', 2, ""}}, {"a", "c"}},
      {"delete first and last", {{'a', 0, "a"}, {'a', 0, "b"}, {'a', 0, "c"}, {'d', 1, ""}, {'d', 2, ""}}, {"b"}},
      {"add after a delete covers the hidden entry",
       {{'a', 0, "a"}, {'a', 0, "b"}, {'a', 0, "c"}, {'d', 2, ""}, {'a', 0, "d"}}, {"a", "c", "", "d"}},
      {"insert after items", {{'a', 0, "a"}, {'a', 0, "b"}, {'i', 1, "x"}, {'i', 3, "y"}}, {"a", "x", "b", "y"}},
      {"insert past the count refused", {{'a', 0, "a"}, {'i', 2, "x"}}, {"a"}},
      {"insert a label it has already", {{'a', 0, "a"}, {'a', 0, "b"}, {'i', 1, "b"}}, {"a", "b", "b"}},
      {"insert keeps slashes as text", {{'a', 0, "a"}, {'i', 1, "p/q"}}, {"a", "p/q"}},
      {"delete past the count refused", {{'a', 0, "a"}, {'d', 2, ""}}, {"a"}},
      {"no array: insert, delete refused", {{'i', 1, "x"}, {'d', 1, ""}}, {}},
      {"clear, then start again", {{'a', 0, "a"}, {'c', 0, ""}, {'a', 0, "b"}}, {"b"}},
      {"delete down to nothing", {{'a', 0, "a"}, {'d', 1, ""}, {'d', 1, ""}}, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    osg_handle h = make(T_Combo);
    for (const Step &s : c.steps) {
      switch (s.op) {
        case 'a': list_item_add(&h, Text(s.text)); break;
        case 'i': list_item_insert(&h, s.index, Text(s.text)); break;
        case 'd': list_item_delete(&h, s.index); break;
        case 'c': list_clear(&h); break;
      }
    }
    EXPECT_EQ(h.extra, static_cast<int32_t>(c.items.size()));
    EXPECT_EQ(items_of(&h), c.items);
    widget_delete(&h);
  }
}

TEST_F(Lists, ComboTakesLongTexts) {
  // FLTK reads a combo's text into a buffer of its own size: long texts and
  // long path components are safe to add, and insertion keeps them whole.
  osg_handle h = make(T_Combo);
  const std::string long_text(5000, 'x');
  list_item_add(&h, Text("a"));
  list_item_add(&h, Text("Menu/" + long_text));
  list_item_insert(&h, 1, Text(long_text));
  EXPECT_EQ(test::str(__list_item_read__(&h, 2)), long_text);
  EXPECT_EQ(test::str(__list_item_read__(&h, 3)), "Menu");
}

// Each text added to a combo is one entry holding its whole label (FLTK's
// add of Fl_Input_Choice split it at "|" and every 1022 bytes, dropping a
// byte each time); the escapes of a path are FLTK's and the count covers the
// entry, so that reading, selecting, deleting and saving reach it.
TEST_F(Lists, ComboAddKeepsEachItemWhole) {
  const std::string long_ascii(1200, 'x');
  std::string long_utf8 = "y";
  while (long_utf8.size() < 3000) long_utf8 += "\u00E9\u20AC";  // a character across byte 1022
  const std::string huge(100000, 'z');
  struct Row {
    std::string text;
    Items labels;  // the entries, 1 to the count
  };
  const Row rows[] = {
      {"a|b", {"a|b"}},
      {"a\tb", {"a\tb"}},  // no shortcut part
      {long_ascii, {long_ascii}},
      {long_utf8, {long_utf8}},
      {huge + "|" + huge, {huge + "|" + huge}},
      {"A\\/B", {"A/B"}},
      {"\\_x", {"_x"}},
      {"\\\\", {"\\"}},
      {"Menu/" + long_ascii, {"Menu", long_ascii}},
      {"Menu/\\_" + long_ascii + "\\/", {"Menu", "_" + long_ascii + "/"}},
      {"Menu/_" + long_ascii, {"Menu", long_ascii}},  // a divider under it
      {"a//b|c", {"a", "/b|c"}},  // FLTK takes the rest whole after "//"
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.text.substr(0, 40));
    osg_handle h = make(T_Combo);
    list_item_add(&h, Text("first"));
    list_item_add(&h, Text(r.text));
    Items expected = {"first"};
    expected.insert(expected.end(), r.labels.begin(), r.labels.end());
    EXPECT_EQ(items_of(&h), expected);
    const int last = list_item_count(&h);
    ASSERT_EQ(last, static_cast<int>(expected.size()));
    list_item_select(&h, last);
    EXPECT_EQ(test::str(__get_text__(&h)), expected.back());
    EXPECT_EQ(list_item_selected(&h, last), -1);
    EXPECT_EQ(list_item_index(&h), last);
    ASSERT_EQ(list_file_save(&h, Text(path("combo.txt"))), -1);
    std::string lines;
    for (const std::string &label : expected) lines += label + "\r\n";
    EXPECT_EQ(test::read_bytes(path("combo.txt")), lines);
    list_item_delete(&h, last);
    EXPECT_EQ(list_item_count(&h), last - 1);
    widget_delete(&h);
  }
  // A line of a list file is added the same way.
  test::write_bytes(path("lines.txt"), "a|b\r\nA\\/B\r\n" + long_ascii + "\r\n");
  osg_handle h = make(T_Combo);
  ASSERT_EQ(list_file_load(&h, Text(path("lines.txt"))), -1);
  EXPECT_EQ(items_of(&h), (Items{"a|b", "A/B", long_ascii}));
}

// A long item added to a combo is drawn in its drop-down and picked whole.
TEST_F(Lists, ComboLongAddedItemIsPicked) {
  const std::string label = std::string(60000, 'w') + "|" + std::string(60000, 'v');
  osg_handle field{};
  Widget(&field, T_Edit, 400, 10, 200, 30, nullptr, nullptr, nullptr, 0);  // takes the focus
  osg_handle combo = make(T_Combo, 300, 30);
  list_item_add(&combo, Text(label));
  list_item_add(&combo, Text("b"));
  test::show_and_wait(win());
  const Fl_Widget *button = static_cast<Fl_Input_Choice *>(combo.object)->menubutton();
  {
    test::AnswerNextDialog pick([](Fl_Window *) { test::run_pumping("xdotool key --delay 5 Down Return"); });
    test::run_pumping("xdotool mousemove --window " + std::to_string(fl_xid(win())) + " " +
                      std::to_string(button->x() + button->w() / 2) + " " + std::to_string(button->y() + 10) +
                      " click 1");
  }
  ASSERT_TRUE(test::pump_until([&] { return __get_text__(&combo)->length > 1; }));
  EXPECT_EQ(test::str(__get_text__(&combo)), label);
  EXPECT_EQ(list_item_index(&combo), 1);
}

TEST_F(Lists, ComboCountWrittenAtTheLimit) {
  osg_handle h = make(T_Combo);
  add_all(&h, {"a", "b"});
  h.extra = INT32_MAX;  // the client owns the handle
  list_item_insert(&h, 1, Text("x"));
  EXPECT_EQ(h.extra, INT32_MAX);
  EXPECT_EQ(test::str(__list_item_read__(&h, 2)), "x");
  // Saving stops at the last entry: every item past it reads empty.
  ASSERT_EQ(list_file_save(&h, Text(path("limit.txt"))), -1);
  EXPECT_EQ(test::read_bytes(path("limit.txt")), "a\r\nx\r\nb\r\n");
  list_item_delete(&h, 1);
  EXPECT_EQ(h.extra, INT32_MAX);  // more than the entries: refused
}

TEST_F(Lists, ComboDeleteHidesTheLastEntry) {
  osg_handle h = make(T_Combo);
  add_all(&h, {"a", "b", "c"});
  list_item_delete(&h, 2);
  EXPECT_EQ(list_item_count(&h), 2);
  EXPECT_EQ(test::str(__list_item_read__(&h, 3)), "");
  const Fl_Menu_Item *menu = drop_down(h)->menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(drop_down(h)->size(), 4);  // the array keeps its length: 3 entries and the end
  EXPECT_STREQ(menu[2].text, "");
  EXPECT_EQ(menu[2].flags, FL_MENU_INVISIBLE);
}

// The label of each entry of the drop-down's array (submenu ends as "|"),
// the top-level entries marked "^".
std::string layout_of(const osg_handle &h) {
  const Fl_Menu_Item *menu = drop_down(h)->menu();
  std::string out;
  int depth = 0;
  for (int i = 0; i + 1 < drop_down(h)->size(); ++i) {
    if (!out.empty()) out += ' ';
    if (!menu[i].text) {
      out += '|';
      --depth;
      continue;
    }
    if (depth == 0) out += '^';
    out += menu[i].text;
    if (menu[i].flags & FL_SUBMENU) ++depth;
  }
  return out;
}

TEST_F(Lists, ComboDeleteKeepsEveryLabelAtItsMenuLevel) {
  struct Case {
    const char *name;
    Items added;
    int deleted;
    const char *layout;  // after the deletion; "" a hidden entry
    int count;
  } cases[] = {
      {"next top-level item stays out of the submenu", {"Fruits/Apple", "Fruits/Pear", "Veg"}, 2,
       "^Fruits Pear  | ^Veg", 4},
      {"last item of a submenu", {"Fruits/Apple", "Fruits/Pear", "Veg"}, 3, "^Fruits Apple  | ^Veg", 4},
      {"top-level item after a submenu", {"Fruits/Apple", "Nuts", "Tea"}, 4, "^Fruits Apple | ^Tea ^", 4},
      {"top-level item before a submenu", {"Nuts", "Fruits/Apple", "Tea"}, 1, "^ ^Fruits Apple | ^Tea", 4},
      {"a submenu title hides its submenu", {"Fruits/Apple", "Nuts", "Tea"}, 1, "^ Apple | ^Nuts ^Tea", 4},
      {"a submenu end is no item", {"Fruits/Apple", "Nuts"}, 3, "^Fruits Apple | ^Nuts", 4},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    osg_handle h = make(T_Combo);
    add_all(&h, c.added);
    list_item_delete(&h, c.deleted);
    EXPECT_EQ(layout_of(h), c.layout);
    EXPECT_EQ(list_item_count(&h), c.count);
    widget_delete(&h);
  }
}

TEST_F(Lists, ComboDeleteThenAddKeepsTheArrayWellFormed) {
  osg_handle h = make(T_Combo);
  add_all(&h, {"Fruits/Apple", "Fruits/Pear", "Veg"});
  list_item_delete(&h, 2);
  list_item_delete(&h, 2);
  EXPECT_EQ(layout_of(h), "^Fruits   | ^Veg");
  list_item_add(&h, Text("Milk"));
  list_item_add(&h, Text("Fruits/Plum"));
  EXPECT_EQ(layout_of(h), "^Fruits   Plum | ^Veg ^Milk");
  EXPECT_EQ(test::str(__list_item_read__(&h, 7)), "Milk");
}

TEST_F(Lists, ComboIndexFindsItemsPastTheCount) {
  osg_handle h = make(T_Combo);
  add_all(&h, {"x/a", "y", "x/b"});  // x, a, b, (end), y: b is added before y, uncounted
  ASSERT_EQ(layout_of(h), "^x a b | ^y");
  ASSERT_EQ(list_item_count(&h), 4);
  list_item_select(&h, 5);
  EXPECT_EQ(test::str(__get_text__(&h)), "y");
  EXPECT_EQ(list_item_index(&h), 5);
  text(&h, Text("b"));
  EXPECT_EQ(list_item_index(&h), 3);

  // An entry hidden by a deletion is no item, even for an empty field.
  osg_handle flat = make(T_Combo);
  add_all(&flat, {"p", "q", "r"});
  list_item_delete(&flat, 2);
  EXPECT_EQ(list_item_index(&flat), 0);
  text(&flat, Text("r"));
  EXPECT_EQ(list_item_index(&flat), 2);
}

TEST_F(Lists, ComboSelectionIsTheFieldText) {
  osg_handle h = make(T_Combo);
  add_all(&h, {"a", "b", "c"});
  list_item_select(&h, 2);
  EXPECT_EQ(test::str(__get_text__(&h)), "b");
  EXPECT_EQ(list_item_index(&h), 2);
  text(&h, Text("c"));  // typed text that equals a label
  EXPECT_EQ(list_item_index(&h), 3);
  EXPECT_EQ(list_item_selected(&h, 3), -1);
  EXPECT_EQ(list_item_selected(&h, 2), 0);
  text(&h, Text("C"));  // byte for byte
  EXPECT_EQ(list_item_index(&h), 0);
  list_item_select(&h, 9);  // past the entries: field unchanged
  EXPECT_EQ(test::str(__get_text__(&h)), "C");
}

TEST_F(Lists, ComboWithoutItemArray) {
  osg_handle h = make(T_Combo);
  for (int round = 0; round < 2; ++round) {  // at creation, then after list_clear
    SCOPED_TRACE(round);
    EXPECT_EQ(drop_down(h)->menu(), nullptr);
    list_item_insert(&h, 1, Text("x"));
    list_item_delete(&h, 1);
    list_item_select(&h, 1);
    EXPECT_EQ(list_item_selected(&h, 1), 0);  // also with the field empty
    EXPECT_EQ(list_item_index(&h), 0);
    const osg_string *r = __list_item_read__(&h, 1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(test::str(r), "");
    EXPECT_EQ(h.extra, 0);
    add_all(&h, {"a"});
    list_clear(&h);
  }
}

// ---- List files ------------------------------------------------------------------

TEST_F(Lists, LoadReadsEveryLineEnd) {
  const std::string files[] = {
      "a\n\nb\nc",        // LF, an empty line, a last line without end
      "a\r\n\r\nb\r\nc",  // CR LF
      "a\r\rb\rc",        // lone CR
      "a\r\n\rb\nc\r\n",  // mixed, final line end
  };
  for (int code : kListCodes) {
    for (const std::string &bytes : files) {
      SCOPED_TRACE(code_name(code) + " on " + testing::PrintToString(bytes));
      test::write_bytes(path("in.txt"), bytes);
      osg_handle h = make(code);
      add_all(&h, {"old"});
      EXPECT_EQ(list_file_load(&h, Text(path("in.txt"))), -1);
      EXPECT_EQ(items_of(&h), (Items{"a", "b", "c"}));
      widget_delete(&h);
    }
  }
}

// A byte-order mark at the start of the file is no part of the first item;
// a line is read up to a NUL byte, and adds nothing when that leaves it empty.
TEST_F(Lists, LoadSkipsALeadingMarkAndReadsUpToANul) {
  const struct {
    const char *name;
    std::string bytes;
    Items items;
  } cases[] = {
      {"mark, CR LF", "\xEF\xBB\xBF" "a\r\nb\r\n", {"a", "b"}},
      {"mark alone", "\xEF\xBB\xBF", {}},
      {"mark, then an empty line", "\xEF\xBB\xBF\nz", {"z"}},
      {"a second mark is text", "\xEF\xBB\xBF\xEF\xBB\xBF" "a", {"\xEF\xBB\xBF" "a"}},
      {"mark inside the file is text", "a\n\xEF\xBB\xBF" "b", {"a", "\xEF\xBB\xBF" "b"}},
      {"line starting with NUL", std::string("a\n\0hidden\nb", 11), {"a", "b"}},
      {"NUL inside a line", std::string("ab\0cd\r\ne", 8), {"ab", "e"}},
      {"only NULs", std::string("\0\0\r\n\0", 5), {}},
      {"mark then NUL", std::string("\xEF\xBB\xBF\0x\ny", 7), {"y"}},
  };
  for (int code : kListCodes) {
    for (const auto &c : cases) {
      SCOPED_TRACE(code_name(code) + ": " + c.name);
      test::write_bytes(path("in.txt"), c.bytes);
      osg_handle h = make(code);
      EXPECT_EQ(list_file_load(&h, Text(path("in.txt"))), -1);
      EXPECT_EQ(items_of(&h), c.items);
      widget_delete(&h);
    }
  }
}

TEST_F(Lists, SaveWritesCrLfAfterEachItem) {
  for (int code : kListCodes) {
    SCOPED_TRACE(code_name(code));
    osg_handle h = make(code);
    test::write_bytes(path("out.txt"), "longer old content");
    EXPECT_EQ(list_file_save(&h, Text(path("out.txt"))), -1);  // no items: empty file
    EXPECT_EQ(test::read_bytes(path("out.txt")), "");
    add_all(&h, {"x", "y"});
    list_item_select(&h, 1);  // check marks are not saved
    EXPECT_EQ(list_file_save(&h, Text(path("out.txt"))), -1);
    EXPECT_EQ(test::read_bytes(path("out.txt")), "x\r\ny\r\n");
  }
}

TEST_F(Lists, SaveThenLoadGivesTheSameItems) {
  const Items items = {"un", "deux trois", "\xc3\xa9t\xc3\xa9", "tab\there", std::string(100000, 'L')};
  for (int code : kBrowsers) {
    SCOPED_TRACE(code_name(code));
    osg_handle h = make(code);
    add_all(&h, items);
    ASSERT_EQ(list_file_save(&h, Text(path("round.txt"))), -1);
    list_clear(&h);
    ASSERT_EQ(list_file_load(&h, Text(path("round.txt"))), -1);
    EXPECT_EQ(items_of(&h), items);  // lines of any length, bytes as held
  }
}

TEST_F(Lists, CombosLoadThroughAdd) {
  test::write_bytes(path("combo.txt"), "Fruits/Apple\r\nNuts\r\n");
  osg_handle h = make(T_Combo);
  ASSERT_EQ(list_file_load(&h, Text(path("combo.txt"))), -1);
  EXPECT_EQ(items_of(&h), (Items{"Fruits", "Apple", "", "Nuts"}));
  EXPECT_EQ(h.extra, 4);
}

TEST_F(Lists, AddAppendsLoadReplaces) {
  test::write_bytes(path("two.txt"), "p\r\nq\r\n");
  for (int code : kListCodes) {
    SCOPED_TRACE(code_name(code));
    osg_handle h = make(code);
    add_all(&h, {"a"});
    EXPECT_EQ(list_file_add(&h, Text(path("two.txt"))), -1);
    EXPECT_EQ(items_of(&h), (Items{"a", "p", "q"}));
    EXPECT_EQ(list_file_load(&h, Text(path("two.txt"))), -1);
    EXPECT_EQ(items_of(&h), (Items{"p", "q"}));
  }
}

TEST_F(Lists, FileFailuresLeaveTheListAndTheFiles) {
  test::write_bytes(path("keep.txt"), "kept");
  const std::string with_nul = path("keep.txt") + std::string(1, '\0') + "x";
  osg_string nul_name{const_cast<char *>(with_nul.data()), static_cast<intptr_t>(with_nul.size()), 0};
  for (int code : kListCodes) {
    SCOPED_TRACE(code_name(code));
    osg_handle h = make(code);
    add_all(&h, {"a", "b"});
    EXPECT_EQ(list_file_load(&h, Text(path("missing.txt"))), 0);
    EXPECT_EQ(list_file_add(&h, Text(path("missing.txt"))), 0);
    EXPECT_EQ(list_file_load(&h, Text(dir_)), 0);  // a directory does not read
    EXPECT_EQ(list_file_load(&h, nullptr), 0);
    EXPECT_EQ(list_file_load(&h, Text("")), 0);
    EXPECT_EQ(list_file_load(&h, &nul_name), 0);  // would name another file
    EXPECT_EQ(items_of(&h), (Items{"a", "b"}));

    EXPECT_EQ(list_file_save(&h, Text(path("no/dir/out.txt"))), 0);
    EXPECT_EQ(list_file_save(&h, nullptr), 0);
    EXPECT_EQ(list_file_save(&h, &nul_name), 0);
    EXPECT_EQ(test::read_bytes(path("keep.txt")), "kept");
  }
}

TEST_F(Lists, FileFunctionsIgnoreOtherCodes) {
  test::write_bytes(path("keep.txt"), "kept");
  osg_handle button = make(T_Button);
  EXPECT_EQ(list_file_load(&button, Text(path("keep.txt"))), 0);
  EXPECT_EQ(list_file_add(&button, Text(path("keep.txt"))), 0);
  EXPECT_EQ(list_file_save(&button, Text(path("keep.txt"))), 0);
  EXPECT_EQ(list_file_save(&button, Text(path("new.txt"))), 0);
  EXPECT_EQ(test::read_bytes(path("keep.txt")), "kept");
  EXPECT_FALSE(std::filesystem::exists(path("new.txt")));  // not created
}

// ---- Columns ------------------------------------------------------------------------

std::vector<int> widths_of(const osg_handle &h) {
  std::vector<int> out;
  const int *w = static_cast<Fl_Browser *>(h.object)->column_widths();
  while (*w) out.push_back(*w++);
  return out;
}

TEST_F(Lists, TabSetsWidthsFromPercents) {
  struct Case {
    const char *name;
    int width, columns;
    std::vector<int32_t> array;  // element 0 is never read
    std::vector<int> widths;
  } cases[] = {
      {"30 and 70 of 200", 200, 2, {999, 30, 70}, {60, 140}},
      {"rounded down", 333, 2, {0, 33, 10}, {109, 33}},
      {"negative rounded down", 333, 1, {0, -10}, {-34}},
      {"fewer columns than elements", 200, 1, {0, 30, 70}, {60}},
      {"array shorter than the columns", 200, 5, {0, 30, 70}, {60, 140}},
      {"only element 0", 200, 3, {50}, {}},
      {"no columns", 200, 0, {0, 30}, {}},
      {"negative column count", 200, -4, {0, 30}, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    osg_handle h = make(T_List, c.width);
    {
      IntArray a(c.array);  // the caller's array dies right after the call
      list_tab(&h, c.columns, &a.record, Text("\t;"));
    }
    EXPECT_EQ(widths_of(h), c.widths);
    EXPECT_EQ(static_cast<Fl_Browser *>(h.object)->column_char(), '\t');
    widget_delete(&h);
  }
}

TEST_F(Lists, FormatCodesOfEveryColumnAreChecked) {
  // Each column may open with format codes; one with a size FLTK cannot use
  // ended the process at the repaint. The line is drawn as plain text.
  const Items lines = {"a\t@S99999x", "@bb\tc\t@F100000y", "\t@.@S99999z"};
  osg_handle h = make(T_List, 300, 150);
  IntArray a({0, 30, 30, 40});
  list_tab(&h, 3, &a.record, Text("\t"));
  add_all(&h, lines);
  test::show_and_wait(win());
  test::pump_until([&] { return !win()->damage(); });
  EXPECT_EQ(items_of(&h), lines);
}

// A size code of 0 ("@S0", or "@S" with no number) is as unusable as any
// size outside 1 to 1024: the line is drawn as plain text at the list's
// size, never with no height. A click on the second row selects it.
TEST_F(Lists, SizeCodeZeroDrawsPlainText) {
  const char *const lines[] = {"@S0zero", "@Szero", "@S-3zero", "@S0@bzero"};
  osg_handle lists[4]{};
  for (int i = 0; i < 4; ++i) {
    Widget(&lists[i], T_List, 10 + 155 * i, 10, 150, 150, nullptr, nullptr, nullptr, 0);
    add_all(&lists[i], {"first", lines[i], "third", "fourth"});
  }
  test::show_and_wait(win());
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(lines[i]);
    auto *b = static_cast<Fl_Browser *>(lists[i].object);
    fl_font(b->textfont(), b->textsize());
    const int row = fl_height();
    test::click(win(), b->x() + 20, b->y() + Fl::box_dy(b->box()) + row + row / 2);
    EXPECT_TRUE(test::pump_until([&] { return list_item_index(&lists[i]) != 0; }));
    EXPECT_EQ(list_item_index(&lists[i]), 2);
  }
}

TEST_F(Lists, TabReadsNoElementTheArrayLacks) {
  osg_handle h = make(T_List_Display, 200);
  // Upper bound 2 in a larger buffer: the elements after it are not read.
  std::vector<int32_t> buffer = {0, 10, 20, 555, 666};
  osg_array a{};
  a.data = buffer.data();
  a.storage = buffer.data();
  a.element_size = 4;
  a.dimensions = 1;
  a.dim[0] = {3, 0, 2};
  list_tab(&h, 5, &a, Text(","));
  EXPECT_EQ(widths_of(h), (std::vector<int>{20, 40}));
  // Upper bound 4 with a count of 3: element 3 lies past the array and is not read.
  a.dim[0] = {3, 0, 4};
  list_tab(&h, 5, &a, Text(","));
  EXPECT_EQ(widths_of(h), (std::vector<int>{20, 40}));
  // Lower bound 2: element 1 does not exist, so no column can be read.
  a.dim[0] = {3, 2, 4};
  list_tab(&h, 5, &a, Text(","));
  EXPECT_EQ(widths_of(h), std::vector<int>{});
  // No storage, no array, no dimension: no columns.
  a.dim[0] = {3, 0, 2};
  a.dimensions = 0;
  list_tab(&h, 2, &a, Text(","));
  EXPECT_EQ(widths_of(h), std::vector<int>{});
  a.dimensions = 1;
  a.data = nullptr;
  list_tab(&h, 2, &a, Text(","));
  EXPECT_EQ(widths_of(h), std::vector<int>{});
  list_tab(&h, 2, nullptr, nullptr);
  EXPECT_EQ(widths_of(h), std::vector<int>{});
}

// An empty separator means no columns (FLTK, given the NUL byte as column
// character, split each line at its end and drew the bytes after it): the
// widths go, the column character stays. lists_memcheck runs this under
// Valgrind, which saw those reads.
TEST_F(Lists, TabWithoutSeparatorHasNoColumns) {
  IntArray a({0, 30, 70});
  const char nul_first[] = {'\0', ','};
  osg_string nul_separator{const_cast<char *>(nul_first), 2, 2};
  const Text empty("");
  const osg_string *const empty_separators[] = {empty.get(), nullptr, &nul_separator};
  for (const int code : {T_List, T_List_Display, T_List_Multi}) {
    for (const osg_string *separator : empty_separators) {
      SCOPED_TRACE(code_name(code));
      osg_handle h = make(code, 200);
      list_tab(&h, 2, &a.record, Text(";"));
      ASSERT_EQ(widths_of(h), (std::vector<int>{60, 140}));
      list_tab(&h, 2, &a.record, separator);
      EXPECT_EQ(widths_of(h), std::vector<int>{});
      EXPECT_EQ(static_cast<Fl_Browser *>(h.object)->column_char(), ';');
      add_all(&h, {"ab", "c;d", "@bbold", "x"});
      test::show_and_wait(win());
      test::pump_until([&] { return !win()->damage(); });
      widget_delete(&h);
    }
  }
}

TEST_F(Lists, TabWidthsLiveWithTheBrowser) {
  osg_handle h = make(T_List_Multi, 300);
  auto *b = static_cast<Fl_Browser *>(h.object);
  const int children = b->children();
  for (int round = 1; round <= 3; ++round) {
    IntArray a({0, 10 * round, 50});
    list_tab(&h, 2, &a.record, Text("|"));
  }
  EXPECT_EQ(b->children(), children);  // kept by the browser itself, no child added
  EXPECT_EQ(widths_of(h), (std::vector<int>{90, 150}));
  add_all(&h, {"left|right", "a|b"});
  test::show_and_wait(win());  // drawn with the columns
  widget_delete(&h);           // the widths go with the browser
  EXPECT_EQ(h.object, nullptr);
  test::settle();
}

TEST_F(Lists, TabOnlyOnPlainBrowsers) {
  IntArray a({0, 50});
  for (int code : {T_Combo, T_List_Check, T_Button, T_Edit}) {
    SCOPED_TRACE(code_name(code));
    osg_handle h = make(code);
    auto *g = dynamic_cast<Fl_Group *>(static_cast<Fl_Widget *>(h.object));
    const int children = g ? g->children() : 0;
    list_tab(&h, 1, &a.record, Text("\t"));
    EXPECT_EQ(g ? g->children() : 0, children);
  }
}

// ---- Handles the lists do not serve -------------------------------------------------

TEST_F(Lists, NeutralOnEveryOtherHandle) {
  osg_handle list = make(T_List);
  add_all(&list, {"kept"});
  const osg_string *record = __list_item_read__(&list, 1);  // fills the record

  osg_handle empty{};
  osg_handle button = make(T_Button);
  osg_handle buffer{};
  Buffer(&buffer, nullptr); test::keep(buffer);
  int dummy = 0;
  osg_handle unknown{&dummy, 999, 0};
  osg_handle stale_combo{nullptr, T_Combo, 7};
  IntArray a({0, 50});
  test::write_bytes(path("f.txt"), "x\r\n");
  for (osg_handle *h : {static_cast<osg_handle *>(nullptr), &empty, &button, &buffer, &unknown, &stale_combo}) {
    SCOPED_TRACE(h ? h->type : -1);
    const osg_handle before = h ? *h : osg_handle{};
    list_item_add(h, Text("x"));
    list_item_add(h, nullptr);
    EXPECT_EQ(list_item_count(h), 0);
    list_item_insert(h, 1, Text("x"));
    list_item_replace(h, 1, Text("x"));
    list_item_select(h, 1);
    EXPECT_EQ(__list_item_read__(h, 1), record);  // the record is returned unchanged
    EXPECT_EQ(__list_item_read__(h, 0), record);
    list_item_delete(h, 1);
    EXPECT_EQ(list_item_selected(h, 1), 0);
    EXPECT_EQ(list_item_index(h), 0);
    list_clear(h);
    list_sort_ascending(h);
    list_sort_descending(h);
    EXPECT_EQ(list_file_add(h, Text(path("f.txt"))), 0);
    EXPECT_EQ(list_file_load(h, Text(path("f.txt"))), 0);
    EXPECT_EQ(list_file_save(h, Text(path("f.txt"))), 0);
    list_tab(h, 1, &a.record, Text("\t"));
    list_tab(h, 1, nullptr, nullptr);
    if (h) {
      EXPECT_EQ(h->object, before.object);
      EXPECT_EQ(h->type, before.type);
      EXPECT_EQ(h->extra, before.extra);  // the count is not touched
    }
  }
  EXPECT_EQ(test::str(record), "kept");
  EXPECT_EQ(test::read_bytes(path("f.txt")), "x\r\n");
  delete static_cast<Fl_Text_Buffer *>(buffer.object);  // a buffer belongs to no window
}

}  // namespace
