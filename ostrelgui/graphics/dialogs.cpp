// Modal dialogs over FLTK's ready-made ones. FLTK's dialog functions take a
// printf format: client text is always the argument of a "%s", never the
// format itself, so "%s" or "%n" in a message is shown as written. Each one
// watches the events first, so that its window names itself to the window
// manager in UTF-8 when shown, even when it is the program's first window.
#include <FL/Fl.H>
#include <FL/Fl_Color_Chooser.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/fl_ask.H>

#include <algorithm>
#include <string>

#include "drawn_text.h"
#include "events.h"
#include "image_load.h"
#include "text_result.h"
#include "utf8_text.h"

namespace osg {
namespace {

// Empty text as FLTK's null: a button not shown, the chooser's own defaults.
const char *or_null(const std::string &s) { return s.empty() ? nullptr : s.c_str(); }

// A text the dialog shows as a label (message, question, field label, button
// caption), up to its NUL, with lines too long for one X request cut for drawing.
std::string shown(const osg_string *text) { return drawn_lines(copy_of(text), FL_NORMAL_SIZE); }

// FLTK's password field loops for ever over a byte that continues no
// character: its default answer is given as valid UTF-8, other bytes taken
// as CP1252 as buffers read files (up to a NUL, as every text here).
std::string password_default(const osg_string *text) {
  std::string t = copy_of(text);
  t.resize(std::min(t.size(), t.find('\0')));
  bool transcoded = false;
  return valid_utf8(t, &transcoded).value_or(std::string());
}

// The answer of a text dialog as a new temporary string; cancelled: empty.
osg_string *answer(const char *text) { return new_temporary_string(text ? text : ""); }

// While a pop-up menu is open (menu_open), a dialog (from a timer) would give
// the menu's grab up and take it back, perhaps after every window is gone,
// and its own choices (the file chooser's filter) are menus nested in the
// open one: the dialog answers as cancelled without showing.

// The low byte of a caller's colour channel (null: 0).
unsigned char channel(const int *c) { return c ? static_cast<unsigned char>(*c & 0xff) : 0; }

// FLTK's message dialogs show their default title without a copy, and a new
// default frees the old one: a dialog asked for while another is up (from a
// timer) would free the title the open one shows. FLTK shows one message
// dialog at a time (the inner one answers at once); its title waits and
// becomes the default once the open dialog is done.
int message_dialogs_open = 0;
std::string waiting_title;
bool title_waits = false;

class MessageDialog {
 public:
  explicit MessageDialog(const std::string &title) {
    if (message_dialogs_open == 0) {
      fl_message_title_default(title.c_str());
    } else {
      waiting_title = title;
      title_waits = true;
    }
    ++message_dialogs_open;
  }
  ~MessageDialog() {
    if (--message_dialogs_open > 0 || !title_waits) return;
    title_waits = false;
    fl_message_title_default(waiting_title.c_str());
  }
  MessageDialog(const MessageDialog &) = delete;
  MessageDialog &operator=(const MessageDialog &) = delete;
};

}  // namespace
}  // namespace osg

using namespace osg;

OSG_API void message(const osg_string *text) try {
  if (menu_open()) return;
  watch_events();
  const MessageDialog dialog("Message");
  fl_message("%s", shown(text).c_str());
} catch (...) {}

OSG_API osg_string *message_input(const osg_string *title, const osg_string *label,
                                  const osg_string *default_answer) try {
  if (menu_open()) return answer(nullptr);
  watch_events();
  const MessageDialog dialog(copy_of(title));
  return answer(fl_input("%s", copy_of(default_answer).c_str(), shown(label).c_str()));
} catch (...) {
  return nullptr;
}

OSG_API osg_string *message_password(const osg_string *title, const osg_string *label,
                                     const osg_string *default_answer) try {
  if (menu_open()) return answer(nullptr);
  watch_events();
  const MessageDialog dialog(copy_of(title));
  return answer(fl_password("%s", password_default(default_answer).c_str(), shown(label).c_str()));
} catch (...) {
  return nullptr;
}

// FLTK numbers its buttons from the right; the caller names them left to
// right. Closing the dialog answers FLTK's 0, the rightmost place, hence 2.
OSG_API int message_choice(const osg_string *title, const osg_string *question, const osg_string *button1,
                           const osg_string *button2, const osg_string *button3) try {
  if (menu_open()) return 2;
  watch_events();
  const MessageDialog dialog(copy_of(title));
  const std::string b1 = shown(button1), b2 = shown(button2), b3 = shown(button3);
  const int fltk = fl_choice("%s", or_null(b3), or_null(b2), or_null(b1), shown(question).c_str());
  return 2 - fltk;
} catch (...) {
  return 2;  // no button was pressed: as a closed dialog
}

OSG_API osg_string *file_dialog(const osg_string *message, const osg_string *pattern,
                                const osg_string *file_name, int relative) try {
  if (menu_open()) return answer(nullptr);
  watch_events();
  use_image_decoders();  // previews in the chooser
  const std::string filter = copy_of(pattern), name = copy_of(file_name);
  return answer(fl_file_chooser(copy_of(message).c_str(), or_null(filter), or_null(name), relative));
} catch (...) {
  return nullptr;
}

// The caller's channels are read and written back as bytes 0-255; a
// cancelled dialog writes back the starting bytes.
OSG_API void color_chooser_dialog(int *red, int *green, int *blue, const osg_string *title, int mode) try {
  watch_events();
  unsigned char r = channel(red), g = channel(green), b = channel(blue);
  if (!menu_open()) fl_color_chooser(copy_of(title).c_str(), r, g, b, mode);  // chosen or cancelled: not passed on
  if (red) *red = r;
  if (green) *green = g;
  if (blue) *blue = b;
} catch (...) {}
