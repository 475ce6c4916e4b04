// What the parser asks of the variable and function tables.
#pragma once

#include <string_view>

#include "engine.h"

namespace tirvelux {

// The handler registered under an exact upper-case name (the first one wins), or null;
// its arity goes to *arity when given.
FunctionHandler registered_handler(std::string_view name, Arity *arity = nullptr);

// The fewest and the most arguments that a call of a function of `arity` may have.
struct ArgumentRange {
  size_t fewest, most;
};
ArgumentRange argument_range(Arity arity);

}  // namespace tirvelux
