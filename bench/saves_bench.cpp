// buffer_file_save of a 32 MiB text over an old file, both ways a save
// takes (replaced through an unnamed file; written in place, the file
// having a second hard link), against the plain save: the buffer's text
// copied out as the export does, then written over a file with
// open(O_TRUNC), write, fsync and close. All in one folder under /tmp.
#include <benchmark/benchmark.h>

#include "ratio.h"

#include <FL/Fl_Text_Buffer.H>

#include <fcntl.h>
#include <stdlib.h>  // mkdtemp
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "ostrelgui.h"

namespace {

constexpr size_t kBytes = 32u << 20;

std::string g_dir;
std::string g_text;  // what every run writes
osg_handle g_buffer{};

osg_string counted(const std::string &s) {
  return {const_cast<char *>(s.data()), static_cast<intptr_t>(s.size()), static_cast<intptr_t>(s.size() + 1)};
}

void BM_save_replaced(benchmark::State &state) {
  const std::string path = g_dir + "/replaced.txt";
  const osg_string name = counted(path);
  for (auto _ : state)
    if (buffer_file_save(&g_buffer, &name) != 0) state.SkipWithError("save failed");
}

void BM_save_in_place(benchmark::State &state) {
  const std::string path = g_dir + "/linked.txt";
  const osg_string name = counted(path);
  for (auto _ : state)
    if (buffer_file_save(&g_buffer, &name) != 0) state.SkipWithError("save failed");
}

void BM_truncate_write_baseline(benchmark::State &state) {
  const std::string path = g_dir + "/plain.txt";
  auto *b = static_cast<Fl_Text_Buffer *>(g_buffer.object);
  for (auto _ : state) {
    const std::unique_ptr<char, decltype(&std::free)> text(b->text(), &std::free);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const char *p = text.get();
    size_t left = std::strlen(p);
    while (fd >= 0 && left > 0) {
      const ssize_t n = ::write(fd, p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<size_t>(n);
    }
    const bool ok = fd >= 0 && left == 0 && ::fsync(fd) == 0;
    if (fd < 0 || ::close(fd) != 0 || !ok) state.SkipWithError("write failed");
  }
}

BENCHMARK(BM_save_replaced)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(3);
BENCHMARK(BM_save_in_place)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(3);
BENCHMARK(BM_truncate_write_baseline)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(3);

}  // namespace

int main(int argc, char **argv) {
  char pattern[] = "/tmp/saves_bench_XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  g_dir = pattern;
  g_text.assign(kBytes, 's');
  for (size_t i = 79; i < g_text.size(); i += 80) g_text[i] = '\n';
  Buffer(&g_buffer, nullptr);
  static_cast<Fl_Text_Buffer *>(g_buffer.object)->text(g_text.c_str());
  for (const char *f : {"/replaced.txt", "/linked.txt", "/plain.txt"}) {
    FILE *out = std::fopen((g_dir + f).c_str(), "wb");
    if (!out || std::fputs("old\n", out) < 0 || std::fclose(out) != 0) return 1;
  }
  std::filesystem::create_hard_link(g_dir + "/linked.txt", g_dir + "/other.txt");

  benchmark::Initialize(&argc, argv);
  bench::Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  const double base = bench::median(collector.times["BM_truncate_write_baseline"]);
  for (const char *way : {"BM_save_replaced", "BM_save_in_place"}) {
    const double ours = bench::median(collector.times[way]);
    std::printf("ratio: %.2f (%s %.1f ms / text copy, then open-truncate-write-fsync %.1f ms, medians of 5)\n",
                base > 0 ? ours / base : 0.0, way + 3, ours, base);
  }
  std::filesystem::remove_all(pattern);
  return 0;
}
