// Font markers: a span's style written into the converted text as
// "$%$" family "," size "," colour "$#$" (closed by "$%$$#$"), prose markers
// round prose beside the equations, and the markers turned into format runs
// at the end of an import.

#include "import/jtimportlog.h"
#include "import/jtommlelement.h"
#include "import/jtommltojtequation.h"

#include "foundation/jtfontsubstitutes.h"
#include "foundation/jtstrings.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace {

const QString markerOpening = QStringLiteral("$%$");
const QString markerClosing = QStringLiteral("$#$");
const QString standardFontString = QStringLiteral("Cambria,12.0,black");

// Prose is held as quoted text, so that the passes over the converted text
// leave it alone; its quotation marks are held meanwhile by a control
// character, which no Office Math carries (the XML reader refuses them), so
// that they do not end the quoted text (its dollar signs are the reader's
// DollarSign until the end). The quoted text opens with one too, so that no
// rule reading quoted text (the point of a recurring decimal) takes it for
// its own.
const QString proseMarkerContent = QString(QChar(0x0001));
const QString proseOpening = QStringLiteral("\"") + QChar(0x0001);
const QChar heldQuote(0x0002);
const QString proseStart = markerOpening + proseMarkerContent + markerClosing + proseOpening;
const QString proseEnd = QStringLiteral("\"") + markerOpening + markerClosing;

// The prose that stands between its marker and the closing marker.
QString proseRead(QStringRef written)
{
    if (written.startsWith(proseOpening))
        written = written.mid(proseOpening.size());
    if (written.endsWith(QLatin1Char('"')))
        written.chop(1);
    QString prose = written.toString();
    prose.replace(heldQuote, QLatin1Char('"'));
    return prose;
}

// One piece of prose held in a line: where its marker begins, where its
// text begins and where its closing marker ends.
struct HeldProse
{
    int begin = -1;
    int text = -1;
    int end = -1;

    QStringRef heldText(const QString& line) const { return line.midRef(text, end - proseEnd.size() - text); }
};

// The next piece of prose at or after `from`; begin is -1 when there is
// none. Held text holds no quotation mark, so the first one ends it.
HeldProse nextProse(const QString& line, int from)
{
    HeldProse prose;
    const int begin = line.indexOf(proseStart, from);
    const int close = begin < 0 ? -1 : line.indexOf(proseEnd, begin + proseStart.size());
    if (close < 0)
        return prose;
    prose.begin = begin;
    prose.text = begin + proseStart.size();
    prose.end = close + proseEnd.size();
    return prose;
}

// Whether the line's edge (its start or end, or a line break) stands
// next to a piece of text: before it, where `last` is the last visible
// character before the text (-1 for none), or after it, where `first` is
// the first visible character after it. The edge parts normal text from
// the mathematics.
bool lineEdgeBefore(const QString& line, int last)
{
    return last < 0 || line.at(last) == QLatin1Char('\n') || line.midRef(0, last + 1).endsWith(QLatin1String("%%br%%"));
}

bool lineEdgeAt(const QString& line, int first)
{
    return first >= line.size() || line.at(first) == QLatin1Char('\n')
           || line.midRef(first).startsWith(QLatin1String("%%br%%"));
}

// Brackets, and the quotation marks: the double one as held prose holds
// it, and the single one.
bool isClosingMark(QChar c)
{
    return c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}') || c == heldQuote
           || c == QLatin1Char('\'');
}

