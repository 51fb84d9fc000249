#include "calc/jtnumberreader.h"

#include "calc/jtconstantset.h"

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

} // namespace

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
