// The calculator end to end, as a person uses it: the real program on the
// test's X server, driven by clicks and keys at the window's coordinates, its
// result read through "Copier" and the clipboard.
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_support.h"
#include "click_points.h"

namespace {

using namespace click_points;

std::string repeated(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// ---- The program, started once per test --------------------------------------

class CalculatorWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(e2e::has_display()) << "no X display: these tests need one";
    ASSERT_TRUE(app.launch()) << "the calculator's window did not appear";
  }

  void click(Point p) { app.click(p.x, p.y); }
  void press(const std::string &caption) {
    const auto it = palette_buttons().find(caption);
    ASSERT_NE(it, palette_buttons().end()) << caption;
    click(it->second);
  }
  void set_formula(const std::string &text) { app.fill(kFormula.x, kFormula.y, text); }
  void set_variable(int i, const std::string &text) {
    app.fill(variable_field(i).x, variable_field(i).y, text);
  }
  void set_decimals(int n) {
    app.fill(kSpinnerInput.x, kSpinnerInput.y, std::to_string(n));
    app.keys("Return");
  }
  std::string result() {
    return app.copied_by([&] { click(kCopy); });
  }
  // Types the formula, presses "Evaluer" and reads the result.
  std::string evaluate(const std::string &formula) {
    set_formula(formula);
    click(kEvaluate);
    return result();
  }

  e2e::Calculator app;
};

TEST_F(CalculatorWindow, OpensWithItsTitlePlaceAndDefaults) {
  int status = 0;
  EXPECT_EQ(e2e::run({"xdotool", "getwindowname", app.window()}, &status),
            std::string(e2e::Calculator::kTitle) + "\n");
  const std::string geometry =
      e2e::run({"xdotool", "getwindowgeometry", "--shell", app.window()}, &status);
  for (const char *line : {"X=100\n", "Y=100\n", "WIDTH=730\n", "HEIGHT=460\n"})
    EXPECT_NE(geometry.find(line), std::string::npos) << line << " in " << geometry;

  // The result starts empty: "Copier" leaves the clipboard as it was. The
  // formula starts empty and the palettes edit it: its radio button is checked.
  e2e::write_clipboard("7");
  click(kCopy);
  press("8");
  app.keys("Return");
  // Once the result shows, the earlier "Copier" has been handled too.
  EXPECT_TRUE(e2e::wait_until([&] {
    e2e::Image img;
    return app.screenshot(&img) &&
           img.count(202, 133, 100, 19, [](e2e::Rgb p) { return p.g > 100 && p.r < 50; }) > 0;
  }));
  EXPECT_EQ(e2e::read_clipboard(), "7");
  EXPECT_EQ(result(), " 8.");
  EXPECT_EQ(evaluate("x+y+z+t"), " 0.");                       // empty variable fields
  EXPECT_EQ(evaluate("1/3"), " 0." + repeated('3', 50));       // 50 decimals
  EXPECT_EQ(evaluate("12345"), " 12345.");                     // "Sci." unchecked
}

TEST_F(CalculatorWindow, EnterEvaluatesFromTheFormulaAndFromAVariableField) {
  set_formula("2");
  app.keys("Return");
  EXPECT_EQ(result(), " 2.");
  set_formula("x*10");
  set_variable(0, "4");
  app.keys("Return");
  EXPECT_EQ(result(), " 40.");
}

TEST_F(CalculatorWindow, FormatsResultsInFixedNotation) {
  struct Case {
    const char *formula;
    std::string shown;
  };
  const Case cases[] = {
      {"2", " 2."},                                  // leading space, trailing point
      {"-1.5", "-1.5"},                              // no space before a negative value
      {"1/3", " 0." + repeated('3', 50)},
      {"sqrt(2)", " 1.41421356237309504880168872420969807856967187537695"},
      {"2^(-200)", " 0."},                           // below half a unit of the last decimal
      {"-2^(-200)", "-0."},
      {"10^200", " 1" + repeated('0', 200) + "."},   // still fixed notation
      {"  2 + 3  ", " 5."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.formula);
    EXPECT_EQ(evaluate(c.formula), c.shown);
  }
  // A blank formula changes nothing.
  set_formula("   ");
  click(kEvaluate);
  EXPECT_EQ(result(), " 5.");
}

TEST_F(CalculatorWindow, DecimalsComeFromTheSpinner) {
  set_decimals(0);
  EXPECT_EQ(evaluate("100"), " 100");
  EXPECT_EQ(evaluate("2.75"), " 3");
  set_decimals(2);
  EXPECT_EQ(evaluate("100"), " 100.");
  EXPECT_EQ(evaluate("1/3"), " 0.33");
  click(kSpinnerUp);
  click(kEvaluate);
  EXPECT_EQ(result(), " 0.333");
  click(kSpinnerDown);
  click(kSpinnerDown);
  click(kEvaluate);
  EXPECT_EQ(result(), " 0.3");
  set_decimals(100);
  EXPECT_EQ(evaluate("1/3"), " 0." + repeated('3', 100));
}

