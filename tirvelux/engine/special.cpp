#include "special.h"

#include <gmp.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "special_internal.h"

namespace tirvelux {

namespace special {
namespace {

// The three-term recurrence F(k+1) = (2k/x) F(k) - F(k-1), upwards, with a running
// bound on the absolute error: each step multiplies the error of F(k) by 2k/x, adds that
// of F(k-1) and its own rounding. `prev`, `cur` hold F(from - 1), F(from) and their
// error bounds on entry, F(to - 1), F(to) on return.
class Recurrence {
 public:
  Recurrence(mpfr_prec_t precision, mpfr_srcptr x)
      : w_(precision), prev_(precision), cur_(precision), next_(precision), inv_x_(precision),
        eprev_(kBoundBits), ecur_(kBoundBits), enext_(kBoundBits), scale_(kBoundBits),
        tmp_(kBoundBits), abs_(kBoundBits) {
    mpfr_ui_div(inv_x_, 1, x, kRnd);
    mpfr_set(scale_, x, MPFR_RNDD);
    mpfr_ui_div(scale_, 1, scale_, MPFR_RNDU);  // >= 1/x
  }
  mpfr_ptr prev() { return prev_; }
  mpfr_ptr cur() { return cur_; }
  // Error bounds of prev and cur, as log2.
  void set_errors(double prev_err, double cur_err) {
    set_bound(eprev_, prev_err);
    set_bound(ecur_, cur_err);
  }
  double cur_error() const { return log2_of(ecur_); }

  void run(unsigned long from, unsigned long to) {
    for (unsigned long k = from; k < to; ++k) {
      mpfr_mul_ui(next_, cur_, 2 * k, kRnd);
      mpfr_mul(next_, next_, inv_x_, kRnd);
      // local rounding: 4 u |(2k/x) F(k)| + u |F(k + 1)|, before `next_` changes
      mpfr_set(tmp_, next_, MPFR_RNDU);
      mpfr_abs(tmp_, tmp_, MPFR_RNDU);
      mpfr_mul_ui(tmp_, tmp_, 4, MPFR_RNDU);
      mpfr_sub(next_, next_, prev_, kRnd);
      mpfr_mul_ui(enext_, ecur_, 2 * k, MPFR_RNDU);
      mpfr_mul(enext_, enext_, scale_, MPFR_RNDU);
      mpfr_add(enext_, enext_, eprev_, MPFR_RNDU);
      mpfr_abs(abs_, next_, MPFR_RNDU);
      mpfr_add(tmp_, tmp_, abs_, MPFR_RNDU);
      mpfr_mul_2si(tmp_, tmp_, -w_, MPFR_RNDU);
      mpfr_add(enext_, enext_, tmp_, MPFR_RNDU);
      mpfr_swap(prev_, cur_);
      mpfr_swap(cur_, next_);
      mpfr_swap(eprev_, ecur_);
      mpfr_swap(ecur_, enext_);
    }
  }

