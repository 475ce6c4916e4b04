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
  // log10(0) is -inf and a NaN compares false: neither switches.
  return (floor(log10(abs(value))) > Number(kMaxDigits)) != 0;
}

std::string format_result(const Number &value, int decimals, bool &scientific) {
  if (needs_scientific(value)) scientific = true;
  const int n = std::clamp(decimals, 0, kMaxDecimals);
  if (scientific) {
    const std::string s = format_number(value, result_template(n, 'E'));
    const size_t e = s.find('E');
    std::string mantissa = e == std::string::npos ? std::string() : s.substr(0, e);
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    const size_t point = mantissa.find('.');
    const int m = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    return format_number(value, result_template(m, 'E'));
  }
  std::string s = format_number(value, result_template(n, 'F'));
  if (s.find('.') != std::string::npos) s.erase(s.find_last_not_of('0') + 1);
  return s;
}

}  // namespace tirvelux
