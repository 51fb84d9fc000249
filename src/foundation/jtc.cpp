/*
 * Converts between numbers and text in several forms. JTC gives locale-aware display text, and
 * JTCResult builds on it to hide the binary noise of computed values. JTCssNumber gives
 * locale-independent CSS and XML text, a tolerant reader parses typed numbers, and JTToInt is a
 * range-checked int conversion. The reader and JTToInt share JTErrorValue as the sign of
 * unreadable input.
 */
#include "foundation/jtc.h"

#include "foundation/jtstrings.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

QString JTC(double value, int precision)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(value, 'f', precision < 0 ? 6 : precision);
    // Zeros are cut only when there is a decimal point, so 100 keeps its zeros. For example, 3.000
    // becomes "3." after this trim and "3" after the next one.
    if (text.contains(locale.decimalPoint()))
        TrimRight(text, QLatin1Char('0'));
    TrimRight(text, locale.decimalPoint());
    // A small negative such as -0.0000001 prints at 6 decimals as -0.000000, which the trims
    // reduce to -0.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

QString JTCResult(double value, int precision)
{
    // Whole numbers skip the digit count below, because FloatingPointShortest gives the fewest
    // digits that read back as the same double.
    if (value == std::trunc(value)) {
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale.toString(value, 'f', QLocale::FloatingPointShortest);
    }
    // 15 significant digits, rounded once: the exponent of the rounded
    // value gives the number of decimals that keeps 15 digits. A number of
    // more whole digits is rounded to its units, never above them, so that
    // each digit written is a digit of the value.
    constexpr int Significant = 15;
    // For example, 123.456 gives "1.23456000000000e+02", so the exponent is 2. That allows 15 - 1
    // - 2 = 12 decimals, capped by precision and floored at 0.
    const QString scientific = QString::number(value, 'e', Significant - 1);
    const int exponent = scientific.midRef(scientific.indexOf(QLatin1Char('e')) + 1).toInt();
    return JTC(value, std::max(0, std::min(precision, Significant - 1 - exponent)));
}

QString JTCssNumber(double value)
{
    QString text = QString::number(value, 'f', 6);
    TrimRight(text, QLatin1Char('0'));
    TrimRight(text, QLatin1Char('.'));
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

namespace {

// Reads the C-locale number text; an empty text counts as `emptyValue`.
bool readNumber(const QString& text, double emptyValue, long double& result)
{
    if (text.isEmpty()) {
        result = emptyValue;
        return true;
    }
    bool ok = false;
    result = text.toDouble(&ok);
    return ok;
}

} // namespace

double JTC(QString text, bool errorFlag)
{
    // "pi" becomes the single letter 'p' so the loop sees one marker character for it.
    text.replace(QLatin1String("pi"), QLatin1String("p"));
    const int slash = text.indexOf(QLatin1Char('/'));
    const QStringRef numeratorText = slash < 0 ? text.midRef(0) : text.leftRef(slash);

    bool pi = false;
    bool e = false;
    QString work;
    work.reserve(numeratorText.size());
    for (const QChar c : numeratorText) {
        if (c == QLatin1Char(','))
            work += QLatin1Char('.');
        else if (c == QLatin1Char('p'))
            pi = true;
        else if (c == QLatin1Char('e'))
            e = true;
        else
            work += c;
    }

    // A bare "-" keeps the initial -1, so "-pi" gives -π. An empty numerator reads as 1, so "pi"
    // alone gives π.
    long double numerator = -1;
    bool ok = work == QLatin1String("-") || readNumber(work, 1, numerator);

    long double denominator = 1;
    if (ok && slash >= 0)
        ok = readNumber(text.mid(slash + 1), 1, denominator);

    // An empty text is an error even though an empty numerator on its own reads as 1.
    if (text.isEmpty() || !ok)
        return errorFlag ? JTErrorValue : 0.0;

    const long double piFactor = pi ? 3.141592653589793L : 1.0L;
    const long double eFactor = e ? 2.718281828459045L : 1.0L;
    // For example, "3pi/4" has numerator 3, the pi factor and denominator 4, giving 3π/4, about
    // 2.356.
    return static_cast<double>(piFactor * eFactor * numerator / denominator);
}

int JTToInt(double value, int fallback)
{
    if (std::isnan(value) || value == JTErrorValue)
        return fallback;
    // The bounds are checked before the cast because casting an out-of-range double to int is
    // undefined behaviour in C++.
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
