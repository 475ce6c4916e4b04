// Image decoding from bytes in memory, without FLTK: BMP, GIF, PNG, JPEG,
// PNM (P1 to P6), PSD, HDR and PIC. Internal to the library.
#pragma once

#include <cstddef>
#include <vector>

namespace osg {

// Images of more pixels are refused before any pixel memory is taken:
// 2^26 (8192 x 8192) pixels, at most 256 MiB once decoded.
constexpr long long kMaxImagePixels = 1LL << 26;

struct DecodedImage {
  int w = 0, h = 0;
  int d = 0;             // bytes per pixel: 1 grey, 2 grey + alpha, 3 RGB, 4 RGBA
  bool indexed = false;  // colours from a palette (GIF): RGBA, alpha 0 or 255
  std::vector<unsigned char> pixels;  // w * h * d bytes, rows top to bottom
};

// True when the first bytes of a file announce a format decoded here.
bool claims_image(const unsigned char *header, size_t size);

// Decodes a whole file held in memory. False, with *out emptied, for bytes
// that are not a complete image of a format claimed here, or that declare
// more than max_pixels pixels (the library's limit; the fuzzer's is lower).
bool decode_image(const unsigned char *bytes, size_t size, DecodedImage *out, long long max_pixels = kMaxImagePixels);

}  // namespace osg
