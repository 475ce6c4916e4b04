/* A tree whose leaves carry an icon, with a slider living inside one of its items.
   The icon is a small PPM picture the program writes itself at start (/tmp/ostrelgui-leaf.ppm);
   when it cannot be written the items simply have no icon.
   Usage: tree [--close-after SECONDS]
   Build alone: cc tree.c $(pkg-config --cflags --libs ostrelgui) */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ostrelgui.h"

static const char kIconPath[] = "/tmp/ostrelgui-leaf.ppm";
static osg_handle window, tree, ripeness, status;

/* A 16 x 16 green disc with a darker rim on white, as a binary PPM. */
static int write_icon(const char *path) {
  FILE *f = fopen(path, "wb");
  if (!f) return 0;
  fprintf(f, "P6\n16 16\n255\n");
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      int d = (2 * x - 15) * (2 * x - 15) + (2 * y - 15) * (2 * y - 15); /* 4 x distance squared */
      unsigned char rgb[3] = {255, 255, 255};
      if (d < 150) rgb[0] = 60, rgb[1] = 170, rgb[2] = 60;
      else if (d < 225) rgb[0] = 20, rgb[1] = 90, rgb[2] = 20;
      fwrite(rgb, 1, 3, f);
    }
  return fclose(f) == 0;
}

/* The tree's callback: say which item was selected, opened or closed. */
static void on_tree(void *widget, void *data) {
  (void)widget, (void)data;
  static const char *const kReasons[] = {"-", "selected", "deselected", "opened", "closed"};
  int reason = tree_reason(&tree), number = tree_item_index(&tree);
  const osg_string *label = number > 0 ? __tree_item_read__(&tree, number) : NULL;
  char line[128];
  int known = reason >= OSG_TREE_REASON_NONE && reason <= OSG_TREE_REASON_CLOSED;
  snprintf(line, sizeof line, "%s: %s", known ? kReasons[reason] : "?", label && label->data ? label->data : "");
  osg_string s = osg_text(line);
  text(&status, &s);
}

static void on_ripeness(void *widget, void *data) {
  (void)widget, (void)data;
  char line[64];
  snprintf(line, sizeof line, "ripeness %.0f %%", get_position(&ripeness));
  osg_string s = osg_text(line);
  text(&status, &s);
}

static void on_close_timer(void *data) {
  (void)data;
  hide(&window);
}

int main(int argc, char **argv) {
  double close_after = (argc == 3 && strcmp(argv[1], "--close-after") == 0) ? atof(argv[2]) : 0.0;
  osg_string title = osg_text("Tree"), none = osg_text("");
  osg_string icon = osg_text(write_icon(kIconPath) ? kIconPath : ""), no_icon = osg_text("");
  static const char *const kLeaves[] = {"Fruits/Apple", "Fruits/Pear", "Fruits/Stone fruits/Plum",
                                        "Fruits/Stone fruits/Cherry", "Vegetables/Leek", "Vegetables/Carrot"};
  const osg_handle no_widget = {NULL, 0, 0};

  Widget(&window, T_Form, 100, 100, 320, 330, &title, NULL, close_after > 0 ? on_close_timer : NULL, close_after);
  Widget(&tree, T_TreeView, 10, 10, 300, 270, &none, on_tree, NULL, 0.0);
  /* The slider is made in the window, then moved into its tree item by tree_item_add. */
  Widget(&ripeness, T_Track_Val, 0, 0, 120, 22, &none, on_ripeness, NULL, 0.0);
  position(&ripeness, 70);
  Widget(&status, T_Edit_Output, 10, 290, 300, 25, &none, NULL, NULL, 0.0);
  form_end(&window);

  for (size_t i = 0; i < sizeof kLeaves / sizeof kLeaves[0]; ++i) {
    osg_string path = osg_text(kLeaves[i]);
    tree_item_add(&tree, &path, &no_widget, &icon);
  }
  osg_string with_widget = osg_text("Fruits/Apple/Ripeness");
  tree_item_add(&tree, &with_widget, &ripeness, &no_icon);
  tree_widget_margin(&tree, 12);
  tree_connector_style(&tree, OSG_TREE_CONNECTOR_DOTTED, 1);
  osg_string vegetables = osg_text("Vegetables");
  tree_close(&tree, &vegetables);
  tree_select_mode(&tree, OSG_TREE_SELECT_SINGLE);

  start(&window);
  return 0;
}
