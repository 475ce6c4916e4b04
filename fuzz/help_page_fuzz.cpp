// The help-page limiter: any bytes give a page that is within the limits, so
// that limiting it again changes nothing; images are refused by a rule of
// their name.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "help_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view page(reinterpret_cast<const char *>(data), size);
  const auto image_ok = [](const std::string &src) { return src.size() % 2 == 0; };
  const std::string once = osg::limit_help_page(page, image_ok);
  if (osg::limit_help_page(once, image_ok) != once) std::abort();
  return 0;
}
