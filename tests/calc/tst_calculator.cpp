// The calculator from linear text to value: parsing, the execute text,
// compiling, postfix order and the run, in degrees and radians; and every
// failure reported as a failure, never as a number.

#include "calc/jtcalculator.h"
#include "foundation/jtc.h"
#include "jttest.h"

// Each row runs the whole path through evaluate, which fills executeText and program. When a check
// fails it prints both, so the broken row shows where it went wrong.
class TestCalculator : public QObject
{
    Q_OBJECT

private slots:
    void evaluate_data();
    void evaluate();
    void failures_data();
    void failures();
    void degreeMarkForcesDegrees();
    void commaDecimalPoint();
};

void TestCalculator::evaluate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("degrees");
    // As "Evaluate Selection" writes it; "a|b" where a value exactly halfway
    // may be rounded either way.
    QTest::addColumn<QString>("value");

    // The row name is the text itself, with " (degrees)" added, so a text run in both modes still
    // gets distinct names.
    auto row = [](const char* text, bool degrees, const char* value) {
        QTest::addRow("%s%s", text, degrees ? " (degrees)" : "") << QString::fromUtf8(text) << degrees << value;
    };
    row("2+3*4", false, "14");
    row("1/2", false, "0.5");
    row("12345", false, "12345");
    row("2(3+4)", false, "14");
    row("((1+2)*(3+4))/7", false, "3");
    row("2-3-4", false, "-5");
    // -2^2 is -4, so a leading minus applies after the power. 2^3^2 is 2^9 = 512 because power
    // groups from the right.
    row("-2^2", false, "-4");
    row("2^3^2", false, "512");
    row("2^(-1)", false, "0.5");
    // A whole number, a space and a fraction make a mixed numeral: 2 3/4 is 2.75. A minus in front
    // negates the whole, giving -2.75.
    row("2 3/4", false, "2.75");
    row("-2 3/4", false, "-2.75");
    row("1+2 3/4", false, "3.75");
    row("2 3/4 = 11/4", false, "2.75");
    row("sr(16)", false, "4");
    row("(3)root(8)", false, "2");
    row("|-3|", false, "3");
    row("5!", false, "120");
    row("0!", false, "1");
    row("5!-1", false, "119");
    row("3!2", false, "12");
    // The unmatched closing bracket is dropped, so this is (2+3)*4 = 20.
    row("2+3)*4", false, "20");
    row("2 pi", false, "6.28318531");
    row("ln(e)", false, "1");
    row("log\\2 8", false, "3");
    // Without degree mode sin takes radians, giving 0.89399666 for 90. With it, sin 30 is 0.5.
    row("sin(90)", false, "0.89399666");
    row("sin 30", true, "0.5");
    row("acos(-0.5)", true, "120");
    row("acos(-1)", true, "180");
    row("asin(1)", true, "90");
    row("sin^2 30 + cos^2 30", true, "1");
    // Past about 16 significant digits the written value is the rounded double. 2^70 ends in
    // zeros, and e^35 = 1586013452313430.728 rounds to ...431. Ties may round either way, which is
    // why some rows list two answers.
    row("10^15+1", false, "1000000000000001");
    row("10^20", false, "100000000000000000000");
    row("2^70", false, "1180591620717411300000");
    row("(-2)^3", false, "-8");
    row("e^20", false, "485165195.40979");
    // 1586013452313430.728...
    row("e^35", false, "1586013452313431");
    row("-e^35", false, "-1586013452313431");
    row("10^15+0.3", false, "1000000000000000");
    row("10^15+2.75", false, "1000000000000003");
    row("10^15+2.5", false, "1000000000000002|1000000000000003");
    row("2^51+0.5", false, "2251799813685248|2251799813685249");
    row("1234567890123456.5", false, "1234567890123456|1234567890123457");
    row("1.15*10^8", false, "115000000");
    row("(0.1+0.2)*10^9", false, "300000000");
    row("10000000000/3", false, "3333333333.33333");
    // e^709 lies near the top of the double range. It is written as 16 digits followed by 292
    // zeros.
    QTest::newRow("e^709") << "e^709" << false << "8218407461554972" + QString(292, '0');
    const QString largestDouble = "17976931348623157" + QString(292, '0');
    QTest::newRow("the largest double") << largestDouble << false << largestDouble;
    // The error value's text is a number like any other.
    row("1000000000001.2*10", false, "10000000000012");
    // A number in E notation is the one decimal number it stands for, with
    // or without a sign in its exponent, also where the display reads its E
    // as a letter; a small e is Euler's number.
    row("7.5E+2", false, "750");
    row("1.2E-3", false, "0.0012");
    row("-1.5E-2", false, "-0.015");
    row("6E2/2", false, "300");
    row("3.E2", false, "300");
    row(".5E1", false, "5");
    row("6.022E23*2", false, "1204400000000000000000000");
    // 1E-400 is below the smallest double and gives 0. In 2e+1 the small e is Euler's number, so
    // the value is 2e + 1 = 6.43656366.
    row("1E-400", false, "0");
    row("2e+1", false, "6.43656366");
    // A mixed numeral in brackets, in a root and at the end of a line.
    row("5*(2 1/2)", false, "12.5");
    row("sr(2 1/4)", false, "1.5");
    row("2(1 1/2)", false, "3");
    // 0^0 is taken as 1.
    row("0^0", false, "1");
}

