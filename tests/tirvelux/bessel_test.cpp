// Bessel functions of integer order: every method against MPFR's correctly rounded
// routines where those answer in reasonable time, the methods against each other, and
// values for large orders and arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "special.h"
#include "special_internal.h"

namespace tirvelux {
namespace {

bool same(const Number &a, const Number &b) { return mpfr_equal_p(a.raw(), b.raw()) != 0; }

bool agrees(const Number &v, const Number &r, int digits) {
  const Number tolerance = exp10(Number(-digits)) * abs(r);
  return (abs(v - r) <= tolerance) != 0 && !v.is_nan();
}

// A method's name from the table of methods; kAuto and kLibrary are no rows.
const char *method_name(BesselMethod m) {
  if (const special::MethodRow *row = special::find_method(m)) return row->name;
  return m == BesselMethod::kAuto ? "auto" : "library";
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
    {false, 10000, "9000", BesselMethod::kDebye},
    {false, 10000, "10000", BesselMethod::kDebyeShifted},
};

INSTANTIATE_TEST_SUITE_P(Table, BesselMethods, ::testing::ValuesIn(kMethodCases));

// MPFR's routine for order n (0 and 1 by their own routines), at 666 bits.
Number reference(bool second_kind, long n, const Number &x) {
  Number r;
  if (n == 0)
    second_kind ? mpfr_y0(r.raw(), x.raw(), MPFR_RNDN) : mpfr_j0(r.raw(), x.raw(), MPFR_RNDN);
  else if (n == 1)
    second_kind ? mpfr_y1(r.raw(), x.raw(), MPFR_RNDN) : mpfr_j1(r.raw(), x.raw(), MPFR_RNDN);
  else
    second_kind ? mpfr_yn(r.raw(), n, x.raw(), MPFR_RNDN) : mpfr_jn(r.raw(), n, x.raw(), MPFR_RNDN);
  return r;
}

void expect_reference(bool second_kind, long n, const Number &x) {
  SCOPED_TRACE(std::string(second_kind ? "Y" : "J") + "(" + std::to_string(n) + ", " +
               format_number(x, "%40.30E") + ")");
  const Number got = second_kind ? bessel_y(n, x) : bessel_j(n, x);
  const Number expected = reference(second_kind, n, x);
  EXPECT_TRUE(same(got, expected) || (got.is_nan() && expected.is_nan()))
      << format_number(got, "%200.70E") << "\n" << format_number(expected, "%200.70E");
}

// Orders and arguments over every method's region: tiny and small x, x below, at and above
// the turning point x = n, and far beyond it (as far as MPFR answers within a second or
// so); both signs of n and x.
struct GridRow {
  long n;
  bool second_kind;
  double largest_factor;  // of n, for x
};

class BesselDifferential : public ::testing::TestWithParam<GridRow> {};

TEST_P(BesselDifferential, EqualsTheLibraryOverAGrid) {
  const GridRow &row = GetParam();
  const double factors[] = {0.3, 0.9, 1, 1.3, 1.7, 3, 10, 60};
  const double nd = static_cast<double>(row.n < 2 ? 2 : row.n);
  std::vector<Number> xs = {Number("0.001"), Number("0.5"), Number(nd) - Number("0.5")};
  for (double f : factors)
    if (f <= row.largest_factor) xs.push_back(Number(nd * f) + Number("0.3173"));
  for (const Number &x : xs) {
    expect_reference(row.second_kind, row.n, x);
    expect_reference(row.second_kind, -row.n, x);
    if (!row.second_kind) expect_reference(false, row.n, -x);
  }
}

const GridRow kGrid[] = {
    {0, false, 60},   {1, false, 60},   {0, true, 60},     {1, true, 60},     {2, false, 60},
    {2, true, 60},    {7, false, 60},   {7, true, 60},     {20, false, 60},   {20, true, 60},
    {64, false, 10},  {64, true, 10},   {150, false, 10},  {150, true, 3},    {240, true, 3},
    {200, true, 1.7}, {300, true, 1.7}, {400, false, 10},  {400, true, 1.7},  {600, true, 1.3},
    {640, true, 1.3}, {1000, false, 3}, {3000, false, 1.7},
};

INSTANTIATE_TEST_SUITE_P(Grid, BesselDifferential, ::testing::ValuesIn(kGrid));

// Orders of a few hundred with x between n and 1.7 n, where a large-argument expansion
// summed past its smallest term once gave values off by hundreds of orders of magnitude.
TEST(BesselDifferential, EqualsTheLibraryBetweenNAndTwiceN) {
  const struct {
    long n;
    const char *x;
  } points[] = {{600, "600"}, {300, "400"}, {200, "340"}, {600, "600.3173"}, {450, "700.5"}};
  for (const auto &p : points) expect_reference(true, p.n, Number(p.x));
}

// A zero of J_n or Y_n near `guess`, by Newton's method on MPFR's routines at 1400 bits, with
// F_n' = F_n-1 - (n/x) F_n.
Number zero_near(bool second_kind, long n, const char *guess, mpfr_t z) {
  constexpr mpfr_prec_t kBits = 1400;
  mpfr_t f, g, d;
  mpfr_inits2(kBits, f, g, d, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_str(z, guess, 10, MPFR_RNDN);
  auto eval = [&](mpfr_ptr out, long order) {
    second_kind ? mpfr_yn(out, order, z, MPFR_RNDN) : mpfr_jn(out, order, z, MPFR_RNDN);
  };
  for (int i = 0; i < 40; ++i) {
    eval(f, n);
    eval(g, n - 1);
    mpfr_mul_si(d, f, n, MPFR_RNDN);
    mpfr_div(d, d, z, MPFR_RNDN);
    mpfr_sub(g, g, d, MPFR_RNDN);
    mpfr_div(d, f, g, MPFR_RNDN);
    mpfr_sub(z, z, d, MPFR_RNDN);
    if (mpfr_zero_p(d) || mpfr_get_exp(d) < mpfr_get_exp(z) - kBits + 8) break;
  }
  mpfr_clears(f, g, d, static_cast<mpfr_ptr>(nullptr));
  Number nearest;
  mpfr_set(nearest.raw(), z, MPFR_RNDN);
  return nearest;
}

// Next to a zero the value is small against the terms it is made of: the nearest 666-bit
// numbers and points 1e-30 and 1e-35 (relative) away.
TEST(BesselNextToZeros, EqualsTheLibrary) {
  struct Zero {
    bool second_kind;
    long n;
    const char *guess;
  };
  const Zero zeros[] = {
      {false, 2, "30.6"},    {true, 2, "30.6"},     {false, 20, "101.3"}, {true, 20, "101.3"},
      {false, 150, "1000.2"}, {true, 150, "1000.2"}, {false, 400, "455.5"}, {true, 400, "430.3"},
      {false, 600, "1800.4"}, {false, 3000, "3100.7"}, {false, 3000, "3000.0"},
  };
  for (const Zero &zero : zeros) {
    mpfr_t z;
    mpfr_init2(z, 1400);
    const Number nearest = zero_near(zero.second_kind, zero.n, zero.guess, z);
    std::vector<Number> xs = {nearest};
    Number above = nearest, below = nearest;
    mpfr_nextabove(above.raw());
    mpfr_nextbelow(below.raw());
    xs.push_back(above);
    xs.push_back(below);
    xs.push_back(nearest * (Number(1) + exp10(Number(-30))));
    xs.push_back(nearest * (Number(1) - exp10(Number(-35))));
    mpfr_clear(z);
    for (const Number &x : xs) expect_reference(zero.second_kind, zero.n, x);
  }
}

// The method for the turning point next to the first zeros of J past x = n, forced (a probe,
// then a round at the precision the probe asks for): the nearest 666-bit numbers and points
// 1e-30 away, where a value is 2^-666 or 2^-100 of the amplitude. (MPFR takes a minute for
// one Y of an order where the method reaches these precisions.)
TEST(BesselNextToZeros, TheTurningPointMethodEqualsTheLibrary) {
  const struct {
    bool second_kind;
    long n;
    const char *guess;
  } zeros[] = {{false, 10000, "10040.0"}, {false, 10000, "10069.9"}, {false, 30000, "30057.6"}};
  for (const auto &zero : zeros) {
    mpfr_t z;
    mpfr_init2(z, 1400);
    const Number nearest = zero_near(zero.second_kind, zero.n, zero.guess, z);
    mpfr_clear(z);
    Number above = nearest, below = nearest;
    mpfr_nextabove(above.raw());
    mpfr_nextbelow(below.raw());
    for (const Number &x : {nearest, above, below, nearest * (Number(1) + exp10(Number(-30)))}) {
      SCOPED_TRACE(std::string(zero.second_kind ? "Y" : "J") + "(" + std::to_string(zero.n) + ", " +
                   format_number(x, "%40.30E") + ")");
      const Number got = zero.second_kind ? bessel_y(zero.n, x, BesselMethod::kDebyeShifted)
                                          : bessel_j(zero.n, x, BesselMethod::kDebyeShifted);
      const Number expected = reference(zero.second_kind, zero.n, x);
      EXPECT_TRUE(same(got, expected)) << format_number(got, "%200.70E") << "\n"
                                       << format_number(expected, "%200.70E");
    }
  }
}

// A large order next to a zero: the point is found by Newton's method on our own values (MPFR
// takes about ten seconds for one value here), the value compared with MPFR's once.
TEST(BesselNextToZeros, ALargeOrderEqualsTheLibrary) {
  const long n = 20000;
  Number x("59999.849114073456571733");
  for (int i = 0; i < 8; ++i) {
    const Number f = bessel_j(n, x);
    const Number slope = bessel_j(n - 1, x) - Number(static_cast<double>(n)) / x * f;
    const Number step = f / slope;
    x = x - step;
    if (step.is_zero()) break;
  }
  expect_reference(false, n, x);
}

// Orders from 10^7 to 2^31 - 1 around x = n, where MPFR's routines would take hours: the
// automatic path (a probe, then Ziv's rounds) against one round of the method at a much
// higher precision whose own bound decides the rounding, and against the Wronskian.
class BesselTurningPoint : public ::testing::TestWithParam<long> {
 protected:
  static Number value(bool second_kind, long n, const Number &x) {
    return second_kind ? bessel_y(n, x) : bessel_j(n, x);
  }
  // The zero of J_n or Y_n past x = n near n + c (n/2)^(1/3), by Newton's method on our values.
  static Number zero_past(bool second_kind, long n, double c) {
    const double nd = static_cast<double>(n);
    Number x(nd + c * std::cbrt(nd / 2));
    for (int i = 0; i < 10; ++i) {
      const Number f = value(second_kind, n, x);
      const Number slope = value(second_kind, n - 1, x) - Number(nd) / x * f;
      const Number step = f / slope;
      x = x - step;
      if (step.is_zero() || mpfr_get_exp(step.raw()) < mpfr_get_exp(x.raw()) - 700) break;
    }
    return x;
  }
  // The smallest distance from n, relative, at which Debye's expansion plans 666 bits, on
  // the side of x below n (side -1) or above it (+1).
  static double debye_border(long n, double side) {
    const double nd = static_cast<double>(n);
    double near = 1e-12, far = 0.5;
    for (int i = 0; i < 60; ++i) {
      const double mid = std::sqrt(near * far);
      (special::plan_debye(n, nd * (1 + side * mid), special::kStartPrecision).ok ? far : near) = mid;
    }
    return far;
  }
  // One round of the method near x = n at `bits`, rounded to 666 bits where its bound decides.
  static bool one_round(bool second_kind, long n, const Number &x, mpfr_prec_t bits, Number &out) {
    const special::BesselArgs a{n, x.raw(), mpfr_get_d(x.raw(), MPFR_RNDN), special::log2_abs(x.raw())};
    mpfr_t v;
    mpfr_init2(v, bits);
    double err = 0;
    bool ok = special::debye_shifted(v, second_kind, a, bits, &err) && mpfr_regular_p(v);
    if (ok) {
      const mpfr_exp_t correct = mpfr_get_exp(v) - static_cast<mpfr_exp_t>(std::ceil(err));
      ok = correct > Number::kBits + 1 && mpfr_can_round(v, correct, MPFR_RNDN, MPFR_RNDZ, Number::kBits + 1);
      mpfr_set(out.raw(), v, MPFR_RNDN);
    }
    mpfr_clear(v);
    return ok;
  }
};

TEST_P(BesselTurningPoint, NextToTheFirstZerosEqualsOneRoundAtHigherPrecision) {
  const long n = GetParam();
  // (n/2)^(1/3) times the first zeros of Ai and Bi: those of J_n and Y_n past n.
  const struct {
    bool second_kind;
    double c;
  } zeros[] = {{false, 2.33810741}, {true, 1.17371322}, {false, 4.08794944}};
  for (const auto &z : zeros) {
    const Number nearest = zero_past(z.second_kind, n, z.c);
    Number above = nearest, below = nearest;
    mpfr_nextabove(above.raw());
    mpfr_nextbelow(below.raw());
    const Number close = nearest * (Number(1) + exp10(Number(-40)));
    for (const Number &x : {nearest, above, below, close}) {
      SCOPED_TRACE(std::string(z.second_kind ? "Y" : "J") + "(" + std::to_string(n) + ", " +
                   format_number(x, "%40.30E") + ")");
      Number reference;
      ASSERT_TRUE(one_round(z.second_kind, n, x, 2400, reference));
      const Number got = value(z.second_kind, n, x);
      EXPECT_TRUE(same(got, reference)) << format_number(got, "%200.70E") << "\n"
                                        << format_number(reference, "%200.70E");
    }
  }
}

// J_n+1 Y_n - J_n Y_n+1 = 2 / (pi x) over the turning region, from below it to past the
// third zeros, and next to the borders with Debye's expansion, where J_n is 2^-700 of Y_n:
// each value correctly rounded leaves the difference within a few units of 2^-666 times
// J_n+1 Y_n, at most about n^(1/3) times 2 / (pi x).
TEST_P(BesselTurningPoint, HoldsTheWronskian) {
  const long n = GetParam();
  const double nd = static_cast<double>(n), scale = std::cbrt(nd / 2);
  std::vector<Number> xs;
  for (double t = -6; t <= 7; t += 1.3) xs.push_back(Number(nd + t * scale) + Number("0.3173"));
  for (double side : {-1.0, 1.0}) {
    const double border = debye_border(n, side);
    for (double inside : {0.5, 0.99}) xs.push_back(Number(nd * (1 + side * inside * border)) + Number("0.3173"));
  }
  for (const Number &x : xs) {
    SCOPED_TRACE(std::to_string(n) + ", " + format_number(x, "%40.30E"));
    const Number w = bessel_j(n + 1, x) * bessel_y(n, x) - bessel_j(n, x) * bessel_y(n + 1, x);
    Number pi;
    mpfr_const_pi(pi.raw(), MPFR_RNDN);
    const Number exact = Number(2) / (pi * x);
    EXPECT_TRUE((abs(w - exact) <= exact * exp10(Number(-193))) != 0)
        << format_number(w, "%200.70E") << "\n" << format_number(exact, "%200.70E");
  }
}

// Where Debye's expansion at the order itself takes over, on both sides of x = n, it and the
// method for the turning point give the same value.
TEST_P(BesselTurningPoint, AgreesWithDebyeAtTheBorders) {
  const long n = GetParam();
  const double nd = static_cast<double>(n);
  for (double side : {-1.0, 1.0}) {
    const double far = debye_border(n, side);
    for (double factor : {1.0001, 1.01}) {
      const Number x = Number(nd * (1 + side * far * factor)) + Number("0.3173");
      SCOPED_TRACE(std::to_string(n) + ", " + format_number(x, "%40.30E"));
      for (bool second_kind : {false, true}) {
        const Number debye = second_kind ? bessel_y(n, x, BesselMethod::kDebye) : bessel_j(n, x, BesselMethod::kDebye);
        const Number shifted = second_kind ? bessel_y(n, x, BesselMethod::kDebyeShifted)
                                           : bessel_j(n, x, BesselMethod::kDebyeShifted);
        ASSERT_FALSE(debye.is_nan());
        ASSERT_FALSE(shifted.is_nan());
        EXPECT_TRUE(same(debye, shifted)) << format_number(debye, "%200.70E") << "\n"
                                          << format_number(shifted, "%200.70E");
        EXPECT_TRUE(same(debye, second_kind ? bessel_y(n, x) : bessel_j(n, x)));
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(LargeOrders, BesselTurningPoint, ::testing::Values(10000000L, 2147483647L));

// The automatic choice and the forced path read one table of methods: the method chosen
// first, forced, gives the automatic value; a method forced on a kind it does not compute
// gives NaN.
TEST(BesselMethods, TheChoiceAndTheForcedPathAgree) {
  const MethodCase points[] = {
      {false, 100000, "2000", BesselMethod::kAuto}, {false, 1000, "100000", BesselMethod::kAuto},
      {false, 20000, "2500", BesselMethod::kAuto},  {false, 10000, "10000", BesselMethod::kAuto},
      {true, 1000, "100", BesselMethod::kAuto},     {true, 300, "20000", BesselMethod::kAuto},
      {true, 5000, "3000", BesselMethod::kAuto},    {false, 20000, "60000", BesselMethod::kAuto},
  };
  for (const MethodCase &p : points) {
    const Number x(p.x);
    const BesselMethod chosen = p.second_kind ? bessel_y_method(p.n, x) : bessel_j_method(p.n, x);
    SCOPED_TRACE(std::string(p.second_kind ? "Y" : "J") + "(" + std::to_string(p.n) + ", " + p.x + ") by " +
                 method_name(chosen));
    EXPECT_NE(chosen, BesselMethod::kLibrary);
    const Number forced = p.second_kind ? bessel_y(p.n, x, chosen) : bessel_j(p.n, x, chosen);
    EXPECT_TRUE(same(forced, p.second_kind ? bessel_y(p.n, x) : bessel_j(p.n, x)));
  }
  EXPECT_TRUE(bessel_y(2000, Number("10"), BesselMethod::kSeries).is_nan());
  EXPECT_TRUE(bessel_j(1000, Number("100"), BesselMethod::kFiniteSum).is_nan());
}

TEST(BesselMethods, AgreeWithEachOtherWhereTheLibraryIsTooSlow) {
  struct Pair {
    bool second_kind;
    long n;
    const char *x;
    BesselMethod a, b;
  };
  const Pair pairs[] = {
      {false, 10000, "30000", BesselMethod::kForward, BesselMethod::kDebye},
      {false, 20000, "2500", BesselMethod::kSeries, BesselMethod::kDebye},
      {false, 3000, "100000", BesselMethod::kForward, BesselMethod::kHankel},
      {true, 1000, "1000000", BesselMethod::kForward, BesselMethod::kHankel},
      {true, 5000, "3000", BesselMethod::kForward, BesselMethod::kFiniteSum},
      {false, 20000, "60000", BesselMethod::kDebye, BesselMethod::kForward},
      {true, 20000, "10000", BesselMethod::kDebye, BesselMethod::kForward},
      {true, 20000, "40000", BesselMethod::kDebye, BesselMethod::kForward},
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

// Once minutes in MPFR's recurrences (and a fuzzer's timeout): the results beyond the
// exponent range are proven from simple bounds, and MPFR's own expansion serves x >= n^2.
TEST(BesselLargeArguments, NoCallHoldsTheWindow) {
  const Number tiny("1E-99999"), n31(2147483647);
  const Number j_half = bessel_j(2147483647, Number(1000000000));
  EXPECT_TRUE(j_half.is_zero() && !mpfr_signbit(j_half.raw()));  // +0: J > 0 below x = n
  const Number y_small = bessel_y(1000000000, tiny), y_half = bessel_y(2147483647, Number(1000000000));
  EXPECT_TRUE(y_small.is_inf() && y_small.sign() < 0);
  EXPECT_TRUE(y_half.is_inf() && y_half.sign() < 0);
  // Small orders at tiny arguments, and x from n^2 on, equal MPFR's value.
  for (long n : {2L, 3L, 7L}) {
    SCOPED_TRACE(n);
    expect_reference(false, n, tiny);
    expect_reference(true, n, tiny);
  }
  for (long n : {12345L, 987654L, 31415926L}) {
    SCOPED_TRACE(n);
    const Number x = Number(n) * Number(n) * Number(1.0000001);
    expect_reference(false, n, x);
    expect_reference(true, n, x);
  }
  // Between 10^15 and n^2 past 10^6 orders no method proves 666 bits quickly: NaN.
  EXPECT_TRUE(bessel_j(2147483647, n31 * n31 / Number(2)).is_nan());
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
