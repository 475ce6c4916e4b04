// Exact rational value of a Number (GMP), the reference of sums and means, and its
// rounding to a Number.
#pragma once

#include <gmp.h>

#include "number.h"

namespace tirvelux {

class Rational {
 public:
  Rational() { mpq_init(q_); }
  explicit Rational(const Number &v) : Rational() { mpfr_get_q(q_, v.raw()); }
  ~Rational() { mpq_clear(q_); }
  Rational(const Rational &) = delete;
  Rational &operator=(const Rational &) = delete;
  mpq_ptr get() { return q_; }
  // Rounded once to nearest.
  Number rounded() const {
    Number r;
    mpfr_set_q(r.raw(), q_, MPFR_RNDN);
    return r;
  }

 private:
  mpq_t q_;
};

}  // namespace tirvelux
