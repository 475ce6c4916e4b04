// tirvelux-eval: evaluates formulas as the calculator's "Evaluer" does and prints the
// text its result field would show, one line per formula.
//
//   tirvelux-eval [--decimals N] [--sci] [--var NAME=FORMULA]... [FORMULA...]
//   tirvelux-eval --help | --version
//
// Without FORMULA arguments every non-blank line of standard input is a formula.
// A formula that fails prints its French error text on standard output and, on standard
// error, the line of the formula where reading stopped with a caret under that place.
// Exit status: 0 when no formula failed, 1 when one did, 2 for bad usage, 3 when
// standard output could not be written.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ascii.h"
#include "engine.h"
#include "result_format.h"

namespace {

constexpr const char *kUsage =
    "usage: tirvelux-eval [--decimals N] [--sci] [--var NAME=FORMULA]... [FORMULA...]";

// The help, with the range and default of the decimals that the result format has.
std::string help_text() {
  return "Evaluates each FORMULA (or, without one, each non-blank line of standard input) as\n"
         "the calculator's \"Evaluer\" does and prints the text its result field would show.\n"
         "\n"
         "  --decimals N        decimals shown, 0 to " +
         std::to_string(tirvelux::kMaxDecimals) + " (default " + std::to_string(tirvelux::kDefaultDecimals) +
         ")\n"
         "  --sci               scientific notation (values from 10^" + std::to_string(tirvelux::kMaxDigits + 1) +
         " switch by themselves)\n"
         "  --var NAME=FORMULA  define a one-letter variable first (in the order given)\n"
         "  --                  every later argument is a formula, even one starting with --\n"
         "  --help              print this help and exit\n"
         "  --version           print the version and exit\n"
         "\n"
         "Exit status: 0 when no formula failed, 1 when one did, 2 for bad usage, 3 when\n"
         "standard output could not be written. See tirvelux-eval(1).\n";
}

struct Options {
  int decimals = tirvelux::kDefaultDecimals;
  bool scientific = false;
  std::vector<std::pair<std::string, std::string>> variables;  // name, formula
  std::vector<std::string> formulas;
};

// One line naming what was wrong, then the usage line; the exit status of bad usage.
int usage_error(const std::string &problem) {
  std::fprintf(stderr, "tirvelux-eval: %s\n%s\n", problem.c_str(), kUsage);
  return 2;
}

bool is_blank(std::string_view text) { return ascii::trim(text, " \t\r").empty(); }

constexpr const char *kDecimalsMissing = "--decimals: the number of decimals is missing";
constexpr const char *kVariableMissing = "--var: NAME=FORMULA is missing";

// The number of decimals of --decimals, 0 to kMaxDecimals; else what is wrong with it.
bool parse_decimals(std::string_view text, Options *options, std::string *problem) {
  if (ascii::trim(text, " \t").empty()) {
    *problem = kDecimalsMissing;
    return false;
  }
  const std::string_view digits = text[0] == '-' ? text.substr(1) : text;
  const bool whole = !digits.empty() && std::all_of(digits.begin(), digits.end(), ascii::is_digit);
  if (!whole) {
    *problem = "--decimals: " + std::string(text) + " is not a whole number";
    return false;
  }
  int value = 0;
  for (char c : digits) value = std::min(value * 10 + (c - '0'), tirvelux::kMaxDecimals + 1);
  if (digits.size() != text.size() || value > tirvelux::kMaxDecimals) {
    *problem = "--decimals: " + std::string(text) + " is not between 0 and " +
               std::to_string(tirvelux::kMaxDecimals);
    return false;
  }
  options->decimals = value;
  return true;
}

// NAME=FORMULA with NAME one letter (spaces around it allowed, as define_variable trims);
// else what is wrong with it.
bool parse_variable(std::string_view text, Options *options, std::string *problem) {
  if (ascii::trim(text, " \t").empty()) {
    *problem = kVariableMissing;
    return false;
  }
  const size_t equals = text.find('=');
  if (equals == std::string_view::npos) {
    *problem = "--var: " + std::string(text) + " is not NAME=FORMULA";
    return false;
  }
  const std::string_view name = ascii::trim(text.substr(0, equals));
  if (name.empty()) {
    *problem = "--var: the NAME before = is missing";
    return false;
  }
  if (name.size() != 1 || !ascii::is_letter(name[0])) {
    *problem = "--var: " + std::string(name) + " is not one letter";
    return false;
  }
  options->variables.emplace_back(std::string(name), std::string(text.substr(equals + 1)));
  return true;
}

// The options that take a value, as "--name VALUE" or "--name=VALUE".
struct ValueOption {
  std::string_view name;
  const char *missing;  // the problem when VALUE is missing
  bool (*parse)(std::string_view value, Options *options, std::string *problem);
};
constexpr ValueOption kValueOptions[] = {
    {"--decimals", kDecimalsMissing, parse_decimals},
    {"--var", kVariableMissing, parse_variable},
};

// Whether argv[*i] is `option`; if so its value goes to *value (the next argument, which
// *i then moves to, or what follows "="), or is missing when no argument follows.
bool is_option(const ValueOption &option, int argc, char **argv, int *i, std::optional<std::string_view> *value) {
  const std::string_view arg = argv[*i], name = option.name;
  if (arg == name) {
    *value = *i + 1 < argc ? std::optional<std::string_view>(argv[++*i]) : std::nullopt;
    return true;
  }
  if (arg.size() <= name.size() || arg.substr(0, name.size()) != name || arg[name.size()] != '=') return false;
  *value = arg.substr(name.size() + 1);
  return true;
}

// Returns -1 when the arguments are fine, else the exit status to end with.
int parse_arguments(int argc, char **argv, Options *options) {
  bool only_formulas = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (only_formulas || arg.size() < 2 || arg.substr(0, 2) != "--") {
      options->formulas.emplace_back(arg);  // "-2" is a formula, not an option
      continue;
    }
    if (arg == "--") {
      only_formulas = true;
    } else if (arg == "--help") {
      std::printf("%s\n%s", kUsage, help_text().c_str());
      return 0;
    } else if (arg == "--version") {
      std::printf("tirvelux-eval %s\n", TIRVELUX_VERSION);
      return 0;
    } else if (arg == "--sci") {
      options->scientific = true;
    } else {
      const ValueOption *found = nullptr;
      std::optional<std::string_view> value;
      for (const ValueOption &option : kValueOptions)
        if (!found && is_option(option, argc, argv, &i, &value)) found = &option;
      if (!found) return usage_error(std::string(arg) + ": no such option");
      if (!value) return usage_error(found->missing);
      std::string problem;
      if (!found->parse(*value, options, &problem)) return usage_error(problem);
    }
  }
  return -1;
}

