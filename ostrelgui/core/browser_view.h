// The library's browser classes (codes 80 to 83). They draw what FLTK can
// draw soundly: a line too long to draw is drawn up to its drawn length
// (drawn_text.h), and a line of Fl_Browser whose '@' format codes name a font
// or size that FLTK cannot use (which ends the process at the repaint) is
// drawn as plain text. The lines themselves stay as the client gave them.
#pragma once

#include <FL/Fl_Browser.H>
#include <FL/Fl_Check_Browser.H>

#include <utility>
#include <vector>

#include "drawn_text.h"

namespace osg {

// What the format codes of a line set: whether every font and size they name
// (at the line's start, and at the start of each column when the browser has
// columns) is one FLTK can use, and the largest size the line is drawn at.
struct LineCodes {
  bool usable = true;
  int largest_size = 0;
};
LineCodes read_codes(const Fl_Browser &b, const char *line);

// The column widths of a browser, kept for as long as it lives: FLTK keeps
// the pointer given to column_widths(), not a copy.
class ColumnWidths {
 public:
  // The widths end with a 0, as FLTK reads them.
  void keep(Fl_Browser *b, std::vector<int> widths) {
    widths_ = std::move(widths);
    b->column_widths(widths_.data());
  }

 private:
  std::vector<int> widths_;
};

// Fl_Browser or a subclass of it (80 to 82).
template <class B>
class BrowserView : public B, public ColumnWidths {
 public:
  BrowserView(int x, int y, int w, int h, const char *label = nullptr) : B(x, y, w, h, label) {}

 protected:
  int item_height(void *item) const override {
    const Line line(this, item);
    return B::item_height(item);
  }
  int item_width(void *item) const override {
    const Line line(this, item);
    return B::item_width(item);
  }
  void item_draw(void *item, int x, int y, int w, int h) const override {
    const Line line(this, item);
    B::item_draw(item, x, y, w, h);
  }

 private:
  // While in scope, the line is cut to its drawn length, and format codes
  // are off when the line's codes are unusable.
  class Line {
   public:
    Line(const BrowserView *view, void *item)
        : browser_(const_cast<BrowserView *>(view)), format_(view->format_char()) {
      const char *text = view->B::item_text(item);
      const LineCodes codes = read_codes(*view, text);
      cut_.cut(text, codes.largest_size);
      if (!codes.usable) browser_->format_char(0);
    }
    ~Line() { browser_->format_char(format_); }

   private:
    BrowserView *browser_;
    char format_;
    DrawnPrefixes cut_;
  };
};

// The column widths of a browser of 80 to 82.
inline ColumnWidths *column_widths_of(Fl_Browser *b) { return dynamic_cast<ColumnWidths *>(b); }

// Fl_Check_Browser (83) draws its lines as plain text, in private members:
// every line is cut for the whole of a draw.
class CheckBrowserView : public Fl_Check_Browser {
 public:
  CheckBrowserView(int x, int y, int w, int h, const char *label = nullptr) : Fl_Check_Browser(x, y, w, h, label) {}

 protected:
  void draw() override;
};

}  // namespace osg
