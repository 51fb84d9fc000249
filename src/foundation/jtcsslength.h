#pragma once

#include <QString>

// A length as CSS writes it: a number with an optional sign, decimals and
// exponent ("12", "+.5", "1e9", "1.2E+1"), and its unit, read in lower case
// ("pt", "px", "%"; empty for a bare number). The program's own number
// reader is not used: it reads "e" as Euler's number.
struct JTCssLength
{
    double number = 0;
    QString unit;
};

// Reads `text` as one CSS length, with blanks around it and a closing
// "!important" (in any case) allowed; false for anything else (a keyword, a
// blank between the number and its unit, a second value). A number too
// large for a double reads as infinite, one too small as 0.
bool readCssLength(const QString& text, JTCssLength* length);

// The value of a declaration without the blanks around it and without a
// closing "!important".
QString cssValueWithoutImportant(const QString& value);
