// Whole-file reads and saves: a load gets a regular file whole or nothing; a
// save keeps what the file was, new bytes aside, or leaves it as it was.
// Internal to the library.
#pragma once

#include <string>
#include <string_view>

namespace osg {

enum class ReadResult {
  ok,
  cannot_open,  // missing, no permission, bad name
  not_regular,  // a directory, device, FIFO or socket: refused before any read
  read_error,   // opened but not read to its end
};

// Replaces *bytes with the whole content of the regular file at path
// (symbolic links followed). On any failure *bytes is empty. Never blocks on
// a FIFO and never reads a device.
ReadResult read_regular_file(const char *path, std::string *bytes);

// Replaces *bytes with the first bytes of the regular file at path, at most
// `most` of them (fewer only when the file is shorter), as read_regular_file
// reads it.
ReadResult read_file_head(const char *path, size_t most, std::string *bytes);

// True when path names a regular file (after following links).
bool is_regular_file(const char *path);

enum class SaveResult {
  ok,
  read_only,      // the caller may not write the existing file (see save_file)
  cannot_create,  // the target is not a regular file, or no file can be made in its folder
  write_error,    // no room, or a write, flush, close or rename failed
};

// Saves the bytes as the whole content of the file at path, keeping what the
// file was: mode (setuid and setgid bits included), owner and group, other
// hard links, ACLs and extended attributes. A symbolic link is followed to
// the file it names, which is saved (the link stays). The ways, in order:
//  - refused (read_only), file untouched: an existing file that the caller
//    may not write, as the kernel answers for the effective user and groups,
//    or whose mode grants writing to nobody (refused to root too);
//  - a new file: written unnamed (O_TMPFILE) in the folder, flushed, then
//    linked to its name; made as open(O_CREAT, 0666) makes one;
//  - an existing file with one name, in a folder the caller may write, whose
//    owner, group, attributes and mode a new file can be given: replaced by
//    an unnamed file given them all, flushed, linked to a temporary name and
//    renamed over it;
//  - any other existing file (other hard links, a folder the caller may not
//    write, another owner, an attribute or mode bit the caller cannot give):
//    rewritten in place, after taking the room for the new length so that a
//    full disk fails with the old bytes untouched; then written, cut to the
//    new length and flushed (the setuid and setgid bits that the write drops
//    are set again when the caller owns the file).
// Where the file system makes no unnamed file, a hidden ".#name.XXXXXX"
// beside the target stands for it (the name cut so that it fits). A failure
// before the rename, or a kill, leaves the old file as it was and nothing
// else (but such a named file, after a kill). In place, an I/O error or a
// kill during the write can leave the file partly rewritten. Attributes the
// caller cannot list (trusted.*, unless root) are not kept by a replacement.
SaveResult save_file(const char *path, std::string_view bytes);

}  // namespace osg
