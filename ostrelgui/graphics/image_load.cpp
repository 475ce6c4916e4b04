// Turns decoded pixels into FLTK images inside FLTK's shared-image cache, and
// loads through that cache only what has been checked.
#include "image_load.h"

#include <FL/Fl_Bitmap.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_Shared_Image.H>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "decoders.h"
#include "files.h"

namespace osg {
namespace {

// The decoded pixels become the RGB image's own array, without a copy.
Fl_Image *rgb_image(DecodedImage &img) {
  auto *rgb = new Fl_RGB_Image(img.pixels.get(), img.w, img.h, img.d);
  img.pixels.release();
  rgb->alloc_array = 1;
  return rgb;
}

// A palette image becomes the pixmap that FLTK's GIF reader makes of it: a
// header line, a binary colour table (a character, then red, green, blue, for
// each colour used), then one character per pixel, from '!' on ('!' - 1, a
// space, for the transparent colour), each line allocated as FLTK's reader
// allocates it, so that the pixmap frees them.
class PalettePixmap : public Fl_Pixmap {
 public:
  PalettePixmap(char **lines, int count) : Fl_Pixmap(lines) {
    data(lines, count);
    alloc_data = 1;
  }
};

Fl_Image *pixmap_image(DecodedImage &img) {
  unsigned char *pixels = img.pixels.get();
  const size_t n = img.size();
  unsigned char red[256] = {}, green[256] = {}, blue[256] = {};
  for (int i = 0; i < img.colours; ++i) {
    red[i] = img.palette[i][0];
    green[i] = img.palette[i][1];
    blue[i] = img.palette[i][2];
  }
  const int transparent = img.transparent;
  if (transparent > 0) {  // the transparent colour becomes number 0
    for (size_t i = 0; i < n; ++i)
      pixels[i] = pixels[i] == transparent ? 0 : pixels[i] == 0 ? static_cast<unsigned char>(transparent) : pixels[i];
    std::swap(red[0], red[transparent]);
    std::swap(green[0], green[transparent]);
    std::swap(blue[0], blue[transparent]);
  }
  bool used[256] = {};
  for (size_t i = 0; i < n; ++i) used[pixels[i]] = true;
  unsigned char remap[256] = {};
  int next = transparent >= 0 && used[0] ? ' ' : ' ' + 1, count = 0;
  for (int i = 0; i < img.colours; ++i)
    if (used[i]) {
      remap[i] = static_cast<unsigned char>(next++);
      ++count;
    }
  std::unique_ptr<char *[]> lines(new char *[static_cast<size_t>(img.h) + 2]());
  struct Freed {  // the lines made so far, until the pixmap owns them
    char **l;
    int made = 0;
    ~Freed() {
      if (l)
        for (int i = 0; i < made; ++i) delete[] l[i];
    }
  } freed{lines.get()};
  char header[64];
  const int length = std::snprintf(header, sizeof header, "%d %d %d %d", img.w, img.h, -count, 1);
  lines[0] = new char[static_cast<size_t>(length) + 1];
  std::memcpy(lines[0], header, static_cast<size_t>(length) + 1);
  freed.made = 1;
  auto *table = reinterpret_cast<unsigned char *>(lines[1] = new char[4 * static_cast<size_t>(count) + 1]);
  freed.made = 2;
  for (int i = 0; i < img.colours; ++i)
    if (used[i]) {
      *table++ = remap[i];
      *table++ = red[i];
      *table++ = green[i];
      *table++ = blue[i];
    }
  const size_t w = static_cast<size_t>(img.w);
  for (int y = 0; y < img.h; ++y) {
    char *row = lines[static_cast<size_t>(y) + 2] = new char[w + 1];
    freed.made = y + 3;
    const unsigned char *from = pixels + static_cast<size_t>(y) * w;
    for (size_t x = 0; x < w; ++x) row[x] = static_cast<char>(remap[from[x]]);
    row[w] = 0;
  }
  img.pixels.reset();
  auto *pixmap = new Fl_Pixmap(lines.get());
  pixmap->alloc_data = 1;
  freed.l = nullptr;
  lines.release();
  return pixmap;
}

// FLTK's handler: every file whose first bytes a decoder claims is read
// here, whole, and refused (no other reader tries it) when it does not decode.
// FLTK's header is not used: past the end of a short file its bytes are
// uninitialised.
Fl_Image *decode_file(const char *name, uchar *, int) {
  try {
    std::string bytes;
    if (read_regular_file(name, &bytes) != ReadResult::ok ||
        !claims_image(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size()))
      return nullptr;
    DecodedImage img;
    if (!decode_image(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(), &img)) return nullptr;
    bytes = std::string();
    return img.indexed ? pixmap_image(img) : rgb_image(img);
  } catch (const std::exception &) {  // out of memory: no image
    return nullptr;
  }
}

// An image FLTK can draw and copy: a size, and the data its kind needs
// (FLTK's XPM reader leaves a broken file at width -1 and no data). A bitmap
// (depth 0, made only by load_bitmap) is one FLTK counts as failed.
bool usable(Fl_Shared_Image *img) {
  return img->w() > 0 && img->h() > 0 && img->count() > 0 && img->data() && (img->fail() == 0 || img->d() == 0);
}

// A shared image made here from a decoded image, entered in FLTK's cache
// under the file's name (with the one reference of its caller, as
// Fl_Shared_Image::get gives one); it owns the image.
class CachedImage : public Fl_Shared_Image {
 public:
  CachedImage(const char *name, Fl_Image *img) : Fl_Shared_Image(name, img) {
    alloc_image_ = 1;
    add();
  }
};

// An XBM file, which FLTK's shared images would give to FLTK's own reader
// (which reads past a cut file into memory it never set): decoded here.
Fl_Shared_Image *load_bitmap(const char *path) {
  std::string bytes;
  if (read_regular_file(path, &bytes) != ReadResult::ok) return nullptr;
  int w = 0, h = 0;
  std::unique_ptr<unsigned char[]> bits;
  if (!decode_bitmap(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(), &w, &h, &bits))
    return nullptr;
  auto *bitmap = new Fl_Bitmap(bits.get(), w, h);
  bits.release();
  bitmap->alloc_array = 1;
  return new CachedImage(path, bitmap);
}

// Whether FLTK's shared images could take the file for XPM or XBM on bytes
// it never read: FLTK compares a header of 64 bytes whatever the file's
// length, so a file that is only the start of "/* XPM */" or "#define" (and
// an empty one) is decided by memory past its end. Neither is an image.
bool cut_magic(const std::string &head) {
  for (const std::string_view magic : {std::string_view("/* XPM */"), std::string_view("#define")})
    if (head.size() < magic.size() && magic.compare(0, head.size(), head) == 0) return true;
  return false;
}

}  // namespace

void use_image_decoders() { Fl_Shared_Image::add_handler(decode_file); }

Fl_Shared_Image *load_image(const char *path, int width, int height) {
  if (!path || !*path) return nullptr;
  // An image in the cache stays usable for the run, whatever became of its file.
  Fl_Shared_Image *img = Fl_Shared_Image::find(path);
  if (!img) {
    std::string head;
    if (read_file_head(path, 16, &head) != ReadResult::ok || cut_magic(head)) return nullptr;
    if (claims_bitmap(reinterpret_cast<const unsigned char *>(head.data()), head.size())) {
      img = load_bitmap(path);
    } else {
      use_image_decoders();
      img = Fl_Shared_Image::get(path);
    }
    if (!img) return nullptr;
  }
  if (!usable(img)) {
    img->release();  // not kept: a mended file loads afresh
    return nullptr;
  }
  if (width <= 0 || height <= 0) return img;
  Fl_Shared_Image *scaled = Fl_Shared_Image::get(path, width, height);
  img->release();  // the reference of the check; the cache keeps the image
  return scaled;
}

}  // namespace osg
