// ASCII case and blank handling for names, keywords and typed numbers: bytes
// outside ASCII (UTF-8 included) are kept as they are, whatever the locale;
// and where UTF-8 characters start.
#pragma once

#include <string>
#include <string_view>

namespace ascii {

constexpr bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool is_letter(char c) { return is_upper(c) || is_lower(c); }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
// The C locale's ispunct: the printable ASCII bytes that are neither letters,
// digits nor the space.
constexpr bool is_punct(char c) { return c > ' ' && c < 0x7F && !is_letter(c) && !is_digit(c); }
constexpr char to_upper(char c) { return is_lower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char to_lower(char c) { return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

// The text without the given blank bytes (by default the space) at both ends.
constexpr std::string_view trim(std::string_view s, std::string_view blanks = " ") {
  const size_t first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

inline std::string upper(std::string_view s) {
  std::string out(s);
  for (char &c : out) c = to_upper(c);
  return out;
}

inline std::string lower(std::string_view s) {
  std::string out(s);
  for (char &c : out) c = to_lower(c);
  return out;
}

// Equal once ASCII letters are folded to one case.
constexpr bool equal_folded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (to_lower(a[i]) != to_lower(b[i])) return false;
  return true;
}

// The blanks of the C locale's isspace: space, \t, \n, \v, \f and \r.
constexpr bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A byte inside a UTF-8 sequence, after its lead byte: never where a
// character starts, so text cut before it stays whole.
constexpr bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace ascii
