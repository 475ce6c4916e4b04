// gen_style on a generated 10 MB source text with a 200-keyword list, against
// a plain pass that lower-cases the same bytes into a new buffer.
#include <benchmark/benchmark.h>

#include "ratio.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "ostrelgui.h"

namespace {

constexpr size_t kTextBytes = 10 * 1000 * 1000;
constexpr int kKeywords = 200;

std::string g_text;
std::string g_keywords;

// The record borrows the string's bytes without copying, so the string must outlive it and stay
// unchanged. The third field is one more than the length, which covers the terminating null.
osg_string counted(const std::string &s) {
  return {const_cast<char *>(s.data()), static_cast<intptr_t>(s.size()), static_cast<intptr_t>(s.size() + 1)};
}

// Pronounceable lower-case words of 2 to 9 letters.
std::string make_word(std::mt19937 &rng) {
  static const char *const kSyllables[] = {"ba", "ke", "ri", "so", "tu", "na", "le", "mi", "do", "pa",
                                           "ge", "xo", "vu", "ca", "fi", "ho", "ja", "ze", "wy", "qu"};
  std::string w;
  // One to four two-letter syllables give 2 to 8 letters, and one word in three gets an extra
  // letter, hence at most 9.
  const int n = 1 + static_cast<int>(rng() % 4);
  for (int i = 0; i < n; i++) w += kSyllables[rng() % 20];
  if (rng() % 3 == 0) w += static_cast<char>('a' + rng() % 26);
  return w;
}

// Source lines of every kind the highlighter knows: keywords (half of them in
// upper case), other words, numbers, literals, strings, comments, directives.
void make_inputs() {
  // The fixed seed gives every run of the same build the same text and keywords, so times can be
  // compared between runs.
  std::mt19937 rng(2024);
  std::vector<std::string> keywords;
  // Duplicates are dropped and drawn again, so the loop ends with exactly 200 distinct keywords.
  while (static_cast<int>(keywords.size()) < kKeywords) {
    std::string w = make_word(rng);
    if (std::find(keywords.begin(), keywords.end(), w) == keywords.end()) keywords.push_back(w);
  }
  // The leading space and the one after each word put a blank on both sides of every keyword, the
  // first and last included.
  g_keywords = " ";
  for (const std::string &k : keywords) g_keywords += k + " ";

  auto upper = [](std::string s) {
    for (char &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  g_text.reserve(kTextBytes + 200);
  while (g_text.size() < kTextBytes) {
    switch (rng() % 10) {
      case 0: g_text += "#include \"lib" + std::to_string(rng() % 100) + ".inc\"\n"; break;
      case 1: g_text += "' " + make_word(rng) + " " + make_word(rng) + " it's a comment\n"; break;
      default: {
        std::string line = "  ";
        const int tokens = 4 + static_cast<int>(rng() % 8);
        for (int t = 0; t < tokens; t++) {
          switch (rng() % 8) {
            case 0: case 1: line += keywords[rng() % keywords.size()]; break;
            case 2: line += upper(keywords[rng() % keywords.size()]); break;
            case 3: line += make_word(rng) + "_" + std::to_string(rng() % 1000); break;
            case 4: line += std::to_string(rng() % 100000) + "." + std::to_string(rng() % 100); break;
            // Decimal digits are also hexadecimal digits, so 120 gives the literal &h120AF.
            case 5: line += "&h" + std::to_string(rng() % 0xffff) + "AF"; break;
            case 6: line += "\"a string, " + make_word(rng) + "\""; break;
            default: line += make_word(rng); break;
          }
          // The second draw happens only when the first fails, so " = " and ", " each come a
          // quarter of the time and a single space half of the time.
          line += (rng() % 4 == 0) ? " = " : (rng() % 3 == 0) ? ", " : " ";
        }
        if (rng() % 4 == 0) line += "' trailing note";
        g_text += line + "\n";
      }
    }
  }
  // The last line usually overshoots, so the text is cut to the exact size and may end in the
  // middle of a token.
  g_text.resize(kTextBytes);
}

void BM_gen_style(benchmark::State &state) {
  const osg_string text = counted(g_text);
  const osg_string keywords = counted(g_keywords);
  // One record serves all iterations and is freed once after the loop, so later calls receive a
  // record that already holds a result.
  osg_string result{};
  for (auto _ : state) {
    gen_style(&text, &keywords, &result);
    benchmark::DoNotOptimize(result.data);
  }
  if (OSG_STRING_LENGTH(&result) != static_cast<intptr_t>(g_text.size())) state.SkipWithError("wrong length");
  std::free(result.data);
}

void BM_lowercase_baseline(benchmark::State &state) {
  for (auto _ : state) {
    // The buffer is allocated and zero-filled inside the loop, so the baseline time includes both.
    std::string lower(g_text.size(), '\0');
    for (size_t i = 0; i < g_text.size(); i++)
      lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(g_text[i])));
    benchmark::DoNotOptimize(lower.data());
  }
}

BENCHMARK(BM_gen_style)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(5);
BENCHMARK(BM_lowercase_baseline)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(5);

}  // namespace

int main(int argc, char **argv) {
  // Both benchmarks read the global texts, so these must be filled before the run.
  make_inputs();
  benchmark::Initialize(&argc, argv);
  bench::Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  // If a filter left a benchmark out, the lookup adds an empty entry and its median is 0; the
  // tests on base below then avoid a division by zero.
  const double ours = bench::median(collector.times["BM_gen_style"]);
  const double base = bench::median(collector.times["BM_lowercase_baseline"]);
  if (base > 0) std::printf("ratio gen_style/lowercase: %.2f (median %.1f ms vs %.1f ms)\n", ours / base, ours, base);
  std::printf("ratio: %.2f\n", base > 0 ? ours / base : 0.0);
  return 0;
}
