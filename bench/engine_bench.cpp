// The formula engine against the bare MPFR calls that each formula needs: the same work
// timed both ways in one run, then one "ratio" line per formula and their median.
#include <benchmark/benchmark.h>
#include <mpfr.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine.h"
#include "ratio.h"

namespace {

constexpr mpfr_prec_t kBits = 666;
constexpr mpfr_rnd_t kRnd = MPFR_RNDN;
constexpr int kRepetitions = 5;

// Preallocated MPFR variables for the bare sequences.
struct Registers {
  mpfr_t r[8];
  Registers() {
    for (auto &v : r) mpfr_init2(v, kBits);
  }
  ~Registers() {
    for (auto &v : r) mpfr_clear(v);
  }
  mpfr_ptr operator[](int i) { return r[i]; }
};

Registers regs;

void set(mpfr_ptr v, const char *text) { mpfr_set_str(v, text, 10, kRnd); }

struct Subject {
  const char *name;
  std::string formula;
  std::function<void(Registers &)> bare;  // leaves the value in regs[0]
};

std::string harmonic_sum(int terms) {
  std::string s = "1/1";
  for (int i = 2; i <= terms; ++i) s += "+1/" + std::to_string(i);
  return s;
}

// The fixed set of formulas, each with the MPFR sequence it needs.
std::vector<Subject> subjects() {
  std::vector<Subject> s;
  s.push_back({"literals", "1.5+2.25*3-4/7", [](Registers &r) {
                 set(r[0], "1.5"); set(r[1], "2.25"); set(r[2], "3");
                 mpfr_mul(r[1], r[1], r[2], kRnd);
                 mpfr_add(r[0], r[0], r[1], kRnd);
                 set(r[1], "4"); set(r[2], "7");
                 mpfr_div(r[1], r[1], r[2], kRnd);
                 mpfr_sub(r[0], r[0], r[1], kRnd);
               }});
  s.push_back({"powers", "2^0.5*3^(1/3)+1.1^200", [](Registers &r) {
                 set(r[0], "2"); set(r[1], "0.5");
                 mpfr_pow(r[0], r[0], r[1], kRnd);
                 set(r[1], "3"); set(r[2], "1"); set(r[3], "3");
                 mpfr_div(r[2], r[2], r[3], kRnd);
                 mpfr_pow(r[1], r[1], r[2], kRnd);
                 mpfr_mul(r[0], r[0], r[1], kRnd);
                 set(r[1], "1.1"); set(r[2], "200");
                 mpfr_pow(r[1], r[1], r[2], kRnd);
                 mpfr_add(r[0], r[0], r[1], kRnd);
               }});
  s.push_back({"trigonometric", "SIN(0.7)+COS(0.7)*TAN(0.3)", [](Registers &r) {
                 set(r[1], "0.7"); mpfr_sin(r[0], r[1], kRnd);
                 set(r[1], "0.7"); mpfr_cos(r[2], r[1], kRnd);
                 set(r[1], "0.3"); mpfr_tan(r[3], r[1], kRnd);
                 mpfr_mul(r[2], r[2], r[3], kRnd);
                 mpfr_add(r[0], r[0], r[2], kRnd);
               }});
  s.push_back({"exp_log_sqrt", "EXP(2.5)*LOG(17)-SQRT(3)", [](Registers &r) {
                 set(r[1], "2.5"); mpfr_exp(r[0], r[1], kRnd);
                 set(r[1], "17"); mpfr_log(r[2], r[1], kRnd);
                 mpfr_mul(r[0], r[0], r[2], kRnd);
                 set(r[1], "3"); mpfr_sqrt(r[2], r[1], kRnd);
                 mpfr_sub(r[0], r[0], r[2], kRnd);
               }});
  s.push_back({"inverse_trig", "ATAN2(1,3)+ASIN(0.25)", [](Registers &r) {
                 set(r[1], "1"); set(r[2], "3"); mpfr_atan2(r[0], r[1], r[2], kRnd);
                 set(r[1], "0.25"); mpfr_asin(r[2], r[1], kRnd);
                 mpfr_add(r[0], r[0], r[2], kRnd);
               }});
  s.push_back({"hyperbolic", "SINH(1.2)+COSH(0.8)/TANH(0.5)", [](Registers &r) {
                 set(r[1], "1.2"); mpfr_sinh(r[0], r[1], kRnd);
                 set(r[1], "0.8"); mpfr_cosh(r[2], r[1], kRnd);
                 set(r[1], "0.5"); mpfr_tanh(r[3], r[1], kRnd);
                 mpfr_div(r[2], r[2], r[3], kRnd);
                 mpfr_add(r[0], r[0], r[2], kRnd);
               }});
  s.push_back({"inverse_hyperbolic", "ASINH(2)*ACOSH(3)+ATANH(0.5)", [](Registers &r) {
                 set(r[1], "2"); mpfr_asinh(r[0], r[1], kRnd);
                 set(r[1], "3"); mpfr_acosh(r[2], r[1], kRnd);
                 mpfr_mul(r[0], r[0], r[2], kRnd);
                 set(r[1], "0.5"); mpfr_atanh(r[2], r[1], kRnd);
                 mpfr_add(r[0], r[0], r[2], kRnd);
               }});
  s.push_back({"gamma", "GAMMA(4.5)", [](Registers &r) {
                 set(r[1], "4.5"); mpfr_gamma(r[0], r[1], kRnd);
               }});
  s.push_back({"lngamma", "LNGAMMA(30.7)", [](Registers &r) {
                 set(r[1], "30.7"); mpfr_lngamma(r[0], r[1], kRnd);
               }});
  s.push_back({"zeta", "ZETA(3.5)", [](Registers &r) {
                 set(r[1], "3.5"); mpfr_zeta(r[0], r[1], kRnd);
               }});
  s.push_back({"besselj", "BESSELJ(3,2.5)", [](Registers &r) {
                 set(r[1], "3"); set(r[2], "2.5");
                 mpfr_jn(r[0], mpfr_get_si(r[1], kRnd), r[2], kRnd);
               }});
  s.push_back({"erf", "ERF(0.8)", [](Registers &r) {
                 set(r[1], "0.8"); mpfr_erf(r[0], r[1], kRnd);
               }});
  s.push_back({"sum_200_terms", harmonic_sum(200), [](Registers &r) {
                 static const std::vector<std::string> denominators = [] {
                   std::vector<std::string> d;
                   for (int i = 1; i <= 200; ++i) d.push_back(std::to_string(i));
                   return d;
                 }();
                 mpfr_set_si(r[0], 0, kRnd);
                 for (const std::string &d : denominators) {
                   set(r[1], "1"); set(r[2], d.c_str());
                   mpfr_div(r[1], r[1], r[2], kRnd);
                   mpfr_add(r[0], r[0], r[1], kRnd);
                 }
               }});
  return s;
}

}  // namespace

