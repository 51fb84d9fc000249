/*
 * Checks JTExactValue and the number helpers beside it. exact() turns a double into the text of a
 * fraction, a multiple of pi or a root form when one matches, and otherwise into the number
 * rounded to the given places. findExact fills a JTRational with numerator, denominator and
 * radicand. The remaining tests pin down HCF, rounding, digit lookup, primality and squareness on
 * chosen values.
 */
#include "jttest.h"

#include "foundation/jtexactvalue.h"

#include <cmath>

class TestExactValue : public QObject
{
    Q_OBJECT

private slots:
    void exactText_data();
    void exactText();
    void rootFormRemovesEverySquareFactor();
    void radicandBeyondTheFormIsNoRootForm();
    void hcf_data();
    void hcf();
    void rounding();
    void numberTests();
    void sqrtRational();
};

void TestExactValue::exactText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // Forms put the numerator in brackets over the denominator, write sr(n) for a root and pi for
    // pi, so 0.75 reads (3)/4.
    QTest::newRow("fraction") << 0.75 << "(3)/4";
    QTest::newRow("improper fraction") << 2.5 << "(5)/2";
    QTest::newRow("whole") << 3.0 << "3";
    QTest::newRow("root of a half") << 0.7071067811865476 << "(sr(2))/2";
    QTest::newRow("half pi") << 1.5707963267948966 << "(pi)/2";
    QTest::newRow("minus two pi") << -6.283185307179586 << "-2pi";
    // 10/81 is 0.1234567..., close enough to 0.123456789 to be chosen.
    QTest::newRow("81 is a candidate denominator") << 0.123456789 << "(10)/81";
    QTest::newRow("root of 18") << std::sqrt(18.0) << "3sr(2)";
    QTest::newRow("root of 27") << std::sqrt(27.0) << "3sr(3)";
    QTest::newRow("root of 50") << std::sqrt(50.0) << "5sr(2)";
    // sqrt(6) is written as the product sr(2)sr(3) rather than as sr(6).
    QTest::newRow("root of 6") << std::sqrt(6.0) << "sr(2)sr(3)";
    // 0.0005 rounds to 0 at three places and comes out as plain 0.
    QTest::newRow("near zero") << 0.0005 << "0";
    QTest::newRow("no form") << 0.3183098 << "0.318";
}

void TestExactValue::exactText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    // The 3 is the number of decimal places for the number text, and true allows exact forms.
    QCOMPARE(exact(value, 3, true), expected);
}

void TestExactValue::rootFormRemovesEverySquareFactor()
{
    JTRational form;
    QVERIFY(JTExactValue::findExact(form, std::sqrt(18.0)));
    QCOMPARE(form.numerator, 3);
    QCOMPARE(form.denominator, 1);
    QCOMPARE(int(form.radicand), 2);

    // 0.7071... is sqrt(2)/2, giving numerator 1, denominator 2 and radicand 2.
    QVERIFY(JTExactValue::findExact(form, 0.7071067811865476));
    QCOMPARE(form.numerator, 1);
    QCOMPARE(form.denominator, 2);
    QCOMPARE(int(form.radicand), 2);
}

void TestExactValue::radicandBeyondTheFormIsNoRootForm()
{
    // 547 is the 101st prime: sqrt(547) has no root form, and the search
    // goes on to the number text.
    QCOMPARE(exact(std::sqrt(547.0), 3, true), QStringLiteral("23.388"));
    // 70001 is larger than the form's radicand can hold.
    QCOMPARE(exact(std::sqrt(70001.0), 2, true), QStringLiteral("264.58"));
    // With exact forms turned off, 0.75 comes out as a plain decimal, with no trailing zero added.
    QCOMPARE(exact(0.75, 3, false), QStringLiteral("0.75"));
}

void TestExactValue::hcf_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("expected");
    QTest::newRow("12, 18") << 12 << 18 << 6;
    // A zero argument yields 1 rather than the other number, and a negative argument is taken by
    // its size.
    QTest::newRow("zero") << 0 << 5 << 1;
    QTest::newRow("one divides the other") << 5 << 10 << 5;
    QTest::newRow("equal primes") << 7 << 7 << 7;
    QTest::newRow("22, 33") << 22 << 33 << 11;
    QTest::newRow("negative") << -12 << 18 << 6;
    QTest::newRow("coprime") << 8 << 15 << 1;
}

void TestExactValue::hcf()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, expected);
    QCOMPARE(HCF(a, b), expected);
}

void TestExactValue::rounding()
{
    QCOMPARE(JTMath::round(2.5L), 3);
    // Halves round upward, so -2.5 becomes -2, not -3.
    QCOMPARE(JTMath::round(-2.5L), -2);
    QCOMPARE(JTMath::round(1.2345L, 2), 1.23);
    // The second argument is the power of ten of the digit: 1 gives the tens digit 2 of 123.45, -1
    // gives the tenths digit 4, and the sign is ignored.
    QCOMPARE(GetDigit(123.45, 1), QChar('2'));
    QCOMPARE(GetDigit(123.45, -1), QChar('4'));
    QCOMPARE(GetDigit(-123.45, 0), QChar('3'));
}

void TestExactValue::numberTests()
{
    QVERIFY(isPrime(2));
    QVERIFY(isPrime(7919));
    QVERIFY(!isPrime(7927));
    QVERIFY(!isPrime(1));
    // isInt accepts a value within a small tolerance, so 2.999999999 counts while 2.99 does not.
    QVERIFY(isInt(2.999999999));
    QVERIFY(!isInt(2.99));
    QVERIFY(isSquare(49.0));
    QVERIFY(!isSquare(-4.0));
    QVERIFY(JTExactValue::isSquare(short(16)));
    QVERIFY(!JTExactValue::isSquare(short(15)));
}

void TestExactValue::sqrtRational()
{
    JTRational form;
    form.numerator = 1;
    form.denominator = 8;
    JTExactValue::sqrtRational(form);
    // sqrt(1/8) = sqrt(8)/8 = 2 sqrt(2) / 8.
    QCOMPARE(form.numerator, 2);
    // The result is left unreduced, as 2 sqrt(2) over 8 rather than sqrt(2) over 4.
    QCOMPARE(form.denominator, 8);
    QCOMPARE(int(form.radicand), 2);

    JTExactValue value;
    QVERIFY(value.Set(1.0 / 3.0, true));
    QCOMPARE(value.getExact(), QStringLiteral("(1)/3"));
    // Setting the same value with exact forms off returns false and clears the exact text.
    QVERIFY(!value.Set(1.0 / 3.0, false));
    QCOMPARE(value.getExact(), QString());
}

JT_TEST_MAIN(TestExactValue)
#include "tst_exactvalue.moc"
