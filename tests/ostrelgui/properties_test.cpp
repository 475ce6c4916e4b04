// Properties every widget shares: geometry, captions, colours, text style,
// box types, visibility, activation, scheme and deletion.
// No FLTK header here may bring in FL/fl_draw.H (its drawing functions share
// names with exports): the text views, the tree and the help view are seen
// through the screen.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser_.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Chart.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Spinner.H>
#include <FL/Fl_Value_Slider.H>
// X headers after gtest: their macros (None, Bool) clash with its names.
#include <FL/x.H>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "ostrelgui.h"
#include "support.h"

using test::Text;

namespace {

// Unchecked cast of the raw object word. The handle must hold a widget: the tests keep text buffer
// handles away from it, since a buffer is no Fl_Widget.
Fl_Widget *widget(const osg_handle &h) { return static_cast<Fl_Widget *>(h.object); }
// As widget(), but for handles made with T_Form; any other widget's address would be misread as a
// window.
Fl_Double_Window *window(const osg_handle &h) { return static_cast<Fl_Double_Window *>(h.object); }

// Fixture with a 400 x 300 window open for children. Widgets made before form_end(&window_) join
// that window, and several tests work out their expected sizes from 400 x 300.
class Properties : public test::HostWindow {
 protected:
  Properties() : HostWindow(40, 40, 400, 300, "Properties") {}
  // The handle starts zeroed, so a code that creates nothing leaves object null; the sweep over
  // all codes relies on that to skip the gaps. No callback is attached.
  osg_handle make(int code, int x = 10, int y = 10, int w = 100, int h = 30, const char *caption = "") {
    osg_handle h_{};
    Widget(&h_, code, x, y, w, h, Text(caption), nullptr, nullptr, 0);
    return h_;
  }
};

// ---- Text style by type code

struct Style {
  Fl_Font font;
  Fl_Fontsize size;
  Fl_Color color;
  // Lets a whole style be compared in one EXPECT_EQ, so a wrong font cannot hide behind a right
  // colour.
  bool operator==(const Style &o) const { return font == o.font && size == o.size && color == o.color; }
};

// Fl_Widget has no text style accessors; each class declares its own. W therefore has to be the
// widget's class or a base of it, as the cast is not checked at run time.
template <class W>
Style style_of(Fl_Widget *w) {
  auto *s = static_cast<W *>(w);
  return {s->textfont(), s->textsize(), s->textcolor()};
}

// The combo's typed text lives in its input field, its first child.
Style combo_style(Fl_Widget *w) {
  // The cast is checked here: if the first child is not an input, the result is {-1, -1, 0}, which
  // cannot equal the size 23 that the sweep expects, so the test fails instead of reading a wrong
  // object.
  auto *input = dynamic_cast<Fl_Input_ *>(static_cast<Fl_Group *>(w)->child(0));
  return input ? style_of<Fl_Input_>(input) : Style{-1, -1, 0};
}

// Where a class's text style can be observed: nowhere, through an accessor, or in drawn pixels.
// The sweep branches on readable and treats the other two alike.
enum class Member { none, readable, screen };
struct StyleRow {
  Member member;
  Style (*read)(Fl_Widget *);
};

// Maps a type code to the reader of its style. The readable codes add up to 6 inputs + 1 combo + 4
// browsers + 3 menus + 2 sliders + 2 spinners + 1 chart = 19, the total the sweep checks; a new
// readable class needs a row here and a higher total there.
StyleRow style_row(int code) {
  if (code >= 30 && code <= 35) return {Member::readable, style_of<Fl_Input_>};
  if (code == 50) return {Member::readable, combo_style};
  if (code >= 80 && code <= 83) return {Member::readable, style_of<Fl_Browser_>};
  if (code >= 120 && code <= 122) return {Member::readable, style_of<Fl_Menu_>};
  if (code == 162 || code == 165) return {Member::readable, style_of<Fl_Value_Slider>};
  if (code == 210 || code == 211) return {Member::readable, style_of<Fl_Spinner>};
  if (code == 300) return {Member::readable, style_of<Fl_Chart>};
  if (code == 40 || code == 41 || code == 360 || code == 500) return {Member::screen, nullptr};  // TextStyleOnScreen
  return {Member::none, nullptr};
}

// What every widget has, whatever its class: must not move when the text style does.
struct Common {
  Fl_Color color, labelcolor, selection;
  Fl_Font labelfont;
  Fl_Fontsize labelsize;
  Fl_Boxtype box;
  Fl_Align align;
  // Compares every field above; a field added to the struct must be added here and in common_of,
  // or a change to it goes unnoticed.
  bool operator==(const Common &o) const {
    return color == o.color && labelcolor == o.labelcolor && selection == o.selection && labelfont == o.labelfont &&
           labelsize == o.labelsize && box == o.box && align == o.align;
  }
};
// Takes a snapshot by value, so it can be compared after the setters have run on the same widget.
// The initialisers follow the field order of Common.
Common common_of(Fl_Widget *w) {
  return {w->color(), w->labelcolor(), w->selection_color(), w->labelfont(), w->labelsize(), w->box(), w->align()};
}

// Runs the style setters on each class that the codes 0 to 600 can create. Classes with a readable
// style must show the new values; all classes must keep their common look, including those that
// have no text style.
TEST_F(Properties, TextStyleReachesTheClassMemberAndNothingElse) {
  int widgets = 0, readable = 0;
  for (int code = 0; code <= 600; ++code) {
    if (code == T_Form || code == T_Text_Buffer) continue;  // the window and the buffer: own tests
    osg_handle h = make(code);
    // Codes without a class are passed over silently, which is why the totals are checked after
    // the loop.
    if (!h.object) continue;
    SCOPED_TRACE(test::str(__widget_type__(&h)));
    ++widgets;
    // A new group stays open and would adopt the widgets made in the next rounds; closing it lets
    // them join the fixture's window.
    if (auto *g = widget(h)->as_group()) g->end();
    const StyleRow row = style_row(code);
    // Taken before the first setter, so that both later comparisons measure against the untouched
    // widget.
    const Common before = common_of(widget(h));

    color_text_fl(&h, fl_rgb(10, 20, 30));
    font_text(&h, FL_COURIER_BOLD, 23);
    if (row.member == Member::readable) {
      ++readable;
      // The extra parentheses keep the commas inside the braces from being read as separate macro
      // arguments.
      EXPECT_EQ(row.read(widget(h)), (Style{FL_COURIER_BOLD, 23, fl_rgb_color(10, 20, 30)}));
      // 0x1FF keeps 0xFF = 255, 0x100 keeps 0, and 7 stays 7.
      color_text_rgb(&h, 0x1FF, 0x100, 7);  // low bytes only
      EXPECT_EQ(row.read(widget(h)).color, fl_rgb_color(255, 0, 7));
    }
    EXPECT_EQ(common_of(widget(h)), before);

    // Called on every class, though the result is read back for the inputs alone; for the others
    // the point is the unchanged common look checked below.
    color_cursor_fl(&h, fl_rgb(200, 0, 0));
    if (code >= 30 && code <= 35) {
      EXPECT_EQ(static_cast<Fl_Input_ *>(widget(h))->cursor_color(), fl_rgb_color(200, 0, 0));
      // 256 + 1 keeps 1, and -1 has the low byte 0xFF, hence 255.
      color_cursor_rgb(&h, 255, 256 + 1, -1);
      EXPECT_EQ(static_cast<Fl_Input_ *>(widget(h))->cursor_color(), fl_rgb_color(255, 1, 255));
    }
    EXPECT_EQ(common_of(widget(h)), before);
  }
  // Guards the sweep itself: if a class stopped being created, its round would be skipped without
  // a failure, and this total would drop.
  EXPECT_EQ(widgets, 47);
  EXPECT_EQ(readable, 19);
}

// A button has no text style apart from its label, so a setter that fell back on labelfont or
// labelcolor would be caught here. The caption is checked too, as Common does not hold it.
TEST_F(Properties, TextStyleOnAButtonChangesNeitherLabelNorLook) {
  osg_handle b = make(T_Button, 10, 10, 100, 30, "Bouton");
  const Common before = common_of(widget(b));
  color_text_rgb(&b, 255, 0, 0);
  font_text(&b, FL_TIMES, 30);
  color_cursor_rgb(&b, 255, 0, 0);
  EXPECT_EQ(common_of(widget(b)), before);
  EXPECT_STREQ(widget(b)->label(), "Bouton");
}

// The pixels of one colour inside a window: how many, and how high they spread.
struct Ink {
  int count = 0;
  // Starting values that the first matching row replaces through min and max. With no match,
  // bottom - top is -1 - INT_MAX = INT_MIN, which does not overflow and fails any height check.
  int top = INT_MAX, bottom = -1;
};
// Reads the rectangle back from the X server, in window coordinates, so the window must be on
// screen and contain it. Colours must match exactly: blended pixels at the edges of smoothed
// letters are not counted. The rows in top and bottom are relative to y.
Ink ink(Fl_Window *win, int x, int y, int w, int h, unsigned long rgb) {
  XImage *img = XGetImage(fl_display, fl_xid(win), x, y, static_cast<unsigned>(w), static_cast<unsigned>(h),
                          AllPlanes, ZPixmap);
  Ink out;
  // No image counts as no ink, so a polling caller simply tries again.
  if (!img) return out;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if ((XGetPixel(img, i, j) & 0xFFFFFF) == rgb) {
        // The mask on the pixel drops any bits above the 24 colour bits. The comparison expects
        // red in the high byte, as in 0xFF0000.
        ++out.count;
        out.top = std::min(out.top, j);
        out.bottom = std::max(out.bottom, j);
      }
  // XGetImage hands the image to the caller; this frees both the structure and its pixel data.
  XDestroyImage(img);
  return out;
}

// Counts pure red inside a widget, leaving out a 2-pixel border on each side: a 380 x 180 view at
// (10, 10) is read as 376 x 176 from (12, 12).
Ink red_ink(const osg_handle &win, const osg_handle &h) {
  // Waits until the server has carried out the drawing requests sent so far; otherwise the image
  // could predate them. False keeps pending events in the queue for FLTK.
  XSync(fl_display, False);
  Fl_Widget *w = widget(h);
  return ink(window(win), w->x() + 2, w->y() + 2, w->w() - 4, w->h() - 4, 0xFF0000);
}

// The classes whose headers cannot be read here, seen on the screen: red,
// bold, 40-pixel text is far taller than the default 14-pixel black text.
TEST(TextStyleOnScreen, ViewsTreeAndHelpViewDrawTheirTextInIt) {
  // fill is a plain function pointer, so the lambdas below cannot capture anything; the ones that
  // need a text buffer hold it in a static variable.
  struct Row {
    int code;
    void (*fill)(const osg_handle *h);
  };
  const Row rows[] = {
      {T_Text_Editor, [](const osg_handle *h) {
         // Made on the first call and kept beyond it, because the editor goes on reading the
         // buffer after this function returns.
         static osg_handle buffer{};
         if (!buffer.object) { Buffer(&buffer, nullptr); test::keep(buffer); }
         text(&buffer, Text("MMMM HHHH"));
         editor_set_buffer(h, &buffer);
       }},
      {T_Text_Display, [](const osg_handle *h) {
         // A separate static from the editor's: each lambda has its own, so the two views do not
         // share a buffer.
         static osg_handle buffer{};
         if (!buffer.object) { Buffer(&buffer, nullptr); test::keep(buffer); }
         text(&buffer, Text("MMMM HHHH"));
         editor_set_buffer(h, &buffer);
       }},
      {T_HViewer, [](const osg_handle *h) { text(h, Text("<p>MMMM HHHH</p>")); }},
      {T_TreeView, [](const osg_handle *h) {  // the style is the one of items added later
         osg_handle none{};
         tree_item_add(h, Text("MMMM HHHH"), &none, Text(""));
       }},
  };
  for (const Row &row : rows) {
    // Each class gets its own window, so red pixels from one round cannot count in the next.
    osg_handle win{}, h{};
    Widget(&win, T_Form, 40, 40, 400, 200, Text("Style"), nullptr, nullptr, 0);
    Widget(&h, row.code, 10, 10, 380, 180, nullptr, nullptr, nullptr, 0);
    SCOPED_TRACE(test::str(__widget_type__(&h)));
    // Closed after the view is created, so that the view becomes a child of this window.
    form_end(&win);
    // The low byte of 0x1FF is 255, which gives the exact red that red_ink looks for.
    color_text_rgb(&h, 0x1FF, 0, 0);
    font_text(&h, FL_HELVETICA_BOLD, 40);
    // Content comes after the style, an order the tree needs.
    row.fill(&h);
    test::show_and_wait(window(win));
    // Drawing is asynchronous, so poll for up to two seconds. The result is ignored because the
    // same count is asserted just below.
    test::pump_until([&] { return red_ink(win, h).count > 200; }, 2.0);
    const Ink red = red_ink(win, h);
    EXPECT_GT(red.count, 200);
    // The count proves the colour; the height proves the size, since one line of 14-pixel text
    // could not spread over more than 20 rows.
    EXPECT_GT(red.bottom - red.top, 20);
    // Destroys the view along with its window. The static buffers are not children of it and
    // remain.
    delete window(win);
  }
}

// The opposite order to the screen test above: text first, style afterwards, on a view that is
// already shown.
TEST_F(Properties, HelpViewTextStyleChangesWhatIsShown) {
  osg_handle view = make(T_HViewer, 10, 10, 380, 120);
  form_end(&window_);
  text(&view, Text("<p>MMMM HHHH</p>"));
  test::show_and_wait(window(window_));
  // The baseline: without it, red drawn for some other reason could pass for the new style.
  EXPECT_EQ(red_ink(window_, view).count, 0);

  color_text_rgb(&view, 255, 0, 0);
  font_text(&view, FL_HELVETICA_BOLD, 40);
  // The repaint is requested explicitly, so this test does not show whether the setters trigger
  // one themselves.
  widget(view)->redraw();
  test::pump_until([&] { return red_ink(window_, view).count > 200; }, 2.0);
  const Ink red = red_ink(window_, view);
  EXPECT_GT(red.count, 200);
  EXPECT_GT(red.bottom - red.top, 20);
}

TEST_F(Properties, EditorCursorTurnsRed) {
  osg_handle editor = make(T_Text_Editor, 10, 10, 380, 100), buffer{};
  Buffer(&buffer, nullptr); test::keep(buffer);
  text(&buffer, Text("abc"));
  editor_set_buffer(&editor, &buffer);
  form_end(&window_);
  test::show_and_wait(window(window_));
  // (200, 60) lies inside the editor, which covers x 10 to 390 and y 10 to 110.
  test::click(window(window_), 200, 60);  // focus: the cursor is drawn
  EXPECT_EQ(red_ink(window_, editor).count, 0);
  color_cursor_rgb(&editor, 255, 0, 0);
  widget(editor)->redraw();
  // A low threshold, as a cursor covers far fewer pixels than the words in the tests above.
  EXPECT_TRUE(test::pump_until([&] { return red_ink(window_, editor).count > 5; }, 2.0));
}

// ---- Box types

struct BoxRow {
  int index;
  const char *name;
};

// Samples the name table, its last index 55, the first index past it, and the extremes of int. The
// fallback text is matched letter for letter, so its spelling is part of what callers get.
TEST(BoxTypeNames, IndexesAndOutsiders) {
  const BoxRow rows[] = {
      {0, "FL_NO_BOX"},       {2, "FL_UP_BOX"},         {10, "FL_ENGRAVED_BOX"},        {21, "FL_RFLAT_BOX"},
      {22, "FL_OVAL_BOX"},    {25, "FL_OFLAT_BOX"},     {26, "FL_ROUND_UP_BOX"},        {29, "FL_DIAMOND_DOWN_BOX"},
      {38, "FL_GTK_UP_BOX"},  {55, "FL_GLEAM_ROUND_DOWN_BOX"}, {56, "UNKNOW BOX TYPE"}, {-1, "UNKNOW BOX TYPE"},
      {INT_MIN, "UNKNOW BOX TYPE"}, {INT_MAX, "UNKNOW BOX TYPE"},
  };
  // Every call returns this same record and overwrites it, so a caller must read or copy a name
  // before asking for the next one.
  const osg_string *first = __box_type_str__(0);
  for (const BoxRow &r : rows) {
    SCOPED_TRACE(r.index);
    const osg_string *s = __box_type_str__(r.index);
    EXPECT_EQ(s, first);  // one result record
    EXPECT_EQ(test::str(s), r.name);
    // The terminator sits just past the counted length, so data can also be read as a C string.
    EXPECT_EQ(s->data[s->length], '\0');
  }
}

// The library's index order, with FLTK's box type of each name.
struct BoxType {
  const char *name;
  Fl_Boxtype box;
};

TEST_F(Properties, AllFiftySixBoxTypesByIndex) {
  // A row's position is its index in the library, so rows must not be sorted or inserted in the
  // middle. The table is built at run time because several of these FLTK names are macros that
  // call a function to register the box type.
  const BoxType kAll[] = {
      {"FL_NO_BOX", FL_NO_BOX}, {"FL_FLAT_BOX", FL_FLAT_BOX}, {"FL_UP_BOX", FL_UP_BOX},
      {"FL_DOWN_BOX", FL_DOWN_BOX}, {"FL_UP_FRAME", FL_UP_FRAME}, {"FL_DOWN_FRAME", FL_DOWN_FRAME},
      {"FL_THIN_UP_BOX", FL_THIN_UP_BOX}, {"FL_THIN_DOWN_BOX", FL_THIN_DOWN_BOX},
      {"FL_THIN_UP_FRAME", FL_THIN_UP_FRAME}, {"FL_THIN_DOWN_FRAME", FL_THIN_DOWN_FRAME},
      {"FL_ENGRAVED_BOX", FL_ENGRAVED_BOX}, {"FL_EMBOSSED_BOX", FL_EMBOSSED_BOX},
      {"FL_ENGRAVED_FRAME", FL_ENGRAVED_FRAME}, {"FL_EMBOSSED_FRAME", FL_EMBOSSED_FRAME},
      {"FL_BORDER_BOX", FL_BORDER_BOX}, {"FL_SHADOW_BOX", FL_SHADOW_BOX}, {"FL_BORDER_FRAME", FL_BORDER_FRAME},
      {"FL_SHADOW_FRAME", FL_SHADOW_FRAME}, {"FL_ROUNDED_BOX", FL_ROUNDED_BOX}, {"FL_RSHADOW_BOX", FL_RSHADOW_BOX},
      {"FL_ROUNDED_FRAME", FL_ROUNDED_FRAME}, {"FL_RFLAT_BOX", FL_RFLAT_BOX}, {"FL_OVAL_BOX", FL_OVAL_BOX},
      {"FL_OSHADOW_BOX", FL_OSHADOW_BOX}, {"FL_OVAL_FRAME", FL_OVAL_FRAME}, {"FL_OFLAT_BOX", FL_OFLAT_BOX},
      {"FL_ROUND_UP_BOX", FL_ROUND_UP_BOX}, {"FL_ROUND_DOWN_BOX", FL_ROUND_DOWN_BOX},
      {"FL_DIAMOND_UP_BOX", FL_DIAMOND_UP_BOX}, {"FL_DIAMOND_DOWN_BOX", FL_DIAMOND_DOWN_BOX},
      {"FL_PLASTIC_UP_BOX", FL_PLASTIC_UP_BOX}, {"FL_PLASTIC_DOWN_BOX", FL_PLASTIC_DOWN_BOX},
      {"FL_PLASTIC_UP_FRAME", FL_PLASTIC_UP_FRAME}, {"FL_PLASTIC_DOWN_FRAME", FL_PLASTIC_DOWN_FRAME},
      {"FL_PLASTIC_THIN_UP_BOX", FL_PLASTIC_THIN_UP_BOX}, {"FL_PLASTIC_THIN_DOWN_BOX", FL_PLASTIC_THIN_DOWN_BOX},
      {"FL_PLASTIC_ROUND_UP_BOX", FL_PLASTIC_ROUND_UP_BOX}, {"FL_PLASTIC_ROUND_DOWN_BOX", FL_PLASTIC_ROUND_DOWN_BOX},
      {"FL_GTK_UP_BOX", FL_GTK_UP_BOX}, {"FL_GTK_DOWN_BOX", FL_GTK_DOWN_BOX}, {"FL_GTK_UP_FRAME", FL_GTK_UP_FRAME},
      {"FL_GTK_DOWN_FRAME", FL_GTK_DOWN_FRAME}, {"FL_GTK_THIN_UP_BOX", FL_GTK_THIN_UP_BOX},
      {"FL_GTK_THIN_DOWN_BOX", FL_GTK_THIN_DOWN_BOX}, {"FL_GTK_THIN_UP_FRAME", FL_GTK_THIN_UP_FRAME},
      {"FL_GTK_THIN_DOWN_FRAME", FL_GTK_THIN_DOWN_FRAME}, {"FL_GTK_ROUND_UP_BOX", FL_GTK_ROUND_UP_BOX},
      {"FL_GTK_ROUND_DOWN_BOX", FL_GTK_ROUND_DOWN_BOX}, {"FL_GLEAM_UP_BOX", FL_GLEAM_UP_BOX},
      {"FL_GLEAM_DOWN_BOX", FL_GLEAM_DOWN_BOX}, {"FL_GLEAM_UP_FRAME", FL_GLEAM_UP_FRAME},
      {"FL_GLEAM_DOWN_FRAME", FL_GLEAM_DOWN_FRAME}, {"FL_GLEAM_THIN_UP_BOX", FL_GLEAM_THIN_UP_BOX},
      {"FL_GLEAM_THIN_DOWN_BOX", FL_GLEAM_THIN_DOWN_BOX}, {"FL_GLEAM_ROUND_UP_BOX", FL_GLEAM_ROUND_UP_BOX},
      {"FL_GLEAM_ROUND_DOWN_BOX", FL_GLEAM_ROUND_DOWN_BOX},
  };
  static_assert(sizeof kAll / sizeof kAll[0] == 56, "56 box types");
  osg_handle box = make(T_Alpha);
  // Collects the values FLTK really stored; 56 different ones show that no two indexes lead to the
  // same box.
  std::set<int> distinct;
  for (int i = 0; i < 56; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(test::str(__box_type_str__(i)), kAll[i].name);
    set_box_type(&box, i);
    EXPECT_EQ(widget(box)->box(), kAll[i].box);
    distinct.insert(widget(box)->box());
  }
  EXPECT_EQ(distinct.size(), 56u);

  // Start from a known box, so that an outside index that changed anything would show. 56 is the
  // first index past the table.
  set_box_type(&box, 10);
  for (int outside : {56, -1, 1000}) {
    set_box_type(&box, outside);  // left as it was
    EXPECT_EQ(widget(box)->box(), FL_ENGRAVED_BOX);
  }
}

// ---- Colours

TEST(Colours, RgbTakesTheLowByteOfEachComponent) {
  // 511 is 0x1FF, whose low byte is 255.
  EXPECT_EQ(fl_rgb(511, 0, 0), fl_rgb(255, 0, 0));
  EXPECT_EQ(fl_rgb(255, 0, 0), fl_rgb_color(255, 0, 0));
  // -1 gives 255, 256 gives 0, and 0x1234 gives 0x34.
  EXPECT_EQ(fl_rgb(-1, 256, 0x1234), fl_rgb_color(255, 0, 0x34));
  EXPECT_EQ(fl_rgb(0, 0, 0), fl_rgb_color(0, 0, 0));  // FLTK's black as an RGB value, not index 0
}

TEST_F(Properties, ColourTwinsSetTheSameMember) {
  osg_handle b = make(T_Button);
  // One property with its two setters, by FLTK colour and by components, and the accessor that
  // both must affect.
  struct Twin {
    const char *name;
    void (*fl)(const osg_handle *, unsigned int);
    void (*rgb)(const osg_handle *, int, int, int);
    Fl_Color (*read)(Fl_Widget *);
  };
  const Twin twins[] = {
      {"color", color_fl, color_rgb, [](Fl_Widget *w) { return w->color(); }},
      {"caption", color_caption_fl, color_caption_rgb, [](Fl_Widget *w) { return w->labelcolor(); }},
      {"selection", color_selection_fl, color_selection_rgb, [](Fl_Widget *w) { return w->selection_color(); }},
  };
  for (const Twin &t : twins) {
    SCOPED_TRACE(t.name);
    // FL_DARK_GREEN is a palette index and must arrive as that index, not converted to an RGB
    // value.
    t.fl(&b, FL_DARK_GREEN);
    EXPECT_EQ(t.read(widget(b)), FL_DARK_GREEN);
    // A different colour from the first call, so a setter that did nothing would leave the green
    // and fail. The low bytes of 0x112, 0x234 and 0x356 are 0x12, 0x34 and 0x56.
    t.rgb(&b, 0x112, 0x234, 0x356);
    EXPECT_EQ(t.read(widget(b)), fl_rgb_color(0x12, 0x34, 0x56));
  }
}

// ---- Captions and tooltips

TEST_F(Properties, WindowTitleRoundTripAndTitleBar) {
  caption(&window_, Text("Fenêtre renommée"));
  EXPECT_EQ(test::str(__get_caption__(&window_)), "Fenêtre renommée");
  form_end(&window_);
  test::show_and_wait(window(window_));
  // Renamed while on screen, so the new title has to reach the X server and not just the widget's
  // label.
  caption(&window_, Text("Titre neuf"));
  test::settle();
  // Asks the X server from outside the program. The expected text ends in a newline because the
  // tool prints one.
  const std::string shown =
      test::run_pumping("xdotool getwindowname " + std::to_string(fl_xid(window(window_))));
  EXPECT_EQ(shown, "Titre neuf\n");
  EXPECT_EQ(test::str(__get_caption__(&window_)), "Titre neuf");
  caption(&window_, Text(""));  // no title
  EXPECT_EQ(window(window_)->label(), nullptr);
  EXPECT_EQ(test::str(__get_caption__(&window_)), "");
}

TEST_F(Properties, CaptionIsCopiedEmptyRemovesItAndOtherHandlesKeepTheRecord) {
  osg_handle b = make(T_Button);
  {
    // The string goes away at the end of this block, so the label read afterwards must be the
    // widget's own copy.
    Text t("Évaluer");
    caption(&b, t);
  }
  EXPECT_STREQ(widget(b)->label(), "Évaluer");
  const osg_string *record = __get_caption__(&b);
  EXPECT_EQ(test::str(record), "Évaluer");

  osg_handle empty{}, buffer{};
  Buffer(&buffer, nullptr); test::keep(buffer);
  // A handle that has no caption still yields the shared record, not null, and its content stays
  // what the last successful call wrote. Callers cannot take the text as proof that the handle had
  // a caption.
  EXPECT_EQ(__get_caption__(&empty), record);
  EXPECT_EQ(__get_caption__(nullptr), record);
  EXPECT_EQ(__get_caption__(&buffer), record);
  EXPECT_EQ(test::str(record), "Évaluer");  // untouched

  caption(&b, Text(""));
  EXPECT_EQ(widget(b)->label(), nullptr);
  EXPECT_EQ(test::str(__get_caption__(&b)), "");
  // A null string is accepted and, like an empty one, leaves no label.
  caption(&b, nullptr);
  EXPECT_EQ(widget(b)->label(), nullptr);
}

TEST_F(Properties, AlignmentAndCaptionFont) {
  osg_handle b = make(T_Button);
  caption_align(&b, FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  EXPECT_EQ(get_caption_align(&b), FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  EXPECT_EQ(widget(b)->align(), FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  font_caption(&b, FL_TIMES_ITALIC, 19);
  EXPECT_EQ(widget(b)->labelfont(), FL_TIMES_ITALIC);
  EXPECT_EQ(widget(b)->labelsize(), 19);
  osg_handle empty{};
  // 0 is also FL_ALIGN_CENTER, so this result alone does not tell a missing widget from a centred
  // caption.
  EXPECT_EQ(get_caption_align(&empty), 0);
  EXPECT_EQ(get_caption_align(nullptr), 0);
}

TEST_F(Properties, HintSetsACopiedTooltipAndEmptyRemovesIt) {
  osg_handle b = make(T_Button);
  {
    // Ends with the block, as in the caption test: the tooltip must not point into the caller's
    // string.
    Text t("Copie le résultat");
    hint(&b, t);
  }
  ASSERT_NE(widget(b)->tooltip(), nullptr);
  EXPECT_STREQ(widget(b)->tooltip(), "Copie le résultat");
  hint(&b, Text("Autre"));
  EXPECT_STREQ(widget(b)->tooltip(), "Autre");
  hint(&b, Text(""));
  EXPECT_EQ(widget(b)->tooltip(), nullptr);
  hint(&b, nullptr);
  EXPECT_EQ(widget(b)->tooltip(), nullptr);
}

// ---- Geometry

TEST_F(Properties, GeometryRoundTrips) {
  osg_handle b = make(T_Button, 1, 2, 3, 4);
  // -1 differs from all the expected values, so an output that was not written would show.
  int x = -1, y = -1, w = -1, h = -1;
  get_xywh(&b, &x, &y, &w, &h);
  EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{1, 2, 3, 4}));
  resize(&b, 15, 25, 120, 35);
  get_xywh(&b, &x, &y, &w, &h);
  EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{15, 25, 120, 35}));
  set_coord(&b, 70, 80);
  get_coord(&b, &x, &y);
  EXPECT_EQ(x, 70);
  EXPECT_EQ(y, 80);
  set_size(&b, 90, 45);
  get_size(&b, &w, &h);
  EXPECT_EQ(w, 90);
  EXPECT_EQ(h, 45);
  get_xywh(&b, nullptr, &y, nullptr, nullptr);  // null outputs are skipped
  // Still the 80 from set_coord: set_size moved nothing.
  EXPECT_EQ(y, 80);

