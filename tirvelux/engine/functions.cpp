// The function and constant library: nine constants as letter variables and forty
// named functions sharing one handler that dispatches on the called name.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string_view>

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

// AVERAGE: the sum in argument order, then one division. A sum that overflows while
// every argument is finite is taken again over the arguments scaled by 2^-32, which is
// exact and leaves room for 2^31 of them; the mean is scaled back.
Number average(int32_t count, const Number *x) {
  Number sum;
  for (int32_t i = 0; i < count; ++i) sum += x[i];
  if (!sum.is_inf() || std::any_of(x, x + count, [](const Number &v) { return v.is_inf(); }))
    return sum / Number(count);
  constexpr long kRoom = 32;
  Number scaled_sum, scaled;
  for (int32_t i = 0; i < count; ++i) {
    mpfr_mul_2si(scaled.raw(), x[i].raw(), -kRoom, kRnd);
    scaled_sum += scaled;
  }
  Number mean = scaled_sum / Number(count);
  mpfr_mul_2si(mean.raw(), mean.raw(), kRoom, kRnd);
  return mean;
}

// Selection sort up to this many arguments, as the median is defined; above it the
// quadratic sort would freeze the window, so a sort by mpfr_less_p gives the same
// values (a NaN among the arguments then gives NaN).
constexpr int32_t kMedianSelectionSortMax = 1000;

Number median(int32_t count, Number *x) {
  if (count <= kMedianSelectionSortMax) {
    for (int32_t i = 0; i + 1 < count; ++i) {
      int32_t smallest = i;
      for (int32_t j = i + 1; j < count; ++j)
        if (x[j] < x[smallest]) smallest = j;
      if (smallest != i) x[i].swap(x[smallest]);
    }
  } else {
    if (std::any_of(x, x + count, [](const Number &v) { return v.is_nan(); }))
      return not_a_number();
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
// scales the rounding of x + y.
Number beta_through_lgamma(const Number &x, const Number &y) {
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
  if (Number::kBits + magnitude + 64 > kMaxBetaPrecision) return beta_one_huge(x, y);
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
  if (!mpfr_can_round(v, correct, kRnd, MPFR_RNDN, Number::kBits)) return false;
  mpfr_set(r.raw(), v, kRnd);
  return true;
}

Number beta_of(const Number &x, const Number &y) {
  Number tiny;
  if (!x.is_nan() && !y.is_nan() && beta_of_tiny(x, y, tiny)) return tiny;
  Number r = beta(x, y);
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

// Reducing a periodic argument costs MPFR time that grows with the argument's
// size: past 2^262144 (about 10^78913) one SIN would hold the window for
// seconds, while the 666-bit argument's last bit already spans millions of
// periods. Such arguments give NaN.
constexpr mpfr_exp_t kMaxPeriodicExponent = 262144;

bool reducible(const Number &x) {
  return !mpfr_regular_p(x.raw()) || mpfr_get_exp(x.raw()) <= kMaxPeriodicExponent;
}

// SIN, COS and TAN within the reducible range.
Number periodic(Number (*f)(const Number &), const Number &x) {
  return reducible(x) ? f(x) : not_a_number();
}

// BESSELJ / BESSELY: orders 0 and 1 by their own routines, else floor(a1) as a machine integer.
// Their oscillation is a periodic function of x too.
Number bessel_of(bool second_kind, const Number &order, const Number &x) {
  if (!reducible(x) || order.is_nan()) return not_a_number();
  if (order == Number(0)) return second_kind ? bessel_y0(x) : bessel_j0(x);
  if (order == Number(1)) return second_kind ? bessel_y1(x) : bessel_j1(x);
  const long n = floor(order).to_int32();
  return second_kind ? bessel_y(n, x) : bessel_j(n, x);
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
    // A NaN has no integer to stand for: it stays NaN instead of becoming 0.
    case Fn::kFact: return a1.is_nan() ? not_a_number() : factorial_of(a1.to_int32());
    case Fn::kBinomial:
      if (a1.is_nan() || a2.is_nan()) return not_a_number();
      return binomial(floor(a1).to_int32(), floor(a2).to_int32());
    case Fn::kGamma: return gamma(a1);
    case Fn::kLngamma: return lngamma(a1);
    case Fn::kPsi: return digamma(a1);
    case Fn::kErf: return erf(a1);
    case Fn::kBeta: return beta_of(a1, a2);
    case Fn::kBesselj: return bessel_of(false, a1, a2);
    case Fn::kBessely: return bessel_of(true, a1, a2);
    case Fn::kExpint: return eint(a1);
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
