// The style generator behind gen_style: a pure function of its two texts.
#pragma once

#include <string>
#include <string_view>

namespace osg {

// Longest word that can be a keyword.
constexpr size_t kMaxKeywordLength = 22;

// One style letter per byte of text ("A", "C", "M", "N", "P", "S", "T", and a
// newline byte for each newline). keywords lists lower-case words, each with
// a space on both sides (" for while "). Keeps nothing between calls.
std::string generate_styles(std::string_view text, std::string_view keywords);

}  // namespace osg
