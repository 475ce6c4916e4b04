// The palettes' captions and tooltips, exact to the accent; the function buttons
// against the engine's table of functions.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ascii.h"
#include "engine.h"
#include "texts.h"

namespace {

struct Expected {
  const char *caption;
  const char *tooltip;  // null: the button has none
};

// One palette under test: the table the program uses, beside the list written by hand here. The
// table is held by pointer, not copied, so it must outlive the case.
struct PaletteCase {
  const char *name;
  const texts::ButtonText *table;
  std::size_t count;
  std::vector<Expected> expected;
};

// N is deduced from the array itself, so count is the table's real size: a button added to or
// dropped from the table shows up as a mismatch with the expected list.
template <std::size_t N>
PaletteCase palette(const char *name, const texts::ButtonText (&table)[N],
                    std::vector<Expected> expected) {
  return {name, table, N, std::move(expected)};
}

std::string shown(const char *text) { return text ? text : "(none)"; }

TEST(PaletteTexts, EveryPaletteHoldsItsCaptionsAndTooltipsInOrder) {
  const PaletteCase cases[] = {
      palette("digits, row by row", texts::kDigitButtons,
              {{"7", nullptr}, {"8", nullptr}, {"9", nullptr},
               {"4", nullptr}, {"5", nullptr}, {"6", nullptr},
               {"1", nullptr}, {"2", nullptr}, {"3", nullptr}}),
      palette("point and parentheses, row by row", texts::kDigitExtraButtons,
              {{"0", nullptr}, {".", nullptr}, {"(", nullptr}, {")", nullptr}}),
      palette("operators, top to bottom", texts::kOperatorButtons,
              {{"+", "Addition"},
               {"-", "Soustraction"},
               {"*", "Multiplication"},
               {"/", "Division"},
               {"^", "Puissance"}}),
      palette("constants, left to right", texts::kConstantButtons,
              {{"e", "e = exp(1)"},
               {"p", "Nombre pi"},
               {"c", "Vitesse de la lumière (m/s)"},
               {"h", "Constante de Planck (J.s)"},
               {"k", "Constante de Boltzmann (J/K)"},
               {"R", "Constante des gaz parfaits (J/mol/K)"},
               {"N", "Nombre d'Avogadro"},
               {"G", "Constante gravitationnelle (m^3/kg/s^2)"},
               {"D", "Constante de Dirac = h/(2 pi)"}}),
  };
  for (const PaletteCase &p : cases) {
    SCOPED_TRACE(p.name);
    // A fatal check, because the loop indexes both lists with one bound; on unequal sizes the test
    // ends here, and later palettes are not compared.
    ASSERT_EQ(p.count, p.expected.size());
    for (std::size_t i = 0; i < p.count; ++i) {
      SCOPED_TRACE(i);
      EXPECT_STREQ(p.table[i].caption, p.expected[i].caption);
      EXPECT_EQ(shown(p.table[i].tooltip), shown(p.expected[i].tooltip));
    }
  }
}

// Each function button names a function of the engine, a different one each ("10^"
// stands for EXP10: its press inserts "10^()", the same value), and has a tooltip of
// its own.
TEST(PaletteTexts, EveryFunctionButtonNamesItsOwnFunctionOfTheEngine) {
  tirvelux::init_engine();
  std::set<std::string> names, tooltips;
  for (const texts::ButtonText &button : texts::kFunctionButtons) {
    const std::string caption = button.caption;
    SCOPED_TRACE(caption);
    // The search in the engine's table below is an exact comparison, so case is removed first: a
    // caption "SQRT" would be looked up as "sqrt".
    std::string name = ascii::lower(caption);
    if (caption == "10^") {
      tirvelux::Number power, exp10;
      ASSERT_EQ(tirvelux::evaluate_formula("10^(-2.75)", power), tirvelux::kErrorNone);
      ASSERT_EQ(tirvelux::evaluate_formula("exp10(-2.75)", exp10), tirvelux::kErrorNone);
      // Exact equality with no tolerance: both routes must round to the same Number. A NaN on
      // either side fails too.
      EXPECT_TRUE(mpfr_equal_p(power.raw(), exp10.raw()));
      name = "exp10";
    }
    bool in_table = false;
    for (const tirvelux::LibraryFunction &f : tirvelux::library_functions()) in_table = in_table || f.name == name;
    EXPECT_TRUE(in_table) << name;
    // For "10^" the name is already "exp10" here, so another button captioned EXP10 would count as
    // its duplicate.
    EXPECT_TRUE(names.insert(name).second) << "a second button for " << name;
    // Fatal, since the next lines build strings from this pointer.
    ASSERT_NE(button.tooltip, nullptr);
    EXPECT_NE(std::string(button.tooltip), "");
    // The set holds strings, so tooltips are compared by text, not by address.
    EXPECT_TRUE(tooltips.insert(button.tooltip).second) << button.tooltip;
  }
}

TEST(PaletteTexts, TheTargetTooltip) {
  // Compared byte by byte, so the accented letters must be encoded alike here and in the table.
  EXPECT_STREQ(texts::kTargetTip, "La pression des boutons édite le champ coché");
}

}  // namespace
