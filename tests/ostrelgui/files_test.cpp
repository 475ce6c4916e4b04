// Every file the library writes gets its new bytes whole or keeps its old
// ones; every file it reads is a regular file read whole, or refused with the
// buffer, list or viewer left as it was.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Help_View.H>
#include <FL/Fl_Text_Buffer.H>

#include <errno.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ostrelgui.h"
#include "support.h"

using test::Text;

namespace {

namespace fs = std::filesystem;

using test::read_bytes;
using test::write_bytes;

std::set<std::string> names_in(const fs::path &dir) {
  std::set<std::string> out;
  for (const auto &e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

mode_t mode_of(const fs::path &p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st.st_mode;
}

// A tmpfs of 64 KiB mounted on a fresh folder, holding old.txt, old.bmp and
// old.dat (the files a save must leave as they were); read-only if asked.
class SmallDisk {
 public:
  explicit SmallDisk(bool read_only) {
    test::enter_own_mounts();
    mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=64k,mode=0777") == 0;
    EXPECT_TRUE(mounted_) << std::strerror(errno);
    for (const char *f : {"old.txt", "old.bmp", "old.dat"}) write_bytes(dir_ / f, old_content());
    if (read_only) {
      EXPECT_EQ(::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
    }
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  static std::string old_content() { return std::string(20000, 'o') + "\r\n"; }
  fs::path file(const char *name) const { return dir_ / name; }
  bool mounted() const { return mounted_; }
  const fs::path &dir() const { return dir_; }

 private:
  test::TempDir tmp_{"osg-small-disk"};
  fs::path dir_ = tmp_.path();
  bool mounted_ = false;
};

// A list of 4,000 items of 98 bytes (400,000 bytes saved), a buffer of
// 400,000 bytes and a 200 x 150 box (a BMP of 120,054 bytes): each larger
// than the small disk.
class Saves : public test::HostWindow {
 protected:
  Saves() : HostWindow(0, 0, 220, 200, "saves") {}
  void SetUp() override {
    HostWindow::SetUp();
    Widget(&list_, T_List, 0, 0, 10, 10, nullptr, nullptr, nullptr, 0);
    Widget(&box_, T_Alpha, 10, 20, 200, 150, nullptr, nullptr, nullptr, 0);
    form_end(&window_);
    auto *b = static_cast<Fl_Browser *>(list_.object);
    const std::string item(98, 'i');
    for (int i = 0; i < 4000; ++i) b->add(item.c_str());
    Buffer(&buffer_, nullptr);
    test::keep(buffer_);
    static_cast<Fl_Text_Buffer *>(buffer_.object)->text(std::string(400000, 'b').c_str());
    test::show_and_wait(win());
  }
  void expect_refused(const SmallDisk &disk, const std::string &stem, int buffer_failure);
  osg_handle list_{}, box_{}, buffer_{};
};

// Saves the list, the buffer and the box as stem.txt, stem.dat and stem.bmp
// on the disk, each of which must fail (the buffer with buffer_failure) and
// leave the disk holding its old files as they were, and nothing else.
void Saves::expect_refused(const SmallDisk &disk, const std::string &stem, int buffer_failure) {
  EXPECT_EQ(list_file_save(&list_, Text(disk.file((stem + ".txt").c_str()))), 0);
  EXPECT_EQ(buffer_file_save(&buffer_, Text(disk.file((stem + ".dat").c_str()))), buffer_failure);
  widget_save_img(&box_, Text(disk.file((stem + ".bmp").c_str())));
  for (const char *f : {"old.txt", "old.bmp", "old.dat"}) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(read_bytes(disk.file(f)) == SmallDisk::old_content());  // not printed: 20 kB
  }
  EXPECT_EQ(names_in(disk.dir()), (std::set<std::string>{"old.txt", "old.bmp", "old.dat"}));
}

TEST_F(Saves, AFullDiskKeepsTheOldFilesAndLeavesNoTemporary) {
  SmallDisk disk(false);
  ASSERT_TRUE(disk.mounted());
  expect_refused(disk, "old", 2);
  expect_refused(disk, "new", 2);  // a new file is not left half written either
  // What fits is saved.
  static_cast<Fl_Text_Buffer *>(buffer_.object)->text("hello world");
  EXPECT_EQ(buffer_file_save(&buffer_, Text(disk.file("old.dat"))), 0);
  EXPECT_EQ(read_bytes(disk.file("old.dat")), "hello world");
}

TEST_F(Saves, AReadOnlyFolderKeepsTheOldFiles) {
  SmallDisk disk(true);
  ASSERT_TRUE(disk.mounted());
  expect_refused(disk, "old", 1);
  expect_refused(disk, "new", 1);
}

// A device is never written through nor replaced by a file.
TEST_F(Saves, ADeviceIsRefused) {
  EXPECT_EQ(list_file_save(&list_, Text("/dev/full")), 0);
  EXPECT_EQ(buffer_file_save(&buffer_, Text("/dev/full")), 1);
  EXPECT_TRUE(S_ISCHR(mode_of("/dev/full")));
}

class FileDir : public ::testing::Test {
 protected:
  test::TempDir tmp_;
  const fs::path dir_{tmp_.path()};
};

using FileSaves = FileDir;

// The old file's permission bits stay; a link is followed and stays a link;
// a new file gets 0666 less the umask; no temporary file remains.
TEST_F(FileSaves, KeepModesAndFollowLinks) {
  osg_handle list{}, buffer{};
  Widget(&list, T_List_Display, 0, 0, 10, 10, nullptr, nullptr, nullptr, 0);
  list_item_add(&list, Text("x"));
  Buffer(&buffer, nullptr);
  test::keep(buffer);
  text(&buffer, Text("text"));

  write_bytes(dir_ / "list.txt", "old");
  write_bytes(dir_ / "buffer.txt", "old");
  ::chmod((dir_ / "list.txt").c_str(), 0640);
  ::chmod((dir_ / "buffer.txt").c_str(), 0604);
  EXPECT_EQ(list_file_save(&list, Text(dir_ / "list.txt")), -1);
  EXPECT_EQ(buffer_file_save(&buffer, Text(dir_ / "buffer.txt")), 0);
  EXPECT_EQ(read_bytes(dir_ / "list.txt"), "x\r\n");
  EXPECT_EQ(read_bytes(dir_ / "buffer.txt"), "text");
  EXPECT_EQ(mode_of(dir_ / "list.txt") & 07777, 0640u);
  EXPECT_EQ(mode_of(dir_ / "buffer.txt") & 07777, 0604u);

  fs::create_directory(dir_ / "sub");
  write_bytes(dir_ / "sub" / "real.txt", "old");
  fs::create_symlink("real.txt", dir_ / "sub" / "link.txt");  // relative to its folder
  fs::create_symlink("sub/link.txt", dir_ / "chain.txt");      // a link to a link
  EXPECT_EQ(list_file_save(&list, Text(dir_ / "chain.txt")), -1);
  EXPECT_TRUE(fs::is_symlink(dir_ / "chain.txt"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "sub" / "link.txt"));
  EXPECT_EQ(read_bytes(dir_ / "sub" / "real.txt"), "x\r\n");
  fs::create_symlink("sub/made.txt", dir_ / "dangling.txt");  // its target is created
  EXPECT_EQ(buffer_file_save(&buffer, Text(dir_ / "dangling.txt")), 0);
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.txt"));
  EXPECT_EQ(read_bytes(dir_ / "sub" / "made.txt"), "text");

  const mode_t mask = ::umask(022);
  EXPECT_EQ(buffer_file_save(&buffer, Text(dir_ / "new.txt")), 0);
  ::umask(mask);
  EXPECT_EQ(mode_of(dir_ / "new.txt") & 07777, 0644u);
  EXPECT_EQ(names_in(dir_), (std::set<std::string>{"list.txt", "buffer.txt", "sub", "chain.txt", "dangling.txt",
                                                     "new.txt"}));
  EXPECT_EQ(names_in(dir_ / "sub"), (std::set<std::string>{"real.txt", "link.txt", "made.txt"}));
  delete static_cast<Fl_Widget *>(list.object);
}

// ---- Loads ------------------------------------------------------------------

// A directory, a device and a FIFO without a writer (opening it for reading
// would wait for one): every load refuses them at once.
class NotRegular : public FileDir {
 protected:
  void SetUp() override {
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir_ / "folder");
  }
  std::vector<std::string> paths() const { return {(dir_ / "folder").string(), "/dev/zero", (dir_ / "fifo").string()}; }
};

TEST_F(NotRegular, BufferLoadsRefuseAndKeepTheText) {
  osg_handle b{};
  Buffer(&b, nullptr);
  test::keep(b);
  text(&b, Text("kept"));
  for (const std::string &p : paths()) {
    SCOPED_TRACE(p);
    EXPECT_EQ(buffer_file_load(&b, Text(p)), 2);
    EXPECT_EQ(buffer_length(&b), 4);
  }
}

TEST_F(NotRegular, ListLoadsRefuseAndKeepTheItems) {
  osg_handle l{};
  Widget(&l, T_List, 0, 0, 10, 10, nullptr, nullptr, nullptr, 0);
  list_item_add(&l, Text("kept"));
  for (const std::string &p : paths()) {
    SCOPED_TRACE(p);
    EXPECT_EQ(list_file_load(&l, Text(p)), 0);
    EXPECT_EQ(list_file_add(&l, Text(p)), 0);
    EXPECT_EQ(list_item_count(&l), 1);
  }
  delete static_cast<Fl_Widget *>(l.object);
}

TEST_F(NotRegular, HelpLoadsRefuseAndKeepThePage) {
  osg_handle window{}, viewer{};
  Widget(&window, T_Form, 0, 0, 200, 200, nullptr, nullptr, nullptr, 0);
  Widget(&viewer, T_HViewer, 0, 0, 200, 200, nullptr, nullptr, nullptr, 0);
  form_end(&window);
  auto *v = static_cast<Fl_Help_View *>(viewer.object);
  v->value("<p>kept</p>");
  for (const std::string &p : paths()) {
    SCOPED_TRACE(p);
    EXPECT_EQ(hviewer_file_load(&viewer, Text(p)), -1);
    EXPECT_STREQ(v->value(), "<p>kept</p>");
  }
  delete static_cast<Fl_Double_Window *>(window.object);
}

// ---- Buffer files: every byte in, or nothing -------------------------------

class BufferFiles : public FileDir {
 protected:
  void SetUp() override {
    Buffer(&buffer_, nullptr);
    test::keep(buffer_);
  }
  std::string load(const std::string &bytes, int *result) {
    write_bytes(dir_ / "in.txt", bytes);
    *result = buffer_file_load(&buffer_, Text(dir_ / "in.txt"));
    std::unique_ptr<char, decltype(&std::free)> t(static_cast<Fl_Text_Buffer *>(buffer_.object)->text(), &std::free);
    return t.get();
  }
  osg_handle buffer_{};
};

struct Transcoding {
  const char *name;
  std::string bytes, text;
};

// Bytes that are not UTF-8 read as CP1252, up to the last byte of the file.
TEST_F(BufferFiles, EveryByteReachesTheBuffer) {
  const Transcoding cases[] = {
      {"cut after its lead byte", "caf\xE9\n", "caf\xC3\xA9\n"},
      {"FF FE", "x\xFF\xFEy\n", "x\xC3\xBF\xC3\xBEy\n"},
      {"ends inside a sequence", "euro \xE2\x82", "euro \xC3\xA2\xE2\x80\x9A"},
      {"ends on a lone lead byte", "z\xF0", "z\xC3\xB0"},
      {"valid UTF-8 untouched", "\xE2\x82\xAC \xC3\xA9\xF0\x9F\x98\x80", "\xE2\x82\xAC \xC3\xA9\xF0\x9F\x98\x80"},
      {"CP1252 punctuation", "\x93q\x94 \x80", "\xE2\x80\x9Cq\xE2\x80\x9D \xE2\x82\xAC"},
      {"empty file", "", ""},
  };
  for (const Transcoding &c : cases) {
    SCOPED_TRACE(c.name);
    int result = -1;
    EXPECT_EQ(load(c.bytes, &result), c.text);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Fl::first_window(), nullptr);  // FLTK's reader would have opened its alert
  }
}

// Inside a file, bytes that are not UTF-8 become what FLTK's own reader makes
// of them (its reader differs only at the end of the file and at a NUL).
TEST_F(BufferFiles, TranscodesAsFltkDoesInsideAFile) {
  const std::string cases[] = {
      "a\x80" "b\n",          "caf\xE9 au lait\n", "\xC3\xA9t\xE9 \xE9t\xC3\xA9\n",
      "\xC0\xAFx\n",          "\xF4\x90\x80\x80x\n", "\x81\x8D\x8F\x90\x9Dz\n",       "\xE2\x82x\n",
      "\xF0\x9F\x98x\n",      "\xC3\n\xA9\n",      "\x9F\xA0\xBF\xC0\xC1\xF5\xF8 end\n",
  };
  for (const std::string &bytes : cases) {
    SCOPED_TRACE(::testing::PrintToString(bytes));
    int result = -1;
    const std::string ours = load(bytes, &result);
    EXPECT_EQ(result, 0);
    Fl_Text_Buffer fltk;
    fltk.transcoding_warning_action = nullptr;  // FLTK's alert, not wanted here
    ASSERT_EQ(fltk.loadfile((dir_ / "in.txt").c_str()), 0);
    std::unique_ptr<char, decltype(&std::free)> t(fltk.text(), &std::free);
    EXPECT_EQ(ours, t.get());
    EXPECT_EQ(static_cast<Fl_Text_Buffer *>(buffer_.object)->input_file_was_transcoded, fltk.input_file_was_transcoded);
  }
}

// Whether bytes are UTF-8 as its standard defines it: shortest forms only,
// no surrogate, nothing above U+10FFFF.
bool valid_utf8(const std::string &s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t n = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    unsigned long cp = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
      const unsigned char t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (t & 0x3F);
    }
    const unsigned long least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    i += n;
  }
  return true;
}

