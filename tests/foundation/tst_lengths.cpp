/*
 * Tests unit-aware lengths, angles and drawing scales. JTLinearMeasure reads texts such as "4.2mm"
 * into a hi-metric value and writes that value back in its unit. JTAngleMeasure does the same for
 * angles held in radians. JTGlobalScale turns a ratio text into a factor for scaled lengths. Text
 * cases run under each locale of JTTest::testLocales(), with expected texts written using '.'. The
 * rows use unit 1 for millimetres, 2 for centimetres, 3 for points and 4 for inches.
 */
#include "jttest.h"

#include "foundation/jtanglemeasure.h"
#include "foundation/jtc.h"
#include "foundation/jtglobalscale.h"
#include "foundation/jtlinearmeasure.h"

#include <QLocale>

class TestLengths : public QObject
{
    Q_OBJECT

private slots:
    void readLength_data();
    void readLength();
    void hiMetricKeepsDefaultUnit();
    void lengthText_data();
    void lengthText();
    void unknownUnitIsZero();
    void angle_data();
    void angle();
    void angleTexts();
    void scale_data();
    void scale();
    void scaledLength();
};

namespace {

// Points are both the current and the default unit, so in readLength's rows a text without a
// readable unit leaves unit at 3.
JTLinearMeasure pointsMeasure()
{
    JTLinearMeasure measure;
    measure.unit = JTLinearMeasure::Points;
    measure.defaultUnit = JTLinearMeasure::Points;
    return measure;
}

// Writes '.' in `text` as the current locale's decimal point.
QString localised(QString text)
{
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

} // namespace

void TestLengths::readLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("unit");
    // Expected points are hi-metric values divided by 35.2777777777; "4.2mm" is 420 hi-metric,
    // just as "3cm" gives 3000 in hiMetricKeepsDefaultUnit.
    QTest::newRow("bare number") << "12" << 12.0 << 3;
    QTest::newRow("points") << "12pt" << 12.0 << 3;
    QTest::newRow("millimetres") << "4.2mm" << 420 / 35.2777777777 << 1;
    // Both rows expect the same value in every test locale, so a comma reads as the decimal point
    // whatever the locale.
    QTest::newRow("comma millimetres") << "4,2mm" << 420 / 35.2777777777 << 1;
    QTest::newRow("centimetres") << "2cm" << 2000 / 35.2777777777 << 2;
    QTest::newRow("inches") << "0.5in" << 1270 / 35.2777777777 << 4;
    QTest::newRow("inch mark") << "1\"" << 2540 / 35.2777777777 << 4;
    QTest::newRow("inch word") << "1inch" << 2540 / 35.2777777777 << 4;
    QTest::newRow("foot mark read as inches") << "1'" << 2540 / 35.2777777777 << 4;
    // The unit is still taken as millimetres, but the number becomes JTErrorValue, which is then
    // converted from millimetres like any other value.
    QTest::newRow("upper-case unit") << "12MM" << JTErrorValue * 100 / 35.2777777777 << 1;
    QTest::newRow("fraction") << "1/2" << 0.5 << 3;
    // A blank before the unit makes the whole text unreadable and keeps the unit at points.
    QTest::newRow("blank before unit") << "12 mm" << JTErrorValue << 3;
    QTest::newRow("empty") << "" << JTErrorValue << 3;
    QTest::newRow("negative") << " -3pt " << -3.0 << 3;
}

void TestLengths::readLength()
{
    QFETCH(QString, text);
    QFETCH(double, points);
    QFETCH(int, unit);
    for (const QString& locale : JTTest::testLocales()) {
        JTTest::ScopedLocale scoped(locale);
        JTLinearMeasure measure = pointsMeasure();
        measure.Set(text);
        QCOMPARE(measure.GetPointSize(), points);
        QCOMPARE(measure.unit, unit);
    }
}

void TestLengths::hiMetricKeepsDefaultUnit()
{
    JTLinearMeasure measure = pointsMeasure();
    // Converting a text through GetHiMetric stores the value but, unlike Set, leaves unit at
    // points.
    QCOMPARE(measure.GetHiMetric(QStringLiteral("3cm")), 3000.0);
    QCOMPARE(measure.unit, int(JTLinearMeasure::Points));
    QCOMPARE(measure.GetHiMetric(), 3000.0);
}

void TestLengths::lengthText_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("hiMetric");
    QTest::addColumn<bool>("withUnit");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("standard");
    // With precision -1 each unit uses its own number of decimals: 1234.56 hi-metric is 1.235cm,
    // and 100 is 2.83pt. The last column is the unit's standard text, which does not depend on the
    // value.
    QTest::newRow("inch") << 4 << 2540.0 << true << -1 << "1\"" << "1\"";
    QTest::newRow("millimetres") << 1 << 2540.0 << true << -1 << "25.4mm" << "25mm";
    QTest::newRow("centimetres three digits") << 2 << 1234.56 << true << -1 << "1.235cm" << "2.5cm";
    QTest::newRow("points two digits") << 3 << 100.0 << true << -1 << "2.83pt" << "50pt";
    QTest::newRow("without unit") << 3 << 100.0 << false << 1 << "2.8" << "50pt";
}

