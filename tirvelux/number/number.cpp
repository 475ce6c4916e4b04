#include "number.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace tirvelux {

namespace {

// Decimal text of a 64-bit integer, "-" for negatives; exact for every value.
std::string decimal_text(long long i) {
  // The longest result, "-9223372036854775808", takes 20 characters and a terminator.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld", i);
  return buf;
}

void set_text(mpfr_ptr v, std::string_view text) {
  const std::string owned(text);  // mpfr_set_str wants a terminated string
  // The status is ignored on purpose: a bad text gives 0, trailing garbage is dropped,
  // an empty text leaves v as it was.
  (void)mpfr_set_str(v, owned.c_str(), 10, Number::kRound);
}

using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using Binary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
using Nullary = int (*)(mpfr_ptr, mpfr_rnd_t);
using OfInteger = int (*)(mpfr_ptr, unsigned long, mpfr_rnd_t);
using WithOrder = int (*)(mpfr_ptr, long, mpfr_srcptr, mpfr_rnd_t);

// The type of the MPFR routine selects the overload: mpfr_sqrt matches Unary, mpfr_add Binary,
// mpfr_const_pi Nullary. The routine's return value, which tells the direction of rounding, is
// dropped.
Number apply(Unary f, const Number &x) {
  Number r;
  f(r.raw(), x.raw(), Number::kRound);
  return r;
}

Number apply(Binary f, const Number &x, const Number &y) {
  Number r;
  f(r.raw(), x.raw(), y.raw(), Number::kRound);
  return r;
}

Number apply(Nullary f) {
  Number r;
  f(r.raw(), Number::kRound);
  return r;
}

Number apply(OfInteger f, unsigned long n) {
  Number r;
  f(r.raw(), n, Number::kRound);
  return r;
}

Number apply(WithOrder f, long n, const Number &x) {
  Number r;
  f(r.raw(), n, x.raw(), Number::kRound);
  return r;
}

// Checks that a pattern (after "R*" was inserted) is one MPFR conversion of a Number:
// "%" [flags] [width] ["." precision] "R*" letter, other text around it allowed and
// "%%" as a literal percent sign. Anything else would make mpfr_snprintf read
// arguments that are not there.
bool is_single_conversion(const std::string &fmt) {
  constexpr int kMaxField = 100000;  // keeps the allocation sane
  int conversions = 0;
  for (size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] != '%') continue;
    // "%%" takes no argument, so both characters are skipped; otherwise the second one would be
    // read as the start of a conversion.
    if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < fmt.size() && std::strchr("-+ #0'", fmt[j]) != nullptr) ++j;
    long field = 0;
    while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9') {
      // The limit is tested after each digit, so the sum never passes 1000009 and cannot overflow
      // a long, however many digits follow.
      field = field * 10 + (fmt[j++] - '0');
      if (field > kMaxField) return false;
    }
    if (j < fmt.size() && fmt[j] == '.') {
      ++j;
      long precision = 0;
      while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9') {
        precision = precision * 10 + (fmt[j++] - '0');
        if (precision > kMaxField) return false;
      }
    }
    // A star used as width or precision also ends here, since the digit loops stop at it: it would
    // consume an argument of its own. When j is at the end, compare sees an empty piece and fails
    // without throwing.
    if (fmt.compare(j, 2, "R*") != 0) return false;
    j += 2;
    if (j >= fmt.size() || std::strchr("aAbeEfFgG", fmt[j]) == nullptr) return false;
    ++conversions;
    i = j;
  }
  // The call passes one rounding mode and one value, so a second conversion would have nothing to
  // read.
  return conversions == 1;
}

// Steps 2 to 4 of format_number on a prepared pattern.
std::string format_prepared(const Number &value, const std::string &fmt) {
  // Zero is shown as zero, whatever its sign bit: MPFR would write -0 as "-0...".
  if (value.is_zero() && mpfr_signbit(value.raw())) return format_prepared(Number(), fmt);
  // One formatting pass into a buffer that holds every result of the window's templates;
  // a longer text is formatted again into a buffer of the length the first pass reported.
  constexpr size_t kFirstCapacity = 512;
  std::string text(kFirstCapacity, '\0');
  const int length =
      mpfr_snprintf(&text[0], text.size(), fmt.c_str(), Number::kRound, value.raw());
  if (length < 0) return std::string();
  if (static_cast<size_t>(length) >= text.size()) {
    text.assign(static_cast<size_t>(length) + 1, '\0');
    if (mpfr_snprintf(&text[0], text.size(), fmt.c_str(), Number::kRound, value.raw()) != length)
      return std::string();
  }
  text.resize(static_cast<size_t>(length));
  const size_t first = text.find_first_not_of(' ');
  text.erase(0, first == std::string::npos ? text.size() : first);
  // The sign column: negative values already start with "-"; a negative value that
  // rounds to zero at the chosen decimals keeps it ("-0.00").
  if (text.empty() || text[0] != '-') text.insert(0, 1, ' ');
  return text;
}

}  // namespace

