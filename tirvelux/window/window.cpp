// The calculator window: built once, top to bottom, then driven by the
// callbacks of its buttons. A client of ostrelgui only; every number goes
// through the formula engine.
#include "window.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "ascii.h"
#include "counted_text.h"
#include "engine.h"
#include "insertion.h"
#include "layout.h"
#include "ostrelgui.h"
#include "palettes.h"
#include "result_format.h"
#include "texts.h"

namespace {

using tirvelux::Number;

using namespace layout;

// ---- Looks --------------------------------------------------------------------

constexpr int kOperatorFontSize = 20;
constexpr char kScheme[] = "gtk+";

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
osg_handle growth_mark;  // the box the window scales from: the growth line
osg_handle headings[7];
osg_handle formula_field, formula_target, decimals_spinner, sci_box;
osg_handle evaluate_button, clear_button, copy_button, result_field;

osg_handle variable_field_cells[kVariableFields.rows];
osg_handle variable_target_cells[kVariableTargets.rows];
osg_handle digit_cells[kDigitGrid.rows][kDigitGrid.columns];
osg_handle digit_extra_cells[kDigitExtraGrid.rows][kDigitExtraGrid.columns];
osg_handle operator_cells[kOperatorColumn.rows];
osg_handle function_cells[kFunctionGrid.rows][kFunctionGrid.columns];
osg_handle constant_cells[kConstantRow.columns];

osg_array variable_fields = handle_list(variable_field_cells);
osg_array variable_targets = handle_list(variable_target_cells);
osg_array digit_palette = handle_grid(digit_cells);
osg_array digit_extra_palette = handle_grid(digit_extra_cells);
osg_array operator_palette = handle_list(operator_cells);
osg_array function_palette = handle_grid(function_cells);
osg_array constant_palette = handle_list(constant_cells);

static_assert(std::size(kHeadingGrows) == std::size(kHeadingBoxes), "one growth flag per heading");
// The controls made outside any container must not reach the growth line, or they
// would stretch with the window.
static_assert(!reaches_growth_line(grid_extent(kVariableFields)) &&
                  !reaches_growth_line(grid_extent(kVariableTargets)) &&
                  !reaches_growth_line(kDecimalsSpinner) && !reaches_growth_line(kSciBox) &&
                  !reaches_growth_line(kEvaluateButton) && !reaches_growth_line(kClearButton) &&
                  !reaches_growth_line(grid_extent(kDigitGrid)) &&
                  !reaches_growth_line(grid_extent(kDigitExtraGrid)) &&
                  !reaches_growth_line(grid_extent(kOperatorColumn)) &&
                  !reaches_growth_line(grid_extent(kConstantRow)),
              "controls that keep their size stay left of the growth line");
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

// The palettes' cells, in the order of palettes::kPalettes.
osg_array *const kPaletteCells[] = {&digit_palette, &digit_extra_palette, &operator_palette,
                                    &function_palette, &constant_palette};
static_assert(std::size(kPaletteCells) == std::size(palettes::kPalettes), "cells per palette");

// Engine error code to the text shown; index 0 (no error) is never shown.
const char *error_messages[tirvelux::kLastErrorCode + 1];

// ---- Text across the library boundary ----------------------------------------

// A counted string over a copy of the text, for one call.
using osg_client::Text;
// Copies a result record out at once (it is overwritten by the next call).
using osg_client::copied;

std::string text_of(const osg_handle &h) { return copied(__get_text__(&h)); }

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
  for (std::size_t k = 0; k < std::size(kPaletteCells) && !pressed; ++k) {
    const osg_array &cells = *kPaletteCells[k];
    for (intptr_t i = 0; i < row_count(cells) && !pressed; ++i)
      for (intptr_t j = 0; j < column_count(cells) && !pressed; ++j)
        if (cell(cells, i, j)->object == widget) pressed = cell(cells, i, j);
    if (pressed) function_call = palettes::kPalettes[k].function_call;
  }
  if (!pressed) return;
  const std::string inserted = copied(__get_caption__(pressed));
  const std::string old_text = text_of(*target);
  const Insertion edit =
      insert_at_caret(old_text, get_caret_position(target), inserted, function_call);
  // As typing it would: one edit that Ctrl+Z takes back.
  text_replace(target, edit.at, edit.at, Text(edit.piece).get());
  caret_position(target, edit.caret);
  set_focus(target);
}

