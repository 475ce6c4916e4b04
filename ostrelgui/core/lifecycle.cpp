#include "lifecycle.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>

#include <memory>
#include <unordered_map>
#include <vector>

#include "events.h"

namespace osg {
namespace {

int deletions_running = 0;  // nested through client code that deletes
int client_calls = 0;       // client code running inside FLTK's work on a widget

struct Running {
  Running() { ++deletions_running; }
  ~Running() { --deletions_running; }
  Running(const Running &) = delete;
  Running &operator=(const Running &) = delete;
};

// Widgets whose deletion waits, watched: one destroyed meanwhile (as a child
// of another) is skipped.
std::vector<std::unique_ptr<Fl_Widget_Tracker>> waiting;

// The creators' one-shot timers by widget.
std::unordered_map<const Fl_Widget *, osg_timer_callback> timers;

void cancel_timers(Fl_Widget *w) {
  if (timers.empty()) return;
  std::vector<Fl_Widget *> pending{w};
  while (!pending.empty() && !timers.empty()) {
    Fl_Widget *at = pending.back();
    pending.pop_back();
    const auto t = timers.find(at);
    if (t != timers.end()) {
      Fl::remove_timeout(t->second, at);
      timers.erase(t);
    }
    if (Fl_Group *g = at->as_group())
      for (int i = 0; i < g->children(); ++i) pending.push_back(g->child(i));
  }
}

bool under_way() { return deletions_running > 0 || client_calls > 0 || inside_event(); }

// FLTK keeps a group's resizable widget as a bare pointer that it never
// clears: a group around w whose resizable one is w or inside it scales all
// its children from now on, as a new group does.
void forget_resizable(Fl_Widget *w) {
  for (Fl_Group *g = w->parent(); g; g = g->parent()) {
    Fl_Widget *r = g->resizable();
    if (r && r != g && w->contains(r)) g->resizable(g);
  }
}

void destroy(Fl_Widget *w) {
  Running running;  // destructors may run client code too
  cancel_timers(w);
  forget_resizable(w);
  delete w;
}

bool is_waiting(const Fl_Widget *w) {
  for (const auto &t : waiting)
    if (t->widget() == w) return true;
  return false;
}

// Runs from FLTK's loop between events (a check): then nothing is under way
// unless the loop is a nested one, inside a callback, and the list waits.
void run_waiting(void *) { delete_waiting(); }

}  // namespace

ClientCall::ClientCall() { ++client_calls; }
ClientCall::~ClientCall() { --client_calls; }

void delete_waiting() {
  if (under_way()) return;
  // Destroying runs client code, which may ask for more: the list grows
  // while it is walked.
  for (size_t i = 0; i < waiting.size(); ++i) {
    Fl_Widget *w = waiting[i]->widget();
    if (w) destroy(w);
  }
  waiting.clear();
  Fl::remove_check(run_waiting);
}

void delete_widget(Fl_Widget *w) {
  Fl_Widget_Tracker alive(w);
  {
    Running running;  // hiding runs client code: hooks, unfocus callbacks
    cancel_timers(w);
    // As FLTK's delete_widget: off the screen at once.
    if (w->as_window() && w->as_window()->shown()) close_menu();
    if (w->visible_r()) w->hide();
    if (alive.exists()) {
      Fl_Window *win = w->as_window();
      if (win && win->shown()) win->hide();
    }
  }
  if (alive.deleted()) return;
  if (!under_way()) {
    destroy(w);
    delete_waiting();  // what its client code asked for meanwhile
    return;
  }
  if (is_waiting(w)) return;
  waiting.push_back(std::make_unique<Fl_Widget_Tracker>(w));
  if (!Fl::has_check(run_waiting)) Fl::add_check(run_waiting);
}

void remember_timer(Fl_Widget *w, osg_timer_callback timer) {
  if (timer)
    timers[w] = timer;
  else
    timers.erase(w);  // a new widget at the address of a destroyed one
}

}  // namespace osg
