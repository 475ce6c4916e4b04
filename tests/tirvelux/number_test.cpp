// Number: value semantics, every construction and assignment source, conversions,
// operators, comparisons, format_number and the mathematical functions.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "number.h"

namespace tirvelux {
namespace {

// True when |v - reference| <= 10^-digits * |reference| (absolute for a zero reference).
bool agrees(const Number &v, const char *reference, int digits) {
  // The comparison operators return an int32_t, -1 for true and 0 for false, so the result is
  // tested with "!= 0" below. The NaN test is not redundant: "<=" holds when an operand is NaN,
  // and without it a function that returned NaN would agree with any reference.
  const Number r(reference);
  const Number tolerance = exp10(Number(-digits)) * (r.is_zero() ? Number(1) : abs(r));
  return (abs(v - r) <= tolerance) != 0 && !v.is_nan();
}

// Equality is exact, with no tolerance. It goes through mpfr_equal_p because Number's own "=="
// also holds when an operand is NaN. Here a NaN equals nothing, not even another NaN, so NaN
// results need is_nan(). Zeros of either sign count as equal, and so do infinities of the same
// sign.
bool same(const Number &a, const Number &b) { return mpfr_equal_p(a.raw(), b.raw()) != 0; }

std::string fixed(const Number &v, int decimals) {
  // The width of 200 does not show as padding in the text: format_number(Number("2.5"), "%200.3F")
  // gives " 2.500", with a single column for the sign. Expected texts of values that are not
  // negative therefore start with one space.
  return format_number(v, "%200." + std::to_string(decimals) + "F");
}

// ---- Construction and assignment ---------------------------------------------------

TEST(NumberConstruction, EverySourceGivesItsValue) {
  // The fields are built in order by aggregate initialization, so the constructor under test runs
  // while the table is filled. The loop only compares the finished value with the one read from
  // the decimal text.
  struct Case {
    const char *what;
    Number value;
    const char *expected;  // exact decimal value
  };
  // The values are picked so that a detour through a narrower type would show. 9007199254740993 is
  // 2^53 + 1, which a double turns into 9007199254740992, and the doubles and floats are listed
  // with the full decimal expansion of their binary value, which fits in 666 bits. A text gives
  // the value of its longest numeric start, and 0 when it has none.
  const Case cases[] = {
      {"default", Number(), "0"},
      {"int32", Number(int32_t{-123456}), "-123456"},
      {"int32 min", Number(int32_t{INT32_MIN}), "-2147483648"},
      {"int64 beyond 2^53", Number(int64_t{9007199254740993}), "9007199254740993"},
      {"int64 min", Number(int64_t{INT64_MIN}), "-9223372036854775808"},
      {"long long", Number(12345678901234567LL), "12345678901234567"},
      {"double", Number(0.375), "0.375"},
      {"double 0.1 is binary", Number(0.1), "0.1000000000000000055511151231257827021181583404541015625"},
      {"float 0.1f", Number(0.1f), "0.100000001490116119384765625"},
      {"text", Number("-12.5e2"), "-1250"},
      {"std::string", Number(std::string("  42")), "42"},  // MPFR skips leading space
      {"trailing garbage", Number("12abc"), "12"},
      {"no number", Number("abc"), "0"},
      {"empty text", Number(""), "0"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(same(c.value, Number(c.expected)));
  }
}

// Cutting 1/3 after 250 threes leaves a relative error of 1e-250, far below the 2^-666 (about
// 3.3e-201) of a rounding. The binary digits of 1/3 alternate, so what lies beyond the last bit is
// a third or two thirds of a unit, never near a half, and the cut cannot tip the rounding.
TEST(NumberConstruction, TextIsReadExactlyToTheLastBit) {
  // 1/3 needs every bit: "0.333..." with 250 threes rounds to the same as 1 / 3.
  EXPECT_TRUE(same(Number(std::string("0.") + std::string(250, '3')), Number(1) / Number(3)));
  // A default value and a computed one must have the same precision. The exact comparisons in
  // these tests rely on it, since a result held in fewer bits would differ from the same value
  // read from a text.
  EXPECT_EQ(mpfr_get_prec(Number().raw()), 666);
  EXPECT_EQ(mpfr_get_prec((Number(1) / Number(7)).raw()), 666);
}

// One object goes through all the sources in turn, so each step also shows that nothing of the
// value before it survives. The order matters near the end: the empty text is checked against the
// 77 left by the step above it.
TEST(NumberAssignment, EverySourceOverwritesTheValue) {
  Number n(7);
  n = int32_t{-5};
  EXPECT_TRUE(same(n, Number(-5)));
  n = int64_t{-9007199254740993};
  EXPECT_TRUE(same(n, Number("-9007199254740993")));
  n = 123456789012345678LL;
  EXPECT_TRUE(same(n, Number("123456789012345678")));
  n = 2.5;
  EXPECT_TRUE(same(n, Number("2.5")));
  n = 0.25f;
  EXPECT_TRUE(same(n, Number("0.25")));
  n = "1.5E3";
  EXPECT_TRUE(same(n, Number(1500)));
  n = std::string("77x");
  EXPECT_TRUE(same(n, Number(77)));
  n = "";  // an empty text leaves the value as it was
  EXPECT_TRUE(same(n, Number(77)));
  // A text without a number sets zero, unlike the empty text just before, which changes nothing.
  // In a constructor both give 0, as there is no earlier value to keep.
  n = "zzz";
  EXPECT_TRUE(n.is_zero());
  // Assignment replaces the value but not the precision, whatever the type of the source.
  EXPECT_EQ(mpfr_get_prec(n.raw()), 666);
}

// The source is changed only after both copies exist. An mpfr_t holds a pointer to its digits, so
// a copy of the bare structure would share them, and b or c could then change along with a.
TEST(NumberValueSemantics, CopiesAreIndependent) {
  Number a(5);
  Number b(a);
  Number c;
  c = a;
  a += Number(1);
  EXPECT_TRUE(same(a, Number(6)));
  EXPECT_TRUE(same(b, Number(5)));
  EXPECT_TRUE(same(c, Number(5)));
  // An assignment that released or reset its target before reading the source would lose the 5
  // here.
  c = c;  // self-assignment keeps the value
  EXPECT_TRUE(same(c, Number(5)));
}

// A chain of moves in which each object that gave its value away is used again as a target, once
// from a Number, once from a double and once by copy. 1/3 serves as the value because it fills all
// 666 bits, so a lost or truncated digit shows.
TEST(NumberValueSemantics, MovesKeepValuesAndLeaveAssignableObjects) {
  Number a(Number(1) / Number(3));
  Number b(std::move(a));
  EXPECT_TRUE(same(b, Number(1) / Number(3)));
  a = Number(9);  // a moved-from Number can be assigned again
  EXPECT_TRUE(same(a, Number(9)));
  Number c(2);
  c = std::move(b);
  EXPECT_TRUE(same(c, Number(1) / Number(3)));
  b = 4.5;
  EXPECT_TRUE(same(b, Number("4.5")));
  Number d(std::move(c));
  c = d;  // copy into a moved-from Number
  EXPECT_TRUE(same(c, d));
  std::vector<Number> v;
  for (int i = 0; i < 100; ++i) v.push_back(Number(i));  // growth moves the elements
  // The elements are read back only after the last push_back, so each value has been through the
  // reallocations that came after its own insertion.
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(same(v[static_cast<size_t>(i)], Number(i)));
}

// Every use of a moved-from Number sees one valid value, 0, and never the variable that
// moved away (the sanitizer build runs this too).
TEST(NumberValueSemantics, AMovedFromNumberReadsAsZeroEverywhere) {
  // The lambdas below capture this by reference, and it is also the value that is moved away in
  // each round. A use that still reached the old digits would thus give 1/3 where 0 is expected.
  const Number third = Number(1) / Number(3);
  using Use = std::function<Number(Number &)>;
  // The use takes its argument by non-const reference so that it can assign to it, swap it or move
  // from it as well as read it. It returns a Number in every row, so one comparison serves them
  // all.
  struct Case {
    const char *what;
    Use use;
    Number expected;
  };
  // Each expected value follows from reading the moved-from Number as 0: 0 + 1/3 for the operand,
  // cos(0) = 1 for the function, and 0 + 0 + 7 for the conversions, where is_zero() contributes
  // the 7.
  const Case cases[] = {
      {"copy-construct", [](Number &m) { return Number(m); }, Number(0)},
      {"copy-assign", [](Number &m) { Number t(5); t = m; return t; }, Number(0)},
      {"move-assign from", [](Number &m) { Number t(5); t = std::move(m); return t; }, Number(0)},
      {"move-construct from", [](Number &m) { return Number(std::move(m)); }, Number(0)},
      {"operand", [&](Number &m) { return m + third; }, third},
      {"compound target", [&](Number &m) { m += third; return m; }, third},
      {"compound operand", [&](Number &m) { Number t(third); t -= m; return t; }, third},
      {"self compound", [](Number &m) { m *= m; return m; }, Number(0)},
      {"negate", [](Number &m) { m.negate(); return m; }, Number(0)},
      {"swap", [&](Number &m) { Number t(third); t.swap(m); return m + t; }, third},
      {"conversions", [](Number &m) { return Number(m.to_int32() + m.sign() + (m.is_zero() ? 7 : 0)); }, Number(7)},
      {"function", [](Number &m) { return cos(m); }, Number(1)},
      {"text", [](Number &m) { return Number(to_text(m)); }, Number(0)},
      {"assign text", [](Number &m) { m = "2.5"; return m; }, Number(2.5)},
      {"assign int", [](Number &m) { m = 3; return m; }, Number(3)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // A new source is made for each row, because the uses modify it and a second row would
    // otherwise start from the value the first one left.
    Number source(third);
    const Number taken(std::move(source));  // the variable now belongs to taken
    // The text after "<<" is evaluated only when the check fails. It then runs the use a second
    // time, on a source the first run may have changed, so the value printed can differ from the
    // one compared.
    EXPECT_TRUE(same(c.use(source), c.expected)) << to_text(c.use(source));
    // Checked after the use, so that a write through the moved-from object into the digits that
    // taken now owns would be noticed.
    EXPECT_TRUE(same(taken, third));
  }
  // The second move has nothing left to take, so it must deliver 0 and leave the first owner's
  // value alone.
  Number twice(third);
  Number first(std::move(twice));
  Number second(std::move(twice));  // moving a moved-from Number again
  EXPECT_TRUE(same(second, Number(0)));
  EXPECT_TRUE(same(first, third));
  EXPECT_EQ(format_number(twice, "%200.2F"), " 0.00");
}

// ---- Conversions -------------------------------------------------------------------------

TEST(NumberConversion, ToInt32RoundsToNearestEvenAndSaturates) {
  struct Case {
    const char *text;
    int32_t expected;
  };
  // 2.5 and 3.5 are needed together: rounding halves up would give 3 and 4, truncation 2 and 3,
  // and only ties to even gives 2 and 4. The values with .4 round to the ends of the range without
  // leaving it, while 1e30 and -1e30 lie outside and are held at the nearer end.
  const Case cases[] = {
      {"2.5", 2},   {"3.5", 4},   {"-2.5", -2},           {"2.4999", 2},
      {"-7.6", -8}, {"1e30", INT32_MAX}, {"-1e30", INT32_MIN}, {"2147483647.4", INT32_MAX},
      {"-2147483648.4", INT32_MIN},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Number(c.text).to_int32(), c.expected);
  }
  // NaN converts to 0 here. The calculator's integer operators follow another rule, where (0/0)|0
  // gives -2147483648, so the two conversions cannot stand in for each other.
  Number nan;
  nan.set_nan();
  EXPECT_EQ(nan.to_int32(), 0);
}

TEST(NumberConversion, ToDoubleAndFloatRoundToNearest) {
  // Exact comparisons are right here: the literal 0.1 is the double nearest to a tenth, and
  // rounding the 666-bit value to nearest must reach the same one.
  EXPECT_EQ(Number("0.1").to_double(), 0.1);
  EXPECT_EQ(Number("0.1").to_float(), 0.1f);
  EXPECT_EQ((Number(1) / Number(3)).to_double(), 1.0 / 3.0);
  // 10^400 is an ordinary Number but lies beyond the largest double, about 1.8e308, so only the
  // conversion overflows.
  EXPECT_TRUE(std::isinf((Number(10) ^ Number(400)).to_double()));
}

// ---- Operators ----------------------------------------------------------------------------

TEST(NumberOperators, BinaryOperatorsRoundOnce) {
  const Number third = Number(1) / Number(3);
  // 666 bits carry about 200 decimal digits, so 199 decimals of 1/3 are still all threes.
  EXPECT_EQ(fixed(third, 199), " 0." + std::string(199, '3'));
  EXPECT_TRUE(same(Number("0.1") + Number("0.2"), Number("0.3")));  // 666 bits hide the binary error
  EXPECT_TRUE(same(Number(7) - Number(10), Number(-3)));
  EXPECT_TRUE(same(Number("1.5") * Number(-4), Number(-6)));
  // "^" is the power here but keeps the precedence C++ gives it, below "+", "*" and the
  // comparisons. An expression such as a + b ^ c raises the sum, so a power inside a larger
  // expression needs parentheses.
  EXPECT_TRUE(same(Number(2) ^ Number(10), Number(1024)));
  // An irrational result cannot be compared exactly with a shortened text. The reference has 80
  // digits, and asking for 78 keeps its own rounding out of the verdict.
  EXPECT_TRUE(agrees(Number(2) ^ Number("0.5"),
                     "1.4142135623730950488016887242096980785696718753769480731766797379907324784621070", 78));
  EXPECT_TRUE(same(-Number(5), Number(-5)));
  // Mixed operands become temporary Numbers.
  EXPECT_TRUE(same(Number(1) + 2, Number(3)));
  EXPECT_TRUE(same(Number(1) + 0.5, Number("1.5")));
  EXPECT_TRUE(same(Number(1) + "0.25", Number("1.25")));
  // The left operand is a plain int, which works only because the operator is not a member
  // function of Number.
  EXPECT_TRUE(same(10 / Number(4), Number("2.5")));
}

TEST(NumberOperators, SpecialValuesFollowMpfr) {
  // Number(0) is a positive zero, so the quotient takes the sign of the numerator: +Inf for 1 and
  // -Inf for -1. Only 0/0 has no limit to give and is NaN.
  EXPECT_TRUE((Number(1) / Number(0)).is_inf());
  EXPECT_GT((Number(1) / Number(0)).sign(), 0);
  EXPECT_LT((Number(-1) / Number(0)).sign(), 0);
  EXPECT_TRUE((Number(0) / Number(0)).is_nan());
  EXPECT_TRUE(sqrt(Number(-1)).is_nan());
  EXPECT_TRUE(log(Number(-1)).is_nan());
  // 10^1000000000 is about 2^3321928095, while MPFR's default largest exponent is 2^30 - 1 =
  // 1073741823, so the result overflows to infinity.
  EXPECT_TRUE((Number(10) ^ Number(1000000000)).is_inf());  // beyond the exponent range
}

// Each operand type is applied to the same running value, so a wrong step spoils the ones after
// it. The operands and intermediate results are exact in binary, which is why exact equality can
// be asked for.
TEST(NumberOperators, CompoundAssignmentsByOperandKind) {
  Number n(10);
  n += Number(5);
  n -= 3;
  n *= 2.5;
  n /= 0.5f;
  EXPECT_TRUE(same(n, Number(60)));  // ((10 + 5 - 3) * 2.5) / 0.5
  // 60 + 2^40 - 60 leaves 2^40 = 1099511627776. The division by the same number as text brings it
  // to 1, and 1 * 3, cubed, gives the 27 checked below. The shift is made on an int64_t because
  // 2^40 does not fit in 32 bits.
  n += int64_t{1} << 40;
  n -= "60";
  EXPECT_TRUE(same(n, Number("1099511627776")));
  n /= std::string("1099511627776");
  EXPECT_TRUE(same(n, Number(1)));
  n *= 3LL;
  n ^= 3;  // mpfr_pow_si
  EXPECT_TRUE(same(n, Number(27)));
  n /= 0;
  EXPECT_TRUE(n.is_inf());
}

TEST(NumberOperators, PowerWithDoubleOrFloatUsesItsShortDecimalText) {
  Number d(2);
  d ^= 0.1;  // exponent "0.1" (16 digits), not the binary double
  EXPECT_TRUE(same(d, Number(2) ^ Number("0.1")));
  // The double 0.1 exceeds a tenth by about 5.6e-18, which changes 2^0.1 by a relative 3.8e-18.
  // That is far above the rounding at 666 bits, so the two readings of the exponent can be told
  // apart.
  EXPECT_FALSE(same(d, Number(2) ^ Number(0.1)));
  Number f(2);
  f ^= 0.1f;  // exponent "0.1" (7 digits)
  EXPECT_TRUE(same(f, Number(2) ^ Number("0.1")));
  // The last two cases have exact results, 9^0.5 = 3 and 4^1.5 = 8, so a correctly rounded power
  // must hit them to the last bit.
  Number g(9);
  g ^= Number("0.5");
  EXPECT_TRUE(same(g, Number(3)));
  Number t(4);
  t ^= "1.5";
  EXPECT_TRUE(same(t, Number(8)));
}

TEST(NumberComparisons, TrueIsMinusOneAndNanMakesEqualityHold) {
  Number nan;
  nan.set_nan();
  const Number one(1), two(2);
  struct Case {
    const char *what;
    int32_t got;
    int32_t expected;
  };
  // The NaN rows behave as if a three-way comparison had returned 0: "=", "<=" and ">=" hold,
  // while "<", ">" and "<>" do not. Code that must reject NaN has to call is_nan(), since neither
  // "==" nor "!=" will single it out.
  const Case cases[] = {
      {"1 = 1", one == Number(1), -1}, {"1 = 2", one == two, 0},     {"1 <> 2", one != two, -1},
      {"1 <> 1", one != one, 0},       {"1 < 2", one < two, -1},      {"2 < 1", two < one, 0},
      {"2 > 1", two > one, -1},        {"1 <= 1", one <= one, -1},    {"2 <= 1", two <= one, 0},
      {"1 >= 2", one >= two, 0},       {"NaN = 1", nan == one, -1},   {"NaN < 1", nan < one, 0},
      {"NaN > 1", nan > one, 0},       {"NaN <> 1", nan != one, 0},   {"1 <= NaN", one <= nan, -1},
      {"NaN >= NaN", nan >= nan, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.got, c.expected);
  }
}

// ---- Formatting -------------------------------------------------------------------------------

TEST(FormatNumber, PatternsAndTheSignColumn) {
  Number nan;
  nan.set_nan();
  struct Case {
    Number value;
    const char *pattern;
    const char *expected;
  };
  // The widths leave no padding in these texts: each begins with "-" or with one space in its
  // place. INF and NAN follow the same rule, and NAN takes the space. Rounding works on the exact
  // value, so 12345 at two decimals of the mantissa is 1.2345 cut to 1.23, and the halves 0.5 and
  // 1.5 go to the even neighbours 0 and 2.
  const Case cases[] = {
      {Number("-2.5"), "%200.3F", "-2.500"},
      {Number("2.5"), "%200.3F", " 2.500"},
      {Number(0), "%200.2E", " 0.00E+00"},
      {Number(12345), "%200.2E", " 1.23E+04"},
      {Number(12345), "%200.0E", " 1E+04"},
      {Number(-12345), "%200.3e", "-1.234e+04"},  // ties to even at 666 bits: 1.2345 is exact
      {Number("0.001"), "%10.5F", " 0.00100"},
      {Number(7), "200.1F", " 7.0"},  // no "%": one is put in front
      {Number("1e300"), "%200.2E", " 1.00E+300"},
      {nan, "%200.5F", " NAN"},
      {Number(1) / Number(0), "%200.5E", " INF"},
      {Number(-1) / Number(0), "%200.5E", "-INF"},
      {-Number(0), "%200.2F", " 0.00"},  // zero shows as zero, whatever its sign bit
      {-Number(0), "%200.0E", " 0E+00"},
      {Number("-0.001"), "%200.2F", "-0.00"},  // a negative value rounded to zero keeps its sign
      {Number(100), "%200.0F", " 100"},
      {Number("0.5"), "%200.0F", " 0"},  // ties to even
      {Number("1.5"), "%200.0F", " 2"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(format_number(c.value, c.pattern), c.expected);
  }
}

TEST(FormatNumber, HundredDecimalsUseThePrecisionOfTheNumber) {
  const Number sqrt2 = sqrt(Number(2));
  // A double would run out of correct digits after about 17, so the hundred decimals show that the
  // value reaches the formatter at its full precision.
  EXPECT_EQ(fixed(sqrt2, 100),
            " 1.4142135623730950488016887242096980785696718753769480731766797379907324784621070388503875343276415727");
  EXPECT_EQ(fixed(Number(2) / Number(3), 0), " 1");
}

TEST(FormatNumber, PatternsThatAreNotOneConversionGiveNoText) {
  // The pattern must hold exactly one floating-point conversion. In a printf-style call "%d" and
  // "%s" would read the argument as another type, "%*F" would take its width from an argument, and
  // a second "%F" would read one that was not passed, all of which is undefined behaviour. Such
  // patterns, and the width of 2000000, give an empty text.
  const char *patterns[] = {"", "%d", "%s%F", "%200.2F%F", "%*F", "%2000000.1F", "%200.2Q"};
  for (const char *p : patterns) {
    SCOPED_TRACE(p);
    EXPECT_EQ(format_number(Number(1), p), "");
  }
  // "%%" becomes "%" and "%5.1F" pads 5.0 to "  5.0". The text now starts with the percent sign,
  // so that padding stays inside it, and the sign column is added in front of the whole.
  EXPECT_EQ(format_number(Number(5), "%%%5.1F"), " %  5.0");  // "%%" is a literal percent
}

TEST(FormatNumber, DefaultTextConversion) {
  // Trailing zeros and a bare decimal point are dropped here, whereas the result field of the
  // calculator shows " 1." for the same value.
  EXPECT_EQ(to_text(Number(1)), " 1");
  EXPECT_EQ(to_text(Number("-0.5")), "-0.5");
  const std::string third = to_text(Number(1) / Number(3));
  EXPECT_EQ(third, " 0." + std::string(199, '3'));
}

// ---- Mathematical functions ------------------------------------------------------------------------

using Unary = std::function<Number(const Number &)>;

// One row of the table: f is applied to the Number read from argument, and the result is compared
// with reference. The name serves only the failure message, and rows whose function ignores its
// argument carry "0".
struct FunctionCase {
  const char *name;
  Unary f;
  const char *argument;
  const char *reference;  // 80 significant digits, computed independently
};

class NumberFunctions : public ::testing::TestWithParam<FunctionCase> {};

TEST_P(NumberFunctions, AgreeWithReferencesTo75Digits) {
  const FunctionCase &c = GetParam();
  SCOPED_TRACE(std::string(c.name) + "(" + c.argument + ")");
  // The argument is read from text, so 0.3 is a tenth times three to 666 bits rather than the
  // nearest double, whose error near 1e-17 would spoil the 75 digits asked for. The five digits
  // left over absorb the rounding of the 80-digit reference.
  const Number got = c.f(Number(c.argument));
  EXPECT_TRUE(agrees(got, c.reference, 75)) << format_number(got, "%200.80E");
}

// Adapts the two-argument lgamma to the table's one-argument form; the null pointer means that the
// sign is not asked for. The value is the logarithm of |gamma|: gamma(-0.5) is about -3.545 and
// the table expects log(3.545) = 1.2655. The calculator's lngamma gives NaN for that argument.
Number lgamma_value(const Number &x) { return lgamma(x, nullptr); }

// The lambdas fix any further parameter, which the name column shows. In atan2(x,-2) the table's
// argument is the ordinate, so -1 gives atan2(-1,-2), in the third quadrant, about -2.678. The
// negative arguments separate the rounding functions: floor(-2.5) is -3, ceil(-2.5) is -2, and
// frac(-2.75) keeps its sign as -0.75.
const FunctionCase kFunctionCases[] = {
    {"abs", [](const Number &x) { return abs(x); }, "-2.75", "2.75"},
    {"sqrt", [](const Number &x) { return sqrt(x); }, "2", "1.4142135623730950488016887242096980785696718753769480731766797379907324784621070e+0"},
    {"exp", [](const Number &x) { return exp(x); }, "-2.5", "8.2084998623898795169528674467159807837804121015436648845758410515224756880410971e-2"},
    {"log", [](const Number &x) { return log(x); }, "0.3", "-1.2039728043259359926227462177618385029536109308060235242986335673300783164587435e+0"},
    {"log10", [](const Number &x) { return log10(x); }, "12345", "4.0914910942679510818489967651301739375610564137681819330722496377780375250109024e+0"},
    {"log2", [](const Number &x) { return log2(x); }, "10", "3.3219280948873623478703194294893901758648313930245806120547563958159347766086252e+0"},
    {"exp10", [](const Number &x) { return exp10(x); }, "-1.25", "5.6234132519034908039495103977648123146825104309869166408168942373588356864306285e-2"},
    {"sin", [](const Number &x) { return sin(x); }, "100", "-5.0636564110975879365655761045978543206503272129065732344339247359435791341947670e-1"},
    {"cos", [](const Number &x) { return cos(x); }, "0.5", "8.7758256189037271611628158260382965199164519710974405299761086831595076327421395e-1"},
    {"tan", [](const Number &x) { return tan(x); }, "-0.3", "-3.0933624960962323303530367969829466725781590680046134075142272636569160652177623e-1"},
    {"asin", [](const Number &x) { return asin(x); }, "0.9", "1.1197695149986341866866770558453996158951621864033028823756818639144375371065333e+0"},
    {"acos", [](const Number &x) { return acos(x); }, "-0.7", "2.3461938234056496829716750443547385556543734383287149040851922598866284150238157e+0"},
    {"atan", [](const Number &x) { return atan(x); }, "7", "1.4288992721907326964184700745371983590908029409590888381093422667904665763831733e+0"},
    {"atan2(x,-2)", [](const Number &x) { return atan2(x, Number(-2)); }, "-1", "-2.6779450445889871222483871518182884821686323450889855571640115035876185421204673e+0"},
    {"hypot(x,1.5)", [](const Number &x) { return hypot(x, Number("1.5")); }, "2.5", "2.9154759474226502354370764387727915382606991674429859772250033724339050309983563e+0"},
    {"sinh", [](const Number &x) { return sinh(x); }, "-0.75", "-8.2231673193582998070366163444691384858214400278296336969173754333489179386546594e-1"},
    {"cosh", [](const Number &x) { return cosh(x); }, "2", "3.7621956910836314595622134777737461082939735582307116027776433475883235850902727e+0"},
    {"tanh", [](const Number &x) { return tanh(x); }, "0.5", "4.6211715726000975850231848364367254873028928033011303855273181583808090614040928e-1"},
    {"asinh", [](const Number &x) { return asinh(x); }, "-3", "-1.8184464592320668234836989635607089937862539427681216174517441672330541078661758e+0"},
    {"acosh", [](const Number &x) { return acosh(x); }, "2", "1.3169578969248167086250463473079684440269819714675164797684722569204601854164440e+0"},
    {"atanh", [](const Number &x) { return atanh(x); }, "0.5", "5.4930614433405484569762261846126285232374527891137472586734716681874714660930448e-1"},
    {"floor", [](const Number &x) { return floor(x); }, "-2.5", "-3"},
    {"ceil", [](const Number &x) { return ceil(x); }, "-2.5", "-2"},
    {"trunc", [](const Number &x) { return trunc(x); }, "-2.7", "-2"},
    {"frac", [](const Number &x) { return frac(x); }, "-2.75", "-0.75"},
    {"factorial(25)", [](const Number &) { return factorial(25); }, "0", "15511210043330985984000000"},
    {"gamma", [](const Number &x) { return gamma(x); }, "7.25", "1.1553810139199896872027037679705565787743008342454334603059750798342587042493376e+3"},
    {"lngamma", [](const Number &x) { return lngamma(x); }, "100", "3.5913420536957539877604401046028690961262171808562972877561279307484079922862431e+2"},
    {"lgamma", lgamma_value, "-0.5", "1.2655121234846453964889457971347059238991475408179110398774915452294625069121078e+0"},
    {"digamma", [](const Number &x) { return digamma(x); }, "3.7", "1.1671535393615113858738639661450468811737487878768991645596507407802378955018540e+0"},
    {"erf", [](const Number &x) { return erf(x); }, "2.5", "9.9959304798255504106043578426002508727965132259628657986087922123090299397015033e-1"},
    {"erfc", [](const Number &x) { return erfc(x); }, "0.5", "4.7950012218695346231725334610803547126354842424203629994119427435280647828314643e-1"},
    {"beta(x,1.5)", [](const Number &x) { return beta(x, Number("1.5")); }, "2.5", "1.9634954084936207740391521145496893026232308746094411381093403701923852539288806e-1"},
    {"j0", [](const Number &x) { return bessel_j0(x); }, "1", "7.6519768655796655144971752610266322090927428975532524186154754911927891221527244e-1"},
    {"j1", [](const Number &x) { return bessel_j1(x); }, "2.5", "4.9709410246427403801081627626442224252123496951900681887987242891872417576705475e-1"},
    {"jn(5,x)", [](const Number &x) { return bessel_jn(5, x); }, "10", "-2.3406152818679364044369494164577778646351959251861870638627654047414256155635204e-1"},
    {"y0", [](const Number &x) { return bessel_y0(x); }, "1", "8.8256964215676957982926766023515162827817523090675546711043847611999789323513371e-2"},
    {"y1", [](const Number &x) { return bessel_y1(x); }, "2.5", "1.4591813796678579887875994053587757127608019654670099984510336876847982786986827e-1"},
    {"yn(30,x)", [](const Number &x) { return bessel_yn(30, x); }, "20", "-1.1497814626308341439597216056297386931238869553508183474292244591976414842521263e+2"},
    {"eint", [](const Number &x) { return eint(x); }, "-1", "-2.1938393439552027367716377546012164903104729340690820757797861307356869855914154e-1"},
    {"logint", [](const Number &x) { return logint(x); }, "1000", "1.7760965799015222668764062394869931797855770256454808106812845118527513625735426e+2"},
    {"zeta", [](const Number &x) { return zeta(x); }, "2.5", "1.3414872572509171797567696933486121366230376295059865112537967283409189238131854e+0"},
    {"zeta_ui(3)", [](const Number &) { return zeta_ui(3); }, "0", "1.2020569031595942853997381615114499907649862923404988817922715553418382057863131e+0"},
    {"sqr", [](const Number &x) { return sqr(x); }, "1.5", "2.25"},
    {"cbrt", [](const Number &x) { return cbrt(x); }, "2", "1.2599210498948731647672106072782283505702514647015079800819751121552996765139595e+0"},
    {"exp2", [](const Number &x) { return exp2(x); }, "0.5", "1.4142135623730950488016887242096980785696718753769480731766797379907324784621070e+0"},
    {"expm1", [](const Number &x) { return expm1(x); }, "1e-10", "1.0000000000500000000016666666667083333333341666666666805555555557539682539707341e-10"},
    {"log1p", [](const Number &x) { return log1p(x); }, "1e-10", "9.9999999995000000000333333333308333333335333333333166666666680952380951130952381e-11"},
    {"cot", [](const Number &x) { return cot(x); }, "1", "6.4209261593433070300641998659426562023027811391817137910116228042627685683916467e-1"},
    {"sec", [](const Number &x) { return sec(x); }, "1", "1.8508157176809256179117532413986501934703966550940092988351582778588154112615967e+0"},
    {"csc", [](const Number &x) { return csc(x); }, "1", "1.1883951057781212162615994523745510035278298340979626252652536663591843673571905e+0"},
    {"coth", [](const Number &x) { return coth(x); }, "1", "1.3130352854993313036361612469308478329120139412404526555431529675670842704618744e+0"},
    {"sech", [](const Number &x) { return sech(x); }, "1", "6.4805427366388539957497735322615032310848931207194202303786533731871759564671283e-1"},
    {"csch", [](const Number &x) { return csch(x); }, "1", "8.5091812823932154513384276328717528418172466091033961699042115172900336432146510e-1"},
    {"li2", [](const Number &x) { return li2(x); }, "0.5", "5.8224052646501250590265632015968010874419847480612642543434704787317104407168320e-1"},
    {"airy_ai", [](const Number &x) { return airy_ai(x); }, "1", "1.3529241631288141552414742351546630617494414298833070600910205475763353480226572e-1"},
    {"airy_ai", [](const Number &x) { return airy_ai(x); }, "0", "3.5502805388781723926006318600418317639797917419917724058332651030081004245012671e-1"},
};

// Each row becomes a test of its own, numbered by its position, so a row inserted in the middle
// renumbers those after it. The prefix makes the suite "Table/NumberFunctions", which keeps it
// apart from the plain tests below that use the same suite name without the fixture.
INSTANTIATE_TEST_SUITE_P(Table, NumberFunctions, ::testing::ValuesIn(kFunctionCases));

TEST(NumberFunctions, LgammaGivesTheSignOfGamma) {
  // The 0 is neither of the valid signs, so a call that did not write through the pointer would
  // fail the first check. The second call must then replace the -1 left by the first. gamma(-0.5)
  // is negative and gamma(2.5) positive.
  int sign = 0;
  lgamma(Number("-0.5"), &sign);
  EXPECT_EQ(sign, -1);
  lgamma(Number("2.5"), &sign);
  EXPECT_EQ(sign, 1);
}

TEST(NumberFunctions, ConstantsToTwoHundredDigits) {
  struct Case {
    const char *name;
    Number value;
    const char *reference;
  };
  // The last two rows come from exp and sqrt rather than from a constant function, so they hold
  // those two to the same standard of a correct last bit.
  const Case cases[] = {
      {"pi", const_pi(),
       "3.141592653589793238462643383279502884197169399375105820974944592307816406286208998628034825342117067982148086513282306647093844609550582231725359408128481117450284102701938521105559644622948954930381964429e+0"},
      {"log 2", const_log2(),
       "6.931471805599453094172321214581765680755001343602552541206800094933936219696947156058633269964186875420014810205706857336855202357581305570326707516350759619307275708283714351903070386238916734711233501154e-1"},
      {"Catalan", const_catalan(),
       "9.159655941772190150546035149323841107741493742816721342664981196217630197762547694793565129261151062485744226191961995790358988033258590594315947374811584069953320287733194605190387274781640878659090247065e-1"},
      {"Euler", const_euler(),
       "5.772156649015328606065120900824024310421593359399235988057672348848677267776646709369470632917467495146314472498070824809605040144865428362241739976449235362535003337429373377376739427925952582470949160087e-1"},
      {"e", exp(Number(1)),
       "2.718281828459045235360287471352662497757247093699959574966967627724076630353547594571382178525166427427466391932003059921817413596629043572900334295260595630738132328627943490763233829880753195251019011574e+0"},
      {"sqrt 2", sqrt(Number(2)),
       "1.414213562373095048801688724209698078569671875376948073176679737990732478462107038850387534327641572735013846230912297024924836055850737212644121497099935831413222665927505592755799950501152782060571470110e+0"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // 666 bits carry 200 digits: the relative error of one rounding is below 2^-666 ~ 3.3e-201.
    EXPECT_TRUE(agrees(c.value, c.reference, 199));
    EXPECT_TRUE(same(c.value, Number(c.reference)));  // correctly rounded: the same 666 bits
  }
}

}  // namespace
}  // namespace tirvelux
