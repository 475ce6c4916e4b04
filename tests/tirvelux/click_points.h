// Where the end-to-end tests click: points inside the controls, from the
// window's own layout and palette tables.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "layout.h"
#include "palettes.h"

namespace click_points {

using layout::Point;
using layout::centre;

constexpr Point kFormula = centre(layout::kFormulaField);
constexpr Point kFormulaTarget = centre(layout::kFormulaTarget);
constexpr Point kSci = centre(layout::kSciBox);
constexpr Point kEvaluate = centre(layout::kEvaluateButton);
constexpr Point kClear = centre(layout::kClearButton);
constexpr Point kCopy = centre(layout::kCopyButton);

// The spinner: its text on the left, its two arrows stacked at the right end.
constexpr Point kSpinnerInput{layout::kDecimalsSpinner.x + 15,
                              centre(layout::kDecimalsSpinner).y};
constexpr Point kSpinnerUp{layout::kDecimalsSpinner.x + layout::kDecimalsSpinner.w - 6,
                           layout::kDecimalsSpinner.y + 5};
constexpr Point kSpinnerDown{kSpinnerUp.x,
                             layout::kDecimalsSpinner.y + layout::kDecimalsSpinner.h - 5};

inline Point variable_field(int i) { return centre(cell_box(layout::kVariableFields, i)); }
inline Point variable_target(int i) { return centre(cell_box(layout::kVariableTargets, i)); }

// The function palette's captions, column by column.
inline std::vector<std::string> function_captions() {
  std::vector<std::string> names;
  for (const texts::ButtonText &t : texts::kFunctionButtons) names.emplace_back(t.caption);
  return names;
}

// Centre of every palette button, by caption.
inline const std::map<std::string, Point> &palette_buttons() {
  static const std::map<std::string, Point> buttons = [] {
    std::map<std::string, Point> m;
    for (const palettes::Palette &p : palettes::kPalettes)
      for (int row = 0; row < p.grid.rows; ++row)
        for (int column = 0; column < p.grid.columns; ++column)
          m[palettes::button_text(p, row, column).caption] =
              centre(cell_box(p.grid, row, column));
    return m;
  }();
  return buttons;
}

}  // namespace click_points
