// The function and constant library: nine constants as letter variables and the table
// of the named functions, a row per function (name, handler, arity), which init_engine
// registers.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string_view>
#include <vector>

#include "engine.h"
#include "scratch.h"
#include "special.h"

namespace tirvelux {

const Number deg_factor = const_pi() / Number(180);

namespace {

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
template <Number (*F)(const Number &)>
Number periodic(const Number &x) {
  return reducible(x) ? F(x) : not_a_number();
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

// BESSELJ and BESSELY: the order first, then x.
Number bessel_first_kind(const Number &order, const Number &x) { return bessel_of(false, order, x); }
Number bessel_second_kind(const Number &order, const Number &x) { return bessel_of(true, order, x); }

// FACT: the argument rounded to the nearest whole number, ties to even. A NaN has no
// integer to stand for: it stays NaN instead of becoming 0; an integer beyond 32 bits
// is taken as it is.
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

// SGN: -1, 0 or 1; a NaN compares equal to 0 and gives 0.
Number sign_of(const Number &x) {
  const Number zero;
  return Number(x < zero ? -1 : (x == zero ? 0 : 1));
}

// DEG and RAD: radians to degrees and back.
Number degrees(const Number &x) { return x / deg_factor; }
Number radians(const Number &x) { return x * deg_factor; }

// BINOMIAL of the whole parts of its arguments.
Number binomial_of_floors(const Number &n, const Number &k) { return binomial(floor(n), floor(k)); }

// ZETA: the integer form for positive whole numbers (2^31 and above as 2^31 - 1, where
// the value is 1 at 666 bits), the general one elsewhere.
Number zeta_of(const Number &x) {
  const Number zero;
  if (x > zero && floor(x) == x) return zeta_ui(static_cast<unsigned long>(x.to_int32()));
  return zeta(x);
}

// STDEV (divisor count - 1) and STDEVP (divisor count).
Number sample_deviation(int32_t count, const Number *x) { return standard_deviation(count, x, count - 1); }
Number population_deviation(int32_t count, const Number *x) { return standard_deviation(count, x, count); }

// A row for a function of one operand, of two, or of a list of at least one: the arity
// follows from the shape of the function, and the parser passes no other count.
template <Number (*F)(const Number &)>
constexpr LibraryFunction unary(std::string_view name) {
  return {name, [](int32_t, Number *x) { return F(x[0]); }, Arity::kOne};
}
template <Number (*F)(const Number &, const Number &)>
constexpr LibraryFunction binary(std::string_view name) {
  return {name, [](int32_t, Number *x) { return F(x[0], x[1]); }, Arity::kTwo};
}
template <auto F>  // Number F(int32_t count, Number *x), or with const Number *x
constexpr LibraryFunction statistical(std::string_view name) {
  return {name, [](int32_t count, Number *x) { return F(count, x); }, Arity::kOneOrMore};
}

// The named functions, in registration order.
constexpr LibraryFunction kLibrary[] = {
    unary<abs>("abs"),
    unary<sign_of>("sgn"),
    unary<floor>("int"),
    unary<sqrt>("sqrt"),
    unary<exp>("exp"),
    unary<log>("log"),
    unary<exp10>("exp10"),
    unary<log10>("log10"),
    unary<periodic<sin>>("sin"),
    unary<periodic<cos>>("cos"),
    unary<periodic<tan>>("tan"),
    unary<asin>("asin"),
    unary<acos>("acos"),
    unary<atan>("atan"),
    binary<atan2>("atan2"),
    binary<hypot>("hypot"),
    unary<sinh>("sinh"),
    unary<cosh>("cosh"),
    unary<tanh>("tanh"),
    unary<asinh>("asinh"),
    unary<acosh>("acosh"),
    unary<atanh>("atanh"),
    unary<degrees>("deg"),
    unary<radians>("rad"),
    statistical<average>("average"),
    statistical<sample_deviation>("stdev"),
    statistical<population_deviation>("stdevp"),
    statistical<median>("median"),
    unary<factorial_rounded>("fact"),
    binary<binomial_of_floors>("binomial"),
    unary<gamma>("gamma"),
    unary<lngamma>("lngamma"),
    unary<digamma>("psi"),
    unary<erf>("erf"),
    binary<beta_of>("beta"),
    binary<bessel_first_kind>("besselj"),
    binary<bessel_second_kind>("bessely"),
    unary<exponential_integral>("expint"),
    unary<logint>("logint"),
    unary<zeta_of>("zeta"),
};
static_assert(std::size(kLibrary) <= kMaxFunctions, "the library fits in the function table");

}  // namespace

LibraryFunctions library_functions() { return {kLibrary, std::size(kLibrary)}; }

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
  for (const LibraryFunction &f : kLibrary) {
    // A second call finds the names in the table and registers nothing twice.
    if (find_function(f.name) != nullptr || register_function(f.name, f.handler, f.arity) != 0)
      ++registered;
  }
  return registered;
}

}  // namespace tirvelux