TEST_F(CalculatorWindow, ScientificNotationWhenSciIsChecked) {
  click(kSci);
  struct Case {
    int decimals;
    const char *formula;
    const char *shown;
  };
  const Case cases[] = {
      {50, "12345", " 1.2345E+04"}, {2, "12345", " 1.23E+04"}, {0, "12345", " 1E+04"},
      {50, "0", " 0E+00"},          {50, "-0.00125", "-1.25E-03"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.formula) + " with " + std::to_string(c.decimals));
    set_decimals(c.decimals);
    EXPECT_EQ(evaluate(c.formula), c.shown);
  }
  click(kSci);
  EXPECT_EQ(evaluate("12345"), " 12345.");
}

TEST_F(CalculatorWindow, LargeValuesCheckSciByThemselvesAndItStaysChecked) {
  EXPECT_EQ(evaluate("10^200"), " 1" + repeated('0', 200) + ".");
  EXPECT_EQ(evaluate("10^201"), " 1E+201");
  EXPECT_EQ(evaluate("12345"), " 1.2345E+04");  // the box stayed checked
  EXPECT_EQ(evaluate("1/0"), " INF");
  EXPECT_EQ(evaluate("-1/0"), "-INF");
  EXPECT_EQ(evaluate("0/0"), " NAN");
  click(kSci);  // the user clears it
  EXPECT_EQ(evaluate("12345"), " 12345.");
  EXPECT_EQ(evaluate("0/0"), " NAN");
}

// A copied result pasted into the formula field is read whole and gives what it shows;
// a variable field is read whole as well.
TEST_F(CalculatorWindow, CopiedResultsPasteBackAsTheirValue) {
  const auto paste_and_evaluate = [&](const std::string &clipboard) {
    e2e::write_clipboard(clipboard);
    set_formula("");
    app.keys("ctrl+v");
    click(kEvaluate);
    return result();
  };
  EXPECT_EQ(evaluate("1/3"), " 0.33333333333333333333333333333333333333333333333333");
  EXPECT_EQ(paste_and_evaluate(result()), " 0.33333333333333333333333333333333333333333333333333");
  click(kSci);
  EXPECT_EQ(evaluate("-12345*1000"), "-1.2345E+07");
  EXPECT_EQ(paste_and_evaluate(result()), "-1.2345E+07");
  EXPECT_EQ(paste_and_evaluate(" 6.02e23"), " 6.02E+23");
  click(kSci);
  EXPECT_EQ(paste_and_evaluate("2*(3\n+4)"), " 14.");
  set_variable(0, "1,5");
  EXPECT_EQ(evaluate("x"), "Mot-clé non reconnu");
}

TEST_F(CalculatorWindow, ShowsEachErrorAndCopiesIt) {
  std::string nested = repeated('(', 1001) + "1" + repeated(')', 1001);
  struct Case {
    std::string formula;
    const char *shown;
  };
  const Case cases[] = {
      {"2+", "Mot-clé non reconnu"},
      {"(2+3", "Parenthèses non appariées"},
      {"_X", "Variable non définie"},
      {"FOO(1)", "Fonction non définie"},
      {nested, "Formule trop complexe"},
      {"2*", "Mot-clé non reconnu"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.formula.substr(0, 20));
    EXPECT_EQ(evaluate(c.formula), c.shown);
  }
  // A blank formula leaves the error shown.
  set_formula("");
  click(kEvaluate);
  EXPECT_EQ(result(), "Mot-clé non reconnu");
}

TEST_F(CalculatorWindow, VariablesAreDefinedInOrderAndKeepTheirValues) {
  set_variable(0, "2");
  set_variable(1, "x+1");
  set_variable(2, "y*x");
  set_variable(3, "z+y+x");
  EXPECT_EQ(evaluate("t"), " 11.");  // x 2, y 3, z 6, t 11
  EXPECT_EQ(evaluate("x*x"), " 4.");
  for (int i = 0; i < 4; ++i) set_variable(i, "");
  EXPECT_EQ(evaluate("x"), " 2.");    // an empty field keeps the value
  EXPECT_EQ(evaluate("t-z"), " 5.");

  // A field may use its own previous value.
  set_variable(0, "x+1");
  EXPECT_EQ(evaluate("x"), " 3.");
  click(kEvaluate);
  EXPECT_EQ(result(), " 4.");

  // An error in y stops the evaluation; x was already redefined.
  set_variable(1, "FOO(1)");
  set_formula("1000");
  click(kEvaluate);
  EXPECT_EQ(result(), "Fonction non définie");
  set_variable(1, "");
  EXPECT_EQ(evaluate("x"), " 6.");
}

