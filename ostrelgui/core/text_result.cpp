#include "text_result.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace osg {

std::string_view view_of(const osg_string *s) {
  if (!s || !s->data) return {};
  // Without the mark, a negative length leaves a value past the bound.
  const uintptr_t length = static_cast<uintptr_t>(OSG_STRING_LENGTH(s));
  const uintptr_t start = reinterpret_cast<uintptr_t>(s->data);
  if (length > kMaxTextLength || length > UINTPTR_MAX - start) return {};
  return std::string_view(s->data, static_cast<size_t>(length));
}

const osg_string *ResultRecord::assign(std::string_view text) {
  text_.assign(text.data(), text.size());
  record_.data = text_.data();
  record_.length = static_cast<intptr_t>(text_.size());
  record_.capacity = static_cast<intptr_t>(text_.capacity()) + 1;
  return &record_;
}

void fill_string(osg_string *out, std::string_view text) {
  if (!out) return;
  // realloc(NULL, n) allocates, so a record that was never filled works too.
  char *data = static_cast<char *>(std::realloc(out->data, text.size() + 1));
  if (!data) return;  // out of memory: the caller's string keeps its old content
  if (!text.empty()) std::memcpy(data, text.data(), text.size());
  data[text.size()] = '\0';
  out->data = data;
  out->length = static_cast<intptr_t>(text.size());
  out->capacity = static_cast<intptr_t>(text.size() + 1);
}

osg_string *new_temporary_string(std::string_view text) {
  auto *s = static_cast<osg_string *>(std::calloc(1, sizeof(osg_string)));
  if (!s) return nullptr;
  fill_string(s, text);
  if (!s->data) {
    std::free(s);
    return nullptr;
  }
  s->length |= OSG_STRING_TEMPORARY;
  return s;
}

}  // namespace osg