bool is_line_break(char c) { return c == '\n' || c == '\r'; }

// The line of `formula` that holds byte `offset`, and under it a caret at that place:
// one column per UTF-8 character, tabs kept so that the caret lines up.
void show_error_place(const std::string &formula, size_t offset) {
  offset = std::min(offset, formula.size());
  size_t begin = offset;
  while (begin > 0 && !is_line_break(formula[begin - 1])) --begin;
  size_t end = offset;
  while (end < formula.size() && !is_line_break(formula[end])) ++end;
  std::string caret;
  for (size_t i = begin; i < offset; ++i) {
    const unsigned char c = static_cast<unsigned char>(formula[i]);
    if (c == '\t')
      caret += '\t';
    else if ((c & 0xC0) != 0x80)  // not a continuation byte
      caret += ' ';
  }
  std::fprintf(stderr, "%s\n%s^\n", formula.substr(begin, end - begin).c_str(), caret.c_str());
}

// Prints the text of an error code and where reading stopped in `formula`.
void report_error(int32_t code, const std::string &formula, size_t stop) {
  std::printf("%s\n", tirvelux::error_text(code));
  show_error_place(formula, stop);
}

// Evaluates a formula; on an error prints its text and where reading stopped.
bool evaluate(const std::string &formula, tirvelux::Number &value) {
  size_t stop = 0;
  const int32_t code = tirvelux::evaluate_formula(formula, value, &stop);
  if (code == tirvelux::kErrorNone) return true;
  report_error(code, formula, stop);
  return false;
}

// Evaluates one formula and prints its line; returns false when it failed.
bool print_outcome(const std::string &formula, const Options &options) {
  tirvelux::Number value;
  if (!evaluate(formula, value)) return false;
  bool scientific = options.scientific;  // the automatic switch holds for this result only
  std::printf("%s\n", tirvelux::format_result(value, options.decimals, scientific).c_str());
  return true;
}

// Flushes standard output; false when it was not written whole. A full disk is told
// in one line on standard error; a closed pipe (the reader has all it wanted, as
// "| head -1") is not.
bool output_written() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  if (errno != EPIPE)
    std::fprintf(stderr, "tirvelux-eval: cannot write standard output: %s\n", std::strerror(errno));
  return false;
}

constexpr int kOutputLost = 3;

}  // namespace

int main(int argc, char **argv) {
  // A closed pipe is reported through the failed write, not by the signal.
  std::signal(SIGPIPE, SIG_IGN);
  Options options;
  const int status = parse_arguments(argc, argv, &options);
  if (status >= 0) return output_written() ? status : kOutputLost;

  tirvelux::init_engine();
  // Variables first, in the order given, as "Evaluer" does with its variable fields.
  std::vector<tirvelux::VariableDefinition> definitions;
  for (const auto &[name, formula] : options.variables) definitions.push_back({name, formula});
  tirvelux::Number value;
  const tirvelux::EvaluationOutcome defined = tirvelux::evaluate_in_order(definitions, {}, value);
  if (defined.code != tirvelux::kErrorNone) {
    report_error(defined.code, options.variables[defined.failed_text].second, defined.stop_offset);
    return output_written() ? 1 : kOutputLost;
  }

  bool failed = false;
  if (!options.formulas.empty()) {
    for (const std::string &formula : options.formulas) {
      if (ascii::trim(formula).empty()) continue;  // a blank formula does nothing
      failed = !print_outcome(formula, options) || failed;
    }
  } else {
    std::string line;
    while (std::getline(std::cin, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (is_blank(line)) continue;
      failed = !print_outcome(line, options) || failed;
      if (!output_written()) return kOutputLost;
    }
  }
  if (!output_written()) return kOutputLost;
  return failed ? 1 : 0;
}
