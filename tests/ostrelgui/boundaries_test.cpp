// Nothing thrown inside the library reaches its client: counted strings with
// negative or absurd lengths are empty text, and running out of memory in an
// export gives its neutral result with the widget as it was.
#include <gtest/gtest.h>

#include <FL/Fl.H>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "ostrelgui.h"
#include "support.h"

using test::Text;

// ---- An allocator that refuses large requests on demand ---------------------
// Replaces the program's operator new, so that the library's allocations see it
// too. (A real address-space limit would test the sanitizer's allocator, whose
// operator new reports and exits instead of throwing.)
namespace {
std::size_t refuse_over = SIZE_MAX;  // requests larger than this throw
// Out of line, so that the compiler does not pair this free with new.
[[gnu::noinline]] void release(void *p) noexcept { std::free(p); }
}  // namespace

void *operator new(std::size_t n) {
  if (n > refuse_over) throw std::bad_alloc();
  if (void *p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void *operator new[](std::size_t n) { return ::operator new(n); }
void *operator new(std::size_t n, const std::nothrow_t &) noexcept {
  try {
    return ::operator new(n);
  } catch (...) {
    return nullptr;
  }
}
void *operator new[](std::size_t n, const std::nothrow_t &t) noexcept { return ::operator new(n, t); }
void operator delete(void *p) noexcept { release(p); }
void operator delete[](void *p) noexcept { ::operator delete(p); }
void operator delete(void *p, std::size_t) noexcept { ::operator delete(p); }
void operator delete[](void *p, std::size_t) noexcept { ::operator delete(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { ::operator delete(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { ::operator delete(p); }

namespace {

// While alive, every operator new of more than `bytes` throws std::bad_alloc.
class RefuseAllocationsOver {
 public:
  explicit RefuseAllocationsOver(std::size_t bytes) { refuse_over = bytes; }
  ~RefuseAllocationsOver() { refuse_over = SIZE_MAX; }
  RefuseAllocationsOver(const RefuseAllocationsOver &) = delete;
  RefuseAllocationsOver &operator=(const RefuseAllocationsOver &) = delete;
};

// One widget of each family that keeps text, each holding "kept".
struct Widgets {
  osg_handle edit{}, box{}, list{}, combo{}, menu{}, tree{}, buffer{};

  Widgets() {
    Widget(&edit, T_Edit, 10, 10, 200, 30, nullptr, nullptr, nullptr, 0);
    Widget(&box, T_Alpha, 10, 50, 200, 30, nullptr, nullptr, nullptr, 0);
    Widget(&list, T_List, 10, 100, 200, 80, nullptr, nullptr, nullptr, 0);
    Widget(&combo, T_Combo, 10, 200, 200, 30, nullptr, nullptr, nullptr, 0);
    Widget(&menu, T_Menu, 250, 10, 200, 30, nullptr, nullptr, nullptr, 0);
    Widget(&tree, T_TreeView, 250, 50, 200, 200, nullptr, nullptr, nullptr, 0);
    Buffer(&buffer, nullptr);
    test::keep(buffer);
    text(&edit, Text("kept"));
    caption(&box, Text("kept"));
    list_item_add(&list, Text("kept"));
    list_item_add(&combo, Text("kept"));
    menu_item_add(&menu, Text("kept"), nullptr, 0, nullptr);
    tree_item_add(&tree, Text("kept"), nullptr, nullptr);
    text(&buffer, Text("kept"));
  }
  ~Widgets() {
    for (osg_handle *h : {&edit, &box, &list, &combo, &menu, &tree}) widget_delete(h);
  }
  Widgets(const Widgets &) = delete;
  Widgets &operator=(const Widgets &) = delete;

  // What the exports below may change, printed.
  std::string state() {
    std::string s = test::str(__get_text__(&edit)) + "|" + test::str(__get_caption__(&box)) + "|";
    s += std::to_string(list_item_count(&list)) + " " + std::to_string(list_item_count(&combo)) + " ";
    s += std::to_string(menu_item_count(&menu)) + " " + std::to_string(tree_item_count(&tree)) + "|";
    for (int i = 1; i <= list_item_count(&list); ++i) s += test::str(__list_item_read__(&list, i)) + ",";
    for (int i = 1; i <= tree_item_count(&tree); ++i) s += test::str(__tree_item_read__(&tree, i)) + ",";
    return s + "|" + test::str(__get_text__(&buffer));
  }

  // Each export here given the one text.
  void give_all(const osg_string *s) {
    text(&edit, s);
    caption(&box, s);
    list_item_add(&list, s);
    list_item_insert(&list, 1, s);
    list_item_add(&combo, s);
    menu_item_add(&menu, s, s, 0, nullptr);
    menu_item_insert(&menu, 1, s, s, 0, nullptr);
    tree_item_add(&tree, s, nullptr, s);
    buffer_insert(&buffer, 0, s);
  }
};

class Boundaries : public test::HostWindow {
 protected:
  Boundaries() : HostWindow(0, 0, 500, 300, "boundaries") {}
};

// A length word without the temporary mark that is negative or past any real
// text reads as the empty text: the exports do what they do with "".
TEST_F(Boundaries, NegativeAndAbsurdLengthsAreTheEmptyText) {
  static char bytes[] = "abc";
  const intptr_t lengths[] = {-1, -2, -3, -1000, INT_MIN, PTRDIFF_MAX / 2 + 1, PTRDIFF_MAX,
                              OSG_STRING_TEMPORARY | (PTRDIFF_MAX / 2 + 1)};
  for (intptr_t length : lengths) {
    SCOPED_TRACE("length " + std::to_string(length));
    const osg_string bad{bytes, length, 4};
    Widgets given_bad, given_empty;
    given_bad.give_all(&bad);
    given_empty.give_all(Text(""));
    EXPECT_EQ(given_bad.state(), given_empty.state());
    EXPECT_EQ(test::str(__get_text__(&given_bad.edit)), "");
    EXPECT_EQ(list_item_count(&given_bad.list), 1);
    EXPECT_EQ(tree_item_count(&given_bad.tree), 1);
    EXPECT_EQ(menu_item_index(&given_bad.menu, &bad), menu_item_index(&given_bad.menu, Text("")));
  }
}

// Data and length that would run past the end of the address space: empty
// text, and the bytes are never read (the pointer is not a real one).
TEST_F(Boundaries, ALengthThatWrapsAroundMemoryIsTheEmptyText) {
  const osg_string wraps{reinterpret_cast<char *>(UINTPTR_MAX - 15), 100, 101};
  Widgets given_wrapping, given_empty;
  given_wrapping.give_all(&wraps);
  given_empty.give_all(Text(""));
  EXPECT_EQ(given_wrapping.state(), given_empty.state());
}

// The temporary mark is not part of the length: a string the library handed
// over reads as its text when given back.
TEST_F(Boundaries, TheTemporaryMarkIsNotPartOfTheLength) {
  static char bytes[] = "marked";
  const osg_string marked{bytes, OSG_STRING_TEMPORARY | 6, 7};
  Widgets w;
  text(&w.edit, &marked);
  EXPECT_EQ(test::str(__get_text__(&w.edit)), "marked");
  list_item_add(&w.list, &marked);
  EXPECT_EQ(test::str(__list_item_read__(&w.list, 2)), "marked");
}

// Out of memory inside an export: no exception reaches the caller, the
// widgets keep what they had, and the library works on afterwards.
TEST_F(Boundaries, OutOfMemoryGivesTheNeutralResult) {
  Widgets w;
  const std::string before = w.state();
  const Text huge(std::string(8 << 20, 'x'));
  {
    RefuseAllocationsOver refuse(1 << 20);
    EXPECT_NO_THROW(w.give_all(huge));
  }
  EXPECT_EQ(w.state(), before);

  // A result record that cannot take the text keeps what it held.
  buffer_insert(&w.buffer, 0, huge);
  const std::string record_before = test::str(__get_text__(&w.edit));
  {
    RefuseAllocationsOver refuse(1 << 20);
    const osg_string *got = nullptr;
    EXPECT_NO_THROW(got = __get_text__(&w.buffer));
    EXPECT_EQ(test::str(got), record_before);
  }
  EXPECT_EQ(test::str(__get_text__(&w.buffer)).size(), (8u << 20) + 4);

  list_item_add(&w.list, Text("after"));
  EXPECT_EQ(test::str(__list_item_read__(&w.list, 2)), "after");
}

// The lookups that answer -1 for "none" answer it when memory runs out too:
// 0 would name the first menu item or font.
TEST_F(Boundaries, OutOfMemoryInALookupFindsNothing) {
  Widgets w;
  const Text huge(std::string(8 << 20, 'x'));
  RefuseAllocationsOver refuse(1 << 20);
  EXPECT_EQ(menu_item_index(&w.menu, huge), -1);
  EXPECT_EQ(num_font(huge, 0), -1);
}

// A choice that cannot be asked for lack of memory answers as a closed dialog
// does, never as if the left button had been pressed.
TEST_F(Boundaries, OutOfMemoryInAChoiceIsNoChoice) {
  const Text huge(std::string(8 << 20, 'x'));
  RefuseAllocationsOver refuse(1 << 20);
  EXPECT_EQ(message_choice(huge, Text("question"), Text("yes"), Text("no"), Text("cancel")), 2);
  EXPECT_EQ(Fl::modal(), nullptr);
}

}  // namespace
