/*
 * Converts between the stored radians and the unit in which the angle is shown and typed, with
 * every conversion going through unitsPerRadian. That function gives 0 for an unknown unit, so
 * such a unit reads as 0 and never scales a value wrongly. Set reads a number in the unit and
 * stores radians, while Measurement and the string methods read them back in the unit. The text
 * form of Set cuts the text down to number characters and hands it to JTC's reader, so a typed
 * unit sign is ignored.
 */
#include "foundation/jtanglemeasure.h"

#include "foundation/jtc.h"
#include "foundation/jtstrings.h"

namespace {

// Units per radian; 0 for an unknown unit.
double unitsPerRadian(int unit)
{
    switch (unit) {
    case JTAngleDegrees:
        return JTAngleMeasure::DegreesPerRadian;
    case JTAngleRadians:
        return 1;
    case JTAngleGradians:
        return JTAngleMeasure::GradiansPerRadian;
    default:
        return 0;
    }
}

bool knownUnit(int unit)
{
    return unit >= JTAngleDegrees && unit <= JTAngleGradians;
}

const QChar DegreeSign(0x00B0);

} // namespace

void JTAngleMeasure::Set(double number)
{
    radians_ = UnitToRadian(number);
}

double JTAngleMeasure::UnitToRadian(double number) const
{
    // The knownUnit check guards the division, since unitsPerRadian gives 0 for an unknown unit.
    // For example, 90 in degrees is 90 / 57.29577951, about 1.5708 radians.
    return knownUnit(unit) ? number / unitsPerRadian(unit) : 0;
}

void JTAngleMeasure::Set(const QString& text)
{
    QString number = text.trimmed();
    StripAllBut(number, QStringLiteral("0123456789-,."));
    Set(JTC(number, true));
}

double JTAngleMeasure::Measurement() const
{
    // Multiplying by 0 makes an unknown unit read as 0, whatever is stored.
    return radians_ * unitsPerRadian(unit);
}

QString JTAngleMeasure::Unit() const
{
    switch (unit) {
    case JTAngleDegrees:
        return QString(DegreeSign);
    case JTAngleRadians:
        return QStringLiteral("r");
    case JTAngleGradians:
        return QStringLiteral("g");
    default:
        return QString();
    }
}

QString JTAngleMeasure::MeasurementString(int precision) const
{
    return JTC(Measurement(), precision) + Unit();
}

QString JTAngleMeasure::RadianToUnitString() const
{
    return knownUnit(unit) ? QStringLiteral("%1").arg(Measurement()) : QString();
}

QString JTAngleMeasure::GetStandardAngle() const
{
    switch (unit) {
    case JTAngleDegrees:
        return QStringLiteral("45") + DegreeSign;
    case JTAngleRadians:
        return QStringLiteral("pi/4");
    case JTAngleGradians:
        return QStringLiteral("50grad");
    default:
        return QString();
    }
}
