/*
 * Tests locale-aware number text. JTLocaleInfo supplies the decimal point and list separator, JTC
 * and JTCResult write doubles, and JTC reads texts with fractions, pi, e and exponents.
 * checkSetting clamping and JTToInt's checked conversion are tested too. Number rows are crossed
 * with every test locale, so each case name starts with its locale. Reading is checked both with
 * and without JTC's error flag.
 */
#include "jttest.h"

#include "foundation/jtc.h"
#include "foundation/jtlocaleinfo.h"
#include "foundation/jtsettingclamp.h"

#include <QLocale>
#include <cmath>
#include <limits>

class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void localeInfo_data();
    void localeInfo();
    void numberToText_data();
    void numberToText();
    void textToNumber_data();
    void textToNumber();
    void nonFiniteQuotients();
    void clampInt_data();
    void clampInt();
    void clampDouble_data();
    void clampDouble();
    void checkedIntConversion_data();
    void checkedIntConversion();
};

void TestNumberText::localeInfo_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QChar>("decimalPoint");
    QTest::addColumn<QChar>("listSeparator");
    // In "C" the list separator is ','; in de_DE, where ',' is the decimal point, it is ';'.
    QTest::newRow("C") << "C" << QChar('.') << QChar(',');
    QTest::newRow("de_DE") << "de_DE" << QChar(',') << QChar(';');
}

void TestNumberText::localeInfo()
{
    QFETCH(QString, locale);
    QFETCH(QChar, decimalPoint);
    QFETCH(QChar, listSeparator);
    JTTest::ScopedLocale scoped(locale);
    // The info is built after the scoped locale is set, so it reflects that locale.
    const JTLocaleInfo info;
    QCOMPARE(info.decimalPoint, decimalPoint);
    QCOMPARE(info.listSeparator, listSeparator);
}

// The expected texts are written with '.', which stands for the locale's
// decimal point; every row runs in each test locale. JTCResult writes a
// whole number with the shortest digits that read back as the same double,
// any other with at most 15 significant digits, or its units where it has
// more whole digits; the expected texts are the values rounded once there.
void TestNumberText::numberToText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<bool>("result"); // written with JTCResult, else JTC
    QTest::addColumn<QString>("expected");
    // Rows sit in a plain array so each one can be added once for every locale.
    struct Row
    {
        const char* name;
        double value;
        int precision;
        bool result;
        QString expected;
    };
    // With precision -1, JTC writes up to six decimals without trailing zeros, so 16/1.5 becomes
    // 10.666667 and -0.0000004 becomes "0" with no sign. Among the JTCResult rows,
    // 999999999999999.875 rounds at 15 digits to 1000000000000000. 123.456789012345678 stops at 8
    // decimals before reaching 15 digits. The largest double is written as its 17 shortest digits
    // followed by 292 zeros, 309 digits in all.
    const Row rows[] = {
        {"whole number", 3.0, -1, false, "3"},
        {"tenth", 0.1, -1, false, "0.1"},
        {"tiny negative is zero", -0.0000004, -1, false, "0"},
        {"zeros kept without decimals", 100.0, 0, false, "100"},
        {"two thirds", 2.0 / 3.0, 2, false, "0.67"},
        {"default six digits", 16 / 1.5, -1, false, "10.666667"},
        {"negative", -2.5, -1, false, "-2.5"},
        {"no group separators", 12345.5, -1, false, "12345.5"},
        {"no group separators, whole", 1234567.0, 2, false, "1234567"},
        {"large", 1e20, -1, false, "100000000000000000000"},
        {"negative zero", -0.0, -1, false, "0"},
        {"result: 2^70 filled with zeros", std::ldexp(1.0, 70), 8, true, "1180591620717411300000"},
        {"result: exact large whole number", 1e20, 8, true, "100000000000000000000"},
        {"result: exact 16 digits", 1e15 + 1, 8, true, "1000000000000001"},
        {"result: 16 whole digits with a fraction rounded down", 1e15 + 0.25, 8, true, "1000000000000000"},
        {"result: 16 whole digits with a fraction rounded up", 1586013452313430.75, 8, true, "1586013452313431"},
        {"result: 16 whole digits with a fraction, negative", -1586013452313430.75, 8, true, "-1586013452313431"},
        {"result: 16 whole digits with a fraction, units kept", 1e15 + 2.25, 8, true, "1000000000000002"},
        {"result: 15 whole digits rounding up", 999999999999999.875, 8, true, "1000000000000000"},
        {"result: large with decimals", 1e10 / 3, 8, true, "3333333333.33333"},
        {"result: noise below a whole number", 1.15 * 1e8, 8, true, "115000000"},
        {"result: noise above a whole number", (0.1 + 0.2) * 1e9, 8, true, "300000000"},
        {"result: noise in the 17th digit", 0.1 + 0.2, 8, true, "0.3"},
        {"result: 15 digits", 12345678.123456789, 8, true, "12345678.1234568"},
        {"result: 8 decimals before 15 digits", 123.456789012345678, 8, true, "123.45678901"},
        {"result: rounded to 8 decimals", 1.0 / 3, 8, true, "0.33333333"},
        {"result: rounded up to 8 decimals", 2.0 / 3, 8, true, "0.66666667"},
        {"result: one half", 0.5, 8, true, "0.5"},
        {"result: negative", -2.75, 8, true, "-2.75"},
        {"result: negative with noise", -1.15 * 1e8, 8, true, "-115000000"},
        {"result: tiny rounds to 0", 1e-20, 8, true, "0"},
        {"result: tiny negative rounds to 0", -1e-20, 8, true, "0"},
        {"result: negative zero", -0.0, 8, true, "0"},
        {"result: largest double", std::numeric_limits<double>::max(), 8, true,
         "17976931348623157" + QString(292, '0')},
    };
    // Rows are named "<locale> <name>".
    for (const QString& locale : JTTest::testLocales()) {
        for (const Row& row : rows) {
            QTest::addRow("%s %s", qPrintable(locale), row.name)
                << locale << row.value << row.precision << row.result << row.expected;
        }
    }
}

