// The tree view: items by path, their walk numbers, selection, reading, icons,
// and items that carry a widget, on a real window.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Shared_Image.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Tree.H>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "ostrelgui.h"
#include "support.h"
#include "window_shot.h"  // also FL/x.H, after gtest

using test::Text;

namespace {

const osg_handle kEmpty{};

Fl_Double_Window *window_of(const osg_handle &h) { return static_cast<Fl_Double_Window *>(h.object); }
// Gives null when the object is a widget of another class; SetUp asserts on that, so the tests can
// use the result directly.
Fl_Tree *fltk_tree(const osg_handle &h) { return dynamic_cast<Fl_Tree *>(static_cast<Fl_Widget *>(h.object)); }
Fl_Widget *fltk_widget(const osg_handle &h) { return static_cast<Fl_Widget *>(h.object); }

void add(const osg_handle &tree, const std::string &path, const osg_handle &widget = kEmpty,
         const std::string &icon = {}) {
  // The Text temporaries live until the end of this statement, so the strings outlast the call.
  tree_item_add(&tree, Text(path), &widget, Text(icon));
}

// Returns its own copy: the library hands out one shared record, which the next successful read
// overwrites.
std::string read(const osg_handle &tree, int number) { return test::str(__tree_item_read__(&tree, number)); }

// Labels of items 1 .. count, in number order.
std::vector<std::string> labels(const osg_handle &tree) {
  std::vector<std::string> out;
  for (int n = 1; n <= tree_item_count(&tree); ++n) out.push_back(read(tree, n));
  return out;
}

struct Xywh {
  int x = 0, y = 0, w = 0, h = 0;
};
Xywh xywh(const osg_handle &h) {
  Xywh r;
  get_xywh(&h, &r.x, &r.y, &r.w, &r.h);
  return r;
}

bool dark(test::Rgb p) { return p.r < 100 && p.g < 100 && p.b < 100; }
// Pure red (255, 0, 0) passes here and fails dark() because of its red channel, so an icon is
// never counted as part of a label.
bool red(test::Rgb p) { return p.r > 200 && p.g < 60 && p.b < 60; }

// Columns of [x0, x1) that hold a dark pixel in rows [y0, y1), leaving out
// the rows of a focus box.
std::vector<int> dark_columns(const test::WindowShot &shot, int x0, int x1, int y0, int y1) {
  // Two rows are skipped at the top and two at the bottom: for y from 10 to 40, rows 12 to 37 are
  // scanned. The columns come out in ascending order, so front() and back() are the left and right
  // edges of the label.
  std::vector<int> columns;
  for (int x = x0; x < x1; ++x)
    if (shot.count(x, y0 + 2, 1, y1 - y0 - 4, dark) > 0) columns.push_back(x);
  return columns;
}

// A small image file written by the test: a 12 x 10 red PPM.
std::string write_red_icon(const test::TempDir &dir) {
  std::string pixels;
  // The length 3 is needed because the two zero bytes would end a plain C string. 120 pixels of 3
  // bytes follow the header.
  for (int i = 0; i < 12 * 10; ++i) pixels += std::string("\xff\0\0", 3);
  const std::string file = dir.file("icon.ppm");
  test::write_bytes(file, "P6\n12 10\n255\n" + pixels);
  return file;
}

// The callback is a plain function and cannot reach the fixture, so it records in globals; SetUp
// resets them for each test.
int callbacks = 0;
int reason_in_callback = -1;
const osg_handle *callback_tree = nullptr;
void on_tree(void *, void *) {
  ++callbacks;
  // Asked while the callback runs, so that tests can check the reason a client would see at that
  // moment.
  reason_in_callback = tree_reason(callback_tree);
}

struct Tree : ::testing::Test {
  void SetUp() override {
    callbacks = 0;
    reason_in_callback = -1;
    Widget(&window, T_Form, 40, 40, 360, 300, Text("Tree test"), nullptr, nullptr, 0);
    // Created while the window is the current group, which makes the tree its child; deleting the
    // window in TearDown then deletes the tree as well.
    Widget(&tree, T_TreeView, 10, 10, 340, 280, Text(), on_tree, nullptr, 0);
    callback_tree = &tree;
    ASSERT_NE(fltk_tree(tree), nullptr);
  }
  void TearDown() override {
    // Needed for tests that never showed the window. After show_window() the form is ended a
    // second time here.
    form_end(&window);
    widget_delete(&window);
  }
  void show_window() {
    form_end(&window);
    test::show_and_wait(window_of(window));
  }
  osg_handle window{}, tree{};
};

// ---- Numbering --------------------------------------------------------------

// Steps: "+path" adds, "-N" deletes number N, "clear", "close path", "open path",
// "sort N" sets the sort order.
void run(const osg_handle &tree, const std::string &step) {
  // Only the first character is cut off, so "--1" asks to delete number -1 and "+" alone adds an
  // empty path. A step that matches no form is ignored without a failure.
  if (step[0] == '+') {
    add(tree, step.substr(1));
  } else if (step[0] == '-') {
    tree_item_delete(&tree, std::stoi(step.substr(1)));
  } else if (step == "clear") {
    tree_clear(&tree);
  } else if (step.rfind("close ", 0) == 0) {
    tree_close(&tree, Text(step.substr(6)));
  } else if (step.rfind("open ", 0) == 0) {
    tree_open(&tree, Text(step.substr(5)));
  } else if (step.rfind("sort ", 0) == 0) {
    tree_sort_order(&tree, std::stoi(step.substr(5)));
  }
}

struct NumberingCase {
  const char *name;
  std::vector<std::string> steps;
  std::vector<std::string> labels;  // items 1, 2, ... after the steps
};

// Numbers start at 1 and go down into a branch before its next sibling: after "+A", "+B", "+A/z"
// the child z is 2 and B moves from 2 to 3. Each deletion renumbers what follows, so deleting 1
// twice from A, B, C leaves C. In the last case the new B goes before the first larger label, C,
// while the earlier C and A keep their order.
const NumberingCase kNumbering[] = {
    {"new tree", {}, {}},
    {"paths in order", {"+A", "+A/x", "+B"}, {"A", "x", "B"}},
    {"closed branch still counted", {"+A", "+A/x", "+B", "close A"}, {"A", "x", "B"}},
    {"missing parent is made", {"+A/x"}, {"A", "x"}},
    {"child inserted before a later sibling", {"+A", "+B", "+A/z"}, {"A", "z", "B"}},
    {"deep paths", {"+A/x/y", "+B", "+A/z"}, {"A", "x", "y", "z", "B"}},
    {"same path twice adds nothing", {"+A", "+A"}, {"A"}},
    {"empty and bare paths add nothing", {"+", "+/", "+///"}, {}},
    {"delete 1 takes the children", {"+A", "+A/x", "+B", "-1"}, {"B"}},
    {"delete a child", {"+A", "+A/x", "+B", "-2"}, {"A", "B"}},
    {"delete the last", {"+A", "+A/x", "+B", "-3"}, {"A", "x"}},
    {"delete 0 with items: nothing", {"+A", "+B", "-0"}, {"A", "B"}},
    {"delete past the end: nothing", {"+A", "+B", "-3"}, {"A", "B"}},
    {"delete negative: nothing", {"+A", "+B", "--1"}, {"A", "B"}},
    {"delete twice", {"+A", "+B", "+C", "-1", "-1"}, {"C"}},
    {"clear", {"+A", "+A/x", "+B", "clear"}, {}},
    {"add after clear", {"+A", "clear", "+C", "+C/d"}, {"C", "d"}},
    {"delete after clear: nothing", {"+A", "clear", "-1", "-0"}, {}},
    {"only the root left: 0 deletes it", {"+A", "-1", "-0", "+B"}, {"B"}},
    {"open a missing path: nothing", {"+A", "+A/x", "open Q", "close Q/z"}, {"A", "x"}},
    {"sort ascending", {"sort 1", "+C", "+A", "+B"}, {"A", "B", "C"}},
    {"sort descending", {"sort 2", "+A", "+C", "+B"}, {"C", "B", "A"}},
    {"unknown sort order ignored", {"sort 1", "sort 9", "+C", "+A"}, {"A", "C"}},
    {"sort applies to items added later", {"+C", "+A", "sort 1", "+B"}, {"B", "C", "A"}},
};

TEST_F(Tree, NumbersFollowTheDepthFirstWalk) {
  for (const auto &c : kNumbering) {
    SCOPED_TRACE(c.name);
    // The cases share one tree, so both the items and the sort order left by the case before must
    // be reset.
    tree_clear(&tree);
    tree_sort_order(&tree, 0);
    for (const auto &step : c.steps) run(tree, step);
    EXPECT_EQ(tree_item_count(&tree), static_cast<int>(c.labels.size()));
    EXPECT_EQ(labels(tree), c.labels);
  }
}

TEST_F(Tree, NumberZeroIsTheRootOnlyWhileAlone) {
  add(tree, "A");
  // Puts "A" into the shared record, so the next read can show that number 0 leaves it as it was.
  read(tree, 1);
  EXPECT_EQ(read(tree, 0), "A");  // record unchanged: 0 addresses nothing
  tree_item_delete(&tree, 1);
  // The count leaves out the root, which is still there after its last child is deleted; only then
  // does 0 address it.
  EXPECT_EQ(tree_item_count(&tree), 0);
  EXPECT_EQ(read(tree, 0), "ROOT");  // FLTK's name of the root
  tree_clear(&tree);
  EXPECT_EQ(read(tree, 0), "ROOT");  // no root any more: unchanged
  EXPECT_EQ(tree_item_count(&tree), 0);
}

// Paths of n levels: "L/L/.../L", with empty levels between some of them.
std::string deep_path(int levels, const std::string &separator = "/") {
  std::string p;
  // deep_path(3) is "L/L/L"; with "//" as separator it is "L//L//L", still three levels because
  // the empty ones do not count.
  for (int i = 0; i < levels; ++i) p += (i ? separator : "") + "L";
  return p;
}

TEST_F(Tree, PathsDeeperThanTheBoundAreRefused) {
  add(tree, deep_path(1024));
  EXPECT_EQ(tree_item_count(&tree), 1024);
  // The first 1024 levels exist already, so adding just the missing last one would give 1025; the
  // count shows that the whole path was refused.
  add(tree, deep_path(1025));  // one level more: nothing added
  EXPECT_EQ(tree_item_count(&tree), 1024);
  tree_clear(&tree);
  // Levels as FLTK reads them: empty ones skipped, "\\/" inside a label.
  add(tree, "/" + deep_path(1023, "//") + "//x\\/y/");
  // 1023 levels of L and one labelled x/y make exactly 1024. Counting the slashes instead would
  // put this path far over the bound.
  EXPECT_EQ(tree_item_count(&tree), 1024);
  EXPECT_EQ(read(tree, 1024), "x/y");
  tree_clear(&tree);
  // Opening and closing get the same oversized path as adding: each of them has to refuse it
  // before walking its levels.
  const std::string huge = deep_path(300000);
  add(tree, huge);
  tree_close(&tree, Text(huge));
  tree_open(&tree, Text(huge));
  EXPECT_EQ(tree_item_count(&tree), 0);
  add(tree, deep_path(1024));
  tree_close(&tree, Text(deep_path(1000)));
  EXPECT_TRUE(fltk_tree(tree)->is_close(deep_path(1000).c_str()));
  tree_open(&tree, Text(deep_path(1000)));
  EXPECT_TRUE(fltk_tree(tree)->is_open(deep_path(1000).c_str()));
  show_window();  // drawn at the bound
  EXPECT_EQ(tree_item_count(&tree), 1024);
}

// ---- Reading ----------------------------------------------------------------

TEST_F(Tree, ReadGivesTheLabelOrLeavesTheRecord) {
  add(tree, "Premier/Deuxième");
  add(tree, "Troisième");
  const osg_string *first = __tree_item_read__(&tree, 2);
  EXPECT_EQ(test::str(first), "Deuxième");
  // The order of the rows matters: a number that addresses nothing shows the label of the last
  // successful read. 4 and -1 repeat the answer for 1, and 0 and 1000 repeat the answer for 3.
  struct {
    int number;
    const char *expected;
  } const cases[] = {
      {1, "Premier"}, {4, "Premier"}, {-1, "Premier"}, {3, "Troisième"}, {0, "Troisième"}, {1000, "Troisième"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.number);
    const osg_string *r = __tree_item_read__(&tree, c.number);
    EXPECT_EQ(r, first);  // one record for the whole run
    EXPECT_EQ(test::str(r), c.expected);
  }
}

TEST_F(Tree, ReadOnOtherHandlesIsNull) {
  add(tree, "A");
  osg_handle button{};
  Widget(&button, T_Button, 0, 0, 10, 10, Text(), nullptr, nullptr, 0);
  // Unlike __get_text__, which returns its record for other kinds too, this call answers null when
  // the handle is not a tree.
  EXPECT_EQ(__tree_item_read__(&button, 1), nullptr);
  EXPECT_EQ(__tree_item_read__(&kEmpty, 1), nullptr);
  EXPECT_EQ(__tree_item_read__(nullptr, 1), nullptr);
  // The object is a real tree and only the code differs, so the null shows that the type code is
  // checked as well as the object.
  osg_handle wrong_code = tree;
  wrong_code.type = T_List;
  EXPECT_EQ(__tree_item_read__(&wrong_code, 1), nullptr);
}

// ---- Selection --------------------------------------------------------------

struct SelectionCase {
  const char *name;
  // Passed to tree_select_mode. Selecting by number does not clear other items even in mode 1:
  // choosing 3 and then 1 leaves both selected.
  int mode;
  std::vector<int> select;  // numbers passed to tree_item_select, in order
  int index;                // tree_item_index afterwards
  std::vector<int> reads_1; // numbers for which tree_item_is_selected is 1
  int callbacks;
};

// Items: 1 A, 2 A/x, 3 B, 4 C.
const SelectionCase kSelection[] = {
    {"nothing selected", 2, {}, 0, {}, 0},
    {"one item", 1, {3}, 3, {3}, 1},
    {"a child", 1, {2}, 2, {2}, 1},
    {"multi: every selected item answers", 2, {1, 3}, 1, {1, 3}, 2},
    {"multi: selected later but earlier in walk", 2, {4, 2}, 2, {2, 4}, 2},
    {"multi: a parent and its child", 2, {2, 1, 4}, 1, {1, 2, 4}, 3},
    {"single mode: others stay selected", 1, {3, 1}, 1, {1, 3}, 2},
    {"again: no second callback", 1, {3, 3}, 3, {3}, 1},
    {"out of range selects nothing", 1, {0, 5, -1}, 0, {}, 0},
};

TEST_F(Tree, SelectionAnswersForEverySelectedItem) {
  for (const auto &c : kSelection) {
    SCOPED_TRACE(c.name);
    // Selections go away with their items, so each case starts from four fresh, unselected ones.
    tree_clear(&tree);
    for (const char *p : {"A", "A/x", "B", "C"}) add(tree, p);
    tree_select_mode(&tree, c.mode);
    callbacks = 0;
    for (int n : c.select) tree_item_select(&tree, n);
    // The index is the lowest selected number in the walk, not the latest choice: selecting 4 and
    // then 2 gives 2.
    EXPECT_EQ(tree_item_index(&tree), c.index);
    // The range goes past both ends of the four items: -1, 0, 5 and 6 must answer 0 and not fail.
    for (int n = -1; n <= 6; ++n) {
      const bool expected = std::find(c.reads_1.begin(), c.reads_1.end(), n) != c.reads_1.end();
      EXPECT_EQ(tree_item_is_selected(&tree, n), expected ? 1 : 0) << "number " << n;
    }
    EXPECT_EQ(callbacks, c.callbacks);
  }
}

TEST_F(Tree, SelectRunsTheCallbackWithItsReason) {
  add(tree, "A");
  EXPECT_EQ(tree_reason(&tree), 0);
  tree_item_select(&tree, 1);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(reason_in_callback, FL_TREE_REASON_SELECTED);
  EXPECT_EQ(tree_reason(&tree), FL_TREE_REASON_SELECTED);
}

TEST_F(Tree, SelectionAfterDeleteAndClear) {
  for (const char *p : {"A", "B", "C"}) add(tree, p);
  tree_item_select(&tree, 3);
  tree_item_delete(&tree, 1);
  // The selection belongs to the item and not to its number: C was 3 and answers as 2 once A is
  // gone.
  EXPECT_EQ(tree_item_index(&tree), 2);  // C moved up
  EXPECT_EQ(tree_item_is_selected(&tree, 2), 1);
  tree_clear(&tree);
  EXPECT_EQ(tree_item_index(&tree), 0);
  for (int n = -1; n <= 3; ++n) EXPECT_EQ(tree_item_is_selected(&tree, n), 0);
}

TEST_F(Tree, OpenAndCloseRunNoCallback) {
  add(tree, "A/x");
  tree_close(&tree, Text("A"));
  EXPECT_TRUE(fltk_tree(tree)->is_close("A"));
  tree_open(&tree, Text("A"));
  EXPECT_TRUE(fltk_tree(tree)->is_open("A"));
  // The fixture's tree does have a callback, so a count of 0 means that opening and closing did
  // not run it.
  EXPECT_EQ(callbacks, 0);
}

// ---- Settings ---------------------------------------------------------------

TEST_F(Tree, SettingsReachTheTree) {
  Fl_Tree *t = fltk_tree(tree);
  color_connector_fl(&tree, FL_RED);
  EXPECT_EQ(t->connectorcolor(), FL_RED);
  // Each channel keeps its low byte: -1 becomes 255, 511 becomes 255 and 258 becomes 2.
  struct {
    int r, g, b;
    Fl_Color expected;
  } const colours[] = {
      {256, 0, 0, FL_BLACK},                          // the low byte of 256 is 0
      {255, 128, 1, fl_rgb_color(255, 128, 1)},
      {-1, 511, 258, fl_rgb_color(255, 255, 2)},
  };
  for (const auto &c : colours) {
    SCOPED_TRACE(c.r);
    color_connector_rgb(&tree, c.r, c.g, c.b);
    EXPECT_EQ(t->connectorcolor(), c.expected);
  }

  tree_connector_style(&tree, FL_TREE_CONNECTOR_SOLID, 25);
  EXPECT_EQ(t->connectorstyle(), FL_TREE_CONNECTOR_SOLID);
  EXPECT_EQ(t->connectorwidth(), 25);
  tree_connector_style(&tree, 7, 30);  // unknown style: width only
  EXPECT_EQ(t->connectorstyle(), FL_TREE_CONNECTOR_SOLID);
  EXPECT_EQ(t->connectorwidth(), 30);

  tree_item_spacing(&tree, 6);
  EXPECT_EQ(t->linespacing(), 6);

  // Mode 3 comes last, and that is why the rejected -1 below is expected to leave 3.
  for (int mode : {0, 1, 2, 3}) {
    tree_select_mode(&tree, mode);
    EXPECT_EQ(t->selectmode(), mode);
  }
  tree_select_mode(&tree, -1);
  EXPECT_EQ(t->selectmode(), 3);

  tree_sort_order(&tree, 2);
  EXPECT_EQ(t->sortorder(), FL_TREE_SORT_DESCENDING);
  // 3 is no known order, so the descending order set just before has to remain.
  tree_sort_order(&tree, 3);
  EXPECT_EQ(t->sortorder(), FL_TREE_SORT_DESCENDING);
  EXPECT_FALSE(t->showroot());
}

// ---- Icons ------------------------------------------------------------------

TEST_F(Tree, IconsComeFromImageFiles) {
  const test::TempDir dir("tree_test");
  const std::string icon = write_red_icon(dir);
  const std::string not_image = dir.file("text.txt");
  test::write_bytes(not_image, "not an image\n");
  add(tree, "with", kEmpty, icon);
  add(tree, "same file", kEmpty, icon);
  add(tree, "missing", kEmpty, "/nonexistent/icon.png");
  add(tree, "text", kEmpty, not_image);
  add(tree, "none");
  Fl_Tree *t = fltk_tree(tree);
  Fl_Image *first = t->find_item("with")->usericon();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->w(), 12);
  EXPECT_EQ(first->h(), 10);
  EXPECT_EQ(t->find_item("same file")->usericon(), first);  // one image from the cache
  EXPECT_EQ(t->find_item("missing")->usericon(), nullptr);
  EXPECT_EQ(t->find_item("text")->usericon(), nullptr);
  EXPECT_EQ(t->find_item("none")->usericon(), nullptr);
  // An icon that cannot be loaded does not stop the item from being added: all five are there.
  EXPECT_EQ(tree_item_count(&tree), 5);

