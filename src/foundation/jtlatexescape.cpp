#include "foundation/jtlatexescape.h"

#include <QHash>

#include <algorithm>

namespace {

// Commands end in "{}" so that a letter after them does not lengthen them.
const QHash<QChar, QString>& mathReplacements()
{
    static const QHash<QChar, QString> table{
        {'\\', QStringLiteral("\\backslash{}")},
        {'{', QStringLiteral("\\{")},
        {'}', QStringLiteral("\\}")},
        {'$', QStringLiteral("\\$")},
        {'&', QStringLiteral("\\&")},
        {'#', QStringLiteral("\\#")},
        {'%', QStringLiteral("\\%")},
        {'_', QStringLiteral("\\_")},
        {'^', QStringLiteral("\\hat{}")},
        {'~', QStringLiteral("\\sim{}")},
    };
    return table;
}

// The characters that text mode escapes with a backslash, which pdflatex
// and MathJax both read inside "\text".
bool escapedInText(QChar c)
{
    return c == QLatin1Char('{') || c == QLatin1Char('}') || c == QLatin1Char('$');
}

// The characters that text mode sets through math mode: the special
// characters whose text-mode commands MathJax does not read inside "\text"
// (it shows "\&" as it is, or refuses "\textbackslash"), and "<", ">" and
// "|", which the default text font of pdflatex would show as other glyphs.
bool setInMath(QChar c)
{
    return c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('|')
           || (mathReplacements().contains(c) && !escapedInText(c));
}

} // namespace

QString JTLatexText(const QString& text)
{
    const auto special = [](QChar c) { return setInMath(c) || escapedInText(c); };
    if (std::none_of(text.cbegin(), text.cend(), special))
        return text;
    QString out;
    out.reserve(text.size() + 16);
    bool inMath = false;
    for (const QChar c : text) {
        const bool math = setInMath(c);
        // A run of such characters shares one formula.
        if (math != inMath) {
            out += QLatin1Char('$');
            inMath = math;
        }
        if (math)
            out += mathReplacements().value(c, QString(c));
        else
            out += escapedInText(c) ? QLatin1Char('\\') + c : c;
    }
    if (inMath)
        out += QLatin1Char('$');
    return out;
}

QString JTLatexMathText(const QString& text)
{
    const QHash<QChar, QString>& replacements = mathReplacements();
    if (std::none_of(text.cbegin(), text.cend(), [&](QChar c) { return replacements.contains(c); }))
        return text;
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : text)
        out += replacements.value(c, QString(c));
    return out;
}