int main(int argc, char **argv) {
  tirvelux::init_engine();
  const std::vector<Subject> all = subjects();
  for (const Subject &subject : all) {
    // Both forms must compute the same value, or the comparison means nothing.
    tirvelux::Number value;
    if (tirvelux::evaluate_formula(subject.formula, value) != 0) {
      std::fprintf(stderr, "formula fails: %s\n", subject.name);
      return 1;
    }
    subject.bare(regs);
    if (!mpfr_equal_p(value.raw(), regs[0])) {
      std::fprintf(stderr, "engine and bare MPFR differ: %s\n", subject.name);
      return 1;
    }
    benchmark::RegisterBenchmark((std::string("engine/") + subject.name).c_str(),
                                 [&subject](benchmark::State &state) {
                                   tirvelux::Number result;
                                   for (auto _ : state) {
                                     benchmark::DoNotOptimize(tirvelux::evaluate_formula(subject.formula, result));
                                     benchmark::ClobberMemory();
                                   }
                                 })
        ->Repetitions(kRepetitions)
        ->MinTime(0.1);
    benchmark::RegisterBenchmark((std::string("bare/") + subject.name).c_str(),
                                 [&subject](benchmark::State &state) {
                                   for (auto _ : state) {
                                     subject.bare(regs);
                                     benchmark::DoNotOptimize(regs[0]);
                                     benchmark::ClobberMemory();
                                   }
                                 })
        ->Repetitions(kRepetitions)
        ->MinTime(0.1);
  }
  benchmark::Initialize(&argc, argv);
  bench::Collector collector;  // the median of the repetitions of each benchmark
  benchmark::RunSpecifiedBenchmarks(&collector);

  std::printf("\n");  // after the reporter's last colour code
  std::vector<double> ratios;
  for (const Subject &subject : all) {
    const auto engine = collector.times.find(std::string("engine/") + subject.name);
    const auto bare = collector.times.find(std::string("bare/") + subject.name);
    if (engine == collector.times.end() || bare == collector.times.end()) continue;
    const double engine_ns = bench::median(engine->second), bare_ns = bench::median(bare->second);
    const double ratio = engine_ns / bare_ns;
    ratios.push_back(ratio);
    std::printf("ratio %-20s %6.3f  (engine %.3g us, bare %.3g us)\n", subject.name, ratio,
                engine_ns / 1e3, bare_ns / 1e3);
  }
  if (!ratios.empty()) {
    std::printf("ratio median %.3f  (max %.3f, %zu formulas)\n", bench::median(ratios),
                *std::max_element(ratios.begin(), ratios.end()), ratios.size());
  }
  benchmark::Shutdown();
  return 0;
}
