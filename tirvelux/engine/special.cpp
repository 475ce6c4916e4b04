#include "special.h"

#include <gmp.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace tirvelux {

namespace {

constexpr mpfr_rnd_t kRnd = MPFR_RNDN;

// A scratch MPFR variable of a chosen working precision.
class Mp {
 public:
  explicit Mp(mpfr_prec_t precision) { mpfr_init2(v_, precision); }
  ~Mp() { mpfr_clear(v_); }
  Mp(const Mp &) = delete;
  Mp &operator=(const Mp &) = delete;
  operator mpfr_ptr() { return v_; }
  operator mpfr_srcptr() const { return v_; }

 private:
  mpfr_t v_;
};

// Function forms of MPFR's macros, which cannot see through Mp.
bool is_zero(mpfr_srcptr v) { return mpfr_zero_p(v) != 0; }
bool is_regular(mpfr_srcptr v) { return mpfr_regular_p(v) != 0; }
mpfr_exp_t exponent(mpfr_srcptr v) { return mpfr_get_exp(v); }  // very negative for 0

mpfr_prec_t bit_length(double v) {
  return v < 1 ? 1 : static_cast<mpfr_prec_t>(std::ceil(std::log2(v + 1)));
}

// Computes a value at working precision w into an MPFR variable of precision w.
using Evaluation = std::function<void(mpfr_ptr out, mpfr_prec_t w)>;

// Ziv's strategy with an empirical error: the value is computed at two working
// precisions; their difference bounds the error of the finer one. When that decides
// the rounding to 666 bits the finer value is rounded, otherwise both precisions grow.
Number evaluate_with_agreement(const Evaluation &evaluate, mpfr_prec_t guard) {
  constexpr mpfr_prec_t kSecondBits = 40;
  constexpr mpfr_prec_t kMaxPrecision = 1 << 14;  // then the finer value is taken as it is
  Number result;
  mpfr_prec_t w = Number::kBits + guard;
  for (;;) {
    Mp coarse(w), fine(w + kSecondBits);
    evaluate(coarse, w);
    evaluate(fine, w + kSecondBits);
    const mpfr_srcptr f = fine, c = coarse;
    const bool last = w >= kMaxPrecision;
    bool accept = last;
    mpfr_exp_t correct = 0;
    if (!mpfr_regular_p(f) || !mpfr_regular_p(c)) {
      // Zero, infinity or NaN in both: an underflow, an overflow or no value.
      accept = accept || (mpfr_nan_p(f) && mpfr_nan_p(c)) ||
               (mpfr_inf_p(f) && mpfr_inf_p(c) && mpfr_sgn(f) == mpfr_sgn(c)) ||
               (mpfr_zero_p(f) && mpfr_zero_p(c));
    } else {
      Mp diff(w + kSecondBits);
      mpfr_sub(diff, f, c, kRnd);
      const mpfr_srcptr d = diff;
      correct = mpfr_zero_p(d) ? w - 4 : std::min<mpfr_exp_t>(w, mpfr_get_exp(f) - mpfr_get_exp(d));
      accept = accept || (correct > 0 &&
                          mpfr_can_round(f, correct, MPFR_RNDN, MPFR_RNDZ, Number::kBits + 1));
    }
    if (accept) {
      mpfr_set(result.raw(), f, kRnd);
      return result;
    }
    // Short by (kBits - correct) bits: add them with a margin; no agreement at all doubles w.
    const mpfr_prec_t missing = correct > 0 ? Number::kBits + 8 - correct : w;
    w += std::max<mpfr_prec_t>(missing + 32, w / 4);
  }
}

double log2_abs(mpfr_srcptr x) {
  long e = 0;
  const double m = mpfr_get_d_2exp(&e, x, kRnd);
  return std::log2(std::fabs(m)) + static_cast<double>(e);
}

// ---- Bessel functions of integer order n >= 2 at x > 0 --------------------------------

struct BesselArgs {
  long n;
  mpfr_srcptr x;
  double xd;  // x as a double, +inf when beyond the double range
  double lx;  // log2 x
};

constexpr double kMaxPlannedTerms = 50000;  // longer sums are left to other methods
constexpr mpfr_prec_t kGuard = 24;

// Power series of J: (x/2)^n / n! * sum (-(x/2)^2)^k / (k! (n+1)...(n+k)).
struct SeriesPlan {
  bool ok = false;
  double terms = 0;
  double peak_bits = 0;  // log2 of the largest term: the bits lost to cancellation
};

SeriesPlan plan_j_series(const BesselArgs &a, double target) {
  SeriesPlan plan;
  if (!(a.xd < 1e12)) return plan;
  const double c = a.xd * a.xd / 4;
  const double n = static_cast<double>(a.n);
  // The terms grow up to k(n + k) = c; far beyond a few ten thousand terms other methods win.
  const double peak = (std::sqrt(n * n + 4 * c) - n) / 2;
  if (peak > kMaxPlannedTerms) return plan;
  double log_term = 0;
  for (double k = 1; k <= 4 * peak + kMaxPlannedTerms; ++k) {
    const double ratio = c / (k * (n + k));
    log_term += std::log2(ratio);
    plan.peak_bits = std::max(plan.peak_bits, log_term);
    if (ratio < 0.5 && log_term < -(target + 2 * plan.peak_bits)) {
      plan.ok = true;
      plan.terms = k;
      return plan;
    }
  }
  return plan;
}

// exp(n log(x/2) - lngamma(n + 1)) or, with `inverse`, exp(lngamma(n) - n log(x/2)):
// the prefactors of the series, at relative precision about 2^-w.
void series_prefactor(mpfr_ptr out, const BesselArgs &a, bool inverse, mpfr_prec_t w) {
  const double magnitude = std::fabs(static_cast<double>(a.n) * a.lx) + 2 +
                           static_cast<double>(a.n) * std::log2(static_cast<double>(a.n) + 1);
  const mpfr_prec_t wl = w + 16 + bit_length(magnitude);
  Mp l(wl), g(wl);
  mpfr_div_2ui(l, a.x, 1, kRnd);
  mpfr_log(l, l, kRnd);
  mpfr_mul_ui(l, l, static_cast<unsigned long>(a.n), kRnd);
  mpfr_set_ui(g, static_cast<unsigned long>(inverse ? a.n : a.n + 1), kRnd);
  mpfr_lngamma(g, g, kRnd);
  if (inverse)
    mpfr_sub(l, g, l, kRnd);
  else
    mpfr_sub(l, l, g, kRnd);
  mpfr_exp(out, l, kRnd);
}

void j_series(mpfr_ptr out, const BesselArgs &a, const SeriesPlan &plan, mpfr_prec_t w) {
  // The terms grow to 2^peak_bits while the sum falls to about 2^-peak_bits.
  const mpfr_prec_t ws = w + 2 * static_cast<mpfr_prec_t>(plan.peak_bits) + 2 * bit_length(plan.terms) + 16;
  Mp c(ws), t(ws), sum(ws);
  mpfr_div_2ui(c, a.x, 1, kRnd);
  mpfr_sqr(c, c, kRnd);
  mpfr_neg(c, c, kRnd);
  mpfr_set_ui(t, 1, kRnd);
  mpfr_set_ui(sum, 1, kRnd);
  const double cd = a.xd * a.xd / 4;
  const unsigned long n = static_cast<unsigned long>(a.n);
  const double limit = 4 * plan.terms + 100;
  for (unsigned long k = 1; static_cast<double>(k) <= limit; ++k) {
    mpfr_mul(t, t, c, kRnd);
    mpfr_div_ui(t, t, k * (n + k), kRnd);
    mpfr_add(sum, sum, t, kRnd);
    const bool decreasing = static_cast<double>(k) * static_cast<double>(n + k) > 2 * cd;
    if (decreasing && (is_zero(t) || exponent(t) < exponent(sum) - ws)) break;
  }
  Mp pre(w + 16);
  series_prefactor(pre, a, false, w + 16);
  mpfr_mul(out, pre, sum, kRnd);
}

// Large-argument expansion: sqrt(2/(pi x)) (P cos w - Q sin w) for J and
// sqrt(2/(pi x)) (P sin w + Q cos w) for Y, w = x - (n/2 + 1/4) pi.
struct HankelPlan {
  bool ok = false;
  double terms = 0;
  double growth_bits = 0;
};

HankelPlan plan_hankel(const BesselArgs &a, double target) {
  HankelPlan plan;
  const double n2 = 2 * static_cast<double>(a.n);
  // The terms grow while n^2 - k^2 > 2 k x.
  const double n = static_cast<double>(a.n);
  const double peak = a.xd < 1e150 ? std::sqrt(a.xd * a.xd + n * n) - a.xd : 0;
  if (peak > kMaxPlannedTerms) return plan;
  double log_term = 0;
  for (double k = 1; k <= 4 * peak + kMaxPlannedTerms; ++k) {
    const double factor = std::fabs((n2 - (2 * k - 1)) * (n2 + (2 * k - 1)));
    const double log_ratio = std::log2(factor) - std::log2(8 * k) - a.lx;
    log_term += log_ratio;
    plan.growth_bits = std::max(plan.growth_bits, log_term);
    if (log_ratio < -1 && log_term < -(target + plan.growth_bits)) {
      plan.ok = true;
      plan.terms = k;
      return plan;
    }
    if (log_ratio >= 0 && k * 2 > n2) return plan;  // the expansion diverges from here
  }
  return plan;
}

void hankel(mpfr_ptr out, bool second_kind, const BesselArgs &a, const HankelPlan &plan,
            mpfr_prec_t w) {
  const mpfr_prec_t wh = w + static_cast<mpfr_prec_t>(plan.growth_bits) + bit_length(plan.terms) + 16;
  Mp u(wh), p(wh), q(wh), inv_x(wh);
  mpfr_ui_div(inv_x, 1, a.x, kRnd);
  mpfr_set_ui(u, 1, kRnd);
  mpfr_set_ui(p, 1, kRnd);
  mpfr_set_ui(q, 0, kRnd);
  const long n2 = 2 * a.n;
  const double limit = 4 * plan.terms + 100;
  for (long k = 1; static_cast<double>(k) <= limit; ++k) {
    mpfr_mul_si(u, u, n2 - (2 * k - 1), kRnd);
    mpfr_mul_si(u, u, n2 + (2 * k - 1), kRnd);
    mpfr_div_ui(u, u, 8 * static_cast<unsigned long>(k), kRnd);
    mpfr_mul(u, u, inv_x, kRnd);
    switch (k % 4) {
      case 1: mpfr_add(q, q, u, kRnd); break;
      case 2: mpfr_sub(p, p, u, kRnd); break;
      case 3: mpfr_sub(q, q, u, kRnd); break;
      default: mpfr_add(p, p, u, kRnd); break;
    }
    const double factor = std::fabs((static_cast<double>(n2) - (2.0 * k - 1)) *
                                    (static_cast<double>(n2) + (2.0 * k - 1)));
    const double log_ratio = std::log2(factor) - std::log2(8.0 * k) - a.lx;
    if (log_ratio < -1 &&
        (is_zero(u) || exponent(u) < std::max(exponent(p), exponent(q)) - wh))
      break;
  }
  const mpfr_prec_t wo = wh + std::max<mpfr_exp_t>(0, mpfr_get_exp(a.x)) + 16;
  Mp phase(wo), quarter(wo);
  mpfr_const_pi(quarter, kRnd);
  mpfr_mul_ui(quarter, quarter, static_cast<unsigned long>(n2 + 1), kRnd);
  mpfr_div_2ui(quarter, quarter, 2, kRnd);
  mpfr_sub(phase, a.x, quarter, kRnd);
  Mp s(wh), c(wh), pre(wh), t(wh);
  mpfr_sin_cos(s, c, phase, kRnd);
  mpfr_const_pi(pre, kRnd);
  mpfr_mul(pre, pre, a.x, kRnd);
  mpfr_ui_div(pre, 2, pre, kRnd);
  mpfr_sqrt(pre, pre, kRnd);
  if (second_kind) {
    mpfr_mul(t, p, s, kRnd);
    mpfr_fma(t, q, c, t, kRnd);
  } else {
    mpfr_mul(t, q, s, kRnd);
    mpfr_fms(t, p, c, t, kRnd);
  }
  mpfr_mul(out, pre, t, kRnd);
}

// Forward recurrence F(k+1) = (2k/x) F(k) - F(k-1) from orders 0 and 1: stable for Y at
// every order and for J while the order stays below x.
void forward(mpfr_ptr out, bool second_kind, const BesselArgs &a, mpfr_prec_t w) {
  const mpfr_prec_t wf = w + 2 * bit_length(static_cast<double>(a.n)) + 20;
  Mp prev(wf), cur(wf), next(wf), inv_x(wf);
  if (second_kind) {
    mpfr_y0(prev, a.x, kRnd);
    mpfr_y1(cur, a.x, kRnd);
  } else {
    mpfr_j0(prev, a.x, kRnd);
    mpfr_j1(cur, a.x, kRnd);
  }
  mpfr_ui_div(inv_x, 1, a.x, kRnd);
  for (unsigned long k = 1; k < static_cast<unsigned long>(a.n); ++k) {
    mpfr_mul_ui(next, cur, 2 * k, kRnd);
    mpfr_mul(next, next, inv_x, kRnd);
    mpfr_sub(next, next, prev, kRnd);
    mpfr_swap(prev, cur);
    mpfr_swap(cur, next);
  }
  mpfr_set(out, cur, kRnd);
}

// Order from which Miller's backward recurrence starts: where the dominant solution,
// grown upwards from max(n, x), exceeds 2^(w/2 + margin).
double miller_start(const BesselArgs &a, mpfr_prec_t w) {
  const double k0 = std::max(static_cast<double>(a.n), std::ceil(a.xd)) + 1;
  const double target = static_cast<double>(w) + 24;
  double prev = 0, cur = 1, scale_bits = 0;
  for (double k = k0; k < k0 + 1e9; ++k) {
    const double next = (2 * k / a.xd) * cur - prev;
    prev = cur;
    cur = next;
    if (std::fabs(cur) > 0x1p64) {
      cur *= 0x1p-64;
      prev *= 0x1p-64;
      scale_bits += 64;
    }
    if (scale_bits + std::log2(std::fabs(cur)) > target) return k + 2;
  }
  return k0 + 1e9;
}

// Miller's algorithm: f(k-1) = (2k/x) f(k) - f(k+1) downwards from a negligible start,
// normalised by J0 + 2 (J2 + J4 + ...) = 1.
void j_miller(mpfr_ptr out, const BesselArgs &a, mpfr_prec_t w) {
  const double start = miller_start(a, w);
  const mpfr_prec_t wm = w + 2 * bit_length(start) + 20;
  Mp above(wm), cur(wm), next(wm), inv_x(wm), even_sum(wm), at_n(wm);
  mpfr_ui_div(inv_x, 1, a.x, kRnd);
  const unsigned long top = static_cast<unsigned long>(start);
  const unsigned long n = static_cast<unsigned long>(a.n);
  mpfr_set_ui(above, 0, kRnd);
  mpfr_set_ui(cur, 1, kRnd);
  mpfr_set_ui(even_sum, top % 2 == 0 ? 1 : 0, kRnd);
  mpfr_set_ui(at_n, 0, kRnd);
  constexpr mpfr_exp_t kRescaleAbove = 1 << 20;
  for (unsigned long k = top; k >= 1; --k) {
    mpfr_mul_ui(next, cur, 2 * k, kRnd);
    mpfr_mul(next, next, inv_x, kRnd);
    mpfr_sub(next, next, above, kRnd);
    mpfr_swap(above, cur);
    mpfr_swap(cur, next);  // cur = f(k-1), above = f(k)
    const unsigned long order = k - 1;
    if (order == n) mpfr_set(at_n, cur, kRnd);
    if (order >= 2 && order % 2 == 0) mpfr_add(even_sum, even_sum, cur, kRnd);
    if (is_regular(cur) && exponent(cur) > kRescaleAbove) {
      const long e = exponent(cur);
      mpfr_mul_2si(cur, cur, -e, kRnd);
      mpfr_mul_2si(above, above, -e, kRnd);
      mpfr_mul_2si(even_sum, even_sum, -e, kRnd);
      mpfr_mul_2si(at_n, at_n, -e, kRnd);
    }
  }
  mpfr_mul_2ui(even_sum, even_sum, 1, kRnd);
  mpfr_add(even_sum, even_sum, cur, kRnd);  // cur = f(0)
  mpfr_div(out, at_n, even_sum, kRnd);
}

// Y for orders above x: -(1/pi) (x/2)^-n sum_{k<n} (n-k-1)!/k! (x/2)^(2k). The terms with
// J_n and the digamma sum are dropped only when they cannot reach the 666th bit.
struct FiniteSumPlan {
  bool ok = false;
  double terms = 0;
};

FiniteSumPlan plan_y_finite(const BesselArgs &a, double target) {
  FiniteSumPlan plan;
  const double n = static_cast<double>(a.n);
  if (!(a.xd < n)) return plan;
  const double c = a.xd * a.xd / 4;
  const double ln_half_x = std::log(a.xd / 2);
  const double dropped = (2 * n * ln_half_x - std::lgamma(n + 1) - std::lgamma(n)) / std::log(2.0) +
                         c / (n + 1) / std::log(2.0) +
                         std::log2(2 * std::fabs(ln_half_x) + 2 * std::log(n + c + 2) + 4);
  if (!(dropped < -(target + 24))) return plan;
  double log_term = 0, peak = 0;
  for (double k = 1; k < n; ++k) {
    const double ratio = c / (k * (n - k));
    log_term += std::log2(ratio);
    peak = std::max(peak, log_term);
    if (ratio < 0.5 && log_term < peak - target) {
      plan.terms = k;
      plan.ok = true;
      return plan;
    }
    if (k > 4 * kMaxPlannedTerms) return plan;
  }
  plan.terms = n;
  plan.ok = true;
  return plan;
}

void y_finite(mpfr_ptr out, const BesselArgs &a, const FiniteSumPlan &plan, mpfr_prec_t w) {
  const mpfr_prec_t ws = w + bit_length(plan.terms) + 16;
  Mp c(ws), t(ws), sum(ws);
  mpfr_div_2ui(c, a.x, 1, kRnd);
  mpfr_sqr(c, c, kRnd);
  mpfr_set_ui(t, 1, kRnd);
  mpfr_set_ui(sum, 1, kRnd);
  const double cd = a.xd * a.xd / 4;
  const unsigned long n = static_cast<unsigned long>(a.n);
  for (unsigned long k = 1; k < n; ++k) {
    mpfr_mul(t, t, c, kRnd);
    mpfr_div_ui(t, t, k * (n - k), kRnd);
    mpfr_add(sum, sum, t, kRnd);
    const bool decreasing = static_cast<double>(k) * static_cast<double>(n - k) > 2 * cd;
    if (decreasing && (is_zero(t) || exponent(t) < exponent(sum) - ws)) break;
  }
  Mp pre(w + 16), pi(w + 16);
  series_prefactor(pre, a, true, w + 16);
  mpfr_const_pi(pi, kRnd);
  mpfr_div(pre, pre, pi, kRnd);
  mpfr_neg(pre, pre, kRnd);
  mpfr_mul(out, pre, sum, kRnd);
}

// Debye's expansions for large orders, away from the turning point x = n:
//   x < n, sech a = x/n:  J = e^(n (tanh a - a)) / sqrt(2 pi n tanh a) * sum U_k(coth a) / n^k
//                         Y = -e^(n (a - tanh a)) / sqrt(pi n tanh a / 2) * sum (-1)^k U_k(coth a) / n^k
//   x > n, sec b = x/n:   with U_k(i s) = i^k R_k(s), s = cot b, e = n (tan b - b) - pi/4,
//                         A = sum (-1)^k R_2k(s) / n^2k, B = sum (-1)^k R_2k+1(s) / n^(2k+1),
//                         J = sqrt(2 / (pi n tan b)) (A cos e + B sin e), Y = ... (A sin e - B cos e)
// U_0 = 1, U_k+1(p) = p^2 (1 - p^2) U_k'(p) / 2 + (1/8) int_0^p (1 - 5 t^2) U_k(t) dt; U_k has
// the powers p^k, p^k+2, ..., p^3k.
struct DebyePlan {
  bool ok = false;
  bool oscillating = false;  // x > n
  int terms = 0;
};

constexpr int kDebyeMaxTerms = 120;  // the double estimates of U_k overflow soon after

// Coefficients of U_0 .. U_{terms-1} in doubles, for the estimate of the terms.
std::vector<std::vector<double>> debye_polynomials(int terms) {
  std::vector<std::vector<double>> u(static_cast<size_t>(terms));
  u[0].assign(1, 1.0);
  for (int k = 0; k + 1 < terms; ++k) {
    std::vector<double> &next = u[static_cast<size_t>(k + 1)];
    next.assign(static_cast<size_t>(3 * (k + 1) + 1), 0.0);
    const std::vector<double> &cur = u[static_cast<size_t>(k)];
    for (int j = k; j <= 3 * k; j += 2) {
      // p^j gives p^(j+1) with j/2 + 1/(8 (j+1)) and p^(j+3) with -j/2 - 5/(8 (j+3)).
      const double c = cur[static_cast<size_t>(j)];
      next[static_cast<size_t>(j + 1)] += c * (j / 2.0 + 1 / (8.0 * (j + 1)));
      next[static_cast<size_t>(j + 3)] -= c * (j / 2.0 + 5 / (8.0 * (j + 3)));
    }
  }
  return u;
}

// Value of R_k(s) (oscillating) or U_k(p) at `point`, divided by n^k, in doubles with the
// magnitudes kept in logarithms so that no power overflows.
double debye_term_estimate(const std::vector<double> &c, int k, double point, double n, bool oscillating) {
  double sum = 0;
  for (int j = k; j <= 3 * k; j += 2) {
    if (c[static_cast<size_t>(j)] == 0) continue;
    const double sign = (c[static_cast<size_t>(j)] < 0) != (oscillating && ((j - k) / 2) % 2 == 1) ? -1 : 1;
    sum += sign * std::exp(std::log(std::fabs(c[static_cast<size_t>(j)])) + j * std::log(point) - k * std::log(n));
  }
  return sum;
}

DebyePlan plan_debye(const BesselArgs &a, double target) {
  DebyePlan plan;
  const double n = static_cast<double>(a.n);
  if (n < 1000 || !(a.xd < 1e15)) return plan;
  const double ratio = a.xd / n;
  plan.oscillating = ratio > 1;
  const double point = plan.oscillating ? 1 / std::sqrt(ratio * ratio - 1) : 1 / std::sqrt(1 - ratio * ratio);
  if (!std::isfinite(point) || point > 1e6) return plan;
  const std::vector<std::vector<double>> u = debye_polynomials(kDebyeMaxTerms);
  double previous = 1;
  for (int k = 1; k < kDebyeMaxTerms; ++k) {
    const double term = std::fabs(debye_term_estimate(u[static_cast<size_t>(k)], k, point, n, plan.oscillating));
    if (!std::isfinite(term)) return plan;
    if (term > previous && term > 0x1p-60) return plan;  // diverging before it is small
    // Room for the finer evaluation of the agreement test and a margin.
    if (term < std::exp2(-(target + 80))) {
      plan.ok = true;
      plan.terms = k + 2;
      return plan;
    }
    previous = std::max(term, 1e-300);
  }
  return plan;
}

class MpVector {
 public:
  MpVector(size_t size, mpfr_prec_t precision) : v_(size) {
    for (mpfr_t &x : v_) mpfr_init2(x, precision);
  }
  ~MpVector() {
    for (mpfr_t &x : v_) mpfr_clear(x);
  }
  MpVector(const MpVector &) = delete;
  MpVector &operator=(const MpVector &) = delete;
  mpfr_ptr operator[](size_t i) { return v_[i]; }

