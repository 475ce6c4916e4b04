// Parser and evaluator: one routine per precedence level, loosest first, each reading
// its operands through the next level and combining them at once. No tree is built.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine.h"
#include "scanner.h"
#include "tables.h"

namespace tirvelux {

namespace {

char current() { return scan_state.current_char; }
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
  NestingGuard() : entered_(enter_nesting()) {}
  ~NestingGuard() { leave_nesting(); }
  NestingGuard(const NestingGuard &) = delete;
  NestingGuard &operator=(const NestingGuard &) = delete;
  bool entered() const { return entered_; }

 private:
  bool entered_;
};

// The levels, loosest first; each reads its operands through the next.
Number shift_level();
Number remainder_level();
Number backslash_level();
Number product_level();
Number sign_level();
Number power_level();
Number implication_level();
Number equivalence_level();
Number xor_level();
Number or_level();
Number and_level();
Number not_level();
Number primary();
Number parenthesised();
Number named_operand();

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

// level 4: backslash_level = product_level { "\" product_level }
Number backslash_level() {
  Number left = product_level();
  while (!failed() && current() == '\\') {
    expect('\\');
    left /= product_level();
  }
  return left;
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

// level 6: sign_level = [ "+" | "-" ] power_level
Number sign_level() {
  const char sign = current();
  if (sign == '+' || sign == '-') expect(sign);
  Number value = power_level();
  if (sign == '-') value.negate();
  return value;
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

// level 13: not_level = "!" primary | primary
Number not_level() {
  if (current() != '!') return primary();
  expect('!');
  Number value = primary();
  value = from_bits(~bits_of(integer_operand(value)));
  return value;
}

// level 14: primary = "(" expression ")" | identifier [ arguments ] | literal
Number primary() {
  if (current() == '(') return parenthesised();
  if (is_name_start(current())) return named_operand();
  return scan_number();
}

// "(" expression ")"; a missing ")" is code 2 unless an error was already pending.
Number parenthesised() {
  NestingGuard guard;
  expect('(');
  if (!guard.entered()) return Number();
  Number value = expression();
  expect_closing_parenthesis();
  return value;
}

// name "(" [ expression { "," expression } ] ")"; `start` is the index of the name.
// A number of arguments that the function does not take is code 1, found at the first
// argument too many or, for too few, at the ")".
Number function_call(const std::string &name, size_t start) {
  NestingGuard guard;
  expect('(');
  if (!guard.entered()) return Number();
  std::vector<Number> args;
  std::vector<size_t> starts;  // where each argument begins
  size_t closing = scan_index();
  if (current() == ')') {
    expect(')');
  } else {
    for (;;) {
      if (failed()) return Number();
      skip_blanks();
      starts.push_back(scan_index());
      args.push_back(expression());
      if (current() != ',') break;
      advance();
    }
    closing = scan_index();
    if (!expect(')')) return Number();
  }
  Arity arity = Arity::kAny;
  const FunctionHandler handler = registered_handler(name, &arity);
  if (handler == nullptr) {
    raise_error_at(kErrorUndefinedFunction, start);
    return Number();
  }
  const ArgumentRange range = argument_range(arity);
  if (args.size() > range.most || args.size() < range.fewest) {
    raise_error_at(kErrorUnexpectedToken, args.size() > range.most ? starts[range.most] : closing);
    return Number();
  }
  return handler(static_cast<int32_t>(args.size()), args.data());
}

// A variable reads the slot of its first letter; "_..." is not a variable, and the
// name of a function without its argument list is no operand at all.
Number variable(const std::string &name, size_t start) {
  if (name[0] == '_') {
    raise_error_at(kErrorUndefinedVariable, start);
    return Number();
  }
  if (registered_handler(name) != nullptr) {
    raise_error_at(kErrorUnexpectedToken, start);
    return Number();
  }
  return variable_value(name[0]);
}

Number named_operand() {
  const size_t start = scan_index();
  const std::string name = scan_identifier();
  if (current() == '(') return function_call(name, start);
  Number value = variable(name, start);
  skip_blanks();
  return value;
}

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

}  // namespace tirvelux
