// Entry point of the calculator: the command line, then the window (window.cpp).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "window.h"

namespace {

constexpr const char *kUsage = "usage: tirvelux [--help | --version]";

constexpr const char *kHelp =
    "A desktop calculator whose every number has 666 bits (about 200 significant digits).\n"
    "Formulas use the four operations, powers, remainders, shifts, bitwise operators,\n"
    "decimal, &H, &O and &B literals, the variables x, y, z and t, nine constants and\n"
    "forty functions; the window has no option and keeps no settings.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "tirvelux-eval evaluates the same formulas from the command line.\n"
    "See tirvelux(1) and tirvelux-eval(1).\n";

constexpr int kBadUsage = 2;
constexpr int kNoDisplay = 1;

bool display_named() {
  const char *display = std::getenv("DISPLAY");
  return display && *display;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc > 1) {
    const char *arg = argv[1];
    if (argc == 2 && std::strcmp(arg, "--help") == 0) {
      std::printf("%s\n%s", kUsage, kHelp);
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (argc == 2 && std::strcmp(arg, "--version") == 0) {
      std::printf("tirvelux %s\n", TIRVELUX_VERSION);
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
    const bool known = std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "--version") == 0;
    std::fprintf(stderr, "tirvelux: unexpected argument '%s'\n%s\n", known ? argv[2] : arg,
                 kUsage);
    return kBadUsage;
  }
  if (!display_named()) {
    std::fprintf(stderr,
                 "tirvelux: no X display to open the window on (DISPLAY is not set); "
                 "start it from a graphical session\n");
    return kNoDisplay;
  }
  return run_calculator();
}
