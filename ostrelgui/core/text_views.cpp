#include "text_views.h"

#include <FL/Fl.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>
#include <type_traits>

#include "words.h"

namespace osg {

Fl_Text_Display::Style_Table_Entry style_table[kStyleCount] = {};

// FLTK's ABI 1.3.3 added working line-number members; below it they are stubs.
#if FL_ABI_VERSION >= 10303
constexpr bool kOwnLineNumbers = false;
#else
constexpr bool kOwnLineNumbers = true;
#endif

template <class Base>
void NumberedText<Base>::linenumber_font(Fl_Font f) {
  look_.font = f;
  if (!kOwnLineNumbers) Base::linenumber_font(f);
  this->redraw();
}

template <class Base>
void NumberedText<Base>::linenumber_size(Fl_Fontsize s) {
  look_.size = s;
  if (!kOwnLineNumbers) Base::linenumber_size(s);
  this->redraw();
}

template <class Base>
void NumberedText<Base>::linenumber_fgcolor(Fl_Color c) {
  look_.fgcolor = c;
  if (!kOwnLineNumbers) Base::linenumber_fgcolor(c);
  this->redraw();
}

template <class Base>
void NumberedText<Base>::linenumber_bgcolor(Fl_Color c) {
  look_.bgcolor = c;
  if (!kOwnLineNumbers) Base::linenumber_bgcolor(c);
  this->redraw();
}

template <class Base>
void NumberedText<Base>::draw() {
  Base::draw();
  if (kOwnLineNumbers) draw_numbers();
}

// Paints the whole number column over what FLTK drew there, on every draw, so
// scrolling, editing and partial redraws all leave it current. Same geometry
// and numbering as FLTK's own column: one number per buffer line, none on the
// continuation rows of a wrapped line.
template <class Base>
void NumberedText<Base>::draw_numbers() {
  Fl_Text_Buffer *buf = this->buffer();
  const int width = this->mLineNumWidth;
  if (width <= 0 || !buf || !this->visible_r()) return;

  const Fl_Boxtype box = this->box();
  const int hscroll_h = this->mHScrollBar->visible() ? this->mHScrollBar->h() : 0;
  const int vscroll_w = this->mVScrollBar->visible() ? this->mVScrollBar->w() : 0;
  const Fl_Align align = this->scrollbar_align();
  const int left = this->x() + Fl::box_dx(box) + ((align & FL_ALIGN_LEFT) ? vscroll_w : 0);
  const int top = this->y() + Fl::box_dy(box) + ((align & FL_ALIGN_TOP) ? hscroll_h : 0);
  const int height = this->h() - Fl::box_dh(box) - hscroll_h;
  const bool active = this->active_r() != 0;

  fl_push_clip(left, top, width, height);
  fl_color(active ? look_.bgcolor : fl_inactive(look_.bgcolor));
  fl_rectf(left, top, width, height);
  if (look_.size > 0) {
    fl_font(look_.font, look_.size);
    fl_color(active ? look_.fgcolor : fl_inactive(look_.fgcolor));
    const int row_h = this->mMaxsize;
    int line = this->get_absolute_top_line_number();
    for (int row = 0; row < this->mNVisibleLines; row++) {
      const int start = this->mLineStarts[row];
      if (start != -1 && (start == 0 || buf->byte_at(start - 1) == '\n')) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", line);
        fl_draw(number, left + 3, this->text_area.y + row * row_h, width - 6, row_h, FL_ALIGN_RIGHT, nullptr, 0);
        line++;
      } else if (row == 0) {
        line++;  // the top row continues a wrapped line: the next start is the line after it
      }
    }
  }
  fl_pop_clip();
}

// A double click is passed on as a single one (FLTK would select with its own
// word bounds), and the press then selects the word; the drag that follows
// selects as a single click's would and is widened to whole words here. The
// click count is given back, so that a third click still selects the line.
template <class Base>
int NumberedText<Base>::handle(int event) {
  Fl_Text_Buffer *buf = this->buffer();
  switch (event) {
    case FL_PUSH: {
      word_drag_ = false;
      const int clicks = Fl::event_clicks();
      if (!buf || clicks != Base::DRAG_WORD || (Fl::event_state() & FL_SHIFT)) break;
      Fl::event_clicks(0);
      const int handled = Base::handle(event);
      Fl::event_clicks(clicks);
      if (this->buffer() == buf && this->dragging && this->dragType == Base::DRAG_CHAR) {
        word_start_ = words::start(*buf, this->dragPos);
        word_end_ = words::end(*buf, this->dragPos);
        this->dragPos = word_start_;
        word_drag_ = true;
        select_words(word_start_);
      }
      return handled;
    }
    case FL_DRAG: {
      if (!word_drag_ || !buf) break;
      const int handled = Base::handle(event);
      if (this->buffer() == buf && word_drag_) select_words(this->insert_position());
      return handled;
    }
    case FL_RELEASE:
      word_drag_ = false;
      break;
    default:
      break;
  }
  return Base::handle(event);
}

// From the double-clicked word to the word at pos, the cursor at the far end.
template <class Base>
void NumberedText<Base>::select_words(int pos) {
  Fl_Text_Buffer *buf = this->buffer();
  const int length = buf->length();
  const int anchor_start = std::min(word_start_, length), anchor_end = std::min(word_end_, length);
  if (pos >= anchor_start) {
    const int end = std::max(anchor_end, words::end(*buf, pos));
    buf->select(anchor_start, end);
    this->insert_position(end);
  } else {
    const int start = words::start(*buf, pos);
    buf->select(start, anchor_end);
    this->insert_position(start);
  }
}

// Ctrl+Left and Ctrl+Right as FLTK's kf_ctrl_move takes them: the selection
// dropped (and the primary selection emptied), the cursor moved by a word.
template <class Base>
int NumberedText<Base>::move_word(int key, Fl_Text_Editor *e) {
  if constexpr (std::is_base_of_v<Fl_Text_Editor, Base>) {
    auto *self = static_cast<NumberedText *>(e);
    Fl_Text_Buffer *buf = self->buffer();
    if (!buf) return 1;
    if (!buf->selected()) self->dragPos = self->insert_position();
    buf->unselect();
    Fl::copy("", 0, 0);
    self->show_insert_position();
    const int pos = self->insert_position();
    self->insert_position(key == FL_Left ? words::previous(*buf, pos) : words::next(*buf, pos));
  }
  return 1;
}

// With Shift: the selection runs from where the keyboard selection began.
template <class Base>
int NumberedText<Base>::select_word(int key, Fl_Text_Editor *e) {
  if constexpr (std::is_base_of_v<Fl_Text_Editor, Base>) {
    auto *self = static_cast<NumberedText *>(e);
    Fl_Text_Buffer *buf = self->buffer();
    if (!buf) return 1;
    move_word(key, e);
    const int pos = self->insert_position();
    const int anchor = std::clamp(self->dragPos, 0, buf->length());
    buf->select(std::min(anchor, pos), std::max(anchor, pos));
    self->insert_position(pos);
  }
  return 1;
}

template <class Base>
void NumberedText<Base>::bind_word_keys() {
  if constexpr (std::is_base_of_v<Fl_Text_Editor, Base>) {
    for (const int key : {FL_Left, FL_Right}) {
      this->add_key_binding(key, FL_CTRL, move_word);
      this->add_key_binding(key, FL_CTRL | FL_SHIFT, select_word);
    }
  }
}

template class NumberedText<Fl_Text_Display>;
template class NumberedText<Fl_Text_Editor>;

}  // namespace osg
