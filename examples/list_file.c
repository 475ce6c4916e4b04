/* A list filled from a text file, edited in the window, and saved back when the window closes.
   Usage: list_file [--close-after SECONDS] [FILE]    (FILE defaults to /tmp/ostrelgui-list.txt)
   The file holds one item per line; it is written with CR LF line ends. A missing file starts
   the list with a few items. The program exits with 1 when the file cannot be written.
   Build alone: cc list_file.c $(pkg-config --cflags --libs ostrelgui) */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ostrelgui.h"

static osg_handle window, list, field, add_button, delete_button, sort_button, status;

static void show_count(void) {
  char line[64];
  snprintf(line, sizeof line, "%d items", list_item_count(&list));
  osg_string s = osg_text(line);
  text(&status, &s);
}

/* Selecting a line copies its text into the field. */
static void on_select(void *widget, void *data) {
  (void)widget, (void)data;
  int index = list_item_index(&list); /* 0 when nothing is selected */
  if (index > 0) text(&field, __list_item_read__(&list, index));
}

/* One callback for the three buttons: the widget tells which one was pressed. */
static void on_button(void *widget, void *data) {
  (void)data;
  if (widget == add_button.object) {
    /* The result record belongs to the library; list_item_add copies it (empty text: no item). */
    list_item_add(&list, __get_text__(&field));
  } else if (widget == delete_button.object) {
    int index = list_item_index(&list);
    if (index > 0) list_item_delete(&list, index);
  } else if (widget == sort_button.object) {
    list_sort_ascending(&list);
  }
  show_count();
}

static void on_close_timer(void *data) {
  (void)data;
  hide(&window);
}

int main(int argc, char **argv) {
  double close_after = 0.0;
  const char *path = "/tmp/ostrelgui-list.txt";
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--close-after") == 0 && i + 1 < argc)
      close_after = atof(argv[++i]);
    else
      path = argv[i];
  }
  osg_string title = osg_text("List file"), none = osg_text(""), file = osg_text(path);
  osg_string items = osg_text("Items"), add = osg_text("Add"), del = osg_text("Delete"), sort = osg_text("Sort");

  Widget(&window, T_Form, 100, 100, 330, 300, &title, NULL, close_after > 0 ? on_close_timer : NULL, close_after);
  Widget(&list, T_List, 10, 25, 200, 200, &items, on_select, NULL, 0.0);
  Widget(&add_button, T_Button, 220, 25, 100, 28, &add, on_button, NULL, 0.0);
  Widget(&delete_button, T_Button, 220, 60, 100, 28, &del, on_button, NULL, 0.0);
  Widget(&sort_button, T_Button, 220, 95, 100, 28, &sort, on_button, NULL, 0.0);
  Widget(&field, T_Edit, 10, 235, 200, 25, &none, NULL, NULL, 0.0);
  Widget(&status, T_Edit_Output, 10, 265, 200, 25, &none, NULL, NULL, 0.0);
  form_end(&window);

  /* -1: loaded; 0: the file could not be read and the list is untouched. */
  if (!list_file_load(&list, &file)) {
    static const char *const kStart[] = {"Apple", "Pear", "Quince", "Fig"};
    for (size_t i = 0; i < sizeof kStart / sizeof kStart[0]; ++i) {
      osg_string s = osg_text(kStart[i]);
      list_item_add(&list, &s);
    }
  }
  show_count();

  start(&window); /* returns when the window is closed; the widgets still exist */
  if (!list_file_save(&list, &file)) {
    fprintf(stderr, "list_file: cannot write %s\n", path);
    return 1;
  }
  printf("list_file: %d items saved to %s\n", list_item_count(&list), path);
  return 0;
}
