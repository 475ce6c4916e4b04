// Text made valid UTF-8 the way FLTK transcodes files that are not.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace osg {

// Valid UTF-8 as it is, every other byte taken as CP1252 as FLTK transcodes
// such files, to the very last byte (a sequence cut by the end and an
// encoded surrogate included), so that the result is always valid UTF-8.
// Sets *transcoded when a byte was converted. Nothing for bytes holding a
// NUL.
std::optional<std::string> valid_utf8(std::string_view bytes, bool *transcoded);

}  // namespace osg