// The value of the last evaluation that succeeded, while the result field shows it:
// a change of the decimals or of "Sci." shows it again in the new form.
struct ShownResult {
  Number value;
  bool shown = false;
} last_result;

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
  last_result.shown = code == 0;
  if (code == 0) {
    last_result.value = value;
    color_text_fl(&result_field, OSG_COLOR_DARK_GREEN);
    text(&result_field, Text(format_result(value)).get());
    return;
  }
  color_text_fl(&result_field, OSG_COLOR_RED);
  const bool known = code > 0 && code <= tirvelux::kLastErrorCode;
  text(&result_field, Text(known ? error_messages[code] : "").get());
}

// The spinner or "Sci." changed: the last result again, in the new form, from its
// value (nothing is evaluated again). The spinner's field shows the decimals
// used, a typed value above the range being taken as its end.
void on_format_changed(void *, void *) {
  position(&decimals_spinner, get_position(&decimals_spinner));
  if (last_result.shown) text(&result_field, Text(format_result(last_result.value)).get());
}

// Where the keyboard goes after a command: back to the field the palettes edit.
void refocus() { set_focus(palette_target()); }

// Puts the keyboard in a field with its caret at a byte offset.
void focus_at(const osg_handle *field, std::size_t offset) {
  set_focus(field);
  caret_position(field, static_cast<int>(std::min<std::size_t>(offset, INT_MAX)));
}

// ---- Recall of the formulas evaluated, newest last ------------------------------

class FormulaHistory {
 public:
  // An evaluated formula: once, at the newest place; the oldest go past the limit.
  void add(const std::string &formula) {
    entries_.erase(std::remove(entries_.begin(), entries_.end(), formula), entries_.end());
    entries_.push_back(formula);
    if (entries_.size() > kLimit) entries_.erase(entries_.begin());
    stop();
  }
  // The text the field shows after Up (older) or Down (newer), given what it shows
  // now; false when there is nowhere to go. Down past the newest gives back the
  // text that was being typed when Up was first pressed.
  bool step(bool older, const std::string &shown, std::string *next) {
    if (older) {
      if (entries_.empty() || at_ == 0) return false;
      if (at_ == kTyping) {
        typing_ = shown;
        at_ = entries_.size();
      }
      *next = entries_[--at_];
      return true;
    }
    if (at_ == kTyping) return false;
    if (++at_ == entries_.size()) {
      *next = typing_;
      stop();
    } else {
      *next = entries_[at_];
    }
    return true;
  }

 private:
  static constexpr std::size_t kLimit = 1000;
  static constexpr std::size_t kTyping = SIZE_MAX;  // not stepping through the history
  void stop() {
    at_ = kTyping;
    typing_.clear();
  }
  std::vector<std::string> entries_;
  std::size_t at_ = kTyping;
  std::string typing_;
} history;

// The formula emptied by Escape or "Effacer" and its caret: Ctrl+Z brings both back.
struct Cleared {
  std::string formula;
  int caret = 0;
} cleared;

// ---- Keys of the fields ------------------------------------------------------------

// FLTK's numbers of the keys looked at here.
constexpr int kKeyUp = 0xff52, kKeyDown = 0xff54;
constexpr int kModifiers = OSG_STATE_SHIFT | OSG_STATE_CTRL | OSG_STATE_ALT | OSG_STATE_META;

// The key of the latest key event (mouse_button answers it less 0xfee8).
int event_key() { return mouse_button() + 0xfee8; }

bool is_copy_shortcut() {
  return event_key() == 'c' && (event_state() & kModifiers) == (OSG_STATE_CTRL | OSG_STATE_SHIFT);
}

const osg_handle *handle_of(void *widget) {
  if (formula_field.object == widget) return &formula_field;
  if (result_field.object == widget) return &result_field;
  for (intptr_t i = 0; i < row_count(variable_fields); ++i)
    if (cell(variable_fields, i)->object == widget) return cell(variable_fields, i);
  return nullptr;
}

void on_copy(void *, void *);

// Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo (FLTK's fields keep one edit, which
// an undo toggles): FLTK has the first two, the hook gives the third. Ctrl+Shift+Y
// is none of them.
bool is_redo_y() { return event_key() == 'y' && (event_state() & kModifiers) == OSG_STATE_CTRL; }