TEST_F(CalculatorWindow, PaletteButtonsInsertTheirCaptions) {
  std::vector<std::string> functions = function_captions();
  std::string nested_calls;
  for (const std::string &f : functions) nested_calls += f + "(";
  nested_calls += "#" + repeated(')', 40);
  struct Sweep {
    std::vector<std::string> buttons;
    std::string formula;  // after the presses and a typed "#"
  };
  const Sweep sweeps[] = {
      {{"7", "8", "9", "4", "5", "6", "1", "2", "3"}, "789456123#"},
      {{"0", ".", "(", ")"}, "0.()#"},
      {{"+", "-", "*", "/", "^"}, "+-*/^#"},
      {functions, nested_calls},  // each call opens inside the previous one
      {{"e", "p", "c", "h", "k", "R", "N", "G", "D"}, "epchkRNGD#"},
  };
  for (const Sweep &s : sweeps) {
    SCOPED_TRACE(s.formula.substr(0, 12));
    click(kClear);
    for (const std::string &b : s.buttons) press(b);
    app.type("#");  // the keyboard goes on where the last press left the caret
    EXPECT_EQ(app.focused_field_text(), s.formula);
  }

  // "sqrt" then "2": the digit lands between the parentheses.
  click(kClear);
  press("sqrt");
  press("2");
  EXPECT_EQ(app.focused_field_text(), "sqrt(2)");
  click(kEvaluate);
  EXPECT_EQ(result(), " 1.41421356237309504880168872420969807856967187537695");
  click(kClear);
  press("10^");
  press("2");
  click(kEvaluate);
  EXPECT_EQ(result(), " 100.");

  // At a caret moved with the arrow keys, and with a selection, which is kept.
  struct AtCaret {
    const char *keys;
    const char *formula;
  };
  const AtCaret carets[] = {
      {"Left", "1+#2"},
      {"shift+Left", "1+#2"},   // "2" was selected: kept, not replaced
      {"Home", "+#12"},
  };
  for (const AtCaret &c : carets) {
    SCOPED_TRACE(c.keys);
    set_formula("12");
    app.keys(c.keys);
    press("+");
    app.type("#");
    EXPECT_EQ(app.focused_field_text(), c.formula);
  }
}

TEST_F(CalculatorWindow, RadioButtonsChooseTheFieldThatPalettesEdit) {
  set_formula("5");
  const char *digits[] = {"1", "2", "3", "4"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    click(variable_target(i));
    press(digits[i]);
    press("0");
    EXPECT_EQ(app.focused_field_text(), std::string(digits[i]) + "0");
  }
  click(kEvaluate);
  EXPECT_EQ(result(), " 5.");  // the formula was not touched
  click(kFormulaTarget);
  click(kClear);
  click(kFormula);
  for (const char *b : {"x", "+", "y", "+", "z", "+", "t"}) {
    if (palette_buttons().count(b))
      press(b);
    else
      app.type(b);  // no palette button for the variables: typed
  }
  click(kEvaluate);
  EXPECT_EQ(result(), " 100.");  // 10 + 20 + 30 + 40
}

TEST_F(CalculatorWindow, ClearEmptiesOnlyTheFormula) {
  set_variable(0, "3");
  EXPECT_EQ(evaluate("x+1"), " 4.");
  click(kClear);
  click(kEvaluate);  // blank formula: nothing changes
  EXPECT_EQ(result(), " 4.");
  click(kFormula);
  app.type("x");
  click(kEvaluate);
  EXPECT_EQ(result(), " 3.");  // the variable field kept its text
}

// Text colours, read from screenshots of the window: the glyphs' full-coverage
// pixels have the colour itself, their edges blend it with the white field.
TEST_F(CalculatorWindow, ResultIsDarkGreenAndErrorsRed) {
  constexpr int kResultX = 202, kResultY = 133, kResultW = 300, kResultH = 19;
  const auto exactly = [](e2e::Rgb c) {
    return [c](e2e::Rgb p) { return p.r == c.r && p.g == c.g && p.b == c.b; };
  };
  const auto dark_green = exactly({0, 145, 0});  // colour 60, FL_DARK_GREEN
  const auto red = exactly({255, 0, 0});         // colour 88, FL_RED
  const auto dark_blue = exactly({0, 0, 127});   // colour 136, FL_DARK_BLUE
  // Any pixel tinted by a colour, blended or not.
  const auto greenish = [](e2e::Rgb p) { return p.g - p.r >= 30 && p.g - p.b >= 30; };
  const auto reddish = [](e2e::Rgb p) { return p.r - p.g >= 30 && p.r - p.b >= 30; };
  const char *keep = std::getenv("TIRVELUX_SHOT_DIR");  // where to keep the pictures, if set
  const auto shot = [&](const char *name) {
    app.hover(95, 22);  // over a heading: no tooltip hides the fields
    e2e::Image img;
    EXPECT_TRUE(app.screenshot(&img, keep ? std::string(keep) + "/" + name : ""));
    return img;
  };

  set_formula("1/7");
  click(kEvaluate);
  EXPECT_EQ(result(), " 0.14285714285714285714285714285714285714285714285714");
  e2e::Image img = shot("result.png");
  ASSERT_EQ(img.width, 730);
  ASSERT_EQ(img.height, 460);
  EXPECT_GT(img.count(kResultX, kResultY, kResultW, kResultH, dark_green), 40);
  EXPECT_EQ(img.count(kResultX, kResultY, kResultW, kResultH, reddish), 0);
  // The formula is dark blue and the decimals spinner's "50" red.
  EXPECT_GT(img.count(202, 43, 60, 19, dark_blue), 10);
  EXPECT_GT(img.count(272, 73, 30, 19, red), 3);

  set_formula("2+");
  click(kEvaluate);
  EXPECT_EQ(result(), "Mot-clé non reconnu");
  img = shot("error.png");
  ASSERT_EQ(img.width, 730);
  EXPECT_GT(img.count(kResultX, kResultY, kResultW, kResultH, red), 20);
  EXPECT_EQ(img.count(kResultX, kResultY, kResultW, kResultH, greenish), 0);

  // A result after an error is green again.
  set_formula("2");
  click(kEvaluate);
  EXPECT_EQ(result(), " 2.");
  img = shot("result-again.png");
  ASSERT_EQ(img.width, 730);
  EXPECT_GT(img.count(kResultX, kResultY, kResultW, kResultH, dark_green), 2);
  EXPECT_EQ(img.count(kResultX, kResultY, kResultW, kResultH, reddish), 0);
}

