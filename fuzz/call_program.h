// A program of calls over the library's exports, decoded from bytes: the
// call fuzzer and the replay of its regression inputs run it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace callfuzz {

// Opens the display, makes a scratch folder the current one (every file the
// program names lands there) with a few files to load, once per process.
void set_up();

// Runs one program; everything it created is deleted before it returns.
void run_program(const uint8_t *data, size_t size);

}  // namespace callfuzz