bool isOpeningMark(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{') || c == heldQuote
           || c == QLatin1Char('\'');
}

// What prose writes after a mathematical word: closing brackets and
// quotation marks, then a punctuation mark, and a blank after them. Held
// prose that begins so stands apart from the word ("A, B", "(as x→0) of",
// "x=2" on").
bool beginsWithClosingMarks(const QStringRef& text)
{
    static const QString punctuation = QStringLiteral(",:;.");
    int end = 0;
    while (end < text.size() && isClosingMark(text.at(end)))
        ++end;
    if (end < text.size() && punctuation.contains(text.at(end)))
        ++end;
    return end > 0 && (end == text.size() || text.at(end).isSpace());
}

// What prose writes before a mathematical word: opening brackets and
// quotation marks after a blank, or alone. Held prose that ends so stands
// apart from the word after it ("He wrote "x=2"", ""a+b" is", "x"y"").
bool endsWithOpeningMarks(const QStringRef& text)
{
    int start = text.size();
    while (start > 0 && isOpeningMark(text.at(start - 1)))
        --start;
    return start < text.size() && (start == 0 || text.at(start - 1).isSpace());
}

// One "$%$" … "$#$" of a text. A font marker holds the three fields that
// the span rule writes, a closing marker nothing; other contents (the
// equation's own "$%$") are text.
struct Marker
{
    int open = -1;
    int close = -1;
    QString content;

    bool isClosing() const { return content.isEmpty(); }
    bool isProse() const { return content == proseMarkerContent; }
    bool isFont() const { return content.count(QLatin1Char(',')) >= 2 && !content.contains(markerOpening); }
    int end() const { return close + markerClosing.size(); }
};

// The next "$%$" at or after `from` with the first "$#$" after it; open is
// -1 when there is none.
Marker nextMarker(const QString& text, int from)
{
    Marker marker;
    const int open = text.indexOf(markerOpening, from);
    if (open < 0)
        return marker;
    const int close = text.indexOf(markerClosing, open + markerOpening.size());
    if (close < 0)
        return marker;
    marker.open = open;
    marker.close = close;
    marker.content = text.mid(open + markerOpening.size(), close - open - markerOpening.size());
    return marker;
}

struct FontFields
{
    QString family;
    QString size;
    QString colour;
};

// The fields of a font marker's content; a colour may hold commas.
FontFields fontFields(const QString& content)
{
    const QStringList fields = content.split(QLatin1Char(','));
    return { fields.at(0), fields.at(1), fields.mid(2).join(QLatin1Char(',')) };
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// The declarations of a style, split at every ";" that stands outside a
// quoted string, so that a quoted family may hold a semicolon. A quote left
// open splits the style at every ";".
QStringList declarationsOf(const QString& style)
{
    QStringList pieces;
    int start = 0;
    QChar quote;
    for (int i = 0; i < style.size(); ++i) {
        const QChar c = style.at(i);
        if (!quote.isNull() && c == QLatin1Char('\\'))
            ++i;
        else if (quote.isNull() && isQuote(c))
            quote = c;
        else if (c == quote)
            quote = QChar();
        else if (quote.isNull() && c == QLatin1Char(';')) {
            pieces.append(style.mid(start, i - start));
            start = i + 1;
        }
    }
    if (!quote.isNull())
        return style.split(QLatin1Char(';'));
    pieces.append(style.mid(start));
    return pieces;
}

// The families of a font-family value, in order: each a string in double
// or single quotes, in which a backslash stands for the character after it
// (the form the Office Math export writes), or unquoted words, whose blanks
// count as one. A quote left open runs to the end.
QStringList familiesOf(const QString& value)
{
    QStringList families;
    QString family;
    QChar quote;
    bool quoted = false;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (!quote.isNull()) {
            if (c == QLatin1Char('\\') && i + 1 < value.size())
                family += value.at(++i);
            else if (c == quote)
                quote = QChar();
            else
                family += c;
        } else if (c == QLatin1Char(',')) {
            families.append(quoted ? family : family.simplified());
            family.clear();
            quoted = false;
        } else if (isQuote(c)) {
            // Blanks before the quote are not part of the name.
            family.clear();
            quote = c;
            quoted = true;
        } else if (!quoted) {
            family += c;
        }
    }
    families.append(quoted ? family : family.simplified());
    return families;
}

} // namespace

QString JTOMMLElement::_fontstring(const QString& style)
{
    QString family;
    QString size;
    QString colour = QStringLiteral("black");
    for (QString declaration : declarationsOf(style)) {
        TrimLeft(declaration, QLatin1Char(' '));
        if (declaration.startsWith(QLatin1String("font-size:")))
            size = declaration.mid(10);
        else if (declaration.startsWith(QLatin1String("font-family:")))
            family = declaration.mid(12);
        else if (declaration.startsWith(QLatin1String("color:")))
            colour = declaration.mid(6);
    }
    // The text takes one family of the list, never the list as one name.
    // The marker's fields are separated by commas, so a name that holds one
    // is cut there.
    family = firstRealFamily(familiesOf(family)).section(QLatin1Char(','), 0, 0);
    if (family.contains(QLatin1String("Cambria Math")))
        family = QStringLiteral("Cambria");
    size.remove(QLatin1String("pt"));
    // A size written with a decimal comma keeps the marker's three fields.
    size.replace(QLatin1Char(','), QLatin1Char('.'));
    // A "$" from the style could end the marker early.
    for (QString* field : { &family, &size, &colour })
        field->remove(QLatin1Char('$'));
    return markerOpening + family + QLatin1Char(',') + size + QLatin1Char(',') + colour + markerClosing;
}

QString JTOMMLElement::proseText(const QString& prose)
{
    return proseStart + QString(prose).replace(QLatin1Char('"'), heldQuote) + proseEnd;
}

