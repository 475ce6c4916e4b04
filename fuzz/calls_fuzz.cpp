// Programs of calls over the whole library (see call_program.cpp), under the
// X server of scripts/with-display.sh.
#include <cstddef>
#include <cstdint>

#include "call_program.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  callfuzz::set_up();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  callfuzz::run_program(data, size);
  return 0;
}
