// Menu items and the handle's item counter, check marks of items and buttons,
// shortcuts and item callbacks reached by real keys and clicks.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Menu_Item.H>
// X headers after gtest: their macros (None, Bool) clash with its names.
#include <FL/x.H>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "ostrelgui.h"
#include "support.h"

using test::Text;

namespace {

Fl_Double_Window *window(const osg_handle &h) { return static_cast<Fl_Double_Window *>(h.object); }
Fl_Menu_ *menu(const osg_handle &h) { return static_cast<Fl_Menu_ *>(h.object); }
Fl_Button *button(const osg_handle &h) { return static_cast<Fl_Button *>(h.object); }

void add(osg_handle *m, const char *path, int flags = 0, const char *keys = "", osg_callback cb = nullptr) {
  menu_item_add(m, Text(path), Text(keys), flags, cb);
}
void insert(osg_handle *m, int index, const char *path, int flags = 0) {
  menu_item_insert(m, index, Text(path), Text(""), flags, nullptr);
}

// The item's label read through the caller's string (filled on the C heap).
std::string read(const osg_handle *m, int index) {
  osg_string out = osg_string_empty();
  menu_item_read(m, index, &out);
  std::string s = test::str(&out);
  std::free(out.data);
  return s;
}

class MenuWindow : public test::HostWindow {
 protected:
  MenuWindow() : HostWindow(50, 50, 400, 300, "Menus") {}
  void show_window() {
    form_end(&window_);
    test::show_and_wait(window(window_));
  }
};

// ---- The three menu types alike

class Menus : public MenuWindow, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    MenuWindow::SetUp();
    Widget(&menu_, GetParam(), 0, 0, 400, 25, nullptr, nullptr, nullptr, 0);
    ASSERT_NE(menu_.object, nullptr);
  }
  osg_handle menu_{};
};

TEST_P(Menus, CounterFollowsAddInsertDeleteClear) {
  menu_clear(&menu_);
  EXPECT_EQ(menu_item_count(&menu_), 0);
  add(&menu_, "Fichier");
  EXPECT_EQ(menu_item_count(&menu_), 0);  // the index of the item just added
  add(&menu_, "Edition");
  EXPECT_EQ(menu_item_count(&menu_), 1);
  add(&menu_, "Aide/A propos");  // FLTK adds the submenu title too
  EXPECT_EQ(menu_item_count(&menu_), 3);
  EXPECT_EQ(menu_item_index(&menu_, Text("Aide")), 2);
  EXPECT_EQ(menu_item_index(&menu_, Text("Aide/A propos")), 3);
  EXPECT_EQ(menu(menu_)->size(), 6);  // Fichier, Edition, Aide, A propos, end of Aide, end
  EXPECT_EQ(menu_.extra, 3);  // the counter is the extra word

  insert(&menu_, 1, "Nouveau");
  EXPECT_EQ(menu_item_count(&menu_), 4);
  EXPECT_EQ(read(&menu_, 0), "Fichier");
  EXPECT_EQ(read(&menu_, 1), "Nouveau");
  EXPECT_EQ(read(&menu_, 2), "Edition");

  insert(&menu_, 0, "Refus");  // below 1: nothing
  insert(&menu_, -5, "Refus");
  insert(&menu_, menu(menu_)->size(), "Refus");  // past the end of the array: nothing
  EXPECT_EQ(menu_item_count(&menu_), 4);
  EXPECT_EQ(menu(menu_)->size(), 7);
  EXPECT_EQ(menu_item_index(&menu_, Text("Refus")), -1);
  insert(&menu_, menu(menu_)->size() - 1, "Dernier");  // the end marker's place: appended
  EXPECT_EQ(menu_item_count(&menu_), 5);
  EXPECT_EQ(menu_item_index(&menu_, Text("Dernier")), 6);

  menu_item_delete(&menu_, 1);
  EXPECT_EQ(menu_item_count(&menu_), 4);
  EXPECT_EQ(read(&menu_, 1), "Edition");
  const int size = menu(menu_)->size();
  menu_item_delete(&menu_, 999);  // FLTK removes nothing, the counter still moves
  EXPECT_EQ(menu_item_count(&menu_), 3);
  EXPECT_EQ(menu(menu_)->size(), size);

  menu_clear(&menu_);
  EXPECT_EQ(menu_item_count(&menu_), 0);
  EXPECT_EQ(menu(menu_)->size(), 0);
  add(&menu_, "Seul");
  EXPECT_EQ(menu_item_count(&menu_), 0);
  add(&menu_, "Second");
  EXPECT_EQ(menu_item_count(&menu_), 1);
}

