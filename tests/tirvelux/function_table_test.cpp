// The function table: registration order, names, the first equal name wins, 50 entries.
#include <gtest/gtest.h>

#include <string>

#include "engine.h"

namespace tirvelux {
namespace {

Number first(int32_t, Number *) { return Number(1); }
Number second(int32_t, Number *) { return Number(2); }
Number count_arguments(int32_t count, Number *) { return Number(count); }

int32_t call(const std::string &formula, Number *value) { return evaluate_formula(formula, *value); }

// The table is global and only grows: each test starts from a fresh engine.
class FunctionTable : public ::testing::Test {
 protected:
  void SetUp() override { reset_engine(); }
};

TEST_F(FunctionTable, RegistrationUpToFiftyEntries) {
  ASSERT_EQ(function_count(), 0);  // nothing registers before init_engine
  EXPECT_EQ(register_function(" twice ", first), 1);
  EXPECT_EQ(register_function("TWICE", second), 2);
  EXPECT_EQ(register_function("count", count_arguments), 3);
  EXPECT_EQ(register_function("null", nullptr), 0);
  EXPECT_EQ(find_function("Twice"), &first);
  Number value;
  EXPECT_EQ(call("twice(0)", &value), 0);
  EXPECT_TRUE(mpfr_equal_p(value.raw(), Number(1).raw()));  // the first equal name wins
  EXPECT_EQ(call("COUNT(1,2,3,4,5)", &value), 0);
  EXPECT_TRUE(mpfr_equal_p(value.raw(), Number(5).raw()));
  EXPECT_EQ(call("COUNT ()", &value), 0);
  EXPECT_TRUE(value.is_zero());
  EXPECT_EQ(call("SIN(1)", &value), kErrorUndefinedFunction);  // no library without init_engine

  for (int32_t i = 4; i <= kMaxFunctions; ++i)
    EXPECT_EQ(register_function("f" + std::to_string(i), first), i);
  EXPECT_EQ(register_function("f51", first), 0);  // the 51st entry is refused
  EXPECT_EQ(function_count(), kMaxFunctions);
  EXPECT_EQ(call("F51(1)", &value), kErrorUndefinedFunction);
  EXPECT_EQ(call("F50(1)", &value), 0);
}

}  // namespace
}  // namespace tirvelux