 private:
  std::vector<mpfr_t> v_;
};

// The coefficients of U_0 .. U_{terms-1} at a working precision; they do not depend on
// the order or the argument.
class DebyeTable {
 public:
  DebyeTable(int terms, mpfr_prec_t precision)
      : terms_(terms), stride_(static_cast<size_t>(3 * terms + 1)),
        c_(stride_ * static_cast<size_t>(terms), precision) {
    Mp t(precision);
    for (size_t i = 0; i < stride_ * static_cast<size_t>(terms); ++i) mpfr_set_ui(c_[i], 0, kRnd);
    mpfr_set_ui(c_[0], 1, kRnd);
    for (int k = 0; k + 1 < terms; ++k) {
      for (int j = k; j <= 3 * k; j += 2) {
        const unsigned long uj = static_cast<unsigned long>(j);
        mpfr_ptr c = at(k, j);
        // (j/2 + 1/(8 (j+1))) c = c (4 j (j+1) + 1) / (8 (j+1))
        mpfr_mul_ui(t, c, 4 * uj * (uj + 1) + 1, kRnd);
        mpfr_div_ui(t, t, 8 * (uj + 1), kRnd);
        mpfr_add(at(k + 1, j + 1), at(k + 1, j + 1), t, kRnd);
        // (-j/2 - 5/(8 (j+3))) c = -c (4 j (j+3) + 5) / (8 (j+3))
        mpfr_mul_ui(t, c, 4 * uj * (uj + 3) + 5, kRnd);
        mpfr_div_ui(t, t, 8 * (uj + 3), kRnd);
        mpfr_sub(at(k + 1, j + 3), at(k + 1, j + 3), t, kRnd);
      }
    }
  }
  int terms() const { return terms_; }
  mpfr_ptr at(int k, int j) { return c_[static_cast<size_t>(k) * stride_ + static_cast<size_t>(j)]; }

