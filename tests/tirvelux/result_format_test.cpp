// The result format: decimals, trailing zeros, the sign column, scientific notation and
// its automatic switch at 10^201, infinities and NaN.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
      {"-0", 50, false, " 0.", false},        // zero, whatever its sign bit
      {"-0", 2, true, " 0E+00", true},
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

// The rule as first written: a full 666-bit log10 of every value.
bool needs_scientific_by_log10(const Number &value) {
  return (floor(log10(abs(value))) > Number(kMaxDigits)) != 0;
}

// The scientific text as first written: formatted, then formatted again with the number
// of decimals that its trailing zeros leave.
std::string scientific_by_reformatting(const Number &value, int decimals) {
  const auto pattern = [](int d) { return "%200." + std::to_string(d) + "E"; };
  const std::string s = format_number(value, pattern(decimals));
  const size_t e = s.find('E');
  std::string mantissa = e == std::string::npos ? std::string() : s.substr(0, e);
  mantissa.erase(mantissa.find_last_not_of('0') + 1);
  const size_t point = mantissa.find('.');
  const int m = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  return format_number(value, pattern(m));
}

Number next_toward(const Number &v, int steps) {
  Number r(v);
  for (int i = 0; i < steps; ++i) mpfr_nextabove(r.raw());
  for (int i = 0; i > steps; --i) mpfr_nextbelow(r.raw());
  return r;
}

// Values around the switch at 10^201 and the powers of two beside it, each a few ulps
// either way, both signs, and ordinary values of every size.
std::vector<Number> grid() {
  std::vector<Number> centres;
  for (int k = 195; k <= 207; ++k) centres.push_back(exp10(Number(k)));
  for (int k = 660; k <= 675; ++k) centres.push_back(Number(2) ^ Number(k));
  for (int k = -320; k <= 320; k += 29) centres.push_back(exp10(Number(k)) / Number(7));
  centres.push_back(exp10(Number(201)) * (Number(1) - (Number(2) ^ Number(-600))));
  std::vector<Number> all;
  for (const Number &c : centres) {
    for (int steps = -3; steps <= 3; ++steps) {
      all.push_back(next_toward(c, steps));
      all.push_back(-next_toward(c, steps));
    }
  }
  Number nan;
  nan.set_nan();
  all.push_back(nan);
  all.push_back(Number(0));
  all.push_back(Number(1) / Number(0));
  all.push_back(Number(-1) / Number(0));
  return all;
}

TEST_F(ResultFormat, SwitchFromTheExponentMatchesTheLogarithm) {
  for (const Number &v : grid()) {
    SCOPED_TRACE(to_text(v));
    EXPECT_EQ(needs_scientific(v), needs_scientific_by_log10(v));
  }
  EXPECT_TRUE(needs_scientific(exp10(Number(201))));
  // Just below 10^201 the rounded log10 is 201 already: the logarithm decides there.
  EXPECT_TRUE(needs_scientific(next_toward(exp10(Number(201)), -1)));
  EXPECT_FALSE(needs_scientific(exp10(Number(201)) * Number("0.999999")));
  EXPECT_FALSE(needs_scientific(Number(2) ^ Number(667)));
  EXPECT_TRUE(needs_scientific(Number(2) ^ Number(668)));
}

TEST_F(ResultFormat, ScientificTextIsFormattedOnceWithTheSameDigits) {
  for (const Number &v : grid()) {
    for (int decimals : {0, 1, 2, 5, 17, 50, 100}) {
      SCOPED_TRACE(to_text(v) + " with " + std::to_string(decimals));
      bool scientific = true;
      EXPECT_EQ(format_result(v, decimals, scientific), scientific_by_reformatting(v, decimals));
    }
  }
  const char *carries[] = {"9.9996", "0.099999", "-9.5", "1.05"};
  for (const char *c : carries) {
    for (int decimals : {0, 1, 3}) {
      SCOPED_TRACE(std::string(c) + " with " + std::to_string(decimals));
      bool scientific = true;
      EXPECT_EQ(format_result(Number(c), decimals, scientific),
                scientific_by_reformatting(Number(c), decimals));
    }
  }
}

// What the result field shows, typed or pasted back as a formula, is the value shown.
TEST_F(ResultFormat, EveryShownResultReadsBackAsItsText) {
  std::vector<Number> values = grid();
  for (const char *f : {"1/3", "-2/3", "pi", "e*10^7", "12345.678", "-0.0001234", "2^600",
                        "1E-5", "-1/0*0", "10^200*7/3", "-(10^201)", "1.2345E+07"}) {
    Number v;
    ASSERT_EQ(evaluate_formula(f, v), 0) << f;
    values.push_back(v);
  }
  for (const Number &v : values) {
    if (v.is_nan() || v.is_inf()) continue;
    for (bool sci : {false, true}) {
      for (int decimals : {0, 1, 2, 10, 50, 100}) {
        bool scientific = sci;
        const std::string shown = format_result(v, decimals, scientific);
        SCOPED_TRACE(shown);
        Number back;
        size_t stop = 0;
        ASSERT_EQ(evaluate_formula(shown, back, &stop), 0);
        EXPECT_EQ(stop, shown.size());
        // The shown text is the value rounded to its digits: read back, it is that
        // decimal number rounded to 666 bits, and it shows the same text again; a
        // negative value shown as "-0..." reads back as zero, shown as zero is.
        EXPECT_TRUE(mpfr_equal_p(back.raw(), Number(shown).raw()));
        bool again = sci;
        std::string expected = shown;
        if (back.is_zero()) expected[0] = ' ';
        EXPECT_EQ(format_result(back, decimals, again), expected);
      }
    }
  }
}

}  // namespace
}  // namespace tirvelux
