// Bessel functions of integer order: the reduction to n >= 2 and x > 0, results proven
// beyond the exponent range, and the methods of the table tried in turn or one forced.
#include "special.h"

#include <climits>
#include <cmath>
#include <vector>

#include "special_internal.h"

namespace tirvelux {

namespace special {
namespace {

// The method of a row as a Method for (second_kind, a).
Method method_of(const MethodRow &row, bool second_kind, const BesselArgs &a) {
  return [call = row.call, second_kind, &a](mpfr_ptr out, mpfr_prec_t w, double *err) {
    return call(out, second_kind, a, w, err);
  };
}

mpfr_prec_t probe_of(const MethodRow &row, const BesselArgs &a) { return row.probe != nullptr ? row.probe(a) : 0; }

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
    const MethodRow *row = find_method(method);
    if (row == nullptr || !row->computes(second_kind) || !round_by_bound(method_of(*row, second_kind, a), r, probe_of(*row, a)))
      return not_a_number();
  } else {
    for (const Candidate &c : candidates(second_kind, a)) {
      // Past kSlowestRecurrenceOrder a recurrence over every order (ours or MPFR's)
      // would hold the window for seconds to hours: no value rather than a hang.
      const bool recurs = c.row != nullptr ? c.row->every_order : !library_is_quick(second_kind, order, a.xd);
      if (recurs && order > kSlowestRecurrenceOrder) {
        r = not_a_number();
        break;
      }
      if (c.row == nullptr) {
        r = library_bessel(second_kind, order, ax);
        break;
      }
      if (round_by_bound(method_of(*c.row, second_kind, a), r, probe_of(*c.row, a))) break;
    }
  }
  if (negate) r.negate();
  return r;
}

BesselMethod first_method(bool second_kind, long n, const Number &x) {
  const long order = n < 0 ? -n : n;
  if (library_only(second_kind, n, x) || order < 2) return BesselMethod::kLibrary;
  const Number ax = abs(x);
  const MethodRow *row = candidates(second_kind, reduced_args(order, ax)).front().row;
  return row != nullptr ? row->id : BesselMethod::kLibrary;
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

}  // namespace tirvelux
