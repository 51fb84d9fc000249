// The stack machine: programs in postfix order run in degrees and radians,
// and every way a run fails.

#include "calc/jtcalculator.h"
#include "calcprogram.h"
#include "foundation/jtc.h"
#include "jttest.h"

#include <cmath>
#include <limits>

using CalcTest::programOf;

namespace {

// The double nearest to pi, the base for the radian rows.
constexpr double Pi = 3.141592653589793;
// Marks rows that must fail. Since NaN never equals anything, the checks test for it with isnan.
constexpr double Failed = std::numeric_limits<double>::quiet_NaN();

} // namespace

class TestCalcMachine : public QObject
{
    Q_OBJECT

private slots:
    void run_data();
    void run();
    void exactPowers_data();
    void exactPowers();
    void factorial_data();
    void factorial();
    void valueStackIsBounded();
    void variableIsTheArgument();
};

void TestCalcMachine::run_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("degrees");
    QTest::addColumn<double>("value"); // NaN: the run fails

    // Each row gives a program of operation names as programOf reads them, the angle mode and the
    // expected value.
    auto row = [](const char* name, const char* program, bool degrees, double value) {
        QTest::newRow(name) << program << degrees << value;
    };
    row("arithmetic", "2 3 4 * +", false, 14);
    row("division", "8 2 /", false, 4);
    // The first number pushed is the left operand: 2 5 - is 2 minus 5.
    row("subtraction order", "2 5 -", false, -3);
    row("division by zero", "2 0 /", false, Failed);
    // A large divisor is no division by zero: 1 over 1e13 gives 1e-13.
    row("small divisor", "1 10000000000000 /", false, 1e-13);
    row("sine of 30 degrees", "30 sin", true, 0.5);
    row("cosine of 60 degrees", "60 cos", true, 0.5);
    row("sine in radians", "90 sin", false, std::sin(90.0));
    row("arctangent of 1 in degrees", "1 atan", true, 45);
    row("arctangent of 1 in radians", "1 atan", false, Pi / 4);
    row("arccosine of -0.5 in degrees", "-0.5 acos", true, 120);
    row("arccosine of -1 in degrees", "-1 acos", true, 180);
    row("arccosine of 1", "1 acos", false, 0);
    row("arcsine of 1 in degrees", "1 asin", true, 90);
    row("arcsine of -1 in radians", "-1 asin", false, -Pi / 2);
    // Arguments outside the domain, such as 1.000001 for the arcsine or 0.5 for the arcsecant,
    // fail the run.
    row("arcsine beyond 1", "1.000001 asin", false, Failed);
    row("arcsecant inside the gap", "0.5 asec", false, Failed);
    row("arcsecant of 2 in degrees", "2 asec", true, 60);
    row("arccosecant of 2 in degrees", "2 acosec", true, 30);
    row("arccotangent of 0 in radians", "0 acot", false, Pi / 2);
    row("arccotangent of 0 in degrees", "0 acot", true, 90);
    row("arccotangent of -1 in degrees", "-1 acot", true, 135);
    row("tangent of 45 degrees", "45 tan", true, 1);
    // At a pole the run fails: 90 degrees for the tangent and secant, 180 for the cosecant, and 0
    // for the cotangent.
    row("tangent of 90 degrees", "90 tan", true, Failed);
    row("secant of 90 degrees", "90 sec", true, Failed);
    row("cosecant of 180 degrees", "180 cosec", true, Failed);
    row("cotangent of 0", "0 cot", false, Failed);
    row("secant of 60 degrees", "60 sec", true, 2);
    row("logarithm of 0", "0 ln", false, Failed);
    row("common logarithm", "1000 log", false, 3);
    row("root of -1", "-1 sqrt", false, Failed);
    row("hyperbolic cosine of 201", "201 cosh", false, Failed);
    row("hyperbolic sine", "1 sinh", false, std::sinh(1.0));
    row("hyperbolic tangent", "0.5 tanh", false, std::tanh(0.5));
    row("normal density at 0", "0 normal", false, 1 / std::sqrt(2 * Pi));
    row("signum", "-7 sgn", false, -1);
    row("greatest integer", "-2.5 gint", false, -3);
    row("absolute value", "-2.5 abs", false, 2.5);
    row("exponential", "1 exp", false, std::exp(1.0));
    row("exponential too large", "1000 exp", false, Failed);
    // With a negative base, the powers 1/3 and 2/3 give real results, -2 and 4, while the powers
    // 1.5 and 0.5 fail.
    row("cube root of -8", "-8 1 3 / ^", false, -2);
    row("-8 to the power 2/3", "-8 2 3 / ^", false, 4);
    row("-2 cubed", "-2 3 ^", false, -8);
    row("-2 to the power -2", "-2 -2 ^", false, 0.25);
    // As std::pow gives it.
    row("0 to the power 0", "0 0 ^", false, 1);
    row("0 to the power 2", "0 2 ^", false, 0);
    row("-2 to the power 1.5", "-2 1.5 ^", false, Failed);
    row("-4 to the power 0.5", "-4 0.5 ^", false, Failed);
    row("0 to the power -1", "0 -1 ^", false, Failed);
    row("tiny power inverted", "0.0001 -3 ^", false, 1e12);
    row("10 to the power 400", "10 400 ^", false, Failed);
    // A failed step is not undone by later steps: multiplying by 0 does not turn the failed power
    // into 0.
    row("power with a non-finite step", "10 400 ^ 0 *", false, Failed);
    row("missing operand", "2 *", false, Failed);
    row("empty program", "", false, Failed);
    row("a letter alone has no value", "y", false, Failed);
    // The relation is passed over, and the top value, 3, is the result.
    row("relation passed over", "2 3 =", false, 3);
    row("plus-or-minus", "2 1 sign", false, Failed);
    row("cis", "30 cis", true, Failed);
    row("logarithm with a base left over", "2 8 log\\", false, Failed);
    // Code 0 ends the program, so 3 + never runs and 2 is left.
    row("the end marker stops the run", "2 #0 3 +", false, 2);
}

