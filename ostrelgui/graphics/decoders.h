// Image decoding from bytes in memory, without FLTK: PNG (libpng), JPEG
// (libjpeg-turbo), GIF (giflib), and readers of our own for BMP (plain and
// run-length coded) and every PNM kind (P1 to P6). Internal to the library.
#pragma once

#include <cstddef>
#include <memory>

namespace osg {

// Images of more pixels are refused before any pixel memory is taken:
// 2^26 (8192 x 8192) pixels, at most 256 MiB once decoded.
constexpr long long kMaxImagePixels = 1LL << 26;

// Besides the pixels it gives (at most 4 bytes each), a decoder takes at most
// this much per pixel for its own work (a progressive JPEG keeps its
// coefficients, up to 6 bytes per pixel; libjpeg's own limit) and a constant.
constexpr long long kDecoderBytesPerPixel = 6;
constexpr long long kDecoderConstantBytes = 8LL << 20;

struct DecodedImage {
  int w = 0, h = 0;
  // Bytes per pixel: 1 grey, 2 grey + alpha, 3 RGB, 4 RGBA; an indexed image
  // (GIF) has 1, a palette number per pixel, all below colours.
  int d = 0;
  bool indexed = false;
  int colours = 0;                    // indexed: entries of palette
  int transparent = -1;               // indexed: the transparent entry, or -1
  unsigned char palette[256][3] = {};  // indexed: red, green, blue
  std::unique_ptr<unsigned char[]> pixels;  // w * h * d bytes, rows top to bottom

  size_t size() const { return static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(d); }
};

// True when the first bytes of a file announce a format decoded here.
bool claims_image(const unsigned char *header, size_t size);

// Decodes a whole file held in memory. False, with *out emptied, for bytes
// that are not a complete and consistent image of a format claimed here (a
// decoder's warning that it recovered from damage counts as a refusal), or
// that declare more than max_pixels pixels (the library's limit; the
// fuzzer's is lower).
bool decode_image(const unsigned char *bytes, size_t size, DecodedImage *out, long long max_pixels = kMaxImagePixels);

// True when a file's first bytes are those of an XBM bitmap ("#define"), a
// kind FLTK's shared images read before asking any handler.
bool claims_bitmap(const unsigned char *header, size_t size);

// Decodes an XBM bitmap held in memory: its "_width" and "_height" defines,
// then exactly ((width + 7) / 8) * height byte values ("0x" and hexadecimal
// digits, at most 0xff) between braces, each row from its left pixel in the
// lowest bit, as FLTK's bitmaps hold them. The bits in *bits, the size in
// *w and *h; false, with *bits empty, for a file that is cut, holds too
// many or bad values, or declares more than max_pixels pixels.
bool decode_bitmap(const unsigned char *bytes, size_t size, int *w, int *h, std::unique_ptr<unsigned char[]> *bits,
                   long long max_pixels = kMaxImagePixels);

}  // namespace osg