  osg_handle empty{};
  // One variable serves every output, so a write through any of them would replace 1234.
  int untouched = 1234;
  get_xywh(&empty, &untouched, &untouched, &untouched, &untouched);
  get_size(nullptr, &untouched, &untouched);
  EXPECT_EQ(untouched, 1234);
}

TEST_F(Properties, EmptyChildMakesTheWholeWindowScale) {
  osg_handle box = make(T_Alpha, 10, 10, 100, 50);
  osg_handle button = make(T_Button, 200, 10, 60, 20);
  form_end(&window_);
  test::show_and_wait(window(window_));
  // Resizes from outside through the X server, then waits until FLTK has processed the event;
  // checking the children at once could read the old layout.
  const auto resize_by_x = [&](int w, int h) {
    test::run_pumping("xdotool windowsize " + std::to_string(fl_xid(window(window_))) + " " + std::to_string(w) +
                      " " + std::to_string(h));
    test::pump_until([&] { return window(window_)->w() == w && window(window_)->h() == h; });
  };

  // FLTK's default window keeps its children's sizes.
  resize_by_x(500, 400);
  EXPECT_EQ(widget(box)->w(), 100);

  // FLTK scales from the layout it first saw (400 x 300).
  osg_handle empty{};
  // A handle with a null object means "no child in particular" and makes the window its own
  // resizable widget. A null handle pointer is different: it changes nothing.
  set_resizable(&window_, &empty);
  EXPECT_EQ(window(window_)->resizable(), window(window_));
  resize_by_x(800, 600);  // twice the first size: every child doubles
  // Factors are 800 / 400 and 600 / 300, so 100 x 50 becomes 200 x 100. Scaled from the
  // intermediate 500-wide size, the width would have been 160.
  EXPECT_EQ(widget(box)->w(), 200);
  EXPECT_EQ(widget(box)->h(), 100);
  EXPECT_EQ(widget(button)->x(), 400);
  EXPECT_EQ(widget(button)->w(), 120);

}

