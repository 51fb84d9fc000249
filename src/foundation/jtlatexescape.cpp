#include "foundation/jtlatexescape.h"

#include <QHash>

#include <algorithm>

namespace {

// The text with each character that has a replacement replaced; the common
// case, text without any of them, is returned as it is.
QString escaped(const QString& text, const QHash<QChar, QString>& replacements)
{
    if (std::none_of(text.cbegin(), text.cend(), [&](QChar c) { return replacements.contains(c); }))
        return text;
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : text)
        out += replacements.value(c, QString(c));
    return out;
}

// Commands end in "{}" so that a letter after them does not lengthen them.
const QHash<QChar, QString>& textReplacements()
{
    static const QHash<QChar, QString> table{
        {'\\', QStringLiteral("\\textbackslash{}")},
        {'{', QStringLiteral("\\{")},
        {'}', QStringLiteral("\\}")},
        {'$', QStringLiteral("\\$")},
        {'&', QStringLiteral("\\&")},
        {'#', QStringLiteral("\\#")},
        {'%', QStringLiteral("\\%")},
        {'_', QStringLiteral("\\_")},
        {'^', QStringLiteral("\\textasciicircum{}")},
        {'~', QStringLiteral("\\textasciitilde{}")},
        {'<', QStringLiteral("\\textless{}")},
        {'>', QStringLiteral("\\textgreater{}")},
        {'|', QStringLiteral("\\textbar{}")},
    };
    return table;
}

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

} // namespace

QString JTLatexText(const QString& text)
{
    return escaped(text, textReplacements());
}

QString JTLatexMathText(const QString& text)
{
    return escaped(text, mathReplacements());
}
