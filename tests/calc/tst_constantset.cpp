/*
 * These tests cover the constant set: named constants with value and step texts, and slider
 * variables with a range and an increment. They check the timed animation of one named constant or
 * variable, saving and reading through QDataStream, and the substitution of constant values into
 * the number reader, extended fractions, texts and equations. The tests call animateTimer
 * directly, so each call is exactly one step and no event loop is needed. loadFromV5 depends on
 * LoadingVersion, which a test must set before reading and set back to 12 afterwards.
 */
#include "jttest.h"

#include "calc/jtconstantset.h"
#include "calc/jteextendedfraction.h"
#include "calc/jtnumberreader.h"
#include "foundation/jtc.h"
#include "foundation/jtglobals.h"
#include "model/jtequation6.h"

#include <QDataStream>
#include <QSignalSpy>

class TestConstantSet : public QObject
{
    Q_OBJECT

private slots:
    void rangeString();
    void familyOutsideTheConstantsIsIgnored();
    void animateConstant_data();
    void animateConstant();
    void animateV();
    void animateVariableBounces();
    void minMaxIncrement();
    void streamRoundTrip();
    void streamOfAnotherGenerationIsNotRead();
    void numberReaderUsesTheSet();
    void substituteText_data();
    void substituteText();
    void unreadableConstantSubstitutesNothing();
    void equationSubstitute();
};

namespace {

// The values a constant takes over the next n animation steps.
QStringList nextValues(JTConstantSet& set, int constant, int n)
{
    QStringList values;
    for (int i = 0; i < n; ++i) {
        set.animateTimer();
        values << set.constants[constant]->valueText;
    }
    return values;
}

// Counts by one from "from" to "to" in either direction, both ends included; range(5, -4) is 5, 4,
// ..., -4.
QStringList range(int from, int to)
{
    QStringList values;
    for (int v = from; from <= to ? v <= to : v >= to; v += from <= to ? 1 : -1)
        values << QString::number(v);
    return values;
}

} // namespace

// With no family chosen the text is a fixed message. Choosing the current family again clears it
// to -1. After b's step text becomes 1/4, its range is written in quarters, and stepStr(3) gives
// 7/4.
void TestConstantSet::rangeString()
{
    JTConstantSet set;
    QCOMPARE(set.rangeString(), QStringLiteral("No Constant Selected"));
    set.setFamily(0);
    QCOMPARE(set.rangeString(), QStringLiteral("a [-4 , 6 ] "));
    set.setFamily(0);
    QCOMPARE(set.family, -1);
    set.constants[1]->deltaText = "1/4";
    set.setFamily(1);
    QCOMPARE(set.rangeString(), QStringLiteral("b [-1/4 , 9/4 ] "));
    QCOMPARE(set.constants[1]->stepStr(3), QStringLiteral("7/4"));
}

// A family outside the constants is ignored, so 7 and -5 leave 2 in place.
void TestConstantSet::familyOutsideTheConstantsIsIgnored()
{
    JTConstantSet set;
    set.setFamily(2);
    set.setFamily(7);
    set.setFamily(-5);
    QCOMPARE(set.family, 2);
}

// Constant a runs between -4 and 6 and starts at 1. With bounce it climbs to 6, turns down to -4
// and climbs again. Without bounce it jumps from 6 back to -4.
void TestConstantSet::animateConstant_data()
{
    QTest::addColumn<bool>("bounce");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("bounce") << true << range(2, 6) + range(5, -4) + range(-3, 0);
    QTest::newRow("start again") << false << range(2, 6) + range(-4, 1);
}

void TestConstantSet::animateConstant()
{
    QFETCH(bool, bounce);
    QFETCH(QStringList, values);
    JTConstantSet set;
    set.bounce = bounce;
    set.startAnimation("a");
    QVERIFY(set.timer.isActive());
    QCOMPARE(set.timer.interval(), 250);
    QCOMPARE(nextValues(set, 0, values.size()), values);
    set.stopAnimation();
    // stopAnimation puts a back to 1, stops the timer, and resets animatedName to U+00FF.
    QCOMPARE(set.constants[0]->valueText, QStringLiteral("1"));
    QVERIFY(!set.timer.isActive());
    QCOMPARE(set.animatedName, QString(QChar(0x00FF)));
}

void TestConstantSet::animateV()
{
    JTConstantSet set;
    set.startAnimation("v");
    // v climbs by ones to 36 and bounces down to 0. Without bounce, the step after 36 gives 1.
    QCOMPARE(nextValues(set, 6, 72), range(1, 36) + range(35, 0));
    set.bounce = false;
    set.startAnimation("v");
    QCOMPARE(nextValues(set, 6, 38), range(1, 36) + range(1, 2));
}

// Variable x starts at 0, moves by 0.25 per step and turns at 10 and -10. Forty steps reach 10 and
// the next gives 9.75. Another 79 reach -10 and one more gives -9.75. Each step emits animateTick
// with the name "x", 121 times in all.
void TestConstantSet::animateVariableBounces()
{
    JTConstantSet set;
    QSignalSpy ticks(&set, &JTConstantSet::animateTick);
    set.startAnimation("x");
    JTVariable* x = set.variables[0];
    for (int i = 0; i < 40; ++i)
        set.animateTimer();
    QCOMPARE(x->value(), 10.0);
    set.animateTimer();
    QCOMPARE(x->value(), 9.75);
    for (int i = 0; i < 79; ++i)
        set.animateTimer();
    QCOMPARE(x->value(), -10.0);
    set.animateTimer();
    QCOMPARE(x->value(), -9.75);
    QCOMPARE(ticks.count(), 121);
    QCOMPARE(ticks.last().at(0).toString(), QStringLiteral("x"));
}