// ---- Construction and assignment ---------------------------------------------

Number::Number(long i) : Number(static_cast<long long>(i)) {}

Number::Number(long long i) {
  init();
  mpfr_set_si(v_, 0, kRound);
  // mpfr_set_si takes a long, which has 32 bits on some platforms; the text carries all 64 bits,
  // and they fit the precision exactly.
  set_text(v_, decimal_text(i));
}

Number::Number(const char *text) : Number(std::string_view(text == nullptr ? "" : text)) {}

Number::Number(std::string_view text) {
  init();
  // A fresh MPFR variable is NaN and an empty text writes nothing, so this line is what makes an
  // empty or null text construct 0.
  mpfr_set_si(v_, 0, kRound);
  set_text(v_, text);
}

// Must run only when live_ is false. v_ may then still hold a bitwise copy of a variable that
// another Number owns, so it is overwritten without being cleared; on a live Number that would
// leak.
void Number::revive() {
  init();
  mpfr_set_si(v_, 0, kRound);
  live_ = true;
}

mpfr_srcptr Number::zero() {
  // Constant data in static storage, never written: every write revives its Number first.
  static mp_limb_t limbs[(kBits + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS];
  // Set up once, at first use. The value is wrapped around the static limbs, 11 of them when a
  // limb has 64 bits, so there is nothing to allocate or clear.
  static const mpfr_srcptr value = [] {
    static mpfr_t z;
    mpfr_custom_init(limbs, kBits);
    mpfr_custom_init_set(z, MPFR_ZERO_KIND, 0, kBits, limbs);
    return static_cast<mpfr_srcptr>(z);
  }();
  return value;
}

Number &Number::operator=(const Number &o) {
  if (this != &o) mpfr_set(raw(), o.raw(), kRound);
  return *this;
}

Number &Number::operator=(Number &&o) noexcept {
  if (this == &o) return *this;
  // After the swap o is still live and reads as this object's former value, not as 0.
  if (live_ && o.live_) {
    mpfr_swap(v_, o.v_);  // o keeps our old variable and releases it
  } else if (o.live_) {
    *v_ = *o.v_;
    // The two flags change together, so that exactly one destructor clears the variable both
    // structs now point to.
    live_ = true;
    o.live_ = false;
  } else {
    mpfr_set_si(raw(), 0, kRound);  // a moved-from source reads as 0
  }
  return *this;
}

Number &Number::operator=(int32_t i) {
  mpfr_set_si(raw(), i, kRound);
  return *this;
}

Number &Number::operator=(long i) { return *this = static_cast<long long>(i); }

Number &Number::operator=(long long i) {
  set_text(raw(), decimal_text(i));
  return *this;
}

Number &Number::operator=(double d) {
  // Takes the double's binary value exactly: 0.1 arrives as 0.1000000000000000055..., whereas the
  // text "0.1" is rounded at the full precision.
  mpfr_set_d(raw(), d, kRound);
  return *this;
}

Number &Number::operator=(float f) {
  mpfr_set_flt(raw(), f, kRound);
  return *this;
}

Number &Number::operator=(const char *text) {
  // Null counts as empty text and so keeps the current value, unlike construction from null, which
  // gives 0.
  return *this = std::string_view(text == nullptr ? "" : text);
}

Number &Number::operator=(std::string_view text) {
  set_text(raw(), text);
  return *this;
}

// ---- Conversions and powers with text exponents --------------------------------

int32_t Number::to_int32() const {
  const long i = mpfr_get_si(raw(), kRound);  // saturates at long's range, NaN gives 0
  // Rounding has already happened, with ties going to even: 2.5 gives 2 and 3.5 gives 4. The
  // clamps matter where long has 64 bits: 3000000000 becomes 2147483647.
  if (i > INT32_MAX) return INT32_MAX;
  if (i < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(i);
}

Number &Number::operator^=(double d) {
  char buf[40];
  // The exponent is taken as the decimal number it shows at 16 digits, so 0.1 means one tenth and
  // 0.30000000000000004 becomes 0.3. The other compound operators use the double's binary value
  // instead.
  std::snprintf(buf, sizeof buf, "%.16g", d);
  return *this ^= Number(std::string_view(buf));
}

Number &Number::operator^=(float f) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(f));
  return *this ^= Number(std::string_view(buf));
}

// ---- Operators -------------------------------------------------------------------

