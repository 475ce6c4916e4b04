// The items of a combo box (code 50): the entries of its drop-down's menu
// item array, numbered from 1; the item count lives in the handle's extra word.
#pragma once

#include <FL/Fl_Input_Choice.H>

#include "ostrelgui.h"

namespace osg::combo {

// The count the handle holds (a negative one counts as none).
int count(const osg_handle *h);

// The items that hold a text: the count, at most the entries (past them
// every item reads empty; the client may have written any count).
int stored(const osg_handle *h, Fl_Input_Choice *c);

// Label of item index (from 1): null past the entries and for an entry
// without one (a submenu end).
const char *label(Fl_Input_Choice *c, int index);

// The text read as a menu path ("/", "\\" and a leading "_" as FLTK reads
// them), its leaf one entry with the whole label; the count then covers it.
void add(osg_handle *h, Fl_Input_Choice *c, const char *text);

// A new item with exactly this text after item index (index 0: first).
void insert(osg_handle *h, Fl_Input_Choice *c, int index, const char *text);

// Item index removed from the items without moving a label across a submenu.
void remove(osg_handle *h, Fl_Input_Choice *c, int index);

// Every entry removed; the count back to 0.
void clear(osg_handle *h, Fl_Input_Choice *c);

// The item and the field take the label of item index, within the entries.
void select(Fl_Input_Choice *c, int index);

// Whether item index holds the field's text.
bool selected(Fl_Input_Choice *c, int index);

// The first item whose label is the field's text, or 0.
int index(Fl_Input_Choice *c);

}  // namespace osg::combo
