// Widget arrays and extended widgets: layout, defaults, shared timers, event hooks.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Slider.H>

#include <vector>

#include "ostrelgui.h"
#include "support.h"

using test::Text;

namespace {

// A zero-based handle array of one or two dimensions, as a client declares it.
struct HandleArray {
  // A negative cols stands for one dimension. For HandleArray(2, 3) there are 6 cells and the
  // records are dim[0] = {2, 0, 1} and dim[1] = {3, 0, 2}: count, lower bound, inclusive upper
  // bound. The record keeps raw pointers into the vector, so cells must not be resized afterwards,
  // and a copied HandleArray would still point at the cells of the first.
  HandleArray(intptr_t rows, intptr_t cols = -1) : cells(static_cast<size_t>(rows * (cols < 0 ? 1 : cols))) {
    record.data = cells.data();
    record.storage = cells.data();
    record.size = static_cast<intptr_t>(cells.size() * sizeof(osg_handle));
    record.element_size = sizeof(osg_handle);
    record.dimensions = cols < 0 ? 1 : 2;
    record.dim[0] = {rows, 0, rows - 1};
    if (cols >= 0) record.dim[1] = {cols, 0, cols - 1};
  }
  // Row-major: in a 2 by 3 array (1, 0) is cell 1 * 3 + 0 = 3. With one dimension the factor is 1
  // and j stays 0.
  osg_handle &at(intptr_t i, intptr_t j = 0) { return cells[static_cast<size_t>(i * (record.dimensions == 2 ? record.dim[1].count : 1) + j)]; }
  Fl_Widget *widget(intptr_t i, intptr_t j = 0) { return static_cast<Fl_Widget *>(at(i, j).object); }
  std::vector<osg_handle> cells;
  osg_array record{};
};

// Hook state shared with the C callbacks below.
int g_hook_pushes;
// True makes the hook forward events to fl_handle_base, false makes it claim them all. It keeps
// its value between tests, so a test that relies on it sets it first.
bool g_pass_on;
int g_presses;
osg_array *g_row;

struct Arrays : ::testing::Test {
  void SetUp() override { Widget(&window, T_Form, 0, 0, 800, 700, Text("Arrays"), nullptr, nullptr, 0); }
  // The arrays are locals of the test body and are already gone here, while their widgets live
  // until the window is deleted. A hook called during that deletion must find no array to search.
  void TearDown() override {
    g_row = nullptr;  // the hook's array dies with the test
    form_end(&window);
    delete static_cast<Fl_Window *>(window.object);
  }
  Fl_Window *win() { return static_cast<Fl_Window *>(window.object); }
  osg_handle window{};
};

TEST_F(Arrays, MatrixIsLaidOutRowByRow) {
  HandleArray m(2, 3);
  MatWidget(&m.record, T_Button, 10, 20, 30, 25, 5, 5, nullptr, nullptr, 0);
  // Each step is size plus gap: x is 10 + j * (30 + 5), y is 20 + i * (25 + 5).
  const int xs[] = {10, 45, 80};
  const int ys[] = {20, 50};
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 3; ++j) {
      SCOPED_TRACE(testing::Message() << i << "," << j);
      Fl_Widget *w = m.widget(i, j);
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(m.at(i, j).type, T_Button);
      EXPECT_EQ(w->x(), xs[j]);
      EXPECT_EQ(w->y(), ys[i]);
      EXPECT_EQ(w->w(), 30);
      EXPECT_EQ(w->h(), 25);
      EXPECT_EQ(w->label(), nullptr);
      // Creation order is the children's order: row by row, left to right.
      EXPECT_EQ(win()->find(w), i * 3 + j);
    }
  }
  EXPECT_EQ(m.cells[3].object, m.at(1, 0).object);  // element (1, 0): first of the second row
}

