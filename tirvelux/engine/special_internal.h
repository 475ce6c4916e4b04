// What the files of the special functions share: small MPFR helpers, error bounds kept as
// log2, the two rounding loops and the arguments of the Bessel methods. special.h stays
// the interface to the rest of the engine.
#pragma once

#include <cmath>
#include <functional>
#include <initializer_list>

#include "number.h"
#include "scratch.h"
#include "special.h"

namespace tirvelux::special {

constexpr mpfr_rnd_t kRnd = MPFR_RNDN;

// Function forms of MPFR's macros, which cannot see through Scratch.
inline bool is_zero(mpfr_srcptr v) { return mpfr_zero_p(v) != 0; }
inline bool is_regular(mpfr_srcptr v) { return mpfr_regular_p(v) != 0; }
inline mpfr_exp_t exponent(mpfr_srcptr v) { return mpfr_get_exp(v); }  // very negative for 0

inline mpfr_prec_t bit_length(double v) {
  return v < 1 ? 1 : static_cast<mpfr_prec_t>(std::ceil(std::log2(v + 1)));
}

// ---- Agreement of two precisions ------------------------------------------------------

// Computes a value at working precision w into an MPFR variable of precision w.
using Evaluation = std::function<void(mpfr_ptr out, mpfr_prec_t w)>;

// Ziv's strategy with an empirical error: the value is computed at two working
// precisions; their difference bounds the error of the finer one. When that decides
// the rounding to 666 bits the finer value is rounded, otherwise both precisions grow.
Number evaluate_with_agreement(const Evaluation &evaluate, mpfr_prec_t guard);

// ---- Values with a proven error bound ----------------------------------------------------
//
// Every method computes at a working precision w and returns, with its value, a bound on
// its absolute error (log2 of it) that holds at that precision: the truncation bound of
// the sum actually taken plus the rounding errors, whose size follows the largest term.
// Ziv's loop then rounds to 666 bits when the bound decides it, raises w when it does not
// (a value next to a zero needs more bits), and gives up after a few rounds; the next
// method, at last MPFR's own routine, takes over.

constexpr double kNone = -HUGE_VAL;  // log2 of a zero error bound

double log2_abs(mpfr_srcptr x);
double log2_of(mpfr_srcptr v);  // kNone for zero, infinity and NaN

// log2(2^a + 2^b)
double log2_sum(double a, double b);
double log2_sum(std::initializer_list<double> terms);

// Half an ulp of a correctly rounded value, as log2.
double half_ulp(mpfr_srcptr v);

// Computes the value at working precision w into `out` (of precision w) and sets *err to
// log2 of a bound on its absolute error; false when it cannot reach about 2^-w relative.
// A zero or infinite `out` with *err == kNone is a proven underflow or overflow.
using Method = std::function<bool(mpfr_ptr out, mpfr_prec_t w, double *err)>;

constexpr mpfr_prec_t kStartPrecision = Number::kBits + 24;

// Ziv's loop over a method from kStartPrecision on: true with the correctly rounded value
// in `result` once the bound decides the rounding; false when the method declines or a
// few rounds do not decide it.
bool round_by_bound(const Method &method, Number &result);

// ---- Bessel functions of integer order n >= 2 at x > 0 --------------------------------

struct BesselArgs {
  long n;
  mpfr_srcptr x;
  double xd;  // x as a double, +inf when beyond the double range
  double lx;  // log2 x
};

constexpr double kMaxPlannedTerms = 50000;  // longer sums are left to other methods

// ---- Power series (special_series.cpp) ----------------------------------------------

// Power series of J: (x/2)^n / n! * sum (-(x/2)^2)^k / (k! (n+1)...(n+k)).
struct SeriesPlan {
  bool ok = false;
  double terms = 0;
  double peak_bits = 0;  // log2 of the largest term: the bits lost to cancellation
};

SeriesPlan plan_j_series(const BesselArgs &a, double target);
bool j_series(mpfr_ptr out, const BesselArgs &a, mpfr_prec_t w, double *err);

// Y for orders above x: -(1/pi) (x/2)^-n sum_{k<n} (n-k-1)!/k! (x/2)^(2k). The terms with
// J_n and the digamma sum are dropped only when they stay far below the result.
struct FiniteSumPlan {
  bool ok = false;
  double terms = 0;
  double dropped_bits = 0;  // log2 of (dropped part / result)
};

FiniteSumPlan plan_y_finite(const BesselArgs &a, double target);
bool y_finite(mpfr_ptr out, const BesselArgs &a, mpfr_prec_t w, double *err);

// Whether a prefactor of natural logarithm `ln` times a factor of at most 2^spread_bits
// stays far enough inside MPFR's exponent range to be computed as it is.
bool in_range(double ln, double spread_bits);

// ---- Large-argument expansion (special_hankel.cpp) ------------------------------------

// Large-argument expansion: sqrt(2/(pi x)) (P cos w - Q sin w) for J and
// sqrt(2/(pi x)) (P sin w + Q cos w) for Y, w = x - (n/2 + 1/4) pi, with the terms
// u_k = prod_{j<=k} (4n^2 - (2j-1)^2) / (k! (8x)^k) in P (even k, signs + - + ...) and Q
// (odd k). Once each of P and Q holds at least n/2 terms, the remainder of each is below
// its first neglected term, so the sum stops at a small term past k = n + 1.
struct HankelPlan {
  bool ok = false;
  double terms = 0;
  double growth_bits = 0;
};

HankelPlan plan_hankel(const BesselArgs &a, double target);
bool hankel(mpfr_ptr out, bool second_kind, const BesselArgs &a, mpfr_prec_t w, double *err);

}  // namespace tirvelux::special
