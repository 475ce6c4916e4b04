/*
 * Runs child processes for tests and builds shell commands, clipboard access through xclip and
 * screenshots through ImageMagick's import on top of them, beside small helpers for text, pixels
 * and files. spawn forks the child and hands back the read end of its output; collect drains that
 * pipe, reaps the child through wait_exit and kills it when time runs out. A Step callback runs
 * during the waits, so a caller can keep its event loop turning. Exit codes come back through a
 * status pointer, with -1 for a failed fork, a signal or a timeout.
 */
#include "test_support.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace support {

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point after(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Never negative, because poll takes a negative timeout as waiting forever.
int milliseconds_until(Clock::time_point until) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
  return static_cast<int>(std::max<long long>(left, 0));
}

void take_step(const Step &step) {
  if (step)
    step();
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Reads the child's output to its end and reaps it, taking steps meanwhile;
// kills it once `seconds` have passed.
std::string collect(pid_t pid, int fd, int *status, double seconds, const Step &step) {
  const auto until = after(seconds);
  std::string out;
  char buf[4096];
  bool late = false;
  // End of file comes only when every process holding the write end has closed it, so a background
  // process that inherited the output keeps this loop going until the deadline.
  while (fd >= 0) {
    const int left = milliseconds_until(until);
    if (left == 0) {
      late = true;
      break;
    }
    pollfd p{fd, POLLIN, 0};
    // With a step, poll returns at once and the step fills the pause; without one, poll itself
    // sleeps until data or the deadline.
    const int ready = poll(&p, 1, step ? 0 : left);
    if (ready == 0) {
      if (step) step();
      continue;
    }
    const ssize_t n = ready > 0 ? read(fd, buf, sizeof buf) : -1;
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  if (fd >= 0) close(fd);
  int st = -1;
  // Reading and exiting share one deadline: if reading took 3 of 5 seconds, wait_exit gets the
  // other 2.
  if (late || !wait_exit(pid, std::max(0, milliseconds_until(until)) / 1000.0, &st, step)) {
    kill(pid, SIGKILL);  // our own child, by its pid
    waitpid(pid, nullptr, 0);
    st = -1;
  }
  if (status) *status = st;
  return out;
}

}  // namespace

// The condition is tested before the clock, so it runs at least once even for 0 seconds, and
// success during the last step still counts.
bool wait_until(const std::function<bool()> &cond, double seconds, const Step &step) {
  const auto until = after(seconds);
  while (!cond()) {
    if (Clock::now() > until) return false;
    take_step(step);
  }
  return true;
}

// argv needs at least the program, which execvp looks up in PATH. On success the caller must reap
// the pid and close *out_fd.
pid_t spawn(const std::vector<std::string> &argv, const std::string *input, int *out_fd, bool keep_stderr) {
  int in_pipe[2] = {-1, -1}, out_pipe[2] = {-1, -1};
  if (input && pipe(in_pipe) != 0) return -1;
  if (out_fd && pipe(out_pipe) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    const int null_fd = open("/dev/null", O_RDWR);
    dup2(input ? in_pipe[0] : null_fd, 0);
    dup2(out_fd ? out_pipe[1] : null_fd, 1);
    if (!keep_stderr) dup2(null_fd, 2);
    // The child now uses descriptors 0 to 2. Keeping its copy of the input pipe's write end would
    // stop it from ever seeing end of input.
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], null_fd})
      if (fd > 2) close(fd);
    std::vector<char *> args;
    for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only if execvp failed. _exit skips the exit handlers and buffered output copied from
    // the parent; 127 is the shell's code for a command not found.
    _exit(127);
  }
  if (input) {
    close(in_pipe[0]);
    const char *p = input->data();
    size_t left = pid > 0 ? input->size() : 0;
    while (left > 0) {
      // write may accept fewer bytes than asked, so the loop moves on by what was taken.
      const ssize_t n = write(in_pipe[1], p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<size_t>(n);
    }
    close(in_pipe[1]);
  }
  if (out_fd) {
    // The parent's own write end must go, or reading the output would never reach end of file.
    close(out_pipe[1]);
    *out_fd = out_pipe[0];
  }
  return pid;
}

bool wait_exit(pid_t pid, double seconds, int *status, const Step &step) {
  bool reaped = false;
  wait_until(
      [&] {
        int st = 0;
        // WNOHANG gives 0 while the child runs, its pid once reaped and -1 on error. Only the pid
        // sets *status, which must not be null.
        const pid_t r = waitpid(pid, &st, WNOHANG);
        if (r == pid) {
          *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
          reaped = true;
        }
        return r != 0;  // reaped, or not a child of ours
      },
      seconds, step);
  return reaped;
}

std::string run(const std::vector<std::string> &argv, int *status, const std::string *input, double seconds,
                const Step &step) {
  int fd = -1;
  const pid_t pid = spawn(argv, input, &fd);
  if (pid < 0) {
    if (status) *status = -1;
    return {};
  }
  return collect(pid, fd, status, seconds, step);
}

