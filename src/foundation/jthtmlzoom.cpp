#include "foundation/jthtmlzoom.h"

#include "foundation/jtc.h"
#include "foundation/jthtmlstyles.h"
#include "foundation/jtsettingclamp.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QVector>

#include <cmath>

namespace {

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// The end of the comment that starts at `at` ("/*"), past its "*/".
int commentEnd(const QString& text, int at)
{
    const int close = text.indexOf(QLatin1String("*/"), at + 2);
    return close < 0 ? text.size() : close + 2;
}

bool startsComment(const QString& text, int at)
{
    return text.at(at) == QLatin1Char('/') && at + 1 < text.size() && text.at(at + 1) == QLatin1Char('*');
}

// The text with each comment read as a blank.
QString withoutComments(const QString& text)
{
    int comment = text.indexOf(QLatin1String("/*"));
    if (comment < 0)
        return text;
    QString result;
    result.reserve(text.size());
    int copied = 0;
    while (comment >= 0) {
        result += text.midRef(copied, comment - copied);
        result += QLatin1Char(' ');
        copied = commentEnd(text, comment);
        comment = text.indexOf(QLatin1String("/*"), copied);
    }
    result += text.midRef(copied);
    return result;
}

// A piece of a text: [start, end).
struct Piece
{
    int start;
    int end;
};

// The pieces of `text` between the separators that stand outside quotes
// and comments: ";" between declarations, or blanks between the words of a
// value.
QVector<Piece> piecesOf(const QString& text, bool (*separates)(QChar))
{
    QVector<Piece> pieces;
    int start = 0;
    QChar quote;
    for (int at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (!quote.isNull()) {
            if (c == QLatin1Char('\\'))
                ++at;
            else if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (startsComment(text, at)) {
            at = commentEnd(text, at) - 1;
        } else if (separates(c)) {
            pieces.append({ start, at });
            start = at + 1;
        }
    }
    pieces.append({ start, int(text.size()) });
    return pieces;
}

bool isSemicolon(QChar c)
{
    return c == QLatin1Char(';');
}

// Whether the value, without "!important", is a keyword that CSS takes in
// place of a size: of "font-size", or of the shorthand "font", which then
// names a font of the system.
bool isSizeKeyword(const QString& value, bool shorthand)
{
    static const QStringList sizes{ QStringLiteral("xx-small"), QStringLiteral("x-small"), QStringLiteral("small"),
                                    QStringLiteral("medium"),   QStringLiteral("large"),   QStringLiteral("x-large"),
                                    QStringLiteral("xx-large"), QStringLiteral("xxx-large"), QStringLiteral("larger"),
                                    QStringLiteral("smaller"),  QStringLiteral("math") };
    static const QStringList systemFonts{ QStringLiteral("caption"),       QStringLiteral("icon"),
                                          QStringLiteral("menu"),          QStringLiteral("message-box"),
                                          QStringLiteral("small-caption"), QStringLiteral("status-bar") };
    static const QStringList everywhere{ QStringLiteral("inherit"), QStringLiteral("initial"),
                                         QStringLiteral("unset"), QStringLiteral("revert"),
                                         QStringLiteral("revert-layer") };
    const QString word = cssValueWithoutImportant(value).toLower();
    return everywhere.contains(word) || (shorthand ? systemFonts : sizes).contains(word);
}

// Where the size of a font declaration's value is written: its first word,
// or, in the shorthand, the first word (before any "/line-height") that is
// a length with a unit. Empty where there is none.
Piece sizeIn(const QString& value, bool shorthand, JTCssLength* size)
{
    if (!shorthand) {
        int start = 0;
        while (start < value.size() && isHtmlBlank(value.at(start)))
            ++start;
        int end = start;
        while (end < value.size() && !isHtmlBlank(value.at(end)) && value.at(end) != QLatin1Char('!'))
            ++end;
        return readCssLength(value, size) ? Piece{ start, end } : Piece{ 0, 0 };
    }
    for (Piece word : piecesOf(value, isHtmlBlank)) {
        const int slash = value.midRef(word.start, word.end - word.start).indexOf(QLatin1Char('/'));
        if (slash >= 0)
            word.end = word.start + slash;
        if (readCssLength(value.mid(word.start, word.end - word.start), size) && !size->unit.isEmpty())
            return word;
    }
    return { 0, 0 };
}

} // namespace

QString styleWithEachFontSize(const QString& style,
                              const std::function<QString(const QString& written, const JTCssLength& size)>& change)
{
    QString result;
    const QVector<Piece> declarations = piecesOf(style, isSemicolon);
    for (int i = 0; i < declarations.size(); ++i) {
        const Piece declaration = declarations.at(i);
        // With its ";", where one follows.
        const int end = i + 1 < declarations.size() ? declaration.end + 1 : declaration.end;
        const QStringRef whole = style.midRef(declaration.start, end - declaration.start);
        const QStringRef text = style.midRef(declaration.start, declaration.end - declaration.start);
        const int colon = text.indexOf(QLatin1Char(':'));
        // The name read without its comments where that can matter: where
        // it stands before a colon, or holds an escape or a reference.
        const QStringRef writtenName = colon < 0 ? text : text.left(colon);
        const bool marked = writtenName.contains(QLatin1Char('\\')) || writtenName.contains(QLatin1Char('&'));
        const QString name = marked || colon >= 0 ? withoutComments(writtenName.toString()).trimmed().toLower()
                                                  : QString();
        if (name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('&')))
            continue;
        const bool shorthand = name == QLatin1String("font");
        if (colon < 0 || (!shorthand && name != QLatin1String("font-size"))) {
            result += whole;
            continue;
        }
        // A value with comments is read, and written again, without them.
        const QString written = text.mid(colon + 1).toString();
        const QString value = written.contains(QLatin1String("/*")) ? withoutComments(written) : written;
        JTCssLength size;
        const Piece at = sizeIn(value, shorthand, &size);
        if (at.end == at.start) {
            if (isSizeKeyword(value, shorthand))
                result += whole;
            continue;
        }
        const QString changed = change(value.mid(at.start, at.end - at.start), size);
        if (changed.isNull())
            continue;
        result += text.left(colon + 1);
        result += value.leftRef(at.start);
        result += changed;
        result += value.midRef(at.end);
        result += whole.mid(text.size());
    }
    return result;
}

