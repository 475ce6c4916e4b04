// Image decoders over bytes in memory: libpng, libjpeg-turbo and giflib for
// their formats, readers of our own for BMP (plain and run-length coded) and
// every PNM kind. Each one decodes straight into the pixel buffer it gives,
// allocated once the header is checked against the pixel limit; a file that
// is cut, inconsistent, or that a library had to mend (its warnings) is
// refused. Nothing here touches FLTK, so the fuzzers drive it directly.
#include "decoders.h"

#include <climits>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string_view>
#include <utility>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

namespace osg {
namespace {

bool starts_with(const unsigned char *bytes, size_t size, std::string_view magic) {
  return size >= magic.size() && std::memcmp(bytes, magic.data(), magic.size()) == 0;
}

bool within_limit(long long w, long long h, long long max_pixels) { return w > 0 && h > 0 && w * h <= max_pixels; }

// The memory a decoder may take for its own work on an image of w x h pixels.
long long work_bound(long long w, long long h) { return kDecoderBytesPerPixel * w * h + kDecoderConstantBytes; }

// The pixel buffer, left uninitialised: a decoder writes every byte or fails.
bool allocate(DecodedImage *out, long long w, long long h, int d) {
  out->w = static_cast<int>(w);
  out->h = static_cast<int>(h);
  out->d = d;
  out->pixels.reset(new (std::nothrow) unsigned char[out->size()]);
  return out->pixels != nullptr;
}

uint32_t le16_at(const unsigned char *b, size_t at) { return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8; }
uint32_t le32_at(const unsigned char *b, size_t at) { return le16_at(b, at) | le16_at(b, at + 2) << 16; }

// ---- PNM, as FLTK's reader gives a sound file: samples of the text kinds
// (P2, P3) scaled to 0-255 by maxval, binary bytes (P5, P6) taken as they are
// below maxval 256 and scaled from two bytes above; bitmaps (P1, P4) give
// grey 0 for a set bit and 255 for a clear one. A cut file, and a sample
// above maxval, are refused.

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

unsigned char scaled(long long v, long long maxval) { return static_cast<unsigned char>(v * 255 / maxval); }

bool is_pnm(const unsigned char *b, size_t n) { return n >= 2 && b[0] == 'P' && b[1] >= '1' && b[1] <= '6'; }

bool decode_pnm(const unsigned char *bytes, size_t size, long long max_pixels, DecodedImage *out) {
  const int kind = bytes[1] - '0';
  const bool bitmap = kind == 1 || kind == 4;
  const bool binary = kind >= 4;
  PnmReader r(bytes, size);
  long long w = 0, h = 0, maxval = 1;
  if (!r.number(&w) || !r.number(&h) || !within_limit(w, h, max_pixels)) return false;
  if (!bitmap && (!r.number(&maxval) || maxval < 1 || maxval > 65535)) return false;
  if (binary && !r.end_of_header()) return false;
  const int d = (kind == 3 || kind == 6) ? 3 : 1;
  const size_t samples = static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(d);
  if (kind == 4) {
    const size_t row = (static_cast<size_t>(w) + 7) / 8;
    if (r.left() / row < static_cast<size_t>(h) || !allocate(out, w, h, d)) return false;
    for (size_t y = 0; y < static_cast<size_t>(h); ++y)
      for (size_t x = 0; x < static_cast<size_t>(w); ++x) {
        const unsigned char byte = r.data()[y * row + x / 8];
        out->pixels[y * static_cast<size_t>(w) + x] = (byte & (0x80 >> (x % 8))) ? 0 : 255;
      }
    return true;
  }
  if (binary) {
    const size_t width = maxval < 256 ? 1 : 2;
    if (r.left() / width < samples || !allocate(out, w, h, d)) return false;
    const unsigned char *s = r.data();
    for (size_t i = 0; i < samples; ++i) {
      const long long v = width == 1 ? s[i] : (s[2 * i] << 8) | s[2 * i + 1];
      if (v > maxval) return false;
      out->pixels[i] = width == 1 ? s[i] : scaled(v, maxval);
    }
    return true;
  }
  // The text kinds: every sample takes at least one byte.
  if (r.left() < samples || !allocate(out, w, h, d)) return false;
  for (size_t i = 0; i < samples; ++i) {
    if (kind == 1) {
      int b = 0;
      if (!r.bit(&b)) return false;
      out->pixels[i] = b ? 0 : 255;
    } else {
      long long v = 0;
      if (!r.number(&v) || v > maxval) return false;
      out->pixels[i] = scaled(v, maxval);
    }
  }
  return true;
}

// ---- BMP, as FLTK's reader gives a sound file: RGB, or RGBA for 32 bits
// per pixel (the fourth byte as alpha); palette colours for 1, 4 and 8 bits;
// 16 bits as 5:6:5 when the first colour mask is 0xF800, else 5:5:5. Rows
// bottom up unless the height is negative. A file whose rows are not all
// there, or whose pixels name a colour past its palette, is refused.

struct BmpHeader {
  long long w = 0, h = 0;
  bool top_down = false;
  unsigned bits = 0;
  uint32_t compression = 0;
  uint32_t colours = 0;        // palette entries
  size_t palette = 0;          // offset of the palette
  size_t entry = 4;            // bytes per palette entry (3 in the old header)
  size_t data = 0;             // offset of the pixels
};

bool bmp_header(const unsigned char *b, size_t n, long long max_pixels, BmpHeader *hd) {
  if (n < 26) return false;
  const uint32_t info = le32_at(b, 14);
  if (info < 12 || info > n - 14) return false;
  uint32_t used = 0;
  if (info < 40) {  // the old (OS/2) header
    hd->w = le16_at(b, 18);
    hd->h = le16_at(b, 20);
    hd->bits = le16_at(b, 24);
    hd->entry = 3;
  } else {
    hd->w = static_cast<int32_t>(le32_at(b, 18));
    const long long h = static_cast<int32_t>(le32_at(b, 22));
    hd->top_down = h < 0;
    hd->h = h < 0 ? -h : h;
    hd->bits = le16_at(b, 28);
    hd->compression = le32_at(b, 30);
    used = le32_at(b, 46);
  }
  if (!within_limit(hd->w, hd->h, max_pixels)) return false;
  const unsigned bits = hd->bits;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  hd->colours = used ? used : (bits <= 8 ? 1u << bits : 0);
  if (hd->colours > 256 || (bits <= 8 && hd->colours > (1u << bits))) return false;
  hd->palette = 14 + static_cast<size_t>(info);
  const size_t after = hd->palette + hd->entry * hd->colours + (bits == 16 ? 4 : 0);
  if (after > n) return false;
  const uint32_t offset = le32_at(b, 10);
  hd->data = offset ? offset : after;
  return hd->data <= n;
}

// One palette colour as RGB.
void put_colour(const unsigned char *b, const BmpHeader &hd, unsigned index, unsigned char *px) {
  const unsigned char *c = b + hd.palette + hd.entry * index;
  px[0] = c[2];
  px[1] = c[1];
  px[2] = c[0];
}

bool decode_bmp_plain(const unsigned char *b, size_t n, const BmpHeader &hd, DecodedImage *out) {
  const bool fields = hd.compression == 3 && (hd.bits == 16 || hd.bits == 32);
  if (hd.compression != 0 && !fields) return false;
  const size_t w = static_cast<size_t>(hd.w), h = static_cast<size_t>(hd.h);
  const size_t used = (w * hd.bits + 7) / 8, stride = (w * hd.bits + 31) / 32 * 4;
  if (n - hd.data < used || (n - hd.data - used) / stride < h - 1) return false;
  const int d = hd.bits == 32 ? 4 : 3;
  if (!allocate(out, hd.w, hd.h, d)) return false;
  const bool five_six_five = hd.bits == 16 && le32_at(b, hd.palette + hd.entry * hd.colours) == 0xF800;
  for (size_t row = 0; row < h; ++row) {
    const unsigned char *s = b + hd.data + row * stride;
    unsigned char *px = out->pixels.get() + (hd.top_down ? row : h - 1 - row) * w * static_cast<size_t>(d);
    for (size_t x = 0; x < w; ++x, px += d) {
      if (hd.bits <= 8) {
        const unsigned per_byte = 8 / hd.bits, shift = 8 - hd.bits * (1 + x % per_byte);
        const unsigned index = (s[x / per_byte] >> shift) & ((1u << hd.bits) - 1);
        if (index >= hd.colours) return false;
        put_colour(b, hd, index, px);
      } else if (hd.bits == 16) {
        const unsigned lo = s[2 * x], hi = s[2 * x + 1];
        px[2] = static_cast<unsigned char>((lo << 3) & 0xf8);
        if (five_six_five) {
          px[1] = static_cast<unsigned char>(((hi << 5) & 0xe0) | ((lo >> 3) & 0x1c));
          px[0] = static_cast<unsigned char>(hi & 0xf8);
        } else {
          px[1] = static_cast<unsigned char>(((hi << 6) & 0xc0) | ((lo >> 2) & 0x38));
          px[0] = static_cast<unsigned char>((hi << 1) & 0xf8);
        }
      } else {
        const unsigned char *p = s + x * (hd.bits / 8);
        px[0] = p[2];
        px[1] = p[1];
        px[2] = p[0];
        if (d == 4) px[3] = p[3];
      }
    }
  }
  return true;
}

// Run-length coded (8 bits, and 4 bits per pixel): pixels the codes skip
// stay black; a code past a row's end is dropped; a file that ends before its
// end-of-bitmap code is refused, and so is a colour past the palette.
bool decode_bmp_rle(const unsigned char *b, size_t n, const BmpHeader &hd, DecodedImage *out) {
  if (hd.data >= n || hd.top_down || !allocate(out, hd.w, hd.h, 3)) return false;
  const long long w = hd.w, h = hd.h;
  std::memset(out->pixels.get(), 0, out->size());
  long long x = 0, y = 0;  // y from the bottom row
  bool bad = false;
  auto put = [&](unsigned index) {
    if (x < w && y < h) {
      if (index >= hd.colours) bad = true;
      else put_colour(b, hd, index, &out->pixels[(static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3]);
    }
    ++x;
  };
  const bool four = hd.bits == 4;
  size_t p = hd.data;
  while (p + 1 < n && !bad) {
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
    if (y >= h) return !bad;
  }
  return false;
}

bool is_bmp(const unsigned char *b, size_t n) { return starts_with(b, n, "BM"); }

bool decode_bmp(const unsigned char *b, size_t n, long long max_pixels, DecodedImage *out) {
  BmpHeader hd;
  if (!bmp_header(b, n, max_pixels, &hd)) return false;
  if ((hd.compression == 1 && hd.bits == 8) || (hd.compression == 2 && hd.bits == 4)) return decode_bmp_rle(b, n, hd, out);
  return decode_bmp_plain(b, n, hd, out);
}

// ---- PNG through libpng, as FLTK's reader gives it: grey, grey and alpha,
// RGB or RGBA at 8 bits per channel (palettes and low depths expanded, 16
// bits stripped, tRNS as alpha). Every libpng warning refuses the file (a
// CRC error, a short or overlong IDAT), and so does a pixel that names an
// entry past the palette (palettes are expanded here, after that check).

struct ByteSource {
  const unsigned char *p;
  size_t left;
  bool warned = false;
};

bool is_png(const unsigned char *b, size_t n) { return starts_with(b, n, "\x89PNG\r\n\x1a\n"); }

void png_read_bytes(png_structp png, png_bytep to, size_t n) {
  auto *s = static_cast<ByteSource *>(png_get_io_ptr(png));
  if (n > s->left) png_error(png, "cut");
  std::memcpy(to, s->p, n);
  s->p += n;
  s->left -= n;
}

[[noreturn]] void png_fail(png_structp png, png_const_charp) { std::longjmp(png_jmpbuf(png), 1); }
void png_warn(png_structp png, png_const_charp) { static_cast<ByteSource *>(png_get_error_ptr(png))->warned = true; }

// Palette numbers (one byte per pixel) to RGB, or RGBA with tRNS.
bool expand_palette(png_structp png, png_infop info, const unsigned char *indices, DecodedImage *out) {
  png_colorp palette = nullptr;
  int colours = 0;
  if (png_get_PLTE(png, info, &palette, &colours) != PNG_INFO_PLTE) return false;
  png_bytep alpha = nullptr;
  int alphas = 0;
  png_get_tRNS(png, info, &alpha, &alphas, nullptr);
  const size_t n = static_cast<size_t>(out->w) * static_cast<size_t>(out->h);
  unsigned char *px = out->pixels.get();
  for (size_t i = 0; i < n; ++i) {
    const unsigned index = indices[i];
    if (index >= static_cast<unsigned>(colours)) return false;
    *px++ = palette[index].red;
    *px++ = palette[index].green;
    *px++ = palette[index].blue;
    if (out->d == 4) *px++ = static_cast<int>(index) < alphas ? alpha[index] : 255;
  }
  return true;
}

// Between libpng's setjmp and its longjmp: nothing here has a destructor.
bool png_body(png_structp png, png_infop info, long long max_pixels, DecodedImage *out,
              std::unique_ptr<unsigned char[]> *indices) {
  const png_uint_32 side = static_cast<png_uint_32>(max_pixels < 0x7fffffff ? max_pixels : 0x7fffffff);
  png_set_user_limits(png, side, side);
  png_set_chunk_cache_max(png, 128);
  png_set_chunk_malloc_max(png, static_cast<png_alloc_size_t>(kDecoderConstantBytes));
  png_set_benign_errors(png, 0);
  // Metadata never shown: skipped unread, so that it takes no memory.
  static const png_byte kSkipped[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0eXIf";
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkipped, 6);
  png_read_info(png, info);
  const long long w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  if (!within_limit(w, h, max_pixels)) return false;
  const int type = png_get_color_type(png, info), depth = png_get_bit_depth(png, info);
  // libpng keeps two rows of up to 8 bytes per pixel.
  if (16 * w > work_bound(w, h)) return false;
  int channels = (type & PNG_COLOR_MASK_COLOR) ? 3 : 1;
  int transparent = 0;
  png_get_tRNS(png, info, nullptr, &transparent, nullptr);
  if ((type & PNG_COLOR_MASK_ALPHA) || transparent != 0) ++channels;
  const bool palette = type == PNG_COLOR_TYPE_PALETTE;
  if (depth < 8) png_set_packing(png);
  if (!palette) {
    if (depth < 8) png_set_expand(png);
    if (depth == 16) png_set_strip_16(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  }
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const size_t stride = static_cast<size_t>(w) * static_cast<size_t>(palette ? 1 : channels);
  if (png_get_channels(png, info) != (palette ? 1 : channels) || png_get_rowbytes(png, info) != stride) return false;
  if (!allocate(out, w, h, channels)) return false;
  if (palette) {
    indices->reset(new (std::nothrow) unsigned char[stride * static_cast<size_t>(h)]);
    if (!*indices) return false;
  }
  unsigned char *rows = palette ? indices->get() : out->pixels.get();
  for (int pass = 0; pass < passes; ++pass)
    for (long long y = 0; y < h; ++y) png_read_row(png, rows + static_cast<size_t>(y) * stride, nullptr);
  png_read_end(png, nullptr);
  return !palette || expand_palette(png, info, rows, out);
}

bool decode_png(const unsigned char *b, size_t n, long long max_pixels, DecodedImage *out) {
  ByteSource source{b, n};
  std::unique_ptr<unsigned char[]> indices;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, png_fail, png_warn);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  bool ok = false;
  if (info) {
    png_set_read_fn(png, &source, png_read_bytes);
    if (setjmp(png_jmpbuf(png)) == 0) ok = png_body(png, info, max_pixels, out, &indices);
  }
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  return ok && !source.warned;
}

// ---- JPEG through libjpeg-turbo, as FLTK's reader gives it: RGB whatever
// the file's colour space (grey too), libjpeg's default DCT and upsampling.
// Any warning (corrupt data, a premature end) refuses the file; so does a
// progressive file of more than kMaxJpegScans scans (each one a pass over
// the whole image).

constexpr int kMaxJpegScans = 500;

struct JpegErrors {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  bool warned = false;
};

bool is_jpeg(const unsigned char *b, size_t n) { return starts_with(b, n, "\xff\xd8\xff"); }

[[noreturn]] void jpeg_fail(j_common_ptr c) { std::longjmp(reinterpret_cast<JpegErrors *>(c->err)->jump, 1); }
void jpeg_message(j_common_ptr c, int level) {
  if (level < 0) reinterpret_cast<JpegErrors *>(c->err)->warned = true;
}
void jpeg_silent(j_common_ptr) {}
void jpeg_progress(j_common_ptr c) {
  if (reinterpret_cast<j_decompress_ptr>(c)->input_scan_number > kMaxJpegScans) jpeg_fail(c);
}

// Between libjpeg's setjmp and its longjmp: nothing here has a destructor.
bool jpeg_body(jpeg_decompress_struct *c, long long max_pixels, DecodedImage *out) {
  if (jpeg_read_header(c, TRUE) != JPEG_HEADER_OK) return false;
  c->quantize_colors = FALSE;
  c->out_color_space = JCS_RGB;
  jpeg_calc_output_dimensions(c);
  const long long w = c->output_width, h = c->output_height;
  if (!within_limit(w, h, max_pixels) || c->output_components != 3) return false;
  c->mem->max_memory_to_use = static_cast<long>(work_bound(w, h));
  if (!allocate(out, w, h, 3)) return false;
  jpeg_start_decompress(c);
  const size_t stride = static_cast<size_t>(w) * 3;
  while (c->output_scanline < c->output_height) {
    JSAMPROW row = out->pixels.get() + static_cast<size_t>(c->output_scanline) * stride;
    if (jpeg_read_scanlines(c, &row, 1) != 1) return false;
  }
  jpeg_finish_decompress(c);
  return true;
}

bool decode_jpeg(const unsigned char *b, size_t n, long long max_pixels, DecodedImage *out) {
  if (n > ULONG_MAX) return false;
  jpeg_decompress_struct c = {};
  JpegErrors errors;
  jpeg_progress_mgr progress{};
  c.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = jpeg_fail;
  errors.pub.emit_message = jpeg_message;
  errors.pub.output_message = jpeg_silent;
  bool ok = false;
  if (setjmp(errors.jump) == 0) {
    jpeg_create_decompress(&c);
    progress.progress_monitor = jpeg_progress;
    c.progress = &progress;
    c.mem->max_memory_to_use = static_cast<long>(kDecoderConstantBytes);
    jpeg_mem_src(&c, b, static_cast<unsigned long>(n));
    ok = jpeg_body(&c, max_pixels, out);
  }
  jpeg_destroy_decompress(&c);
  return ok && !errors.warned;
}

// ---- GIF through giflib, as FLTK's reader gives it: the first image at its
// own size, its colours and the transparent entry of a graphic control
// extension before it. The file is read to its trailer: a cut file, or one
// whose pixels name a colour past the colour table, is refused.

bool is_gif(const unsigned char *b, size_t n) { return starts_with(b, n, "GIF87a") || starts_with(b, n, "GIF89a"); }

int gif_read_bytes(GifFileType *g, GifByteType *to, int n) {
  auto *s = static_cast<ByteSource *>(g->UserData);
  const size_t k = n < 0 ? 0 : static_cast<size_t>(n) < s->left ? static_cast<size_t>(n) : s->left;
  std::memcpy(to, s->p, k);
  s->p += k;
  s->left -= k;
  return static_cast<int>(k);
}

bool gif_first_image(GifFileType *g, long long max_pixels, DecodedImage *out) {
  const GifImageDesc &desc = g->Image;
  const ColorMapObject *map = desc.ColorMap ? desc.ColorMap : g->SColorMap;
  if (!map || map->ColorCount < 1 || map->ColorCount > 256) return false;
  if (!within_limit(desc.Width, desc.Height, max_pixels) || !allocate(out, desc.Width, desc.Height, 1)) return false;
  out->indexed = true;
  out->colours = map->ColorCount;
  for (int i = 0; i < map->ColorCount; ++i) {
    out->palette[i][0] = map->Colors[i].Red;
    out->palette[i][1] = map->Colors[i].Green;
    out->palette[i][2] = map->Colors[i].Blue;
  }
  // Interlaced rows come in four passes: every 8th from 0, every 8th from 4,
  // every 4th from 2, every 2nd from 1.
  static const int kFirst[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
  const size_t w = static_cast<size_t>(desc.Width);
  for (int pass = desc.Interlace ? 0 : 3; pass < 4; ++pass)
    for (int y = desc.Interlace ? kFirst[pass] : 0; y < desc.Height; y += desc.Interlace ? kStep[pass] : 1)
      if (DGifGetLine(g, out->pixels.get() + static_cast<size_t>(y) * w, desc.Width) == GIF_ERROR) return false;
  for (size_t i = 0; i < out->size(); ++i)
    if (out->pixels[i] >= out->colours) return false;
  return true;
}

bool gif_body(GifFileType *g, long long max_pixels, DecodedImage *out) {
  bool first = true;
  // As FLTK's reader: the entry of the last graphic control extension before
  // the image, transparent if any of them said so.
  int transparent = 0;
  bool any_transparent = false;
  for (;;) {
    GifRecordType record;
    if (DGifGetRecordType(g, &record) == GIF_ERROR) return false;
    if (record == TERMINATE_RECORD_TYPE) return !first;
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType *block = nullptr;
      if (DGifGetExtension(g, &code, &block) == GIF_ERROR) return false;
      if (first && code == GRAPHICS_EXT_FUNC_CODE && block && block[0] == 4) {
        transparent = block[4];
        any_transparent = any_transparent || (block[1] & 1);
      }
      while (block)
        if (DGifGetExtensionNext(g, &block) == GIF_ERROR) return false;
    } else if (record == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(g) == GIF_ERROR) return false;
      if (first) {
        if (!gif_first_image(g, max_pixels, out)) return false;
        out->transparent = any_transparent ? transparent : -1;
        first = false;
      } else {  // later frames: their data is walked, not decoded
        int size = 0;
        GifByteType *block = nullptr;
        if (DGifGetCode(g, &size, &block) == GIF_ERROR) return false;
        while (block)
          if (DGifGetCodeNext(g, &block) == GIF_ERROR) return false;
      }
    } else {
      return false;
    }
  }
}

bool decode_gif(const unsigned char *b, size_t n, long long max_pixels, DecodedImage *out) {
  ByteSource source{b, n};
  int error = 0;
  GifFileType *g = DGifOpen(&source, gif_read_bytes, &error);
  if (!g) return false;
  const bool ok = gif_body(g, max_pixels, out);
  DGifCloseFile(g, &error);
  if (ok && out->transparent >= out->colours) out->transparent = -1;
  return ok;
}

// ---- XBM: C text, its size in two defines, its bytes in an array.

class XbmReader {
 public:
  XbmReader(const unsigned char *bytes, size_t size) : text_(reinterpret_cast<const char *>(bytes), size) {}

