// Every text the calculator window shows, in one place (UTF-8).
#pragma once

namespace texts {

inline constexpr const char kTitle[] = "TIRVELUX : Calculatrice multiprécision";

// Headings, in creation order.
inline constexpr const char *kHeadings[] = {
    "Variables",  "Saisissez une formule, puis cliquez sur Evaluer",
    "Résultat :", "Nombres",
    "Opérateurs", "Fonctions",
    "Constantes",
};

// Captions of the variable fields; the first character names the variable.
inline constexpr const char *kVariableCaptions[] = {"x = ", "y = ", "z = ", "t = "};

inline constexpr const char kDecimalsCaption[] = "Décimales ";
inline constexpr const char kSciCaption[] = "Sci.";
inline constexpr const char kEvaluateCaption[] = "Evaluer";
inline constexpr const char kClearCaption[] = "Effacer";
inline constexpr const char kCopyCaption[] = "Copier";

inline constexpr const char kDecimalsTip[] = "Nombre de décimales du résultat";
inline constexpr const char kSciTip[] = "Notation scientifique : 1.23E+04";
inline constexpr const char kEvaluateTip[] = "Evalue la formule";
inline constexpr const char kClearTip[] = "Efface la formule";
inline constexpr const char kCopyTip[] = "Copie le résultat dans le presse-papier";

// The tooltip of the five radio buttons that choose the field palette presses edit.
inline constexpr const char kTargetTip[] = "La pression des boutons édite le champ coché";

// A palette button: its caption, which is also the text it inserts, and its
// tooltip (null for none).
struct ButtonText {
  const char *caption;
  const char *tooltip;
};

// Digits, row by row.
inline constexpr ButtonText kDigitButtons[] = {
    {"7", nullptr}, {"8", nullptr}, {"9", nullptr},
    {"4", nullptr}, {"5", nullptr}, {"6", nullptr},
    {"1", nullptr}, {"2", nullptr}, {"3", nullptr},
};

// Decimal point and parentheses, row by row.
inline constexpr ButtonText kDigitExtraButtons[] = {
    {"0", nullptr}, {".", nullptr},
    {"(", nullptr}, {")", nullptr},
};

// Operators, top to bottom.
inline constexpr ButtonText kOperatorButtons[] = {
    {"+", "Addition"},
    {"-", "Soustraction"},
    {"*", "Multiplication"},
    {"/", "Division"},
    {"^", "Puissance"},
};

// Functions, column by column.
inline constexpr ButtonText kFunctionButtons[] = {
    // column 0: elementary
    {"abs", "Valeur absolue"},
    {"sgn", "Signe"},
    {"int", "Partie entière"},
    {"sqrt", "Racine carrée"},
    {"exp", "Exponentielle"},
    {"log", "Logarithme népérien"},
    {"10^", "Puissance de 10"},
    {"log10", "Logarithme de base 10"},
    // column 1: circular
    {"sin", "Sinus"},
    {"cos", "Cosinus"},
    {"tan", "Tangente"},
    {"asin", "Arc sinus"},
    {"acos", "Arc cosinus"},
    {"atan", "Arc tangente"},
    {"atan2", "atan2(y,x) = atan(y/x)"},
    {"hypot", "hypot(x,y) = sqrt(x^2 + y^2)"},
    // column 2: hyperbolic and angle conversion
    {"sinh", "Sinus hyperbolique"},
    {"cosh", "Cosinus hyperbolique"},
    {"tanh", "Tangente hyperbolique"},
    {"asinh", "Argument sinus hyperbolique"},
    {"acosh", "Argument cosinus hyperbolique"},
    {"atanh", "Argument tangente hyperbolique"},
    {"deg", "Conversion radians --> degrés"},
    {"rad", "Conversion degrés --> radians"},
    // column 3: statistics and combinatorics
    {"Average", "Moyenne"},
    {"StDev", "Ecart-type (n-1)"},
    {"StDevP", "Ecart-type (n)"},
    {"Median", "Mediane"},
    {"Fact", "Factorielle"},
    {"Binomial", "Coefficient binomial C(n,k)"},
    {"Gamma", "Fonction Gamma"},
    {"LnGamma", "Log neperien de la fonction Gamma"},
    // column 4: special functions
    {"Psi", "Dérivée de LnGamma"},
    {"Beta", "Fonction Beta(x,y)"},
    {"Erf", "Fonction d'erreur"},
    {"BesselJ", "Fonction de Bessel J(n,x)"},
    {"BesselY", "Fonction de Bessel Y(n,x)"},
    {"ExpInt", "Exponentielle intégrale"},
    {"LogInt", "Logarithme intégral"},
    {"Zeta", "Fonction Zeta de Riemann"},
};

// Constants, left to right.
inline constexpr ButtonText kConstantButtons[] = {
    {"e", "e = exp(1)"},
    {"p", "Nombre pi"},
    {"c", "Vitesse de la lumière (m/s)"},
    {"h", "Constante de Planck (J.s)"},
    {"k", "Constante de Boltzmann (J/K)"},
    {"R", "Constante des gaz parfaits (J/mol/K)"},
    {"N", "Nombre d'Avogadro"},
    {"G", "Constante gravitationnelle (m^3/kg/s^2)"},
    {"D", "Constante de Dirac = h/(2 pi)"},
};

}  // namespace texts
