// The large-argument (Hankel) expansion of J and Y.
#include <algorithm>

#include "special_internal.h"

namespace tirvelux::special {

namespace {

// log2 of |u_k / u_(k-1)|, with n2 = 2n. The difference of squares is taken as a product so that
// doubles lose nothing to cancellation, and since n2 is even and 2k - 1 odd, neither factor is
// zero and the log stays finite. For n = 2, k = 1 the factor is 3 * 5 = 15.
double hankel_log_ratio(double n2, double k, double lx) {
  const double factor = std::fabs((n2 - (2 * k - 1)) * (n2 + (2 * k - 1)));
  return std::log2(factor) - std::log2(8 * k) - lx;
}

}  // namespace

HankelPlan plan_hankel(const BesselArgs &a, double target) {
  HankelPlan plan;
  const double n = static_cast<double>(a.n);
  const double n2 = 2 * n;
  // The sum needs at least n + 1 terms, so a larger order is declined before the loop.
  if (n > kMaxPlannedTerms) return plan;
  double log_term = 0;
  for (double k = 1; k <= n + kMaxPlannedTerms; ++k) {
    log_term += hankel_log_ratio(n2, k, a.lx);
    plan.growth_bits = std::max(plan.growth_bits, log_term);
    const double next = log_term + hankel_log_ratio(n2, k + 1, a.lx);
    if (k >= n + 1 && std::max(log_term, next) < -(target + 8)) {
      plan.ok = true;
      plan.terms = k;
      return plan;
    }
    // Past k = n the ratio only grows with k, so once it reaches 1 the terms never shrink again.
    if (k >= n + 1 && hankel_log_ratio(n2, k + 1, a.lx) >= 0) return plan;  // diverges from here
  }
  return plan;
}

bool hankel(mpfr_ptr out, bool second_kind, const BesselArgs &a, mpfr_prec_t w, double *err) {
  const HankelPlan plan = plan_hankel(a, static_cast<double>(w));
  if (!plan.ok) return false;
  const mpfr_prec_t wh = w + static_cast<mpfr_prec_t>(plan.growth_bits) + 2 * bit_length(plan.terms) + 16;
  Scratch u(wh), p(wh), q(wh), inv_x(wh);
  mpfr_ui_div(inv_x, 1, a.x, kRnd);
  mpfr_set_ui(u, 1, kRnd);
  mpfr_set_ui(p, 1, kRnd);
  mpfr_set_ui(q, 0, kRnd);
  const long n2 = 2 * a.n;
  const long terms = static_cast<long>(plan.terms);
  // Turns u_(k-1), held in u, into u_k in place, so k must run 1, 2, 3, ... without a gap.
  auto next_term = [&](long k) {
    mpfr_mul_si(u, u, n2 - (2 * k - 1), kRnd);
    mpfr_mul_si(u, u, n2 + (2 * k - 1), kRnd);
    mpfr_div_ui(u, u, 8 * static_cast<unsigned long>(k), kRnd);
    mpfr_mul(u, u, inv_x, kRnd);
  };
  mpfr_exp_t largest = 1;
  for (long k = 1; k <= terms; ++k) {
    next_term(k);
    switch (k % 4) {
      case 1: mpfr_add(q, q, u, kRnd); break;
      case 2: mpfr_sub(p, p, u, kRnd); break;
      case 3: mpfr_sub(q, q, u, kRnd); break;
      default: mpfr_add(p, p, u, kRnd); break;
    }
    largest = std::max({largest, exponent(u), exponent(p), exponent(q)});
  }
  // The first neglected terms of P and Q bound their remainders.
  next_term(terms + 1);
  // Of the two terms past the sum one has odd k and one even, so Q and P each get their own bound:
  // after 100 terms, u_101 for Q and u_102 for P.
  double trunc = log2_of(u);
  next_term(terms + 2);
  trunc = log2_sum(trunc, log2_of(u));
  const double td = static_cast<double>(terms);
  const double pq_err = log2_sum(trunc, static_cast<double>(largest - wh) + std::log2((4 * td + 8) * (td + 2)));
  // The subtraction from x loses its integer bits, so they are added here: x = 2^100 has exponent
  // 101, giving wh + 117 bits and a phase still good to about 2^-wh absolute.
  const mpfr_prec_t wo = wh + std::max<mpfr_exp_t>(0, exponent(a.x)) + 16;
  Scratch phase(wo), quarter(wo);
  mpfr_const_pi(quarter, kRnd);
  mpfr_mul_ui(quarter, quarter, static_cast<unsigned long>(n2 + 1), kRnd);
  mpfr_div_2ui(quarter, quarter, 2, kRnd);
  mpfr_sub(phase, a.x, quarter, kRnd);
  const double phase_err = std::max<double>(static_cast<double>(exponent(a.x)), std::log2(static_cast<double>(n2) + 2) + 2) +
                           4 - static_cast<double>(wo);
  Scratch s(wh), c(wh), pre(wh), t(wh);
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
  // |P| + |Q| < 2^(largest + 1); sin and cos are off by the phase error and their rounding.
  const double size = static_cast<double>(largest) + 1;
  // Kept absolute, because the two products can nearly cancel next to a zero of the function;
  // round_by_bound then finds too few correct bits and raises w.
  const double t_err = log2_sum({pq_err + 1, size + log2_sum(phase_err, -static_cast<double>(wh)),
                                 size + 3 - static_cast<double>(wh)});
  *err = log2_sum({log2_of(pre) + t_err + 0.1, log2_of(pre) + log2_of(t) + 4 - static_cast<double>(wh),
                   log2_of(out) - static_cast<double>(w)});
  return true;
}

}  // namespace tirvelux::special