TEST_F(Arrays, RowsAndColumnsWithDefaultSizes) {
  // A size of 0 asks for the default of that type, separately for width and height: an edit given
  // 0 by 30 becomes 100 by 30. Only 0 does this; a width of -5 is kept as it is.
  struct Case {
    int code;
    bool row;
    int w, h, gap;
    int want_w, want_h;
  } cases[] = {
      {T_Edit, true, 0, 0, 7, 100, 25},       {T_Edit, true, 0, 30, 7, 100, 30},
      {T_Track_Bar_V, false, 0, 0, 3, 25, 100}, {T_List, false, 0, 0, 0, 100, 100},
      {T_Menu, true, 0, 0, 0, 500, 25},       {T_Container, false, 0, 0, 2, 200, 200},
      {T_Container_Scroll, true, 0, 0, 1, 400, 400}, {T_Text_Display, true, 0, 0, 1, 480, 480},
      {T_Scroll_Bar_V, true, 0, 0, 1, 25, 100}, {T_Button, true, 0, 0, 1, 100, 25},
      {T_Form, true, 0, 0, 1, 500, 500},      {T_Edit, true, -5, 0, 0, -5, 25},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code);
    HandleArray a(3);
    (c.row ? RowWidget : ColWidget)(&a.record, c.code, 4, 6, c.w, c.h, c.gap, nullptr, nullptr, 0);
    for (int i = 0; i < 3; ++i) {
      Fl_Widget *w = a.widget(i);
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->w(), c.want_w);
      EXPECT_EQ(w->h(), c.want_h);
      // The step uses the size after defaults, not the 0 passed in. With width -5 and gap 0 the
      // cells run to the left: 4, -1, -6.
      EXPECT_EQ(w->x(), c.row ? 4 + i * (c.want_w + c.gap) : 4);
      EXPECT_EQ(w->y(), c.row ? 6 : 6 + i * (c.want_h + c.gap));
      if (Fl_Group *g = w->as_group()) g->end();
    }
    // Groups nest: each new one was created inside the one before.
    if (c.code == T_Form) delete a.widget(0);
    // Ending three nested groups in creation order leaves the second one current, since end()
    // makes the parent of its group current. Without this the next case would create its widgets
    // in there instead of in the window.
    form_begin(&window);
  }
}

TEST_F(Arrays, MissingStorageOrDimensionCreatesNothing) {
  HandleArray one(4);
  MatWidget(&one.record, T_Button, 0, 0, 10, 10, 0, 0, nullptr, nullptr, 0);  // 1-D to a matrix creator
  for (auto &h : one.cells) EXPECT_EQ(h.object, nullptr);
  HandleArray none(3);
  // Storage and the counts still describe three cells, so a null data pointer alone must be enough
  // to stop the creators.
  none.record.data = nullptr;
  RowWidget(&none.record, T_Button, 0, 0, 10, 10, 0, nullptr, nullptr, 0);
  xColWidget(&none.record, T_Button, 0, 0, 10, 10, 0, nullptr, nullptr, 0);
  for (auto &h : none.cells) EXPECT_EQ(h.object, nullptr);
  MatWidget(nullptr, T_Button, 0, 0, 10, 10, 0, 0, nullptr, nullptr, 0);
  RowWidget(nullptr, T_Button, 0, 0, 10, 10, 0, nullptr, nullptr, 0);
  // An unknown code still visits the cells: each one records type 999 while its object stays null.
  // The type therefore doesn't tell whether a widget exists.
  HandleArray unknown(2);
  RowWidget(&unknown.record, 999, 0, 0, 10, 10, 0, nullptr, nullptr, 0);
  for (auto &h : unknown.cells) {
    EXPECT_EQ(h.object, nullptr);
    EXPECT_EQ(h.type, 999);
  }
  EXPECT_EQ(win()->children(), 0);
}

