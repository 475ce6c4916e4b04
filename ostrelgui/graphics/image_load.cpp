// Turns decoded pixels into FLTK images inside FLTK's shared-image cache, and
// loads through that cache only what has been checked.
#include "image_load.h"

#include <FL/Fl_Image.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_Shared_Image.H>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "decoders.h"
#include "files.h"

namespace osg {
namespace {

Fl_Image *rgb_image(const DecodedImage &img) {
  auto *array = new uchar[img.pixels.size()];
  std::copy(img.pixels.begin(), img.pixels.end(), array);
  auto *rgb = new Fl_RGB_Image(array, img.w, img.h, img.d);
  rgb->alloc_array = 1;
  return rgb;
}

// A palette image becomes a pixmap, as FLTK's GIF reader makes it (one byte
// per pixel, transparency as a mask): two characters per colour from 64.
Fl_Image *pixmap_image(const DecodedImage &img) {
  static const char kKeys[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  constexpr size_t kMaxColours = 64 * 64;
  std::map<uint32_t, size_t> colours;  // RGB, or one entry for every transparent pixel
  const size_t n = static_cast<size_t>(img.w) * static_cast<size_t>(img.h);
  std::vector<uint16_t> index(n);  // colour numbers: at most kMaxColours, 16 bits
  for (size_t i = 0; i < n; ++i) {
    const unsigned char *p = &img.pixels[i * 4];
    const uint32_t key = p[3] < 128 ? UINT32_MAX : (uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]);
    const size_t colour = colours.emplace(key, colours.size()).first->second;
    if (colours.size() > kMaxColours) return rgb_image(img);
    index[i] = static_cast<uint16_t>(colour);
  }
  std::vector<std::string> lines;
  lines.reserve(1 + colours.size() + static_cast<size_t>(img.h));
  lines.push_back(std::to_string(img.w) + " " + std::to_string(img.h) + " " + std::to_string(colours.size()) + " 2");
  auto chars = [](size_t i) { return std::string{kKeys[i / 64], kKeys[i % 64]}; };
  std::vector<std::string> table(colours.size());
  for (const auto &c : colours) {
    char colour[16];
    if (c.first == UINT32_MAX)
      std::snprintf(colour, sizeof colour, " c None");
    else
      std::snprintf(colour, sizeof colour, " c #%06X", static_cast<unsigned>(c.first));
    table[c.second] = chars(c.second) + colour;
  }
  lines.insert(lines.end(), table.begin(), table.end());
  for (int y = 0; y < img.h; ++y) {
    std::string row;
    row.reserve(2 * static_cast<size_t>(img.w));
    for (int x = 0; x < img.w; ++x) row += chars(index[static_cast<size_t>(y) * static_cast<size_t>(img.w) + static_cast<size_t>(x)]);
    lines.push_back(std::move(row));
  }
  std::vector<const char *> data;
  for (const std::string &l : lines) data.push_back(l.c_str());
  Fl_Pixmap borrowed(data.data());
  return borrowed.copy();  // owns its copy of the lines
}

// FLTK's handler: every file whose first bytes a decoder claims is read
// here, whole, and refused (no other reader tries it) when it does not decode.
Fl_Image *decode_file(const char *name, uchar *header, int header_size) {
  try {
    if (header_size <= 0 || !claims_image(header, static_cast<size_t>(header_size))) return nullptr;
    std::string bytes;
    if (read_regular_file(name, &bytes) != ReadResult::ok) return nullptr;
    DecodedImage img;
    if (!decode_image(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(), &img)) return nullptr;
    bytes = std::string();
    return img.indexed && img.d == 4 ? pixmap_image(img) : rgb_image(img);
  } catch (const std::exception &) {  // out of memory: no image
    return nullptr;
  }
}

// An image FLTK can draw and copy: a size, and the data its kind needs
// (FLTK's XPM reader leaves a broken file at width -1 and no data).
bool usable(Fl_Shared_Image *img) {
  return img->w() > 0 && img->h() > 0 && img->count() > 0 && img->data() && img->fail() == 0;
}

}  // namespace

void use_image_decoders() { Fl_Shared_Image::add_handler(decode_file); }

Fl_Shared_Image *load_image(const char *path, int width, int height) {
  if (!path || !*path) return nullptr;
  // An image in the cache stays usable for the run, whatever became of its file.
  Fl_Shared_Image *img = Fl_Shared_Image::find(path);
  if (!img) {
    if (!is_regular_file(path)) return nullptr;
    use_image_decoders();
    img = Fl_Shared_Image::get(path);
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
