// The sequence of "Evaluer", shared by the window and tirvelux-eval.
#include "ascii.h"
#include "engine.h"

namespace tirvelux {

namespace {

bool is_blank_text(std::string_view text) { return ascii::trim(text).empty(); }

}  // namespace

EvaluationOutcome evaluate_in_order(const std::vector<VariableDefinition> &definitions,
                                    std::string_view formula, Number &result) {
  EvaluationOutcome outcome;
  for (const VariableDefinition &d : definitions) {
    if (!is_blank_text(d.formula)) {
      // `result` doubles as scratch space here, so with a blank final formula the caller gets the
      // last evaluated definition's value.
      outcome.code = evaluate_formula(d.formula, result, &outcome.stop_offset);
      if (outcome.code != kErrorNone) return outcome;
      define_variable(d.name, result);
    }
    // Skipped blanks count too, keeping this an index into `definitions`: if the first is blank
    // and the second fails, it is 1.
    ++outcome.failed_text;
  }
  if (!is_blank_text(formula)) outcome.code = evaluate_formula(formula, result, &outcome.stop_offset);
  return outcome;
}

}  // namespace tirvelux