bool is_undo_key() {
  const int held = event_state() & kModifiers;
  const bool z = event_key() == 'z' && (held == OSG_STATE_CTRL || held == (OSG_STATE_CTRL | OSG_STATE_SHIFT));
  return z || is_redo_y();
}

// The field's own handling, and Ctrl+Y.
int edit_keys(const osg_handle *field, int event) {
  if (event == OSG_EVENT_KEYDOWN && is_redo_y()) {
    text_undo(field);
    return 1;
  }
  return fl_handle_base(field, event);
}

// Up and Down in the formula: the history. In the formula, an undo that brings back
// the formula emptied last puts its caret back too.
int formula_keys(int event) {
  const bool plain = (event_state() & kModifiers) == 0;
  if (event == OSG_EVENT_KEYDOWN && plain && (event_key() == kKeyUp || event_key() == kKeyDown)) {
    const std::string shown = text_of(formula_field);
    std::string next;
    if (history.step(event_key() == kKeyUp, shown, &next)) {
      text_replace(&formula_field, 0, static_cast<int>(shown.size()), Text(next).get());
      caret_position(&formula_field, static_cast<int>(next.size()));
    }
    return 1;  // not FLTK's move to the control above or below
  }
  const bool was_empty = event == OSG_EVENT_KEYDOWN && is_undo_key() && text_of(formula_field).empty();
  const int used = edit_keys(&formula_field, event);
  if (was_empty && !cleared.formula.empty() && text_of(formula_field) == cleared.formula)
    caret_position(&formula_field, cleared.caret);
  return used;
}

// The hook of the formula, variable and result fields. Ctrl+Shift+C is "Copier"
// from any of them, even with a selection that FLTK would copy for Ctrl+C.
int field_keys(void *widget, int event) {
  const osg_handle *field = handle_of(widget);
  if (!field) return 0;
  const bool key = event == OSG_EVENT_KEYDOWN || event == OSG_EVENT_SHORTCUT;
  if (key && is_copy_shortcut()) {
    // The result field takes it, as a key or as a shortcut; the others pass it on.
    if (field != &result_field) return 0;
    on_copy(nullptr, nullptr);
    return 1;
  }
  if (field == &formula_field) return formula_keys(event);
  return edit_keys(field, event);
}

// Evaluates the variable fields in order, then the formula. On an error the
// failing field gets the keyboard with its caret where reading stopped.
void on_evaluate(void *, void *) {
  const std::string formula = text_of(formula_field);
  if (ascii::trim(formula).empty()) return refocus();
  history.add(formula);
  const intptr_t count = row_count(variable_fields);
  std::vector<std::string> names, definitions;
  for (intptr_t i = 0; i < count; ++i) {
    names.push_back(copied(__get_caption__(cell(variable_fields, i))).substr(0, 1));
    definitions.push_back(text_of(*cell(variable_fields, i)));
  }
  std::vector<tirvelux::VariableDefinition> variables;
  for (intptr_t i = 0; i < count; ++i) variables.push_back({names[i], definitions[i]});
  Number value;
  const tirvelux::EvaluationOutcome outcome = tirvelux::evaluate_in_order(variables, formula, value);
  show_outcome(outcome.code, value);
  if (outcome.code == 0)
    refocus();
  else if (outcome.failed_text < variables.size())
    focus_at(cell(variable_fields, static_cast<intptr_t>(outcome.failed_text)), outcome.stop_offset);
  else
    focus_at(&formula_field, outcome.stop_offset);
}