  // On screen: red left of the label in the icon's row, none in a plain row.
  tree_connector_style(&tree, FL_TREE_CONNECTOR_NONE, 17);
  show_window();
  const test::WindowShot shot(window_of(window));
  ASSERT_TRUE(shot.ok());
  // Counts red in the first 60 columns of the item's rows. The expected 12 * 10 pixels mean the
  // icon is drawn whole, neither scaled nor clipped.
  auto reds = [&](Fl_Tree_Item *item) { return shot.count(item->x(), item->y(), 60, item->h(), red); };
  EXPECT_EQ(reds(t->find_item("with")), 12 * 10);
  EXPECT_EQ(reds(t->find_item("none")), 0);
}

// ---- Items with widgets -----------------------------------------------------

TEST_F(Tree, AnItemShowsItsLabelThenItsWidget) {
  osg_handle button{}, input{};
  Widget(&button, T_Button, 5, 5, 60, 30, Text("btn"), nullptr, nullptr, 0);
  Widget(&input, T_Edit, 5, 5, 80, 24, Text(), nullptr, nullptr, 0);
  tree_connector_style(&tree, FL_TREE_CONNECTOR_NONE, 17);
  tree_widget_margin(&tree, 12);
  add(tree, "Libellé long", button);
  add(tree, "Saisie", input);
  add(tree, "Plain");
  EXPECT_EQ(fltk_widget(button)->parent(), fltk_widget(tree));  // clipped and scrolled with the tree
  // The tree places its widgets when it draws, so positions and heights are read only after the
  // window has been shown; the 5, 5 given at creation no longer holds.
  show_window();

  Fl_Tree *t = fltk_tree(tree);
  Fl_Tree_Item *first = t->find_item("Libellé long");
  Fl_Tree_Item *second = t->find_item("Saisie");
  const Xywh b = xywh(button), in = xywh(input);
  // Each item as high as its widget, its widget at its top.
  EXPECT_EQ(first->h(), 30);
  EXPECT_EQ(second->h(), 24);
  EXPECT_EQ(b.h, 30);
  EXPECT_EQ(in.h, 24);
  EXPECT_EQ(b.y, first->y());
  // The first row is exactly as high as its 30-pixel button and the next starts right below it,
  // with no gap.
  EXPECT_EQ(in.y, b.y + 30);
  EXPECT_EQ(b.w, 60);

  // The label is drawn left of the widget, ending at least the margin before it.
  const test::WindowShot shot(window_of(window));
  ASSERT_TRUE(shot.ok());
  const auto text = dark_columns(shot, first->x(), b.x, b.y, b.y + b.h);
  ASSERT_GT(text.size(), 20u) << "no label drawn left of the widget";
  EXPECT_GT(text.front(), first->x());
  // back() + 1 is the first column past the label. Adding the margin of 12 must not reach beyond
  // the widget's left edge; the next check allows at most 3 columns of slack.
  EXPECT_LE(text.back() + 1 + 12, b.x);
  EXPECT_GE(text.back() + 1 + 12 + 3, b.x);  // and no further than rounding
  const auto short_text = dark_columns(shot, second->x(), in.x, in.y, in.y + in.h);
  ASSERT_FALSE(short_text.empty());
  EXPECT_LT(in.x, b.x);  // a shorter label puts its widget further left
  EXPECT_LE(short_text.back() + 1 + 12, in.x);

  // The margin moves the widget by the same amount.
  tree_widget_margin(&tree, 40);
  // 40 - 12 = 28. The move happens at the next draw, so the loop has to run before the positions
  // are compared.
  test::pump_until([&] { return xywh(button).x == b.x + 28; }, 2.0);
  EXPECT_EQ(xywh(button).x, b.x + 28);
  EXPECT_EQ(xywh(input).x, in.x + 28);
}

