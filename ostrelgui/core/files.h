// Whole-file reads and atomic saves: a load gets a regular file whole or
// nothing; a save replaces the file whole or leaves the old one as it was.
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

// True when path names a regular file (after following links).
bool is_regular_file(const char *path);

enum class SaveResult {
  ok,
  cannot_create,  // the target is not a regular file, or no temporary file could be made
  write_error,    // a write, the flush to disk, the close or the rename failed
};

// Writes the bytes to a temporary file in the target's folder and renames it
// over the target. A symbolic link is followed to its target, which is
// replaced (the link stays). An existing target keeps its permission bits
// (and, where allowed, its owner); a new one gets 0666 less the umask. On
// failure the old file is as it was and no temporary file is left.
SaveResult save_file(const char *path, std::string_view bytes);

}  // namespace osg
