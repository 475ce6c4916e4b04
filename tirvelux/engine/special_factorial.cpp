// Factorial and binomial coefficient of whole numbers of any size, rounded once to 666 bits.
#include <gmp.h>

#include <algorithm>
#include <cmath>

#include "special_internal.h"

namespace tirvelux {

using special::bit_length;
using special::Evaluation;
using special::evaluate_with_agreement;
using special::kRnd;
using special::log2_abs;

Number factorial_of(const Number &n) {
  Number r;
  if (n.is_nan() || n.sign() < 0) {
    r.set_nan();
  } else if (mpfr_cmp_si(n.raw(), kFactorialGammaFrom) < 0) {
    mpfr_fac_ui(r.raw(), mpfr_get_ui(n.raw(), kRnd), kRnd);
  } else if (mpfr_cmp_si(n.raw(), kFactorialOverflowFrom) < 0) {
    mpfr_add_ui(r.raw(), n.raw(), 1, kRnd);  // exact
    mpfr_gamma(r.raw(), r.raw(), kRnd);
  } else {
    mpfr_set_inf(r.raw(), 1);  // n! >= (n/e)^n, beyond 2^(2^30)
  }
  return r;
}

namespace {

// exp(lngamma(top + 1) - lngamma(m + 1) - lngamma(top - m + 1)) for whole top > m >= 2
// that a Number holds exactly, of which top < 2^top_bits; the result has far more than
// 666 bits and few trailing zero bits, so it is never a rounding breakpoint.
Number binomial_through_lngamma(mpfr_srcptr top, mpfr_srcptr m, mpfr_exp_t top_bits) {
  // The logarithms reach (top + 1) log(top + 1) < 2^(top_bits + log2 top_bits + 1).
  const mpfr_prec_t magnitude = top_bits + bit_length(static_cast<double>(top_bits)) + 2;
  const Evaluation evaluate = [&](mpfr_ptr out, mpfr_prec_t w) {
    const mpfr_prec_t wl = w + magnitude + 8;  // also holds top + 1 and top - m + 1 exactly
    Scratch l(wl), g(wl);
    mpfr_add_ui(g, top, 1, kRnd);
    mpfr_lngamma(l, g, kRnd);
    mpfr_add_ui(g, m, 1, kRnd);
    mpfr_lngamma(g, g, kRnd);
    mpfr_sub(l, l, g, kRnd);
    mpfr_sub(g, top, m, kRnd);
    mpfr_add_ui(g, g, 1, kRnd);
    mpfr_lngamma(g, g, kRnd);
    mpfr_sub(l, l, g, kRnd);
    mpfr_exp(out, l, kRnd);
  };
  return evaluate_with_agreement(evaluate, 16);
}

// C(top, m) = prod over i < m of (x + c - i) / (i + 1), where top = x + c, for
// 1 <= m <= kBinomialProductTerms: 3m roundings at w bits, a relative error below
// (3m + 1) 2^-w, and Ziv's loop to kMaxProductPrecision, past which the value, that close,
// is rounded as it is. The partial products are C(top, i + 1) <= C(top, m) (m <= top / 2),
// so none overflows unless the result does.
constexpr long kBinomialProductTerms = 10000;
constexpr mpfr_prec_t kMaxProductPrecision = 4096;

Number binomial_as_product(mpfr_srcptr x, long c, long m) {
  const mpfr_prec_t lost = bit_length(3.0 * static_cast<double>(m) + 1) + 1;
  Number r;
  for (mpfr_prec_t w = Number::kBits + lost + 32;; w *= 2) {
    Scratch c_of(w), term(w);
    mpfr_set_ui(c_of, 1, kRnd);
    for (long i = 0; i < m; ++i) {
      mpfr_add_si(term, x, c - i, kRnd);
      mpfr_div_ui(term, term, static_cast<unsigned long>(i + 1), kRnd);
      mpfr_mul(c_of, c_of, term, kRnd);
    }
    if (!mpfr_regular_p(static_cast<mpfr_srcptr>(c_of)) || w >= kMaxProductPrecision ||
        mpfr_can_round(c_of, w - lost, kRnd, MPFR_RNDN, Number::kBits)) {
      mpfr_set(r.raw(), c_of, kRnd);
      return r;
    }
  }
}

// The whole part of a Number as a long, when |v| < 2^62.
bool small_whole(const Number &v, long *out) {
  if (mpfr_cmpabs_ui(v.raw(), 1) >= 0 && mpfr_get_exp(v.raw()) > 62) return false;
  *out = mpfr_get_si(v.raw(), kRnd);
  return true;
}

// C(top, m) for 0 <= m <= top < 2^63 as machine integers.
Number binomial_of_machine_integers(unsigned long top, unsigned long m) {
  if (m == 0) return Number(1);
  // Upper bound on the bits of the result, C(top, m) <= (e top / m)^m.
  const double bits = static_cast<double>(m) * std::log2(M_E * static_cast<double>(top) / static_cast<double>(m));
  if (bits <= kBinomialExactBits) {
    Number r;
    mpz_t exact;
    mpz_init(exact);
    mpz_bin_uiui(exact, top, m);
    mpfr_set_z(r.raw(), exact, kRnd);
    mpz_clear(exact);
    return r;
  }
  Scratch t(64), k(64);
  mpfr_set_ui(t, top, kRnd);  // exact: 64 bits
  mpfr_set_ui(k, m, kRnd);
  return binomial_through_lngamma(t, k, mpfr_get_exp(static_cast<mpfr_srcptr>(t)));
}

}  // namespace

Number binomial(const Number &n, const Number &k) {
  Number r;
  if (n.is_nan() || k.is_nan()) {
    r.set_nan();
    return r;
  }
  if (k.sign() < 0 || (n.sign() >= 0 && k > n)) return r;  // 0
  if (k.is_zero() || n == k) return Number(1);
  if (n.is_inf() || k.is_inf()) {
    r.set_nan();  // no whole number
    return r;
  }
  // C(n, k) for n >= 0; for n < 0 the generalised (-1)^k C(k - n - 1, k).
  const bool negative = n.sign() < 0 && !Number(k / Number(2)).is_integer();
  long ns = 0, ks = 0;
  if (small_whole(n, &ns) && small_whole(k, &ks)) {
    const unsigned long top = ns >= 0 ? static_cast<unsigned long>(ns)
                                      : static_cast<unsigned long>(ks) + static_cast<unsigned long>(-ns) - 1;
    const unsigned long kk = static_cast<unsigned long>(ks);
    r = binomial_of_machine_integers(top, std::min(kk, top - kk));
  } else {
    // Beyond 2^62. top = x + c with m = min(k, top - k) terms when that is few:
    // n >= 0: top = n, m = k or n - k; n < 0: top = -n + (k - 1), m = k, or k + d with
    // m = d = -n - 1.
    Number rest;  // top - k: n - k, or -n - 1
    if (n.sign() >= 0)
      mpfr_sub(rest.raw(), n.raw(), k.raw(), kRnd);
    else
      mpfr_si_sub(rest.raw(), -1, n.raw(), kRnd);
    long m = 0;
    const bool few_k = small_whole(k, &m) && m <= kBinomialProductTerms;
    long d = 0;
    const bool few_rest = !few_k && small_whole(rest, &d) && d <= kBinomialProductTerms;
    if (few_k) {
      r = n.sign() >= 0 ? binomial_as_product(n.raw(), 0, m) : binomial_as_product(Number(-n).raw(), m - 1, m);
    } else if (few_rest) {
      r = n.sign() >= 0 ? binomial_as_product(n.raw(), 0, d) : binomial_as_product(k.raw(), d, d);
    } else {
      // m > kBinomialProductTerms: C(top, m) >= (top / m)^m, with top = k + rest.
      const Number &mm = k < rest ? k : rest;
      Number top = k + rest;
      const double at_least = log2_abs(mm.raw()) > 62 ? 0
                              : std::exp2(log2_abs(mm.raw())) * (log2_abs(top.raw()) - log2_abs(mm.raw()) - 1e-9);
      if (at_least > static_cast<double>(mpfr_get_emax()) + 64 || log2_abs(mm.raw()) > 40) {
        mpfr_set_inf(r.raw(), 1);  // m >= 2^40 and top / m >= 2, or the bound itself
      } else if (mpfr_get_exp(top.raw()) <= Number::kBits && mpfr_integer_p(top.raw())) {
        r = binomial_through_lngamma(top.raw(), mm.raw(), mpfr_get_exp(top.raw()));
      } else {
        r.set_nan();  // no method within the time of one call
      }
    }
  }
  if (negative) r.negate();
  return r;
}

}  // namespace tirvelux
