#include "files.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "ascii.h"

namespace osg {
namespace {

// Closes a descriptor when it goes out of scope (unless released).
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd &) = delete;
  Fd &operator=(const Fd &) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and tells whether the close succeeded.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Writes every byte at offset `at` and on; false when a write fails.
bool write_all_at(int fd, std::string_view bytes, off_t at) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
    at += n;
  }
  return true;
}

std::string folder_of(const std::string &path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string &path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path finally names: symbolic links followed (a relative link
// from the link's own folder), up to the system's limit of hops. The end may
// not exist yet (a new file, or a link to a file still to be made).
std::string link_target(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), &link[0], link.size());
    if (n <= 0 || static_cast<size_t>(n) >= link.size()) return path;
    link.resize(static_cast<size_t>(n));
    path = link[0] == '/' ? link : folder_of(path) + "/" + link;
  }
  return path;
}

// Whether the caller may write the existing file: the kernel's answer for
// the effective user and groups (ACLs, a read-only file system and the
// immutable flag included), and never a file whose mode grants writing to
// nobody, which root's privilege alone would let through.
bool may_write(const std::string &path, const struct stat &st) {
  return (st.st_mode & 0222) != 0 && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// A hidden name beside `name` in the folder `dir` for a file being written:
// ".#", the name (cut at a character boundary so that the whole fits in the
// longest name the folder takes), "." and six random letters.
std::string temporary_name(int dir, const std::string &name) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  constexpr size_t kAdded = 2 + 1 + 6;
  const long most = ::fpathconf(dir, _PC_NAME_MAX);
  const size_t longest = most > static_cast<long>(kAdded) && most < 255 ? static_cast<size_t>(most) : 255;
  size_t keep = std::min(name.size(), longest - kAdded);
  while (keep > 0 && keep < name.size() && ascii::is_continuation(name[keep])) --keep;
  // Random letters; without entropy yet, the process, its clock and a count
  // (a name taken meanwhile only makes the caller try another).
  static unsigned long count = 0;
  unsigned long random = 0;
  if (::getrandom(&random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random))
    random = (static_cast<unsigned long>(::getpid()) << 32) + static_cast<unsigned long>(::clock()) * 2654435761u +
             ++count;
  std::string out = ".#" + name.substr(0, keep) + ".";
  for (int i = 0; i < 6; ++i, random /= sizeof kLetters - 1) out += kLetters[random % (sizeof kLetters - 1)];
  return out;
}

// ---- Extended attributes (ACLs are the attributes system.posix_acl_*) -------

