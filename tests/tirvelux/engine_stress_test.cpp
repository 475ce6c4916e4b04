// The engine on inputs far larger than a person types: a 1 MB flat sum, and
// nesting just under and just over the depth limit. Times are printed, not asserted.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>

#include "engine.h"
#include "values.h"

namespace tirvelux {
namespace {

struct Timed {
  int32_t code;
  Number value;
  double seconds;
};

Timed timed_eval(const std::string &formula) {
  Number value;
  const auto start = std::chrono::steady_clock::now();
  const int32_t code = evaluate_formula(formula, value);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {code, value, seconds};
}

TEST(EngineStress, AMegabyteFlatSumAndTheDepthLimit) {
  init_engine();
  std::string sum = "1";
  while (sum.size() < (1u << 20)) sum += "+1";
  const size_t terms = (sum.size() + 1) / 2;
  const Timed flat = timed_eval(sum);
  EXPECT_EQ(flat.code, 0);
  EXPECT_PRED_FORMAT2(SameValue, flat.value, Number(static_cast<int32_t>(terms)));
  std::cout << "stress: flat sum of " << sum.size() << " bytes: " << flat.seconds << " s\n";

  for (int depth : {kMaxNestingDepth, kMaxNestingDepth + 1}) {
    const std::string nested = std::string(static_cast<size_t>(depth), '(') + "2" +
                               std::string(static_cast<size_t>(depth), ')');
    const Timed t = timed_eval(nested);
    EXPECT_EQ(t.code, depth <= kMaxNestingDepth ? 0 : kErrorTooComplex) << depth;
    if (t.code == 0) {
      EXPECT_PRED_FORMAT2(SameValue, t.value, Number(2));
    }
    std::cout << "stress: nesting " << depth << ": " << t.seconds << " s\n";
  }
}

}  // namespace
}  // namespace tirvelux
