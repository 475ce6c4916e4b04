#include "result_format.h"

#include <algorithm>

namespace tirvelux {

namespace {

// "%200.<decimals><letter>"
std::string result_template(int decimals, char letter) {
  return "%" + std::to_string(kMaxDigits) + "." + std::to_string(decimals) + letter;
}

}  // namespace

bool needs_scientific(const Number &value) {
  // floor(log10 |value|) > kMaxDigits. 0 and NaN never switch, infinities always.
  if (value.is_zero() || value.is_nan()) return false;
  if (value.is_inf()) return true;
  // |value| lies in [2^(e-1), 2^e): the exponent alone decides unless that interval,
  // widened by a margin far above the rounding of log10, holds 10^(kMaxDigits + 1).
  constexpr double kLog10Of2 = 0.30102999566398119521;
  constexpr double kMargin = 1e-6;
  const double e = static_cast<double>(mpfr_get_exp(value.raw()));
  if (e * kLog10Of2 < kMaxDigits + 1 - kMargin) return false;
  if ((e - 1) * kLog10Of2 > kMaxDigits + 1 + kMargin) return true;
  return (floor(log10(abs(value))) > Number(kMaxDigits)) != 0;
}

std::string format_result(const Number &value, int decimals, bool &scientific) {
  if (needs_scientific(value)) scientific = true;
  const int n = std::clamp(decimals, 0, kMaxDecimals);
  if (scientific) {
    // The mantissa's trailing zeros go, and its point when no decimal is left: the text
    // of the shortest number of decimals that shows the same digits, formatted once.
    std::string s = format_number(value, result_template(n, 'E'));
    const size_t e = s.find('E');
    const size_t point = s.find('.');
    if (e != std::string::npos && point != std::string::npos && point < e) {
      size_t end = s.find_last_not_of('0', e - 1) + 1;
      if (end == point + 1) end = point;
      s.erase(end, e - end);
    }
    return s;
  }
  std::string s = format_number(value, result_template(n, 'F'));
  if (s.find('.') != std::string::npos) s.erase(s.find_last_not_of('0') + 1);
  return s;
}

}  // namespace tirvelux
