// The function and constant library: every name reaching its own function, the nine
// constants, all the functions against independently computed values, the statistics,
// FACT, BINOMIAL, ZETA and the Bessel rules.
#include <gtest/gtest.h>

#include <gmp.h>

#include <climits>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "engine.h"
#include "rational.h"
#include "special.h"
#include "values.h"

namespace tirvelux {
namespace {

// Runs formulas as text through evaluate_formula and checks the numbers or error codes that come
// back, so the scanner, the function table and the numeric code are exercised together. A test
// gets its result from eval, or from code_of when the error code is what matters, and compares it
// with same (equal values), agrees (a number of digits) or EXPECT_VALUE. The expected side comes
// from identities, stored decimal texts, or GMP and MPFR at a wider precision. The fixtures share
// the engine's global table, so init_engine has to run before any name is looked up, and a test
// that changed a variable or the table would affect those after it.
class Library : public ::testing::Test {
 protected:
  // Once per suite is enough because the tests here only read the engine. The second fixture below
  // makes the same call; repeating it is harmless, since a further init_engine call leaves the
  // number of functions unchanged, which the first test checks.
  static void SetUpTestSuite() { init_engine(); }
};

// Equality of value in MPFR's sense: +0 equals -0, infinities of one sign are equal, and a NaN on
// either side gives false. An expected NaN therefore has to be checked with is_nan or
// EXPECT_VALUE, not with this.
bool same(const Number &a, const Number &b) { return mpfr_equal_p(a.raw(), b.raw()) != 0; }

// True when v lies within 10^-digits of r, relative to the size of r. For r = 3 and digits = 190
// the allowed distance is 3E-190.
bool agrees(const Number &v, const Number &r, int digits) {
  // A zero reference has no relative scale, so the tolerance becomes absolute there: 10^-digits
  // itself. Values of 666 bits carry about 200 decimal digits, so the usual 190 leaves some ten
  // digits for accumulated rounding.
  const Number tolerance = exp10(Number(-digits)) * (r.is_zero() ? Number(1) : abs(r));
  // A NaN result is refused explicitly, so the answer does not rest on how a comparison with NaN
  // comes out.
  return (abs(v - r) <= tolerance) != 0 && !v.is_nan();
}

// For formulas that must succeed. An error is recorded as a test failure, but the function still
// returns, because gtest's ASSERT macros cannot be used in a function that returns a value; the
// caller then compares whatever is left in value.
Number eval(const std::string &formula) {
  Number value;
  const int32_t code = evaluate_formula(formula, value);
  EXPECT_EQ(code, 0) << formula;
  return value;
}

// The error code of a formula that must fail.
int32_t code_of(const std::string &formula) {
  // The value is dropped on purpose. A formula that does evaluate gives 0 here, which the argument
  // count checks below use for functions that accept a list.
  Number value;
  return evaluate_formula(formula, value);
}

// The value of a formula as a failure message shows it.
std::string shown(const std::string &formula) { return format_number(eval(formula), "%.40e"); }

// A value and the formula's value, whole, in a failure message.
#define EXPECT_VALUE(formula, expected) EXPECT_PRED_FORMAT2(SameValue, eval(formula), expected)

// Every name of the library, in registration order, called where its value is unlike
// any other function's, against that value computed without the function table, and
// with the arguments it takes and with one more or one fewer: a renamed row, a name
// that reaches another row's handler or takes other arguments, and a row without its
// case here all fail.
TEST_F(Library, EveryNameReachesItsOwnFunction) {
  // Decides which wrong calls are tried on a row: one argument too many for kOne and kTwo, one too
  // few for kTwo, and two arguments that must be accepted for kList.
  enum Takes { kOne, kTwo, kList };  // one operand, two, at least one
  struct Case {
    const char *name;
    Takes takes;
    const char *arguments;
    Number expected;
  };
  // Shared operands, so that the expected values below are computed in Number arithmetic and not
  // in double.
  const Number one(1), two(2);
  // Where an identity exists, the expected value takes another route than the function under test:
  // tanh(1) is (e^2 - 1) / (e^2 + 1), and logint(2) is eint(log 2). For 2,4,4,4,5,5,7,9 the mean
  // is 5 and the squared deviations add up to 32, so stdev is sqrt(32/7) and stdevp is sqrt(32/8)
  // = 2. The order must follow library_functions(), because rows are paired by index.
  const Case cases[] = {
      {"abs", kOne, "-2.5", Number(2.5)},
      {"sgn", kOne, "-7", Number(-1)},
      {"int", kOne, "-2.5", Number(-3)},
      {"sqrt", kOne, "2", sqrt(two)},
      {"exp", kOne, "2", exp(two)},
      {"log", kOne, "3", log(Number(3))},
      {"exp10", kOne, "3", Number(1000)},
      {"log10", kOne, "7", log10(Number(7))},
      {"sin", kOne, "1", sin(one)},
      {"cos", kOne, "1", cos(one)},
      {"tan", kOne, "1", tan(one)},
      {"asin", kOne, "0.5", const_pi() / Number(6)},
      {"acos", kOne, "0.5", const_pi() / Number(3)},
      {"atan", kOne, "1", const_pi() / Number(4)},
      {"atan2", kTwo, "1,-1", const_pi() * Number(3) / Number(4)},
      {"hypot", kTwo, "3,4", Number(5)},
      {"sinh", kOne, "1", (exp(one) - exp(-one)) / two},
      {"cosh", kOne, "1", (exp(one) + exp(-one)) / two},
      {"tanh", kOne, "1", (exp(two) - one) / (exp(two) + one)},
      {"asinh", kOne, "2", log(two + sqrt(Number(5)))},
      {"acosh", kOne, "2", log(two + sqrt(Number(3)))},
      {"atanh", kOne, "0.5", log(Number(3)) / two},
      {"deg", kOne, "1", Number(180) / const_pi()},
      {"rad", kOne, "90", const_pi() / two},
      {"average", kList, "1,2,6", Number(3)},
      {"stdev", kList, "2,4,4,4,5,5,7,9", sqrt(Number(32) / Number(7))},
      {"stdevp", kList, "2,4,4,4,5,5,7,9", two},
      {"median", kList, "1,9,8", Number(8)},
      {"fact", kOne, "5", Number(120)},
      {"binomial", kTwo, "7,2", Number(21)},
      {"gamma", kOne, "5", Number(24)},
      {"lngamma", kOne, "3", log(two)},
      {"psi", kOne, "1", -const_euler()},
      {"erf", kOne, "1", erf(one)},
      {"beta", kTwo, "2,3", one / Number(12)},
      {"besselj", kTwo, "0,1", bessel_j0(one)},
      {"bessely", kTwo, "0,1", bessel_y0(one)},
      {"expint", kOne, "1", eint(one)},
      {"logint", kOne, "2", eint(log(two))},
      {"zeta", kOne, "2", const_pi() * const_pi() / Number(6)},
  };
  const LibraryFunctions library = library_functions();
  // This has to be an ASSERT: the loop below indexes cases by the library's size and would read
  // past the array if a function had been added without a case.
  ASSERT_EQ(library.size(), std::size(cases));  // one case per row
  EXPECT_EQ(init_engine(), static_cast<int32_t>(library.size()));  // a second call registers nothing twice
  EXPECT_EQ(function_count(), static_cast<int32_t>(library.size()));
  for (size_t i = 0; i < library.size(); ++i) {
    const Case &c = cases[i];
    SCOPED_TRACE(c.name);
    // Names are compared by position, so inserting a function in the middle of the library means
    // inserting its case at the same place here.
    EXPECT_EQ(library[i].name, c.name);
    EXPECT_TRUE(agrees(eval(std::string(c.name) + "(" + c.arguments + ")"), c.expected, 190));
    // Every argument is read: a number of them that the function does not take is code 1.
    const std::string call = std::string(c.name) + "(";
    EXPECT_EQ(code_of(call + ")"), kErrorUnexpectedToken);
    // The same text "1,2)" is an error for a one-operand function and a valid call for a list
    // function, so the expected code depends on the kind and not on the text.
    EXPECT_EQ(code_of(call + (c.takes == kTwo ? "1,2,3)" : "1,2)")),
              c.takes == kList ? kErrorNone : kErrorUnexpectedToken);  // one more
    if (c.takes == kTwo) {
      EXPECT_EQ(code_of(call + "1)"), kErrorUnexpectedToken);  // one fewer
    }
    // Compares each pair of expected values once, to ten digits. A new case whose value coincides
    // with an earlier one fails here and needs other arguments; without this, two swapped handlers
    // could go unnoticed.
    for (size_t j = 0; j < i; ++j)  // so that no other function could give the same value
      EXPECT_FALSE(agrees(cases[j].expected, c.expected, 10)) << cases[j].name;
  }
}

// Nine letters in twelve rows: e, pi and c repeat E, P and C. Constants are read like variables,
// by the first letter without regard to case, so "pi" reaches the slot of P.
TEST_F(Library, TheNineConstants) {
  struct Case {
    const char *formula;
    const char *value;
  };
  const Case cases[] = {
      {"E", "2.7182818284590452353602874713526624977572470936999595749669676277240766303535476"},
      {"e", "2.7182818284590452353602874713526624977572470936999595749669676277240766303535476"},
      {"P", "3.1415926535897932384626433832795028841971693993751058209749445923078164062862090"},
      {"pi", "3.1415926535897932384626433832795028841971693993751058209749445923078164062862090"},
      {"C", "299792458"},
      {"c", "299792458"},
      {"G", "6.6743E-11"},
      {"H", "6.62607015E-34"},
      {"K", "1.380649E-23"},
      {"N", "6.02214076E+23"},
      {"R", "8.31446261815324"},
      {"D", "1.0545718176461563912624280033022807447228263300204131224219234705984359127347391e-34"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.formula);
    // The longest texts have 80 significant digits and are rounded in the last one, so 78 digits
    // is about as much as they can confirm.
    EXPECT_TRUE(agrees(eval(c.formula), Number(c.value), 78));
  }
  // The decimal constants are the correctly rounded 666-bit values of their texts.
  EXPECT_TRUE(same(eval("G"), Number("6.6743E-11")));
  // Equality of the whole value shows that the constant was read from its decimal text at full
  // precision. One that had passed through a double would be right to about 16 digits and fail
  // here.
  EXPECT_TRUE(same(eval("R"), Number("8.31446261815324")));
  EXPECT_TRUE(same(eval("P"), const_pi()));
  // The conversion factor has to be the very value that one division of pi by 180 gives, with no
  // further rounding in between.
  EXPECT_TRUE(same(deg_factor, const_pi() / Number(180)));
}

struct Reference {
  const char *formula;
  const char *value;  // 80 significant digits, computed independently
};

// Runs one test for each row of kReferences, so a wrong function fails its own rows and leaves the
// others readable. The class does not derive from Library, hence its own set-up call.
class Functions : public ::testing::TestWithParam<Reference> {
 protected:
  static void SetUpTestSuite() { init_engine(); }
};

// The references have 80 digits and 75 are required, which leaves five for the rounding of the
// text. Finer errors are left to the tests that compare whole values.
TEST_P(Functions, AgreeWithReferencesTo75Digits) {
  const Reference &r = GetParam();
  SCOPED_TRACE(r.formula);
  const Number got = eval(r.formula);
  // The failure message prints 80 decimals in exponent form, the layout of the table, so the two
  // can be compared digit by digit.
  EXPECT_TRUE(agrees(got, Number(r.value), 75)) << format_number(got, "%200.80E");
}

// The tolerance is relative, which matters for the extreme rows: BESSELJ(2000,10) is about
// 2.6E-4338, and an absolute tolerance of 1E-75 would accept 0 for it. Values this small also lie
// far outside the range of double, so they have to stay as text until Number reads them.
const Reference kReferences[] = {
    {"ABS(-2.75)", "2.7500000000000000000000000000000000000000000000000000000000000000000000000000000e+0"},
    {"SQRT(2)", "1.4142135623730950488016887242096980785696718753769480731766797379907324784621070e+0"},
    {"SQRT(0.5)", "7.0710678118654752440084436210484903928483593768847403658833986899536623923105352e-1"},
    {"EXP(1)", "2.7182818284590452353602874713526624977572470936999595749669676277240766303535476e+0"},
    {"EXP(-2.5)", "8.2084998623898795169528674467159807837804121015436648845758410515224756880410971e-2"},
    {"LOG(2)", "6.9314718055994530941723212145817656807550013436025525412068000949339362196969472e-1"},
    {"LOG(10)", "2.3025850929940456840179914546843642076011014886287729760333279009675726096773525e+0"},
    {"LOG(0.3)", "-1.2039728043259359926227462177618385029536109308060235242986335673300783164587435e+0"},
    {"EXP10(0.5)", "3.1622776601683793319988935444327185337195551393252168268575048527925944386392382e+0"},
    {"EXP10(-1.25)", "5.6234132519034908039495103977648123146825104309869166408168942373588356864306285e-2"},
    {"LOG10(2)", "3.0102999566398119521373889472449302676818988146210854131042746112710818927442451e-1"},
    {"LOG10(12345)", "4.0914910942679510818489967651301739375610564137681819330722496377780375250109024e+0"},
    {"SIN(1)", "8.4147098480789650665250232163029899962256306079837106567275170999191040439123967e-1"},
    {"SIN(100)", "-5.0636564110975879365655761045978543206503272129065732344339247359435791341947670e-1"},
    {"COS(1)", "5.4030230586813971740093660744297660373231042061792222767009725538110039477447176e-1"},
    {"COS(0.5)", "8.7758256189037271611628158260382965199164519710974405299761086831595076327421395e-1"},
    {"TAN(1)", "1.5574077246549022305069748074583601730872507723815200383839466056988613971517273e+0"},
    {"TAN(-0.3)", "-3.0933624960962323303530367969829466725781590680046134075142272636569160652177623e-1"},
    {"ASIN(0.5)", "5.2359877559829887307710723054658381403286156656251763682915743205130273438103483e-1"},
    {"ASIN(0.9)", "1.1197695149986341866866770558453996158951621864033028823756818639144375371065333e+0"},
    {"ACOS(0.3)", "1.2661036727794991112593187304122222751440246679807765230944943474074352106310713e+0"},
    {"ACOS(-0.7)", "2.3461938234056496829716750443547385556543734383287149040851922598866284150238157e+0"},
    {"ATAN(1)", "7.8539816339744830961566084581987572104929234984377645524373614807695410157155225e-1"},
    {"ATAN(7)", "1.4288992721907326964184700745371983590908029409590888381093422667904665763831733e+0"},
    {"ATAN2(-1,-2)", "-2.6779450445889871222483871518182884821686323450889855571640115035876185421204673e+0"},
    {"ATAN2(3,4)", "6.4350110879328438680280922871732263804151059111531238286560611871351247481162109e-1"},
    {"HYPOT(1,1)", "1.4142135623730950488016887242096980785696718753769480731766797379907324784621070e+0"},
    {"HYPOT(2.5,1.5)", "2.9154759474226502354370764387727915382606991674429859772250033724339050309983563e+0"},
    {"SINH(1)", "1.1752011936438014568823818505956008151557179813340958702295654130133075673043239e+0"},
    {"SINH(-0.75)", "-8.2231673193582998070366163444691384858214400278296336969173754333489179386546594e-1"},
    {"COSH(2)", "3.7621956910836314595622134777737461082939735582307116027776433475883235850902727e+0"},
    {"TANH(0.5)", "4.6211715726000975850231848364367254873028928033011303855273181583808090614040928e-1"},
    {"ASINH(1)", "8.8137358701954302523260932497979230902816032826163541075329560865337718422202609e-1"},
    {"ASINH(-3)", "-1.8184464592320668234836989635607089937862539427681216174517441672330541078661758e+0"},
    {"ACOSH(2)", "1.3169578969248167086250463473079684440269819714675164797684722569204601854164440e+0"},
    {"ATANH(0.5)", "5.4930614433405484569762261846126285232374527891137472586734716681874714660930448e-1"},
    {"DEG(1)", "5.7295779513082320876798154814105170332405472466564321549160243861202847148321553e+1"},
    {"RAD(1)", "1.7453292519943295769236907684886127134428718885417254560971914401710091146034494e-2"},
    {"RAD(45)", "7.8539816339744830961566084581987572104929234984377645524373614807695410157155225e-1"},
    {"GAMMA(0.5)", "1.7724538509055160272981674833411451827975494561223871282138077898529112845910322e+0"},
    {"GAMMA(1/3)", "2.6789385347077476336556929409746776441286893779573011009504283275904176101677438e+0"},
    {"GAMMA(7.25)", "1.1553810139199896872027037679705565787743008342454334603059750798342587042493376e+3"},
    {"GAMMA(-1.5)", "2.3632718012073547030642233111215269103967326081631828376184103864705483794547096e+0"},
    {"LNGAMMA(0.5)", "5.7236494292470008707171367567652935582364740645765578575681153573606888494241304e-1"},
    {"LNGAMMA(100)", "3.5913420536957539877604401046028690961262171808562972877561279307484079922862431e+2"},
    {"LNGAMMA(2.5)", "2.8468287047291915963249466968270192432013769555989472925014585038677593422163258e-1"},
    {"PSI(1)", "-5.7721566490153286060651209008240243104215933593992359880576723488486772677766467e-1"},
    {"PSI(0.5)", "-1.9635100260214234794409763329987555671931596046604341070471272538716549707170541e+0"},
    {"PSI(10)", "2.2517525890667211076474561638858515372118089180283303694482010190833862414763036e+0"},
    {"PSI(3.7)", "1.1671535393615113858738639661450468811737487878768991645596507407802378955018540e+0"},
    {"ERF(0.5)", "5.2049987781304653768274665389196452873645157575796370005880572564719352171685357e-1"},
    {"ERF(1)", "8.4270079294971486934122063508260925929606699796630290845993789783471725409601084e-1"},
    {"ERF(2.5)", "9.9959304798255504106043578426002508727965132259628657986087922123090299397015033e-1"},
    {"ERF(-0.1)", "-1.1246291601828489220327507174396838322169629915970254753449414481759924402553136e-1"},
    {"BETA(2,3)", "8.3333333333333333333333333333333333333333333333333333333333333333333333333333333e-2"},
    {"BETA(0.5,0.5)", "3.1415926535897932384626433832795028841971693993751058209749445923078164062862090e+0"},
    {"BETA(2.5,1.5)", "1.9634954084936207740391521145496893026232308746094411381093403701923852539288806e-1"},
    {"BESSELJ(0,1)", "7.6519768655796655144971752610266322090927428975532524186154754911927891221527244e-1"},
    {"BESSELJ(1,2.5)", "4.9709410246427403801081627626442224252123496951900681887987242891872417576705475e-1"},
    {"BESSELJ(2,1)", "1.1490348493190048046964688133516660534547031423020526041196879444099753274075866e-1"},
    {"BESSELJ(5,10)", "-2.3406152818679364044369494164577778646351959251861870638627654047414256155635204e-1"},
    {"BESSELJ(-3,2)", "-1.2894324947440205109879333296923983526999372528246023386443960874237920075359077e-1"},
    {"BESSELJ(30,20)", "1.2401536360354327865375465111741242677082782137064194538579152031097198310623270e-4"},
    {"BESSELY(0,1)", "8.8256964215676957982926766023515162827817523090675546711043847611999789323513371e-2"},
    {"BESSELY(1,2.5)", "1.4591813796678579887875994053587757127608019654670099984510336876847982786986827e-1"},
    {"BESSELY(2,1)", "-1.6506826068162543910772267661194448039276303045235647623987103398675685724006338e+0"},
    {"BESSELY(5,10)", "1.3540304768936230319702901476224170908840576674641953849598318407303157598373522e-1"},
    {"BESSELY(30,20)", "-1.1497814626308341439597216056297386931238869553508183474292244591976414842521263e+2"},
    {"EXPINT(1)", "1.8951178163559367554665209343316342690170605817327075916462284318825138345338042e+0"},
    {"EXPINT(2.5)", "7.0737658945786007119235519624510125469963201056903758462361716452197386385600983e+0"},
    {"EXPINT(-1)", "-2.1938393439552027367716377546012164903104729340690820757797861307356869855914154e-1"},
    {"EXPINT(20)", "2.5615652664056588820481120804098071829382698357740342606374123406098429552160554e+7"},
    {"LOGINT(2)", "1.0451637801174927848445888891946131365226155781512015758329091440750132052103595e+0"},
    {"LOGINT(10)", "6.1655995047872979375229817526695227491306028063765815789323384902055899347601802e+0"},
    {"LOGINT(0.5)", "-3.7867104306108797672720718463656098055123404097821399694442094173455475672667469e-1"},
    {"LOGINT(1000)", "1.7760965799015222668764062394869931797855770256454808106812845118527513625735426e+2"},
    {"ZETA(2)", "1.6449340668482264364724151666460251892189499012067984377355582293700074704032009e+0"},
    {"ZETA(3)", "1.2020569031595942853997381615114499907649862923404988817922715553418382057863131e+0"},
    {"ZETA(4)", "1.0823232337111381915160036965411679027747509519187269076829762154441206161869688e+0"},
    {"ZETA(2.5)", "1.3414872572509171797567696933486121366230376295059865112537967283409189238131854e+0"},
    {"ZETA(0.5)", "-1.4603545088095868128894991525152980124672293310125814905428860878255305294745006e+0"},
    {"ZETA(-1.5)", "-2.5485201889833035949542986910704745469024984600972996834645498349249377188339279e-2"},
    {"ZETA(-1)", "-8.3333333333333333333333333333333333333333333333333333333333333333333333333333333e-2"},
    {"ZETA(0)", "-5.0000000000000000000000000000000000000000000000000000000000000000000000000000000e-1"},
    {"ZETA(1.5)", "2.6123753486854883433485675679240716305708006524000634075733282488149277676882729e+0"},
    {"LNGAMMA(10^100)", "2.2925850929940456840179914546843642076011014886287729760333279009675726096773525e+102"},
    {"LNGAMMA(-1.5)", "8.6004701537648101451093268167035678732715711735541684226347722108536183566319350e-1"},
    {"GAMMA(-2.5)", "-9.4530872048294188122568932444861076415869304326527313504736415458821935178188383e-1"},
    {"BESSELJ(1000,1000)", "4.4730672947964040880597580568215654573247699099480507799078951633774169036887295e-2"},
    {"BESSELJ(200,50)", "2.1383690042391173680596809820255843417265049389027440024421794567226440486865807e-97"},
    {"BESSELJ(2000,10)", "2.5937740323957566886751246714367108438997407227504180764357365438349431799240516e-4338"},
    {"BESSELJ(150,300)", "7.8824451643922291756826537667563850743014255269131914435587304965397484578969626e-3"},
    {"BESSELY(1000,1000)", "-7.7476001520720743676819570878269769146989983620140967894033044255261871626219431e-2"},
    {"BESSELY(200,50)", "-7.6869182252789710517435739288496103830521880592981836094443132476234972805009002e+93"},
    {"BESSELY(2000,10)", "-6.1361140399527303773368487352555871905650376110249686903924910675121699778745843e+4333"},
    {"BESSELY(150,300)", "4.8869229306203292363476652617308177162059256871705323487875648704362494478253944e-2"},
    {"STDEV(2,4,4,4,5,5,7,9)", "2.1380899352993950774764278470380281724320113187307011121735688384685915178896794e+0"},
};

// gtest numbers the instances from 0 in table order, so the index in a failing test's name is the
// row's position in kReferences.
INSTANTIATE_TEST_SUITE_P(Table, Functions, ::testing::ValuesIn(kReferences));

// The expected side is a Number, so a row can state an integer, an infinity or a NaN directly.
struct ValueCase {
  const char *formula;
  Number value;
};

// The trace names the formula, because a failure is otherwise reported at the one line inside this
// helper whichever row caused it.
void expect_values(std::initializer_list<ValueCase> cases) {
  for (const ValueCase &c : cases) {
    SCOPED_TRACE(c.formula);
    EXPECT_VALUE(c.formula, c.value);
  }
}

// Pins down results at poles, at NaN and outside the domain. LNGAMMA is NaN where gamma is
// negative: gamma(-2.5) is about -0.945, while gamma(-1.5) is about 2.36 and has the ordinary
// logarithm 0.86 listed in the references. EXP(1000000000) is near 2^1442695041, past the top of
// the exponent range near 2^1073741823, and so becomes infinity.
TEST_F(Library, EdgeCasesOfTheFunctionRules) {
  expect_values({
      {"SGN(-3)", -1},          {"SGN(0)", 0},                 {"SGN(2)", 1},
      {"SGN(0/0)", 0},          {"INT(-2.5)", -3},             {"INT(2.5)", 2},
      {"ATAN2(1,0)", const_pi() / Number(2)},                  {"HYPOT(3,4)", 5},
      {"ACOS(2)", nan_value()}, {"SQRT(-1)", nan_value()},     {"LOG(0)", infinity(-1)},
      {"GAMMA(0)", infinity(1)}, {"ZETA(1)", infinity(1)},     {"LNGAMMA(-2.5)", nan_value()},
      {"EXP(1000000000)", infinity(1)},
  });
  // Pi is itself rounded, so converting it need not give exactly 180; that is why both conversions
  // are compared to 190 digits and not for equality.
  EXPECT_TRUE(agrees(eval("DEG(P)"), Number(180), 190));
  EXPECT_TRUE(agrees(eval("RAD(180)"), const_pi(), 190));
  // Every argument is read: a call with a number of them its function does not take
  // is code 1; an unknown name is code 4.
  for (const char *f : {"ATAN2(1)", "HYPOT(3)", "SIN()", "AVERAGE()", "MEDIAN()", "SIN(1,2)"}) {
    SCOPED_TRACE(f);
    EXPECT_EQ(code_of(f), kErrorUnexpectedToken);
  }
  EXPECT_EQ(code_of("LOG2(8)"), kErrorUndefinedFunction);
}

TEST_F(Library, Statistics) {
  // MEDIAN sorts its arguments and, for an even count, takes the mean of the middle two: 4,1,3,2
  // becomes 1,2,3,4 and gives 2.5. STDEV divides by n - 1 and STDEVP by n, which is why a single
  // argument gives NaN for the first and 0 for the second.
  expect_values({
      {"AVERAGE(1,2,3,4)", Number(2.5)},
      {"AVERAGE(5)", 5},
      {"STDEVP(2,4,4,4,5,5,7,9)", 2},
      {"STDEV(2,4,4,4,5,5,7,9)", sqrt(Number(32) / Number(7))},
      {"STDEV(5)", nan_value()},  // 0 / 0
      {"STDEVP(5)", 0},
      {"STDEV(1,1,1)", 0},
      {"MEDIAN(3,1,2)", 2},
      {"MEDIAN(4,1,3,2)", Number(2.5)},
      {"MEDIAN(7)", 7},
      {"MEDIAN(0/0,1,2)", nan_value()},  // a NaN anywhere gives NaN, also where the sort
      {"MEDIAN(2,0/0,1)", nan_value()},  // would leave it out of the middle
      {"MEDIAN(-1,5,-3,2,2)", 2},
  });
}

// The comma goes in front of each value except the first, recognised by the string still being
// empty; an empty vector gives an empty string.
std::string argument_list(const std::vector<long> &values) {
  std::string s;
  for (long v : values) s += (s.empty() ? "" : ",") + std::to_string(v);
  return s;
}

TEST_F(Library, StatisticsOfManyArguments) {
  // 1..n in a scrambled order: mean (n+1)/2, population variance (n^2-1)/12, median (n+1)/2.
  for (long n : {999L, 1000L, 1001L, 20001L}) {
    SCOPED_TRACE(n);
    std::vector<long> v;
    // A permutation of 1..n, because 7919 is prime and divides none of the four sizes. For n =
    // 1000 it starts 1, 920, 839. A size that is a multiple of 7919 would repeat values and break
    // the closed forms used below.
    for (long i = 0; i < n; ++i) v.push_back((i * 7919) % n + 1);
    const std::string args = argument_list(v);
    // (n + 1) / 2 is a whole number or ends in .5, so it is exact in binary and the mean and
    // median can be held to equality. For n = 1000 it is 500.5.
    const Number half_n1 = Number(static_cast<int32_t>(n + 1)) / Number(2);
    EXPECT_TRUE(same(eval("AVERAGE(" + args + ")"), half_n1));
    EXPECT_TRUE(same(eval("MEDIAN(" + args + ")"), half_n1));
    const Number variance = (Number(static_cast<int32_t>(n)) * Number(static_cast<int32_t>(n)) - Number(1)) / Number(12);
    // The square root is irrational in general and the reference is itself rounded in several
    // steps, so the deviations are compared to 190 digits.
    EXPECT_TRUE(agrees(eval("STDEVP(" + args + ")"), sqrt(variance), 190));
    // Turns the division by n into one by n - 1. For n = 1000 the variance goes from 83333.25 to
    // 1000 * 1001 / 12, about 83416.67.
    const Number sample = variance * Number(static_cast<int32_t>(n)) / Number(static_cast<int32_t>(n - 1));
    EXPECT_TRUE(agrees(eval("STDEV(" + args + ")"), sqrt(sample), 190));
  }
  // The NaN comes first, followed by 2000 ordinary values, so it is far from the middle of the
  // list and has to be noticed separately from the selection of the median.
  std::string with_nan = "MEDIAN(0/0";
  for (int i = 0; i < 2000; ++i) with_nan += "," + std::to_string(i);
  EXPECT_TRUE(eval(with_nan + ")").is_nan());
  // One call with 100000 arguments: a wide argument list is not nesting, so it must not meet the
  // depth limit.
  std::string many = "AVERAGE(1";
  for (int i = 0; i < 99999; ++i) many += ",1";
  EXPECT_TRUE(same(eval(many + ")"), Number(1)));
}

// The argument is rounded to the nearest integer, ties to even: 2.5 becomes 2, 3.5 becomes 4 and
// gives 24, -0.4 becomes 0 and gives 1, -0.6 becomes -1 and gives NaN. Arguments beyond 32 bits
// keep their sign, so 2^40 gives infinity and -2^40 NaN; the rule of the integer operators, which
// maps both to -2^31, would make the first one wrong.
TEST_F(Library, FactorialRoundsItsArgumentAndRefusesNegatives) {
  expect_values({
      {"FACT(5)", 120},         {"FACT(0)", 1},            {"FACT(2.5)", 2},      {"FACT(3.5)", 24},
      {"FACT(-1)", nan_value()}, {"FACT(-0.6)", nan_value()}, {"FACT(-0.4)", 1},
      {"FACT(20)", Number("2432902008176640000")},         {"FACT(1000000000)", infinity(1)},
      {"FACT(2^40)", infinity(1)}, {"FACT(-2^40)", nan_value()},
  });
  // 170! needs about 1020 bits, and 854 of them remain after its factors of two are taken out. It
  // therefore has to be rounded to 666 bits, and equality with the full decimal text shows that
  // the rounding is correct.
  EXPECT_TRUE(same(eval("FACT(170)"),
                   Number("7257415615307998967396728211129263114716991681296451376543577798900561843401706157852350749242617459511490991237838520776666022565442753025328900773207510902400430280058295603966612599658257104398558294257568966313439612262571094946806711205568880457193340212661452800000000000000000000000000000000000000000")));
}

TEST_F(Library, FactorialThroughGammaIsTheSameCorrectlyRoundedValue) {
  // Takes the bound itself and both its neighbours, then larger values, and holds each to the same
  // factorial(), so no step may appear in the results where the bound is crossed.
  for (int32_t n : {kFactorialGammaFrom - 1, kFactorialGammaFrom, kFactorialGammaFrom + 1, 12345, 100000}) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(same(eval("FACT(" + std::to_string(n) + ")"), factorial(static_cast<unsigned long>(n))));
  }
  // log10(30000000!) computed independently.
  EXPECT_TRUE(agrees(log10(eval("FACT(30000000)")),
                     Number("2.1128480732214288103457927380253899318172585968677890390441258333288703614351652e+8"), 75));
}

// Both operands are floored, so 7.9 and 2.9 mean C(7, 2) = 21. For a negative n the value is
// (-1)^k C(k - n - 1, k), which needs care at n = -2^31, whose negation does not fit in 32 bits:
// with k = 2 the result is 2^30 * (2^31 + 1) = 2305843010287435776.
TEST_F(Library, BinomialIsExactThenRoundedOnce) {
  struct Case {
    const char *formula;
    const char *value;  // exact, or the leading digits of the exact value
  };
  const Case cases[] = {
      {"BINOMIAL(5,2)", "10"},
      {"BINOMIAL(10,3)", "120"},
      {"BINOMIAL(5,0)", "1"},
      {"BINOMIAL(5,5)", "1"},
      {"BINOMIAL(5,1)", "5"},
      {"BINOMIAL(5,4)", "5"},
      {"BINOMIAL(5,-1)", "0"},
      {"BINOMIAL(7.9,2.9)", "21"},
      {"BINOMIAL(3,5)", "0"},  // k > n
      {"BINOMIAL(0,0)", "1"},
      {"BINOMIAL(50,25)", "126410606437752"},
      {"BINOMIAL(60,30)", "118264581564861424"},
      {"BINOMIAL(100,50)", "100891344545564193334812497256"},
      {"BINOMIAL(-5,3)", "-35"},  // (-1)^3 C(7, 3)
      {"BINOMIAL(-5,0)", "1"},
      {"BINOMIAL(-1,7)", "-1"},
      {"BINOMIAL(-1,8)", "1"},
      {"BINOMIAL(-2.5,2)", "6"},  // floor(-2.5) = -3: C(4, 2)
      {"BINOMIAL(-2^31,1)", "-2147483648"},
      {"BINOMIAL(-2^31,2)", "2305843010287435776"},
      {"BINOMIAL(2^31-1,1)", "2147483647"},
      {"BINOMIAL(2^31-1,2^31-2)", "2147483647"},
      {"BINOMIAL(1000,500)",
       "270288240945436569515614693625975275496152008446548287007392875106625428705522193898612483924502370165362606085021546104802209750050679917549894219699518475423665484263751733356162464079737887344364574161119497e90"},
      {"BINOMIAL(1000000,500000)",
       "789957877227697084177023790317911268498339598305112937576106979138184264246943375362527209953384121839976959613309880881303844529398536536506207079533031684224508038249295310735887894639470239511794744769368665e300817"},
      {"BINOMIAL(2000000000,50000)",
       "505423017331242062899893282668825843044948990677330238212431207104793049407055427898513785741150174591232485405300006967514343479164606987527003676730823504327442293165397993565998743358846438689165225014212007e251605"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.formula);
    // The texts cut short still carry more digits than the roughly 200 that 666 bits can hold, so
    // reading them gives the rounded value of the exact coefficient and equality can be required.
    EXPECT_TRUE(same(eval(c.formula), Number(c.value))) << format_number(eval(c.formula), "%200.60E");
  }
  EXPECT_VALUE("BINOMIAL(2^31-1,2^30)", infinity(1));  // beyond MPFR's exponent range
  // The sign survives the overflow: k = 2^31 - 1 is odd, so the result is minus infinity.
  EXPECT_VALUE("BINOMIAL(-2^31,2^31-1)", infinity(-1));
  EXPECT_VALUE("BINOMIAL(0/0,0/0)", nan_value());
}

// Whole positive arguments must give exactly what zeta_ui gives, and the two closed forms, pi^2 /
// 6 and -1/12, check the values independently of either function.
TEST_F(Library, ZetaUsesTheIntegerFormForPositiveIntegers) {
  EXPECT_TRUE(same(eval("ZETA(2)"), zeta_ui(2)));
  EXPECT_TRUE(same(eval("ZETA(3.0)"), zeta_ui(3)));
  // The first term after 1 is 2^-(2^40), far below the last of 666 bits, so the result is exactly
  // 1. It also tries an integer argument that does not fit in 32 bits.
  EXPECT_TRUE(same(eval("ZETA(2^40)"), Number(1)));
  EXPECT_TRUE(same(eval("ZETA(-1)"), zeta(Number(-1))));
  EXPECT_TRUE(agrees(eval("ZETA(2)"), const_pi() * const_pi() / Number(6), 190));
  EXPECT_TRUE(agrees(eval("ZETA(-1)"), Number(-1) / Number(12), 190));
  EXPECT_TRUE(eval("ZETA(0/0)").is_nan());
}

// The order is floored to an integer before the function is chosen, and orders 0 and 1 must match
// the dedicated j0, j1, y0 and y1 values.
TEST_F(Library, BesselOrderRules) {
  EXPECT_TRUE(same(eval("BESSELJ(2.7,1)"), eval("BESSELJ(2,1)")));
  EXPECT_TRUE(same(eval("BESSELJ(0,3)"), bessel_j0(Number(3))));
  EXPECT_TRUE(same(eval("BESSELJ(1,3)"), bessel_j1(Number(3))));
  EXPECT_TRUE(same(eval("BESSELY(0,3)"), bessel_y0(Number(3))));
  EXPECT_TRUE(same(eval("BESSELY(1,3)"), bessel_y1(Number(3))));
  EXPECT_TRUE(same(eval("BESSELJ(0.5,3)"), bessel_j0(Number(3))));  // floor(0.5) = 0 through jn
  // Flooring and truncation part for negative orders: -1.5 becomes -2, where truncation would give
  // -1 and a different value.
  EXPECT_TRUE(same(eval("BESSELJ(-1.5,3)"), bessel_jn(-2, Number(3))));
  EXPECT_TRUE(same(eval("BESSELJ(-3,-2)"), bessel_jn(-3, Number(-2))));
  EXPECT_TRUE(same(eval("BESSELY(-3,2)"), bessel_yn(-3, Number(2))));
  // Y is not real for a negative argument, hence NaN, and falls to minus infinity at 0, while J of
  // order 3 is 0 there.
  EXPECT_TRUE(eval("BESSELY(3,-1)").is_nan());
  EXPECT_VALUE("BESSELY(3,0)", infinity(-1));
  EXPECT_VALUE("BESSELJ(3,0)", Number(0));
}

}  // namespace
}  // namespace tirvelux

