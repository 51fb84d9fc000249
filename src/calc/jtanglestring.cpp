/*
 * Formats an angle given in radians as display text in the chosen unit. Degrees and gradians are
 * scaled, then rounded by JTC. Radians are tested against the rounded degree value and, where that
 * is a quarter-degree multiple, written as an exact fraction of pi.
 */
#include "calc/jtanglestring.h"

#include "calc/jteextendedfraction.h"
#include "foundation/jtc.h"
#include "foundation/jtexactvalue.h"

#include <cmath>

QString AngleString(double radians, JTAngleMeasureUnit unit, int precision)
{
    switch (unit) {
    case JTAngleDegrees:
        return JTC(radians * JTAngleMeasure::DegreesPerRadian, precision) + QChar(0x00B0);
    case JTAngleGradians:
        return JTC(radians * JTAngleMeasure::GradiansPerRadian, precision) + QLatin1String("^g");
    case JTAngleRadians:
        break;
    default:
        return QString();
    }
    const double degrees = JTMath::round(radians * JTAngleMeasure::DegreesPerRadian, precision);
    const double quarters = degrees * 4;
    // The quarter-degree test uses the degrees rounded to the requested precision. For example, 90
    // degrees gives 360 quarters, a whole number, so the text becomes "720pi/1440", which the
    // fraction reduces.
    if (std::fabs(quarters - std::round(quarters)) <= 0.00001) {
        // d degrees are 8d pi/1440 radians; the fraction reduces the text.
        JTEExtendedFraction fraction;
        fraction.text = JTC(degrees * 8, 0) + QLatin1String("pi/1440");
        fraction.Add(QStringLiteral("0"));
        return fraction.Get();
    }
    return JTC(JTMath::round(radians, precision)) + QLatin1String("^(rad)");
}