TEST_F(Tree, AWidgetAndAnIconShareTheItem) {
  const test::TempDir dir("tree_test");
  const std::string icon = write_red_icon(dir);
  osg_handle button{};
  Widget(&button, T_Button, 5, 5, 50, 40, Text(), nullptr, nullptr, 0);
  tree_connector_style(&tree, FL_TREE_CONNECTOR_NONE, 17);
  add(tree, "Icone", button, icon);
  show_window();
  Fl_Tree_Item *item = fltk_tree(tree)->find_item("Icone");
  const Xywh b = xywh(button);
  EXPECT_EQ(item->h(), 40);
  const test::WindowShot shot(window_of(window));
  ASSERT_TRUE(shot.ok());
  // Icon, then label, then widget, from left to right.
  EXPECT_EQ(shot.count(item->x(), b.y, b.x - item->x(), b.h, red), 12 * 10);
  int icon_right = -1;
  // Finds the last column of the icon; the label is searched from the one after it, so finding
  // dark columns there also proves that the label comes second.
  for (int x = item->x(); x < b.x; ++x)
    if (shot.count(x, b.y, 1, b.h, red) > 0) icon_right = x;
  const auto text = dark_columns(shot, icon_right + 1, b.x, b.y, b.y + b.h);
  ASSERT_GT(text.size(), 10u);
  EXPECT_LE(text.back() + 1 + 3, b.x);  // FLTK's default margin
}

