// Image files read by the library: sound files give what FLTK's own readers
// give; broken, huge or cut files are refused as missing ones are, by every
// function that loads an image (sizes, widget images, tree icons, help pages).
#include <gtest/gtest.h>

#include <FL/Fl_BMP_Image.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_GIF_Image.H>
#include <FL/Fl_Help_View.H>
#include <FL/Fl_JPEG_Image.H>
#include <FL/Fl_PNG_Image.H>
#include <FL/Fl_PNM_Image.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_Shared_Image.H>
#include <FL/Fl_Tree.H>
#include <FL/Fl_XBM_Image.H>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ostrelgui.h"
#include "support.h"

using test::Text;

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(OSG_TEST_SOURCE_DIR) / "tests/ostrelgui/fixtures/images";

using test::read_bytes;

std::string le16(unsigned v) { return {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)}; }
std::string le32(uint32_t v) { return le16(v & 0xffff) + le16(v >> 16); }

// A BMP: file header, 40-byte info header, then the palette and pixel bytes.
std::string bmp(int32_t w, int32_t h, unsigned bits, uint32_t colours, const std::string &palette,
                const std::string &pixels, uint32_t compression = 0) {
  const uint32_t offset = 54 + static_cast<uint32_t>(palette.size());
  return "BM" + le32(offset + static_cast<uint32_t>(pixels.size())) + le32(0) + le32(offset) + le32(40) +
         le32(static_cast<uint32_t>(w)) + le32(static_cast<uint32_t>(h)) + le16(1) + le16(bits) + le32(compression) +
         le32(static_cast<uint32_t>(pixels.size())) + le32(2834) + le32(2834) + le32(colours) + le32(0) + palette +
         pixels;
}

// A 3 x 2 BMP of 8 bits per pixel with 4 palette colours (rows padded to 4 bytes).
std::string palette_bmp() {
  const std::string palette = std::string("\x10\x20\x30\0\x40\x50\x60\0\x70\x80\x90\0\xff\xee\xdd\0", 16);
  return bmp(3, 2, 8, 4, palette, std::string("\0\1\2\0\3\2\1\0", 8));
}

// The PNG with an empty IDAT chunk before its first one (a valid file).
std::string png_with_empty_data(std::string png) {
  const size_t idat = png.find("IDAT");
  if (idat == std::string::npos || idat < 4) return {};
  return png.insert(idat - 4, std::string("\0\0\0\0IDAT\x35\xaf\x06\x1e", 12));
}

// Run-length coded BMPs: 3 x 2 of 8 bits (a run, then literal pixels) and
// 4 x 2 of 4 bits (a run of two alternating colours, then literal pixels).
std::string rle_bmps(bool four) {
  const std::string palette = std::string("\x10\x20\x30\0\x40\x50\x60\0\x70\x80\x90\0\xff\xee\xdd\0", 16);
  if (four) return bmp(4, 2, 4, 4, palette, std::string("\x04\x12\0\0\0\x04\x30\x12\0\0\0\x01", 12), 2);
  return bmp(3, 2, 8, 4, palette, std::string("\x03\x02\0\0\0\x03\x01\x02\x03\0\0\x01", 12), 1);
}

// A 2 x 2 GIF with a two-colour palette (red, blue), pixels red blue / blue
// red; red transparent if asked.
std::string gif(bool transparent) {
  std::string g = std::string("GIF89a\x02\0\x02\0\x80\0\0\xff\0\0\0\0\xff", 19);
  if (transparent) g += std::string("\x21\xf9\x04\x01\0\0\0\0", 8);
  // Pixel codes clear, 0, 1, 1, 0, end (3 bits, then 4 from the ninth entry).
  return g + std::string(",\0\0\0\0\x02\0\x02\0\0\x02\x03\x44\x02\x05\0;", 17);
}

