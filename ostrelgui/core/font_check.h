// Font numbers and sizes that FLTK can use. Every export that takes a font or
// a size passes it through these and ignores a value they refuse: FLTK reads
// past its font table for an unknown number, and the font engine fails or
// the X server refuses the glyphs of an absurd size.
#pragma once

namespace osg {

// Sizes in pixels: 1 to kLargestFontSize.
constexpr int kLargestFontSize = 1024;

// True for one of FLTK's 16 built-in faces, and for an entry of the system
// font table, which is loaded on first need; without an open display no
// system font can be loaded, so only the built-in faces count then.
bool usable_font(int face);

// True for a size from 1 to kLargestFontSize.
bool usable_font_size(int size);

}  // namespace osg
