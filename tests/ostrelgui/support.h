// Test helpers that need FLTK or the library: counted strings, pumping the
// loop, showing windows, real X events; processes, the clipboard and
// temporary folders come from the shared test support.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "counted_text.h"
#include "ostrelgui.h"
#include "test_support.h"

class Fl_Double_Window;
class Fl_Window;

namespace test {

// A counted string over its own copy of a text.
using osg_client::Text;

// The text of a counted string (null record: "").
std::string str(const osg_string *s);

// One turn of FLTK's loop (10 ms at most): the step of a wait that keeps the
// loop running.
void loop_turn();

// Runs FLTK's loop until cond() holds or seconds pass; true when it held.
bool pump_until(const std::function<bool()> &cond, double seconds = 5.0);

// Runs the loop for a fixed time: only for checks that something does not
// happen (again), over a window derived from the interval under test.
void pump_for(double seconds);

// A round trip to the X server, then every event it sent handled and the
// drawing flushed: what an X client that has ended (xdotool) did is seen, and
// what we asked (drawing, mapping, a title) has reached the server.
void settle();

// Whether the window is mapped and drawn.
bool drawn(Fl_Window *win);

// Shows the window and waits until it is mapped and drawn.
void show_and_wait(Fl_Window *win);

// Runs act() once, from whatever loop runs at the time (start() runs its
// own), as soon as cond() holds; polled every 10 ms until then.
class WhenTrue {
 public:
  WhenTrue(std::function<bool()> cond, std::function<void()> act);
  ~WhenTrue();
  WhenTrue(const WhenTrue &) = delete;
  WhenTrue &operator=(const WhenTrue &) = delete;

 private:
  static void poll(void *p);

  std::function<bool()> cond_;
  std::function<void()> act_;
};

// Runs a shell command while the loop keeps running (so the process can serve
// the clipboard); returns its standard output. exit_status gets the status.
std::string run_pumping(const std::string &command, int *exit_status = nullptr, double timeout = 10.0);

// xdotool against a window: moves the pointer to (x, y) inside it and clicks.
void click(Fl_Window *win, int x, int y, int button = 1);

// xdotool: types text / presses keys (e.g. "ctrl+a") into the focused window.
void type_text(const std::string &text);
void press_keys(const std::string &keys);

// Keeps a text buffer reachable for the rest of the run: buffers belong to no
// widget tree and live until the process ends, as they do in a client that
// keeps its handles in static storage.
void keep(const osg_handle &buffer);

// A selection ("clipboard" or "primary"), read with xclip while the loop runs.
std::string read_clipboard(const std::string &selection = "clipboard");
// Puts text on the clipboard with xclip (owned by xclip, not by this process)
// and waits until it reads back.
void write_clipboard(const std::string &text);

// Keys sent to a dialog after giving it the keyboard focus (xdotool).
void dialog_keys(Fl_Window *dialog, const std::string &keys);

// Answers the next modal window (a dialog, or a menu FLTK pops up): once it
// is on screen, act() looks at it and sends the answer. Some dialogs run the
// loop while they are still being set up (the file chooser rescans from
// inside show()), so the answer waits until two polls in a row find the same
// drawn window. A watchdog hides a window that is still up after a while: a
// lost answer fails instead of hanging.
class AnswerNextDialog {
 public:
  explicit AnswerNextDialog(std::function<void(Fl_Window *)> act);
  ~AnswerNextDialog();
  AnswerNextDialog(const AnswerNextDialog &) = delete;
  AnswerNextDialog &operator=(const AnswerNextDialog &) = delete;

 private:
  static void poll(void *p);
  static void watchdog(void *p);

  std::function<void(Fl_Window *)> act_;
  bool acted_ = false, timed_out_ = false;
  unsigned long seen_ = 0;  // the dialog's X window at the previous poll
};

// A fixture whose top-level window holds the test's widgets: created before
// each test (the current group from then on), deleted after it unless the
// test deleted it itself and emptied the handle.
class HostWindow : public ::testing::Test {
 protected:
  HostWindow(int x, int y, int w, int h, std::string title)
      : left_(x), top_(y), width_(w), height_(h), title_(std::move(title)) {}
  void SetUp() override;
  void TearDown() override;
  Fl_Double_Window *win() const;
  osg_handle window_{};

 private:
  int left_, top_, width_, height_;
  std::string title_;
};

// Puts this test process in a mount namespace of its own (through a user
// namespace when it is not root), where small file systems can be mounted
// without touching the machine's. Once per process; later calls do nothing.
void enter_own_mounts();

using support::read_bytes;
using support::Rgb;
using support::TempDir;
using support::write_bytes;

}  // namespace test