TEST_F(Tree, ATreeNeverCarriesItselfOrItsWindow) {
  add(tree, "self", tree);
  add(tree, "window", window);
  osg_handle buffer{};
  Buffer(&buffer, nullptr); test::keep(buffer);
  add(tree, "buffer", buffer);
  EXPECT_EQ(tree_item_count(&tree), 3);
  Fl_Tree *t = fltk_tree(tree);
  // The item itself is added in each case; only the widget is refused. A tree shown inside itself,
  // or its own window shown in it, would make drawing recurse.
  for (const char *p : {"self", "window", "buffer"}) EXPECT_EQ(t->find_item(p)->widget(), nullptr) << p;
  show_window();  // draws without recursing
  EXPECT_EQ(labels(tree), (std::vector<std::string>{"self", "window", "buffer"}));
  delete static_cast<Fl_Text_Buffer *>(buffer.object);  // buffers are the client's to keep
}

TEST_F(Tree, AWidgetInAClosedBranchIsHidden) {
  osg_handle button{};
  Widget(&button, T_Button, 5, 5, 50, 20, Text(), nullptr, nullptr, 0);
  add(tree, "A/x");
  // Closed before the second item is added, so the button must be hidden at the moment it is
  // attached and not by a later close.
  tree_close(&tree, Text("A"));
  add(tree, "A/y", button);
  EXPECT_FALSE(fltk_widget(button)->visible());
  tree_open(&tree, Text("A"));
  EXPECT_TRUE(fltk_widget(button)->visible());
}

