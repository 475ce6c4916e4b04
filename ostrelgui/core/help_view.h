// The library's help viewer (code 360): Fl_Help_View whose link function is
// the library's own. It asks the client's link callback (as client code
// running: deletions it asks for wait), keeps its first answer for each
// image, and never hands FLTK a null answer for an image, which FLTK's
// viewer cannot take.
#pragma once

#include <FL/Fl_Help_View.H>

#include <optional>
#include <string>
#include <unordered_map>

namespace osg {

class HelpView : public Fl_Help_View {
 public:
  HelpView(int x, int y, int w, int h, const char *label = nullptr);
  ~HelpView() override;

  // FLTK's calls that lay the page out, each within the layout budget (a
  // page past it is shown as text).
  void value(const char *page);
  const char *value() const { return Fl_Help_View::value(); }
  void textsize(Fl_Fontsize size);
  Fl_Fontsize textsize() const { return Fl_Help_View::textsize(); }
  void textfont(Fl_Font font);
  Fl_Font textfont() const { return Fl_Help_View::textfont(); }
  void resize(int x, int y, int w, int h) override;

  // The client's link callback; null: none, names are taken as they are.
  void client_link(Fl_Help_Func *f) { client_ = f; }

  // The client's answer for a name (the name itself without a callback):
  // the local file to read, or null.
  const char *ask(const char *name);

  // FLTK's load of the name. FLTK first asks about the page itself: the
  // client's callback answers, or the file given when not null.
  int load_page(const char *name, const char *file = nullptr);

  // A path from which FLTK reads page, a page of `folder`: a file in memory
  // that lives until the next one or the viewer's end. Null when none can be
  // made. A page that a viewer like this one cannot lay out within the
  // budget is held as text (a link FLTK follows is laid out where no budget
  // can be set).
  const char *hold_page(const std::string &page, const std::string &folder);

 private:
  static const char *answer(Fl_Widget *w, const char *name);
  // The answer for an image of a page of `folder` that FLTK names `name` on a
  // viewer without a folder, as far as it is known without asking the
  // client: its answer so far, the name itself with no client, else none.
  const char *known_image(const std::string &folder, const char *name);
  std::string probe_name_;

  // What answers FLTK's next question: an image, or the page of a load.
  // FLTK follows a link from the release of a click on it: its first
  // question in that release is about the page.
  enum class Next { image, page_from_client, page_from_file };
  Next next_ = Next::image;
  unsigned asked_in_release_ = 0;
  // The client's first answer for each image name FLTK asked about (none:
  // refused). FLTK takes an image from its cache when it lays a page out and
  // gives it back when it drops the page, finding it by the answer each
  // time: answers that changed in between would give back another image.
  std::unordered_map<std::string, std::optional<std::string>> images_;
  std::string page_file_;
  int held_page_ = -1;  // descriptor of hold_page's file
  std::string held_path_;
  Fl_Help_Func *client_ = nullptr;
};

}  // namespace osg
