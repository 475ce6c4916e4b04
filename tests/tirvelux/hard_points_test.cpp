// The functions at their hard points, against references computed another way: exact
// rationals (GMP), MPFR at far higher precision, or bounds that decide the rounding.
// BETA at tiny arguments and at cancelling poles, whole arguments beyond 32 bits, the
// underflow of EXPINT, LOGINT next to its root, AVERAGE over cancelling arguments, MEDIAN
// with a NaN and the sign of a zero result.
#include <gtest/gtest.h>

#include <gmp.h>

#include <string>
#include <vector>

#include "engine.h"
#include "rational.h"
#include "result_format.h"
#include "special.h"
#include "values.h"

namespace tirvelux {
namespace {

class HardPoints : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { init_engine(); }
};

bool same(const Number &a, const Number &b) { return same_value(a, b); }

Number eval(const std::string &formula) {
  Number value;
  EXPECT_EQ(evaluate_formula(formula, value), 0) << formula;
  return value;
}

// A value and the formula's value, whole, in a failure message.
#define EXPECT_VALUE(formula, expected) EXPECT_PRED_FORMAT2(SameValue, eval(formula), expected)

// The text of the result field (the signed zeros below), and failure messages.
std::string shown(const std::string &formula, int decimals = 50, bool scientific = false) {
  Number value;
  const int32_t code = evaluate_formula(formula, value);
  if (code != 0) return error_text(code);
  return format_result(value, decimals, scientific);
}

// ---- BETA ------------------------------------------------------------------------

// Arguments so small that 1/t is beyond the exponent range: B(t, b) = 1/t + O(1) (and
// B(a, b) = (a + b) / (a b) (1 + O(a b)) for two of them) is beyond it as well. Each of
// these took MPFR's routine minutes or hours.
TEST_F(HardPoints, BetaOfArgumentsWhoseReciprocalOverflowsIsInfinite) {
  const struct {
    const char *formula;
    int sign;
  } cases[] = {
      {"beta(2^(-1073741824),1)", 1},       {"beta(1,2^(-1073741824))", 1},
      {"beta(2^(-1073741823),2)", 1},       {"beta(2^(-1073741824),0.5)", 1},
      {"beta(-2^(-1073741824),1)", -1},     {"beta(2^(-1073741824),2^(-1073741824))", 1},
      {"beta(-2^(-1073741824),-2^(-1073741823))", -1}, {"beta(3,-2^(-1073741824))", -1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.formula);
    EXPECT_VALUE(c.formula, infinity(c.sign));
  }
}

// Two arguments below 2^-1100, where MPFR's routine still answers: its value at 2000 bits.
// Down at the bottom of the range, where it does not: (a + b) / (a b) exactly, from the
// rationals of the arguments, whose distance from B is far below the rounding.
TEST_F(HardPoints, BetaOfTwoTinyArgumentsIsTheCorrectlyRoundedValue) {
  const char *const moderate[][2] = {{"2^(-1200)", "-1.5*2^(-1200)"}, {"3E-400", "7E-390"},
                                     {"-1E-350", "-1E-351"},           {"1E-340", "-1E-340*(1+2^(-600))"},
                                     {"2^(-1101)", "2^(-3000)"}};
  for (const auto &p : moderate) {
    const std::string formula = std::string("beta(") + p[0] + "," + p[1] + ")";
    SCOPED_TRACE(formula);
    mpfr_t wide;
    mpfr_init2(wide, 2000);
    mpfr_beta(wide, eval(p[0]).raw(), eval(p[1]).raw(), MPFR_RNDN);
    Number expected;
    mpfr_set(expected.raw(), wide, MPFR_RNDN);
    mpfr_clear(wide);
    EXPECT_TRUE(same(eval(formula), expected)) << shown(formula, 20, true);
  }
  // At 2^-1073741800 the rationals are too long to form: scale both by 2^k, which
  // scales (a + b) / (a b) by 2^-k exactly.
  const char *const deep[][2] = {{"2^(-1073741800)", "-1.5*2^(-1073741800)"},
                                 {"3*2^(-1073741800)", "-(2^(-1073741800))*(3+2^(-600))"}};
  for (const auto &p : deep) {
    const std::string formula = std::string("beta(") + p[0] + "," + p[1] + ")";
    SCOPED_TRACE(formula);
    Number a = eval(p[0]), b = eval(p[1]);
    constexpr long k = 1073741800;
    mpfr_mul_2si(a.raw(), a.raw(), k, MPFR_RNDN);
    mpfr_mul_2si(b.raw(), b.raw(), k, MPFR_RNDN);
    Rational qa(a), qb(b), sum, product;
    mpq_add(sum.get(), qa.get(), qb.get());
    mpq_mul(product.get(), qa.get(), qb.get());
    mpq_div(sum.get(), sum.get(), product.get());
    mpfr_t wide;
    mpfr_init2(wide, 2000);
    mpfr_set_q(wide, sum.get(), MPFR_RNDN);
    mpfr_mul_2si(wide, wide, k, MPFR_RNDN);
    Number expected;
    mpfr_set(expected.raw(), wide, MPFR_RNDN);
    mpfr_clear(wide);
    EXPECT_TRUE(same(eval(formula), expected)) << shown(formula, 20, true);
  }
  EXPECT_VALUE("beta(2^(-1073741824),-2^(-1073741824))", Number(0));  // gamma(0) in the denominator
}

// B(-n, m) for whole 1 <= m <= n: gamma has poles at -n and -n + m, and the value is the
// removable singularity (m - 1)! / ((-n) (-n + 1) ... (-n + m - 1)), so B(-n, n) = (-1)^n / n.
Number beta_at_poles_exactly(const char *n_text, unsigned long m) {
  mpz_t n, top, bottom, term;
  mpz_inits(n, top, bottom, term, nullptr);
  Number nn = eval(n_text);
  mpfr_get_z(n, nn.raw(), MPFR_RNDN);  // exact: a whole number
  mpz_fac_ui(top, m - 1);
  mpz_set_ui(bottom, 1);
  for (unsigned long i = 0; i < m; ++i) {
    mpz_sub_ui(term, n, i);
    mpz_neg(term, term);  // -n + i
    mpz_mul(bottom, bottom, term);
  }
  Rational q;
  mpq_set_num(q.get(), top);
  mpq_set_den(q.get(), bottom);
  mpq_canonicalize(q.get());
  mpz_clears(n, top, bottom, term, nullptr);
  return q.rounded();
}

TEST_F(HardPoints, BetaAtCancellingPolesIsTheRemovableSingularity) {
  const struct {
    const char *n;
    unsigned long m;
  } cases[] = {{"1", 1},   {"3", 3},     {"5", 5},       {"9", 9},   {"2", 1},       {"3", 2},
               {"10", 3},  {"10", 10},   {"100", 37},    {"1000", 999}, {"2^70", 3}, {"2^700", 2},
               {"2^700+1", 5}, {"10^30", 1}};
  for (const auto &c : cases) {
    const Number expected = beta_at_poles_exactly(c.n, c.m);
    for (bool swap : {false, true}) {
      const std::string a = std::string("-(") + c.n + ")", b = std::to_string(c.m);
      const std::string formula = "beta(" + (swap ? b + "," + a : a + "," + b) + ")";
      SCOPED_TRACE(formula);
      EXPECT_TRUE(same(eval(formula), expected)) << shown(formula, 30, true);
    }
  }
  EXPECT_VALUE("beta(-1,1)", Number(-1));
  EXPECT_VALUE("beta(-4,4)", Number(0.25));
  // Poles that do not cancel keep MPFR's values.
  EXPECT_VALUE("beta(-2,3)", nan_value());
  EXPECT_VALUE("beta(-1,-1)", nan_value());
}

// ---- Whole arguments beyond 32 bits ------------------------------------------------------

// C(n, k) of the whole parts, exactly from GMP (mpz_bin_ui takes negative n too).
Number binomial_exactly(const char *n_text, unsigned long k) {
  mpz_t n, c;
  mpz_inits(n, c, nullptr);
  Number nn = floor(eval(n_text));
  mpfr_get_z(n, nn.raw(), MPFR_RNDN);
  mpz_bin_ui(c, n, k);
  Number r;
  mpfr_set_z(r.raw(), c, MPFR_RNDN);
  mpz_clears(n, c, nullptr);
  return r;
}

TEST_F(HardPoints, BinomialTakesTheWholeNumbersWritten) {
  const struct {
    const char *n;
    const char *k;  // its value, as text, and as a machine integer below
    unsigned long kk;
  } cases[] = {{"1e10", "2", 2},
               {"2^40+1", "5", 5},
               {"-1e10", "3", 3},
               {"1e30", "3", 3},
               {"2^100", "7", 7},
               {"2^64+3", "20", 20},
               {"-2^70", "2", 2},
               {"2^62", "3", 3},
               {"2^70", "20000", 20000},
               {"3.5E+15", "9999", 9999},
               {"10^20", "10^20-4", 4},     // C(n, n - 4) = C(n, 4)
               {"-5", "2^40", 0},           // (-1)^k C(k + 4, k) = C(k + 4, 4), k even
               {"2^63+0.5", "2", 2}};
  for (const auto &c : cases) {
    const std::string formula = std::string("binomial(") + c.n + "," + c.k + ")";
    SCOPED_TRACE(formula);
    Number expected;
    if (std::string(c.n) == "-5") {
      mpz_t top, r;
      mpz_inits(top, r, nullptr);
      mpz_ui_pow_ui(top, 2, 40);
      mpz_add_ui(top, top, 4);
      mpz_bin_ui(r, top, 4);
      mpfr_set_z(expected.raw(), r, MPFR_RNDN);
      mpz_clears(top, r, nullptr);
    } else {
      expected = binomial_exactly(c.n, c.kk);
    }
    EXPECT_TRUE(same(eval(formula), expected)) << shown(formula, 30, true);
  }
  EXPECT_VALUE("binomial(1e10,2)", Number("49999999995000000000"));
  // C(n, k) >= (n / k)^k, beyond the exponent range.
  EXPECT_VALUE("binomial(3*2^62,2^62)", infinity(1));
  EXPECT_VALUE("binomial(-(2^100),2^60+1)", infinity(-1));
  EXPECT_VALUE("binomial(2^1000,2^999)", infinity(1));
  EXPECT_VALUE("binomial(1/0,2)", nan_value());  // no whole number
}

TEST_F(HardPoints, FactorialTakesTheWholeNumberWritten) {
  // n! >= (n / e)^n: beyond the exponent range from 2^31 on; NaN below 0.
  for (const char *f : {"fact(2^31)", "fact(1e10)", "fact(2^31-0.5)", "fact(10^100)", "fact(1/0)"}) {
    SCOPED_TRACE(f);
    EXPECT_VALUE(f, infinity(1));
  }
  for (const char *f : {"fact(-1e10)", "fact(-(2^31)-1)", "fact(-1)"}) {
    SCOPED_TRACE(f);
    EXPECT_VALUE(f, nan_value());
  }
  // 2^31 - 1 and 3 * 10^7 by gamma(n + 1); 12.5 rounds to 12, ties to even.
  EXPECT_VALUE("fact(2147483647)", infinity(1));  // gamma(2^31), beyond the range too
  EXPECT_TRUE(same(eval("fact(12.5)"), Number(479001600)));
}

// The order is the whole part written, not a 32-bit stand-in: the value of the Bessel
// layer at that order, which differs from its neighbour's, and the oracle's digits.
TEST_F(HardPoints, BesselOrdersBeyond32BitsAreTakenAsWritten) {
  const struct {
    const char *formula;
    bool second_kind;
    long order;
    const char *x;
  } cases[] = {{"besselj(1e10,1e10)", false, 10000000000L, "1e10"},
               {"besselj(2147483648,1e10)", false, 2147483648L, "1e10"},
               {"besselj(2147483648.7,1e10)", false, 2147483648L, "1e10"},
               {"bessely(3000000000,1e10)", true, 3000000000L, "1e10"},
               {"besselj(-4294967297,2e10)", false, -4294967297L, "2e10"},
               {"bessely(2^34,1e6)", true, 1L << 34, "1e6"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.formula);
    const Number x(c.x);
    const Number at = c.second_kind ? bessel_y(c.order, x) : bessel_j(c.order, x);
    const Number clamped = c.second_kind ? bessel_y(2147483647L, x) : bessel_j(2147483647L, x);
    EXPECT_TRUE(same(eval(c.formula), at));
    if (!at.is_inf()) {
      EXPECT_FALSE(same(at, clamped));
    }
  }
  EXPECT_LE(abs(eval("besselj(1e10,1e10)") - Number("2.0762166543E-04")), Number("5E-15"));
  EXPECT_VALUE("bessely(2^34,1e6)", infinity(-1));
  EXPECT_VALUE("besselj(2^34+1,1)", nan_value());  // beyond the orders the methods plan for
}

// ---- EXPINT and LOGINT -------------------------------------------------------------

// For x >= 2^30, |Ei(-x)| < e^-x / x < 2^-1549000000, far below half the smallest
// positive number: the underflow to zero. Just inside the range, the asymptotic series
// e^-x / x * sum (-1)^k k! / x^k at 1500 bits (100 terms, the last below 2^-1100
// for these x) is the reference.
TEST_F(HardPoints, ExpintUnderflowsToZeroForLargeNegativeArguments) {
  for (const char *f : {"expint(-1e20)", "expint(-3.2E+18)", "expint(-(2^30))", "expint(-1e10)",
                        "expint(-1.07E+9)", "expint(-1/0)"}) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(eval(f).is_zero());
  }
  for (const char *x : {"7.4E+8", "7.44E+8", "1E+6"}) {
    SCOPED_TRACE(x);
    mpfr_t sum, term, e, xx;
    mpfr_inits2(1500, sum, term, e, xx, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_str(xx, x, 10, MPFR_RNDN);
    mpfr_set_ui(sum, 0, MPFR_RNDN);
    mpfr_set_ui(term, 1, MPFR_RNDN);
    for (unsigned long k = 0; k < 100; ++k) {
      mpfr_add(sum, sum, term, MPFR_RNDN);
      mpfr_mul_si(term, term, -static_cast<long>(k + 1), MPFR_RNDN);
      mpfr_div(term, term, xx, MPFR_RNDN);
    }
    mpfr_neg(e, xx, MPFR_RNDN);
    mpfr_exp(e, e, MPFR_RNDN);
    mpfr_div(e, e, xx, MPFR_RNDN);
    mpfr_mul(sum, sum, e, MPFR_RNDN);
    mpfr_neg(sum, sum, MPFR_RNDN);
    Number expected;
    mpfr_set(expected.raw(), sum, MPFR_RNDN);
    mpfr_clears(sum, term, e, xx, static_cast<mpfr_ptr>(nullptr));
    EXPECT_TRUE(same(eval(std::string("expint(-") + x + ")"), expected));
  }
}

// li(x) = Ei(log x) with both calls at 3000 bits, rounded once to 666 bits.
Number logint_far_wider(const Number &x) {
  mpfr_t l;
  mpfr_init2(l, 3000);
  mpfr_log(l, x.raw(), MPFR_RNDN);
  mpfr_eint(l, l, MPFR_RNDN);
  Number r;
  mpfr_set(r.raw(), l, MPFR_RNDN);
  mpfr_clear(l);
  return r;
}

// The root of li, 1.4513692348833810502839684858920274494930322836480158..., by Newton's
// steps x - li(x) log x at 3000 bits, rounded to the nearest Number.
Number root_of_logint() {
  mpfr_t x, l, e;
  mpfr_inits2(3000, x, l, e, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_str(x, "1.45136923488338105028396848589202744949303228364801586", 10, MPFR_RNDN);
  for (int i = 0; i < 8; ++i) {
    mpfr_log(l, x, MPFR_RNDN);
    mpfr_eint(e, l, MPFR_RNDN);
    mpfr_mul(e, e, l, MPFR_RNDN);
    mpfr_sub(x, x, e, MPFR_RNDN);
  }
  Number r;
  mpfr_set(r.raw(), x, MPFR_RNDN);
  mpfr_clears(x, l, e, static_cast<mpfr_ptr>(nullptr));
  return r;
}

TEST_F(HardPoints, LogintIsCorrectlyRoundedNextToItsRoot) {
  const Number root = root_of_logint();
  std::vector<Number> points = {root};
  Number below = root, above = root;
  for (int i = 0; i < 3; ++i) {
    mpfr_nextbelow(below.raw());
    mpfr_nextabove(above.raw());
    points.push_back(below);
    points.push_back(above);
  }
  for (const char *x : {"2", "10", "0.5", "1e10", "1+2^(-100)", "1-2^(-100)", "2^1000000", "1e-300",
                        "1.4513692348833810502839684858920274494930322836480158", "1.5", "1.45"})
    points.push_back(eval(x));
  for (const Number &x : points) {
    SCOPED_TRACE(format_number(x, "%.60E"));
    EXPECT_TRUE(same(logint(x), logint_far_wider(x))) << format_number(logint(x), "%.30E");
  }
  // The oracle's 50 digits at the Number nearest to the root.
  EXPECT_EQ(format_number(logint(root), "%.55E").substr(0, 52),
            "-5.7968447232776544795983746832784174089742573496758");
  EXPECT_VALUE("logint(0)", Number(0));
  EXPECT_VALUE("logint(1)", infinity(-1));
  EXPECT_VALUE("logint(-1)", nan_value());
}

// ---- Statistics ----------------------------------------------------------------------

// The exact mean of the arguments' values, rounded once.
Number mean_exactly(const std::vector<Number> &x) {
  Rational sum, n;
  for (const Number &v : x) {
    Rational q(v);
    mpq_add(sum.get(), sum.get(), q.get());
  }
  mpq_set_si(n.get(), static_cast<long>(x.size()), 1);
  mpq_div(sum.get(), sum.get(), n.get());
  return sum.rounded();
}

TEST_F(HardPoints, AverageIsTheCorrectlyRoundedMean) {
  const std::vector<std::vector<const char *>> lists = {
      {"1e300", "1", "-1e300"},
      {"1e200", "1e-200", "-1e200"},
      {"1", "2^(-700)", "-1", "3"},
      {"2^600", "1/3", "-(2^600)", "1/7", "-1/3"},
      {"1", "2^(-666)"},
      {"1", "3*2^(-667)", "2^(-700)"},
      {"10^100", "-10^100+1", "1e-100", "7"},
      {"1/3", "1/3", "1/3"},
      {"2^1000000", "2^1000000", "-(2^1000000)", "1"},
  };
  for (const auto &list : lists) {
    std::string args;
    std::vector<Number> values;
    for (const char *a : list) {
      args += (args.empty() ? "" : ",") + std::string(a);
      values.push_back(eval(a));
    }
    const std::string formula = "average(" + args + ")";
    SCOPED_TRACE(formula);
    EXPECT_TRUE(same(eval(formula), mean_exactly(values))) << shown(formula, 30, true);
  }
  EXPECT_VALUE("average(1e300,1,-1e300)", Number(1) / Number(3));
}

TEST_F(HardPoints, MedianWithANanArgumentIsNan) {
  for (const char *f : {"median(0/0,1,2)", "median(3,0/0,1)", "median(1,2,0/0)", "median(0/0)",
                        "median(1,0/0)", "median(0/0,5,1,2)"}) {
    SCOPED_TRACE(f);
    EXPECT_VALUE(f, nan_value());
  }
  std::string many = "median(0/0";
  for (int i = 0; i < 1200; ++i) many += "," + std::to_string(i);
  EXPECT_VALUE(many + ")", nan_value());
}

// ---- Signed zeros ------------------------------------------------------------------------

// A result equal to zero shows as zero, whatever its sign bit; a negative value that
// rounds to zero at the decimals shown keeps its minus sign.
TEST_F(HardPoints, AZeroResultShowsAsZero) {
  for (const char *f : {"-0", "int(-0)", "0*(-1)", "besselj(3,-0)", "besselj(-3,0)", "logint(0)",
                        "-(1-1)", "sin(-0)", "expint(-1e20)"}) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(eval(f).is_zero());
    EXPECT_EQ(shown(f), " 0.");
    EXPECT_EQ(shown(f, 0), " 0");
    EXPECT_EQ(shown(f, 10, true), " 0E+00");
  }
  EXPECT_EQ(shown("-1/10^60"), "-0.");
  EXPECT_EQ(shown("-0.4", 0), "-0");
}

}  // namespace
}  // namespace tirvelux