TEST_P(Menus, IndexAndReadOfPaths) {
  add(&menu_, "Fichier/Ouvrir");
  add(&menu_, "Fichier/Fermer");
  add(&menu_, "Quitter");
  EXPECT_EQ(menu_item_index(&menu_, Text("Fichier/Fermer")), 2);
  EXPECT_EQ(menu_item_index(&menu_, Text("Quitter")), 4);
  EXPECT_EQ(menu_item_index(&menu_, Text("Fichier/Absent")), -1);
  EXPECT_EQ(menu_item_index(&menu_, Text("Nulle/part")), -1);
  EXPECT_EQ(menu_item_index(&menu_, Text("")), -1);
  EXPECT_EQ(menu_item_index(&menu_, nullptr), -1);
  EXPECT_EQ(read(&menu_, 0), "Fichier");
  EXPECT_EQ(read(&menu_, 1), "Ouvrir");
  EXPECT_EQ(read(&menu_, 3), "");  // the submenu's end has no label
  EXPECT_EQ(read(&menu_, 5), "");  // the array's end
  EXPECT_EQ(read(&menu_, 6), "");  // outside the array
  EXPECT_EQ(read(&menu_, -1), "");

  // The caller's string is refilled on the C heap, whatever it held.
  osg_string out{static_cast<char *>(std::malloc(4)), 3, 4};
  std::memcpy(out.data, "old", 4);
  menu_item_read(&menu_, 4, &out);
  EXPECT_EQ(test::str(&out), "Quitter");
  EXPECT_EQ(out.data[out.length], '\0');
  EXPECT_GE(out.capacity, out.length + 1);
  std::free(out.data);
  menu_item_read(&menu_, 4, nullptr);  // no string: nothing
}

// Well-formed UTF-8: every lead byte has its continuation bytes.
bool valid_utf8(const std::string &s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

std::string repeat(const std::string &unit, size_t times) {
  std::string s;
  for (size_t i = 0; i < times; ++i) s += unit;
  return s;
}

// FLTK copies each path component into a fixed stack buffer: a long one
// smashed the stack; it is cut, on a character boundary, the rest of the path kept.
TEST_P(Menus, LongPathComponentsAreCutOnACharacterBoundary) {
  struct Row {
    const char *name;
    std::string component;
  };
  const Row rows[] = {
      {"ascii 1100", std::string(1100, 'a')},
      {"two-byte characters", repeat("é", 3000)},
      {"three-byte characters, odd start", "x" + repeat("€", 2000)},
      {"one megabyte", std::string(1 << 20, 'm')},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    menu_clear(&menu_);
    add(&menu_, ("Menu/" + r.component + "/Feuille").c_str());  // Menu, the component, Feuille
    ASSERT_EQ(read(&menu_, 0), "Menu");
    const std::string added = read(&menu_, 1);
    EXPECT_GT(added.size(), 990u);
    EXPECT_LT(added.size(), 1024u);
    EXPECT_EQ(r.component.compare(0, added.size(), added), 0);  // a prefix
    EXPECT_TRUE(valid_utf8(added));
    EXPECT_EQ(read(&menu_, 2), "Feuille");
    EXPECT_EQ(menu_item_count(&menu_), 2);  // found again by its cut path
    EXPECT_EQ(menu_item_index(&menu_, Text("Menu/" + added + "/Feuille")), 2);
    insert(&menu_, 2, r.component.c_str());
    EXPECT_EQ(read(&menu_, 2), added);
    EXPECT_EQ(read(&menu_, 3), "Feuille");
  }
  // A cut never separates a backslash from the slash it escapes, which would
  // make the slash a separator.
  menu_clear(&menu_);
  add(&menu_, (std::string(999, 'b') + "\\/c").c_str());
  EXPECT_EQ(menu(menu_)->size(), 2);  // one item and the end
  EXPECT_EQ(read(&menu_, 0), std::string(999, 'b'));
  menu_clear(&menu_);
  add(&menu_, (std::string(990, 'b') + "\\/c").c_str());  // within the limit: FLTK's escape
  EXPECT_EQ(read(&menu_, 0), std::string(990, 'b') + "/c");
}

// menu_item_index cuts the path it is given as menu_item_add cut it, and
// finds paths longer in all than the 1023 bytes that FLTK's search compares.
TEST_P(Menus, IndexFindsItemsByThePathTheyWereAddedWith) {
  const std::string a(1500, 'a'), b = repeat("\u00E9", 800), c = "x" + repeat("\u20AC", 400);
  add(&menu_, ("Menu/" + a + "/" + b + "/Feuille").c_str());
  EXPECT_EQ(menu_item_count(&menu_), 3);  // Menu, a, b, Feuille
  add(&menu_, ("Menu/" + a + "/" + c).c_str());
  EXPECT_EQ(menu_item_count(&menu_), 5);  // after the end of b
  const struct {
    std::string path;
    int index;
  } rows[] = {
      {"Menu", 0},
      {"Menu/" + a, 1},
      {"Menu/" + a + "/" + b, 2},
      {"Menu/" + a + "/" + b + "/Feuille", 3},
      {"Menu/" + a + "/" + c, 5},
      {"Menu/" + a + "/Feuille", -1},
      {a, -1},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.path.substr(0, 20) + "... " + std::to_string(r.path.size()));
    EXPECT_EQ(menu_item_index(&menu_, Text(r.path)), r.index);
  }
  // After the submenus end, a top-level item is found by its own label.
  add(&menu_, "Fin");
  EXPECT_EQ(menu_item_index(&menu_, Text("Fin")), menu_item_count(&menu_));
  EXPECT_EQ(read(&menu_, menu_item_count(&menu_)), "Fin");
}

