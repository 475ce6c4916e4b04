// Modal dialogs answered from outside with real X events while they run: a
// timer waits for the dialog to be on screen, looks at it through FLTK, then
// clicks or types into it with xdotool.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Color_Chooser.H>
#include <FL/fl_ask.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Window.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ostrelgui.h"
#include "support.h"

using test::dialog_keys;
using test::Text;

namespace {

namespace fs = std::filesystem;

// Every widget below a group, depth first.
void collect(Fl_Group *g, std::vector<Fl_Widget *> &out) {
  for (int i = 0; i < g->children(); ++i) {
    Fl_Widget *w = g->child(i);
    out.push_back(w);
    // A group is listed before its own children, and as_group() is null for a plain widget, so the
    // recursion stops at the leaves.
    if (Fl_Group *inner = w->as_group()) collect(inner, out);
  }
}

// The dialog itself is not in the list. The pointers still belong to the dialog, so use them only
// while it exists.
std::vector<Fl_Widget *> widgets_of(Fl_Window *dialog) {
  std::vector<Fl_Widget *> out;
  collect(dialog, out);
  return out;
}

// The labels of the shown buttons, left to right.
std::vector<std::string> buttons_of(Fl_Window *dialog) {
  std::vector<Fl_Widget *> shown;
  for (Fl_Widget *w : widgets_of(dialog))
    if (dynamic_cast<Fl_Button *>(w) && w->visible() && w->label()) shown.push_back(w);
  // Child order need not be screen order, so the x position decides what counts as left.
  std::sort(shown.begin(), shown.end(), [](Fl_Widget *a, Fl_Widget *b) { return a->x() < b->x(); });
  std::vector<std::string> labels;
  // The labels are copied into strings because the tests compare them after the dialog has
  // returned.
  for (Fl_Widget *w : shown) labels.emplace_back(w->label());
  return labels;
}

// The first match in depth-first order, or null. dynamic_cast also accepts classes derived from W,
// and callers must check for null.
template <class W>
W *find(Fl_Window *dialog) {
  for (Fl_Widget *w : widgets_of(dialog))
    if (auto *typed = dynamic_cast<W *>(w)) return typed;
  return nullptr;
}

// Real input to the dialog: keys (test::dialog_keys) or text after giving it
// the keyboard focus, or a click on the button with this label.
void type(Fl_Window *dialog, const std::string &text) {
  // The text sits between single quotes in the command, so it must not contain a single quote
  // itself.
  test::run_pumping("xdotool windowfocus " + std::to_string(fl_xid(dialog)) + " type --delay 20 '" + text + "'");
}

void click_button(Fl_Window *dialog, const std::string &label) {
  for (Fl_Widget *w : widgets_of(dialog)) {
    if (dynamic_cast<Fl_Button *>(w) && w->visible() && w->label() && label == w->label()) {
      // Aims at the middle of the button: x 100 with width 80 gives 140.
      test::click(dialog, w->x() + w->w() / 2, w->y() + w->h() / 2);
      return;
    }
  }
  // With no button to press, the modal call would go on waiting. Hiding the dialog lets it return,
  // so the test fails instead of hanging.
  ADD_FAILURE() << "no button " << label;
  dialog->hide();
}

using Answer = test::AnswerNextDialog;

// Takes over a new temporary string as the header says: its text, then free.
std::string take(osg_string *s, bool *temporary = nullptr) {
  // A null result gets a text of its own, so a test that expects an empty string does not pass on
  // a null pointer. *temporary is then left as it was.
  if (!s) return "<null>";
  // The temporary flag shares the length field with the character count, which is why the count is
  // read through OSG_STRING_LENGTH below.
  if (temporary) *temporary = (s->length & OSG_STRING_TEMPORARY) != 0;
  std::string text = test::str(s);
  // The byte just after the counted characters must be a terminator, so this has to be read before
  // the buffer is freed.
  EXPECT_EQ(s->data[OSG_STRING_LENGTH(s)], '\0');
  // The buffer goes first, since its address is held in the struct freed next.
  std::free(s->data);
  std::free(s);
  return text;
}

TEST(Dialogs, ChoiceAnswersByReadingOrder) {
  struct Case {
    const char *b1, *b2, *b3;
    std::vector<std::string> shown;  // left to right
    std::function<void(Fl_Window *)> answer;
    int expected;
    const char *what;
  };
  const std::vector<std::string> three = {"Un", "Deux", "Trois"}, two = {"Un", "Deux"};
  const Case cases[] = {
      {"Un", "Deux", "Trois", three, [](Fl_Window *d) { click_button(d, "Un"); }, 0, "left button"},
      {"Un", "Deux", "Trois", three, [](Fl_Window *d) { click_button(d, "Deux"); }, 1, "middle button"},
      {"Un", "Deux", "Trois", three, [](Fl_Window *d) { click_button(d, "Trois"); }, 2, "right button"},
      {"Un", "Deux", "", two, [](Fl_Window *d) { click_button(d, "Un"); }, 0, "two buttons: the left one"},
      {"Un", "Deux", "", two, [](Fl_Window *d) { click_button(d, "Deux"); }, 1, "two buttons: the right one"},
      {"Un", "Deux", "", two, [](Fl_Window *d) { dialog_keys(d, "Return"); }, 1, "Return: button 2"},
      {"Un", "Deux", "Trois", three, [](Fl_Window *d) { dialog_keys(d, "Return"); }, 1, "three buttons, Return: button 2"},
      {"Un", "Deux", "Trois", three, [](Fl_Window *d) { dialog_keys(d, "Escape"); }, 2, "three buttons, Escape: 2"},
      {"Un", "Deux", "", two, [](Fl_Window *d) { dialog_keys(d, "Escape"); }, 2, "closed with Escape"},
      {"", "", "", {}, [](Fl_Window *d) { dialog_keys(d, "Escape"); }, 2, "no buttons, closed"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> shown;
    std::string title;
    // No case expects -1, so a leftover value cannot pass for an answer.
    int answer = -1;
    {
      // Set up before the modal call, which blocks until this handler has answered. It captures
      // locals by reference, so the inner block ends its life before they are checked.
      Answer a([&](Fl_Window *d) {
        shown = buttons_of(d);
        title = d->label() ? d->label() : "";
        c.answer(d);
      });
      answer = message_choice(Text("Choix"), Text("Lequel ?"), Text(c.b1), Text(c.b2), Text(c.b3));
    }
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(title, "Choix");
  }
}

// A dialog's title reaches the window manager converted from UTF-8, as every
// window's does.
TEST(Dialogs, TheTitleOfADialogReachesTheWindowManagerInUtf8) {
  std::string type_name, bytes;
  {
    Answer a([&](Fl_Window *d) {
      Atom type = 0;
      int format = 0;
      unsigned long count = 0, left = 0;
      unsigned char *data = nullptr;
      if (XGetWindowProperty(fl_display, fl_xid(d), XA_WM_NAME, 0, 1024, False, AnyPropertyType, &type,
                             &format, &count, &left, &data) == Success && type != 0) {
        char *name = XGetAtomName(fl_display, type);
        type_name = name;
        XFree(name);
        bytes.assign(reinterpret_cast<char *>(data), count);
      }
      if (data) XFree(data);
      dialog_keys(d, "Escape");
    });
    osg_string *got = message_input(Text("Réponse"), Text("Valeur :"), Text(""));
    if (got) {
      free(got->data);
      free(got);
    }
  }
  EXPECT_EQ(type_name, "STRING");
  EXPECT_EQ(bytes, "R\xe9ponse");  // Latin-1, as STRING is
}

// The library's timers keep running while a modal dialog waits for its answer.
// The library's timers keep running while a modal dialog waits for its answer:
// no loop runs between their creation and the dialog but the dialog's own.
TEST(Dialogs, TimersRunDuringAModalDialog) {
  // Static because the lambdas given to Widget and timer_interval are plain C callbacks and cannot
  // capture. They are reset below, as statics keep their values if the test is run again in the
  // same process.
  static int ticks, ticks_when_shown;
  ticks = 0;
  ticks_when_shown = -1;
  osg_handle box{};
  Widget(&box, T_Alpha, 0, 0, 10, 10, nullptr, nullptr, [](void *) {
    ++ticks;
    timer_interval(0.001, [](void *) { ++ticks; });  // re-armed once, from its due time
  }, 0.001);
  {
    Answer a([](Fl_Window *d) {
      ticks_when_shown = ticks;
      click_button(d, "Close");
    });
    message(Text("Wait"));
  }
  // The first callback makes ticks 1 and arms the second, which makes it 2 and arms nothing more.
  // A 2 here means that both ran before the handler looked at the dialog.
  EXPECT_EQ(ticks_when_shown, 2);
  // This test opens no form to own the widget, so it deletes it by hand.
  delete static_cast<Fl_Widget *>(box.object);
}

TEST(Dialogs, MessageShowsFormatCharactersLiterally) {
  // If the text were used as a format, %s and %n would look for arguments and %% would shrink to a
  // single %.
  const std::string text = "100% sûr : %s%n%d%%";
  std::vector<std::string> labels;
  std::string title;
  {
    Answer a([&](Fl_Window *d) {
      for (Fl_Widget *w : widgets_of(d))
        if (dynamic_cast<Fl_Box *>(w) && w->label()) labels.emplace_back(w->label());
      title = d->label() ? d->label() : "";
      dialog_keys(d, "Return");
    });
    message(Text(text));
  }
  EXPECT_NE(std::find(labels.begin(), labels.end(), text), labels.end());
  EXPECT_EQ(title, "Message");
  {
    Answer a([](Fl_Window *d) { dialog_keys(d, "Escape"); });
    // A null text must still give a dialog that opens and can be dismissed. Returning from the
    // call is the whole check.
    message(nullptr);
  }
}

TEST(Dialogs, InputReturnsTheTypedTextAsATemporaryString) {
  std::string preset, label, title;
  bool temporary = false;
  std::string typed;
  {
    Answer a([&](Fl_Window *d) {
      if (Fl_Input *in = find<Fl_Input>(d)) {
        preset = in->value();
        label = in->label() ? in->label() : "";
      }
      // The prompt may be the input's own label or a separate box. A box replaces the label read
      // above only if its text matches exactly, so other boxes do not disturb the result.
      for (Fl_Widget *w : widgets_of(d))
        if (dynamic_cast<Fl_Box *>(w) && w->label() && std::string(w->label()) == "Votre nom %s ?") label = w->label();
      title = d->label() ? d->label() : "";
      // Empties the field first, otherwise the preset could remain in the result beside the typed
      // text.
      dialog_keys(d, "ctrl+a BackSpace");
      type(d, "Marie 42");
      dialog_keys(d, "Return");
    });
    typed = take(message_input(Text("Saisie"), Text("Votre nom %s ?"), Text("défaut")), &temporary);
  }
  EXPECT_EQ(typed, "Marie 42");
  EXPECT_TRUE(temporary);
  EXPECT_EQ(preset, "défaut");
  EXPECT_EQ(label, "Votre nom %s ?");
  EXPECT_EQ(title, "Saisie");

  {  // Cancelled: an empty temporary string.
    Answer a([](Fl_Window *d) { dialog_keys(d, "Escape"); });
    // The preset is not empty here, so the empty result below shows that cancelling does not hand
    // it back.
    typed = take(message_input(Text("Saisie"), Text("Nom"), Text("défaut")), &temporary);
  }
  EXPECT_EQ(typed, "");
  EXPECT_TRUE(temporary);

  {  // Null texts are empty texts; Return keeps the (empty) preset.
    Answer a([](Fl_Window *d) { dialog_keys(d, "Return"); });
    typed = take(message_input(nullptr, nullptr, nullptr), &temporary);
  }
  EXPECT_EQ(typed, "");
  EXPECT_TRUE(temporary);
}

TEST(Dialogs, PasswordHidesWhatIsTyped) {
  int input_type = -1;
  bool temporary = false;
  std::string typed, title;
  {
    Answer a([&](Fl_Window *d) {
      // If no input is found, input_type stays -1 and the comparison with FL_SECRET_INPUT fails.
      if (Fl_Input *in = find<Fl_Input>(d)) input_type = in->input_type();
      title = d->label() ? d->label() : "";
      type(d, "s3cret");
      dialog_keys(d, "Return");
    });
    typed = take(message_password(Text("Accès"), Text("Mot de passe"), Text()), &temporary);
  }
  EXPECT_EQ(typed, "s3cret");
  EXPECT_TRUE(temporary);
  EXPECT_EQ(input_type, FL_SECRET_INPUT);
  EXPECT_EQ(title, "Accès");
}

// FLTK's password field looped for ever over a byte that continues no
// character (0x80 to 0xBF at a character's start).
TEST(Dialogs, PasswordDefaultThatIsNotUtf8IsReadAsCp1252) {
  std::string field, answered;
  {
    Answer a([&](Fl_Window *d) {
      if (Fl_Input *in = find<Fl_Input>(d)) field = in->value();
      dialog_keys(d, "Return");
    });
    answered = take(message_password(Text("t"), Text("word"), Text("a\x80" "b\xbf")), nullptr);
  }
  EXPECT_EQ(field, "a\xe2\x82\xac" "b\xc2\xbf");  // the euro sign and the inverted question mark
  EXPECT_EQ(answered, field);
}

TEST(Dialogs, FileDialogReturnsTheChosenPath) {
  const test::TempDir tmp("osg-dialogs");
  const fs::path dir = tmp.path();
  const std::string file = (dir / "choisi.txt").string();
  // The stream is a temporary, closed at the end of this statement, so the file is complete on
  // disk before the dialog opens.
  std::ofstream(file) << "x";
  std::string title;
  bool temporary = false;
  std::string chosen;
  {
    Answer a([&](Fl_Window *d) {
      title = d->label() ? d->label() : "";
      // Nothing is typed or picked: Return accepts the path the dialog was opened with.
      dialog_keys(d, "Return");
    });
    chosen = take(file_dialog(Text("Choisir un fichier"), Text("*.txt"), Text(file), 0), &temporary);
  }
  EXPECT_EQ(chosen, file);
  EXPECT_TRUE(temporary);
  EXPECT_EQ(title, "Choisir un fichier");
  {
    Answer a([](Fl_Window *d) { dialog_keys(d, "Escape"); });
    chosen = take(file_dialog(Text("Choisir"), nullptr, nullptr, 0), &temporary);
  }
  EXPECT_EQ(chosen, "");
  EXPECT_TRUE(temporary);
}

TEST(Dialogs, ColorChooserStartsFromTheLowBytesAndWritesBack) {
  // Cancelled: the starting bytes come back (300 is 44 modulo 256).
  int r = 300, g = 511, b = 16;
  // Channels run from 0 to 1, so -1 shows up as a failure if no chooser is found.
  double start[3] = {-1, -1, -1};
  std::string title;
  {
    Answer a([&](Fl_Window *d) {
      if (auto *cc = find<Fl_Color_Chooser>(d)) {
        start[0] = cc->r();
        start[1] = cc->g();
        start[2] = cc->b();
      }
      title = d->label() ? d->label() : "";
      dialog_keys(d, "Escape");
    });
    color_chooser_dialog(&r, &g, &b, Text("Couleur"), -1);
  }
  EXPECT_EQ(r, 44);
  EXPECT_EQ(g, 255);
  EXPECT_EQ(b, 16);
  // Bytes map to the chooser's scale by dividing by 255, so 300 becomes 44 and then about 0.173,
  // while 511 becomes 255 and then 1.0.
  EXPECT_NEAR(start[0], 44 / 255.0, 1e-9);
  EXPECT_NEAR(start[1], 1.0, 1e-9);
  EXPECT_NEAR(start[2], 16 / 255.0, 1e-9);
  EXPECT_EQ(title, "Couleur");

  // Chosen: the chooser's colour comes back as bytes.
  {
    Answer a([](Fl_Window *d) {
      // Sets the colour directly in the widget, with no real input. Only the OK click is a real
      // event.
      if (auto *cc = find<Fl_Color_Chooser>(d)) cc->rgb(1.0, 0.5, 0.0);
      click_button(d, "OK");
    });
    color_chooser_dialog(&r, &g, &b, Text("Couleur"), -1);
  }
  EXPECT_EQ(r, 255);
  // 0.5 * 255 is 127.5, which must be rounded up to 128; cutting off the fraction would give 127.
  EXPECT_EQ(g, 128);
  EXPECT_EQ(b, 0);

  {  // Null channels start at 0 and are not written.
    Answer a([](Fl_Window *d) { dialog_keys(d, "Escape"); });
    color_chooser_dialog(nullptr, &g, nullptr, nullptr, 0);
  }
  // g went in as 128 from the previous dialog and comes back unchanged on cancel, even with both
  // other channels null.
  EXPECT_EQ(g, 128);
}

}  // namespace

namespace {

// What the dialogs asked for from a timer answered, and how many showed.
struct DuringMenu {
  std::string input, password, file;
  int choice = -1, red = 300, green = 20, blue = -1;
  int shown = 0;  // dialogs that came on screen (hidden again by a guard)
  bool asked = false;
};
DuringMenu during_menu;

void hide_any_dialog(void *) {
  Fl_Window *dialog = Fl::modal();
  if (dialog && !dynamic_cast<Fl_Menu_Window *>(dialog)) {  // the open menu is modal too
    ++during_menu.shown;
    dialog->hide();
  }
  Fl::repeat_timeout(0.3, hide_any_dialog);
}

std::string taken_text(osg_string *s) {
  const std::string t = test::str(s);
  if (s) free(s->data);
  free(s);
  return t;
}

}  // namespace

// A pop-up menu holds FLTK's grab while the user chooses; a dialog that a
// timer asks for then answers at once as cancelled and never shows.
TEST(Dialogs, AskedWhileAPopUpMenuIsOpenTheyAnswerAsCancelled) {
  during_menu = DuringMenu{};
  osg_handle window{}, bar{}, box{};
  Widget(&window, T_Form, 0, 0, 300, 200, Text("menu"), nullptr, nullptr, 0);
  Widget(&bar, T_Menu, 0, 0, 300, 25, nullptr, nullptr, nullptr, 0);
  menu_item_add(&bar, Text("File/Open"), nullptr, 0, nullptr);
  menu_item_add(&bar, Text("File/Save"), nullptr, 0, nullptr);
  form_end(&window);
  auto *win = static_cast<Fl_Window *>(window.object);
  test::show_and_wait(win);
  Fl::add_timeout(0.3, hide_any_dialog);
  Widget(&box, T_Alpha, 0, 0, 10, 10, nullptr, nullptr, [](void *) {
    during_menu.asked = Fl::grab() != nullptr;
    message(Text("now"));
    during_menu.input = taken_text(message_input(Text("t"), Text("name"), Text("default")));
    during_menu.password = taken_text(message_password(Text("t"), Text("word"), Text("default")));
    during_menu.choice = message_choice(Text("t"), Text("sure?"), Text("a"), Text("b"), Text("c"));
    during_menu.file = taken_text(file_dialog(Text("file"), Text("*"), Text("a.txt"), 0));
    color_chooser_dialog(&during_menu.red, &during_menu.green, &during_menu.blue, Text("colour"), -1);
    test::press_keys("Escape");  // the menu closes
  }, 0.5);
  test::click(win, 15, 10);  // the menu opens: FLTK's loop runs inside it until Escape
  ASSERT_TRUE(test::pump_until([] { return during_menu.choice != -1 && !Fl::grab(); }, 10.0));
  Fl::remove_timeout(hide_any_dialog);
  EXPECT_TRUE(during_menu.asked);  // the timer ran while the menu was open
  EXPECT_EQ(during_menu.shown, 0);
  EXPECT_EQ(during_menu.input, "");
  EXPECT_EQ(during_menu.password, "");
  EXPECT_EQ(during_menu.choice, 2);
  EXPECT_EQ(during_menu.file, "");
  EXPECT_EQ(during_menu.red, 300 & 0xff);  // the start colour, as bytes
  EXPECT_EQ(during_menu.green, 20);
  EXPECT_EQ(during_menu.blue, 255);
  widget_delete(&box);
  widget_delete(&window);
}

// FLTK shows its message dialog's default title without a copy and frees
// it when a new default is set; it shows one message dialog at a time.
TEST(Dialogs, AskedWhileAMessageDialogIsOpenTheyLeaveItsTitle) {
  static int inner_choice;
  static std::string outer_title;
  inner_choice = -1;
  outer_title.clear();
  osg_handle box{};
  Widget(&box, T_Alpha, 0, 0, 10, 10, nullptr, nullptr, [](void *) {
    Fl_Window *outer = Fl::modal();
    inner_choice = message_choice(Text("Inner"), Text("sure?"), Text("a"), Text("b"), Text("c"));
    if (!outer) return;
    outer_title = outer->label() ? outer->label() : "";
    outer->hide();
  }, 0.5);
  taken_text(message_input(Text("Outer"), Text("name"), Text("x")));
  EXPECT_EQ(inner_choice, 2);  // answered at once, as cancelled
  EXPECT_EQ(outer_title, "Outer");
  // The inner title is the default of later FLTK dialogs.
  std::string later;
  {
    Answer a([&later](Fl_Window *d) {
      later = d->label() ? d->label() : "";
      d->hide();
    });
    fl_alert("%s", "later");
  }
  EXPECT_EQ(later, "Inner");
  widget_delete(&box);
}