TEST_F(Properties, AResizableChildTakesTheExtraSize) {
  osg_handle box = make(T_Alpha, 10, 10, 100, 50);
  osg_handle button = make(T_Button, 200, 10, 60, 20);
  // Set while the window is still open for children, before it is shown.
  set_resizable(&window_, &button);
  EXPECT_EQ(window(window_)->resizable(), widget(button));
  form_end(&window_);
  test::show_and_wait(window(window_));
  test::run_pumping("xdotool windowsize " + std::to_string(fl_xid(window(window_))) + " 500 300");
  test::pump_until([&] { return window(window_)->w() == 500; });
  // The window grows from 400 to 500. The box lies wholly to the left of the button, so the button
  // takes all 100 extra pixels.
  EXPECT_EQ(widget(box)->w(), 100);
  EXPECT_EQ(widget(button)->w(), 60 + 100);
}

// Inside a window whose whole area scales, a container can keep its children
// as they are, or give the extra size to one of them (a real resize by the X
// server, as a window manager asks it).
TEST_F(Properties, AContainerSaysWhichChildTakesItsExtraSize) {
  osg_handle fixed = make(T_Container, 0, 0, 200, 100);
  osg_handle kept = make(T_Button, 20, 20, 60, 30);
  // Closes the first container; otherwise the second would be created inside it.
  container_end(&fixed);
  osg_handle growing = make(T_Container, 0, 100, 200, 100);
  osg_handle still = make(T_Button, 10, 110, 40, 30);
  osg_handle wide = make(T_Edit, 60, 110, 100, 30);
  container_end(&growing);
  osg_handle empty{};
  container_resizable(&fixed, &empty);  // none: the children keep size and place
  // For a container, an empty handle gives a null resizable widget, so children stay put. The same
  // handle passed to set_resizable gives the window itself, which scales everything.
  EXPECT_EQ(widget(fixed)->as_group()->resizable(), nullptr);
  container_resizable(&growing, &wide);
  EXPECT_EQ(widget(growing)->as_group()->resizable(), widget(wide));
  set_resizable(&window_, &empty);  // the whole window scales
  form_end(&window_);
  test::show_and_wait(window(window_));
  test::run_pumping("xdotool windowsize " + std::to_string(fl_xid(window(window_))) + " 800 300");
  // Stops the test if the resize did not arrive, since the sizes below would then mean nothing.
  ASSERT_TRUE(test::pump_until([&] { return window(window_)->w() == 800; }));
  // 200 x 800 / 400 = 400.
  EXPECT_EQ(widget(fixed)->w(), 400);  // the containers scale with the window ...
  EXPECT_EQ(widget(kept)->x(), 20);     // ... a child of the first one does not
  EXPECT_EQ(widget(kept)->w(), 60);
  EXPECT_EQ(widget(still)->x(), 10);    // the second one's extra width goes to its field
  EXPECT_EQ(widget(still)->w(), 40);
  EXPECT_EQ(widget(wide)->x(), 60);
  // The container grew from 200 to 400, and its field takes all of the 200 gained.
  EXPECT_EQ(widget(wide)->w(), 100 + 200);
}

