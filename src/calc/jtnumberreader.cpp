#include "calc/jtnumberreader.h"

#include "calc/jtconstantset.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double E = 2.718281828459045;
// The constant letters, in the order of the set's constants.
constexpr char ConstantLetters[] = "abcdm";
constexpr int ConstantLetterCount = sizeof ConstantLetters - 1;

// The decimal number at the start of text, read with "." as the decimal
// point; 0 when it starts with no digits, an infinity when it is too large
// for a double (a number too small for one reads as 0).
double leadingDecimal(const QString& text)
{
    int end = 0;
    if (end < text.size() && (text.at(end) == QLatin1Char('-') || text.at(end) == QLatin1Char('+')))
        ++end;
    bool point = false;
    for (; end < text.size(); ++end) {
        const QChar c = text.at(end);
        if (c == QLatin1Char('.') && !point)
            point = true;
        else if (c.unicode() < '0' || c.unicode() > '9')
            break;
    }
    bool ok = false;
    const double value = text.leftRef(end).toDouble(&ok);
    return ok || std::isinf(value) ? value : 0;
}

// Digits a number written out may have before its decimal point: more than
// a double's 309, fewer than a text that takes long to read.
constexpr int WrittenOutDigits = 400;

// The number of mantissa (digits with one decimal point at most) times 10 to
// the power exponent (a sign at most and digits), in decimal digits.
QString writtenOut(const QString& mantissa, const QString& exponent, QChar point)
{
    const int pointAt = mantissa.indexOf(point);
    QString digits = mantissa;
    if (pointAt >= 0)
        digits.remove(pointAt, 1);
    // Where the decimal point goes in digits; an exponent too long for an
    // int is as far out of range as one of WrittenOutDigits.
    bool fits = false;
    const int shift = exponent.toInt(&fits);
    const int sign = exponent.startsWith(QLatin1Char('-')) ? -1 : 1;
    qint64 place = (pointAt >= 0 ? pointAt : digits.size()) + qint64(fits ? shift : sign * WrittenOutDigits * 2);
    while (digits.startsWith(QLatin1Char('0'))) {
        digits.remove(0, 1);
        --place;
    }
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    if (digits.isEmpty() || place < -WrittenOutDigits)
        return QStringLiteral("0");
    place = std::min<qint64>(place, WrittenOutDigits);
    if (place >= digits.size())
        return digits + QString(int(place) - digits.size(), QLatin1Char('0'));
    if (place > 0)
        return digits.left(int(place)) + point + digits.mid(int(place));
    return QLatin1Char('0') + point + QString(int(-place), QLatin1Char('0')) + digits;
}

} // namespace

QString WithENotationWrittenOut(const QString& text, QChar decimalPoint)
{
    // The decimal points, as a character class.
    const QString point = QLatin1Char('[') + QRegularExpression::escape(QStringLiteral(".") + decimalPoint)
                          + QLatin1Char(']');
    // Captures the mantissa, its point (in one of two places) and the
    // exponent; no digit or point stands next to the number.
    const QRegularExpression number(
        QStringLiteral("(?<![0-9]|%1)([0-9]+(?:(%1)[0-9]*)?|(%1)[0-9]+)E([+-]?[0-9]+)(?![0-9]|%1)").arg(point));
    QString out;
    int done = 0;
    for (auto it = number.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString pointHeld = match.captured(2) + match.captured(3);
        out += text.midRef(done, match.capturedStart() - done);
        out += writtenOut(match.captured(1), match.captured(4),
                          pointHeld.isEmpty() ? QLatin1Char('.') : pointHeld.at(0));
        done = match.capturedEnd();
    }
    out += text.midRef(done);
    return out;
}

double String2Decimal(const QString& text, const JTConstantSet* constants)
{
    const int slash = text.indexOf(QLatin1Char('/'));
    const QString numeratorPart = slash < 0 ? text : text.left(slash);

    // Each factor letter marks its factor once, however often it stands.
    QString numeratorText;
    bool pi = false;
    bool e = false;
    bool constant[ConstantLetterCount] = {};
    for (int i = 0; i < numeratorPart.size(); ++i) {
        const QChar c = numeratorPart.at(i);
        if (c == QLatin1Char('p')) {
            pi = true;
            ++i; // the "i" of "pi"
        } else if (c == QLatin1Char('e')) {
            e = true;
        } else if (const int index = QLatin1String(ConstantLetters).indexOf(c); index >= 0) {
            constant[index] = true;
        } else {
            numeratorText += c;
        }
    }
    double factor = 1;
    if (pi)
        factor *= Pi;
    if (e)
        factor *= E;
    // A constant letter: without a set of constants it has no value.
    for (int index = 0; constants && index < ConstantLetterCount; ++index)
        if (constant[index])
            factor *= constants->constants[index]->value();

    double numerator;
    if (numeratorText.isEmpty())
        numerator = 1;
    else if (numeratorText == QLatin1String("-"))
        numerator = -1;
    else
        numerator = leadingDecimal(numeratorText);

    const QString denominatorText = slash < 0 ? QString() : text.mid(slash + 1);
    const double denominator = denominatorText.isEmpty() ? 1 : leadingDecimal(denominatorText);
    return numerator * factor / denominator;
}

long double EvaluateEx(const QString& text, const JTConstantSet* constants)
{
    return String2Decimal(text.toLower().replace(QLatin1Char(','), QLatin1Char('.')), constants);
}
