// Special functions whose direct MPFR call would take time proportional to a huge
// argument: factorial, binomial coefficient and Bessel functions of integer order.
// Each gives the 666-bit value rounded to nearest, quickly for any argument.
#pragma once

#include <cstdint>

#include "number.h"

namespace tirvelux {

// A NaN, the value of arguments a function cannot take.
Number not_a_number();

// n! for a machine integer; NaN for n < 0. From kFactorialGammaFrom on it is gamma(n + 1),
// which is the same correctly rounded value and costs no time proportional to n.
constexpr int32_t kFactorialGammaFrom = 5000;
Number factorial_of(int32_t n);

// C(n, k) rounded once to 666 bits: 0 for k < 0 and for k > n >= 0, 1 for k = 0 or k = n,
// (-1)^k C(k - n - 1, k) for n < 0. Exact integer product while the result has at most
// kBinomialExactBits bits, otherwise through log-gamma at enough extra precision.
constexpr double kBinomialExactBits = 40000;
Number binomial(int32_t n, int32_t k);

// How a Bessel function of integer order is computed. kAuto takes MPFR's own routine where
// it is known to be quick and otherwise tries the others cheapest first, MPFR's routine
// last; the rest force one method (for tests): the power series (first kind), the forward
// recurrence from orders 0 and 1, the large-argument (Hankel) expansion, the finite sum for
// orders above the argument (second kind), Debye's expansions for large orders away from
// x = n, and near x = n Debye's expansions at two nearby orders carried to n by the
// recurrence. Each method bounds its own error and gives a value only when that bound
// proves it is the correctly rounded one.
enum class BesselMethod {
  kAuto, kLibrary, kSeries, kForward, kHankel, kFiniteSum, kDebye, kDebyeShifted,
};

// J_n(x) and Y_n(x). A forced method that does not apply to (n, x), or whose error bound
// cannot decide the rounding, gives NaN.
Number bessel_j(long n, const Number &x, BesselMethod method = BesselMethod::kAuto);
Number bessel_y(long n, const Number &x, BesselMethod method = BesselMethod::kAuto);

// The method kAuto tries first for (n, x), for tests and benchmarks.
BesselMethod bessel_j_method(long n, const Number &x);
BesselMethod bessel_y_method(long n, const Number &x);

}  // namespace tirvelux
