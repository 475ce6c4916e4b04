// The library's text editor and display classes (codes 40 and 41).
#pragma once

#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Text_Editor.H>

namespace osg {

class TextDisplay : public Fl_Text_Display {
 public:
  TextDisplay(int x, int y, int w, int h, const char *label = nullptr) : Fl_Text_Display(x, y, w, h, label) {}
};

class TextEditor : public Fl_Text_Editor {
 public:
  TextEditor(int x, int y, int w, int h, const char *label = nullptr) : Fl_Text_Editor(x, y, w, h, label) {}
};

}  // namespace osg