std::string run_shell(const std::string &command, int *status, double seconds, const Step &step) {
  int fd = -1;
  const pid_t pid = spawn({"/bin/sh", "-c", command}, nullptr, &fd, true);
  if (pid < 0) {
    if (status) *status = -1;
    return {};
  }
  return collect(pid, fd, status, seconds, step);
}

std::string quote(const std::string &s) {
  std::string q = "'";
  // A single quote cannot be escaped inside single quotes, so each one closes the string, adds \'
  // and reopens it: a'b becomes 'a'\''b'.
  for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::vector<std::string> words(const std::string &s) {
  std::istringstream in(s);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

std::string read_clipboard(const std::string &selection, const Step &step) {
  return run({"xclip", "-o", "-selection", selection}, nullptr, nullptr, 5.0, step);
}

void write_clipboard(const std::string &text, const Step &step) {
  // xclip forks a server of the text and its first process ends.
  int status = 0;
  const pid_t pid = spawn({"xclip", "-i", "-selection", "clipboard"}, &text, nullptr);
  if (pid > 0) wait_exit(pid, 5.0, &status, step);
  // Polls until the text reads back, so callers normally continue with the new clipboard in place.
  wait_until([&] { return read_clipboard("clipboard", step) == text; }, 5.0, step);
}

Rgb Image::at(int x, int y) const {
  // Rows of three bytes per pixel: with width 10, pixel (2, 1) starts at (1 * 10 + 2) * 3 = 36.
  // Coordinates are not checked here.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

int Image::count(int x, int y, int w, int h, const std::function<bool(Rgb)> &pick) const {
  int n = 0;
  // Clips to the image, which at() relies on: x = -2 with w = 5 visits columns 0 to 2.
  for (int j = std::max(y, 0); j < std::min(y + h, height); ++j)
    for (int i = std::max(x, 0); i < std::min(x + w, width); ++i)
      if (pick(at(i, j))) ++n;
  return n;
}

Rect Image::bounds(const std::function<bool(Rgb)> &pick) const {
  // Starts as an inverted box, so x1 stays -1 if nothing matches. Matches at (3, 4) and (7, 4)
  // give {3, 4, 5, 1}.
  int x0 = width, y0 = height, x1 = -1, y1 = -1;
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i)
      if (pick(at(i, j))) {
        x0 = std::min(x0, i), y0 = std::min(y0, j);
        x1 = std::max(x1, i), y1 = std::max(y1, j);
      }
  if (x1 < 0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

bool parse_ppm(const std::string &ppm, Image *img) {
  *img = Image();
  size_t p = 2;
  // A header number, after blanks and comments.
  auto number = [&] {
    while (p < ppm.size() && (std::isspace(static_cast<unsigned char>(ppm[p])) || ppm[p] == '#')) {
      if (ppm[p] == '#')
        while (p < ppm.size() && ppm[p] != '\n') p++;
      else
        p++;
    }
    long v = 0;
    // The bound stops v below 10 * 2^20, so it fits an int however many digits follow.
    while (p < ppm.size() && std::isdigit(static_cast<unsigned char>(ppm[p])) && v < (1L << 20))
      v = v * 10 + (ppm[p++] - '0');
    return static_cast<int>(v);
  };
  if (ppm.compare(0, 2, "P6") != 0) return false;
  const int w = number(), h = number(), maximum = number();
  p++;  // the one blank after the header
  const size_t size = static_cast<size_t>(w) * static_cast<size_t>(h) * 3;
  // For "P6 2 1 255" and a newline, p is 11 and 6 pixel bytes must follow. Testing p first keeps
  // the unsigned subtraction from wrapping.
  if (maximum != 255 || w <= 0 || h <= 0 || p > ppm.size() || ppm.size() - p < size) return false;
  img->width = w;
  img->height = h;
  img->rgb.assign(ppm.begin() + static_cast<std::ptrdiff_t>(p), ppm.begin() + static_cast<std::ptrdiff_t>(p + size));
  return true;
}

bool grab_window(const std::string &window, Image *img, const Step &step) {
  int status = -1;
  const std::string ppm = run({"import", "-window", window, "-depth", "8", "ppm:-"}, &status, nullptr, 20.0, step);
  // A failed import is parsed as an empty string, which resets *img and returns false.
  return parse_ppm(status == 0 ? ppm : std::string(), img);
}

TempDir::TempDir(const std::string &prefix) {
  std::string name = "/tmp/" + prefix + "-XXXXXX";
  // mkdtemp replaces the X's in name itself. On failure path_ stays empty, and the destructor then
  // removes nothing.
  if (::mkdtemp(name.data())) path_ = name;
  EXPECT_FALSE(path_.empty()) << "no temporary folder";
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload reports failures there instead of throwing out of a destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

// A file that cannot be opened reads as an empty string.
std::string read_bytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::string &path, const std::string &bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace support
