/*
 * Turns HiMetric lengths into real-world length text: setScale() reads a ratio into a factor, the
 * unit number picks a per-HiMetric conversion from a table, and scaled() multiplies both and
 * formats the result.
 */
#include "foundation/jtglobalscale.h"

#include "foundation/jtc.h"

#include <cmath>

namespace {

struct ScaleUnit
{
    double perHiMetric;
    const char* text;
};

const ScaleUnit scaleUnits[] = {
    {0.01, "mm"},
    {0.001, "cm"},
    {0.02834645669297588, "pt"},
    {0.0003937007874015748, "\""},
    {1.0, ""},
    {0.00001, "m"},
    {1e-8, "km"},
    {0.00003280839895013123, "'"},
    {0.000010936132983377077, "yd"},
    {6.21371192237334e-9, "mi"},
};

// Maps a unit number from 1 to a table row; any number outside the table gives a factor of 1 and
// no unit text.
const ScaleUnit& scaleUnit(int unit)
{
    static const ScaleUnit none = {1.0, ""};
    const int count = int(sizeof scaleUnits / sizeof scaleUnits[0]);
    return unit >= 1 && unit <= count ? scaleUnits[unit - 1] : none;
}

} // namespace

void JTGlobalScale::setScale(const QString& text)
{
    const int colons = text.count(QLatin1Char(':'));
    const int slashes = text.count(QLatin1Char('/'));
    QChar separator;
    // Only one separator of one kind is accepted: "1:100" gives factor 100, while "1:2:3" or
    // "1/2:3" change nothing.
    if (colons == 1 && slashes == 0)
        separator = QLatin1Char(':');
    else if (colons == 0 && slashes == 1)
        separator = QLatin1Char('/');
    else
        return;

    const int at = text.indexOf(separator);
    const double a = JTC(text.left(at), false);
    const double b = JTC(text.mid(at + 1), false);
    // A zero on either side or a quotient that is not finite leaves the previous scale and text.
    if (a == 0 || b == 0 || !std::isfinite(b / a))
        return;
    factor_ = b / a;
    scaleText_ = text;
}

QString JTGlobalScale::scaled(double length, bool withUnit, int precision) const
{
    QString text = JTC(combinedConversionFactor() * length, precision == -1 ? 2 : precision);
    if (withUnit)
        text += unitString();
    return text;
}

QString JTGlobalScale::unitString() const
{
    return QString::fromLatin1(scaleUnit(unit).text);
}

double JTGlobalScale::unitConversion() const
{
    return scaleUnit(unit).perHiMetric;
}