TEST_F(Tree, DeletedItemsLeaveTheTreeDrawable) {
  osg_handle buttons[3]{};
  for (auto &b : buttons) Widget(&b, T_Button, 5, 5, 50, 26, Text(), nullptr, nullptr, 0);
  add(tree, "A", buttons[0]);
  add(tree, "A/x", buttons[1]);
  add(tree, "B", buttons[2]);
  show_window();
  // Takes A together with A/x, and so two of the three buttons leave their items; B becomes number
  // 1.
  tree_item_delete(&tree, 1);
  widget_redraw(&tree);
  test::settle();
  EXPECT_EQ(labels(tree), std::vector<std::string>{"B"});
  EXPECT_EQ(fltk_tree(tree)->find_item("B")->h(), 26);
  tree_clear(&tree);
  widget_redraw(&tree);
  test::settle();
  // This button lost its item B in the clear. It still exists, and a new item can take it with its
  // height of 26 unchanged.
  add(tree, "C", buttons[2]);
  widget_redraw(&tree);
  test::settle();
  EXPECT_EQ(fltk_tree(tree)->find_item("C")->h(), 26);
}

// Widgets shorter than the label line keep their size; a row is as high as
// the taller of its label and its widget.
TEST_F(Tree, ShortWidgetsKeepTheirOwnHeight) {
  osg_handle bar{}, tall{};
  Widget(&bar, T_Alpha, 5, 5, 60, 6, Text(), nullptr, nullptr, 0);
  set_box_type(&bar, 1);  // FL_FLAT_BOX
  color_rgb(&bar, 255, 0, 0);
  Widget(&tall, T_Button, 5, 5, 60, 40, Text(), nullptr, nullptr, 0);
  tree_connector_style(&tree, FL_TREE_CONNECTOR_NONE, 17);
  add(tree, "Barre", bar);
  add(tree, "Haut", tall);
  add(tree, "Texte");
  show_window();
  Fl_Tree *t = fltk_tree(tree);
  const int label_row = t->find_item("Texte")->h();
  // Makes sure the label line is higher than the bar; otherwise the test would not cover a widget
  // shorter than its row.
  ASSERT_GT(label_row, 6);
  // Takes a fresh picture on each call and gives the number of red pixels in the whole window,
  // then the first and the last red row.
  auto reds = [&] {
    const test::WindowShot shot(window_of(window));
    const support::Rect box = shot.bounds(red);
    return std::array<int, 3>{shot.count(0, 0, 360, 300, red), box.y, box.y + box.h - 1};
  };
  // Shrinks the bar and grows it back, so a height remembered from an earlier draw would show.
  for (int h : {6, 4, 6}) {
    SCOPED_TRACE(h);
    set_size(&bar, 60, h);
    widget_redraw(&tree);
    test::settle();
    widget_redraw(&tree);  // and again: nothing stretches it on a later draw
    const auto red = reds();
    EXPECT_EQ(xywh(bar).w, 60);
    EXPECT_EQ(xywh(bar).h, h);
    EXPECT_EQ(t->find_item("Barre")->h(), label_row);
    EXPECT_EQ(xywh(bar).y, t->find_item("Barre")->y());  // at the top of its row
    // The bar is flat red, so its area is countable: 60 * 6 = 360 pixels, then 60 * 4 = 240.
    // Stretching to the row height would give more, clipping fewer.
    EXPECT_EQ(red[0], 60 * h) << "drawn at its own size";
    EXPECT_EQ(red[1], xywh(bar).y);
    EXPECT_EQ(red[2], xywh(bar).y + h - 1);
  }
  EXPECT_EQ(t->find_item("Haut")->h(), 40);
  EXPECT_EQ(xywh(tall).h, 40);
  // The row height is the larger of label and widget, and it is worked out again at the next draw,
  // hence the wait.
  set_size(&bar, 60, 30);  // now taller than the label: the row follows
  widget_redraw(&tree);
  EXPECT_TRUE(test::pump_until([&] { return t->find_item("Barre")->h() == 30; }, 2.0));
  EXPECT_EQ(xywh(bar).h, 30);
}

