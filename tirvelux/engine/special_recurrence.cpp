// The three-term recurrence over the order with running error bounds: the forward
// recurrence from orders 0 and 1, and near x = n the pair of J and Y started by Debye's
// expansions at two nearby orders.
#include <algorithm>

#include "special_internal.h"

namespace tirvelux::special {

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

// Near the turning point x = n Debye's expansions converge too slowly. There J and Y at two
// orders m, m + 1 below x, far enough for Debye, are carried up to n by the recurrence.
// An error (a, b) in (F_k, F_k+1) reaches order n as the solution
//   (pi x / 2) ((b Y_k - a Y_k+1) J_n - (b J_k - a J_k+1) Y_n)
// (by the Wronskian J_k+1 Y_k - J_k Y_k+1 = 2 / (pi x)); a rounding d in F_k+1 is the case
// (0, d). The sums of |Y_k| d and |J_k| d over the steps, times |J_n| and |Y_n|, bound the
// error. |J_k| and |Y_k| are the computed values plus their error, at most
// (pi x / 2) M_k^2 S_k with M_k^2 = J_k^2 + Y_k^2 and S_k the errors so far (Cauchy-Schwarz;
// M_k grows with k, Nicholson's integral), and M_k <= 2 A_k, A_k the computed amplitude,
// while (pi x / 2) S_k 4 A_k <= 1 (A_k taken as |J_k| + |Y_k|). The kind not asked for
// enters only these bounds (S_k sums the errors of both), so it may run at a lower precision.
class BesselPair {
 public:
  BesselPair(mpfr_prec_t j_precision, mpfr_prec_t y_precision, mpfr_srcptr x)
      : j_prev_(j_precision), j_cur_(j_precision), j_next_(j_precision), y_prev_(y_precision),
        y_cur_(y_precision), y_next_(y_precision), inv_x_(std::max(j_precision, y_precision)),
        u_j_(std::ldexp(1.0L, -static_cast<int>(j_precision))),
        u_y_(std::ldexp(1.0L, -static_cast<int>(y_precision))) {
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
    for (unsigned long k = from; k != to; ++k) {
      const long double c = 2.0L * static_cast<long double>(k) * inv_xd_;
      magnitudes(j_, y_);
      const long double dj = step(j_prev_, j_cur_, j_next_, k, c, u_j_, &j_);
      const long double dy = step(y_prev_, y_cur_, y_next_, k, c, u_y_, &y_);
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
  // F(k+1) = (2k/x) F(k) - F(k-1) into cur (through `next`, of the same precision), the old
  // cur into prev; the rounding bound 4 u |(2k/x) F(k)| + u |F(k+1)|, u that of the kind
  // (1/x is at least as precise), and |F(k+1)| into *magnitude.
  long double step(mpfr_ptr prev, mpfr_ptr cur, mpfr_ptr next, unsigned long k, long double c, long double u,
                   long double *magnitude) {
    const long double product = c * *magnitude * (1 + 1e-15L);
    mpfr_mul_ui(next, cur, 2 * k, kRnd);
    mpfr_mul(next, next, inv_x_, kRnd);
    mpfr_sub(next, next, prev, kRnd);
    mpfr_swap(prev, cur);
    mpfr_swap(cur, next);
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
  Scratch j_prev_, j_cur_, j_next_, y_prev_, y_cur_, y_next_, inv_x_;
  long double u_j_, u_y_;  // unit roundoffs
  long double inv_xd_ = 0, gain_ = 0, s_ = 0, pj_ = 0, qj_ = 0, py_ = 0, qy_ = 0, bj_ = 0, by_ = 0;
  long double j_ = 0, y_ = 0;  // |J_k|, |Y_k| of the current order
  bool ok_ = true;
};

}  // namespace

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

ShiftedPlan plan_debye_shifted(const BesselArgs &a, double target) {
  ShiftedPlan best;
  const double n = static_cast<double>(a.n);
  if (n < 1000 || !(a.xd < 1e15)) return best;
  // For each limit on the terms, the smallest distance below x that still converges, by
  // bisection on its logarithm; then the cheapest of them (the terms cost about their
  // square, each step of the recurrence, where only the kind asked for runs at the full
  // precision, about as much as a term's square: measured at 1,400 bits).
  auto order_at = [&](double delta) { return std::floor(a.xd / (1 + delta)) - 1; };
  double best_cost = HUGE_VAL;
  for (int limit : {120, 200, 300, kDebyeMaxTerms}) {
    auto works = [&](double delta, int *terms) {
      const double m = order_at(delta);
      if (m < 1000 || m + 1 > n) return false;
      // Order m, further from x, converges at least as fast as m + 1.
      const DebyePlan nearer = plan_debye(static_cast<long>(m + 1), a.xd, target, limit);
      *terms = nearer.terms;
      return nearer.ok;
    };
    double lo = -26, hi = -1;  // log2 of the distance, about -17 at 2^31 orders and 128 bits
    int terms = 0;
    if (!works(std::exp2(hi), &terms)) continue;
    for (int i = 0; i < 9; ++i) {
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
    const double cost = 4.0 * terms * terms + 4 * steps;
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
  mpfr_prec_t extra_bits = 0;
  if (ratio < 1) {
    const double angle = std::acosh(1 / ratio);
    extra_bits = static_cast<mpfr_prec_t>(2 * static_cast<double>(a.n) * (angle - std::tanh(angle)) / std::log(2.0));
  }
  // Y itself is the larger, but the bound on the carried error grows with (pi x / 2) S 4 A
  // (above): Y of relative precision 2^-w' gives Y to about 2^(2 (extra_bits - w')).
  if (second_kind)
    w = std::max<mpfr_prec_t>(w, extra_bits + w / 2 + 32);
  else
    w += extra_bits;
  const ShiftedPlan plan = plan_debye_shifted(a, static_cast<double>(w));
  if (!plan.ok) return false;
  const mpfr_prec_t wr = w + 2 * bit_length(plan.steps) + 20;
  if (wr > 16000) return false;  // the bounds are kept in long doubles
  DebyeTable table(plan.terms + 2, wr + 2 * bit_length(plan.terms) + 32);
  // The other kind only bounds the errors: with |J Y| about 1 / (pi x) and the pair's
  // amplitude at most 2^extra_bits times the smaller of the two, the errors it adds, 2^-p
  // times the amplitude per step, keep (pi x / 2) S 4 A below 2^-100 at this precision.
  const mpfr_prec_t other = std::min<mpfr_prec_t>(wr, 160 + extra_bits + 2 * bit_length(plan.steps));
  BesselPair pair(second_kind ? other : wr, second_kind ? wr : other, a.x);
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

}  // namespace tirvelux::special
