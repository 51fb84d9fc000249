#include "paragraphs/jtrichtexttags.h"

#include "foundation/jtc.h"

#include <QStringView>

namespace {

bool isPropertyNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_');
}

// Where the property `name` begins in `style`, or -1. A match counts only
// where a property name begins, not inside a longer one.
int propertyStart(const QString& style, const QString& name, int from)
{
    int b = style.indexOf(name, from);
    while (b > 0 && isPropertyNameChar(style.at(b - 1)))
        b = style.indexOf(name, b + 1);
    return b;
}

// The value of the property `name` in `style`, from right after the name to
// the next `terminator`; empty when either is missing.
QString propertyValue(const QString& style, const QString& name, const QString& terminator, int from)
{
    const int b = propertyStart(style, name, from);
    if (b < 0)
        return QString();
    const int start = b + name.size();
    const int e = style.indexOf(terminator, start);
    return e < 0 ? QString() : style.mid(start, e - start);
}

// Qt writes a point size for every size the editor sets; other values
// (pixel sizes, damaged text) are not taken, and a size below one point is
// read as one point.
void setPointSizeIfValid(QFont& font, const QString& text)
{
    const double size = JTC(text, true);
    if (size > 0.0 && size <= 1000.0)
        font.setPointSizeF(qMax(1.0, size));
}

// CSS weights as Qt writes them: 400 normal, 700 bold.
void setWeightIfValid(QFont& font, const QString& text)
{
    const double weight = JTC(text, true);
    if (weight == JTErrorValue)
        return;
    font.setWeight(weight > 500.0 ? QFont::Bold : QFont::Normal);
}

void setItalic(QFont& font, const QString& value)
{
    font.setStyle(value == QLatin1String("italic") ? QFont::StyleItalic : QFont::StyleNormal);
}

// A style split into its font family and the rest of its properties.
struct FamilyAndRest
{
    QString family; // empty when the style names none
    QString rest;
};

// Qt writes the family quoted with "'" and with '"', "&", "<" and ">" as
// entities; a family that holds an apostrophe is quoted with "&quot;"
// instead. The value ends at its closing quote followed by ";", so a
// semicolon or the other quote inside the name stays part of it. The
// family's text is cut out of the rest, so that words inside a name
// ("underline", "color:") are not read as the style's own properties.
FamilyAndRest splitFamily(const QString& style)
{
    static const QString name = QStringLiteral("font-family:");
    static const QString apostrophe = QStringLiteral("'");
    static const QString entityQuote = QStringLiteral("&quot;");
    const int b = propertyStart(style, name, 0);
    if (b < 0)
        return {QString(), style};
    const int quoteAt = b + name.size();
    const QString& quote = style.midRef(quoteAt).startsWith(entityQuote) ? entityQuote : apostrophe;
    if (!style.midRef(quoteAt).startsWith(quote))
        return {QString(), style};
    const int start = quoteAt + quote.size();
    const int end = style.indexOf(quote + QLatin1Char(';'), start);
    if (end < 0)
        return {QString(), style};
    QString rest = style;
    rest.remove(b, end + quote.size() + 1 - b);
    return {_decodeEntities(style.mid(start, end - start)), rest};
}

} // namespace

QStringList _extractTag(QString& text, QString tag, int from)
{
    QStringList parts{QString(), QString(), QString()};
    const int n = tag.size();
    const int f = text.indexOf(QLatin1Char('<') + tag, from);
    if (f < 0)
        return parts;
    const int i = text.indexOf(QLatin1Char('>'), f);
    if (i < 0)
        return parts;
    // The attributes follow "<", the name and one blank.
    const int attributeStart = f + n + 2;
    parts[2] = text.mid(attributeStart, qMax(0, i - attributeStart));
    const int p = text.indexOf(QLatin1String("</") + tag + QLatin1Char('>'), f);
    if (p < 0) {
        // An unclosed element runs to the end of the text.
        parts[1] = text.mid(i + 1);
        parts[0] = text.mid(f);
        return parts;
    }
    parts[1] = text.mid(i + 1, p - i - 1);
    parts[0] = text.mid(f, p + n + 3 - f);
    return parts;
}

