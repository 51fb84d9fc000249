/*
 * Maps a single symbol character to its LibreOffice Math keyword through a static table, and tells
 * which of those characters LibreOffice reads as an operator or relation. Both functions look only
 * at texts of exactly one character. A longer or empty text passes through command unchanged and
 * is never an operator.
 */
#include "export_text/jtelibreofficesymbols.h"

#include <QHash>
#include <QSet>

namespace JTELibreOfficeSymbols {

// Looks the character up, or returns the text itself when it is not in the table: "≥" gives ">=",
// while "x" gives "x".
QString command(const QString& text)
{
    // Function-local static, built once on the first call and shared by every later one. Both
    // U+2206 and U+0394 map to "%DELTA", so the two characters export alike.
    static const QHash<QChar, QString> table{
        {0x2213, QStringLiteral("-+")},
        {0x2265, QStringLiteral(">=")},
        {0x2264, QStringLiteral("<=")},
        {0x2260, QStringLiteral("<>")},
        {0x2245, QStringLiteral(" simeq ")},
        {0x2192, QStringLiteral(" toward ")},
        {0x21D2, QStringLiteral(" drarrow ")},
        {0x21D4, QStringLiteral(" dlrarrow ")},
        {0x221D, QStringLiteral(" prop ")},
        {0x2261, QStringLiteral(" equiv ")},
        {0x2248, QStringLiteral(" approx ")},
        {0x2206, QStringLiteral("%DELTA")},
        {0x2220, QStringLiteral("%angle")},
        {0x221E, QStringLiteral("%infinite")},
        {0x22A5, QStringLiteral(" ortho ")},
        {0x2229, QStringLiteral(" intersection ")},
        {0x222A, QStringLiteral(" union ")},
        {0x2208, QStringLiteral(" in ")},
        {0x2209, QStringLiteral(" notin ")},
        {0x2284, QStringLiteral(" nsubset ")},
        {0x2286, QStringLiteral(" subseteq ")},
        {0x2282, QStringLiteral(" subset ")},
        {0x2207, QStringLiteral(" nabla ")},
        {0x2203, QStringLiteral(" exists ")},
        {0x2200, QStringLiteral(" forall ")},
        {0x2205, QStringLiteral(" emptyset ")},
        {0x00B7, QStringLiteral(" cdot ")},
        {0x2102, QStringLiteral("setC")},
        {0x2124, QStringLiteral("setZ")},
        {0x211D, QStringLiteral("setR")},
        {0x211A, QStringLiteral("setQ")},
        {0x2115, QStringLiteral("setN")},
        {0x03C0, QStringLiteral("%pi")},
        {0x03B8, QStringLiteral("%theta")},
        {0x03B1, QStringLiteral("%alpha")},
        {0x03B2, QStringLiteral("%beta")},
        {0x03C7, QStringLiteral("%chi")},
        {0x03B4, QStringLiteral("%delta")},
        {0x03C6, QStringLiteral("%phi")},
        {0x03B3, QStringLiteral("%gamma")},
        {0x03BB, QStringLiteral("%lambda")},
        {0x03BC, QStringLiteral("%mu")},
        {0x03C1, QStringLiteral("%rho")},
        {0x03A3, QStringLiteral("%SIGMA")},
        {0x03C9, QStringLiteral("%omega")},
        {0x03A9, QStringLiteral("%OMEGA")},
        {0x03C3, QStringLiteral("%sigma")},
        {0x03B5, QStringLiteral("%epsilon")},
        {0x03B6, QStringLiteral("%zeta")},
        {0x03B7, QStringLiteral("%eta")},
        {0x03B9, QStringLiteral("%iota")},
        {0x03BA, QStringLiteral("%kappa")},
        {0x03BD, QStringLiteral("%nu")},
        {0x03BE, QStringLiteral("%xi")},
        {0x03C4, QStringLiteral("%tau")},
        {0x03C5, QStringLiteral("%upsilon")},
        {0x03C8, QStringLiteral("%psi")},
        {0x0393, QStringLiteral("%GAMMA")},
        {0x0394, QStringLiteral("%DELTA")},
        {0x0398, QStringLiteral("%THETA")},
        {0x039B, QStringLiteral("%LAMBDA")},
        {0x039E, QStringLiteral("%XI")},
        {0x03A0, QStringLiteral("%PI")},
        {0x03A5, QStringLiteral("%UPSILON")},
        {0x03A6, QStringLiteral("%PHI")},
        {0x03A8, QStringLiteral("%PSI")},
        // LibreOffice reads "~" as a blank; the not sign of the logic
        // settings is one.
        {0x007E, QStringLiteral("\"~\"")},
    };
    // A text of several characters is not split into symbols: "αβ" comes back as "αβ", and an
    // empty text comes back empty.
    if (text.size() != 1)
        return text;
    // The text itself is the default value, so a missing character comes back unchanged without a
    // second lookup.
    return table.value(text.at(0), text);
}

bool isOperator(const QString& text)
{
    // Holds the table's relation and binary-operator characters only. Nabla, exists, forall and
    // emptyset also carry blanks in the table, but they are not here, so a trailing one is not
    // treated as dangling.
    static const QSet<QChar> operators{0x2213, 0x2265, 0x2264, 0x2260, 0x2245, 0x2192, 0x21D2, 0x21D4, 0x221D,
                                       0x2261, 0x2248, 0x22A5, 0x2229, 0x222A, 0x2208, 0x2209, 0x2284, 0x2286,
                                       0x2282, 0x00B7};
    // The size test comes first, so an empty text answers false before at(0) is reached.
    return text.size() == 1 && operators.contains(text.at(0));
}

} // namespace JTELibreOfficeSymbols
