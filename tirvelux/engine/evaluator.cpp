// Parser and evaluator: one routine per precedence level, loosest first, each reading
// its operands through the next level and combining them at once. No tree is built.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ascii.h"
#include "engine.h"
#include "scanner.h"

namespace tirvelux {

namespace {

struct FunctionEntry {
  std::string name;  // upper case
  FunctionHandler handler = nullptr;
};

// The 26 letter variables A..Z; every slot starts at 0.
Number variable_table[26];
// Named functions in registration order.
FunctionEntry function_table[kMaxFunctions];
int32_t function_table_count = 0;
// Name under which the running handler was called; empty outside a call.
std::string current_function;

char &current() { return scan_state.current_char; }
bool failed() { return scan_state.error_flag; }

uint32_t bits_of(int32_t i) { return static_cast<uint32_t>(i); }

// The two's complement reading of 32 bits, without relying on narrowing conversions.
int32_t from_bits(uint32_t u) {
  return u <= 0x7fffffffu ? static_cast<int32_t>(u) : -static_cast<int32_t>(~u) - 1;
}

// Integer operand of the bitwise, shift and remainder operators: to a double, then to
// the nearest integer (ties to even). 2^31 to 2^32 - 1 stand for their 32-bit pattern
// (&HFFFFFFFF is -1); NaN and other values out of the 32-bit range give INT32_MIN.
int32_t integer_operand(const Number &value) {
  const double rounded = std::nearbyint(value.to_double());
  if (rounded >= -2147483648.0 && rounded <= 2147483647.0) return static_cast<int32_t>(rounded);
  if (rounded >= 2147483648.0 && rounded <= 4294967295.0)
    return from_bits(static_cast<uint32_t>(rounded));
  return INT32_MIN;
}

int32_t shift(int32_t a, int32_t count, char op) {
  const unsigned n = bits_of(count) & 31u;  // only the low five bits count
  if (op == '<') return from_bits(bits_of(a) << n);
  // Arithmetic shift: the sign propagates.
  return a >= 0 ? (a >> n) : ~(~a >> n);
}

// Opens one level of parentheses or of an argument list; past kMaxNestingDepth the
// evaluation stops with kErrorTooComplex instead of recursing further.
class NestingGuard {
 public:
  NestingGuard() : entered_(++scan_state.nesting_depth <= kMaxNestingDepth) {
    if (!entered_) raise_error(kErrorTooComplex);
  }
  ~NestingGuard() { --scan_state.nesting_depth; }
  NestingGuard(const NestingGuard &) = delete;
  NestingGuard &operator=(const NestingGuard &) = delete;
  bool entered() const { return entered_; }

