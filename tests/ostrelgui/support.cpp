/*
 * Drives FLTK windows on a real X display for the tests: waits turn FLTK's event loop, input goes
 * through xdotool, and dialogs are answered from timers. The waits and the outside commands share
 * loop_turn as their idle step, so this process goes on drawing and handling events meanwhile.
 * click, type_text and press_keys finish with settle(), so what they caused has been handled when
 * they return. An environment registered during static initialization opens the display before the
 * first test, and settle() and the polls rely on that connection.
 */
#include "support.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>
// X headers after gtest: their macros (None, Bool) clash with its names.
#include <FL/x.H>

#include <errno.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace test {

std::string str(const osg_string *s) { return osg_client::copied(s); }

void loop_turn() { Fl::wait(0.01); }

bool pump_until(const std::function<bool()> &cond, double seconds) {
  return support::wait_until(cond, seconds, loop_turn);
}

void pump_for(double seconds) {
  pump_until([] { return false; }, seconds);
}

void settle() {
  // Handling the events may ask for more (drawing an exposed window): twice.
  for (int round = 0; round < 2; ++round) {
    Fl::flush();
    // The server has processed our requests and sent the resulting events by the time this
    // returns; False keeps those events in the queue for the loop below.
    XSync(fl_display, False);
    // The bound of 1000 turns ends the loop even when handling events keeps producing new ones.
    int turns = 0;
    do Fl::check();  // also runs the timers that are due
    while (++turns < 1000 && XPending(fl_display) > 0);
  }
}

// A window that is shown may still have a draw pending: damage() stays non-zero until FLTK has
// painted it.
bool drawn(Fl_Window *win) { return win->shown() && win->visible() && !win->damage(); }

void show_and_wait(Fl_Window *win) {
  win->show();
  pump_until([win] { return drawn(win); }, 5.0);
  settle();
}

WhenTrue::WhenTrue(std::function<bool()> cond, std::function<void()> act)
    : cond_(std::move(cond)), act_(std::move(act)) {
  Fl::add_timeout(0.0, poll, this);
}

// When the condition never held, the timer is still pending with this object's address, so it must
// go before the object does.
WhenTrue::~WhenTrue() { Fl::remove_timeout(poll, this); }

void WhenTrue::poll(void *p) {
  auto *w = static_cast<WhenTrue *>(p);
  if (!w->cond_()) {
    Fl::repeat_timeout(0.01, poll, p);
    return;
  }
  XSync(fl_display, False);
  w->act_();
}

std::string run_pumping(const std::string &command, int *exit_status, double timeout) {
  return support::run_shell(command, exit_status, timeout, loop_turn);
}

void click(Fl_Window *win, int x, int y, int button) {
  const unsigned long xid = fl_xid(win);
  run_pumping("xdotool mousemove --window " + std::to_string(xid) + " " + std::to_string(x) + " " +
              std::to_string(y) + " click " + std::to_string(button));
  settle();
}

void type_text(const std::string &text) {
  // The "--" ends xdotool's options, so a text such as "-5" is typed and not read as an option.
  run_pumping("xdotool type --delay 5 -- " + support::quote(text));
  settle();
}

void press_keys(const std::string &keys) {
  run_pumping("xdotool key --delay 5 " + keys);
  settle();
}

void keep(const osg_handle &buffer) {
  // Never destroyed: the leak check at exit runs after static destructors.
  static auto *kept = new std::vector<void *>;
  if (buffer.object) kept->push_back(buffer.object);
}

void dialog_keys(Fl_Window *dialog, const std::string &keys) {
  run_pumping("xdotool windowfocus " + std::to_string(fl_xid(dialog)) + " key --delay 20 " + keys);
}

AnswerNextDialog::AnswerNextDialog(std::function<void(Fl_Window *)> act) : act_(std::move(act)) {
  Fl::add_timeout(0.02, poll, this);
  // The 15 seconds count from construction, not from the moment the dialog appears.
  Fl::add_timeout(15.0, watchdog, this);
}