// FLTK keeps a group's resizable widget as a bare pointer: one deleted
// later leaves its window and containers scaling all their children, and
// a resize after it reads no freed widget. A widget outside the group is
// refused.
TEST_F(Properties, ADeletedResizableChildIsForgotten) {
  osg_handle outer = make(T_Container, 0, 0, 300, 200);
  osg_handle direct = make(T_Button, 10, 10, 60, 30);
  osg_handle inner = make(T_Container, 100, 10, 150, 150);
  osg_handle deep = make(T_Edit, 110, 20, 100, 30);
  container_end(&inner);
  container_end(&outer);
  osg_handle side = make(T_Button, 10, 220, 60, 30);
  form_end(&window_);
  // Raw pointers into the widgets: inner_group must not be used once inner is deleted below.
  Fl_Group *outer_group = widget(outer)->as_group();
  Fl_Group *inner_group = widget(inner)->as_group();
  Fl_Widget *before = outer_group->resizable();

  container_resizable(&outer, &side);  // not inside it: refused
  EXPECT_EQ(outer_group->resizable(), before);
  container_resizable(&inner, &direct);
  // The refused call leaves a group's starting state, in which it is its own resizable widget and
  // scales all its children.
  EXPECT_EQ(inner_group->resizable(), inner_group);

  container_resizable(&outer, &direct);
  widget_delete(&direct);
  EXPECT_EQ(outer_group->resizable(), outer_group);
  // deep is a grandchild of outer. Deleting inner destroys it too, so the reset must cover
  // everything below the deleted widget, not just the widget itself.
  container_resizable(&outer, &deep);
  widget_delete(&inner);  // the resizable one inside it
  EXPECT_EQ(outer_group->resizable(), outer_group);
  set_resizable(&window_, &side);
  widget_delete(&side);
  EXPECT_EQ(window(window_)->resizable(), window(window_));
  window(window_)->resize(0, 0, 600, 500);  // FLTK's resize reads the resizable widget of each group
  // 300 x 600 / 400 = 450.
  EXPECT_EQ(widget(outer)->w(), 450);  // scaled with the window, from 400 wide
}

