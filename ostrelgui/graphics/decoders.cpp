// Image decoders over bytes in memory: stb_image for the compressed and
// palette formats, readers of our own for every PNM kind (stb reads only two
// of them) and for run-length coded BMP (which stb does not read). Nothing here touches FLTK, so the fuzzers drive it directly.
#include "decoders.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string_view>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_ONLY_PSD
#define STBI_ONLY_HDR
#define STBI_ONLY_PIC
#include <stb_image.h>

namespace osg {
namespace {

bool starts_with(const unsigned char *bytes, size_t size, std::string_view magic) {
  return size >= magic.size() && std::memcmp(bytes, magic.data(), magic.size()) == 0;
}

bool is_gif(const unsigned char *b, size_t n) { return starts_with(b, n, "GIF87a") || starts_with(b, n, "GIF89a"); }

bool is_pnm(const unsigned char *b, size_t n) { return n >= 2 && b[0] == 'P' && b[1] >= '1' && b[1] <= '6'; }

bool within_limit(long long w, long long h, long long max_pixels) { return w > 0 && h > 0 && w * h <= max_pixels; }

// ---- PNM, as FLTK's reader gives a sound file: samples of the text kinds
// (P2, P3) scaled to 0-255 by maxval, binary bytes (P5, P6) taken as they are
// below maxval 256 and scaled from two bytes above; bitmaps (P1, P4) give
// grey 0 for a set bit and 255 for a clear one. A cut file is refused.

class PnmReader {
 public:
  PnmReader(const unsigned char *bytes, size_t size) : p_(bytes + 2), end_(bytes + size) {}

  // Skips blanks and comments (from '#' to the end of the line).
  void skip_space() {
    while (p_ < end_) {
      if (*p_ == '#') {
        while (p_ < end_ && *p_ != '\n' && *p_ != '\r') ++p_;
      } else if (is_space(*p_)) {
        ++p_;
      } else {
        return;
      }
    }
  }

  // A decimal number after blanks; false when there is none or it is too large.
  bool number(long long *value) {
    skip_space();
    if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
    long long v = 0;
    while (p_ < end_ && *p_ >= '0' && *p_ <= '9') {
      v = v * 10 + (*p_++ - '0');
      if (v > INT_MAX) return false;
    }
    *value = v;
    return true;
  }

  // The single blank that ends the header of a binary kind.
  bool end_of_header() {
    if (p_ == end_ || !is_space(*p_)) return false;
    ++p_;
    return true;
  }

  // One bitmap digit of P1 (no blank needed between digits).
  bool bit(int *value) {
    skip_space();
    if (p_ == end_ || (*p_ != '0' && *p_ != '1')) return false;
    *value = *p_++ - '0';
    return true;
  }

  const unsigned char *data() const { return p_; }
  size_t left() const { return static_cast<size_t>(end_ - p_); }

