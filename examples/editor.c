/* An editor that colours its text as you type. The text buffer's modify callback runs
   gen_style over the whole text and puts the resulting letters into a second buffer, the
   style buffer, whose letters pick the colour and font of each byte from the style table.
   Usage: editor [--close-after SECONDS]
   Build alone: cc editor.c $(pkg-config --cflags --libs ostrelgui) */
#include <stdlib.h>
#include <string.h>

#include "ostrelgui.h"

enum { kSize = 14 }; /* pixels */

static osg_handle window, editor, buffer, styles;
static osg_string letters; /* filled by gen_style: ours, allocated on the C heap */

static const char kSample[] =
    "' Sum of the first squares. Type anywhere: the colours follow.\n"
    "#include \"maths.inc\"\n"
    "dim total as integer\n"
    "for i = 1 to 10\n"
    "  total = total + i * i   ' &hFF and 2.5 are numbers too\n"
    "next\n"
    "print \"total: \"; total\n";

/* Called by the text buffer after every change; restyles the whole text. */
static void on_modify(int pos, int inserted, int deleted, int restyled, const char *deleted_text, void *data) {
  (void)pos, (void)restyled, (void)deleted_text, (void)data;
  if (inserted == 0 && deleted == 0) return; /* only the selection moved */
  osg_string keywords = osg_text(" dim as integer for to next if then else end print while wend function return ");
  gen_style(__get_text__(&buffer), &keywords, &letters); /* one letter per byte of the text */
  text(&styles, &letters);
  editor_redisplay_range(&editor, 0, buffer_length(&buffer));
}

static void style(const char *letter, unsigned int color, int font) {
  osg_string name = osg_text(letter);
  add_style(&name, color, font, kSize);
}

static void on_close_timer(void *data) {
  (void)data;
  hide(&window);
}

int main(int argc, char **argv) {
  double close_after = (argc == 3 && strcmp(argv[1], "--close-after") == 0) ? atof(argv[2]) : 0.0;
  osg_string title = osg_text("Editor"), none = osg_text(""), sample = osg_text(kSample);

  /* The look of each letter that gen_style produces. */
  style("A", fl_rgb(0, 0, 0), OSG_FONT_COURIER);            /* plain text */
  style("C", fl_rgb(120, 120, 120), OSG_FONT_COURIER_ITALIC); /* comment */
  style("M", fl_rgb(0, 0, 190), OSG_FONT_COURIER_BOLD);      /* keyword */
  style("N", fl_rgb(170, 60, 0), OSG_FONT_COURIER);         /* number */
  style("P", fl_rgb(150, 0, 150), OSG_FONT_COURIER_BOLD);    /* directive */
  style("S", fl_rgb(30, 30, 30), OSG_FONT_COURIER);         /* other word */
  style("T", fl_rgb(0, 120, 0), OSG_FONT_COURIER);          /* string */

  Widget(&window, T_Form, 100, 100, 560, 300, &title, NULL, close_after > 0 ? on_close_timer : NULL, close_after);
  Widget(&editor, T_Text_Editor, 0, 0, 560, 300, &none, NULL, NULL, 0.0);
  form_end(&window);
  set_resizable(&window, &editor);

  Buffer(&buffer, on_modify);
  Buffer(&styles, NULL);
  editor_set_buffer(&editor, &buffer);
  editor_set_stylebuffer(&editor, &styles);
  font_text(&editor, OSG_FONT_COURIER, kSize);
  editor_numlines(&editor, 36, OSG_FONT_COURIER, 12);
  color_numlines_rgb(&editor, 90, 90, 90, 230, 230, 230);
  text(&buffer, &sample); /* the modify callback styles it */

  start(&window);
  free(letters.data);
  return 0;
}
