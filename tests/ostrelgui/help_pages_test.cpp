// Help pages reach FLTK's viewer only within its limits: the limiter on its
// own (its unit linked: the library hides it), then crafted pages loaded and drawn.
#include <gtest/gtest.h>

#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Help_View.H>

#include <filesystem>
#include <string>

#include "help_limits.h"
#include "ostrelgui.h"
#include "support.h"

using test::Text;

namespace {

// Joins n copies of a cell, so cells(2) is "<td>x</td><td>x</td>"; 0 gives an empty string.
std::string cells(int n, const std::string &cell = "<td>x</td>") {
  std::string out;
  for (int i = 0; i < n; ++i) out += cell;
  return out;
}

// The limiter is given page and must return exactly limited; a sound page has the same text in
// both.
struct Case {
  const char *name;
  std::string page, limited;
};

// Returns true for an image source that may stay and false for one containing "bad"; on false the
// limiter is expected to rename the src attributes of that tag.
bool refuse_bad(const std::string &src) { return src.find("bad") == std::string::npos; }

TEST(HelpLimits, ClampsWhatFltkCannotHold) {
  const std::string row199 = "<tr>" + cells(199);
  const Case cases[] = {
      {"sound table", "<table><tr><td colspan=2>a</td><td>b</td></tr><tr><th>c</th></tr></table>",
       "<table><tr><td colspan=2>a</td><td>b</td></tr><tr><th>c</th></tr></table>"},
      {"colspan past the columns", "<table><tr><td colspan=500>x", "<table><tr><td colspan=199>x"},
      {"quoted, any case", "<TABLE><TR><TD COLSPAN=\"500\" align=left>", "<TABLE><TR><TD COLSPAN=\"199\" align=left>"},
      {"negative colspan", "<table><tr><td colspan=-3>x", "<table><tr><td colspan=1>x"},
      {"colspan 0 (FLTK divides by it)", "<table><tr><td colspan=0>x</td><td COLSPAN>",
       "<table><tr><td colspan=1>x</td><td COLSPAN=1 COLSPAN>"},
      {"what is left of the row", "<table><tr><td colspan=150></td><th colspan='100'>",
       "<table><tr><td colspan=150></td><th colspan='49'>"},
      {"cells past the last column", "<table>" + row199 + "<td>y</td><th>z</th>", "<table>" + row199 + "<_td>y<_/td><_th>z<_/th>"},
      {"each row anew", "<table>" + row199 + row199 + "</table>", "<table>" + row199 + "</tr>" + row199 + "</tr></table>"},
      {"comments untouched", "<!-- <tr><td colspan=500> -->", "<!-- <tr><td colspan=500> -->"},
      {"cut inside a tag", "<table><tr><td colspan=900", "<table><tr><td colspan=199"},
      {"image sizes", "<img src=a.png width=100000 height=-5>", "<img src=a.png width=8192 height=0>"},
      {"image percentages", "<IMG SRC=a.png WIDTH=\"500%\" HEIGHT=50%>", "<IMG SRC=a.png WIDTH=\"100%\" HEIGHT=50%>"},
      {"sound image", "<img src=\"a.png\" width=32 height=16 alt='a'>", "<img src=\"a.png\" width=32 height=16 alt='a'>"},
      {"refused image, every src", "<img src=bad.png SRC=a.png width=3>", "<img _src=bad.png _SRC=a.png width=3>"},
      {"plain text", "a < b and c > d", "a < b and c > d"},
      // FLTK draws a word in one X request: words are cut at 1024 bytes, between characters.
      {"long word", std::string(1023, 'a') + "\xC3\xA9" + std::string(1030, 'b'),
       std::string(1023, 'a') + "\xC3\xA9<WBR>" + std::string(1024, 'b') + "<WBR>bbbbbb"},
      {"tags and blanks end words", std::string(1000, 'a') + "<b>" + std::string(1000, 'a') + " " + std::string(1000, 'a'),
       std::string(1000, 'a') + "<b>" + std::string(1000, 'a') + " " + std::string(1000, 'a')},
      // Cells that only the measuring of the table reads: a '>' in a comment ends its tag there.
      {"cell in a comment of a table", "<table><tr><!-- a> <td colspan=900> -->", "<table><tr><!-- a> <td colspan=199> -->"},
      {"colspan split by quotes", "<table><tr><td colspan=\"5\"00>", "<table><tr><td colspan=199 colspan=\"5\"00>"},
      // Font sizes: at most 8 steps of 1.2 up as laid out, 3 more as drawn.
      {"sound fonts", "<font size=+1>a</font>" + cells(20, "<font size=+2>b</font>") + "<font size=7><font size=+4>c",
       "<font size=+1>a</font>" + cells(20, "<font size=+2>b</font>") + "<font size=7><font size=+4>c"},
      {"nested fonts stop growing", "<font size=+4><font size=+4><font size=+1><font size=-1>x",
       "<font size=+4><font size=+4><font _size=+1><font size=-1>x"},
      {"absolute sizes", "<font size=11>a<font size=12>b", "<font size=11>a<font _size=12>b"},
      {"every size of the tag", "<font size=99 SIZE=2>", "<font _size=99 _SIZE=2>"},
      {"a size split by quotes", "<font size='+'9>", "<font _size='+'9>"},
      {"drawn with atof", "<font size=1e9>a<font size=+inf>b", "<font _size=1e9>a<font _size=+inf>b"},
      {"drawn sizes above 3", "<font size=+5>a</font><font size=+5>b</font>", "<font size=+5>a</font><font _size=+5>b</font>"},
      {"fonts on a full stack", cells(120, "<b>") + cells(9, "<font size=+1>") + "x",
       cells(120, "<b>") + cells(8, "<font size=+1>") + "<font _size=+1>x"},
      {"fonts after a table's headings", "<table><tr><td><h1>" + cells(5, "</font>") + "</td></tr></table>" + cells(9, "<font size=+1>"),
       "<table><tr><td><h1>" + cells(5, "</font>") + "</td></tr></table>" + cells(8, "<font size=+1>") + "<font _size=+1>"},
      // Tables right of the margin: FLTK would widen the page for ever.
      {"indented table", "<ul><li><table width=100%>", "<ul><li><table width=90%>"},
      {"table in a table's row", "<table><tr><td>a</td><table WIDTH=\"95%\">", "<table><tr><td>a</td><_table WIDTH=\"95%\">"},
      // Blanks at the end of open preformatted text or head: FLTK read past the page.
      {"blanks ending preformatted text", "<pre>x = 1\n  \n", "<pre>x = 1"},
      {"blanks ending the head", std::string("<head><title>t</title>x \t\0y", 27), std::string("<head><title>t</title>x\0y", 25)},
      {"blanks after closed preformatted text", "<pre>x</pre>\n", "<pre>x</pre>\n"},
      // Tables as FLTK lays them out: no table in a table, rows and cells only
      // in a table, each cell and row ended (with the lists opened in the cell)
      // before what follows, so that rows and tables start at a margin that the
      // page's width does not move.
      {"a table in a cell", "<center><table><tr><td><tr><td><table align=right><tr><td>x</table></table>",
       "<center><table><tr><td></td></tr><tr><td><_table align=right></td></tr><tr><td>x<_/table></td></tr></table>"},
      {"a table after a closed cell", "<center><table><tr><td></td><table><tr><td>x</td></table>",
       "<center><table><tr><td></td><_table></tr><tr><td>x</td><_/table>"},
      {"preformatted text in a centred table", "<center><table><tr><td><pre>x</pre></table><pre>y",
       "<center><table ALIGN=LEFT><tr><td><pre>x</pre></td></tr></table><pre>y"},
      {"image in a cell", "<table><tr><td><table><td><img src=a.png WIDTH=1000%>",
       "<table><tr><td><_table></td><td><img src=a.png WIDTH=90%>"},
      {"cells after a centred table's end", "<center><table></table><tr><td>b</td></tr><table>",
       "<center><table></table><_tr><_td>b<_/td></tr><table>"},
      {"table at the margin", "<table width=100%></table><ul></ul><table width=100%>",
       "<table width=100%></table><ul></ul><table width=100%>"},
      {"a row in an open cell", "<center><table><tr><td><><tr></td><td></table></td><table",
       "<center><table><tr><td><></td></tr><tr><_/td><td></td></tr></table><_/td><table"},
      {"a cell outside a row", "<table><td>a</td><tr><th>b</table>", "<table><_td>a<_/td><tr><th>b</td></tr></table>"},
      {"a list left open in a cell", "<table><tr><td><ul><li>a</td></tr></table><table>",
       "<table><tr><td><ul><li>a</ul></td></tr></table><table>"},
      {"a list ended past its cell", "<table><tr><td></ul>a</dl></td></tr></table>",
       "<table><tr><td><_/ul>a<_/dl></td></tr></table>"},
      {"sound table", "<table width=100% align=center><tr><td width=30%>a</td><td width=70%>b</td></tr></table>",
       "<table width=100% align=center><tr><td width=30%>a</td><td width=70%>b</td></tr></table>"},
      // Percentages in a table, lowered within a budget of 90 percent where
      // FLTK widened the page for ever: images in two columns, cells of a
      // table right of the margin, or of a table holding preformatted text.
      {"images in two columns", "<table><tr><td><img width=50%></td><td><img width=50%></td><td>word</td></tr></table>",
       "<table><tr><td><img width=50%></td><td><img width=40%></td><td>word</td></tr></table>"},
      {"images of one column", "<table><tr><td><img width=50%><img width=50%></td></tr><tr><td><img width=90%></td></tr></table>",
       "<table><tr><td><img width=50%><img width=50%></td></tr><tr><td><img width=90%></td></tr></table>"},
      {"cells of a table in a list", "<ul><li><table><tr><td width=50%>a</td><td width='60%'>b</td></tr><tr><td width=50%>c</td></tr></table>",
       "<ul><li><table><tr><td width=50%>a</td><td width='40%'>b</td></tr><tr><td width=50%>c</td></tr></table>"},
      {"cells beside preformatted text", "<table><tr><td width=100%>a</td><td colspan=2 width=100%>b</td><td><pre>c d</pre></td></tr></table>",
       "<table ALIGN=LEFT><tr><td width=90%>a</td><td colspan=2 width=0%>b</td><td><pre>c d</pre></td></tr></table>"},
      {"columns beside preformatted text", "<table width=100%><tr><td>a</td><td><pre>b</pre></td></tr></table><table width=100%><tr><td><pre>c</pre></td></tr></table>",
       "<table ALIGN=LEFT width=100%><tr><td>a</td><td><pre>b</pre></td></tr></table><table ALIGN=LEFT width=100%><tr><td><pre>c</pre></td></tr></table>"},
      {"many columns before preformatted text", "<table width=100%><tr>" + cells(19) + "<td><pre>x</pre></td></tr></table>",
       "<table ALIGN=LEFT width=94%><tr>" + cells(19) + "<td><pre>x</pre></td></tr></table>"},
      {"cells before preformatted text", "<pre><table width=100%><tr><td width=50%>a</td><td width=30%>b</td><td>c</td></tr></table>",
       "<pre><table ALIGN=LEFT width=95%><tr><td width=50%>a</td><td width=30%>b</td><td>c</td></tr></table>"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string once = osg::limit_help_page(c.page, refuse_bad);
    EXPECT_EQ(once, c.limited);
    EXPECT_EQ(osg::limit_help_page(once, refuse_bad), once);  // a limited page is within the limits
  }
}

class HelpPages : public ::testing::Test {
 protected:
  // The viewer is created between the form and form_end, which makes it a child of the window. The
  // window is shown before a test starts, so that redrawing a page really runs FLTK's layout and
  // drawing code.
  void SetUp() override {
    Widget(&window_, T_Form, 0, 0, 400, 300, Text("help"), nullptr, nullptr, 0);
    Widget(&viewer_, T_HViewer, 0, 0, 400, 300, nullptr, nullptr, nullptr, 0);
    form_end(&window_);
    test::show_and_wait(static_cast<Fl_Double_Window *>(window_.object));
  }
  // Deleting the window also deletes the viewer, as an FLTK group owns its children; deleting the
  // viewer separately would free it twice.
  void TearDown() override { delete static_cast<Fl_Double_Window *>(window_.object); }
  std::string write(const std::string &name, const std::string &page) {
    test::write_bytes(tmp_.file(name), page);
    return tmp_.file(name);
  }
  Fl_Help_View *view() const { return static_cast<Fl_Help_View *>(viewer_.object); }
  test::TempDir tmp_;
  // Must stay declared after tmp_, because members are initialised in that order and this one
  // reads the folder's path.
  const std::string dir_{tmp_.path()};
  osg_handle window_{}, viewer_{};
};

// Each page wrote past FLTK's table of columns; now each loads and draws.
TEST_F(HelpPages, CraftedTablesLoadAndDraw) {
  // The third page mixes both ends: -100000 becomes 1, which leaves 198 columns for the cell
  // asking for 2147483647. The last one puts its 250 cells in a table nested inside a cell.
  const std::string pages[] = {
      "<table border=1><tr><td colspan=500>wide</td></tr></table>",
      "<table border=1><tr>" + cells(300) + "</tr></table>",
      "<table><tr><td colspan=-100000>x</td><td colspan=2147483647>y</td></tr></table>",
      "<table><tr><td>" + std::string("<table><tr>") + cells(250) + "</tr></table></td></tr></table>",
  };
  int n = 0;
  for (const std::string &page : pages) {
    SCOPED_TRACE(n);
    // The counter moves on only here, so the trace above and the file name carry the same number.
    const std::string path = write("page" + std::to_string(n++) + ".html", page);
    EXPECT_EQ(hviewer_file_load(&viewer_, Text(path)), 0);
    ASSERT_NE(view()->value(), nullptr);
    EXPECT_NE(std::string(view()->value()), page);  // limited
    EXPECT_EQ(std::string(view()->filename()), path);
    // redraw() only marks the viewer as needing it; the drawing happens once events are handled,
    // hence settle() before the next page replaces this one.
    view()->redraw();
    test::settle();
  }
}

// The same pages set as the viewer's text are limited as loaded pages are.
TEST_F(HelpPages, CraftedTablesSetAsTextDraw) {
  const std::string pages[] = {
      "<table border=1><tr><td colspan=500>wide</td></tr></table>",
      "<table border=1><tr>" + cells(300) + "</tr></table>",
  };
  for (const std::string &page : pages) {
    text(&viewer_, Text(page));
    ASSERT_NE(view()->value(), nullptr);
    EXPECT_NE(std::string(view()->value()), page);
    view()->redraw();
    test::settle();
  }
  // A page within the limits must come through unchanged, byte for byte.
  const std::string sound = "<p>plain <b>page</b></p>";
  text(&viewer_, Text(sound));
  EXPECT_EQ(std::string(view()->value()), sound);
}

// Each page ended the process (FLTK asked the font engine for sizes it cannot
// give, and exits), or laid the page out for a minute and more (a table that
// never fits right of the margin); now each loads and draws at once.
TEST_F(HelpPages, PagesAskingTooMuchLoadAndDraw) {
  std::string words;
  for (int i = 0; i < 4000; ++i) words += "word" + std::to_string(i) + " ";
  const std::string pages[] = {
      "<html><body>" + cells(50, "<font size=+1>") + "fifty levels" + cells(50, "</font>") + "</body></html>",
      "<p><font size=60>absolute</font> <font size=\"+1e30\">drawn</font></p>",
      "<table><tr><td><h1>" + cells(60, "<font size=+2>") + "in a cell</h1></td></tr></table>",
      "<p>" + words + "</p><table><tr><td>a</td><td><table width=100%><tr><td>x</td></tr></table></td></tr></table>",
      "<center><table><tr><td><tr><td><table",
      "<pre><center><table><tr><td><tr><td>><",
      "<center><table><tr><td></table><tr><td><pre>H<",
      "<center><table></table><tr><td>b</td><tr><th>c</th><table>",
      "<table><center><table><tr><th></table></td><tr><th></th><table",
      "<center><table><table><tr><td></table><tr><td></td></td><table",
      "<center><table><table></table><tr><th ></td><tr>r><th \">c</th>><table>",
      "<table><center><table><tr><td><></table><tr><td></td></td><table",
      "<center><table><tr><td><><tr></td><td></table></td><table",
      "<ul><li><table><tr><td width=50%>a</td><td width=50%>b</td></tr></table></ul>",
      "<table><tr><td width=100%>a</td><td width=100%>b</td><td><pre>aaaa bbbb cccc dddd</pre></td></tr></table>",
      "<table><tr><td><img width=50%></td><td><img width=50%></td><td>wordwordword</td></tr></table>",
  };
  int n = 0;
  for (const std::string &page : pages) {
    SCOPED_TRACE(n);
    const std::string path = write("asks" + std::to_string(n++) + ".html", page);
    EXPECT_EQ(hviewer_file_load(&viewer_, Text(path)), 0);
    ASSERT_NE(view()->value(), nullptr);
    EXPECT_NE(std::string(view()->value()), page);  // limited
    view()->redraw();
    test::settle();
    text(&viewer_, Text(page));
    view()->redraw();
    test::settle();
  }
}

// The pages that the help-page fuzzer found FLTK laying out for ever (the
// first byte picks a text size): each loads and draws.
TEST_F(HelpPages, FuzzerFindingsLoadAndDraw) {
  const std::filesystem::path dir = OSG_TEST_SOURCE_DIR "/fuzz/regressions/help_page";
  int n = 0;
  for (const auto &entry : std::filesystem::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().filename().string());
    const std::string input = test::read_bytes(entry.path().string());
    ASSERT_FALSE(input.empty());
    view()->textsize(1 + static_cast<unsigned char>(input[0]) % 64);
    const std::string page = input.substr(1);
    const std::string path = write("found" + std::to_string(n++) + ".html", page);
    EXPECT_EQ(hviewer_file_load(&viewer_, Text(path)), 0);
    ASSERT_NE(view()->value(), nullptr);
    view()->redraw();
    test::settle();
    text(&viewer_, Text(page));
    view()->redraw();
    test::settle();
  }
  EXPECT_GE(n, 2);
}

// A page that FLTK would lay out wider and wider for ever (its tables move
// with the page's width) is shown as text once the layout budget is spent,
// whether it is loaded, set as text or reached by a click on a link (then
// tried first on a viewer alike).
TEST_F(HelpPages, PagesPastTheLayoutBudgetShowAsText) {
  const std::string input = test::read_bytes(OSG_TEST_SOURCE_DIR "/fuzz/regressions/help_page/widens-for-ever-1");
  const std::string page = input.substr(1);
  const auto shown_as_text = [&] {
    const std::string shown = view()->value() ? view()->value() : "";
    return shown.find("&lt;pre&gt;&lt;center&gt;&lt;table") == 0 && shown.find('<') == std::string::npos;
  };
  const std::string path = write("wider.html", page);
  EXPECT_EQ(hviewer_file_load(&viewer_, Text(path)), 0);
  EXPECT_TRUE(shown_as_text());
  text(&viewer_, Text(page));
  EXPECT_TRUE(shown_as_text());
  // A click on a link to it: FLTK lays the page out in its own handling.
  ASSERT_EQ(hviewer_file_load(&viewer_, Text(write("start.html", "<a href=\"wider.html\">follow me</a>"))), 0);
  EXPECT_FALSE(shown_as_text());
  test::settle();
  for (int i = 0; i < 2 && !shown_as_text(); ++i) test::click(static_cast<Fl_Window *>(window_.object), 30, 8);
  EXPECT_TRUE(shown_as_text());
  EXPECT_EQ(std::string(view()->filename()), path);
  view()->redraw();
  test::settle();
  // A sound page afterwards is laid out as written.
  text(&viewer_, Text("<table><tr><td>a</td></tr></table>"));
  EXPECT_EQ(std::string(view()->value()), "<table><tr><td>a</td></tr></table>");
}

// A word of 300,000 bytes drawn in one request made the X server refuse it,
// and the client ended.
TEST_F(HelpPages, LongWordsDraw) {
  text(&viewer_, Text("<p>" + std::string(300000, 'w') + "</p>"));
  view()->redraw();
  test::settle();
  EXPECT_NE(std::string(view()->value()).find("<WBR>"), std::string::npos);
}

// A sound page with a target still lands on it, its images found from its folder.
TEST_F(HelpPages, SoundPagesAsBefore) {
  // Sixty paragraphs make the page taller than the 300-pixel viewer, so reaching the target at its
  // end requires scrolling.
  std::string page = "<p>top</p>";
  for (int i = 0; i < 60; ++i) page += "<p>line " + std::to_string(i) + "</p>";
  page += "<p><a name=\"end\">end</a></p>";
  const std::string path = write("long.html", page);
  // The part from '#' on names the target and does not belong to the file name.
  EXPECT_EQ(hviewer_file_load(&viewer_, Text(path + "#end")), 0);
  EXPECT_EQ(std::string(view()->value()), page);
  EXPECT_EQ(std::string(view()->directory()), dir_);
  EXPECT_GT(view()->topline(), 0);
  // Loading the same file without a target must go back to the top, not keep the earlier scroll
  // position.
  EXPECT_EQ(hviewer_file_load(&viewer_, Text(path)), 0);
  EXPECT_EQ(view()->topline(), 0);
}

// A page reached by a click on a link is read as a loaded one is, within the
// limits: a name that cannot be opened shows FLTK's error page with the name
// as plain text (fifty nested fonts in it ended the process).
TEST_F(HelpPages, FollowedLinksAreLimitedLikeLoadedPages) {
  const std::string missing = cells(50, "<font size=+1>");
  write("start.html", "<p><a href=\"" + missing + "\">follow me</a></p>");
  ASSERT_EQ(hviewer_file_load(&viewer_, Text(dir_ + "/start.html")), 0);
  test::settle();
  // FLTK's viewer may take a first click for no click: the error page has
  // no link where the second one lands.
  for (int i = 0; i < 2; ++i) test::click(static_cast<Fl_Window *>(window_.object), 30, 15);
  test::settle();
  ASSERT_NE(view()->value(), nullptr);
  const std::string shown = view()->value();
  EXPECT_EQ(shown.rfind("<HTML><HEAD><TITLE>Error</TITLE>", 0), 0u) << shown;
  EXPECT_EQ(shown.find(missing), std::string::npos);
  EXPECT_NE(shown.find("&lt;font size=+1&gt;"), std::string::npos);
  view()->redraw();
  test::settle();
}

}  // namespace
