// The engine's scanner: the formula being evaluated, a cursor on it and the error of the
// evaluation. There is no token list; the parser looks at the current character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ascii.h"
#include "number.h"

namespace tirvelux {

struct ScanState {
  std::string formula_text;   // trimmed of spaces, letters a-z made A-Z
  size_t text_offset = 0;     // bytes trimmed from the front of the text given
  int32_t scan_position = 0;  // 1-based index of current_char; 0 before the first step
  char current_char = '\0';   // '\0' once the position is past the end
  bool error_flag = false;    // set by the first error; nothing moves while it is set
  int32_t error_code = 0;     // 0 while there is no error
  int32_t nesting_depth = 0;  // open parentheses and argument lists being read
  size_t error_index = 0;     // 0-based index in formula_text where the error was found
};

// The engine's scanning state (part of its one state, engine_state.h), reset by
// start_scan at each evaluation; written only by the routines below.
extern const ScanState &scan_state;

// Resets the state for `text` and moves to its first non-blank character.
void start_scan(std::string_view text);
// Moves to the next character, unless an error is pending.
void advance();
// Moves past blanks: spaces, tabs and line breaks.
void skip_blanks();
// Records error code 1 (unless an error is pending).
void raise_unexpected();
// Records `code` at the current character if no error is pending yet.
void raise_error(int32_t code);
// The same at `index` (0-based in formula_text), for an error found after its token.
void raise_error_at(int32_t code, size_t index);
// Requires ")" as expect does; when it is missing and no error was pending, the code is
// kErrorUnbalancedParentheses instead of 1.
bool expect_closing_parenthesis();
// Enters one more level of parentheses or argument lists; past kMaxNestingDepth raises
// kErrorTooComplex and returns false. Each call is paired with leave_nesting.
bool enter_nesting();
void leave_nesting();
// 0-based index of current_char in formula_text (its size at the end).
size_t scan_index();
// Requires current_char == c: consumes it and the blanks after it and returns true;
// otherwise raises code 1 (unless an error is pending) and returns false.
bool expect(char c);
// A letter or "_" followed by letters, "_" and digits; "" (and code 1) when none starts here.
std::string scan_identifier();
// A decimal literal (digits with at most one point, then an optional exponent: "E",
// an optional sign and digits) or a prefixed one (&H, &B, &O).
Number scan_number();

inline bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// What starts a name in the upper-cased formula: A to Z or "_" (not ascii::is_letter,
// which also takes a to z and not "_").
inline bool is_name_start(char c) { return (c >= 'A' && c <= 'Z') || c == '_'; }
inline bool is_digit(char c) { return ascii::is_digit(c); }

}  // namespace tirvelux