// An upper bound at or past a dimension's element count: the cells stop at
// the count, and the memory after the array is left alone.
TEST_F(Arrays, CellsStopAtTheElementCount) {
  struct Case {
    const char *name;
    int dims;             // 1: row or column creator, 2: matrix creator
    intptr_t count[2];    // element counts
    intptr_t upper[2];    // upper bounds as the record states them
    // The product over the dimensions of min(count, upper + 1). Count 4 with upper 1 gives 2;
    // counts {2, 3} with uppers {1, 7} give 2 * 3 = 6.
    int made;             // cells created
  };
  const Case cases[] = {
      {"row: upper = count", 1, {4, 0}, {4, 0}, 4},
      {"row: upper far past count", 1, {2, 0}, {1000, 0}, 2},
      {"row: count 0", 1, {0, 0}, {3, 0}, 0},
      {"row: upper below count", 1, {4, 0}, {1, 0}, 2},
      {"matrix: both uppers = counts", 2, {2, 2}, {2, 2}, 4},
      {"matrix: columns past count", 2, {2, 3}, {1, 7}, 6},
      {"matrix: rows past count", 2, {1, 3}, {5, 2}, 3},
  };
  using Creator = void (*)(osg_array *, int);
  // Lambdas without captures convert to plain function pointers, which gives creators with
  // different parameters one signature to loop over.
  const Creator rows[] = {
      [](osg_array *a, int code) { RowWidget(a, code, 0, 0, 10, 10, 0, nullptr, nullptr, 0); },
      [](osg_array *a, int code) { ColWidget(a, code, 0, 0, 10, 10, 0, nullptr, nullptr, 0); },
      [](osg_array *a, int code) { xRowWidget(a, code, 0, 0, 10, 10, 0, nullptr, nullptr, 0); },
      [](osg_array *a, int code) { xColWidget(a, code, 0, 0, 10, 10, 0, nullptr, nullptr, 0); },
  };
  const Creator matrices[] = {
      [](osg_array *a, int code) { MatWidget(a, code, 0, 0, 10, 10, 0, 0, nullptr, nullptr, 0); },
      [](osg_array *a, int code) { xMatWidget(a, code, 0, 0, 10, 10, 0, 0, nullptr, nullptr, 0); },
  };
  // The pointer is only compared, never followed. A cell that still holds these values was not
  // written.
  const osg_handle kGuard{reinterpret_cast<void *>(0x5eed), 77, 77};
  for (const auto &c : cases) {
    for (const Creator create : c.dims == 1 ? std::vector<Creator>(std::begin(rows), std::end(rows))
                                            : std::vector<Creator>(std::begin(matrices), std::end(matrices))) {
      SCOPED_TRACE(c.name);
      // The true length of the array, whatever the upper bounds claim. With count 0 the storage is
      // all guards and data is still not null, so the count has to stop the creator.
      const size_t cells = static_cast<size_t>(c.count[0] * (c.dims == 2 ? c.count[1] : 1));
      std::vector<osg_handle> storage(cells + 16, kGuard);  // guards after the array
      osg_array record{};
      record.data = storage.data();
      record.storage = storage.data();
      record.size = static_cast<intptr_t>(cells * sizeof(osg_handle));
      record.element_size = sizeof(osg_handle);
      record.dimensions = c.dims;
      for (int d = 0; d < c.dims; ++d) record.dim[d] = {c.count[d], 0, c.upper[d]};
      // Widgets from earlier creators and cases stay in the window, so only the difference counts.
      const int before = win()->children();
      create(&record, T_Button);
      EXPECT_EQ(win()->children() - before, c.made);
      for (size_t i = 0; i < storage.size(); ++i) {
        // Treating the first cells as the created ones holds because each matrix case fills its
        // whole array. A matrix with a column bound below its count would leave gaps between rows
        // and need another check. Cells inside the array but past the upper bound are not checked.
        if (i < static_cast<size_t>(c.made)) {
          EXPECT_NE(storage[i].object, kGuard.object) << "cell " << i;
          EXPECT_EQ(storage[i].type, T_Button) << "cell " << i;
        } else if (i >= cells) {
          EXPECT_EQ(storage[i].object, kGuard.object) << "past the array, element " << i;
          EXPECT_EQ(storage[i].type, 77) << "past the array, element " << i;
        }
      }
    }
  }
}

TEST_F(Arrays, EachCellGetsItsOwnTimer) {
  // Static, so that the timer lambda can reach it without a capture and remain a plain function
  // pointer. It outlives one run of the test, hence the clear.
  static std::vector<void *> fired;
  fired.clear();
  HandleArray m(2, 2);
  constexpr double kInterval = 0.05;
  MatWidget(&m.record, T_Edit_Output, 0, 0, 0, 0, 1, 1, nullptr, [](void *w) { fired.push_back(w); }, kInterval);
  ASSERT_TRUE(test::pump_until([] { return fired.size() >= 4; }));
  test::pump_for(2 * kInterval);  // one-shot timers: none fires again
  ASSERT_EQ(fired.size(), 4u);
  // Four calls in total could also be one widget firing four times, so each object must appear
  // exactly once.
  for (auto &h : m.cells) EXPECT_EQ(std::count(fired.begin(), fired.end(), h.object), 1);
}

// Pushes are counted before the swallow check, so a click shows up in both modes. A nonzero result
// tells FLTK that the event was used.
int hook(void *widget, int event) {
  if (!g_row) return 0;
  if (event == FL_PUSH) ++g_hook_pushes;
  if (!g_pass_on) return 1;  // swallow everything
  // Find the pressed cell's handle by its object, as a client does.
  auto *cells = static_cast<osg_handle *>(g_row->data);
  // The upper bound is inclusive. The search covers one zero-based dimension only, so g_row must
  // not point to a matrix; a widget that isn't in the array gets 0.
  for (intptr_t i = 0; i <= g_row->dim[0].upper; ++i)
    if (cells[i].object == widget) return fl_handle_base(&cells[i], event);
  return 0;
}

