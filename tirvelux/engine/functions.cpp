// The function and constant library: nine constants as letter variables and forty
// named functions sharing one handler that dispatches on the called name.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine.h"
#include "special.h"

namespace tirvelux {

const Number deg_factor = const_pi() / Number(180);

const char *const function_names[kFunctionNameCount] = {
    "abs",   "sgn",   "int",   "sqrt",   "exp",     "log",   "exp10",  "log10",   "sin",     "cos",
    "tan",   "asin",  "acos",  "atan",   "atan2",   "hypot", "sinh",   "cosh",    "tanh",    "asinh",
    "acosh", "atanh", "deg",   "rad",    "average", "stdev", "stdevp", "median",  "fact",    "binomial",
    "gamma", "lngamma", "psi", "erf",    "beta",    "besselj", "bessely", "expint", "logint", "zeta"};

namespace {

enum class Fn {
  kAbs, kSgn, kInt, kSqrt, kExp, kLog, kExp10, kLog10, kSin, kCos, kTan, kAsin, kAcos, kAtan,
  kAtan2, kHypot, kSinh, kCosh, kTanh, kAsinh, kAcosh, kAtanh, kDeg, kRad, kAverage, kStdev,
  kStdevp, kMedian, kFact, kBinomial, kGamma, kLngamma, kPsi, kErf, kBeta, kBesselj, kBessely,
  kExpint, kLogint, kZeta,
};

struct NamedFn {
  std::string_view name;
  Fn fn;
};

// Sorted by name for the binary search of the handler; checked below.
constexpr NamedFn kByName[] = {
    {"ABS", Fn::kAbs},         {"ACOS", Fn::kAcos},       {"ACOSH", Fn::kAcosh},
    {"ASIN", Fn::kAsin},       {"ASINH", Fn::kAsinh},     {"ATAN", Fn::kAtan},
    {"ATAN2", Fn::kAtan2},     {"ATANH", Fn::kAtanh},     {"AVERAGE", Fn::kAverage},
    {"BESSELJ", Fn::kBesselj}, {"BESSELY", Fn::kBessely}, {"BETA", Fn::kBeta},
    {"BINOMIAL", Fn::kBinomial}, {"COS", Fn::kCos},       {"COSH", Fn::kCosh},
    {"DEG", Fn::kDeg},         {"ERF", Fn::kErf},         {"EXP", Fn::kExp},
    {"EXP10", Fn::kExp10},     {"EXPINT", Fn::kExpint},   {"FACT", Fn::kFact},
    {"GAMMA", Fn::kGamma},     {"HYPOT", Fn::kHypot},     {"INT", Fn::kInt},
    {"LNGAMMA", Fn::kLngamma}, {"LOG", Fn::kLog},         {"LOG10", Fn::kLog10},
    {"LOGINT", Fn::kLogint},   {"MEDIAN", Fn::kMedian},   {"PSI", Fn::kPsi},
    {"RAD", Fn::kRad},         {"SGN", Fn::kSgn},         {"SIN", Fn::kSin},
    {"SINH", Fn::kSinh},       {"SQRT", Fn::kSqrt},       {"STDEV", Fn::kStdev},
    {"STDEVP", Fn::kStdevp},   {"TAN", Fn::kTan},         {"TANH", Fn::kTanh},
    {"ZETA", Fn::kZeta},
};

constexpr bool sorted_by_name() {
  for (size_t i = 1; i < sizeof kByName / sizeof kByName[0]; ++i)
    if (!(kByName[i - 1].name < kByName[i].name)) return false;
  return true;
}
static_assert(sorted_by_name(), "kByName must be sorted for the binary search");
static_assert(sizeof kByName / sizeof kByName[0] == kFunctionNameCount, "one row per name");

bool find_fn(std::string_view name, Fn *fn) {
  const NamedFn *end = kByName + kFunctionNameCount;
  const NamedFn *it = std::lower_bound(kByName, end, name,
                                       [](const NamedFn &e, std::string_view n) { return e.name < n; });
  if (it == end || it->name != name) return false;
  *fn = it->fn;
  return true;
}

// Selection sort up to this many arguments, as the median is defined; above it the
// quadratic sort would freeze the window, so a sort by mpfr_less_p gives the same
// values (a NaN among the arguments then gives NaN).
constexpr int32_t kMedianSelectionSortMax = 1000;

Number median(int32_t count, Number *x) {
  if (count <= kMedianSelectionSortMax) {
    for (int32_t i = 0; i + 1 < count; ++i) {
      int32_t smallest = i;
      for (int32_t j = i + 1; j < count; ++j)
        if (x[j] < x[smallest]) smallest = j;
      if (smallest != i) x[i].swap(x[smallest]);
    }
  } else {
    if (std::any_of(x, x + count, [](const Number &v) { return v.is_nan(); })) {
      Number nan;
      nan.set_nan();
      return nan;
    }
    std::sort(x, x + count,
              [](const Number &a, const Number &b) { return mpfr_less_p(a.raw(), b.raw()) != 0; });
  }
  if (count % 2 == 1) return x[count / 2];
  return (x[count / 2 - 1] + x[count / 2]) * Number(0.5);
}

// Sum and sum of squares of all arguments, in order.
void sums(int32_t count, const Number *x, Number &s1, Number &s2) {
  for (int32_t i = 0; i < count; ++i) {
    s1 += x[i];
    s2 += x[i] * x[i];
  }
}

// Reducing a periodic argument costs MPFR time that grows with the argument's
// size: past 2^262144 (about 10^78913) one SIN would hold the window for
// seconds, while the 666-bit argument's last bit already spans millions of
// periods. Such arguments give NaN.
constexpr mpfr_exp_t kMaxPeriodicExponent = 262144;

bool reducible(const Number &x) {
  return !mpfr_regular_p(x.raw()) || mpfr_get_exp(x.raw()) <= kMaxPeriodicExponent;
}

Number not_a_number() {
  Number n;
  n.set_nan();
  return n;
}

// SIN, COS and TAN within the reducible range.
Number periodic(Number (*f)(const Number &), const Number &x) {
  return reducible(x) ? f(x) : not_a_number();
}

// BESSELJ / BESSELY: orders 0 and 1 by their own routines, else floor(a1) as a machine integer.
// Their oscillation is a periodic function of x too.
Number bessel_of(bool second_kind, const Number &order, const Number &x) {
  if (!reducible(x)) return not_a_number();
  if (order == Number(0)) return second_kind ? bessel_y0(x) : bessel_j0(x);
  if (order == Number(1)) return second_kind ? bessel_y1(x) : bessel_j1(x);
  const long n = floor(order).to_int32();
  return second_kind ? bessel_y(n, x) : bessel_j(n, x);
}

}  // namespace

Number evaluate_named_function(int32_t count, Number *args) {
  if (count < 1) return Number();
  Fn fn;
  if (!find_fn(current_function_name(), &fn)) return Number();
  const Number zero;
  const Number &a1 = args[0];
  const Number &a2 = count >= 2 ? args[1] : zero;
  switch (fn) {
    case Fn::kAbs: return abs(a1);
    case Fn::kSgn: return Number(a1 < zero ? -1 : (a1 == zero ? 0 : 1));
    case Fn::kInt: return floor(a1);
    case Fn::kSqrt: return sqrt(a1);
    case Fn::kExp: return exp(a1);
    case Fn::kLog: return log(a1);
    case Fn::kExp10: return exp10(a1);
    case Fn::kLog10: return log10(a1);
    case Fn::kSin: return periodic(sin, a1);
    case Fn::kCos: return periodic(cos, a1);
    case Fn::kTan: return periodic(tan, a1);
    case Fn::kAsin: return asin(a1);
    case Fn::kAcos: return acos(a1);
    case Fn::kAtan: return atan(a1);
    case Fn::kAtan2: return atan2(a1, a2);
    case Fn::kHypot: return hypot(a1, a2);
    case Fn::kSinh: return sinh(a1);
    case Fn::kCosh: return cosh(a1);
    case Fn::kTanh: return tanh(a1);
    case Fn::kAsinh: return asinh(a1);
    case Fn::kAcosh: return acosh(a1);
    case Fn::kAtanh: return atanh(a1);
    case Fn::kDeg: return a1 / deg_factor;
    case Fn::kRad: return a1 * deg_factor;
    case Fn::kAverage: {
      Number s1;
      for (int32_t i = 0; i < count; ++i) s1 += args[i];
      return s1 / Number(count);
    }
    case Fn::kStdevp: {
      Number s1, s2;
      sums(count, args, s1, s2);
      const Number n(count);
      const Number m = s1 / n;
      return sqrt(s2 / n - m * m);
    }
    case Fn::kStdev: {
      Number s1, s2;
      sums(count, args, s1, s2);
      const Number n(count);
      const Number m = s1 / n;
      return sqrt((s2 - (n * m) * m) / (n - Number(1)));
    }
    case Fn::kMedian: return median(count, args);
    case Fn::kFact: return factorial_of(a1.to_int32());
    case Fn::kBinomial: return binomial(floor(a1).to_int32(), floor(a2).to_int32());
    case Fn::kGamma: return gamma(a1);
    case Fn::kLngamma: return lngamma(a1);
    case Fn::kPsi: return digamma(a1);
    case Fn::kErf: return erf(a1);
    case Fn::kBeta: return beta(a1, a2);
    case Fn::kBesselj: return bessel_of(false, a1, a2);
    case Fn::kBessely: return bessel_of(true, a1, a2);
    case Fn::kExpint: return eint(a1);
    case Fn::kLogint: return logint(a1);
    case Fn::kZeta:
      if (a1 > zero && floor(a1) == a1)
        return zeta_ui(static_cast<unsigned long>(a1.to_int32()));
      return zeta(a1);
  }
  return Number();
}

int32_t init_engine() {
  define_variable("E", exp(Number(1)));
  define_variable("P", const_pi());
  define_variable("C", Number("299792458"));
  define_variable("G", Number("6.6743E-11"));
  define_variable("H", Number("6.62607015E-34"));
  define_variable("K", Number("1.380649E-23"));
  define_variable("N", Number("6.02214076E+23"));
  define_variable("R", Number("8.31446261815324"));
  define_variable("D", Number("6.62607015E-34") / (Number(2) * const_pi()));
  int32_t registered = 0;
  for (const char *name : function_names) {
    // A second call finds the names in the table and registers nothing twice.
    if (find_function(name) != nullptr || register_function(name, evaluate_named_function) != 0)
      ++registered;
  }
  return registered;
}

}  // namespace tirvelux
