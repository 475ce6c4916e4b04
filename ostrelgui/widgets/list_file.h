// List files: plain bytes, one item per line. Written with CR LF after every
// item; read with LF, CR LF or a lone CR as line end. No header, no encoding
// conversion; no byte-order mark written, and a leading one skipped when
// read. Internal to the library.
#pragma once

#include <string>
#include <string_view>

namespace osg {

// Walks the lines of a list file held in memory. A line ends at LF, at CR LF
// or at a CR not followed by LF (the byte after such a CR starts the next
// line); the line end is not part of the line. A last line without a line end
// is a line too; empty bytes have no line. Lines may be of any length and may
// hold any byte but CR and LF. The byte right after each line returned is
// its line end, or lies just past the bytes.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : rest_(bytes) {}

  // Sets *line to the next line (a view into the bytes); false at the end.
  bool next(std::string_view *line);

 private:
  std::string_view rest_;
  // The next CR and LF at or after the start of rest_ (the end of the bytes
  // when there is none), found once per byte, not once per line.
  const char *next_cr_ = nullptr;
  const char *next_lf_ = nullptr;
};

// The bytes of a list file without the UTF-8 byte-order mark (EF BB BF) that
// an editor may have put at its start: the mark is no part of the first item.
std::string_view without_byte_order_mark(std::string_view bytes);

// The item a line gives: its bytes up to the first NUL byte, which the item
// text (a C string for FLTK) cannot hold. Empty: the line adds no item.
std::string_view item_of_line(std::string_view line);

// Appends one item as the writer lays it out: its bytes, then CR LF.
void append_line(std::string *out, std::string_view item);

}  // namespace osg
