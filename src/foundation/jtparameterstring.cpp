/*
 * Keeps named values in the one string `data`: each read splits it again on ";" and ":", and each
 * write splits it, edits one entry and joins it again, so nothing parsed is kept between calls.
 */
#include "foundation/jtparameterstring.h"

#include "foundation/jtc.h"

#include <QStringList>
#include <cmath>
#include <limits>

namespace {
const QString TypeName = QStringLiteral("*PST*");
}

// An entry without ":" gives an empty value, and a value holding ":" is cut at it.
QString JTParameterString::Get(const QString& name) const
{
    const QStringList entries = data.split(QLatin1Char(';'));
    for (const QString& entry : entries) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        if (parts.first() == name)
            return parts.value(1);
    }
    return QString();
}

int JTParameterString::GetInt(const QString& name) const
{
    constexpr int missing = std::numeric_limits<int>::min();
    const double value = JTC(Get(name), true);
    // The bounds lie one past the int range, so values that truncate into it still pass:
    // -2147483648.9 becomes -2147483648, while -2147483649 is refused.
    if (value == JTErrorValue || !std::isfinite(value) || value <= double(missing) - 1
        || value >= double(std::numeric_limits<int>::max()) + 1)
        return missing;
    return static_cast<int>(value);
}

double JTParameterString::GetDouble(const QString& name) const
{
    return JTC(Get(name), true);
}

void JTParameterString::Set(const QString& name, const QString& value)
{
    // Empty entries, such as those left by doubled ";", are dropped here and never joined back.
    QStringList entries = data.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    bool replaced = false;
    for (QString& entry : entries) {
        QStringList parts = entry.split(QLatin1Char(':'));
        if (parts.first() != name)
            continue;
        if (parts.size() < 2)
            parts.append(value);
        else
            parts[1] = value;
        entry = parts.join(QLatin1Char(':'));
        replaced = true;
        break;
    }
    if (!replaced)
        entries.append(name + QLatin1Char(':') + value);
    data = entries.join(QLatin1Char(';'));
}

void JTParameterString::Set(const QString& name, double value)
{
    Set(name, JTC(value, -1));
}

void JTParameterString::SetType(const QString& type)
{
    Set(TypeName, type);
}

QString JTParameterString::GetType() const
{
    return data.isEmpty() ? QString() : Get(TypeName);
}