TEST_F(Properties, ResizableOnlyForWindows) {
  osg_handle group = make(T_Container, 0, 0, 200, 200);
  osg_handle inner = make(T_Button);
  widget(group)->as_group()->end();
  Fl_Widget *before = widget(group)->as_group()->resizable();
  set_resizable(&group, &inner);
  EXPECT_EQ(widget(group)->as_group()->resizable(), before);
  container_resizable(&window_, &inner);  // and container_resizable for containers only
  // Null is FLTK's starting value for a window, the state in which children keep their sizes.
  EXPECT_EQ(window(window_)->resizable(), nullptr);
  container_resizable(&group, nullptr);   // no child record: nothing
  EXPECT_EQ(widget(group)->as_group()->resizable(), before);

  osg_handle buffer{};
  Buffer(&buffer, nullptr); test::keep(buffer);
  set_resizable(&window_, nullptr);  // no child record: nothing
  set_resizable(&window_, &buffer);  // not a widget: nothing
  EXPECT_EQ(window(window_)->resizable(), nullptr);
}

// ---- Visibility and activation

TEST_F(Properties, ShowHideAndInactiveIgnoresRealClicks) {
  // Static because the callback captures nothing and so cannot reach a local variable. Reset on
  // entry, as the value would survive a repeated run of the test.
  static int clicks;
  clicks = 0;
  osg_handle b{};
  Widget(&b, T_Button, 20, 20, 100, 40, Text("Cliquer"), [](void *, void *) { ++clicks; }, nullptr, 0);
  form_end(&window_);
  show(&window_);
  test::show_and_wait(window(window_));
  EXPECT_TRUE(window(window_)->shown());

  inactive(&b);
  EXPECT_FALSE(widget(b)->active());
  // (60, 40) lies inside the button, which covers 20 to 120 by 20 to 60. Every click uses this
  // point, so only the button's state can change the outcome.
  test::click(window(window_), 60, 40);
  EXPECT_EQ(clicks, 0);
  active(&b);
  test::click(window(window_), 60, 40);
  EXPECT_EQ(clicks, 1);

  hide(&b);
  EXPECT_FALSE(widget(b)->visible());
  test::click(window(window_), 60, 40);
  // Still 1: a hidden button receives no click even though its place is the same.
  EXPECT_EQ(clicks, 1);
  show(&b);
  EXPECT_TRUE(widget(b)->visible());

  hide(&window_);
  EXPECT_FALSE(window(window_)->shown());
}

