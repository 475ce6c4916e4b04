// The list-file reader: lines never hold CR or LF, and writing them back
// reads the same lines; the items they give hold no NUL and start the line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "list_file.h"

// Splits the input into lines, checks them, then joins them with append_line and splits the result
// again to compare. The lines are views rather than copies, so the bytes passed in must outlive
// the returned vector.
static std::vector<std::string_view> lines_of(std::string_view bytes) {
  std::vector<std::string_view> lines;
  osg::LineReader reader(bytes);
  std::string_view line;
  while (reader.next(&line)) lines.push_back(line);
  return lines;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char *>(data), size);
  const auto lines = lines_of(bytes);
  size_t total = 0;
  for (std::string_view l : lines) {
    if (l.find_first_of("\r\n") != std::string_view::npos) abort();
    if (l.data() < bytes.data() || l.data() + l.size() > bytes.data() + bytes.size()) abort();
    total += l.size();
  }
  if (total > size || lines.size() > size) abort();
  for (std::string_view l : lines_of(osg::without_byte_order_mark(bytes))) {
    const std::string_view item = osg::item_of_line(l);
    if (item.find('\0') != std::string_view::npos || l.substr(0, item.size()) != item) abort();
    if (item.size() < l.size() && l[item.size()] != '\0') abort();
  }
  std::string written;
  for (std::string_view l : lines) osg::append_line(&written, l);
  const auto again = lines_of(written);
  if (again.size() != lines.size()) abort();
  for (size_t i = 0; i < lines.size(); ++i)
    if (again[i] != lines[i]) abort();
  return 0;
}
