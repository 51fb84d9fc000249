/*
 * Keeps a value as exact text while sums and whole-number scaling allow, and as decimal text once
 * they do not. TestNum classifies a text; readExact parses an exact text into an ExtFraction, the
 * arithmetic runs on that record with 64-bit overflow checks, SimplifyFraction reduces it by the
 * prime table and Fraction2String writes it back. When a term overflows or the operands carry
 * different pi and e factors, the value is evaluated as a long double through EvaluateEx and
 * setDecimal writes decimal text. Get formats the value as a time of day in time mode.
 */
#include "calc/jteextendedfraction.h"

#include "calc/jtnumberreader.h"
#include "foundation/jtc.h"
#include "foundation/jtlocaleinfo.h"
#include "foundation/jtstrings.h"

#include <QVector>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

enum NumberClass { NotANumber = 0, Decimal = 1, Exact = 2 };

// The primes from 2 to 997, then 32673, which ends the reduction of every
// fraction whose terms are both below 32673 squared.
const QVector<qint64>& equationPrimes()
{
    // Built once on first use, by trial division with the primes already found, up to the square
    // root.
    static const QVector<qint64> table = [] {
        QVector<qint64> primes;
        for (qint64 n = 2; n <= 997; ++n) {
            bool prime = true;
            for (qint64 p : primes) {
                if (p * p > n)
                    break;
                if (n % p == 0) {
                    prime = false;
                    break;
                }
            }
            if (prime)
                primes.append(n);
        }
        primes.append(32673);
        return primes;
    }();
    return table;
}

// A signed 64-bit decimal at the start of the text: an optional sign, then
// digits up to the first other character; no digit reads 0. False when the
// number does not fit 64 bits.
bool readWhole(const QString& text, qint64& value)
{
    const QByteArray latin = text.toLatin1();
    int i = 0;
    bool negative = false;
    // A leading "+" is read too and leaves the number positive.
    if (i < latin.size() && (latin[i] == '-' || latin[i] == '+'))
        negative = latin[i++] == '-';
    qint64 result = 0;
    // Digits stop at the first other character, so "12/5" reads 12; each multiply and add is
    // checked, so a number past the 64-bit range returns false.
    for (; i < latin.size() && latin[i] >= '0' && latin[i] <= '9'; ++i) {
        if (__builtin_mul_overflow(result, qint64(10), &result)
            || __builtin_add_overflow(result, qint64(latin[i] - '0'), &result))
            return false;
    }
    value = negative ? -result : result;
    return true;
}

// Reads an exact text into the record. False when a term does not fit 64
// bits; the caller then works with the decimal value.
bool readExact(const QString& text, ExtFraction& fraction)
{
    // Resetting the record keeps flags of an earlier parse from staying set.
    fraction = ExtFraction();
    const int slash = text.indexOf(QLatin1Char('/'));
    const QString coefficientPart = slash < 0 ? text : text.left(slash);
    QString coefficient;
    for (int i = 0; i < coefficientPart.size(); ++i) {
        // Letters become flags and leave the coefficient: "3pi/4" gives coefficient "3", hasPi and
        // denominator 4; "-a" leaves coefficient "-".
        switch (coefficientPart.at(i).unicode()) {
        case 'a': fraction.hasA = true; break;
        case 'b': fraction.hasB = true; break;
        case 'c': fraction.hasC = true; break;
        case 'd': fraction.hasD = true; break;
        case 'm': fraction.hasM = true; break;
        case 'e': fraction.hasE = true; break;
        case 'p':
            fraction.hasPi = true;
            ++i; // the "i" of "pi"
            break;
        default:
            coefficient += coefficientPart.at(i);
        }
    }
    // An empty coefficient counts as 1, so "pi" is one pi and "-pi" minus one.
    if (coefficient.isEmpty())
        fraction.numerator = 1;
    else if (coefficient == QLatin1String("-"))
        fraction.numerator = -1;
    else if (!readWhole(coefficient, fraction.numerator))
        return false;
    const QString denominator = slash < 0 ? QString() : text.mid(slash + 1);
    // Without a slash the denominator stays 1.
    return denominator.isEmpty() || readWhole(denominator, fraction.denominator);
}

// An exact text over 0 is no number.
bool overZero(const QString& text, int kind)
{
    ExtFraction fraction;
    // Example: "1/0" is exact and over zero.
    return kind == Exact && readExact(text, fraction) && fraction.denominator == 0;
}

bool sameConstants(const ExtFraction& x, const ExtFraction& y)
{
    return x.hasA == y.hasA && x.hasB == y.hasB && x.hasC == y.hasC && x.hasD == y.hasD && x.hasM == y.hasM;
}

