// Number: the calculator's value type, one MPFR variable of 666 bits with value
// semantics. Every operation rounds to nearest once; no operation changes a precision.
#pragma once

#include <mpfr.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace tirvelux {

class Number {
 public:
  static constexpr mpfr_prec_t kBits = 666;        // the precision of every Number
  static constexpr mpfr_rnd_t kRound = MPFR_RNDN;  // the only rounding mode used

  // Construction: 0, or the value of the source rounded to nearest. A 64-bit integer
  // is read from its decimal text; a text as the assignment of text below reads it,
  // from 0 (an empty text gives 0).
  Number() { init(); mpfr_set_si(v_, 0, kRound); }
  Number(const Number &o) { init(); mpfr_set(v_, o.raw(), kRound); }
  // A move relocates the MPFR variable without allocating. The moved-from Number owns
  // none and reads as 0; any change gives it a fresh variable again.
  Number(Number &&o) noexcept : live_(o.live_) {
    *v_ = *o.v_;
    o.live_ = false;
  }
  Number(int32_t i) { init(); mpfr_set_si(v_, i, kRound); }
  Number(long i);       // 64-bit: read from its decimal text
  Number(long long i);  // the same
  Number(double d) { init(); mpfr_set_d(v_, d, kRound); }
  Number(float f) { init(); mpfr_set_flt(v_, f, kRound); }
  Number(const char *text);
  Number(const std::string &text) : Number(std::string_view(text)) {}
  Number(std::string_view text);
  ~Number() {
    if (live_) mpfr_clear(v_);
  }

  // Assignment keeps this object's MPFR variable and overwrites its value.
  Number &operator=(const Number &o);
  Number &operator=(Number &&o) noexcept;
  Number &operator=(int32_t i);
  Number &operator=(long i);
  Number &operator=(long long i);
  Number &operator=(double d);
  Number &operator=(float f);
  // Text in MPFR's base-10 syntax; a text that does not start with a number gives 0,
  // trailing garbage is ignored and an empty text leaves the value unchanged.
  Number &operator=(const char *text);
  Number &operator=(const std::string &text) { return *this = std::string_view(text); }
  Number &operator=(std::string_view text);

  // Conversions out, rounded to nearest. to_int32 saturates at the 32-bit range; NaN gives 0.
  int32_t to_int32() const;
  double to_double() const { return mpfr_get_d(raw(), kRound); }
  float to_float() const { return mpfr_get_flt(raw(), kRound); }

  // Compound assignments, in place with the MPFR call of the operand's kind.
  Number &operator+=(const Number &o) { mpfr_add(raw(), raw(), o.raw(), kRound); return *this; }
  Number &operator-=(const Number &o) { mpfr_sub(raw(), raw(), o.raw(), kRound); return *this; }
  Number &operator*=(const Number &o) { mpfr_mul(raw(), raw(), o.raw(), kRound); return *this; }
  Number &operator/=(const Number &o) { mpfr_div(raw(), raw(), o.raw(), kRound); return *this; }
  Number &operator^=(const Number &o) { mpfr_pow(raw(), raw(), o.raw(), kRound); return *this; }
  Number &operator+=(int32_t i) { mpfr_add_si(raw(), raw(), i, kRound); return *this; }
  Number &operator-=(int32_t i) { mpfr_sub_si(raw(), raw(), i, kRound); return *this; }
  Number &operator*=(int32_t i) { mpfr_mul_si(raw(), raw(), i, kRound); return *this; }
  Number &operator/=(int32_t i) { mpfr_div_si(raw(), raw(), i, kRound); return *this; }
  Number &operator^=(int32_t i) { mpfr_pow_si(raw(), raw(), i, kRound); return *this; }
  Number &operator+=(double d) { mpfr_add_d(raw(), raw(), d, kRound); return *this; }
  Number &operator-=(double d) { mpfr_sub_d(raw(), raw(), d, kRound); return *this; }
  Number &operator*=(double d) { mpfr_mul_d(raw(), raw(), d, kRound); return *this; }
  Number &operator/=(double d) { mpfr_div_d(raw(), raw(), d, kRound); return *this; }
  Number &operator^=(double d);  // the double's "%.16g" text as exponent
  Number &operator+=(float f) { return *this += static_cast<double>(f); }
  Number &operator-=(float f) { return *this -= static_cast<double>(f); }
  Number &operator*=(float f) { return *this *= static_cast<double>(f); }
  Number &operator/=(float f) { return *this /= static_cast<double>(f); }
  Number &operator^=(float f);  // the float's "%.7g" text as exponent
  // 64-bit integers and text go through a temporary Number.
  Number &operator+=(long i) { return *this += Number(i); }
  Number &operator-=(long i) { return *this -= Number(i); }
  Number &operator*=(long i) { return *this *= Number(i); }
  Number &operator/=(long i) { return *this /= Number(i); }
  Number &operator^=(long i) { return *this ^= Number(i); }
  Number &operator+=(long long i) { return *this += Number(i); }
  Number &operator-=(long long i) { return *this -= Number(i); }
  Number &operator*=(long long i) { return *this *= Number(i); }
  Number &operator/=(long long i) { return *this /= Number(i); }
  Number &operator^=(long long i) { return *this ^= Number(i); }
  Number &operator+=(const char *t) { return *this += Number(t); }
  Number &operator-=(const char *t) { return *this -= Number(t); }
  Number &operator*=(const char *t) { return *this *= Number(t); }
  Number &operator/=(const char *t) { return *this /= Number(t); }
  Number &operator^=(const char *t) { return *this ^= Number(t); }
  Number &operator+=(const std::string &t) { return *this += Number(t); }
  Number &operator-=(const std::string &t) { return *this -= Number(t); }
  Number &operator*=(const std::string &t) { return *this *= Number(t); }
  Number &operator/=(const std::string &t) { return *this /= Number(t); }
  Number &operator^=(const std::string &t) { return *this ^= Number(t); }

