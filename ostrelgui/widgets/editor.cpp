// Text editors and displays (codes 40, 41) and text buffers (code 42).
#include <FL/Enumerations.H>
#include <FL/Fl_Text_Buffer.H>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

#include "color.h"
#include "kinds.h"
#include "text_result.h"
#include "text_views.h"

namespace osg {
Fl_Text_Display::Style_Table_Entry style_table[kStyleCount] = {};
}  // namespace osg

using namespace osg;

namespace {

// Size of the chunks in which files are read and written.
constexpr int kFileBufferSize = 131072;

// The display behind an editor handle (40 or 41), else null.
Fl_Text_Display *display_of(const osg_handle *h) {
  if (!code_in(h, T_Text_Editor, T_Text_Display)) return nullptr;
  return static_cast<Fl_Text_Display *>(widget_of(h));
}

// The display, only once it shows a buffer: FLTK's cursor and clipboard
// members dereference the buffer unchecked.
Fl_Text_Display *display_with_buffer(const osg_handle *h) {
  Fl_Text_Display *d = display_of(h);
  return (d && d->buffer()) ? d : nullptr;
}

// The editor commands of FLTK take an editor; cut and copy only use members
// that every display has, so a display (41) is handed over as one.
Fl_Text_Editor *commands_of(const osg_handle *h) {
  return reinterpret_cast<Fl_Text_Editor *>(display_with_buffer(h));
}

// Paste only for an editor (40): a display takes no pasted text, and FLTK's
// paste command would still delete its selection.
Fl_Text_Editor *paste_target_of(const osg_handle *h) {
  return code_in(h, T_Text_Editor, T_Text_Editor) ? commands_of(h) : nullptr;
}

// Applies f to the library class behind an editor handle (its line numbers).
template <class F>
void with_numbered(const osg_handle *h, F f) {
  if (!display_of(h)) return;
  if (h->type == T_Text_Editor) {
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

// FLTK's answer for a file it cannot open or read (1 and 2, as loadfile and
// savefile give them), checked before loadfile empties the buffer: a failed
// load keeps the text.
int unreadable(const std::string &name) {
  std::FILE *f = std::fopen(name.c_str(), "r");
  if (!f) return 1;
  const bool error = std::fgetc(f) == EOF && std::ferror(f);
  std::fclose(f);
  return error ? 2 : 0;
}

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
    if (font != 0) d.linenumber_font(static_cast<Fl_Font>(font));
    d.linenumber_size(static_cast<Fl_Fontsize>(size));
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
  if (Fl_Text_Editor *e = commands_of(handle)) Fl_Text_Editor::kf_cut(0, e);
} catch (...) {}

OSG_API void editor_copy(const osg_handle *handle) try {
  if (Fl_Text_Editor *e = commands_of(handle)) Fl_Text_Editor::kf_copy(0, e);
} catch (...) {}

OSG_API void editor_paste(const osg_handle *handle) try {
  if (Fl_Text_Editor *e = paste_target_of(handle)) Fl_Text_Editor::kf_paste(0, e);
} catch (...) {}

OSG_API void editor_redisplay_range(const osg_handle *handle, int start, int end) try {
  if (Fl_Text_Display *d = display_with_buffer(handle)) d->redisplay_range(start, end);
} catch (...) {}

// ---- Buffer functions -------------------------------------------------------

// FLTK inserts each chunk into the gap buffer, which regrows by its small
// preferred gap every time: chunks of 128 KiB make a large file quadratic.
// One chunk of the file's size (never below 128 KiB) reads it in one pass.
static int load_chunk_size(const std::string &name) {
  struct stat st {};
  if (stat(name.c_str(), &st) != 0 || st.st_size + 1 <= kFileBufferSize) return kFileBufferSize;
  return static_cast<int>(std::min<long long>(st.st_size + 1, INT_MAX - 1));
}

OSG_API int buffer_file_load(const osg_handle *handle, const osg_string *file) try {
  Fl_Text_Buffer *b = buffer_of(handle);
  if (!b) return 0;
  const auto name = file_name(file);
  if (!name) return 1;  // as FLTK answers for a file it cannot open
  if (const int error = unreadable(*name)) return error;
  return b->loadfile(name->c_str(), load_chunk_size(*name));
} catch (...) {
  return 0;
}

OSG_API int buffer_file_save(const osg_handle *handle, const osg_string *file) try {
  Fl_Text_Buffer *b = buffer_of(handle);
  if (!b) return 0;
  const auto name = file_name(file);
  if (!name) return 1;  // as FLTK answers for a file it cannot open
  return b->savefile(name->c_str(), kFileBufferSize);
} catch (...) {
  return 0;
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
  return b ? b->word_start(clamp(b, position)) : 0;
} catch (...) {
  return 0;
}

OSG_API int buffer_word_end(const osg_handle *handle, int position) try {
  Fl_Text_Buffer *b = buffer_of(handle);
  return b ? b->word_end(clamp(b, position)) : 0;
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
