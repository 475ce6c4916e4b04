// The text of any widget that holds text, the caret of input fields, and
// copying a field's text to the system clipboard.
#include <FL/Fl.H>
#include <FL/Fl_Help_View.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/fl_utf8.h>
#include <FL/x.H>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "help_view.h"
#include "help_limits.h"
#include "kinds.h"
#include "text_result.h"

using namespace osg;

namespace {

// The input field behind an edit field (30-35) or a combo box (50), else null.
Fl_Input_ *field_of(const osg_handle *h) {
  Fl_Widget *w = widget_as<Fl_Widget>(h, Cap::caret);
  if (!w) return nullptr;
  return is(h, Family::combo) ? static_cast<Fl_Input_Choice *>(w)->input() : static_cast<Fl_Input_ *>(w);
}

// Whichever object holds the text: a field, a buffer or a help view (at most one set).
struct TextHolder {
  Fl_Input_ *field = nullptr;
  Fl_Text_Buffer *buffer = nullptr;
  HelpView *help = nullptr;
};
TextHolder holder_of(const osg_handle *h) {
  TextHolder t;
  if (!has(h, Cap::text)) return t;
  t.field = field_of(h);
  t.buffer = buffer_of(h);
  t.help = widget_as<HelpView>(h, Family::help_view);
  return t;
}

// The current text, or nothing for a widget without text.
std::optional<std::string> read_text(const osg_handle *h) {
  const TextHolder t = holder_of(h);
  if (t.field) return std::string(t.field->value(), static_cast<size_t>(t.field->size()));
  if (t.buffer) {
    const std::unique_ptr<char, decltype(&std::free)> all(t.buffer->text(), &std::free);
    return std::string(all ? all.get() : "");
  }
  if (t.help) return std::string(t.help->value() ? t.help->value() : "");
  return std::nullopt;
}

}  // namespace

OSG_API void text(const osg_handle *handle, const osg_string *text) try {
  const TextHolder t = holder_of(handle);
  const std::string value = copy_of(text);
  // The field copies the bytes (embedded NULs kept); empty text points at a
  // literal, since an empty field keeps the pointer it was given.
  if (t.field) t.field->value(value.empty() ? "" : value.data(), static_cast<int>(value.size()));
  if (t.buffer) t.buffer->text(value.c_str());
  if (t.help) t.help->value(limit_help_page(t.help, value.c_str()).c_str());  // as a loaded page is
} catch (...) {}

static ResultRecord text_record;  // __get_text__'s record, whole run

OSG_API const osg_string *__get_text__(const osg_handle *handle) try {
  ResultRecord &result = text_record;
  if (const auto t = read_text(handle)) result.assign(*t);
  return result.get();
} catch (...) {
  return text_record.get();
}

OSG_API void caret_position(const osg_handle *handle, int position) try {
  if (Fl_Input_ *field = field_of(handle)) field->position(position);
} catch (...) {}

OSG_API int get_caret_position(const osg_handle *handle) try {
  Fl_Input_ *field = field_of(handle);
  return field ? field->position() : 0;
} catch (...) {
  return 0;
}

namespace {

// FLTK's replace steps through the new text by the length that each lead
// byte announces: a last character cut short would make it read past the
// text. Its bytes are left out, as no character.
std::string whole_characters(std::string text) {
  size_t i = 0;
  while (i < text.size()) {
    const int n = fl_utf8len(text[i]);
    const size_t step = n < 1 ? 1 : static_cast<size_t>(n);
    if (step > text.size() - i) break;
    i += step;
  }
  text.resize(i);
  return text;
}

}  // namespace

OSG_API void text_replace(const osg_handle *handle, int start, int end, const osg_string *text) try {
  Fl_Input_ *field = field_of(handle);
  if (!field) return;
  const std::string piece = whole_characters(copy_of(text));
  const int size = field->size();
  start = std::clamp(start, 0, size);
  end = std::clamp(end, 0, size);
  // FLTK's own edit, which it keeps for undo; a length of 0 would make it count the bytes.
  field->replace(start, end, piece.empty() ? nullptr : piece.data(), static_cast<int>(piece.size()));
} catch (...) {}

// As FLTK's Ctrl+Z, which a read-only field refuses.
OSG_API void text_undo(const osg_handle *handle) try {
  Fl_Input_ *field = field_of(handle);
  if (field && !field->readonly()) field->undo();
} catch (...) {}

OSG_API void copy_text_to_clipboard(const osg_handle *handle) try {
  Fl_Input_ *field = field_of(handle);
  if (!field || field->size() <= 0) return;  // nothing to copy: the clipboard keeps its content
  const std::string copy(field->value(), static_cast<size_t>(field->size()));
  fl_open_display();  // the selection is owned through FLTK's connection
  // The clipboard, and the primary selection that a middle click pastes.
  for (int destination : {1, 0})
    Fl::copy(copy.data(), static_cast<int>(copy.size()), destination, Fl::clipboard_plain_text);
  // The server knows the new owner when we return, not at the loop's next
  // flush: a program started right after the copy finds the text.
  XSync(fl_display, False);
} catch (...) {}