 private:
  int terms_;
  size_t stride_;
  MpVector c_;
};

// Debye's expansion of J_n(x) or Y_n(x) with the table's terms, to about 2^-w.
void debye_value(mpfr_ptr out, bool second_kind, unsigned long n, mpfr_srcptr x, DebyeTable &table,
                 mpfr_prec_t w) {
  const mpfr_prec_t wc = mpfr_get_prec(table.at(0, 0));
  // The evaluation point: coth a = 1 / sqrt(1 - (x/n)^2) or cot b = 1 / sqrt((x/n)^2 - 1).
  Mp r(wc), q(wc), point(wc), inv_n(wc);
  mpfr_div_ui(r, x, n, kRnd);
  const bool oscillating = mpfr_cmp_ui(r, 1) > 0;
  mpfr_sqr(q, r, kRnd);
  if (oscillating)
    mpfr_sub_ui(q, q, 1, kRnd);
  else
    mpfr_ui_sub(q, 1, q, kRnd);
  mpfr_sqrt(q, q, kRnd);  // tanh a or tan b
  mpfr_ui_div(point, 1, q, kRnd);
  mpfr_set_ui(inv_n, 1, kRnd);
  mpfr_div_ui(inv_n, inv_n, n, kRnd);
  // Sums: even and odd parts for the oscillating form, one signed sum otherwise.
  Mp even(wc), odd(wc), term(wc), p2(wc), acc(wc), t(wc), power(wc);
  mpfr_set_ui(even, 0, kRnd);
  mpfr_set_ui(odd, 0, kRnd);
  mpfr_set_ui(power, 1, kRnd);  // n^-k
  mpfr_sqr(p2, point, kRnd);
  if (oscillating) mpfr_neg(p2, p2, kRnd);
  for (int k = 0; k < table.terms(); ++k) {
    // Horner over p^j, j = 3k down to k step 2, in the variable p^2; with -s^2 it gives
    // R_k(s) = sum c_j (-1)^((j-k)/2) s^j.
    mpfr_set_ui(acc, 0, kRnd);
    for (int j = 3 * k; j >= k; j -= 2) {
      mpfr_mul(acc, acc, p2, kRnd);
      mpfr_add(acc, acc, table.at(k, j), kRnd);
    }
    mpfr_pow_ui(t, point, static_cast<unsigned long>(k), kRnd);
    mpfr_mul(term, acc, t, kRnd);
    mpfr_mul(term, term, power, kRnd);
    if (oscillating) {
      if ((k / 2) % 2 == 1) mpfr_neg(term, term, kRnd);  // (-1)^m in A and B
      mpfr_add(k % 2 == 0 ? even : odd, k % 2 == 0 ? even : odd, term, kRnd);
    } else {
      if (second_kind && k % 2 == 1) mpfr_neg(term, term, kRnd);
      mpfr_add(even, even, term, kRnd);
    }
    mpfr_mul(power, power, inv_n, kRnd);
    if (k >= 2 && (is_zero(term) || exponent(term) < exponent(even) - w - 16)) break;
  }
  // Prefactors, with the phase or exponent accurate to 2^-w in absolute terms.
  const mpfr_prec_t wp = w + 2 * bit_length(static_cast<double>(n)) + 64;
  Mp ratio(wp), tq(wp), angle(wp), phase(wp), pi(wp), pre(wc);
  mpfr_div_ui(ratio, x, n, kRnd);
  mpfr_sqr(tq, ratio, kRnd);
  if (oscillating) {
    mpfr_sub_ui(tq, tq, 1, kRnd);
    mpfr_sqrt(tq, tq, kRnd);           // tan b
    mpfr_ui_div(angle, 1, ratio, kRnd);
    mpfr_acos(angle, angle, kRnd);     // b
    mpfr_sub(phase, tq, angle, kRnd);
    mpfr_mul_ui(phase, phase, n, kRnd);
    mpfr_const_pi(pi, kRnd);
    mpfr_div_2ui(pi, pi, 2, kRnd);
    mpfr_sub(phase, phase, pi, kRnd);  // e
    Mp s(wc), c(wc), v(wc);
    mpfr_sin_cos(s, c, phase, kRnd);
    if (second_kind) {
      mpfr_mul(v, even, s, kRnd);
      mpfr_mul(t, odd, c, kRnd);
      mpfr_sub(v, v, t, kRnd);
    } else {
      mpfr_mul(v, even, c, kRnd);
      mpfr_mul(t, odd, s, kRnd);
      mpfr_add(v, v, t, kRnd);
    }
    // sqrt(2 / (pi n tan b))
    mpfr_const_pi(pre, kRnd);
    mpfr_mul_ui(pre, pre, n, kRnd);
    mpfr_mul(pre, pre, tq, kRnd);
    mpfr_ui_div(pre, 2, pre, kRnd);
    mpfr_sqrt(pre, pre, kRnd);
    mpfr_mul(out, pre, v, kRnd);
    return;
  }
  mpfr_ui_sub(tq, 1, tq, kRnd);
  mpfr_sqrt(tq, tq, kRnd);             // tanh a
  mpfr_ui_div(angle, 1, ratio, kRnd);
  mpfr_acosh(angle, angle, kRnd);      // a
  mpfr_sub(phase, tq, angle, kRnd);    // tanh a - a < 0
  mpfr_mul_ui(phase, phase, n, kRnd);
  if (second_kind) mpfr_neg(phase, phase, kRnd);
  Mp e(wc);
  mpfr_exp(e, phase, kRnd);
  // J: 1 / sqrt(2 pi n tanh a); Y: -1 / sqrt(pi n tanh a / 2)
  mpfr_const_pi(pre, kRnd);
  mpfr_mul_ui(pre, pre, n, kRnd);
  mpfr_mul(pre, pre, tq, kRnd);
  if (second_kind)
    mpfr_div_2ui(pre, pre, 1, kRnd);
  else
    mpfr_mul_2ui(pre, pre, 1, kRnd);
  mpfr_rec_sqrt(pre, pre, kRnd);
  if (second_kind) mpfr_neg(pre, pre, kRnd);
  mpfr_mul(pre, pre, e, kRnd);
  mpfr_mul(out, pre, even, kRnd);
}

void debye(mpfr_ptr out, bool second_kind, const BesselArgs &a, const DebyePlan &plan, mpfr_prec_t w) {
  DebyeTable table(plan.terms, w + 2 * plan.terms + 32);
  debye_value(out, second_kind, static_cast<unsigned long>(a.n), a.x, table, w);
}

// Near the turning point x = n Debye's expansions converge too slowly. There the value at
// two orders far enough from x, by Debye, is carried to n by the recurrence in its stable
// direction: upwards from below x (Y always, J while the order stays below x), downwards
// from above x for J beyond x.
struct ShiftedPlan {
  bool ok = false;
  bool upwards = true;
  unsigned long start = 0;  // the pair start, start + 1 (upwards) or start, start - 1
  int terms = 0;
  double steps = 0;
};

ShiftedPlan plan_debye_shifted(bool second_kind, const BesselArgs &a, double target) {
  ShiftedPlan plan;
  const double n = static_cast<double>(a.n);
  if (n < 1000 || !(a.xd < 1e15)) return plan;
  plan.upwards = second_kind || a.xd >= n;
  // The smallest distance from x that still converges, by bisection on its logarithm.
  auto order_at = [&](double delta) {
    return plan.upwards ? std::floor(a.xd / (1 + delta)) - 1 : std::ceil(a.xd / (1 - delta)) + 1;
  };
  auto works = [&](double delta, DebyePlan *d) {
    const double m = order_at(delta);
    if (m < 1000 || (plan.upwards && m + 1 > n) || (!plan.upwards && m - 1 < n)) return false;
    BesselArgs b = a;
    b.n = static_cast<long>(m);
    *d = plan_debye(b, target);
    if (!d->ok) return false;
    b.n = static_cast<long>(plan.upwards ? m + 1 : m - 1);
    DebyePlan other = plan_debye(b, target);
    d->terms = std::max(d->terms, other.terms);
    return other.ok;
  };
  double lo = -40, hi = -1;  // log2 of the distance
  DebyePlan d;
  if (!works(std::exp2(hi), &d)) return plan;
  for (int i = 0; i < 12; ++i) {
    const double mid = (lo + hi) / 2;
    DebyePlan probe;
    if (works(std::exp2(mid), &probe))
      hi = mid;
    else
      lo = mid;
  }
  works(std::exp2(hi), &d);
  const double m = order_at(std::exp2(hi));
  plan.ok = true;
  plan.start = static_cast<unsigned long>(m);
  plan.terms = d.terms;
  plan.steps = std::fabs(n - m);
  return plan;
}

void debye_shifted(mpfr_ptr out, bool second_kind, const BesselArgs &a, const ShiftedPlan &plan,
                   mpfr_prec_t w) {
  const mpfr_prec_t wr = w + 2 * bit_length(plan.steps) + 20;
  DebyeTable table(plan.terms, wr + 2 * plan.terms + 32);
  Mp prev(wr), cur(wr), next(wr), inv_x(wr);
  const unsigned long m = plan.start;
  const unsigned long n = static_cast<unsigned long>(a.n);
  debye_value(prev, second_kind, m, a.x, table, wr);
  debye_value(cur, second_kind, plan.upwards ? m + 1 : m - 1, a.x, table, wr);
  mpfr_ui_div(inv_x, 1, a.x, kRnd);
  // Upwards F(k+1) = (2k/x) F(k) - F(k-1) for k = m + 1 up to n - 1; downwards
  // F(k-1) = (2k/x) F(k) - F(k+1) for k = m - 1 down to n + 1: the same step.
  const bool up = plan.upwards;
  for (unsigned long k = up ? m + 1 : m - 1; up ? k < n : k > n; up ? ++k : --k) {
    mpfr_mul_ui(next, cur, 2 * k, kRnd);
    mpfr_mul(next, next, inv_x, kRnd);
    mpfr_sub(next, next, prev, kRnd);
    mpfr_swap(prev, cur);
    mpfr_swap(cur, next);
  }
  mpfr_set(out, n == m ? prev : cur, kRnd);
}

// Where MPFR's own routines answer within a few milliseconds (measured at 666 bits).
bool library_is_quick(bool second_kind, long n, double xd) {
  const double nd = static_cast<double>(n);
  if (n <= 10000 && xd >= nd * nd) return true;  // its large-argument expansion
  return second_kind ? (n <= 100 && xd <= 100) : (n <= 100000 && xd <= 1000);
}

// Cost of each method in multiplications at about 700 bits.
double scaled(double terms, double extra_bits) {
  return terms * std::pow(1 + extra_bits / 700, 1.6);
}

double library_order_cost(double xd) {
  // mpfr_y0 and mpfr_y1 are slowest for x between a few tens and a few hundreds.
  return (xd > 10 && xd < 600) ? 60000 : 3000;
}

struct Choice {
  BesselMethod method = BesselMethod::kLibrary;
  SeriesPlan series;
  HankelPlan hankel;
  FiniteSumPlan finite;
  DebyePlan debye;
  ShiftedPlan shifted;
};

Choice choose(bool second_kind, const BesselArgs &a) {
  Choice choice;
  if (library_is_quick(second_kind, a.n, a.xd)) return choice;
  const double target = Number::kBits + kGuard;
  const double n = static_cast<double>(a.n);
  double best = HUGE_VAL;
  auto consider = [&](BesselMethod m, double cost) {
    if (cost < best) {
      best = cost;
      choice.method = m;
    }
  };
  choice.hankel = plan_hankel(a, target);
  if (choice.hankel.ok) consider(BesselMethod::kHankel, 2 * scaled(choice.hankel.terms, choice.hankel.growth_bits) + 200);
  choice.debye = plan_debye(a, target);
  if (choice.debye.ok) {
    const double k = choice.debye.terms;
    consider(BesselMethod::kDebye, 2 * (4 * k * k + 400));
  } else {
    choice.shifted = plan_debye_shifted(second_kind, a, target);
    if (choice.shifted.ok) {
      const double k = choice.shifted.terms;
      consider(BesselMethod::kDebyeShifted, 2 * (4 * k * k + 800 + 3 * choice.shifted.steps));
    }
  }
  if (second_kind) {
    choice.finite = plan_y_finite(a, target);
    if (choice.finite.ok) consider(BesselMethod::kFiniteSum, 1.5 * choice.finite.terms + 200);
    // Beyond MPFR's exponent range the forward recurrence would turn into NaN.
    const bool overflows = n > a.xd && (std::lgamma(n) - n * std::log(a.xd / 2)) / std::log(2.0) >
                                           static_cast<double>(mpfr_get_emax()) - 64;
    if (!overflows) consider(BesselMethod::kForward, 3 * n + library_order_cost(a.xd));
  } else {
    choice.series = plan_j_series(a, target);
    if (choice.series.ok) consider(BesselMethod::kSeries, 1.5 * scaled(choice.series.terms, 2 * choice.series.peak_bits) + 200);
    if (n <= a.xd) consider(BesselMethod::kForward, 3 * n + 2000);
    if (a.xd < 1e12) consider(BesselMethod::kMiller, 3.5 * (std::max(n, a.xd) + 100) + 200);
  }
  return choice;
}

Number library_bessel(bool second_kind, long n, const Number &x) {
  Number r;
  if (second_kind)
    mpfr_yn(r.raw(), n, x.raw(), kRnd);
  else
    mpfr_jn(r.raw(), n, x.raw(), kRnd);
  return r;
}

Number bessel(bool second_kind, long n, const Number &x, BesselMethod method, BesselMethod *chosen) {
  if (chosen != nullptr) *chosen = BesselMethod::kLibrary;
  if (!mpfr_regular_p(x.raw()) || (second_kind && x.sign() < 0))
    return library_bessel(second_kind, n, x);
  // Reduce to n >= 0 and x > 0: J_-n = (-1)^n J_n, Y_-n = (-1)^n Y_n, J_n(-x) = (-1)^n J_n(x).
  // MPFR itself is slow for negative orders, so it gets the reduced ones too.
  bool negate = false;
  const long order = n < 0 ? -n : n;
  if (n < 0 && order % 2 == 1) negate = !negate;
  if (x.sign() < 0 && order % 2 == 1) negate = !negate;
  const Number ax = abs(x);
  auto library = [&] {
    Number r = library_bessel(second_kind, order, ax);
    if (negate) r.negate();
    return r;
  };
  if (method == BesselMethod::kLibrary || order < 2) {
    if (method != BesselMethod::kAuto && method != BesselMethod::kLibrary) {
      Number nan;
      nan.set_nan();
      return nan;
    }
    return library();
  }
  BesselArgs a{order, ax.raw(), 0, 0};
  a.lx = log2_abs(ax.raw());
  a.xd = a.lx < 1000 ? mpfr_get_d(ax.raw(), kRnd) : HUGE_VAL;

  Choice choice;
  if (method == BesselMethod::kAuto) {
    choice = choose(second_kind, a);
    if (chosen != nullptr) *chosen = choice.method;
    if (choice.method == BesselMethod::kLibrary) return library();
  } else {
    const double target = Number::kBits + kGuard;
    choice.method = method;
    choice.series = plan_j_series(a, target);
    choice.hankel = plan_hankel(a, target);
    choice.finite = plan_y_finite(a, target);
    choice.debye = plan_debye(a, target);
    choice.shifted = plan_debye_shifted(second_kind, a, target);
    const bool applies =
        (method == BesselMethod::kDebye && choice.debye.ok) ||
        (method == BesselMethod::kDebyeShifted && choice.shifted.ok) ||
        (method == BesselMethod::kSeries && !second_kind && choice.series.ok) ||
        (method == BesselMethod::kHankel && choice.hankel.ok) ||
        (method == BesselMethod::kFiniteSum && second_kind && choice.finite.ok) ||
        (method == BesselMethod::kForward && (second_kind || static_cast<double>(order) <= a.xd)) ||
        (method == BesselMethod::kMiller && !second_kind && a.xd < 1e12);
    if (!applies) {
      Number nan;
      nan.set_nan();
      return nan;
    }
  }

  Evaluation evaluate;
  switch (choice.method) {
    case BesselMethod::kSeries:
      evaluate = [&](mpfr_ptr out, mpfr_prec_t w) { j_series(out, a, choice.series, w); };
      break;
    case BesselMethod::kHankel:
      evaluate = [&](mpfr_ptr out, mpfr_prec_t w) { hankel(out, second_kind, a, choice.hankel, w); };
      break;
    case BesselMethod::kFiniteSum:
      evaluate = [&](mpfr_ptr out, mpfr_prec_t w) { y_finite(out, a, choice.finite, w); };
      break;
    case BesselMethod::kForward:
      evaluate = [&](mpfr_ptr out, mpfr_prec_t w) { forward(out, second_kind, a, w); };
      break;
    case BesselMethod::kDebye:
      evaluate = [&](mpfr_ptr out, mpfr_prec_t w) { debye(out, second_kind, a, choice.debye, w); };
      break;
    case BesselMethod::kDebyeShifted:
      evaluate = [&](mpfr_ptr out, mpfr_prec_t w) { debye_shifted(out, second_kind, a, choice.shifted, w); };
      break;
    default:
      evaluate = [&](mpfr_ptr out, mpfr_prec_t w) { j_miller(out, a, w); };
      break;
  }
  Number r = evaluate_with_agreement(evaluate, kGuard);
  if (negate) r.negate();
  return r;
}

}  // namespace

