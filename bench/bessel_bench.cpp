// Bessel functions of large order next to their first zeros past x = n, where the value is
// about 2^-666 of the amplitude and takes twice the bits of a value elsewhere, against the
// same function and order at a point of the same region away from the zeros: one "ratio"
// line per case (the cost of the zero), their median, and the slowest repetition in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ratio.h"
#include "special.h"

namespace {

using tirvelux::Number;

struct Case {
  const char *name;
  bool second_kind;
  long n;
  double zero;  // of Ai (J) or Bi (Y): the zero lies near n - zero (n/2)^(1/3)
  Number at_zero, away;
};

Number value(bool second_kind, long n, const Number &x) {
  return second_kind ? tirvelux::bessel_y(n, x) : tirvelux::bessel_j(n, x);
}

// The 666-bit number nearest to the zero, by Newton's method on the engine's values.
Number nearest_zero(bool second_kind, long n, double zero) {
  const double nd = static_cast<double>(n);
  Number x(nd + zero * std::cbrt(nd / 2));
  for (int i = 0; i < 10; ++i) {
    const Number f = value(second_kind, n, x);
    const Number step = f / (value(second_kind, n - 1, x) - Number(nd) / x * f);
    x = x - step;
    if (step.is_zero() || mpfr_get_exp(step.raw()) < mpfr_get_exp(x.raw()) - 700) break;
  }
  return x;
}

std::vector<Case> cases() {
  std::vector<Case> all = {
      {"J_1e7", false, 10000000, 2.33810741, {}, {}},
      {"Y_1e7", true, 10000000, 1.17371322, {}, {}},
      {"J_2^31-1", false, 2147483647, 2.33810741, {}, {}},
      {"Y_2^31-1", true, 2147483647, 1.17371322, {}, {}},
  };
  for (Case &c : all) {
    c.at_zero = nearest_zero(c.second_kind, c.n, c.zero);
    // Between the first two zeros, where the value is near its amplitude.
    const double nd = static_cast<double>(c.n);
    c.away = Number(nd + (c.zero + 1) * std::cbrt(nd / 2)) + Number("0.3173");
  }
  return all;
}

void register_timed(const std::string &name, bool second_kind, long n, const Number &x) {
  benchmark::RegisterBenchmark(name.c_str(),
                               [second_kind, n, x](benchmark::State &state) {
                                 for (auto _ : state) {
                                   Number v = value(second_kind, n, x);
                                   benchmark::DoNotOptimize(v.raw());
                                 }
                               })
      ->Repetitions(5)
      ->Unit(benchmark::kMillisecond)
      ->MinTime(0.1);
}

}  // namespace

int main(int argc, char **argv) {
  const std::vector<Case> all = cases();
  for (const Case &c : all) {
    register_timed(std::string("zero/") + c.name, c.second_kind, c.n, c.at_zero);
    register_timed(std::string("away/") + c.name, c.second_kind, c.n, c.away);
  }
  benchmark::Initialize(&argc, argv);
  bench::Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);

  std::printf("\n");
  std::vector<double> ratios;
  double slowest = 0;
  for (const Case &c : all) {
    const auto zero = collector.times.find(std::string("zero/") + c.name);
    const auto away = collector.times.find(std::string("away/") + c.name);
    if (zero == collector.times.end() || away == collector.times.end()) continue;
    const double zero_ms = bench::median(zero->second), away_ms = bench::median(away->second);
    slowest = std::max(slowest, *std::max_element(zero->second.begin(), zero->second.end()));
    ratios.push_back(zero_ms / away_ms);
    std::printf("bessel ratio %-10s %6.3f  (%.1f ms, baseline %.1f ms)\n", c.name, zero_ms / away_ms, zero_ms,
                away_ms);
  }
  if (!ratios.empty())
    std::printf("bessel ratio median %.3f  (max %.3f); slowest repetition %.1f ms a call\n", bench::median(ratios),
                *std::max_element(ratios.begin(), ratios.end()), slowest);
  benchmark::Shutdown();
  return 0;
}