// Plain BMPs of every depth FLTK's reader takes (rows padded to 4 bytes):
// 1 bit, 4 bits, 16 bits as 5:6:5 (bit fields) and as 5:5:5, and 24 bits
// stored top down (a negative height).
std::vector<std::pair<std::string, std::string>> plain_bmps() {
  const std::string two = std::string("\x10\x20\x30\0\xf0\xe0\xd0\0", 8);
  const std::string three = two + std::string("\x01\x80\xff\0", 4);
  const std::string masks = std::string("\0\xf8\0\0\xe0\x07\0\0\x1f\0\0\0", 12);
  const std::string rows565 = std::string("\x1f\xf8\xe0\x07", 4), rows555 = std::string("\x1f\x7c\xe0\x03", 4);
  return {
      {"bits1.bmp", bmp(10, 2, 1, 2, two, std::string("\xa5\x40\0\0\x0f\xc0\0\0", 8))},
      {"bits4.bmp", bmp(3, 2, 4, 3, three, std::string("\x01\x20\0\0\x21\x00\0\0", 8))},
      {"rgb565.bmp", bmp(2, 1, 16, 0, masks, rows565, 3)},
      {"rgb555.bmp", bmp(2, 1, 16, 0, "", rows555 + rows555)},
      {"top_down.bmp", bmp(2, -2, 24, 0, "", std::string("\1\2\3\4\5\6\0\0\7\x08\x09\x0a\x0b\x0c\0\0", 16))},
  };
}

class ImageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    Widget(&window_, T_Form, 0, 0, 300, 200, Text("images"), nullptr, nullptr, 0);
    Widget(&box_, T_Alpha, 10, 10, 50, 50, nullptr, nullptr, nullptr, 0);
    Widget(&tree_, T_TreeView, 70, 10, 100, 100, nullptr, nullptr, nullptr, 0);
    Widget(&viewer_, T_HViewer, 180, 10, 110, 180, nullptr, nullptr, nullptr, 0);
    form_end(&window_);
    test::show_and_wait(static_cast<Fl_Double_Window *>(window_.object));
  }
  void TearDown() override { delete static_cast<Fl_Double_Window *>(window_.object); }
  fs::path write(const std::string &name, const std::string &bytes) {
    test::write_bytes(dir_ / name, bytes);
    return dir_ / name;
  }
  Fl_Widget *box() const { return static_cast<Fl_Widget *>(box_.object); }
  Fl_Tree *tree() const { return static_cast<Fl_Tree *>(tree_.object); }
  Fl_Help_View *view() const { return static_cast<Fl_Help_View *>(viewer_.object); }

  test::TempDir tmp_;
  const fs::path dir_{tmp_.path()};
  osg_handle window_{}, box_{}, tree_{}, viewer_{};
};

// ---- Sound files: FLTK's sizes, depths and pixels ---------------------------

struct Sound {
  std::string name;
  std::function<Fl_Image *(const char *)> fltk;  // FLTK's own reader of the format
  int tolerance;                                  // per channel
};

template <class Reader>
std::function<Fl_Image *(const char *)> reader() {
  return [](const char *path) -> Fl_Image * { return new Reader(path); };
}

// The pixels of an image as RGB(A) bytes: a pixmap drawn into an RGB image.
std::vector<unsigned char> pixels_of(Fl_Image *img) {
  std::unique_ptr<Fl_Image> own;
  Fl_Image *rgb = img;
  if (img->count() > 1) {  // a pixmap's lines (also behind a shared image)
    const Fl_Pixmap pixmap(img->data());
    own.reset(new Fl_RGB_Image(&pixmap, FL_WHITE));
    rgb = own.get();
  }
  const auto *p = reinterpret_cast<const unsigned char *>(rgb->data()[0]);
  return {p, p + static_cast<size_t>(rgb->w()) * static_cast<size_t>(rgb->h()) * static_cast<size_t>(rgb->d())};
}