// widget_delete of a widget that an item shows: the item forgets it first.
TEST_F(Tree, DeletingAnItemsWidgetLeavesTheItemWithoutIt) {
  osg_handle button{}, other{};
  Widget(&button, T_Button, 5, 5, 50, 40, Text("x"), nullptr, nullptr, 0);
  Widget(&other, T_Button, 5, 5, 50, 30, Text("y"), nullptr, nullptr, 0);
  add(tree, "A", button);
  add(tree, "A/B", other);
  show_window();
  Fl_Tree *t = fltk_tree(tree);
  Fl_Tree_Item *a = t->find_item("A");
  EXPECT_EQ(a->h(), 40);
  widget_delete(&button);
  EXPECT_EQ(a->widget(), nullptr);
  // Only the deleted button's item loses its widget; the child below it keeps its own.
  EXPECT_EQ(t->find_item("A/B")->widget(), fltk_widget(other));
  widget_redraw(&tree);
  EXPECT_TRUE(test::pump_until([&] { return a->h() < 40; }, 2.0)) << "the row is a label row again";
  // Closing and opening a branch hides and shows the widgets in it, so a pointer still kept to the
  // deleted button would be used here.
  tree_close(&tree, Text("A"));
  tree_open(&tree, Text("A"));
  // Deletes A and its child, so the second button must be hidden too, though it is never deleted.
  tree_item_delete(&tree, 1);
  widget_redraw(&tree);
  test::settle();
  EXPECT_EQ(tree_item_count(&tree), 0);
  EXPECT_FALSE(fltk_widget(other)->visible());
}

