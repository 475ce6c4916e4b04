// The calculator window: built once, top to bottom, then driven by the
// callbacks of its buttons. A client of ostrelgui only; every number goes
// through the formula engine.
#include "window.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <string>
#include <type_traits>

#include "engine.h"
#include "insertion.h"
#include "ostrelgui.h"
#include "result_format.h"
#include "texts.h"

namespace {

using tirvelux::Number;

// ---- Layout: pixels from the window's top-left corner ----------------------

struct Box {
  int x, y, w, h;
};

constexpr Box kWindowBox{100, 100, 730, 460};  // x and y on the screen
constexpr Box kHeadingBoxes[] = {
    {40, 10, 110, 25},   {200, 10, 515, 25},  {200, 100, 515, 25}, {40, 180, 110, 25},
    {170, 180, 110, 25}, {300, 180, 415, 25}, {40, 390, 230, 25},
};
constexpr Box kFormulaField{200, 40, 485, 25};
constexpr Box kFormulaTarget{695, 40, 25, 25};
constexpr Box kVariableField{40, 40, 110, 25};  // first cell of the column
constexpr Box kVariableTarget{155, 40, 25, 25};
constexpr int kVariableGap = 5;
constexpr Box kDecimalsSpinner{270, 70, 50, 25};
constexpr Box kSciBox{330, 70, 50, 25};
constexpr Box kEvaluateButton{395, 70, 100, 25};
constexpr Box kClearButton{505, 70, 100, 25};
constexpr Box kCopyButton{615, 70, 100, 25};
constexpr Box kResultField{200, 130, 515, 25};

// A palette: its first cell and the gaps between cells (a row or a column
// uses only gap_x).
struct Grid {
  Box first;
  int gap_x, gap_y;
};
constexpr Grid kDigitGrid{{40, 215, 30, 25}, 10, 5};
constexpr Grid kDigitExtraGrid{{40, 305, 50, 25}, 10, 5};
constexpr Grid kOperatorColumn{{200, 215, 50, 25}, 5, 0};
constexpr Grid kFunctionGrid{{300, 215, 75, 25}, 10, 5};
constexpr Grid kConstantRow{{40, 425, 20, 25}, 6, 0};

// ---- Looks --------------------------------------------------------------------

constexpr int kOperatorFontSize = 20;
constexpr char kScheme[] = "gtk+";

// Digits of the result format: the spinner goes to half of it and starts at a quarter.
constexpr int max_digits = tirvelux::kMaxDigits;

// ---- Handles, for the whole run ----------------------------------------------

template <std::size_t N>
constexpr osg_array handle_list(osg_handle (&cells)[N]) {
  const auto n = static_cast<intptr_t>(N);
  return {cells, cells, n * static_cast<intptr_t>(sizeof(osg_handle)),
          static_cast<intptr_t>(sizeof(osg_handle)), 1, 0, {{n, 0, n - 1}, {0, 0, 0}}};
}

template <std::size_t R, std::size_t C>
constexpr osg_array handle_grid(osg_handle (&cells)[R][C]) {
  const auto rows = static_cast<intptr_t>(R), cols = static_cast<intptr_t>(C);
  return {&cells[0][0], &cells[0][0], rows * cols * static_cast<intptr_t>(sizeof(osg_handle)),
          static_cast<intptr_t>(sizeof(osg_handle)), 2, 0,
          {{rows, 0, rows - 1}, {cols, 0, cols - 1}}};
}

osg_handle window;
osg_handle headings[7];
osg_handle formula_field, formula_target, decimals_spinner, sci_box;
osg_handle evaluate_button, clear_button, copy_button, result_field;

osg_handle variable_field_cells[4], variable_target_cells[4];
osg_handle digit_cells[3][3], digit_extra_cells[2][2], operator_cells[5];
osg_handle function_cells[8][5], constant_cells[9];

osg_array variable_fields = handle_list(variable_field_cells);
osg_array variable_targets = handle_list(variable_target_cells);
osg_array digit_palette = handle_grid(digit_cells);
osg_array digit_extra_palette = handle_grid(digit_extra_cells);
osg_array operator_palette = handle_list(operator_cells);
osg_array function_palette = handle_grid(function_cells);
osg_array constant_palette = handle_list(constant_cells);

static_assert(sizeof(headings) / sizeof(headings[0]) ==
                  sizeof(kHeadingBoxes) / sizeof(kHeadingBoxes[0]) &&
              sizeof(headings) / sizeof(headings[0]) ==
                  sizeof(texts::kHeadings) / sizeof(texts::kHeadings[0]),
              "one box and one caption per heading");

intptr_t row_count(const osg_array &a) { return a.dim[0].count; }
intptr_t column_count(const osg_array &a) { return a.dimensions > 1 ? a.dim[1].count : 1; }

// Element (row, column) of a handle array; a one-dimensional array has one column.
osg_handle *cell(const osg_array &a, intptr_t row, intptr_t column = 0) {
  return static_cast<osg_handle *>(a.data) + row * column_count(a) + column;
}

// The number of elements of an array of any rank.
template <class T, std::size_t N>
constexpr std::size_t element_count(const T (&)[N]) {
  return sizeof(T[N]) / sizeof(std::remove_all_extents_t<T>);
}

// The palettes in the order in which a press looks for its button.
struct Palette {
  osg_array *cells;
  const texts::ButtonText *texts;  // one per cell, counted below
  bool texts_by_column;  // the table lists the buttons column by column
  bool operator_font;
  bool function_call;  // a press inserts a call: caption and "()"
};
const Palette kPalettes[] = {
    {&digit_palette, texts::kDigitButtons, false, false, false},
    {&digit_extra_palette, texts::kDigitExtraButtons, false, false, false},
    {&operator_palette, texts::kOperatorButtons, false, true, false},
    {&function_palette, texts::kFunctionButtons, true, false, true},
    {&constant_palette, texts::kConstantButtons, false, false, false},
};
static_assert(element_count(texts::kDigitButtons) == element_count(digit_cells) &&
                  element_count(texts::kDigitExtraButtons) == element_count(digit_extra_cells) &&
                  element_count(texts::kOperatorButtons) == element_count(operator_cells) &&
                  element_count(texts::kFunctionButtons) == element_count(function_cells) &&
                  element_count(texts::kConstantButtons) == element_count(constant_cells),
              "one caption and tooltip pair per palette button");

// Engine error code to the text shown; index 0 (no error) is never shown.
const char *error_messages[tirvelux::kLastErrorCode + 1];

// ---- Text across the library boundary ----------------------------------------

// A counted string over a copy of the text, for one call.
class Text {
 public:
  explicit Text(std::string s) : text_(std::move(s)) {
    // The library only reads it: the const_cast never leads to a write.
    record_.data = text_.empty() ? nullptr : const_cast<char *>(text_.c_str());
    record_.length = static_cast<intptr_t>(text_.size());
    record_.capacity = static_cast<intptr_t>(text_.size() + 1);
  }
  Text(const Text &) = delete;
  Text &operator=(const Text &) = delete;
  const osg_string *get() const { return &record_; }