QString JTOMMLElement::proseApartFromMathematics(const QString& line)
{
    QString result;
    int position = 0;
    for (HeldProse first = nextProse(line, 0); first.begin >= 0;) {
        // Pieces with nothing visible between them are one stretch of text.
        HeldProse last = first;
        HeldProse next = nextProse(line, last.end);
        while (next.begin >= 0 && jtFirstVisibleCharacter(line, last.end) == next.text - proseOpening.size()) {
            last = next;
            next = nextProse(line, last.end);
        }
        const QStringRef firstText = first.heldText(line);
        const QStringRef lastText = last.heldText(line);
        const int before = jtLastVisibleCharacter(line, first.begin);
        const int after = jtFirstVisibleCharacter(line, last.end);
        const bool apartBefore = lineEdgeBefore(line, before) || line.at(before).isSpace()
                                 || (!firstText.isEmpty() && firstText.at(0).isSpace())
                                 || beginsWithClosingMarks(firstText);
        const bool apartAfter = lineEdgeAt(line, after) || line.at(after).isSpace()
                                || (!lastText.isEmpty() && lastText.back().isSpace()) || endsWithOpeningMarks(lastText);
        result += line.midRef(position, first.begin - position);
        if (apartBefore && apartAfter) {
            result += line.midRef(first.begin, last.end - first.begin);
        } else {
            // Text that touches the mathematics is the equation's quoted
            // text, its font markers inside it.
            QString quoted = line.mid(first.begin, last.end - first.begin);
            quoted.remove(proseStart).remove(proseEnd).remove(heldQuote);
            result += QLatin1Char('"') + quoted + QLatin1Char('"');
        }
        position = last.end;
        first = next;
    }
    return result + line.midRef(position);
}

QString JTOMMLToJTEquation::_getStandardFontString(const QString& text)
{
    QStringList candidates;
    QVector<int> counts;
    for (Marker marker = nextMarker(text, 0); marker.open >= 0; marker = nextMarker(text, marker.end())) {
        if (!marker.isFont())
            continue;
        const FontFields fields = fontFields(marker.content);
        if (fields.family.isEmpty() || fields.size.isEmpty() || fields.colour.isEmpty())
            continue;
        const int known = candidates.indexOf(marker.content);
        if (known >= 0) {
            ++counts[known];
        } else {
            candidates.append(marker.content);
            counts.append(1);
        }
    }
    QString best = standardFontString;
    int bestCount = 0;
    for (int i = 0; i < candidates.size(); ++i) {
        if (counts.at(i) > bestCount) {
            best = candidates.at(i);
            bestCount = counts.at(i);
        }
    }
    return best;
}

JTFontColor JTOMMLToJTEquation::_fontFromString(const JTFontColor& previous, const QString& content) const
{
    JTFontColor result;
    if (content.count(QLatin1Char(',')) < 2)
        return result;
    const FontFields fields = fontFields(content);
    result.font.setFamily(fields.family.isEmpty() ? previous.font.family() : fields.family);
    // A size that is not a plain number of points in the usable range keeps
    // the previous one, which is already zoomed; 0 stands for the standard
    // 12 points.
    double size = previous.font.pointSizeF();
    if (!fields.size.isEmpty()) {
        bool ok = false;
        const double read = QLocale::c().toDouble(fields.size.trimmed(), &ok);
        if (ok && read == 0.0)
            size = 12.0 * zoom;
        else if (ok && std::isfinite(read) && read > 0.0 && read <= 1000.0)
            size = read * zoom;
    }
    if (size > 0.0)
        result.font.setPointSizeF(size);
    result.color = fields.colour.isEmpty() ? previous.color : QColor(fields.colour);
    return result;
}

void JTOMMLToJTEquation::appendRun(const JTFontColor& format, bool prose, int start, int length)
{
    qCDebug(lcImport) << "Format" << start << length << (prose ? "prose" : "");
    if (length > 0)
        runs.append({ format.font, format.color, start, length, prose });
}

QString JTOMMLToJTEquation::_buildFormats(const QString& text)
{
    const QString work = markerOpening + _getStandardFontString(text) + markerClosing + text + markerOpening
                         + markerClosing;
    // What a marker opens: a font, or prose in the font around it.
    struct Format {
        JTFontColor font;
        bool prose = false;
    };
    // Before the standard font is read, sizes fall back to the standard 12
    // points.
    Format current;
    current.font.font.setPointSizeF(12.0 * zoom);
    QVector<Format> enclosing;
    QString result;
    int runStart = 0;
    bool standardWrap = true;
    const auto closeRun = [&]() {
        appendRun(current.font, current.prose, runStart, result.size() - runStart);
        runStart = result.size();
    };
    int position = 0;
    for (Marker marker = nextMarker(work, 0); marker.open >= 0; marker = nextMarker(work, position)) {
        if (!marker.isClosing() && !marker.isFont() && !marker.isProse()) {
            // Not a marker: its "$%$" is text.
            result += work.midRef(position, marker.open + markerOpening.size() - position);
            position = marker.open + markerOpening.size();
            continue;
        }
        const QStringRef before = work.midRef(position, marker.open - position);
        if (current.prose)
            result += proseRead(before);
        else
            result += before;
        position = marker.end();
        qCDebug(lcImport) << "Marker" << marker.content;
        if (marker.isClosing()) {
            closeRun();
            if (!enclosing.isEmpty())
                current = enclosing.takeLast();
            continue;
        }
        if (!standardWrap) {
            closeRun();
            enclosing.append(current);
        }
        standardWrap = false;
        if (marker.isProse())
            current.prose = true;
        else
            current.font = _fontFromString(current.font, marker.content);
    }
    return result;
}
