// The bad values of the sweep over every export, shared with the call-program
// fuzzer: integers, reals and texts that a careless client may pass.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "ostrelgui.h"

namespace test {

constexpr int kIntegers[] = {INT_MIN, -1, 0, 255, 256, 65535, INT_MAX};
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kReals[] = {std::numeric_limits<double>::quiet_NaN(), kInf, -kInf, 1e300, -1e300};

// The bad texts, each a counted string.
struct BadText {
  const char *what;
  osg_string record;
};

// The long text is 1 MB unless the caller asks for a shorter one.
inline std::vector<BadText> bad_texts(size_t long_length = 1 << 20) {
  static const std::string mega(1 << 20, 'w');
  static std::string texts[] = {
      "",
      mega,
      "\xff\xfe\xc3(\xe2\x82 \xed\xa0\x80 \xf4\x90\x80\x80",
      "@S99999@F99@C4294967295@.x",
      "&&&x&",
      "/a//b/",
  };
  static char abc[] = "abc";
  const char *names[] = {"empty", "1 MB", "invalid UTF-8", "a leading @", "a leading &", "a leading /"};
  std::vector<BadText> out;
  for (size_t i = 0; i < std::size(texts); ++i) {
    const size_t length = texts[i].size() == mega.size() ? std::min(long_length, mega.size()) : texts[i].size();
    out.push_back({names[i], {texts[i].data(), static_cast<intptr_t>(length), 0}});
  }
  out.push_back({"a negative length", {abc, -1, 4}});
  return out;
}

}  // namespace test
