/*
 * Escapes "&", "<" and ">" in one scan, returning the input itself when none of them occurs.
 */
#include "foundation/jtxmlescape.h"

QString JTXmlEscaped(const QString& text)
{
    // Finds the first character that needs an entity, so a text without any is returned as is.
    int first = 0;
    while (first < text.size() && text.at(first) != QLatin1Char('&') && text.at(first) != QLatin1Char('<')
           && text.at(first) != QLatin1Char('>'))
        ++first;
    if (first == text.size())
        return text;
    QString out = text.left(first);
    // The extra 8 leaves room for two "&amp;" entities before the string must grow.
    out.reserve(text.size() + 8);
    for (int i = first; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}