// Hovering over a radio button shows the same tooltip for all five. The
// tooltip is found on the screen by its yellow, next to the pointer; its
// size and pixel count depend on its text.
TEST_F(CalculatorWindow, RadioButtonsShowTheTargetTooltip) {
  const auto yellow = [](e2e::Rgb c) { return c.r == 255 && c.g == 255 && c.b == 191; };
  struct Tooltip {
    e2e::Rect box;
    int pixels = 0;
  };
  const auto tooltip_at = [&](Point p) {
    app.hover(95, 22);  // a heading, without a tooltip, on the way
    app.hover(p.x, p.y);
    const int px = 100 + p.x, py = 100 + p.y;  // on the screen: the window is at (100, 100)
    Tooltip seen, previous;
    // The same tooltip, below and right of the pointer, in two screenshots in a row.
    e2e::wait_until(
        [&] {
          e2e::Image screen;
          if (!app.screenshot(&screen, "", "root")) return false;
          previous = seen;
          seen.box = screen.bounds(yellow);
          seen.pixels = screen.count(seen.box.x, seen.box.y, seen.box.w, seen.box.h, yellow);
          const bool near = seen.box.w > 0 && std::abs(seen.box.x - px) <= 30 &&
                            seen.box.y >= py && seen.box.y <= py + 40;
          return near && seen.pixels == previous.pixels && seen.box.x == previous.box.x &&
                 seen.box.y == previous.box.y;
        },
        8.0);
    return seen;
  };
  const Tooltip first = tooltip_at(kFormulaTarget);
  EXPECT_GT(first.pixels, 1000);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Tooltip t = tooltip_at(variable_target(i));
    EXPECT_EQ(t.pixels, first.pixels);
    EXPECT_EQ(t.box.w, first.box.w);
    EXPECT_EQ(t.box.h, first.box.h);
  }
  const Tooltip other = tooltip_at(kSci);  // "Notation scientifique : 1.23E+04"
  EXPECT_GT(other.pixels, 0);
  EXPECT_NE(other.box.w, first.box.w);
}

// Escape empties the formula as "Effacer" does, from any field, and the
// window stays; the window manager's close still ends the program after it.
TEST_F(CalculatorWindow, EscapeEmptiesTheFormulaAndKeepsTheWindow) {
  set_variable(0, "6");
  set_formula("x*7");
  app.keys("Escape");
  app.type("#");
  EXPECT_EQ(app.focused_field_text(), "#");  // the formula, emptied, has the keyboard
  set_formula("x+1");
  click(variable_field(0));
  app.keys("Escape");
  int status = 0;
  EXPECT_FALSE(e2e::wait_exit(app.pid(), 0.3, &status)) << "the program ended";
  set_formula(app.focused_field_text() + "x");  // "": Escape emptied it
  click(kEvaluate);
  EXPECT_EQ(result(), " 6.");  // the variable field kept its text
  app.keys("Escape");
  EXPECT_EQ(app.close_window(), 0);
}

// After each command button, pressed with the mouse or with Return, typing
// goes on in the field whose radio button is checked.
TEST_F(CalculatorWindow, TypingGoesOnInTheCheckedFieldAfterEachCommand) {
  struct Case {
    Point target;  // the radio button checked first
    Point field;   // the field it stands for
    Point button;
  };
  const Case cases[] = {
      {kFormulaTarget, kFormula, kEvaluate},         {kFormulaTarget, kFormula, kCopy},
      {variable_target(1), variable_field(1), kEvaluate},
      {variable_target(2), variable_field(2), kClear},
      {variable_target(3), variable_field(3), kCopy},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.button.x) + " for the field at " + std::to_string(c.field.y));
    const bool formula = c.field.y == kFormula.y;
    set_formula("1+1");
    click(c.target);
    if (!formula) app.fill(c.field.x, c.field.y, "");
    click(c.button);
    app.type("#");
    EXPECT_EQ(app.focused_field_text(), formula ? "1+1#" : "#");
    if (!formula) app.fill(c.field.x, c.field.y, "");  // no "#" left for the next evaluation
  }
  // Return evaluates from a variable field; the keyboard goes to the formula.
  click(kFormulaTarget);
  set_formula("2");
  click(variable_field(0));
  app.keys("Return");
  app.type("0");
  EXPECT_EQ(app.focused_field_text(), "20");
  click(kClear);  // the formula emptied, typing goes on there
  app.type("3");
  EXPECT_EQ(app.focused_field_text(), "3");
}

