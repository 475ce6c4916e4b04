// Entry point of the calculator: the command line, then the window (window.cpp).
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine.h"
#include "window.h"

namespace {

constexpr const char *kUsage = "usage: tirvelux [--help | --version]";

// The help, with the number of functions of the engine's library.
std::string help_text() {
  return "A desktop calculator whose every number has 666 bits (about 200 significant digits).\n"
         "Formulas use the four operations, powers, remainders, shifts, bitwise operators,\n"
         "decimal, &H, &O and &B literals, the variables x, y, z and t, nine constants and\n" +
         std::to_string(tirvelux::library_functions().size()) +
         " functions; the window has no option and keeps no settings.\n"
         "\n"
         "  --help     print this help and exit\n"
         "  --version  print the version and exit\n"
         "\n"
         "tirvelux-eval evaluates the same formulas from the command line.\n"
         "See tirvelux(1) and tirvelux-eval(1).\n";
}

constexpr int kBadUsage = 2;
constexpr int kNoDisplay = 1;

// Why the window could not be shown, in one line; empty when the X display
// opens. The check is the one the toolkit makes at its first window, through
// the same X library, so that its bare message and exit never happen.
std::string display_problem() {
  const char *display = std::getenv("DISPLAY");
  if (!display || !*display)
    return "no X display to open the window on (DISPLAY is not set); start it from a "
           "graphical session";
  void *x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (!x11) return {};  // the toolkit will tell
  using OpenDisplay = void *(*)(const char *);
  using CloseDisplay = int (*)(void *);
  const auto open_display = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
  const auto close_display = reinterpret_cast<CloseDisplay>(dlsym(x11, "XCloseDisplay"));
  std::string problem;
  if (open_display && close_display) {
    if (void *connection = open_display(nullptr))
      close_display(connection);
    else
      problem = std::string("cannot open the X display \"") + display +
                "\" (no X server there, or access refused)";
  }
  dlclose(x11);
  return problem;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc > 1) {
    const std::string_view option = argv[1];
    const bool help = option == "--help", version = option == "--version";
    if (argc == 2 && (help || version)) {
      if (help)
        std::printf("%s\n%s", kUsage, help_text().c_str());
      else
        std::printf("tirvelux %s\n", TIRVELUX_VERSION);
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // The first argument that is not one of the two options alone.
    std::fprintf(stderr, "tirvelux: unexpected argument '%s'\n%s\n",
                 help || version ? argv[2] : argv[1], kUsage);
    return kBadUsage;
  }
  const std::string problem = display_problem();
  if (!problem.empty()) {
    std::fprintf(stderr, "tirvelux: %s\n", problem.c_str());
    return kNoDisplay;
  }
  return run_calculator();
}