TEST_F(Arrays, ExtendedButtonsHandTheirEventsToTheHook) {
  HandleArray row(3);
  g_row = &row.record;
  xRowWidget(&row.record, T_Button, 10, 10, 60, 30, 10, hook, nullptr, 0);
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(row.widget(i), nullptr);
    // Extended widgets have no ordinary callback of the client's: give one here to see clicks.
    row.widget(i)->callback([](Fl_Widget *, void *) { ++g_presses; });
  }
  form_end(&window);
  test::show_and_wait(win());

  struct Case {
    bool pass_on;
    int presses;
  } cases[] = {{true, 1}, {false, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.pass_on);
    g_pass_on = c.pass_on;
    g_hook_pushes = g_presses = 0;
    // The second cell starts at 10 + 1 * (60 + 10) = 80, so x = 100 is 20 pixels inside it.
    test::click(win(), 10 + 70 + 20, 20);  // the second cell
    ASSERT_TRUE(test::pump_until([] { return g_hook_pushes > 0; }));
    // A button runs its callback on release, after the push awaited above. Settling lets that
    // release arrive, and gives a press that should have been swallowed time to show up.
    test::settle();
    EXPECT_EQ(g_hook_pushes, 1);
    EXPECT_EQ(g_presses, c.presses);
  }
}

TEST_F(Arrays, ExtendedColumnAndNullHook) {
  HandleArray col(2);
  g_row = &col.record;
  g_pass_on = true;
  g_hook_pushes = 0;
  // The second field starts at y = 10 + 1 * (25 + 5) = 40 and ends at 65, so a click at y = 45
  // hits it.
  xColWidget(&col.record, T_Edit, 10, 10, 100, 25, 5, hook, nullptr, 0);
  osg_handle plain{};
  xWidget(&plain, T_Edit, 200, 10, 100, 25, Text("plain"), nullptr, nullptr, 0);
  form_end(&window);
  test::show_and_wait(win());
  test::click(win(), 20, 45);  // second field of the column: through the hook and the base
  ASSERT_TRUE(test::pump_until([] { return g_hook_pushes == 1; }));
  test::type_text("ab");
  // The text arrives only if the push went on to the base class, which gives the field its focus.
  EXPECT_STREQ(static_cast<Fl_Input *>(col.widget(1))->value(), "ab");
  test::click(win(), 220, 20);  // no hook: behaves as the FLTK class
  test::type_text("cd");
  EXPECT_STREQ(static_cast<Fl_Input *>(plain.object)->value(), "cd");
}

TEST_F(Arrays, HandleBaseAnswersZeroWithoutExtendedClass) {
  // For these codes the extended creator records the type but makes no object, and a widget from
  // the ordinary creator has no base handling to call, so the answer is 0.
  for (int code : {T_Canvas, T_HViewer}) {
    SCOPED_TRACE(code);
    osg_handle x{};
    xWidget(&x, code, 0, 0, 50, 50, nullptr, hook, nullptr, 0);
    EXPECT_EQ(x.object, nullptr);
    EXPECT_EQ(x.type, code);
    EXPECT_EQ(widget_exists(&x), 0);
    osg_handle plain{};
    Widget(&plain, code, 0, 0, 50, 50, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(fl_handle_base(&plain, FL_PUSH), 0);
  }
  osg_handle buffer{};
  Buffer(&buffer, nullptr); test::keep(buffer);
  EXPECT_EQ(fl_handle_base(&buffer, FL_FOCUS), 0);
  osg_handle made_as_42{};
  xWidget(&made_as_42, T_Text_Buffer, 0, 0, 1, 1, nullptr, hook, nullptr, 0);
  EXPECT_EQ(made_as_42.object, nullptr);
}

TEST_F(Arrays, ValueSlidersTakeTheHookLikeOtherSliders) {
  static int events;
  events = 0;
  osg_handle s{};
  // The hook returns 0 but never calls fl_handle_base. That omission alone keeps the click from
  // the slider, whatever the return value.
  xWidget(&s, T_Track_Val, 10, 10, 200, 30, nullptr, [](void *, int) {
    ++events;
    return 0;
  }, nullptr, 0);
  ASSERT_NE(s.object, nullptr);
  auto *slider = static_cast<Fl_Slider *>(s.object);
  // An FLTK valuator starts with a range of 0 to 1, so 100 shows that the extended slider was
  // given its own range.
  EXPECT_EQ(slider->maximum(), 100.0);
  form_end(&window);
  test::show_and_wait(win());
  test::click(win(), 150, 25);
  ASSERT_TRUE(test::pump_until([] { return events > 0; }));
  EXPECT_EQ(slider->value(), 0.0);  // the hook swallowed the click
  // The base handling of a value slider runs through fl_handle_base too.
  EXPECT_NE(fl_handle_base(&s, FL_ENTER), 0);
}

}  // namespace
