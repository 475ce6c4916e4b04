// Programs of calls over every export, as an outside client makes them:
// widgets created into a small pool of handles, every export called with
// handles of the pool (live or emptied), texts and numbers from the input or
// from the bad values of the sweep, real X events, and client callbacks of
// every kind that run scripts of their own (read from the same input when the
// callback is given), so that deletions, re-creations, nested loops and
// dialogs happen from inside callbacks, timers and draw routines.
//
// The program keeps the header's rules: it never passes a copy of a handle,
// and it empties the handles of the children of a widget it deletes. Every
// loop and dialog ends: a watchdog timer runs a script while one waits, then
// presses Escape, then hides every window.
#include "call_program.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Window.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>
// X headers after the test headers (gtest): their macros clash with its names.
#include "all_exports.h"
#include "bad_values.h"
#include "served_codes.h"
#include <FL/x.H>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace test {
std::string str(const osg_string *s) {
  if (!s || !s->data) return {};
  return std::string(s->data, static_cast<size_t>(OSG_STRING_LENGTH(s)));
}
}  // namespace test

namespace callfuzz {
namespace {

using namespace test;

constexpr int kSlots = 12;    // widget handles of a program
constexpr int kBuffers = 3;   // text buffers: they live for the whole run, so the run keeps a few
constexpr int kMaxDepth = 3;  // callbacks inside callbacks
constexpr int kMaxOps = 400;  // calls of one program, scripts included
constexpr int kScriptRuns = 4; // runs of one script in a program
constexpr double kTick = 0.004; // watchdog period, seconds

// ---- Reading the input --------------------------------------------------------

class Reader {
 public:
  Reader(const uint8_t *p, size_t n) : p_(p), end_(p + n) {}
  bool empty() const { return p_ >= end_; }
  uint8_t byte() { return empty() ? 0 : *p_++; }
  unsigned u16() { return byte() | (unsigned{byte()} << 8); }
  uint32_t u32() { return u16() | (uint32_t{u16()} << 16); }
  // The next n bytes (fewer at the end), skipped.
  Reader take(size_t n) {
    n = std::min(n, static_cast<size_t>(end_ - p_));
    Reader r(p_, n);
    p_ += n;
    return r;
  }

 private:
  const uint8_t *p_, *end_;
};

// A client callback's script: read when the callback is given, run at each call.
struct Script {
  Reader code{nullptr, 0};
  int runs = 0;
  int answer = 0;  // event hooks and link callbacks: how they answer
};

struct Program : Args::Source {
  explicit Program(Reader r) : main(r), in(&main) {}
  Reader main;
  Reader *in;
  int ops = 0;
  int depth = 0;
  bool finishing = false;
  std::vector<Script> scripts;
  std::unordered_map<void *, size_t> script_of;  // widget object -> its script
  size_t timer_script = SIZE_MAX, modify_script = SIZE_MAX, watchdog_script = SIZE_MAX;

