// Text editors and displays (codes 40, 41) and text buffers (code 42).
#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/fl_utf8.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "color.h"
#include "files.h"
#include "font_check.h"
#include "kinds.h"
#include "text_result.h"
#include "text_views.h"
#include "utf8_text.h"
#include "words.h"

using namespace osg;

namespace {

// The display behind an editor handle (40 or 41), else null.
Fl_Text_Display *display_of(const osg_handle *h) {
  return widget_as<Fl_Text_Display>(h, Cap::text_view);
}

// The display, only once it shows a buffer: FLTK's cursor and clipboard
// members dereference the buffer unchecked.
Fl_Text_Display *display_with_buffer(const osg_handle *h) {
  Fl_Text_Display *d = display_of(h);
  return (d && d->buffer()) ? d : nullptr;
}

// The editor behind a handle of code 40 that shows a buffer: FLTK's editor
// commands take one.
Fl_Text_Editor *editor_of(const osg_handle *h) {
  return is(h, Family::text_editor) ? static_cast<Fl_Text_Editor *>(display_with_buffer(h)) : nullptr;
}

// What FLTK's copy command does, for a display (41), which is no editor:
// the selected text to the clipboard (nothing selected: clipboard untouched).
void copy_selection(Fl_Text_Display *d) {
  Fl_Text_Buffer *b = d->buffer();
  if (!b->selected()) return;
  const std::unique_ptr<char, decltype(&std::free)> text(b->selection_text(), &std::free);
  if (text && *text) Fl::copy(text.get(), static_cast<int>(std::strlen(text.get())), 1);
  d->show_insert_position();
}

// And its cut command: copy, then the selection deleted, the cursor at its start.
void cut_selection(Fl_Text_Display *d) {
  copy_selection(d);
  Fl_Text_Buffer *b = d->buffer();
  if (b->selected()) {
    d->insert_position(b->primary_selection()->start());
    b->remove_selection();
  }
  d->set_changed();
  if (d->when() & FL_WHEN_CHANGED) d->do_callback();
}

// Runs FLTK's editor command on an editor (40), or on a display (41) the
// library's version of it; null: nothing for a display.
void run_command(const osg_handle *h, Fl_Text_Editor::Key_Func command, void (*on_display)(Fl_Text_Display *)) {
  if (Fl_Text_Editor *e = editor_of(h))
    command(0, e);
  else if (Fl_Text_Display *d = on_display ? display_with_buffer(h) : nullptr)
    on_display(d);
}

// Applies f to the library class behind an editor handle (its line numbers).
template <class F>
void with_numbered(const osg_handle *h, F f) {
  if (!display_of(h)) return;
  if (is(h, Family::text_editor)) {
    f(*static_cast<TextEditor *>(widget_of(h)));
  } else {
    f(*static_cast<TextDisplay *>(widget_of(h)));
  }
}

// A position taken into the buffer: outside the text means its nearest end.
// FLTK checks some positions itself but not all, and reads or writes past
// its memory on the others (reversed ranges, negative starts).
int clamp(const Fl_Text_Buffer *b, int pos) { return std::clamp(pos, 0, b->length()); }

// A file name for the C library; a name with a NUL byte inside names no file
// (passing it on would silently open a shorter path), so it gives none.
std::optional<std::string> file_name(const osg_string *name) {
  std::string s = copy_of(name);
  if (s.find('\0') != std::string::npos) return std::nullopt;
  return s;
}

// FLTK's answers for a file: 1 when it cannot be opened, 2 when it cannot
// be read (or, here, is not a regular file or holds a NUL byte); every
// failure leaves the buffer as it was.
constexpr int kCannotOpen = 1, kIoError = 2;

}  // namespace

// ---- Editor functions -------------------------------------------------------

OSG_API void editor_set_buffer(const osg_handle *handle, const osg_handle *buffer) try {
  Fl_Text_Display *d = display_of(handle);
  Fl_Text_Buffer *b = buffer_of(buffer);
  if (d && b) d->buffer(b);
} catch (...) {}

OSG_API void editor_set_stylebuffer(const osg_handle *handle, const osg_handle *style_buffer) try {
  Fl_Text_Display *d = display_of(handle);
  Fl_Text_Buffer *b = buffer_of(style_buffer);
  if (d && b) d->highlight_data(b, style_table, kStyleCount, 0, nullptr, nullptr);
} catch (...) {}

OSG_API void editor_wrap(const osg_handle *handle, unsigned char on) try {
  if (Fl_Text_Display *d = display_of(handle))
    d->wrap_mode(on ? Fl_Text_Display::WRAP_AT_BOUNDS : Fl_Text_Display::WRAP_NONE, 0);
} catch (...) {}

