// The scanner: start_scan, blanks, identifiers, number literals and error code 1.
#include <gtest/gtest.h>

#include <string>

#include "scanner.h"

namespace tirvelux {
namespace {

// Drives the scanner through the shared scan_state: start_scan loads a formula and clears the last
// error, then each call consumes characters and leaves the next one in current_char. The tests
// check both what a call returns and where it stops, because the next call reads on from there. As
// the state outlives a test, each one begins with its own start_scan. Numbers are compared by
// exact value, without a tolerance, and a NaN equals nothing.
bool same(const Number &a, const Number &b) { return mpfr_equal_p(a.raw(), b.raw()) != 0; }

TEST(StartScan, TrimsSpacesUpperCasesAndStopsOnTheFirstToken) {
  start_scan("  sin(x)  ");
  EXPECT_EQ(scan_state.formula_text, "SIN(X)");
  EXPECT_EQ(scan_state.scan_position, 1);
  EXPECT_EQ(scan_state.current_char, 'S');
  EXPECT_FALSE(scan_state.error_flag);
  EXPECT_EQ(scan_state.error_code, 0);

  start_scan("\t 2");  // a leading tab is not trimmed but skipped as a blank
  EXPECT_EQ(scan_state.formula_text, "\t 2");
  EXPECT_EQ(scan_state.current_char, '2');
  // Positions count from 1: the tab is 1, the space 2, the digit 3.
  EXPECT_EQ(scan_state.scan_position, 3);

  start_scan("é&hff");  // only a-z change case
  EXPECT_EQ(scan_state.formula_text, "é&HFF");
}

TEST(StartScan, EmptyAndBlankFormulasLeaveNoCurrentCharacter) {
  for (const char *text : {"", "    ", " \t "}) {
    SCOPED_TRACE(std::string("[") + text + "]");
    start_scan(text);
    // '\0' marks the end of the formula, here and as the expected next character in the tables
    // below.
    EXPECT_EQ(scan_state.current_char, '\0');
    EXPECT_FALSE(scan_state.error_flag);
  }
}

TEST(StartScan, ResetsAPreviousError) {
  start_scan("#");
  raise_unexpected();
  ASSERT_TRUE(scan_state.error_flag);
  start_scan("1");
  EXPECT_FALSE(scan_state.error_flag);
  EXPECT_EQ(scan_state.error_code, 0);
}

TEST(Expect, ConsumesTheCharacterAndFollowingBlanks) {
  start_scan("( \t 1");
  EXPECT_TRUE(expect('('));
  EXPECT_EQ(scan_state.current_char, '1');
  EXPECT_FALSE(expect(')'));
  EXPECT_EQ(scan_state.error_code, 1);
  // Refused although '1' is the current character: the pending error alone makes expect fail.
  EXPECT_FALSE(expect('1'));  // nothing moves once an error is pending
  EXPECT_EQ(scan_state.current_char, '1');
}

TEST(Advance, StopsWhileAnErrorIsPending) {
  start_scan("123");
  advance();
  EXPECT_EQ(scan_state.current_char, '2');
  raise_unexpected();
  advance();
  EXPECT_EQ(scan_state.current_char, '2');
  EXPECT_EQ(scan_state.scan_position, 2);
}

TEST(RaiseError, TheFirstErrorStands) {
  start_scan("1");
  // A 2 after a 4, then below a 5 after a 3: together they show that the order decides, not the
  // smaller or the larger code.
  raise_error(4);
  raise_error(2);
  raise_unexpected();
  EXPECT_EQ(scan_state.error_code, 4);
  start_scan("1");
  raise_error(3);
  raise_error(5);
  EXPECT_EQ(scan_state.error_code, 3);
}

// The identifier is expected in upper case because start_scan has already converted the formula.
// Blanks after it are skipped, so "x1y2 +" leaves '+', but a blank inside ends it: "S IN(1)" gives
// "S" and leaves 'I'.
struct IdentifierCase {
  const char *formula;
  const char *identifier;
  char next;  // current_char afterwards
};

TEST(ScanIdentifier, LettersUnderscoresAndDigits) {
  const IdentifierCase cases[] = {
      {"sin(1)", "SIN", '('},     {"x1y2 +", "X1Y2", '+'}, {"_a_9", "_A_9", '\0'},
      {"S IN(1)", "S", 'I'},      {"pi*2", "PI", '*'},     {"ab\t)", "AB", ')'},
  };
  for (const IdentifierCase &c : cases) {
    SCOPED_TRACE(c.formula);
    start_scan(c.formula);
    EXPECT_EQ(scan_identifier(), c.identifier);
    EXPECT_EQ(scan_state.current_char, c.next);
    EXPECT_FALSE(scan_state.error_flag);
  }
}

TEST(ScanIdentifier, NoLetterIsCodeOne) {
  // A digit may continue an identifier but not start one, so "1abc" fails at once.
  for (const char *text : {"1abc", "(", "", "#"}) {
    SCOPED_TRACE(text);
    start_scan(text);
    EXPECT_EQ(scan_identifier(), "");
    EXPECT_EQ(scan_state.error_code, 1);
  }
}

struct LiteralCase {
  const char *formula;
  const char *value;  // exact value, or "" for code 1
  char next;
};

TEST(ScanNumber, DecimalAndPrefixedLiterals) {
  // In "&H1E+1" the E is a hexadecimal digit, giving 30 and leaving '+'. In a decimal literal E
  // commits to an exponent: "2EXP" is an error at 'X', not a 2 followed by a name, and "1E 3"
  // stops on the blank itself.
  const LiteralCase cases[] = {
      {".5", "0.5", '\0'},         {"5.", "5", '\0'},         {"007", "7", '\0'},
      {"1.25 +", "1.25", '+'},     {"1 2", "1", '2'},         {"1\r\n\t+", "1", '+'},
      {"1.5E-3", "0.0015", '\0'}, {"1.5E3", "1500", '\0'},   {"6.02e23", "6.02e23", '\0'},
      {"1E-3", "0.001", '\0'},    {"2.5e+2 ", "250", '\0'},  {".5E1", "5", '\0'},
      {"1E3.5", "1000", '.'},      {"&H1E", "30", '\0'},      {"&H1E+1", "30", '+'},
      {"2E", "", '\0'},           {"2E+", "", '\0'},         {"2E-X", "", 'X'},
      {"1E 3", "", ' '},           {"2EXP", "", 'X'},
      {"&HFF", "255", '\0'},       {"&hff", "255", '\0'},     {"&B101", "5", '\0'},
      {"&O17", "15", '\0'},        {"& H10", "16", '\0'},     {"&H", "0", '\0'},
      {"&H1G", "1", 'G'},          {"&B102", "2", '2'},       {"&O78", "7", '8'},
      {"&H 1", "0", '1'},          // no blanks between the prefix letter and the digits
      {".", "0", '\0'},
      {"1.2.3", "", '.'},          {"&X1", "", 'X'},          {"x", "", 'X'},
      {"-1", "", '-'},             {"", "", '\0'},
  };
  for (const LiteralCase &c : cases) {
    SCOPED_TRACE(c.formula);
    start_scan(c.formula);
    const Number got = scan_number();
    // An empty value selects the error branch, where the returned number is not looked at.
    if (c.value[0] == '\0') {
      EXPECT_EQ(scan_state.error_code, 1);
    } else {
      EXPECT_FALSE(scan_state.error_flag);
      EXPECT_TRUE(same(got, Number(c.value))) << format_number(got, "%200.5F");
    }
    // Checked after failures too: it fixes the character on which scanning stopped.
    EXPECT_EQ(scan_state.current_char, c.next);
  }
}

TEST(ScanNumber, PrefixedLiteralsAreExactTo666BitsAndRoundedBeyond) {
  // 2^665 + 1 needs 666 bits: exact. 2^666 + 1 needs 667 bits: rounds to 2^666 (tie to even).
  Number two_665 = Number(2) ^ Number(665);
  start_scan("&B1" + std::string(664, '0') + "1");
  EXPECT_TRUE(same(scan_number(), two_665 + Number(1)));
  // Above 2^666 neighbouring 666-bit values lie 2 apart, so this one is halfway between 2^666 and
  // 2^666 + 2.
  start_scan("&B1" + std::string(665, '0') + "1");
  EXPECT_TRUE(same(scan_number(), Number(2) ^ Number(666)));
  // Also a tie, between 2^666 + 2 and 2^666 + 4, but here the even neighbour is the upper one.
  // With the case before, it rules out both plain truncation and rounding each tie up.
  start_scan("&B1" + std::string(664, '0') + "11");  // 2^666 + 3: rounds up to 2^666 + 4
  EXPECT_TRUE(same(scan_number(), (Number(2) ^ Number(666)) + Number(4)));
  // 167 hexadecimal digits: 2^668 - 1 rounds to 2^668.
  start_scan("&H" + std::string(167, 'F'));
  EXPECT_TRUE(same(scan_number(), Number(2) ^ Number(668)));
  // 53 bits and more are not squeezed through a double.
  start_scan("&H20000000000001");
  // 2^53 + 1, the first whole number a double cannot hold; passing through one would give
  // 9007199254740992.
  EXPECT_TRUE(same(scan_number(), Number(int64_t{9007199254740993})));
  start_scan("&O777777777777777777777");  // 2^63 - 1
  EXPECT_TRUE(same(scan_number(), Number(int64_t{INT64_MAX})));
}

TEST(ScanNumber, LongDecimalLiteralsRoundOnce) {
  // 300 digits need about 997 bits, more than the 666 kept, so rounding is unavoidable. The
  // scanned literal must match the conversion of the whole string to the last bit; errors gathered
  // digit by digit would show.
  const std::string digits(300, '7');
  start_scan("0." + digits);
  EXPECT_TRUE(same(scan_number(), Number("0." + digits)));
  start_scan(digits);
  EXPECT_TRUE(same(scan_number(), Number(digits)));
}

}  // namespace
}  // namespace tirvelux