 private:
  std::string text_;
  osg_string record_{};
};

// Copies a result record out at once (it is overwritten by the next call).
std::string copied(const osg_string *s) {
  if (!s || !s->data) return {};
  return std::string(s->data, static_cast<std::size_t>(OSG_STRING_LENGTH(s)));
}

std::string text_of(const osg_handle &h) { return copied(__get_text__(&h)); }

std::string trimmed(const std::string &s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// ---- Callbacks -----------------------------------------------------------------

// The field that palette presses edit: the one whose radio button is checked.
osg_handle *palette_target() {
  if (checked(&formula_target)) return &formula_field;
  osg_handle *target = &formula_field;
  for (intptr_t i = 0; i < row_count(variable_targets); ++i)
    if (checked(cell(variable_targets, i))) target = cell(variable_fields, i);
  return target;
}

void on_palette_button(void *widget, void *) {
  osg_handle *target = palette_target();
  const osg_handle *pressed = nullptr;
  bool function_call = false;
  for (const Palette &p : kPalettes) {
    for (intptr_t i = 0; i < row_count(*p.cells) && !pressed; ++i)
      for (intptr_t j = 0; j < column_count(*p.cells) && !pressed; ++j)
        if (cell(*p.cells, i, j)->object == widget) pressed = cell(*p.cells, i, j);
    if (pressed) {
      function_call = p.function_call;
      break;
    }
  }
  if (!pressed) return;
  const std::string inserted = copied(__get_caption__(pressed));
  const std::string old_text = text_of(*target);
  const Insertion edit =
      insert_at_caret(old_text, get_caret_position(target), inserted, function_call);
  text(target, Text(edit.text).get());
  caret_position(target, edit.caret);
  set_focus(target);
}

// The result text for the spinner's decimals and the "Sci." box; a value too
// large for fixed notation checks the box, which then stays checked.
std::string format_result(const Number &value) {
  const int decimals = static_cast<int>(std::lround(get_position(&decimals_spinner)));
  const bool checked_before = checked(&sci_box) != 0;
  bool scientific = checked_before;
  std::string shown = tirvelux::format_result(value, decimals, scientific);
  if (scientific && !checked_before) mark_on(&sci_box);
  return shown;
}

void show_outcome(int code, const Number &value) {
  if (code == 0) {
    color_text_fl(&result_field, OSG_COLOR_DARK_GREEN);
    text(&result_field, Text(format_result(value)).get());
    return;
  }
  color_text_fl(&result_field, OSG_COLOR_RED);
  const bool known = code > 0 && code <= tirvelux::kLastErrorCode;
  text(&result_field, Text(known ? error_messages[code] : "").get());
}

// Where the keyboard goes after a command: back to the field the palettes edit.
void refocus() { set_focus(palette_target()); }

// Puts the keyboard in a field with its caret at a byte offset.
void focus_at(const osg_handle *field, std::size_t offset) {
  set_focus(field);
  caret_position(field, static_cast<int>(std::min<std::size_t>(offset, INT_MAX)));
}

// Evaluates the variable fields in order, then the formula. On an error the
// failing field gets the keyboard with its caret where reading stopped.
void on_evaluate(void *, void *) {
  Number value;
  const std::string formula = text_of(formula_field);
  if (trimmed(formula).empty()) return refocus();
  int code = 0;
  std::size_t stop = 0;
  const osg_handle *failed = nullptr;
  for (intptr_t i = 0; i < row_count(variable_fields); ++i) {
    const osg_handle *field = cell(variable_fields, i);
    const std::string raw = text_of(*field);
    const std::string definition = trimmed(raw);
    if (definition.empty()) continue;
    code = tirvelux::evaluate_formula(definition, value, &stop);
    if (code != 0) {
      failed = field;
      stop += raw.find_first_not_of(' ');  // an offset in the field's own text
      break;
    }
    tirvelux::define_variable(copied(__get_caption__(field)).substr(0, 1), value);
  }
  if (code == 0) {
    code = tirvelux::evaluate_formula(formula, value, &stop);
    failed = &formula_field;
  }
  show_outcome(code, value);
  if (code == 0)
    refocus();
  else
    focus_at(failed, stop);
}

void on_clear(void *, void *) {
  text(&formula_field, Text("").get());
  refocus();
}

void on_copy(void *, void *) {
  copy_text_to_clipboard(&result_field);
  refocus();
}

// The window's callback runs for the window manager's close and for Escape:
// Escape empties the formula as "Effacer" does, only the close ends the program.
void on_window(void *, void *) {
  if (copied(__get_event_text__()) == "\x1b") return on_clear(nullptr, nullptr);
  hide(&window);
}

// ---- Start-up ------------------------------------------------------------------

void create(osg_handle *h, int type, const Box &b, const char *caption_text = "",
            osg_callback callback = nullptr) {
  Widget(h, type, b.x, b.y, b.w, b.h, Text(caption_text).get(), callback, nullptr, 0.0);
}

void create_grid(osg_array *cells, int type, const Grid &g, osg_callback callback) {
  MatWidget(cells, type, g.first.x, g.first.y, g.first.w, g.first.h, g.gap_x, g.gap_y,
            callback, nullptr, 0.0);
}

void create_column(osg_array *cells, int type, const Grid &g, osg_callback callback) {
  ColWidget(cells, type, g.first.x, g.first.y, g.first.w, g.first.h, g.gap_x, callback,
            nullptr, 0.0);
}

void create_row(osg_array *cells, int type, const Grid &g, osg_callback callback) {
  RowWidget(cells, type, g.first.x, g.first.y, g.first.w, g.first.h, g.gap_x, callback,
            nullptr, 0.0);
}

void set_hint(const osg_handle *h, const char *tip) { hint(h, Text(tip).get()); }

// Captions, tooltips and operator fonts of every palette button.
void label_palettes() {
  for (const Palette &p : kPalettes) {
    const intptr_t rows = row_count(*p.cells), columns = column_count(*p.cells);
    for (intptr_t k = 0; k < rows * columns; ++k) {
      const intptr_t row = p.texts_by_column ? k % rows : k / columns;
      const intptr_t column = p.texts_by_column ? k / rows : k % columns;
      const osg_handle *button = cell(*p.cells, row, column);
      const texts::ButtonText &t = p.texts[k];
      if (p.operator_font) font_caption(button, OSG_FONT_TIMES_BOLD, kOperatorFontSize);
      caption(button, Text(t.caption).get());
      if (t.tooltip) set_hint(button, t.tooltip);
    }
  }
}

}  // namespace

// Start-up, in this order: the engine, the error texts, the scheme (before any
// control exists), the controls in window order, then their looks and values,
// and the loop, which returns once the window is closed.
int run_calculator() {
  tirvelux::init_engine();
  for (int code = 1; code <= tirvelux::kLastErrorCode; ++code)
    error_messages[code] = tirvelux::error_text(code);
  set_scheme(Text(kScheme).get());

  create(&window, T_Form, kWindowBox, texts::kTitle, on_window);
  {
    for (std::size_t i = 0; i < sizeof(headings) / sizeof(headings[0]); ++i)
      create(&headings[i], T_Alpha, kHeadingBoxes[i], texts::kHeadings[i]);
    create(&formula_field, T_Edit, kFormulaField);
    create(&formula_target, T_Radio, kFormulaTarget);
    create_column(&variable_fields, T_Edit, {kVariableField, kVariableGap, 0}, nullptr);
    create_column(&variable_targets, T_Radio, {kVariableTarget, kVariableGap, 0}, nullptr);
    create(&decimals_spinner, T_Spin, kDecimalsSpinner, texts::kDecimalsCaption);
    create(&sci_box, T_Check, kSciBox, texts::kSciCaption);
    create(&evaluate_button, T_Button_Return, kEvaluateButton, texts::kEvaluateCaption,
           on_evaluate);
    create(&clear_button, T_Button, kClearButton, texts::kClearCaption, on_clear);
    create(&copy_button, T_Button, kCopyButton, texts::kCopyCaption, on_copy);
    create(&result_field, T_Edit_Output, kResultField);
    create_grid(&digit_palette, T_Button, kDigitGrid, on_palette_button);
    create_grid(&digit_extra_palette, T_Button, kDigitExtraGrid, on_palette_button);
    create_column(&operator_palette, T_Button, kOperatorColumn, on_palette_button);
    create_grid(&function_palette, T_Button, kFunctionGrid, on_palette_button);
    create_row(&constant_palette, T_Button, kConstantRow, on_palette_button);
  }

  for (const osg_handle &h : headings) set_box_type(&h, OSG_BOX_ENGRAVED_BOX);
  color_text_fl(&formula_field, OSG_COLOR_DARK_BLUE);
  set_hint(&formula_target, texts::kTargetTip);
  for (intptr_t i = 0; i < row_count(variable_fields); ++i)
    caption(cell(variable_fields, i), Text(texts::kVariableCaptions[i]).get());
  for (intptr_t i = 0; i < row_count(variable_fields); ++i) {
    color_text_fl(cell(variable_fields, i), OSG_COLOR_DARK_BLUE);
    set_hint(cell(variable_targets, i), texts::kTargetTip);
  }
  color_text_fl(&decimals_spinner, OSG_COLOR_RED);
  position_range(&decimals_spinner, 0, max_digits / 2, 1);
  position(&decimals_spinner, max_digits / 4);
  set_hint(&decimals_spinner, texts::kDecimalsTip);
  set_hint(&sci_box, texts::kSciTip);
  set_hint(&evaluate_button, texts::kEvaluateTip);
  set_hint(&clear_button, texts::kClearTip);
  set_hint(&copy_button, texts::kCopyTip);
  label_palettes();
  mark_on(&formula_target);

  start(&window);
  return 0;
}
