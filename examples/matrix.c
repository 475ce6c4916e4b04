/* A keypad: a 4 x 3 matrix of buttons made with one MatWidget call, sharing one callback.
   Build alone: cc matrix.c $(pkg-config --cflags --libs ostrelgui) */
#include <stdlib.h>
#include <string.h>

#include "ostrelgui.h"

enum { kRows = 4, kCols = 3 };

static osg_handle window, display;
static osg_handle keys[kRows][kCols];
static osg_array keypad;
static const char *kLabels[kRows][kCols] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {"0", ".", "C"}};
static char typed[64];

/* One callback for every key: the pressed key is the one whose object is the widget. */
static void on_key(void *widget, void *data) {
  (void)data;
  for (int i = 0; i < kRows; ++i)
    for (int j = 0; j < kCols; ++j) {
      if (keys[i][j].object != widget) continue;
      size_t n = strlen(typed);
      if (kLabels[i][j][0] == 'C')
        typed[0] = '\0';
      else if (n + 1 < sizeof typed)
        strcat(typed, kLabels[i][j]);
      osg_string s = osg_text(typed);
      text(&display, &s);
    }
}

static void on_close_timer(void *data) {
  (void)data;
  hide(&window);
}

int main(int argc, char **argv) {
  double close_after = (argc == 3 && strcmp(argv[1], "--close-after") == 0) ? atof(argv[2]) : 0.0;
  osg_string title = osg_text("Keypad"), none = osg_text("");

  /* The array record of a zero-based 4 x 3 matrix of handles. */
  keypad.data = keys;
  keypad.storage = keys;
  keypad.size = sizeof keys;
  keypad.element_size = sizeof(osg_handle);
  keypad.dimensions = 2;
  keypad.dim[0].count = kRows, keypad.dim[0].lower = 0, keypad.dim[0].upper = kRows - 1;
  keypad.dim[1].count = kCols, keypad.dim[1].lower = 0, keypad.dim[1].upper = kCols - 1;

  Widget(&window, T_Form, 100, 100, 190, 210, &title, NULL, close_after > 0 ? on_close_timer : NULL, close_after);
  Widget(&display, T_Edit_Output, 10, 10, 170, 25, &none, NULL, NULL, 0.0);
  MatWidget(&keypad, T_Button, 10, 45, 50, 35, 10, 5, on_key, NULL, 0.0);
  for (int i = 0; i < kRows; ++i)
    for (int j = 0; j < kCols; ++j) {
      osg_string label = osg_text(kLabels[i][j]);
      caption(&keys[i][j], &label);
    }
  form_end(&window);
  start(&window);
  return 0;
}