Number bessel_j(long n, const Number &x, BesselMethod method) {
  return bessel(false, n, x, method, nullptr);
}

Number bessel_y(long n, const Number &x, BesselMethod method) {
  return bessel(true, n, x, method, nullptr);
}

BesselMethod bessel_j_method(long n, const Number &x) {
  BesselMethod m = BesselMethod::kLibrary;
  const long order = n < 0 ? -n : n;
  if (order < 2 || !mpfr_regular_p(x.raw())) return m;
  const Number ax = abs(x);
  BesselArgs a{order, ax.raw(), 0, log2_abs(ax.raw())};
  a.xd = a.lx < 1000 ? mpfr_get_d(ax.raw(), kRnd) : HUGE_VAL;
  return choose(false, a).method;
}

BesselMethod bessel_y_method(long n, const Number &x) {
  const long order = n < 0 ? -n : n;
  if (order < 2 || !mpfr_regular_p(x.raw()) || x.sign() < 0) return BesselMethod::kLibrary;
  BesselArgs a{order, x.raw(), 0, log2_abs(x.raw())};
  a.xd = a.lx < 1000 ? mpfr_get_d(x.raw(), kRnd) : HUGE_VAL;
  return choose(true, a).method;
}

// ---- Factorial and binomial coefficient --------------------------------------------

