// Large inputs through the exports: a list of a million items, a tree of
// 100,000 items, a 50 MB text buffer loaded and saved. Each completes, and
// afterwards the loop still answers at once: a timer fires and a real click
// reaches its button's callback. Times are printed (and recorded as test
// properties), never judged.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "ostrelgui.h"
#include "support.h"

using test::Text;

namespace {

namespace fs = std::filesystem;

// Time runs from construction and cannot be reset, so each measured step declares its own object
// just before the call. The steady clock keeps a change of the system time out of the figures.
class Stopwatch {
 public:
  double seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// "prefix" and the number n written with at least digits digits.
std::string numbered(const char *prefix, long n, int digits) {
  std::ostringstream s;
  // setw holds for the next insertion only, which is n, and sets a minimum: a longer number is
  // written whole. numbered("item ", 1, 7) gives "item 0000001", 12 bytes.
  s << prefix << std::setw(digits) << std::setfill('0') << n;
  return s.str();
}

// The window and its widgets are static: built once and used by every test of the suite. What a
// test leaves in the list or the tree is still there, and drawn, in the next one.
class Stress : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tmp_ = std::make_unique<test::TempDir>("stress");
    dir_ = tmp_->path();
    Widget(&window_, T_Form, 0, 0, 640, 420, Text("stress"), nullptr, nullptr, 0);
    Widget(&list_, T_List, 10, 20, 200, 330, Text("list"), nullptr, nullptr, 0);
    Widget(&tree_, T_TreeView, 220, 20, 200, 330, Text(), nullptr, nullptr, 0);
    Widget(&display_, T_Text_Display, 430, 20, 200, 330, Text(), nullptr, nullptr, 0);
    // The button covers x 10 to 110 and y 370 to 400; expect_responsive clicks its middle, 60,385,
    // so the two places must change together. The callback captures nothing, hence the static
    // counter.
    Widget(&button_, T_Button, 10, 370, 100, 30, Text("press"),
           [](void *, void *) { ++clicks_; }, nullptr, 0);
    form_end(&window_);
    test::show_and_wait(static_cast<Fl_Window *>(window_.object));
  }

  static void TearDownTestSuite() { tmp_.reset(); }

  static void record(const std::string &what, double seconds) {
    std::cout << "stress: " << what << ": " << std::fixed << std::setprecision(3) << seconds << " s" << std::endl;
    // Anything but letters and digits becomes '_', as a property name ends up as an attribute name
    // in the XML report: "timer after a 50 MB buffer" gives timer_after_a_50_MB_buffer.
    std::string key;
    for (char c : what) key += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    RecordProperty(key, std::to_string(seconds));
  }

  // The window is drawn with what changed, a timer fires, and a real click on
  // the button reaches its callback.
  static void expect_responsive(const std::string &after) {
    const Stopwatch watch;
    widget_redraw(&window_);
    // Static because the timeout takes a plain function pointer, so its lambda cannot capture. It
    // keeps its value between calls and has to be cleared before the timer is armed, or the wait
    // would end at once on the previous result.
    static bool fired;
    fired = false;
    Fl::add_timeout(0.0, [](void *) { fired = true; });
    EXPECT_TRUE(test::pump_until([] { return fired; }, 10.0)) << "no timer after " << after;
    // Read before the click; the second record runs on the same watch and so includes this time.
    const double timer = watch.seconds();
    clicks_ = 0;
    test::click(static_cast<Fl_Window *>(window_.object), 60, 385);
    EXPECT_TRUE(test::pump_until([] { return clicks_ > 0; }, 10.0)) << "no click after " << after;
    record("timer after " + after, timer);
    record("redraw, timer and click after " + after, watch.seconds());
  }

  static inline std::unique_ptr<test::TempDir> tmp_;
  static inline fs::path dir_;
  static inline osg_handle window_{}, list_{}, tree_{}, display_{}, button_{};
  static inline int clicks_ = 0;
};

