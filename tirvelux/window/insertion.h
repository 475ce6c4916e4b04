// Insertion of a palette button's text at the caret of a field: pure text logic,
// no toolkit involved.
#pragma once

#include <string>
#include <string_view>

struct Insertion {
  std::string text;   // the field's new text
  int caret;          // the caret's new byte offset
  int at;             // where the piece goes in the old text
  std::string piece;  // what goes there
};

// The text with `inserted` put at byte offset `caret` (any selection is
// ignored). A function call appends "()" and leaves the caret between the
// parentheses; otherwise the caret ends after the inserted text. A caret
// outside the text is taken as its nearest end.
Insertion insert_at_caret(std::string_view text, int caret, std::string_view inserted,
                          bool function_call);