// An encoded surrogate is no UTF-8 (FLTK's own reader keeps it raw): each of
// its bytes is read as CP1252, as any byte that starts no sequence.
TEST_F(BufferFiles, AnEncodedSurrogateIsTranscoded) {
  const Transcoding cases[] = {
      {"high surrogate", "\xED\xA0\x80x\n", "\xC3\xAD\xC2\xA0\xE2\x82\xACx\n"},
      {"last low surrogate", "\xED\xBF\xBF", "\xC3\xAD\xC2\xBF\xC2\xBF"},
      {"a pair (CESU-8)", "\xED\xA0\xBD\xED\xB8\x80", "\xC3\xAD\xC2\xA0\xC2\xBD\xC3\xAD\xC2\xB8\xE2\x82\xAC"},
      {"the characters around them stay", "\xED\x9F\xBF\xEE\x80\x80", "\xED\x9F\xBF\xEE\x80\x80"},
  };
  for (const Transcoding &c : cases) {
    SCOPED_TRACE(c.name);
    int result = -1;
    const std::string text = load(c.bytes, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(text, c.text);
    EXPECT_TRUE(valid_utf8(text));
  }
}

// Saving writes the text as the buffer holds it: a UTF-8 file (a byte-order
// mark included) comes back byte for byte, a CP1252 file comes back in UTF-8.
TEST_F(BufferFiles, SavingWritesTheTextInUtf8) {
  const Transcoding cases[] = {
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" "caf\xC3\xA9\r\n", "\xEF\xBB\xBF" "caf\xC3\xA9\r\n"},
      {"CP1252", "caf\xE9 \x80\n", "caf\xC3\xA9 \xE2\x82\xAC\n"},
  };
  for (const Transcoding &c : cases) {
    SCOPED_TRACE(c.name);
    int result = -1;
    load(c.bytes, &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(buffer_file_save(&buffer_, Text(dir_ / "out.txt")), 0);
    EXPECT_EQ(read_bytes(dir_ / "out.txt"), c.text);
  }
}

// A NUL byte cannot be held by the buffer: the load is refused, text kept.
TEST_F(BufferFiles, ANulByteIsRefused) {
  text(&buffer_, Text("kept"));
  int result = -1;
  EXPECT_EQ(load(std::string("ab\0cd\n", 6), &result), "kept");
  EXPECT_EQ(result, 2);
  EXPECT_EQ(load("fine\n", &result), "fine\n");
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(static_cast<Fl_Text_Buffer *>(buffer_.object)->input_file_was_transcoded);
}

// What a sound file gives is what FLTK's loader gives, a file of several of
// FLTK's reading chunks included.
TEST_F(BufferFiles, SoundFilesLoadAsBefore) {
  std::string big;
  for (int i = 0; big.size() < 300000; ++i) big += "ligne " + std::to_string(i) + " \xC3\xA9t\xC3\xA9\n";
  for (const std::string &bytes : {std::string("one line"), std::string("a\nb\r\nc\n"), big}) {
    int result = -1;
    const std::string ours = load(bytes, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ours, bytes);
  }
}

}  // namespace
