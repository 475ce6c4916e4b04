// The engine's state and the routines that write its tables: the 26 letter variables
// and the function table.
#include <cstdint>
#include <string>

#include "ascii.h"
#include "engine_state.h"
#include "tables.h"

namespace tirvelux {

// Keeps one global engine state and answers lookups from its variable and function tables. Names
// are trimmed and upper-cased when stored, so searches can compare exact text. Functions fill
// their table from slot 0 upward, and lookups read only the first function_count slots.
EngineState engine_state;

namespace {

std::string trimmed_upper(std::string_view text) { return ascii::upper(ascii::trim(text)); }

}  // namespace

int32_t define_variable(std::string_view name, const Number &value) {
  const std::string letter = trimmed_upper(name);
  if (letter.size() != 1 || !ascii::is_upper(letter[0])) return 0;
  engine_state.variables[letter[0] - 'A'] = value;
  // One-based, so that 0 can mean a rejected name: " b " is stored in slot 1 and returns 2.
  return letter[0] - 'A' + 1;
}

Number variable_value(char letter) {
  letter = ascii::to_upper(letter);
  if (!ascii::is_upper(letter)) return Number();
  return engine_state.variables[letter - 'A'];
}

int32_t register_function(std::string_view name, FunctionHandler handler, Arity arity) {
  EngineState &s = engine_state;
  // Duplicate names are not rejected: a second entry uses up a slot, yet lookups stop at the
  // earlier one.
  if (s.function_count >= kMaxFunctions || handler == nullptr) return 0;
  s.functions[s.function_count].name = trimmed_upper(name);
  s.functions[s.function_count].handler = handler;
  s.functions[s.function_count].arity = arity;
  return ++s.function_count;
}

FunctionHandler registered_handler(std::string_view name, Arity *arity) {
  for (int32_t i = 0; i < engine_state.function_count; ++i) {
    const FunctionEntry &f = engine_state.functions[i];
    if (f.name != name) continue;
    if (arity != nullptr) *arity = f.arity;
    return f.handler;
  }
  return nullptr;
}

ArgumentRange argument_range(Arity arity) {
  constexpr size_t kUnbounded = SIZE_MAX;
  switch (arity) {
    case Arity::kAny: break;
    case Arity::kOne: return {1, 1};
    case Arity::kTwo: return {2, 2};
    case Arity::kOneOrMore: return {1, kUnbounded};
  }
  return {0, kUnbounded};
}

FunctionHandler find_function(std::string_view name) {
  // Normalizes first because registered_handler compares exactly; "sin" would otherwise miss the
  // stored "SIN".
  return registered_handler(trimmed_upper(name));
}

int32_t function_count() { return engine_state.function_count; }

void reset_engine() {
  EngineState &s = engine_state;
  s.scan = ScanState();
  for (Number &v : s.variables) v = Number();
  for (FunctionEntry &f : s.functions) f = FunctionEntry();
  // From here lookups return null until functions are registered again, starting at slot 0.
  s.function_count = 0;
}

}  // namespace tirvelux