void TestConstantSet::minMaxIncrement()
{
    JTVariable v;
    v.setMinMaxInc(-9.9, 9.9, 0.5);
    QCOMPARE(v.min, -10.0);
    QCOMPARE(v.max, 9.5);
    v.setMinMaxInc(-3, 3, 0);
    QCOMPARE(v.min, -10.0);
    QCOMPARE(v.increment, 0.5);
    v.setFromSliderPos(3);
    QCOMPARE(v.value(), -8.5);
}

void TestConstantSet::streamRoundTrip()
{
    JTConstantSet saved;
    saved.constants[0]->valueText = "3pi/4";
    saved.constants[4]->deltaText = "1/2";
    saved.constants[5]->setValue(9);
    saved.step = 3;
    saved.speed = 7;
    saved.family = 2;
    saved.bounce = false;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The stream is closed at the end of the scope, before the bytes are read back.
        QVERIFY(saved.saveTo(out));
    }
    // loadFromV5 reads only when LoadingVersion is 12 here, as the next test shows for 4.
    LoadingVersion = 12;
    JTConstantSet read;
    QDataStream in(bytes);
    QVERIFY(read.loadFromV5(in));
    QCOMPARE(in.status(), QDataStream::Ok);
    // atEnd checks that reading used up every byte that saveTo wrote.
    QVERIFY(in.atEnd());
    QCOMPARE(read.constants[0]->valueText, QStringLiteral("3pi/4"));
    QCOMPARE(read.constants[4]->deltaText, QStringLiteral("1/2"));
    QCOMPARE(read.constants[4]->name, QStringLiteral("m"));
    QCOMPARE(read.constants[5]->valueText, QStringLiteral("1"));
    QCOMPARE(read.constants[6]->valueText, QStringLiteral("36"));
    QCOMPARE(read.step, 3);
    QCOMPARE(read.speed, 7);
    QCOMPARE(read.family, 2);
    QVERIFY(!read.bounce);
    QCOMPARE(read.animatedName, saved.animatedName);
}

// With LoadingVersion at 4, loadFromV5 refuses and consumes nothing, so the position stays 0. The
// global is then set back for later tests.
void TestConstantSet::streamOfAnotherGenerationIsNotRead()
{
    LoadingVersion = 4;
    JTConstantSet set;
    QDataStream in(QByteArray(64, '\0'));
    QVERIFY(!set.loadFromV5(in));
    QCOMPARE(in.device()->pos(), 0);
    LoadingVersion = 12;
}

// Given the set, a and m take their values: 3*2*3/2 = 9. Without the set they are skipped, giving
// 3/2 = 1.5. ScalarMultiple with the set turns 1.5a into 1.5*2*2 = 6.
void TestConstantSet::numberReaderUsesTheSet()
{
    JTConstantSet set;
    set.constants[0]->setValue(2);
    set.constants[4]->setValue(3);
    QCOMPARE(String2Decimal("3am/2", &set), 9.0);
    QCOMPARE(String2Decimal("3am/2"), 1.5);
    // A letter marks its factor once, as "pi" does.
    QCOMPARE(String2Decimal("3aam/2", &set), 9.0);
    JTEExtendedFraction decimal;
    decimal.text = "1.5a";
    QVERIFY(decimal.ScalarMultiple(2, &set));
    QCOMPARE(decimal.text, QString("6"));
}

// Substitute writes each set constant's value in place of its letter. A negative value after a
// plus becomes a minus, and the two sides of a fraction are bracketed. k and v stay as written.
// Without a set, the text comes back unchanged.
void TestConstantSet::substituteText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("letter") << "y=a x" << "y=2 x";
    QTest::newRow("negative after plus") << "x+b" << "x-3";
    QTest::newRow("inside a fraction") << "c/2" << "(0.5)/(2)";
    QTest::newRow("other letters stay") << "k+v" << "k+v";
}

void TestConstantSet::substituteText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    JTConstantSet set;
    set.constants[0]->setValue(2);
    set.constants[1]->setValue(-3);
    set.constants[2]->setValue(0.5);
    QCOMPARE(Substitute(text, &set, EquationProducts(0)), expected);
    QCOMPARE(Substitute(text, nullptr, EquationProducts(0)), text);
}

void TestConstantSet::unreadableConstantSubstitutesNothing()
{
    JTConstantSet set;
    set.constants[0]->valueText = "x";
    // A value text that is not a number leaves the letter as it is.
    QCOMPARE(Substitute("a+1", &set, EquationProducts(0)), QStringLiteral("a+1"));
}

// Substituting d = 4 into d^2 returns 0 and displays 4^(2), with the exponent bracketed.
void TestConstantSet::equationSubstitute()
{
    JTConstantSet set;
    set.constants[3]->setValue(4);
    JTEOptions options;
    options.Initialise(EquationProducts(0));
    JTEquation6 equation;
    equation.Set("d^2", options);
    QCOMPARE(equation.Substitute(&set), 0);
    QCOMPARE(equation.GetDisplayString(false, true), QStringLiteral("4^(2)"));
    // The flag is set by each use; a cleared flag keeps the letter once.
    set.constants[3]->substitute = false;
    equation.Set("d+1", options);
    equation.Substitute(&set);
    QCOMPARE(equation.GetDisplayString(false, true), QStringLiteral("d+1"));
    QVERIFY(set.constants[3]->substitute);
}

JT_TEST_MAIN(TestConstantSet)
#include "tst_constantset.moc"
