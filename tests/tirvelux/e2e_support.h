// Driving the real calculator as a person does: the program started on the
// test's X server, clicks and keys through xdotool, the clipboard through
// xclip, screenshots through ImageMagick's import, and the window closed with
// the WM_DELETE_WINDOW message a window manager sends.
#pragma once

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace e2e {

// ---- Processes -------------------------------------------------------------------

// Starts argv[0] (looked up in PATH) with stdin from a pipe when `input` is
// given, stdout into `out` when given (else /dev/null), stderr to /dev/null.
// Returns the child's pid, or -1.
inline pid_t spawn(const std::vector<std::string> &argv, const std::string *input, int *out_fd) {
  int in_pipe[2] = {-1, -1}, out_pipe[2] = {-1, -1};
  if (input && pipe(in_pipe) != 0) return -1;
  if (out_fd && pipe(out_pipe) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    const int null_fd = open("/dev/null", O_RDWR);
    dup2(input ? in_pipe[0] : null_fd, 0);
    dup2(out_fd ? out_pipe[1] : null_fd, 1);
    dup2(null_fd, 2);
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], null_fd})
      if (fd > 2) close(fd);
    std::vector<char *> args;
    for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  if (input) {
    close(in_pipe[0]);
    if (pid > 0) {
      const char *p = input->data();
      std::size_t left = input->size();
      while (left > 0) {
        const ssize_t n = write(in_pipe[1], p, left);
        if (n <= 0) break;
        p += n;
        left -= static_cast<std::size_t>(n);
      }
    }
    close(in_pipe[1]);
  }
  if (out_fd) {
    close(out_pipe[1]);
    *out_fd = out_pipe[0];
  }
  return pid;
}

