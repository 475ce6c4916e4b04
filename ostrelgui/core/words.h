// Words of a text buffer: its word bounds and the editor's word motions.
// FLTK's own versions hand whole code points to the C library's character
// classes, whose table has 384 entries: past U+00FF they read outside it
// (and end the process for the code points far above), and they take the
// wrong side of a character that the table misreads.
#pragma once

class Fl_Text_Buffer;

namespace osg::words {

// Word characters: ASCII letters and digits, "_" and every code point above
// U+007F. The word at a position is the run of word characters that holds
// its character; where there is none, both bounds are the position itself.
// A position outside the text counts as its nearest end. The answers are
// character boundaries; the start is never after the position, the end never
// before it.
int start(const Fl_Text_Buffer &b, int pos);
int end(const Fl_Text_Buffer &b, int pos);

// Where Ctrl+Right and Ctrl+Left take the cursor, as FLTK's editor moves it:
// over the rest of a word, then over the separators after it (ASCII blanks
// and punctuation other than "$" and "_"); back over separators, then to the
// start of the word before them.
int next(const Fl_Text_Buffer &b, int pos);
int previous(const Fl_Text_Buffer &b, int pos);

}  // namespace osg::words
