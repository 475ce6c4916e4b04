// The result format: decimals, trailing zeros, the sign column, scientific notation and
// its automatic switch at 10^201, infinities and NaN.
#include <gtest/gtest.h>

#include <string>

#include "engine.h"
#include "result_format.h"

namespace tirvelux {
namespace {

class ResultFormat : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { init_engine(); }
};

struct Case {
  const char *formula;
  int decimals;
  bool scientific;  // "Sci." before formatting
  const char *text;
  bool scientific_after;
};

TEST_F(ResultFormat, FixedAndScientificTexts) {
  const Case cases[] = {
      {"2", 50, false, " 2.", false},
      {"-1.5", 50, false, "-1.5", false},
      {"1/3", 50, false, " 0.33333333333333333333333333333333333333333333333333", false},
      {"2/3", 50, false, " 0.66666666666666666666666666666666666666666666666667", false},
      {"2/3", 0, false, " 1", false},
      {"100", 0, false, " 100", false},
      {"100", 2, false, " 100.", false},
      {"0", 50, false, " 0.", false},
      {"0", 0, false, " 0", false},
      {"-0", 50, false, "-0.", false},
      {"1/10^60", 50, false, " 0.", false},   // below half a unit of the last decimal
      {"-1/10^60", 50, false, "-0.", false},
      {"12345", 50, true, " 1.2345E+04", true},
      {"12345", 2, true, " 1.23E+04", true},
      {"12345", 0, true, " 1E+04", true},
      {"-12345", 3, true, "-1.234E+04", true},  // the tie 1.2345 goes to even
      {"0", 50, true, " 0E+00", true},
      {"10", 50, true, " 1E+01", true},
      {"9.999", 2, true, " 1E+01", true},      // the carry leaves no significant decimal
      {"1/3", 5, true, " 3.33333E-01", true},
      {"-1/7*10^(-300)", 4, true, "-1.4286E-301", true},
      {"1/0", 50, false, " INF", true},         // an infinity always switches
      {"-1/0", 50, false, "-INF", true},
      {"0/0", 50, false, " NAN", false},        // NaN never switches
      {"0/0", 50, true, " NAN", true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.formula) + " with " + std::to_string(c.decimals));
    Number value;
    ASSERT_EQ(evaluate_formula(c.formula, value), 0);
    bool scientific = c.scientific;
    EXPECT_EQ(format_result(value, c.decimals, scientific), c.text);
    EXPECT_EQ(scientific, c.scientific_after);
  }
}

TEST_F(ResultFormat, AutomaticSwitchAtTenToThe201) {
  Number value;
  bool scientific = false;
  ASSERT_EQ(evaluate_formula("10^200", value), 0);
  EXPECT_EQ(format_result(value, 2, scientific), " 1" + std::string(200, '0') + ".");
  EXPECT_FALSE(scientific);
  ASSERT_EQ(evaluate_formula("10^201*0.999999", value), 0);  // still below 10^201
  format_result(value, 2, scientific);
  EXPECT_FALSE(scientific);
  ASSERT_EQ(evaluate_formula("10^201", value), 0);
  EXPECT_EQ(format_result(value, 50, scientific), " 1E+201");
  EXPECT_TRUE(scientific);
  // The caller keeps the state: later small results stay scientific until it clears it.
  ASSERT_EQ(evaluate_formula("2", value), 0);
  EXPECT_EQ(format_result(value, 50, scientific), " 2E+00");
  ASSERT_EQ(evaluate_formula("-3*10^250", value), 0);
  scientific = false;
  EXPECT_EQ(format_result(value, 50, scientific), "-3E+250");
  EXPECT_TRUE(scientific);
  EXPECT_TRUE(needs_scientific(Number(1) / Number(0)));
  EXPECT_FALSE(needs_scientific(Number(0)));
  Number nan;
  nan.set_nan();
  EXPECT_FALSE(needs_scientific(nan));
}

TEST_F(ResultFormat, HundredDecimalsAndTheClamp) {
  Number value;
  ASSERT_EQ(evaluate_formula("SQRT(2)", value), 0);
  bool scientific = false;
  const std::string hundred =
      " 1.4142135623730950488016887242096980785696718753769480731766797379907324784621070388503875343276415727";
  EXPECT_EQ(format_result(value, 100, scientific), hundred);
  EXPECT_EQ(format_result(value, 150, scientific), hundred);  // at most 100 decimals
  EXPECT_EQ(format_result(value, -3, scientific), " 1");
  scientific = true;
  EXPECT_EQ(format_result(value, 100, scientific),
            " 1.4142135623730950488016887242096980785696718753769480731766797379907324784621070388503875343276415727E+00");
}

TEST_F(ResultFormat, LargeFixedValuesKeepEveryDigit) {
  Number value;
  ASSERT_EQ(evaluate_formula("2^600", value), 0);  // 181 digits, exact in 666 bits
  bool scientific = false;
  EXPECT_EQ(format_result(value, 10, scientific),
            " 4149515568880992958512407863691161151012446232242436899995657329690652811412908146399707048947103794288197886611300789182395151075411775307886874834113963687061181803401509523685376.");
  EXPECT_FALSE(scientific);
}

}  // namespace
}  // namespace tirvelux