AnswerNextDialog::~AnswerNextDialog() {
  Fl::remove_timeout(poll, this);
  Fl::remove_timeout(watchdog, this);
  EXPECT_TRUE(acted_) << "the dialog never showed";
  EXPECT_FALSE(timed_out_) << "the dialog was not answered";
}

void AnswerNextDialog::poll(void *p) {
  auto *a = static_cast<AnswerNextDialog *>(p);
  if (a->acted_) return;  // this call only woke the dialog's loop up
  Fl_Window *dialog = Fl::modal();
  const bool on_screen = dialog && drawn(dialog);
  const Window xid = on_screen ? fl_xid(dialog) : 0;
  // A poll without a drawn window resets seen_ to 0, so window 7, then none, then 7 again does not
  // count as two in a row; 7 followed at once by 7 does.
  if (!on_screen || xid != a->seen_) {
    a->seen_ = xid;
    Fl::repeat_timeout(0.02, poll, p);
    return;
  }
  XSync(fl_display, False);
  a->acted_ = true;
  a->act_(dialog);
  // The dialog's loop would sleep until the next event: wake it up to see
  // that the dialog is gone.
  Fl::repeat_timeout(0.02, poll, p);
}

void AnswerNextDialog::watchdog(void *p) {
  static_cast<AnswerNextDialog *>(p)->timed_out_ = true;
  if (Fl_Window *dialog = Fl::modal()) dialog->hide();
}

std::string read_clipboard(const std::string &selection) { return support::read_clipboard(selection, loop_turn); }

void write_clipboard(const std::string &text) { support::write_clipboard(text, loop_turn); }

void HostWindow::SetUp() {
  Widget(&window_, T_Form, left_, top_, width_, height_, Text(title_), nullptr, nullptr, 0);
  ASSERT_NE(window_.object, nullptr);
}

void HostWindow::TearDown() {
  if (!window_.object) return;  // deleted by the test
  win()->end();
  // With no current group, widgets created later are not added to the window deleted next.
  Fl_Group::current(nullptr);
  delete win();
}

Fl_Double_Window *HostWindow::win() const { return static_cast<Fl_Double_Window *>(window_.object); }

namespace {

void write_id_map(const char *file, const std::string &line) {
  const int fd = ::open(file, O_WRONLY);
  ASSERT_GE(fd, 0) << file << ": " << std::strerror(errno);
  EXPECT_EQ(::write(fd, line.data(), line.size()), static_cast<ssize_t>(line.size())) << file;
  ::close(fd);
}

}  // namespace

void enter_own_mounts() {
  static bool entered = false;
  if (entered) return;
  // Both ids are read before unshare: inside a new user namespace they are unmapped until the maps
  // below are written.
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (uid == 0) {
    ASSERT_EQ(::unshare(CLONE_NEWNS), 0) << std::strerror(errno);
  } else {
    ASSERT_EQ(::unshare(CLONE_NEWUSER | CLONE_NEWNS), 0) << "user namespaces: " << std::strerror(errno);
    // The kernel lets an unprivileged process write gid_map only after setgroups is denied, so
    // this comes first. A map line "0 1000 1" makes outside user 1000 appear as 0 inside.
    write_id_map("/proc/self/setgroups", "deny");
    write_id_map("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
    write_id_map("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
  }
  // Private propagation, applied recursively, keeps later mounts from spreading back to the
  // machine's namespace.
  ASSERT_EQ(::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0) << std::strerror(errno);
  // Set only at the end: a failed assertion returns earlier, and the next call tries again.
  entered = true;
}

namespace {

// Every library test needs a display: without one the run fails, never skips.
class DisplayEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const char *display = std::getenv("DISPLAY");
    ASSERT_TRUE(display && *display) << "DISPLAY is not set: these tests need an X server";
    fl_open_display();
    ASSERT_NE(fl_display, nullptr);
  }
};

const auto *kDisplay = ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

}  // namespace

}  // namespace test
