// The shortcut-text grammar: any bytes give a code, the same one each time, case ignored.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shortcut.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  const int code = osg::parse_shortcut(text);
  if (osg::parse_shortcut(text) != code) abort();
  std::string upper(text);
  for (char &c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (osg::parse_shortcut(upper) != code) abort();
  return 0;
}