  // In-place helpers for the evaluator (same MPFR calls as the operators).
  void negate() { mpfr_neg(raw(), raw(), kRound); }
  void set_nan() { mpfr_set_nan(raw()); }
  // Both keep valid variables: a moved-from side is given one first.
  void swap(Number &o) noexcept { mpfr_swap(raw(), o.raw()); }

  bool is_nan() const { return mpfr_nan_p(raw()) != 0; }
  bool is_inf() const { return mpfr_inf_p(raw()) != 0; }
  bool is_zero() const { return mpfr_zero_p(raw()) != 0; }
  bool is_integer() const { return mpfr_integer_p(raw()) != 0; }
  int sign() const { return mpfr_sgn(raw()); }  // -1, 0 or 1; 0 for NaN

  // Reading a moved-from Number sees a shared constant 0; writing revives it as 0.
  mpfr_srcptr raw() const { return live_ ? v_ : zero(); }
  mpfr_ptr raw() {
    if (!live_) revive();
    return v_;
  }

 private:
  void init() { mpfr_init2(v_, kBits); }
  void revive();                // a fresh variable holding 0
  static mpfr_srcptr zero();    // the 666-bit constant 0 read by moved-from values

  mpfr_t v_;
  bool live_ = true;  // false once moved from
};

constexpr int32_t kNumberTrue = -1;
constexpr int32_t kNumberFalse = 0;

// Arithmetic: one MPFR call into a fresh 666-bit result. Operands of another kind
// become a temporary Number through the matching constructor.
Number operator+(const Number &a, const Number &b);
Number operator-(const Number &a, const Number &b);
Number operator*(const Number &a, const Number &b);
Number operator/(const Number &a, const Number &b);
Number operator^(const Number &a, const Number &b);  // power, mpfr_pow
Number operator-(const Number &a);

// Comparisons through mpfr_cmp: -1 for true, 0 for false. mpfr_cmp reports 0 when an
// operand is NaN, so with NaN "=", "<=" and ">=" hold and "<", ">" and "<>" do not.
int32_t operator==(const Number &a, const Number &b);
int32_t operator!=(const Number &a, const Number &b);
int32_t operator<(const Number &a, const Number &b);
int32_t operator>(const Number &a, const Number &b);
int32_t operator<=(const Number &a, const Number &b);
int32_t operator>=(const Number &a, const Number &b);

// Formats with a printf-style pattern whose last character is the conversion letter
// ("%200.10F"): "R*" goes before that letter, a "%" in front when there is none; the
// left padding is removed and one space put in front unless the text starts with "-".
// A pattern that is not a single MPFR conversion (a, A, b, e, E, f, F, g, G with
// optional flags, width and precision) gives the empty text.
std::string format_number(const Number &value, std::string_view pattern);
// The default text conversion, pattern "%204.199R*g".
std::string to_text(const Number &value);

// Mathematical functions: one MPFR call each, rounded to nearest at 666 bits.
Number abs(const Number &x);
Number sqrt(const Number &x);
Number exp(const Number &x);
Number log(const Number &x);
Number log10(const Number &x);
Number log2(const Number &x);
Number exp10(const Number &x);
Number sin(const Number &x);
Number cos(const Number &x);
Number tan(const Number &x);
Number asin(const Number &x);
Number acos(const Number &x);
Number atan(const Number &x);
Number atan2(const Number &y, const Number &x);
Number hypot(const Number &x, const Number &y);
Number sinh(const Number &x);
Number cosh(const Number &x);
Number tanh(const Number &x);
Number asinh(const Number &x);
Number acosh(const Number &x);
Number atanh(const Number &x);
Number floor(const Number &x);
Number ceil(const Number &x);
Number trunc(const Number &x);
Number frac(const Number &x);
Number factorial(unsigned long n);  // mpfr_fac_ui
Number gamma(const Number &x);
Number lngamma(const Number &x);
Number lgamma(const Number &x, int *sign);  // log |gamma(x)| and the sign of gamma(x)
Number digamma(const Number &x);
Number erf(const Number &x);
Number erfc(const Number &x);
Number beta(const Number &x, const Number &y);
Number bessel_j0(const Number &x);
Number bessel_j1(const Number &x);
Number bessel_jn(long n, const Number &x);
Number bessel_y0(const Number &x);
Number bessel_y1(const Number &x);
Number bessel_yn(long n, const Number &x);
Number eint(const Number &x);    // exponential integral Ei
Number logint(const Number &x);  // li(x) = Ei(log x), rounded once (a Ziv loop over both calls)
Number zeta(const Number &x);
Number zeta_ui(unsigned long n);
Number sqr(const Number &x);
Number cbrt(const Number &x);
Number exp2(const Number &x);
Number expm1(const Number &x);
Number log1p(const Number &x);
Number cot(const Number &x);
Number sec(const Number &x);
Number csc(const Number &x);
Number coth(const Number &x);
Number sech(const Number &x);
Number csch(const Number &x);
Number li2(const Number &x);
Number airy_ai(const Number &x);
Number const_pi();
Number const_catalan();
Number const_euler();
Number const_log2();

}  // namespace tirvelux
