#include "words.h"

#include <FL/Fl_Text_Buffer.H>

#include <algorithm>

#include "ascii.h"

namespace osg::words {

namespace {

// Every byte of a character above U+007F is 0x80 or more (an invalid byte
// too, which FLTK reads as a character of its own above U+007F): such bytes
// are word bytes, so a walk byte by byte stops only at ASCII characters,
// which are character boundaries.
bool word_byte(const Fl_Text_Buffer &b, int pos) {
  const char c = b.byte_at(pos);
  return static_cast<unsigned char>(c) >= 0x80 || ascii::is_letter(c) || ascii::is_digit(c) || c == '_';
}

bool separator_byte(const Fl_Text_Buffer &b, int pos) {
  const char c = b.byte_at(pos);
  return c != '$' && c != '_' && (ascii::is_space(c) || ascii::is_punct(c));
}

int clamp(const Fl_Text_Buffer &b, int pos) { return std::clamp(pos, 0, b.length()); }

}  // namespace

int start(const Fl_Text_Buffer &b, int pos) {
  int p = clamp(b, pos);
  if (p == b.length() || !word_byte(b, p)) return p;
  while (p > 0 && word_byte(b, p - 1)) --p;
  return p;
}

int end(const Fl_Text_Buffer &b, int pos) {
  int p = clamp(b, pos);
  while (p < b.length() && word_byte(b, p)) ++p;
  return p;
}

int next(const Fl_Text_Buffer &b, int pos) {
  int p = clamp(b, pos);
  while (p < b.length() && !separator_byte(b, p)) ++p;
  while (p < b.length() && separator_byte(b, p)) ++p;
  return p;
}

int previous(const Fl_Text_Buffer &b, int pos) {
  int p = clamp(b, pos);
  if (p == 0) return 0;
  --p;
  while (p > 0 && separator_byte(b, p)) --p;
  while (p > 0 && !separator_byte(b, p)) --p;
  return separator_byte(b, p) ? p + 1 : p;
}

}  // namespace osg::words