 private:
  static constexpr mpfr_prec_t kBoundBits = 32;
  static void set_bound(mpfr_ptr e, double log2_err) {
    if (log2_err == kNone) {
      mpfr_set_zero(e, 1);
      return;
    }
    const double whole = std::ceil(log2_err);
    mpfr_set_ui_2exp(e, 1, static_cast<mpfr_exp_t>(whole), MPFR_RNDU);
  }
  mpfr_prec_t w_;
  Scratch prev_, cur_, next_, inv_x_, eprev_, ecur_, enext_, scale_, tmp_, abs_;
};

// Forward recurrence from orders 0 and 1: stable for Y at every order and for J while the
// order stays below x.
bool forward(mpfr_ptr out, bool second_kind, const BesselArgs &a, mpfr_prec_t w, double *err) {
  const mpfr_prec_t wf = w + 2 * bit_length(static_cast<double>(a.n)) + 20;
  Recurrence r(wf, a.x);
  if (second_kind) {
    mpfr_y0(r.prev(), a.x, kRnd);
    mpfr_y1(r.cur(), a.x, kRnd);
  } else {
    mpfr_j0(r.prev(), a.x, kRnd);
    mpfr_j1(r.cur(), a.x, kRnd);
  }
  r.set_errors(half_ulp(r.prev()), half_ulp(r.cur()));
  r.run(1, static_cast<unsigned long>(a.n));
  if (!is_regular(r.cur())) return false;
  mpfr_set(out, r.cur(), kRnd);
  *err = log2_sum(r.cur_error(), half_ulp(out));
  return true;
}

// Debye's expansions for large orders, away from the turning point x = n:
//   x < n, sech a = x/n:  J = e^(n (tanh a - a)) / sqrt(2 pi n tanh a) * sum U_k(coth a) / n^k
//                         Y = -e^(n (a - tanh a)) / sqrt(pi n tanh a / 2) * sum (-1)^k U_k(coth a) / n^k
//   x > n, sec b = x/n:   with U_k(i s) = i^k R_k(s), s = cot b, e = n (tan b - b) - pi/4,
//                         A = sum (-1)^k R_2k(s) / n^2k, B = sum (-1)^k R_2k+1(s) / n^(2k+1),
//                         J = sqrt(2 / (pi n tan b)) (A cos e + B sin e), Y = ... (A sin e - B cos e)
// U_0 = 1, U_k+1(p) = p^2 (1 - p^2) U_k'(p) / 2 + (1/8) int_0^p (1 - 5 t^2) U_k(t) dt; U_k has
// the powers p^k, p^k+2, ..., p^3k. The remainder after the terms below K is taken as
// 32 exp(2 V(U_1) / n) (V(U_K) / n^K + V(U_K+1) / n^(K+1)), V(U) = sum |c_j| p^j being a
// bound on the variation of U over [0, p], the form of Olver's error bounds.
struct DebyePlan {
  bool ok = false;
  int terms = 0;  // terms summed; the table holds two more
};

constexpr int kDebyeMaxTerms = 400;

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

DebyePlan plan_debye(long order, double xd, double target, int max_terms = kDebyeMaxTerms) {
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

// The coefficients of U_0 .. U_{size-1} at a working precision, c_kj for j = k, k+2, ..., 3k;
// they do not depend on the order or the argument.
class DebyeTable {
 public:
  DebyeTable(int size, mpfr_prec_t precision)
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
  int size() const { return size_; }
  mpfr_ptr at(int k, int j) { return c_[offset(k) + static_cast<size_t>((j - k) / 2)]; }

 private:
  static size_t offset(int k) { return static_cast<size_t>(k) * static_cast<size_t>(k + 1) / 2; }
  int size_;
  MpVector c_;
};

// Debye's expansions of J_n(x) and Y_n(x) (either output may be null) with the table's
// terms but the last two, which bound the remainder; false outside MPFR's exponent range.
bool debye_value(mpfr_ptr out_j, mpfr_ptr out_y, unsigned long n, mpfr_srcptr x, DebyeTable &table,
                 mpfr_prec_t w, double *err_j, double *err_y) {
  constexpr mpfr_prec_t kBoundBits = 64;
  const mpfr_prec_t wc = mpfr_get_prec(table.at(0, 0));
  const double uc = -static_cast<double>(wc);  // log2 of the unit roundoff
  const int terms = table.size() - 2;
  // The evaluation point: coth a = 1 / sqrt(1 - (x/n)^2) or cot b = 1 / sqrt((x/n)^2 - 1).
  Scratch r(wc), q(wc), point(wc), inv_n(wc);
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
  const double rd = mpfr_get_d(r, kRnd), pd = mpfr_get_d(point, kRnd), nd = static_cast<double>(n);
  // Relative error of the point, from the cancellation in (x/n)^2 - 1.
  const double point_err = std::log2(rd * rd * pd * pd + 4) + uc;
  // Sums: A and B for the oscillating form, sum U_k / n^k and sum (-1)^k U_k / n^k
  // otherwise; beside them the sums of the absolute terms, rounded up, for the bounds.
  Scratch first(wc), second(wc), term(wc), p2(wc), acc(wc), t(wc), power(wc);
  Scratch abs_point(kBoundBits), abs_p2(kBoundBits), abs_acc(kBoundBits), abs_c(kBoundBits), abs_power(kBoundBits),
      abs_term(kBoundBits), abs_sum(kBoundBits), tail(kBoundBits);
  mpfr_set(abs_point, point, MPFR_RNDU);
  mpfr_mul_d(abs_point, abs_point, 1 + std::exp2(point_err + 1), MPFR_RNDU);
  mpfr_sqr(abs_p2, abs_point, MPFR_RNDU);
  mpfr_set_ui(abs_power, 1, MPFR_RNDU);
  mpfr_set_ui(abs_sum, 0, MPFR_RNDU);
  mpfr_set_ui(tail, 0, MPFR_RNDU);
  mpfr_set_ui(first, 0, kRnd);
  mpfr_set_ui(second, 0, kRnd);
  mpfr_set_ui(power, 1, kRnd);  // n^-k
  mpfr_sqr(p2, point, kRnd);
  if (oscillating) mpfr_neg(p2, p2, kRnd);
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
    mpfr_div_ui(abs_power, abs_power, n, MPFR_RNDU);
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
    mpfr_pow_ui(t, point, static_cast<unsigned long>(k), kRnd);
    mpfr_mul(term, acc, t, kRnd);
    mpfr_mul(term, term, power, kRnd);
    if (oscillating) {
      if ((k / 2) % 2 == 1) mpfr_neg(term, term, kRnd);  // (-1)^m in A and B
      mpfr_add(k % 2 == 0 ? first : second, k % 2 == 0 ? first : second, term, kRnd);
    } else {
      mpfr_add(first, first, term, kRnd);
      if (k % 2 == 1) mpfr_neg(term, term, kRnd);
      mpfr_add(second, second, term, kRnd);
    }
    mpfr_mul(power, power, inv_n, kRnd);
  }
  // Error of the sums (of A and B together): the remainder, the roundings of the
  // coefficients, the Horner sums, powers and additions, and the error of the point.
  const double td = static_cast<double>(table.size());
  const double sizes = log2_of(abs_sum);
  const double sum_err = log2_sum({log2_of(tail) + debye_remainder_factor(pd, nd),
                                   sizes + std::log2(17 * td + 16) + uc,
                                   sizes + std::log2(3 * td) + point_err});
  // Prefactors, with the phase or exponent accurate to 2^-w in absolute terms.
  const mpfr_prec_t wp = w + 2 * bit_length(nd) + 64;
  Scratch ratio(wp), tq(wp), angle(wp), phase(wp), pi(wp), pre(wc);
  mpfr_div_ui(ratio, x, n, kRnd);
  mpfr_sqr(tq, ratio, kRnd);
  const double tqd = 1 / pd;
  const double pre_err = std::log2(rd * rd * pd * pd + 12) + uc;  // relative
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
    const double phase_err = std::log2(8 * nd * (tqd + rd * rd * pd + rd * pd + 4) + 8) - static_cast<double>(wp);
    Scratch s(wc), c(wc), v(wc);
    mpfr_sin_cos(s, c, phase, kRnd);
    // sqrt(2 / (pi n tan b))
    mpfr_const_pi(pre, kRnd);
    mpfr_mul_ui(pre, pre, n, kRnd);
    mpfr_mul(pre, pre, tq, kRnd);
    mpfr_ui_div(pre, 2, pre, kRnd);
    mpfr_sqrt(pre, pre, kRnd);
    const double v_err = log2_sum({sum_err + 0.1, sizes + 0.1 + log2_sum(phase_err, uc + 3)});
    auto finish = [&](mpfr_ptr out, double *err) {
      mpfr_mul(out, pre, v, kRnd);
      *err = log2_sum({log2_of(pre) + v_err, log2_of(out) + pre_err, log2_of(out) - static_cast<double>(w)});
      return is_regular(out);
    };
    bool ok = true;
    if (out_j != nullptr) {  // A cos e + B sin e
      mpfr_mul(v, first, c, kRnd);
      mpfr_mul(t, second, s, kRnd);
      mpfr_add(v, v, t, kRnd);
      ok = finish(out_j, err_j);
    }
    if (out_y != nullptr) {  // A sin e - B cos e
      mpfr_mul(v, first, s, kRnd);
      mpfr_mul(t, second, c, kRnd);
      mpfr_sub(v, v, t, kRnd);
      ok = finish(out_y, err_y) && ok;
    }
    return ok;
  }
  mpfr_ui_sub(tq, 1, tq, kRnd);
  mpfr_sqrt(tq, tq, kRnd);             // tanh a
  mpfr_ui_div(angle, 1, ratio, kRnd);
  mpfr_acosh(angle, angle, kRnd);      // a
  const double ad = mpfr_get_d(angle, kRnd);
  mpfr_sub(phase, tq, angle, kRnd);    // tanh a - a < 0
  mpfr_mul_ui(phase, phase, n, kRnd);
  const double phase_err = std::log2(8 * nd * (tqd + rd * rd * pd + rd * pd + ad + 4) + 8) - static_cast<double>(wp);
  if (!in_range(mpfr_get_d(phase, kRnd), 64)) return false;
  Scratch e(wc);
  // J: e^phase / sqrt(2 pi n tanh a) sum; Y: -e^-phase / sqrt(pi n tanh a / 2) alternating sum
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
    mpfr_mul(out, pre, second_kind ? second : first, kRnd);
    *err = log2_sum({log2_of(pre) + sum_err + 0.1, log2_of(out) + log2_sum({pre_err, phase_err + 0.5, uc + 2}),
                     log2_of(out) - static_cast<double>(w)});
    return is_regular(out);
  };
  bool ok = true;
  if (out_j != nullptr) ok = finish(out_j, err_j, false);
  mpfr_neg(phase, phase, kRnd);
  if (out_y != nullptr) ok = finish(out_y, err_y, true) && ok;
  return ok;
}

bool debye(mpfr_ptr out, bool second_kind, const BesselArgs &a, mpfr_prec_t w, double *err) {
  const DebyePlan plan = plan_debye(a.n, a.xd, static_cast<double>(w));
  if (!plan.ok) return false;
  DebyeTable table(plan.terms + 2, w + 2 * bit_length(plan.terms) + 32);
  const unsigned long n = static_cast<unsigned long>(a.n);
  return second_kind ? debye_value(nullptr, out, n, a.x, table, w, nullptr, err)
                     : debye_value(out, nullptr, n, a.x, table, w, err, nullptr);
}

// Near the turning point x = n Debye's expansions converge too slowly. There J and Y at two
// orders m, m + 1 below x, far enough for Debye, are carried up to n by the recurrence.
// An error (a, b) in (F_k, F_k+1) reaches order n as the solution
//   (pi x / 2) ((b Y_k - a Y_k+1) J_n - (b J_k - a J_k+1) Y_n)
// (by the Wronskian J_k+1 Y_k - J_k Y_k+1 = 2 / (pi x)); a rounding d in F_k+1 is the case
// (0, d). The sums of |Y_k| d and |J_k| d over the steps, times |J_n| and |Y_n|, bound the
// error. |J_k| and |Y_k| are the computed values plus their error, at most
// (pi x / 2) M_k^2 S_k with M_k^2 = J_k^2 + Y_k^2 and S_k the errors so far (Cauchy-Schwarz;
// M_k grows with k, Nicholson's integral), and M_k <= 2 A_k, A_k the computed amplitude,
// while (pi x / 2) S_k 4 A_k <= 1 (A_k taken as |J_k| + |Y_k|).
class BesselPair {
 public:
  BesselPair(mpfr_prec_t precision, mpfr_srcptr x)
      : w_(precision), j_prev_(precision), j_cur_(precision), y_prev_(precision), y_cur_(precision),
        next_(precision), inv_x_(precision) {
    mpfr_ui_div(inv_x_, 1, x, kRnd);
    inv_xd_ = 1 / mpfr_get_ld(x, MPFR_RNDD);
    gain_ = M_PI / 2 / inv_xd_;
  }
  mpfr_ptr j_prev() { return j_prev_; }
  mpfr_ptr j_cur() { return j_cur_; }
  mpfr_ptr y_prev() { return y_prev_; }
  mpfr_ptr y_cur() { return y_cur_; }