// Fills *out by a getter that answers a size (or -1), growing it while the
// attribute grows meanwhile. False on any other error.
template <class Get>
bool read_attribute_bytes(Get get, std::string *out) {
  for (;;) {
    const ssize_t size = get(nullptr, 0);
    if (size < 0) return false;
    out->resize(static_cast<size_t>(size));
    if (size == 0) return true;
    const ssize_t got = get(&(*out)[0], out->size());
    if (got >= 0) {
      out->resize(static_cast<size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;
  }
}

// The names in a list of attribute names, NUL after each.
std::vector<std::string> split_names(const std::string &list) {
  std::vector<std::string> names;
  for (size_t at = 0; at < list.size();) {
    const size_t end = list.find('\0', at);
    const size_t stop = end == std::string::npos ? list.size() : end;
    if (stop > at) names.emplace_back(list, at, stop - at);
    at = stop + 1;
  }
  return names;
}

// The names of a file's attributes, by a lister (llistxattr, flistxattr);
// none where the file system keeps none.
template <class List>
bool attribute_names(List list, std::vector<std::string> *names) {
  std::string bytes;
  const bool ok = read_attribute_bytes(list, &bytes);
  if (!ok && errno != ENOTSUP) return false;
  *names = split_names(ok ? bytes : std::string());
  return true;
}

// Gives the open file `to` exactly the extended attributes of the file at
// `from`: each copied, any other removed (an ACL inherited from the folder).
// False when one of them cannot be read, set or removed.
bool copy_attributes(const std::string &from, int to) {
  std::vector<std::string> wanted, present;
  if (!attribute_names([&](char *b, size_t n) { return ::llistxattr(from.c_str(), b, n); }, &wanted) ||
      !attribute_names([&](char *b, size_t n) { return ::flistxattr(to, b, n); }, &present))
    return false;
  for (const std::string &name : present) {
    if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() && ::fremovexattr(to, name.c_str()) != 0 &&
        errno != ENODATA)
      return false;
  }
  std::string value;
  for (const std::string &name : wanted) {
    const bool read = read_attribute_bytes(
        [&](char *b, size_t n) { return ::lgetxattr(from.c_str(), name.c_str(), b, n); }, &value);
    if (!read || ::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) return false;
  }
  return true;
}

// ---- The two ways of saving -------------------------------------------------

enum class Outcome {
  saved,
  cannot_create,  // no new file can be made in the folder
  write_error,    // no room, or a write, flush, close, link or rename failed
  in_place,       // the new file cannot be made the old one's equal: write the old one in place
  no_unnamed,     // the file system makes no unnamed file: a named one instead
};

bool lacks_unnamed_files(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// Gives the unnamed file `fd` the name `name` in the folder `dir`; fails
// when the name is taken. Through /proc, as any user may; without /proc
// only with the privilege that AT_EMPTY_PATH asks.
bool link_unnamed(int fd, int dir, const std::string &name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), dir, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  return errno == ENOENT && ::linkat(fd, "", dir, name.c_str(), AT_EMPTY_PATH) == 0;
}

// Writes the bytes to a new file in the folder `dir` and puts it under
// `name`. For a new target (old null) the file is made as open(O_CREAT,
// 0666) makes one (the umask or the folder's default ACL applies) and linked
// straight to its name. Over an old file (at path `old_path`) it is first
// given the old file's owner, group, extended attributes and mode, then
// linked to a temporary name and renamed over the old one. The file is
// unnamed until then, unless `named`: then it has a temporary name from the
// start. A failure removes whatever was made.
Outcome write_new_file(int dir, const std::string &name, std::string_view bytes, const std::string &old_path,
                       const struct stat *old, bool named) {
  std::string temp;  // the file's name while it has a temporary one
  int made = -1;
  if (!named) {
    made = ::openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, old ? 0600 : 0666);
    if (made < 0 && lacks_unnamed_files(errno)) return Outcome::no_unnamed;
  } else {
    for (int tries = 0; made < 0 && tries < 100; ++tries) {
      temp = temporary_name(dir, name);
      made = ::openat(dir, temp.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, old ? 0600 : 0666);
      if (made < 0 && errno != EEXIST) break;
    }
  }
  if (made < 0) return old ? Outcome::in_place : Outcome::cannot_create;
  Fd fd(made);
  const auto fail = [&](Outcome outcome) {
    if (!temp.empty()) ::unlinkat(dir, temp.c_str(), 0);
    return outcome;
  };
  // Owner and attributes before the bytes, so that a file that cannot be
  // the old one's equal costs no write. The owner first: a change of owner
  // clears the setuid and setgid bits.
  struct stat now {};
  if (::fstat(fd.get(), &now) != 0) return fail(Outcome::write_error);
  if (old && (now.st_uid != old->st_uid || now.st_gid != old->st_gid) &&
      ::fchown(fd.get(), old->st_uid, old->st_gid) != 0)
    return fail(Outcome::in_place);  // we are not the owner, nor may give it
  if (old && !copy_attributes(old_path, fd.get())) return fail(Outcome::in_place);
  if (!write_all_at(fd.get(), bytes, 0)) return fail(Outcome::write_error);
  // Again after the bytes, with the mode: a write drops a file capability
  // (security.capability) and, for an unprivileged writer, the setuid and
  // setgid bits.
  if (old) {
    if (!copy_attributes(old_path, fd.get()) || ::fchmod(fd.get(), old->st_mode & 07777) != 0)
      return fail(Outcome::in_place);
    // The kernel may have dropped a bit (setgid, for a group the caller is
    // not in): then this file would not be the old one's equal.
    if (::fstat(fd.get(), &now) != 0) return fail(Outcome::write_error);
    if (now.st_uid != old->st_uid || now.st_gid != old->st_gid || (now.st_mode & 07777) != (old->st_mode & 07777))
      return fail(Outcome::in_place);
  }
  if (::fsync(fd.get()) != 0) return fail(Outcome::write_error);
  if (!named) {
    // Linked in only now, so that a kill before leaves nothing behind. A new
    // target takes its name at once; an old one gets a temporary name,
    // renamed over it just after.
    bool linked = false;
    for (int tries = 0; !linked && tries < 100; ++tries) {
      temp = old ? temporary_name(dir, name) : std::string();
      linked = link_unnamed(fd.get(), dir, old ? temp : name);
      if (!linked && (errno != EEXIST || !old)) break;
    }
    if (!linked) {
      const int error = errno;
      temp.clear();
      return error == ENOENT ? Outcome::no_unnamed : Outcome::write_error;  // ENOENT: no way to link it
    }
  }
  if (!fd.close()) return fail(Outcome::write_error);
  if (!temp.empty() && ::renameat(dir, temp.c_str(), dir, name.c_str()) != 0) return fail(Outcome::write_error);
  // The new name reaches the disk with its folder. Nothing can be undone
  // from here: a failure to flush the folder is not one of the save.
  Fd folder(::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) (void)::fsync(folder.get());
  return Outcome::saved;
}

