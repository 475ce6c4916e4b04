// Rounding to 666 bits: two precisions that agree (Ziv's loop with an empirical error),
// and a value whose proven error bound decides the rounding; the log2 arithmetic of bounds.
#include <algorithm>

#include "special_internal.h"

namespace tirvelux::special {

Number evaluate_with_agreement(const Evaluation &evaluate, mpfr_prec_t guard) {
  constexpr mpfr_prec_t kSecondBits = 40;
  constexpr mpfr_prec_t kMaxPrecision = 1 << 14;  // then the finer value is taken as it is
  Number result;
  mpfr_prec_t w = Number::kBits + guard;
  for (;;) {
    Scratch coarse(w), fine(w + kSecondBits);
    evaluate(coarse, w);
    evaluate(fine, w + kSecondBits);
    const mpfr_srcptr f = fine, c = coarse;
    const bool last = w >= kMaxPrecision;
    bool accept = last;
    mpfr_exp_t correct = 0;
    if (!mpfr_regular_p(f) || !mpfr_regular_p(c)) {
      // Zero, infinity or NaN in both: an underflow, an overflow or no value.
      accept = accept || (mpfr_nan_p(f) && mpfr_nan_p(c)) ||
               (mpfr_inf_p(f) && mpfr_inf_p(c) && mpfr_sgn(f) == mpfr_sgn(c)) ||
               (mpfr_zero_p(f) && mpfr_zero_p(c));
    } else {
      Scratch diff(w + kSecondBits);
      mpfr_sub(diff, f, c, kRnd);
      const mpfr_srcptr d = diff;
      correct = mpfr_zero_p(d) ? w - 4 : std::min<mpfr_exp_t>(w, mpfr_get_exp(f) - mpfr_get_exp(d));
      accept = accept || (correct > 0 &&
                          mpfr_can_round(f, correct, MPFR_RNDN, MPFR_RNDZ, Number::kBits + 1));
    }
    if (accept) {
      mpfr_set(result.raw(), f, kRnd);
      return result;
    }
    // Short by (kBits - correct) bits: add them with a margin; no agreement at all doubles w.
    const mpfr_prec_t missing = correct > 0 ? Number::kBits + 8 - correct : w;
    w += std::max<mpfr_prec_t>(missing + 32, w / 4);
  }
}

double log2_abs(mpfr_srcptr x) {
  long e = 0;
  const double m = mpfr_get_d_2exp(&e, x, kRnd);
  return std::log2(std::fabs(m)) + static_cast<double>(e);
}

double log2_of(mpfr_srcptr v) { return is_regular(v) ? log2_abs(v) : kNone; }

// log2(2^a + 2^b)
double log2_sum(double a, double b) {
  if (a < b) std::swap(a, b);
  if (b == kNone) return a;
  return a + std::log2(1 + std::exp2(b - a));
}

double log2_sum(std::initializer_list<double> terms) {
  double s = kNone;
  for (double t : terms) s = log2_sum(s, t);
  return s;
}

// Half an ulp of a correctly rounded value, as log2.
double half_ulp(mpfr_srcptr v) {
  return is_regular(v) ? static_cast<double>(exponent(v) - mpfr_get_prec(v)) - 1 : kNone;
}

constexpr mpfr_prec_t kMaxPrecision = 1 << 15;
constexpr int kMaxRounds = 4;

bool round_by_bound(const Method &method, Number &result, mpfr_prec_t probe) {
  mpfr_prec_t w = probe > 0 ? probe : kStartPrecision;
  for (int round = 0; round < kMaxRounds + (probe > 0 ? 1 : 0) && w <= kMaxPrecision; ++round) {
    const bool probing = probe > 0 && round == 0;
    Scratch v(w);
    double err = kNone;
    if (!method(v, w, &err)) {
      if (!probing) return false;
      w = kStartPrecision;  // declined at the probe's precision only
      continue;
    }
    if (!is_regular(v)) {
      if (err != kNone || mpfr_nan_p(v)) return false;
      mpfr_set(result.raw(), v, kRnd);
      return true;
    }
    // The error is at most 2^(EXP(v) - correct).
    const double correct = std::isnan(err) ? -HUGE_VAL : static_cast<double>(exponent(v)) - std::ceil(err);
    if (correct > Number::kBits + 1 &&
        mpfr_can_round(v, static_cast<mpfr_exp_t>(std::min<double>(correct, 1e9)), MPFR_RNDN, MPFR_RNDZ,
                       Number::kBits + 1)) {
      mpfr_set(result.raw(), v, kRnd);
      return true;
    }
    const double missing = Number::kBits + 40 - correct;
    if (probing) {
      // The bound shrinks with the working precision: a value the probe sees takes the
      // precision it lacks; one it cannot tell from zero lies next to a zero, most likely
      // as close as 666 bits place it, which about doubles the bits.
      const double sure_bits = 8;
      w = correct > sure_bits ? std::max<mpfr_prec_t>(kStartPrecision, w + static_cast<mpfr_prec_t>(missing))
                              : 2 * kStartPrecision;
      continue;
    }
    w += static_cast<mpfr_prec_t>(std::max<double>(std::min<double>(missing, kMaxPrecision), w / 2));
  }
  return false;
}

}  // namespace tirvelux::special
