#include "files.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <string>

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

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string folder_of(const std::string &path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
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

mode_t creation_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

ReadResult read_regular_file(const char *path, std::string *bytes) {
  bytes->clear();
  // O_NONBLOCK: opening a FIFO does not wait for a writer.
  Fd fd(::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return ReadResult::cannot_open;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return ReadResult::read_error;
  if (!S_ISREG(st.st_mode)) return ReadResult::not_regular;
  try {
    // The size known, then more room if the file grows meanwhile.
    bytes->resize(static_cast<size_t>(std::max<off_t>(st.st_size, 0)) + 1);
    size_t used = 0;
    for (;;) {
      if (used == bytes->size()) bytes->resize(bytes->size() * 2);
      const ssize_t n = ::read(fd.get(), &(*bytes)[used], bytes->size() - used);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        bytes->clear();
        return ReadResult::read_error;
      }
      if (n == 0) break;
      used += static_cast<size_t>(n);
    }
    bytes->resize(used);
    return ReadResult::ok;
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

  const size_t slash = target.rfind('/');
  std::string temp = target.substr(0, slash == std::string::npos ? 0 : slash + 1) + "." +
                     target.substr(slash == std::string::npos ? 0 : slash + 1) + ".XXXXXX";
  Fd fd(::mkostemp(&temp[0], O_CLOEXEC));
  if (fd.get() < 0) return SaveResult::cannot_create;

  bool ok = ::fchmod(fd.get(), exists ? (old.st_mode & 07777) : creation_mode()) == 0;
  if (ok && exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
    (void)!::fchown(fd.get(), old.st_uid, old.st_gid);  // only where allowed; the bits are kept anyway
  ok = ok && write_all(fd.get(), bytes);
  ok = ok && ::fsync(fd.get()) == 0;
  ok = fd.close() && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return SaveResult::write_error;
  }
  // The rename reaches the disk with its folder.
  Fd folder(::open(folder_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) (void)::fsync(folder.get());
  return SaveResult::ok;
}

}  // namespace osg