OSG_API void editor_numlines(const osg_handle *handle, int width, int font, int size) try {
  with_numbered(handle, [&](auto &d) {
    d.linenumber_width(width);
    if (font != 0 && usable_font(font)) d.linenumber_font(static_cast<Fl_Font>(font));
    if (usable_font_size(size)) d.linenumber_size(static_cast<Fl_Fontsize>(size));
  });
} catch (...) {}

OSG_API void color_numlines_fl(const osg_handle *handle, unsigned int foreground, unsigned int background) try {
  with_numbered(handle, [&](auto &d) {
    d.linenumber_fgcolor(static_cast<Fl_Color>(foreground));
    d.linenumber_bgcolor(static_cast<Fl_Color>(background));
  });
} catch (...) {}

OSG_API void color_numlines_rgb(const osg_handle *handle, int fg_red, int fg_green, int fg_blue, int bg_red,
                                int bg_green, int bg_blue) try {
  color_numlines_fl(handle, rgb(fg_red, fg_green, fg_blue), rgb(bg_red, bg_green, bg_blue));
} catch (...) {}

OSG_API void editor_set_insert_pos(const osg_handle *handle, int position) try {
  if (Fl_Text_Display *d = display_with_buffer(handle)) d->insert_position(position);
} catch (...) {}

OSG_API int editor_get_insert_pos(const osg_handle *handle) try {
  Fl_Text_Display *d = display_of(handle);
  return d ? d->insert_position() : 0;
} catch (...) {
  return 0;
}

OSG_API void editor_show_insert_pos(const osg_handle *handle) try {
  if (Fl_Text_Display *d = display_with_buffer(handle)) d->show_insert_position();
} catch (...) {}

OSG_API void editor_cut(const osg_handle *handle) try {
  run_command(handle, Fl_Text_Editor::kf_cut, cut_selection);
} catch (...) {}

OSG_API void editor_copy(const osg_handle *handle) try {
  run_command(handle, Fl_Text_Editor::kf_copy, copy_selection);
} catch (...) {}

// An editor only: a display takes no pasted text. FLTK asks the X server
// for a clipboard that another program owns through the first shown window:
// with no window on the screen there is none to ask through.
OSG_API void editor_paste(const osg_handle *handle) try {
  if (!Fl::first_window()) return;
  run_command(handle, Fl_Text_Editor::kf_paste, nullptr);
} catch (...) {}

OSG_API void editor_redisplay_range(const osg_handle *handle, int start, int end) try {
  if (Fl_Text_Display *d = display_with_buffer(handle)) d->redisplay_range(start, end);
} catch (...) {}

// ---- Buffer functions -------------------------------------------------------

// The file is read here, not by Fl_Text_Buffer::loadfile: FLTK's reader
// drops a sequence cut by the end of the file, stops at a NUL, blocks on a
// FIFO or device and opens an alert for a file that is not UTF-8.
OSG_API int buffer_file_load(const osg_handle *handle, const osg_string *file) try {
  Fl_Text_Buffer *b = buffer_of(handle);
  if (!b) return 0;
  const auto name = file_name(file);
  if (!name) return kCannotOpen;
  std::string bytes;
  const ReadResult read = read_regular_file(name->c_str(), &bytes);
  if (read == ReadResult::cannot_open) return kCannotOpen;
  if (read != ReadResult::ok) return kIoError;
  bool transcoded = false;
  const auto text = valid_utf8(bytes, &transcoded);
  if (!text) return kIoError;
  bytes = std::string();
  // As loadfile changes the buffer: the old text removed, then the new inserted.
  b->select(0, b->length());
  b->remove_selection();
  if (!text->empty()) b->insert(b->length(), text->c_str());
  b->input_file_was_transcoded = transcoded ? 1 : 0;
  return 0;
} catch (...) {
  return kIoError;  // nothing loaded: a failure, never success
}

OSG_API int buffer_file_save(const osg_handle *handle, const osg_string *file) try {
  Fl_Text_Buffer *b = buffer_of(handle);
  if (!b) return 0;
  const auto name = file_name(file);
  if (!name) return kCannotOpen;
  const std::unique_ptr<char, decltype(&std::free)> text(b->text(), &std::free);
  const SaveResult saved = save_file(name->c_str(), text ? std::string_view(text.get()) : std::string_view());
  if (saved == SaveResult::ok) return 0;
  return saved == SaveResult::write_error ? kIoError : kCannotOpen;
} catch (...) {
  return kIoError;  // nothing saved: a failure, never success
}

OSG_API void buffer_insert(const osg_handle *handle, int position, const osg_string *text) try {
  if (Fl_Text_Buffer *b = buffer_of(handle)) b->insert(clamp(b, position), copy_of(text).c_str());
} catch (...) {}

