#include "foundation/jthtmlstyles.h"

#include "foundation/jtcssreader.h"
#include "foundation/jtoutsidedata.h"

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

// The text with the characters that markup reads written as references; a
// named reference that the HTML reader left as written (one that Qt reads
// as a character beyond ASCII) stays so.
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

using Restyle = std::function<QString(const QString&)>;

// The style attribute's value restyled, where it changes, in place of its
// spelling: in the quotes it had, or in double quotes where it had none;
// a value read is written in double quotes, in which Qt reads the
// references that it is written with.
void restyleValue(const QString& html, const JTHtmlWord& value, const Restyle& restyle, StyleText text,
                  Rewrite& rewrite)
{
    if (value.text.isEmpty())
        return;
    if (text == StyleText::AsWritten) {
        const int from = value.spelledAt(0);
        const QString written = html.mid(from, value.spelledAt(value.text.size()) - from);
        QChar quote = html.at(value.start);
        if (quote != QLatin1Char('"') && quote != QLatin1Char('\''))
            quote = QLatin1Char('"');
        const QString changed = restyle(written);
        if (changed != written)
            rewrite.replace(value.start, value.end, quote + changed + quote);
        return;
    }
    const QString changed = restyle(value.text);
    if (changed != value.text)
        rewrite.replace(value.start, value.end, QLatin1Char('"') + withReferences(changed) + QLatin1Char('"'));
}

// The style sheet with the declarations of each innermost block restyled,
// each as Qt's CSS reader finds the block, and each "@import" taken out up
// to its ";" (after the address it names).
void restyleSheet(const QString& html, const JTHtmlWord& sheet, const Restyle& restyle, StyleText text,
                  Rewrite& rewrite)
{
    JTCssReader reader(sheet.text);
    const JTSpelledText& read = reader.read();
    // Where a place in the CSS read stands in the sheet, and in the HTML.
    const auto inSheet = [&read](int at) { return read.spelledAt(at); };
    const auto inHtml = [&sheet, &inSheet](int at) { return sheet.spelledAt(inSheet(at)); };
    int open = -1;
    int import = -1;
    JTCssToken token;
    while (reader.next(token)) {
        const QChar c = read.text.at(token.start);
        if (import >= 0) {
            if (isUrlFunction(reader, token)) {
                reader.urlAddress();
            } else if (token.kind == JTCssToken::Semicolon) {
                rewrite.replace(inHtml(import), inHtml(token.end), QString());
                import = -1;
            }
        } else if (token.kind == JTCssToken::Open && c == QLatin1Char('{')) {
            open = token.end;
        } else if (token.kind == JTCssToken::Close && c == QLatin1Char('}') && open >= 0) {
            const int from = inHtml(open);
            const int to = inHtml(token.start);
            if (text == StyleText::AsWritten) {
                const QString written = html.mid(from, to - from);
                const QString changed = restyle(written);
                if (changed != written)
                    rewrite.replace(from, to, changed);
            } else {
                const QString declarations = sheet.text.mid(inSheet(open), inSheet(token.start) - inSheet(open));
                const QString changed = restyle(declarations);
                if (changed != declarations)
                    rewrite.replace(from, to, withReferences(changed));
            }
            open = -1;
        } else if (token.kind == JTCssToken::AtKeyword && open < 0
                   && reader.lexem(token.start, token.end).endsWith(QLatin1String("import"), Qt::CaseInsensitive)) {
            import = token.start;
        }
    }
    if (import >= 0)
        rewrite.replace(inHtml(import), sheet.end, QString());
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
    const JTOutsideData read(html);
    for (const JTHtmlStyle& style : read.styles()) {
        if (style.kind == JTHtmlStyle::Declarations)
            restyleValue(html, style.css, restyle, text, rewrite);
        else
            restyleSheet(html, style.css, restyle, text, rewrite);
    }
    return rewrite.finished();
}
