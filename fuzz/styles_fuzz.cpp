// gen_style's generator: one style byte per text byte, only its letters and newline.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "styles_core.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // The first line is the keyword list, the rest the text.
  std::string_view all(reinterpret_cast<const char *>(data), size);
  const size_t cut = all.find('\n');
  const std::string_view keywords = cut == std::string_view::npos ? std::string_view() : all.substr(0, cut);
  const std::string_view text = cut == std::string_view::npos ? all : all.substr(cut + 1);
  const std::string styles = osg::generate_styles(text, keywords);
  if (styles.size() != text.size()) abort();
  for (size_t i = 0; i < styles.size(); ++i) {
    const char s = styles[i];
    // A newline gets a newline byte, except right after an "&", which takes
    // the next byte whatever it is.
    if (s == '\n' && text[i] != '\n') abort();
    if (s != '\n' && std::string_view("ACMNPST").find(s) == std::string_view::npos) abort();
    if (text[i] == '\n' && s != '\n' && !(s == 'A' && i > 0 && text[i - 1] == '&')) abort();
  }
  return 0;
}