TEST_F(Stress, ListOfAMillionItems) {
  constexpr long kItems = 1000000;
  std::string lines;
  // 12 bytes for "item 0000001" and one for the newline.
  lines.reserve(static_cast<size_t>(kItems) * 13);
  for (long i = 1; i <= kItems; ++i) lines += numbered("item ", i, 7) + "\n";
  const fs::path file = dir_ / "million.txt";
  test::write_bytes(file, lines);

  Stopwatch load;
  // The list file calls answer -1 for success, the buffer file calls further down 0.
  ASSERT_EQ(list_file_load(&list_, Text(file.string())), -1);
  record("list_file_load of 1,000,000 lines", load.seconds());
  ASSERT_EQ(list_item_count(&list_), kItems);
  // Items are numbered from 1, so the last one is kItems and not kItems - 1.
  EXPECT_EQ(test::str(__list_item_read__(&list_, 1)), "item 0000001");
  EXPECT_EQ(test::str(__list_item_read__(&list_, kItems)), "item 1000000");
  list_item_select(&list_, kItems - 1);
  EXPECT_EQ(list_item_index(&list_), kItems - 1);
  expect_responsive("a list of 1,000,000 items");

  Stopwatch save;
  const fs::path saved = dir_ / "million_saved.txt";
  ASSERT_EQ(list_file_save(&list_, Text(saved.string())), -1);
  record("list_file_save of 1,000,000 items", save.seconds());
  // The file loaded had 13 bytes per line, with LF alone. The one saved has 12 + 2 = 14 per item,
  // 14,000,000 in all, so the two cannot be compared byte for byte.
  EXPECT_EQ(fs::file_size(saved), static_cast<uintmax_t>(kItems) * 14);  // CR LF per item

  Stopwatch clear;
  list_clear(&list_);
  record("list_clear of 1,000,000 items", clear.seconds());
  EXPECT_EQ(list_item_count(&list_), 0);

  Stopwatch add;
  // The same number of items again, now one call each instead of one file. The count below relies
  // on the list having been emptied first.
  for (long i = 1; i <= kItems; ++i) list_item_add(&list_, Text(numbered("added ", i, 7)));
  record("list_item_add of 1,000,000 items", add.seconds());
  ASSERT_EQ(list_item_count(&list_), kItems);
  EXPECT_EQ(test::str(__list_item_read__(&list_, kItems)), "added 1000000");
  expect_responsive("adding 1,000,000 items");
  // Leaves the shared list empty, so later redraws of the window do not carry a million items.
  list_clear(&list_);
}

TEST_F(Stress, TreeOf100000Items) {
  // 100 branches of 999 leaves: 100,000 items.
  constexpr int kBranches = 100, kLeaves = 999, kItems = kBranches * (kLeaves + 1);
  Stopwatch add;
  for (int b = 0; b < kBranches; ++b) {
    const std::string branch = numbered("b", b, 3);
    // Only leaves are added. The first path of a branch, such as "b000/i000", also creates its
    // missing parent and the others reuse it: 99,900 calls make 100,000 items.
    for (int l = 0; l < kLeaves; ++l) tree_item_add(&tree_, Text(branch + numbered("/i", l, 3)), nullptr, nullptr);
  }
  record("tree_item_add of 100,000 items", add.seconds());

  Stopwatch count;
  ASSERT_EQ(tree_item_count(&tree_), kItems);
  record("tree_item_count of 100,000 items", count.seconds());
  EXPECT_EQ(test::str(__tree_item_read__(&tree_, 1)), "b000");
  // Items are numbered from 1 with each branch ahead of its leaves: 1 is b000, 2 its leaf i000,
  // and 100,000 the last leaf of b099. Reading gives the item's own label, without the path.
  EXPECT_EQ(test::str(__tree_item_read__(&tree_, kItems)), "i998");
  tree_item_select(&tree_, kItems);
  EXPECT_EQ(tree_item_index(&tree_), kItems);
  EXPECT_EQ(tree_item_is_selected(&tree_, kItems), 1);
  expect_responsive("a tree of 100,000 items");

  Stopwatch clear;
  tree_clear(&tree_);
  record("tree_clear of 100,000 items", clear.seconds());
  EXPECT_EQ(tree_item_count(&tree_), 0);
}

TEST_F(Stress, BufferOf50MegabytesLoadedAndSaved) {
  // 52,428,800 bytes, a multiple of 100: 524,288 lines fill it exactly, which the size check after
  // the loop depends on.
  constexpr size_t kBytes = 50u << 20, kLine = 100;
  std::string text;
  text.reserve(kBytes);
  for (size_t n = 0; text.size() < kBytes; ++n) {
    std::string line = numbered("line ", static_cast<long>(n), 7) + " ";
    line.append(kLine - 1 - line.size(), static_cast<char>('a' + n % 26));
    text += line + "\n";
  }
  ASSERT_EQ(text.size(), kBytes);
  const fs::path file = dir_ / "big.txt", saved = dir_ / "big_saved.txt";
  test::write_bytes(file, text);

  osg_handle buffer{};
  Buffer(&buffer, nullptr);
  test::keep(buffer);
  Stopwatch load;
  ASSERT_EQ(buffer_file_load(&buffer, Text(file.string())), 0);
  record("buffer_file_load of 50 MB", load.seconds());
  ASSERT_EQ(buffer_length(&buffer), static_cast<int>(kBytes));

  Stopwatch save;
  ASSERT_EQ(buffer_file_save(&buffer, Text(saved.string())), 0);
  record("buffer_file_save of 50 MB", save.seconds());
  // Compared inside EXPECT_TRUE, so that a failure prints the message and not two texts of 50 MB.
  EXPECT_TRUE(test::read_bytes(saved) == text) << "the saved file differs from the loaded one";

  Stopwatch show;
  editor_set_buffer(&display_, &buffer);
  // A position equal to the length is the one after the last byte, so showing it takes the display
  // to the very end of the text.
  editor_set_insert_pos(&display_, static_cast<int>(kBytes));
  editor_show_insert_pos(&display_);
  record("showing the end of the 50 MB buffer", show.seconds());
  EXPECT_EQ(editor_get_insert_pos(&display_), static_cast<int>(kBytes));
  expect_responsive("a 50 MB buffer");
}

}  // namespace