Number operator+(const Number &a, const Number &b) { return apply(mpfr_add, a, b); }
Number operator-(const Number &a, const Number &b) { return apply(mpfr_sub, a, b); }
Number operator*(const Number &a, const Number &b) { return apply(mpfr_mul, a, b); }
// Division by zero does not stop the calculation: 1/0 gives an infinity and 0/0 gives NaN.
Number operator/(const Number &a, const Number &b) { return apply(mpfr_div, a, b); }
// A negative base with a fractional exponent gives NaN; 0^0 gives 1.
Number operator^(const Number &a, const Number &b) { return apply(mpfr_pow, a, b); }
Number operator-(const Number &a) { return apply(mpfr_neg, a); }

// True is -1, so test the result for non-zero and never compare it with 1.
int32_t operator==(const Number &a, const Number &b) {
  return mpfr_cmp(a.raw(), b.raw()) == 0 ? kNumberTrue : kNumberFalse;
}
// x != x is false even for NaN, so the usual self-comparison does not detect it; is_nan() does.
int32_t operator!=(const Number &a, const Number &b) {
  return mpfr_cmp(a.raw(), b.raw()) != 0 ? kNumberTrue : kNumberFalse;
}
int32_t operator<(const Number &a, const Number &b) {
  return mpfr_cmp(a.raw(), b.raw()) < 0 ? kNumberTrue : kNumberFalse;
}
int32_t operator>(const Number &a, const Number &b) {
  return mpfr_cmp(a.raw(), b.raw()) > 0 ? kNumberTrue : kNumberFalse;
}
int32_t operator<=(const Number &a, const Number &b) {
  return mpfr_cmp(a.raw(), b.raw()) <= 0 ? kNumberTrue : kNumberFalse;
}
int32_t operator>=(const Number &a, const Number &b) {
  return mpfr_cmp(a.raw(), b.raw()) >= 0 ? kNumberTrue : kNumberFalse;
}

// ---- Formatting --------------------------------------------------------------------

std::string format_number(const Number &value, std::string_view pattern) {
  // Without this, size() - 1 below would wrap around for an empty pattern.
  if (pattern.empty()) return std::string();
  std::string fmt(pattern);
  fmt.insert(fmt.size() - 1, "R*");
  // ".3f" has become ".3R*f" by now and ends as "%.3R*f".
  if (fmt.find('%') == std::string::npos) fmt.insert(0, 1, '%');
  if (!is_single_conversion(fmt)) return std::string();
  return format_prepared(value, fmt);
}

// The pattern is fixed and already holds "R*", so it skips the check. 666 bits carry about 200
// decimal digits; 199 are shown, and %g drops trailing zeros, so 0.5 gives " 0.5".
std::string to_text(const Number &value) { return format_prepared(value, "%204.199R*g"); }

// ---- Mathematical functions ----------------------------------------------------------

Number abs(const Number &x) {
  Number r;
  mpfr_abs(r.raw(), x.raw(), Number::kRound);
  return r;
}
Number sqrt(const Number &x) { return apply(mpfr_sqrt, x); }
Number exp(const Number &x) { return apply(mpfr_exp, x); }
Number log(const Number &x) { return apply(mpfr_log, x); }
Number log10(const Number &x) { return apply(mpfr_log10, x); }
Number log2(const Number &x) { return apply(mpfr_log2, x); }
Number exp10(const Number &x) { return apply(mpfr_exp10, x); }
Number sin(const Number &x) { return apply(mpfr_sin, x); }
Number cos(const Number &x) { return apply(mpfr_cos, x); }
Number tan(const Number &x) { return apply(mpfr_tan, x); }
Number asin(const Number &x) { return apply(mpfr_asin, x); }
Number acos(const Number &x) { return apply(mpfr_acos, x); }
Number atan(const Number &x) { return apply(mpfr_atan, x); }
// The order of the arguments matters: y comes first, as in the C library.
Number atan2(const Number &y, const Number &x) { return apply(mpfr_atan2, y, x); }
Number hypot(const Number &x, const Number &y) { return apply(mpfr_hypot, x, y); }
Number sinh(const Number &x) { return apply(mpfr_sinh, x); }
Number cosh(const Number &x) { return apply(mpfr_cosh, x); }
Number tanh(const Number &x) { return apply(mpfr_tanh, x); }
Number asinh(const Number &x) { return apply(mpfr_asinh, x); }
Number acosh(const Number &x) { return apply(mpfr_acosh, x); }
Number atanh(const Number &x) { return apply(mpfr_atanh, x); }

// Integer roundings take no rounding mode.
Number floor(const Number &x) {
  Number r;
  mpfr_floor(r.raw(), x.raw());
  return r;
}
Number ceil(const Number &x) {
  Number r;
  mpfr_ceil(r.raw(), x.raw());
  return r;
}
Number trunc(const Number &x) {
  // Rounds towards zero: -2.5 gives -2, where floor gives -3.
  Number r;
  mpfr_trunc(r.raw(), x.raw());
  return r;
}
// Keeps the sign of x: -2.5 gives -0.5, so trunc and frac add up to x.
Number frac(const Number &x) { return apply(mpfr_frac, x); }

