#pragma once

#include <QChar>

// The decimal point of the current locale and the character that therefore
// separates the items of a list: ',' where the decimal point is '.', else ';'.
// Each object reads the default QLocale when it is built.
class JTLocaleInfo
{
public:
    JTLocaleInfo();

    QChar decimalPoint;
    QChar listSeparator;
};