TEST_F(ImageFiles, SoundFilesGiveWhatFltksReadersGive) {
  for (const char *f : {"grey.png", "grey_alpha.png", "rgb.png", "rgba.png", "rgb.bmp", "rgba.bmp", "rgb.jpg",
                        "progressive.jpg", "interlaced.png", "palette_alpha.png", "grey2.png", "rgb16.png"})
    fs::copy_file(kFixtures / f, dir_ / f);
  for (const auto &b : plain_bmps()) write(b.first, b.second);
  write("palette.bmp", palette_bmp());
  write("empty_data.png", png_with_empty_data(read_bytes(kFixtures / "rgb.png")));
  write("rle8.bmp", rle_bmps(false));
  write("rle4.bmp", rle_bmps(true));
  write("plain.gif", gif(false));
  write("clear.gif", gif(true));
  write("text.pgm", "P2\n# a comment\n4 2\n10\n0 3 7 10\n9 1 5 2\n");
  write("text.ppm", "P3\n2 1\n7\n1 2 3 4 5 6\n");
  write("text.pbm", "P1\n3 2\n1 0 1\n0 1 1\n");
  write("raw.pgm", std::string("P5\n3 1\n255\n\x10\x80\xff", 14));
  write("raw.ppm", std::string("P6 2 1 255\n\x01\x02\x03\xfa\xfb\xfc", 17));
  write("wide.pgm", std::string("P5\n2 1\n1000\n\x01\xf4\x03\xe8", 16));
  write("bits.pbm", std::string("P4\n10 2\n\xa5\x40\x0f\xc0", 12));
  const Sound cases[] = {
      {"grey.png", reader<Fl_PNG_Image>(), 0},     {"grey_alpha.png", reader<Fl_PNG_Image>(), 0},
      {"rgb.png", reader<Fl_PNG_Image>(), 0},      {"rgba.png", reader<Fl_PNG_Image>(), 0},
      {"rgb.bmp", reader<Fl_BMP_Image>(), 0},      {"rgba.bmp", reader<Fl_BMP_Image>(), 0},
      {"palette.bmp", reader<Fl_BMP_Image>(), 0},  {"rgb.jpg", reader<Fl_JPEG_Image>(), 0},
      {"progressive.jpg", reader<Fl_JPEG_Image>(), 0}, {"interlaced.png", reader<Fl_PNG_Image>(), 0},
      {"palette_alpha.png", reader<Fl_PNG_Image>(), 0}, {"grey2.png", reader<Fl_PNG_Image>(), 0},
      {"rgb16.png", reader<Fl_PNG_Image>(), 0},    {"bits1.bmp", reader<Fl_BMP_Image>(), 0},
      {"bits4.bmp", reader<Fl_BMP_Image>(), 0},    {"rgb565.bmp", reader<Fl_BMP_Image>(), 0},
      {"rgb555.bmp", reader<Fl_BMP_Image>(), 0},   {"top_down.bmp", reader<Fl_BMP_Image>(), 0},
      {"rle8.bmp", reader<Fl_BMP_Image>(), 0},     {"rle4.bmp", reader<Fl_BMP_Image>(), 0},
      {"empty_data.png", reader<Fl_PNG_Image>(), 0},
      {"plain.gif", reader<Fl_GIF_Image>(), 0},    {"clear.gif", reader<Fl_GIF_Image>(), 0},
      {"text.pgm", reader<Fl_PNM_Image>(), 0},     {"text.ppm", reader<Fl_PNM_Image>(), 0},
      {"text.pbm", reader<Fl_PNM_Image>(), 0},     {"raw.pgm", reader<Fl_PNM_Image>(), 0},
      {"raw.ppm", reader<Fl_PNM_Image>(), 0},      {"wide.pgm", reader<Fl_PNM_Image>(), 0},
      {"bits.pbm", reader<Fl_PNM_Image>(), 0},
  };
  for (const Sound &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir_ / c.name).string();
    std::unique_ptr<Fl_Image> fltk(c.fltk(path.c_str()));
    ASSERT_GT(fltk->w(), 0);
    int w = -7, h = -7, d = -7;
    get_img_size(Text(path), &w, &h, &d);
    EXPECT_EQ(w, fltk->w());
    EXPECT_EQ(h, fltk->h());
    EXPECT_EQ(d, fltk->d());
    box()->image(nullptr);
    widget_set_img(&box_, Text(path), FL_ALIGN_CENTER, 0, 0);
    ASSERT_NE(box()->image(), nullptr);
    const std::vector<unsigned char> ours = pixels_of(box()->image()), theirs = pixels_of(fltk.get());
    ASSERT_EQ(ours.size(), theirs.size());
    int worst = 0;
    for (size_t i = 0; i < ours.size(); ++i) worst = std::max(worst, std::abs(ours[i] - theirs[i]));
    EXPECT_LE(worst, c.tolerance) << ::testing::PrintToString(ours) << " / " << ::testing::PrintToString(theirs);
  }
  // Scaled copies, as before.
  widget_set_img(&box_, Text(dir_ / "rgb.png"), FL_ALIGN_CENTER, 20, 10);
  ASSERT_NE(box()->image(), nullptr);
  EXPECT_EQ(box()->image()->w(), 20);
  EXPECT_EQ(box()->image()->h(), 10);
}