  // Starts from F_m = prev, F_m+1 = cur of both kinds, with their errors (log2).
  void start(double j_prev_err, double j_cur_err, double y_prev_err, double y_cur_err) {
    const long double a_j = bound(j_prev_err), b_j = bound(j_cur_err), a_y = bound(y_prev_err),
                      b_y = bound(y_cur_err);
    s_ = a_j + b_j + a_y + b_y;
    magnitudes(std::fabs(value(j_prev_)), std::fabs(value(y_prev_)));
    const long double bj_m = bj_, by_m = by_;
    j_ = std::fabs(value(j_cur_));
    y_ = std::fabs(value(y_cur_));
    magnitudes(j_, y_);
    // P = b |Y_m| + a |Y_m+1|, Q = b |J_m| + a |J_m+1|
    pj_ = b_j * by_m + a_j * by_;
    qj_ = b_j * bj_m + a_j * bj_;
    py_ = b_y * by_m + a_y * by_;
    qy_ = b_y * bj_m + a_y * bj_;
  }

  void run(unsigned long from, unsigned long to) {
    const long double u = std::ldexp(1.0L, -static_cast<int>(w_));
    for (unsigned long k = from; k != to; ++k) {
      const long double c = 2.0L * static_cast<long double>(k) * inv_xd_;
      magnitudes(j_, y_);
      const long double dj = step(j_prev_, j_cur_, k, c, u, &j_);
      const long double dy = step(y_prev_, y_cur_, k, c, u, &y_);
      pj_ += by_ * dj;
      qj_ += bj_ * dj;
      py_ += by_ * dy;
      qy_ += bj_ * dy;
      s_ += dj + dy;
    }
    magnitudes(j_, y_);
  }

