// The formula engine: any bytes, after up to four variable definitions, give
// an error code 0 to 5 and a stop offset inside the text, at its end on success
// (libFuzzer's -timeout bounds the time of each input). Every named call is timed
// on the thread's CPU clock: one over kSlowestCall seconds is a finding.
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "engine.h"

namespace {

constexpr double kSlowestCall = 0.25;

double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The handler of row I of the library, timed; registered under that row's name, so
// that a slow call can name its function.
template <size_t I>
tirvelux::Number timed_call(int32_t count, tirvelux::Number *args) {
  const tirvelux::LibraryFunction &f = tirvelux::library_functions()[I];
  const tirvelux::Number first[2] = {count > 0 ? args[0] : tirvelux::Number(),
                                     count > 1 ? args[1] : tirvelux::Number()};  // a handler may reorder them
  const double start = cpu_seconds();
  tirvelux::Number value = f.handler(count, args);
  const double spent = cpu_seconds() - start;
  if (spent > kSlowestCall) {
    std::string arguments;
    for (int32_t i = 0; i < count && i < 2; ++i)
      arguments += (i > 0 ? ", " : "") + tirvelux::format_number(first[i], "%40.30E");
    std::fprintf(stderr, "slow call: %.*s(%s) took %.3f s\n", static_cast<int>(f.name.size()), f.name.data(),
                 arguments.c_str(), spent);
    abort();
  }
  return value;
}

// A timed handler for each row of the library (the function table holds at most
// kMaxFunctions of them).
template <size_t... I>
void register_timed_calls(std::index_sequence<I...>) {
  const tirvelux::LibraryFunctions library = tirvelux::library_functions();
  ((I < library.size() ? tirvelux::register_function(library[I].name, timed_call<I>, library[I].arity) : 0), ...);
}

// The library's names with the timing handlers, then the constants.
int set_up_engine() {
  tirvelux::reset_engine();
  register_timed_calls(std::make_index_sequence<tirvelux::kMaxFunctions>());
  return tirvelux::init_engine();
}

int32_t evaluate_checked(std::string_view text, tirvelux::Number &value) {
  size_t stop = 0;
  const int32_t code = tirvelux::evaluate_formula(text, value, &stop);
  if (code < 0 || code > tirvelux::kLastErrorCode) abort();
  if (stop > text.size() || (code == 0 && stop != text.size())) abort();
  return code;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const int ready = set_up_engine();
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
