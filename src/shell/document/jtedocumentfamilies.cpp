#include "shell/document/jtedocumentfamilies.h"

#include "foundation/jtfontsubstitutes.h"
#include "foundation/jthtmlstyles.h"

#include <QStringList>

namespace {

const QString FamilyName = QStringLiteral("font-family:");
const QString Apostrophe = QStringLiteral("'");
// Qt quotes a family that holds an apostrophe so.
const QString EntityQuote = QStringLiteral("&quot;");

QString decodedEntities(QString text)
{
    text.replace(EntityQuote, QStringLiteral("\""));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

void skipBlanks(const QString& text, int& at)
{
    while (at < text.size() && text.at(at) == QLatin1Char(' '))
        ++at;
}

// A font-family value as Qt writes it: quoted names parted by commas.
struct FamilyList {
    QStringList families;
    // The names with their quotes, as written.
    QStringList written;
    // Where the value ends in the style: at its ";" or the style's end.
    int end = 0;
};

// Reads the value that starts at `at` in the style; false when it is not a
// list of quoted names.
bool readFamilyList(const QString& style, int at, FamilyList& list)
{
    for (;;) {
        skipBlanks(style, at);
        const QStringRef rest = style.midRef(at);
        const QString& quote = rest.startsWith(EntityQuote) ? EntityQuote : Apostrophe;
        if (!rest.startsWith(quote))
            return false;
        const int nameStart = at + quote.size();
        const int close = style.indexOf(quote, nameStart);
        if (close < 0)
            return false;
        list.families << decodedEntities(style.mid(nameStart, close - nameStart));
        list.written << style.mid(at, close + quote.size() - at);
        at = close + quote.size();
        skipBlanks(style, at);
        if (at == style.size() || style.at(at) == QLatin1Char(';')) {
            list.end = at;
            return true;
        }
        if (style.at(at) != QLatin1Char(','))
            return false;
        ++at;
    }
}

// The style with one family for each list of families.
QString styleWithOneFamily(const QString& style)
{
    QString result;
    int copied = 0;
    for (int at = style.indexOf(FamilyName); at >= 0; at = style.indexOf(FamilyName, at + 1)) {
        FamilyList list;
        const int valueStart = at + FamilyName.size();
        if (at < copied || !readFamilyList(style, valueStart, list) || list.families.size() < 2)
            continue;
        const int chosen = list.families.indexOf(firstRealFamily(list.families));
        if (chosen >= 0) {
            result += style.midRef(copied, valueStart - copied);
            result += list.written.at(chosen);
            copied = list.end;
        } else {
            result += style.midRef(copied, at - copied);
            copied = list.end < style.size() ? list.end + 1 : list.end;
        }
    }
    return copied == 0 ? style : result + style.midRef(copied);
}

} // namespace

QString htmlWithOneFamilyEach(const QString& html)
{
    return htmlWithEachStyle(html, styleWithOneFamily);
}
