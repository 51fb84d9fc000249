/*
 * Converts between length texts such as "4.2mm" and a length held in HiMetric, and keeps the unit
 * used to show it. Set(text) picks the unit from the characters left after digits and separators
 * are removed, then Set(double) multiplies the number by that unit's HiMetric factor; Measurement
 * divides by the same factor. Because Set(text) also changes unit, reading a text changes how
 * later strings are shown unless the caller resets it, as GetHiMetric does.
 */
#include "foundation/jtlinearmeasure.h"

#include "foundation/jtc.h"
#include "foundation/jtstrings.h"

namespace {

double hiMetricPerUnit(int unit)
{
    // HiMetric per unit: 1 mm is 100 and 1 inch is 2540; an unknown unit gives 0, so a length set
    // in it becomes 0.
    switch (unit) {
    case JTLinearMeasure::Millimetres:
        return 100;
    case JTLinearMeasure::Centimetres:
        return 1000;
    case JTLinearMeasure::Points:
        return JTLinearMeasure::HiMetricPerPoint;
    case JTLinearMeasure::Inches:
        return 2540;
    default:
        return 0;
    }
}

void removeAll(QString& text, const char* characters)
{
    for (const char* c = characters; *c; ++c)
        text.remove(QLatin1Char(*c));
}

} // namespace

void JTLinearMeasure::Set(const QString& text)
{
    QString number = text.trimmed();
    QString unitWord = number;
    // Example: "4.2MM" leaves "MM", which is lowered to "mm"; "12" leaves nothing and falls to
    // defaultUnit.
    removeAll(unitWord, "0123456789.,-");
    unitWord = unitWord.toLower();

    if (unitWord == QLatin1String("mm")) {
        unit = Millimetres;
        TrimRight(number, QLatin1Char('m'));
    } else if (unitWord == QLatin1String("cm")) {
        unit = Centimetres;
        removeAll(number, "cm");
    } else if (unitWord == QLatin1String("pt")) {
        unit = Points;
        removeAll(number, "pt");
    } else if (unitWord == QLatin1String("'") || unitWord == QLatin1String("\"")
               || unitWord == QLatin1String("inch") || unitWord == QLatin1String("in")) {
        unit = Inches;
        removeAll(number, "inch\"'");
    } else {
        unit = defaultUnit;
    }
    // The unit is chosen above first because Set(double) converts with it: "2cm" gives 2000.
    Set(JTC(number, true));
}

void JTLinearMeasure::Set(double number)
{
    hiMetric = UnitToHiMetric(number);
}

double JTLinearMeasure::UnitToHiMetric(double number) const
{
    return number * hiMetricPerUnit(unit);
}

double JTLinearMeasure::GetHiMetric(const QString& text)
{
    Set(text);
    // Puts the unit back so that this lookup does not change how the object shows lengths.
    unit = defaultUnit;
    return hiMetric;
}

double JTLinearMeasure::Measurement() const
{
    const double factor = hiMetricPerUnit(unit);
    // Example: 2540 HiMetric shown in mm gives 25.4; the zero check covers unknown units.
    return factor == 0 ? 0 : hiMetric / factor;
}

QString JTLinearMeasure::Unit() const
{
    switch (unit) {
    case Millimetres:
        return QStringLiteral("mm");
    case Centimetres:
        return QStringLiteral("cm");
    case Points:
        return QStringLiteral("pt");
    case Inches:
        return QStringLiteral("\"");
    default:
        return QString();
    }
}

QString JTLinearMeasure::MeasurementString(bool withUnit, int precision) const
{
    if (precision == -1) {
        switch (unit) {
        case Millimetres:
        case Points:
            precision = 2;
            break;
        case Centimetres:
        case Inches:
            precision = 3;
            break;
        default:
            break;
        }
    }
    QString text = JTC(Measurement(), precision);
    if (withUnit)
        text += Unit();
    return text;
}

QString JTLinearMeasure::MeasurementString(const QString& text, bool withUnit, int precision)
{
    Set(text);
    return MeasurementString(withUnit, precision);
}

QString JTLinearMeasure::MeasurementStringFromHimetric(double himetric, bool withUnit, int precision)
{
    // The unit is kept, so the given HiMetric is shown in whatever unit was chosen earlier.
    hiMetric = himetric;
    return MeasurementString(withUnit, precision);
}

QString JTLinearMeasure::GetStandardMeasurement() const
{
    switch (unit) {
    case Millimetres:
        return QStringLiteral("25mm");
    case Centimetres:
        return QStringLiteral("2.5cm");
    case Points:
        return QStringLiteral("50pt");
    case Inches:
        return QStringLiteral("1\"");
    default:
        return QString();
    }
}
