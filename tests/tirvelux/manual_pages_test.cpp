// The manual pages: groff reads them without a warning, the calculator's page names
// every function and constant that the engine knows, and what it says of them holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "engine.h"
#include "result_format.h"

namespace {

const std::string kManDir = TIRVELUX_MAN_DIR;

std::string file_text(const std::string &path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string page_text(const std::string &name) { return file_text(kManDir + "/" + name); }

TEST(ManualPages, GroffRendersThemWithoutWarnings) {
  for (const char *page : {"tirvelux.1", "tirvelux-eval.1"}) {
    SCOPED_TRACE(page);
    ASSERT_FALSE(page_text(page).empty());
    // -ww: every warning; -z: no output; the pages use tbl for their tables.
    const std::string command = "groff -ww -z -t -man '" + kManDir + "/" + page + "' 2>&1";
    FILE *pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    char buf[512];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) said.append(buf, n);
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
    EXPECT_EQ(said, "");
  }
}

TEST(ManualPages, TheCalculatorsPageNamesEveryFunctionAndConstant) {
  const std::string page = page_text("tirvelux.1");
  for (const tirvelux::LibraryFunction &f : tirvelux::library_functions()) {
    std::string upper(f.name);
    for (char &c : upper) c = static_cast<char>(c - (c >= 'a' && c <= 'z' ? 'a' - 'A' : 0));
    EXPECT_NE(page.find(upper + "("), std::string::npos) << upper;
  }
  for (const char *letter : {"E", "P", "C", "G", "H", "K", "N", "R", "D"})
    EXPECT_NE(page.find("\n" + std::string(letter) + ";"), std::string::npos) << letter;
  EXPECT_NE(page.find("tirvelux " TIRVELUX_VERSION), std::string::npos);
}

std::string shown(const std::string &formula, int decimals = 50, bool scientific = false) {
  tirvelux::Number value;
  const int32_t code = tirvelux::evaluate_formula(formula, value);
  if (code != 0) return tirvelux::error_text(code);
  return tirvelux::format_result(value, decimals, scientific);
}

// Each statement of the calculator's page, and its examples, as the engine has them.
TEST(ManualPages, WhatTheCalculatorsPageSaysHolds) {
  tirvelux::init_engine();
  const struct {
    const char *formula;
    int decimals;
    bool scientific;
    const char *text;
  } cases[] = {
      // Literals.
      {".5+5.", 50, false, " 5.5"}, {"1.5E3", 50, false, " 1500."}, {"&HFF+&B101+&O17", 50, false, " 275."},
      // Operators, their order and associativity.
      {"2^3^2", 50, false, " 64."}, {"-2^2", 50, false, "-4."}, {"2^-1", 50, false, "Mot-clé non reconnu"},
      {"2^(-1)", 50, false, " 0.5"}, {"1<33", 50, false, " 2."}, {"-16>2", 50, false, "-4."},
      {"-7%3", 50, false, "-1."}, {"8\\2*2", 50, false, " 2."}, {"2+3&1", 50, false, " 3."},
      {"6=3", 50, false, "-6."}, {"6@3", 50, false, "-5."}, {"!0", 50, false, "-1."},
      // Integer operands: a double first, then the nearest integer, ties to even; 2^31 to
      // 2^32 - 1 as their 32-bit pattern; other values out of range, and NaN, -2^31.
      {"(0.5+2^(-60))|0", 50, false, " 0."}, {"1.5|0", 50, false, " 2."}, {"2.5|0", 50, false, " 2."},
      {"(2^31)|0", 50, false, "-2147483648."}, {"(2^32-1)|0", 50, false, "-1."},
      {"&HFFFFFFFF|0", 50, false, "-1."}, {"(2^32)|0", 50, false, "-2147483648."},
      {"(-2^31-1)|0", 50, false, "-2147483648."}, {"(0/0)|0", 50, false, "-2147483648."},
      {"1/0", 50, false, " INF"}, {"0/0", 50, false, " NAN"},
      // Variables and constants.
      {"A", 50, false, " 0."}, {"_a", 50, false, "Variable non définie"}, {"c", 50, false, " 299792458."},
      // Functions.
      {"sgn(-3)+sgn(0)*10", 50, false, "-1."}, {"int(-2.5)", 50, false, "-3."},
      {"atan2(1,0)*2-pi", 50, false, " 0."}, {"hypot(3,4)", 50, false, " 5."},
      {"fact(2.5)", 50, false, " 2."}, {"fact(3.5)", 50, false, " 24."}, {"fact(-1)", 50, false, " NAN"},
      {"fact(2^31)", 50, false, " INF"}, {"binomial(-2.5,2)", 50, false, " 6."},
      {"binomial(7.9,2.9)", 50, false, " 21."}, {"binomial(5,-1)", 50, false, " 0."},
      {"binomial(3,5)", 50, false, " 0."}, {"binomial(1e10,2)", 50, false, " 49999999995000000000."},
      {"lngamma(-0.5)", 50, false, " NAN"},
      {"lngamma(-1.5)", 50, false, " 0.86004701537648101451093268167035678732715711735542"},
      {"sin(2^1048576)", 50, false, " NAN"}, {"besselj(1,-(2^1048576))", 50, false, " NAN"},
      {"besselj(-(2^34)-1,1)", 50, false, " NAN"}, {"log(-1)", 50, false, " NAN"},
      {"exp(10^10)", 50, false, " INF"}, {"exp(-10^10)", 50, false, " 0."},
      // Errors.
      {"(2+3", 50, false, "Parenthèses non appariées"}, {"2)", 50, false, "Parenthèses non appariées"},
      {"2 3", 50, false, "Mot-clé non reconnu"}, {"sqrt", 50, false, "Mot-clé non reconnu"},
      {"foo(1)", 50, false, "Fonction non définie"},
      // The result format and its examples.
      {"2", 50, false, " 2."}, {"1/3", 2, false, " 0.33"}, {"100", 0, false, " 100"},
      {"12345", 50, true, " 1.2345E+04"}, {"10^250", 50, false, " 1E+250"}, {"-1.5", 50, false, "-1.5"},
      {"-1/0", 50, false, "-INF"}, {"-0", 50, false, " 0."}, {"-1/10^60", 50, false, "-0."},
      {"sqrt(2)", 50, false, " 1.41421356237309504880168872420969807856967187537695"},
      {"(2+3)*4 - 8\\2*2", 50, false, " 18."}, {"&HFF | &B1 < 8", 50, false, " 65280."},
      {"besselj(2, 1.5)", 50, false, " 0.23208767214421472723777653992470747974693506194646"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.formula);
    EXPECT_EQ(shown(c.formula, c.decimals, c.scientific), c.text);
  }
  EXPECT_EQ(shown("besselj(2.7,1)"), shown("besselj(2,1)"));  // the order's whole part
  EXPECT_EQ(shown("XYZ"), shown("X"));
  std::string deep(1001, '(');
  EXPECT_EQ(shown(deep + "1" + std::string(1001, ')')), "Formule trop complexe");
  // With 3 in x and 10 in y, x^2+y gives 19.
  tirvelux::define_variable("x", tirvelux::Number(3));
  tirvelux::define_variable("y", tirvelux::Number(10));
  EXPECT_EQ(shown("x^2+y"), " 19.");
}

// The keys and the behaviour of the window that a user cannot guess from its texts.
TEST(ManualPages, TheCalculatorsPageTellsTheKeysAndTheGrowingWindow) {
  const std::string page = page_text("tirvelux.1");
  for (const char *said : {"Ctrl+Shift+C", "Ctrl+Z", "Ctrl+Shift+Z", "Up \\fRand\\fP Down",
                           "never below its first size of 730 by", "Every argument is read",
                           "shows the last result again in the new form"})
    EXPECT_NE(page.find(said), std::string::npos) << said;
}

}  // namespace