  // The number of the "#define NAME VALUE" line whose NAME ends with suffix.
  bool define(std::string_view suffix, long long *value) const {
    for (size_t at = text_.find("#define"); at != std::string_view::npos; at = text_.find("#define", at + 1)) {
      size_t p = at + 7;
      skip_blanks(&p);
      const size_t name = p;
      while (p < text_.size() && !is_blank(text_[p]) && text_[p] != '\n') ++p;
      const std::string_view id = text_.substr(name, p - name);
      if (id.size() < suffix.size() || id.substr(id.size() - suffix.size()) != suffix) continue;
      skip_blanks(&p);
      long long v = 0;
      const size_t digits = p;
      while (p < text_.size() && text_[p] >= '0' && text_[p] <= '9' && v <= INT_MAX) v = v * 10 + (text_[p++] - '0');
      if (p == digits || v > INT_MAX) return false;
      *value = v;
      return true;
    }
    return false;
  }

  // The byte values between the first "{" and the "}" after it, comma
  // separated: exactly n of them, each "0x" and one or two hexadecimal digits.
  bool values(size_t n, unsigned char *out) const {
    size_t p = text_.find('{');
    if (p == std::string_view::npos) return false;
    ++p;
    for (size_t i = 0;; ++i) {
      skip_space(&p);
      if (p < text_.size() && text_[p] == '}') return i == n;
      if (i == n || (text_.substr(p, 2) != "0x" && text_.substr(p, 2) != "0X")) return false;
      p += 2;
      unsigned v = 0;
      size_t digits = 0;
      for (; p < text_.size() && hex(text_[p]) >= 0; ++p, ++digits) v = v * 16 + static_cast<unsigned>(hex(text_[p]));
      if (digits == 0 || digits > 2) return false;
      out[i] = static_cast<unsigned char>(v);
      skip_space(&p);
      if (p < text_.size() && text_[p] == ',') ++p;
      else if (p >= text_.size() || text_[p] != '}') return false;
    }
  }

