/*
 * Walks one formula a character at a time through a single shared state. start_scan loads the text
 * and must come first; after that the reading routines look at current_char, consume what they
 * recognise through advance and leave the cursor on the next non-blank character. The first error
 * freezes the cursor, and later reads return false, an empty string or a zero number, so a caller
 * may test for the error late.
 */
#include "scanner.h"

#include "ascii.h"
#include "engine_state.h"

namespace tirvelux {

// A read-only view of the same object that state writes below, so readers see each step at once.
const ScanState &scan_state = engine_state.scan;

namespace {

// The scanning state, written by the routines of this file only.
ScanState &state = engine_state.scan;

// Capitals are enough here because start_scan upper-cases the formula.
bool is_hex_digit(char c) { return is_digit(c) || (c >= 'A' && c <= 'F'); }
bool is_octal_digit(char c) { return c >= '0' && c <= '7'; }
bool is_binary_digit(char c) { return c == '0' || c == '1'; }

}  // namespace

void start_scan(std::string_view text) {
  // Only spaces are trimmed here; tabs at the ends are blanks for skip_blanks.
  const std::string_view trimmed = ascii::trim(text);
  // trimmed points into text, so the pointer difference counts the spaces cut: "  1+2" gives 2.
  // Empty text is set apart because its pointer need not lie inside text.
  state.text_offset = trimmed.empty() ? 0 : static_cast<size_t>(trimmed.data() - text.data());
  state.formula_text = ascii::upper(trimmed);
  state.scan_position = 0;
  state.current_char = '\0';
  state.error_code = 0;
  // Must be cleared before the advance below, which does nothing while an error is pending.
  state.error_flag = false;
  state.nesting_depth = 0;
  state.error_index = 0;
  advance();
  skip_blanks();
}

void advance() {
  if (state.error_flag) return;
  // Stays put past the end so that the position cannot overflow.
  if (static_cast<size_t>(state.scan_position) > state.formula_text.size()) return;
  // For "7" the position runs 0, 1, 2; at 2 current_char becomes '\0', and further calls stop at
  // the check above because 2 > 1.
  ++state.scan_position;
  const size_t index = static_cast<size_t>(state.scan_position) - 1;
  state.current_char = index < state.formula_text.size() ? state.formula_text[index] : '\0';
}

void skip_blanks() {
  while (!state.error_flag && is_blank(state.current_char)) advance();
}

void raise_unexpected() { raise_error(1); }

void raise_error(int32_t code) { raise_error_at(code, scan_index()); }

void raise_error_at(int32_t code, size_t index) {
  if (state.error_flag) return;
  state.error_code = code;
  state.error_flag = true;
  state.error_index = index;
}

bool expect_closing_parenthesis() {
  if (state.error_flag) return false;
  if (expect(')')) return true;
  // Assigned directly, since raise_error would ignore a second error; error_index stays where
  // expect put it.
  state.error_code = kErrorUnbalancedParentheses;  // in place of expect's 1
  return false;
}

bool enter_nesting() {
  // The level is counted even when it is refused, so leave_nesting is due after a false return
  // too.
  if (++state.nesting_depth <= kMaxNestingDepth) return true;
  raise_error(kErrorTooComplex);
  return false;
}

void leave_nesting() { --state.nesting_depth; }

size_t scan_index() {
  const size_t position = state.scan_position < 1 ? 0 : static_cast<size_t>(state.scan_position) - 1;
  return position < state.formula_text.size() ? position : state.formula_text.size();
}

bool expect(char c) {
  if (state.error_flag) return false;
  // '\0' marks the end and is never accepted as a character to consume.
  if (state.current_char != c || c == '\0') {
    raise_unexpected();
    return false;
  }
  advance();
  skip_blanks();
  return true;
}

std::string scan_identifier() {
  if (state.error_flag) return std::string();
  if (!is_name_start(state.current_char)) {
    raise_unexpected();
    return std::string();
  }
  std::string name;
  while (is_name_start(state.current_char) || is_digit(state.current_char)) {
    name += state.current_char;
    advance();
  }
  skip_blanks();
  return name;
}

Number scan_number() {
  Number value;
  if (state.error_flag) return value;
  if (state.current_char == '&') {
    expect('&');  // blanks after "&" are skipped
    int base = 0;
    bool (*in_base)(char) = nullptr;
    switch (state.current_char) {
      case 'H': base = 16; in_base = is_hex_digit; break;
      case 'B': base = 2; in_base = is_binary_digit; break;
      case 'O': base = 8; in_base = is_octal_digit; break;
      default: raise_unexpected(); return value;
    }
    advance();
    std::string digits;
    // Stops at the first digit outside the base: "&B102" yields 2 and leaves the cursor on the
    // last "2".
    while (in_base(state.current_char)) {
      digits += state.current_char;
      advance();
    }
    skip_blanks();
    // mpfr_set_str reads the digits exactly up to 666 bits and rounds to nearest beyond;
    // a prefix without digits leaves the value 0.
    if (!digits.empty()) (void)mpfr_set_str(value.raw(), digits.c_str(), base, Number::kRound);
    return value;
  }
  if (!is_digit(state.current_char) && state.current_char != '.') {
    raise_unexpected();
    return value;
  }
  // The leading zero lets ".5" become "0.5"; a lone "." becomes "0." and reads as 0.
  std::string text = "0";
  bool seen_point = false;
  while (is_digit(state.current_char) || state.current_char == '.') {
    if (state.current_char == '.') {
      if (seen_point) {
        raise_unexpected();
        return value;
      }
      seen_point = true;
    }
    text += state.current_char;
    advance();
  }
  if (state.current_char == 'E') {
    text += 'E';
    advance();
    if (state.current_char == '+' || state.current_char == '-') {
      text += state.current_char;
      advance();
    }
    // Blanks are not skipped inside a literal, so "2E 3" fails here, with the error index on the
    // blank.
    if (!is_digit(state.current_char)) {  // "2E" and "2E+" are not literals
      raise_unexpected();
      return value;
    }
    while (is_digit(state.current_char)) {
      text += state.current_char;
      advance();
    }
  }
  skip_blanks();
  // Always a valid base-10 text: "0", digits, at most one point, an optional exponent.
  (void)mpfr_set_str(value.raw(), text.c_str(), 10, Number::kRound);
  return value;
}

}  // namespace tirvelux
