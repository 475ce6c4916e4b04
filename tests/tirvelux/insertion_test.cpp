// Insertion of palette texts at the caret, in process.
#include "insertion.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char *text;
  int caret;
  const char *inserted;
  bool function_call;
  const char *expected;
  int expected_caret;
};

const Case kCases[] = {
    {"", 0, "sqrt", true, "sqrt()", 5},           // caret between the parentheses
    {"sqrt()", 5, "2", false, "sqrt(2)", 6},      // a digit inside the call
    {"12", 1, "+", false, "1+2", 2},              // in the middle
    {"", 0, "10^", true, "10^()", 4},             // "10^" is inserted as a call too
    {"12", 0, "7", false, "712", 1},              // at the start
    {"12", 2, "p", false, "12p", 3},              // at the end
    {"x*", 2, "Average", true, "x*Average()", 10},
    {"abs()", 4, "sgn", true, "abs(sgn())", 8},   // nested calls
    {"12", 99, "3", false, "123", 3},             // caret past the end: the end
    {"12", -4, "3", false, "312", 1},             // before the start: the start
    {"é", 2, "+", false, "é+", 3},                // offsets count bytes
    {"12", 1, "", false, "12", 1},                // empty caption
};

TEST(Insertion, AtTheCaret) {
  for (const Case &c : kCases) {
    SCOPED_TRACE(std::string(c.text) + " | " + c.inserted + " at " + std::to_string(c.caret));
    const Insertion r = insert_at_caret(c.text, c.caret, c.inserted, c.function_call);
    EXPECT_EQ(r.text, c.expected);
    EXPECT_EQ(r.caret, c.expected_caret);
    // The same edit as a piece put in at one place, as the window makes it.
    EXPECT_EQ(std::string(c.text).insert(static_cast<size_t>(r.at), r.piece), r.text);
  }
}

}  // namespace
