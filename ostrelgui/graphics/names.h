// Small text helpers shared by the font and image names.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace osg {

// The text without the spaces at both ends.
inline std::string_view trim_spaces(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The text with ASCII letters lower-cased (other bytes, UTF-8 included, kept).
inline std::string lower(std::string_view s) {
  std::string out(s);
  for (char &c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace osg
