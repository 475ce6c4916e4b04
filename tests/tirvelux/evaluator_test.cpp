// The evaluator: the fourteen precedence levels, integer operators, variables, calls,
// error codes, the nesting limit and long flat formulas.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine.h"
#include "scanner.h"
#include "values.h"

namespace tirvelux {
namespace {

// Each test starts from the engine as the program sets it up.
class Evaluator : public ::testing::Test {
 protected:
  // The order matters: a reset alone leaves the function table empty, and SQRT(4) would then give
  // code 4 instead of a value. Starting afresh also drops the probe handler and the variables that
  // other tests define.
  void SetUp() override {
    reset_engine();
    init_engine();
  }
};

struct Case {
  const char *formula;
  int32_t code;
  Number value = Number();  // when code is 0
};

// The value of a formula that must evaluate without an error.
Number value_of(const std::string &formula) {
  Number value;
  EXPECT_EQ(evaluate_formula(formula, value), kErrorNone) << formula;
  return value;
}

void check(const Case *begin, const Case *end) {
  for (const Case *c = begin; c != end; ++c) {
    SCOPED_TRACE(c->formula);
    Number value;
    EXPECT_EQ(evaluate_formula(c->formula, value), c->code);
    if (c->code == 0) {
      EXPECT_PRED_FORMAT2(SameValue, value, c->value);
    }
  }
}

TEST_F(Evaluator, PrecedenceLevelsFromLoosestToTightest) {
  const Case cases[] = {
      {"2+3*4", 0, 14},          {"(2+3)*4", 0, 20},
      {"1+2<1", 0, 5},           // "<" binds tighter than "+": 1 + (2 < 1)
      {"1<2+1", 0, 5},           // (1 < 2) + 1
      {"7%4<1", 0, 6},           // "%" tighter than "<": (7 % 4) < 1
      {"1<7%4", 0, 8},
      {"9%6\\2", 0, 0},          // "\" tighter than "%": 9 % (6 \ 2)
      {"9\\3%2", 0, 1},
      {"8\\2*2", 0, 2},          // "*" tighter than "\"
      {"8/2*2", 0, 8},
      {"2*-3", 0, -6},            {"2+-3", 0, -1},         {"-2*3", 0, -6},
      {"-2^2", 0, -4},            // the sign applies to the power
      {"2^3^2", 0, 64},          // left-associative power
      {"2^1@0", 0, Number(0.25)},         // "@" tighter than "^": 2 ^ (1 @ 0) = 2 ^ -2
      {"0@5=5", 0, -1},           // "=" tighter than "@": 0 @ (5 = 5)
      {"5=5@0", 0, 0},           // (5 = 5) @ 0
      {"1=1$1", 0, -2},           // "$" tighter than "="
      {"1$1|2", 0, 2},           // "|" tighter than "$"
      {"1|2&3", 0, 3},           // "&" tighter than "|"
      {"2&3|1", 0, 3},
      {"!1&3", 0, 2},            // "!" tighter than "&"
      {"!(1+1)", 0, -3},
      {"2+3&1", 0, 3},           {"2^3&1", 0, 2},
      {"+5", 0, 5},              {"(-5)", 0, -5},         {"3-2-1", 0, 0},
      {"2^(-1)", 0, Number(0.5)},         {"1/3", 0, Number(1) / Number(3)},
      {"8/2/2", 0, 2},           {"2^-1", 1},            {"--2", 1},
      {"2*+-3", 1},              {"2&-1", 1},
  };
  check(std::begin(cases), std::end(cases));
}

TEST_F(Evaluator, IntegerOperatorsConvertAndStayIn32Bits) {
  const Case cases[] = {
      {"7%3", 0, 1},             {"-7%3", 0, -1},         {"7%-3", 0, 1},
      {"-7%-3", 0, -1},           {"7.6%3", 0, 2},        {"2.5%3", 0, 2},
      {"3.5%10", 0, 4},          {"5%0", 0, nan_value()},         {"5%0.4", 0, nan_value()},
      {"(-2^31)%-1", 0, 0},      {"7%-1", 0, 0},
      {"1<4", 0, 16},            {"-16>2", 0, -4},        {"1<33", 0, 2},
      {"1<31", 0, INT32_MIN},   {"-1<1", 0, -2},         {"-1>1", 0, -1},
      {"1<-1", 0, INT32_MIN},   {"(-2^31)>31", 0, -1},   {"5>0", 0, 5},
      {"1<32", 0, 1},            {"3<30", 0, -1073741824},
      {"6&3", 0, 2},             {"6|3", 0, 7},          {"6$3", 0, 5},
      {"6=3", 0, -6},             {"6@3", 0, -5},          {"!0", 0, -1},
      {"!5", 0, -6},              {"5&&H3", 0, 1},        {"5&H3", 0, 0},
      {"(2^31)|0", 0, INT32_MIN}, {"(2^31-1)|0", 0, 2147483647},
      {"2^31|0", 0, Number("2147483648")}, {"(-2^31)|0", 0, INT32_MIN},
      {"2.5|0", 0, 2},           {"3.5|0", 0, 4},        {"-2.5|0", 0, -2},
      {"(0/0)|0", 0, INT32_MIN}, {"(1/0)|0", 0, INT32_MIN},
      {"!-1", 1},                {"!!0", 1},
      // 2^31 to 2^32 - 1 are read as their 32-bit pattern; beyond, the rule above.
      {"&HFFFFFFFF&&HFF", 0, 255}, {"&HDEADBEEF$&HFFFFFFFF", 0, 559038736},
      {"&HFFFFFFFF|0", 0, -1},    {"&H80000000|0", 0, INT32_MIN},
      {"&HFFFFFFFE%7", 0, -2},    {"!&HFFFFFFFF", 0, 0},  {"1<&HFFFFFFFF", 0, INT32_MIN},
      {"&HF0000000>28", 0, -1},   {"4294967295.4|0", 0, -1},
      {"&H100000000|0", 0, INT32_MIN}, {"4294967295.6|0", 0, INT32_MIN},
      {"(-2^31-1)|0", 0, INT32_MIN},  {"(2^40)|0", 0, INT32_MIN},
  };
  check(std::begin(cases), std::end(cases));
}

TEST_F(Evaluator, OperandsAndLiterals) {
  const Case cases[] = {
      {"1.5E3", 0, 1500},        {"6.02e23", 0, Number("602000000000000000000000")},
      {"1E-3", 0, Number("0.001")},         {"-2.5E+2*2", 0, -500},   {"&H1E", 0, 30},
      {"  2 + 3  ", 0, 5},       {"2\t+\t3", 0, 5},       {"&HFF+1", 0, 256},
      {"& h10", 0, 16},          {"&B101*&O17", 0, 75},    {"&H", 0, 0},
      {".5+5.", 0, Number(5.5)},          {"007", 0, 7},
      {"1/0", 0, infinity(1)},            {"-1/0", 0, infinity(-1)},          {"0/0", 0, nan_value()},
      {"2E", 1},                 {"2E+", 1},               {"1E3E3", 1},
      {"", 1},                   {"   ", 1},               {"2+", 1},
      {"#", 1},                  {"1.2.3", 1},            {"&X1", 1},
      {"(2+3", 2},               {"((1)", 2},             {"(1+(2)", 2},
  };
  check(std::begin(cases), std::end(cases));
}

TEST_F(Evaluator, VariablesReadTheSlotOfTheirFirstLetter) {
  ASSERT_EQ(define_variable("x", Number(5)), 24);
  const Case cases[] = {
      {"X", 0, 5},               {"x*x", 0, 25},         {"XYZ", 0, 5},
      {"X1+1", 0, 6},            {"B", 0, 0},            {"pi", 0, const_pi()},
      {"e", 0, exp(Number(1))},
      {"EXPO", 0, exp(Number(1))},
      {"COSX", 0, 299792458},  // not a function name: the first letter's slot
      {"_X", 3},                 {"1+_", 3},
      // A function name is no variable: its argument list is missing.
      {"EXP", 1},                {"PSI", 1},               {"cos", 1},
      {"90*rad", 1},             {"sin+1", 1},             {"2*(LOG)", 1},
  };
  check(std::begin(cases), std::end(cases));
}

// The whole formula is read: text left after the expression is an error, and the offset
// tells where reading stopped (the error's place, or the end).
TEST_F(Evaluator, LeftOverTextIsAnErrorAtItsPlace) {
  struct Stop {
    const char *formula;
    int32_t code;
    size_t offset;
  };
  const Stop cases[] = {
      {"1,5+1", 1, 1},    {"10 000", 1, 3},   {"2(3+4)", 1, 1},    {"3!", 1, 1},
      {"2X", 1, 1},       {"1#2", 1, 1},      {"2 3", 1, 2},       {"(2+3))*4", 2, 5},
      {"2+3)", 2, 3},     {"  2)", 2, 3},     {"(1)) ", 2, 3},     {"SQRT(4)2", 1, 7},
      {"2+", 1, 2},       {"  2+   ", 1, 4},  {"2^-1", 1, 2},      {"1.2.3", 1, 3},
      {"&X1", 1, 1},      {"2E+", 1, 3},      {"(2+3", 2, 4},      {"SQRT(4", 1, 6},
      {"cos", 1, 0},      {"90*rad", 1, 3},   {"  FOO(1)", 4, 2},  {"1+_X", 3, 2},
      {"", 1, 0},         {"1+1", 0, 3},      {" 1+1  ", 0, 6},    {"1\n+2", 0, 4},
      {"1+\r\n2\r\n", 0, 7}, {"\t(1\n)\n", 0, 6}, {"1\n2", 1, 2},
  };
  for (const Stop &c : cases) {
    SCOPED_TRACE(c.formula);
    Number value;
    size_t offset = 12345;
    EXPECT_EQ(evaluate_formula(c.formula, value, &offset), c.code);
    EXPECT_EQ(offset, c.offset);
  }
  EXPECT_PRED_FORMAT2(SameValue, value_of("2*(3\r\n+4)\n*2"), Number(28));  // pasted over several lines
}

TEST_F(Evaluator, DefineVariableNamesOneLetter) {
  struct NameCase {
    const char *name;
    int32_t slot;
  };
  const NameCase cases[] = {{"x", 24}, {" x ", 24}, {"A", 1}, {"z", 26}, {"Z", 26}, {"xy", 0},
                            {"1", 0},  {"", 0},     {"[", 0}, {"_", 0},  {"@", 0}};
  for (const NameCase &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(define_variable(c.name, Number(c.slot)), c.slot);
  }
  EXPECT_TRUE(mpfr_equal_p(variable_value('a').raw(), Number(1).raw()));
  EXPECT_TRUE(mpfr_equal_p(variable_value('X').raw(), Number(24).raw()));
  define_variable("t", Number(2));
  define_variable("t", variable_value('T') + Number(1));  // a field may use its own old value
  EXPECT_PRED_FORMAT2(SameValue, value_of("t"), Number(3));
}

TEST_F(Evaluator, EvaluateInOrderDefinesEachVariableThenTheFormula) {
  struct Run {
    std::vector<VariableDefinition> definitions;
    const char *formula;
    int32_t code;
    size_t failed_text;
    size_t stop_offset;  // when code is not 0
    Number value;        // left in the result when code is 0
  };
  define_variable("w", Number(5));
  const Run runs[] = {
      {{{"u", "2"}, {"v", "u+1"}}, "u*v", 0, 2, 0, 6},   // v sees u, the formula both
      {{{"w", "  "}, {"v", "w+1"}}, "w+v", 0, 2, 0, 11},  // a blank field keeps w
      {{{"w", "w+1"}}, "w", 0, 1, 0, 6},                  // a field may use its old value
      {{{"u", "1"}, {"v", " foo(1)"}}, "9", 4, 1, 1, 0},  // offset in the field's own text
      {{{"u", "(u"}}, "9", 2, 0, 2, 0},                   // the first error ends the run
      {{}, "  2+", 1, 0, 4, 0},
      {{{"u", "3"}}, "  ", 0, 1, 0, 3},                   // no formula: the definitions only
  };
  for (const Run &r : runs) {
    SCOPED_TRACE(r.formula);
    Number value;
    const EvaluationOutcome outcome = evaluate_in_order(r.definitions, r.formula, value);
    EXPECT_EQ(outcome.code, r.code);
    EXPECT_EQ(outcome.failed_text, r.failed_text);
    if (r.code != 0) {
      EXPECT_EQ(outcome.stop_offset, r.stop_offset);
    } else {
      EXPECT_PRED_FORMAT2(SameValue, value, r.value);
    }
  }
  EXPECT_TRUE(mpfr_equal_p(variable_value('U').raw(), Number(3).raw()));
}

TEST_F(Evaluator, FunctionCallsAndTheirErrors) {
  const Case cases[] = {
      {"SQRT(4)", 0, 2},         {" sqrt ( 4 ) ", 0, 2},  {"SQRT (4)", 0, 2},
      {"SQRT()", 1},             {"SIN()", 1},           {"SIN(1,2)", 1},
      {"SQRT(SQRT(16))", 0, 2},  {"HYPOT(3,4)+1", 0, 6},
      {"SQRT(,4)", 1},           {"SQRT(4,)", 1},         {"SQRT(4", 1},
      {"(SQRT(4)", 2},           {"(FOO(1))", 4},         {"FOO(1)", 4},
      {"_X(1)", 4},              {"LOG2(8)", 4},          {"FOO(_X)", 3},
      {"(1+FOO(2)", 4},          {"(_X+FOO(1)", 3},       {"FOO(1", 1},
  };
  check(std::begin(cases), std::end(cases));
}

// A handler that records its arguments.
std::vector<std::string> seen_args;

Number probe(int32_t count, Number *args) {
  seen_args.clear();
  for (int32_t i = 0; i < count; ++i) seen_args.push_back(format_number(args[i], "%200.0F"));
  return Number(count);
}

TEST_F(Evaluator, HandlersSeeTheirArgumentsInOrder) {
  ASSERT_NE(register_function(" probe ", probe), 0);
  EXPECT_PRED_FORMAT2(SameValue, value_of("Probe(1, 2+3, -4)"), Number(3));
  EXPECT_EQ(seen_args, (std::vector<std::string>{" 1", " 5", "-4"}));
  EXPECT_PRED_FORMAT2(SameValue, value_of("PROBE()"), Number(0));
  EXPECT_TRUE(seen_args.empty());
  seen_args = {"not called"};
  Number value;
  EXPECT_EQ(evaluate_formula("PROBE(1,2", value), kErrorUnexpectedToken);  // not called when ")" is missing
  EXPECT_EQ(seen_args, std::vector<std::string>{"not called"});
}

// Every argument is read: a call with a number of arguments that its function does not
// take is code 1, found at the first argument too many or at the ")" of too few.
TEST_F(Evaluator, ACallWithTheWrongNumberOfArgumentsStopsWhereItGoesWrong) {
  struct Call {
    const char *formula;
    size_t stop_offset;  // 0: no error
  };
  const Call calls[] = {
      {"sqrt(2,5)", 7},           // a decimal comma: the "5" is one argument too many
      {"sin(1,2)", 6},            {"sin( 1 ,  2 , 3)", 10},   {"sqrt()", 5},
      {"sqrt(  )", 7},            {"atan2(1)", 7},            {"hypot(1,2,3)", 10},
      {"beta(1, 2, 3)", 11},      {"average()", 8},           {"median( )", 8},
      {"2*(1+sqrt(4,(5)))", 12},  // the caret at the start of the extra argument
      {"sqrt(sin(1,2))", 11},     // the innermost call decides
      {"average(1)", 0},          {"stdevp(1,2,3,4,5,6,7,8,9,10)", 0},
      {"atan2(1,2)", 0},          {"sqrt(4)", 0},
      {"10^(2)", 0},
  };
  for (const Call &c : calls) {
    SCOPED_TRACE(c.formula);
    Number value;
    size_t stop = 0;
    const int32_t code = evaluate_formula(c.formula, value, &stop);
    EXPECT_EQ(code, c.stop_offset == 0 ? kErrorNone : kErrorUnexpectedToken);
    if (c.stop_offset != 0) {
      EXPECT_EQ(stop, c.stop_offset);
    }
  }
}

TEST_F(Evaluator, AnErrorDoesNotLeakIntoTheNextEvaluation) {
  Number value;
  EXPECT_EQ(evaluate_formula("(1", value), kErrorUnbalancedParentheses);
  EXPECT_PRED_FORMAT2(SameValue, value_of("1+1"), Number(2));
}

// n must not be negative: the cast would turn it into a huge size for reserve.
std::string repeated(const std::string &s, int n) {
  std::string r;
  r.reserve(s.size() * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

TEST_F(Evaluator, NestingUpTo1000LevelsAndCodeFiveBeyond) {
  struct Deep {
    std::string formula;
    int32_t code;
    Number value;  // when code is 0
  };
  const std::vector<Deep> deep = {
      {repeated("(", 1000) + "7" + repeated(")", 1000), 0, 7},
      {repeated("(", 1001) + "7" + repeated(")", 1001), kErrorTooComplex, 0},
      {repeated("ABS(", 1000) + "-7" + repeated(")", 1000), 0, 7},
      {repeated("ABS(", 1001) + "-7" + repeated(")", 1001), kErrorTooComplex, 0},
      {repeated("(ABS(", 500) + "-7" + repeated("))", 500), 0, 7},
      {repeated("(ABS(", 500) + "(-7)" + repeated("))", 500), kErrorTooComplex, 0},
      {repeated("(", 1001) + "7", kErrorTooComplex, 0},    // code 5 comes before the missing ")"
      {repeated("(", 200000) + "1", kErrorTooComplex, 0},  // no stack exhaustion
      {repeated("(1+", 1000) + "1" + repeated(")", 1000), 0, 1001},
      {"(" + repeated("(1)+", 5000) + "1)", 0, 5001},  // wide but shallow
  };
  for (const Deep &d : deep) {
    SCOPED_TRACE(d.formula.substr(0, 20) + "... (" + std::to_string(d.formula.size()) + " chars)");
    Number value;
    EXPECT_EQ(evaluate_formula(d.formula, value), d.code);
    if (d.code == 0) {
      EXPECT_PRED_FORMAT2(SameValue, value, d.value);
    }
  }
}

TEST_F(Evaluator, LongFlatFormulasEvaluateWithoutRecursion) {
  std::string sum = "1";
  for (int i = 2; i <= 100000; ++i) sum += "+" + std::to_string(i);
  EXPECT_PRED_FORMAT2(SameValue, value_of(sum), Number("5000050000"));  // n (n + 1) / 2

  std::string alternating = "0";
  for (int i = 1; i <= 100000; ++i) alternating += (i % 2 ? "-" : "+") + std::string("1");
  EXPECT_PRED_FORMAT2(SameValue, value_of(alternating), Number(0));

  // 40000 roundings: within 10^-190 of 1.
  std::string product = "1" + repeated("*1.0001", 20000) + repeated("/1.0001", 20000);
  EXPECT_LT(abs(value_of(product) - Number(1)), Number("1E-190"));

  std::string big_literal = "1" + std::string(100000, '0') + "/1" + std::string(99999, '0');
  EXPECT_PRED_FORMAT2(SameValue, value_of(big_literal), Number(10));
}

}  // namespace
}  // namespace tirvelux
