// The palettes' captions and tooltips, table by table, exact to the accent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "texts.h"

namespace {

// Pins the button texts by comparing the tables in texts with copies written out here. palette()
// bundles a table, its length and its expected rows into a PaletteCase; the test then walks the
// cases and compares captions and tooltips index by index. A reordered, added or missing button
// therefore fails as surely as a changed word. A new entry has to be added at the same position in
// both places.
struct Expected {
  const char *caption;
  const char *tooltip;  // null: the button has none
};

// Borrows the name and the table, which must outlive the case, but owns its expected rows.
struct PaletteCase {
  const char *name;
  const texts::ButtonText *table;
  std::size_t count;
  std::vector<Expected> expected;
};

// Takes the table by reference to an array so that N is deduced from its real length; a plain
// pointer would not compile here.
template <std::size_t N>
PaletteCase palette(const char *name, const texts::ButtonText (&table)[N],
                    std::vector<Expected> expected) {
  return {name, table, N, std::move(expected)};
}

// Gives a null tooltip a printable form, since a std::string must not be built from a null
// pointer. Null and "" stay different: "(none)" against an empty text.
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
      palette("functions, column by column", texts::kFunctionButtons,
              {{"abs", "Valeur absolue"},
               {"sgn", "Signe"},
               {"int", "Partie entière"},
               {"sqrt", "Racine carrée"},
               {"exp", "Exponentielle"},
               {"log", "Logarithme népérien"},
               {"10^", "Puissance de 10"},
               {"log10", "Logarithme de base 10"},
               {"sin", "Sinus"},
               {"cos", "Cosinus"},
               {"tan", "Tangente"},
               {"asin", "Arc sinus"},
               {"acos", "Arc cosinus"},
               {"atan", "Arc tangente"},
               {"atan2", "atan2(y,x) = atan(y/x)"},
               {"hypot", "hypot(x,y) = sqrt(x^2 + y^2)"},
               {"sinh", "Sinus hyperbolique"},
               {"cosh", "Cosinus hyperbolique"},
               {"tanh", "Tangente hyperbolique"},
               {"asinh", "Argument sinus hyperbolique"},
               {"acosh", "Argument cosinus hyperbolique"},
               {"atanh", "Argument tangente hyperbolique"},
               {"deg", "Conversion radians --> degrés"},
               {"rad", "Conversion degrés --> radians"},
               {"Average", "Moyenne"},
               {"StDev", "Ecart-type (n-1)"},
               {"StDevP", "Ecart-type (n)"},
               {"Median", "Mediane"},
               {"Fact", "Factorielle"},
               {"Binomial", "Coefficient binomial C(n,k)"},
               {"Gamma", "Fonction Gamma"},
               {"LnGamma", "Log neperien de la fonction Gamma"},
               {"Psi", "Dérivée de LnGamma"},
               {"Beta", "Fonction Beta(x,y)"},
               {"Erf", "Fonction d'erreur"},
               {"BesselJ", "Fonction de Bessel J(n,x)"},
               {"BesselY", "Fonction de Bessel Y(n,x)"},
               {"ExpInt", "Exponentielle intégrale"},
               {"LogInt", "Logarithme intégral"},
               {"Zeta", "Fonction Zeta de Riemann"}}),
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
  // The two traces add the palette's name and the row to a failure message: index 3 under the
  // functions is "sqrt".
  for (const PaletteCase &p : cases) {
    SCOPED_TRACE(p.name);
    // Must come before the loop, which indexes both sides up to p.count. A mismatch ends the whole
    // test, so the palettes after it go unchecked.
    ASSERT_EQ(p.count, p.expected.size());
    for (std::size_t i = 0; i < p.count; ++i) {
      SCOPED_TRACE(i);
      // Compares the characters, where EXPECT_EQ on two const char pointers would compare
      // addresses.
      EXPECT_STREQ(p.table[i].caption, p.expected[i].caption);
      EXPECT_EQ(shown(p.table[i].tooltip), shown(p.expected[i].tooltip));
    }
  }
}

TEST(PaletteTexts, TheTargetTooltip) {
  // Byte for byte, so the accented letters must be encoded alike in both sources.
  EXPECT_STREQ(texts::kTargetTip, "La pression des boutons édite le champ coché");
}

}  // namespace
