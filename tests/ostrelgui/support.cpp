#include "support.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>
// X headers after gtest: their macros (None, Bool) clash with its names.
#include <FL/x.H>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

std::string str(const osg_string *s) {
  if (!s || !s->data) return {};
  return std::string(s->data, static_cast<size_t>(OSG_STRING_LENGTH(s)));
}

bool pump_until(const std::function<bool()> &cond, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!cond()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Fl::wait(0.01);
  }
  return true;
}

void pump_for(double seconds) {
  pump_until([] { return false; }, seconds);
}

void show_and_wait(Fl_Window *win) {
  win->show();
  pump_until([win] { return win->shown() && win->visible() && !win->damage(); }, 5.0);
  XSync(fl_display, False);
  pump_for(0.1);
}

std::string run_pumping(const std::string &command, int *exit_status, double timeout) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char *>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  fcntl(fds[0], F_SETFL, O_NONBLOCK);
  std::string out;
  int status = -1;
  bool done = false;
  pump_until(
      [&] {
        char buf[4096];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
        if (!done && waitpid(pid, &status, WNOHANG) == pid) done = true;
        return done && n == 0;
      },
      timeout);
  if (!done) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  close(fds[0]);
  if (exit_status) *exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

static std::string quote(const std::string &s) {
  std::string q = "'";
  for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

void click(Fl_Window *win, int x, int y, int button) {
  const unsigned long xid = fl_xid(win);
  run_pumping("xdotool mousemove --window " + std::to_string(xid) + " " + std::to_string(x) + " " +
              std::to_string(y) + " click " + std::to_string(button));
  pump_for(0.1);
}

void type_text(const std::string &text) {
  run_pumping("xdotool type --delay 5 -- " + quote(text));
  pump_for(0.1);
}

void press_keys(const std::string &keys) {
  run_pumping("xdotool key --delay 5 " + keys);
  pump_for(0.1);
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
  const bool drawn = dialog && dialog->shown() && dialog->visible() && !dialog->damage();
  const Window xid = drawn ? fl_xid(dialog) : 0;
  if (!drawn || xid != a->seen_) {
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

std::string read_clipboard() { return run_pumping("xclip -o -selection clipboard 2>/dev/null"); }

void write_clipboard(const std::string &text) {
  run_pumping("printf %s " + quote(text) + " | xclip -i -selection clipboard -loops 0 >/dev/null 2>&1 &");
  pump_for(0.2);
}

void HostWindow::SetUp() {
  Widget(&window_, T_Form, left_, top_, width_, height_, Text(title_), nullptr, nullptr, 0);
  ASSERT_NE(window_.object, nullptr);
}

void HostWindow::TearDown() {
  if (!window_.object) return;  // deleted by the test
  win()->end();
  Fl_Group::current(nullptr);
  delete win();
}

Fl_Double_Window *HostWindow::win() const { return static_cast<Fl_Double_Window *>(window_.object); }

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

TempDir::TempDir() {
  char name[] = "/tmp/osg-test-XXXXXX";
  if (::mkdtemp(name)) path_ = name;
  EXPECT_FALSE(path_.empty()) << "no temporary folder";
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string read_bytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::string &path, const std::string &bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace test
