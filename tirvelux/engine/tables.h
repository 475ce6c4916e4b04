// What the parser asks of the variable and function tables.
#pragma once

#include <string_view>
#include <vector>

#include "engine.h"

namespace tirvelux {

// The handler registered under an exact upper-case name (the first one wins), or null.
FunctionHandler registered_handler(std::string_view name);

// Calls `handler` with the arguments, current_function_name() telling `name` meanwhile.
Number call_function(std::string_view name, FunctionHandler handler, std::vector<Number> &args);

}  // namespace tirvelux
