/*
 * Replaces markup-special characters with entities and returns the input as it is when it holds
 * none. JTMarkupText and JTMarkupAttribute differ only in whether quotes are escaped.
 * JTStyleFamily adds CSS escapes before the attribute escaping.
 */
#include "foundation/jtmarkup.h"

#include <algorithm>

namespace {

// Appends text with the characters an entity stands for replaced; the
// common case, text without any of them, is returned as it is.
QString escaped(const QString& text, bool quotes)
{
    auto special = [quotes](QChar c) {
        return c == QLatin1Char('&') || c == QLatin1Char('<') || c == QLatin1Char('>')
               || (quotes && (c == QLatin1Char('"') || c == QLatin1Char('\'')));
    };
    // The scan comes first so that the common case allocates nothing.
    if (std::none_of(text.cbegin(), text.cend(), special))
        return text;
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            // Without the quotes flag, quote characters pass through unchanged.
            out += quotes ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        case '\'':
            out += quotes ? QLatin1String("&#39;") : QLatin1String("'");
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

QString JTMarkupText(const QString& text)
{
    return escaped(text, false);
}

QString JTMarkupAttribute(const QString& value)
{
    return escaped(value, true);
}

QString JTStyleFamily(const QString& family)
{
    QString css = family;
    css.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    css.replace(QLatin1Char('"'), QLatin1String("\\\""));
    // CSS escaping runs first so its backslashes pass through the entity step unchanged: A"B
    // becomes A\"B, then A\&quot;B.
    return JTMarkupAttribute(css);
}