void TestCalculator::evaluate()
{
    QFETCH(QString, text);
    QFETCH(bool, degrees);
    QFETCH(QString, value);
    // The C locale fixes '.' as the decimal point for both reading and writing.
    JTTest::ScopedLocale locale("C");
    JTCalculator calculator;
    calculator.degreeMode = degrees;
    bool ok = false;
    const double result = calculator.evaluate(text, &ok);
    QVERIFY2(ok, qPrintable(calculator.executeText + " : " + calculator.program.Report()));
    // The value is written by JTCResult to 8 places and must equal one of the forms separated by
    // '|'.
    const QString written = JTCResult(result, 8);
    QVERIFY2(value.split('|').contains(written), qPrintable(written + " is not " + value));
}

// Every text here must give JTErrorValue with ok cleared. The rows cover overflow past a double,
// undefined powers and factorials, division by zero, free variables, lists, matrices and
// plus-or-minus. They also cover 200-deep brackets and 200-item lists, which overflow the
// 199-entry waiting stack.
void TestCalculator::failures_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("two operators in a row") << "2*+3";
    QTest::newRow("unknown word") << "2+foo";
    QTest::newRow("missing operand") << "2*";
    QTest::newRow("undefined power") << "(-2)^1.5";
    QTest::newRow("empty text") << "";
    QTest::newRow("exponential too large") << "e^1000";
    // The parser knows no function "exp": the text is e times x times p.
    QTest::newRow("exp") << "exp(1000)";
    QTest::newRow("power too large") << "10^400";
    QTest::newRow("2^1024") << "2^1024";
    QTest::newRow("overflowing product") << "10^308*10";
    QTest::newRow("310 digits") << QString(310, '1');
    QTest::newRow("310 digits plus 5") << QString(310, '1') + "+5";
    QTest::newRow("310 digits negated") << "-" + QString(310, '1');
    QTest::newRow("negative factorial") << "(-3)!";
    QTest::newRow("factorial above 170") << "171!";
    QTest::newRow("division by zero") << "1/0";
    QTest::newRow("a variable") << "2x+1";
    QTest::newRow("an equation with a variable") << "y = 2+3";
    QTest::newRow("a list") << "1,2,3";
    QTest::newRow("a matrix") << "2[(1)&(2)]";
    QTest::newRow("plus-or-minus") << "3+-2";
    QTest::newRow("200 numbers separated by commas") << QString("1,").repeated(199) + "1";
    QTest::newRow("200 numbers separated by semicolons") << QString("1;").repeated(199) + "1";
    QTest::newRow("E number beyond a double") << "1E400";
    QTest::newRow("E number with a 12-digit exponent") << "1E999999999999";
    QTest::newRow("200 nested brackets") << QString("(").repeated(200) + "2" + QString(")").repeated(200);
}

void TestCalculator::failures()
{
    QFETCH(QString, text);
    JTCalculator calculator;
    // ok starts true, so a failing evaluate must actively clear it.
    bool ok = true;
    QCOMPARE(calculator.evaluate(text, &ok), JTErrorValue);
    QVERIFY2(!ok, qPrintable(calculator.executeText + " : " + calculator.program.Report()));
}

// On a fresh calculator, a backquote after an angle switches on degree mode and is removed from
// executeText, so sin(90`) is 1.
void TestCalculator::degreeMarkForcesDegrees()
{
    JTCalculator calculator;
    bool ok = false;
    QCOMPARE(JTC(calculator.evaluate("sin(90`)", &ok), 8), QString("1"));
    QVERIFY(ok);
    QVERIFY(calculator.degreeMode);
    QVERIFY(!calculator.executeText.contains('`'));
}

// Under de_DE, ',' is the decimal point when reading and when writing: 1/2 prints 0,5. It is also
// read inside E notation and mixed numerals. 12345,5*2 is 24691.
void TestCalculator::commaDecimalPoint()
{
    JTTest::ScopedLocale locale("de_DE");
    JTCalculator calculator;
    QCOMPARE(JTC(calculator.evaluate("1/2"), 8), QString("0,5"));
    QCOMPARE(JTC(calculator.evaluate("2,5*2"), 8), QString("5"));
    QCOMPARE(JTC(calculator.evaluate("12345,5*2"), 8), QString("24691"));
    QCOMPARE(JTC(calculator.evaluate("7,5E+2"), 8), QString("750"));
    QCOMPARE(JTC(calculator.evaluate("1,2E-3"), 8), QString("0,0012"));
    QCOMPARE(JTC(calculator.evaluate("5*(2 1/2)"), 8), QString("12,5"));
}

JT_TEST_MAIN(TestCalculator)
#include "tst_calculator.moc"
