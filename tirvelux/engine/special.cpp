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