void TestLengths::lengthText()
{
    QFETCH(int, unit);
    QFETCH(double, hiMetric);
    QFETCH(bool, withUnit);
    QFETCH(int, precision);
    QFETCH(QString, expected);
    QFETCH(QString, standard);
    for (const QString& locale : JTTest::testLocales()) {
        JTTest::ScopedLocale scoped(locale);
        JTLinearMeasure measure;
        measure.unit = unit;
        QCOMPARE(measure.MeasurementStringFromHimetric(hiMetric, withUnit, precision), localised(expected));
        // The standard text is compared without localised(), so it keeps '.' in every locale.
        QCOMPARE(measure.GetStandardMeasurement(), standard);
        // The unit text must be the tail of the expected text.
        if (withUnit)
            QCOMPARE(measure.Unit(), expected.right(measure.Unit().size()));
    }
}

void TestLengths::unknownUnitIsZero()
{
    JTLinearMeasure measure;
    // For this unit Set stores 0, and a stored hi-metric reads back as 0 with empty unit and
    // standard texts.
    measure.unit = 9;
    measure.Set(5.0);
    QCOMPARE(measure.GetHiMetric(), 0.0);
    measure.hiMetric = 100;
    QCOMPARE(measure.Measurement(), 0.0);
    QVERIFY(measure.Unit().isEmpty());
    QVERIFY(measure.GetStandardMeasurement().isEmpty());
}

void TestLengths::angle_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("radians");
    // The divisors are degrees and gradians per radian.
    QTest::newRow("degree sign") << 0 << QString::fromUtf8("45°") << 45 / 57.29577951;
    // Letters and the slash are dropped, so "pi/4" in radians reads as 4.
    QTest::newRow("letters and slash dropped") << 1 << "pi/4" << 4.0;
    QTest::newRow("gradians") << 2 << " 50grad" << 50 / 63.66197724;
    QTest::newRow("comma") << 0 << "22,5" << 22.5 / 57.29577951;
    QTest::newRow("unknown unit") << 7 << "45" << 0.0;
}

void TestLengths::angle()
{
    QFETCH(int, unit);
    QFETCH(QString, text);
    QFETCH(double, radians);
    JTAngleMeasure angle;
    angle.unit = JTAngleMeasureUnit(unit);
    angle.Set(text);
    QCOMPARE(angle.GetRadian(), radians);
}

void TestLengths::angleTexts()
{
    for (const QString& locale : JTTest::testLocales()) {
        JTTest::ScopedLocale scoped(locale);
        JTAngleMeasure angle;
        // 0.5 radians is about 28.648 degrees or 31.831 gradians. MeasurementString rounds to the
        // given decimals and adds the unit sign. RadianToUnitString gives three decimals with '.'
        // and no unit.
        angle.SetRadian(0.5);
        QCOMPARE(angle.MeasurementString(2), localised(QString::fromUtf8("28.65°")));
        // The standard angle depends only on the unit; 45°, 50grad and pi/4 are the same angle.
        QCOMPARE(angle.GetStandardAngle(), QString::fromUtf8("45°"));
        angle.unit = JTAngleGradians;
        QCOMPARE(angle.MeasurementString(1), localised(QStringLiteral("31.8g")));
        QCOMPARE(angle.RadianToUnitString(), QStringLiteral("31.831"));
        QCOMPARE(angle.GetStandardAngle(), QStringLiteral("50grad"));
        angle.unit = JTAngleRadians;
        QCOMPARE(angle.MeasurementString(), localised(QStringLiteral("0.5r")));
        QCOMPARE(angle.GetStandardAngle(), QStringLiteral("pi/4"));
        angle.unit = JTAngleMeasureUnit(3);
        QVERIFY(angle.RadianToUnitString().isEmpty());
        QCOMPARE(angle.MeasurementString(), QStringLiteral("0"));
    }
}

void TestLengths::scale_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("stored");
    // The factor is the second number divided by the first, so "2:1" gives 0.5. A text it cannot
    // read leaves factor 1 and an empty stored text.
    QTest::newRow("colon") << "1:100" << 100.0 << "1:100";
    QTest::newRow("slash") << "1/50" << 50.0 << "1/50";
    QTest::newRow("enlarging") << "2:1" << 0.5 << "2:1";
    QTest::newRow("zero part") << "1:0" << 1.0 << "";
    QTest::newRow("unreadable part") << "a:2" << 1.0 << "";
    QTest::newRow("two colons") << "1:2:3" << 1.0 << "";
    QTest::newRow("colon and slash") << "1:2/3" << 1.0 << "";
}

void TestLengths::scale()
{
    QFETCH(QString, text);
    QFETCH(double, factor);
    QFETCH(QString, stored);
    JTGlobalScale scale;
    scale.setScale(text);
    QCOMPARE(scale.factor(), factor);
    QCOMPARE(scale.scale(), stored);
}

void TestLengths::scaledLength()
{
    JTGlobalScale scale;
    scale.setScale(QStringLiteral("1:100"));
    scale.unit = 6;
    // 2540 hi-metric times 100 is 2.54m; the combined factor is the scale's 100 times unit 6's
    // 0.00001.
    QCOMPARE(scale.scaled(2540, true), QStringLiteral("2.54m"));
    QCOMPARE(scale.combinedConversionFactor(), 100 * 0.00001);
    scale.unit = 4;
    QCOMPARE(scale.scaled(254, true, 0), QStringLiteral("10\""));
    scale.unit = 42;
    // An unknown unit converts by 1, so 1.5 is only scaled, to 150, and no unit is appended.
    QCOMPARE(scale.unitConversion(), 1.0);
    QCOMPARE(scale.scaled(1.5, true), QStringLiteral("150"));
}

JT_TEST_MAIN(TestLengths)
#include "tst_lengths.moc"
