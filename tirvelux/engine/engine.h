// The formula engine: evaluates a formula text into a Number with one recursive descent
// that computes while it reads. Its state (scanner, 26 letter variables, function table)
// is one global structure (engine_state.h), not re-entrant: one evaluation at a time, on
// the GUI thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "number.h"

namespace tirvelux {

// Error codes of an evaluation; the first error of an evaluation decides the code.
enum ErrorCode : int32_t {
  kErrorNone = 0,
  kErrorUnexpectedToken = 1,        // a required character, an operand or a literal is missing,
                                    // a function name lacks its arguments or has a number of
                                    // them it does not take, or text is left over
  kErrorUnbalancedParentheses = 2,  // "(" not closed by ")", or a ")" left over
  kErrorUndefinedVariable = 3,      // a variable name starting with "_"
  kErrorUndefinedFunction = 4,      // a name before "(" that is not in the function table
  kErrorTooComplex = 5,             // parentheses or argument lists nested too deep
};
constexpr int32_t kLastErrorCode = kErrorTooComplex;

// French text of an error code 1 to 5, as the window shows it; "" for 0 and unknown codes.
const char *error_text(int32_t code);

constexpr int32_t kMaxFunctions = 50;     // capacity of the function table
constexpr int32_t kMaxNestingDepth = 1000;  // deepest parentheses / argument lists accepted

// How many arguments a function takes; a call with any other number is code 1.
enum class Arity : int8_t {
  kAny,        // not checked
  kOne,        // exactly one operand
  kTwo,        // exactly two operands
  kOneOrMore,  // the statistical functions: at least one
};

// A named function: receives the argument count and the arguments (index 0 first; the
// handler may reorder them) and returns the value. The parser calls it only with a
// count that its arity allows.
using FunctionHandler = Number (*)(int32_t count, Number *args);

// A function of the library: its name (lower case; registration upper-cases it), its
// handler and the arguments it takes.
struct LibraryFunction {
  std::string_view name;
  FunctionHandler handler;
  Arity arity;
};

// The rows of the library's one table of functions, in registration order.
class LibraryFunctions {
 public:
  constexpr LibraryFunctions(const LibraryFunction *rows, size_t count) : rows_(rows), count_(count) {}
  constexpr const LibraryFunction *begin() const { return rows_; }
  constexpr const LibraryFunction *end() const { return rows_ + count_; }
  constexpr size_t size() const { return count_; }
  constexpr const LibraryFunction &operator[](size_t i) const { return rows_[i]; }

 private:
  const LibraryFunction *rows_;
  size_t count_;
};
LibraryFunctions library_functions();

// Evaluates the expression `text` (trimmed and upper-cased first) into `result` and
// returns the error code. The whole text must be one expression: text left after it is
// code 1, or code 2 when it starts with ")". When the code is not 0 the value stored in
// `result` is meaningless. `stop_offset`, when given, receives the byte offset in `text`
// where reading stopped: where the error was found, or text.size() on success.
int32_t evaluate_formula(std::string_view text, Number &result, size_t *stop_offset = nullptr);

// A variable's definition as "Evaluer" reads it: a one-letter name and a formula.
struct VariableDefinition {
  std::string_view name;
  std::string_view formula;
};

// Where a run of evaluate_in_order ended: the code of the text that failed (0 when none
// did), which text it was (the index of a definition, or the number of definitions for
// the formula) and the byte offset in that text where reading stopped.
struct EvaluationOutcome {
  int32_t code = kErrorNone;
  size_t failed_text = 0;
  size_t stop_offset = 0;
};

// The sequence of "Evaluer": each definition in order, its value stored under its name
// with define_variable, then `formula` into `result`. A definition or formula of spaces
// only is skipped (the variable keeps its value); the first error ends the run.
EvaluationOutcome evaluate_in_order(const std::vector<VariableDefinition> &definitions,
                                    std::string_view formula, Number &result);

// Stores a copy of `value` in the slot of a one-letter name A to Z (case-insensitive,
// spaces around it ignored) and returns the slot number 1..26 (A = 1); any other name
// stores nothing and returns 0.
int32_t define_variable(std::string_view name, const Number &value);

// The current value of a letter's slot (A to Z, either case); 0 for any other character.
Number variable_value(char letter);

// Appends a function under its trimmed upper-case name, taking `arity` arguments, and
// returns the new count 1..50; returns 0 and stores nothing when the table is full.
int32_t register_function(std::string_view name, FunctionHandler handler, Arity arity = Arity::kAny);

// The handler registered under a name (trimmed, either case), or nullptr.
FunctionHandler find_function(std::string_view name);

// Number of entries of the function table.
int32_t function_count();

// Start-up: defines the nine constants E, P, C, G, H, K, N, R, D and registers every row
// of library_functions(). Returns the number of rows. A second call redefines the
// constants and registers nothing twice.
int32_t init_engine();

// Puts the engine back as the program starts: every variable 0, the function table
// empty, no formula scanned. init_engine then sets it up again.
void reset_engine();

// pi / 180, computed once before the first evaluation.
extern const Number deg_factor;

}  // namespace tirvelux
