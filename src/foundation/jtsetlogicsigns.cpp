#include "foundation/jtsetlogicsigns.h"

#include <algorithm>

const QString& setAndLogicSigns()
{
    static const QString signs = QStringLiteral(
        "\u2229\u222A\u2282\u2283\u2286\u2287\u2284\u2285\u2288\u2289\u2208\u2209\u2227\u2228");
    return signs;
}

bool isSetOrLogicSign(QChar c)
{
    // All of them lie in U+2208..U+2289: most characters asked about (every
    // character of prose, every raw text of an equation) are told at once.
    return c.unicode() >= 0x2208 && c.unicode() <= 0x2289 && setAndLogicSigns().contains(c);
}

bool isSetOrLogicSigns(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), isSetOrLogicSign);
}
