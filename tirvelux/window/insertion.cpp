// Insertion of a palette button's text at the caret of a field.
#include "insertion.h"

#include <algorithm>
#include <utility>

// Builds the edit both as the whole new text and as an offset with its piece; the palette callback
// uses the latter, so "sin" called at 2 in "2*" gives "sin()" and caret 6.
Insertion insert_at_caret(std::string_view text, int caret, std::string_view inserted,
                          bool function_call) {
  // Without the clamp, a caret past the end would make substr throw; 9 in "abc" becomes 3.
  const size_t at = static_cast<size_t>(std::clamp(caret, 0, static_cast<int>(text.size())));
  std::string piece(inserted);
  if (function_call) piece += "()";
  Insertion out;
  out.text.reserve(text.size() + piece.size());
  out.text.append(text.substr(0, at)).append(piece).append(text.substr(at));
  out.caret = static_cast<int>(at + piece.size()) - (function_call ? 1 : 0);
  out.at = static_cast<int>(at);
  out.piece = std::move(piece);
  return out;
}
