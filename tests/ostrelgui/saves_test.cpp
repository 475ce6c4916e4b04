// A save keeps what the file was: its mode, owner and group, its other names,
// its ACL and extended attributes. A file the user made read-only is
// refused, a writable file in a folder the user cannot write is saved, a
// kill leaves nothing behind and every name a folder takes can be saved.
// Other users are played by child processes that take unused user ids (no
// account needed), so the tests run as root, on file systems of their own:
// a tmpfs, a full small tmpfs, and an ext2 image through FUSE, which makes no
// unnamed files.
#include <gtest/gtest.h>

#include <FL/Fl_Browser.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Text_Buffer.H>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ostrelgui.h"
#include "support.h"

using test::Text;

namespace {

namespace fs = std::filesystem;

// ---- Users -------------------------------------------------------------------

struct User {
  const char *name;
  uid_t uid;
  gid_t gid;
};
constexpr gid_t kShared = 61010;  // a group that alice and bob are both in
const User kRoot{"root", 0, 0};
const User kAlice{"alice", 61001, 61001};
const User kBob{"bob", 61002, 61002};
constexpr uid_t kCarol = 61003;  // named in ACL entries only

constexpr int kNotRun = 0x7eadbeef;

// Runs f in a child process and gives its result (kNotRun when the child
// gave none).
int in_child(const std::function<int()> &f) {
  int fds[2];
  if (::pipe(fds) != 0) return kNotRun;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const int result = f();
    (void)!::write(fds[1], &result, sizeof result);
    ::_exit(0);
  }
  ::close(fds[1]);
  int result = kNotRun;
  if (pid < 0 || ::read(fds[0], &result, sizeof result) != static_cast<ssize_t>(sizeof result)) result = kNotRun;
  ::close(fds[0]);
  if (pid > 0) ::waitpid(pid, nullptr, 0);
  return result;
}

// Runs f as the user and gives its result: in this process for root, else in
// a child process that takes the user's ids (groups: its own and kShared).
int as_user(const User &u, const std::function<int()> &f) {
  if (u.uid == 0) return f();
  const int result = in_child([&] {
    const gid_t groups[] = {u.gid, kShared};
    if (::setgroups(2, groups) != 0 || ::setresgid(u.gid, u.gid, u.gid) != 0 || ::setresuid(u.uid, u.uid, u.uid) != 0)
      return kNotRun;
    return f();
  });
  if (result == kNotRun) ADD_FAILURE() << "could not run as " << u.name;
  return result;
}

// ---- Tools and file states -----------------------------------------------------

// Runs a tool that the test needs (setfacl, getfattr ...); its output. A
// missing tool or a failure fails the test.
std::string tool(const std::vector<std::string> &argv) {
  int status = -1;
  const std::string out = support::run(argv, &status);
  EXPECT_EQ(status, 0) << argv[0] << " failed or is missing (scripts/install-deps.sh installs it)";
  return out;
}

// Everything a save must keep of a file, and its bytes.
struct FileState {
  std::string bytes;
  std::string attributes;  // every extended attribute, the ACL included, as getfattr dumps them
  std::string acl;         // getfacl's reading of the ACL
  mode_t mode = 0;
  uid_t uid = 0;
  gid_t gid = 0;
  ino_t inode = 0;
  nlink_t links = 0;
};

FileState state_of(const fs::path &p) {
  FileState s;
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  s.mode = st.st_mode & 07777;
  s.uid = st.st_uid;
  s.gid = st.st_gid;
  s.inode = st.st_ino;
  s.links = st.st_nlink;
  s.bytes = test::read_bytes(p);
  s.attributes = tool({"getfattr", "--absolute-names", "--dump", "--match=-", "--encoding=hex", p.string()});
  s.acl = tool({"getfacl", "--absolute-names", "--numeric", p.string()});
  return s;
}

// What was kept: all but the bytes; the inode too when the file was
// written in place.
void expect_kept(const FileState &before, const FileState &after, bool same_inode) {
  EXPECT_EQ(after.mode, before.mode) << std::oct << after.mode << " for " << before.mode;
  EXPECT_EQ(after.uid, before.uid);
  EXPECT_EQ(after.gid, before.gid);
  EXPECT_EQ(after.links, before.links);
  EXPECT_EQ(after.attributes, before.attributes);
  EXPECT_EQ(after.acl, before.acl);
  if (same_inode) {
    EXPECT_EQ(after.inode, before.inode);
  }
}

