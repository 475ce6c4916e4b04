// Image files: measuring, showing on a widget, saving what a widget shows.
// Loading goes through FLTK's shared-image cache; saving reads the screen back
// and writes a 32-bit bottom-up BMP ourselves or a PNG with stb_image_write.
#include <FL/Fl_Shared_Image.H>
#include <FL/Fl_Window.H>
#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ascii.h"
#include "decoders.h"
#include "draw_calls.h"
#include "files.h"
#include "image_load.h"
#include "kinds.h"
#include "text_result.h"

namespace osg {
namespace {

// The extension of a path: what follows the last dot of its file name (the
// part after the last "/"), or npos when that name has no dot. A dot in a
// directory ("./shot", "a.b/c") is not an extension dot.
size_t extension_dot(std::string_view path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::string_view::npos;
  return dot;
}

// The path an image name stands for: trimmed of spaces, ".bmp" appended when
// the file name has no extension; empty for a name of spaces. Case is kept.
std::string image_path(const osg_string *name) {
  std::string path(ascii::trim(view_of(name)));
  if (!path.empty() && extension_dot(path) == std::string::npos) path += ".bmp";
  return path;
}

// From the shared-image cache, checked; with a size, the scaled copy is cached
// too, so that setting the same image again reuses it instead of leaking a new copy.
Fl_Shared_Image *load(const std::string &path, int width = 0, int height = 0) {
  return load_image(path.c_str(), width, height);
}

enum class Format { none, bmp, png };

Format format_of(std::string_view path) {
  const size_t dot = extension_dot(path);
  if (dot == std::string_view::npos) return Format::none;
  const std::string ext = ascii::lower(path.substr(dot + 1));
  if (ext == "bmp") return Format::bmp;
  if (ext == "png") return Format::png;
  return Format::none;
}

// What a widget shows: width x height pixels of 4 bytes, red, green, blue,
// 255, rows top to bottom.
struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
};

// The window that shows the handle's widget, and the rectangle in it: a
// window (70) whole, any other widget its own rectangle. Null when the widget
// is in no window or its window is not on screen.
Fl_Window *screen_of(const osg_handle *handle, int &x, int &y, int &w, int &h) {
  Fl_Widget *widget = widget_of(handle);
  if (!widget) return nullptr;
  const bool whole = is(handle, Family::window);
  Fl_Window *win = whole ? widget->as_window() : widget->window();
  if (!win || !win->shown()) return nullptr;
  x = whole ? 0 : widget->x();
  y = whole ? 0 : widget->y();
  w = widget->w();
  h = widget->h();
  return win;
}

bool read_picture(const osg_handle *h, Picture &p) {
  int x = 0, y = 0;
  Fl_Window *win = screen_of(h, x, y, p.w, p.h);
  if (!win || p.w <= 0 || p.h <= 0) return false;
  win->make_current();
  p.rgba.assign(static_cast<size_t>(p.w) * static_cast<size_t>(p.h) * 4, 0);
  return draw::read_image(p.rgba.data(), x, y, p.w, p.h);
}

void put16(std::vector<unsigned char> &out, unsigned v) {
  out.push_back(static_cast<unsigned char>(v & 0xff));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}

void put32(std::vector<unsigned char> &out, uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

// 32-bit uncompressed BMP, rows from the bottom of the picture up, each pixel
// blue, green, red, 255. Saved as save_file saves (the old file kept on a failure).
void write_bmp(const std::string &path, const Picture &p) {
  constexpr uint32_t kHeaderSize = 54, kInfoSize = 40, kPixelsPerMetre = 2834;
  const uint32_t image_size = 4u * static_cast<uint32_t>(p.w) * static_cast<uint32_t>(p.h);
  std::vector<unsigned char> out;
  out.reserve(kHeaderSize + image_size);
  out.push_back('B');
  out.push_back('M');
  put32(out, kHeaderSize + image_size);
  put16(out, 0);
  put16(out, 0);
  put32(out, kHeaderSize);
  put32(out, kInfoSize);
  put32(out, static_cast<uint32_t>(p.w));
  put32(out, static_cast<uint32_t>(p.h));
  put16(out, 1);   // planes
  put16(out, 32);  // bits per pixel
  put32(out, 0);   // no compression
  put32(out, image_size);
  put32(out, kPixelsPerMetre);
  put32(out, kPixelsPerMetre);
  put32(out, 0);  // colours used
  put32(out, 0);  // important colours
  for (int row = p.h - 1; row >= 0; --row) {
    const unsigned char *px = p.rgba.data() + static_cast<size_t>(row) * static_cast<size_t>(p.w) * 4;
    for (int i = 0; i < p.w; ++i, px += 4) {
      out.push_back(px[2]);
      out.push_back(px[1]);
      out.push_back(px[0]);
      out.push_back(255);
    }
  }
  save_file(path.c_str(), std::string_view(reinterpret_cast<const char *>(out.data()), out.size()));
}

// 8-bit RGB PNG, rows top to bottom, made in memory by stb_image_write's PNG
// writer and saved as the BMP is.
void write_png(const std::string &path, const Picture &p) {
  std::vector<unsigned char> rgb;
  rgb.reserve(static_cast<size_t>(p.w) * static_cast<size_t>(p.h) * 3);
  for (size_t i = 0; i < p.rgba.size(); i += 4) rgb.insert(rgb.end(), &p.rgba[i], &p.rgba[i] + 3);
  std::string png;
  auto append = [](void *context, void *data, int size) {
    static_cast<std::string *>(context)->append(static_cast<const char *>(data), static_cast<size_t>(size));
  };
  if (stbi_write_png_to_func(append, &png, p.w, p.h, 3, rgb.data(), 3 * p.w)) save_file(path.c_str(), png);
}

}  // namespace
}  // namespace osg

using namespace osg;

OSG_API void get_img_size(const osg_string *name, int *width, int *height, int *depth) try {
  Fl_Shared_Image *img = load(image_path(name));
  if (!img) return;
  if (width) *width = img->w();
  if (height) *height = img->h();
  if (depth) *depth = img->d();
} catch (...) {}

OSG_API void widget_set_img(const osg_handle *handle, const osg_string *name, int align, int width, int height) try {
  Fl_Widget *w = widget_of(handle);
  if (!w) return;
  const bool scaled = width > 0 && height > 0;
  // FLTK's scaled copy counts its bytes in an int: a size past the load limit is refused.
  if (scaled && static_cast<long long>(width) * height > kMaxImagePixels) return;
  Fl_Shared_Image *img = load(image_path(name), scaled ? width : 0, scaled ? height : 0);
  if (!img) return;
  w->image(img);
  w->align(static_cast<Fl_Align>(align));
} catch (...) {}

OSG_API void widget_save_img(const osg_handle *handle, const osg_string *name) try {
  const std::string path = image_path(name);
  if (path.empty()) return;
  const Format format = format_of(path);
  if (format == Format::none) return;
  Picture picture;
  if (!read_picture(handle, picture)) return;
  if (format == Format::bmp)
    write_bmp(path, picture);
  else
    write_png(path, picture);
} catch (...) {}