void _append(QStringList& list, const QString& piece)
{
    if (!piece.isEmpty() && piece.at(0) != QLatin1Char('\n'))
        list.append(piece);
}

QStringList _splitTag(QString& text, QString tag)
{
    QStringList pieces;
    const QString open = QLatin1Char('<') + tag + QLatin1Char(' ');
    const QString close = QLatin1String("</") + tag + QLatin1Char('>');
    int k = text.indexOf(open);
    _append(pieces, text.left(k));
    while (k != -1) {
        const int v = text.indexOf(close, k);
        if (v < 0) {
            _append(pieces, text.mid(k));
            break;
        }
        const int after = v + close.size();
        _append(pieces, text.mid(k, after - k));
        k = text.indexOf(open, after);
        _append(pieces, k < 0 ? text.mid(after) : text.mid(after, k - after));
    }
    return pieces;
}

JTFontColor _getFont(QString& style)
{
    JTFontColor result;
    result.color = QColor(Qt::black);
    const FamilyAndRest split = splitFamily(style);
    if (!split.family.isEmpty())
        result.font.setFamily(split.family);
    const QString& properties = split.rest;
    const QString size = propertyValue(properties, QStringLiteral("font-size:"), QStringLiteral("pt"), 0);
    if (!size.isEmpty())
        setPointSizeIfValid(result.font, size);
    const QString weight = propertyValue(properties, QStringLiteral("font-weight:"), QStringLiteral(";"), 0);
    if (!weight.isEmpty())
        setWeightIfValid(result.font, weight);
    const QString fontStyle = propertyValue(properties, QStringLiteral("font-style:"), QStringLiteral(";"), 0);
    if (!fontStyle.isEmpty())
        setItalic(result.font, fontStyle);
    return result;
}

QString _findFontParameter(const QString& style, const QString& name, int from)
{
    return propertyValue(style, name, QStringLiteral(";"), from);
}

JTFontColor _modifyFont(const QString& style, JTFontColor& base, bool keepFamily, bool keepSize)
{
    JTFontColor result = base;
    const FamilyAndRest split = splitFamily(style);
    if (!split.family.isEmpty() && !keepFamily)
        result.font.setFamily(split.family);
    const QString& properties = split.rest;

    QString value = _findFontParameter(properties, QStringLiteral("font-size:"), 0).remove(QLatin1String("pt"));
    if (!value.isEmpty() && !(keepFamily && keepSize))
        setPointSizeIfValid(result.font, value);

    value = _findFontParameter(properties, QStringLiteral("font-weight:"), 0);
    if (!value.isEmpty())
        setWeightIfValid(result.font, value);

    value = _findFontParameter(properties, QStringLiteral("font-style:"), 0);
    if (!value.isEmpty())
        setItalic(result.font, value);

    result.font.setStrikeOut(properties.contains(QLatin1String("line-through")));
    // An underlined span is an equation.
    result.font.setUnderline(properties.contains(QLatin1String("underline")));

    value = _findFontParameter(properties, QStringLiteral("color:"), 0);
    if (QColor::isValidColor(value))
        result.color.setNamedColor(value);
    return result;
}

QString _decodeEntities(const QString& text)
{
    struct Entity
    {
        QLatin1String name;
        QChar character;
    };
    static const Entity entities[] = {
        {QLatin1String("&quot;"), QLatin1Char('"')},
        {QLatin1String("&amp;"), QLatin1Char('&')},
        {QLatin1String("&gt;"), QLatin1Char('>')},
        {QLatin1String("&lt;"), QLatin1Char('<')},
    };
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString decoded;
    decoded.reserve(text.size());
    const QStringView view(text);
    for (int i = 0; i < text.size();) {
        const Entity* match = nullptr;
        if (text.at(i) == QLatin1Char('&')) {
            for (const Entity& entity : entities) {
                if (view.mid(i).startsWith(entity.name)) {
                    match = &entity;
                    break;
                }
            }
        }
        if (match) {
            decoded.append(match->character);
            i += match->name.size();
        } else {
            decoded.append(text.at(i++));
        }
    }
    return decoded;
}