  // log2 of the error bounds of J_n and Y_n, (pi x / 2) (|J_n| P + |Y_n| Q) doubled for the
  // rounding of these sums; false when the argument above does not hold or the sums left
  // the range of long double.
  bool errors(double *err_j, double *err_y) const {
    const long double ej = 2 * gain_ * (bj_ * pj_ + by_ * qj_), ey = 2 * gain_ * (bj_ * py_ + by_ * qy_);
    if (!ok_ || !std::isfinite(ej) || !std::isfinite(ey)) return false;
    *err_j = ej > 0 ? static_cast<double>(std::log2(ej)) : kNone;
    *err_y = ey > 0 ? static_cast<double>(std::log2(ey)) : kNone;
    return true;
  }

 private:
  // Error bounds below the range of long double are taken at its bottom.
  static long double bound(double log2_err) {
    return log2_err == kNone ? 0.0L : std::exp2(static_cast<long double>(std::max(log2_err, -16300.0)));
  }
  long double value(mpfr_srcptr v) {
    const long double d = mpfr_get_ld(v, kRnd);
    if (!std::isfinite(d) || std::fabs(d) > 1e4000L) ok_ = false;
    return d;
  }
  // F(k+1) = (2k/x) F(k) - F(k-1) into cur, the old cur into prev; the rounding bound
  // 4 u |(2k/x) F(k)| + u |F(k+1)|, and |F(k+1)| into *magnitude.
  long double step(mpfr_ptr prev, mpfr_ptr cur, unsigned long k, long double c, long double u,
                   long double *magnitude) {
    const long double product = c * *magnitude * (1 + 1e-15L);
    mpfr_mul_ui(next_, cur, 2 * k, kRnd);
    mpfr_mul(next_, next_, inv_x_, kRnd);
    mpfr_sub(next_, next_, prev, kRnd);
    mpfr_swap(prev, cur);
    mpfr_swap(cur, next_);
    *magnitude = std::fabs(value(cur));
    return u * (4 * product + *magnitude);
  }
  // Bounds of |J_k| and |Y_k| from the current values; checks the amplitude argument.
  void magnitudes(long double j, long double y) {
    const long double amplitude = j + y;  // above the amplitude
    const long double t = gain_ * s_ * 4 * amplitude;
    if (!(t <= 1)) ok_ = false;
    bj_ = j + t * amplitude;
    by_ = y + t * amplitude;
  }
  mpfr_prec_t w_;
  Scratch j_prev_, j_cur_, y_prev_, y_cur_, next_, inv_x_;
  long double inv_xd_ = 0, gain_ = 0, s_ = 0, pj_ = 0, qj_ = 0, py_ = 0, qy_ = 0, bj_ = 0, by_ = 0;
  long double j_ = 0, y_ = 0;  // |J_k|, |Y_k| of the current order
  bool ok_ = true;
};

struct ShiftedPlan {
  bool ok = false;
  unsigned long start = 0;  // the pair start, start + 1
  int terms = 0;
  double steps = 0;
};

ShiftedPlan plan_debye_shifted(const BesselArgs &a, double target) {
  ShiftedPlan best;
  const double n = static_cast<double>(a.n);
  if (n < 1000 || !(a.xd < 1e15)) return best;
  // For each limit on the terms, the smallest distance below x that still converges, by
  // bisection on its logarithm; then the cheapest of them (the terms cost about their
  // square, each step of the recurrence a dozen multiplications).
  auto order_at = [&](double delta) { return std::floor(a.xd / (1 + delta)) - 1; };
  double best_cost = HUGE_VAL;
  for (int limit : {120, 200, kDebyeMaxTerms}) {
    auto works = [&](double delta, int *terms) {
      const double m = order_at(delta);
      if (m < 1000 || m + 1 > n) return false;
      // Order m, further from x, converges at least as fast as m + 1.
      const DebyePlan nearer = plan_debye(static_cast<long>(m + 1), a.xd, target, limit);
      *terms = nearer.terms;
      return nearer.ok;
    };
    double lo = -40, hi = -1;  // log2 of the distance
    int terms = 0;
    if (!works(std::exp2(hi), &terms)) continue;
    for (int i = 0; i < 12; ++i) {
      const double mid = (lo + hi) / 2;
      int probe = 0;
      if (works(std::exp2(mid), &probe))
        hi = mid;
      else
        lo = mid;
    }
    works(std::exp2(hi), &terms);
    const double m = order_at(std::exp2(hi));
    const double steps = std::fabs(n - m);
    const double cost = 4.0 * terms * terms + 12 * steps;
    if (cost < best_cost) {
      best_cost = cost;
      best.ok = true;
      best.start = static_cast<unsigned long>(m);
      best.terms = terms;
      best.steps = steps;
    }
  }
  return best;
}

bool debye_shifted(mpfr_ptr out, bool second_kind, const BesselArgs &a, mpfr_prec_t w, double *err) {
  // J beyond x is smaller than M by about |Y / J| = e^(2 n (a - tanh a)), sech a = x / n: as
  // many more bits from the start.
  const double ratio = a.xd / static_cast<double>(a.n);
  if (!second_kind && ratio < 1) {
    const double angle = std::acosh(1 / ratio);
    w += static_cast<mpfr_prec_t>(2 * static_cast<double>(a.n) * (angle - std::tanh(angle)) / std::log(2.0));
  }
  const ShiftedPlan plan = plan_debye_shifted(a, static_cast<double>(w));
  if (!plan.ok) return false;
  const mpfr_prec_t wr = w + 2 * bit_length(plan.steps) + 20;
  if (wr > 16000) return false;  // the bounds are kept in long doubles
  DebyeTable table(plan.terms + 2, wr + 2 * bit_length(plan.terms) + 32);
  BesselPair pair(wr, a.x);
  const unsigned long m = plan.start;
  double j_err[2], y_err[2];
  if (!debye_value(pair.j_prev(), pair.y_prev(), m, a.x, table, wr, &j_err[0], &y_err[0]) ||
      !debye_value(pair.j_cur(), pair.y_cur(), m + 1, a.x, table, wr, &j_err[1], &y_err[1]))
    return false;
  pair.start(j_err[0], j_err[1], y_err[0], y_err[1]);
  pair.run(m + 1, static_cast<unsigned long>(a.n));
  double carried_j = kNone, carried_y = kNone;
  mpfr_srcptr value = second_kind ? pair.y_cur() : pair.j_cur();
  if (!is_regular(pair.j_cur()) || !is_regular(pair.y_cur()) || !pair.errors(&carried_j, &carried_y))
    return false;
  mpfr_set(out, value, kRnd);
  *err = log2_sum(second_kind ? carried_y : carried_j, half_ulp(out));
  return true;
}

// Where MPFR's own routines answer within a few milliseconds (measured at 666 bits).
bool library_is_quick(bool second_kind, long n, double xd) {
  const double nd = static_cast<double>(n);
  if (xd >= nd * nd) return true;  // its large-argument expansion, at any order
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

// Bits by which the running error bound of the forward recurrence outgrows the values
// where they oscillate (orders below x): about the sum of asinh(k/x) / log 2.
double forward_bound_growth(double n, double xd) {
  const double top = std::min(n, xd) / xd;
  return xd * (top * std::asinh(top) - std::sqrt(1 + top * top) + 1) / std::log(2.0);
}

struct Candidate {
  BesselMethod method;
  double cost;
};

// The methods that apply to (n, x), cheapest first; MPFR's own routine is always last.
std::vector<Candidate> candidates(bool second_kind, const BesselArgs &a) {
  std::vector<Candidate> list;
  if (!library_is_quick(second_kind, a.n, a.xd)) {
    const double target = kStartPrecision;
    const double n = static_cast<double>(a.n);
    const HankelPlan h = plan_hankel(a, target);
    if (h.ok) list.push_back({BesselMethod::kHankel, 2 * scaled(h.terms, h.growth_bits) + 200});
    const DebyePlan d = plan_debye(a.n, a.xd, target);
    if (d.ok) {
      const double k = d.terms;
      list.push_back({BesselMethod::kDebye, 2 * (4 * k * k + 400)});
    } else {
      const ShiftedPlan s = plan_debye_shifted(a, target);
      if (s.ok) {
        const double k = s.terms;
        list.push_back({BesselMethod::kDebyeShifted, 2 * (4 * k * k + 800 + 12 * s.steps)});
      }
    }
    const double growth = forward_bound_growth(n, a.xd);
    if (second_kind) {
      const FiniteSumPlan f = plan_y_finite(a, target);
      if (f.ok) list.push_back({BesselMethod::kFiniteSum, 1.5 * f.terms + 200});
      // Beyond MPFR's exponent range the forward recurrence would turn into NaN.
      const bool overflows = n > a.xd && (std::lgamma(n) - n * std::log(a.xd / 2)) / std::log(2.0) >
                                             static_cast<double>(mpfr_get_emax()) - 64;
      if (!overflows) list.push_back({BesselMethod::kForward, 6 * scaled(n, growth) + library_order_cost(a.xd)});
    } else {
      const SeriesPlan s = plan_j_series(a, target);
      if (s.ok) list.push_back({BesselMethod::kSeries, 1.5 * scaled(s.terms, 2 * s.peak_bits) + 200});
      if (n <= a.xd) list.push_back({BesselMethod::kForward, 6 * scaled(n, growth) + 2000});
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const Candidate &l, const Candidate &r) { return l.cost < r.cost; });
  }
  list.push_back({BesselMethod::kLibrary, 0});
  return list;
}

// Each method with the kinds it computes (J, Y or both), in one signature.
using MethodCall = bool (*)(mpfr_ptr out, bool second_kind, const BesselArgs &a, mpfr_prec_t w, double *err);
struct MethodRow {
  BesselMethod method;
  bool first_kind, second_kind;
  MethodCall call;
};
constexpr MethodRow kMethodRows[] = {
    {BesselMethod::kSeries, true, false,
     [](mpfr_ptr out, bool, const BesselArgs &a, mpfr_prec_t w, double *err) { return j_series(out, a, w, err); }},
    {BesselMethod::kFiniteSum, false, true,
     [](mpfr_ptr out, bool, const BesselArgs &a, mpfr_prec_t w, double *err) { return y_finite(out, a, w, err); }},
    {BesselMethod::kHankel, true, true, &hankel},
    {BesselMethod::kForward, true, true, &forward},
    {BesselMethod::kDebye, true, true, &debye},
    {BesselMethod::kDebyeShifted, true, true, &debye_shifted},
};

// The method as a Method for (second_kind, a); one that always declines where it does not apply.
Method method_of(BesselMethod m, bool second_kind, const BesselArgs &a) {
  for (const MethodRow &row : kMethodRows)
    if (row.method == m && (second_kind ? row.second_kind : row.first_kind))
      return [call = row.call, second_kind, &a](mpfr_ptr out, mpfr_prec_t w, double *err) {
        return call(out, second_kind, a, w, err);
      };
  return [](mpfr_ptr, mpfr_prec_t, double *) { return false; };
}

Number library_bessel(bool second_kind, long n, const Number &x) {
  Number r;
  if (second_kind)
    mpfr_yn(r.raw(), n, x.raw(), kRnd);
  else
    mpfr_jn(r.raw(), n, x.raw(), kRnd);
  return r;
}

BesselArgs reduced_args(long order, const Number &ax) {
  BesselArgs a{order, ax.raw(), 0, log2_abs(ax.raw())};
  a.xd = a.lx < 1000 ? mpfr_get_d(ax.raw(), kRnd) : HUGE_VAL;
  return a;
}

// Results beyond MPFR's exponent range, proven from bounds that need no method (for
// orders and arguments the methods cannot plan in doubles), n >= 2, x > 0:
// |J_n(x)| <= (x/2)^n / n!, which is below 2^emin only for x < n, where J_n(x) > 0.
// For x < n (where Y_n(x) < 0), -pi Y_n(x) is the finite sum, at least its first term
// T = (n-1)! (2/x)^n, less at most (x/2)^n / n! (2 |log(x/2)| + 2 (n+1) (1+z) e^z),
// z = x^2 / (4 (n+1)) (the logarithm's and the digamma series' parts, with
// psi(m) <= m and (n+k)! >= n! (n+1)^k); once that is below T/2, -Y_n(x) >= T / (2 pi).
bool sure_out_of_range(bool second_kind, long n, const Number &x, Number &r) {
  Scratch l(64);
  mpfr_log2(l, x.raw(), MPFR_RNDN);
  const double log2x = mpfr_get_d(l, MPFR_RNDN), nd = static_cast<double>(n);
  constexpr double kMargin = 64;
  if (!second_kind) {
    const double bits = nd * (log2x - 1) - std::lgamma(nd + 1) / std::log(2.0);
    if (bits >= static_cast<double>(mpfr_get_emin()) - kMargin) return false;
    mpfr_set_zero(r.raw(), 1);
    return true;
  }
  if (log2x >= std::log2(nd)) return false;
  const double ln2 = std::log(2.0), xd = std::exp2(log2x);
  const double first = std::lgamma(nd) / ln2 + nd * (1 - log2x);
  const double z = log2x < 500 ? xd * xd / (4 * (nd + 1)) : HUGE_VAL;
  const double rest = nd * (log2x - 1) - std::lgamma(nd + 1) / ln2 +
                      std::log2(2 * std::fabs((log2x - 1) * ln2) + 2 * (nd + 1) * (1 + z)) + z / ln2;
  if (!(rest + 1 + kMargin < first)) return false;
  const double bits = first - std::log2(2 * M_PI);
  if (bits <= static_cast<double>(mpfr_get_emax()) + kMargin) return false;
  mpfr_set_inf(r.raw(), -1);
  return true;
}

constexpr long kSlowestRecurrenceOrder = 1000000;

// Arguments MPFR's routine takes as they are: x zero, infinite or NaN, x < 0 for Y, and
// the one order whose opposite is no long.
bool library_only(bool second_kind, long n, const Number &x) {
  return !mpfr_regular_p(x.raw()) || (second_kind && x.sign() < 0) || n == LONG_MIN;
}

Number bessel(bool second_kind, long n, const Number &x, BesselMethod method) {
  const bool any = method == BesselMethod::kAuto || method == BesselMethod::kLibrary;
  if (library_only(second_kind, n, x))
    return any ? library_bessel(second_kind, n, x) : not_a_number();
  // Reduce to n >= 0 and x > 0: J_-n = (-1)^n J_n, Y_-n = (-1)^n Y_n, J_n(-x) = (-1)^n J_n(x).
  // MPFR itself is slow for negative orders, so it gets the reduced ones too.
  const long order = n < 0 ? -n : n;
  const bool negate = order % 2 == 1 && ((n < 0) != (x.sign() < 0));
  const Number ax = abs(x);
  Number r;
  if (method == BesselMethod::kLibrary || order < 2) {
    if (!any) return not_a_number();
    r = library_bessel(second_kind, order, ax);
    if (negate) r.negate();
    return r;
  }
  if (method == BesselMethod::kAuto && sure_out_of_range(second_kind, order, ax, r)) {
    if (negate) r.negate();
    return r;
  }
  const BesselArgs a = reduced_args(order, ax);
  if (method != BesselMethod::kAuto) {
    if (!round_by_bound(method_of(method, second_kind, a), r)) return not_a_number();
  } else {
    for (const Candidate &c : candidates(second_kind, a)) {
      // Past kSlowestRecurrenceOrder a recurrence over every order (ours or MPFR's)
      // would hold the window for seconds to hours: no value rather than a hang.
      const bool recurs = c.method == BesselMethod::kForward ||
                          (c.method == BesselMethod::kLibrary && !library_is_quick(second_kind, order, a.xd));
      if (recurs && order > kSlowestRecurrenceOrder) {
        r = not_a_number();
        break;
      }
      if (c.method == BesselMethod::kLibrary) {
        r = library_bessel(second_kind, order, ax);
        break;
      }
      if (round_by_bound(method_of(c.method, second_kind, a), r)) break;
    }
  }
  if (negate) r.negate();
  return r;
}

BesselMethod first_method(bool second_kind, long n, const Number &x) {
  const long order = n < 0 ? -n : n;
  if (library_only(second_kind, n, x) || order < 2) return BesselMethod::kLibrary;
  const Number ax = abs(x);
  return candidates(second_kind, reduced_args(order, ax)).front().method;
}

}  // namespace
}  // namespace special

Number not_a_number() {
  Number r;
  r.set_nan();
  return r;
}

Number bessel_j(long n, const Number &x, BesselMethod method) { return special::bessel(false, n, x, method); }

Number bessel_y(long n, const Number &x, BesselMethod method) { return special::bessel(true, n, x, method); }

BesselMethod bessel_j_method(long n, const Number &x) { return special::first_method(false, n, x); }

BesselMethod bessel_y_method(long n, const Number &x) { return special::first_method(true, n, x); }

// ---- Factorial and binomial coefficient --------------------------------------------

using special::bit_length;
using special::Evaluation;
using special::evaluate_with_agreement;
using special::kRnd;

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
      Scratch l(wl), g(wl);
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
