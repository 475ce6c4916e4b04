// The function and constant library: nine constants as letter variables and forty
// named functions sharing one handler that dispatches on the called name.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <vector>

#include "engine.h"
#include "scratch.h"
#include "special.h"

namespace tirvelux {

const Number deg_factor = const_pi() / Number(180);

const char *const function_names[kFunctionNameCount] = {
    "abs",   "sgn",   "int",   "sqrt",   "exp",     "log",   "exp10",  "log10",   "sin",     "cos",
    "tan",   "asin",  "acos",  "atan",   "atan2",   "hypot", "sinh",   "cosh",    "tanh",    "asinh",
    "acosh", "atanh", "deg",   "rad",    "average", "stdev", "stdevp", "median",  "fact",    "binomial",
    "gamma", "lngamma", "psi", "erf",    "beta",    "besselj", "bessely", "expint", "logint", "zeta"};

constexpr Arity kOne = Arity::kOne, kTwo = Arity::kTwo, kStatistical = Arity::kOneOrMore;
const Arity function_arities[kFunctionNameCount] = {
    kOne, kOne, kOne, kOne, kOne, kOne, kOne, kOne, kOne, kOne,                      // abs .. cos
    kOne, kOne, kOne, kOne, kTwo, kTwo, kOne, kOne, kOne, kOne,                      // tan .. asinh
    kOne, kOne, kOne, kOne, kStatistical, kStatistical, kStatistical, kStatistical,  // acosh .. median
    kOne, kTwo, kOne, kOne, kOne, kOne, kTwo, kTwo, kTwo, kOne, kOne, kOne};         // fact .. zeta

namespace {

enum class Fn {
  kAbs, kSgn, kInt, kSqrt, kExp, kLog, kExp10, kLog10, kSin, kCos, kTan, kAsin, kAcos, kAtan,
  kAtan2, kHypot, kSinh, kCosh, kTanh, kAsinh, kAcosh, kAtanh, kDeg, kRad, kAverage, kStdev,
  kStdevp, kMedian, kFact, kBinomial, kGamma, kLngamma, kPsi, kErf, kBeta, kBesselj, kBessely,
  kExpint, kLogint, kZeta,
};

struct NamedFn {
  std::string_view name;
  Fn fn;
};

// Sorted by name for the binary search of the handler; checked below.
constexpr NamedFn kByName[] = {
    {"ABS", Fn::kAbs},         {"ACOS", Fn::kAcos},       {"ACOSH", Fn::kAcosh},
    {"ASIN", Fn::kAsin},       {"ASINH", Fn::kAsinh},     {"ATAN", Fn::kAtan},
    {"ATAN2", Fn::kAtan2},     {"ATANH", Fn::kAtanh},     {"AVERAGE", Fn::kAverage},
    {"BESSELJ", Fn::kBesselj}, {"BESSELY", Fn::kBessely}, {"BETA", Fn::kBeta},
    {"BINOMIAL", Fn::kBinomial}, {"COS", Fn::kCos},       {"COSH", Fn::kCosh},
    {"DEG", Fn::kDeg},         {"ERF", Fn::kErf},         {"EXP", Fn::kExp},
    {"EXP10", Fn::kExp10},     {"EXPINT", Fn::kExpint},   {"FACT", Fn::kFact},
    {"GAMMA", Fn::kGamma},     {"HYPOT", Fn::kHypot},     {"INT", Fn::kInt},
    {"LNGAMMA", Fn::kLngamma}, {"LOG", Fn::kLog},         {"LOG10", Fn::kLog10},
    {"LOGINT", Fn::kLogint},   {"MEDIAN", Fn::kMedian},   {"PSI", Fn::kPsi},
    {"RAD", Fn::kRad},         {"SGN", Fn::kSgn},         {"SIN", Fn::kSin},
    {"SINH", Fn::kSinh},       {"SQRT", Fn::kSqrt},       {"STDEV", Fn::kStdev},
    {"STDEVP", Fn::kStdevp},   {"TAN", Fn::kTan},         {"TANH", Fn::kTanh},
    {"ZETA", Fn::kZeta},
};

constexpr bool sorted_by_name() {
  for (size_t i = 1; i < sizeof kByName / sizeof kByName[0]; ++i)
    if (!(kByName[i - 1].name < kByName[i].name)) return false;
  return true;
}
static_assert(sorted_by_name(), "kByName must be sorted for the binary search");
static_assert(sizeof kByName / sizeof kByName[0] == kFunctionNameCount, "one row per name");

bool find_fn(std::string_view name, Fn *fn) {
  const NamedFn *end = kByName + kFunctionNameCount;
  const NamedFn *it = std::lower_bound(kByName, end, name,
                                       [](const NamedFn &e, std::string_view n) { return e.name < n; });
  if (it == end || it->name != name) return false;
  *fn = it->fn;
  return true;
}

constexpr mpfr_rnd_t kRnd = Number::kRound;

// AVERAGE: the sum of all arguments rounded once (mpfr_sum, so that no partial sum
// cancels), then one division; the sum runs wider until the quotient's rounding to 666
// bits is decided, or it is exact. A sum that overflows while every argument is finite
// is taken again over the arguments scaled by 2^-32, which leaves room for 2^31 of them;
// the mean is scaled back.
Number average(int32_t count, const Number *x) {
  constexpr long kRoom = 32;
  constexpr mpfr_prec_t kMaxSumPrecision = 1 << 14;  // then the quotient is rounded as it is
  std::vector<mpfr_srcptr> terms(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) terms[static_cast<size_t>(i)] = x[i].raw();
  std::vector<Number> scaled;
  long scale = 0;
  Number mean;
  for (mpfr_prec_t w = Number::kBits + 64;; w *= 2) {
    Scratch sum(w), quotient(w);
    const int exact = mpfr_sum(sum, const_cast<mpfr_ptr *>(terms.data()), static_cast<unsigned long>(count), kRnd);
    if (mpfr_inf_p(static_cast<mpfr_srcptr>(sum)) && scale == 0 &&
        std::none_of(x, x + count, [](const Number &v) { return v.is_inf(); })) {
      scaled.resize(static_cast<size_t>(count));
      for (int32_t i = 0; i < count; ++i) {
        mpfr_mul_2si(scaled[static_cast<size_t>(i)].raw(), x[i].raw(), -kRoom, kRnd);
        terms[static_cast<size_t>(i)] = scaled[static_cast<size_t>(i)].raw();
      }
      scale = kRoom;
      w /= 2;
      continue;
    }
    if (exact == 0 || !mpfr_regular_p(static_cast<mpfr_srcptr>(sum))) {
      mpfr_div_si(mean.raw(), sum, count, kRnd);  // the exact sum: one rounding
      break;
    }
    mpfr_div_si(quotient, sum, count, kRnd);  // within 2 ulps at w of the exact mean
    if (w >= kMaxSumPrecision || mpfr_can_round(quotient, w - 2, kRnd, MPFR_RNDN, Number::kBits)) {
      mpfr_set(mean.raw(), quotient, kRnd);
      break;
    }
  }
  if (scale != 0) mpfr_mul_2si(mean.raw(), mean.raw(), scale, kRnd);
  return mean;
}

// Selection sort up to this many arguments, as the median is defined; above it the
// quadratic sort would freeze the window, so a sort by mpfr_less_p gives the same
// values.
constexpr int32_t kMedianSelectionSortMax = 1000;

Number median(int32_t count, Number *x) {
  // A NaN has no place in the order: wherever it stands, the median is NaN.
  if (std::any_of(x, x + count, [](const Number &v) { return v.is_nan(); })) return not_a_number();
  if (count <= kMedianSelectionSortMax) {
    for (int32_t i = 0; i + 1 < count; ++i) {
      int32_t smallest = i;
      for (int32_t j = i + 1; j < count; ++j)
        if (x[j] < x[smallest]) smallest = j;
      if (smallest != i) x[i].swap(x[smallest]);
    }
  } else {
    std::sort(x, x + count,
              [](const Number &a, const Number &b) { return mpfr_less_p(a.raw(), b.raw()) != 0; });
  }
  if (count % 2 == 1) return x[count / 2];
  return average(2, x + count / 2 - 1);  // (a + b) * 0.5, as halving is exact
}

// STDEVP (divisor count) and STDEV (divisor count - 1) in two passes: the mean m, then
// the squared deviations d = x - m, less (sum of d)^2 / count, which takes out the
// rounding of m. The sums run 64 bits wider than a Number, so the sum of up to 2^31
// copies of one value is exact, their mean is that value and identical arguments give
// exactly 0. The arguments are scaled by 2^-top, top the largest exponent among them,
// which is exact and keeps the sums and squares inside MPFR's exponent range; the
// result is scaled back.
Number standard_deviation(int32_t count, const Number *x, int32_t divisor) {
  constexpr mpfr_prec_t kWide = Number::kBits + 64;
  mpfr_exp_t top = mpfr_get_emin();
  for (int32_t i = 0; i < count; ++i)
    if (mpfr_regular_p(x[i].raw())) top = std::max(top, mpfr_get_exp(x[i].raw()));
  Scratch scaled(Number::kBits), mean(kWide), deviation(kWide), deviations(kWide), squares(kWide);
  const auto scaled_argument = [&](int32_t i) -> mpfr_srcptr {
    mpfr_mul_2si(scaled, x[i].raw(), -top, kRnd);
    return scaled;
  };
  mpfr_set_zero(mean, 1);
  for (int32_t i = 0; i < count; ++i) mpfr_add(mean, mean, scaled_argument(i), kRnd);
  mpfr_div_si(mean, mean, count, kRnd);
  mpfr_set_zero(deviations, 1);
  mpfr_set_zero(squares, 1);
  for (int32_t i = 0; i < count; ++i) {
    mpfr_sub(deviation, scaled_argument(i), mean, kRnd);
    mpfr_add(deviations, deviations, deviation, kRnd);
    mpfr_sqr(deviation, deviation, kRnd);
    mpfr_add(squares, squares, deviation, kRnd);
  }
  mpfr_sqr(deviations, deviations, kRnd);
  mpfr_div_si(deviations, deviations, count, kRnd);
  mpfr_sub(squares, squares, deviations, kRnd);
  if (mpfr_sgn(static_cast<mpfr_ptr>(squares)) < 0) mpfr_set_zero(squares, 1);  // a sum of squares, whatever rounds
  mpfr_div_si(squares, squares, divisor, kRnd);  // 0 / 0 for a single STDEV argument: NaN
  Number r;
  mpfr_sqrt(r.raw(), squares, kRnd);
  mpfr_mul_2si(r.raw(), r.raw(), top, kRnd);
  return r;
}

bool gamma_pole(const Number &x) { return x.is_integer() && x.sign() <= 0; }

// BETA where mpfr_beta declines (it gives NaN once an argument reaches about 2^57):
// sign * exp(lgamma(x) + lgamma(y) - lgamma(x + y)) at a working precision that covers
// the size of the logarithms, accepted once its error bound decides the rounding to
// 666 bits. An underflow gives 0. Needing more than kMaxBetaPrecision bits (arguments
// beyond about 2^5400, where the lgamma calls would take most of a second) it declines as well.
constexpr mpfr_prec_t kMaxBetaPrecision = 6144;

// Bits above the units of the largest of the terms (0 for none).
mpfr_exp_t magnitude_of(std::initializer_list<mpfr_srcptr> terms) {
  mpfr_exp_t magnitude = 0;
  for (mpfr_srcptr t : terms)
    if (mpfr_regular_p(t)) magnitude = std::max(magnitude, mpfr_get_exp(t) + 1);
  return magnitude;
}

// Writes log |B| at working precision w and returns the sign of B.
using BetaLog = std::function<int(mpfr_ptr log, mpfr_prec_t w)>;

// B = sign exp(log |B|), accepted once its error bound decides the rounding to 666
// bits. The logarithm is off by at most 2^(magnitude + 3 - w) + 2^-truncation, far
// below 1: an exponent beyond MPFR's range is an underflow to 0 (or an overflow).
// Past kMaxBetaPrecision, or once the truncation decides the bound, the value, already
// far more accurate than 666 bits, is rounded as it is.
Number round_exp_of_log(const BetaLog &log_at, mpfr_exp_t magnitude, mpfr_exp_t truncation) {
  Number r;
  for (mpfr_prec_t w = Number::kBits + magnitude + 64;; w += w / 2) {
    Scratch l(w), e(w);
    const int sign = log_at(l, w);
    mpfr_exp(e, l, kRnd);
    if (sign < 0) mpfr_neg(e, e, kRnd);
    const mpfr_exp_t correct = std::min<mpfr_exp_t>(w - magnitude - 6, truncation - 1);  // |e - B| <= |B| 2^-correct
    if (!mpfr_regular_p(e) || w > kMaxBetaPrecision || correct >= truncation - 1 ||
        mpfr_can_round(e, correct, kRnd, MPFR_RNDN, Number::kBits)) {
      mpfr_set(r.raw(), e, kRnd);
      return r;
    }
  }
}

// Past that bound one argument b is a whole number beyond about 2^5000, and
// gamma(b) / gamma(a + b) = b^-a (1 + d) with |d| < a^2 / b, so that
// B = sign(gamma(a)) exp(lgamma(a) - a log b) (1 + d). Used while d stays far below
// 2^-666 and the precision within kMaxBetaPrecision; otherwise NaN.
Number beta_one_huge(const Number &x, const Number &y) {
  const bool y_larger = mpfr_cmpabs(y.raw(), x.raw()) >= 0;
  const Number &a = y_larger ? x : y;
  const Number &b = y_larger ? y : x;
  Number r = not_a_number();
  if (b.sign() <= 0 || !mpfr_regular_p(a.raw())) return r;
  // |d| < 2^(2 ea - eb + 1), with |a| < 2^ea and b >= 2^(eb - 1).
  const mpfr_exp_t ea = mpfr_get_exp(a.raw()), eb = mpfr_get_exp(b.raw());
  const mpfr_exp_t truncation = eb - 2 * ea - 3;  // |log(1 + d)| <= 2^-truncation
  // For 1 <= a <= b, B is at most the integrand's maximum, below 2^-(a - 1).
  if (a.sign() > 0 && ea > 2 &&
      std::ldexp(1.0, static_cast<int>(std::min<mpfr_exp_t>(ea, 1 << 20)) - 1) - 1 >
          1.0 - static_cast<double>(mpfr_get_emin())) {
    mpfr_set_zero(r.raw(), 1);
    return r;
  }
  if (truncation < Number::kBits + 64) return r;
  // log |B| = lgamma(a) - a log b, whatever the precision.
  const BetaLog log_at = [&](mpfr_ptr l, mpfr_prec_t w) {
    Scratch lb(w);
    int sign = 1;
    mpfr_lgamma(l, &sign, a.raw(), kRnd);
    mpfr_log(lb, b.raw(), kRnd);
    mpfr_mul(lb, lb, a.raw(), kRnd);
    mpfr_sub(l, l, lb, kRnd);
    return sign;
  };
  mpfr_exp_t magnitude = 0;
  {
    Scratch la(64), alb(64);
    int sign = 0;
    mpfr_lgamma(la, &sign, a.raw(), MPFR_RNDA);
    mpfr_log(alb, b.raw(), MPFR_RNDA);
    mpfr_mul(alb, alb, a.raw(), MPFR_RNDA);
    magnitude = magnitude_of({la, alb});
  }
  if (Number::kBits + magnitude + 64 > kMaxBetaPrecision) return r;
  return round_exp_of_log(log_at, magnitude, truncation);
}

// sign * exp(lgamma(x) + lgamma(y) - lgamma(x + y)) at a working precision that covers
// the size of the logarithms: lgamma of x, y and x + y, and psi(x + y) (x + y), which
// scales the rounding of x + y. Where one argument is so much larger than the other that
// gamma(a) b^-a decides B, that cheaper form is taken first: its logarithms are small.
Number beta_through_lgamma(const Number &x, const Number &y) {
  const Number one_huge = beta_one_huge(x, y);
  if (!one_huge.is_nan()) return one_huge;
  mpfr_exp_t magnitude = 0;
  {
    Scratch sum(Number::kBits + 64), lx(64), ly(64), ls(64), psi(64);
    int sign = 0;
    mpfr_add(sum, x.raw(), y.raw(), kRnd);
    mpfr_lgamma(lx, &sign, x.raw(), MPFR_RNDA);
    mpfr_lgamma(ly, &sign, y.raw(), MPFR_RNDA);
    mpfr_lgamma(ls, &sign, sum, MPFR_RNDA);
    mpfr_digamma(psi, sum, MPFR_RNDA);
    mpfr_mul(psi, psi, sum, MPFR_RNDA);
    magnitude = magnitude_of({lx, ly, ls, psi});
  }
  if (Number::kBits + magnitude + 64 > kMaxBetaPrecision) return not_a_number();
  const BetaLog log_at = [&](mpfr_ptr l, mpfr_prec_t w) {
    Scratch sum(w), ly(w), ls(w);
    int sx = 1, sy = 1, ss = 1;
    mpfr_add(sum, x.raw(), y.raw(), kRnd);
    mpfr_lgamma(l, &sx, x.raw(), kRnd);
    mpfr_lgamma(ly, &sy, y.raw(), kRnd);
    mpfr_lgamma(ls, &ss, sum, kRnd);
    mpfr_add(l, l, ly, kRnd);
    mpfr_sub(l, l, ls, kRnd);
    return sx * sy * ss;
  };
  return round_exp_of_log(log_at, magnitude, std::numeric_limits<mpfr_exp_t>::max());
}

// MPFR's beta takes time that grows with the square of a tiny argument's exponent
// (a minute below 10^-9000). With |t| below 2^-1100 and the other argument o no pole:
// B(t, o) = 1/t - (euler + psi(o)) + O(t^2 / d^2), d the distance from o to the
// nearest pole (|psi(o)| is about 1/d near one), so 1/t is B within a relative
// 2 |t (euler + psi(o))|. True when that decides the rounding of 1/t to 666 bits.
bool beta_of_tiny(const Number &x, const Number &y, Number &r) {
  const bool x_tiny = mpfr_cmpabs(x.raw(), y.raw()) <= 0;
  const Number &t = x_tiny ? x : y;
  const Number &o = x_tiny ? y : x;
  if (!mpfr_regular_p(t.raw()) || mpfr_get_exp(t.raw()) > -1100) return false;
  if (!mpfr_regular_p(o.raw()) || gamma_pole(o)) return false;
  Scratch psi(64), euler(64);
  mpfr_digamma(psi, o.raw(), MPFR_RNDA);
  mpfr_const_euler(euler, MPFR_RNDA);
  mpfr_add(psi, psi, euler, MPFR_RNDA);
  const mpfr_exp_t size = mpfr_regular_p(psi) ? mpfr_get_exp(psi) : 0;
  const mpfr_exp_t correct = std::min<mpfr_exp_t>(Number::kBits + 128, -(mpfr_get_exp(t.raw()) + size + 2));
  if (correct < Number::kBits + 32) return false;
  Scratch v(Number::kBits + 130);
  mpfr_ui_div(v, 1, t.raw(), kRnd);
  // 1/t beyond the exponent range: B, within that relative bound of it, is beyond too.
  if (!mpfr_inf_p(static_cast<mpfr_srcptr>(v)) && !mpfr_can_round(v, correct, kRnd, MPFR_RNDN, Number::kBits))
    return false;
  mpfr_set(r.raw(), v, kRnd);
  return true;
}

// Both arguments below 2^-1100: B(a, b) = (a + b) / (a b) * G with
// G = gamma(1 + a) gamma(1 + b) / gamma(1 + a + b) = exp(-zeta(2) a b + ...), so that
// |G - 1| < 2 |a b| < 2^-2198. a and b are scaled by the same power of two to about 1,
// which is exact and keeps a b inside the exponent range; three roundings at w bits
// and the scaling back, which overflows exactly when B does. B(a, -a) is 0. At the
// second precision the bound is 2^-2146: past it the value is rounded as it is.
bool beta_of_two_tiny(const Number &x, const Number &y, Number &r) {
  constexpr mpfr_exp_t kTiny = -1100;
  if (!mpfr_regular_p(x.raw()) || !mpfr_regular_p(y.raw()) || mpfr_get_exp(x.raw()) > kTiny ||
      mpfr_get_exp(y.raw()) > kTiny)
    return false;
  const mpfr_exp_t top = std::max(mpfr_get_exp(x.raw()), mpfr_get_exp(y.raw()));
  Scratch a(Number::kBits), b(Number::kBits);
  mpfr_mul_2si(a, x.raw(), -top, kRnd);
  mpfr_mul_2si(b, y.raw(), -top, kRnd);
  for (const mpfr_prec_t w : {800, 2150}) {
    Scratch sum(w), product(w);
    mpfr_add(sum, a, b, kRnd);
    mpfr_mul(product, a, b, kRnd);
    mpfr_div(sum, sum, product, kRnd);  // within 3 2^-w relative of (a + b) / (a b)
    mpfr_mul_2si(sum, sum, -top, kRnd);
    if (w > 800 || !mpfr_regular_p(static_cast<mpfr_srcptr>(sum)) ||
        mpfr_can_round(sum, w - 4, kRnd, MPFR_RNDN, Number::kBits)) {
      mpfr_set(r.raw(), sum, kRnd);
      break;
    }
  }
  return true;
}

// B(-n, m) for whole n >= 1 and 1 <= m <= n, where gamma has poles at -n and at -n + m:
// the removable singularity (m - 1)! / ((-n) (-n + 1) ... (-n + m - 1)), which is
// (-1)^m B(m, n - m + 1). True when that applies, with the value in r; NaN where
// n - m + 1 has more bits than a Number and the logarithms more than kMaxBetaPrecision.
Number beta_of(const Number &x, const Number &y);
bool beta_at_cancelling_poles(const Number &x, const Number &y, Number &r) {
  const bool x_pole = gamma_pole(x) && !x.is_zero();
  const bool y_pole = gamma_pole(y) && !y.is_zero();
  if (x_pole == y_pole) return false;
  const Number &a = x_pole ? x : y;  // -n
  const Number &m = x_pole ? y : x;
  if (!m.is_integer() || m.sign() <= 0 || (a + m).sign() > 0) return false;
  Number k;  // n - m + 1
  const bool exact = mpfr_sub(k.raw(), Number(1).raw(), a.raw(), kRnd) == 0 &&
                     mpfr_sub(k.raw(), k.raw(), m.raw(), kRnd) == 0;
  if (exact) {
    r = beta_of(m, k);
  } else {
    // n beyond 2^666: log |B| = lgamma(m) + lgamma(n - m + 1) - lgamma(n + 1) at a
    // precision that holds n - m + 1 exactly.
    // n + 1 < 2^e, so that lgamma(n + 1) < (n + 1) log(n + 1) < 2^(e + log2 e).
    const mpfr_exp_t e = mpfr_get_exp(a.raw()) + 1;
    const mpfr_exp_t magnitude = e + static_cast<mpfr_exp_t>(std::ceil(std::log2(static_cast<double>(e)))) + 1;
    if (Number::kBits + magnitude + 64 > kMaxBetaPrecision) {
      r = not_a_number();
      return true;
    }
    const BetaLog log_at = [&](mpfr_ptr l, mpfr_prec_t w) {
      Scratch n1(w), t(w);
      int sign = 1;
      mpfr_ui_sub(n1, 1, a.raw(), kRnd);  // n + 1, exact
      mpfr_sub(t, n1, m.raw(), kRnd);     // n - m + 1, exact
      mpfr_lgamma(l, &sign, m.raw(), kRnd);
      mpfr_lgamma(t, &sign, t, kRnd);
      mpfr_add(l, l, t, kRnd);
      mpfr_lgamma(t, &sign, n1, kRnd);
      mpfr_sub(l, l, t, kRnd);
      return 1;
    };
    r = round_exp_of_log(log_at, magnitude, std::numeric_limits<mpfr_exp_t>::max());
  }
  if (mpfr_integer_p(static_cast<mpfr_srcptr>(Number(m / Number(2)).raw())) == 0) r.negate();
  return true;
}

Number beta_of(const Number &x, const Number &y) {
  Number special;
  if (!x.is_nan() && !y.is_nan() &&
      (beta_of_two_tiny(x, y, special) || beta_of_tiny(x, y, special) ||
       beta_at_cancelling_poles(x, y, special)))
    return special;
  // MPFR's routine gives NaN once an argument passes about 2^57, after a time that grows
  // with its exponent (0.2 s at 10^300000000): such arguments go to the methods below.
  constexpr mpfr_exp_t kLibraryBetaExponent = 64;
  const bool beyond_library = (mpfr_regular_p(x.raw()) && mpfr_get_exp(x.raw()) > kLibraryBetaExponent) ||
                              (mpfr_regular_p(y.raw()) && mpfr_get_exp(y.raw()) > kLibraryBetaExponent);
  Number r = beyond_library && !x.is_inf() && !y.is_inf() ? not_a_number() : beta(x, y);
  if (!r.is_nan() || x.is_nan() || y.is_nan() || x.is_inf() || y.is_inf() || gamma_pole(x) ||
      gamma_pole(y))
    return r;
  // B(1, y) = 1 / y, the one case where the value can be a 666-bit number itself, which
  // no error bound could tell from its neighbours.
  const Number one(1);
  if (x == one) return one / y;
  if (y == one) return one / x;
  return beta_through_lgamma(x, y);
}

// Reducing a periodic argument costs MPFR time that grows with the argument's size
// (it needs pi to as many bits as the argument has above its units): about 0.13 s at
// 2^1048576 (about 10^315653) on the development machine, 0.25 s near 2^1800000. Past that
// bound, where the last of the argument's 666 bits spans 2^1000000 periods and more,
// such arguments give NaN; the margin keeps a call well within a quarter of a second
// on a loaded machine.
constexpr mpfr_exp_t kMaxPeriodicExponent = 1 << 20;

bool reducible(const Number &x) {
  return !mpfr_regular_p(x.raw()) || mpfr_get_exp(x.raw()) <= kMaxPeriodicExponent;
}

// SIN, COS and TAN within the reducible range.
Number periodic(Number (*f)(const Number &), const Number &x) {
  return reducible(x) ? f(x) : not_a_number();
}

// Bessel orders up to 2^34 in magnitude (about 1.7E+10): the methods plan their sums in
// doubles, and next to the turning point x = n a call at that order takes about 0.2 s.
// Larger orders give NaN.
constexpr long kMaxBesselOrder = 1L << 34;

// BESSELJ / BESSELY: orders 0 and 1 by their own routines, else floor(a1) as a machine integer.
// Their oscillation is a periodic function of x too.
Number bessel_of(bool second_kind, const Number &order, const Number &x) {
  if (!reducible(x) || order.is_nan()) return not_a_number();
  if (order == Number(0)) return second_kind ? bessel_y0(x) : bessel_j0(x);
  if (order == Number(1)) return second_kind ? bessel_y1(x) : bessel_j1(x);
  const Number whole = floor(order);
  if (mpfr_cmpabs_ui(whole.raw(), static_cast<unsigned long>(kMaxBesselOrder)) > 0) return not_a_number();
  const long n = mpfr_get_si(whole.raw(), kRnd);  // exact
  return second_kind ? bessel_y(n, x) : bessel_j(n, x);
}

// FACT: a1 rounded to the nearest whole number, ties to even.
Number factorial_rounded(const Number &x) {
  Number n;
  mpfr_rint(n.raw(), x.raw(), kRnd);
  return factorial_of(n);
}

// EXPINT: mpfr_eint, except for x <= -2^30, where |Ei(x)| < e^x / |x| < 2^-1549000000,
// below half the smallest positive number: the underflow to -0 (MPFR's routine gives
// the smallest negative number there from about -3.1E+18 on).
Number exponential_integral(const Number &x) {
  if (x.sign() < 0 && mpfr_cmp_si(x.raw(), -(1L << 30)) <= 0) {
    Number r;
    mpfr_set_zero(r.raw(), -1);
    return r;
  }
  return eint(x);
}

}  // namespace

Number evaluate_named_function(int32_t count, Number *args) {
  if (count < 1) return Number();
  Fn fn;
  if (!find_fn(current_function_name(), &fn)) return Number();
  const Number zero;
  const Number &a1 = args[0];
  const Number &a2 = count >= 2 ? args[1] : zero;
  switch (fn) {
    case Fn::kAbs: return abs(a1);
    case Fn::kSgn: return Number(a1 < zero ? -1 : (a1 == zero ? 0 : 1));
    case Fn::kInt: return floor(a1);
    case Fn::kSqrt: return sqrt(a1);
    case Fn::kExp: return exp(a1);
    case Fn::kLog: return log(a1);
    case Fn::kExp10: return exp10(a1);
    case Fn::kLog10: return log10(a1);
    case Fn::kSin: return periodic(sin, a1);
    case Fn::kCos: return periodic(cos, a1);
    case Fn::kTan: return periodic(tan, a1);
    case Fn::kAsin: return asin(a1);
    case Fn::kAcos: return acos(a1);
    case Fn::kAtan: return atan(a1);
    case Fn::kAtan2: return atan2(a1, a2);
    case Fn::kHypot: return hypot(a1, a2);
    case Fn::kSinh: return sinh(a1);
    case Fn::kCosh: return cosh(a1);
    case Fn::kTanh: return tanh(a1);
    case Fn::kAsinh: return asinh(a1);
    case Fn::kAcosh: return acosh(a1);
    case Fn::kAtanh: return atanh(a1);
    case Fn::kDeg: return a1 / deg_factor;
    case Fn::kRad: return a1 * deg_factor;
    case Fn::kAverage: return average(count, args);
    case Fn::kStdevp: return standard_deviation(count, args, count);
    case Fn::kStdev: return standard_deviation(count, args, count - 1);
    case Fn::kMedian: return median(count, args);
    // A NaN has no integer to stand for: it stays NaN instead of becoming 0; an integer
    // beyond 32 bits is taken as it is.
    case Fn::kFact: return factorial_rounded(a1);
    case Fn::kBinomial: return binomial(floor(a1), floor(a2));
    case Fn::kGamma: return gamma(a1);
    case Fn::kLngamma: return lngamma(a1);
    case Fn::kPsi: return digamma(a1);
    case Fn::kErf: return erf(a1);
    case Fn::kBeta: return beta_of(a1, a2);
    case Fn::kBesselj: return bessel_of(false, a1, a2);
    case Fn::kBessely: return bessel_of(true, a1, a2);
    case Fn::kExpint: return exponential_integral(a1);
    case Fn::kLogint: return logint(a1);
    case Fn::kZeta:
      if (a1 > zero && floor(a1) == a1)
        return zeta_ui(static_cast<unsigned long>(a1.to_int32()));
      return zeta(a1);
  }
  return Number();
}

int32_t init_engine() {
  define_variable("E", exp(Number(1)));
  define_variable("P", const_pi());
  define_variable("C", Number("299792458"));
  define_variable("G", Number("6.6743E-11"));
  define_variable("H", Number("6.62607015E-34"));
  define_variable("K", Number("1.380649E-23"));
  define_variable("N", Number("6.02214076E+23"));
  define_variable("R", Number("8.31446261815324"));
  define_variable("D", Number("6.62607015E-34") / (Number(2) * const_pi()));
  int32_t registered = 0;
  for (int i = 0; i < kFunctionNameCount; ++i) {
    // A second call finds the names in the table and registers nothing twice.
    if (find_function(function_names[i]) != nullptr ||
        register_function(function_names[i], evaluate_named_function, function_arities[i]) != 0)
      ++registered;
  }
  return registered;
}

}  // namespace tirvelux