std::set<std::string> names_in(const fs::path &dir) {
  std::set<std::string> out;
  for (const auto &e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

// Bytes of the file system that files take.
unsigned long long used_bytes(const fs::path &dir) {
  struct statvfs v {};
  EXPECT_EQ(::statvfs(dir.c_str(), &v), 0);
  return static_cast<unsigned long long>(v.f_blocks - v.f_bfree) * v.f_frsize;
}

unsigned long long file_bytes_on_disk(const fs::path &p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0);
  return static_cast<unsigned long long>(st.st_blocks) * 512;
}

// A file system mounted on a fresh folder in the test's own mount namespace,
// unmounted at the end.
class Mount {
 public:
  // A file system of that type (tmpfs, ramfs) with those options ("size=...").
  Mount(const char *type, const std::string &options) {
    test::enter_own_mounts();
    mounted_ = ::mount(type, dir_.path().c_str(), type, 0, options.c_str()) == 0;
    EXPECT_TRUE(mounted_) << type << ": " << std::strerror(errno);
  }
  // An ext2 image of 16 MiB served by fuse2fs, a file system without
  // unnamed files (O_TMPFILE).
  struct Fuse {};
  explicit Mount(Fuse) {
    test::enter_own_mounts();
    const std::string image = image_dir_.file("disk.img");
    tool({"truncate", "--size=16M", image});
    tool({"mkfs.ext2", "-q", "-F", image});
    tool({"fuse2fs", image, dir_.path()});  // returns once mounted
    struct statvfs v {};
    mounted_ = ::statvfs(dir_.path().c_str(), &v) == 0 && v.f_blocks > 0 && fs::exists(path() / "lost+found");
    EXPECT_TRUE(mounted_) << "fuse2fs did not mount " << image;
    if (mounted_) fs::remove_all(path() / "lost+found");
  }
  ~Mount() {
    if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
  }
  fs::path path() const { return dir_.path(); }
  bool mounted() const { return mounted_; }

 private:
  test::TempDir image_dir_{"osg-saves-image"};
  test::TempDir dir_{"osg-saves"};
  bool mounted_ = false;
};

// A folder owned by the user (group given, or the user's own), of that mode.
fs::path folder(const fs::path &parent, const std::string &name, const User &owner, mode_t mode,
                gid_t group = static_cast<gid_t>(-1)) {
  const fs::path dir = parent / name;
  EXPECT_EQ(::mkdir(dir.c_str(), 0700), 0) << dir;
  EXPECT_EQ(::chown(dir.c_str(), owner.uid, group == static_cast<gid_t>(-1) ? owner.gid : group), 0);
  EXPECT_EQ(::chmod(dir.c_str(), mode), 0);
  return dir;
}

// A file of those bytes, owned by the user (group given, or the user's own),
// of that mode.
void make_file(const fs::path &p, const std::string &bytes, const User &owner, mode_t mode,
               gid_t group = static_cast<gid_t>(-1)) {
  test::write_bytes(p, bytes);
  EXPECT_EQ(::chown(p.c_str(), owner.uid, group == static_cast<gid_t>(-1) ? owner.gid : group), 0);
  EXPECT_EQ(::chmod(p.c_str(), mode), 0);
}

// ---- The saving exports ----------------------------------------------------------

// Each export that saves, with its own answers. The image is saved only by
// root (in this process, which holds the display).
struct Way {
  const char *name;
  const char *suffix;
  int saved, refused, no_room;  // the image answers nothing: checked by its file only
  bool any_user;
};
const Way kList{"list_file_save", ".txt", -1, 0, 0, true};
const Way kBuffer{"buffer_file_save", ".txt", 0, 1, 2, true};
const Way kImage{"widget_save_img", ".bmp", 0, 0, 0, false};
const Way *const kWays[] = {&kList, &kBuffer, &kImage};

class FaithfulSaves : public test::HostWindow {
 protected:
  FaithfulSaves() : HostWindow(0, 0, 220, 180, "saves") {}

  void SetUp() override {
    ASSERT_EQ(::geteuid(), 0u) << "these tests switch to other users: run them as root";
    disk_ = std::make_unique<Mount>("tmpfs", "size=256m,mode=0755");
    ASSERT_TRUE(disk_->mounted());
    HostWindow::SetUp();
    Widget(&list_, T_List, 0, 0, 10, 10, nullptr, nullptr, nullptr, 0);
    Widget(&box_, T_Alpha, 10, 20, 200, 150, nullptr, nullptr, nullptr, 0);  // a BMP of 120,054 bytes
    form_end(&window_);
    Buffer(&buffer_, nullptr);
    test::keep(buffer_);
    set_content("new");
    test::show_and_wait(win());
    ::umask(022);
  }

  // Items / text that each export writes: the word, or for a longer content
  // `size` bytes of it (the image stays the same).
  void set_content(const std::string &word, size_t size = 0) {
    list_clear(&list_);
    auto *b = static_cast<Fl_Browser *>(list_.object);
    const std::string item = size ? std::string(98, word[0]) : word;
    for (size_t n = 0; n == 0 || n + 100 <= size; n += 100) b->add(item.c_str());
    static_cast<Fl_Text_Buffer *>(buffer_.object)->text(size ? std::string(size, word[0]).c_str() : word.c_str());
    expected_.clear();
  }

  // Saves through the export; its answer (0 for the image).
  int save(const Way &w, const fs::path &p) {
    if (&w == &kList) return list_file_save(&list_, Text(p));
    if (&w == &kBuffer) return buffer_file_save(&buffer_, Text(p));
    widget_save_img(&box_, Text(p));
    return 0;
  }

  // The same as the user (the image: root only).
  int save_as(const User &u, const Way &w, const fs::path &p) {
    return as_user(u, [&] { return save(w, p); });
  }

  // What the export writes now, read from a file of its own.
  const std::string &expected(const Way &w) {
    std::string &bytes = expected_[w.name];
    if (bytes.empty()) {
      const fs::path p = disk_->path() / (std::string("expected") + w.suffix);
      save(w, p);
      bytes = test::read_bytes(p);
      fs::remove(p);
      EXPECT_FALSE(bytes.empty()) << w.name;
    }
    return bytes;
  }

  // The ways that this user can take.
  std::vector<const Way *> ways_for(const User &u) const {
    std::vector<const Way *> out;
    for (const Way *w : kWays)
      if (w->any_user || u.uid == 0) out.push_back(w);
    return out;
  }

  // Names of 248 to 255 bytes (the longest a folder takes), in ASCII and in
  // two-byte letters, are saved in the folder, new and over an old file,
  // with nothing left beside them.
  void expect_long_names_saved(const fs::path &dir) {
    for (size_t length : {248u, 251u, 255u}) {
      for (const Way *w : kWays) {
        const size_t stem = length - std::strlen(w->suffix);
        std::string letters(stem % 2, 'x');
        for (size_t k = 0; k < stem / 2; ++k) letters += "\xC3\xA9";  // é
        for (const std::string &name : {std::string(stem, 'n') + w->suffix, letters + w->suffix}) {
          SCOPED_TRACE(std::string(w->name) + ", " + std::to_string(length) + " bytes, " + name.substr(0, 4));
          const fs::path file = dir / name;
          EXPECT_EQ(save(*w, file), w->saved);  // new
          EXPECT_EQ(test::read_bytes(file), expected(*w));
          ::chmod(file.c_str(), 0604);
          test::write_bytes(file, "old\n");
          EXPECT_EQ(save(*w, file), w->saved);  // over an old one
          EXPECT_EQ(test::read_bytes(file), expected(*w));
          EXPECT_EQ(state_of(file).mode, 0604u);
          EXPECT_EQ(names_in(dir), std::set<std::string>{name});
          fs::remove(file);
        }
      }
    }
  }

  std::unique_ptr<Mount> disk_;  // a tmpfs of 256 MiB
  osg_handle list_{}, box_{}, buffer_{};
  std::map<std::string, std::string> expected_;
};

// ---- Refused ---------------------------------------------------------------------

// A file that its owner made read-only (chmod a-w) in the owner's own folder
// is refused to the owner and to root; so is a file the user may not write.
TEST_F(FaithfulSaves, AReadOnlyFileIsRefused) {
  struct Case {
    const User *saver, *owner;
    mode_t mode;
  } cases[] = {
      {&kAlice, &kAlice, 0444}, {&kRoot, &kAlice, 0444}, {&kRoot, &kAlice, 0400},
      {&kAlice, &kBob, 0644},   // someone else's, writable by its owner only
  };
  const fs::path home = folder(disk_->path(), "alice", kAlice, 0755);
  for (const Case &c : cases) {
    for (const Way *w : ways_for(*c.saver)) {
      SCOPED_TRACE(std::string(w->name) + " by " + c.saver->name + " of " + c.owner->name + "'s file, mode " +
                   std::to_string(c.mode));
      const fs::path file = home / (std::string("note") + w->suffix);
      make_file(file, "old\n", *c.owner, c.mode);
      const FileState before = state_of(file);
      const int answer = save_as(*c.saver, *w, file);
      if (w != &kImage) {
        EXPECT_EQ(answer, w->refused);
      }
      const FileState after = state_of(file);
      EXPECT_EQ(after.bytes, "old\n");
      expect_kept(before, after, true);
      EXPECT_EQ(names_in(home), std::set<std::string>{file.filename().string()});
      fs::remove(file);
    }
  }
}

// ---- Written in place --------------------------------------------------------

// A writable file in a folder that its user cannot write is saved, in place.
TEST_F(FaithfulSaves, AWritableFileInAFolderTheUserCannotWriteIsSaved) {
  const fs::path home = folder(disk_->path(), "alice", kAlice, 0755);
  const fs::path locked = folder(home, "locked", kAlice, 0555);
  for (const Way *w : ways_for(kAlice)) {
    SCOPED_TRACE(w->name);
    const fs::path file = locked / "note.txt";
    ::chmod(locked.c_str(), 0755);
    make_file(file, "old, and longer than the new text\n", kAlice, 0644);
    ::chmod(locked.c_str(), 0555);
    const FileState before = state_of(file);
    EXPECT_EQ(save_as(kAlice, *w, file), w->saved);
    const FileState after = state_of(file);
    EXPECT_EQ(after.bytes, expected(*w));
    expect_kept(before, after, true);
    EXPECT_EQ(names_in(locked), std::set<std::string>{"note.txt"});
    // A new file cannot be made there.
    EXPECT_NE(save_as(kAlice, *w, locked / "new.txt"), w->saved);
    EXPECT_FALSE(fs::exists(locked / "new.txt"));
  }
}

// A file with other hard links stays one file: every name shows the new
// content. Its setuid and setgid bits, which the kernel drops when a user
// writes, are set again by their owner.
TEST_F(FaithfulSaves, OtherHardLinksShowTheNewContent) {
  const fs::path home = folder(disk_->path(), "alice", kAlice, 0755);
  for (const User *u : {&kRoot, &kAlice}) {
    for (const Way *w : ways_for(*u)) {
      SCOPED_TRACE(std::string(w->name) + " by " + u->name);
      const fs::path file = home / (std::string("a") + w->suffix), other = home / (std::string("b") + w->suffix);
      make_file(file, "old\n", kAlice, 06750, kShared);
      fs::create_hard_link(file, other);
      const FileState before = state_of(file);
      EXPECT_EQ(save_as(*u, *w, file), w->saved);
      const FileState after = state_of(file);
      EXPECT_EQ(after.bytes, expected(*w));
      EXPECT_EQ(test::read_bytes(other), expected(*w));
      expect_kept(before, after, true);
      fs::remove(file);
      fs::remove(other);
    }
  }
}

// A file of another user, saved through a group-writable folder, keeps its
// owner and group (written in place: it cannot be given away).
TEST_F(FaithfulSaves, AnotherUsersFileKeepsItsOwner) {
  const fs::path shared = folder(disk_->path(), "shared", kBob, 02775, kShared);
  for (const Way *w : ways_for(kAlice)) {
    SCOPED_TRACE(w->name);
    const fs::path file = shared / "bob.txt";
    make_file(file, "bob's\n", kBob, 0664, kShared);
    const FileState before = state_of(file);
    EXPECT_EQ(save_as(kAlice, *w, file), w->saved);
    const FileState after = state_of(file);
    EXPECT_EQ(after.bytes, expected(*w));
    expect_kept(before, after, true);
    EXPECT_EQ(names_in(shared), std::set<std::string>{"bob.txt"});
  }
}

// An attribute that the user cannot give a new file (a security.*
// attribute, which only the administrator sets) keeps the file where it is.
TEST_F(FaithfulSaves, AnAttributeTheUserCannotSetIsKeptInPlace) {
  const fs::path home = folder(disk_->path(), "alice", kAlice, 0755);
  for (const Way *w : ways_for(kAlice)) {
    SCOPED_TRACE(w->name);
    const fs::path file = home / "labelled.txt";
    make_file(file, "old\n", kAlice, 0644);
    tool({"setfattr", "--name=security.osgtest", "--value=label", file.string()});
    tool({"setfattr", "--name=user.comment", "--value=kept", file.string()});
    const FileState before = state_of(file);
    EXPECT_EQ(save_as(kAlice, *w, file), w->saved);
    const FileState after = state_of(file);
    EXPECT_EQ(after.bytes, expected(*w));
    expect_kept(before, after, true);
    EXPECT_NE(after.attributes.find("security.osgtest"), std::string::npos);
  }
}

// ---- Replaced, everything kept ---------------------------------------------------

// Setgid (and setuid) bits, ACL entries and extended attributes stay, and the
// ACL mask stays a mask: the group gains nothing. Owner and group stay, also
// when root saves another user's file.
TEST_F(FaithfulSaves, ModeBitsAclsAndAttributesAreKept) {
  struct Case {
    const char *name;
    const User *saver, *owner;
    gid_t group;
    mode_t mode;
    std::vector<std::vector<std::string>> set_up;  // tools run on the file (its path appended)
  } cases[] = {
      {"setgid, group-executable", &kAlice, &kAlice, kShared, 02775, {}},
      {"setgid, by root, another owner", &kRoot, &kBob, kShared, 02775, {}},
      {"setuid, by root", &kRoot, &kBob, kBob.gid, 04755, {}},
      {"ACL entry and mask", &kAlice, &kAlice, kAlice.gid, 0640,
       {{"setfacl", "--modify=user:" + std::to_string(kCarol) + ":rw-"}}},
      {"ACL with a narrow mask", &kRoot, &kAlice, kAlice.gid, 0640,
       {{"setfacl", "--modify=user:" + std::to_string(kCarol) + ":rwx,group::rw-,mask::r--"}}},
      {"user attributes", &kAlice, &kAlice, kAlice.gid, 0600,
       {{"setfattr", "--name=user.comment", "--value=kept"}, {"setfattr", "--name=user.empty"}}},
      {"every namespace, by root", &kRoot, &kAlice, kAlice.gid, 0644,
       {{"setfattr", "--name=user.comment", "--value=kept"},
        {"setfattr", "--name=trusted.origin", "--value=0x00ff00"},
        {"setfattr", "--name=security.osgtest", "--value=label"},
        {"setfacl", "--modify=group:" + std::to_string(kShared) + ":r-x"}}},
  };
  const fs::path home = folder(disk_->path(), "alice", kAlice, 0755);
  for (const Case &c : cases) {
    for (const Way *w : ways_for(*c.saver)) {
      SCOPED_TRACE(std::string(c.name) + ": " + w->name);
      const fs::path file = home / (std::string("kept") + w->suffix);
      make_file(file, "old\n", *c.owner, c.mode, c.group);
      for (std::vector<std::string> argv : c.set_up) {
        argv.push_back(file.string());
        tool(argv);
      }
      const FileState before = state_of(file);
      EXPECT_EQ(save_as(*c.saver, *w, file), w->saved);
      const FileState after = state_of(file);
      EXPECT_EQ(after.bytes, expected(*w));
      expect_kept(before, after, false);
      EXPECT_EQ(names_in(home), std::set<std::string>{file.filename().string()});
      fs::remove(file);
    }
  }
}

// A file without an ACL, in a folder with a default ACL, stays without one.
TEST_F(FaithfulSaves, NoAclIsTakenFromTheFolder) {
  const fs::path home = folder(disk_->path(), "alice", kAlice, 0755);
  tool({"setfacl", "--default", "--modify=user:" + std::to_string(kCarol) + ":rwx", home.string()});
  for (const User *u : {&kRoot, &kAlice}) {
    for (const Way *w : ways_for(*u)) {
      SCOPED_TRACE(std::string(w->name) + " by " + u->name);
      const fs::path file = home / (std::string("plain") + w->suffix);
      make_file(file, "old\n", kAlice, 0644);
      tool({"setfacl", "--remove-all", file.string()});  // what the folder gave it at creation
      const FileState before = state_of(file);
      ASSERT_EQ(before.attributes, "");
      EXPECT_EQ(save_as(*u, *w, file), w->saved);
      const FileState after = state_of(file);
      EXPECT_EQ(after.bytes, expected(*w));
      expect_kept(before, after, false);
      fs::remove(file);
    }
  }
}

// ---- Names, kills and full disks -----------------------------------------------

TEST_F(FaithfulSaves, NamesUpTo255BytesAreSaved) {
  expect_long_names_saved(folder(disk_->path(), "long", kRoot, 0755));
}

// Where the file system makes no unnamed file, a named temporary one stands
// for it: everything is kept as well, names up to 255 bytes included.
TEST_F(FaithfulSaves, AFileSystemWithoutUnnamedFiles) {
  Mount fuse{Mount::Fuse{}};
  ASSERT_TRUE(fuse.mounted());
  const int unnamed = ::open(fuse.path().c_str(), O_TMPFILE | O_WRONLY, 0600);
  EXPECT_LT(unnamed, 0) << "this file system makes unnamed files: the named way goes untested";
  if (unnamed >= 0) ::close(unnamed);
  const fs::path dir = fuse.path();
  for (const Way *w : kWays) {
    SCOPED_TRACE(w->name);
    const fs::path file = dir / (std::string("kept") + w->suffix);
    make_file(file, "old\n", kBob, 02750, kShared);
    tool({"setfattr", "--name=user.comment", "--value=kept", file.string()});
    const FileState before = state_of(file);
    EXPECT_EQ(save(*w, file), w->saved);
    const FileState after = state_of(file);
    EXPECT_EQ(after.bytes, expected(*w));
    expect_kept(before, after, false);
    EXPECT_EQ(names_in(dir), std::set<std::string>{file.filename().string()});
    fs::remove(file);
  }
  expect_long_names_saved(dir);
}

// The open descriptor of a child process that names a regular file on the
// folder's file system, other than `old`, with some but not all of `size`
// bytes written: the new file of a save under way.
bool writing_new_file(pid_t pid, const fs::path &dir, ino_t old, off_t size) {
  struct stat folder {};
  if (::stat(dir.c_str(), &folder) != 0) return false;
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  DIR *d = ::opendir(fds.c_str());
  if (!d) return false;
  bool found = false;
  while (dirent *e = ::readdir(d)) {
    struct stat st {};
    if (e->d_name[0] == '.' || ::stat((fds + "/" + e->d_name).c_str(), &st) != 0) continue;
    if (S_ISREG(st.st_mode) && st.st_dev == folder.st_dev && st.st_ino != old && st.st_size > 0 &&
        st.st_size < size)
      found = true;
  }
  ::closedir(d);
  return found;
}

// A save killed (SIGKILL) while it writes leaves the old file and nothing
// else: no file beside it, no room taken on the disk.
TEST_F(FaithfulSaves, AKilledSaveLeavesNothingBehind) {
  const fs::path dir = folder(disk_->path(), "kill", kRoot, 0755);
  const fs::path file = dir / "big.txt";
  make_file(file, "old\n", kRoot, 0644);
  const off_t size = 64 << 20;
  static_cast<Fl_Text_Buffer *>(buffer_.object)->text(std::string(static_cast<size_t>(size), 'k').c_str());
  const unsigned long long others = used_bytes(dir) - file_bytes_on_disk(file);
  int killed_while_writing = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round + 1));
    const ino_t old = state_of(file).inode;
    const pid_t pid = ::fork();
    if (pid == 0) {
      buffer_file_save(&buffer_, Text(file));
      ::_exit(0);
    }
    ASSERT_GT(pid, 0);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool writing = false;
    while (!writing && std::chrono::steady_clock::now() < give_up && ::waitpid(pid, nullptr, WNOHANG) == 0) {
      writing = writing_new_file(pid, dir, old, size);
      if (!writing) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    if (writing) ++killed_while_writing;
    EXPECT_EQ(names_in(dir), std::set<std::string>{"big.txt"});
    const struct stat now = [&] {
      struct stat st {};
      ::stat(file.c_str(), &st);
      return st;
    }();
    EXPECT_TRUE(now.st_size == 4 || now.st_size == size) << now.st_size;  // the old file or the whole new one
    EXPECT_EQ(used_bytes(dir), others + file_bytes_on_disk(file));
    make_file(file, "old\n", kRoot, 0644);
  }
  EXPECT_GT(killed_while_writing, 0) << "no kill landed while a save was writing";
}

