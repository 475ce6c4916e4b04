// Special functions whose direct MPFR call would take time proportional to a huge
// argument: factorial, binomial coefficient and Bessel functions of integer order.
// Each gives the 666-bit value rounded to nearest, quickly for any argument.
#pragma once

#include <cstdint>

#include "number.h"

namespace tirvelux {

// A NaN, the value of arguments a function cannot take.
Number not_a_number();

// n! for a whole number n (NaN for n < 0 and NaN). From kFactorialGammaFrom on it is
// gamma(n + 1), which is the same correctly rounded value and costs no time proportional
// to n; from kFactorialOverflowFrom on it is INF, n! being far beyond the exponent range.
constexpr int32_t kFactorialGammaFrom = 5000;
constexpr long kFactorialOverflowFrom = 1L << 31;
Number factorial_of(const Number &n);

// C(n, k) for whole numbers of any size, rounded once to 666 bits: 0 for k < 0 and for
// k > n >= 0, 1 for k = 0 or k = n, (-1)^k C(k - n - 1, k) for n < 0. Below 2^62: the
// exact integer product while the result has at most kBinomialExactBits bits, otherwise
// through log-gamma at enough extra precision. Beyond: a product of m = min(k, n - k)
// rounded factors when m is at most 10000, INF where the result is provably beyond the
// exponent range, log-gamma while n holds in 666 bits, and NaN for what is left (m above
// 10000 with n beyond 2^666), which no method here computes within a fraction of a second.
// NaN and infinite arguments (other than by the rules for k < 0, k > n, k = 0) give NaN.
constexpr double kBinomialExactBits = 40000;
Number binomial(const Number &n, const Number &k);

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
