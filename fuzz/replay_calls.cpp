// Runs each program of calls named on the command line (files, or folders of
// them) in one process, as the call fuzzer would: a program that crashes the
// library ends the process with the sanitizer's or the signal's status.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "call_program.h"

namespace fs = std::filesystem;

int main(int argc, char **argv) {
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const fs::path p = fs::absolute(argv[i]);
    if (fs::is_directory(p)) {
      for (const auto &e : fs::directory_iterator(p))
        if (e.is_regular_file()) inputs.push_back(e.path());
    } else {
      inputs.push_back(p);
    }
  }
  std::sort(inputs.begin(), inputs.end());
  if (inputs.empty()) {
    std::fprintf(stderr, "replay_calls: no inputs\n");
    return 2;
  }
  callfuzz::set_up();  // changes the current folder: the paths are absolute
  for (const fs::path &p : inputs) {
    std::ifstream in(p, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "replay_calls: %s\n", p.filename().c_str());
    callfuzz::run_program(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
  }
  std::printf("replay_calls: %zu programs ran\n", inputs.size());
  return 0;
}
