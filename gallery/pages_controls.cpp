// Pages of the small controls: buttons and check marks, text fields, lists and
// combo boxes, menus.
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "gallery.h"

namespace gallery {
namespace {

// ---- Buttons and check marks --------------------------------------------------

std::vector<osg_handle> buttons;  // every button of the page, to name the one pressed
// The hook and its status field need file-level handles: on_hooked_event is a plain function and
// finds both widgets here.
osg_handle button_status, hooked, hooked_status;
int hook_clicks = 0;

// Shared callback of the widgets made by button(). It finds the pressed one by comparing object
// pointers with the handles in buttons, then writes its caption and state to button_status, for
// example "Autosave: on". A widget that is not in buttons changes nothing.
void on_button(void *widget, void *) {
  for (const osg_handle &b : buttons) {
    if (b.object != widget) continue;
    const std::string line = read(__get_caption__(&b)) + (checked(&b) ? ": on" : ": off");
    text(&button_status, Text(line));
  }
}

// Makes a button wired to on_button and files a copy of its handle in buttons. Without that copy
// on_button could not name the widget. The returned handle names the same widget, so callers can
// restyle it afterwards.
osg_handle button(int type, int x, int y, int w, int h, std::string_view label, bool on = false) {
  osg_handle b = make(type, x, y, w, h, label, on_button);
  if (on) mark_on(&b);
  if (type == T_Button_Toggle || type == T_Radio_Toggle) color_selection_rgb(&b, 150, 190, 240);  // "on" colour
  buttons.push_back(b);
  return b;
}

// Opens a titled container and leaves it open: widgets made next become its children, as with an
// FLTK group, until the caller passes the handle to container_end.
osg_handle group(int x, int y, int w, int h, std::string_view label) {
  osg_handle g = make(T_Container, x, y, w, h, label);
  caption_align(&g, OSG_ALIGN_TOP | OSG_ALIGN_LEFT);
  return g;
}

// The extended button's event hook: counts presses, then lets the button behave
// as usual through fl_handle_base.
int on_hooked_event(void *, int event) {
  // The hook sees other events too, such as moves and releases; counting pushes alone gives one
  // count per click.
  if (event == OSG_EVENT_PUSH) {
    ++hook_clicks;
    char line[96];
    // The fixed text takes 29 characters and four ints at most 11 each, so 73 plus the terminator
    // fit in the 96 bytes.
    std::snprintf(line, sizeof line, "hook: press %d at (%d, %d), button %d", hook_clicks, mouse_x(), mouse_y(),
                  mouse_button());
    text(&hooked_status, Text(line));
  }
  // Pushes are passed on as well, after being counted. Returning early for them would keep the
  // button from being pressed in the usual way, and the result tells FLTK whether the event was
  // used.
  return fl_handle_base(&hooked, event);
}

}  // namespace

// Lays the page out in columns 250 apart. The first two groups are 230 wide and the third 270, so
// with the 770 pixels main.cpp gives the page, the last one ends exactly at the right edge (500 +
// 270). Starting 20 below a.y leaves room for the captions above the groups.
void build_buttons(const Area &a) {
  const int col = 250, top = a.y + 20;
  osg_handle g = group(a.x, top, 230, 240, "Push buttons");
  static const struct { int type; const char *label; bool on; } kPush[] = {
      {T_Button, "Button", false},        {T_Button_Repeat, "Repeat (hold)", false},
      {T_Button_Return, "Return", false}, {T_Button_Toggle, "Toggle", true},
      {T_Button_Round, "Round", true},    {T_Button_Light, "Light", true}};
  int y = top + 12;
  for (const auto &k : kPush) {
    button(k.type, a.x + 15, y, 200, 28, k.label, k.on);
    // A row is 28 high plus a gap of 9. The sixth starts at top + 12 + 5 * 37 = top + 197 and ends
    // at top + 225, inside the 240 high group.
    y += 37;
  }
  container_end(&g);

  // g is reused for the next group, so container_end must have closed the previous one first;
  // afterwards its handle is no longer needed.
  g = group(a.x + col, top, 230, 120, "Check buttons");
  button(T_Check, a.x + col + 15, top + 12, 200, 28, "Spell checking", true);
  button(T_Check, a.x + col + 15, top + 45, 200, 28, "Autosave");
  button(T_Check, a.x + col + 15, top + 78, 200, 28, "Line numbers", true);
  container_end(&g);
  // FLTK makes radio buttons exclusive among the children of one parent, which is why these three
  // have a container to themselves. Medium starts marked, so there is a choice from the beginning.
  g = group(a.x + col, top + 145, 230, 120, "Radio buttons (one of)");
  button(T_Radio, a.x + col + 15, top + 157, 200, 28, "Small");
  button(T_Radio, a.x + col + 15, top + 190, 200, 28, "Medium", true);
  button(T_Radio, a.x + col + 15, top + 223, 200, 28, "Large");
  container_end(&g);

  g = group(a.x + 2 * col, top, 270, 120, "Radio toggles and lights");
  button(T_Radio_Toggle, a.x + 2 * col + 15, top + 12, 75, 28, "Left", true);
  button(T_Radio_Toggle, a.x + 2 * col + 95, top + 12, 75, 28, "Centre");
  button(T_Radio_Toggle, a.x + 2 * col + 175, top + 12, 75, 28, "Right");
  button(T_Radio_Light, a.x + 2 * col + 15, top + 70, 115, 28, "Day", true);
  button(T_Radio_Light, a.x + 2 * col + 135, top + 70, 115, 28, "Night");
  container_end(&g);

  g = group(a.x + 2 * col, top + 145, 270, 120, "Extended widget (event hook)");
  // The status field is made before the button so that the hook has somewhere to write as soon as
  // it can run.
  Widget(&hooked_status, T_Edit_Output, a.x + 2 * col + 10, top + 195, 250, 25, Text(""), nullptr, nullptr, 0.0);
  // Made with xWidget, not button(), because it takes an event hook. It is therefore not in
  // buttons, and pressing it leaves the "Last pressed" field alone.
  xWidget(&hooked, T_Button, a.x + 2 * col + 10, top + 157, 250, 30, Text("Press me"), on_hooked_event, nullptr,
          0.0);
  text(&hooked_status, Text("hook: no press yet"));
  container_end(&g);

  // Colours, caption fonts, tooltips and inactive widgets apply to every kind.
  g = group(a.x, top + 290, a.w, 110, "Common properties");
  osg_handle b = button(T_Button, a.x + 15, top + 305, 170, 32, "Coloured");
  color_rgb(&b, 60, 120, 200);
  color_caption_fl(&b, OSG_COLOR_WHITE);
  b = button(T_Button, a.x + 200, top + 305, 170, 32, "Bold Times 16");
  font_caption(&b, OSG_FONT_TIMES_BOLD, 16);
  b = button(T_Button, a.x + 385, top + 305, 170, 32, "Inactive");
  inactive(&b);
  b = button(T_Button, a.x + 570, top + 305, 170, 32, "With a tooltip");
  hint(&b, Text("Tooltips come from hint()"));
  // Starts on, because the selection colour set next shows in the lit state. button() recolours
  // just the two toggle types, so nothing competes with the red.
  b = button(T_Button_Light, a.x + 15, top + 350, 170, 32, "Red light", true);
  color_selection_fl(&b, OSG_COLOR_RED);
  b = button(T_Button, a.x + 200, top + 350, 170, 32, "Round box");
  set_box_type(&b, OSG_BOX_ROUND_UP_BOX);
  b = button(T_Button, a.x + 385, top + 350, 170, 32, "Plastic box");
  set_box_type(&b, OSG_BOX_PLASTIC_UP_BOX);
  b = button(T_Button, a.x + 570, top + 350, 170, 32, "Gleam box");
  set_box_type(&b, OSG_BOX_GLEAM_UP_BOX);
  container_end(&g);

  Widget(&button_status, T_Edit_Output, a.x + 120, top + 420, 400, 28, Text("Last pressed:"), nullptr, nullptr, 0.0);
  text(&button_status, Text("(none yet)"));
}

// ---- Text fields ---------------------------------------------------------------

namespace {
// File-level because on_text both identifies its sender by these handles and reads or writes the
// fields through them.
osg_handle name_field, greeting, copy_button, caret_button, notes;

// Serves the Name field, both buttons and the direct call at the end of build_text. The sender
// decides whether an extra action runs first; the greeting is rebuilt in every case, so it matches
// the field after any of them.
void on_text(void *widget, void *) {
  if (widget == copy_button.object) {
    copy_text_to_clipboard(&name_field);
  } else if (widget == caret_button.object) {
    // Focus comes first: an FLTK input may move its caret when it gains focus, and the position
    // set afterwards then wins.
    set_focus(&name_field);
    // size() counts bytes, and an FLTK input counts its caret positions the same way. For "Ada
    // Lovelace" the result is 12, just past the last letter; an accented letter in UTF-8 adds two.
    caret_position(&name_field, static_cast<int>(read(__get_text__(&name_field)).size()));
  }
  text(&greeting, Text("Hello, " + read(__get_text__(&name_field)) + "!"));
}
}  // namespace

// Fields start 120 to the right of a.x because their labels stand on the left of them.
void build_text(const Area &a) {
  const int x = a.x + 120, w = 260;
  name_field = make(T_Edit, x, a.y + 10, w, 28, "Name", on_text);
  text(&name_field, Text("Ada Lovelace"));
  osg_handle h = make(T_Edit_Float, x, a.y + 45, w, 28, "Real");
  text(&h, Text("3.14159"));
  h = make(T_Edit_Int, x, a.y + 80, w, 28, "Integer");
  text(&h, Text("42"));
  font_text(&h, OSG_FONT_COURIER_BOLD, 16);
  notes = make(T_Edit_Multi, x, a.y + 115, w, 110, "Multi-line");
  text(&notes, Text("Several lines of text,\nin a blue Times font,\nwith a red cursor."));
  color_text_fl(&notes, OSG_COLOR_DARK_BLUE);
  font_text(&notes, OSG_FONT_TIMES, 15);
  color_cursor_rgb(&notes, 220, 0, 0);
  greeting = make(T_Edit_Output, x, a.y + 235, w, 28, "Output");
  h = make(T_Edit_Output_Multi, x, a.y + 270, w, 80, "Multi output");
  // A hex escape in C++ takes in all hex digits that follow it. Here each one is followed by a
  // backslash or a character that is not a hex digit; when editing, split the literal if a letter
  // from a to f or a digit has to come next.
  text(&h, Text("Read-only, several lines:\nUTF-8 is welcome: \xc3\xa9t\xc3\xa9, \xc3\xa0 bient\xc3\xb4t,\n"
                "\xce\xb1\xce\xb2\xce\xb3."));
  copy_button = make(T_Button, x, a.y + 365, 125, 30, "Copy name", on_text);
  caret_button = make(T_Button, x + 135, a.y + 365, 125, 30, "Caret to end", on_text);
  // Fills the greeting with "Hello, Ada Lovelace!" at startup. It has to follow the creation of
  // both buttons: a null sender matches neither of them, whereas a handle still empty would
  // compare equal and run its action.
  on_text(nullptr, nullptr);

  osg_handle note = make(T_Alpha, a.x + 420, a.y + 10, a.w - 430, 250,
                         "Text goes in as a counted string that the library copies. "
                         "__get_text__ answers with a record of the library's own, valid until its "
                         "next call: copy it out. Press Enter in Name, or a button, to update the output.");
  set_box_type(&note, OSG_BOX_BORDER_BOX);
  color_rgb(&note, 255, 250, 225);
  // Without the inside flag FLTK would put a top-left label above the box; wrapping then fits the
  // long text to the box width.
  caption_align(&note, OSG_ALIGN_INSIDE | OSG_ALIGN_WRAP | OSG_ALIGN_TOP | OSG_ALIGN_LEFT);
}

// ---- Lists and combo boxes -----------------------------------------------------

namespace {
osg_handle hold, columns, multi, checks, combo, list_status, list_entry, sort_up, sort_down, add_item, delete_item;
int percents[4] = {0, 40, 30, 30};  // element 0 unused: list_tab reads 1..columns

// One callback for the lists, the combo box and the four buttons. A button's action runs first and
// the status line is rebuilt afterwards from the widgets themselves, so no separate copy of the
// counts or selection has to be kept in step.
void on_list(void *widget, void *) {
  if (widget == sort_up.object) list_sort_ascending(&hold);
  if (widget == sort_down.object) list_sort_descending(&hold);
  if (widget == add_item.object) list_item_add(&hold, __get_text__(&list_entry));
  // List lines count from 1 and index 0 means that no line is selected, so Delete without a
  // selection does nothing.
  if (widget == delete_item.object && list_item_index(&hold) > 0) list_item_delete(&hold, list_item_index(&hold));
  // Read after the action, since sorting or deleting can change which line is selected, or leave
  // none.
  const int index = list_item_index(&hold);
  std::string line = "Hold list: " + std::to_string(list_item_count(&hold)) + " items";
  if (index > 0) line += ", line " + std::to_string(index) + " (" + read(__list_item_read__(&hold, index)) + ")";
  int on = 0;
  // Lines run from 1 to the count inclusive. With the lines ticked by build_lists (1, 3 and 4) the
  // sum is 3.
  for (int i = 1; i <= list_item_count(&checks); ++i) on += list_item_selected(&checks, i);
  line += ";  checked: " + std::to_string(on) + ";  combo: " + read(__get_text__(&combo)) + " (item " +
          std::to_string(list_item_index(&combo)) + " of " + std::to_string(list_item_count(&combo)) + ")";
  text(&list_status, Text(line));
}

void fill(osg_handle *list, std::initializer_list<const char *> items) {
  for (const char *s : items) list_item_add(list, Text(s));
}
}  // namespace

void build_lists(const Area &a) {
  const int top = a.y + 20, h = 220;
  hold = make(T_List, a.x, top, 170, h, "Hold list", on_list);
  fill(&hold, {"Apple", "Pear", "Cherry", "Quince", "Fig", "Plum", "Apricot", "Medlar"});
  list_item_select(&hold, 3);
  columns = make(T_List_Display, a.x + 185, top, 280, h, "Columns (list_tab)");
  // The first row serves as a header, set in bold by FLTK's @b code in each cell. Tabs separate
  // the cells and must match the separator handed to list_tab.
  fill(&columns, {"@bFruit\t@bColour\t@bPrice", "Apple\tred\t1.20", "Pear\tgreen\t1.45", "Cherry\tdark red\t4.10",
                  "Quince\tyellow\t2.30", "Fig\tpurple\t3.75", "Plum\tblue\t2.05"});
  // Four elements describe three columns because element 0 is skipped; the rest, 40 + 30 + 30, add
  // up to 100. Adding a column means changing percents, this length, the column count and the rows
  // together.
  osg_array widths = array_of(percents, 4);
  list_tab(&columns, 3, &widths, Text("\t"));
  multi = make(T_List_Multi, a.x + 480, top, 135, h, "Multi list", on_list);
  fill(&multi, {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"});
  // In a multi list selections add up instead of replacing one another: Tuesday, Thursday and
  // Friday all stay selected.
  list_item_select(&multi, 2);
  list_item_select(&multi, 4);
  list_item_select(&multi, 5);
  checks = make(T_List_Check, a.x + 630, top, a.w - 630, h, "Check list", on_list);
  fill(&checks, {"Butter", "Eggs", "Flour", "Milk", "Sugar", "Salt"});
  list_item_select(&checks, 1);
  list_item_select(&checks, 3);
  list_item_select(&checks, 4);

  combo = make(T_Combo, a.x, top + h + 35, 200, 28, "Combo box", on_list);
  fill(&combo, {"Red", "Green", "Blue", "More/Cyan", "More/Magenta"});
  list_item_select(&combo, 2);
  // This field has no callback: typing here changes nothing until Add passes its text to the hold
  // list.
  list_entry = make(T_Edit, a.x + 215, top + h + 35, 160, 28);
  text(&list_entry, Text("Mulberry"));
  add_item = make(T_Button, a.x + 385, top + h + 35, 90, 28, "Add", on_list);
  delete_item = make(T_Button, a.x + 480, top + h + 35, 90, 28, "Delete", on_list);
  sort_up = make(T_Button, a.x + 575, top + h + 35, 90, 28, "Sort A-Z", on_list);
  sort_down = make(T_Button, a.x + 670, top + h + 35, a.w - 670, 28, "Sort Z-A", on_list);
  list_status = make(T_Edit_Output_Multi, a.x, top + h + 80, a.w, 50);
  // Must stay last. The call reads the lists and writes list_status, and a button handle not yet
  // filled would hold a null object, match the null sender and set off its sort or delete.
  on_list(nullptr, nullptr);
}

// ---- Menus ---------------------------------------------------------------------

namespace {
osg_handle bar, menu_button, popup, swatch, menu_status, menu_state;

// One entry of the menu bar: slashes in path separate the menu levels, & marks the underlined
// letter, and flags are combined with |.
struct Item {
  const char *path, *keys;
  int flags;
};
// The position in this table is also the template argument of on_item, so entries can be added or
// moved without touching the callbacks. Keep the two Theme items adjacent, because FLTK takes
// consecutive radio items as one group. The path of Wrap lines is repeated in show_menu_state and
// has to be changed there too.
constexpr Item kItems[] = {
    {"&File/&New", "ctrl+n", 0},
    {"&File/&Open...", "ctrl+o", 0},
    {"&File/&Save", "ctrl+s", OSG_MENU_DIVIDER},
    {"&File/&Quit", "ctrl+q", 0},
    {"&Edit/&Undo", "ctrl+z", OSG_MENU_DIVIDER},
    {"&Edit/Cu&t", "ctrl+x", 0},
    {"&Edit/&Copy", "ctrl+c", 0},
    {"&Edit/&Paste", "ctrl+v", OSG_MENU_INACTIVE},
    {"&View/&Line numbers", "f9", OSG_MENU_TOGGLE | OSG_MENU_VALUE},
    {"&View/&Wrap lines", "maj+f9", OSG_MENU_TOGGLE | OSG_MENU_DIVIDER},
    {"&View/Theme/Light", "", OSG_MENU_RADIO | OSG_MENU_VALUE},
    {"&View/Theme/Dark", "", OSG_MENU_RADIO},
    {"&Help/&About", "f1", 0},
};
constexpr int kItemCount = sizeof kItems / sizeof kItems[0];

// Declared ahead because on_item calls it with no template-dependent argument, so the name must be
// known where the template is defined.
void show_menu_state();

// Each menu item gets a callback of its own, so it knows its path.
template <int N>
void on_item(void *, void *) {
  text(&menu_status, Text(std::string("Chosen: ") + kItems[N].path));
  // FLTK has already flipped a toggle or radio item when its callback runs, so reading the bar
  // here shows the new marks.
  show_menu_state();
}
// Turns a run-time index into a template instance. The sequence 0 to kItemCount - 1 expands into a
// table of on_item<0>, on_item<1> and so on, and i picks one; a loop variable could not be a
// template argument itself. i is not checked and must be below kItemCount.
template <int... N>
constexpr osg_callback item_callback(int i, std::integer_sequence<int, N...>) {
  constexpr osg_callback kAll[] = {&on_item<N>...};
  return kAll[i];
}

// The menu bar's array read back: index, label, and a mark for checked items
// (submenu ends read as empty labels).
void show_menu_state() {
  std::string s = "Item counter " + std::to_string(menu_item_count(&bar)) + ", index of View/Wrap lines " +
                  std::to_string(menu_item_index(&bar, Text("&View/&Wrap lines"))) + "\n";
  osg_string label = osg_string_empty();  // filled by menu_item_read (text form 2): ours to free
  for (int i = 0; i <= menu_item_count(&bar) + 1; ++i) {
    menu_item_read(&bar, i, &label);
    s += std::to_string(i) + " " + (label.length ? read(&label) : "(end)") + (menu_item_checked(&bar, i) ? " [x]" : "");
    // Four entries to a line: those with i = 3, 7, 11 end in a newline, the others in spaces.
    s += i % 4 == 3 ? "\n" : "    ";
  }
  // The same label is handed to each read, so one free after the loop is enough; s has its own
  // copy of the characters.
  std::free(label.data);
  text(&menu_state, Text(s));
}

template <unsigned C>
void on_swatch(void *, void *) {
  color_fl(&swatch, C);
  // In FLTK a new colour does not repaint the widget by itself, so the redraw has to be asked for.
  widget_redraw(&swatch);
  text(&menu_status, Text("Chosen: a colour for the box"));
}
}  // namespace

void build_menus(const Area &a) {
  bar = make(T_Menu, a.x, a.y, a.w, 30);
  // The sequence built here is as long as the table, so any i of this loop has its callback.
  for (int i = 0; i < kItemCount; ++i)
    menu_item_add(&bar, Text(kItems[i].path), Text(kItems[i].keys), kItems[i].flags,
                  item_callback(i, std::make_integer_sequence<int, kItemCount>()));

  menu_button = make(T_Menu_Button, a.x, a.y + 70, 200, 30, "Colour of the box");
  menu_item_add(&menu_button, Text("Red"), Text(""), 0, on_swatch<OSG_COLOR_RED>);
  menu_item_add(&menu_button, Text("Green"), Text(""), 0, on_swatch<OSG_COLOR_DARK_GREEN>);
  menu_item_add(&menu_button, Text("Blue"), Text(""), 0, on_swatch<OSG_COLOR_BLUE>);
  menu_item_add(&menu_button, Text("Yellow"), Text(""), 0, on_swatch<OSG_COLOR_YELLOW>);
  // Made before popup, which has the same rectangle: FLTK offers events to later siblings first,
  // so the pop-up menu sees the right click before the box does.
  swatch = make(T_Alpha, a.x + 220, a.y + 70, 320, 150, "Right-click here: a pop-up menu");
  set_box_type(&swatch, OSG_BOX_DOWN_BOX);
  color_rgb(&swatch, 250, 240, 200);
  // The pop-up menu covers the box and opens on the right button only.
  popup = make(T_Menu_PopUp, a.x + 220, a.y + 70, 320, 150);
  menu_item_add(&popup, Text("Pale"), Text(""), 0, on_swatch<OSG_COLOR_WHITE>);
  menu_item_add(&popup, Text("Cyan"), Text(""), 0, on_swatch<OSG_COLOR_CYAN>);
  menu_item_add(&popup, Text("Magenta"), Text(""), 0, on_swatch<OSG_COLOR_MAGENTA>);

  menu_status = make(T_Edit_Output, a.x + 100, a.y + 250, 440, 28, "Last choice");
  text(&menu_status, Text("Chosen: (nothing yet)"));
  menu_state = make(T_Edit_Output_Multi, a.x, a.y + 310, a.w, 120, "The menu bar's items, read back");
  caption_align(&menu_state, OSG_ALIGN_TOP | OSG_ALIGN_LEFT);
  // Needs the filled bar and the menu_state field. At startup the [x] marks stand at Line numbers
  // and Theme/Light, the two items added with OSG_MENU_VALUE.
  show_menu_state();
  osg_handle note = make(T_Alpha, a.x + 560, a.y + 70, a.w - 560, 208,
                         "Items are added by path (\"File/Open...\") with readable shortcuts "
                         "(\"ctrl+o\", \"maj+f9\", \"f1\") and FLTK's flags: toggles, radio items, "
                         "dividers, inactive items.");
  set_box_type(&note, OSG_BOX_BORDER_BOX);
  color_rgb(&note, 255, 250, 225);
  caption_align(&note, OSG_ALIGN_INSIDE | OSG_ALIGN_WRAP | OSG_ALIGN_TOP | OSG_ALIGN_LEFT);
}

}  // namespace gallery
