/*
 * Builds the wizards' markup by string concatenation. grid asks column for each column's cells,
 * and column asks cell for each field. The operator constructs share operatorWithLimits.
 * scientific either joins the mantissa and exponent or converts a decimal through
 * scientificMagnitude.
 */
#include "jtewizardmarkup.h"

#include "foundation/jtc.h"

#include <cmath>
#include <optional>

namespace JTEWizardMarkup {

namespace {

// Ends every non-empty column, the last one included, before the closing mark.
const QString kColumnEnd = QStringLiteral("  ");

QString column(const QStringList& fields, QChar cellSeparator)
{
    QString out;
    for (int i = 0; i < fields.size(); ++i)
        out += cell(fields.at(i), cellSeparator, i > 0);
    return out;
}

QString operatorWithLimits(const QString& keyword, const QString& lower, const QString& upper,
                           QChar listSeparator)
{
    // For example, "int", "0", "1" and ',' give "int(0,1)".
    return keyword + QLatin1Char('(') + lower + listSeparator + upper + QLatin1Char(')');
}

// The magnitude written as a mantissa from 1 to 10 and a power of ten, or
// nothing when the magnitude is not a finite positive number or its power
// of ten underflows.
std::optional<QString> scientificMagnitude(double magnitude)
{
    if (!std::isfinite(magnitude) || !(magnitude > 0.0))
        return std::nullopt;
    // For 12345, log10 is about 4.09, so the exponent is 4; the constant below is ln 10, so the
    // division is by 10^4 and leaves 1.2345.
    const int exponent = int(std::floor(std::log10(magnitude)));
    const double mantissa = magnitude / std::exp(exponent * 2.302585092994046);
    // For the tiniest magnitudes the power of ten can underflow to zero, which makes the quotient
    // infinite; that case gives nothing.
    if (!std::isfinite(mantissa))
        return std::nullopt;
    return JTC(mantissa, -1) + QLatin1Char('E') + JTC(double(exponent), -1);
}

} // namespace

QString cell(const QString& text, QChar cellSeparator, bool addSeparator)
{
    // An empty field writes nothing, separator included, so a skipped cell leaves no trace.
    if (text.isEmpty())
        return QString();
    QString out;
    if (addSeparator)
        out += cellSeparator;
    return out + QLatin1Char('(') + text + QLatin1Char(')');
}

QString grid(const QString& open, const QVector<QStringList>& columns, const QString& close,
             QChar cellSeparator)
{
    QString out = open;
    for (const QStringList& fields : columns) {
        const QString cells = column(fields, cellSeparator);
        // A column whose fields are all empty yields "" and is skipped without its two blanks.
        if (!cells.isEmpty())
            out += cells + kColumnEnd;
    }
    return out + close;
}

QString matrix(const QVector<QStringList>& columns, QChar cellSeparator)
{
    // With ';', the columns {"1","2"} and {"3",""} give "[(1);(2)  (3)  ]".
    return grid(QStringLiteral("["), columns, QStringLiteral("]"), cellSeparator);
}

QString columnVector(const QStringList& entries, QChar cellSeparator)
{
    return grid(QStringLiteral("("), {entries}, QStringLiteral(")"), cellSeparator);
}

QString piecewise(const QStringList& functions, const QStringList& domains, QChar cellSeparator)
{
    // With ';', the functions "x" and "-x" and the domains "x>0" and "x<=0", with the rest empty,
    // give "{  (x);(-x)  (x>0);(x<=0)  #".
    return grid(QStringLiteral("{  "), {functions, domains}, QStringLiteral("#"), cellSeparator);
}

QString integral(const QString& lower, const QString& upper, QChar listSeparator)
{
    return operatorWithLimits(QStringLiteral("int"), lower, upper, listSeparator);
}

QString limit(const QString& variable, const QString& value)
{
    return QStringLiteral("lim(") + variable + QStringLiteral("->") + value + QLatin1Char(')');
}

QString nthRoot(const QString& index, const QString& radicand)
{
    return QLatin1Char('(') + index + QStringLiteral(")root(") + radicand + QLatin1Char(')');
}

QString sum(const QString& lower, const QString& upper, QChar listSeparator)
{
    return operatorWithLimits(QStringLiteral("sigma"), lower, upper, listSeparator);
}

QString product(const QString& lower, const QString& upper, QChar listSeparator)
{
    return operatorWithLimits(QStringLiteral("product"), lower, upper, listSeparator);
}

QString bounds(const QString& subject, const QString& lower, const QString& upper, QChar listSeparator)
{
    return QLatin1Char('[') + subject + QLatin1Char(']') + lower + listSeparator + upper;
}

QString derivativeAtPoint(const QString& function, const QString& point)
{
    return QStringLiteral("d/dx ") + function + QStringLiteral(" @(") + point + QLatin1Char(')');
}

QString combinationOrPermutation(const QString& first, const QString& letter, const QString& second)
{
    return first + letter + second;
}

QString scientific(const QString& mantissa, const QString& exponent, const QString& decimal,
                   const QString& selection)
{
    // Either field alone is enough: an empty mantissa with the exponent "5" gives "E5".
    if (!mantissa.isEmpty() || !exponent.isEmpty())
        return mantissa + QLatin1Char('E') + exponent;
    if (decimal.isEmpty())
        return selection.isEmpty() ? QStringLiteral("1.2E5") : selection;
    const double value = JTC(decimal, true);
    // JTErrorValue marks a decimal that JTC could not read.
    if (value == JTErrorValue)
        return selection;
    const std::optional<QString> converted = scientificMagnitude(std::fabs(value));
    // Zero, or any magnitude that scientificMagnitude rejects, gives the selection back.
    if (!converted)
        return selection;
    // The sign is put back by hand because the magnitude was taken with fabs: -250 gives "-"
    // followed by the conversion of 250.
    return value < 0.0 ? QLatin1Char('-') + *converted : *converted;
}

} // namespace JTEWizardMarkup