// Empties the formula as one edit that Ctrl+Z takes back.
void on_clear(void *, void *) {
  const std::string formula = text_of(formula_field);
  if (!formula.empty()) {
    cleared = {formula, get_caret_position(&formula_field)};
    text_replace(&formula_field, 0, static_cast<int>(formula.size()), Text("").get());
  }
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

// Fields whose keys go through field_keys first.
void create_field(osg_handle *h, int type, const Box &b) {
  xWidget(h, type, b.x, b.y, b.w, b.h, Text("").get(), field_keys, nullptr, 0.0);
}

void create_field_column(osg_array *cells, int type, const Grid &g) {
  xColWidget(cells, type, g.first.x, g.first.y, g.first.w, g.first.h, g.gap_y, field_keys, nullptr,
             0.0);
}

// What is created while it lives keeps its size and place when the window grows
// (unless `keep` is false): when `extent` reaches the growth line, inside a
// container of its own that keeps its children as they are.
class KeptInPlace {
 public:
  explicit KeptInPlace(const Box &extent, bool keep = true) {
    if (!keep || !reaches_growth_line(extent)) return;
    create(&group_, T_Container, extent);
    set_box_type(&group_, OSG_BOX_NO_BOX);
    const osg_handle none{};
    container_resizable(&group_, &none);
  }
  ~KeptInPlace() {
    if (group_.object) container_end(&group_);
  }
  KeptInPlace(const KeptInPlace &) = delete;
  KeptInPlace &operator=(const KeptInPlace &) = delete;

 private:
  osg_handle group_{};
};

void create_grid(osg_array *cells, int type, const Grid &g, osg_callback callback) {
  MatWidget(cells, type, g.first.x, g.first.y, g.first.w, g.first.h, g.gap_x, g.gap_y,
            callback, nullptr, 0.0);
}

void create_column(osg_array *cells, int type, const Grid &g, osg_callback callback) {
  ColWidget(cells, type, g.first.x, g.first.y, g.first.w, g.first.h, g.gap_y, callback,
            nullptr, 0.0);
}

void create_row(osg_array *cells, int type, const Grid &g, osg_callback callback) {
  RowWidget(cells, type, g.first.x, g.first.y, g.first.w, g.first.h, g.gap_x, callback,
            nullptr, 0.0);
}

void set_hint(const osg_handle *h, const char *tip) { hint(h, Text(tip).get()); }

// Captions, tooltips and operator fonts of every palette button.
void label_palettes() {
  for (std::size_t k = 0; k < std::size(kPaletteCells); ++k) {
    const palettes::Palette &p = palettes::kPalettes[k];
    for (int row = 0; row < p.grid.rows; ++row)
      for (int column = 0; column < p.grid.columns; ++column) {
        const osg_handle *button = cell(*kPaletteCells[k], row, column);
        const texts::ButtonText &t = palettes::button_text(p, row, column);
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
    for (std::size_t i = 0; i < sizeof(headings) / sizeof(headings[0]); ++i) {
      KeptInPlace kept(kHeadingBoxes[i], !kHeadingGrows[i]);
      create(&headings[i], T_Alpha, kHeadingBoxes[i], texts::kHeadings[i]);
    }
    create_field(&formula_field, T_Edit, kFormulaField);
    create(&formula_target, T_Radio, kFormulaTarget);
    create_field_column(&variable_fields, T_Edit, kVariableFields);
    create_column(&variable_targets, T_Radio, kVariableTargets, nullptr);
    create(&decimals_spinner, T_Spin, kDecimalsSpinner, texts::kDecimalsCaption,
           on_format_changed);
    create(&sci_box, T_Check, kSciBox, texts::kSciCaption, on_format_changed);
    create(&evaluate_button, T_Button_Return, kEvaluateButton, texts::kEvaluateCaption,
           on_evaluate);
    create(&clear_button, T_Button, kClearButton, texts::kClearCaption, on_clear);
    {
      KeptInPlace kept(kCopyButton);
      create(&copy_button, T_Button, kCopyButton, texts::kCopyCaption, on_copy);
    }
    create_field(&result_field, T_Edit_Output, kResultField);
    create_grid(&digit_palette, T_Button, kDigitGrid, on_palette_button);
    create_grid(&digit_extra_palette, T_Button, kDigitExtraGrid, on_palette_button);
    create_column(&operator_palette, T_Button, kOperatorColumn, on_palette_button);
    {
      KeptInPlace kept(grid_extent(kFunctionGrid));
      create_grid(&function_palette, T_Button, kFunctionGrid, on_palette_button);
    }
    create_row(&constant_palette, T_Button, kConstantRow, on_palette_button);
    // Out of sight below the controls: the box the window scales from.
    create(&growth_mark, T_Alpha, {kGrowthLine - 1, kWindowBox.h, 1, 1});
  }
  set_resizable(&window, &growth_mark);
  form_minsize(&window, kWindowBox.w, kWindowBox.h);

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
  position_range(&decimals_spinner, 0, tirvelux::kMaxDecimals, 1);
  position(&decimals_spinner, tirvelux::kDefaultDecimals);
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
