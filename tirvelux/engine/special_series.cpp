// Power series of the Bessel functions: J's for arguments small against the order, and
// the finite sum of Y for orders above the argument.
#include <algorithm>

#include "special_internal.h"

namespace tirvelux::special {

namespace {

// exp(n log(x/2) - lngamma(n + 1)) or, with `inverse`, exp(lngamma(n) - n log(x/2)):
// the prefactors of the series, with a relative error below 2^-(w - 4). Returns the
// natural logarithm of the prefactor, for the decision on underflow and overflow.
double series_prefactor(mpfr_ptr out, const BesselArgs &a, bool inverse, mpfr_prec_t w) {
  const double nd = static_cast<double>(a.n);
  const double magnitude = nd * (std::fabs(a.lx) + 2 + std::log2(nd + 1)) + 2;
  const mpfr_prec_t wl = w + 16 + bit_length(magnitude);
  Scratch l(wl), g(wl);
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
  return mpfr_get_d(l, kRnd);
}

}  // namespace

bool in_range(double ln, double spread_bits) {
  const double bits = ln / std::log(2.0);
  return bits - spread_bits > static_cast<double>(mpfr_get_emin()) + 64 &&
         bits + spread_bits < static_cast<double>(mpfr_get_emax()) - 64;
}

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

bool j_series(mpfr_ptr out, const BesselArgs &a, mpfr_prec_t w, double *err) {
  const SeriesPlan plan = plan_j_series(a, static_cast<double>(w));
  if (!plan.ok) return false;
  const mpfr_prec_t ws = w + 2 * static_cast<mpfr_prec_t>(plan.peak_bits) + 2 * bit_length(plan.terms) + 16;
  Scratch c(ws), t(ws), sum(ws);
  mpfr_div_2ui(c, a.x, 1, kRnd);
  mpfr_sqr(c, c, kRnd);
  mpfr_neg(c, c, kRnd);
  mpfr_set_ui(t, 1, kRnd);
  mpfr_set_ui(sum, 1, kRnd);
  const double cd = a.xd * a.xd / 4;
  const unsigned long n = static_cast<unsigned long>(a.n);
  const double limit = 4 * plan.terms + 100;
  mpfr_exp_t largest = 1;  // exponent of the largest term or partial sum
  unsigned long k = 1;
  for (;; ++k) {
    if (static_cast<double>(k) > limit) return false;
    mpfr_mul(t, t, c, kRnd);
    mpfr_div_ui(t, t, k * (n + k), kRnd);
    mpfr_add(sum, sum, t, kRnd);
    largest = std::max({largest, exponent(t), exponent(sum)});
    // From here on each term is below half the one before and of the other sign, so the
    // remainder is below the last term.
    const bool halving = static_cast<double>(k + 1) * static_cast<double>(n + k + 1) > 2 * cd;
    if (halving && (is_zero(t) || exponent(t) < exponent(sum) - ws)) break;
  }
  const double kd = static_cast<double>(k);
  const double sum_err = log2_sum(log2_of(t), static_cast<double>(largest - ws) + std::log2(kd * (2 * kd + 4)));
  Scratch pre(w + 16);
  const double ln = series_prefactor(pre, a, false, w + 16);
  if (!in_range(ln, static_cast<double>(largest) + 2)) {
    // |J| < 2^(ln / log 2 + largest + 1): a sure underflow is a zero of the sign of the sum.
    if (ln / std::log(2.0) + static_cast<double>(largest) + 2 > static_cast<double>(mpfr_get_emin()) - 2)
      return false;
    mpfr_set_zero(out, mpfr_sgn(static_cast<mpfr_srcptr>(sum)));
    if (!(exponent(sum) - 2 > static_cast<mpfr_exp_t>(std::ceil(sum_err)))) return false;
    *err = kNone;
    return true;
  }
  mpfr_mul(out, pre, sum, kRnd);
  *err = log2_sum({log2_of(pre) + sum_err + 0.1, log2_of(out) - static_cast<double>(w) + 5});
  return true;
}

FiniteSumPlan plan_y_finite(const BesselArgs &a, double target) {
  FiniteSumPlan plan;
  const double n = static_cast<double>(a.n);
  if (!(a.xd < n)) return plan;
  const double c = a.xd * a.xd / 4;
  const double ln_half_x = std::log(a.xd / 2);
  plan.dropped_bits = (2 * n * ln_half_x - std::lgamma(n + 1) - std::lgamma(n)) / std::log(2.0) +
                      c / (n + 1) / std::log(2.0) +
                      std::log2(2 * std::fabs(ln_half_x) + 2 * std::log(n + c + 2) + 4) + 4;
  if (!(plan.dropped_bits < -(target + 8))) return plan;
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

bool y_finite(mpfr_ptr out, const BesselArgs &a, mpfr_prec_t w, double *err) {
  const FiniteSumPlan plan = plan_y_finite(a, static_cast<double>(w));
  if (!plan.ok) return false;
  const mpfr_prec_t ws = w + bit_length(plan.terms) + 16;
  Scratch c(ws), t(ws), sum(ws);
  mpfr_div_2ui(c, a.x, 1, kRnd);
  mpfr_sqr(c, c, kRnd);
  mpfr_set_ui(t, 1, kRnd);
  mpfr_set_ui(sum, 1, kRnd);
  const double cd = a.xd * a.xd / 4;
  const double nd = static_cast<double>(a.n);
  const unsigned long n = static_cast<unsigned long>(a.n);
  unsigned long k = 1;
  for (; k < n; ++k) {
    mpfr_mul(t, t, c, kRnd);
    mpfr_div_ui(t, t, k * (n - k), kRnd);
    mpfr_add(sum, sum, t, kRnd);
    const bool decreasing = static_cast<double>(k + 1) * static_cast<double>(n - k - 1) > 2 * cd;
    if (decreasing && (is_zero(t) || exponent(t) < exponent(sum) - ws)) break;
  }
  // The ratio of successive terms falls to its least at k = n/2 and rises again, so the
  // terms left out stay below the larger of the next one and the last, c^(n-1)/(n-1)!^2.
  double trunc = kNone;
  if (k + 1 < n) {
    const double last = ((nd - 1) * std::log(cd) - 2 * std::lgamma(nd)) / std::log(2.0) + 2;
    trunc = std::log2(nd) + std::max(log2_of(t), last);
  }
  const double kd = static_cast<double>(k);
  const double sum_err = log2_sum(trunc, log2_of(sum) + std::log2(2 * kd + 4) - static_cast<double>(ws));
  Scratch pre(w + 16), pi(w + 16);
  const double ln = series_prefactor(pre, a, true, w + 16);
  if (!in_range(ln, log2_of(sum) + 4)) {
    // |Y| > 2^(ln / log 2) / pi: a sure overflow is minus infinity.
    if (ln / std::log(2.0) - 2 < static_cast<double>(mpfr_get_emax()) + 1) return false;
    mpfr_set_inf(out, -1);
    *err = kNone;
    return true;
  }
  mpfr_const_pi(pi, kRnd);
  mpfr_div(pre, pre, pi, kRnd);
  mpfr_neg(pre, pre, kRnd);
  mpfr_mul(out, pre, sum, kRnd);
  *err = log2_sum({log2_of(pre) + sum_err + 0.1, log2_of(out) - static_cast<double>(w) + 5,
                   log2_of(out) + plan.dropped_bits});
  return true;
}

}  // namespace tirvelux::special