OSG_API void buffer_replace(const osg_handle *handle, int start, int end, const osg_string *text) try {
  Fl_Text_Buffer *b = buffer_of(handle);
  if (!b) return;
  // FLTK's replace neither orders nor bounds the range.
  const int from = clamp(b, std::min(start, end));
  const int to = clamp(b, std::max(start, end));
  b->replace(from, to, copy_of(text).c_str());
} catch (...) {}

OSG_API void buffer_remove(const osg_handle *handle, int start, int end) try {
  if (Fl_Text_Buffer *b = buffer_of(handle)) b->remove(clamp(b, start), clamp(b, end));
} catch (...) {}

OSG_API void buffer_select(const osg_handle *handle, int start, int end) try {
  if (Fl_Text_Buffer *b = buffer_of(handle)) b->select(clamp(b, start), clamp(b, end));
} catch (...) {}

OSG_API void buffer_unselect(const osg_handle *handle) try {
  if (Fl_Text_Buffer *b = buffer_of(handle)) b->unselect();
} catch (...) {}

OSG_API void buffer_remove_select(const osg_handle *handle) try {
  if (Fl_Text_Buffer *b = buffer_of(handle)) b->remove_selection();
} catch (...) {}

OSG_API int buffer_line_start(const osg_handle *handle, int position) try {
  Fl_Text_Buffer *b = buffer_of(handle);
  return b ? b->line_start(clamp(b, position)) : 0;
} catch (...) {
  return 0;
}

OSG_API int buffer_line_end(const osg_handle *handle, int position) try {
  Fl_Text_Buffer *b = buffer_of(handle);
  return b ? b->line_end(clamp(b, position)) : 0;
} catch (...) {
  return 0;
}

OSG_API int buffer_word_start(const osg_handle *handle, int position) try {
  Fl_Text_Buffer *b = buffer_of(handle);
  return b ? words::start(*b, position) : 0;
} catch (...) {
  return 0;
}

OSG_API int buffer_word_end(const osg_handle *handle, int position) try {
  Fl_Text_Buffer *b = buffer_of(handle);
  return b ? words::end(*b, position) : 0;
} catch (...) {
  return 0;
}

static ResultRecord text_range_record;  // __buffer_text_range__'s record, whole run

OSG_API const osg_string *__buffer_text_range__(const osg_handle *handle, int start, int end) try {
  ResultRecord &result = text_range_record;
  if (Fl_Text_Buffer *b = buffer_of(handle)) {
    const std::unique_ptr<char, decltype(&std::free)> text(b->text_range(clamp(b, start), clamp(b, end)), &std::free);
    result.assign(text.get());
  }
  return result.get();
} catch (...) {
  return text_range_record.get();
}

OSG_API int buffer_length(const osg_handle *handle) try {
  Fl_Text_Buffer *b = buffer_of(handle);
  return b ? b->length() : 0;
} catch (...) {
  return 0;
}

namespace {

// Byte-exact search on a copy of the text. FLTK's own case-sensitive search
// compares past the end of the text when a partial match reaches it, reading
// beyond its memory (and possibly matching what lies there).
int exact_search(const Fl_Text_Buffer &b, int from, std::string_view needle, bool forward, int *at) {
  const std::unique_ptr<char, decltype(&std::free)> copy(b.text(), &std::free);
  const std::string_view all(copy.get(), static_cast<size_t>(b.length()));
  const size_t p = forward ? all.find(needle, static_cast<size_t>(from)) : all.rfind(needle, static_cast<size_t>(from));
  if (p == std::string_view::npos) return 0;
  *at = static_cast<int>(p);
  return 1;
}

// A search as FLTK makes it: the text to find ends at a NUL byte, and an
// empty one is found nowhere; the found position is written only on a match
// and when there is an integer to write it to.
int search(const osg_handle *handle, int start, const osg_string *text, int *found, bool forward, int match_case) {
  Fl_Text_Buffer *b = buffer_of(handle);
  const std::string owned = copy_of(text);
  const char *needle = owned.c_str();
  if (!b || !*needle) return 0;
  const int from = clamp(b, start);
  int at = 0;
  int hit;
  if (match_case) {
    hit = exact_search(*b, from, needle, forward, &at);
  } else {
    hit = forward ? b->search_forward(from, needle, &at, 0) : b->search_backward(from, needle, &at, 0);
  }
  if (hit && found) *found = at;
  return hit ? 1 : 0;
}

}  // namespace

OSG_API int buffer_search_forward(const osg_handle *handle, int start, const osg_string *text, int *found,
                                  int match_case) try {
  return search(handle, start, text, found, true, match_case);
} catch (...) {
  return 0;
}

OSG_API int buffer_search_backward(const osg_handle *handle, int start, const osg_string *text, int *found,
                                   int match_case) try {
  return search(handle, start, text, found, false, match_case);
} catch (...) {
  return 0;
}
