#pragma once

#include <QString>

class JTConstantSet;

// Reads the number of a number text: a decimal number ("." as the decimal
// point), optionally with the factors "pi" (or "p") and "e" and a "/"
// followed by a decimal denominator, as in "3pi/4" or "-/2". An empty
// numerator counts as 1 and a lone "-" as -1; a numerator without digits
// gives 0, and a number too large for a double is an infinity. The
// constant letters a, b, c, d and m are factors of the values of the set's
// first five constants; without a set they are read and have no value.
// Each factor counts once, however often its letter stands.
double String2Decimal(const QString& text, const JTConstantSet* constants = nullptr);

// String2Decimal of the text lower-cased, with "," read as ".".
long double EvaluateEx(const QString& text, const JTConstantSet* constants = nullptr);