TEST_P(Menus, CheckedForToggleOrRadioOnWhateverElseTheFlagsSay) {
  struct Row {
    const char *label;
    int flags;
    int checked;
  };
  const Row rows[] = {
      {"Bascule", FL_MENU_TOGGLE | FL_MENU_VALUE, -1},                      // 6
      {"Radio", FL_MENU_RADIO | FL_MENU_VALUE, -1},                         // 12
      {"Trait", FL_MENU_TOGGLE | FL_MENU_VALUE | FL_MENU_DIVIDER, -1},      // a divider after it
      {"Inactif", FL_MENU_TOGGLE | FL_MENU_VALUE | FL_MENU_INACTIVE, -1},
      {"Radio trait", FL_MENU_RADIO | FL_MENU_VALUE | FL_MENU_DIVIDER, -1},
      {"Eteint", FL_MENU_TOGGLE, 0},
      {"Eteint trait", FL_MENU_TOGGLE | FL_MENU_DIVIDER, 0},
      {"Radio eteint", FL_MENU_RADIO | FL_MENU_INACTIVE, 0},
      {"Valeur seule", FL_MENU_VALUE, 0},                                   // on, but no toggle
      {"Valeur trait", FL_MENU_VALUE | FL_MENU_DIVIDER, 0},
      {"Simple", 0, 0},
  };
  for (const Row &r : rows) add(&menu_, r.label, r.flags);
  for (const Row &r : rows) {
    SCOPED_TRACE(r.label);
    const int index = menu_item_index(&menu_, Text(r.label));
    ASSERT_GE(index, 0);
    EXPECT_EQ(menu_item_checked(&menu_, index), r.checked);
  }
  EXPECT_EQ(menu_item_checked(&menu_, -1), 0);
  EXPECT_EQ(menu_item_checked(&menu_, 1000), 0);
  menu_clear(&menu_);
  EXPECT_EQ(menu_item_checked(&menu_, 0), 0);  // no array at all
  EXPECT_EQ(read(&menu_, 0), "");
}

TEST_P(Menus, ShortcutTextAndCallbackReachTheItem) {
  const osg_callback cb = [](void *, void *) {};
  add(&menu_, "Fichier/Enregistrer", 0, "Ctrl+S", cb);
  add(&menu_, "Fichier/Aide", 0, "F1");
  add(&menu_, "Fichier/Rien", 0, "");
  const Fl_Menu_Item *items = menu(menu_)->menu();
  EXPECT_EQ(items[1].shortcut(), FL_CTRL + 's');
  EXPECT_EQ(items[1].callback(), reinterpret_cast<Fl_Callback *>(reinterpret_cast<void (*)()>(cb)));
  EXPECT_EQ(items[1].user_data(), nullptr);
  EXPECT_EQ(items[2].shortcut(), FL_F + 1);
  EXPECT_EQ(items[3].shortcut(), 0);
}

