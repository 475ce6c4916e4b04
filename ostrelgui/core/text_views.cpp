#include "text_views.h"

#include <FL/Fl.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/fl_draw.H>

#include <cstdio>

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

template class NumberedText<Fl_Text_Display>;
template class NumberedText<Fl_Text_Editor>;

}  // namespace osg
