// The table of Bessel methods, read both by the automatic choice (where each is tried and
// what it costs) and by the forced path (which kinds it computes, the method itself).
#include <algorithm>

#include "special_internal.h"

namespace tirvelux::special {

namespace {

// Cost of each method in multiplications at about 700 bits.
double scaled(double terms, double extra_bits) {
  return terms * std::pow(1 + extra_bits / 700, 1.6);
}

double library_order_cost(double xd) {
  // mpfr_y0 and mpfr_y1 are slowest for x between a few tens and a few hundreds.
  return (xd > 10 && xd < 600) ? 60000 : 3000;
}

// Bits by which the running error bound of the forward recurrence outgrows the values
// where they oscillate (orders below x): about the sum of asinh(k/x) / log 2.
double forward_bound_growth(double n, double xd) {
  const double top = std::min(n, xd) / xd;
  return xd * (top * std::asinh(top) - std::sqrt(1 + top * top) + 1) / std::log(2.0);
}

bool anywhere(bool, const BesselArgs &) { return true; }

// J while the order stays below x; Y while its values stay inside MPFR's exponent range,
// beyond which the recurrence would turn into NaN.
bool forward_region(bool second_kind, const BesselArgs &a) {
  const double n = static_cast<double>(a.n);
  if (!second_kind) return n <= a.xd;
  const bool overflows = n > a.xd && (std::lgamma(n) - n * std::log(a.xd / 2)) / std::log(2.0) >
                                         static_cast<double>(mpfr_get_emax()) - 64;
  return !overflows;
}

// Near x = n only, where Debye's expansion at the order itself does not converge fast enough.
bool shifted_region(bool, const BesselArgs &a) { return !plan_debye(a.n, a.xd, kStartPrecision).ok; }

MethodPlan series_plan(bool, const BesselArgs &a, double target) {
  const SeriesPlan p = plan_j_series(a, target);
  return {p.ok, p.terms, p.peak_bits, 0};
}

MethodPlan finite_sum_plan(bool, const BesselArgs &a, double target) {
  const FiniteSumPlan p = plan_y_finite(a, target);
  return {p.ok, p.terms, 0, 0};
}

MethodPlan hankel_plan(bool, const BesselArgs &a, double target) {
  const HankelPlan p = plan_hankel(a, target);
  return {p.ok, p.terms, p.growth_bits, 0};
}

MethodPlan forward_plan(bool, const BesselArgs &a, double) {
  const double n = static_cast<double>(a.n);
  return {true, n, forward_bound_growth(n, a.xd), 0};
}

MethodPlan debye_plan(bool, const BesselArgs &a, double target) {
  const DebyePlan p = plan_debye(a.n, a.xd, target);
  return {p.ok, static_cast<double>(p.terms), 0, 0};
}

MethodPlan shifted_plan(bool, const BesselArgs &a, double target) {
  const ShiftedPlan p = plan_debye_shifted(a, target);
  return {p.ok, static_cast<double>(p.terms), 0, p.steps};
}

// Next to a zero, a round at kStartPrecision cannot decide the value; a probe at 128 bits
// costs a tenth of that round. J_n and Y_n have no zero below x = n, where the method would
// also add to the probe the bits by which J falls below Y.
mpfr_prec_t shifted_probe(const BesselArgs &a) { return a.xd > static_cast<double>(a.n) ? 128 : 0; }

// Sorted by nothing: the automatic choice lists them in this order, then sorts by cost
// (stable, so that this order breaks ties).
constexpr MethodRow kMethods[] = {
    {BesselMethod::kHankel, "hankel", true, true, false, &anywhere, &hankel_plan,
     [](const MethodPlan &p, bool, const BesselArgs &) { return 2 * scaled(p.terms, p.extra_bits) + 200; },
     &hankel},
    {BesselMethod::kDebye, "Debye", true, true, false, &anywhere, &debye_plan,
     [](const MethodPlan &p, bool, const BesselArgs &) { return 2 * (4 * p.terms * p.terms + 400); }, &debye},
    {BesselMethod::kDebyeShifted, "Debye and recurrence", true, true, false, &shifted_region, &shifted_plan,
     [](const MethodPlan &p, bool, const BesselArgs &) { return 2 * (4 * p.terms * p.terms + 800 + 12 * p.steps); },
     &debye_shifted, &shifted_probe},
    {BesselMethod::kSeries, "series", true, false, false, &anywhere, &series_plan,
     [](const MethodPlan &p, bool, const BesselArgs &) { return 1.5 * scaled(p.terms, 2 * p.extra_bits) + 200; },
     [](mpfr_ptr out, bool, const BesselArgs &a, mpfr_prec_t w, double *err) { return j_series(out, a, w, err); }},
    {BesselMethod::kFiniteSum, "finite sum", false, true, false, &anywhere, &finite_sum_plan,
     [](const MethodPlan &p, bool, const BesselArgs &) { return 1.5 * p.terms + 200; },
     [](mpfr_ptr out, bool, const BesselArgs &a, mpfr_prec_t w, double *err) { return y_finite(out, a, w, err); }},
    {BesselMethod::kForward, "forward", true, true, true, &forward_region, &forward_plan,
     [](const MethodPlan &p, bool second_kind, const BesselArgs &a) {
       return 6 * scaled(p.terms, p.extra_bits) + (second_kind ? library_order_cost(a.xd) : 2000);
     },
     &forward},
};

}  // namespace

bool library_is_quick(bool second_kind, long n, double xd) {
  const double nd = static_cast<double>(n);
  if (xd >= nd * nd) return true;  // its large-argument expansion, at any order
  return second_kind ? (n <= 100 && xd <= 100) : (n <= 100000 && xd <= 1000);
}

const MethodRow *find_method(BesselMethod id) {
  for (const MethodRow &row : kMethods)
    if (row.id == id) return &row;
  return nullptr;
}

std::vector<Candidate> candidates(bool second_kind, const BesselArgs &a) {
  std::vector<Candidate> list;
  if (!library_is_quick(second_kind, a.n, a.xd)) {
    const double target = kStartPrecision;
    for (const MethodRow &row : kMethods) {
      if (!row.computes(second_kind) || !row.region(second_kind, a)) continue;
      const MethodPlan plan = row.plan(second_kind, a, target);
      if (plan.ok) list.push_back({&row, row.cost(plan, second_kind, a)});
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const Candidate &l, const Candidate &r) { return l.cost < r.cost; });
  }
  list.push_back({nullptr, 0});
  return list;
}

}  // namespace tirvelux::special