Number factorial(unsigned long n) { return apply(mpfr_fac_ui, n); }
Number gamma(const Number &x) { return apply(mpfr_gamma, x); }
Number lngamma(const Number &x) { return apply(mpfr_lngamma, x); }
Number lgamma(const Number &x, int *sign) {
  Number r;
  int s = 0;
  mpfr_lgamma(r.raw(), &s, x.raw(), Number::kRound);
  if (sign != nullptr) *sign = s;
  return r;
}
Number digamma(const Number &x) { return apply(mpfr_digamma, x); }
Number erf(const Number &x) { return apply(mpfr_erf, x); }
Number erfc(const Number &x) { return apply(mpfr_erfc, x); }
Number beta(const Number &x, const Number &y) { return apply(mpfr_beta, x, y); }
Number bessel_j0(const Number &x) { return apply(mpfr_j0, x); }
Number bessel_j1(const Number &x) { return apply(mpfr_j1, x); }
Number bessel_jn(long n, const Number &x) { return apply(mpfr_jn, n, x); }
Number bessel_y0(const Number &x) { return apply(mpfr_y0, x); }
Number bessel_y1(const Number &x) { return apply(mpfr_y1, x); }
Number bessel_yn(long n, const Number &x) { return apply(mpfr_yn, n, x); }
Number eint(const Number &x) { return apply(mpfr_eint, x); }
// li(x) = Ei(log x), rounded once. With l = log x and e = Ei(l) each rounded at w bits,
// |e - li(x)| <= (2 x + 2 |e|) 2^-w (Ei'(t) = e^t / t and |l| < 2^30), which next to the
// root of li (x = 1.4513...) is far above |e|: w grows by the bits between x and e until
// the bound decides the rounding to 666 bits (past 2^14 bits the value is rounded as it is).
Number logint(const Number &x) {
  constexpr mpfr_prec_t kMaxLogintPrecision = 1 << 14;
  Number r;
  mpfr_prec_t w = Number::kBits + 32;
  for (;;) {
    mpfr_t l, e;
    mpfr_inits2(w, l, e, static_cast<mpfr_ptr>(nullptr));
    mpfr_log(l, x.raw(), Number::kRound);
    mpfr_eint(e, l, Number::kRound);
    bool done = !mpfr_regular_p(l) || !mpfr_regular_p(e) || w >= kMaxLogintPrecision;
    mpfr_prec_t needed = w;
    if (!done) {
      const mpfr_exp_t above = std::max<mpfr_exp_t>(mpfr_get_exp(x.raw()) - mpfr_get_exp(e), 0);
      done = mpfr_can_round(e, w - 3 - above, Number::kRound, MPFR_RNDN, Number::kBits) != 0;
      needed = std::max(w + w / 2, Number::kBits + 40 + above);
    }
    if (done) mpfr_set(r.raw(), e, Number::kRound);
    mpfr_clears(l, e, static_cast<mpfr_ptr>(nullptr));
    if (done) return r;
    w = std::min(needed, kMaxLogintPrecision);
  }
}
Number zeta(const Number &x) { return apply(mpfr_zeta, x); }
Number zeta_ui(unsigned long n) { return apply(mpfr_zeta_ui, n); }
Number sqr(const Number &x) { return apply(mpfr_sqr, x); }
Number cbrt(const Number &x) { return apply(mpfr_cbrt, x); }
Number exp2(const Number &x) { return apply(mpfr_exp2, x); }
Number expm1(const Number &x) { return apply(mpfr_expm1, x); }
Number log1p(const Number &x) { return apply(mpfr_log1p, x); }
Number cot(const Number &x) { return apply(mpfr_cot, x); }
Number sec(const Number &x) { return apply(mpfr_sec, x); }
Number csc(const Number &x) { return apply(mpfr_csc, x); }
Number coth(const Number &x) { return apply(mpfr_coth, x); }
Number sech(const Number &x) { return apply(mpfr_sech, x); }
Number csch(const Number &x) { return apply(mpfr_csch, x); }
Number li2(const Number &x) { return apply(mpfr_li2, x); }
Number airy_ai(const Number &x) { return apply(mpfr_ai, x); }
Number const_pi() { return apply(mpfr_const_pi); }
Number const_catalan() { return apply(mpfr_const_catalan); }
Number const_euler() { return apply(mpfr_const_euler); }
Number const_log2() { return apply(mpfr_const_log2); }

}  // namespace tirvelux
