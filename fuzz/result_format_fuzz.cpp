// The result format: any value (sign, exponent, mantissa bits, specials) and
// decimals 0 to 100 give a bounded text with the sign column, which reads back as a
// formula into a value that shows the same text (a "-0..." reads back as zero). The switch to scientific notation
// agrees with floor(log10 |value|) > 200.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine.h"
#include "number.h"
#include "result_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 4) return 0;
  const int decimals = data[0] % 101;
  bool scientific = data[1] & 1;
  const bool asked_scientific = scientific;
  const int special = data[1] >> 1 & 7;
  int16_t exponent;
  std::memcpy(&exponent, data + 2, sizeof exponent);
  data += 4;
  size -= 4;

  tirvelux::Number value;
  mpfr_ptr v = value.raw();
  if (special == 1) {
    mpfr_set_nan(v);
  } else if (special == 2) {
    mpfr_set_inf(v, (exponent & 1) ? -1 : 1);
  } else if (special == 3) {
    mpfr_set_zero(v, (exponent & 1) ? -1 : 1);
  } else {
    // Mantissa from the bytes, then scaled by 2^exponent (up to about 10^±9864).
    mpfr_set_ui(v, 0, MPFR_RNDN);
    for (size_t i = 0; i < size && i < 84; ++i) {
      mpfr_mul_2ui(v, v, 8, MPFR_RNDN);
      mpfr_add_ui(v, v, data[i], MPFR_RNDN);
    }
    mpfr_mul_2si(v, v, exponent - 8 * static_cast<long>(size < 84 ? size : 84), MPFR_RNDN);
    if (special == 4) mpfr_neg(v, v, MPFR_RNDN);
  }
  const bool by_log10 =
      (floor(log10(abs(value))) > tirvelux::Number(tirvelux::kMaxDigits)) != 0;
  if (tirvelux::needs_scientific(value) != by_log10) abort();
  const std::string text = tirvelux::format_result(value, decimals, scientific);
  if (text.empty() || text.size() > 420) abort();
  if (asked_scientific && !scientific) abort();  // the box is never unchecked
  if (mpfr_number_p(v) && !mpfr_zero_p(v) && text[0] != ' ' && text[0] != '-') abort();
  if (mpfr_zero_p(v) && text[0] != ' ') abort();  // zero, whatever its sign bit
  if (mpfr_number_p(v)) {
    tirvelux::Number back;
    if (tirvelux::evaluate_formula(text, back) != 0) abort();
    if (!mpfr_equal_p(back.raw(), tirvelux::Number(text).raw())) abort();
    // A negative value shown as "-0..." reads back as zero, which shows as zero does.
    std::string expected = text;
    if (back.is_zero()) expected[0] = ' ';
    bool again = scientific;
    if (tirvelux::format_result(back, decimals, again) != expected) abort();
  }
  return 0;
}
