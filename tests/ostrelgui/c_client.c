/* A C99 client: includes the header, creates a window and a button, closes it from a timer. */
#include <stdio.h>

#include "ostrelgui.h"

static osg_handle window, button;
static int pressed;

static void on_press(void *widget, void *data) {
  (void)data;
  pressed = (widget == button.object);
}

static void close_window(void *data) {
  (void)data;
  on_press(button.object, NULL);
  form_end(&window);
  hide(&window);
}

int main(void) {
  osg_string caption = osg_text("C client"), text = osg_text("Press");

  Widget(&window, T_Form, 50, 50, 200, 100, &caption, NULL, close_window, 0.2);
  Widget(&button, T_Button, 10, 10, 100, 30, &text, on_press, NULL, 0.0);
  if (!widget_exists(&window) || !widget_exists(&button) || button.type != T_Button) {
    fprintf(stderr, "creation failed\n");
    return 1;
  }
  start(&window);
  if (!pressed) {
    fprintf(stderr, "callback not reached\n");
    return 1;
  }
  puts("c_client: ok");
  return 0;
}
