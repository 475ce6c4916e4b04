// The result format of the calculator, shared by the window and tirvelux-eval.
#pragma once

#include <string>

#include "number.h"

namespace tirvelux {

constexpr int kMaxDigits = 200;                // max_digits: field width of the templates
constexpr int kMaxDecimals = kMaxDigits / 2;   // the decimals spinner's maximum
constexpr int kDefaultDecimals = kMaxDigits / 4;

// True when floor(log10(|value|)) > kMaxDigits, that is |value| >= 10^201, and for
// infinities; never for 0 or NaN.
bool needs_scientific(const Number &value);

// The text of the result field for `value` shown with at most `decimals` decimals
// (clamped to 0..kMaxDecimals), trailing zeros removed, with the sign column ("-" or
// one space in front). `scientific` is the state of "Sci.": read, and set to true when
// the value is large enough to switch to scientific notation by itself.
std::string format_result(const Number &value, int decimals, bool &scientific);

}  // namespace tirvelux
