// The image decoders (and the XBM one) on bytes in memory. The first byte picks the signature
// put before the rest (0: none), so that every format's decoder is reached
// however the mutations treat the first bytes. A lower pixel limit than the
// library's keeps each run short: a few bytes may declare a large picture,
// and the limit is checked the same way whatever its value.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "decoders.h"

namespace {

const char *const kSignatures[] = {"",   "\x89PNG\r\n\x1a\n", "\xff\xd8\xff", "BM", "GIF89a", "GIF87a", "P1",
                                   "P2", "P3",              "P4",           "P5", "P6",     "#define"};

// An XBM bitmap: a size within the limit and exactly its bytes, or nothing.
void check_bitmap(const std::string &bytes, long long max_pixels) {
  int w = -1, h = -1;
  std::unique_ptr<unsigned char[]> bits;
  if (!osg::decode_bitmap(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(), &w, &h, &bits,
                          max_pixels)) {
    if (bits) std::abort();
    return;
  }
  if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > max_pixels || !bits) std::abort();
  unsigned sum = 0;
  for (size_t i = 0; i < (static_cast<size_t>(w) + 7) / 8 * static_cast<size_t>(h); ++i) sum += bits[i];
  if (sum == 1u << 31) std::abort();  // reads every byte
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  const size_t pick = data[0] % (sizeof kSignatures / sizeof kSignatures[0]);
  std::string bytes = kSignatures[pick];
  bytes.append(reinterpret_cast<const char *>(data + 1), size - 1);
  constexpr long long kMaxPixels = 1 << 20;
  check_bitmap(bytes, kMaxPixels);
  osg::DecodedImage img;
  const bool ok =
      osg::decode_image(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(), &img, kMaxPixels);
  if (!ok) {
    if (img.w || img.h || img.d || img.pixels) std::abort();  // a refusal leaves nothing
    return 0;
  }
  const long long pixels = static_cast<long long>(img.w) * img.h;
  if (img.w <= 0 || img.h <= 0 || pixels > kMaxPixels || img.d < 1 || img.d > 4) std::abort();
  if (!img.pixels || (img.indexed && (img.d != 1 || img.colours < 1 || img.transparent >= img.colours))) std::abort();
  unsigned sum = 0;
  for (size_t i = 0; i < img.size(); ++i) {  // every byte is there to read, and written (MemorySanitizer, Valgrind)
    if (img.indexed && img.pixels[i] >= img.colours) std::abort();
    sum += img.pixels[i];
  }
  return static_cast<int>(sum & 0);
}
