/*
 * These tests cover JTEExtendedFraction, which keeps a number as text. Where it can, it holds the
 * number exactly as a fraction times pi, e or a constant letter; otherwise it falls back to a
 * decimal written by JTC. They also cover the ExtFraction writer and reducer, time-of-day display
 * and AngleString. Each case sets text, calls one operation and reads Get(), which is empty after
 * a failure.
 */
#include "jttest.h"

#include "calc/jtanglestring.h"
#include "calc/jteextendedfraction.h"
#include "foundation/jtc.h"

#include <cmath>

class TestExtendedFraction : public QObject
{
    Q_OBJECT

private slots:
    void add_data();
    void add();
    void multiplyAndDivide_data();
    void multiplyAndDivide();
    void classify_data();
    void classify();
    void writeRecord();
    void timeOfDay_data();
    void timeOfDay();
    void commaDecimalPoint();
    void angleString_data();
    void angleString();
};

// Exact sums are reduced: 720pi/1440 becomes pi/2, and a zero multiple of pi is written 0pi.
// Unlike terms, such as pi and 1 or a decimal and a fraction, give a decimal. A decimal sum that
// comes out whole, such as 0.5 + 0.5, prints 1.
void TestExtendedFraction::add_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("added");
    QTest::addColumn<bool>("subtract");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("ok");
    QTest::newRow("reduced quarter degrees") << "720pi/1440" << "0" << false << "pi/2" << true;
    QTest::newRow("negative") << "-720pi/1440" << "0" << false << "-pi/2" << true;
    QTest::newRow("whole pi") << "1440pi/1440" << "0" << false << "pi" << true;
    QTest::newRow("zero pi") << "0pi/1440" << "0" << false << "0pi" << true;
    QTest::newRow("fractions") << "1/2" << "1/3" << false << "5/6" << true;
    QTest::newRow("like terms") << "pi" << "pi" << false << "2pi" << true;
    QTest::newRow("zero keeps exact") << "0" << "pi" << false << "pi" << true;
    QTest::newRow("unlike transcendentals") << "pi" << "1" << false << JTC(M_PI + 1) << true;
    QTest::newRow("decimal and exact") << "0.5" << "1/4" << false << JTC(0.75) << true;
    QTest::newRow("decimal whole again") << "0.5" << "0.5" << false << "1" << true;
    QTest::newRow("subtract") << "1" << "1/2" << true << "1/2" << true;
    QTest::newRow("subtract negative") << "pi" << "-pi" << true << "2pi" << true;
    // Empty text counts as 1, so adding 0 gives 1.
    QTest::newRow("empty is one") << "" << "0" << false << "1" << true;
    // Text that is not a number fails, and so do unlike constant letters and a zero denominator.
    QTest::newRow("not a number") << "x" << "1" << false << "" << false;
    QTest::newRow("unlike constants") << "a" << "b" << false << "" << false;
    QTest::newRow("like constants") << "a" << "2a" << false << "3a" << true;
    // Without a constant set a decimal sum has no value for a constant.
    QTest::newRow("constant beside pi") << "a" << "pi" << false << "" << false;
    QTest::newRow("constant in a decimal sum") << "1.5a" << "1" << false << "" << false;
    QTest::newRow("over zero") << "1/0" << "0" << false << "" << false;
    // The exact sum would go beyond 64 bits, so the result is the decimal of the double sum.
    QTest::newRow("beyond 64 bits goes decimal") << "9223372036854775807" << "9223372036854775807" << false
                                                 << JTC(2 * 9223372036854775807.0) << true;
}

void TestExtendedFraction::add()
{
    QFETCH(QString, value);
    QFETCH(QString, added);
    QFETCH(bool, subtract);
    QFETCH(QString, expected);
    QFETCH(bool, ok);
    JTEExtendedFraction fraction;
    fraction.text = value;
    // Add and Subtract report success and change text in place. Get() then gives the written
    // result.
    QCOMPARE(subtract ? fraction.Subtract(added) : fraction.Add(added), ok);
    QCOMPARE(fraction.Get(), expected);
}

void TestExtendedFraction::multiplyAndDivide_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("factor");
    QTest::addColumn<bool>("divide");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("ok");
    QTest::newRow("quarter times two") << "1/4" << 2 << false << "1/2" << true;
    QTest::newRow("three quarters over three") << "3/4" << 3 << true << "1/4" << true;
    // ScalarDiv moves a negative divisor into the denominator, so 1/2 divided by -1 is 1/-2.
    QTest::newRow("sign stays below") << "1/2" << -1 << true << "1/-2" << true;
    QTest::newRow("decimal") << "0.5" << 3 << false << JTC(1.5) << true;
    // Dividing by zero fails. With no set to supply a value, a decimal with a constant letter
    // fails whether multiplied or divided.
    QTest::newRow("divided by zero") << "1/2" << 0 << true << "" << false;
    QTest::newRow("not a number") << "1/2/3" << 2 << false << "" << false;
    QTest::newRow("decimal constant times two") << "1.5a" << 2 << false << "" << false;
    QTest::newRow("decimal constant over two") << "1.5a" << 2 << true << "" << false;
}

void TestExtendedFraction::multiplyAndDivide()
{
    QFETCH(QString, value);
    QFETCH(int, factor);
    QFETCH(bool, divide);
    QFETCH(QString, expected);
    QFETCH(bool, ok);
    JTEExtendedFraction fraction;
    fraction.text = value;
    QCOMPARE(divide ? fraction.ScalarDiv(factor) : fraction.ScalarMultiple(factor, nullptr), ok);
    QCOMPARE(fraction.Get(), expected);
}