// A loaded image stays in the cache for the run, even once its file is gone.
TEST_F(ImageFiles, CachedImagesOutliveTheirFiles) {
  const std::string path = write("gone.bmp", palette_bmp()).string();
  widget_set_img(&box_, Text(path), FL_ALIGN_CENTER, 0, 0);
  ASSERT_NE(box()->image(), nullptr);
  fs::remove(path);
  int w = 0, h = 0, d = 0;
  get_img_size(Text(path), &w, &h, &d);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(d, 3);
}

// P1 needs no blank between its digits; a 16-bit sample is scaled by maxval.
TEST_F(ImageFiles, PnmDetails) {
  int w = 0, h = 0, d = 0;
  get_img_size(Text(write("packed.pbm", "P1 3 1 101")), &w, &h, &d);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(d, 1);
  widget_set_img(&box_, Text(dir_ / "packed.pbm"), FL_ALIGN_CENTER, 0, 0);
  ASSERT_NE(box()->image(), nullptr);
  EXPECT_EQ(pixels_of(box()->image()), (std::vector<unsigned char>{0, 255, 0}));
}

// An XBM bitmap gives what FLTK's reader gives (a bitmap, depth 0, its bits
// as the file holds them), plain, scaled and as a tree icon.
TEST_F(ImageFiles, XbmBitmapsLoad) {
  const std::string path =
      write("mark.xbm", "#define mark_width 10\n#define mark_height 2\nstatic unsigned char mark_bits[] = {\n"
                        "   0x01, 0x80, 0xff,\n   0x3A };\n")
          .string();
  Fl_XBM_Image fltk(path.c_str());
  fltk.alloc_array = 1;  // FLTK's reader leaves its bits to no one
  ASSERT_EQ(fltk.w(), 10);
  int w = -7, h = -7, d = -7;
  get_img_size(Text(path), &w, &h, &d);
  EXPECT_EQ(w, 10);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(d, 0);
  widget_set_img(&box_, Text(path), FL_ALIGN_CENTER, 0, 0);
  ASSERT_NE(box()->image(), nullptr);
  ASSERT_EQ(box()->image()->count(), 1);
  const auto *ours = reinterpret_cast<const unsigned char *>(box()->image()->data()[0]);
  EXPECT_EQ(std::vector<unsigned char>(ours, ours + 4), std::vector<unsigned char>(fltk.array, fltk.array + 4));
  box()->redraw();
  test::settle();
  widget_set_img(&box_, Text(path), FL_ALIGN_CENTER, 20, 4);
  ASSERT_NE(box()->image(), nullptr);
  EXPECT_EQ(box()->image()->w(), 20);
  const osg_handle no_widget{};
  tree_item_add(&tree_, Text("bitmap"), &no_widget, Text(path));
  ASSERT_NE(tree()->find_item("bitmap"), nullptr);
  EXPECT_NE(tree()->find_item("bitmap")->usericon(), nullptr);
  box()->redraw();
  tree()->redraw();
  test::settle();
}

// ---- Files that must not load ----------------------------------------------

struct Broken {
  const char *name;
  std::string bytes;
};

// The JPEG with the counts of its first Huffman table raised to 300 symbols
// (a decoder's table holds 256).
std::string jpeg_with_too_many_codes(std::string jpg) {
  const size_t dht = jpg.find("\xff\xc4");
  if (dht == std::string::npos || dht + 21 > jpg.size()) return {};
  jpg[dht + 4 + 1 + 15] = static_cast<char>(255);
  jpg[dht + 4 + 1 + 14] = static_cast<char>(45);
  return jpg;
}

// The JPEG with the AC table of its first scan that has AC coefficients (the
// only scan of a baseline file) changed to table 3, which no file here defines.
std::string jpeg_naming_undefined_ac_table(std::string jpg) {
  for (size_t p = jpg.find("\xff\xda"); p != std::string::npos && p + 6 < jpg.size(); p = jpg.find("\xff\xda", p + 2)) {
    const size_t se = p + 5 + 2 * static_cast<unsigned char>(jpg[p + 4]) + 1;
    if (se < jpg.size() && jpg[se] != 0) {
      jpg[p + 6] = static_cast<char>((jpg[p + 6] & 0xf0) | 3);
      return jpg;
    }
  }
  return {};
}