// Written in place on a full disk: the room is taken before any old byte
// changes, so a save that does not fit leaves the file and the disk as they
// were; one that fits is seen under every name.
TEST_F(FaithfulSaves, InPlaceOnAFullDiskTheOldBytesStay) {
  Mount small{"tmpfs", "size=64k,mode=0755"};
  ASSERT_TRUE(small.mounted());
  const std::string old(20000, 'o');
  for (const Way *w : kWays) {
    SCOPED_TRACE(w->name);
    const fs::path file = small.path() / (std::string("linked") + w->suffix);
    const fs::path other = small.path() / (std::string("other") + w->suffix);
    make_file(file, old, kRoot, 0644);
    fs::create_hard_link(file, other);
    const unsigned long long used = used_bytes(small.path());
    set_content("b", 400000);  // the list, the buffer and the 200 x 150 picture do not fit
    const int answer = save(*w, file);
    if (w != &kImage) {
      EXPECT_EQ(answer, w->no_room);
    }
    EXPECT_TRUE(test::read_bytes(file) == old);  // not printed: 20 kB
    EXPECT_TRUE(test::read_bytes(other) == old);
    EXPECT_EQ(used_bytes(small.path()), used);
    EXPECT_EQ(names_in(small.path()), (std::set<std::string>{file.filename().string(), other.filename().string()}));
    if (w != &kImage) {  // a text that fits, longer and then shorter than the old one
      for (size_t size : {30000u, 500u}) {
        set_content("s", size);
        EXPECT_EQ(save(*w, file), w->saved);
        EXPECT_EQ(test::read_bytes(file), expected(*w));
        EXPECT_EQ(test::read_bytes(other), expected(*w));
      }
    }
    fs::remove(file);
    fs::remove(other);
  }
}