// TestNum gives 2 for an exact form, and also for empty text. It gives 1 for a decimal and 0 for
// anything else. A comma counts as not a number where '.' is the decimal point.
void TestExtendedFraction::classify_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::newRow("exact") << "-3pi/4" << 2;
    QTest::newRow("empty") << "" << 2;
    QTest::newRow("decimal") << "1.5" << 1;
    QTest::newRow("two slashes") << "1/2/3" << 0;
    QTest::newRow("letter") << "x" << 0;
    QTest::newRow("comma where the point is '.'") << "1,5" << 0;
}

void TestExtendedFraction::classify()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QCOMPARE(JTEExtendedFraction::TestNum(text), kind);
}

// Fraction2String writes the numerator and then the pi, e and constant marks, as in 2pie and 1a.
// SimplifyFraction divides by the common factor 6, so -6/1234567890 becomes -1/205761315.
void TestExtendedFraction::writeRecord()
{
    ExtFraction f;
    f.numerator = 2;
    f.hasPi = f.hasE = true;
    QCOMPARE(Fraction2String(f), QStringLiteral("2pie"));
    f = ExtFraction();
    f.numerator = 1;
    f.hasA = true;
    QCOMPARE(Fraction2String(f), QStringLiteral("1a"));
    f = ExtFraction();
    f.numerator = -1;
    f.denominator = 2;
    QCOMPARE(Fraction2String(f), QStringLiteral("-1/2"));
    f.numerator = -6;
    f.denominator = 1234567890;
    SimplifyFraction(f);
    QCOMPARE(f.numerator, -1);
    QCOMPARE(f.denominator, 205761315);
}

// In time mode a number of hours is shown as a clock time: 13.5 is 13:30, and 9.125 with seconds
// is 9:07:30. The 12-hour form writes the hour after midnight as 0 and 12.5 as 12:30 pm.
void TestExtendedFraction::timeOfDay_data()
{
    QTest::addColumn<QString>("hours");
    QTest::addColumn<bool>("seconds");
    QTest::addColumn<QString>("twelveHour");
    QTest::addColumn<QString>("twentyFourHour");
    QTest::newRow("afternoon") << "13.5" << false << "1:30 pm" << "13:30";
    QTest::newRow("with seconds") << "9.125" << true << "9:07:30 am" << "09:07:30";
    QTest::newRow("after midnight") << "0.25" << false << "0:15 am" << "00:15";
    QTest::newRow("noon hour") << "12.5" << false << "12:30 pm" << "12:30";
}

void TestExtendedFraction::timeOfDay()
{
    QFETCH(QString, hours);
    QFETCH(bool, seconds);
    QFETCH(QString, twelveHour);
    QFETCH(QString, twentyFourHour);
    JTEExtendedFraction fraction;
    fraction.text = hours;
    fraction.timeMode = true;
    fraction.showSeconds = seconds;
    // twentyFourHour is on by default, which this first comparison relies on.
    QCOMPARE(fraction.Get(), twentyFourHour);
    fraction.twentyFourHour = false;
    QCOMPARE(fraction.Get(), twelveHour);
}

// Under de_DE, TestNum takes both ',' and '.' as the decimal point, and Get() writes the sum 1,5 +
// 1.25 as 2,75.
void TestExtendedFraction::commaDecimalPoint()
{
    JTTest::ScopedLocale locale("de_DE");
    QCOMPARE(JTEExtendedFraction::TestNum("1,5"), 1);
    QCOMPARE(JTEExtendedFraction::TestNum("1.5"), 1);
    JTEExtendedFraction fraction;
    fraction.text = "1,5";
    QVERIFY(fraction.Add("1.25"));
    QCOMPARE(fraction.Get(), QStringLiteral("2,75"));
}

// Unit 1 writes a multiple of pi when the angle is a whole number of quarter degrees, and
// otherwise the radian value followed by ^(rad). Unit 0 writes degrees with a degree sign, unit 2
// writes gradians with ^g, and an unknown unit gives empty text.
void TestExtendedFraction::angleString_data()
{
    QTest::addColumn<double>("radians");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("expected");
    QTest::newRow("right angle as a multiple of pi") << M_PI / 2 << 1 << 0 << "pi/2";
    QTest::newRow("quarter of pi") << M_PI / 4 << 1 << 0 << "pi/4";
    QTest::newRow("not quarter degrees") << 0.3 << 1 << 2 << "0.3^(rad)";
    QTest::newRow("degrees") << M_PI / 2 << 0 << 0 << QString("90") + QChar(0x00B0);
    QTest::newRow("gradians") << M_PI / 2 << 2 << 0 << "100^g";
    QTest::newRow("unknown unit") << 1.0 << 7 << 0 << "";
}

void TestExtendedFraction::angleString()
{
    QFETCH(double, radians);
    QFETCH(int, unit);
    QFETCH(int, precision);
    QFETCH(QString, expected);
    // The unit is kept as an int in the table and cast here, which lets the row with 7 pass a
    // value that no named unit has.
    QCOMPARE(AngleString(radians, static_cast<JTAngleMeasureUnit>(unit), precision), expected);
}

JT_TEST_MAIN(TestExtendedFraction)
#include "tst_extendedfraction.moc"
