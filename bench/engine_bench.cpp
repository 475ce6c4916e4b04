// The formula engine against the bare MPFR calls that each formula needs: the same work
// timed both ways in one run, then one "ratio" line per formula and their median. Then
// the whole road of tirvelux-eval (evaluate and format the result) against the bare
// calls plus one mpfr_sprintf of the value with the result template.
#include <benchmark/benchmark.h>
#include <mpfr.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine.h"
#include "ratio.h"
#include "result_format.h"

namespace {

// The bare sequences round at this precision. main demands exactly equal results from the engine,
// so a value here that makes the two sides round differently stops the program before anything is
// timed.
constexpr mpfr_prec_t kBits = 666;
constexpr mpfr_rnd_t kRnd = MPFR_RNDN;
// Each repetition gives the collector one time per benchmark; with five, the median is the third
// smallest.
constexpr int kRepetitions = 5;

// Preallocated MPFR variables for the bare sequences.
struct Registers {
  // The formulas leave their value in r[0] and use r[1] to r[3] as scratch. The index is not
  // checked, so a longer sequence must stay below 8.
  mpfr_t r[8];
  Registers() {
    for (auto &v : r) mpfr_init2(v, kBits);
  }
  // The destructor frees the limbs, so a copy of this struct would free them twice. That is why
  // the sequences take it by reference.
  ~Registers() {
    for (auto &v : r) mpfr_clear(v);
  }
  mpfr_ptr operator[](int i) { return r[i]; }
};

Registers regs;

// Parsing the text is part of each timed run, so the baseline also pays for turning literals into
// numbers. The parse status is dropped, so the text must be a valid decimal.
void set(mpfr_ptr v, const char *text) { mpfr_set_str(v, text, 10, kRnd); }

struct Subject {
  // The name is both the suffix of the benchmark names and the key that print_ratios looks up, so
  // it must be unique among the subjects.
  const char *name;
  std::string formula;
  std::function<void(Registers &)> bare;  // leaves the value in regs[0]
};

// For 3 terms this gives "1/1+1/2+1/3". The first term is written unconditionally, so a count
// below 1 still yields "1/1".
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
                 // Every operation rounds once, so the order must follow the formula's precedence
                 // to match bit for bit: 2.25*3 = 6.75, plus 1.5 = 8.25, and only then minus 4/7.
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
                 // The exponent 1/3 is rounded before the power is taken, as the formula writes
                 // it. A direct cube root would skip that rounding and could differ in the last
                 // bit.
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
                 // The sine waits in r[0] while the product is formed in r[2], since
                 // multiplication binds tighter than the sum.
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
                 // mpfr_jn takes its order as a C integer, so the parsed 3 is converted back from
                 // its register; the argument 2.5 stays an MPFR value.
                 mpfr_jn(r[0], mpfr_get_si(r[1], kRnd), r[2], kRnd);
               }});
  s.push_back({"erf", "ERF(0.8)", [](Registers &r) {
                 set(r[1], "0.8"); mpfr_erf(r[0], r[1], kRnd);
               }});
  s.push_back({"sum_200_terms", harmonic_sum(200), [](Registers &r) {
                 // Built on the first call, which is main's equality check, so the timed runs do
                 // not pay for making these 200 strings.
                 static const std::vector<std::string> denominators = [] {
                   std::vector<std::string> d;
                   for (int i = 1; i <= 200; ++i) d.push_back(std::to_string(i));
                   return d;
                 }();
                 // Starting from zero costs one extra addition but changes no bits, because 0 +
                 // 1/1 is exact. The terms are then added from left to right as in harmonic_sum.
                 mpfr_set_si(r[0], 0, kRnd);
                 for (const std::string &d : denominators) {
                   set(r[1], "1"); set(r[2], d.c_str());
                   mpfr_div(r[1], r[1], r[2], kRnd);
                   mpfr_add(r[0], r[0], r[1], kRnd);
                 }
               }});
  return s;
}

// The template that format_result uses for the default decimals.
const std::string kResultTemplate = "%" + std::to_string(tirvelux::kMaxDigits) + "." +
                                    std::to_string(tirvelux::kDefaultDecimals) + "R*F";

// mpfr_snprintf cuts any text that would not fit here, its terminating null included.
char print_buffer[1024];

// The work is captured by copy because it runs long after this function has returned, when main
// starts the benchmarks.
void register_timed(const std::string &name, std::function<void()> work) {
  benchmark::RegisterBenchmark(name.c_str(),
                               [work](benchmark::State &state) {
                                 for (auto _ : state) {
                                   // Subject and baseline both go through this std::function call,
                                   // so its small cost is in both times.
                                   work();
                                   benchmark::ClobberMemory();
                                 }
                               })
      ->Repetitions(kRepetitions)
      ->MinTime(0.1);
}