// A 1 x 1 RGB Photoshop file, sound, of a format the library does not read.
std::string psd() {
  return std::string("8BPS\0\1\0\0\0\0\0\0\0\3\0\0\0\1\0\0\0\1\0\x08\0\3", 26) + std::string(12, '\0') +
         std::string("\0\0\x10\x20\x30", 5);
}

std::vector<Broken> broken_files() {
  std::string png = read_bytes(kFixtures / "rgb.png"), jpg = read_bytes(kFixtures / "rgb.jpg");
  const std::string sos = "\xff\xda", plain_gif = gif(false);
  return {
      // A Radiance picture whose run-length data ends at once (a decoder of the format spun on it forever).
      {"spin.hdr", std::string("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 8\n\x02\x02\x00\x08", 49)},
      {"sound.psd", psd()},
      {"undefined_ac.jpg", jpeg_naming_undefined_ac_table(jpg)},
      {"undefined_ac_progressive.jpg", jpeg_naming_undefined_ac_table(read_bytes(kFixtures / "progressive.jpg"))},
      {"stray_byte.jpg", jpg.substr(0, jpg.find(sos)) + '\0' + jpg.substr(jpg.find(sos))},  // a corrupt-data warning
      {"header.jpg", jpg.substr(0, jpg.find(sos)) + "\xff\xd9"},
      {"palette255.png", read_bytes(kFixtures / "palette255.png")},
      {"short_data.png", read_bytes(kFixtures / "short_data.png")},
      {"bad_crc.png", read_bytes(kFixtures / "bad_crc.png")},
      {"header.png", read_bytes(kFixtures / "header.png")},
      {"no_trailer.gif", plain_gif.substr(0, plain_gif.size() - 1)},
      {"cut_data.gif", plain_gif.substr(0, plain_gif.size() - 6)},
      {"huffman.jpg", jpeg_with_too_many_codes(jpg)},
      {"palette300.bmp", bmp(4, 4, 8, 300, std::string(300 * 4, '\x55'), std::string(16, '\1'))},
      {"wide.bmp", bmp(0x7F000000, 1, 24, 0, "", std::string(64, '\x7f'))},
      {"huge.bmp", bmp(100000, 100000, 24, 0, "", std::string(64, '\x7f'))},
      {"cut_rle.bmp", rle_bmps(false).substr(0, 54 + 16 + 6)},
      {"rle_palette300.bmp", bmp(4, 4, 8, 300, std::string(1200, '\x55'), std::string("\x04\x01\0\x01", 4), 1)},
      {"huge.ppm", "P6\n100000 100000\n255\n" + std::string(64, '\x7f')},
      {"huge_text.ppm", "P3\n100000 100000\n255\n1 2 3\n"},
      {"header.gif", std::string("GIF89a\x02\0\x02\0\x80\0\0", 13)},
      // FLTK's reader would read the bits of a cut bitmap from memory it never set.
      {"cut.xbm", "#define b_width 64\n#define b_height 64\nstatic char b_bits[] = {\n0x01, 0x80};\n"},
      {"huge.xbm", "#define b_width 100000\n#define b_height 100000\nstatic char b_bits[] = {\n0x01};\n"},
      {"long.xbm", "#define b_width 8\n#define b_height 1\nstatic char b_bits[] = {\n0x01, 0x80};\n"},
      {"short_value.xbm", "#define b_width 8\n#define b_height 1\nstatic short b_bits[] = {\n0x1ff};\n"},
      {"no_height.xbm", "#define b_width 8\nstatic char b_bits[] = {\n0x01};\n"},
      // The start of a magic word that FLTK compares over 64 bytes, read or not.
      {"cut_magic.xbm", "#def"},
      {"cut_magic.xpm", "/* XP"},
      // Samples above the largest value the file declares.
      {"over_max.pgm", "P2\n3 1\n10\n1 200 3\n"},
      {"over_max_raw.pgm", std::string("P5\n3 1\n10\n\x01\xc8\x03", 14)},
      {"over_max_wide.pgm", std::string("P5\n1 1\n1000\n\x03\xe9", 14)},
      {"broken.xpm", "/* XPM */\nstatic char *x[] = {\n\"4 4 300 1\",\n\"a c #ff0000\",\n\"aaaa\"};\n"},
      {"garbage.xpm", "/* XPM */\n\"garbage\"\n"},
      {"cut.png", png.substr(0, png.size() / 2)},
      {"cut.bmp", read_bytes(kFixtures / "rgb.bmp").substr(0, 70)},
      {"cut.jpg", jpg.substr(0, jpg.size() / 2)},
      {"cut.pgm", "P5\n4 4\n255\nab"},
      {"empty.png", ""},
      {"not_an_image.png", "hello, world\n"},
  };
}

