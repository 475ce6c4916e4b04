/* The standard dialogs, one button each, and the monospaced fonts in a list.
   Each dialog is modal: it waits for a person to answer, so none opens by itself. With
   --close-after the window comes up, lists the fonts and closes after the delay without
   opening a dialog (that is how the tests run it).
   Usage: dialogs [--close-after SECONDS]
   Build alone: cc dialogs.c $(pkg-config --cflags --libs ostrelgui) */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ostrelgui.h"

enum { kButtons = 6 };
static osg_handle window, buttons[kButtons], answer, swatch, fonts;
static osg_array button_column;
static int red = 40, green = 120, blue = 200;

/* message_input, message_password and file_dialog hand over a new string: show it, free it. */
static void show_and_free(osg_string *s) {
  text(&answer, s);
  free(s->data);
  free(s);
}

static void on_button(void *widget, void *data) {
  (void)data;
  osg_string title = osg_text("Dialogs"), empty = osg_text("");
  if (widget == buttons[0].object) {
    osg_string s = osg_text("Hello: 100% of this text is shown as written.");
    message(&s);
  } else if (widget == buttons[1].object) {
    osg_string label = osg_text("Your name?"), guess = osg_text("Ada");
    show_and_free(message_input(&title, &label, &guess));
  } else if (widget == buttons[2].object) {
    osg_string label = osg_text("Password?");
    show_and_free(message_password(&title, &label, &empty));
  } else if (widget == buttons[3].object) {
    osg_string question = osg_text("Save the changes?"), yes = osg_text("Save"), no = osg_text("Discard"),
               back = osg_text("Cancel");
    static const char *const kAnswers[] = {"Save", "Discard", "Cancel"};
    osg_string s = osg_text(kAnswers[message_choice(&title, &question, &yes, &no, &back)]);
    text(&answer, &s);
  } else if (widget == buttons[4].object) {
    osg_string prompt = osg_text("Open a file"), pattern = osg_text("*");
    show_and_free(file_dialog(&prompt, &pattern, &empty, 0));
  } else if (widget == buttons[5].object) {
    osg_string prompt = osg_text("Pick a colour");
    color_chooser_dialog(&red, &green, &blue, &prompt, -1); /* unchanged when cancelled */
    color_rgb(&swatch, red, green, blue);
    widget_redraw(&swatch);
  }
}

/* font_list_monospace fills two array records of ours with storage from the C heap. */
static void list_fonts(void) {
  osg_array numbers, names;
  memset(&numbers, 0, sizeof numbers); /* zeroed records: nothing to release yet */
  memset(&names, 0, sizeof names);
  int count = font_list_monospace(&numbers, &names);
  osg_string *name = names.data;
  for (int i = 0; i < count; ++i) list_item_add(&fonts, &name[i]);
  for (int i = 0; i < count; ++i) free(name[i].data);
  free(names.storage);
  free(numbers.storage);
}

static void on_close_timer(void *data) {
  (void)data;
  hide(&window);
}

int main(int argc, char **argv) {
  double close_after = (argc == 3 && strcmp(argv[1], "--close-after") == 0) ? atof(argv[2]) : 0.0;
  osg_string title = osg_text("Dialogs"), none = osg_text(""), mono = osg_text("Monospaced fonts");
  static const char *const kLabels[kButtons] = {"Message", "Question", "Password", "Choice", "Open file", "Colour"};

  button_column.data = buttons;
  button_column.storage = buttons;
  button_column.size = sizeof buttons;
  button_column.element_size = sizeof(osg_handle);
  button_column.dimensions = 1;
  button_column.dim[0].count = kButtons, button_column.dim[0].lower = 0, button_column.dim[0].upper = kButtons - 1;

  Widget(&window, T_Form, 100, 100, 400, 260, &title, NULL, close_after > 0 ? on_close_timer : NULL, close_after);
  ColWidget(&button_column, T_Button, 10, 10, 110, 28, 6, on_button, NULL, 0.0);
  for (int i = 0; i < kButtons; ++i) {
    osg_string label = osg_text(kLabels[i]);
    caption(&buttons[i], &label);
  }
  Widget(&swatch, T_Alpha, 130, 178, 28, 28, &none, NULL, NULL, 0.0);
  set_box_type(&swatch, OSG_BOX_BORDER_BOX);
  color_rgb(&swatch, red, green, blue);
  Widget(&fonts, T_List_Display, 170, 25, 220, 180, &mono, NULL, NULL, 0.0);
  Widget(&answer, T_Edit_Output, 10, 220, 380, 28, &none, NULL, NULL, 0.0);
  form_end(&window);
  list_fonts();

  start(&window);
  return 0;
}
