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

// The text with every number in E notation, digits with one decimal point at
// most, a capital E, a sign at most and digits ("7.5E+2", "1.2E-3",
// "6.022E23"), written out in decimal digits ("750", "0.0012",
// "602200000000000000000000"), so that the calculator reads the one decimal
// number it stands for. A decimal point is "." or decimalPoint; the number
// written out keeps the one it had. A number beyond the range of a double
// stays beyond it (a number of 400 digits) or becomes 0.
QString WithENotationWrittenOut(const QString& text, QChar decimalPoint);