// The decimal value of a text. A constant letter has a value only through a
// set of constants: without one the value is no number (NaN).
long double decimalValue(const QString& text, const JTConstantSet* constants)
{
    // Only a, b, c, d and m count here; "e" is a number. Without a set the NaN makes setDecimal
    // empty the text.
    const auto isConstant = [](QChar c) { return QStringLiteral("abcdm").contains(c); };
    if (!constants && std::any_of(text.begin(), text.end(), isConstant))
        return std::numeric_limits<long double>::quiet_NaN();
    return EvaluateEx(text, constants);
}

// The decimal text of a value; a value that is not finite is no number and
// empties the text.
bool setDecimal(QString& text, long double value)
{
    // A long double beyond the double range becomes infinite and is treated as no number.
    if (!std::isfinite(double(value))) {
        text.clear();
        return false;
    }
    text = JTC(double(value), -1);
    return true;
}

QString twoDigits(double value)
{
    const QString digits = JTC(value, -1);
    // Pads one digit: 5 gives "05".
    return value < 10 ? QLatin1Char('0') + digits : digits;
}

} // namespace

QString Fraction2String(ExtFraction fraction)
{
    QString out;
    // A coefficient of 1 or -1 is hidden only before pi or e: minus one pi writes "-pi", while one
    // a writes "1a" and a bare 1 writes "1".
    const bool unitCoefficient = fraction.numerator == 1 || fraction.numerator == -1;
    if (unitCoefficient && (fraction.hasPi || fraction.hasE))
        out = fraction.numerator == -1 ? QStringLiteral("-") : QString();
    else
        out = QString::number(fraction.numerator);
    if (fraction.hasPi)
        out += QLatin1String("pi");
    if (fraction.hasE)
        out += QLatin1Char('e');
    if (fraction.hasA)
        out += QLatin1Char('a');
    if (fraction.hasB)
        out += QLatin1Char('b');
    if (fraction.hasC)
        out += QLatin1Char('c');
    if (fraction.hasD)
        out += QLatin1Char('d');
    if (fraction.hasM)
        out += QLatin1Char('m');
    // A denominator of 1 is left out: 3/1 writes "3".
    if (fraction.denominator != 1)
        out += QLatin1Char('/') + QString::number(fraction.denominator);
    return out;
}

void SimplifyFraction(ExtFraction& fraction)
{
    // A fraction over zero is left as it is.
    if (fraction.denominator == 0)
        return;
    const bool negative = fraction.numerator < 0;
    // The magnitude as unsigned, so that the smallest 64-bit number has one.
    quint64 numerator = negative ? 0 - quint64(fraction.numerator) : quint64(fraction.numerator);
    qint64 denominator = fraction.denominator;
    for (qint64 p : equationPrimes()) {
        if (denominator == 1)
            break;
        // From 11 on the loop stops once p squared exceeds both terms; 2, 3, 5 and 7 are always
        // tried. Example 6/4: 2 gives 3/2, and 11 stops the loop.
        const long double square = (long double)p * p;
        if (p > 9 && square > (long double)numerator && square > (long double)denominator)
            break;
        // Each prime divides as often as it can: 8/12 becomes 4/6, then 2/3.
        while (numerator % quint64(p) == 0 && denominator % p == 0) {
            numerator /= quint64(p);
            denominator /= p;
        }
    }
    // The sign comes back from the saved flag; the denominator is never negated here.
    fraction.numerator = negative ? qint64(0 - numerator) : qint64(numerator);
    fraction.denominator = denominator;
}

int JTEExtendedFraction::TestNum(const QString& text)
{
    const QChar decimalPoint = JTLocaleInfo().decimalPoint;
    static const QString markers = QStringLiteral("/eabcdm-\u00AF\u07DE");
    int result = Exact;
    int slashes = 0;
    for (int i = 0; i < text.size(); ++i) {
        // "pi" is taken as one unit and its "i" skipped.
        const bool pi = text.midRef(i, 2) == QLatin1String("pi");
        const QChar c = text.at(i);
        // Any other character marks the text as no number, but the scan goes on counting slashes.
        if (!pi && !in(c, Digits) && !markers.contains(c) && c != decimalPoint)
            result = NotANumber;
        if (pi)
            ++i;
        const QChar at = text.at(i);
        if (at == QLatin1Char('/'))
            ++slashes;
        else if ((at == QLatin1Char(',') || at == QLatin1Char('.') || at == QChar(0x00B7)) && result == Exact)
            result = Decimal;
    }
    return slashes > 1 ? NotANumber : result;
}

