#include "list_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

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
  if (!next_cr_ || next_cr_ < begin) next_cr_ = find_byte(begin, end, '\r');
  if (!next_lf_ || next_lf_ < begin) next_lf_ = find_byte(begin, end, '\n');
  const char *p = std::min(next_cr_, next_lf_);
  *line = std::string_view(begin, static_cast<size_t>(p - begin));
  if (p != end) {
    if (*p == '\r' && p + 1 != end && p[1] == '\n') ++p;  // CR LF is one line end
    ++p;
  }
  rest_ = std::string_view(p, static_cast<size_t>(end - p));
  return true;
}

void append_line(std::string *out, std::string_view item) {
  out->append(item.data(), item.size());
  out->append("\r\n", 2);
}

namespace {

struct FileCloser {
  void operator()(std::FILE *f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

bool read_file(const char *path, std::string *bytes) {
  bytes->clear();
  File f(std::fopen(path, "rb"));
  if (!f) return false;
  // One growing buffer, no limit on the length of a line. A regular file is
  // read in one go; others (and a file that grows meanwhile) block by block.
  constexpr size_t kBlock = size_t{1} << 20;
  struct stat info {};
  try {
    if (fstat(fileno(f.get()), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
      bytes->resize(static_cast<size_t>(info.st_size) + 1);  // + 1: the end shows at once
    size_t used = 0;
    for (;;) {
      if (used == bytes->size()) bytes->resize(std::max(bytes->size() * 2, kBlock));
      const size_t got = std::fread(&(*bytes)[used], 1, bytes->size() - used, f.get());
      if (got == 0) break;
      used += got;
    }
    const bool ok = !std::ferror(f.get());  // a directory opens but does not read
    bytes->resize(ok ? used : 0);
    return ok;
  } catch (const std::exception &) {  // too large for memory: nothing crosses the interface
    bytes->clear();
    return false;
  }
}

bool write_file(const char *path, std::string_view bytes) {
  File f(std::fopen(path, "wb"));
  if (!f) return false;
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f.get());  // errors not reported
  return true;
}

}  // namespace osg