// A failed evaluation puts the caret of the failing field where reading
// stopped: a "#" typed next lands there.
TEST_F(CalculatorWindow, AnErrorPutsTheCaretWhereReadingStopped) {
  struct Case {
    int field;  // -1: the formula, else a variable field
    const char *text;
    const char *shown;
    const char *after_typing;
  };
  const Case cases[] = {
      {-1, "2 3", "Mot-clé non reconnu", "2 #3"},                 // left-over text
      {-1, "1+FOO(2)", "Fonction non définie", "1+#FOO(2)"},      // unknown function
      {-1, "(2+3", "Parenthèses non appariées", "(2+3#"},         // missing ")"
      {-1, "  2*(3+4))", "Parenthèses non appariées", "  2*(3+4)#)"},
      {1, "  1+BAR(2)", "Fonction non définie", "  1+#BAR(2)"},   // in the y field
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    for (int i = 0; i < 4; ++i) set_variable(i, i == c.field ? c.text : "");
    set_formula(c.field < 0 ? c.text : "y");
    click(kEvaluate);
    app.type("#");
    EXPECT_EQ(app.focused_field_text(), c.after_typing);
    EXPECT_EQ(result(), c.shown);
  }
}

// Nothing pasted is cut, and "Copier" also fills the primary selection that
// a middle click pastes.
TEST_F(CalculatorWindow, LongPastesAndTheMiddleClickPaste) {
  std::string sum = "1";
  while (sum.size() < 100001) sum += "+1";
  ASSERT_EQ(sum.size(), 100001u);
  e2e::write_clipboard(sum);
  set_formula("");
  app.keys("ctrl+v");
  click(kEvaluate);
  EXPECT_EQ(result(), " 50001.");

  EXPECT_EQ(evaluate("1/7"), " 0.14285714285714285714285714285714285714285714285714");
  click(kCopy);
  const Point y = variable_field(1);
  app.fill(y.x, y.y, "");
  app.click(y.x, y.y, 2);
  EXPECT_EQ(app.focused_field_text(), " 0.14285714285714285714285714285714285714285714285714");
  EXPECT_EQ(evaluate("y"), " 0.14285714285714285714285714285714285714285714285714");
}

// Window managers group the window with its launcher by this class.
TEST_F(CalculatorWindow, TheWindowClassIsTheProgramsName) {
  int status = 0;
  const std::string out = e2e::run({"xprop", "-id", app.window(), "WM_CLASS"}, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, "WM_CLASS(STRING) = \"tirvelux\", \"Tirvelux\"\n");
}

// ---- A calculator kept open all day ----------------------------------------------

// Up and Down in the formula step through the formulas evaluated, newest first;
// Down past the newest gives back what was being typed.
TEST_F(CalculatorWindow, UpAndDownRecallTheFormulasEvaluated) {
  const auto formula_after = [&](const std::string &keys) {
    app.keys(keys);
    return app.focused_field_text();
  };
  EXPECT_EQ(evaluate("1+1"), " 2.");
  EXPECT_EQ(evaluate("2*3"), " 6.");
  EXPECT_EQ(evaluate("sqrt(,)"), "Mot-clé non reconnu");  // kept too: it may be fixed
  set_formula("   ");
  click(kEvaluate);                                        // a blank one is not kept
  set_formula("7+");                                       // being typed
  EXPECT_EQ(formula_after("Up"), "sqrt(,)");
  EXPECT_EQ(formula_after("Up"), "2*3");
  EXPECT_EQ(formula_after("Up"), "1+1");
  EXPECT_EQ(formula_after("Up"), "1+1");  // the oldest stays
  EXPECT_EQ(formula_after("Down"), "2*3");
  EXPECT_EQ(formula_after("Down Down"), "7+");  // past the newest: the text typed
  EXPECT_EQ(formula_after("Down"), "7+");

  // A recalled formula evaluated again moves to the newest place, once.
  app.keys("Up Up");
  app.keys("Return");
  EXPECT_EQ(result(), " 6.");
  set_formula("");
  EXPECT_EQ(formula_after("Up"), "2*3");
  EXPECT_EQ(formula_after("Up"), "sqrt(,)");
  EXPECT_EQ(formula_after("Up"), "1+1");
  EXPECT_EQ(formula_after("Up"), "1+1");
}

