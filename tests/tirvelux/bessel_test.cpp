// Bessel functions of integer order: every method against MPFR's correctly rounded
// routines where those answer in reasonable time, the methods against each other, and
// values for large orders and arguments.
#include <gtest/gtest.h>

#include <string>

#include "special.h"

namespace tirvelux {
namespace {

bool same(const Number &a, const Number &b) { return mpfr_equal_p(a.raw(), b.raw()) != 0; }

bool agrees(const Number &v, const Number &r, int digits) {
  const Number tolerance = exp10(Number(-digits)) * abs(r);
  return (abs(v - r) <= tolerance) != 0 && !v.is_nan();
}

const char *method_name(BesselMethod m) {
  switch (m) {
    case BesselMethod::kAuto: return "auto";
    case BesselMethod::kLibrary: return "library";
    case BesselMethod::kSeries: return "series";
    case BesselMethod::kForward: return "forward";
    case BesselMethod::kMiller: return "miller";
    case BesselMethod::kHankel: return "hankel";
    case BesselMethod::kFiniteSum: return "finite sum";
    case BesselMethod::kDebye: return "Debye";
    case BesselMethod::kDebyeShifted: return "Debye and recurrence";
  }
  return "?";
}

struct MethodCase {
  bool second_kind;
  long n;
  const char *x;
  BesselMethod method;
};

class BesselMethods : public ::testing::TestWithParam<MethodCase> {};

TEST_P(BesselMethods, GiveTheCorrectlyRoundedValueOfTheLibrary) {
  const MethodCase &c = GetParam();
  SCOPED_TRACE(std::string(c.second_kind ? "Y" : "J") + "(" + std::to_string(c.n) + ", " + c.x +
               ") by " + method_name(c.method));
  const Number x(c.x);
  const Number got = c.second_kind ? bessel_y(c.n, x, c.method) : bessel_j(c.n, x, c.method);
  const Number expected = c.second_kind ? bessel_yn(c.n, x) : bessel_jn(c.n, x);
  ASSERT_FALSE(got.is_nan()) << "method does not apply";
  EXPECT_TRUE(same(got, expected)) << format_number(got, "%200.70E") << "\n"
                                   << format_number(expected, "%200.70E");
}

const MethodCase kMethodCases[] = {
    {false, 200, "50", BesselMethod::kSeries},
    {false, 2000, "10", BesselMethod::kSeries},
    {false, 5000, "300", BesselMethod::kSeries},
    {false, 100000, "2000", BesselMethod::kSeries},
    {false, 1000000, "1.5", BesselMethod::kSeries},
    {false, 3, "0.001", BesselMethod::kSeries},
    {false, 100, "1000", BesselMethod::kForward},
    {false, 500, "2000.5", BesselMethod::kForward},
    {false, 2, "700", BesselMethod::kForward},
    {false, 1000, "1000", BesselMethod::kMiller},
    {false, 2000, "1500", BesselMethod::kMiller},
    {false, 200, "50", BesselMethod::kMiller},
    {false, 100, "1000", BesselMethod::kMiller},
    {false, 7, "0.25", BesselMethod::kMiller},
    {false, 100, "20000", BesselMethod::kHankel},
    {false, 300, "90000", BesselMethod::kHankel},
    {false, 1000, "1000000", BesselMethod::kHankel},
    {false, 5, "1000.75", BesselMethod::kHankel},
    {true, 100, "1000", BesselMethod::kForward},
    {true, 1000, "100", BesselMethod::kForward},
    {true, 50, "3.5", BesselMethod::kForward},
    {true, 100, "20000", BesselMethod::kHankel},
    {true, 300, "90000", BesselMethod::kHankel},
    {true, 5, "1000.75", BesselMethod::kHankel},
    {true, 1000, "100", BesselMethod::kFiniteSum},
    {true, 400, "50", BesselMethod::kFiniteSum},
    {true, 1000, "1", BesselMethod::kFiniteSum},
    {true, 30, "0.001", BesselMethod::kFiniteSum},
    {false, 20000, "1000", BesselMethod::kDebye},
    {false, 50000, "900.5", BesselMethod::kDebye},
    {false, 30000, "700", BesselMethod::kDebye},
    {false, 10000, "9990.5", BesselMethod::kDebyeShifted},
    {false, 10000, "9000", BesselMethod::kDebyeShifted},
};

INSTANTIATE_TEST_SUITE_P(Table, BesselMethods, ::testing::ValuesIn(kMethodCases));

TEST(BesselMethods, AgreeWithEachOtherWhereTheLibraryIsTooSlow) {
  struct Pair {
    bool second_kind;
    long n;
    const char *x;
    BesselMethod a, b;
  };
  const Pair pairs[] = {
      {false, 10000, "30000", BesselMethod::kForward, BesselMethod::kMiller},
      {false, 3000, "100000", BesselMethod::kForward, BesselMethod::kHankel},
      {false, 20000, "2500", BesselMethod::kSeries, BesselMethod::kMiller},
      {true, 1000, "1000000", BesselMethod::kForward, BesselMethod::kHankel},
      {true, 5000, "3000", BesselMethod::kForward, BesselMethod::kFiniteSum},
      {false, 20000, "5000", BesselMethod::kDebye, BesselMethod::kMiller},
      {false, 20000, "60000", BesselMethod::kDebye, BesselMethod::kForward},
      {true, 20000, "10000", BesselMethod::kDebye, BesselMethod::kForward},
      {true, 20000, "40000", BesselMethod::kDebye, BesselMethod::kForward},
      {false, 20000, "19950", BesselMethod::kDebyeShifted, BesselMethod::kMiller},
      {false, 20000, "20050", BesselMethod::kDebyeShifted, BesselMethod::kForward},
      {true, 20000, "20000", BesselMethod::kDebyeShifted, BesselMethod::kForward},
      {true, 20000, "19000.5", BesselMethod::kDebyeShifted, BesselMethod::kForward},
      {false, 40000, "40000", BesselMethod::kDebyeShifted, BesselMethod::kForward},
      {false, 40000, "40100.5", BesselMethod::kDebyeShifted, BesselMethod::kForward},
  };
  for (const Pair &p : pairs) {
    SCOPED_TRACE(std::string(p.second_kind ? "Y" : "J") + "(" + std::to_string(p.n) + ", " + p.x + ")");
    const Number x(p.x);
    const Number a = p.second_kind ? bessel_y(p.n, x, p.a) : bessel_j(p.n, x, p.a);
    const Number b = p.second_kind ? bessel_y(p.n, x, p.b) : bessel_j(p.n, x, p.b);
    ASSERT_FALSE(a.is_nan());
    ASSERT_FALSE(b.is_nan());
    EXPECT_TRUE(same(a, b)) << format_number(a, "%200.70E") << "\n" << format_number(b, "%200.70E");
  }
}

TEST(BesselLargeArguments, ValuesThatTheLibraryTakesSecondsOrMinutesFor) {
  struct Case {
    bool second_kind;
    long n;
    const char *x;
    const char *value;  // from MPFR's own routines, run once at length
  };
  const Case cases[] = {
      {false, 100000, "100000", "0.009636944011337862271"},
      {false, 1000000, "1000000", "0.004473073183377774297"},
      {false, 30000, "30000", "0.01439568204956635066694817"},
      {false, 1000, "100000", "0.001283178112502480365195139"},
      {false, 1000000, "100000", "9.779581274375081547484427e-867827"},
      {true, 10000, "1", "-1.807557603510140811683009e+38665"},
      {true, 1000, "1000", "-0.07747600152072074367681957"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.second_kind ? "Y" : "J") + "(" + std::to_string(c.n) + ", " + c.x + ")");
    const Number x(c.x);
    const Number got = c.second_kind ? bessel_y(c.n, x) : bessel_j(c.n, x);
    EXPECT_TRUE(agrees(got, Number(c.value), 19)) << format_number(got, "%200.30E");
  }
}

TEST(BesselLargeArguments, TheLargestOrderAtItsTurningPoint) {
  // J_n(n) = 2^(1/3) / (3^(2/3) Gamma(2/3) n^(1/3)) (1 + O(n^(-4/3))), n^(-4/3) ~ 4e-13 here.
  const Number j = bessel_j(2147483647, Number(2147483647));
  EXPECT_TRUE(agrees(j, Number("3.46707083928637545063566053190e-4"), 12))
      << format_number(j, "%200.20E");
}

TEST(BesselLargeArguments, ExtremeOrdersUnderflowOrOverflowAtOnce) {
  EXPECT_TRUE(bessel_j(2147483647, Number(1)).is_zero());
  EXPECT_TRUE(bessel_j(-2147483648L, Number(1000)).is_zero());
  const Number y = bessel_y(2147483647, Number(1));
  EXPECT_TRUE(y.is_inf());
  EXPECT_LT(y.sign(), 0);
  EXPECT_FALSE(bessel_y(100000000, Number(5)).is_nan());
}

TEST(BesselSymmetries, NegativeOrdersAndArguments) {
  struct Case {
    long n;
    const char *x;
  };
  const Case cases[] = {{3, "1500.5"}, {4, "1500.5"}, {1001, "1000"}, {20000, "2500"}, {5, "1000000"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + ", " + c.x);
    const Number x(c.x);
    const Number j = bessel_j(c.n, x);
    const Number y = bessel_y(c.n, x);
    const bool odd = c.n % 2 != 0;
    EXPECT_TRUE(same(bessel_j(-c.n, x), odd ? -j : j));
    EXPECT_TRUE(same(bessel_j(c.n, -x), odd ? -j : j));
    EXPECT_TRUE(same(bessel_j(-c.n, -x), j));
    EXPECT_TRUE(same(bessel_y(-c.n, x), odd ? -y : y));
  }
}

}  // namespace
}  // namespace tirvelux
