// Factorial and binomial coefficient of machine integers, rounded once to 666 bits.
#include <gmp.h>

#include <algorithm>
#include <cmath>

#include "special_internal.h"

namespace tirvelux {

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