// Escape and "Effacer" empty the formula as one edit: Ctrl+Z brings it back
// with its caret. Typing and palette buttons undo too, in every field.
TEST_F(CalculatorWindow, EmptiedFormulasAndEditsComeBackWithCtrlZ) {
  // The formula's dark blue text gone from the screen (it showed some before).
  const auto formula_emptied = [&] {
    const auto dark_blue = [](e2e::Rgb p) { return p.r == 0 && p.g == 0 && p.b == 127; };
    return e2e::wait_until([&] {
      e2e::Image img;
      return app.screenshot(&img) && img.count(layout::kFormulaField.x + 2, layout::kFormulaField.y + 3,
                                                layout::kFormulaField.w - 4, 19, dark_blue) == 0;
    });
  };
  set_formula("12+34");
  app.keys("Left Left");  // the caret after "+"
  app.keys("Escape");
  EXPECT_TRUE(formula_emptied());
  app.keys("ctrl+z");
  app.type("#");
  EXPECT_EQ(app.focused_field_text(), "12+#34");  // back, and the caret where it was
  app.keys("End");
  click(kClear);
  EXPECT_TRUE(formula_emptied());
  app.keys("ctrl+z");
  EXPECT_EQ(app.focused_field_text(), "12+#34");
  app.keys("End ctrl+shift+z");  // redo: emptied again
  EXPECT_TRUE(formula_emptied());
  app.keys("ctrl+z");
  EXPECT_EQ(app.focused_field_text(), "12+#34");
  app.keys("End ctrl+y");  // the other redo
  EXPECT_TRUE(formula_emptied());
  app.keys("ctrl+z");
  click(kEvaluate);
  EXPECT_EQ(result(), "Mot-clé non reconnu");  // the text that came back is the formula

  // A palette button is an edit that Ctrl+Z takes back, as typing is.
  set_formula("2*");
  press("sqrt");
  press("9");
  EXPECT_EQ(app.focused_field_text(), "2*sqrt(9)");
  app.keys("ctrl+z");
  EXPECT_EQ(app.focused_field_text(), "2*sqrt()");
  app.keys("ctrl+shift+z");
  click(kEvaluate);
  EXPECT_EQ(result(), " 6.");
  // In a variable field, typing.
  set_variable(1, "5");
  app.keys("Home");
  app.type("4");
  EXPECT_EQ(app.focused_field_text(), "45");
  app.keys("ctrl+z");
  EXPECT_EQ(app.focused_field_text(), "5");
  app.keys("ctrl+y");
  EXPECT_EQ(app.focused_field_text(), "45");
  // Ctrl+Shift+Y is neither: the field keeps its text.
  app.keys("ctrl+z");
  EXPECT_EQ(app.focused_field_text(), "5");
  app.keys("ctrl+shift+y");
  EXPECT_EQ(app.focused_field_text(), "5");
  set_formula("7*6");
  app.keys("Escape");
  EXPECT_TRUE(formula_emptied());
  app.keys("ctrl+shift+y");
  click(kEvaluate);
  EXPECT_EQ(app.focused_field_text(), "");  // not brought back
}

