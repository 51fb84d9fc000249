/*
 * Reads one CSS length by scanning its text by hand: an optional sign, integer digits, a fraction,
 * and an exponent whose "e" is told apart from a unit. A unit of letters or "%" follows. The
 * number part is converted with the C locale, so the decimal point is always ".".
 * cssValueWithoutImportant strips the blanks and "!important" before the scan.
 */
#include "foundation/jtcsslength.h"

#include <QLocale>

#include <limits>

namespace {

bool isDigit(const QString& text, int at)
{
    return at < text.size() && text.at(at) >= QLatin1Char('0') && text.at(at) <= QLatin1Char('9');
}

bool isSign(const QString& text, int at)
{
    return at < text.size() && (text.at(at) == QLatin1Char('+') || text.at(at) == QLatin1Char('-'));
}

int skipDigits(const QString& text, int at)
{
    while (isDigit(text, at))
        ++at;
    return at;
}

} // namespace

QString cssValueWithoutImportant(const QString& value)
{
    QString text = value.trimmed();
    if (text.endsWith(QLatin1String("important"), Qt::CaseInsensitive)) {
        // chopped(9) drops the nine letters of "important"; without a "!" before them the text
        // stays whole, so "unimportant" is kept as it is.
        const QString before = text.chopped(9).trimmed();
        if (before.endsWith(QLatin1Char('!')))
            text = before.chopped(1).trimmed();
    }
    return text;
}

bool readCssLength(const QString& text, JTCssLength* length)
{
    const QString value = cssValueWithoutImportant(text);
    int at = isSign(value, 0) ? 1 : 0;
    const int integerEnd = skipDigits(value, at);
    // At least one digit is needed before or after the point: "+.5" passes on its fraction digits,
    // while "+" or "." alone returns false.
    bool digits = integerEnd > at;
    at = integerEnd;
    // A point counts only with a digit after it, so "5.px" leaves the "." in the unit, where the
    // letter check rejects it.
    if (at < value.size() && value.at(at) == QLatin1Char('.') && isDigit(value, at + 1)) {
        at = skipDigits(value, at + 1);
        digits = true;
    }
    if (!digits)
        return false;
    // An "e" is an exponent only where digits follow it, with or without a
    // sign; otherwise it starts the unit ("em", "ex").
    bool negativeExponent = false;
    if (at < value.size() && (value.at(at) == QLatin1Char('e') || value.at(at) == QLatin1Char('E'))) {
        const int sign = at + 1;
        const int first = isSign(value, sign) ? sign + 1 : sign;
        if (isDigit(value, first)) {
            // Where no sign is written, value.at(sign) is the first digit, so the exponent counts
            // as positive.
            negativeExponent = value.at(sign) == QLatin1Char('-');
            at = skipDigits(value, first);
        }
    }
    const QString number = value.left(at);
    QString unit = value.mid(at).toLower();
    const bool percent = unit == QLatin1String("%");
    // Only "%" alone or lower-cased letters pass: "12PT" gives unit "pt", while "12 pt" fails at
    // the blank.
    for (const QChar c : qAsConst(unit)) {
        if (!percent && !(c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            return false;
    }
    bool ok = false;
    double read = QLocale::c().toDouble(number, &ok);
    // Out of the range of a double: infinite, or 0 for a negative exponent.
    if (!ok) {
        read = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
        // The sign carries over, so "-1e999" reads as minus infinity.
        if (number.startsWith(QLatin1Char('-')))
            read = -read;
    }
    length->number = read;
    length->unit = unit;
    return true;
}