void TestNumberText::numberToText()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(int, precision);
    QFETCH(bool, result);
    QFETCH(QString, expected);
    JTTest::ScopedLocale scoped(locale);
    expected.replace(QLatin1Char('.'), QLocale().decimalPoint());

    const QString text = result ? JTCResult(value, precision) : JTC(value, precision);
    QCOMPARE(text, expected);

    // What JTC writes reads back as the written value.
    const double readBack = JTC(text, true);
    const double written = QString(text).replace(QLocale().decimalPoint(), QLatin1Char('.')).toDouble();
    QCOMPARE(readBack, written);
}

void TestNumberText::textToNumber_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<double>("expected");
    const double pi = 3.141592653589793;
    const double e = 2.718281828459045;
    struct Row
    {
        const char* text;
        bool unreadable;
        double expected;
    };
    // Row notes: a lone "p" or "pp" reads as pi, and a bare sign, slash or empty part stands for
    // 1, so "-/4" is -0.25 and "1/" is 1. Upper-case E is an exponent and in "3/4E1" binds to the
    // divisor, giving 3/40. Lower-case e is Euler's number and is taken out of the digits, so
    // "1.5e3" is 1.53 times e, as "2pi/3" is 2/3 times pi.
    const Row rows[] = {
        {"", true, 0},
        {"abc", true, 0},
        {"1/x", true, 0},
        {"x/2", true, 0},
        {"1//2", true, 0},
        {"3,5", false, 3.5},
        {"3.5", false, 3.5},
        {"2pi/3", false, 2.0943951023931953},
        {"-pi", false, -pi},
        {"p", false, pi},
        {"pp", false, pi},
        {"-", false, -1},
        {"/", false, 1},
        {"-/4", false, -0.25},
        {"1/", false, 1},
        {"1,5/0,5", true, 0}, // a comma is a decimal point in the numerator only
        {"1.5E3", false, 1500},
        {"1.5e3", false, 1.53 * e},
        {"e", false, e},
        {"3/4E1", false, 0.075},
        {" 7 ", false, 7},
    };
    for (const QString& locale : JTTest::testLocales()) {
        for (const Row& row : rows) {
            QTest::addRow("%s \"%s\"", qPrintable(locale), row.text)
                << locale << QString::fromLatin1(row.text) << row.unreadable << row.expected;
        }
    }
}

