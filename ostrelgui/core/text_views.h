// The library's text editor and display classes (codes 40 and 41), and the
// style table shared by every display that is given a style buffer.
#pragma once

#include <FL/Enumerations.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Text_Editor.H>

namespace osg {

// One entry per style letter "A" to "Z" (entry k for the letter 'A' + k);
// all zero at load time, written only by add_style.
constexpr int kStyleCount = 26;
extern Fl_Text_Display::Style_Table_Entry style_table[kStyleCount];

// The look of the line-number column. The defaults are FLTK's.
struct LineNumberLook {
  Fl_Font font = FL_HELVETICA;
  Fl_Fontsize size = FL_NORMAL_SIZE;
  Fl_Color fgcolor = FL_INACTIVE_COLOR;
  Fl_Color bgcolor = 53;  // FLTK's own default, a light grey
};

// A text display whose line-number font, size and colours take effect.
// FLTK below ABI 1.3.3 keeps them read-only (its setters do nothing), so this
// class paints the number column itself after FLTK's draw; with an FLTK whose
// ABI has the members, the setters go to FLTK and FLTK draws the column.
// Its word selection (double click, then drag) and, in an editor, its word
// motions (Ctrl+Left, Ctrl+Right, with Shift too) use the library's word
// bounds (words.h): FLTK's own read outside the C library's tables.
template <class Base>
class NumberedText : public Base {
 public:
  NumberedText(int x, int y, int w, int h, const char *label) : Base(x, y, w, h, label) { bind_word_keys(); }
  int handle(int event) override;

  void linenumber_font(Fl_Font f);
  void linenumber_size(Fl_Fontsize s);
  void linenumber_fgcolor(Fl_Color c);
  void linenumber_bgcolor(Fl_Color c);

 protected:
  void draw() override;

 private:
  void draw_numbers();
  void bind_word_keys();
  void select_words(int pos);
  static int move_word(int key, Fl_Text_Editor *e);
  static int select_word(int key, Fl_Text_Editor *e);
  LineNumberLook look_;
  // The word a double click selected while its drag lasts: the selection
  // grows from it by whole words.
  bool word_drag_ = false;
  int word_start_ = 0, word_end_ = 0;
};

extern template class NumberedText<Fl_Text_Display>;
extern template class NumberedText<Fl_Text_Editor>;

class TextDisplay : public NumberedText<Fl_Text_Display> {
 public:
  TextDisplay(int x, int y, int w, int h, const char *label = nullptr) : NumberedText(x, y, w, h, label) {}
};

class TextEditor : public NumberedText<Fl_Text_Editor> {
 public:
  TextEditor(int x, int y, int w, int h, const char *label = nullptr) : NumberedText(x, y, w, h, label) {}
};

}  // namespace osg
