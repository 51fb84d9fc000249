/*
 * Picks the list separator from the decimal point, which is initialized first because it is
 * declared first.
 */
#include "foundation/jtlocaleinfo.h"

#include <QLocale>

JTLocaleInfo::JTLocaleInfo()
    : decimalPoint(QLocale().decimalPoint())
    , listSeparator(decimalPoint == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char(';'))
{
}