// Where the file system reserves no room (ramfs has no fallocate), zeros
// appended up to the new length take it: a save that finds no room (here a
// file-size limit) leaves the file as it was.
TEST_F(FaithfulSaves, InPlaceWithoutFallocateTheOldBytesStay) {
  Mount ramfs{"ramfs", "mode=0755"};
  ASSERT_TRUE(ramfs.mounted());
  const std::string old(20000, 'o');
  for (const Way *w : {&kList, &kBuffer}) {
    SCOPED_TRACE(w->name);
    const fs::path file = ramfs.path() / "linked.txt", other = ramfs.path() / "other.txt";
    make_file(file, old, kRoot, 0644);
    fs::create_hard_link(file, other);
    set_content("b", 400000);
    const int answer = in_child([&] {
      ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails (EFBIG) instead of ending the process
      const struct rlimit limit {30000, 30000};
      return ::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? save(*w, file) : kNotRun;
    });
    EXPECT_EQ(answer, w->no_room);
    EXPECT_TRUE(test::read_bytes(file) == old);  // not printed: 20 kB
    EXPECT_EQ(state_of(file).links, 2u);
    EXPECT_EQ(save(*w, file), w->saved);
    EXPECT_EQ(test::read_bytes(other), expected(*w));
    fs::remove(file);
    fs::remove(other);
  }
}

}  // namespace
