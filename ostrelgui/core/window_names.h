// The names a top-level window gives the window manager.
#pragma once

class Fl_Window;

namespace osg {

// Puts the window's title and icon title in WM_NAME and WM_ICON_NAME as text
// properties converted from UTF-8 (STRING when Latin-1 holds them, else
// COMPOUND_TEXT), where FLTK writes the UTF-8 bytes as if they were Latin-1.
// Nothing for a subwindow or a window not shown.
void name_window_in_utf8(Fl_Window *window);

}  // namespace osg
