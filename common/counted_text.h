// Text for the library's C++ clients (the calculator window, the gallery, the
// tests). Text is a counted string over a copy of the text, alive as long as
// the object, for calls that read input text:
//   caption(&h, Text("OK"));                 // for one call
//   const Text file(path);                   // for several
//   if (buffer_file_load(&b, file) == 0) ...
// The library only reads input text and copies what it keeps. Text with NUL
// bytes inside keeps them (the length counts them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "ostrelgui.h"

namespace osg_client {

class Text {
 public:
  explicit Text(std::string s = {}) : text_(std::move(s)) {
    record_.data = text_.empty() ? nullptr : text_.data();  // empty: null data, as osg_string_empty()
    record_.length = static_cast<intptr_t>(text_.size());
    record_.capacity = static_cast<intptr_t>(text_.size() + 1);
  }
  explicit Text(std::string_view s) : Text(std::string(s)) {}
  explicit Text(const char *s) : Text(std::string(s ? s : "")) {}  // null: empty, as osg_text()
  // The record points into the object's own copy: neither copied nor moved.
  Text(const Text &) = delete;
  Text &operator=(const Text &) = delete;

  const osg_string *get() const { return &record_; }
  operator const osg_string *() const { return &record_; }

 private:
  std::string text_;
  osg_string record_{};
};

// Copies a record the library returned (empty for none) before the next call
// overwrites it.
inline std::string copied(const osg_string *s) {
  if (!s || !s->data) return {};
  return std::string(s->data, static_cast<std::size_t>(OSG_STRING_LENGTH(s)));
}

}  // namespace osg_client
