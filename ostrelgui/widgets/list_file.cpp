/*
 * Splits bytes held in memory into lines by moving a view forward without copying, and appends
 * items to a string for writing.
 */
#include "list_file.h"

#include <algorithm>
#include <cstring>

namespace osg {

namespace {

const char *find_byte(const char *begin, const char *end, char byte) {
  const void *p = std::memchr(begin, byte, static_cast<size_t>(end - begin));
  return p ? static_cast<const char *>(p) : end;
}

}  // namespace

bool LineReader::next(std::string_view *line) {
  if (rest_.empty()) return false;
  const char *begin = rest_.data();
  const char *end = begin + rest_.size();
  // A position equal to end means no such byte is left; it is never below begin, so bytes without
  // a CR are searched for one only once.
  if (!next_cr_ || next_cr_ < begin) next_cr_ = find_byte(begin, end, '\r');
  if (!next_lf_ || next_lf_ < begin) next_lf_ = find_byte(begin, end, '\n');
  const char *p = std::min(next_cr_, next_lf_);
  *line = std::string_view(begin, static_cast<size_t>(p - begin));
  if (p != end) {
    // For "a\r\nb", p goes from offset 1 to 3, so no empty line appears between a and b.
    if (*p == '\r' && p + 1 != end && p[1] == '\n') ++p;  // CR LF is one line end
    ++p;
  }
  rest_ = std::string_view(p, static_cast<size_t>(end - p));
  return true;
}

std::string_view without_byte_order_mark(std::string_view bytes) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (bytes.substr(0, kMark.size()) == kMark) bytes.remove_prefix(kMark.size());
  return bytes;
}

// Without a NUL, find gives npos and substr keeps the whole line.
std::string_view item_of_line(std::string_view line) { return line.substr(0, line.find('\0')); }

void append_line(std::string *out, std::string_view item) {
  out->append(item.data(), item.size());
  out->append("\r\n", 2);
}

}  // namespace osg
