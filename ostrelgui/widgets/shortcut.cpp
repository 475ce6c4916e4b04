#include "shortcut.h"

#include <FL/Enumerations.H>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "ascii.h"

namespace osg {
namespace {

// The decimal number the text begins with: [+-] digits [. digits] [e [+-] digits],
// at least one digit in the mantissa. No number: 0. Outside a double's range: false.
bool leading_number(std::string_view s, double *value) {
  *value = 0.0;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && ascii::is_digit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && ascii::is_digit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return true;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && ascii::is_digit(s[j])) {
      while (j < s.size() && ascii::is_digit(s[j])) ++j;
      i = j;
    }
  }
  // from_chars takes no leading '+' and ignores the locale's decimal point.
  const char *first = s.data() + (s[0] == '+' ? 1 : 0);
  return std::from_chars(first, s.data() + i, *value).ec == std::errc();
}

}  // namespace

int parse_shortcut(std::string_view text) {
  // ASCII lower case only: other bytes (UTF-8 included) stay, whatever the locale.
  const std::string t = ascii::lower(text);
  const auto has = [&t](const char *word) { return t.find(word) != std::string::npos; };
  int code = 0;
  if (has("ctrl")) code += FL_CTRL;
  if (has("alt")) code += FL_ALT;
  if (has("shift")) code += FL_SHIFT;
  if (has("maj")) code += FL_SHIFT;
  if (has("enter")) code += FL_Enter;

  std::string_view key = t;
  const size_t plus = key.rfind('+');
  if (plus != std::string_view::npos) key.remove_prefix(plus + 1);
  key = ascii::trim(key);

  if (key.size() == 1) return code + static_cast<unsigned char>(key[0]);
  if (key.empty() || key[0] != 'f') return code;
  double number = 0.0;
  if (!leading_number(key.substr(1), &number)) return code;
  const double sum = std::nearbyint(static_cast<double>(FL_F) + number) + code;
  if (!(sum >= std::numeric_limits<int>::min() && sum <= std::numeric_limits<int>::max())) return code;
  return static_cast<int>(sum);
}

}  // namespace osg
