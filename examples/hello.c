/* A window with a field and a button; the button's callback writes a greeting into the field.
   Build alone: cc hello.c $(pkg-config --cflags --libs ostrelgui)
   Run with --close-after SECONDS to end by itself (as the tests do). */
#include <stdlib.h>
#include <string.h>

#include "ostrelgui.h"

static osg_handle window, field, button;

static void on_greet(void *widget, void *data) {
  (void)data;
  if (widget != button.object) return;
  osg_string hello = osg_text("Hello from ostrelgui");
  text(&field, &hello);
}

static void on_close_timer(void *data) {
  (void)data;
  hide(&window);
}

int main(int argc, char **argv) {
  double close_after = (argc == 3 && strcmp(argv[1], "--close-after") == 0) ? atof(argv[2]) : 0.0;
  osg_string title = osg_text("Hello"), go = osg_text("Greet"), none = osg_text("");

  Widget(&window, T_Form, 100, 100, 320, 110, &title, NULL, close_after > 0 ? on_close_timer : NULL, close_after);
  Widget(&field, T_Edit_Output, 10, 10, 300, 25, &none, NULL, NULL, 0.0);
  Widget(&button, T_Button, 10, 50, 100, 30, &go, on_greet, NULL, 0.0);
  form_end(&window);
  start(&window); /* returns when the window is closed */
  return 0;
}
