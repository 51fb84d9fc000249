/*
 * Rewrites clipboard HTML in separate text passes, each returning a new string: one quotes
 * attribute values, one turns entity names into numeric references, and one drops bare span tags
 * together with the closing tags they pair with. Entity names come from a table built once from
 * three name lists. Two of the lists are laid out by consecutive code, and the third as name and
 * code pairs. A shared character-reference reader lets the entity pass keep well-formed references
 * to characters XML allows and escape the rest.
 */
#include "import/jthtmlforxml.h"

#include <QHash>
#include <QStringList>
#include <QVector>
#include <algorithm>
#include <numeric>

namespace {

// The entities of HTML 4: Latin-1 from U+00A0 on, the Greek letters from
// U+0391 and U+03B1 on (U+03A2 has no letter), and the rest by code.
const char* const latin1Names =
    "nbsp iexcl cent pound curren yen brvbar sect uml copy ordf laquo not shy reg macr deg plusmn sup2 sup3 "
    "acute micro para middot cedil sup1 ordm raquo frac14 frac12 frac34 iquest Agrave Aacute Acirc Atilde "
    "Auml Aring AElig Ccedil Egrave Eacute Ecirc Euml Igrave Iacute Icirc Iuml ETH Ntilde Ograve Oacute Ocirc "
    "Otilde Ouml times Oslash Ugrave Uacute Ucirc Uuml Yacute THORN szlig agrave aacute acirc atilde auml "
    "aring aelig ccedil egrave eacute ecirc euml igrave iacute icirc iuml eth ntilde ograve oacute ocirc "
    "otilde ouml divide oslash ugrave uacute ucirc uuml yacute thorn yuml";
// Each run gets consecutive codes from its first code; "-" holds a code without a name, filling
// the gap in the capital run.
const char* const greekNames =
    "Alpha Beta Gamma Delta Epsilon Zeta Eta Theta Iota Kappa Lambda Mu Nu Xi Omicron Pi Rho - Sigma Tau "
    "Upsilon Phi Chi Psi Omega";
// Written as name, decimal code, name, decimal code, and read in pairs.
const char* const otherEntities =
    "thetasym 977 upsih 978 piv 982 OElig 338 oelig 339 Scaron 352 scaron 353 Yuml 376 fnof 402 circ 710 "
    "tilde 732 ensp 8194 emsp 8195 thinsp 8201 zwnj 8204 zwj 8205 lrm 8206 rlm 8207 ndash 8211 mdash 8212 "
    "lsquo 8216 rsquo 8217 sbquo 8218 ldquo 8220 rdquo 8221 bdquo 8222 dagger 8224 Dagger 8225 bull 8226 "
    "hellip 8230 permil 8240 prime 8242 Prime 8243 lsaquo 8249 rsaquo 8250 oline 8254 frasl 8260 euro 8364 "
    "image 8465 weierp 8472 real 8476 trade 8482 alefsym 8501 larr 8592 uarr 8593 rarr 8594 darr 8595 "
    "harr 8596 crarr 8629 lArr 8656 uArr 8657 rArr 8658 dArr 8659 hArr 8660 forall 8704 part 8706 "
    "exist 8707 empty 8709 nabla 8711 isin 8712 notin 8713 ni 8715 prod 8719 sum 8721 minus 8722 "
    "lowast 8727 radic 8730 prop 8733 infin 8734 ang 8736 and 8743 or 8744 cap 8745 cup 8746 int 8747 "
    "there4 8756 sim 8764 cong 8773 asymp 8776 ne 8800 equiv 8801 le 8804 ge 8805 sub 8834 sup 8835 "
    "nsub 8836 sube 8838 supe 8839 oplus 8853 otimes 8855 perp 8869 sdot 8901 lceil 8968 rceil 8969 "
    "lfloor 8970 rfloor 8971 lang 9001 rang 9002 loz 9674 spades 9824 clubs 9827 hearts 9829 diams 9830";

QHash<QString, QChar> buildEntityTable()
{
    QHash<QString, QChar> table;
    // Each name gets the run's next code; the "-" placeholder advances the code without adding a
    // name.
    const auto addRun = [&table](const char* names, ushort first) {
        ushort code = first;
        for (const QString& name : QString::fromLatin1(names).split(QLatin1Char(' '))) {
            if (name != QLatin1String("-"))
                table.insert(name, QChar(code));
            ++code;
        }
    };
    addRun(latin1Names, 0x00A0);
    addRun(greekNames, 0x0391);
    // The small letters reuse the capital names in lower case. Where the capitals have the "-"
    // gap, the small run has a letter, so "- sigma" becomes "sigmaf sigma", which keeps every
    // later name on its code.
    addRun(QByteArray(greekNames).toLower().replace("- sigma", "sigmaf sigma").constData(), 0x03B1);
    const QStringList others = QString::fromLatin1(otherEntities).split(QLatin1Char(' '));
    // i + 1 < size stops before a name that has no code after it.
    for (int i = 0; i + 1 < others.size(); i += 2)
        table.insert(others.at(i), QChar(others.at(i + 1).toUShort()));
    return table;
}

bool isNameStart(QChar c)
{
    // A letter of any script, "_" or ":" may start a tag name here; anything else after "<", such
    // as "/", "!" or "?", marks a tag whose attributes are left alone.
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char(':');
}

bool isNameCharacter(QChar c)
{
    return isNameStart(c) || c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.');
}

// An attribute list ends at ">", at "/>" or at a "<" that starts the next tag; i must lie inside
// the text.
bool endsAttributes(const QString& text, int i)
{
    const QChar c = text.at(i);
    return c == QLatin1Char('>') || c == QLatin1Char('<')
           || (c == QLatin1Char('/') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('>'));
}

// Whether the code is a character that XML allows.
bool isXmlCharacter(uint code)
{
    // Surrogate codes, U+FFFE, U+FFFF and the controls below U+0020 other than tab, line feed and
    // carriage return all fail.
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
           || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

} // namespace

bool jtReadCharacterReference(const QString& text, int at, uint* code, int* length, bool* hex)
{
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    const auto isHexDigit = [&isDigit](QChar c) {
        return isDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
               || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    };
    // midRef near the end yields a shorter piece, so a text ending in "&" or "&#" fails here.
    if (text.midRef(at, 2) != QLatin1String("&#"))
        return false;
    int j = at + 2;
    *hex = j < text.size() && text.at(j) == QLatin1Char('x');
    if (*hex)
        ++j;
    const int start = j;
    // At most eight digits are read. A ninth digit leaves j on a digit rather than ";", so the
    // reference is refused. Eight digits fit a uint in either base.
    while (j < text.size() && j - start < 8 && (*hex ? isHexDigit(text.at(j)) : isDigit(text.at(j))))
        ++j;
    // Example: for "&#x41;" at 0, the digits at 3 and 4 are read and j stops on the ";" at 5,
    // giving code 0x41, length 6 and hex true.
    if (j == start || j >= text.size() || text.at(j) != QLatin1Char(';'))
        return false;
    *code = text.midRef(start, j - start).toUInt(nullptr, *hex ? 16 : 10);
    *length = j + 1 - at;
    return true;
}

QChar jtHtmlEntity(const QString& name)
{
    // Built on the first call and then kept; an unknown name yields the default QChar, which is
    // null.
    static const QHash<QString, QChar> table = buildEntityTable();
    return table.value(name);
}

QString jtQuoteAttributeValues(const QString& html)
{
    // Copies text outside start tags verbatim; inside a start tag, each attribute is rewritten
    // with quotes while blanks and the tag name are kept.
    QString out;
    out.reserve(html.size() + 16);
    const int n = html.size();
    int i = 0;
    while (i < n) {
        const int open = html.indexOf(QLatin1Char('<'), i);
        if (open < 0) {
            out += html.midRef(i);
            break;
        }
        out += html.midRef(i, open - i);
        i = open + 1;
        out += QLatin1Char('<');
        // Only start tags carry attributes.
        if (i >= n || !isNameStart(html.at(i)))
            continue;
        while (i < n && isNameCharacter(html.at(i)))
            out += html.at(i++);
        // Each round handles one attribute: the blanks before it, its name, an optional "=" and
        // the value.
        while (i < n) {
            while (i < n && html.at(i).isSpace())
                out += html.at(i++);
            if (i >= n || endsAttributes(html, i))
                break;
            const int nameStart = i;
            while (i < n && !html.at(i).isSpace() && html.at(i) != QLatin1Char('=') && !endsAttributes(html, i))
                ++i;
            out += html.midRef(nameStart, i - nameStart);
            int equals = i;
            while (equals < n && html.at(equals).isSpace())
                ++equals;
            // With no "=" after the name, the empty value is added. i stays at the name's end, so
            // any blanks before the next attribute are copied by the next round. Example: "<td
            // nowrap>" becomes "<td nowrap="">".
            if (equals >= n || html.at(equals) != QLatin1Char('=')) {
                out += QLatin1String("=\"\"");
                continue;
            }
            // The blanks around "=" are kept as written.
            out += html.midRef(i, equals + 1 - i);
            i = equals + 1;
            while (i < n && html.at(i).isSpace())
                out += html.at(i++);
            if (i < n && (html.at(i) == QLatin1Char('"') || html.at(i) == QLatin1Char('\''))) {
                // A quoted value is copied through its matching quote; with no closing quote, the
                // rest of the text is copied as it stands.
                const int close = html.indexOf(html.at(i), i + 1);
                const int end = close < 0 ? n : close + 1;
                out += html.midRef(i, end - i);
                i = end;
                continue;
            }
            const int valueStart = i;
            // An unquoted value ends at a blank, ">" or "<". Example: "lang=EN-US>" yields the
            // value EN-US, written "lang="EN-US"", and the ">" is copied by the outer loop.
            while (i < n && !html.at(i).isSpace() && html.at(i) != QLatin1Char('>') && html.at(i) != QLatin1Char('<'))
                ++i;
            QString value = html.mid(valueStart, i - valueStart);
            // A double quote inside the value would end the new quotes early, so it becomes an
            // entity.
            value.replace(QLatin1Char('"'), QLatin1String("&quot;"));
            out += QLatin1Char('"') + value + QLatin1Char('"');
        }
    }
    return out;
}

QString jtNamedEntitiesAsReferences(const QString& html)
{
    // XML defines these five names itself, so they pass through unchanged.
    static const QStringList xmlEntities = { QStringLiteral("amp"), QStringLiteral("lt"), QStringLiteral("gt"),
                                             QStringLiteral("quot"), QStringLiteral("apos") };
    QString out;
    out.reserve(html.size());
    int i = 0;
    // i marks the first character not yet copied; each round copies up to the next "&" and then
    // handles what follows it.
    for (int ampersand = html.indexOf(QLatin1Char('&')); ampersand >= 0;
         ampersand = html.indexOf(QLatin1Char('&'), i)) {
        out += html.midRef(i, ampersand - i);
        i = ampersand + 1;
        if (i < html.size() && html.at(i) == QLatin1Char('#')) {
            uint code = 0;
            int length = 0;
            bool hex = false;
            // A well-formed reference to a character XML allows is copied as written. Otherwise
            // only the "&" is escaped and i stays just after it, so the "#" and the rest are
            // copied later as plain text.
            if (jtReadCharacterReference(html, ampersand, &code, &length, &hex) && isXmlCharacter(code)) {
                out += html.midRef(ampersand, length);
                i = ampersand + length;
            } else {
                out += QLatin1String("&amp;");
            }
            continue;
        }
        int end = i;
        // A name is at most 32 ASCII letters or digits. A non-ASCII letter, a longer run or a
        // missing ";" all leave the "&" bare. Example: "AT&T rules" becomes "AT&amp;T rules".
        while (end < html.size() && end - i < 32 && html.at(end).isLetterOrNumber() && html.at(end).unicode() < 0x80)
            ++end;
        const QString name = html.mid(i, end - i);
        if (end == i || end >= html.size() || html.at(end) != QLatin1Char(';')) {
            out += QLatin1String("&amp;");
            continue;
        }
        if (xmlEntities.contains(name)) {
            out += QLatin1Char('&') + name + QLatin1Char(';');
        } else if (const QChar c = jtHtmlEntity(name); !c.isNull()) {
            // Example: "nbsp" is the first name of the run that starts at 0x00A0, so "&nbsp;"
            // becomes "&#160;".
            out += QStringLiteral("&#%1;").arg(c.unicode());
        } else {
            // An unknown name keeps its text but gets an escaped "&", so the XML reader sees it as
            // literal text.
            out += QLatin1String("&amp;") + name + QLatin1Char(';');
        }
        i = end + 1;
    }
    out += html.midRef(i);
    return out;
}

// Example: "<span><span x>a</span></span>" loses the bare tag but keeps both closing tags, and
// counts 1 unpaired, because "<span x>" opens before the first closing tag.
QString jtRemoveBareSpans(const QString& html, int* unpaired)
{
    static const QString bareTag = QStringLiteral("<span>");
    static const QString anyTag = QStringLiteral("<span");
    static const QString closingTag = QStringLiteral("</span>");
    // The positions come out ascending because each search starts after the previous match.
    // "<span" also matches every bare "<span>".
    const auto positions = [&html](const QString& tag) {
        QVector<int> found;
        for (int at = html.indexOf(tag); at >= 0; at = html.indexOf(tag, at + 1))
            found.append(at);
        return found;
    };
    const QVector<int> bare = positions(bareTag);
    const QVector<int> opening = positions(anyTag);
    const QVector<int> closing = positions(closingTag);
    *unpaired = 0;
    // nextKept[k]: the first closing tag at index >= k not yet removed.
    QVector<int> nextKept(closing.size() + 1);
    // Every closing tag starts out as its own entry, meaning it is kept; the extra entry at
    // closing.size() stands for none left.
    std::iota(nextKept.begin(), nextKept.end(), 0);
    // Follows nextKept to the first index that points at itself, then points each index on the
    // path straight at it. Example: with closings 0 and 1 removed, nextKept is {1, 2, 2};
    // firstKept(0) returns 2 and leaves {2, 2, 2}.
    const auto firstKept = [&nextKept](int k) {
        int root = k;
        while (nextKept[root] != root)
            root = nextKept[root];
        while (nextKept[k] != root) {
            const int next = nextKept[k];
            nextKept[k] = root;
            k = next;
        }
        return root;
    };
    QVector<bool> removed(closing.size(), false);
    // Bare tags are paired in text order, each with the earliest closing tag after it that an
    // earlier bare tag has not already taken.
    for (const int at : bare) {
        const int after = at + bareTag.size();
        const int close = firstKept(int(std::lower_bound(closing.begin(), closing.end(), after) - closing.begin()));
        const auto open = std::lower_bound(opening.begin(), opening.end(), after);
        const bool hasClose = close < closing.size();
        // If another span tag opens before that closing tag, the closing tag may belong to it, so
        // nothing is removed.
        const bool openFirst = open != opening.end() && (!hasClose || *open < closing[close]);
        // Marks the closing tag as removed and links it to the next index, so later lookups skip
        // it.
        if (hasClose && !openFirst) {
            removed[close] = true;
            nextKept[close] = close + 1;
        } else if (hasClose || !openFirst) {
            ++*unpaired;
        }
    }
    QString out;
    out.reserve(html.size());
    int i = 0;
    int b = 0;
    int c = 0;
    // Merges the sorted bare positions with the removed closing positions: the text up to the
    // nearer of the two is copied and that tag is skipped.
    while (i < html.size()) {
        // Moves c to the next removed closing tag at or after i; kept closing tags stay in the
        // text.
        while (c < closing.size() && (closing[c] < i || !removed[c]))
            ++c;
        const int nextBare = b < bare.size() ? bare[b] : int(html.size());
        const int nextClose = c < closing.size() ? closing[c] : int(html.size());
        const int cut = qMin(nextBare, nextClose);
        out += html.midRef(i, cut - i);
        if (cut == html.size())
            break;
        if (cut == nextBare) {
            i = cut + bareTag.size();
            ++b;
        } else {
            i = cut + closingTag.size();
            ++c;
        }
    }
    return out;
}