// Takes the disk room for `length` bytes of the open file without changing
// its bytes or its length. Where the file system reserves no room
// (fallocate unsupported), zeros appended from the old end up to the length
// take it, flushed so that a lack of room shows now. False when there is no
// room; the caller cuts the file back to its old length.
bool reserve(int fd, off_t old_length, off_t length) {
  if (length == 0) return true;
  int r;
  do r = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length);
  while (r != 0 && errno == EINTR);
  if (r == 0) return true;
  if (errno != EOPNOTSUPP && errno != ENOSYS) return false;
  static const char kZeros[65536] = {};
  for (off_t at = old_length; at < length;) {
    const size_t n = static_cast<size_t>(std::min<off_t>(sizeof kZeros, length - at));
    if (!write_all_at(fd, std::string_view(kZeros, n), at)) return false;
    at += static_cast<off_t>(n);
  }
  return length <= old_length || ::fsync(fd) == 0;
}

// Rewrites the old file where it is: room for the new length first, so that
// a full disk fails before any old byte changes; then the bytes, the cut to
// the new length and the flush.
SaveResult write_in_place(const std::string &path, const struct stat &old, std::string_view bytes) {
  Fd fd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return errno == EACCES || errno == EPERM || errno == EROFS ? SaveResult::read_only
                                                                              : SaveResult::cannot_create;
  struct stat st {};
  // The very file that was judged, still a regular one.
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != old.st_dev || st.st_ino != old.st_ino)
    return SaveResult::write_error;
  const off_t length = static_cast<off_t>(bytes.size());
  if (!reserve(fd.get(), st.st_size, length)) {
    (void)::ftruncate(fd.get(), st.st_size);  // gives back what was taken past the end
    return SaveResult::write_error;
  }
  if (!write_all_at(fd.get(), bytes, 0)) return SaveResult::write_error;
  if (length < st.st_size && ::ftruncate(fd.get(), length) != 0) return SaveResult::write_error;
  // A write by an unprivileged process drops the setuid and setgid bits: the
  // owner sets them again (anyone else cannot, and the bytes are saved).
  if (::fstat(fd.get(), &st) == 0 && (st.st_mode & 07777) != (old.st_mode & 07777))
    (void)::fchmod(fd.get(), old.st_mode & 07777);
  if (::fsync(fd.get()) != 0) return SaveResult::write_error;
  return fd.close() ? SaveResult::ok : SaveResult::write_error;
}

}  // namespace