  long long integer(const char *name, long long neutral) override;
  double real(const char *name, double neutral) override;
  size_t read_script() {
    Script s;
    s.answer = in->byte();
    s.code = in->take(in->byte() % 96);
    scripts.push_back(s);
    return scripts.size() - 1;
  }
};

Program *program = nullptr;

// CALLFUZZ_TRACE=1 writes each call of a program to stderr, indented by depth.
const bool tracing = std::getenv("CALLFUZZ_TRACE") != nullptr;

void trace(const char *format, ...) __attribute__((format(printf, 1, 2)));
void trace(const char *format, ...) {
  std::fprintf(stderr, "%*s", program ? program->depth * 2 : 0, "");
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
}

long long Program::integer(const char *, long long neutral) {
  const uint8_t b = in->byte();
  switch (b % 8) {
    case 3: return static_cast<int>(in->byte()) - 4;
    case 4: return kIntegers[in->byte() % std::size(kIntegers)];
    case 5: return static_cast<int32_t>(in->u32());
    case 6: return in->byte() % 8;
    case 7: return neutral + static_cast<int>(in->byte() % 5) - 2;
    default: return neutral;
  }
}

double Program::real(const char *name, double neutral) {
  const uint8_t b = in->byte();
  const bool interval = std::strcmp(name, "interval") == 0;
  switch (b % 6) {
    case 3: return interval ? in->byte() / 2000.0 : in->byte() / 16.0 - 4.0;
    case 4: return interval ? 0.0 : kReals[in->byte() % std::size(kReals)];
    case 5: return static_cast<int32_t>(in->u32()) / 1000.0;
    default: return neutral;
  }
}

// ---- The pool -------------------------------------------------------------------

osg_handle slots[kSlots];
Fl_Widget *watched[kSlots];  // FLTK empties each one when its widget is destroyed
osg_handle buffers[kBuffers];
osg_handle no_object[2] = {{nullptr, T_Button, 0}, {nullptr, T_Form, 0}};
long lost = 0;  // widgets destroyed that the program did not delete

// A slot whose widget was destroyed without the program deleting it (or one
// of its parents) would be a dangling handle: it is emptied, and counted.
void sync_slots() {
  for (int i = 0; i < kSlots; ++i)
    if (slots[i].object && !watched[i]) {
      slots[i] = osg_handle{};
      ++lost;
      if (std::getenv("CALLFUZZ_STRICT")) {
        std::fprintf(stderr, "callfuzz: slot %d destroyed behind the program's back\n", i);
        std::abort();
      }
    }
}

void took(int i) {
  watched[i] = static_cast<Fl_Widget *>(slots[i].object);
  if (tracing && watched[i])
    trace("  made %d: %p in %p\n", i, static_cast<void *>(watched[i]), static_cast<void *>(watched[i]->parent()));
}

// Deletes a slot's widget and empties the handles of its children, as the
// header asks of a client.
void delete_slot(int i) {
  Fl_Widget *w = watched[i];
  if (tracing && w) trace("  delete %d\n", i);
  if (!w || !slots[i].object) {
    widget_delete(&slots[i]);
    return;
  }
  std::vector<std::pair<int, Fl_Widget *>> children;
  for (int j = 0; j < kSlots; ++j)
    if (j != i && watched[j] && w->contains(watched[j])) children.push_back({j, watched[j]});
  widget_delete(&slots[i]);
  watched[i] = nullptr;
  for (auto [j, child] : children)
    if (!watched[j] || watched[j] == child) {
      slots[j] = osg_handle{};
      watched[j] = nullptr;
    }
}

struct Picked {
  osg_handle *handle;
  Fl_Widget *widget;  // the live widget behind a slot, else null
};

Picked pick_handle() {
  const unsigned b = program->in->byte();
  const unsigned n = kSlots + kBuffers + 3;
  const unsigned k = b % n;
  if (k < kSlots) return {&slots[k], slots[k].object ? watched[k] : nullptr};
  if (k < kSlots + kBuffers) return {&buffers[k - kSlots], nullptr};
  if (k < kSlots + kBuffers + 2) return {&no_object[k - kSlots - kBuffers], nullptr};
  return {nullptr, nullptr};
}

int slot_of(const void *object) {
  for (int i = 0; i < kSlots; ++i)
    if (object && slots[i].object == object) return i;
  return -1;
}

// ---- Texts ----------------------------------------------------------------------

const char *const kWords[] = {
    "File/Open",
    "File/Save",
    "A\\/B",
    "_div",
    "a|b|c",
    "&Save",
    "@b@S20big",
    "@C1red",
    "@.plain",
    "ctrl+s",
    "maj+f5",
    "alt+enter",
    "a.txt",
    "p.html",
    "p.html#t",
    "i.xpm",
    "i",
    "o.png",
    "o.bmp",
    "A/x",
    "A/x/y",
    "gtk+",
    "plastic",
    ("<html><body><a name=\"t\">t</a> <a href=\"q.html\">q</a> <a href=\"#t\">l</a> "
     "<img src=\"i.xpm\"><table><tr><td>c</td></tr></table></body></html>"),
    "<b>x</b><img src=\"o.bmp\" width=30 height=20>",
    " dim as ",
    "\"s\" 'c\n12 &h1F dim",
    "Courier",
    "*.txt",
    "line1\nline2\nline3",
    "0.5",
    "-12",
    "@@x&&y",
    "\t",
};

std::string text_store[16];
osg_string text_records[16];
int text_next = 0;

bool file_export(const std::string &name) {
  static const std::set<std::string> names = {
      "list_file_add",   "list_file_load", "list_file_save", "buffer_file_load", "buffer_file_save",
      "hviewer_file_load", "get_img_size", "widget_set_img", "widget_save_img",  "file_dialog"};
  return names.count(name) > 0;
}

// A text of the program; a file name stays inside the scratch folder.
const osg_string *pick_text(bool file_name = false) {
  static const std::vector<BadText> bad = bad_texts(1024);  // past FLTK's 1022-byte limits, quick to draw
  Reader &in = *program->in;
  const uint8_t b = in.byte();
  std::string t;
  if (in.empty() && b == 0) {
    t = "abc";
  } else {
    switch (b % 8) {
      case 0: return nullptr;
      case 1: {
        const BadText &bt = bad[in.byte() % bad.size()];
        if (bt.record.length < 0 || !file_name) return &bt.record;
        t.assign(bt.record.data, static_cast<size_t>(bt.record.length));
        break;
      }
      case 2:
      case 3: t = kWords[in.byte() % std::size(kWords)]; break;
      default: {
        size_t n = in.byte() % 32;
        if (b >= 248) n = in.byte() * 8u;
        for (size_t i = 0; i < n && !in.empty(); ++i) t += static_cast<char>(in.byte());
      }
    }
  }
  if (file_name) std::replace(t.begin(), t.end(), '/', '_');
  const int k = text_next++ % 16;
  text_store[k] = t;
  text_records[k] = osg_string{text_store[k].data(), static_cast<intptr_t>(t.size()),
                               static_cast<intptr_t>(t.size() + 1)};
  return &text_records[k];
}


// A text as the trace shows it: quoted, escaped, cut after 40 bytes.
std::string shown_text(const osg_string *s) {
  if (!s) return "null";
  if (s->length < 0) return "(length " + std::to_string(s->length) + ")";
  const std::string t = str(s);
  std::string out = "\"";
  for (size_t i = 0; i < t.size() && i < 40; ++i) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    if (c < 32 || c >= 127 || c == '"' || c == '\\') {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\x%02x", c);
      out += esc;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += t.size() > 40 ? "\"... (" + std::to_string(t.size()) + " bytes)" : "\"";
  return out;
}

// ---- Blocking calls and the watchdog ------------------------------------------------

long ticks = 0;
std::vector<long> waiting;  // tick at which each running loop or dialog began

struct Waiting {
  Waiting() { waiting.push_back(ticks); }
  ~Waiting() { waiting.pop_back(); }
  Waiting(const Waiting &) = delete;
  Waiting &operator=(const Waiting &) = delete;
};

unsigned pressed_buttons = 0;
std::vector<unsigned> pressed_keys;

void key(KeySym sym, bool down) {
  const KeyCode code = XKeysymToKeycode(fl_display, sym);
  if (!code) return;
  XTestFakeKeyEvent(fl_display, code, down, CurrentTime);
}

// Every window but FLTK's pop-up menus and tooltips, which a client cannot
// reach (a pop-up menu ends on Escape or on a click outside it).
void hide_every_window() {
  for (int n = 0; n < 64; ++n) {
    Fl_Window *w = Fl::first_window();
    while (w && dynamic_cast<Fl_Menu_Window *>(w)) w = Fl::next_window(w);
    if (!w) break;
    w->hide();
  }
}

void run_script(size_t index);

long last_step = 0;  // tick of the latest call of the program

// While the program waits in a loop (start, a dialog, a pop-up menu), its
// script runs after a few ticks without a call, then Escape is pressed, then
// a click lands outside every window and every window is hidden.
void watchdog(void *) {
  Fl::repeat_timeout(kTick, watchdog);
  ++ticks;
  if (!program || (waiting.empty() && !Fl::grab())) return;
  const long age = ticks - std::max(last_step, waiting.empty() ? 0 : waiting.back());
  if (age == 3) {
    run_script(program->watchdog_script);
  } else if (age == 10) {
    key(XK_Escape, true);
    key(XK_Escape, false);
    XFlush(fl_display);
  } else if (age >= 16 && age % 4 == 0) {
    XTestFakeMotionEvent(fl_display, -1, 1279, 1023, CurrentTime);
    XTestFakeButtonEvent(fl_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(fl_display, 1, False, CurrentTime);
    XFlush(fl_display);
    hide_every_window();
  }
}

// ---- Client callbacks ----------------------------------------------------------------

void step();

void run_script(size_t index) {
  if (!program || program->finishing || index >= program->scripts.size()) return;
  Script &s = program->scripts[index];
  if (s.runs >= kScriptRuns || program->depth >= kMaxDepth) return;
  ++s.runs;
  Reader code = s.code;
  Reader *outer = program->in;
  program->in = &code;
  ++program->depth;
  while (!code.empty() && program->ops < kMaxOps) step();
  --program->depth;
  program->in = outer;
}

size_t script_of(void *object) {
  if (!program) return SIZE_MAX;
  auto it = program->script_of.find(object);
  return it == program->script_of.end() ? SIZE_MAX : it->second;
}

void on_widget(void *widget, void *) { run_script(script_of(widget)); }

void on_timer(void *data) { run_script(data ? script_of(data) : program ? program->timer_script : SIZE_MAX); }

void on_modify(int, int, int, int, const char *, void *) {
  if (program) run_script(program->modify_script);
}

void on_draw(void *canvas) { run_script(script_of(canvas)); }

const char *on_link(void *view, const char *uri) {
  const size_t s = script_of(view);
  run_script(s);
  const int answer = (program && s < program->scripts.size()) ? program->scripts[s].answer : 0;
  switch (answer % 4) {
    case 1: return "q.html";
    case 2: return nullptr;
    default: return uri;
  }
}

bool in_hook = false;

int on_hook(void *widget, int event) {
  const int i = slot_of(widget);
  const size_t s = script_of(widget);
  // Only events whose number is fixed by the program run the script, so that
  // a program runs the same way each time.
  switch (event) {
    case FL_PUSH: case FL_RELEASE: case FL_KEYDOWN: case FL_SHORTCUT: case FL_MOUSEWHEEL: case FL_CLOSE: {
      const bool was = in_hook;
      in_hook = true;
      run_script(s);
      in_hook = was;
      break;
    }
    default: break;
  }
  const int answer = (program && s < program->scripts.size()) ? program->scripts[s].answer : 0;
  if (answer % 3 == 1) return 1;
  if (answer % 3 == 2) return 0;
  if (i < 0 || !slots[i].object) return 0;
  const bool was = in_hook;
  in_hook = true;
  const int used = fl_handle_base(&slots[i], event);
  in_hook = was;
  return used;
}

// ---- Operations ----------------------------------------------------------------------

std::vector<const ExportCall *> table_exports;  // those called through the shared table

bool is_blocking(const std::string &name) { return name == "start" || kDialogs.count(name) > 0; }


void op_export() {
  const ExportCall &e = *table_exports[program->in->u16() % table_exports.size()];
  const std::string name = e.name;
  const Picked p = pick_handle();
  const osg_string *s = pick_text(file_export(name));
  if (tracing) trace("  %s(%d, %s)\n", name.c_str(), p.handle ? static_cast<int>(p.handle - slots) : -1, shown_text(s).c_str());
  Args args(program);
  if (is_blocking(name)) {
    Waiting w;
    e.call(p.handle, s, args);
  } else {
    e.call(p.handle, s, args);
  }
}


int coordinate() {
  const uint8_t b = program->in->byte();
  if (b >= 250) return static_cast<int>(program->integer("x", 0));
  return b * 2;
}

void give_script(int i) {
  if (slots[i].object) program->script_of[slots[i].object] = program->read_script();
}

void op_create() {
  Reader &in = *program->in;
  const int i = in.byte() % kSlots;
  const uint8_t b = in.byte();
  const int type = b < 245 ? kCodes[b % std::size(kCodes)] : static_cast<int>(program->integer("type", 0));
  const uint8_t how = in.byte();
  const int x = coordinate(), y = coordinate(), w = coordinate(), h = coordinate();
  const osg_string *caption = pick_text();
  osg_timer_callback timer = (how & 2) ? on_timer : nullptr;
  const double interval = in.byte() / 2000.0;
  delete_slot(i);
  if (how & 1) {
    xWidget(&slots[i], type, x, y, w, h, caption, (how & 4) ? on_hook : nullptr, timer, interval);
  } else {
    osg_callback cb = nullptr;
    if (how & 4)
      cb = type == T_HViewer ? reinterpret_cast<osg_callback>(reinterpret_cast<void (*)()>(on_link))
           : type == T_Canvas ? reinterpret_cast<osg_callback>(reinterpret_cast<void (*)()>(on_draw))
                              : on_widget;
    Widget(&slots[i], type, x, y, w, h, caption, cb, timer, interval);
  }
  took(i);
  give_script(i);
}

void op_array() {
  Reader &in = *program->in;
  const int k = in.byte() % kSlots;
  const int n = std::min(1 + in.byte() % 4, kSlots - k);
  const uint8_t kind = in.byte();
  const int type = kCodes[in.byte() % std::size(kCodes)];
  const int x = coordinate(), y = coordinate(), w = in.byte() % 80, h = in.byte() % 60;
  const int gap = in.byte() % 8, gap_y = in.byte() % 8;
  const uint8_t how = in.byte();
  osg_timer_callback timer = (how & 2) ? on_timer : nullptr;
  const double interval = in.byte() / 2000.0;
  for (int j = k; j < k + n; ++j) delete_slot(j);
  osg_array a{};
  a.data = &slots[k];
  const int shape = kind % 3;  // row, column, matrix
  if (shape == 2 && n >= 2) {
    a.dimensions = 2;
    a.dim[0] = {2, 0, 1};
    a.dim[1] = {n / 2, 0, n / 2 - 1};
  } else {
    a.dimensions = 1;
    a.dim[0] = {n, 0, (how & 8) ? 1000 : n - 1};
  }
  const bool extended = (kind / 3) % 2;
  if (a.dimensions == 2) {
    if (extended)
      xMatWidget(&a, type, x, y, w, h, gap, gap_y, (how & 4) ? on_hook : nullptr, timer, interval);
    else
      MatWidget(&a, type, x, y, w, h, gap, gap_y, (how & 4) ? on_widget : nullptr, timer, interval);
  } else if (shape == 0) {
    if (extended)
      xRowWidget(&a, type, x, y, w, h, gap, (how & 4) ? on_hook : nullptr, timer, interval);
    else
      RowWidget(&a, type, x, y, w, h, gap, (how & 4) ? on_widget : nullptr, timer, interval);
  } else {
    if (extended)
      xColWidget(&a, type, x, y, w, h, gap, (how & 4) ? on_hook : nullptr, timer, interval);
    else
      ColWidget(&a, type, x, y, w, h, gap, (how & 4) ? on_widget : nullptr, timer, interval);
  }
  const size_t script = program->read_script();
  for (int j = k; j < k + n; ++j) {
    took(j);
    if (slots[j].object) program->script_of[slots[j].object] = script;
  }
}

void op_delete() { delete_slot(program->in->byte() % kSlots); }

void op_pair() {
  const uint8_t which = program->in->byte();
  const Picked a = pick_handle(), b = pick_handle();
  switch (which % 5) {
    case 0: tabs_set(a.handle, b.handle); break;
    case 1: editor_set_buffer(a.handle, b.handle); break;
    case 2: editor_set_stylebuffer(a.handle, b.handle); break;
    case 3: set_resizable(a.handle, b.handle); break;
    default: {
      const osg_string *path = pick_text();
      const osg_string *icon = pick_text(true);
      tree_item_add(a.handle, path, b.handle, icon);
    }
  }
}

// The exports that write their handle (the pool's is given, never a copy).
void op_items() {
  Reader &in = *program->in;
  const uint8_t which = in.byte();
  const Picked p = pick_handle();
  osg_handle *h = p.handle;
  switch (which % 10) {
    case 0: list_item_add(h, pick_text()); break;
    case 1: list_item_insert(h, static_cast<int>(program->integer("index", 1)), pick_text()); break;
    case 2: list_item_delete(h, static_cast<int>(program->integer("index", 1))); break;
    case 3: list_clear(h); break;
    case 4: list_file_add(h, pick_text(true)); break;
    case 5: list_file_load(h, pick_text(true)); break;
    case 6:
    case 7: {
      const osg_string *label = pick_text(), *shortcut = pick_text();
      const int flags = static_cast<int>(program->integer("flags", 0));
      osg_callback cb = (in.byte() & 1) ? on_widget : nullptr;
      if (which % 10 == 6)
        menu_item_add(h, label, shortcut, flags, cb);
      else
        menu_item_insert(h, static_cast<int>(program->integer("index", 1)), label, shortcut, flags, cb);
      break;
    }
    case 8: menu_item_delete(h, static_cast<int>(program->integer("index", 1))); break;
    default: menu_clear(h); break;
  }
}

// A point on the screen: inside a slot's widget when it is shown, else anywhere.
void target(int *x, int *y) {
  Reader &in = *program->in;
  const uint8_t b = in.byte();
  const int dx = in.byte() % 64, dy = in.byte() % 48;
  const int sx = in.byte() * 5, sy = in.byte() * 4;
  if (b & 1) {
    Fl_Widget *w = watched[(b >> 1) % kSlots];
    Fl_Window *top = w ? (w->as_window() && !w->window() ? w->as_window() : w->top_window()) : nullptr;
    if (top && top->shown() && w->visible_r()) {
      int ox = 0, oy = 0;
      if (w != top) w->top_window_offset(ox, oy);
      *x = top->x() + ox + std::min(dx, std::max(w->w() - 1, 0));
      *y = top->y() + oy + std::min(dy, std::max(w->h() - 1, 0));
      return;
    }
  }
  *x = sx;
  *y = sy;
}

void button(unsigned b, bool down) {
  XTestFakeButtonEvent(fl_display, b, down, CurrentTime);
  if (down)
    pressed_buttons |= 1u << b;
  else
    pressed_buttons &= ~(1u << b);
}

const KeySym kKeys[] = {XK_Return, XK_Escape, XK_Tab,   XK_BackSpace, XK_Delete, XK_Left,    XK_Right,
                        XK_Up,     XK_Down,   XK_Home,  XK_End,       XK_Prior,  XK_Next,    XK_space,
                        XK_a,      XK_b,      XK_x,     XK_c,         XK_v,      XK_1,       XK_F1,
                        XK_F5,     XK_slash,  XK_Insert, XK_KP_Enter, XK_s,      XK_period};
const KeySym kModifiers[] = {XK_Control_L, XK_Shift_L, XK_Alt_L};

void op_event() {
  Reader &in = *program->in;
  const uint8_t kind = in.byte();
  int x = 0, y = 0;
  target(&x, &y);
  XTestFakeMotionEvent(fl_display, -1, x, y, CurrentTime);
  const unsigned b = 1 + in.byte() % 3;
  switch (kind % 8) {
    case 0: break;
    case 1: button(b, true); button(b, false); break;
    case 2: button(b, true); break;
    case 3: button(b, false); break;
    case 4: {
      const unsigned wheel = 4 + in.byte() % 4;
      button(wheel, true);
      button(wheel, false);
      break;
    }
    case 5:
    case 6: {
      const KeySym k = kKeys[in.byte() % std::size(kKeys)];
      const KeySym m = kModifiers[in.byte() % std::size(kModifiers)];
      if (kind % 8 == 6) key(m, true);
      key(k, true);
      key(k, false);
      if (kind % 8 == 6) key(m, false);
      break;
    }
    default:
      for (int n = 0; n < 2; ++n) {
        button(1, true);
        button(1, false);
      }
  }
  XFlush(fl_display);
}

void op_pump() {
  const uint8_t b = program->in->byte();
  if (b % 4 == 0) {
    XSync(fl_display, False);
    Fl::check();
    return;
  }
  for (int n = 0; n < 1 + b % 4; ++n) Fl::wait(0.003);
}

void op_timer() {
  const uint8_t b = program->in->byte();
  switch (b % 3) {
    case 0: {
      program->timer_script = program->read_script();
      timer_interval(program->real("interval", 0.0), on_timer);
      break;
    }
    case 1: timer_remove(pick_handle().handle, on_timer); break;
    default: timer_remove(pick_handle().handle, nullptr);
  }
}

using Op = void (*)();
const Op kOps[] = {op_export, op_export, op_export, op_export, op_export, op_export, op_create,
                   op_create, op_create, op_array,  op_delete, op_pair,   op_items,  op_items,
                   op_event,  op_event,  op_pump,   op_pump,   op_timer};
const char *const kOpNames[] = {"export", "export", "export", "export", "export", "export", "create",
                                "create", "create", "array",  "delete", "pair",   "items",  "items",
                                "event",  "event",  "pump",   "pump",   "timer"};
static_assert(std::size(kOps) == std::size(kOpNames));

void step() {
  ++program->ops;
  last_step = ticks;
  sync_slots();
  const size_t op = program->in->byte() % std::size(kOps);
  if (tracing) {
    trace("%s", kOpNames[op]);
    for (int i = 0; i < kSlots; ++i)
      if (slots[i].object) std::fprintf(stderr, " %d:%d", i, slots[i].type);
    std::fprintf(stderr, "\n");
  }
  kOps[op]();
  sync_slots();
}

// ---- The program's end -------------------------------------------------------------

void release_input() {
  for (unsigned b = 1; b < 32; ++b)
    if (pressed_buttons & (1u << b)) XTestFakeButtonEvent(fl_display, b, False, CurrentTime);
  pressed_buttons = 0;
  XTestFakeMotionEvent(fl_display, -1, 1279, 1023, CurrentTime);
  XSync(fl_display, False);
}

void settle() {
  for (int n = 0; n < 3; ++n) {
    XSync(fl_display, False);
    Fl::check();
  }
}

void finish() {
  program->finishing = true;
  release_input();
  settle();
  Fl_Group::current(nullptr);
  for (int i = 0; i < kSlots; ++i) {
    sync_slots();
    delete_slot(i);
  }
  Fl::remove_timeout(on_timer);
  Fl::remove_timeout(watchdog);
  Fl_Group::current(nullptr);
  for (osg_handle &b : buffers) {
    buffer_unselect(&b);
    text(&b, nullptr);
  }
  set_scheme(nullptr);
  settle();
}

}  // namespace

void set_up() {
  static bool done = false;
  if (done) return;
  done = true;
  fl_open_display();
  char dir[] = "/tmp/callfuzz.XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) std::abort();
  const struct {
    const char *name, *content;
  } files[] = {
      {"a.txt", "one\ntwo\n\nthree\r\nfour"},
      {"p.html", "<html><body><a name=\"t\">top</a><p><a href=\"q.html\">q</a> <img src=\"i.xpm\"></body></html>"},
      {"q.html", "<html><body><a href=\"p.html#t\">back</a></body></html>"},
      {"i.xpm", "/* XPM */\nstatic char *i[] = {\"2 2 2 1\", \"a c #ff0000\", \"b c #0000ff\", \"ab\", \"ba\"};\n"},
  };
  for (const auto &f : files)
    if (FILE *out = std::fopen(f.name, "w")) {
      std::fputs(f.content, out);
      std::fclose(out);
    }
  for (int i = 0; i < kSlots; ++i) Fl::watch_widget_pointer(watched[i]);
  for (osg_handle &b : buffers) Buffer(&b, on_modify);
  for (const ExportCall &e : kAllExports) {
    static const std::set<std::string> own = {
        "Widget", "Buffer", "xWidget", "MatWidget", "RowWidget", "ColWidget", "xMatWidget", "xRowWidget",
        "xColWidget", "widget_delete", "list_item_add", "list_item_insert", "list_item_delete", "list_clear",
        "list_file_add", "list_file_load", "menu_item_add", "menu_item_insert", "menu_item_delete", "menu_clear",
        "tabs_set", "editor_set_buffer", "editor_set_stylebuffer", "set_resizable", "tree_item_add",
        "timer_interval", "timer_remove"};
    if (!own.count(e.name)) table_exports.push_back(&e);
  }
}

void run_program(const uint8_t *data, size_t size) {
  set_up();
  Program p(Reader(data, size));
  program = &p;
  Fl_Group::current(nullptr);
  ticks = 0;
  last_step = 0;
  p.watchdog_script = p.read_script();
  p.modify_script = p.read_script();
  Fl::add_timeout(kTick, watchdog);
  while (!p.main.empty() && p.ops < kMaxOps) step();
  finish();
  program = nullptr;
}

}  // namespace callfuzz
