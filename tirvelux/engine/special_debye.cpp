// Debye's expansions of J and Y for large orders away from the turning point x = n: the
// planning in long doubles, the table of coefficients at a working precision, the values.
#include <algorithm>

#include "special_internal.h"

namespace tirvelux::special {

namespace {

// Coefficients of U_0 .. U_{terms-1} in long doubles, for the planning.
using DebyePolynomials = std::vector<std::vector<long double>>;

DebyePolynomials make_debye_polynomials(int terms) {
  DebyePolynomials u(static_cast<size_t>(terms));
  u[0].assign(1, 1.0L);
  for (int k = 0; k + 1 < terms; ++k) {
    std::vector<long double> &next = u[static_cast<size_t>(k + 1)];
    next.assign(static_cast<size_t>(3 * (k + 1) + 1), 0.0L);
    const std::vector<long double> &cur = u[static_cast<size_t>(k)];
    for (int j = k; j <= 3 * k; j += 2) {
      // p^j gives p^(j+1) with j/2 + 1/(8 (j+1)) and p^(j+3) with -j/2 - 5/(8 (j+3)).
      const long double c = cur[static_cast<size_t>(j)];
      next[static_cast<size_t>(j + 1)] += c * (j / 2.0L + 1 / (8.0L * (j + 1)));
      next[static_cast<size_t>(j + 3)] -= c * (j / 2.0L + 5 / (8.0L * (j + 3)));
    }
  }
  return u;
}

// The first kDebyeMaxTerms polynomials, made once: constants that every plan reads
// (about 240,000 coefficients, too many to make again for each call).
const DebyePolynomials &debye_polynomials() {
  static const DebyePolynomials u = make_debye_polynomials(kDebyeMaxTerms);
  return u;
}

// log2 of V(U_k)(point) / n^k, by Horner's rule in point^2 or its inverse, whichever
// keeps the partial sums in range.
double debye_bound_estimate(const std::vector<long double> &c, int k, double point, double n) {
  const long double p2 = static_cast<long double>(point) * point;
  long double acc = 0;
  double scale = 0;
  if (point >= 1) {
    for (int j = k; j <= 3 * k; j += 2) acc = acc / p2 + std::fabs(c[static_cast<size_t>(j)]);
    scale = 3 * k * std::log2(point);
  } else {
    for (int j = 3 * k; j >= k; j -= 2) acc = acc * p2 + std::fabs(c[static_cast<size_t>(j)]);
    scale = k * std::log2(point);
  }
  return static_cast<double>(std::log2(acc)) + scale - k * std::log2(n);
}

double debye_point(double ratio) {
  return ratio > 1 ? 1 / std::sqrt(ratio * ratio - 1) : 1 / std::sqrt(1 - ratio * ratio);
}

// log2 of the factor 32 exp(2 V(U_1) / n) of the remainder.
double debye_remainder_factor(double point, double n) {
  return 5 + 2 * (3 * point + 5 * point * point * point) / 24 / n / std::log(2.0);
}

// log2 of the bound on the last rounding, into `out` at the lesser of w and its own precision.
double rounding(mpfr_srcptr out, mpfr_prec_t w) {
  return log2_of(out) - static_cast<double>(std::min(w, mpfr_get_prec(out)));
}

}  // namespace

DebyePlan plan_debye(long order, double xd, double target, int max_terms) {
  DebyePlan plan;
  const double n = static_cast<double>(order);
  if (n < 1000 || !(xd < 1e15)) return plan;
  const double point = debye_point(xd / n);
  if (!std::isfinite(point) || point > 1e6) return plan;
  const DebyePolynomials &u = debye_polynomials();
  const double factor = debye_remainder_factor(point, n);
  double previous = debye_bound_estimate(u[1], 1, point, n);
  for (int k = 2; k < std::min(max_terms, static_cast<int>(u.size())); ++k) {
    const double bound = debye_bound_estimate(u[static_cast<size_t>(k)], k, point, n);
    if (!std::isfinite(bound)) return plan;
    if (bound > previous && bound > -60) return plan;  // diverging before it is small
    if (log2_sum(previous, bound) + factor < -(target + 8)) {
      plan.ok = true;
      plan.terms = k - 1;
      return plan;
    }
    previous = bound;
  }
  return plan;
}

DebyeTable::DebyeTable(int size, mpfr_prec_t precision)
    : size_(size), c_(offset(size), precision) {
  Scratch t(precision);
  for (size_t i = 0; i < offset(size); ++i) mpfr_set_ui(c_[i], 0, kRnd);
  mpfr_set_ui(c_[0], 1, kRnd);
  for (int k = 0; k + 1 < size; ++k) {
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

namespace {

// The evaluation point of the expansions at (n, x), at the table's precision wc:
// p = coth a = 1 / sqrt(1 - (x/n)^2) below the turning point, p = cot b =
// 1 / sqrt((x/n)^2 - 1) above it.
struct DebyePoint {
  DebyePoint(unsigned long order, mpfr_srcptr x, mpfr_prec_t wc)
      : n(order), ratio(wc), point(wc), inv_n(wc), unit_roundoff(-static_cast<double>(wc)) {
    Scratch q(wc);
    mpfr_div_ui(ratio, x, order, kRnd);
    oscillating = mpfr_cmp_ui(ratio, 1) > 0;
    mpfr_sqr(q, ratio, kRnd);
    if (oscillating)
      mpfr_sub_ui(q, q, 1, kRnd);
    else
      mpfr_ui_sub(q, 1, q, kRnd);
    mpfr_sqrt(q, q, kRnd);  // tanh a or tan b
    mpfr_ui_div(point, 1, q, kRnd);
    mpfr_set_ui(inv_n, 1, kRnd);
    mpfr_div_ui(inv_n, inv_n, order, kRnd);
    rd = mpfr_get_d(ratio, kRnd);
    pd = mpfr_get_d(point, kRnd);
    nd = static_cast<double>(order);
    err = std::log2(rd * rd * pd * pd + 4) + unit_roundoff;
  }

  unsigned long n;
  Scratch ratio;             // x / n
  Scratch point;             // p
  Scratch inv_n;             // 1 / n
  bool oscillating = false;  // x > n
  double unit_roundoff;      // log2 of the unit roundoff at wc
  double rd = 0, pd = 0, nd = 0;  // x / n, p and n as doubles
  double err = 0;  // log2 of the relative error of p, from the cancellation in (x/n)^2 - 1
};

// The sums over the terms of the table but its last two, which bound the remainder:
// A and B above the turning point, sum U_k(p) / n^k and sum (-1)^k U_k(p) / n^k below
// it; beside them the sums of the absolute terms, rounded up, for the bound.
struct DebyeSums {
  DebyeSums(const DebyePoint &at, DebyeTable &table)
      : first(mpfr_get_prec(at.point)), second(mpfr_get_prec(at.point)) {
    constexpr mpfr_prec_t kBoundBits = 64;
    const mpfr_prec_t wc = mpfr_get_prec(at.point);
    const int terms = table.size() - 2;
    Scratch term(wc), p2(wc), acc(wc), t(wc), power(wc);
    Scratch abs_point(kBoundBits), abs_p2(kBoundBits), abs_acc(kBoundBits), abs_c(kBoundBits),
        abs_power(kBoundBits), abs_term(kBoundBits), abs_sum(kBoundBits), tail(kBoundBits);
    mpfr_set(abs_point, at.point, MPFR_RNDU);
    mpfr_mul_d(abs_point, abs_point, 1 + std::exp2(at.err + 1), MPFR_RNDU);
    mpfr_sqr(abs_p2, abs_point, MPFR_RNDU);
    mpfr_set_ui(abs_power, 1, MPFR_RNDU);
    mpfr_set_ui(abs_sum, 0, MPFR_RNDU);
    mpfr_set_ui(tail, 0, MPFR_RNDU);
    mpfr_set_ui(first, 0, kRnd);
    mpfr_set_ui(second, 0, kRnd);
    mpfr_set_ui(power, 1, kRnd);  // n^-k
    mpfr_sqr(p2, at.point, kRnd);
    if (at.oscillating) mpfr_neg(p2, p2, kRnd);
    for (int k = 0; k < table.size(); ++k) {
      // V(U_k) / n^k, rounded up
      mpfr_set_ui(abs_acc, 0, MPFR_RNDU);
      for (int j = 3 * k; j >= k; j -= 2) {
        mpfr_mul(abs_acc, abs_acc, abs_p2, MPFR_RNDU);
        mpfr_abs(abs_c, table.at(k, j), MPFR_RNDU);
        mpfr_add(abs_acc, abs_acc, abs_c, MPFR_RNDU);
      }
      mpfr_pow_ui(abs_term, abs_point, static_cast<unsigned long>(k), MPFR_RNDU);
      mpfr_mul(abs_term, abs_term, abs_acc, MPFR_RNDU);
      mpfr_mul(abs_term, abs_term, abs_power, MPFR_RNDU);
      mpfr_div_ui(abs_power, abs_power, at.n, MPFR_RNDU);
      if (k >= terms) {
        mpfr_add(tail, tail, abs_term, MPFR_RNDU);
        continue;
      }
      mpfr_add(abs_sum, abs_sum, abs_term, MPFR_RNDU);
      // Horner over p^j, j = 3k down to k step 2, in the variable p^2; with -s^2 it gives
      // R_k(s) = sum c_j (-1)^((j-k)/2) s^j.
      mpfr_set_ui(acc, 0, kRnd);
      for (int j = 3 * k; j >= k; j -= 2) {
        mpfr_mul(acc, acc, p2, kRnd);
        mpfr_add(acc, acc, table.at(k, j), kRnd);
      }
      mpfr_pow_ui(t, at.point, static_cast<unsigned long>(k), kRnd);
      mpfr_mul(term, acc, t, kRnd);
      mpfr_mul(term, term, power, kRnd);
      if (at.oscillating) {
        if ((k / 2) % 2 == 1) mpfr_neg(term, term, kRnd);  // (-1)^m in A and B
        mpfr_add(k % 2 == 0 ? first : second, k % 2 == 0 ? first : second, term, kRnd);
      } else {
        mpfr_add(first, first, term, kRnd);
        if (k % 2 == 1) mpfr_neg(term, term, kRnd);
        mpfr_add(second, second, term, kRnd);
      }
      mpfr_mul(power, power, at.inv_n, kRnd);
    }
    // Error of the sums (of A and B together): the remainder, the roundings of the
    // coefficients, the Horner sums, powers and additions, and the error of the point.
    const double td = static_cast<double>(table.size());
    sizes = log2_of(abs_sum);
    err = log2_sum({log2_of(tail) + debye_remainder_factor(at.pd, at.nd),
                    sizes + std::log2(17 * td + 16) + at.unit_roundoff, sizes + std::log2(3 * td) + at.err});
  }

  Scratch first, second;
  double sizes = 0;  // log2 of the sum of the absolute terms
  double err = 0;    // log2 of the bound on the absolute error of A and B together
};

// The precision of the prefactors, where the phase or exponent is accurate to 2^-w in
// absolute terms.
mpfr_prec_t prefactor_precision(mpfr_prec_t w, double nd) { return w + 2 * bit_length(nd) + 64; }

// log2 of the relative error of a prefactor, from the point's.
double prefactor_error(const DebyePoint &at) { return std::log2(at.rd * at.rd * at.pd * at.pd + 12) + at.unit_roundoff; }

// Above the turning point, sec b = x/n and e = n (tan b - b) - pi/4:
// J = sqrt(2 / (pi n tan b)) (A cos e + B sin e), Y = sqrt(2 / (pi n tan b)) (A sin e - B cos e).
bool oscillating_value(mpfr_ptr out_j, mpfr_ptr out_y, mpfr_srcptr x, const DebyePoint &at,
                       const DebyeSums &sums, mpfr_prec_t w, double *err_j, double *err_y) {
  const unsigned long n = at.n;
  const mpfr_prec_t wc = mpfr_get_prec(at.point), wp = prefactor_precision(w, at.nd);
  Scratch ratio(wp), tq(wp), angle(wp), phase(wp), pi(wp), pre(wc);
  mpfr_div_ui(ratio, x, n, kRnd);
  mpfr_sqr(tq, ratio, kRnd);
  const double tqd = 1 / at.pd, rd = at.rd, pd = at.pd;
  const double pre_err = prefactor_error(at);
  mpfr_sub_ui(tq, tq, 1, kRnd);
  mpfr_sqrt(tq, tq, kRnd);  // tan b
  mpfr_ui_div(angle, 1, ratio, kRnd);
  mpfr_acos(angle, angle, kRnd);  // b
  mpfr_sub(phase, tq, angle, kRnd);
  mpfr_mul_ui(phase, phase, n, kRnd);
  mpfr_const_pi(pi, kRnd);
  mpfr_div_2ui(pi, pi, 2, kRnd);
  mpfr_sub(phase, phase, pi, kRnd);  // e
  const double phase_err = std::log2(8 * at.nd * (tqd + rd * rd * pd + rd * pd + 4) + 8) - static_cast<double>(wp);
  Scratch s(wc), c(wc), v(wc), t(wc);
  mpfr_sin_cos(s, c, phase, kRnd);
  // sqrt(2 / (pi n tan b))
  mpfr_const_pi(pre, kRnd);
  mpfr_mul_ui(pre, pre, n, kRnd);
  mpfr_mul(pre, pre, tq, kRnd);
  mpfr_ui_div(pre, 2, pre, kRnd);
  mpfr_sqrt(pre, pre, kRnd);
  const double v_err = log2_sum({sums.err + 0.1, sums.sizes + 0.1 + log2_sum(phase_err, at.unit_roundoff + 3)});
  auto finish = [&](mpfr_ptr out, double *err) {
    mpfr_mul(out, pre, v, kRnd);
    *err = log2_sum({log2_of(pre) + v_err, log2_of(out) + pre_err, rounding(out, w)});
    return is_regular(out);
  };
  bool ok = true;
  if (out_j != nullptr) {  // A cos e + B sin e
    mpfr_mul(v, sums.first, c, kRnd);
    mpfr_mul(t, sums.second, s, kRnd);
    mpfr_add(v, v, t, kRnd);
    ok = finish(out_j, err_j);
  }
  if (out_y != nullptr) {  // A sin e - B cos e
    mpfr_mul(v, sums.first, s, kRnd);
    mpfr_mul(t, sums.second, c, kRnd);
    mpfr_sub(v, v, t, kRnd);
    ok = finish(out_y, err_y) && ok;
  }
  return ok;
}

// Below the turning point, sech a = x/n: J = e^(n (tanh a - a)) / sqrt(2 pi n tanh a)
// times the first sum, Y = -e^(n (a - tanh a)) / sqrt(pi n tanh a / 2) times the
// alternating one; false when the exponent leaves MPFR's range.
bool monotone_value(mpfr_ptr out_j, mpfr_ptr out_y, mpfr_srcptr x, const DebyePoint &at,
                    const DebyeSums &sums, mpfr_prec_t w, double *err_j, double *err_y) {
  const unsigned long n = at.n;
  const mpfr_prec_t wc = mpfr_get_prec(at.point), wp = prefactor_precision(w, at.nd);
  Scratch ratio(wp), tq(wp), angle(wp), phase(wp), pre(wc);
  mpfr_div_ui(ratio, x, n, kRnd);
  mpfr_sqr(tq, ratio, kRnd);
  const double tqd = 1 / at.pd, rd = at.rd, pd = at.pd;
  const double pre_err = prefactor_error(at);
  mpfr_ui_sub(tq, 1, tq, kRnd);
  mpfr_sqrt(tq, tq, kRnd);  // tanh a
  mpfr_ui_div(angle, 1, ratio, kRnd);
  mpfr_acosh(angle, angle, kRnd);  // a
  const double ad = mpfr_get_d(angle, kRnd);
  mpfr_sub(phase, tq, angle, kRnd);  // tanh a - a < 0
  mpfr_mul_ui(phase, phase, n, kRnd);
  const double phase_err = std::log2(8 * at.nd * (tqd + rd * rd * pd + rd * pd + ad + 4) + 8) - static_cast<double>(wp);
  if (!in_range(mpfr_get_d(phase, kRnd), 64)) return false;
  Scratch e(wc);
  auto finish = [&](mpfr_ptr out, double *err, bool second_kind) {
    mpfr_exp(e, phase, kRnd);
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
    mpfr_mul(out, pre, second_kind ? sums.second : sums.first, kRnd);
    *err = log2_sum({log2_of(pre) + sums.err + 0.1,
                     log2_of(out) + log2_sum({pre_err, phase_err + 0.5, at.unit_roundoff + 2}), rounding(out, w)});
    return is_regular(out);
  };
  bool ok = true;
  if (out_j != nullptr) ok = finish(out_j, err_j, false);
  mpfr_neg(phase, phase, kRnd);
  if (out_y != nullptr) ok = finish(out_y, err_y, true) && ok;
  return ok;
}

}  // namespace

bool debye_value(mpfr_ptr out_j, mpfr_ptr out_y, unsigned long n, mpfr_srcptr x, DebyeTable &table,
                 mpfr_prec_t w, double *err_j, double *err_y) {
  const DebyePoint at(n, x, mpfr_get_prec(table.at(0, 0)));
  const DebyeSums sums(at, table);
  return at.oscillating ? oscillating_value(out_j, out_y, x, at, sums, w, err_j, err_y)
                        : monotone_value(out_j, out_y, x, at, sums, w, err_j, err_y);
}

bool debye(mpfr_ptr out, bool second_kind, const BesselArgs &a, mpfr_prec_t w, double *err) {
  const DebyePlan plan = plan_debye(a.n, a.xd, static_cast<double>(w));
  if (!plan.ok) return false;
  DebyeTable table(plan.terms + 2, w + 2 * bit_length(plan.terms) + 32);
  const unsigned long n = static_cast<unsigned long>(a.n);
  return second_kind ? debye_value(nullptr, out, n, a.x, table, w, nullptr, err)
                     : debye_value(out, nullptr, n, a.x, table, w, err, nullptr);
}

}  // namespace tirvelux::special