bool JTEExtendedFraction::Add(QString argument)
{
    const QChar decimalPoint = JTLocaleInfo().decimalPoint;
    // Only the argument's separators are set to the locale's point; the own text stays as it is.
    argument.replace(QLatin1Char(','), decimalPoint).replace(QLatin1Char('.'), decimalPoint);
    const int own = TestNum(text);
    const int other = TestNum(argument);
    if (own == NotANumber || other == NotANumber || overZero(text, own) || overZero(argument, other)) {
        text.clear();
        return false;
    }
    ExtFraction x;
    ExtFraction y;
    if (own == Exact && other == Exact && readExact(text, x) && readExact(argument, y)) {
        // A literal "0" adds to any term: "pi" plus "0" gives 1 plus 0 over 1 with hasPi, written
        // "pi".
        const bool zeroOperand = text == QLatin1String("0") || argument == QLatin1String("0");
        const bool sameTranscendentals = x.hasPi == y.hasPi && x.hasE == y.hasE;
        if (sameTranscendentals || zeroOperand) {
            // Unlike constant factors make no single term.
            if (!sameConstants(x, y) && !zeroOperand) {
                text.clear();
                return false;
            }
            ExtFraction sum = x;
            qint64 left = 0;
            qint64 right = 0;
            // Cross-multiplication: 1/2 plus 1/3 gives 3 plus 2 over 6, written "5/6"; any
            // overflow goes on to the decimal sum.
            if (!__builtin_mul_overflow(x.numerator, y.denominator, &left)
                && !__builtin_mul_overflow(y.numerator, x.denominator, &right)
                && !__builtin_add_overflow(left, right, &sum.numerator)
                && !__builtin_mul_overflow(x.denominator, y.denominator, &sum.denominator)) {
                sum.hasPi = x.hasPi || y.hasPi;
                sum.hasE = x.hasE || y.hasE;
                sum.hasA = x.hasA || y.hasA;
                sum.hasB = x.hasB || y.hasB;
                sum.hasC = x.hasC || y.hasC;
                sum.hasD = x.hasD || y.hasD;
                sum.hasM = x.hasM || y.hasM;
                SimplifyFraction(sum);
                text = Fraction2String(sum);
                return true;
            }
            // Terms beyond 64 bits: the sum goes on as a decimal.
        }
    }
    // The decimal path covers decimal operands and mixed pi and e: "pi" plus "1.5" gives about
    // 4.641593; constant letters here give no number and empty the text.
    return setDecimal(text, decimalValue(text, nullptr) + decimalValue(argument, nullptr));
}

bool JTEExtendedFraction::Subtract(QString argument)
{
    // The sign is flipped on the text itself: "-1/2" becomes "1/2", "1/2" becomes "-1/2".
    if (argument.startsWith(QLatin1Char('-')))
        argument.remove(0, 1);
    else
        argument.prepend(QLatin1Char('-'));
    return Add(argument);
}

bool JTEExtendedFraction::ScalarMultiple(int factor, const JTConstantSet* constants)
{
    return scale(&ExtFraction::numerator, factor, constants);
}

bool JTEExtendedFraction::ScalarDiv(int divisor)
{
    // A fraction over 0 is no number.
    if (divisor == 0) {
        text.clear();
        return false;
    }
    // Scaling the denominator divides the value: "3/4" by 2 gives "3/8".
    return scale(&ExtFraction::denominator, divisor, nullptr);
}

bool JTEExtendedFraction::scale(qint64 ExtFraction::*term, int by, const JTConstantSet* constants)
{
    const int kind = TestNum(text);
    if (kind == NotANumber || overZero(text, kind)) {
        text.clear();
        return false;
    }
    ExtFraction fraction;
    if (kind == Exact && readExact(text, fraction)
        && !__builtin_mul_overflow(fraction.*term, qint64(by), &(fraction.*term))) {
        SimplifyFraction(fraction);
        text = Fraction2String(fraction);
        return true;
    }
    const long double value = decimalValue(text, constants);
    // Example: "1.5" times 3 gives "4.5".
    return setDecimal(text, term == &ExtFraction::numerator ? value * by : value / by);
}

double JTEExtendedFraction::Value() const
{
    return double(EvaluateEx(text));
}

QString JTEExtendedFraction::Get() const
{
    if (!timeMode)
        return text;
    // The value counts hours: 13.75 gives 13 hours, 45 minutes and 0 seconds, written "13:45" in
    // 24-hour form and "1:45 pm" otherwise.
    const double hours = Value();
    const double wholeHours = std::floor(hours);
    const double minuteAmount = (hours - wholeHours) * 60;
    const double minutes = std::floor(minuteAmount);
    const double seconds = std::floor((minuteAmount - minutes) * 60);
    // The hour wraps within a day: 26.5 gives "02:30".
    const double hourOfDay = std::fmod(wholeHours, 24);
    QString out;
    if (twentyFourHour) {
        out = JTC(hourOfDay, -1);
        if (out.size() == 1)
            out.prepend(QLatin1Char('0'));
    } else {
        // Noon to one o'clock is "12 pm".
        out = JTC(hourOfDay == 12 ? 12 : std::fmod(hourOfDay, 12), -1);
    }
    out += QLatin1Char(':') + twoDigits(minutes);
    if (showSeconds)
        out += QLatin1Char(':') + twoDigits(seconds);
    if (!twentyFourHour)
        out += hourOfDay >= 12 ? QLatin1String(" pm") : QLatin1String(" am");
    return out;
}