// The scheme is global to the program, so the test ends with none set and leaves nothing behind
// for the tests that follow.
TEST(Scheme, SetByNameUnchanged) {
  set_scheme(Text("plastic"));
  ASSERT_NE(Fl::scheme(), nullptr);
  EXPECT_STREQ(Fl::scheme(), "plastic");
  set_scheme(Text("gtk+"));
  EXPECT_STREQ(Fl::scheme(), "gtk+");
  set_scheme(Text(""));  // FLTK's base look
  EXPECT_EQ(Fl::scheme(), nullptr);
  set_scheme(nullptr);
  EXPECT_EQ(Fl::scheme(), nullptr);
}

// ---- Deletion

TEST_F(Properties, DeleteDestroysWidgetAndChildrenAndEmptiesTheHandle) {
  osg_handle group = make(T_Container, 0, 0, 200, 200);
  osg_handle inner = make(T_Button);
  widget(group)->as_group()->end();
  // FLTK clears a tracker when its widget is deleted, so deletion can be checked without touching
  // freed memory.
  Fl_Widget_Tracker group_alive(widget(group)), inner_alive(widget(inner));
  const int children = window(window_)->children();

  widget_delete(&group);
  EXPECT_EQ(group.object, nullptr);
  EXPECT_EQ(group.type, 0);
  EXPECT_EQ(group.extra, 0);
  EXPECT_EQ(widget_exists(&group), 0);
  EXPECT_TRUE(group_alive.deleted());
  EXPECT_TRUE(inner_alive.deleted());
  // One fewer, not two: inner was a child of the group and had no place of its own in the window.
  EXPECT_EQ(window(window_)->children(), children - 1);
  widget_delete(&group);  // already empty: nothing
}