QString htmlAtViewZoom(const QString& html, double from, double to)
{
    return htmlWithEachStyle(
        html,
        [from, to](const QString& style) {
            return styleWithEachFontSize(style, [from, to](const QString& written, const JTCssLength& size) {
                return size.unit == QLatin1String("pt") && std::isfinite(size.number)
                    ? JTCssNumber(size.number * to / from) + size.unit
                    : written;
            });
        },
        StyleText::AsRead);
}

QString htmlWithUsableFontSizes(const QString& html, double from, double to)
{
    // Written so, a size reads the same to Qt's reader and to CSS.
    static const QRegularExpression plainPoints(QStringLiteral("^[0-9]+(\\.[0-9]+)?pt$"));
    static const QRegularExpression plainPixels(QStringLiteral("^[0-9]+px$"));
    const auto usable = [from, to](const QString& written, const JTCssLength& size) {
        if (size.unit == QLatin1String("pt")) {
            if (!isUsableFontSize(size.number / from))
                return QString();
            // The size as it will be written must pass too.
            const QString moved = JTCssNumber(size.number * to / from);
            if (!isUsableFontSize(QLocale::c().toDouble(moved) / to))
                return QString();
            return from == to && plainPoints.match(written).hasMatch() ? written : moved + size.unit;
        }
        if (size.unit == QLatin1String("px")) {
            if (!isUsableFontSize(size.number) || std::lround(size.number) < 1)
                return QString();
            return plainPixels.match(written).hasMatch() ? written
                                                         : QString::number(std::lround(size.number)) + size.unit;
        }
        // Qt's reader reads no other unit as a size.
        return written;
    };
    return htmlWithEachStyle(
        html, [&usable](const QString& style) { return styleWithEachFontSize(style, usable); }, StyleText::AsRead);
}
