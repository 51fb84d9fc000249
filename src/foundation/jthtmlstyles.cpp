#include "foundation/jthtmlstyles.h"

#include <QList>
#include <QPair>

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isAsciiLetterOrDigit(QChar c)
{
    return isAsciiLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// The length of the name of a named character reference at `at` ("&amp;"),
// with its "&" and ";"; 0 where none stands there.
int namedReferenceLength(const QString& text, int at)
{
    int end = at + 1;
    if (end >= text.size() || !isAsciiLetter(text.at(end)))
        return 0;
    while (end < text.size() && isAsciiLetterOrDigit(text.at(end)))
        ++end;
    return end < text.size() && text.at(end) == QLatin1Char(';') ? end + 1 - at : 0;
}

// The text with its numeric character references and those of the
// characters that markup needs decoded; other named ones stay as written.
QString decodedReferences(const QString& text)
{
    static const QList<QPair<QLatin1String, QChar>> named = {
        { QLatin1String("&quot;"), QLatin1Char('"') }, { QLatin1String("&apos;"), QLatin1Char('\'') },
        { QLatin1String("&amp;"), QLatin1Char('&') },  { QLatin1String("&lt;"), QLatin1Char('<') },
        { QLatin1String("&gt;"), QLatin1Char('>') },   { QLatin1String("&nbsp;"), QChar(0x00A0) },
    };
    QString result;
    for (int at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (c != QLatin1Char('&')) {
            result += c;
            continue;
        }
        if (text.midRef(at, 2) == QLatin1String("&#")) {
            const bool hex = text.midRef(at + 2, 1).compare(QLatin1String("x"), Qt::CaseInsensitive) == 0;
            const int digits = at + (hex ? 3 : 2);
            // Qt's reader reads a reference of at most nine characters
            // after its "&", its ";" included.
            const int semicolon = text.midRef(at + 1, 9).indexOf(QLatin1Char(';'));
            const int end = semicolon < 0 ? -1 : at + 1 + semicolon;
            bool ok = false;
            const uint code = end < 0 ? 0 : text.midRef(digits, end - digits).toUInt(&ok, hex ? 16 : 10);
            if (ok && code > 0 && code <= 0x10FFFF) {
                result += QString::fromUcs4(&code, 1);
                at = end;
                continue;
            }
        }
        bool decoded = false;
        for (const auto& reference : named) {
            if (text.midRef(at, reference.first.size()) == reference.first) {
                result += reference.second;
                at += reference.first.size() - 1;
                decoded = true;
                break;
            }
        }
        if (!decoded)
            result += c;
    }
    return result;
}

// The text with the characters that markup reads written as references; a
// named reference that decodedReferences() left as written stays so.
QString withReferences(const QString& text)
{
    QString result;
    for (int at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (c == QLatin1Char('&') && namedReferenceLength(text, at) == 0)
            result += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            result += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            result += QLatin1String("&gt;");
        else if (c == QLatin1Char('"'))
            result += QLatin1String("&quot;");
        else if (c == QLatin1Char('\''))
            result += QLatin1String("&#39;");
        else
            result += c;
    }
    return result;
}

// Builds the new HTML: what lies between the pieces replaced is copied.
class Rewrite
{
public:
    explicit Rewrite(const QString& html)
        : html(html)
    {
    }

    void replace(int start, int end, const QString& text)
    {
        result += html.midRef(copied, start - copied);
        result += text;
        copied = end;
    }

    QString finished()
    {
        result += html.midRef(copied);
        return result;
    }

private:
    const QString& html;
    QString result;
    int copied = 0;
};

int skipBlanks(const QString& html, int at)
{
    while (at < html.size() && isHtmlBlank(html.at(at)))
        ++at;
    return at;
}

using Restyle = std::function<QString(const QString&)>;

// A style restyled, where `text` says to, as Qt's reader reads it.
QString restyled(const QString& written, const Restyle& restyle, StyleText text)
{
    if (text == StyleText::AsWritten)
        return restyle(written);
    const QString read = decodedReferences(written);
    const QString changed = restyle(read);
    return changed == read ? written : withReferences(changed);
}

// The attributes of the tag whose name ends at `at`: each style attribute
// restyled. Answers where the tag ends (its ">" or the end of the HTML).
int restyleAttributes(const QString& html, int at, Rewrite& rewrite, const Restyle& restyle, StyleText text)
{
    for (;;) {
        while (at < html.size() && (isHtmlBlank(html.at(at)) || html.at(at) == QLatin1Char('/')))
            ++at;
        if (at >= html.size() || html.at(at) == QLatin1Char('>'))
            return at;
        const int nameStart = at;
        while (at < html.size() && !isHtmlBlank(html.at(at)) && html.at(at) != QLatin1Char('=')
               && html.at(at) != QLatin1Char('>') && html.at(at) != QLatin1Char('/'))
            ++at;
        const bool style = html.midRef(nameStart, at - nameStart).compare(QLatin1String("style"), Qt::CaseInsensitive)
            == 0;
        at = skipBlanks(html, at);
        if (at >= html.size() || html.at(at) != QLatin1Char('='))
            continue;
        at = skipBlanks(html, at + 1);
        if (at >= html.size())
            return at;
        const QChar quote = html.at(at);
        if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
            const int close = html.indexOf(quote, at + 1);
            const int end = close < 0 ? html.size() : close;
            if (style)
                rewrite.replace(at + 1, end, restyled(html.mid(at + 1, end - at - 1), restyle, text));
            at = end + 1;
        } else {
            const int start = at;
            while (at < html.size() && !isHtmlBlank(html.at(at)) && html.at(at) != QLatin1Char('>'))
                ++at;
            const QString value = html.mid(start, at - start);
            const QString changed = style ? restyled(value, restyle, text) : value;
            // Quoted, so that the new value ends where it should.
            if (changed != value)
                rewrite.replace(start, at, QLatin1Char('"') + changed + QLatin1Char('"'));
        }
    }
}