Number factorial_of(int32_t n) {
  Number r;
  if (n < 0) {
    r.set_nan();
  } else if (n < kFactorialGammaFrom) {
    mpfr_fac_ui(r.raw(), static_cast<unsigned long>(n), kRnd);
  } else {
    mpfr_set_ui(r.raw(), static_cast<unsigned long>(n) + 1, kRnd);  // exact
    mpfr_gamma(r.raw(), r.raw(), kRnd);
  }
  return r;
}

Number binomial(int32_t n, int32_t k) {
  Number r;
  if (k < 0 || (n >= 0 && k > n)) return r;  // 0
  // C(n, k) for n >= 0; for n < 0 the generalised (-1)^k C(k - n - 1, k).
  const unsigned long top = n >= 0 ? static_cast<unsigned long>(n)
                                   : static_cast<unsigned long>(static_cast<long>(k) - n - 1);
  const bool negative = n < 0 && k % 2 == 1;
  const unsigned long kk = static_cast<unsigned long>(k);
  const unsigned long m = std::min(kk, top - kk);
  const double bits = (std::lgamma(static_cast<double>(top) + 1) -
                       std::lgamma(static_cast<double>(m) + 1) -
                       std::lgamma(static_cast<double>(top - m) + 1)) / std::log(2.0);
  if (bits <= kBinomialExactBits) {
    mpz_t exact;
    mpz_init(exact);
    mpz_bin_uiui(exact, top, m);
    mpfr_set_z(r.raw(), exact, kRnd);
    mpz_clear(exact);
  } else {
    // exp(lngamma(top + 1) - lngamma(m + 1) - lngamma(top - m + 1)); the result has far more
    // than 666 bits and few trailing zero bits, so it is never a rounding breakpoint.
    const Evaluation evaluate = [&](mpfr_ptr out, mpfr_prec_t w) {
      const mpfr_prec_t wl = w + bit_length(bits) + 8;
      Mp l(wl), g(wl);
      mpfr_set_ui(g, top, kRnd);
      mpfr_add_ui(g, g, 1, kRnd);
      mpfr_lngamma(l, g, kRnd);
      mpfr_set_ui(g, m + 1, kRnd);
      mpfr_lngamma(g, g, kRnd);
      mpfr_sub(l, l, g, kRnd);
      mpfr_set_ui(g, top - m, kRnd);
      mpfr_add_ui(g, g, 1, kRnd);
      mpfr_lngamma(g, g, kRnd);
      mpfr_sub(l, l, g, kRnd);
      mpfr_exp(out, l, kRnd);
    };
    r = evaluate_with_agreement(evaluate, 16);
  }
  if (negative) r.negate();
  return r;
}

}  // namespace tirvelux