TEST_F(Properties, DeletingTheOpenGroupKeepsCreationSafe) {
  // While open, the group is where FLTK puts new widgets. Deleting it must hand that role back to
  // the window, or the next creation would write into freed memory.
  osg_handle group = make(T_Container, 0, 0, 200, 200);  // still open for children
  widget_delete(&group);
  osg_handle after = make(T_Button);  // joins the window, not the freed group
  EXPECT_EQ(widget(after)->parent(), window(window_));

  widget_delete(&window_);  // the window itself, open too
  EXPECT_EQ(window_.object, nullptr);
  // With the window gone there is no open group at all, so the button gets no parent.
  osg_handle loose = make(T_Button);
  EXPECT_EQ(widget(loose)->parent(), nullptr);
  // No parent will destroy it, so the test has to.
  delete widget(loose);
}

TEST_F(Properties, DeleteOfAShownWindow) {
  form_end(&window_);
  test::show_and_wait(window(window_));
  Fl_Widget_Tracker alive(widget(window_));
  widget_delete(&window_);
  EXPECT_TRUE(alive.deleted());
  EXPECT_EQ(window_.object, nullptr);
  // Holds when no other window is shown, so earlier tests must have closed theirs.
  EXPECT_EQ(Fl::first_window(), nullptr);
}

