// What the files of the special functions share: small MPFR helpers, error bounds kept as
// log2, the two rounding loops and the arguments of the Bessel methods. special.h stays
// the interface to the rest of the engine.
#pragma once

#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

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
// few rounds do not decide it. With a probe precision, a first round there tells how
// small the value is against its bound, so that the next round takes the precision it
// needs at once (for methods whose rounds cost much more than a probe).
bool round_by_bound(const Method &method, Number &result, mpfr_prec_t probe = 0);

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

// ---- Debye's expansions for large orders (special_debye.cpp) --------------------------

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

// The terms Debye's expansion needs for a target precision, at most max_terms; !ok where
// it does not converge fast enough.
DebyePlan plan_debye(long order, double xd, double target, int max_terms = kDebyeMaxTerms);

// MPFR variables of one precision, cleared with the vector.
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
  DebyeTable(int size, mpfr_prec_t precision);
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
                 mpfr_prec_t w, double *err_j, double *err_y);

bool debye(mpfr_ptr out, bool second_kind, const BesselArgs &a, mpfr_prec_t w, double *err);

// ---- Recurrences over the order (special_recurrence.cpp) ------------------------------

// Forward recurrence from orders 0 and 1: stable for Y at every order and for J while the
// order stays below x.
bool forward(mpfr_ptr out, bool second_kind, const BesselArgs &a, mpfr_prec_t w, double *err);

// Near the turning point x = n: Debye's expansions at orders start and start + 1, below x,
// carried to n by the recurrence.
struct ShiftedPlan {
  bool ok = false;
  unsigned long start = 0;  // the pair start, start + 1
  int terms = 0;
  double steps = 0;
};

ShiftedPlan plan_debye_shifted(const BesselArgs &a, double target);
bool debye_shifted(mpfr_ptr out, bool second_kind, const BesselArgs &a, mpfr_prec_t w, double *err);

// ---- The table of methods (special_methods.cpp) ---------------------------------------

// A method's plan for a target precision, in the units of its cost.
struct MethodPlan {
  bool ok = false;        // it converges fast enough to be tried
  double terms = 0;       // terms of its sum, or orders its recurrence steps over
  double extra_bits = 0;  // bits lost to cancellation or to the growth of its bound
  double steps = 0;       // steps of the recurrence after the sums
};

// Each method in one signature, for either kind it computes.
using MethodCall = bool (*)(mpfr_ptr out, bool second_kind, const BesselArgs &a, mpfr_prec_t w, double *err);

// One row per method. A forced method runs wherever it computes the kind (it declines by
// itself where its plan fails); the automatic choice also asks the region and the cost.
struct MethodRow {
  BesselMethod id;
  const char *name;
  bool first_kind, second_kind;  // J, Y
  bool every_order;              // steps through every order from 0 to n
  bool (*region)(bool second_kind, const BesselArgs &a);  // where the automatic choice tries it
  MethodPlan (*plan)(bool second_kind, const BesselArgs &a, double target);
  double (*cost)(const MethodPlan &plan, bool second_kind, const BesselArgs &a);  // multiplications at ~700 bits
  MethodCall call;
  // The precision of a first probing round (round_by_bound) at (n, x), 0 for none; none when null.
  mpfr_prec_t (*probe)(const BesselArgs &a) = nullptr;

  bool computes(bool second) const { return second ? second_kind : first_kind; }
};

// The row of a method; nullptr for kAuto and kLibrary, which are no rows.
const MethodRow *find_method(BesselMethod id);

// Where MPFR's own routines answer within a few milliseconds (measured at 666 bits).
bool library_is_quick(bool second_kind, long n, double xd);

// A method to try and its cost; a null row is MPFR's own routine.
struct Candidate {
  const MethodRow *row;
  double cost;
};

// The methods that apply to (n, x), cheapest first; MPFR's own routine is always last.
std::vector<Candidate> candidates(bool second_kind, const BesselArgs &a);

}  // namespace tirvelux::special
