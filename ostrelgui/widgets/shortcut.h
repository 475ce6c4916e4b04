// Readable shortcut text ("ctrl+s", "maj+f5") to an FLTK shortcut code.
#pragma once

#include <string_view>

namespace osg {

// Case-insensitive. The words ctrl, alt, shift, maj (shift again) and enter
// each add their value once when found anywhere in the text. The key is the
// text after the last "+" (all of it without one), spaces trimmed: a single
// byte adds itself; otherwise "f" followed by a decimal number adds FL_F plus
// that number (no number: 0), rounded to the nearest integer, ties to even;
// any other key adds nothing. An F-number outside a double's range, or one
// that makes the code overflow an int, also adds nothing. The empty text gives 0.
int parse_shortcut(std::string_view text);

}  // namespace osg
