// End-to-end runs of tirvelux-eval: outputs, exit statuses, standard input, --var order.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Runs the tirvelux-eval program through a shell pipeline and compares what it prints and how it
// exits with literal expectations. The path is the same in each test: run quotes the arguments,
// feeds the input text, waits for the program and hands back an Outcome. The expectations pin
// three statuses: 0 when the run had no error, 1 when a formula or definition failed, 2 for bad
// usage.
struct Outcome {
  std::string out;
  std::string err;
  int status = -1;
};

// Single quotes stop the shell from interpreting anything inside; an inner quote closes the text,
// adds an escaped quote and opens it again, so a'b becomes 'a'\''b'.
std::string quoted(const std::string &s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs `<input> | tirvelux-eval <args>` through the shell; args are quoted one by one.
Outcome run(std::initializer_list<std::string> args, const std::string &input = "") {
  // mkstemp writes the unique name into this array, so it cannot be a string literal.
  char err_path[] = "/tmp/tirvelux_eval_errXXXXXX";
  const int fd = mkstemp(err_path);
  close(fd);
  // The '%s' format passes backslashes and percent signs through and adds no newline, so the input
  // decides whether its last line ends in one.
  std::string command = "printf '%s' " + quoted(input) + " | " + quoted(TIRVELUX_EVAL_PATH);
  for (const std::string &a : args) command += " " + quoted(a);
  command += " 2>" + std::string(err_path);
  Outcome r;
  FILE *pipe = popen(command.c_str(), "r");
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
  // The status of a pipeline is that of its last command, here tirvelux-eval and not printf.
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(err_path);
  std::stringstream ss;
  ss << err.rdbuf();
  r.err = ss.str();
  unlink(err_path);
  return r;
}

const char *kUsage =
    "usage: tirvelux-eval [--decimals N] [--sci] [--var NAME=FORMULA]... [FORMULA...]\n";

TEST(EvalCli, FormulasFromArgumentsWithTheWindowsFormat) {
  const Outcome r = run({"2+3", "1/3", "-1.5", "1/0"});
  EXPECT_EQ(r.out, " 5.\n 0.33333333333333333333333333333333333333333333333333\n-1.5\n INF\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
}

TEST(EvalCli, DecimalsScientificAndThePerResultSwitch) {
  EXPECT_EQ(run({"--decimals", "2", "--sci", "12345"}).out, " 1.23E+04\n");
  EXPECT_EQ(run({"--decimals=0", "2/3", "100"}).out, " 1\n 100\n");
  EXPECT_EQ(run({"--sci", "0"}).out, " 0E+00\n");
  // 10^250 switches by itself; the next result is fixed again.
  EXPECT_EQ(run({"10^250", "2"}).out, " 1E+250\n 2.\n");
  EXPECT_EQ(run({"--decimals", "100", "SQRT(2)"}).out,
            " 1.4142135623730950488016887242096980785696718753769480731766797379907324784621070388503875343276415727\n");
}

TEST(EvalCli, ErrorsPrintTheirFrenchTextAndExitOne) {
  // A failing formula does not stop the later ones: "3" is still evaluated, yet the status stays
  // 1.
  const Outcome r = run({"2+", "(1", "_X", "FOO(1)", std::string(1001, '(') + "1", "3"});
  EXPECT_EQ(r.out,
            "Mot-clé non reconnu\nParenthèses non appariées\nVariable non définie\n"
            "Fonction non définie\nFormule trop complexe\n 3.\n");
  EXPECT_EQ(r.status, 1);
}

TEST(EvalCli, StandardInputGivesOneLinePerNonBlankLine) {
  // Blank lines print nothing, a carriage return before the newline is accepted, and the final 7
  // counts although no newline ends it.
  const Outcome r = run({}, "1+1\n\n   \n2*3\r\nSQRT(\n7");
  EXPECT_EQ(r.out, " 2.\n 6.\nMot-clé non reconnu\n 7.\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(run({"--sci"}, "12345\n").out, " 1.2345E+04\n");
  EXPECT_EQ(run({}, "").status, 0);
}

TEST(EvalCli, VariablesAreDefinedOnceInTheirOrderBeforeTheFormulas) {
  EXPECT_EQ(run({"--var", "x=2", "--var", "y=x*10", "x+y", "y"}).out, " 22.\n 20.\n");
  EXPECT_EQ(run({"--var", "y=x*10", "--var", "x=2", "y"}).out, " 0.\n");  // x was 0 for y
  EXPECT_EQ(run({"--var", "x=x+1", "--var", "x=x+1", "x"}).out, " 2.\n");
  EXPECT_EQ(run({"--var", "x= ", "x"}).out, " 0.\n");  // a blank field is skipped
  EXPECT_EQ(run({"--var=t=pi/2", "SIN(T)"}).out, " 1.\n");
  EXPECT_EQ(run({"--var", "x=3"}, "x*x\n").out, " 9.\n");
  // z is malformed too, but y fails first and ends the run.
  const Outcome failing = run({"--var", "x=1", "--var", "y=FOO(1)", "--var", "z=(", "1+1"});
  EXPECT_EQ(failing.out, "Fonction non définie\n");  // once, and no formula evaluated
  EXPECT_EQ(failing.status, 1);
}

TEST(EvalCli, FormulasStartingWithAMinusAndTheSeparator) {
  EXPECT_EQ(run({"-2+1"}).out, "-1.\n");
  // After the separator, "--sci" is read as a formula, so it fails instead of switching the
  // notation.
  const Outcome r = run({"--", "--2", "--sci"});
  EXPECT_EQ(r.out, "Mot-clé non reconnu\nMot-clé non reconnu\n");
  EXPECT_EQ(r.status, 1);
}

TEST(EvalCli, BadUsageExitsTwoWithOneLineOnStandardError) {
  const std::initializer_list<std::string> bad[] = {
      {"--decimals"}, {"--decimals", "101"}, {"--decimals", "x"}, {"--decimals", "-1"},
      {"--bogus", "1"}, {"--var"}, {"--var", "x"}, {"--var", "xy=1"}, {"--var", "1=2"},
  };
  for (const auto &args : bad) {
    std::string joined;
    for (const std::string &a : args) joined += a + " ";
    SCOPED_TRACE(joined);
    const Outcome r = run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, kUsage);
    EXPECT_EQ(r.out, "");
  }
  const Outcome help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, kUsage);
}

}  // namespace