TEST(Delete, ABufferHandleIsLeftAlone) {
  osg_handle buffer{};
  Buffer(&buffer, nullptr); test::keep(buffer);
  // A copy of the whole handle, since a deletion that did go through would empty it.
  const osg_handle before = buffer;
  widget_delete(&buffer);
  EXPECT_EQ(buffer.object, before.object);
  EXPECT_EQ(buffer.type, T_Text_Buffer);
  // Writing and reading after the call shows that the buffer itself survived, not just the
  // handle's words.
  text(&buffer, Text("still here"));
  EXPECT_EQ(test::str(__get_text__(&buffer)), "still here");
}

// ---- Handles without a widget

TEST(NoWidget, EveryPropertyIsANoOp) {
  osg_handle empty{}, typed_empty{nullptr, T_Button, 0}, buffer{};
  Buffer(&buffer, nullptr); test::keep(buffer);
  int dummy = 0;
  // The object is an int, so code that trusted a non-null pointer without checking the type would
  // misuse it. The last line of the test checks that it was not written to.
  osg_handle unknown{&dummy, 9999, 0};  // an object word under a code no class has
  // The ways to have no widget: no handle, an empty one, a valid type with a null object, a
  // buffer, and an unknown type.
  const osg_handle *handles[] = {nullptr, &empty, &typed_empty, &buffer, &unknown};
  // The record that every handle below must return, by address; the captions set in the loop must
  // not replace it.
  const osg_string *caption_record = __get_caption__(nullptr);
  for (const osg_handle *h : handles) {
    resize(h, 1, 2, 3, 4);
    set_coord(h, 1, 2);
    set_size(h, 3, 4);
    // Shared by every output of the three getters, so a single write would change 77.
    int v = 77;
    get_xywh(h, &v, &v, &v, &v);
    get_coord(h, &v, &v);
    get_size(h, &v, &v);
    EXPECT_EQ(v, 77);
    set_resizable(h, &empty);
    caption(h, Text("x"));
    EXPECT_EQ(__get_caption__(h), caption_record);
    caption_align(h, 5);
    EXPECT_EQ(get_caption_align(h), 0);
    font_caption(h, 1, 2);
    hint(h, Text("x"));
    color_fl(h, 1);
    color_rgb(h, 1, 2, 3);
    color_caption_fl(h, 1);
    color_caption_rgb(h, 1, 2, 3);
    color_selection_fl(h, 1);
    color_selection_rgb(h, 1, 2, 3);
    color_text_fl(h, 1);
    color_text_rgb(h, 1, 2, 3);
    color_cursor_fl(h, 1);
    color_cursor_rgb(h, 1, 2, 3);
    font_text(h, 1, 2);
    set_box_type(h, 3);
    show(h);
    hide(h);
    active(h);
    inactive(h);
  }
  // Copies, so the originals stay as they are. The buffer is left out because the Delete test
  // covers it.
  osg_handle windows[] = {empty, typed_empty, unknown};
  for (osg_handle &w : windows) {
    const osg_handle before = w;
    widget_delete(&w);
    EXPECT_EQ(w.object, before.object);
    // A refused deletion does not empty the handle: the typed one keeps T_Button, unlike a handle
    // whose widget was really deleted.
    EXPECT_EQ(w.type, before.type);
  }
  widget_delete(nullptr);
  EXPECT_EQ(dummy, 0);
}

}  // namespace
