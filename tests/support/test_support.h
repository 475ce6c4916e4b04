// Helpers shared by every test program: processes with a time limit, the
// clipboard through xclip, screenshots read back as PPM, temporary folders.
// Free of any GUI toolkit: a caller that runs an event loop passes a Step
// that gives the loop a turn while it waits.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace support {

// One turn of whatever the caller must keep running while it waits (an event
// loop); empty: a short sleep.
using Step = std::function<void()>;

// Takes steps until cond() holds or `seconds` pass; true when it held.
bool wait_until(const std::function<bool()> &cond, double seconds = 5.0, const Step &step = {});

// ---- Processes ---------------------------------------------------------------------

// Starts argv[0] (looked up in PATH) with stdin from a pipe when `input` is
// given, stdout into a pipe whose reading end goes to *out_fd when given (else
// /dev/null), stderr to /dev/null unless `keep_stderr`. The child's pid, or -1.
pid_t spawn(const std::vector<std::string> &argv, const std::string *input, int *out_fd, bool keep_stderr = false);

// Waits up to `seconds` for the child to end; true once it has been reaped,
// with its exit status in *status (-1 when a signal ended it).
bool wait_exit(pid_t pid, double seconds, int *status, const Step &step = {});

// Runs a command to its end and returns its standard output; *status gets its
// exit status (-1: killed or not started). A command that outlives `seconds`
// is killed.
std::string run(const std::vector<std::string> &argv, int *status = nullptr, const std::string *input = nullptr,
                double seconds = 10.0, const Step &step = {});

// The same for a shell command line; its errors go to the test's stderr.
std::string run_shell(const std::string &command, int *status = nullptr, double seconds = 10.0,
                      const Step &step = {});

// `s` quoted for the shell.
std::string quote(const std::string &s);

// The blank-separated words of s.
std::vector<std::string> words(const std::string &s);

// ---- The clipboard -----------------------------------------------------------------

// What the selection ("clipboard" or "primary") holds, read with xclip.
std::string read_clipboard(const std::string &selection = "clipboard", const Step &step = {});

// Puts text on the clipboard, served by xclip in the background until another
// client takes it; returns once the clipboard reads back as `text`.
void write_clipboard(const std::string &text, const Step &step = {});

// ---- Screenshots -------------------------------------------------------------------

struct Rgb {
  int r, g, b;
};

// A rectangle of pixels; empty when w or h is 0.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;

  Rgb at(int x, int y) const;
  // Pixels of the rectangle (clipped to the image) for which `pick` holds.
  int count(int x, int y, int w, int h, const std::function<bool(Rgb)> &pick) const;
  // The smallest rectangle holding every pixel for which `pick` holds.
  Rect bounds(const std::function<bool(Rgb)> &pick) const;
};

// A binary PPM (P6, 8 bits, comments allowed in the header) into *img; on
// failure *img is left empty.
bool parse_ppm(const std::string &bytes, Image *img);

// A screenshot of the X window `window` (an id, or "root") through
// ImageMagick's import.
bool grab_window(const std::string &window, Image *img, const Step &step = {});

// ---- Files -------------------------------------------------------------------------

// A fresh folder under /tmp, removed with everything in it.
class TempDir {
 public:
  explicit TempDir(const std::string &prefix = "test");
  ~TempDir();
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;
  const std::string &path() const { return path_; }
  std::string file(const std::string &name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A whole file's bytes ("" when it cannot be read), and a file made of bytes.
std::string read_bytes(const std::string &path);
void write_bytes(const std::string &path, const std::string &bytes);

}  // namespace support
