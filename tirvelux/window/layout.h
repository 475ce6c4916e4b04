// Where the calculator's controls lie: pixels from the window's top-left corner
// (the window's own box gives its place on the screen). Plain data, read by the
// window when it builds itself and by the tests that click it.
#pragma once

namespace layout {

struct Box {
  int x, y, w, h;
};

struct Point {
  int x, y;
};

// Like cells made in one call: the first cell, the gaps between neighbouring
// cells and the number of rows and columns. A column uses only gap_y, a row only gap_x.
struct Grid {
  Box first;
  int gap_x, gap_y;
  int rows, columns;
};

inline constexpr Box kWindowBox{100, 100, 730, 460};
inline constexpr Box kHeadingBoxes[] = {
    {40, 10, 110, 25},   {200, 10, 515, 25},  {200, 100, 515, 25}, {40, 180, 110, 25},
    {170, 180, 110, 25}, {300, 180, 415, 25}, {40, 390, 230, 25},
};
inline constexpr Box kFormulaField{200, 40, 485, 25};
inline constexpr Box kFormulaTarget{695, 40, 25, 25};
inline constexpr Grid kVariableFields{{40, 40, 110, 25}, 0, 5, 4, 1};
inline constexpr Grid kVariableTargets{{155, 40, 25, 25}, 0, 5, 4, 1};
inline constexpr Box kDecimalsSpinner{270, 70, 50, 25};
inline constexpr Box kSciBox{330, 70, 50, 25};
inline constexpr Box kEvaluateButton{395, 70, 100, 25};
inline constexpr Box kClearButton{505, 70, 100, 25};
inline constexpr Box kCopyButton{615, 70, 100, 25};
inline constexpr Box kResultField{200, 130, 515, 25};

inline constexpr Grid kDigitGrid{{40, 215, 30, 25}, 10, 5, 3, 3};
inline constexpr Grid kDigitExtraGrid{{40, 305, 50, 25}, 10, 5, 2, 2};
inline constexpr Grid kOperatorColumn{{200, 215, 50, 25}, 0, 5, 5, 1};
inline constexpr Grid kFunctionGrid{{300, 215, 75, 25}, 10, 5, 8, 5};
inline constexpr Grid kConstantRow{{40, 425, 20, 25}, 6, 0, 1, 9};

// When the window grows, every edge at or right of the growth line moves with
// its right edge and every edge left of it stays; nothing moves down. The
// formula and result fields and the headings above them reach past the line
// and grow to the right; the formula's radio button moves with them. The
// controls that reach past it but keep their size (a heading, "Copier", the
// function palette) stand each in a container that keeps its children as
// they are. The window never gets smaller than its first size.
inline constexpr int kGrowthLine = kFormulaField.x + kFormulaField.w;
constexpr bool reaches_growth_line(const Box &b) { return b.x + b.w >= kGrowthLine; }
static_assert(kFormulaField.x < kGrowthLine && kFormulaTarget.x >= kGrowthLine,
              "the formula grows to the right and its radio button moves with it");

// Whether each heading (in the order of kHeadingBoxes) grows with the window:
// those over the formula and the result.
inline constexpr bool kHeadingGrows[] = {false, true, true, false, false, false, false};

// The area a grid's cells cover.
constexpr Box grid_extent(const Grid &g) {
  return {g.first.x, g.first.y, g.columns * (g.first.w + g.gap_x) - g.gap_x,
          g.rows * (g.first.h + g.gap_y) - g.gap_y};
}

// The box of cell (row, column) of a grid.
constexpr Box cell_box(const Grid &g, int row, int column = 0) {
  return {g.first.x + column * (g.first.w + g.gap_x), g.first.y + row * (g.first.h + g.gap_y),
          g.first.w, g.first.h};
}

constexpr Point centre(const Box &b) { return {b.x + b.w / 2, b.y + b.h / 2}; }

}  // namespace layout
