// The five palettes: where their buttons lie, their texts and what a press does.
#pragma once

#include "layout.h"
#include "texts.h"

namespace palettes {

struct Palette {
  const layout::Grid &grid;
  const texts::ButtonText *texts;  // one per cell
  int text_count;
  bool texts_by_column;  // the table lists the buttons column by column
  bool operator_font;
  bool function_call;  // a press inserts a call: caption and "()"
};

template <int N>
constexpr Palette palette(const layout::Grid &grid, const texts::ButtonText (&table)[N],
                          bool by_column, bool operator_font, bool function_call) {
  return {grid, table, N, by_column, operator_font, function_call};
}

// In the order in which a press looks for its button.
inline constexpr Palette kPalettes[] = {
    palette(layout::kDigitGrid, texts::kDigitButtons, false, false, false),
    palette(layout::kDigitExtraGrid, texts::kDigitExtraButtons, false, false, false),
    palette(layout::kOperatorColumn, texts::kOperatorButtons, false, true, false),
    palette(layout::kFunctionGrid, texts::kFunctionButtons, true, false, true),
    palette(layout::kConstantRow, texts::kConstantButtons, false, false, false),
};

constexpr bool one_text_per_cell() {
  for (const Palette &p : kPalettes)
    if (p.text_count != p.grid.rows * p.grid.columns) return false;
  return true;
}
static_assert(one_text_per_cell(), "one caption and tooltip pair per palette button");

// The texts of the button at (row, column).
constexpr const texts::ButtonText &button_text(const Palette &p, int row, int column) {
  return p.texts[p.texts_by_column ? column * p.grid.rows + row : row * p.grid.columns + column];
}

}  // namespace palettes
