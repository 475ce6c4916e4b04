// End-to-end runs of the two programs' command lines: tirvelux-eval's outputs, exit
// statuses, standard input and --var order; the options of both, without a display.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

#include "engine.h"
#include "result_format.h"

namespace {

// The status stays -1 unless the process ended by a normal exit, so a death by signal matches none
// of the codes the tests expect.
struct Outcome {
  std::string out;
  std::string err;
  int status = -1;
};

// Within single quotes the shell interprets nothing, so only a quote itself needs care: it closes
// the string, adds an escaped quote and reopens it, turning it's into 'it'\''s'. An empty string
// becomes '' and still counts as an argument.
std::string quoted(const std::string &s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The contents of a temporary file, which is removed.
std::string take_file(const char *path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  unlink(path);
  return ss.str();
}

// Runs `<input> | <command> <args>` through the shell, by default with no X
// display for the command; args are quoted one by one.
Outcome run_program(const std::string &program, std::initializer_list<std::string> args,
                    const std::string &input = "", const std::string &display = "-u DISPLAY") {
  // mkstemp writes the chosen name over the X's, hence an array rather than a pointer to a
  // literal. Only the name is kept: the shell opens the file again for the redirection.
  char err_path[] = "/tmp/tirvelux_eval_errXXXXXX";
  const int fd = mkstemp(err_path);
  close(fd);
  // printf '%s' adds no newline and interprets no backslash, so the program reads exactly `input`,
  // and at once the end of file when it is empty. `display` goes in unquoted because "-u DISPLAY"
  // must split into two words for env.
  std::string command = "printf '%s' " + quoted(input) + " | env " + display + " " + quoted(program);
  for (const std::string &a : args) command += " " + quoted(a);
  // The redirection belongs to the last command of the pipeline, so the file gets the program's
  // errors and not those of printf.
  command += " 2>" + std::string(err_path);
  Outcome r;
  FILE *pipe = popen(command.c_str(), "r");
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
  // The pipe has been read to its end by now, so a long output cannot block the program. The shell
  // returns the status of the pipeline's last command, which is the program's; one killed by a
  // signal therefore shows up as a code above 128.
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = take_file(err_path);
  return r;
}

Outcome run(std::initializer_list<std::string> args, const std::string &input = "") {
  return run_program(TIRVELUX_EVAL_PATH, args, input);
}

const char *kUsage =
    "usage: tirvelux-eval [--decimals N] [--sci] [--var NAME=FORMULA]... [FORMULA...]\n";

TEST(EvalCli, FormulasFromArgumentsWithTheWindowsFormat) {
  // A number that is not negative has a blank in the place of the sign. 1/0 is a value, INF, and
  // not an error, so the status stays 0.
  const Outcome r = run({"2+3", "1/3", "-1.5", "1/0"});
  EXPECT_EQ(r.out, " 5.\n 0.33333333333333333333333333333333333333333333333333\n-1.5\n INF\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
}

TEST(EvalCli, DecimalsScientificAndThePerResultSwitch) {
  EXPECT_EQ(run({"--decimals", "2", "--sci", "12345"}).out, " 1.23E+04\n");
  // With no decimals 2/3 rounds to 1 and the decimal point goes too, unlike the " 5." of the
  // default format.
  EXPECT_EQ(run({"--decimals=0", "2/3", "100"}).out, " 1\n 100\n");
  EXPECT_EQ(run({"--sci", "0"}).out, " 0E+00\n");
  // 10^250 switches by itself; the next result is fixed again.
  EXPECT_EQ(run({"10^250", "2"}).out, " 1E+250\n 2.\n");
  // 100 decimals are accepted here, while 101 is bad usage in a later test.
  EXPECT_EQ(run({"--decimals", "100", "SQRT(2)"}).out,
            " 1.4142135623730950488016887242096980785696718753769480731766797379907324784621070388503875343276415727\n");
}

TEST(EvalCli, ErrorsPrintTheirFrenchTextAndExitOne) {
  // A failing formula does not stop those after it: the 3 is still evaluated, yet the status
  // remains 1. The 1001 open parentheses must be reported as too complex, not as unmatched.
  const Outcome r = run({"2+", "(1", "_X", "FOO(1)", std::string(1001, '(') + "1", "3"});
  EXPECT_EQ(r.out,
            "Mot-clé non reconnu\nParenthèses non appariées\nVariable non définie\n"
            "Fonction non définie\nFormule trop complexe\n 3.\n");
  EXPECT_EQ(r.status, 1);
}

TEST(EvalCli, StandardInputGivesOneLinePerNonBlankLine) {
  // The empty line and the line of blanks print nothing, a carriage return before the newline is
  // ignored, and the last line counts without a newline. The status is 1 although the last formula
  // succeeds.
  const Outcome r = run({}, "1+1\n\n   \n2*3\r\nSQRT(\n7");
  EXPECT_EQ(r.out, " 2.\n 6.\nMot-clé non reconnu\n 7.\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(run({"--sci"}, "12345\n").out, " 1.2345E+04\n");
  EXPECT_EQ(run({}, "").status, 0);
}

TEST(EvalCli, VariablesAreDefinedOnceInTheirOrderBeforeTheFormulas) {
  EXPECT_EQ(run({"--var", "x=2", "--var", "y=x*10", "x+y", "y"}).out, " 22.\n 20.\n");
  EXPECT_EQ(run({"--var", "y=x*10", "--var", "x=2", "y"}).out, " 0.\n");  // x was 0 for y
  // Each definition is evaluated when its turn comes, with the values so far: x goes from 0 to 1,
  // then to 2.
  EXPECT_EQ(run({"--var", "x=x+1", "--var", "x=x+1", "x"}).out, " 2.\n");
  EXPECT_EQ(run({"--var", "x= ", "x"}).out, " 0.\n");  // a blank field is skipped
  // The option's value starts after the first equals sign and the name ends at the second; t and T
  // are the same variable.
  EXPECT_EQ(run({"--var=t=pi/2", "SIN(T)"}).out, " 1.\n");
  EXPECT_EQ(run({"--var", "x=3"}, "x*x\n").out, " 9.\n");
  const Outcome failing = run({"--var", "x=1", "--var", "y=FOO(1)", "--var", "z=(", "1+1"});
  EXPECT_EQ(failing.out, "Fonction non définie\n");  // once, and no formula evaluated
  EXPECT_EQ(failing.status, 1);
}

// The examples of the manual page, as it prints them.
TEST(EvalCli, TheExamplesOfItsManualPage) {
  EXPECT_EQ(run({"1/3", "2^0.5"}).out,
            " 0.33333333333333333333333333333333333333333333333333\n"
            " 1.41421356237309504880168872420969807856967187537695\n");
  EXPECT_EQ(run({"--var", "x=3", "--var", "y=x+1", "x*y"}).out, " 12.\n");
  EXPECT_EQ(run({"--decimals", "0"}, "10^201\n2\n").out, " 1E+201\n 2\n");
  const Outcome failing = run({"(2+3"});
  EXPECT_EQ(failing.out, "Parenthèses non appariées\n");
  EXPECT_EQ(failing.err, "(2+3\n    ^\n");
  EXPECT_EQ(failing.status, 1);
}

TEST(EvalCli, FormulasStartingWithAMinusAndTheSeparator) {
  EXPECT_EQ(run({"-2+1"}).out, "-1.\n");
  // After the separator even --sci is a formula, so it gives an error line of its own instead of
  // changing the format.
  const Outcome r = run({"--", "--2", "--sci"});
  EXPECT_EQ(r.out, "Mot-clé non reconnu\nMot-clé non reconnu\n");
  EXPECT_EQ(r.status, 1);
}

// Bad usage: one line that names the option and what is wrong with its value, then
// the usage line, on standard error; status 2.
TEST(EvalCli, BadUsageSaysWhatWasWrongBeforeTheUsageLine) {
  struct Case {
    std::initializer_list<std::string> args;
    const char *problem;
  };
  const Case cases[] = {
      {{"--decimals"}, "--decimals: the number of decimals is missing"},
      {{"--decimals", "101"}, "--decimals: 101 is not between 0 and 100"},
      {{"--decimals=1000000000000"}, "--decimals: 1000000000000 is not between 0 and 100"},
      {{"--decimals", "-1"}, "--decimals: -1 is not between 0 and 100"},
      {{"--decimals", "x"}, "--decimals: x is not a whole number"},
      {{"--decimals", ""}, "--decimals: the number of decimals is missing"},
      {{"--decimals="}, "--decimals: the number of decimals is missing"},
      {{"--decimals", " \t"}, "--decimals: the number of decimals is missing"},
      {{"--bogus", "1"}, "--bogus: no such option"},
      {{"--var"}, "--var: NAME=FORMULA is missing"},
      {{"--var", "x"}, "--var: x is not NAME=FORMULA"},
      {{"--var="}, "--var: NAME=FORMULA is missing"},
      {{"--var", " "}, "--var: NAME=FORMULA is missing"},
      {{"--var", "=1"}, "--var: the NAME before = is missing"},
      {{"--var", " =1"}, "--var: the NAME before = is missing"},
      {{"--var", "xx=1"}, "--var: xx is not one letter"},
      {{"--var", "1=2"}, "--var: 1 is not one letter"},
      {{"--var=%s%n=1"}, "--var: %s%n is not one letter"},  // told as it is, never a format
  };
  for (const Case &c : cases) {
    std::string joined;
    for (const std::string &a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "tirvelux-eval: " + std::string(c.problem) + "\n" + kUsage);
    EXPECT_EQ(r.out, "");
  }
}

// A reader that stops early ("| head -1") ends the program quietly with status 3.
TEST(EvalCli, AClosedPipeEndsQuietlyWithStatusThree) {
  std::string lines;
  for (int i = 0; i < 20000; ++i) lines += std::to_string(i) + "\n";
  const std::string input_path = testing::TempDir() + "eval_lines.txt";
  std::ofstream(input_path) << lines;
  // From standard input, and from arguments: far more than a pipe holds either way.
  for (const char *args : {"", "$(seq 20000)"}) {
    SCOPED_TRACE(args);
    char err_path[] = "/tmp/tirvelux_eval_errXXXXXX";
    close(mkstemp(err_path));
    const std::string command = "bash -c " + quoted(quoted(TIRVELUX_EVAL_PATH) + " " + args + " <" +
                                                    quoted(input_path) + " 2>" + err_path +
                                                    " | head -1 >/dev/null; exit ${PIPESTATUS[0]}");
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(take_file(err_path), "");
  }
  unlink(input_path.c_str());
}

// A string shorter than `head` is compared whole and so differs; position 0 is valid even in an
// empty string, so nothing is thrown.
bool starts_with(const std::string &s, const std::string &head) {
  return s.compare(0, head.size(), head) == 0;
}

// The helps tell the engine's own numbers: the calculator's counts the functions of
// its library, tirvelux-eval's gives the range and the default of the decimals.
TEST(CommandLine, TheHelpsTellTheEnginesNumbers) {
  const Outcome help = run_program(TIRVELUX_PATH, {"--help"});
  EXPECT_EQ(help.status, 0);
  const std::string count = std::to_string(tirvelux::library_functions().size());
  EXPECT_NE(help.out.find("nine constants and\n" + count + " functions;"), std::string::npos) << help.out;
  const Outcome eval_help = run_program(TIRVELUX_EVAL_PATH, {"--help"});
  EXPECT_EQ(eval_help.status, 0);
  const std::string decimals = "decimals shown, 0 to " + std::to_string(tirvelux::kMaxDecimals) + " (default " +
                               std::to_string(tirvelux::kDefaultDecimals) + ")\n";
  EXPECT_NE(eval_help.out.find(decimals), std::string::npos) << eval_help.out;
  const std::string switching = "values from 10^" + std::to_string(tirvelux::kMaxDigits + 1) + " switch";
  EXPECT_NE(eval_help.out.find(switching), std::string::npos) << eval_help.out;
}

// --help and --version need no display; anything else on the calculator's
// command line is bad usage; without a display it says so in one line.
TEST(CommandLine, HelpVersionAndBadUsageOfBothPrograms) {
  struct Program {
    const char *path, *name, *usage, *option;  // option: one that --help lists
  };
  const Program programs[] = {
      {TIRVELUX_PATH, "tirvelux", "usage: tirvelux [--help | --version]\n", "--version"},
      {TIRVELUX_EVAL_PATH, "tirvelux-eval", kUsage, "--decimals N"},
  };
  for (const Program &p : programs) {
    SCOPED_TRACE(p.name);
    const Outcome help = run_program(p.path, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(starts_with(help.out, p.usage)) << help.out;
    EXPECT_NE(help.out.find(p.option), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
    const Outcome version = run_program(p.path, {"--version"});
    EXPECT_EQ(version.status, 0);
    // The literals around TIRVELUX_VERSION are joined to it at compile time, so the macro must be
    // a string literal.
    EXPECT_EQ(version.out, std::string(p.name) + " " TIRVELUX_VERSION "\n");
    const Outcome bad = run_program(p.path, {"--bogus"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find(p.usage), std::string::npos) << bad.err;
  }
  // The first list spells out its type because the element type cannot be deduced from nested
  // braces alone. A formula is bad usage for the calculator, and so is --help with anything after
  // it.
  for (const std::initializer_list<std::string> &args :
       {std::initializer_list<std::string>{"2+2"}, {"--help", "x"}, {"-"}}) {
    const Outcome bad = run_program(TIRVELUX_PATH, args);
    EXPECT_EQ(bad.status, 2) << *args.begin();
  }
  // No display named, and one named where no server listens.
  const std::pair<std::string, std::string> displays[] = {
      {"-u DISPLAY", "tirvelux: no X display"},
      {"DISPLAY=:31999", "tirvelux: cannot open the X display \":31999\""}};
  for (const auto &[display, said] : displays) {
    SCOPED_TRACE(display);
    const Outcome no_display = run_program(TIRVELUX_PATH, {}, "", display);
    EXPECT_EQ(no_display.status, 1);
    EXPECT_EQ(no_display.out, "");
    EXPECT_TRUE(starts_with(no_display.err, said)) << no_display.err;
    EXPECT_EQ(std::count(no_display.err.begin(), no_display.err.end(), '\n'), 1);
  }
}

TEST(EvalCli, ErrorsShowTheFormulaWithACaretOnStandardError) {
  struct Case {
    std::string formula;
    const char *err;
  };
  // The caret stands under the offending character, or one past the end when something is missing:
  // "2E+" puts it in column 3, counted from 0. A leading tab is repeated in the caret's line to
  // keep the two aligned, and of a formula with several lines only the faulty one is shown.
  const Case cases[] = {
      {"2+3)", "2+3)\n   ^\n"},      {"cos", "cos\n^\n"},
      {"1,5+1", "1,5+1\n ^\n"},      {"  10 000", "  10 000\n     ^\n"},
      {"\t(1", "\t(1\n\t  ^\n"},     {"1+\n2 3\n", "2 3\n  ^\n"},
      {"é+1", "é+1\n^\n"},          {"1+é", "1+é\n  ^\n"},
      {"2E+", "2E+\n   ^\n"},        {"  FOO(1)", "  FOO(1)\n  ^\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.formula);
    const Outcome r = run({c.formula});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
  }
  const Outcome r = run({}, "1+1\n3!\n");
  EXPECT_EQ(r.out, " 2.\nMot-clé non reconnu\n");
  EXPECT_EQ(r.err, "3!\n ^\n");
  const Outcome var = run({"--var", "x=1,5", "x"});  // a variable field is read whole too
  EXPECT_EQ(var.out, "Mot-clé non reconnu\n");
  EXPECT_EQ(var.err, "1,5\n ^\n");
  // Inside an argument a line break is mere space between tokens, whereas on standard input it
  // ends the formula.
  EXPECT_EQ(run({"1.5E3", "2*(3\r\n+4)"}).out, " 1500.\n 14.\n");
}

// Runs tirvelux-eval with standard output on `out_fd`; returns the status and stderr.
Outcome run_with_output(int out_fd, const std::vector<std::string> &args,
                        const std::string &input = "") {
  char err_path[] = "/tmp/tirvelux_eval_errXXXXXX";
  const int err_fd = mkstemp(err_path);
  char in_path[] = "/tmp/tirvelux_eval_inXXXXXX";
  const int in_fd = mkstemp(in_path);
  EXPECT_EQ(write(in_fd, input.data(), input.size()), static_cast<ssize_t>(input.size()));
  // The child shares this file offset; without the rewind it would start at the end and read
  // nothing.
  lseek(in_fd, 0, SEEK_SET);
  // The pointers refer to the strings in `args`, which outlive the call; execv needs the null
  // pointer at the end to find where the list stops.
  std::vector<char *> argv{const_cast<char *>(TIRVELUX_EVAL_PATH)};
  for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in_fd, 0);
    dup2(out_fd, 1);
    dup2(err_fd, 2);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit keeps the child from running on through the tests or
    // flushing buffers copied from the parent, and 127 differs from the status expected.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  Outcome r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  close(err_fd);
  close(in_fd);
  r.err = take_file(err_path);
  unlink(in_path);
  return r;
}

// A full disk is told in one line on standard error; a closed pipe is not.
TEST(EvalCli, LostOutputExitsThree) {
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  int closed_pipe[2];
  ASSERT_EQ(pipe(closed_pipe), 0);
  close(closed_pipe[0]);  // nobody will read
  struct Target {
    const char *name;
    int fd;
    const char *reason;
  };
  const Target targets[] = {{"/dev/full", full, "No space left on device"},
                            {"closed pipe", closed_pipe[1], nullptr}};
  for (const Target &t : targets) {
    SCOPED_TRACE(t.name);
    const std::string line =
        std::string("tirvelux-eval: cannot write standard output: ") + (t.reason ? t.reason : "") + "\n";
    for (const auto &[args, input] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"1+1"}, ""}, {{"2+"}, ""}, {{}, "1+1\n2+2\n"}, {{"--help"}, ""},
             {{"--var", "x=FOO(1)", "x"}, ""}}) {
      SCOPED_TRACE(args.empty() ? input : args[0]);
      const Outcome r = run_with_output(t.fd, args, input);
      EXPECT_EQ(r.status, 3);
      if (!t.reason) {  // a closed pipe: nothing said about it
        EXPECT_EQ(r.err.find("cannot write"), std::string::npos) << r.err;
        continue;
      }
      // The last line of standard error, once; a failed formula's caret lines before it.
      ASSERT_GE(r.err.size(), line.size());
      EXPECT_EQ(r.err.substr(r.err.size() - line.size()), line);
      EXPECT_EQ(r.err.find("cannot write"), r.err.rfind("cannot write"));
    }
  }
  close(full);
  close(closed_pipe[1]);
}

}  // namespace
