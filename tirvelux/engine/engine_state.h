// The formula engine's whole state: one instance for the program's life, used by one
// evaluation at a time on the GUI thread. Only the scanner's routines (scanner.cpp) and
// the table routines (tables.cpp) include this header and write it; the parser reads
// the scanning state through scan_state and the tables through their routines.
#pragma once

#include <cstdint>
#include <string>

#include "engine.h"
#include "scanner.h"

namespace tirvelux {

struct FunctionEntry {
  std::string name;  // upper case
  FunctionHandler handler = nullptr;
  Arity arity = Arity::kAny;
};

struct EngineState {
  ScanState scan;                          // reset by start_scan at each evaluation
  Number variables[26];                    // A..Z; every slot starts at 0
  FunctionEntry functions[kMaxFunctions];  // in registration order
  int32_t function_count = 0;
};

extern EngineState engine_state;

}  // namespace tirvelux
