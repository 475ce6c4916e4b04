// The three ways text leaves the library, and the one way it comes in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ostrelgui.h"

namespace osg {

// The longest incoming text: longer lengths are no text any process holds.
constexpr uintptr_t kMaxTextLength = PTRDIFF_MAX / 2;

// Incoming counted string as a view: null record or null data is empty text;
// the temporary mark of the length word is ignored; a negative length, one
// past kMaxTextLength or one that runs past the end of memory is empty text.
std::string_view view_of(const osg_string *s);

// Incoming text as an owned, NUL-terminated copy (for FLTK setters).
inline std::string copy_of(const osg_string *s) { return std::string(view_of(s)); }

// Form 1: the library-owned record of one export, overwritten by each call.
class ResultRecord {
 public:
  const osg_string *assign(std::string_view text);
  const osg_string *assign(const char *text) { return assign(std::string_view(text ? text : "")); }
  const osg_string *get() const { return &record_; }

 private:
  std::string text_;
  osg_string record_{nullptr, 0, 0};
};

// Form 2: replaces the content of the caller's record (C heap). Null: nothing.
void fill_string(osg_string *out, std::string_view text);

// Form 3: a new record and text on the C heap, marked temporary; the caller owns both.
osg_string *new_temporary_string(std::string_view text);

}  // namespace osg
