// How the engine's tests compare results: as Number values, every bit of them, not as
// the text of the result format (its own tests and the window's look at the text).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "number.h"

namespace tirvelux {

// A NaN equals a NaN; other values compare as MPFR compares them (-0 equals 0).
inline bool same_value(const Number &a, const Number &b) {
  return (a.is_nan() && b.is_nan()) || mpfr_equal_p(a.raw(), b.raw()) != 0;
}

// For EXPECT_PRED_FORMAT2(SameValue, got, expected): a failure shows both values whole.
inline ::testing::AssertionResult SameValue(const char *got_text, const char *expected_text, const Number &got,
                                            const Number &expected) {
  if (same_value(got, expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got_text << " is " << format_number(got, "%.70e") << ", "
                                       << expected_text << " is " << format_number(expected, "%.70e");
}

inline Number infinity(int sign) {
  Number r;
  mpfr_set_inf(r.raw(), sign);
  return r;
}

inline Number nan_value() {
  Number r;
  r.set_nan();
  return r;
}

}  // namespace tirvelux