// Waits up to `seconds` for the child to end; true once it has been reaped,
// with its exit status in *status (-1 when a signal ended it).
inline bool wait_exit(pid_t pid, double seconds, int *status) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    int st = 0;
    const pid_t r = waitpid(pid, &st, WNOHANG);
    if (r == pid) {
      *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
      return true;
    }
    if (r < 0 || std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Runs a command to its end; returns its standard output. A command that
// outlives `seconds` is killed.
inline std::string run(const std::vector<std::string> &argv, int *status = nullptr,
                       const std::string *input = nullptr, double seconds = 10.0) {
  int fd = -1;
  const pid_t pid = spawn(argv, input, &fd);
  std::string out;
  if (pid < 0) {
    if (status) *status = -1;
    return out;
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  char buf[4096];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
      kill(pid, SIGKILL);
      break;
    }
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  close(fd);
  int st = 0;
  waitpid(pid, &st, 0);
  if (status) *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return out;
}

inline bool wait_until(const std::function<bool()> &cond, double seconds = 5.0) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!cond()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

inline std::vector<std::string> words(const std::string &s) {
  std::istringstream in(s);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// ---- The clipboard -------------------------------------------------------------

inline std::string read_clipboard() {
  return run({"xclip", "-o", "-selection", "clipboard"}, nullptr, nullptr, 5.0);
}

// xclip keeps serving the text in the background until another client takes
// the clipboard.
inline void write_clipboard(const std::string &text) {
  int status = 0;
  const pid_t pid = spawn({"xclip", "-i", "-selection", "clipboard"}, &text, nullptr);
  if (pid > 0) waitpid(pid, &status, 0);
  wait_until([&] { return read_clipboard() == text; }, 5.0);
}

// ---- WM_DELETE_WINDOW, sent as a window manager does ----------------------------

// The client-message event of Xlib, laid out as in <X11/Xlib.h> (not included:
// its macros clash with ordinary names).
struct ClientMessage {
  int type;
  unsigned long serial;
  int send_event;
  void *display;
  unsigned long window;
  unsigned long message_type;
  int format;
  long data[5];
};
union XEventRecord {
  int type;
  ClientMessage client;
  long pad[24];
};

inline bool send_wm_delete(unsigned long window) {
  void *x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (!x11) return false;
  using OpenDisplay = void *(*)(const char *);
  using InternAtom = unsigned long (*)(void *, const char *, int);
  using SendEvent = int (*)(void *, unsigned long, int, long, XEventRecord *);
  using Flush = int (*)(void *);
  using CloseDisplay = int (*)(void *);
  auto open_display = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
  auto intern_atom = reinterpret_cast<InternAtom>(dlsym(x11, "XInternAtom"));
  auto send_event = reinterpret_cast<SendEvent>(dlsym(x11, "XSendEvent"));
  auto flush = reinterpret_cast<Flush>(dlsym(x11, "XFlush"));
  auto close_display = reinterpret_cast<CloseDisplay>(dlsym(x11, "XCloseDisplay"));
  void *display = open_display ? open_display(nullptr) : nullptr;
  if (!display || !intern_atom || !send_event || !flush || !close_display) return false;
  XEventRecord event;
  std::memset(&event, 0, sizeof event);
  event.client.type = 33;  // ClientMessage
  event.client.window = window;
  event.client.message_type = intern_atom(display, "WM_PROTOCOLS", 0);
  event.client.format = 32;
  event.client.data[0] = static_cast<long>(intern_atom(display, "WM_DELETE_WINDOW", 0));
  event.client.data[1] = 0;  // CurrentTime
  const int sent = send_event(display, window, 0, 0, &event);
  flush(display);
  close_display(display);
  return sent != 0;
}

// ---- Screenshots ---------------------------------------------------------------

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
  Rgb at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  // Number of pixels of the rectangle for which `pick` holds.
  int count(int x, int y, int w, int h, const std::function<bool(Rgb)> &pick) const {
    int n = 0;
    for (int j = y; j < y + h && j < height; ++j)
      for (int i = x; i < x + w && i < width; ++i)
        if (pick(at(i, j))) ++n;
    return n;
  }
  // The smallest rectangle holding every pixel for which `pick` holds.
  Rect bounds(const std::function<bool(Rgb)> &pick) const {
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
};

// Reads a binary PPM (P6, 8 bits) as ImageMagick writes it; on failure the
// image is left empty.
inline bool read_ppm(const std::string &path, Image *img) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  int width = 0, height = 0;
  in >> magic >> width >> height >> maxval;
  *img = Image();
  if (!in || magic != "P6" || maxval != 255 || width <= 0 || height <= 0) return false;
  img->width = width;
  img->height = height;
  in.get();  // the one blank after the header
  img->rgb.resize(static_cast<std::size_t>(img->width) * img->height * 3);
  in.read(reinterpret_cast<char *>(img->rgb.data()), static_cast<std::streamsize>(img->rgb.size()));
  if (static_cast<std::size_t>(in.gcount()) == img->rgb.size()) return true;
  *img = Image();
  return false;
}

// ---- The calculator ------------------------------------------------------------

inline bool has_display() {
  const char *d = std::getenv("DISPLAY");
  return d && *d;
}

class Calculator {
 public:
  static constexpr const char *kTitle = "TIRVELUX : Calculatrice multiprécision";

  Calculator() = default;
  Calculator(const Calculator &) = delete;
  Calculator &operator=(const Calculator &) = delete;
  ~Calculator() {
    int status = 0;
    if (pid_ > 0 && !wait_exit(pid_, 0, &status)) {
      kill(pid_, SIGKILL);  // our own child, by its pid
      waitpid(pid_, nullptr, 0);
    }
  }

  // Starts the program and waits for its window to be mapped.
  // `wrapper` runs in front of the program (a memory checker, say).
  bool launch(std::vector<std::string> wrapper = {}, double seconds = 15.0) {
    wrapper.push_back(TIRVELUX_PATH);
    pid_ = spawn(wrapper, nullptr, nullptr);
    if (pid_ <= 0) return false;
    // Polled here: xdotool's own --sync waits half a second between looks.
    std::vector<std::string> ids;
    int status = 0;
    bool ended = false;
    wait_until(
        [&] {
          ids = words(run({"xdotool", "search", "--onlyvisible", "--name",
                           "^TIRVELUX : Calculatrice"}));
          ended = wait_exit(pid_, 0, &status);
          return !ids.empty() || ended;
        },
        seconds);
    if (ended) pid_ = -1;
    if (ended || ids.size() != 1) return false;
    window_ = ids[0];
    return true;
  }

  pid_t pid() const { return pid_; }
  const std::string &window() const { return window_; }

  // A click of button 1 (left), 2 (middle) or 3 (right).
  void click(int x, int y, int button = 1) {
    // No delay after the click: xdotool's default waits 100 ms.
    xdotool({"mousemove", "--window", window_, std::to_string(x), std::to_string(y), "click",
             "--delay", "0", std::to_string(button)});
  }
  void type(const std::string &text) {
    // Long texts take xdotool a while on a loaded machine: allow 20 ms a character.
    xdotool({"type", "--delay", text.size() > 64 ? "0" : "1", "--", text}, 10.0 + 0.02 * text.size());
  }
  // Key names as xdotool knows them, separated by spaces ("ctrl+a BackSpace").
  void keys(const std::string &names) {
    std::vector<std::string> args = {"key", "--delay", "1"};
    for (const std::string &k : words(names)) args.push_back(k);
    xdotool(args);
  }
  void hover(int x, int y) {
    xdotool({"mousemove", "--window", window_, std::to_string(x), std::to_string(y)});
  }

  // Puts text into the field at (x, y): click, select all, then type it.
  void fill(int x, int y, const std::string &text) {
    click(x, y);
    keys("ctrl+a BackSpace");
    if (!text.empty()) type(text);
  }

  // What the clipboard holds once an action has put something new there:
  // a marker goes on the clipboard first, then the action runs; "" when
  // nothing replaced the marker.
  std::string copied_by(const std::function<void()> &action) {
    const std::string marker = "marker-" + std::to_string(++markers_);
    write_clipboard(marker);
    action();
    std::string got;
    if (!wait_until([&] { return (got = read_clipboard()) != marker; }, 5.0)) return "";
    return got;
  }

  // Text of the focused field, through select all and copy.
  std::string focused_field_text() {
    return copied_by([&] { keys("ctrl+a ctrl+c"); });
  }

  // Screenshot of the window ("root": of the whole screen); also kept as PNG
  // under `png_path` when given.
  bool screenshot(Image *img, const std::string &png_path = "", const std::string &which = "") {
    char dir[] = "/tmp/tirvelux-shot-XXXXXX";
    if (!mkdtemp(dir)) return false;
    const std::string ppm = std::string(dir) + "/window.ppm";
    const std::string target = which.empty() ? window_ : which;
    int status = 0;
    run({"import", "-window", target, "-depth", "8", ppm}, &status, nullptr, 20.0);
    const bool ok = status == 0 && read_ppm(ppm, img);
    if (ok && !png_path.empty()) run({"import", "-window", target, png_path}, &status);
    std::remove(ppm.c_str());
    rmdir(dir);
    return ok;
  }

  // Closes the window as a window manager does; the exit status, or -1.
  int close_window() {
    if (!send_wm_delete(std::stoul(window_, nullptr, 0))) return -1;
    int status = -1;
    if (!wait_exit(pid_, 10.0, &status)) return -1;
    pid_ = -1;
    return status;
  }

 private:
  void xdotool(std::vector<std::string> args, double seconds = 10.0) {
    args.insert(args.begin(), "xdotool");
    int status = 0;
    run(args, &status, nullptr, seconds);
    EXPECT_EQ(status, 0) << "xdotool " << args[1];
  }

  pid_t pid_ = -1;
  std::string window_;
  int markers_ = 0;
};

}  // namespace e2e
