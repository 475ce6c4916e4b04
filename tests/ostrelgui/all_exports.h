// One list of every export of ostrelgui.h, each called with a handle, a text
// and neutral other arguments (index 1, position 0, colour 0, the caller's
// out-parameters preset). Checks that must run over every export include this
// file; a test compares the names with the header, so the list cannot drift.
//
// Every numeric argument comes from the call's Args (see there), so that a
// sweep can give each one bad values.
//
// Each call answers what its caller can see afterwards, printed, so that
// answers compare and a failure shows what changed:
//   a procedure                   ""   (nothing to see)
//   a number                      its value, "0" when neutral
//   a result record               its text in double quotes, or null
//   an out-parameter              its value, "_" while it holds what was put there
//   a handle the export may write ""   while its three words are as they were
//   a caller's string (form 2)    "_"  while it holds what the caller put there
//   a new string (form 3)         its text in double quotes (then freed)
// Parts are separated by spaces ("0 _" is a number and an untouched integer).
//
// The handle goes to every handle parameter but the second one of a pair
// (a page, a buffer, a child, an item's widget), which gets a null pointer.
// Exports without a handle ignore it; creators write into a copy of it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "ostrelgui.h"
#include "support.h"

namespace test {

using Seen = std::string;

// The numbers of one call. Each call asks for its numeric arguments by
// parameter name with their neutral values; the bad-value sweep replaces one
// of them, chosen by its place among those asked for, and learns from a first
// call which numbers the call takes.
class Args {
 public:
  // i() and u() both report integer, so a sweep that reads this kind can't tell a signed argument
  // from an unsigned one. The kind says which of the two replacement values a place takes:
  // integer_ for integer, real_ for real.
  enum class Kind { integer, real };
  struct Param {
    // Holds the pointer it is given, not a copy of the characters. The calls in the table pass
    // string literals, which live for the whole run; a name built at run time would have to
    // outlive the Args.
    const char *name;
    Kind kind;
  };

  // Where a program of calls (the call fuzzer) draws every number from.
  class Source {
   public:
    // Serves both i() and u(). An unsigned neutral value arrives widened to long long, and the
    // answer is cast back to the type the caller asked for, so a source may return numbers outside
    // that type's range.
    virtual long long integer(const char *name, long long neutral) = 0;
    virtual double real(const char *name, double neutral) = 0;

   protected:
    // Protected and not virtual: nobody can delete a source through a Source pointer. Args only
    // borrows the source, and whoever created the derived object destroys it as its own type.
    ~Source() = default;
  };

  // With no source and place_ at SIZE_MAX, each request answers its neutral value but is still
  // recorded. One such call is how a sweep learns the number and kinds of arguments from params().
  Args() = default;  // every argument neutral
  // The source is borrowed, not owned: it must outlive this object. Passing null is the same as
  // the default constructor, since the getters test the pointer.
  explicit Args(Source *source) : source_(source) {}
  // Takes both an integer and a real because the kind of the argument at that place is settled
  // only when the call asks for it; the value of the other kind goes unused. A place at or beyond
  // the number of arguments asked for replaces nothing, and the call then runs with neutral
  // values.
  static Args replacing(size_t place, long long integer, double real) {
    Args a;
    a.place_ = place;
    a.integer_ = integer;
    a.real_ = real;
    return a;
  }

  // Example: replacing(1, -1, 0.0) used with resize gives -1 to the second argument asked for and
  // leaves the other three neutral. C++ does not fix the order in which the arguments of one
  // function call are evaluated, so that second request can be y or w depending on the compiler.
  // Take the name from params() instead of counting along the signature.
  int i(const char *name, int neutral) {
    // A source answers before next() is reached, so params() stays empty in this mode. The cast
    // narrows long long to int: with a 32-bit int, 4294967301 arrives as 5 on the usual platforms.
    if (source_) return static_cast<int>(source_->integer(name, neutral));
    return next(name, Kind::integer) ? static_cast<int>(integer_) : neutral;
  }
  // The conversion to unsigned is modular, so a negative replacement becomes a large number: -1
  // reaches the export as 4294967295 when unsigned has 32 bits.
  unsigned u(const char *name, unsigned neutral) {
    if (source_) return static_cast<unsigned>(source_->integer(name, neutral));
    return next(name, Kind::integer) ? static_cast<unsigned>(integer_) : neutral;
  }
  // Passes the double on unchanged, so infinities and NaN reach the export as they are. The
  // replacement comes from real_; the integer given to replacing() plays no part here.
  double d(const char *name, double neutral) {
    if (source_) return source_->real(name, neutral);
    return next(name, Kind::real) ? real_ : neutral;
  }
  // In the order the requests were made. After one neutral call its size is the number of places a
  // sweep can replace, 0 to size - 1. The reference points into this object, so copy the list if
  // it is needed after the Args is gone.
  const std::vector<Param> &params() const { return params_; }

 private:
  // Records first and compares afterwards, so that size() - 1 is the index of the request being
  // answered: the first request makes the size 1 and matches place 0. Places keep counting over
  // the life of the object, so an Args used for a second call would go on from where the first one
  // ended.
  bool next(const char *name, Kind kind) {
    params_.push_back({name, kind});
    return params_.size() - 1 == place_;
  }