// get_img_size leaves its outputs as they were; widget images (plain and
// scaled) and tree icons are not set; all at once, without a crash or a hang.
TEST_F(ImageFiles, BrokenFilesAreRefusedAsMissingOnes) {
  for (const Broken &b : broken_files()) {
    SCOPED_TRACE(b.name);
    const std::string path = write(b.name, b.bytes).string();
    int w = -7, h = -8, d = -9;
    get_img_size(Text(path), &w, &h, &d);
    EXPECT_EQ(w, -7);
    EXPECT_EQ(h, -8);
    EXPECT_EQ(d, -9);
    box()->image(nullptr);
    widget_set_img(&box_, Text(path), FL_ALIGN_CENTER, 0, 0);
    EXPECT_EQ(box()->image(), nullptr);
    widget_set_img(&box_, Text(path), FL_ALIGN_CENTER, 16, 16);
    EXPECT_EQ(box()->image(), nullptr);
    const std::string item = std::string("icons/") + b.name;
    const osg_handle no_widget{};
    tree_item_add(&tree_, Text(item), &no_widget, Text(path));
    Fl_Tree_Item *added = tree()->find_item(item.c_str());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->usericon(), nullptr);
  }
  tree()->redraw();
  test::settle();
}

// Not a regular file: refused before anything reads it (a FIFO would block).
TEST_F(ImageFiles, NonRegularFilesAreRefusedAtOnce) {
  ASSERT_EQ(::mkfifo((dir_ / "pipe.png").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir_ / "zero.png");
  fs::create_directory(dir_ / "folder.png");
  for (const char *name : {"pipe.png", "zero.png", "folder.png"}) {
    SCOPED_TRACE(name);
    int w = -7, h = -7, d = -7;
    get_img_size(Text(dir_ / name), &w, &h, &d);
    EXPECT_EQ(w, -7);
    widget_set_img(&box_, Text(dir_ / name), FL_ALIGN_CENTER, 0, 0);
    EXPECT_EQ(box()->image(), nullptr);
  }
}

// Images of a help page come through the same decoders and checks: a page
// showing every broken file, scaled, loads and draws.
TEST_F(ImageFiles, HelpPagesShowOnlyImagesThatLoad) {
  std::string page = "<html><body>";
  for (const Broken &b : broken_files()) {
    write(b.name, b.bytes);
    page += std::string("<p><img src=\"") + b.name + "\" width=16 height=16 alt=\"" + b.name + "\"></p>";
  }
  fs::copy_file(kFixtures / "rgb.png", dir_ / "good.png");
  page += "<p><img src=\"good.png\" width=20 height=10><img src=missing.png width=8 height=8></p></body></html>";
  EXPECT_EQ(hviewer_file_load(&viewer_, Text(write("page.html", page))), 0);
  const std::string shown = view()->value();
  EXPECT_NE(shown.find("<img src=\"good.png\" width=20 height=10>"), std::string::npos);
  EXPECT_NE(shown.find("<img src=missing.png width=8 height=8>"), std::string::npos);  // FLTK marks it broken
  EXPECT_EQ(shown.find("<img src=\"cut.png\""), std::string::npos);
  view()->redraw();
  test::settle();
  // The good image is in the cache as FLTK's viewer asked for it: scaled.
  Fl_Shared_Image *scaled = Fl_Shared_Image::find((dir_ / "good.png").c_str(), 20, 10);
  ASSERT_NE(scaled, nullptr);
  scaled->release();
}

}  // namespace