// A path's "/" nests and a leading "_" draws a divider; a backslash makes the
// next byte plain, which is how a client adds such a label as written.
TEST_P(Menus, BackslashKeepsSlashAndUnderscorePlain) {
  menu_clear(&menu_);
  add(&menu_, "A\\/B");
  add(&menu_, "_C");
  add(&menu_, "\\_D");
  add(&menu_, "E&&F");
  EXPECT_EQ(read(&menu_, 0), "A/B");  // one item, no submenu
  EXPECT_EQ(menu(menu_)->menu()[0].flags & OSG_MENU_SUBMENU, 0);
  EXPECT_EQ(read(&menu_, 1), "C");
  EXPECT_EQ(menu(menu_)->menu()[1].flags & OSG_MENU_DIVIDER, OSG_MENU_DIVIDER);
  EXPECT_EQ(read(&menu_, 2), "_D");
  EXPECT_EQ(menu(menu_)->menu()[2].flags & OSG_MENU_DIVIDER, 0);
  EXPECT_EQ(read(&menu_, 3), "E&&F");  // drawn as "E&F"
  EXPECT_EQ(menu_item_count(&menu_), 3);
  // Each is found by the path it was added with, and counted by it.
  const char *const paths[] = {"A\\/B", "_C", "\\_D", "E&&F"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(paths[i]);
    EXPECT_EQ(menu_item_index(&menu_, Text(paths[i])), i);
    add(&menu_, paths[i]);  // FLTK finds the item and keeps it
    EXPECT_EQ(menu_item_count(&menu_), i);
  }
  EXPECT_EQ(menu(menu_)->size(), 5);
  EXPECT_EQ(menu_item_index(&menu_, Text("A/B")), -1) << "a submenu A with an item B";
  add(&menu_, "A/B");
  EXPECT_EQ(menu_item_index(&menu_, Text("A/B")), 5);
  EXPECT_EQ(menu_item_index(&menu_, Text("A\\/B")), 0);
}

INSTANTIATE_TEST_SUITE_P(MenuTypes, Menus, ::testing::Values(T_Menu, T_Menu_PopUp, T_Menu_Button),
                         [](const ::testing::TestParamInfo<int> &p) { return std::to_string(p.param); });

// ---- Real events

struct Picked {
  static inline int count = 0;
  static inline void *widget = nullptr;
  static inline void *data = reinterpret_cast<void *>(1);
  static void record(void *w, void *d) {
    ++count;
    widget = w;
    data = d;
  }
  static void reset() {
    count = 0;
    widget = nullptr;
    data = reinterpret_cast<void *>(1);
  }
};

TEST_F(MenuWindow, ClickOnAMenuBarItemRunsItsCallback) {
  Picked::reset();
  osg_handle bar{};
  Widget(&bar, T_Menu, 0, 0, 400, 25, nullptr, nullptr, nullptr, 0);
  menu_item_add(&bar, Text("Quitter"), Text(""), 0, Picked::record);
  show_window();
  test::click(window(window_), 20, 12);
  ASSERT_TRUE(test::pump_until([] { return Picked::count == 1; }));
  EXPECT_EQ(Picked::widget, bar.object);  // the menu widget, no user data
  EXPECT_EQ(Picked::data, nullptr);
}

TEST_F(MenuWindow, ClickThroughASubmenuRunsTheItemCallback) {
  Picked::reset();
  osg_handle bar{};
  Widget(&bar, T_Menu, 0, 0, 400, 25, nullptr, nullptr, nullptr, 0);
  menu_item_add(&bar, Text("Fichier/Ouvrir un fichier"), Text(""), 0, Picked::record);
  menu_item_add(&bar, Text("Fichier/Fermer le fichier"), Text(""), 0, nullptr);
  show_window();
  // The menu runs its own loop from the first click to the pick, made once it is drawn.
  const std::string xid = std::to_string(fl_xid(window(window_)));
  {
    test::AnswerNextDialog pick(
        [&](Fl_Window *) { test::run_pumping("xdotool mousemove --window " + xid + " 40 38 click 1"); });
    test::run_pumping("xdotool mousemove --window " + xid + " 20 12 click 1");
  }
  ASSERT_TRUE(test::pump_until([] { return Picked::count == 1; }));
  EXPECT_EQ(Picked::widget, bar.object);
}