namespace tirvelux {
namespace {

// Periodic arguments from 2^1048576 on would hold the window for a quarter of a second
// and more in the argument reduction: they give NaN; just below, MPFR's value.
TEST_F(Library, HugePeriodicArgumentsGiveNaNInsteadOfFreezing) {
  // The bound is inclusive and applies to the magnitude: 2^1048576 is already refused, with either
  // sign. 10^400000 is about 2^1328771, so it is beyond as well.
  const char *const beyond[] = {"sin(2^1048576)", "cos(-2^1048576)", "tan(10^400000)",
                                "besselj(1,2^1048576)", "bessely(3,10^1000000)"};
  for (const char *f : beyond) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(eval(f).is_nan());
  }
  // Below the bound, against MPFR's functions at 1000 bits rounded to 666.
  const struct {
    const char *formula;
    // Has the signature shared by MPFR's one-argument functions, so the elementary and the Bessel
    // functions can sit in one table.
    int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
    const char *argument;
  } within[] = {{"sin(2^262144)", mpfr_sin, "2^262144"},
                {"cos(-2^1048575*1.5)", mpfr_cos, "-2^1048575*1.5"},
                {"tan(2^1048575)", mpfr_tan, "2^1048575"},
                {"sin(-2^700000-1)", mpfr_sin, "-2^700000-1"},
                {"besselj(0,2^1048575)", mpfr_j0, "2^1048575"},
                {"bessely(1,2^900000)", mpfr_y1, "2^900000"}};
  for (const auto &c : within) {
    SCOPED_TRACE(c.formula);
    mpfr_t wide;
    // 334 bits more than the result, so that rounding a second time, to 666 bits, changes the
    // value only in a case close to an exact tie.
    mpfr_init2(wide, 1000);
    // The argument goes through the engine first, so MPFR sees the same rounded operand as the
    // function under test. In -2^700000-1 the final 1 is lost to rounding on both sides. The
    // temporary Number lives until the call returns, so its raw pointer stays valid.
    c.f(wide, eval(c.argument).raw(), MPFR_RNDN);
    Number expected;
    mpfr_set(expected.raw(), wide, MPFR_RNDN);
    mpfr_clear(wide);
    EXPECT_TRUE(same(eval(c.formula), expected)) << shown(c.formula);
  }
  // The tolerance is half a unit in the last of the 26 decimals given: an outside check that does
  // not go through the MPFR call above.
  EXPECT_LE(abs(eval("sin(2^262144)") - Number("0.78099333994823594781814908")), Number("5E-27"));
  EXPECT_FALSE(eval("besselj(5,2^1048575)").is_nan());
  // The reference value of a large but ordinary argument is untouched.
  EXPECT_LE(abs(eval("sin(10^100)") - Number("-0.37237612366127668826")), Number("5E-21"));
}

// sqrt(sum (x - mean)^2 / divisor) from the exact rationals of the arguments, rounded once
// more than 1000 bits below the 666-bit result.
Number exact_deviation(const std::vector<Number> &x, long divisor) {
  // mean and squares are accumulated from their default value, so a fresh Rational has to be zero.
  // Each argument must be finite, x must not be empty and divisor must not be 0, since a rational
  // can hold neither an infinity nor a division by zero. For 2,4,4,4,5,5,7,9 the sum is 40, the
  // mean 5 and the squares 32; divisor 7 leaves 32/7.
  Rational mean, d, squares, q;
  for (const Number &v : x) {
    Rational r(v);
    mpq_add(mean.get(), mean.get(), r.get());
  }
  mpq_set_si(q.get(), static_cast<long>(x.size()), 1);
  mpq_div(mean.get(), mean.get(), q.get());
  // A second pass is needed because the deviations depend on the finished mean. Nothing is rounded
  // up to here, so nearly equal arguments lose nothing when they cancel.
  for (const Number &v : x) {
    Rational r(v);
    mpq_sub(d.get(), r.get(), mean.get());
    mpq_mul(d.get(), d.get(), d.get());
    mpq_add(squares.get(), squares.get(), d.get());
  }
  mpq_set_si(q.get(), divisor, 1);
  mpq_div(squares.get(), squares.get(), q.get());
  mpfr_t wide;
  mpfr_init2(wide, 2000);
  mpfr_set_q(wide, squares.get(), MPFR_RNDN);
  Number r;
  // Reads 2000 bits and rounds straight into the 666 bits of r.
  mpfr_sqrt(r.raw(), wide, MPFR_RNDN);
  mpfr_clear(wide);
  return r;
}

// STDEV and STDEVP against the exact deviation of the very arguments they were given.
TEST_F(Library, StandardDeviationsAreExactForTheirArguments) {
  // The lists with large offsets are aimed at cancellation. Values near 10^101 are held exactly,
  // but their squares, near 10^202, need about 671 bits and no longer fit in 666, so a formula
  // based on the sum of squares would lose the differences of 1. Near 10^99 the squares still fit.
  const std::vector<std::vector<std::string>> lists = {
      {"sqrt(2)", "sqrt(2)", "sqrt(2)"},
      {"e", "e", "e", "e", "e", "e", "e"},
      {"1/3", "1/3", "1/3"},
      {"10^101+1", "10^101+2", "10^101+3"},
      {"10^99+1", "10^99+2", "10^99+3"},
      {"10^190", "10^190", "10^190+1"},
      {"1/7", "2/7", "3/7", "-5/7", "1E-50"},
      {"2", "4", "4", "4", "5", "5", "7", "9"},
      {"-10^(-150)", "10^(-150)"},
      {"10^150", "-10^150", "1", "1/3"},
  };
  for (const auto &list : lists) {
    std::string args, shown_args;
    std::vector<Number> values;
    for (const std::string &a : list) {
      args += (args.empty() ? "" : ",") + a;
      // The reference is built from the evaluated arguments: "1/3" stands for its rounded value,
      // as it does inside the call, and not for the exact fraction.
      values.push_back(eval(a));
    }
    SCOPED_TRACE(args);
    const long n = static_cast<long>(values.size());
    const Number sample = eval("STDEV(" + args + ")");
    const Number population = eval("STDEVP(" + args + ")");
    EXPECT_TRUE(same(sample, exact_deviation(values, n - 1))) << format_number(sample, "%200.30E");
    EXPECT_TRUE(same(population, exact_deviation(values, n))) << format_number(population, "%200.30E");
  }
  // Identical arguments: exactly 0, whatever their value.
  for (const char *v : {"sqrt(2)", "e", "1/3", "-pi*10^300", "10^(-300)/7"}) {
    SCOPED_TRACE(v);
    const std::string s = v;
    EXPECT_VALUE("STDEV(" + s + "," + s + "," + s + ")", Number(0));
    EXPECT_VALUE("STDEVP(" + s + "," + s + "," + s + "," + s + ")", Number(0));
  }
  // The deviations are -1, 0 and 1, so the value is sqrt(2 / 2) = 1.
  EXPECT_VALUE("STDEV(10^101+1,10^101+2,10^101+3)", Number(1));
  // Kept out of the lists above because an infinity has no exact rational.
  EXPECT_VALUE("STDEV(1/0,1)", nan_value());
}

// Scaling every argument by a power of two scales both deviations by it exactly, up to the
// ends of MPFR's exponent range, where the squares of the arguments are out of range.
TEST_F(Library, StandardDeviationsScaleExactlyToTheEndsOfTheExponentRange) {
  const std::vector<std::string> lists[] = {{"1", "2", "4"}, {"1/3", "-sqrt(2)", "pi", "7"},
                                            {"1E-60", "1"}, {"-1", "1"}};
  // The negative end stops at -1073741000 because the list with 1E-60 needs about 200 binary
  // exponents more, and the scaled value must still be representable.
  for (const char *power : {"2^1000000000", "2^1073741800", "2^(0-1000000000)", "2^(0-1073741000)"}) {
    for (const auto &list : lists) {
      std::string args, scaled_args;
      for (const std::string &a : list) {
        args += (args.empty() ? "" : ",") + a;
        // Each text is evaluated and rounded first and then multiplied by a power of two, which is
        // exact within the range. The scaled arguments are thus exact multiples of the plain ones.
        scaled_args += (scaled_args.empty() ? "" : ",") + std::string("(") + a + ")*" + power;
      }
      SCOPED_TRACE(scaled_args);
      const Number factor = eval(power);
      // mpfr_get_exp is meaningful just for a nonzero finite number, so a power that overflowed or
      // vanished has to stop the test here.
      ASSERT_TRUE(mpfr_regular_p(factor.raw()));
      for (const char *fn : {"STDEV(", "STDEVP("}) {
        Number expected = eval(fn + args + ")");
        // MPFR keeps the significand in [1/2, 1), so 2^k has the exponent k + 1: 2^1000000000
        // reports 1000000001, and subtracting 1 gives back the shift. Shifting the exponent scales
        // the expected value without rounding.
        mpfr_mul_2si(expected.raw(), expected.raw(), mpfr_get_exp(factor.raw()) - 1, MPFR_RNDN);
        EXPECT_TRUE(same(eval(fn + scaled_args + ")"), expected)) << shown(fn + scaled_args + ")");
      }
    }
  }
  EXPECT_VALUE("STDEVP(2^1073741822,2^1073741822)", Number(0));  // their sum is out of range
  // For a and 3a the mean is 2a and both deviations are a, so the result is a. Its square,
  // 10^-400000000 or about 2^-1328771238, lies below the smallest positive value.
  EXPECT_TRUE(agrees(eval("STDEVP(10^(0-200000000),3*10^(0-200000000))"), eval("10^(0-200000000)"), 190));
}

// A mean of representable values is representable, also where their sum is not.
TEST_F(Library, MeansOfValuesNearTheTopOfTheRangeDoNotOverflow) {
  const Number big = eval("2^1073741822");  // the largest power of two there is
  // If this power had overflowed, the cases below would compare infinity with infinity and pass
  // without showing anything.
  ASSERT_TRUE(mpfr_regular_p(big.raw()));
  Number three_quarters = big;
  // 0.75 is exact in binary, so the product is exact too.
  mpfr_mul_d(three_quarters.raw(), big.raw(), 0.75, MPFR_RNDN);
  struct Case {
    const char *formula;
    Number expected;
  };
  // With b the largest power, the mean of b, b, b/2 and b/2 is 3b/4, although the sum 3b is out of
  // range. The median of 1, b, b/2 and b averages the middle two, b/2 and b, again to 3b/4. A true
  // infinity among the arguments must still come out as infinity.
  const Case cases[] = {
      {"AVERAGE(2^1073741822,2^1073741822)", big},
      {"AVERAGE(2^1073741822,2^1073741822,2^1073741821,2^1073741821)", three_quarters},
      {"MEDIAN(2^1073741822,2^1073741822)", big},
      {"MEDIAN(1,2^1073741822,2^1073741821,2^1073741822)", three_quarters},
      {"AVERAGE(1,2,4)", eval("7/3")},  // in range: the plain sum, unchanged
      {"AVERAGE(2^1073741822,2^1073741822,1/0)", eval("1/0")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.formula);
    EXPECT_TRUE(same(eval(c.formula), c.expected)) << shown(c.formula);
  }
}

// BETA(n, y) for a whole n is (n - 1)! / (y (y + 1) ... (y + n - 1)): an exact product
// and one division give the correctly rounded reference.
Number beta_whole(unsigned long n, const char *y) {
  // Needs n of at least 1, since n - 1 is unsigned. For n = 2 the result is 1 / (y (y + 1)).
  mpfr_t top, bottom, term;
  // The argument list is variadic and ends at a null pointer; the cast makes sure that a pointer
  // is passed.
  mpfr_inits2(20000, top, bottom, term, static_cast<mpfr_ptr>(nullptr));
  mpfr_fac_ui(top, n - 1, MPFR_RNDN);
  mpfr_set_ui(bottom, 1, MPFR_RNDN);
  for (unsigned long i = 0; i < n; ++i) {
    mpfr_set_str(term, y, 10, MPFR_RNDN);  // whole y: exact
    mpfr_add_ui(term, term, i, MPFR_RNDN);
    mpfr_mul(bottom, bottom, term, MPFR_RNDN);  // exact at 20000 bits
  }
  Number r;
  // This division rounds directly to the 666 bits of r, so there is no double rounding.
  mpfr_div(r.raw(), top, bottom, MPFR_RNDN);
  mpfr_clears(top, bottom, term, static_cast<mpfr_ptr>(nullptr));
  return r;
}

// sign * exp(lgamma(x) + lgamma(y) - lgamma(x + y)) with thousands of guard bits beyond
// the size of the logarithms.
Number beta_far_wider(const char *x, const char *y) {
  mpfr_t a, b, s, la, lb, ls;
  // The logarithms nearly cancel: for y = 10^1000 they are about 2.3E+1003, while their
  // combination is below 1000. That costs about 3300 bits and leaves more than 8000.
  const mpfr_prec_t w = 12000;
  mpfr_inits2(w, a, b, s, la, lb, ls, static_cast<mpfr_ptr>(nullptr));
  Number nx = eval(x), ny = eval(y);
  int sa, sb, ss;
  // The sum is exact at this width. 1/3 and 10^1000 are the widest pair used and span about 4000
  // bits.
  mpfr_add(s, nx.raw(), ny.raw(), MPFR_RNDN);
  mpfr_lgamma(la, &sa, nx.raw(), MPFR_RNDN);
  mpfr_lgamma(lb, &sb, ny.raw(), MPFR_RNDN);
  mpfr_lgamma(ls, &ss, s, MPFR_RNDN);
  mpfr_add(la, la, lb, MPFR_RNDN);
  mpfr_sub(la, la, ls, MPFR_RNDN);
  mpfr_exp(la, la, MPFR_RNDN);
  Number r;
  mpfr_set(r.raw(), la, MPFR_RNDN);
  // mpfr_lgamma returns the logarithm of the absolute value and the sign of gamma separately, so
  // the sign of the quotient is restored from the three signs. For -0.5 and 10^30 just gamma(-0.5)
  // is negative, and the result is too.
  if (sa * sb * ss < 0) r.negate();
  mpfr_clears(a, b, s, la, lb, ls, static_cast<mpfr_ptr>(nullptr));
  return r;
}

TEST_F(Library, BetaOfHugeArgumentsIsFinite) {
  struct Whole {
    unsigned long n;
    const char *y;
  };
  // The first two rows are 2^57 and 2^57 - 1; the others reach from 10^20 to 10^60.
  const Whole whole[] = {{1, "144115188075855872"}, {1, "144115188075855871"}, {2, "1000000000000000000000"},
                         {3, "100000000000000000000"}, {5, "1000000000000000000000000000000"},
                         {1, "1" "000000000000000000000000000000000000000000000000000000000000"}};
  for (const Whole &c : whole) {
    const std::string formula = "BETA(" + std::to_string(c.n) + "," + c.y + ")";
    SCOPED_TRACE(formula);
    EXPECT_TRUE(same(eval(formula), beta_whole(c.n, c.y))) << shown(formula);
    // Beta is symmetric, so the swapped call must give the same value whichever side holds the
    // huge argument.
    const std::string swapped = std::string("BETA(") + c.y + "," + std::to_string(c.n) + ")";
    EXPECT_TRUE(same(eval(swapped), beta_whole(c.n, c.y))) << shown(swapped);
  }
  EXPECT_VALUE("BETA(1,2^57)", Number(1) / eval("2^57"));
  // The exact value is 2 / (y (y + 1) (y + 2)), which differs from 2 / y^3 by a relative 3 / y =
  // 3E-20. That is why 19 digits are asked for and not more.
  EXPECT_TRUE(agrees(eval("BETA(3,10^20)"), Number("2E-60"), 19));
  // gamma(-1/2) b^(1/2) (1 + d), |d| < a^2 / b
  EXPECT_TRUE(agrees(eval("BETA(-0.5,10^30)"), Number(-2) * sqrt(const_pi()) * exp10(Number(15)), 29));

  struct Pair {
    const char *x, *y;
  };
  // Mostly fractional arguments, for which the product formula above does not apply, with gamma of
  // either sign and with the large value on either side or on both.
  const Pair pairs[] = {{"-0.5", "10^30"}, {"0.5", "2^60+0.25"}, {"2.5", "10^300"},
                        {"10^20+0.5", "10^20-0.5"}, {"-10^18-0.5", "2^70"}, {"1/3", "10^1000"},
                        {"10^25", "3.75"}};
  for (const Pair &p : pairs) {
    const std::string formula = std::string("BETA(") + p.x + "," + p.y + ")";
    SCOPED_TRACE(formula);
    const Number got = eval(formula);
    EXPECT_TRUE(same(got, beta_far_wider(p.x, p.y))) << shown(formula);
  }
  // One argument past 2^5000, where the lgamma calls would take seconds: gamma(a) b^-a,
  // whose relative distance from B is below a^2 / b, computed with 3000 bits.
  const Pair one_huge[] = {{"2", "2^6000"}, {"3", "2^6000+1"}, {"1/3", "2^6000"},
                           {"-2.5", "2^7000+5"}, {"1000.5", "2^8000"}, {"2^20000", "7.25"},
                           {"1E-34", "1E+990"}, {"0.5", "10^299792458/3"}, {"-9.25", "10^9999"}};
  for (const Pair &p : one_huge) {
    const std::string formula = std::string("BETA(") + p.x + "," + p.y + ")";
    SCOPED_TRACE(formula);
    // The longer text is taken as the huge operand, and the second one when the lengths are equal.
    // This holds for the rows above, where "2^20000" with "7.25" is swapped; a new row has to keep
    // to it, or a and b trade places and the approximation is wrong.
    const bool swap = std::string(p.x).size() > std::string(p.y).size();
    const Number a = eval(swap ? p.y : p.x), b = eval(swap ? p.x : p.y);
    mpfr_t g, l;
    mpfr_inits2(3000, g, l, static_cast<mpfr_ptr>(nullptr));
    // Builds gamma(a) * exp(-a log b). For a = 2 and b = 2^6000 that is 1 * 2^-12000, and the
    // neglected relative part, about 4 / 2^6000, is far below 666 bits.
    mpfr_gamma(g, a.raw(), MPFR_RNDN);
    mpfr_log(l, b.raw(), MPFR_RNDN);
    mpfr_mul(l, l, a.raw(), MPFR_RNDN);
    mpfr_neg(l, l, MPFR_RNDN);
    mpfr_exp(l, l, MPFR_RNDN);
    mpfr_mul(g, g, l, MPFR_RNDN);
    Number expected;
    mpfr_set(expected.raw(), g, MPFR_RNDN);
    mpfr_clears(g, l, static_cast<mpfr_ptr>(nullptr));
    EXPECT_TRUE(same(eval(formula), expected)) << shown(formula);
  }
  // With 2^50 as the smaller argument the result is near 2^-(6000 * 2^50); gamma(2^50) gives back
  // less than 50 * 2^50 of that exponent, so it stays far below the range.
  EXPECT_VALUE("BETA(2^50,2^6000)", Number(0));
  EXPECT_VALUE("BETA(10^9+0.5,2^8000)", Number(0));
  EXPECT_VALUE("BETA(2^6000,2^6000)", Number(0));
  // Far below the smallest positive value: 0. Poles and NaN stay as MPFR has them.
  EXPECT_VALUE("BETA(10^30,10^30)", Number(0));
  EXPECT_VALUE("BETA(2^1000,2^1000+1)", Number(0));
  EXPECT_VALUE("BETA(0/0,2^60)", nan_value());
  // At a pole the huge second argument must not change the answer, so the same pole with an
  // ordinary argument serves as the reference.
  EXPECT_VALUE("BETA(-1,2^60)", eval("BETA(-1,2)"));
  EXPECT_VALUE("BETA(2,3)", Number(1) / Number(12));
}

// One argument below 2^-1100: 1/t within a proven bound, equal to MPFR's value where
// MPFR still answers in milliseconds; far smaller ones no longer take MPFR a minute.
TEST_F(Library, BetaOfTinyArgumentsIsMpfrsValue) {
  // The tiny argument appears on either side and with either sign, and 2^(-1101) lies just below
  // the bound. In the last row the other argument is 1E-60 away from the pole at -3, where psi is
  // very large and the bound on the error is under most strain.
  const char *pairs[][2] = {{"1E-340", "1/3"}, {"1/3", "-3E-400"}, {"-2.5", "1E-500"},
                            {"1E-600", "1E-10"}, {"2^(-1101)", "0.5"}, {"-7E-450", "1000.25"},
                            {"1E-400", "-1E-50"}, {"3E-420", "-3+1E-60"}};
  for (const auto &p : pairs) {
    const std::string formula = std::string("BETA(") + p[0] + "," + p[1] + ")";
    SCOPED_TRACE(formula);
    Number expected;
    // MPFR gets the evaluated operands, which are the same rounded values as in the formula, so
    // equality can be required.
    mpfr_beta(expected.raw(), eval(p[0]).raw(), eval(p[1]).raw(), MPFR_RNDN);
    EXPECT_TRUE(same(eval(formula), expected)) << shown(formula);
  }
  // 1/t within a relative 2 |t (euler + psi(o))|.
  EXPECT_TRUE(agrees(eval("BETA(1/3,3E-9988)"), Number(1) / eval("3E-9988"), 190));
  // Here psi(1E-10) is about -1E+10, so the relative error of 1/t is below 1E-9977, far finer than
  // the 190 digits compared.
  EXPECT_TRUE(agrees(eval("BETA(-3E-9988,1E-10)"), Number(-1) / eval("3E-9988"), 190));
}

// A NaN argument of a function that needs an integer gives NaN, not the value at 0.
TEST_F(Library, NaNIntegerArgumentsGiveNaN) {
  // NaN is tried in each integer operand, alone and together with another. BESSELJ(0/0,0) would
  // give 1 if NaN were taken as order 0, and -(0/0) shows that a sign in front of a NaN makes no
  // difference.
  for (const char *f : {"FACT(0/0)", "BINOMIAL(0/0,1)", "BINOMIAL(5,0/0)", "BINOMIAL(0/0,0/0)",
                        "BESSELJ(0/0,1)", "BESSELY(0/0,1)", "BESSELJ(0/0,0)", "BESSELY(-(0/0),2)"}) {
    SCOPED_TRACE(f);
    EXPECT_VALUE(f, nan_value());
  }
  // The integer operators keep their rule: NaN stands for -2^31.
  EXPECT_VALUE("(0/0)|0", Number(INT32_MIN));
}

}  // namespace
}  // namespace tirvelux
