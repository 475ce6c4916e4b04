/* Saves what a window shows as a PNG file, then reads the file back to check it.
   Usage: save_png [--close-after SECONDS] [FILE.png]   (FILE defaults to /tmp/ostrelgui-window.png)
   The picture is taken 0.2 s after start, once the window is on the screen; the program exits
   with 1 when the file cannot be written or read back. The extension chooses the format:
   ".png" or ".bmp".
   Build alone: cc save_png.c $(pkg-config --cflags --libs ostrelgui) */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ostrelgui.h"

static osg_handle window, heading, slider, progress, check, status;
static const char *path = "/tmp/ostrelgui-window.png";
static int saved; /* 1 once the file was written and read back */

/* The one-shot timer of the heading: take the picture. */
static void on_save_timer(void *data) {
  (void)data;
  osg_string file = osg_text(path);
  flush(); /* anything still to be painted is painted first */
  widget_save_img(&window, &file);
  int w = 0, h = 0, depth = 0; /* left untouched when the file does not load */
  get_img_size(&file, &w, &h, &depth);
  char line[160];
  saved = w > 0 && h > 0;
  if (saved)
    snprintf(line, sizeof line, "saved %d x %d to %s", w, h, path);
  else
    snprintf(line, sizeof line, "could not save %s", path);
  osg_string s = osg_text(line);
  text(&status, &s);
  puts(line);
}

static void on_slider(void *widget, void *data) {
  (void)widget, (void)data;
  position(&progress, get_position(&slider));
}

static void on_close_timer(void *data) {
  (void)data;
  hide(&window);
}

int main(int argc, char **argv) {
  double close_after = 0.0;
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--close-after") == 0 && i + 1 < argc)
      close_after = atof(argv[++i]);
    else
      path = argv[i];
  }
  osg_string title = osg_text("Save as PNG"), none = osg_text(""), hello = osg_text("This window saves itself");
  osg_string level = osg_text("Level"), sure = osg_text("Checked");

  Widget(&window, T_Form, 100, 100, 360, 200, &title, NULL, close_after > 0 ? on_close_timer : NULL, close_after);
  Widget(&heading, T_Alpha, 10, 10, 340, 30, &hello, NULL, on_save_timer, 0.2);
  font_caption(&heading, OSG_FONT_HELVETICA_BOLD, 18);
  color_caption_rgb(&heading, 0, 70, 160);
  Widget(&slider, T_Track_Val, 70, 55, 280, 25, &level, on_slider, NULL, 0.0);
  caption_align(&slider, OSG_ALIGN_LEFT);
  position(&slider, 65);
  Widget(&progress, T_Progress_Bar, 70, 90, 280, 25, &none, NULL, NULL, 0.0);
  position_range(&progress, 0, 100, 1);
  position(&progress, 65);
  color_selection_rgb(&progress, 60, 160, 60);
  Widget(&check, T_Check, 70, 125, 120, 25, &sure, NULL, NULL, 0.0);
  mark_on(&check);
  Widget(&status, T_Edit_Output, 10, 160, 340, 28, &none, NULL, NULL, 0.0);
  form_end(&window);

  remove(path); /* so that an old file cannot pass for a new one */
  start(&window);
  return saved ? 0 : 1;
}
