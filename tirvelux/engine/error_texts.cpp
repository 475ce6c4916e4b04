#include <cstdint>

#include "engine.h"

namespace tirvelux {

namespace {

// French texts of the error codes, indexed by code; 0 (no error) has none.
constexpr const char *kErrorTexts[] = {
    "",                           // kErrorNone
    "Mot-clé non reconnu",        // kErrorUnexpectedToken
    "Parenthèses non appariées",  // kErrorUnbalancedParentheses
    "Variable non définie",       // kErrorUndefinedVariable
    "Fonction non définie",       // kErrorUndefinedFunction
    "Formule trop complexe",      // kErrorTooComplex
};

constexpr bool every_code_has_text() {
  if (sizeof kErrorTexts / sizeof kErrorTexts[0] != kLastErrorCode + 1) return false;
  for (int32_t code = 1; code <= kLastErrorCode; ++code)
    if (kErrorTexts[code] == nullptr || kErrorTexts[code][0] == '\0') return false;
  return true;
}
static_assert(every_code_has_text(), "each error code 1..kLastErrorCode needs its text");

}  // namespace

const char *error_text(int32_t code) {
  if (code < 1 || code > kLastErrorCode) return "";
  return kErrorTexts[code];
}

}  // namespace tirvelux