 private:
  static bool is_blank(char c) { return c == ' ' || c == '\t'; }
  static int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  void skip_blanks(size_t *p) const {
    while (*p < text_.size() && is_blank(text_[*p])) ++*p;
  }
  void skip_space(size_t *p) const {
    while (*p < text_.size() && (is_blank(text_[*p]) || text_[*p] == '\n' || text_[*p] == '\r')) ++*p;
  }
  std::string_view text_;
};

// ---- The formats, by their first bytes.

struct Format {
  bool (*claims)(const unsigned char *, size_t);
  bool (*decode)(const unsigned char *, size_t, long long, DecodedImage *);
};

const Format kFormats[] = {
    {is_png, decode_png}, {is_jpeg, decode_jpeg}, {is_gif, decode_gif}, {is_bmp, decode_bmp}, {is_pnm, decode_pnm},
};

const Format *format_of(const unsigned char *b, size_t n) {
  for (const Format &f : kFormats)
    if (f.claims(b, n)) return &f;
  return nullptr;
}

}  // namespace

bool claims_image(const unsigned char *b, size_t n) { return format_of(b, n) != nullptr; }

bool claims_bitmap(const unsigned char *b, size_t n) { return starts_with(b, n, "#define"); }

bool decode_bitmap(const unsigned char *bytes, size_t size, int *w, int *h, std::unique_ptr<unsigned char[]> *bits,
                   long long max_pixels) {
  bits->reset();
  if (!claims_bitmap(bytes, size)) return false;
  const XbmReader r(bytes, size);
  long long width = 0, height = 0;
  if (!r.define("_width", &width) || !r.define("_height", &height) || !within_limit(width, height, max_pixels))
    return false;
  const size_t n = (static_cast<size_t>(width) + 7) / 8 * static_cast<size_t>(height);
  // Each value takes at least four bytes of the file ("0x0,").
  if (n > size / 4) return false;
  std::unique_ptr<unsigned char[]> out(new (std::nothrow) unsigned char[n]);
  if (!out || !r.values(n, out.get())) return false;
  *w = static_cast<int>(width);
  *h = static_cast<int>(height);
  *bits = std::move(out);
  return true;
}

bool decode_image(const unsigned char *bytes, size_t size, DecodedImage *out, long long max_pixels) {
  *out = DecodedImage();
  const Format *format = format_of(bytes, size);
  bool ok = false;
  try {
    ok = format && format->decode(bytes, size, max_pixels, out);
  } catch (const std::exception &) {  // out of memory
    ok = false;
  }
  if (!ok) *out = DecodedImage();
  return ok;
}

}  // namespace osg