void TestNumberText::textToNumber()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, unreadable);
    QFETCH(double, expected);
    JTTest::ScopedLocale scoped(locale);

    // JTC must leave its argument unchanged.
    const QString original = text;
    if (unreadable) {
        // An unreadable text gives JTErrorValue when the flag is true and 0 when it is false; a
        // readable text gives the same value either way.
        QCOMPARE(JTC(text, true), JTErrorValue);
        QCOMPARE(JTC(text, false), 0.0);
    } else {
        QCOMPARE(JTC(text, true), expected);
        QCOMPARE(JTC(text, false), expected);
    }
    QCOMPARE(text, original);
}

void TestNumberText::nonFiniteQuotients()
{
    // Division by zero is not treated as unreadable: it yields infinity, minus infinity or NaN
    // instead of JTErrorValue.
    QVERIFY(std::isinf(JTC(QStringLiteral("1/0"), true)));
    QVERIFY(JTC(QStringLiteral("-1/0"), true) < 0);
    QVERIFY(std::isnan(JTC(QStringLiteral("0/0"), true)));
}

void TestNumberText::clampInt_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("expected");
    QTest::newRow("above") << 5 << 1 << 3 << 3;
    QTest::newRow("below") << 0 << 1 << 3 << 1;
    QTest::newRow("inside") << 2 << 1 << 3 << 2;
    // When min is above max, min wins.
    QTest::newRow("min above max") << 2 << 5 << 3 << 5;
}

void TestNumberText::clampInt()
{
    QFETCH(int, value);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, expected);
    QCOMPARE(checkSetting(value, min, max), expected);
}

void TestNumberText::clampDouble_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("expected");
    QTest::newRow("above") << 5.5 << 1.0 << 3.0 << 3.0;
    QTest::newRow("below") << 0.5 << 1.0 << 3.0 << 1.0;
    QTest::newRow("inside") << 2.5 << 1.0 << 3.0 << 2.5;
    QTest::newRow("min above max") << 2.0 << 5.0 << 3.0 << 5.0;
    // A NaN value gives min and an infinity gives the matching bound, while a NaN max leaves 1e9
    // unclamped.
    QTest::newRow("not a number") << nan << 1.0 << 3.0 << 1.0;
    QTest::newRow("infinity") << inf << 1.0 << 3.0 << 3.0;
    QTest::newRow("minus infinity") << -inf << 1.0 << 3.0 << 1.0;
    QTest::newRow("max not a number") << 1e9 << 1.0 << nan << 1e9;
}

void TestNumberText::clampDouble()
{
    QFETCH(double, value);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, expected);
    QCOMPARE(checkSetting(value, min, max), expected);
}

void TestNumberText::checkedIntConversion_data()
{
    const double inf = std::numeric_limits<double>::infinity();
    const int intMax = std::numeric_limits<int>::max();
    const int intMin = std::numeric_limits<int>::min();
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("truncates") << 2.9 << 2;
    QTest::newRow("truncates toward zero") << -2.9 << -2;
    // JTErrorValue and NaN give the fallback passed as JTToInt's second argument, -7 here.
    // Infinities and values outside int saturate to the int limits, and all other values truncate
    // toward zero.
    QTest::newRow("error value") << JTErrorValue << -7;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << -7;
    QTest::newRow("infinity") << inf << intMax;
    QTest::newRow("minus infinity") << -inf << intMin;
    QTest::newRow("beyond int") << 3e9 << intMax;
    QTest::newRow("below int") << -3e9 << intMin;
}

void TestNumberText::checkedIntConversion()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(JTToInt(value, -7), expected);
}

JT_TEST_MAIN(TestNumberText)
#include "tst_numbertext.moc"