 private:
  bool entered_;
};

Number expression();
Number primary();

// level 13: not_level = "!" primary | primary
Number not_level() {
  if (current() != '!') return primary();
  expect('!');
  Number value = primary();
  value = from_bits(~bits_of(integer_operand(value)));
  return value;
}

// level 12: and_level = not_level { "&" not_level }
Number and_level() {
  Number left = not_level();
  while (!failed() && current() == '&') {
    const uint32_t a = bits_of(integer_operand(left));
    expect('&');
    left = from_bits(a & bits_of(integer_operand(not_level())));
  }
  return left;
}

// level 11: or_level = and_level { "|" and_level }
Number or_level() {
  Number left = and_level();
  while (!failed() && current() == '|') {
    const uint32_t a = bits_of(integer_operand(left));
    expect('|');
    left = from_bits(a | bits_of(integer_operand(and_level())));
  }
  return left;
}

// level 10: xor_level = or_level { "$" or_level }
Number xor_level() {
  Number left = or_level();
  while (!failed() && current() == '$') {
    const uint32_t a = bits_of(integer_operand(left));
    expect('$');
    left = from_bits(a ^ bits_of(integer_operand(or_level())));
  }
  return left;
}

// level 9: equivalence_level = xor_level { "=" xor_level }     (not (a xor b))
Number equivalence_level() {
  Number left = xor_level();
  while (!failed() && current() == '=') {
    const uint32_t a = bits_of(integer_operand(left));
    expect('=');
    left = from_bits(~(a ^ bits_of(integer_operand(xor_level()))));
  }
  return left;
}

// level 8: implication_level = equivalence_level { "@" equivalence_level }   ((not a) or b)
Number implication_level() {
  Number left = equivalence_level();
  while (!failed() && current() == '@') {
    const uint32_t a = bits_of(integer_operand(left));
    expect('@');
    left = from_bits(~a | bits_of(integer_operand(equivalence_level())));
  }
  return left;
}

// level 7: power_level = implication_level { "^" implication_level }   (left-associative)
Number power_level() {
  Number left = implication_level();
  while (!failed() && current() == '^') {
    expect('^');
    left ^= implication_level();
  }
  return left;
}

// level 6: sign_level = [ "+" | "-" ] power_level
Number sign_level() {
  const char sign = current();
  if (sign == '+' || sign == '-') expect(sign);
  Number value = power_level();
  if (sign == '-') value.negate();
  return value;
}

// level 5: product_level = sign_level { ("*" | "/") sign_level }
Number product_level() {
  Number left = sign_level();
  while (!failed() && (current() == '*' || current() == '/')) {
    const char op = current();
    expect(op);
    if (op == '*')
      left *= sign_level();
    else
      left /= sign_level();
  }
  return left;
}

// level 4: backslash_level = product_level { "\" product_level }
Number backslash_level() {
  Number left = product_level();
  while (!failed() && current() == '\\') {
    expect('\\');
    left /= product_level();
  }
  return left;
}

// level 3: remainder_level = backslash_level { "%" backslash_level }
// Truncating remainder with the dividend's sign; a divisor 0 gives NaN, and
// INT32_MIN % -1 gives 0.
Number remainder_level() {
  Number left = backslash_level();
  while (!failed() && current() == '%') {
    const int32_t a = integer_operand(left);
    expect('%');
    const int32_t b = integer_operand(backslash_level());
    if (b == 0)
      left.set_nan();
    else if (b == -1)
      left = 0;
    else
      left = a % b;
  }
  return left;
}

// level 2: shift_level = remainder_level { ("<" | ">") remainder_level }
Number shift_level() {
  Number left = remainder_level();
  while (!failed() && (current() == '<' || current() == '>')) {
    const char op = current();
    const int32_t a = integer_operand(left);
    expect(op);
    left = shift(a, integer_operand(remainder_level()), op);
  }
  return left;
}

// level 1: expression = shift_level { ("+" | "-") shift_level }
Number expression() {
  Number left = shift_level();
  while (!failed() && (current() == '+' || current() == '-')) {
    const char op = current();
    expect(op);
    if (op == '+')
      left += shift_level();
    else
      left -= shift_level();
  }
  return left;
}

// "(" expression ")"; a missing ")" is code 2 unless an error was already pending.
Number parenthesised() {
  NestingGuard guard;
  expect('(');
  if (!guard.entered()) return Number();
  Number value = expression();
  const bool pending = failed();
  if (!expect(')') && !pending) scan_state.error_code = kErrorUnbalancedParentheses;
  return value;
}

// The registered function of an upper-case, trimmed name, or null.
const FunctionEntry *function_entry(const std::string &name) {
  for (int32_t i = 0; i < function_table_count; ++i)
    if (function_table[i].name == name) return &function_table[i];
  return nullptr;
}

// name "(" [ expression { "," expression } ] ")"; `start` is the index of the name.
Number function_call(const std::string &name, size_t start) {
  NestingGuard guard;
  expect('(');
  if (!guard.entered()) return Number();
  std::vector<Number> args;
  if (current() == ')') {
    expect(')');
  } else {
    for (;;) {
      if (failed()) return Number();
      skip_blanks();
      args.push_back(expression());
      if (current() != ',') break;
      advance();
    }
    if (!expect(')')) return Number();
  }
  const FunctionEntry *entry = function_entry(name);
  if (entry == nullptr) {
    raise_error_at(kErrorUndefinedFunction, start);
    return Number();
  }
  current_function = name;
  Number value = entry->handler(static_cast<int32_t>(args.size()), args.data());
  current_function.clear();
  return value;
}

// A variable reads the slot of its first letter; "_..." is not a variable, and the
// name of a function without its argument list is no operand at all.
Number variable(const std::string &name, size_t start) {
  if (name[0] == '_') {
    raise_error_at(kErrorUndefinedVariable, start);
    return Number();
  }
  if (function_entry(name) != nullptr) {
    raise_error_at(kErrorUnexpectedToken, start);
    return Number();
  }
  return variable_table[name[0] - 'A'];
}

Number named_operand() {
  const size_t start = scan_index();
  const std::string name = scan_identifier();
  if (current() == '(') return function_call(name, start);
  Number value = variable(name, start);
  skip_blanks();
  return value;
}

// level 14: primary = "(" expression ")" | identifier [ arguments ] | literal
Number primary() {
  if (current() == '(') return parenthesised();
  if (is_letter(current())) return named_operand();
  return scan_number();
}

std::string trimmed_upper(std::string_view text) { return ascii::upper(ascii::trim(text)); }

}  // namespace

int32_t evaluate_formula(std::string_view text, Number &result, size_t *stop_offset) {
  start_scan(text);
  result = expression();
  // The whole formula is read: what is left is a stray ")" or text that no rule reads.
  if (!failed() && current() != '\0')
    raise_error(current() == ')' ? kErrorUnbalancedParentheses : kErrorUnexpectedToken);
  if (stop_offset != nullptr)
    *stop_offset = failed() ? scan_state.text_offset + scan_state.error_index : text.size();
  return scan_state.error_code;
}

int32_t define_variable(std::string_view name, const Number &value) {
  const std::string letter = trimmed_upper(name);
  if (letter.size() != 1 || !ascii::is_upper(letter[0])) return 0;
  variable_table[letter[0] - 'A'] = value;
  return letter[0] - 'A' + 1;
}

Number variable_value(char letter) {
  letter = ascii::to_upper(letter);
  if (!ascii::is_upper(letter)) return Number();
  return variable_table[letter - 'A'];
}

int32_t register_function(std::string_view name, FunctionHandler handler) {
  if (function_table_count >= kMaxFunctions || handler == nullptr) return 0;
  function_table[function_table_count].name = trimmed_upper(name);
  function_table[function_table_count].handler = handler;
  return ++function_table_count;
}

FunctionHandler find_function(std::string_view name) {
  const FunctionEntry *entry = function_entry(trimmed_upper(name));
  return entry == nullptr ? nullptr : entry->handler;
}

int32_t function_count() { return function_table_count; }

const std::string &current_function_name() { return current_function; }

}  // namespace tirvelux
