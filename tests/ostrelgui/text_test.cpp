// Text of fields, combo boxes, buffers and help views; the caret; the clipboard.
// No FLTK header that brings in FL/fl_draw.H: the combo box is seen through
// its children (input field first, then its menu button).
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Text_Buffer.H>

#include <cstdlib>
#include <iterator>
#include <string>

#include "ostrelgui.h"
#include "support.h"

using test::Text;

namespace {

Fl_Widget *widget(const osg_handle &h) { return static_cast<Fl_Widget *>(h.object); }
Fl_Double_Window *window(const osg_handle &h) { return static_cast<Fl_Double_Window *>(h.object); }
// The cast is checked, so a combo box whose first child is not an input gives null here; the
// second child is treated likewise below.
Fl_Input_ *combo_input(const osg_handle &h) {
  return dynamic_cast<Fl_Input_ *>(static_cast<Fl_Group *>(h.object)->child(0));
}
Fl_Menu_ *combo_menu(const osg_handle &h) {
  return dynamic_cast<Fl_Menu_ *>(static_cast<Fl_Group *>(h.object)->child(1));
}

class TextFields : public test::HostWindow {
 protected:
  TextFields() : HostWindow(30, 30, 400, 300, "Texte") {}
  // Widgets join the fixture's window because it is the current group since SetUp, so tests call
  // this before show_window() ends the form. All are 200 wide at x = 10; only y and the height
  // vary.
  osg_handle make(int code, int y = 10, int h = 30) {
    osg_handle handle{};
    Widget(&handle, code, 10, y, 200, h, nullptr, nullptr, nullptr, 0);
    return handle;
  }
  void show_window() {
    form_end(&window_);
    test::show_and_wait(window(window_));
  }
};

// ---- Text in and out

TEST_F(TextFields, EveryKindWithTextRoundTrips) {
  const std::string value = "Ligne é\nsuite 42";
  osg_handle buffer{};
  Buffer(&buffer, nullptr); test::keep(buffer);
  struct Row {
    int code;
    const char *(*shown)(const osg_handle &);  // what the FLTK object now holds
  };
  const Row rows[] = {
      {T_Edit, nullptr}, {T_Edit_Float, nullptr}, {T_Edit_Int, nullptr}, {T_Edit_Multi, nullptr},
      {T_Edit_Output, nullptr}, {T_Edit_Output_Multi, nullptr},
      {T_Combo, [](const osg_handle &h) { return combo_input(h)->value(); }},
      {T_Text_Buffer, nullptr}, {T_HViewer, nullptr},
  };
  for (const Row &row : rows) {
    // The buffer is no widget and is made apart. The other rows all sit at y = 10 on top of each
    // other, which does no harm since this window is never shown.
    osg_handle h = row.code == T_Text_Buffer ? buffer : make(row.code, 10, 60);
    SCOPED_TRACE(test::str(__widget_type__(&h)));
    text(&h, Text(value));
    EXPECT_EQ(test::str(__get_text__(&h)), value);
    // The comparison takes the field codes from T_Edit to T_Edit_Output_Multi as one unbroken
    // range, in which each object can be cast to Fl_Input_.
    if (row.code >= T_Edit && row.code <= T_Edit_Output_Multi) {
      EXPECT_EQ(std::string(static_cast<Fl_Input_ *>(widget(h))->value()), value);  // the widget's own copy
    }
    if (row.shown) {
      EXPECT_EQ(std::string(row.shown(h)), value);
    }
    text(&h, Text(""));
    EXPECT_EQ(test::str(__get_text__(&h)), "");
    text(&h, nullptr);
    EXPECT_EQ(test::str(__get_text__(&h)), "");
  }
}

TEST_F(TextFields, TextIsCopiedAndCountedBytesKept) {
  osg_handle edit = make(T_Edit);
  {
    // The source text dies at the end of this block, so the field reads back correctly only if it
    // took its own copy.
    Text t("transitoire");
    text(&edit, t);
  }
  EXPECT_STREQ(static_cast<Fl_Input_ *>(widget(edit))->value(), "transitoire");
  // The explicit length 3 keeps the zero byte; built from a plain C string the value would stop
  // after "a".
  const std::string with_nul("a\0b", 3);
  text(&edit, Text(with_nul));
  const osg_string *r = __get_text__(&edit);
  EXPECT_EQ(r->length, 3);
  EXPECT_EQ(test::str(r), with_nul);
}

TEST_F(TextFields, ResultRecordIsOneAndOtherKindsLeaveIt) {
  osg_handle edit = make(T_Edit), button{}, empty{};
  Widget(&button, T_Button, 10, 50, 100, 30, Text("Bouton"), nullptr, nullptr, 0);
  text(&edit, Text("formule"));
  const osg_string *first = __get_text__(&edit);
  EXPECT_EQ(test::str(first), "formule");
  // A handle without text gives back the same record, untouched. Comparing the address and then
  // the content tells this apart from a record that was emptied or rebuilt.
  EXPECT_EQ(__get_text__(&button), first);
  EXPECT_EQ(test::str(first), "formule");  // left as the field's call made it
  EXPECT_EQ(__get_text__(&empty), first);
  EXPECT_EQ(__get_text__(nullptr), first);
  EXPECT_EQ(test::str(first), "formule");

  text(&button, Text("pas une légende"));  // captions are not texts
  EXPECT_STREQ(widget(button)->label(), "Bouton");
  EXPECT_EQ(test::str(__get_caption__(&button)), "Bouton");
}

TEST_F(TextFields, OutputFieldShowsTheNewText) {
  osg_handle out = make(T_Edit_Output);
  show_window();
  text(&out, Text("12.5"));
  EXPECT_STREQ(static_cast<Fl_Input_ *>(widget(out))->value(), "12.5");
  // No loop has turned since text(), so the damage must still be there; the pump after it draws
  // the field and clears it.
  EXPECT_NE(widget(out)->damage(), 0);  // marked for repainting
  test::pump_until([&] { return widget(out)->damage() == 0; });
  EXPECT_EQ(test::str(__get_text__(&out)), "12.5");
}

TEST_F(TextFields, ComboTextChangesTheInputNotTheItems) {
  osg_handle combo = make(T_Combo);
  ASSERT_NE(combo_input(combo), nullptr);
  ASSERT_NE(combo_menu(combo), nullptr);
  combo_menu(combo)->add("un");
  combo_menu(combo)->add("deux");
  // Counted after the two items are in and before the text is set, so that an item added by text()
  // would show.
  const int items = combo_menu(combo)->size();
  text(&combo, Text("trois"));
  EXPECT_STREQ(combo_input(combo)->value(), "trois");
  EXPECT_EQ(combo_menu(combo)->size(), items);
  EXPECT_STREQ(combo_menu(combo)->text(0), "un");
  EXPECT_EQ(test::str(__get_text__(&combo)), "trois");
}

TEST_F(TextFields, BufferTextIsTheWholeBuffer) {
  osg_handle buffer{};
  Buffer(&buffer, nullptr); test::keep(buffer);
  auto *b = static_cast<Fl_Text_Buffer *>(buffer.object);
  b->text("ancien contenu\nsur deux lignes");
  text(&buffer, Text("nouveau"));
  EXPECT_EQ(b->length(), 7);
  // Appending through FLTK, behind the library's back, shows that reading takes the buffer's
  // present content and not the text last set.
  b->append("\nplus");
  EXPECT_EQ(test::str(__get_text__(&buffer)), "nouveau\nplus");
}

TEST_F(TextFields, HelpViewWithoutPageGivesEmptyText) {
  osg_handle view = make(T_HViewer, 10, 100), edit = make(T_Edit, 150);
  // Reading this field first leaves "avant" in the shared result record, so the empty answer for
  // the view has to be written and cannot be a leftover.
  text(&edit, Text("avant"));
  EXPECT_EQ(test::str(__get_text__(&edit)), "avant");
  EXPECT_EQ(test::str(__get_text__(&view)), "");  // never given a page
  text(&view, Text("<h1>Aide</h1><p>texte</p>"));
  EXPECT_EQ(test::str(__get_text__(&view)), "<h1>Aide</h1><p>texte</p>");
}

// ---- Long texts: fields keep every byte, far past FLTK's default maximum

// 100,001 digits, valid in every field (the numeric fields take digits).
std::string long_digits() {
  std::string s(100001, '0');
  // A running 0 to 9 pattern, ending at index 100000 with a '0', makes a dropped or shifted
  // stretch show up where equal digits could only reveal a wrong length.
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>('0' + i % 10);
  return s;
}

TEST_F(TextFields, EveryFieldKeepsALongTextSetByText) {
  const std::string value = long_digits();
  for (int code : {T_Edit, T_Edit_Float, T_Edit_Int, T_Edit_Multi, T_Edit_Output, T_Edit_Output_Multi, T_Combo}) {
    osg_handle h = make(code, 10, 60);
    SCOPED_TRACE(test::str(__widget_type__(&h)));
    text(&h, Text(value));
    const osg_string *r = __get_text__(&h);
    EXPECT_EQ(r->length, 100001);
    EXPECT_EQ(test::str(r), value);
  }
}

TEST_F(TextFields, EditableFieldsKeepALongPaste) {
  const std::string value = long_digits();
  struct Row {
    int code;
    int y;
  };
  // The fields are 30 high and 40 apart, so a click at y + 15 lands in the middle of one field
  // only; x = 60 lies within their span of 10 to 210.
  const Row rows[] = {{T_Edit, 10}, {T_Edit_Float, 50}, {T_Edit_Int, 90}, {T_Edit_Multi, 130}, {T_Combo, 170}};
  osg_handle fields[std::size(rows)];
  for (size_t i = 0; i < std::size(rows); ++i) fields[i] = make(rows[i].code, rows[i].y);
  show_window();
  test::write_clipboard(value);
  // Checked first, so that a clipboard which lost bytes is not mistaken for a field that cut the
  // paste.
  ASSERT_EQ(test::read_clipboard().size(), value.size());
  for (size_t i = 0; i < std::size(rows); ++i) {
    osg_handle *h = &fields[i];
    SCOPED_TRACE(test::str(__widget_type__(h)));
    test::click(window(window_), 60, rows[i].y + 15);
    // In a combo box the keyboard focus goes to the inner input, not to the group that the handle
    // names.
    Fl_Widget *input = rows[i].code == T_Combo ? combo_input(*h) : widget(*h);
    ASSERT_TRUE(test::pump_until([&] { return Fl::focus() == input; }));
    test::press_keys("ctrl+v");
    // A paste is asynchronous: the key press only requests the selection, and its text arrives in
    // later turns of the loop.
    test::pump_until([&] { return __get_text__(h)->length == 100001; });
    EXPECT_EQ(test::str(__get_text__(h)), value);
  }
}

// ---- Caret

TEST_F(TextFields, CaretRoundTrip) {
  osg_handle edit = make(T_Edit), combo = make(T_Combo, 50);
  EXPECT_EQ(get_caret_position(&edit), 0);
  text(&edit, Text("abc"));
  caret_position(&edit, 3);
  EXPECT_EQ(get_caret_position(&edit), 3);
  caret_position(&edit, 1);
  EXPECT_EQ(get_caret_position(&edit), 1);
  // FLTK selects what lies between mark and position, so equal values mean an empty selection.
  EXPECT_EQ(static_cast<Fl_Input_ *>(widget(edit))->mark(), 1);  // no selection
  caret_position(&edit, 99);  // FLTK keeps the caret inside the text
  EXPECT_EQ(get_caret_position(&edit), 3);

  text(&combo, Text("héllo"));  // byte offsets: é is two bytes
  // Offset 3 falls just after é: h takes byte 0 and é bytes 1 and 2.
  caret_position(&combo, 3);
  EXPECT_EQ(get_caret_position(&combo), 3);
  EXPECT_EQ(combo_input(combo)->position(), 3);
}

TEST_F(TextFields, TypingGoesInAtTheCaret) {
  osg_handle edit = make(T_Edit);
  show_window();
  text(&edit, Text("ac"));
  test::click(window(window_), 150, 25);  // focus: the click puts the caret at the end
  ASSERT_TRUE(test::pump_until([&] { return Fl::focus() == widget(edit); }));
  // Set after the click, which moves the caret itself. With "ac" and the caret at 1, typing b
  // gives "abc" and leaves the caret at 2.
  caret_position(&edit, 1);
  test::type_text("b");
  test::pump_until([&] { return test::str(__get_text__(&edit)) == "abc"; });
  EXPECT_EQ(test::str(__get_text__(&edit)), "abc");
  EXPECT_EQ(get_caret_position(&edit), 2);
}

// text_replace edits as typing does: a real Ctrl+Z takes the edit back (and
// Ctrl+Shift+Z puts it again), where a text() replacement cannot be undone.
TEST_F(TextFields, AReplacementIsOneEditThatCtrlZUndoes) {
  osg_handle edit = make(T_Edit), combo = make(T_Combo, 50);
  show_window();
  // Waits for the text, then reads it again, so a timeout comes back as false and the expectation
  // fails at the calling line.
  const auto shows = [](const osg_handle &h, const std::string &t) {
    test::pump_until([&] { return test::str(__get_text__(&h)) == t; });
    return test::str(__get_text__(&h)) == t;
  };
  text(&edit, Text("1+2"));
  test::click(window(window_), 150, 25);
  ASSERT_TRUE(test::pump_until([&] { return Fl::focus() == widget(edit); }));
  // Bytes 1 up to 2, the "+", give way to five new bytes: "1" + "*(3)-" + "2". The caret ends at 1
  // + 5 = 6.
  text_replace(&edit, 1, 2, Text("*(3)-"));
  EXPECT_EQ(test::str(__get_text__(&edit)), "1*(3)-2");
  EXPECT_EQ(get_caret_position(&edit), 6);  // after the new text
  // 99 is clamped to the length 7 and -5 to 0; swapped, they cover the whole text, and the null
  // replacement inserts nothing.
  text_replace(&edit, 99, -5, nullptr);     // either order, clamped: everything goes
  EXPECT_EQ(test::str(__get_text__(&edit)), "");
  test::press_keys("ctrl+z");
  EXPECT_TRUE(shows(edit, "1*(3)-2"));
  test::press_keys("ctrl+shift+z");  // FLTK's redo
  EXPECT_TRUE(shows(edit, ""));
  test::press_keys("ctrl+z");
  EXPECT_TRUE(shows(edit, "1*(3)-2"));
  text_undo(&edit);  // what Ctrl+Z does, from the client
  EXPECT_EQ(test::str(__get_text__(&edit)), "");
  // Undoing twice in a row swaps back and forth between the last two states. It does not step
  // further back to "1+2", which text() had set.
  text_undo(&edit);
  EXPECT_EQ(test::str(__get_text__(&edit)), "1*(3)-2");

  // text() replaces for good: Ctrl+Z has nothing to take back.
  text(&edit, Text("neuf"));
  test::press_keys("ctrl+z");
  test::settle();
  EXPECT_EQ(test::str(__get_text__(&edit)), "neuf");
  text_undo(&edit);
  EXPECT_EQ(test::str(__get_text__(&edit)), "neuf");

  // A last character cut short is left out (FLTK read past the text for it).
  for (const char *cut : {"x\xF0", "x\xF0\x9F", "x\xE2\x82", "x\xC3"}) {
    text(&edit, Text(""));
    text_replace(&edit, 0, 0, Text(cut));
    EXPECT_EQ(test::str(__get_text__(&edit)), "x");
  }

  // A combo's field, with UTF-8 bytes.
  text(&combo, Text("héllo"));
  // Bytes 1 up to 3 are the two bytes of é. One byte replaces them, so the caret lands at 1 + 1 =
  // 2.
  text_replace(&combo, 1, 3, Text("e"));
  EXPECT_EQ(test::str(__get_text__(&combo)), "hello");
  EXPECT_EQ(get_caret_position(&combo), 2);
}

// A read-only field takes no Ctrl+Z, so text_undo leaves it too, though the
// client edited it with text_replace.
TEST_F(TextFields, UndoLeavesAReadOnlyField) {
  osg_handle output = make(T_Edit_Output);
  show_window();
  // text_replace does change a read-only field, so there is an edit that an undo could take back;
  // without it the checks below would prove nothing.
  text_replace(&output, 0, 0, Text("12"));
  set_focus(&output);
  test::press_keys("ctrl+z");
  test::settle();
  EXPECT_EQ(test::str(__get_text__(&output)), "12");
  text_undo(&output);
  EXPECT_EQ(test::str(__get_text__(&output)), "12");
}

TEST_F(TextFields, CaretOnOtherKindsIsZero) {
  osg_handle button = make(T_Button), buffer{}, view = make(T_HViewer, 50, 60), empty{};
  Buffer(&buffer, nullptr); test::keep(buffer);
  // The five bytes make offset 2 valid in this buffer, so the 0 read back comes from the kind of
  // object and not from clamping.
  text(&buffer, Text("texte"));
  for (const osg_handle *h : {&button, &buffer, &view, &empty, static_cast<osg_handle *>(nullptr)}) {
    caret_position(h, 2);
    EXPECT_EQ(get_caret_position(h), 0);
  }
}

// ---- Clipboard

TEST_F(TextFields, CopyPutsTheFieldTextOnTheClipboard) {
  osg_handle edit = make(T_Edit), multi = make(T_Edit_Multi, 50, 80), combo = make(T_Combo, 140);
  show_window();
  text(&edit, Text("3.14159 é"));
  copy_text_to_clipboard(&edit);
  // The reader is another process that asks this one for the selection, which works because the
  // loop keeps turning during the read.
  EXPECT_EQ(test::read_clipboard(), "3.14159 é");

  text(&multi, Text("ligne 1\nligne 2\n"));
  copy_text_to_clipboard(&multi);
  EXPECT_EQ(test::read_clipboard(), "ligne 1\nligne 2\n");

  text(&combo, Text("choix"));
  copy_text_to_clipboard(&combo);
  EXPECT_EQ(test::read_clipboard(), "choix");
}

std::string read_primary() { return test::read_clipboard("primary"); }

TEST_F(TextFields, CopyAlsoSetsThePrimarySelection) {
  osg_handle edit = make(T_Edit), combo = make(T_Combo, 50), button = make(T_Button, 90);
  show_window();
  text(&edit, Text("2.718 é"));
  copy_text_to_clipboard(&edit);
  EXPECT_EQ(read_primary(), "2.718 é");
  EXPECT_EQ(test::read_clipboard(), "2.718 é");

  text(&combo, Text("choix"));
  copy_text_to_clipboard(&combo);
  EXPECT_EQ(read_primary(), "choix");

  // Nothing to copy: the selection keeps what it held.
  text(&edit, Text(""));
  copy_text_to_clipboard(&edit);
  copy_text_to_clipboard(&button);
  EXPECT_EQ(read_primary(), "choix");
}

TEST_F(TextFields, CopyOfNothingLeavesTheClipboard) {
  osg_handle edit = make(T_Edit), button{}, buffer{}, view = make(T_HViewer, 90, 60);
  Widget(&button, T_Button, 10, 50, 100, 30, Text("Copier"), nullptr, nullptr, 0);
  Buffer(&buffer, nullptr); test::keep(buffer);
  text(&buffer, Text("tampon"));
  text(&view, Text("<p>page</p>"));
  show_window();
  // xclip owns this text. If a copy of nothing still claimed the clipboard, the next read would no
  // longer give "connu". The buffer and the view do hold text, so they are left out by kind and
  // not for being empty.
  test::write_clipboard("connu");
  ASSERT_EQ(test::read_clipboard(), "connu");
  osg_handle empty{};
  for (const osg_handle *h : {&edit, &button, &buffer, &view, &empty, static_cast<osg_handle *>(nullptr)}) {
    copy_text_to_clipboard(h);
    EXPECT_EQ(test::read_clipboard(), "connu");
  }
}

TEST(NoText, UnservedHandlesAreNoOps) {
  int dummy = 0;
  // Three ways to be unserved: no object and no code, a field code without an object, and an
  // object with an unknown code. The last points at an int, whose value at the end shows that
  // nothing wrote through the pointer.
  osg_handle empty{}, typed_empty{nullptr, T_Edit, 0}, unknown{&dummy, 9999, 0};
  for (const osg_handle *h : {&empty, &typed_empty, &unknown, static_cast<osg_handle *>(nullptr)}) {
    text(h, Text("x"));
    text(h, nullptr);
    // Even with no text to give, the call returns a record and never null, so a client may read
    // the result without a check.
    EXPECT_NE(__get_text__(h), nullptr);
    caret_position(h, 1);
    EXPECT_EQ(get_caret_position(h), 0);
    copy_text_to_clipboard(h);
  }
  EXPECT_EQ(dummy, 0);
}

}  // namespace
