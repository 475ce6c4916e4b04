// A scratch MPFR variable of a chosen working precision, for computations that
// run wider than a Number before rounding to it.
#pragma once

#include <mpfr.h>

namespace tirvelux {

class Scratch {
 public:
  explicit Scratch(mpfr_prec_t precision) { mpfr_init2(v_, precision); }
  ~Scratch() { mpfr_clear(v_); }
  Scratch(const Scratch &) = delete;
  Scratch &operator=(const Scratch &) = delete;
  operator mpfr_ptr() { return v_; }
  operator mpfr_srcptr() const { return v_; }

 private:
  mpfr_t v_;
};

}  // namespace tirvelux