void TestCalcMachine::run()
{
    QFETCH(QString, program);
    QFETCH(bool, degrees);
    QFETCH(double, value);
    JTCalculator calculator;
    calculator.program = programOf(program);
    calculator.degreeMode = degrees;
    // ok starts true, so a failing row shows that the run itself cleared it. The argument 0 is the
    // value of x.
    bool ok = true;
    const double result = calculator.Fox(0, &ok);
    if (std::isnan(value)) {
        QVERIFY(!ok);
        QCOMPARE(result, JTErrorValue);
        return;
    }
    QVERIFY(ok);
    // The tolerance is relative above 1 and absolute below it: 1.4e-11 for 14, 1e-12 for 0.5.
    QVERIFY2(std::fabs(result - value) <= 1e-12 * std::max(1.0, std::fabs(value)),
             qPrintable(QString::number(result, 'g', 17)));
}

// A power is the double nearest to its value: exact wherever a double holds
// it, and a power of e the double nearest to the power of e itself, not of
// the double nearest e. Beyond the largest double it fails; below the
// smallest it is 0.
void TestCalcMachine::exactPowers_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<double>("value"); // NaN: the run fails
    QTest::newRow("10^12") << "10 12 ^" << 1e12;
    // 10^15 fits a double exactly, so adding 1 exposes any error in the power. Doubles hold every
    // integer up to 2^53, about 9e15.
    QTest::newRow("10^15+1") << "10 15 ^ 1 +" << 1000000000000001.0;
    QTest::newRow("10^20") << "10 20 ^" << 1e20;
    QTest::newRow("10^22") << "10 22 ^" << 1e22;
    QTest::newRow("10^-3") << "10 -3 ^" << 0.001;
    QTest::newRow("2^1000") << "2 1000 ^" << std::ldexp(1.0, 1000);
    QTest::newRow("2^1023") << "2 1023 ^" << std::ldexp(1.0, 1023);
    QTest::newRow("(-2)^63") << "-2 63 ^" << -std::ldexp(1.0, 63);
    QTest::newRow("(-2)^-3") << "-2 -3 ^" << -0.125;
    QTest::newRow("cube root of -8") << "-8 1 3 / ^" << -2.0;
    // 2^-1075 is half the smallest positive double and rounds to 0.
    QTest::newRow("0.5^1075") << "0.5 1075 ^" << 0.0;
    QTest::newRow("e^20") << "e 20 ^" << 485165195.4097903;
    QTest::newRow("e^35") << "e 35 ^" << 1586013452313430.75;
    QTest::newRow("e^709") << "e 709 ^" << 8.218407461554972e307;
    QTest::newRow("e^-1") << "e -1 ^" << 0.36787944117144233;
    QTest::newRow("e^0.5") << "e 0.5 ^" << 1.6487212707001282;
    QTest::newRow("e^710") << "e 710 ^" << Failed;
    QTest::newRow("2^1024") << "2 1024 ^" << Failed;
    QTest::newRow("(-2)^1025") << "-2 1025 ^" << Failed;
    // The power itself fits, but doubling it overflows, so the multiplication fails.
    QTest::newRow("2^1023*2") << "2 1023 ^ 2 *" << Failed;
    QTest::newRow("(-1e30)^(1/3): its logarithm is above 20") << "-1000000000000000000000000000000 1 3 / ^" << Failed;
}

