// Driving the real calculator as a person does: the program started on the
// test's X server, clicks and keys through xdotool, the clipboard through
// xclip, screenshots through ImageMagick's import, and the window closed with
// the WM_DELETE_WINDOW message a window manager sends.
#pragma once

#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support.h"

namespace e2e {

// Processes, the clipboard and screenshots: the shared test support.
using support::Image;
using support::read_clipboard;
using support::Rect;
using support::Rgb;
using support::run;
using support::spawn;
using support::wait_exit;
using support::wait_until;
using support::words;
using support::write_clipboard;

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
    const std::string target = which.empty() ? window_ : which;
    const bool ok = support::grab_window(target, img);
    int status = 0;
    if (ok && !png_path.empty()) run({"import", "-window", target, png_path}, &status);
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