// The window grows by the window manager's request (here the X server's, as
// xdotool asks it): the formula, the result and their headings grow to the
// right, the rest stays, and a result of 100 decimals is seen whole.
TEST_F(CalculatorWindow, GrowingTheWindowGivesTheResultRoomForItsDigits) {
  int status = 0;
  // Resizable by the user down to its first size, and with no upper limit.
  const std::string hints = e2e::run({"xprop", "-id", app.window(), "WM_NORMAL_HINTS"}, &status);
  EXPECT_NE(hints.find("program specified minimum size: 730 by 460"), std::string::npos) << hints;
  EXPECT_EQ(hints.find("maximum size"), std::string::npos) << hints;

  set_decimals(100);
  const std::string root2 =
      " 1.4142135623730950488016887242096980785696718753769480731766797379907324784621070388503875343276415727";
  EXPECT_EQ(evaluate("sqrt(2)"), root2);
  constexpr int kWide = 1920, kHigh = 600, kGrowth = kWide - 730;
  e2e::run({"xdotool", "windowmove", app.window(), "0", "0"}, &status);  // all of it on the screen
  e2e::run({"xdotool", "windowsize", app.window(), std::to_string(kWide), std::to_string(kHigh)}, &status);
  ASSERT_TRUE(e2e::wait_until([&] {
    const std::string g = e2e::run({"xdotool", "getwindowgeometry", "--shell", app.window()}, &status);
    return g.find("WIDTH=" + std::to_string(kWide) + "\n") != std::string::npos;
  }));
  app.hover(95, 22);
  const char *keep = std::getenv("TIRVELUX_SHOT_DIR");
  e2e::Image img;
  // Once drawn at the new size: the result field's white reaches its new right end.
  const auto white = [](e2e::Rgb p) { return p.r == 255 && p.g == 255 && p.b == 255; };
  ASSERT_TRUE(e2e::wait_until([&] {
    return app.screenshot(&img, keep ? std::string(keep) + "/wide.png" : "") && img.width == kWide &&
           img.count(layout::kResultField.x + layout::kResultField.w + kGrowth - 10, 140, 5, 5, white) == 25;
  }));
  // The result's digits: from the field's left, ending well before its right end.
  const auto greenish = [](e2e::Rgb p) { return p.g - p.r >= 30 && p.g - p.b >= 30; };
  const e2e::Rect digits = [&] {
    e2e::Rect r{kWide, 0, 0, 0};
    int right = 0;
    for (int x = layout::kResultField.x; x < kWide; ++x)
      if (img.count(x, layout::kResultField.y + 3, 1, 19, greenish) > 0) {
        r.x = std::min(r.x, x);
        right = x;
      }
    r.w = right - r.x + 1;
    return r;
  }();
  EXPECT_LT(digits.x, layout::kResultField.x + 12);  // not scrolled: the start is seen
  EXPECT_GT(digits.w, 700);                           // 103 characters
  EXPECT_LT(digits.x + digits.w, layout::kResultField.x + layout::kResultField.w + kGrowth - 100);
  EXPECT_EQ(result(), root2);

  // The formula field grew (a click far right in it puts the caret there), its
  // radio button moved with it, and the palettes and buttons kept their place.
  set_formula("5");
  app.click(layout::kFormulaField.x + layout::kFormulaField.w + kGrowth - 20, kFormula.y);
  app.type("0");
  EXPECT_EQ(app.focused_field_text(), "50");
  app.keys("End");
  click(variable_target(0));
  app.click(layout::kFormulaTarget.x + kGrowth + 12, kFormulaTarget.y);  // back to the formula
  press("+");
  press("7");
  click(kEvaluate);
  EXPECT_EQ(result(), " 57.");
  // Right of "Copier" and of the function palette: the window's plain background.
  const e2e::Rgb background = img.at(kWide - 5, kHigh - 5);
  const auto plain = [&](e2e::Rgb p) { return p.r == background.r && p.g == background.g && p.b == background.b; };
  EXPECT_EQ(img.count(layout::kCopyButton.x + layout::kCopyButton.w + 1, layout::kCopyButton.y, kGrowth,
                      layout::kCopyButton.h, plain),
            kGrowth * layout::kCopyButton.h);
  const layout::Box functions = layout::grid_extent(layout::kFunctionGrid);
  EXPECT_EQ(img.count(functions.x + functions.w + 1, functions.y - 35, kGrowth, functions.h + 35, plain),
            kGrowth * (functions.h + 35));
  EXPECT_EQ(img.count(0, 460, kWide, kHigh - 460, plain), kWide * (kHigh - 460));  // nothing moved down
}

// A window manager (openbox, started on the test's display) maximises the window
// when asked, as its title bar's button does, and keeps it from getting smaller
// than its first size.
TEST_F(CalculatorWindow, AWindowManagerMaximisesItAndKeepsItsFirstSizeAsTheLeast) {
  int status = 0;
  const pid_t manager = e2e::spawn({"openbox", "--sm-disable"}, nullptr, nullptr);
  ASSERT_GT(manager, 0);
  const auto geometry = [&] {
    return e2e::run({"xdotool", "getwindowgeometry", "--shell", app.window()}, &status);
  };
  const auto has = [](const std::string &g, const std::string &line) { return g.find(line + "\n") != std::string::npos; };
  // Managed once it has a frame.
  EXPECT_TRUE(e2e::wait_until([&] {
    return e2e::run({"xprop", "-id", app.window(), "_NET_FRAME_EXTENTS"}, &status).find(" = ") != std::string::npos;
  }));
  EXPECT_EQ(evaluate("1/3"), " 0." + repeated('3', 50));
  e2e::run({"wmctrl", "-i", "-r", app.window(), "-b", "add,maximized_vert,maximized_horz"}, &status);
  EXPECT_EQ(status, 0);
  std::string g;
  EXPECT_TRUE(e2e::wait_until([&] { return has(g = geometry(), "WIDTH=1920"); })) << g;
  // Drawn at that size: the result field reaches near the screen's right edge.
  const int growth = 1920 - layout::kWindowBox.w;
  const auto white = [](e2e::Rgb p) { return p.r == 255 && p.g == 255 && p.b == 255; };
  EXPECT_TRUE(e2e::wait_until([&] {
    e2e::Image img;
    return app.screenshot(&img) && img.width == 1920 &&
           img.count(layout::kResultField.x + layout::kResultField.w + growth - 10, 140, 5, 5, white) == 25;
  }));
  EXPECT_EQ(result(), " 0." + repeated('3', 50));

  e2e::run({"wmctrl", "-i", "-r", app.window(), "-b", "remove,maximized_vert,maximized_horz"}, &status);
  EXPECT_TRUE(e2e::wait_until([&] { return has(g = geometry(), "WIDTH=730"); })) << g;
  // Asked for less than its first size, through the window manager: it stays there.
  e2e::run({"xdotool", "windowsize", app.window(), "500", "300"}, &status);
  e2e::run({"xdotool", "sleep", "0.3"}, &status);
  g = geometry();
  EXPECT_TRUE(has(g, "WIDTH=730") && has(g, "HEIGHT=460")) << g;
  kill(manager, SIGTERM);  // our own child, by its pid
  if (!e2e::wait_exit(manager, 5.0, &status)) {
    kill(manager, SIGKILL);
    e2e::wait_exit(manager, 5.0, &status);
  }
}

