#include "help_layout.h"

#include <FL/Fl.H>
#include <FL/Fl_Device.H>
#include <FL/Fl_Help_View.H>

#include <cstring>

#include "ascii.h"

namespace osg {
namespace {

// The display's own drawing, with the text measures counted: FLTK's viewer
// measures through the current driver, which this one stands in for while a
// page is laid out.
class MeasureBudget : public Fl_Xlib_Graphics_Driver {
 public:
  // Takes over the display's current font, and gives it back the last one
  // set, as a layout on the display itself would leave it.
  MeasureBudget(Fl_Help_View *view, Fl_Graphics_Driver *display, long long measures)
      : view_(view), display_(display), left_(measures) {
    Fl_Graphics_Driver::font(display->font(), display->size());
    font_descriptor(display->font_descriptor());
  }
  ~MeasureBudget() override {
    if (font_descriptor()) display_->font(Fl_Graphics_Driver::font(), size());
  }
  MeasureBudget(const MeasureBudget &) = delete;
  MeasureBudget &operator=(const MeasureBudget &) = delete;

  Fl_Graphics_Driver *display() const { return display_; }
  double width(const char *str, int n) override { return spend() ? Fl_Xlib_Graphics_Driver::width(str, n) : 0.0; }
  double width(unsigned int c) override { return spend() ? Fl_Xlib_Graphics_Driver::width(c) : 0.0; }
  bool spent() const { return left_ < 0; }

  // Gives the page back its first byte, once the layout is over.
  void mend() {
    if (cut_ && cut_ == view_->value()) cut_[0] = cut_byte_;
    cut_ = nullptr;
  }

 private:
  // Past the budget, the page ends at its first byte: the round under way
  // (which read that byte already) goes on, and the next one finds no page
  // and ends the layout, whatever the page's tables do to its width.
  bool spend() {
    if (--left_ >= 0) return true;
    if (left_ == -1 && view_->value()) {
      cut_ = const_cast<char *>(view_->value());
      cut_byte_ = cut_[0];
      cut_[0] = '\0';
    }
    return false;
  }

  Fl_Help_View *const view_;
  Fl_Graphics_Driver *const display_;
  long long left_;
  char *cut_ = nullptr;
  char cut_byte_ = 0;
};

// Lays out with a budget for a page of `bytes` bytes; true when it was
// enough.
bool run_with_budget(Fl_Help_View *v, size_t bytes, const std::function<void()> &layout) {
  Fl_Graphics_Driver *const display = fl_graphics_driver;
  bool spent = false;
  {
    MeasureBudget budget(v, display, kMaxHelpMeasuresPerByte * (static_cast<long long>(bytes) + 256));
    fl_graphics_driver = &budget;
    struct Restore {
      Fl_Graphics_Driver *driver;
      ~Restore() { fl_graphics_driver = driver; }
    } restore{display};
    layout();
    budget.mend();
    spent = budget.spent();
  }
  return !spent;
}

size_t page_bytes(const Fl_Help_View *v) {
  const char *page = v->value();
  return page ? std::strlen(page) : 0;
}

}  // namespace

ClientDrawing::ClientDrawing() {
  if (auto *budget = dynamic_cast<MeasureBudget *>(fl_graphics_driver)) {
    budget_ = budget;
    fl_graphics_driver = budget->display();
  }
}

ClientDrawing::~ClientDrawing() {
  if (budget_) fl_graphics_driver = budget_;
}

std::string escaped_page_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string help_page_as_text(std::string_view page) {
  page = page.substr(0, page.find('\0'));
  std::string cut;
  cut.reserve(page.size() + page.size() / kMaxHelpTextWord);
  size_t word = 0;  // bytes of the current word so far
  for (const char c : page) {
    if (ascii::is_space(c)) {
      word = 0;
    } else if (word++ >= kMaxHelpTextWord && !ascii::is_continuation(c)) {
      cut += ' ';
      word = 1;
    }
    cut += c;
  }
  return escaped_page_text(cut);
}

bool lay_out_within_budget(Fl_Help_View *v, const std::function<void()> &layout) {
  // The page is known only once the layout ran (a load reads it): the
  // budget counts the larger of the pages before and after.
  const size_t before = page_bytes(v);
  if (run_with_budget(v, before, layout)) return true;
  const std::string page = v->value() ? v->value() : "";
  if (page.size() > before && run_with_budget(v, page.size(), [v, &page] { v->value(page.c_str()); })) return true;
  const std::string text = help_page_as_text(page);
  run_with_budget(v, text.size(), [v, &text] { v->value(text.c_str()); });
  return false;
}

}  // namespace osg