// The style sheet of a style element: the declarations of each innermost
// block restyled, and each "@import" taken out up to its ";".
QString restyledSheet(const QString& sheet, const Restyle& restyle)
{
    Rewrite rewrite(sheet);
    int open = -1;
    for (int at = 0; at < sheet.size(); ++at) {
        const QChar c = sheet.at(at);
        if (c == QLatin1Char('{')) {
            open = at;
        } else if (c == QLatin1Char('}') && open >= 0) {
            rewrite.replace(open + 1, at, restyle(sheet.mid(open + 1, at - open - 1)));
            open = -1;
        } else if (open < 0 && c == QLatin1Char('@')
                   && sheet.midRef(at + 1, 6).compare(QLatin1String("import"), Qt::CaseInsensitive) == 0) {
            const int semicolon = sheet.indexOf(QLatin1Char(';'), at);
            const int after = semicolon < 0 ? sheet.size() : semicolon + 1;
            rewrite.replace(at, after, QString());
            at = after - 1;
        }
    }
    return rewrite.finished();
}

} // namespace

bool isHtmlBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
        || c == QLatin1Char('\f');
}

QString htmlWithEachStyle(const QString& html, const Restyle& restyle, StyleText text)
{
    Rewrite rewrite(html);
    int at = html.indexOf(QLatin1Char('<'));
    while (at >= 0 && at + 1 < html.size()) {
        if (html.midRef(at, 4) == QLatin1String("<!--")) {
            const int close = html.indexOf(QLatin1String("-->"), at + 4);
            at = close < 0 ? -1 : html.indexOf(QLatin1Char('<'), close + 3);
            continue;
        }
        if (!isAsciiLetter(html.at(at + 1))) {
            // An end tag, a declaration, or a "<" of the text.
            const QChar next = html.at(at + 1);
            const bool markup = next == QLatin1Char('/') || next == QLatin1Char('!') || next == QLatin1Char('?');
            const int close = markup ? html.indexOf(QLatin1Char('>'), at) : at;
            at = close < 0 ? -1 : html.indexOf(QLatin1Char('<'), close + 1);
            continue;
        }
        int nameEnd = at + 1;
        while (nameEnd < html.size() && !isHtmlBlank(html.at(nameEnd)) && html.at(nameEnd) != QLatin1Char('>')
               && html.at(nameEnd) != QLatin1Char('/'))
            ++nameEnd;
        const bool styleElement =
            html.midRef(at + 1, nameEnd - at - 1).compare(QLatin1String("style"), Qt::CaseInsensitive) == 0;
        const int tagEnd = restyleAttributes(html, nameEnd, rewrite, restyle, text);
        if (styleElement && tagEnd < html.size()) {
            const int sheetEnd = html.indexOf(QLatin1String("</style"), tagEnd, Qt::CaseInsensitive);
            const int end = sheetEnd < 0 ? html.size() : sheetEnd;
            const QString sheet = html.mid(tagEnd + 1, end - tagEnd - 1);
            // Qt's reader decodes the references of a sheet too.
            const QString changed = restyled(
                sheet, [&restyle](const QString& read) { return restyledSheet(read, restyle); }, text);
            if (changed != sheet)
                rewrite.replace(tagEnd + 1, end, changed);
            at = sheetEnd < 0 ? -1 : html.indexOf(QLatin1Char('<'), sheetEnd + 1);
        } else {
            at = tagEnd >= html.size() ? -1 : html.indexOf(QLatin1Char('<'), tagEnd + 1);
        }
    }
    return rewrite.finished();
}