// Décimales and Sci. show the last result again in their new form, from the
// value kept: nothing is evaluated again.
TEST_F(CalculatorWindow, TheLastResultFollowsTheDecimalsAndSci) {
  set_variable(0, "x+1");  // each evaluation steps x
  EXPECT_EQ(evaluate("x/3"), " 0." + repeated('3', 50));
  click(kSpinnerUp);
  EXPECT_EQ(result(), " 0." + repeated('3', 51));
  click(kSpinnerDown);
  click(kSpinnerDown);
  EXPECT_EQ(result(), " 0." + repeated('3', 49));
  app.fill(kSpinnerInput.x, kSpinnerInput.y, "2");
  app.keys("Return");
  EXPECT_EQ(result(), " 0.33");
  click(kSpinnerUp);
  EXPECT_EQ(result(), " 0.333");
  click(kSci);
  EXPECT_EQ(result(), " 3.333E-01");
  click(kSci);
  EXPECT_EQ(result(), " 0.333");
  // Above the range: 100, in the field too.
  app.fill(kSpinnerInput.x, kSpinnerInput.y, "150");
  app.keys("Return");
  EXPECT_EQ(result(), " 0." + repeated('3', 100));
  app.click(kSpinnerInput.x, kSpinnerInput.y);
  EXPECT_EQ(app.focused_field_text(), "100");
  click(kEvaluate);  // x was stepped once only
  EXPECT_EQ(result(), " 0.6" + repeated('6', 98) + "7");
  // An error stays shown.
  EXPECT_EQ(evaluate("2+"), "Mot-clé non reconnu");
  click(kSpinnerDown);
  EXPECT_EQ(result(), "Mot-clé non reconnu");
}

// Every argument is read: "sqrt(2,5)" is an error with the caret at the extra one.
TEST_F(CalculatorWindow, ACallWithTooManyOrTooFewArgumentsIsAnError) {
  struct Case {
    const char *formula;
    const char *after_typing;
  };
  const Case cases[] = {
      {"sqrt(2,5)", "sqrt(2,#5)"}, {"sin(1,2)", "sin(1,#2)"}, {"sqrt()", "sqrt(#)"},
      {"atan2(1)", "atan2(1#)"},   {"average()", "average(#)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.formula);
    set_formula(c.formula);
    click(kEvaluate);
    app.type("#");
    EXPECT_EQ(app.focused_field_text(), c.after_typing);
    EXPECT_EQ(result(), "Mot-clé non reconnu");
  }
  click(kClear);
  press("10^");  // "10^()": an argument is needed ...
  click(kEvaluate);
  EXPECT_EQ(result(), "Mot-clé non reconnu");
  press("3");  // ... and then it means 10 to that power
  click(kEvaluate);
  EXPECT_EQ(result(), " 1000.");
}

// Ctrl+Shift+C is "Copier" from every field, even with text selected there.
TEST_F(CalculatorWindow, CtrlShiftCCopiesTheResult) {
  EXPECT_EQ(evaluate("1/8"), " 0.125");
  set_formula("2+2");
  EXPECT_EQ(app.copied_by([&] { app.keys("ctrl+a ctrl+shift+c"); }), " 0.125");
  set_variable(2, "42");
  EXPECT_EQ(app.copied_by([&] { app.keys("ctrl+a ctrl+shift+c"); }), " 0.125");
  app.click(layout::kResultField.x + 20, kFormula.y + 90);  // in the result field
  EXPECT_EQ(app.copied_by([&] { app.keys("ctrl+shift+c"); }), " 0.125");
  app.keys("Tab");  // on the palettes' first button
  EXPECT_EQ(app.copied_by([&] { app.keys("ctrl+shift+c"); }), " 0.125");
  set_formula("2+2");
  EXPECT_EQ(app.copied_by([&] { app.keys("ctrl+a ctrl+c"); }), "2+2");  // Ctrl+C stays the field's
}

// Window managers read the title from WM_NAME, now converted from UTF-8.
TEST_F(CalculatorWindow, EveryWindowManagerReadsTheTitle) {
  int status = 0;
  const std::string out = e2e::run({"env", "LC_ALL=C.UTF-8", "xprop", "-id", app.window(), "WM_NAME",
                                    "WM_ICON_NAME", "_NET_WM_NAME"},
                                   &status);
  EXPECT_EQ(status, 0);
  const std::string title = e2e::Calculator::kTitle;
  EXPECT_EQ(out, "WM_NAME(STRING) = \"" + title + "\"\nWM_ICON_NAME(STRING) = \"" + title +
                     "\"\n_NET_WM_NAME(UTF8_STRING) = \"" + title + "\"\n");
}

TEST_F(CalculatorWindow, ClosingTheWindowEndsTheProgramWithStatusZero) {
  EXPECT_EQ(evaluate("2"), " 2.");
  EXPECT_EQ(app.close_window(), 0);
}

}  // namespace