void register_pair(const std::string &name, const std::string &baseline_name,
                   std::function<void()> subject, std::function<void()> baseline) {
  register_timed(name, std::move(subject));
  register_timed(baseline_name, std::move(baseline));
}

// One "<label> ratio" line per formula, subject time over baseline time, and their median.
void print_ratios(const char *label, const char *subject_prefix, const char *baseline_prefix,
                  const std::vector<Subject> &all, const bench::Collector &collector) {
  std::vector<double> ratios;
  for (const Subject &subject : all) {
    // The key is the prefix plus the subject's name and must equal the name given to register_pair
    // in main.
    const auto measured = collector.times.find(subject_prefix + std::string(subject.name));
    const auto base = collector.times.find(baseline_prefix + std::string(subject.name));
    // A benchmark left out by a command-line filter has no times; its formula is skipped rather
    // than divided by zero.
    if (measured == collector.times.end() || base == collector.times.end()) continue;
    const double subject_ns = bench::median(measured->second);
    const double base_ns = bench::median(base->second);
    const double ratio = subject_ns / base_ns;
    ratios.push_back(ratio);
    // Times arrive in nanoseconds, so dividing by 1e3 prints microseconds. A ratio below 1 means
    // the subject was faster than its baseline.
    std::printf("%s %-20s %6.3f  (%.3g us, baseline %.3g us)\n", label, subject.name, ratio,
                subject_ns / 1e3, base_ns / 1e3);
  }
  // max_element returns the end iterator for an empty vector, which must not be dereferenced. With
  // an even count, the median is the upper of the two middle ratios.
  if (!ratios.empty()) {
    std::printf("%s median %.3f  (max %.3f, %zu formulas)\n", label, bench::median(ratios),
                *std::max_element(ratios.begin(), ratios.end()), ratios.size());
  }
}

}  // namespace

int main(int argc, char **argv) {
  tirvelux::init_engine();
  // The registered lambdas keep pointers to these elements, so the vector must neither grow nor go
  // away until the benchmarks have run.
  const std::vector<Subject> all = subjects();
  for (const Subject &subject : all) {
    // Both forms must compute the same value, or the comparison means nothing.
    tirvelux::Number value;
    if (tirvelux::evaluate_formula(subject.formula, value) != 0) {
      std::fprintf(stderr, "formula fails: %s\n", subject.name);
      return 1;
    }
    subject.bare(regs);
    // This is an exact comparison without tolerance, and it is false for NaN, so a formula that
    // yields NaN also ends the program here.
    if (!mpfr_equal_p(value.raw(), regs[0])) {
      std::fprintf(stderr, "engine and bare MPFR differ: %s\n", subject.name);
      return 1;
    }
    const Subject *p = &subject;
    register_pair(std::string("engine/") + subject.name, std::string("bare/") + subject.name,
                  [p] {
                    // Being static, the result is constructed once and reused, which keeps its
                    // set-up out of all iterations but the first.
                    static tirvelux::Number result;
                    benchmark::DoNotOptimize(tirvelux::evaluate_formula(p->formula, result));
                  },
                  [p] {
                    p->bare(regs);
                    benchmark::DoNotOptimize(regs[0]);
                  });
    // The road of tirvelux-eval: evaluate, then the text of the result field.
    register_pair(std::string("road/") + subject.name, std::string("bare_print/") + subject.name,
                  [p] {
                    static tirvelux::Number result;
                    bool scientific = false;
                    benchmark::DoNotOptimize(tirvelux::evaluate_formula(p->formula, result));
                    // The string is made and destroyed in every iteration, so its memory handling
                    // counts towards the road time.
                    std::string text =
                        tirvelux::format_result(result, tirvelux::kDefaultDecimals, scientific);
                    benchmark::DoNotOptimize(text.data());
                  },
                  [p] {
                    p->bare(regs);
                    // The R* in the template takes the rounding mode from the arguments, so kRnd
                    // must come just before the value.
                    mpfr_snprintf(print_buffer, sizeof print_buffer, kResultTemplate.c_str(), kRnd,
                                  regs[0]);
                    benchmark::DoNotOptimize(print_buffer);
                  });
  }
  benchmark::Initialize(&argc, argv);
  bench::Collector collector;  // the median of the repetitions of each benchmark
  benchmark::RunSpecifiedBenchmarks(&collector);

  std::printf("\n");  // after the reporter's last colour code
  // The ratios can only be printed after the run, since the collector fills its map while the
  // benchmarks report.
  print_ratios("ratio", "engine/", "bare/", all, collector);
  print_ratios("road ratio", "road/", "bare_print/", all, collector);
  benchmark::Shutdown();
  return 0;
}
