// The formula engine: any bytes, after up to four variable definitions, give
// an error code 0 to 5 and a stop offset inside the text, at its end on success
// (libFuzzer's -timeout bounds the time of each input).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine.h"

namespace {

int32_t evaluate_checked(std::string_view text, tirvelux::Number &value) {
  size_t stop = 0;
  const int32_t code = tirvelux::evaluate_formula(text, value, &stop);
  if (code < 0 || code > tirvelux::kLastErrorCode) abort();
  if (stop > text.size() || (code == 0 && stop != text.size())) abort();
  return code;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const int ready = tirvelux::init_engine();
  (void)ready;
  std::string_view rest(reinterpret_cast<const char *>(data), size);
  // Lines before the last one define x, y, z and t in turn, as the window's fields do;
  // each input starts from zeros, so that a run does not depend on the ones before.
  static const char kLetters[] = "XYZT";
  for (int i = 0; i < 4; ++i) tirvelux::define_variable(std::string_view(&kLetters[i], 1), tirvelux::Number());
  for (int i = 0; i < 4; ++i) {
    const size_t cut = rest.find('\n');
    if (cut == std::string_view::npos) break;
    tirvelux::Number value;
    const int32_t code = evaluate_checked(rest.substr(0, cut), value);
    if (code == 0) tirvelux::define_variable(std::string_view(&kLetters[i], 1), value);
    rest.remove_prefix(cut + 1);
  }
  tirvelux::Number result;
  evaluate_checked(rest, result);
  return 0;
}
