// The engine's scanner: the formula being evaluated, a cursor on it and the error of the
// evaluation. There is no token list; the parser looks at the current character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "number.h"

namespace tirvelux {

struct ScanState {
  std::string formula_text;   // trimmed of spaces, letters a-z made A-Z
  int32_t scan_position = 0;  // 1-based index of current_char; 0 before the first step
  char current_char = '\0';   // '\0' once the position is past the end
  bool error_flag = false;    // set by the first error; nothing moves while it is set
  int32_t error_code = 0;     // 0 while there is no error
  int32_t nesting_depth = 0;  // open parentheses and argument lists being read
};

// The engine's scanning state, reset by start_scan at each evaluation.
extern ScanState scan_state;

// Resets the state for `text` and moves to its first non-blank character.
void start_scan(std::string_view text);
// Moves to the next character, unless an error is pending.
void advance();
// Moves past spaces and tabs.
void skip_blanks();
// Records error code 1 (unless an error is pending).
void raise_unexpected();
// Records `code` if no error is pending yet.
void raise_error(int32_t code);
// Requires current_char == c: consumes it and the blanks after it and returns true;
// otherwise raises code 1 (unless an error is pending) and returns false.
bool expect(char c);
// A letter or "_" followed by letters, "_" and digits; "" (and code 1) when none starts here.
std::string scan_identifier();
// A decimal literal (digits with at most one point) or a prefixed one (&H, &B, &O).
Number scan_number();

inline bool is_blank(char c) { return c == ' ' || c == '\t'; }
inline bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || c == '_'; }
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace tirvelux