void TestCalcMachine::exactPowers()
{
    QFETCH(QString, program);
    QFETCH(double, value);
    JTCalculator calculator;
    calculator.program = programOf(program);
    bool ok = true;
    const double result = calculator.Fox(0, &ok);
    // Success must match the row, and a successful value must equal the expected one exactly, with
    // no tolerance.
    QCOMPARE(ok, !std::isnan(value));
    if (ok)
        QVERIFY2(result == value, qPrintable(QString::number(result, 'g', 17)));
}

void TestCalcMachine::factorial_data()
{
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("value"); // NaN: an error
    QTest::newRow("0") << 0.0 << 1.0;
    QTest::newRow("1") << 1.0 << 1.0;
    QTest::newRow("5") << 5.0 << 120.0;
    // 13! is 6227020800, which exceeds 2^32, so the result is not limited to 32-bit integers.
    QTest::newRow("13 exceeds 32 bits") << 13.0 << 6227020800.0;
    QTest::newRow("2.9 is cut to 2") << 2.9 << 2.0;
    // 170!, about 7.26e306, is the largest factorial a double holds; 171!, about 1.24e309,
    // overflows and is an error.
    QTest::newRow("170") << 170.0 << 7.257415615307994e306;
    QTest::newRow("170.5 is cut to 170") << 170.5 << 7.257415615307994e306;
    QTest::newRow("171") << 171.0 << Failed;
    QTest::newRow("-3") << -3.0 << Failed;
    QTest::newRow("-0.5") << -0.5 << Failed;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << Failed;
    QTest::newRow("NaN") << Failed << Failed;
}

void TestCalcMachine::factorial()
{
    QFETCH(double, n);
    QFETCH(double, value);
    // The result of factorial is converted to double, and an error must arrive as NaN.
    const double result = double(::factorial(n));
    // A relative tolerance suits every non-NaN row, since all their values are positive.
    if (std::isnan(value))
        QVERIFY(std::isnan(result));
    else
        QVERIFY(std::fabs(result - value) <= 1e-15 * value);
}

void TestCalcMachine::valueStackIsBounded()
{
    // Separators are passed over, so every number stays on the stack.
    JTCalculator calculator;
    // 198 pairs plus the final 1 push 199 values, and the run gives the top one.
    calculator.program = programOf(QString("1 #58 ").repeated(198) + "1");
    bool ok = false;
    QCOMPARE(calculator.Fox(0, &ok), 1.0);
    QVERIFY(ok);
    // One more pair makes 200 values, and the run fails with JTErrorValue.
    calculator.program = programOf(QString("1 #58 ").repeated(199) + "1");
    QCOMPARE(calculator.Fox(0, &ok), JTErrorValue);
    QVERIFY(!ok);
}

void TestCalcMachine::variableIsTheArgument()
{
    JTCalculator calculator;
    calculator.program = programOf("x 2 ^ 1 +");
    // The argument of Fox is x: 3 squared plus 1 is 10, and 0 gives 1.
    QCOMPARE(calculator.Fox(3), 10.0);
    QCOMPARE(calculator.Fox(0), 1.0);
}

JT_TEST_MAIN(TestCalcMachine)
#include "tst_calcmachine.moc"