// A window keeps its parent when an item shows it; deleting it still leaves
// the item without it.
TEST_F(Tree, DeletingAWindowThatAnItemShows) {
  osg_handle sub{};
  Widget(&sub, T_Form, 5, 5, 60, 30, Text(), nullptr, nullptr, 0);  // a subwindow of the test's window
  // Ends the subwindow, so that it does not stay the current group and take in what is created
  // next.
  form_end(&sub);
  add(tree, "Fenêtre", sub);
  Fl_Tree_Item *item = fltk_tree(tree)->find_item("Fenêtre");
  ASSERT_EQ(item->widget(), fltk_widget(sub));
  // A button shown by an item becomes a child of the tree, but a window stays with its old parent.
  // Its deletion therefore does not pass through the tree's own children.
  EXPECT_EQ(fltk_widget(sub)->parent(), fltk_widget(window));
  show_window();
  widget_delete(&sub);
  EXPECT_EQ(item->widget(), nullptr);
  widget_redraw(&tree);
  test::settle();
  EXPECT_EQ(labels(tree), std::vector<std::string>{"Fenêtre"});
}

// A window that an item shows may live outside the tree's window: destroyed
// there (with its own parent, or alone at the top level), it is not drawn,
// shown or hidden by the tree afterwards.
TEST_F(Tree, AWindowDestroyedOutsideTheTreesWindow) {
  // Ends the test window's form first: a form created while it is current would become its
  // subwindow, and here it has to be a top-level window.
  show_window();
  for (const bool top_level : {false, true}) {
    SCOPED_TRACE(top_level ? "a top-level window" : "a subwindow of another window");
    tree_clear(&tree);
    osg_handle other{}, sub{};
    Widget(&other, T_Form, 420, 40, 120, 100, Text("autre"), nullptr, nullptr, 0);
    // In the second round no subwindow is made: the handle stays empty, form_end gets it as it is,
    // and the item shows the other window itself.
    if (!top_level) Widget(&sub, T_Form, 5, 5, 60, 30, Text(), nullptr, nullptr, 0);
    form_end(&sub);
    form_end(&other);
    const osg_handle &shown = top_level ? other : sub;
    add(tree, "Fenêtre", shown);
    add(tree, "Fenêtre/fils");
    add(tree, "Suivant");
    Fl_Tree_Item *item = fltk_tree(tree)->find_item("Fenêtre");
    ASSERT_EQ(item->widget(), fltk_widget(shown));
    test::show_and_wait(window_of(other));
    // In the first round the shown subwindow goes down with its parent, without being named in
    // this call.
    widget_delete(&other);
    widget_redraw(&tree);
    test::settle();
    EXPECT_EQ(item->widget(), nullptr);
    // Closing, opening and deleting each reach for an item's widget, so together they would use a
    // leftover pointer to the destroyed window.
    tree_close(&tree, Text("Fenêtre"));
    tree_open(&tree, Text("Fenêtre"));
    tree_item_delete(&tree, 1);
    widget_redraw(&tree);
    test::settle();
    EXPECT_EQ(labels(tree), std::vector<std::string>{"Suivant"});
  }
}

// A widget moved to another item is shown by that item alone.
TEST_F(Tree, AWidgetMovesFromItemToItem) {
  osg_handle button{}, second{};
  Widget(&button, T_Button, 5, 5, 50, 40, Text(), nullptr, nullptr, 0);
  Widget(&second, T_TreeView, 5, 5, 50, 50, Text(), nullptr, nullptr, 0);
  add(tree, "A", button);
  // The second add takes the button away from A without a separate call to release it.
  add(tree, "B", button);
  Fl_Tree *t = fltk_tree(tree);
  EXPECT_EQ(t->find_item("A")->widget(), nullptr);
  EXPECT_EQ(t->find_item("B")->widget(), fltk_widget(button));
  add(second, "C", button);  // into another tree
  EXPECT_EQ(t->find_item("B")->widget(), nullptr);
  // Moving to another tree also changes the parent, so the button is now drawn and deleted with
  // the second tree.
  EXPECT_EQ(fltk_widget(button)->parent(), fltk_widget(second));
  widget_delete(&button);
  EXPECT_EQ(fltk_tree(second)->find_item("C")->widget(), nullptr);
  show_window();
}

int button_presses = 0;
void on_button(void *, void *) { ++button_presses; }

// The widget of a removed item is hidden but kept: a click where it was
// selects the row now there, and the client's handle still works.
TEST_F(Tree, TheWidgetOfARemovedItemIsHiddenAndKept) {
  for (const bool clear : {false, true}) {
    SCOPED_TRACE(clear ? "tree_clear" : "tree_item_delete");
    tree_clear(&tree);
    osg_handle button{};
    // In the second round the window's form has been ended by show_window(), so it is opened again
    // to make the new button its child.
    form_begin(&window);
    Widget(&button, T_Button, 5, 5, 80, 30, Text("bouton"), on_button, nullptr, 0);
    form_end(&window);
    add(tree, "Avec", button);
    add(tree, "Avec/fils");
    add(tree, "Suivant");
    show_window();
    // Taken while the item is still there: the later click goes to this same spot, when the button
    // is hidden.
    const Xywh b = xywh(button);
    button_presses = 0;
    test::click(window_of(window), b.x + b.w / 2, b.y + b.h / 2);
    // If the button did not take this first click, the unchanged count after the second one would
    // prove nothing.
    ASSERT_EQ(button_presses, 1) << "the widget takes clicks while its item is there";

    if (clear) {
      tree_clear(&tree);
    } else {
      tree_item_delete(&tree, 1);
    }
    EXPECT_FALSE(fltk_widget(button)->visible());
    EXPECT_EQ(fltk_widget(button)->parent(), fltk_widget(tree));
    caption(&button, Text("encore"));
    EXPECT_EQ(test::str(__get_caption__(&button)), "encore");

    // Fills the tree again, so that some row lies under the old position of the button and can
    // take the click.
    for (const char *p : {"Un", "Deux", "Trois"}) add(tree, p);
    widget_redraw(&tree);
    test::settle();
    callbacks = 0;
    test::click(window_of(window), b.x + b.w / 2, b.y + b.h / 2);
    EXPECT_EQ(button_presses, 1) << "the hidden widget took the click";
    EXPECT_TRUE(test::pump_until([&] { return tree_item_index(&tree) != 0; }, 2.0));
    Fl_Tree_Item *selected = fltk_tree(tree)->first_selected_item();
    ASSERT_NE(selected, nullptr);
    // The clicked y must lie in the selected row, from its top up to but not including top plus
    // height; which row that is depends on how the items were removed.
    EXPECT_GE(b.y + b.h / 2, selected->y());
    EXPECT_LT(b.y + b.h / 2, selected->y() + selected->h());
    EXPECT_GE(callbacks, 1);

    // Given to a new item, it is shown again.
    add(tree, "Encore", button);
    // Hiding was tied to the removed item and is undone by the new one, for the same button and
    // the same handle.
    EXPECT_TRUE(fltk_widget(button)->visible());
    widget_delete(&button);
  }
}