  // Null means neutral or sweep mode; when set, it takes precedence over place_ and the two
  // replacement values.
  Source *source_ = nullptr;
  // SIZE_MAX stands for no place: the list of requests can't grow long enough for its last index
  // to equal it.
  size_t place_ = SIZE_MAX;
  // long long, so that one field can carry replacements for int as well as for the upper half of
  // unsigned.
  long long integer_ = 0;
  double real_ = 0.0;
  std::vector<Param> params_;
};

// One row of the table. The lambdas in the rows capture nothing, which is what lets them convert
// to the plain function pointer below; a row that needs state would have to receive it through the
// handle, the text or the Args.
struct ExportCall {
  const char *name;
  // args is a non-const reference because each request for a number is recorded in it. The caller
  // can therefore read args.params() after the call and see what the export was given.
  Seen (*call)(const osg_handle *handle, const osg_string *text, Args &args);
  // The call with every number neutral.
  Seen run(const osg_handle *handle, const osg_string *text) const {
    // A fresh object for each run, since an Args collects its requests and doesn't reset between
    // calls.
    Args neutral;
    return call(handle, text, neutral);
  }
};

namespace seen {

// What the caller puts into its out-parameters before a call.
constexpr int kPut = -7;
// Has a fraction, so it can't be mistaken for the integer kPut, and is exactly representable in
// binary, so the == in outs() recognises it reliably. An export that really answers -7.5 would be
// printed as untouched.
constexpr double kPutReal = -7.5;

// long long takes int and unsigned results alike without changing their value: a colour of
// 4294967295 prints as that number and not as -1.
inline Seen number(long long v) { return std::to_string(v); }

// Uses the stream's default format of six significant digits: 0.0 prints as 0, 0.5 as 0.5 and
// 1234567.0 as 1.23457e+06. Two results that differ only beyond the sixth digit give the same
// text.
inline Seen real(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// The quotes keep three answers apart: a null pointer gives the bare word null, a record holding
// that word gives it in quotes, and an empty record gives just the two quotes.
inline Seen record(const osg_string *r) { return r ? '"' + str(r) + '"' : "null"; }

// Takes the variables by value, so it must be called after the export has written them. Each one
// is judged alone, so a partial write shows: {-7, -7, 10, 10} gives "_ _ 10 10". An export that
// really writes -7 can't be told from one that writes nothing.
inline Seen outs(std::initializer_list<int> values) {
  Seen s;
  for (int v : values) s += (s.empty() ? "" : " ") + (v == kPut ? std::string("_") : std::to_string(v));
  return s;
}

// Chosen by overload when the list holds doubles; its marker is kPutReal, so variables preset with
// kPut would print as -7 here. NaN compares unequal to the marker and is therefore printed as a
// value.
inline Seen outs(std::initializer_list<double> values) {
  Seen s;
  for (double v : values) s += (s.empty() ? "" : " ") + (v == kPutReal ? std::string("_") : real(v));
  return s;
}

// Adds the space only when both parts have text, so a handle left alone, which answers an empty
// text, leaves no trailing space behind the number.
inline Seen both(const Seen &a, const Seen &b) { return a.empty() ? b : b.empty() ? a : a + " " + b; }

// Says only whether the object pointer is null, not its address, because addresses differ from run
// to run and would make equal answers compare as different. An example is "object 50 0".
inline Seen words(const osg_handle &h) {
  return std::string(h.object ? "object" : "null") + " " + std::to_string(h.type) + " " + std::to_string(h.extra);
}

// A copy of the caller's handle for exports that may write theirs: it stands
// for the copy's address (null for a null handle pointer); seen() is "" while
// the copy's words are those of the handle given.
class Copy {
 public:
  // A null handle pointer can't be dereferenced, so the copy is then zero-filled. That copy is
  // never handed out, because the conversion below answers null in this case.
  explicit Copy(const osg_handle *h) : given_(h), copy_(h ? *h : osg_handle{}) {}
  // Lets a Copy be passed straight to an export that takes a handle pointer. The pointer refers to
  // copy_ inside this object and is good only while the Copy lives.
  operator osg_handle *() { return given_ ? &copy_ : nullptr; }
  // Compares the real object pointers, although the text from words() leaves them out: a handle
  // moved from one live object to another is reported as changed even if type and extra are the
  // same. For a null handle the answer is always empty.
  Seen seen() const {
    if (!given_ || (copy_.object == given_->object && copy_.type == given_->type && copy_.extra == given_->extra))
      return "";
    return "handle " + words(copy_);
  }

 private:
  // Not copied: the caller's handle must stay alive and unchanged until seen() has run, as it is
  // the reference the copy is compared with.
  const osg_handle *given_;
  osg_handle copy_;
};

// What a creator wrote into the copy; a widget it made is deleted again.
inline Seen made(Copy &c) {
  // Taken before the deletion, because widget_delete receives the same copy and may write its
  // words; read afterwards, the answer could describe the deletion instead of the creation.
  const Seen s = c.seen();
  widget_delete(c);
  return s;
}

// A caller's string on the C heap holding "kept" until an export refills it.
class CallerString {
 public:
  // On the C heap because the destructor releases the block with free. Five bytes hold the four
  // letters and the closing NUL, which is why the capacity is one more than the length.
  CallerString() {
    s_.data = static_cast<char *>(std::malloc(5));
    std::memcpy(s_.data, "kept", 5);
    s_.length = 4;
    s_.capacity = 5;
  }
  // Frees whatever the field points at now, not the block allocated above. An export that replaces
  // the block must therefore release the old one and leave a pointer from malloc, or null.
  ~CallerString() { std::free(s_.data); }
  // A copy would share the same data pointer, and the two destructors would free it twice.
  CallerString(const CallerString &) = delete;
  CallerString &operator=(const CallerString &) = delete;
  // The string stays owned by this object: an export may refill it, but the caller of get() must
  // not free it.
  osg_string *get() { return &s_; }
  // Judged by content, not by pointer or capacity: an export that writes the word "kept" itself
  // looks the same as one that writes nothing. An export that empties the string gives a pair of
  // quotes, so clearing and leaving alone stay distinct.
  Seen seen() const { return (s_.data && str(&s_) == "kept") ? "_" : '"' + str(&s_) + '"'; }

 private:
  osg_string s_{};
};

// A new temporary string handed over by an export: its text; it is freed.
inline Seen taken(osg_string *s) {
  // Null is a possible answer and owns nothing, so there is nothing to free. It prints without
  // quotes, unlike a string that contains the word null.
  if (!s) return "null";
  // The text is copied out before the two frees; it can't be read after them.
  const Seen t = '"' + str(s) + '"';
  // The string is two separate blocks on the C heap. The characters go first, because their
  // address is stored in the struct that the next line frees. Calling this twice with the same
  // pointer would free both blocks twice.
  std::free(s->data);
  std::free(s);
  return t;
}

}  // namespace seen

// The calls, in the order of the header.
inline const ExportCall kAllExports[] = {
    // ---- Creation and handles
    {"Widget",
     [](const osg_handle *h, const osg_string *s, Args &a) {
       // Widget writes the new handle through its first argument, so it gets the copy and the
       // caller's handle keeps its words for the next row. If h is null, the export receives a
       // null pointer.
       seen::Copy c(h);
       // Six numbers are asked for here, five integers and the real interval, so a sweep has
       // places 0 to 5 to replace. The two null pointers are not numbers and stay null in each
       // sweep.
       Widget(c, a.i("type", T_Alpha), a.i("x", 0), a.i("y", 0), a.i("w", 10), a.i("h", 10), s, nullptr, nullptr, a.d("interval", 0.0));
       return seen::made(c);
     }},
    {"Buffer",
     [](const osg_handle *h, const osg_string *, Args &) {
       seen::Copy c(h);
       Buffer(c, nullptr);
       return c.seen();
     }},
    {"widget_exists", [](const osg_handle *h, const osg_string *, Args &) { return seen::number(widget_exists(h)); }},
    {"__widget_type__", [](const osg_handle *h, const osg_string *, Args &) { return seen::record(__widget_type__(h)); }},

    // ---- Event loop, windows, timers and events
    {"start",
     [](const osg_handle *h, const osg_string *, Args &) {
       start(h);
       return Seen();
     }},
    {"form_begin",
     [](const osg_handle *h, const osg_string *, Args &) {
       // The table holds form_begin directly before form_end. Something that runs single rows or
       // shuffles them calls one without the other.
       form_begin(h);
       return Seen();
     }},
    {"form_end",
     [](const osg_handle *h, const osg_string *, Args &) {
       form_end(h);
       return Seen();
     }},
    {"form_minsize",
     [](const osg_handle *h, const osg_string *, Args &a) {
       // The neutral sizes are 10 rather than 0, so a neutral run passes a positive size and zero
       // or negative sizes come in through the sweep.
       form_minsize(h, a.i("min_w", 10), a.i("min_h", 10));
       return Seen();
     }},
    {"form_iconize",
     [](const osg_handle *h, const osg_string *, Args &) {
       form_iconize(h);
       return Seen();
     }},
    {"form_setmodal",
     [](const osg_handle *h, const osg_string *, Args &a) {
       form_setmodal(h, a.i("modal", 1));
       return Seen();
     }},
    {"timer_interval",
     [](const osg_handle *, const osg_string *, Args &a) {
       // The callback is null, so the interval is the only thing a sweep varies in this row.
       timer_interval(a.d("interval", 0.0), nullptr);
       return Seen();
     }},
    {"timer_remove",
     [](const osg_handle *h, const osg_string *, Args &) {
       // The lambda is a function of its own that no other row passes to timer_interval, whose row
       // passes null. The call thus asks to remove a timer that this table never set.
       timer_remove(h, [](void *) {});
       return Seen();
     }},
    {"mouse_x", [](const osg_handle *, const osg_string *, Args &) { return seen::number(mouse_x()); }},
    {"mouse_y", [](const osg_handle *, const osg_string *, Args &) { return seen::number(mouse_y()); }},
    {"mouse_button", [](const osg_handle *, const osg_string *, Args &) { return seen::number(mouse_button()); }},
    {"event_state", [](const osg_handle *, const osg_string *, Args &) { return seen::number(event_state()); }},
    {"event_text",
     [](const osg_handle *, const osg_string *, Args &) {
       // The string is local to the row, so each run starts again from "kept" and the answer shows
       // only what this call wrote.
       seen::CallerString out;
       event_text(out.get());
       return out.seen();
     }},
    {"__get_event_text__", [](const osg_handle *, const osg_string *, Args &) { return seen::record(__get_event_text__()); }},
    {"set_focus",
     [](const osg_handle *h, const osg_string *, Args &) {
       set_focus(h);
       return Seen();
     }},
    {"get_focus", [](const osg_handle *, const osg_string *, Args &) { return seen::words(get_focus()); }},
    {"widget_draw",
     [](const osg_handle *h, const osg_string *, Args &) {
       widget_draw(h);
       return Seen();
     }},
    {"widget_redraw",
     [](const osg_handle *h, const osg_string *, Args &) {
       widget_redraw(h);
       return Seen();
     }},
    {"redraw",
     [](const osg_handle *, const osg_string *, Args &) {
       redraw();
       return Seen();
     }},
    {"flush",
     [](const osg_handle *, const osg_string *, Args &) {
       flush();
       return Seen();
     }},
    {"fl_handle_base", [](const osg_handle *h, const osg_string *, Args &a) { return seen::number(fl_handle_base(h, a.i("event", 0))); }},

    // ---- Arrays and extended widgets (a null array record: nothing to fill)
    {"MatWidget",
     [](const osg_handle *, const osg_string *, Args &a) {
       // Seven integers and one real. The null first argument stays null whichever number is
       // replaced, so this row exercises the numbers and the null check, not the filling of an
       // array.
       MatWidget(nullptr, a.i("type", T_Button), a.i("x", 0), a.i("y", 0), a.i("w", 10), a.i("h", 10), a.i("gap_x", 0), a.i("gap_y", 0), nullptr, nullptr, a.d("interval", 0.0));
       return Seen();
     }},
    {"RowWidget",
     [](const osg_handle *, const osg_string *, Args &a) {
       RowWidget(nullptr, a.i("type", T_Button), a.i("x", 0), a.i("y", 0), a.i("w", 10), a.i("h", 10), a.i("gap", 0), nullptr, nullptr, a.d("interval", 0.0));
       return Seen();
     }},
    {"ColWidget",
     [](const osg_handle *, const osg_string *, Args &a) {
       ColWidget(nullptr, a.i("type", T_Button), a.i("x", 0), a.i("y", 0), a.i("w", 10), a.i("h", 10), a.i("gap", 0), nullptr, nullptr, a.d("interval", 0.0));
       return Seen();
     }},
    {"xWidget",
     [](const osg_handle *h, const osg_string *s, Args &a) {
       // Same shape as the Widget row: the copy receives the new handle, and made() reads it and
       // then deletes the widget.
       seen::Copy c(h);
       xWidget(c, a.i("type", T_Alpha), a.i("x", 0), a.i("y", 0), a.i("w", 10), a.i("h", 10), s, nullptr, nullptr, a.d("interval", 0.0));
       return seen::made(c);
     }},
    {"xMatWidget",
     [](const osg_handle *, const osg_string *, Args &a) {
       xMatWidget(nullptr, a.i("type", T_Button), a.i("x", 0), a.i("y", 0), a.i("w", 10), a.i("h", 10), a.i("gap_x", 0), a.i("gap_y", 0), nullptr, nullptr, a.d("interval", 0.0));
       return Seen();
     }},
    {"xRowWidget",
     [](const osg_handle *, const osg_string *, Args &a) {
       xRowWidget(nullptr, a.i("type", T_Button), a.i("x", 0), a.i("y", 0), a.i("w", 10), a.i("h", 10), a.i("gap", 0), nullptr, nullptr, a.d("interval", 0.0));
       return Seen();
     }},
    {"xColWidget",
     [](const osg_handle *, const osg_string *, Args &a) {
       xColWidget(nullptr, a.i("type", T_Button), a.i("x", 0), a.i("y", 0), a.i("w", 10), a.i("h", 10), a.i("gap", 0), nullptr, nullptr, a.d("interval", 0.0));
       return Seen();
     }},

    // ---- Common properties
    {"resize",
     [](const osg_handle *h, const osg_string *, Args &a) {
       resize(h, a.i("x", 0), a.i("y", 0), a.i("w", 10), a.i("h", 10));
       return Seen();
     }},
    {"set_coord",
     [](const osg_handle *h, const osg_string *, Args &a) {
       set_coord(h, a.i("x", 0), a.i("y", 0));
       return Seen();
     }},
    {"set_size",
     [](const osg_handle *h, const osg_string *, Args &a) {
       set_size(h, a.i("w", 10), a.i("h", 10));
       return Seen();
     }},
    {"get_xywh",
     [](const osg_handle *h, const osg_string *, Args &) {
       // The height is named hh because h is already the handle. All four start at kPut, so the
       // answer shows separately which of them the export wrote.
       int x = seen::kPut, y = seen::kPut, w = seen::kPut, hh = seen::kPut;
       get_xywh(h, &x, &y, &w, &hh);
       return seen::outs({x, y, w, hh});
     }},
    {"get_coord",
     [](const osg_handle *h, const osg_string *, Args &) {
       int x = seen::kPut, y = seen::kPut;
       get_coord(h, &x, &y);
       return seen::outs({x, y});
     }},
    {"get_size",
     [](const osg_handle *h, const osg_string *, Args &) {
       int w = seen::kPut, hh = seen::kPut;
       get_size(h, &w, &hh);
       return seen::outs({w, hh});
     }},
    {"set_resizable",
     [](const osg_handle *h, const osg_string *, Args &) {
       // The second handle of the pair is null. A check that needs a real child must call the
       // export itself instead of using this row.
       set_resizable(h, nullptr);
       return Seen();
     }},
    {"caption",
     [](const osg_handle *h, const osg_string *s, Args &) {
       caption(h, s);
       return Seen();
     }},
    {"__get_caption__", [](const osg_handle *h, const osg_string *, Args &) { return seen::record(__get_caption__(h)); }},
    {"caption_align",
     [](const osg_handle *h, const osg_string *, Args &a) {
       caption_align(h, a.i("align", 0));
       return Seen();
     }},
    {"get_caption_align", [](const osg_handle *h, const osg_string *, Args &) { return seen::number(get_caption_align(h)); }},
    {"font_caption",
     [](const osg_handle *h, const osg_string *, Args &a) {
       font_caption(h, a.i("font", 0), a.i("size", 10));
       return Seen();
     }},
    {"hint",
     [](const osg_handle *h, const osg_string *s, Args &) {
       hint(h, s);
       return Seen();
     }},
    {"fl_rgb", [](const osg_handle *, const osg_string *, Args &a) { return seen::number(fl_rgb(a.i("red", 0), a.i("green", 0), a.i("blue", 0))); }},
    {"color_fl",
     [](const osg_handle *h, const osg_string *, Args &a) {
       // Asked for with u(), as the colour is a full unsigned value; a sweep's negative number
       // arrives here as a large one.
       color_fl(h, a.u("color", 0));
       return Seen();
     }},
    {"color_rgb",
     [](const osg_handle *h, const osg_string *, Args &a) {
       // The components are signed integers, so a sweep can give them values below 0 and above
       // 255.
       color_rgb(h, a.i("red", 0), a.i("green", 0), a.i("blue", 0));
       return Seen();
     }},
    {"color_caption_fl",
     [](const osg_handle *h, const osg_string *, Args &a) {
       color_caption_fl(h, a.u("color", 0));
       return Seen();
     }},
    {"color_caption_rgb",
     [](const osg_handle *h, const osg_string *, Args &a) {
       color_caption_rgb(h, a.i("red", 0), a.i("green", 0), a.i("blue", 0));
       return Seen();
     }},
    {"color_selection_fl",
     [](const osg_handle *h, const osg_string *, Args &a) {
       color_selection_fl(h, a.u("color", 0));
       return Seen();
     }},
    {"color_selection_rgb",
     [](const osg_handle *h, const osg_string *, Args &a) {
       color_selection_rgb(h, a.i("red", 0), a.i("green", 0), a.i("blue", 0));
       return Seen();
     }},
    {"color_text_fl",
     [](const osg_handle *h, const osg_string *, Args &a) {
       color_text_fl(h, a.u("color", 0));
       return Seen();
     }},
    {"color_text_rgb",
     [](const osg_handle *h, const osg_string *, Args &a) {
       color_text_rgb(h, a.i("red", 0), a.i("green", 0), a.i("blue", 0));
       return Seen();
     }},
    {"color_cursor_fl",
     [](const osg_handle *h, const osg_string *, Args &a) {
       color_cursor_fl(h, a.u("color", 0));
       return Seen();
     }},
    {"color_cursor_rgb",
     [](const osg_handle *h, const osg_string *, Args &a) {
       color_cursor_rgb(h, a.i("red", 0), a.i("green", 0), a.i("blue", 0));
       return Seen();
     }},
    {"font_text",
     [](const osg_handle *h, const osg_string *, Args &a) {
       font_text(h, a.i("font", 0), a.i("size", 10));
       return Seen();
     }},
    {"set_box_type",
     [](const osg_handle *h, const osg_string *, Args &a) {
       set_box_type(h, a.i("box", 0));
       return Seen();
     }},
    {"__box_type_str__", [](const osg_handle *, const osg_string *, Args &a) { return seen::record(__box_type_str__(a.i("box", 0))); }},
    {"show",
     [](const osg_handle *h, const osg_string *, Args &) {
       show(h);
       return Seen();
     }},
    {"hide",
     [](const osg_handle *h, const osg_string *, Args &) {
       hide(h);
       return Seen();
     }},
    {"active",
     [](const osg_handle *h, const osg_string *, Args &) {
       active(h);
       return Seen();
     }},
    {"inactive",
     [](const osg_handle *h, const osg_string *, Args &) {
       inactive(h);
       return Seen();
     }},
    {"set_scheme",
     [](const osg_handle *, const osg_string *s, Args &) {
       set_scheme(s);
       return Seen();
     }},
    {"widget_delete",
     [](const osg_handle *h, const osg_string *, Args &) {
       // Only the handle's words are copied, not the widget they refer to. The export acts on the
       // same object as the caller's handle, so a run over all rows with a live handle must expect
       // later rows to meet a widget that is gone. The answer shows whether the export rewrote the
       // words.
       seen::Copy c(h);
       widget_delete(c);
       return c.seen();
     }},

    // ---- Text fields and clipboard
    {"text",
     [](const osg_handle *h, const osg_string *s, Args &) {
       // The new text isn't part of the answer, as for all procedures. To see the effect, run the
       // __get_text__ row on the same handle afterwards.
       text(h, s);
       return Seen();
     }},
    {"__get_text__", [](const osg_handle *h, const osg_string *, Args &) { return seen::record(__get_text__(h)); }},
    {"caret_position",
     [](const osg_handle *h, const osg_string *, Args &a) {
       caret_position(h, a.i("position", 0));
       return Seen();
     }},
    {"text_replace",
     [](const osg_handle *h, const osg_string *t, Args &a) {
       // The neutral range 0 to 1 covers the first byte of a field. The export clamps both ends to
       // the field's size, so on an empty field the range becomes 0 to 0 and the call is a plain
       // insertion.
       text_replace(h, a.i("start", 0), a.i("end", 1), t);
       return Seen();
     }},
    {"text_undo",
     [](const osg_handle *h, const osg_string *, Args &) {
       // Does nothing on a read-only field. In table order it follows text_replace, so on a
       // writable field there is an edit to take back.
       text_undo(h);
       return Seen();
     }},
    {"get_caret_position",
     [](const osg_handle *h, const osg_string *, Args &) { return seen::number(get_caret_position(h)); }},
    {"copy_text_to_clipboard",
     [](const osg_handle *h, const osg_string *, Args &) {
       // Has an effect outside the process: for a field with text it replaces the system clipboard
       // and the primary selection of the session the checks run in. An empty field leaves both
       // alone.
       copy_text_to_clipboard(h);
       return Seen();
     }},

    // ---- Lists and combo boxes
    {"list_item_add",
     [](const osg_handle *h, const osg_string *s, Args &) {
       // The list exports that get a copy are those that may write the caller's handle;
       // list_item_replace and list_item_select below take h directly and so have nothing to
       // report.
       seen::Copy c(h);
       list_item_add(c, s);
       return c.seen();
     }},
    {"list_item_count", [](const osg_handle *h, const osg_string *, Args &) { return seen::number(list_item_count(h)); }},
    {"list_item_insert",
     [](const osg_handle *h, const osg_string *s, Args &a) {
       seen::Copy c(h);
       // The neutral index is 1 in the list rows, while most of the menu rows use 0.
       list_item_insert(c, a.i("index", 1), s);
       return c.seen();
     }},
    {"list_item_replace",
     [](const osg_handle *h, const osg_string *s, Args &a) {
       list_item_replace(h, a.i("index", 1), s);
       return Seen();
     }},
    {"list_item_select",
     [](const osg_handle *h, const osg_string *, Args &a) {
       list_item_select(h, a.i("index", 1));
       return Seen();
     }},
    {"__list_item_read__",
     [](const osg_handle *h, const osg_string *, Args &a) { return seen::record(__list_item_read__(h, a.i("index", 1))); }},
    {"list_item_delete",
     [](const osg_handle *h, const osg_string *, Args &a) {
       seen::Copy c(h);
       list_item_delete(c, a.i("index", 1));
       return c.seen();
     }},
    {"list_item_selected",
     [](const osg_handle *h, const osg_string *, Args &a) { return seen::number(list_item_selected(h, a.i("index", 1))); }},
    {"list_item_index", [](const osg_handle *h, const osg_string *, Args &) { return seen::number(list_item_index(h)); }},
    {"list_clear",
     [](const osg_handle *h, const osg_string *, Args &) {
       seen::Copy c(h);
       list_clear(c);
       return c.seen();
     }},
    {"list_sort_ascending",
     [](const osg_handle *h, const osg_string *, Args &) {
       list_sort_ascending(h);
       return Seen();
     }},
    {"list_sort_descending",
     [](const osg_handle *h, const osg_string *, Args &) {
       list_sort_descending(h);
       return Seen();
     }},
    {"list_file_add",
     [](const osg_handle *h, const osg_string *s, Args &) {
       seen::Copy c(h);
       return seen::both(seen::number(list_file_add(c, s)), c.seen());
     }},
    {"list_file_load",
     [](const osg_handle *h, const osg_string *s, Args &) {
       seen::Copy c(h);
       return seen::both(seen::number(list_file_load(c, s)), c.seen());
     }},
    {"list_file_save", [](const osg_handle *h, const osg_string *s, Args &) { return seen::number(list_file_save(h, s)); }},
    {"list_tab",
     [](const osg_handle *h, const osg_string *s, Args &a) {
       // The third argument is a null pointer for each value of columns, so a sweep also pairs
       // large column counts with no array behind them.
       list_tab(h, a.i("columns", 1), nullptr, s);
       return Seen();
     }},

    // ---- Menus and check marks
    {"menu_item_add",
     [](const osg_handle *h, const osg_string *s, Args &a) {
       // The one text serves as both string arguments, so a special text reaches both of them in a
       // single call.
       seen::Copy c(h);
       menu_item_add(c, s, s, a.i("flags", 0), nullptr);
       return c.seen();
     }},
    {"menu_item_insert",
     [](const osg_handle *h, const osg_string *s, Args &a) {
       seen::Copy c(h);
       menu_item_insert(c, a.i("index", 1), s, s, a.i("flags", 0), nullptr);
       return c.seen();
     }},
    {"menu_item_delete",
     [](const osg_handle *h, const osg_string *, Args &a) {
       seen::Copy c(h);
       menu_item_delete(c, a.i("index", 0));
       return c.seen();
     }},
    {"menu_clear",
     [](const osg_handle *h, const osg_string *, Args &) {
       seen::Copy c(h);
       menu_clear(c);
       return c.seen();
     }},
    {"menu_item_read",
     [](const osg_handle *h, const osg_string *, Args &a) {
       // The export refills a string of the caller, so an index without an item can be seen as "_"
       // if the export leaves the string alone, or as empty quotes if it clears it.
       seen::CallerString out;
       menu_item_read(h, a.i("index", 0), out.get());
       return out.seen();
     }},
    {"menu_item_index", [](const osg_handle *h, const osg_string *s, Args &) { return seen::number(menu_item_index(h, s)); }},
    {"menu_item_count", [](const osg_handle *h, const osg_string *, Args &) { return seen::number(menu_item_count(h)); }},
    {"menu_item_checked", [](const osg_handle *h, const osg_string *, Args &a) { return seen::number(menu_item_checked(h, a.i("index", 0))); }},
    {"mark_on",
     [](const osg_handle *h, const osg_string *, Args &) {
       mark_on(h);
       return Seen();
     }},
    {"mark_off",
     [](const osg_handle *h, const osg_string *, Args &) {
       mark_off(h);
       return Seen();
     }},
    {"checked", [](const osg_handle *h, const osg_string *, Args &) { return seen::number(checked(h)); }},

    // ---- Tree view
    {"tree_item_add",
     [](const osg_handle *h, const osg_string *s, Args &) {
       // The text is used twice, as the item's path and as the name of its icon file. For the text
       // "a/b" the item is added first and then an image file of that name is looked for; when
       // there is none, the item stays without icon. No widget is attached, as that handle is
       // null.
       tree_item_add(h, s, nullptr, s);
       return Seen();
     }},
    {"tree_open",
     [](const osg_handle *h, const osg_string *s, Args &) {
       // Opens the branch without running the tree's callback, since the export passes 0 for it. A
       // path with more than 1024 levels is ignored.
       tree_open(h, s);
       return Seen();
     }},
    {"tree_close",
     [](const osg_handle *h, const osg_string *s, Args &) {
       tree_close(h, s);
       return Seen();
     }},
    {"tree_clear",
     [](const osg_handle *h, const osg_string *, Args &) {
       // Empties the tree, so the rows after it that address item 1 find no such item when the
       // table is run in order on one handle.
       tree_clear(h);
       return Seen();
     }},
    {"color_connector_fl",
     [](const osg_handle *h, const osg_string *, Args &a) {
       color_connector_fl(h, a.u("color", 0));
       return Seen();
     }},
    {"color_connector_rgb",
     [](const osg_handle *h, const osg_string *, Args &a) {
       // Goes through rgb() and then color_connector_fl, so both rows end in the same FLTK setter.
       color_connector_rgb(h, a.i("red", 0), a.i("green", 0), a.i("blue", 0));
       return Seen();
     }},
    {"tree_connector_style",
     [](const osg_handle *h, const osg_string *, Args &a) {
       // The two numbers are checked differently: the width is passed to FLTK as it is, while a
       // style outside FLTK's enumeration is dropped. With a bad style and width 1, the width is
       // still set.
       tree_connector_style(h, a.i("style", 0), a.i("width", 1));
       return Seen();
     }},
    {"tree_reason", [](const osg_handle *h, const osg_string *, Args &) { return seen::number(tree_reason(h)); }},
    {"tree_item_spacing",
     [](const osg_handle *h, const osg_string *, Args &a) {
       tree_item_spacing(h, a.i("pixels", 0));
       return Seen();
     }},
    {"tree_widget_margin",
     [](const osg_handle *h, const osg_string *, Args &a) {
       tree_widget_margin(h, a.i("pixels", 0));
       return Seen();
     }},
    {"tree_sort_order",
     [](const osg_handle *h, const osg_string *, Args &a) {
       // A number outside FLTK's enumeration leaves the order as it was; the export checks the
       // range before it casts.
       tree_sort_order(h, a.i("order", 0));
       return Seen();
     }},
    {"tree_select_mode",
     [](const osg_handle *h, const osg_string *, Args &a) {
       // Neutral 1 is FLTK's single selection. As with the sort order, a number outside the
       // enumeration changes nothing.
       tree_select_mode(h, a.i("mode", 1));
       return Seen();
     }},
    {"tree_item_count", [](const osg_handle *h, const osg_string *, Args &) { return seen::number(tree_item_count(h)); }},
    {"tree_item_index", [](const osg_handle *h, const osg_string *, Args &) { return seen::number(tree_item_index(h)); }},
    {"tree_item_select",
     [](const osg_handle *h, const osg_string *, Args &a) {
       // Numbers count from 1 in depth-first order, closed branches included. 0 means the root,
       // and only while the tree has no other item; negative numbers and numbers past the last
       // item select nothing.
       tree_item_select(h, a.i("number", 1));
       return Seen();
     }},
    {"tree_item_delete",
     [](const osg_handle *h, const osg_string *, Args &a) {
       // Numbers are counted afresh on each call, so a deletion renumbers what follows: with A, B
       // and C as 1, 2 and 3, deleting 1 makes B number 1. Calling this row repeatedly therefore
       // removes a different item each time.
       tree_item_delete(h, a.i("number", 1));
       return Seen();
     }},
    {"tree_item_is_selected",
     [](const osg_handle *h, const osg_string *, Args &a) { return seen::number(tree_item_is_selected(h, a.i("number", 1))); }},
    {"__tree_item_read__",
     [](const osg_handle *h, const osg_string *, Args &a) { return seen::record(__tree_item_read__(h, a.i("number", 1))); }},

    // ---- Text editor and buffer
    {"editor_set_buffer",
     [](const osg_handle *h, const osg_string *, Args &) {
       editor_set_buffer(h, nullptr);
       return Seen();
     }},
    {"editor_set_stylebuffer",
     [](const osg_handle *h, const osg_string *, Args &) {
       editor_set_stylebuffer(h, nullptr);
       return Seen();
     }},
    {"editor_wrap",
     [](const osg_handle *h, const osg_string *, Args &a) {
       editor_wrap(h, a.i("on", 1));
       return Seen();
     }},
    {"editor_numlines",
     [](const osg_handle *h, const osg_string *, Args &a) {
       editor_numlines(h, a.i("width", 10), a.i("font", 0), a.i("size", 10));
       return Seen();
     }},
    {"color_numlines_fl",
     [](const osg_handle *h, const osg_string *, Args &a) {
       // Both colours have names of their own, so a report that prints the name from params()
       // tells which of them was replaced.
       color_numlines_fl(h, a.u("foreground", 0), a.u("background", 0));
       return Seen();
     }},
    {"color_numlines_rgb",
     [](const osg_handle *h, const osg_string *, Args &a) {
       // Six integers whose prefixed names tell the two colours apart. This matters because the
       // order of the requests, and so the meaning of a place, is left to the compiler.
       color_numlines_rgb(h, a.i("fg_red", 0), a.i("fg_green", 0), a.i("fg_blue", 0), a.i("bg_red", 0), a.i("bg_green", 0), a.i("bg_blue", 0));
       return Seen();
     }},
    {"editor_set_insert_pos",
     [](const osg_handle *h, const osg_string *, Args &a) {
       editor_set_insert_pos(h, a.i("position", 0));
       return Seen();
     }},
    {"editor_get_insert_pos",
     [](const osg_handle *h, const osg_string *, Args &) { return seen::number(editor_get_insert_pos(h)); }},
    {"editor_show_insert_pos",
     [](const osg_handle *h, const osg_string *, Args &) {
       editor_show_insert_pos(h);
       return Seen();
     }},
    {"editor_cut",
     [](const osg_handle *h, const osg_string *, Args &) {
       editor_cut(h);
       return Seen();
     }},
    {"editor_copy",
     [](const osg_handle *h, const osg_string *, Args &) {
       editor_copy(h);
       return Seen();
     }},
    {"editor_paste",
     [](const osg_handle *h, const osg_string *, Args &) {
       editor_paste(h);
       return Seen();
     }},
    {"editor_redisplay_range",
     [](const osg_handle *h, const osg_string *, Args &a) {
       editor_redisplay_range(h, a.i("start", 0), a.i("end", 1));
       return Seen();
     }},
    {"buffer_file_load",
     [](const osg_handle *h, const osg_string *s, Args &) { return seen::number(buffer_file_load(h, s)); }},
    {"buffer_file_save",
     [](const osg_handle *h, const osg_string *s, Args &) { return seen::number(buffer_file_save(h, s)); }},
    {"buffer_insert",
     [](const osg_handle *h, const osg_string *s, Args &a) {
       buffer_insert(h, a.i("position", 0), s);
       return Seen();
     }},
    {"buffer_replace",
     [](const osg_handle *h, const osg_string *s, Args &a) {
       // With the neutral range 0 to 1 the text takes the place of what lies between these
       // positions; the sweep can reverse the range by replacing one end.
       buffer_replace(h, a.i("start", 0), a.i("end", 1), s);
       return Seen();
     }},
    {"buffer_remove",
     [](const osg_handle *h, const osg_string *, Args &a) {
       buffer_remove(h, a.i("start", 0), a.i("end", 1));
       return Seen();
     }},
    {"buffer_select",
     [](const osg_handle *h, const osg_string *, Args &a) {
       buffer_select(h, a.i("start", 0), a.i("end", 1));
       return Seen();
     }},
    {"buffer_unselect",
     [](const osg_handle *h, const osg_string *, Args &) {
       buffer_unselect(h);
       return Seen();
     }},
    {"buffer_remove_select",
     [](const osg_handle *h, const osg_string *, Args &) {
       buffer_remove_select(h);
       return Seen();
     }},
    {"buffer_line_start",
     [](const osg_handle *h, const osg_string *, Args &a) { return seen::number(buffer_line_start(h, a.i("position", 1))); }},
    {"buffer_line_end", [](const osg_handle *h, const osg_string *, Args &a) { return seen::number(buffer_line_end(h, a.i("position", 1))); }},
    {"buffer_word_start",
     [](const osg_handle *h, const osg_string *, Args &a) { return seen::number(buffer_word_start(h, a.i("position", 1))); }},
    {"buffer_word_end", [](const osg_handle *h, const osg_string *, Args &a) { return seen::number(buffer_word_end(h, a.i("position", 1))); }},
    {"__buffer_text_range__",
     [](const osg_handle *h, const osg_string *, Args &a) { return seen::record(__buffer_text_range__(h, a.i("start", 0), a.i("end", 3))); }},
    {"buffer_length", [](const osg_handle *h, const osg_string *, Args &) { return seen::number(buffer_length(h)); }},
    {"buffer_search_forward",
     [](const osg_handle *h, const osg_string *s, Args &a) {
       // Starts at kPut so that a search without a match shows whether the export left the
       // position alone.
       int found = seen::kPut;
       // The call is a statement of its own so that found is read after the search. Inside the
       // both() call the compiler could evaluate outs({found}) first and report the old value.
       const int hit = buffer_search_forward(h, a.i("start", 0), s, &found, a.i("match_case", 1));
       // Two parts: "0 _" is the result 0 with an untouched position, and "1 0" is the result 1
       // with position 0 written.
       return seen::both(seen::number(hit), seen::outs({found}));
     }},
    {"buffer_search_backward",
     [](const osg_handle *h, const osg_string *s, Args &a) {
       int found = seen::kPut;
       // Neutral match_case is 0 here and 1 in the forward search, so neutral runs cover both
       // settings.
       const int hit = buffer_search_backward(h, a.i("start", 0), s, &found, a.i("match_case", 0));
       return seen::both(seen::number(hit), seen::outs({found}));
     }},

    // ---- Syntax styles
    {"add_style",
     [](const osg_handle *, const osg_string *s, Args &a) {
       // The style's three numbers are of mixed signedness: the colour is asked for with u(), font
       // and size with i().
       add_style(s, a.u("color", 0), a.i("font", 0), a.i("size", 10));
       return Seen();
     }},
    {"gen_style",
     [](const osg_handle *, const osg_string *s, Args &) {
       seen::CallerString out;
       // The text is its own keyword list. The generator counts a word as a keyword only when the
       // list has a space on both sides of it, so " for " gives "AMMMA", while "for" without
       // spaces gives "SSS". Keywords are compared in lower case, so " For " gives "ASSSA".
       gen_style(s, s, out.get());
       return out.seen();
     }},

    // ---- Valuators, containers, tabs, chart, colour chooser, help viewer
    {"position",
     [](const osg_handle *h, const osg_string *, Args &a) {
       // The neutral value 1.0 differs from the 0 that get_position answers for a handle without a
       // numeric interface, so reading it back tells the two cases apart. A range that excludes 1
       // may still change what is read.
       position(h, a.d("value", 1.0));
       return Seen();
     }},
    {"get_position", [](const osg_handle *h, const osg_string *, Args &) { return seen::real(get_position(h)); }},
    {"position_range",
     [](const osg_handle *h, const osg_string *, Args &a) {
       // What becomes of the three numbers depends on the widget: a progress bar narrows the
       // bounds to float and ignores the step, and a spinner clamps bounds to 1e200 and the step
       // to 1e40 in size. A sweep value of 1e300 for maximum thus reaches the spinner as 1e200;
       // NaN is passed on unclamped.
       position_range(h, a.d("minimum", 0.0), a.d("maximum", 10.0), a.d("step", 1.0));
       return Seen();
     }},
    {"container_begin",
     [](const osg_handle *h, const osg_string *, Args &) {
       container_begin(h);
       return Seen();
     }},
    {"container_end",
     [](const osg_handle *h, const osg_string *, Args &) {
       container_end(h);
       return Seen();
     }},
    {"container_resizable",
     [](const osg_handle *h, const osg_string *, Args &) {
       // The child is null here, as in the set_resizable row, so a sweep over handles varies only
       // the container.
       container_resizable(h, nullptr);
       return Seen();
     }},
    {"container_bars",
     [](const osg_handle *h, const osg_string *, Args &a) {
       container_bars(h, a.i("scroll_type", 3), a.i("align", 0));
       return Seen();
     }},
    {"container_scroll",
     [](const osg_handle *h, const osg_string *, Args &a) {
       container_scroll(h, a.i("x", 0), a.i("y", 0));
       return Seen();
     }},
    {"tabs_begin",
     [](const osg_handle *h, const osg_string *, Args &) {
       tabs_begin(h);
       return Seen();
     }},
    {"tabs_end",
     [](const osg_handle *h, const osg_string *, Args &) {
       tabs_end(h);
       return Seen();
     }},
    {"tabs_set",
     [](const osg_handle *h, const osg_string *, Args &) {
       tabs_set(h, nullptr);
       return Seen();
     }},
    {"chart_add",
     [](const osg_handle *h, const osg_string *s, Args &a) {
       chart_add(h, a.d("value", 1.0), s, a.u("color", 0));
       return Seen();
     }},
    {"chart_insert",
     [](const osg_handle *h, const osg_string *s, Args &a) {
       // Mixes kinds: index and colour take the sweep's integer and value takes its real, so a
       // sweep must read the kind in params() to know which of its two numbers it is testing.
       chart_insert(h, a.i("index", 1), a.d("value", 1.0), s, a.u("color", 0));
       return Seen();
     }},
    {"chart_replace",
     [](const osg_handle *h, const osg_string *s, Args &a) {
       chart_replace(h, a.i("index", 1), a.d("value", 1.0), s, a.u("color", 0));
       return Seen();
     }},
    {"chart_set_type",
     [](const osg_handle *h, const osg_string *, Args &a) {
       chart_set_type(h, a.i("type", 0));
       return Seen();
     }},
    {"chart_set_bounds",
     [](const osg_handle *h, const osg_string *, Args &a) {
       // Only one bound is replaced at a time, so a bad value meets a normal one: a minimum of 100
       // with the neutral maximum of 10 is a reversed range.
       chart_set_bounds(h, a.d("minimum", 0.0), a.d("maximum", 10.0));
       return Seen();
     }},
    {"chart_clear",
     [](const osg_handle *h, const osg_string *, Args &) {
       chart_clear(h);
       return Seen();
     }},
    {"color_chooser_set_mode",
     [](const osg_handle *h, const osg_string *, Args &a) {
       color_chooser_set_mode(h, a.i("mode", 0));
       return Seen();
     }},
    {"color_chooser_set_rgb",
     [](const osg_handle *h, const osg_string *, Args &a) {
       color_chooser_set_rgb(h, a.i("red", 0), a.i("green", 0), a.i("blue", 0));
       return Seen();
     }},
    {"color_chooser_set_hsv",
     [](const osg_handle *h, const osg_string *, Args &a) {
       // Three reals, so none of them uses the sweep's integer.
       color_chooser_set_hsv(h, a.d("hue", 0.0), a.d("saturation", 0.0), a.d("value", 0.0));
       return Seen();
     }},
    {"color_chooser_get_rgb",
     [](const osg_handle *h, const osg_string *, Args &) {
       int r = seen::kPut, g = seen::kPut, b = seen::kPut;
       color_chooser_get_rgb(h, &r, &g, &b);
       return seen::outs({r, g, b});
     }},
    {"color_chooser_get_hsv",
     [](const osg_handle *h, const osg_string *, Args &) {
       // Preset with the real marker because the out-parameters are doubles; the braces below then
       // pick the double version of outs(), which looks for the same marker.
       double hue = seen::kPutReal, saturation = seen::kPutReal, value = seen::kPutReal;
       color_chooser_get_hsv(h, &hue, &saturation, &value);
       return seen::outs({hue, saturation, value});
     }},
    {"hviewer_file_load",
     [](const osg_handle *h, const osg_string *s, Args &) { return seen::number(hviewer_file_load(h, s)); }},

    // ---- Drawing on a canvas (outside a draw routine: nothing is drawn)
    {"__fl_grafmode__",
     [](const osg_handle *, const osg_string *, Args &a) {
       __fl_grafmode__(a.i("width", 10), a.i("height", 10));
       return Seen();
     }},
    {"fl_pen_color",
     [](const osg_handle *, const osg_string *, Args &a) {
       // The second number is asked for like the others despite its name, so the sweep replaces it
       // too and can show whether it has an effect.
       fl_pen_color(a.u("color", 0), a.i("unused", 0));
       return Seen();
     }},
    {"fl_pen_style",
     [](const osg_handle *, const osg_string *s, Args &a) {
       fl_pen_style(a.i("style", 0), a.i("width", 0), s);
       return Seen();
     }},
    {"fl_move",
     [](const osg_handle *, const osg_string *, Args &a) {
       fl_move(a.i("x", 0), a.i("y", 0));
       return Seen();
     }},
    {"fl_plot",
     [](const osg_handle *, const osg_string *, Args &a) {
       fl_plot(a.i("x", 0), a.i("y", 0));
       return Seen();
     }},
    {"fl_draw",
     [](const osg_handle *, const osg_string *, Args &a) {
       fl_draw(a.i("x", 0), a.i("y", 0));
       return Seen();
     }},
    {"fl_mover",
     [](const osg_handle *, const osg_string *, Args &a) {
       fl_mover(a.i("dx", 0), a.i("dy", 0));
       return Seen();
     }},
    {"fl_plotr",
     [](const osg_handle *, const osg_string *, Args &a) {
       fl_plotr(a.i("dx", 0), a.i("dy", 0));
       return Seen();
     }},
    {"fl_drawr",
     [](const osg_handle *, const osg_string *, Args &a) {
       fl_drawr(a.i("dx", 0), a.i("dy", 0));
       return Seen();
     }},
    {"fl_rectangle",
     [](const osg_handle *, const osg_string *, Args &a) {
       fl_rectangle(a.i("x", 0), a.i("y", 0), a.i("w", 10), a.i("h", 10));
       return Seen();
     }},
    {"fl_rectangle_fill",
     [](const osg_handle *, const osg_string *, Args &a) {
       fl_rectangle_fill(a.i("x", 0), a.i("y", 0), a.i("w", 10), a.i("h", 10));
       return Seen();
     }},
    {"fl_arc",
     [](const osg_handle *, const osg_string *, Args &a) {
       // Qualified with osg_draw because FLTK has functions of the same name; the same holds for
       // fl_pie and fl_font below. The neutral angles describe a full turn.
       osg_draw::fl_arc(a.i("cx", 0), a.i("cy", 0), a.i("rx", 10), a.i("ry", 10), a.d("start", 0.0), a.d("end", 360.0));
       return Seen();
     }},
    {"fl_pie",
     [](const osg_handle *, const osg_string *, Args &a) {
       osg_draw::fl_pie(a.i("cx", 0), a.i("cy", 0), a.i("rx", 10), a.i("ry", 10), a.d("start", 0.0), a.d("end", 360.0));
       return Seen();
     }},
    {"fl_font",
     [](const osg_handle *, const osg_string *, Args &a) {
       osg_draw::fl_font(a.i("font", 0), a.i("size", 10));
       return Seen();
     }},
    {"fl_frame",
     [](const osg_handle *, const osg_string *, Args &a) {
       // Seven places, among them the one named unused. The colour is the only unsigned one, yet
       // all seven are reported with the integer kind.
       fl_frame(a.i("x", 0), a.i("y", 0), a.i("w", 10), a.i("h", 10), a.i("box", 0), a.u("color", 0), a.i("unused", 0));
       return Seen();
     }},
    {"fl_text_print",
     [](const osg_handle *, const osg_string *s, Args &a) {
       fl_text_print(s, a.i("x", 0), a.i("y", 0), a.i("angle", 0));
       return Seen();
     }},
    {"fl_text_justify",
     [](const osg_handle *, const osg_string *s, Args &a) {
       fl_text_justify(s, a.i("x", 0), a.i("y", 0), a.i("w", 10), a.i("h", 10), a.i("align", 0));
       return Seen();
     }},
    {"fl_text_extension",
     [](const osg_handle *, const osg_string *s, Args &) {
       // Takes no handle; the answer depends on the text and on whatever font state the export
       // measures with, so compare such answers only between runs set up alike.
       int dx = seen::kPut, dy = seen::kPut, w = seen::kPut, hh = seen::kPut;
       fl_text_extension(s, &dx, &dy, &w, &hh);
       return seen::outs({dx, dy, w, hh});
     }},

    // ---- Dialogs and fonts (a dialog stays up until answered)
    {"message",
     [](const osg_handle *, const osg_string *s, Args &) {
       message(s);
       return Seen();
     }},
    {"message_input", [](const osg_handle *, const osg_string *s, Args &) { return seen::taken(message_input(s, s, s)); }},
    {"message_password",
     [](const osg_handle *, const osg_string *s, Args &) { return seen::taken(message_password(s, s, s)); }},
    {"message_choice",
     [](const osg_handle *, const osg_string *s, Args &) { return seen::number(message_choice(s, s, s, s, s)); }},
    {"file_dialog", [](const osg_handle *, const osg_string *s, Args &a) { return seen::taken(file_dialog(s, s, s, a.i("relative", 0))); }},
    {"color_chooser_dialog",
     [](const osg_handle *, const osg_string *s, Args &a) {
       // These variables are input as well as output, so they start from arguments instead of
       // kPut: an untouched set prints "10 20 30" and not "_ _ _". Only a replacement of -7 prints
       // as "_". Being separate initialisers, they are asked for in the order red, green, blue on
       // each compiler, which makes mode place 3.
       int r = a.i("red", 10), g = a.i("green", 20), b = a.i("blue", 30);
       color_chooser_dialog(&r, &g, &b, s, a.i("mode", -1));
       return seen::outs({r, g, b});
     }},
    {"num_font", [](const osg_handle *, const osg_string *s, Args &a) { return seen::number(num_font(s, a.i("style", 0))); }},
    {"font_list", [](const osg_handle *, const osg_string *, Args &) { return seen::number(font_list(nullptr, nullptr)); }},
    {"font_list_monospace",
     [](const osg_handle *, const osg_string *, Args &) { return seen::number(font_list_monospace(nullptr, nullptr)); }},
    {"is_monospace", [](const osg_handle *, const osg_string *, Args &a) { return seen::number(is_monospace(a.i("font", 0))); }},

    // ---- Images
    {"get_img_size",
     [](const osg_handle *, const osg_string *s, Args &) {
       // d is a local integer here, not the real-number request of Args; this row asks for no
       // numbers at all, so params() stays empty after it.
       int w = seen::kPut, hh = seen::kPut, d = seen::kPut;
       get_img_size(s, &w, &hh, &d);
       return seen::outs({w, hh, d});
     }},
    {"widget_set_img",
     [](const osg_handle *h, const osg_string *s, Args &a) {
       // Three integers, all 0 when neutral. The text names the image, so a sweep over numbers
       // reaches code behind a loaded image only when the caller passes the name of a readable
       // one.
       widget_set_img(h, s, a.i("align", 0), a.i("width", 0), a.i("height", 0));
       return Seen();
     }},
    {"widget_save_img",
     [](const osg_handle *h, const osg_string *s, Args &) {
       widget_save_img(h, s);
       return Seen();
     }},
};

}  // namespace test
