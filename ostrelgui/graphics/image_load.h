// Image files through FLTK's shared-image cache, decoded by the library's
// own decoders and checked before any use. Internal to the library.
#pragma once

class Fl_Shared_Image;

namespace osg {

// Makes the library's decoders FLTK's reader of every format they handle
// (FLTK's own readers of those formats are never registered). XPM and XBM
// stay FLTK's. Safe to call any number of times.
void use_image_decoders();

// The cached image of a file, checked: an image already in the cache, else
// the regular file's, decoded; null when it is missing, not a regular file,
// not decoded, or decoded empty. With both sizes above 0, the
// cached copy scaled to them, made only from a checked image.
Fl_Shared_Image *load_image(const char *path, int width = 0, int height = 0);

}  // namespace osg
