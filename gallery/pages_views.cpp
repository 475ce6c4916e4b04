// Pages of the larger views: tree, text editor, help viewer, and the dialogs
// with the font catalogue.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "gallery.h"

namespace gallery {

// ---- Tree ----------------------------------------------------------------------

namespace {
// These handles are shared by build_tree, which fills them, and by the callbacks that run later,
// so they live at file scope. The callbacks recognise a button by comparing its object pointer
// with the widget they are given.
osg_handle tree, tree_status, tree_add, tree_delete, volume, enabled, owner, apply;
// Numbers the notes added by the button. It goes up before use, so the first is "New note 1.txt",
// and deleting an item does not lower it, so a number is not used twice.
int added = 0;

// Rebuilds the whole status text from the current state of the widgets, keeping nothing between
// calls. It can therefore be called after a change of whatever kind, once tree_status has been
// made.
void show_tree_state() {
  static const char *const kReasons[] = {"none", "selected", "deselected", "opened", "closed"};
  const int reason = tree_reason(&tree), number = tree_item_index(&tree);
  std::string s = std::to_string(tree_item_count(&tree)) + " items\nselected: ";
  // Item numbers start at 1; with 0 or less nothing is selected, and the item's text is not asked
  // for.
  s += number > 0 ? std::to_string(number) + " (" + read(__tree_item_read__(&tree, number)) + ")" : "none";
  s += "\nlast reason: ";
  // The reason is an index into kReasons only from 0 to 4; the test keeps other values from
  // reading past the table.
  s += reason >= 0 && reason <= 4 ? kReasons[reason] : "other";
  s += "\nvolume: " + std::to_string(static_cast<int>(get_position(&volume)));
  s += checked(&enabled) ? ", enabled" : ", disabled";
  s += "\nowner: " + read(__get_text__(&owner));
  text(&tree_status, Text(s));
}

// One callback serves the tree, the widgets inside its items and the two buttons. Only the buttons
// change the tree; for other senders, such as the volume slider, it just refreshes the status,
// which happens in every case.
void on_tree(void *widget, void *) {
  if (widget == tree_add.object) {
    const osg_handle none{};
    tree_item_add(&tree, Text("Documents/New note " + std::to_string(++added) + ".txt"), &none, Text(""));
    widget_redraw(&tree);
  } else if (widget == tree_delete.object && tree_item_index(&tree) > 0) {
    // The branch is entered only with an item selected, so Delete without a selection falls
    // through to the status. Later items move down by one number after a deletion, so the index is
    // read afresh and not stored.
    tree_item_delete(&tree, tree_item_index(&tree));
    widget_redraw(&tree);
  }
  show_tree_state();
}
}  // namespace

void build_tree(const Area &a) {
  tree = make(T_TreeView, a.x, a.y, 420, a.h, "", on_tree);
  // The widgets are made here and move into their items.
  volume = make(T_Track_Val, 0, 0, 160, 22, "", on_tree);
  position(&volume, 35);
  enabled = make(T_Check, 0, 0, 100, 22, "on", on_tree);
  mark_on(&enabled);
  owner = make(T_Edit, 0, 0, 160, 24, "", on_tree);
  text(&owner, Text("Ada"));
  apply = make(T_Button, 0, 0, 100, 24, "Apply", on_tree);

  const osg_handle none{};
  // Branches first, with the folder icon; leaves then find their parents.
  for (const char *branch : {"Documents", "Documents/Letters", "Documents/Reports", "Pictures", "Pictures/Holidays"})
    tree_item_add(&tree, Text(branch), &none, Text(icon_path()));
  // Each leaf passes an empty handle and an empty icon path: it is plain text, without a widget or
  // a picture.
  for (const char *leaf : {"Documents/Letters/To the bank.txt", "Documents/Letters/To a friend.txt",
                           "Documents/Reports/2023.pdf", "Documents/Reports/2024.pdf", "Pictures/Holidays/Beach.png",
                           "Pictures/Holidays/Mountain.png", "Pictures/Cat.jpg"})
    tree_item_add(&tree, Text(leaf), &none, Text(""));
  // The last argument pairs each path with a widget made above, so the four widgets must exist
  // before these calls. Settings is not in the branch list, so no icon is given for it.
  tree_item_add(&tree, Text("Settings/Volume"), &volume, Text(""));
  tree_item_add(&tree, Text("Settings/Enabled"), &enabled, Text(""));
  tree_item_add(&tree, Text("Settings/Owner"), &owner, Text(""));
  tree_item_add(&tree, Text("Settings/Save"), &apply, Text(""));
  tree_widget_margin(&tree, 12);
  tree_item_spacing(&tree, 2);
  tree_connector_style(&tree, OSG_TREE_CONNECTOR_SOLID, 1);
  color_connector_rgb(&tree, 90, 120, 180);
  font_text(&tree, OSG_FONT_HELVETICA, 15);
  tree_select_mode(&tree, OSG_TREE_SELECT_SINGLE);
  tree_close(&tree, Text("Pictures/Holidays"));
  // The count runs Documents 1, Letters 2, its two files 3 and 4, Reports 5, 2023.pdf 6, 2024.pdf
  // 7. Adding or removing an item ahead of it means changing this number.
  tree_item_select(&tree, 7);  // Documents/Reports/2024.pdf, in depth-first order

  tree_add = make(T_Button, a.x + 440, a.y, 150, 30, "Add an item", on_tree);
  tree_delete = make(T_Button, a.x + 600, a.y, 150, 30, "Delete selected", on_tree);
  tree_status = make(T_Edit_Output_Multi, a.x + 440, a.y + 45, a.w - 440, 130);
  osg_handle note = make(T_Alpha, a.x + 440, a.y + 190, a.w - 440, 160,
                         "Items are made by path and addressed by their number in depth-first "
                         "order (closed branches count). An item may hold a widget, shown after "
                         "its label, and an icon read from an image file.");
  set_box_type(&note, OSG_BOX_BORDER_BOX);
  color_rgb(&note, 255, 250, 225);
  caption_align(&note, OSG_ALIGN_INSIDE | OSG_ALIGN_WRAP | OSG_ALIGN_TOP | OSG_ALIGN_LEFT);
  // Comes last because it reads the tree and the Settings widgets and writes to tree_status.
  show_tree_state();
}

// ---- Text editor and buffer ----------------------------------------------------

namespace {
// The editor and the viewer show the same source buffer and take their colours from the same
// styles buffer, so an edit in one appears in both.
osg_handle editor, viewer, source, styles, find_field, find_button, cut_button, copy_button, paste_button,
    editor_status;
osg_string letters;  // gen_style's answer (text form 2): ours, kept for the run

const char kSource[] =
    "' A small program, coloured by gen_style as you type.\n"
    "#include \"maths.inc\"\n"
    "\n"
    "function square(x as integer) as integer\n"
    "  return x * x\n"
    "end function\n"
    "\n"
    "dim total as integer\n"
    "for i = 1 to 10\n"
    "  total = total + square(i)   ' &hFF, &b101 and 2.5 are numbers\n"
    "next\n"
    "print \"total: \"; total\n"
    "while total > 0\n"
    "  total = total \\ 2\n"
    "wend\n";

// Modify callback of source. It styles the whole text again instead of the changed part, because
// one character, such as an opening quote, can alter the colour of what follows. FLTK matches
// style letters to text by position, so the two buffers must stay in step.
void restyle(int, int inserted, int deleted, int, const char *, void *) {
  // FLTK also reports changes of selection here, with nothing inserted or deleted. The text is the
  // same then, as after buffer_select in on_editor, and the work is skipped.
  if (inserted == 0 && deleted == 0) return;
  gen_style(__get_text__(&source), Text(" as dim end for function integer next print return to while wend "),
            &letters);
  text(&styles, &letters);
  // The views watch the text buffer and not the style buffer, so new letters alone would not
  // repaint them; both are told to redraw from 0 to the end.
  editor_redisplay_range(&editor, 0, buffer_length(&source));
  editor_redisplay_range(&viewer, 0, buffer_length(&source));
}

// Handles the four buttons. Find fills s with its own report; the others leave it empty and get
// the general status at the end. Cut and Paste change source, so restyle runs before that status
// is read.
void on_editor(void *widget, void *) {
  std::string s;
  if (widget == find_button.object) {
    int found = 0;
    const int from = editor_get_insert_pos(&editor);
    // Searches from the cursor to the end, then once more from 0, so the search wraps round. "not
    // found" means that both passes failed.
    if (buffer_search_forward(&source, from, __get_text__(&find_field), &found, 0) ||
        buffer_search_forward(&source, 0, __get_text__(&find_field), &found, 0)) {
      // Positions count bytes, as size() does. The first "total" of the sample starts at 150,
      // giving the range 150 to 155. Leaving the cursor at the end makes the next Find move on to
      // the following match.
      const int end = found + static_cast<int>(read(__get_text__(&find_field)).size());
      buffer_select(&source, found, end);
      editor_set_insert_pos(&editor, end);
      editor_show_insert_pos(&editor);
      s = "found at " + std::to_string(found) + " in the line \"" +
          read(__buffer_text_range__(&source, buffer_line_start(&source, found), buffer_line_end(&source, found))) +
          "\"";
    } else {
      s = "not found";
    }
  } else if (widget == cut_button.object) {
    editor_cut(&editor);
  } else if (widget == copy_button.object) {
    editor_copy(&editor);
  } else if (widget == paste_button.object) {
    editor_paste(&editor);
  }
  if (s.empty()) s = std::to_string(buffer_length(&source)) + " bytes, cursor at " +
                     std::to_string(editor_get_insert_pos(&editor));
  text(&editor_status, Text(s));
}

// Ties one style letter to a colour and a font. The size is 14 for all of them, so the Courier
// faces keep their columns aligned.
void style(const char *letter, int r, int g, int b, int font) { add_style(Text(letter), fl_rgb(r, g, b), font, 14); }
}  // namespace

void build_editor(const Area &a) {
  style("A", 0, 0, 0, OSG_FONT_COURIER);
  style("C", 120, 120, 120, OSG_FONT_COURIER_ITALIC);
  style("M", 0, 0, 190, OSG_FONT_COURIER_BOLD);
  style("N", 170, 60, 0, OSG_FONT_COURIER);
  style("P", 150, 0, 150, OSG_FONT_COURIER_BOLD);
  style("S", 30, 30, 30, OSG_FONT_COURIER);
  style("T", 0, 120, 0, OSG_FONT_COURIER);

  // The view starts 20 below the top of the area to leave room for its caption, which is aligned
  // above it.
  editor = make(T_Text_Editor, a.x, a.y + 20, 480, a.h - 20, "Editor (40), line numbers drawn by the library");
  caption_align(&editor, OSG_ALIGN_TOP | OSG_ALIGN_LEFT);
  viewer = make(T_Text_Display, a.x + 495, a.y + 20, a.w - 495, 250, "Display (41), same buffer, wrapped");
  caption_align(&viewer, OSG_ALIGN_TOP | OSG_ALIGN_LEFT);
  Buffer(&source, restyle);
  // No callback here: restyle writes into this buffer, and its own writing must not call it again.
  Buffer(&styles, nullptr);
  for (osg_handle *view : {&editor, &viewer}) {
    editor_set_buffer(view, &source);
    editor_set_stylebuffer(view, &styles);
  }
  editor_numlines(&editor, 36, OSG_FONT_COURIER, 12);
  color_numlines_rgb(&editor, 80, 80, 120, 225, 228, 240);
  color_cursor_fl(&editor, OSG_COLOR_RED);
  editor_wrap(&viewer, 1);
  // Must follow the loop that attaches the buffers, since setting the text runs restyle, which
  // fills styles and redraws both views.
  text(&source, Text(kSource));  // the modify callback styles it

  const int x = a.x + 495, y = a.y + 285;
  find_field = make(T_Edit, x, y, 140, 28);
  text(&find_field, Text("total"));
  // The width is what remains of the right column: a.w - 495, less the 150 taken by the field and
  // the gap. Paste is fitted in the same way, with 190 taken.
  find_button = make(T_Button, x + 150, y, a.w - 645, 28, "Find", on_editor);
  cut_button = make(T_Button, x, y + 38, 90, 28, "Cut", on_editor);
  copy_button = make(T_Button, x + 95, y + 38, 90, 28, "Copy", on_editor);
  paste_button = make(T_Button, x + 190, y + 38, a.w - 685, 28, "Paste", on_editor);
  editor_status = make(T_Edit_Output_Multi, x, y + 80, a.w - 495, 50);
  // Acts as a first press of Find, so the page opens with a match selected and a status shown. The
  // search field and editor_status must already exist.
  on_editor(find_button.object, nullptr);
}

// ---- Help viewer ---------------------------------------------------------------

void build_help(const Area &a) {
  osg_handle view = make(T_HViewer, a.x, a.y, a.w, a.h);
  // The "#links" target and the anchor named "links" near the end belong together; rename both or
  // neither. Inside the text, &amp; stands for a plain ampersand.
  text(&view, Text(
      "<html><body>"
      "<h1>The help viewer</h1>"
      "<p>A <b>T_HViewer</b> shows a subset of HTML: <i>styles</i>, <u>underlines</u>, "
      "<font color=\"#a00000\">colours</font>, <tt>fixed-width text</tt>, lists, tables and "
      "<a href=\"#links\">links</a>. Its text is set with <tt>text()</tt> or loaded from a file "
      "with <tt>hviewer_file_load()</tt>.</p>"
      "<h2>Families of the library</h2>"
      "<ul><li>Creation, loop, windows and timers</li><li>Arrays and extended widgets</li>"
      "<li>Text fields, lists, menus, tree, editor</li><li>Valuators, containers, chart, colour chooser</li>"
      "<li>Drawing, dialogs and fonts, images</li></ul>"
      "<h2>Three ways text comes out</h2>"
      "<table border=\"1\" cellpadding=\"4\">"
      "<tr><th>Form</th><th>Example</th><th>Owner</th></tr>"
      "<tr><td>Result record</td><td><tt>__get_text__</tt></td><td>the library, until the next call</td></tr>"
      "<tr><td>Caller's string refilled</td><td><tt>gen_style</tt></td><td>the caller (C heap)</td></tr>"
      "<tr><td>New temporary string</td><td><tt>message_input</tt></td><td>the caller: free data, then record</td></tr>"
      "</table>"
      "<h2><a name=\"links\">Links</a></h2>"
      "<p>A link callback, given to <tt>Widget</tt> in place of the callback, decides which "
      "target to follow.</p>"
      "<pre>  Widget(&amp;view, T_HViewer, 10, 10, 400, 300, &amp;none, (osg_callback)link, NULL, 0);</pre>"
      "</body></html>"));
}

// ---- Dialogs and fonts ---------------------------------------------------------

namespace {
// The button array, the labels and the cases of on_dialog all follow this count and one common
// order; a new dialog needs a change in each.
constexpr int kDialogs = 6;
osg_handle dialog_buttons[kDialogs], answer, fonts, sample, font_status;
osg_array font_numbers, font_names;  // filled by font_list: ours, kept for the run
// Start colour of the chooser, which gets the addresses of these three and so can leave its result
// in them for the next opening.
int red = 70, green = 130, blue = 180;

// Takes ownership of s, which must come from the C heap. The text is shown before anything is
// freed, and data goes before the record because the pointer to it is stored there.
void take(osg_string *s) {  // a new temporary string: show it, then give it back
  text(&answer, s);
  std::free(s->data);
  std::free(s);
}

// The position of the pressed button in dialog_buttons selects the dialog. A widget that is not
// among them leaves which at kDialogs, and the default case does nothing.
void on_dialog(void *widget, void *) {
  int which = 0;
  while (which < kDialogs && dialog_buttons[which].object != widget) ++which;
  switch (which) {
    case 0: message(Text("A message box shows client text as written: 100% safe.")); break;
    case 1: take(message_input(Text("Gallery"), Text("Your name?"), Text("Ada"))); break;
    case 2: take(message_password(Text("Gallery"), Text("Password?"), Text(""))); break;
    case 3: {
      // The answer of message_choice is used directly as an index, so this order must match that
      // of the three choices passed to it.
      static const char *const kAnswers[] = {"Yes", "No", "Cancel"};
      text(&answer, Text(kAnswers[message_choice(Text("Gallery"), Text("Save the changes?"), Text("Yes"),
                                                 Text("No"), Text("Cancel"))]));
      break;
    }
    case 4: take(file_dialog(Text("Open a file"), Text("*"), Text(""), 0)); break;
    case 5:
      color_chooser_dialog(&red, &green, &blue, Text("Pick a colour"), -1);
      color_rgb(&answer, red, green, blue);
      widget_redraw(&answer);
      break;
    default: break;
  }
}

// Runs as the list's callback and is also called directly by build_dialogs; it ignores its
// arguments and reads the selection from the list itself.
void on_font(void *, void *) {
  const int index = list_item_index(&fonts);
  // List rows count from 1 and the array from 0, so row 3 reads element 2. An index of 0 or one
  // past the array changes nothing.
  if (index < 1 || index > font_numbers.dim[0].count) return;
  const int font = static_cast<int32_t *>(font_numbers.data)[index - 1];
  font_caption(&sample, font, 22);
  widget_redraw(&sample);
  text(&font_status, Text("font " + std::to_string(font) + (is_monospace(font) ? ", monospaced" : ", proportional")));
}
}  // namespace

void build_dialogs(const Area &a) {
  static const char *const kLabels[kDialogs] = {"Message", "Question", "Password", "Choice", "Open file", "Colour"};
  osg_array column = array_of(dialog_buttons, kDialogs);
  // Fills dialog_buttons through the array record. The step is 32 + 8 = 40, so the buttons start
  // at 20, 60 and so on to 220 below a.y, and the last ends at 252, above the answer field at 280.
  ColWidget(&column, T_Button, a.x, a.y + 20, 160, 32, 8, on_dialog, nullptr, 0.0);
  // ColWidget creates its cells without captions, so each label is set afterwards.
  for (int i = 0; i < kDialogs; ++i) caption(&dialog_buttons[i], Text(kLabels[i]));
  answer = make(T_Edit_Output, a.x, a.y + 280, 160, 28, "Answer");
  caption_align(&answer, OSG_ALIGN_TOP | OSG_ALIGN_LEFT);
  osg_handle note = make(T_Alpha, a.x, a.y + 320, 160, 120,
                         "Each dialog is modal and waits for an answer; the colour dialog paints the "
                         "answer field.");
  caption_align(&note, OSG_ALIGN_INSIDE | OSG_ALIGN_WRAP | OSG_ALIGN_TOP | OSG_ALIGN_LEFT);

  fonts = make(T_List, a.x + 180, a.y + 20, 260, a.h - 20, "Plain fonts (font_list)", on_font);
  const int count = font_list(&font_numbers, &font_names);
  // Rows are added in the order of font_names, and on_font relies on this to find the number of a
  // row in font_numbers.
  for (int i = 0; i < count; ++i) list_item_add(&fonts, &static_cast<osg_string *>(font_names.data)[i]);
  sample = make(T_Alpha, a.x + 460, a.y + 20, a.w - 460, 120, "The quick brown fox jumps over the lazy dog");
  set_box_type(&sample, OSG_BOX_DOWN_BOX);
  color_fl(&sample, OSG_COLOR_WHITE);
  caption_align(&sample, OSG_ALIGN_INSIDE | OSG_ALIGN_WRAP);
  font_status = make(T_Edit_Output, a.x + 460, a.y + 150, a.w - 460, 28);
  // The blanks and capitals are deliberate input: the page shows which number num_font gives for a
  // name written this way.
  const int bold_sans = num_font(Text("  SANS  "), 1);
  const std::string found = std::to_string(count) + " plain fonts\nnum_font(\"  SANS  \", bold) = " +
                            std::to_string(bold_sans) + "\nCourier (4) monospaced: " +
                            (is_monospace(OSG_FONT_COURIER) ? "yes" : "no");
  osg_handle facts = make(T_Edit_Output_Multi, a.x + 460, a.y + 190, a.w - 460, 60);
  text(&facts, Text(found));
  // Selects the first font and then calls the handler by hand to fill the sample and its status,
  // both of which must exist by now.
  list_item_select(&fonts, 1);
  on_font(nullptr, nullptr);
}

}  // namespace gallery