namespace {

// Opens a regular file for reading; a negative descriptor and the reason
// otherwise. O_NONBLOCK: opening a FIFO does not wait for a writer.
int open_regular(const char *path, ReadResult *why, struct stat *st) {
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  *why = ReadResult::cannot_open;
  if (fd < 0) return -1;
  *why = ::fstat(fd, st) != 0 ? ReadResult::read_error : !S_ISREG(st->st_mode) ? ReadResult::not_regular : ReadResult::ok;
  if (*why == ReadResult::ok) return fd;
  ::close(fd);
  return -1;
}

// Reads fd into *bytes to the end of the file, growing the
// string when it fills unless `grow` is false (then a full string ends the
// read). The string holds what was read; false on a read error.
bool read_to_end(int fd, std::string *bytes, bool grow) {
  size_t used = 0;
  for (;;) {
    if (used == bytes->size()) {
      if (!grow) break;
      bytes->resize(bytes->size() * 2);
    }
    const ssize_t n = ::read(fd, &(*bytes)[used], bytes->size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  bytes->resize(used);
  return true;
}

}  // namespace

ReadResult read_file_head(const char *path, size_t most, std::string *bytes) {
  bytes->clear();
  ReadResult why;
  struct stat st {};
  Fd fd(open_regular(path, &why, &st));
  if (fd.get() < 0) return why;
  bytes->resize(most);
  if (read_to_end(fd.get(), bytes, false)) return ReadResult::ok;
  bytes->clear();
  return ReadResult::read_error;
}

ReadResult read_regular_file(const char *path, std::string *bytes) {
  bytes->clear();
  ReadResult why;
  struct stat st {};
  Fd fd(open_regular(path, &why, &st));
  if (fd.get() < 0) return why;
  try {
    // The size known, then more room if the file grows meanwhile.
    bytes->resize(static_cast<size_t>(std::max<off_t>(st.st_size, 0)) + 1);
    if (read_to_end(fd.get(), bytes, true)) return ReadResult::ok;
    bytes->clear();
    return ReadResult::read_error;
  } catch (const std::exception &) {  // larger than memory
    bytes->clear();
    bytes->shrink_to_fit();
    return ReadResult::read_error;
  }
}

bool is_regular_file(const char *path) {
  struct stat st {};
  return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

SaveResult save_file(const char *path, std::string_view bytes) {
  if (!path || !*path) return SaveResult::cannot_create;
  const std::string target = link_target(path);
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  // A device, FIFO or folder is never replaced by a file.
  if (exists && !S_ISREG(old.st_mode)) return SaveResult::cannot_create;
  if (!exists && errno != ENOENT) return SaveResult::cannot_create;
  if (exists && !may_write(target, old)) return SaveResult::read_only;

  Fd dir(::open(folder_of(target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return SaveResult::cannot_create;
  // Only a file with this one name, in a folder the caller may change, can
  // be replaced by another.
  if (exists && (old.st_nlink != 1 || ::faccessat(dir.get(), ".", W_OK | X_OK, AT_EACCESS) != 0))
    return write_in_place(target, old, bytes);
  const std::string name = name_of(target);
  Outcome outcome = write_new_file(dir.get(), name, bytes, target, exists ? &old : nullptr, false);
  if (outcome == Outcome::no_unnamed)
    outcome = write_new_file(dir.get(), name, bytes, target, exists ? &old : nullptr, true);
  switch (outcome) {
    case Outcome::saved: return SaveResult::ok;
    case Outcome::in_place: return write_in_place(target, old, bytes);
    case Outcome::cannot_create: return SaveResult::cannot_create;
    default: return SaveResult::write_error;
  }
}

}  // namespace osg
