#include "utf8_text.h"

#include <FL/fl_utf8.h>

namespace osg {

std::optional<std::string> valid_utf8(std::string_view bytes, bool *transcoded) {
  *transcoded = false;
  if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
  std::string out;
  out.reserve(bytes.size());
  const char *p = bytes.data();
  const char *end = p + bytes.size();
  while (p < end) {
    if (static_cast<unsigned char>(*p) < 0x80) {
      const char *ascii = p;
      while (p < end && static_cast<unsigned char>(*p) < 0x80) ++p;
      out.append(ascii, static_cast<size_t>(p - ascii));
      continue;
    }
    int len = 1;
    unsigned ucs = fl_utf8decode(p, end, &len);
    // FLTK's decoder takes an encoded surrogate (ED A0 80 ...) as a
    // character; UTF-8 has none, so its lead byte is read alone, as any
    // byte that starts no sequence.
    if (ucs >= 0xD800 && ucs <= 0xDFFF) ucs = fl_utf8decode(p, p + 1, &len);
    if (len > 1) {  // a whole UTF-8 sequence
      out.append(p, static_cast<size_t>(len));
      p += len;
      continue;
    }
    char encoded[4];
    out.append(encoded, static_cast<size_t>(fl_utf8encode(ucs, encoded)));
    *transcoded = true;
    ++p;
  }
  return out;
}

}  // namespace osg
