#include "help_view.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Shared_Image.H>

#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdio>

#include "events.h"
#include "help_layout.h"
#include "help_limits.h"
#include "lifecycle.h"

namespace osg {
namespace {

// An image that draws nothing, at any size.
class Blank : public Fl_Image {
 public:
  Blank(int w, int h) : Fl_Image(w, h, 0) {}
  Fl_Image *copy(int w, int h) override { return new Blank(w, h); }
  using Fl_Image::copy;
  using Fl_Image::draw;
  void draw(int, int, int, int, int, int) override {}
};

// The name under which FLTK's image cache holds a blank image of no size:
// FLTK's answer for an image the client's callback refused (FLTK then lays
// out and draws nothing for it, and takes a copy of it at a size the page
// asks for). No file has this name; the cache keeps the image for the run.
class NoImage : public Fl_Shared_Image {
 public:
  static const char *name() {
    static NoImage *const image = new NoImage;
    return image->Fl_Shared_Image::name();
  }

 private:
  NoImage() : Fl_Shared_Image("\x01 no image", new Blank(0, 0)) {
    // FLTK releases what a page took only as often as it took it; a share
    // of its own that no number of releases uses up keeps it in the cache.
    refcount_ = INT_MAX / 2;
    add();
  }
};

}  // namespace

HelpView::HelpView(int x, int y, int w, int h, const char *label) : Fl_Help_View(x, y, w, h, label) {
  link(answer);
}

// FLTK's destructor releases the page's images, asking the link function
// about each when this part of the object is gone: they are released here.
HelpView::~HelpView() {
  Fl_Help_View::value(nullptr);
  link(nullptr);
  if (held_page_ >= 0) ::close(held_page_);
}

void HelpView::value(const char *page) {
  lay_out_within_budget(this, [this, page] { Fl_Help_View::value(page); });
}

void HelpView::textsize(Fl_Fontsize size) {
  lay_out_within_budget(this, [this, size] { Fl_Help_View::textsize(size); });
}

void HelpView::textfont(Fl_Font font) {
  lay_out_within_budget(this, [this, font] { Fl_Help_View::textfont(font); });
}

void HelpView::resize(int x, int y, int w, int h) {
  lay_out_within_budget(this, [=] { Fl_Help_View::resize(x, y, w, h); });
}

const char *HelpView::known_image(const std::string &folder, const char *name) {
  // FLTK names a relative image of a page without a folder from the
  // current one, where this viewer names it from the page's folder.
  probe_name_ = name;
  char cwd[4096];
  if (!folder.empty() && ::getcwd(cwd, sizeof cwd)) {
    const std::string from_cwd = std::string("file:") + cwd + "/";
    if (probe_name_.compare(0, from_cwd.size(), from_cwd) == 0)
      probe_name_ = folder + "/" + probe_name_.substr(from_cwd.size());
  }
  const auto image = images_.find(probe_name_);
  if (image != images_.end()) return image->second ? image->second->c_str() : NoImage::name();
  return client_ ? NoImage::name() : probe_name_.c_str();
}

const char *HelpView::hold_page(const std::string &laid_out, const std::string &folder) {
  // Tried first on a viewer of the same size and text, with the images
  // known so far.
  Fl_Group *const group = Fl_Group::current();
  Fl_Group::current(nullptr);
  Fl_Help_View probe(0, 0, w(), h());
  Fl_Group::current(group);
  struct Probe {
    HelpView *view;
    const std::string &folder;
  } context{this, folder};
  probe.user_data(&context);
  probe.link([](Fl_Widget *w, const char *name) {
    auto *c = static_cast<Probe *>(w->user_data());
    return c->view->known_image(c->folder, name);
  });
  probe.textfont(textfont());
  probe.textsize(textsize());
  // Past the budget the probe holds the page as text, which is held instead.
  const std::string page = lay_out_within_budget(&probe, [&] { probe.value(laid_out.c_str()); })
                               ? laid_out
                               : std::string(probe.value() ? probe.value() : "");
  probe.value(nullptr);
  if (held_page_ >= 0) ::close(held_page_);
  held_page_ = ::memfd_create("help page", MFD_CLOEXEC);
  if (held_page_ < 0) return nullptr;
  for (size_t done = 0; done < page.size();) {
    const ssize_t n = ::write(held_page_, page.data() + done, page.size() - done);
    if (n <= 0) {
      ::close(held_page_);
      held_page_ = -1;
      return nullptr;
    }
    done += static_cast<size_t>(n);
  }
  held_path_ = "/proc/self/fd/" + std::to_string(held_page_);
  return held_path_.c_str();
}

const char *HelpView::ask(const char *name) {
  if (!client_) return name;
  const ClientCall call;
  const ClientDrawing drawing;
  // The client's function has the header's type (FLTK's the same binary shape).
  return reinterpret_cast<osg_link_callback>(client_)(this, name);
}

const char *HelpView::answer(Fl_Widget *w, const char *name) {
  auto *v = static_cast<HelpView *>(w);
  if (released_on() == v && v->asked_in_release_ != release_number()) {
    v->asked_in_release_ = release_number();
    v->next_ = Next::page_from_client;
  }
  const Next next = v->next_;
  v->next_ = Next::image;  // what the client's code makes FLTK ask meanwhile is about images
  if (next == Next::page_from_file) return v->page_file_.c_str();
  if (next == Next::page_from_client) {
    const char *local = v->ask(name);
    return local ? limited_page_file(v, name, local) : nullptr;  // null: FLTK stays on its page
  }
  if (!v->client_) return name;
  auto image = v->images_.find(name);
  if (image == v->images_.end()) {
    const char *local = v->ask(name);
    std::optional<std::string> answer;
    if (local) answer = local;
    image = v->images_.emplace(name, std::move(answer)).first;  // asked meanwhile: the first answer
  }
  return image->second ? image->second->c_str() : NoImage::name();
}

int HelpView::load_page(const char *name, const char *file) {
  if (file) page_file_ = file;
  next_ = file ? Next::page_from_file : Next::page_from_client;
  int result = -1;
  lay_out_within_budget(this, [this, name, &result] { result = load(name); });
  next_ = Next::image;
  return result;
}

}  // namespace osg