TEST_F(MenuWindow, ShortcutKeyRunsTheItemCallback) {
  Picked::reset();
  osg_handle bar{};
  Widget(&bar, T_Menu, 0, 0, 400, 25, nullptr, nullptr, nullptr, 0);
  menu_item_add(&bar, Text("Fichier/Enregistrer"), Text("ctrl+s"), 0, Picked::record);
  show_window();
  test::click(window(window_), 200, 200);  // pointer in the window: its keyboard
  test::press_keys("ctrl+s");
  ASSERT_TRUE(test::pump_until([] { return Picked::count == 1; }));
  EXPECT_EQ(Picked::widget, bar.object);
}

// ---- Button marks

TEST_F(MenuWindow, MarksOnEveryButtonCode) {
  const int codes[] = {T_Button, T_Button_Repeat, T_Button_Return, T_Button_Toggle, T_Button_Round,
                       T_Button_Light, T_Check, T_Radio, T_Radio_Toggle, T_Radio_Light};
  for (int code : codes) {
    SCOPED_TRACE(code);
    osg_handle b{};
    Widget(&b, code, 10, 40, 100, 25, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(checked(&b), 0);
    mark_on(&b);
    EXPECT_EQ(checked(&b), 1);
    EXPECT_EQ(button(b)->value(), 1);
    mark_off(&b);
    EXPECT_EQ(checked(&b), 0);
  }
}

TEST_F(MenuWindow, CheckedIsZeroForOtherCodes) {
  osg_handle edit{}, bar{}, empty{};
  Widget(&edit, T_Edit, 10, 40, 100, 25, nullptr, nullptr, nullptr, 0);
  Widget(&bar, T_Menu, 0, 0, 400, 25, nullptr, nullptr, nullptr, 0);
  mark_on(&edit);
  EXPECT_EQ(checked(&edit), 0);
  mark_on(&bar);
  EXPECT_EQ(checked(&bar), 0);
  EXPECT_EQ(checked(&empty), 0);
  EXPECT_EQ(checked(nullptr), 0);
}

TEST_F(MenuWindow, MarkOnLeavesTheOtherRadioButtonsOn) {
  osg_handle a{}, b{}, c{};
  Widget(&a, T_Radio, 10, 40, 120, 25, Text("x"), nullptr, nullptr, 0);
  Widget(&b, T_Radio, 10, 70, 120, 25, Text("y"), nullptr, nullptr, 0);
  Widget(&c, T_Radio, 10, 100, 120, 25, Text("z"), nullptr, nullptr, 0);
  mark_on(&a);
  mark_on(&b);
  EXPECT_EQ(checked(&a), 1);
  EXPECT_EQ(checked(&b), 1);  // not FLTK's setonly

  // A real click is FLTK's radio behaviour: only the clicked one stays on.
  show_window();
  test::click(window(window_), 20, 112);
  ASSERT_TRUE(test::pump_until([&] { return checked(&c) == 1; }));
  EXPECT_EQ(checked(&a), 0);
  EXPECT_EQ(checked(&b), 0);
}

// ---- Handles that are not menus

TEST_F(MenuWindow, MenuFunctionsOnOtherHandlesDoNothing) {
  int dummy = 0;
  osg_handle edit{}, empty{}, typed_empty{nullptr, T_Menu, 5}, unknown{&dummy, 9999, 7}, buffer{};
  Widget(&edit, T_Edit, 10, 40, 100, 25, nullptr, nullptr, nullptr, 0);
  Buffer(&buffer, nullptr); test::keep(buffer);
  for (osg_handle *h : {&edit, &empty, &typed_empty, &unknown, &buffer, static_cast<osg_handle *>(nullptr)}) {
    const int extra = h ? h->extra : 0;
    menu_item_add(h, Text("a"), Text("ctrl+a"), 0, nullptr);
    menu_item_insert(h, 1, Text("b"), Text(""), 0, nullptr);
    menu_item_delete(h, 0);
    menu_clear(h);
    if (h) {
      EXPECT_EQ(h->extra, extra);
    }
    osg_string out{nullptr, 0, 0};
    menu_item_read(h, 0, &out);
    EXPECT_EQ(out.data, nullptr);  // the caller's string is left alone
    EXPECT_EQ(menu_item_index(h, Text("a")), 0);
    EXPECT_EQ(menu_item_count(h), 0);
    EXPECT_EQ(menu_item_checked(h, 0), 0);
    mark_on(h);
    mark_off(h);
    EXPECT_EQ(checked(h), 0);
  }
  EXPECT_EQ(dummy, 0);
}

TEST_F(MenuWindow, NullTextsAreEmpty) {
  osg_handle bar{};
  Widget(&bar, T_Menu, 0, 0, 400, 25, nullptr, nullptr, nullptr, 0);
  menu_item_add(&bar, Text("Vide"), nullptr, 0, nullptr);
  EXPECT_EQ(menu(bar)->menu()[0].shortcut(), 0);
  menu_item_insert(&bar, 1, Text("Aussi"), nullptr, 0, nullptr);
  EXPECT_EQ(read(&bar, 1), "Aussi");
}

}  // namespace