 private:
  static bool is_space(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
  const unsigned char *p_;
  const unsigned char *end_;
};

unsigned char scaled(long long v, long long maxval) {
  if (v > maxval) v = maxval;
  return static_cast<unsigned char>(v * 255 / maxval);
}

bool decode_pnm(const unsigned char *bytes, size_t size, long long max_pixels, DecodedImage *out) {
  const int kind = bytes[1] - '0';
  const bool bitmap = kind == 1 || kind == 4;
  const bool binary = kind >= 4;
  PnmReader r(bytes, size);
  long long w = 0, h = 0, maxval = 1;
  if (!r.number(&w) || !r.number(&h) || !within_limit(w, h, max_pixels)) return false;
  if (!bitmap && (!r.number(&maxval) || maxval < 1 || maxval > 65535)) return false;
  if (binary && !r.end_of_header()) return false;
  out->w = static_cast<int>(w);
  out->h = static_cast<int>(h);
  out->d = (kind == 3 || kind == 6) ? 3 : 1;
  const size_t samples = static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(out->d);
  if (kind == 4) {
    const size_t row = (static_cast<size_t>(w) + 7) / 8;
    if (r.left() / row < static_cast<size_t>(h)) return false;
    out->pixels.resize(samples);
    for (size_t y = 0; y < static_cast<size_t>(h); ++y)
      for (size_t x = 0; x < static_cast<size_t>(w); ++x) {
        const unsigned char byte = r.data()[y * row + x / 8];
        out->pixels[y * static_cast<size_t>(w) + x] = (byte & (0x80 >> (x % 8))) ? 0 : 255;
      }
    return true;
  }
  if (binary) {
    const size_t width = maxval < 256 ? 1 : 2;
    if (r.left() / width < samples) return false;
    const unsigned char *s = r.data();
    out->pixels.resize(samples);
    for (size_t i = 0; i < samples; ++i)
      out->pixels[i] = width == 1 ? s[i] : scaled((s[2 * i] << 8) | s[2 * i + 1], maxval);
    return true;
  }
  // The text kinds: grow only as samples are really there.
  for (size_t i = 0; i < samples; ++i) {
    if (kind == 1) {
      int b = 0;
      if (!r.bit(&b)) return false;
      out->pixels.push_back(b ? 0 : 255);
    } else {
      long long v = 0;
      if (!r.number(&v)) return false;
      out->pixels.push_back(scaled(v, maxval));
    }
  }
  return true;
}

// ---- Run-length coded BMP (8 and 4 bits per pixel), which stb_image does
// not read, as FLTK's reader gives a sound file: palette colours, RGB, rows
// bottom up; pixels the codes skip stay black. A code past a row's end is
// dropped; a file that ends before its end-of-bitmap code is refused.

uint32_t le32_at(const unsigned char *b, size_t at) {
  return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}

bool decode_bmp_rle(const unsigned char *b, size_t n, long long max_pixels, DecodedImage *out) {
  if (n < 54) return false;
  const uint32_t header = le32_at(b, 14), data = le32_at(b, 10);
  const int32_t w = static_cast<int32_t>(le32_at(b, 18)), h = static_cast<int32_t>(le32_at(b, 22));
  const unsigned bits = b[28] | b[29] << 8;
  const uint32_t used = le32_at(b, 46);
  const uint32_t colours = used ? used : (1u << bits);
  if (header < 40 || header > n || !within_limit(w, h, max_pixels) || colours > (1u << bits)) return false;
  if (14 + static_cast<size_t>(header) + 4 * static_cast<size_t>(colours) > n || data >= n) return false;
  const unsigned char *palette = b + 14 + header;
  out->w = w;
  out->h = h;
  out->d = 3;
  out->pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 3, 0);
  long long x = 0, y = 0;  // y from the bottom row
  auto put = [&](unsigned index) {
    if (x < w && y < h && index < colours) {
      unsigned char *px = &out->pixels[(static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3];
      px[0] = palette[4 * index + 2];
      px[1] = palette[4 * index + 1];
      px[2] = palette[4 * index];
    }
    ++x;
  };
  const bool four = bits == 4;
  size_t p = data;
  while (p + 1 < n) {
    const unsigned count = b[p], value = b[p + 1];
    p += 2;
    if (count > 0) {  // a run
      for (unsigned i = 0; i < count && x < w; ++i) put(four ? ((i & 1) ? value & 15 : value >> 4) : value);
    } else if (value == 0) {  // end of row
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      return true;
    } else if (value == 2) {  // move right and up
      if (p + 1 >= n) break;
      x += b[p];
      y += b[p + 1];
      p += 2;
    } else {  // value literal pixels, padded to two bytes
      const size_t bytes = four ? (value + 1) / 2 : value;
      if (p + bytes > n) break;
      for (unsigned i = 0; i < value; ++i) put(four ? ((i & 1) ? b[p + i / 2] & 15 : b[p + i / 2] >> 4) : b[p + i]);
      p += bytes + (bytes & 1);
    }
    if (y >= h) return true;
  }
  return false;
}

// An uncompressed BMP (plain or bit fields) whose pixel rows are all in the
// file; stb_image would take missing rows as black.
bool bmp_rows_present(const unsigned char *b, size_t n, long long max_pixels) {
  if (n < 30 || le32_at(b, 14) < 40) return true;  // an OS/2 header: stb checks what it reads
  const uint32_t compression = n >= 34 ? le32_at(b, 30) : 0;
  if (compression != 0 && compression != 3) return true;
  const long long w = static_cast<int32_t>(le32_at(b, 18)), h = static_cast<int32_t>(le32_at(b, 22));
  if (!within_limit(w, h < 0 ? -h : h, max_pixels)) return false;
  const long long bits = b[28] | b[29] << 8;
  const long long stride = (w * bits + 31) / 32 * 4;
  return stride > 0 && static_cast<long long>(le32_at(b, 10)) + stride * (h < 0 ? -h : h) <= static_cast<long long>(n);
}

bool is_bmp_rle(const unsigned char *b, size_t n) {
  if (n < 34 || b[0] != 'B' || b[1] != 'M') return false;
  const unsigned bits = b[28] | b[29] << 8;
  const uint32_t compression = le32_at(b, 30);
  return (compression == 1 && bits == 8) || (compression == 2 && bits == 4);
}

// ---- JPEG Huffman tables. stb_image 2.27 fills its table of 257 code sizes
// from a table's 16 counts without checking that they add up to at most 256,
// and writes past it otherwise: such a file is refused before stb reads it.
// The markers are walked as stb walks them (stray bytes skipped, segments by
// their length, entropy-coded data up to the next marker), and each table is
// read as stb reads it, past the end of its segment if the counts say so.

bool is_rst_or_stuffing(unsigned char m) { return m == 0x00 || (m >= 0xD0 && m <= 0xD7); }

bool jpeg_tables_fit(const unsigned char *b, size_t n) {
  auto byte = [&](size_t i) -> size_t { return i < n ? b[i] : 0; };
  size_t p = 2;
  while (p < n) {
    if (b[p] != 0xFF) {
      ++p;
      continue;
    }
    while (p < n && b[p] == 0xFF) ++p;
    if (p >= n) break;
    const unsigned char m = b[p++];
    if (m == 0x01 || m == 0xD8 || is_rst_or_stuffing(m)) continue;  // markers without a length
    if (m == 0xD9) break;                                             // end of image
    const size_t end = p + (byte(p) << 8 | byte(p + 1));
    if (m == 0xC4) {
      for (size_t q = p + 2; q < end;) {
        size_t symbols = 0;
        for (size_t i = 1; i <= 16; ++i) symbols += byte(q + i);
        if (symbols > 256) return false;
        q += 17 + symbols;
      }
    }
    p = end;
    if (m == 0xDA)  // the scan's data, up to the next marker
      while (p + 1 < n && !(b[p] == 0xFF && !is_rst_or_stuffing(b[p + 1]))) ++p;
  }
  return true;
}

// ---- PNG chunks. stb_image copies an IDAT chunk into its buffer
// of image data, which it has not allocated yet when the first IDAT is
// empty: a copy of no bytes to a null pointer, undefined behaviour. Such
// chunks hold nothing, so a copy of the file without them decodes the same.

uint32_t be32_at(const unsigned char *b, size_t at) {
  return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | uint32_t{b[at + 3]};
}

// Whether every chunk up to IEND lies within the file: stb_image allocates
// what a data chunk claims before it reads it, so a cut or forged length of
// up to 2^31 bytes would first take that much memory.
bool png_chunks_fit(const unsigned char *b, size_t n) {
  for (size_t p = 8; p + 8 <= n;) {
    const uint32_t length = be32_at(b, p);
    if (std::memcmp(b + p + 4, "IEND", 4) == 0) return true;
    if (p + 12 > n || length > n - p - 12) return false;
    p += 12 + length;
  }
  return true;
}

// The file without its empty IDAT chunks; empty when it has none.
std::vector<unsigned char> without_empty_png_data(const unsigned char *b, size_t n) {
  std::vector<unsigned char> out;
  size_t p = 8, kept = 0;  // bytes before p already copied up to kept
  while (p + 12 <= n) {
    const uint32_t length = be32_at(b, p);
    if (length == 0 && std::memcmp(b + p + 4, "IDAT", 4) == 0) {
      out.insert(out.end(), b + kept, b + p);
      kept = p + 12;
    }
    if (length > n - p - 12) break;
    p += 12 + length;
  }
  if (kept != 0) out.insert(out.end(), b + kept, b + n);
  return out;
}

// ---- The formats of stb_image, each checked against the limit from its
// header before any pixel is decoded.

bool decode_stb(const unsigned char *bytes, size_t size, long long max_pixels, DecodedImage *out) {
  std::vector<unsigned char> png;
  if (starts_with(bytes, size, "\x89PNG\r\n\x1a\n")) {
    if (!png_chunks_fit(bytes, size)) return false;
    png = without_empty_png_data(bytes, size);
  }
  if (!png.empty()) {
    bytes = png.data();
    size = png.size();
  }
  if (size > static_cast<size_t>(INT_MAX)) return false;
  const int n = static_cast<int>(size);
  if (starts_with(bytes, size, "\xff\xd8\xff") && !jpeg_tables_fit(bytes, size)) return false;
  if (starts_with(bytes, size, "BM") && !bmp_rows_present(bytes, size, max_pixels)) return false;
  int w = 0, h = 0, d = 0;
  if (!stbi_info_from_memory(bytes, n, &w, &h, &d) || !within_limit(w, h, max_pixels)) return false;
  unsigned char *pixels = stbi_load_from_memory(bytes, n, &w, &h, &d, 0);
  if (!pixels) return false;
  if (within_limit(w, h, max_pixels) && d >= 1 && d <= 4) {
    out->w = w;
    out->h = h;
    out->d = d;
    out->indexed = is_gif(bytes, size);
    out->pixels.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(d));
  }
  stbi_image_free(pixels);
  return out->d != 0;
}

}  // namespace

bool claims_image(const unsigned char *b, size_t n) {
  return starts_with(b, n, "\x89PNG\r\n\x1a\n") || starts_with(b, n, "\xff\xd8\xff") || starts_with(b, n, "BM") ||
         is_gif(b, n) || is_pnm(b, n) || starts_with(b, n, "8BPS") || starts_with(b, n, "#?RADIANCE\n") ||
         starts_with(b, n, "#?RGBE\n") || starts_with(b, n, "\x53\x80\xf6\x34");
}

bool decode_image(const unsigned char *bytes, size_t size, DecodedImage *out, long long max_pixels) {
  *out = DecodedImage();
  bool ok = false;
  if (claims_image(bytes, size)) {
    try {
      if (is_pnm(bytes, size))
        ok = decode_pnm(bytes, size, max_pixels, out);
      else if (is_bmp_rle(bytes, size))
        ok = decode_bmp_rle(bytes, size, max_pixels, out);
      else
        ok = decode_stb(bytes, size, max_pixels, out);
    } catch (const std::exception &) {  // out of memory
      ok = false;
    }
  }
  if (!ok) *out = DecodedImage();
  return ok;
}

}  // namespace osg
