#pragma once

#include <QString>
#include <QtGlobal>

class JTConstantSet;

// An exact value: a whole-number coefficient with factor markers for pi, e
// and the constant letters a, b, c, d and m, over a whole-number denominator.
struct ExtFraction {
    qint64 numerator = 0;
    qint64 denominator = 1;
    bool hasPi = false;
    bool hasE = false;
    bool hasA = false;
    bool hasB = false;
    bool hasC = false;
    bool hasD = false;
    bool hasM = false;
};

// The exact text of the record, e.g. "3pi/4", "-e", "1a", "-1/2".
QString Fraction2String(ExtFraction fraction);
// Reduces numerator and denominator by the primes up to 997.
void SimplifyFraction(ExtFraction& fraction);

// A value kept exact where it can be: as exact text ("3pi/4") while sums and
// whole-number multiples stay exact, as decimal text ("4.141593") once
// exactness is lost. An operation on a text that is not a number empties
// the text and returns false.
class JTEExtendedFraction
{
public:
    // 2 for an exact text, 1 for a decimal text, 0 for a text that is not a number.
    static int TestNum(const QString& text);

    bool Add(QString text);
    bool Subtract(QString text);
    bool ScalarMultiple(int factor, const JTConstantSet* constants);
    bool ScalarDiv(int divisor);
    double Value() const;
    // The text, or in time mode the value as a time of day in hours.
    QString Get() const;

    QString text;
    bool timeMode = false;
    bool twentyFourHour = true;
    bool showSeconds = false;

private:
    // Multiplies the numerator or the denominator by a whole number, exactly
    // where the text is exact and the product fits 64 bits, else as a decimal.
    bool scale(qint64 ExtFraction::*term, int by, const JTConstantSet* constants);
};
