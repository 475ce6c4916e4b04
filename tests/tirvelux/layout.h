// Where the calculator's controls are, in pixels from its window's top-left
// corner: the centres the end-to-end tests click.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace layout {

// A plain aggregate in x, y order, so the brace initialisers below fill it without a constructor.
// Swapped values would still compile and would just aim the click elsewhere.
struct Point {
  int x, y;
};

constexpr Point kFormula{440, 52};
constexpr Point kFormulaTarget{707, 52};
constexpr Point kSpinnerInput{285, 82};
constexpr Point kSpinnerUp{314, 75};
constexpr Point kSpinnerDown{314, 90};
constexpr Point kSci{345, 82};
constexpr Point kEvaluate{445, 82};
constexpr Point kClear{555, 82};
constexpr Point kCopy{665, 82};

// Rows count from 0 and lie 30 pixels apart: variable_field(2) is {95, 112}. variable_target uses
// the same y, so one index addresses one row in both.
inline Point variable_field(int i) { return {95, 52 + 30 * i}; }
inline Point variable_target(int i) { return {167, 52 + 30 * i}; }

// The function palette, column by column.
inline const std::vector<std::string> &function_captions() {
  // The order is part of the layout. palette_buttons puts entry k in column k / 8, row k % 8, so
  // each source line here is one palette column from top to bottom.
  static const std::vector<std::string> names = {
      "abs",     "sgn",   "int",     "sqrt",    "exp",     "log",    "10^",      "log10",
      "sin",     "cos",   "tan",     "asin",    "acos",    "atan",   "atan2",    "hypot",
      "sinh",    "cosh",  "tanh",    "asinh",   "acosh",   "atanh",  "deg",      "rad",
      "Average", "StDev", "StDevP",  "Median",  "Fact",    "Binomial", "Gamma",  "LnGamma",
      "Psi",     "Beta",  "Erf",     "BesselJ", "BesselY", "ExpInt", "LogInt",   "Zeta"};
  return names;
}

// Centre of every palette button, by caption.
inline const std::map<std::string, Point> &palette_buttons() {
  // The lambda runs on the first call; later calls return a reference to the same map.
  static const std::map<std::string, Point> buttons = [] {
    std::map<std::string, Point> m;
    const char *digits[3][3] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}};
    // "5" has r = 1 and c = 1, which gives {95, 257}.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) m[digits[r][c]] = {55 + 40 * c, 227 + 30 * r};
    const char *extra[2][2] = {{"0", "."}, {"(", ")"}};
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 2; ++c) m[extra[r][c]] = {65 + 60 * c, 317 + 30 * r};
    const char *operators[] = {"+", "-", "*", "/", "^"};
    for (int r = 0; r < 5; ++r) m[operators[r]] = {225, 227 + 30 * r};
    const std::vector<std::string> &functions = function_captions();
    // The bound 40 must match the length of function_captions. Entry 10, "tan", falls in column 1,
    // row 2: {422, 287}.
    for (int k = 0; k < 40; ++k) m[functions[k]] = {337 + 85 * (k / 8), 227 + 30 * (k % 8)};
    const char *constants[] = {"e", "p", "c", "h", "k", "R", "N", "G", "D"};
    for (int k = 0; k < 9; ++k) m[constants[k]] = {50 + 26 * k, 437};
    return m;
  }();
  return buttons;
}

}  // namespace layout
