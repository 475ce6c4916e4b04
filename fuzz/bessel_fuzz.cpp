// Bessel functions of integer order against MPFR's own routines: the same 666-bit value,
// for orders and arguments where MPFR answers quickly enough to serve as the reference.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "number.h"
#include "special.h"

namespace {

constexpr long kMaxOrderJ = 3000;
constexpr long kMaxOrderY = 300;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 5) return 0;
  const bool second_kind = data[0] & 1;
  const bool negative_order = data[0] & 2;
  const bool negative_x = data[0] & 4;
  const int scale = data[0] >> 3;  // x up to (2 + scale / 8) |n| + 20
  uint16_t raw_order;
  std::memcpy(&raw_order, data + 1, sizeof raw_order);
  const long order = raw_order % ((second_kind ? kMaxOrderY : kMaxOrderJ) + 1);
  const long n = negative_order ? -order : order;
  data += 3;
  size -= 3;

  // A fraction in [0, 1) from up to 84 bytes, times the largest argument.
  mpfr_t x;
  mpfr_init2(x, tirvelux::Number::kBits);
  mpfr_set_ui(x, 0, MPFR_RNDN);
  const size_t bytes = size < 84 ? size : 84;
  for (size_t i = 0; i < bytes; ++i) {
    mpfr_mul_2ui(x, x, 8, MPFR_RNDN);
    mpfr_add_ui(x, x, data[i], MPFR_RNDN);
  }
  mpfr_div_2ui(x, x, 8 * bytes, MPFR_RNDN);
  mpfr_mul_d(x, x, (2 + scale / 8.0) * static_cast<double>(order) + 20, MPFR_RNDN);
  if (negative_x && !second_kind) mpfr_neg(x, x, MPFR_RNDN);
  tirvelux::Number arg;
  mpfr_set(arg.raw(), x, MPFR_RNDN);
  mpfr_clear(x);

  const tirvelux::Number got = second_kind ? tirvelux::bessel_y(n, arg) : tirvelux::bessel_j(n, arg);
  tirvelux::Number expected;
  if (second_kind)
    mpfr_yn(expected.raw(), n, arg.raw(), MPFR_RNDN);
  else
    mpfr_jn(expected.raw(), n, arg.raw(), MPFR_RNDN);
  const bool both_nan = mpfr_nan_p(got.raw()) && mpfr_nan_p(expected.raw());
  if (!both_nan && !mpfr_equal_p(got.raw(), expected.raw())) __builtin_trap();
  if (!both_nan && mpfr_signbit(got.raw()) != mpfr_signbit(expected.raw())) __builtin_trap();
  return 0;
}