// ---- Pop-up menus and client code that runs while one is open

// FLTK's menu loop runs client code only from timers, and waits for the next
// event or timer after each: a ticking timer keeps it turning.
void tick(void *) { Fl::repeat_timeout(0.02, tick); }

class OpenMenu : public MenuWindow {
 protected:
  void SetUp() override {
    MenuWindow::SetUp();
    Widget(&bar_, T_Menu, 0, 0, 400, 25, nullptr, nullptr, nullptr, 0);
    add(&bar_, "File/Open");
    add(&bar_, "File/Save");
    add(&bar_, "Edit/Copy");
    xWidget(&button_, T_Menu_Button, 100, 100, 120, 25, Text("More"), nullptr, nullptr, 0);
    add(&button_, "First");
    add(&button_, "Second");
    Widget(&combo_, T_Combo, 100, 200, 120, 25, nullptr, nullptr, nullptr, 0);
    list_item_add(&combo_, Text("one"));
    show_window();
    Fl::add_timeout(0.02, tick);
  }
  void TearDown() override {
    Fl::remove_timeout(tick);
    MenuWindow::TearDown();
  }
  // Runs during() once the menu bar's menu is open, then closes it (Escape).
  void while_the_bar_is_open(std::function<void()> during) { while_open(15, 10, std::move(during)); }
  // The same with the menu that a click at (x, y) opens.
  void while_open(int x, int y, std::function<void()> during) {
    during_ = std::move(during);
    done_ = false;
    Fl::add_timeout(0.05, act, this);
    test::click(window(window_), x, y);
    ASSERT_TRUE(test::pump_until([this] { return done_ && !Fl::grab(); }, 10.0));
  }
  static void act(void *p) {
    auto *self = static_cast<OpenMenu *>(p);
    if (!Fl::grab()) {
      Fl::repeat_timeout(0.05, act, p);
      return;
    }
    self->during_();
    // The pointer moves over the open menu: FLTK reads its items again.
    for (int i = 0; i < 3; ++i) test::run_pumping("xdotool mousemove_relative 2 9");
    self->done_ = true;
    test::press_keys("Escape");
  }
  osg_handle bar_{}, button_{}, combo_{};
  std::function<void()> during_;
  bool done_ = false;
};

// A second pop-up inside an open one would overwrite FLTK's one record of
// the open menu (its state and windows), which the outer one then uses.
TEST_F(OpenMenu, NoMenuOpensInsideAnother) {
  static Fl_Window *outer = nullptr;
  static bool nested = false;
  int used = -1;
  while_the_bar_is_open([&] {
    outer = Fl::grab();
    nested = false;
    // A second menu would hold the grab until this Escape closes it.
    Fl::add_timeout(0.3, [](void *) {
      nested = Fl::grab() && Fl::grab() != outer;
      if (nested) test::press_keys("Escape");
    });
    used = fl_handle_base(&button_, OSG_EVENT_PUSH);
    test::pump_for(0.4);
  });
  EXPECT_FALSE(nested);
  EXPECT_EQ(used, 0);
  // Once it is closed, the button's own handling opens its menu again.
  static bool opened = false;
  Fl::add_timeout(0.3, [](void *) {
    opened = Fl::grab() != nullptr;
    test::press_keys("Escape");
  });
  EXPECT_EQ(fl_handle_base(&button_, OSG_EVENT_PUSH), 1);
  EXPECT_TRUE(opened);
}