TEST_F(Tree, TheExtendedTreeBehavesAlike) {
  osg_handle extended{}, button{};
  xWidget(&extended, T_TreeView, 10, 10, 200, 200, Text(), nullptr, nullptr, 0);
  Widget(&button, T_Button, 5, 5, 40, 28, Text(), nullptr, nullptr, 0);
  // Both trees start at 10, 10 in the same window, so the fixture's own one is hidden to leave the
  // extended one uncovered.
  hide(&tree);
  add(extended, "A");
  add(extended, "A/b", button);
  EXPECT_EQ(tree_item_count(&extended), 2);
  EXPECT_EQ(read(extended, 2), "b");
  show_window();
  EXPECT_EQ(fltk_tree(extended)->find_item("A/b")->h(), 28);
  EXPECT_GT(xywh(button).x, fltk_tree(extended)->find_item("A/b")->label_x() + 5);
}

// ---- A real click -----------------------------------------------------------

TEST_F(Tree, AClickSelectsTheItemUnderThePointer) {
  for (const char *p : {"Un", "Deux", "Trois"}) add(tree, p);
  show_window();
  Fl_Tree_Item *deux = fltk_tree(tree)->find_item("Deux");
  // Ten pixels into the label and halfway down the row, so the click hits the item itself and not
  // the connector area.
  test::click(window_of(window), deux->label_x() + 10, deux->y() + deux->h() / 2);
  EXPECT_TRUE(test::pump_until([&] { return tree_item_index(&tree) == 2; }, 3.0));
  EXPECT_EQ(tree_item_is_selected(&tree, 2), 1);
  EXPECT_GE(callbacks, 1);
  EXPECT_EQ(reason_in_callback, FL_TREE_REASON_SELECTED);
}

// ---- Handles the tree does not serve ----------------------------------------

TEST(TreeHandles, EveryExportIsInertOnOtherHandles) {
  osg_handle button{};
  Widget(&button, T_Button, 0, 0, 10, 10, Text("b"), nullptr, nullptr, 0);
  osg_handle stale{};
  stale.type = T_TreeView;  // the code without an object
  // No handle at all, an empty one, a live widget of another kind, and the tree's code without an
  // object. Each must be turned down by every call below.
  const osg_handle *handles[] = {nullptr, &kEmpty, &button, &stale};
  for (const osg_handle *h : handles) {
    // The null handle has no type to show, so -1 stands for it in the failure message.
    SCOPED_TRACE(h ? h->type : -1);
    tree_item_add(h, Text("A"), &button, Text("x.png"));
    tree_item_add(h, nullptr, nullptr, nullptr);
    tree_open(h, Text("A"));
    tree_close(h, nullptr);
    tree_clear(h);
    color_connector_fl(h, FL_RED);
    color_connector_rgb(h, 1, 2, 3);
    tree_connector_style(h, 1, 3);
    tree_item_spacing(h, 2);
    tree_widget_margin(h, 2);
    tree_sort_order(h, 1);
    tree_select_mode(h, 2);
    tree_item_select(h, 1);
    tree_item_delete(h, 1);
    EXPECT_EQ(tree_reason(h), 0);
    EXPECT_EQ(tree_item_count(h), 0);
    EXPECT_EQ(tree_item_index(h), 0);
    EXPECT_EQ(tree_item_is_selected(h, 1), 0);
    EXPECT_EQ(__tree_item_read__(h, 1), nullptr);
  }
  // The button served both as a handle and as the widget to attach; its unchanged caption shows
  // that it was not altered on the way.
  EXPECT_EQ(test::str(__get_caption__(&button)), "b");
  // No fixture window is here to take the button with it, so the test deletes it itself.
  widget_delete(&button);
}

TEST_F(Tree, NullTextsAndHandlesAreEmpty) {
  tree_item_add(&tree, nullptr, nullptr, nullptr);  // empty path: nothing
  EXPECT_EQ(tree_item_count(&tree), 0);
  // The length claims 5 bytes but the pointer is null: such a record must count as empty, and the
  // length must not be believed.
  osg_string null_data{nullptr, 5, 0};
  tree_item_add(&tree, &null_data, &kEmpty, &null_data);
  EXPECT_EQ(tree_item_count(&tree), 0);
  // A null widget handle and a null icon are no reason to refuse: the item is added with its label
  // alone.
  tree_item_add(&tree, Text("A"), nullptr, nullptr);
  tree_open(&tree, nullptr);
  tree_close(&tree, &null_data);
  EXPECT_EQ(labels(tree), std::vector<std::string>{"A"});
  EXPECT_EQ(fltk_tree(tree)->find_item("A")->usericon(), nullptr);
  EXPECT_EQ(fltk_tree(tree)->find_item("A")->widget(), nullptr);
}

}  // namespace
