// list_file_load of a 1,000,000-line file into a T_List (in a shown window)
// against reading the same lines into a std::vector<std::string> with
// std::getline. Needs a display: run under scripts/with-display.sh.
#include <benchmark/benchmark.h>

#include "ratio.h"

#include <FL/Fl.H>

#include <stdlib.h>  // mkdtemp

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ostrelgui.h"

namespace {

constexpr int kLines = 1000000;

std::string g_file;  // the generated list file
osg_handle g_window{};
osg_handle g_list{};

osg_string counted(const std::string &s) {
  return {const_cast<char *>(s.data()), static_cast<intptr_t>(s.size()), static_cast<intptr_t>(s.size() + 1)};
}

// Lines of varied length and content, LF ends (what std::getline splits at).
void write_list_file(const std::string &path) {
  std::string bytes;
  bytes.reserve(kLines * 24);
  char line[64];
  for (int i = 0; i < kLines; ++i) {
    const int n = std::snprintf(line, sizeof line, "item %d %.*s\n", i, i % 17, "abcdefghijklmnopq");
    bytes.append(line, static_cast<size_t>(n));
  }
  std::ofstream(path, std::ios::binary) << bytes;
}

void BM_list_file_load(benchmark::State &state) {
  const osg_string name = counted(g_file);
  for (auto _ : state) {
    benchmark::DoNotOptimize(list_file_load(&g_list, &name));
    state.PauseTiming();
    if (list_item_count(&g_list) != kLines) state.SkipWithError("wrong item count");
    Fl::check();  // the window redraws between runs, as after a real load
    state.ResumeTiming();
  }
}

void BM_getline_baseline(benchmark::State &state) {
  for (auto _ : state) {
    std::ifstream in(g_file, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    benchmark::DoNotOptimize(lines.data());
    if (lines.size() != kLines) state.SkipWithError("wrong line count");
  }
}

BENCHMARK(BM_list_file_load)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(3);
BENCHMARK(BM_getline_baseline)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(3);

}  // namespace

int main(int argc, char **argv) {
  char pattern[] = "/tmp/lists_bench_XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  g_file = std::string(pattern) + "/list.txt";
  write_list_file(g_file);

  Widget(&g_window, T_Form, 0, 0, 400, 400, nullptr, nullptr, nullptr, 0);
  Widget(&g_list, T_List, 10, 10, 380, 380, nullptr, nullptr, nullptr, 0);
  form_end(&g_window);
  show(&g_window);
  for (int i = 0; i < 20; ++i) Fl::wait(0.01);

  benchmark::Initialize(&argc, argv);
  bench::Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  const double ours = bench::median(collector.times["BM_list_file_load"]);
  const double base = bench::median(collector.times["BM_getline_baseline"]);
  std::printf("ratio: %.2f (list_file_load %.1f ms / getline %.1f ms, medians of 5)\n",
              base > 0 ? ours / base : 0.0, ours, base);

  std::filesystem::remove_all(pattern);
  return 0;
}
