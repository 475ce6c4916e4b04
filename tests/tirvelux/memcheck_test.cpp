// The calculator under Valgrind's memcheck: a session of 200 evaluations, palette
// presses and copies, then a normal close. No invalid access, no definitely lost byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"
#include "click_points.h"

namespace {

using namespace click_points;

// The loop picks entry i modulo the length, 20, so 200 passes enter each formula ten times.
// Unbalanced parentheses, an unknown function and a division by zero are among them on purpose, to
// run the error paths too.
const char *const kFormulas[] = {
    "1+2*3",         "sqrt(2)",      "10^201",         "sin(pi/7)^2+cos(pi/7)^2", "fact(30)",
    "binomial(60,30)", "&hFF|&b1010", "7%3<<2",       "(((1+2)",                 "foo(1)",
    "zeta(3)",       "gamma(0.5)",   "lngamma(1000)", "besselj(2,1.5)",          "1/0",
    "-1^0.5",        "e^pi",         "_a+1",          "atan(1)*4",               "2^-1074",
};

// The name is fixed, so a later run with the same temporary directory uses the same path.
std::string valgrind_log_path() {
  return std::string(::testing::TempDir()) + "tirvelux-memcheck.log";
}

TEST(Memcheck, ASessionOfTwoHundredEvaluations) {
  ASSERT_TRUE(e2e::has_display()) << "no X display: this test needs one";
  const std::string log = valgrind_log_path();
  e2e::Calculator app;
  // Definite leaks are made to count as errors, so both they and invalid accesses turn the exit
  // status into 99.
  ASSERT_TRUE(app.launch({"valgrind", "--error-exitcode=99", "--leak-check=full",
                          "--show-leak-kinds=definite", "--errors-for-leak-kinds=definite",
                          "--suppressions=" OSG_TEST_SOURCE_DIR "/scripts/valgrind.supp",
                          "--log-file=" + log},
                         120.0))
      << "the calculator did not start under valgrind";
  int copies = 0;
  for (int i = 0; i < 200; ++i) {
    app.fill(kFormula.x, kFormula.y, kFormulas[i % std::size(kFormulas)]);
    // True for i = 25, 75, 125 and 175, between typing the formula and pressing Return.
    if (i % 50 == 25) app.click(kSci.x, kSci.y);
    app.keys("Return");
    // True for i = 9, 19 and so on to 199, which gives the 20 copies checked after the loop.
    if (i % 10 == 9) {
      for (const char *caption : {"7", "abs"}) {  // palette presses into the formula
        const Point p = palette_buttons().at(caption);
        app.click(p.x, p.y);
      }
      const std::string copied = app.copied_by([&] { app.click(kCopy.x, kCopy.y); });
      EXPECT_FALSE(copied.empty()) << "evaluation " << i;
      ++copies;
      app.click(kClear.x, kClear.y);
    }
  }
  EXPECT_EQ(copies, 20);
  // Memcheck does its leak check when the program exits, so the window must close before the
  // status and the log tell anything about leaks.
  const int status = app.close_window();
  EXPECT_EQ(status, 0) << "valgrind found errors (exit 99) or the close failed; see " << log << "\n"
                       << e2e::run({"tail", "-n", "60", log});
}

}  // namespace