// FLTK's menus share one item array: an item added to any menu, or a
// menu cleared, while one is open would move or free the items it reads.
TEST_F(OpenMenu, ItemsOfNoMenuChangeWhileOneIsOpen) {
  while_the_bar_is_open([&] {
    menu_clear(&bar_);
    menu_item_delete(&bar_, 1);
    for (int i = 0; i < 40; ++i) add(&bar_, ("Edit/Item " + std::to_string(i)).c_str());
    insert(&bar_, 1, "File/New");
    add(&button_, "Third");
    menu_clear(&button_);
    list_item_add(&combo_, Text("two"));
    list_item_insert(&combo_, 1, Text("zero"));
    list_item_delete(&combo_, 1);
    list_clear(&combo_);
    test::TempDir dir;
    const std::string file = dir.path() + "/items.txt";
    test::write_bytes(file, "a\nb\n");
    EXPECT_EQ(list_file_add(&combo_, Text(file)), 0);
    EXPECT_EQ(list_file_load(&combo_, Text(file)), 0);
  });
  EXPECT_EQ(menu_item_index(&bar_, Text("File/Open")), 1);
  EXPECT_EQ(menu_item_index(&bar_, Text("Edit/Copy")), 5);
  EXPECT_EQ(menu_item_index(&bar_, Text("Edit/Item 0")), -1);
  EXPECT_EQ(menu_item_count(&bar_), 5);
  EXPECT_EQ(menu_item_count(&button_), 1);
  EXPECT_EQ(menu_item_index(&button_, Text("Second")), 1);
  EXPECT_EQ(list_item_count(&combo_), 1);
  EXPECT_EQ(test::str(__list_item_read__(&combo_, 1)), "one");
  // Closed again, the items change.
  add(&bar_, "Edit/Paste");
  EXPECT_EQ(menu_item_index(&bar_, Text("Edit/Paste")), 6);
  list_item_add(&combo_, Text("two"));
  EXPECT_EQ(list_item_count(&combo_), 2);
}

// A menu that fl_handle_base opens (from a timer: no event under way) runs
// FLTK's loop over the widget's items: deleting the widget then waits until
// the menu is closed.
TEST_F(OpenMenu, DeletingTheMenuOpenedByHandleBaseWaitsUntilItCloses) {
  static osg_handle *button = nullptr;
  static Fl_Widget *object = nullptr;
  static bool alive_while_open = false;
  button = &button_;
  object = static_cast<Fl_Widget *>(button_.object);
  Fl_Widget_Tracker tracker(object);
  Fl::add_timeout(0.3, [](void *) {
    if (!Fl::grab()) return;
    Fl_Widget_Tracker during(object);
    widget_delete(button);
    for (int i = 0; i < 3; ++i) test::run_pumping("xdotool mousemove_relative 2 9");
    alive_while_open = during.exists();
    test::press_keys("Escape");
  });
  EXPECT_EQ(fl_handle_base(&button_, OSG_EVENT_PUSH), 1);
  EXPECT_TRUE(alive_while_open);
  EXPECT_TRUE(tracker.deleted());
  EXPECT_EQ(button_.object, nullptr);
}

// Once the pointer has left an open menu, FLTK's menu has no current item:
// its BackSpace and Shift+Tab, which wrap from the first item to the last,
// then read a menu that is not there.
TEST_F(OpenMenu, BackSpaceAndShiftTabAfterThePointerLeftTheMenu) {
  int keys = 0;
  while_open(110, 112, [&] {
    test::run_pumping("xdotool mousemove 1270 1000");
    test::pump_for(0.1);
    test::press_keys("BackSpace");
    test::press_keys("shift+Tab");
    test::press_keys("BackSpace");
    keys = Fl::grab() ? 3 : 0;  // still open: they stepped, as Up does
  });
  EXPECT_EQ(keys, 3);
}
