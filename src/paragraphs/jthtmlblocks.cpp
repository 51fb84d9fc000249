#include "paragraphs/jthtmlblocks.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\t');
}

// Whether the stretch holds anything but blanks.
bool holdsText(const QString& html, int from, int to)
{
    for (int at = from; at < to; ++at) {
        if (!isBlank(html.at(at)))
            return true;
    }
    return false;
}

// The name of the tag that begins at `at` (a "<"), with the slash of a
// closing tag: "p", "h2", "/td", "hr".
QStringRef tagName(const QString& html, int at)
{
    int end = at + 1;
    while (end < html.size() && html.at(end) != QLatin1Char(' ') && html.at(end) != QLatin1Char('>')
           && !(html.at(end) == QLatin1Char('/') && end > at + 1))
        ++end;
    return html.midRef(at + 1, end - at - 1);
}

// An element that Qt writes for one paragraph of its text.
bool isBlockName(const QStringRef& name)
{
    if (name == QLatin1String("p") || name == QLatin1String("pre") || name == QLatin1String("li"))
        return true;
    return name.size() == 2 && name.at(0) == QLatin1Char('h') && name.at(1) >= QLatin1Char('1')
           && name.at(1) <= QLatin1Char('6');
}

// Whether a block element begins at `at`: a list item whose text is
// preformatted holds it in a "pre" element inside the "li".
bool opensBlock(const QString& html, int at)
{
    return at < html.size() && html.at(at) == QLatin1Char('<') && isBlockName(tagName(html, at));
}

// Where a list nested in the list item that begins its text at `from`
// begins, or -1 where none does before `to`: Qt writes the inner list
// inside the item, after the item's own text.
int nestedListStart(const QString& html, int from, int to)
{
    for (int at = html.indexOf(QLatin1Char('<'), from); at >= 0 && at < to; at = html.indexOf(QLatin1Char('<'), at + 1)) {
        const QStringRef name = tagName(html, at);
        if (name == QLatin1String("ul") || name == QLatin1String("ol"))
            return at;
    }
    return -1;
}

// Whether the list item beginning at `item`, whose start tag ends at
// `tagEnd`, has a character style of its own: Qt writes it before the
// paragraph's style, only where the item's paragraph mark has one.
bool hasCharacterStyle(const QString& html, int item, int tagEnd)
{
    static const QString style = QStringLiteral("style=\"");
    const int first = html.indexOf(style, item);
    const int second = first < 0 ? -1 : html.indexOf(style, first + style.size());
    return second >= 0 && second < tagEnd && html.at(first + style.size()) != QLatin1Char('"');
}

// The start tag of the list that holds the list item beginning at `item`,
// found backwards over the lists that close before it.
QStringRef enclosingListTag(const QString& html, int item)
{
    int depth = 0;
    // lastIndexOf reads a start before the text's beginning as its end.
    for (int at = item > 0 ? html.lastIndexOf(QLatin1Char('<'), item - 1) : -1; at >= 0;
         at = at > 0 ? html.lastIndexOf(QLatin1Char('<'), at - 1) : -1) {
        const QStringRef name = tagName(html, at);
        if (name == QLatin1String("/ul") || name == QLatin1String("/ol")) {
            ++depth;
        } else if (name == QLatin1String("ul") || name == QLatin1String("ol")) {
            if (depth == 0)
                return html.midRef(at, html.indexOf(QLatin1Char('>'), at) + 1 - at);
            --depth;
        }
    }
    return QStringRef();
}

// Whether the tag at `at` is the first thing in the body.
bool beginsBody(const QString& html, int at)
{
    int before = at - 1;
    while (before >= 0 && isBlank(html.at(before)))
        --before;
    if (before < 0 || html.at(before) != QLatin1Char('>'))
        return false;
    const int tag = html.lastIndexOf(QLatin1Char('<'), before);
    return tag >= 0 && tagName(html, tag) == QLatin1String("body");
}

// Where the list item that holds the block element at `block` begins: the
// element itself where it is an item, the item whose text it holds (a "pre"
// right after the item's start tag); -1 where no item holds it.
int holdingItem(const QString& html, int block)
{
    if (tagName(html, block) == QLatin1String("li"))
        return block;
    const int before = block > 0 ? html.lastIndexOf(QLatin1Char('<'), block - 1) : -1;
    const bool opened = before >= 0 && tagName(html, before) == QLatin1String("li")
                        && html.indexOf(QLatin1Char('>'), before) == block - 1;
    return opened ? before : -1;
}

// Texts are compared a stretch at a time with memcmp, which is many times
// faster than comparing character by character on a long HTML.
constexpr int kStretch = 256;

int commonPrefix(const QChar* a, const QChar* b, int length)
{
    int at = 0;
    while (at + kStretch <= length && std::memcmp(a + at, b + at, kStretch * sizeof(QChar)) == 0)
        at += kStretch;
    while (at < length && a[at] == b[at])
        ++at;
    return at;
}

// The length of the common end of the texts that end before aEnd and bEnd,
// at most `length`.
int commonSuffix(const QChar* aEnd, const QChar* bEnd, int length)
{
    int matched = 0;
    while (matched + kStretch <= length
           && std::memcmp(aEnd - matched - kStretch, bEnd - matched - kStretch, kStretch * sizeof(QChar)) == 0)
        matched += kStretch;
    while (matched < length && aEnd[-matched - 1] == bEnd[-matched - 1])
        ++matched;
    return matched;
}

} // namespace

void JTHtmlBlocks::clear()
{
    m_html.clear();
    m_valid = false;
    m_unwritten = 0;
    m_contentStart = 0;
    m_contentEnd = 0;
    m_starts.clear();
    m_ends.clear();
    m_unwrittenBefore.clear();
}

bool JTHtmlBlocks::load(const QString& html)
{
    clear();
    const int body = html.indexOf(QLatin1String("<body"));
    const int startTagEnd = body < 0 ? -1 : html.indexOf(QLatin1Char('>'), body);
    const int bodyEnd = html.lastIndexOf(QLatin1String("</body>"));
    if (startTagEnd < 0 || bodyEnd <= startTagEnd)
        return false;
    QVector<int> unwritten;
    const auto blocks = scan(html, startTagEnd + 1, bodyEnd, &unwritten);
    if (!blocks || blocks->isEmpty())
        return false;
    m_html = html;
    m_contentStart = startTagEnd + 1;
    m_contentEnd = bodyEnd;
    m_unwrittenBefore = unwritten;
    m_unwritten = std::accumulate(unwritten.cbegin(), unwritten.cend(), 0);
    for (const QPair<int, int>& block : *blocks) {
        m_starts.append(block.first);
        m_ends.append(block.second);
    }
    m_valid = true;
    return true;
}

QVector<QPair<int, int>> JTHtmlBlocks::blockElements(const QString& html, int from, int to, bool* clean,
                                                     QVector<int>* unwritten)
{
    bool textOutside = false;
    bool styledNesting = false;
    QVector<int> withoutElement{0};
    QVector<QPair<int, int>> blocks;
    int at = from;
    while (at < to) {
        const int open = html.indexOf(QLatin1Char('<'), at);
        const int tagEnd = open < 0 || open >= to ? -1 : html.indexOf(QLatin1Char('>'), open);
        if (tagEnd < 0 || tagEnd >= to) {
            textOutside = textOutside || holdsText(html, at, to);
            break;
        }
        textOutside = textOutside || holdsText(html, at, open);
        const QStringRef name = tagName(html, open);
        const bool listItem = name == QLatin1String("li");
        // A list nested in an item begins before the first item end after
        // it (the item's own, or that of the nested list's first item).
        const int itemEnd = listItem ? html.indexOf(QLatin1String("</li>"), tagEnd + 1) : -1;
        const int nested = listItem ? nestedListStart(html, tagEnd + 1, itemEnd < 0 ? to : qMin(itemEnd, to)) : -1;
        // How the items of a list nested in an item with a character style
        // inherit it depends on the whole text: such a list is read whole.
        styledNesting = styledNesting || (nested >= 0 && hasCharacterStyle(html, open, tagEnd));
        if (isBlockName(name) && !(listItem && opensBlock(html, tagEnd + 1))) {
            const QString close = QLatin1String("</") + name + QLatin1Char('>');
            const int closeAt = listItem ? itemEnd : html.indexOf(close, tagEnd + 1);
            // An item's text ends where a list nested in it begins; the
            // inner list's items follow as blocks of their own.
            if (nested < 0 && (closeAt < 0 || closeAt + close.size() > to)) {
                textOutside = true;
                break;
            }
            // Qt writes a line end before the nested list.
            int end = nested < 0 ? closeAt + close.size() : nested;
            if (nested >= 0 && html.at(end - 1) == QLatin1Char('\n'))
                --end;
            blocks.append(qMakePair(open, end));
            withoutElement.append(0);
            at = nested < 0 ? end : nested;
            continue;
        }
        // A rule, an empty table cell, the end of a table and the empty
        // paragraph before a table that begins the text are paragraphs of
        // the text that Qt writes no block element for; a list item of
        // preformatted text is a list item too.
        const bool cell = name == QLatin1String("td") || name == QLatin1String("th");
        withoutElement.last() += name == QLatin1String("hr") || name == QLatin1String("/table")
                                 || (cell && html.midRef(tagEnd + 1).startsWith(QLatin1String("</") + name))
                                 || (name == QLatin1String("table") && beginsBody(html, open));
        at = tagEnd + 1;
    }
    if (clean)
        *clean = !textOutside && !styledNesting;
    if (unwritten)
        *unwritten = withoutElement;
    return blocks;
}

QString JTHtmlBlocks::asParagraph(const QStringRef& element)
{
    const int nameLength = tagName(*element.string(), element.position()).size();
    // An item whose text a nested list follows has no end tag of its own.
    const bool closed = element.endsWith(QLatin1String("</") + element.mid(1, nameLength) + QLatin1Char('>'));
    const int closeLength = closed ? nameLength + 3 : 0;
    return QLatin1String("<p") + element.mid(1 + nameLength, element.size() - 1 - nameLength - closeLength)
           + QLatin1String("</p>");
}

std::optional<QVector<QPair<int, int>>> JTHtmlBlocks::scan(const QString& html, int from, int to,
                                                           QVector<int>* unwritten)
{
    bool clean = false;
    const QVector<QPair<int, int>> blocks = blockElements(html, from, to, &clean, unwritten);
    if (!clean)
        return std::nullopt;
    return blocks;
}

std::optional<JTHtmlBlocks::Change> JTHtmlBlocks::update(const QString& html)
{
    if (!m_valid)
        return std::nullopt;
    const int oldLength = m_html.size();
    const int newLength = html.size();
    const QChar* oldText = m_html.constData();
    const QChar* newText = html.constData();
    const int shorter = qMin(oldLength, newLength);
    const int prefix = commonPrefix(oldText, newText, shorter);
    const int suffix = commonSuffix(oldText + oldLength, newText + newLength, shorter - prefix);
    const int changeEnd = oldLength - suffix;
    if (prefix < m_contentStart || changeEnd > m_contentEnd) {
        clear();
        return std::nullopt;
    }

    // The paragraphs from the one that ends at or after the change's start to
    // the one that starts at or before its end, with the blanks around them.
    const int last = count() - 1;
    const int endsAfter = int(std::lower_bound(m_ends.cbegin(), m_ends.cend(), prefix) - m_ends.cbegin());
    const int startsBefore = int(std::upper_bound(m_starts.cbegin(), m_starts.cend(), changeEnd) - m_starts.cbegin())
                             - 1;
    const int first = qBound(0, qMin(endsAfter, startsBefore), last);
    const int final = qBound(0, qMax(endsAfter, startsBefore), last);
    const int regionStart = first > 0 ? m_ends.at(first - 1) : m_contentStart;
    const int regionEnd = final < last ? m_starts.at(final + 1) : m_contentEnd;
    const int delta = newLength - oldLength;
    QVector<int> unwrittenAfter;
    const auto blocks = scan(html, regionStart, regionEnd + delta, &unwrittenAfter);
    const int removed = final - first + 1;
    if (!blocks || count() - removed + blocks->size() == 0) {
        clear();
        return std::nullopt;
    }

    // The region holds the paragraphs without element before `first` and
    // after `final`.
    Change change{first, removed, int(blocks->size())};
    change.textFirst = textParagraph(first) - m_unwrittenBefore.at(first);
    change.textRemoved = removed;
    for (int i = first; i <= final + 1; ++i)
        change.textRemoved += m_unwrittenBefore.at(i);
    change.textAdded = int(blocks->size()) + std::accumulate(unwrittenAfter.cbegin(), unwrittenAfter.cend(), 0);
    const bool noneBefore = change.textRemoved == removed;
    const bool noneAfter = change.textAdded == change.added;
    change.unwrittenKept = (noneBefore && noneAfter) || unwrittenAfter == m_unwrittenBefore.mid(first, removed + 1);
    m_unwrittenBefore = m_unwrittenBefore.mid(0, first) + unwrittenAfter + m_unwrittenBefore.mid(final + 2);

    QVector<int> starts;
    QVector<int> ends;
    starts.reserve(count() - removed + blocks->size());
    ends.reserve(starts.capacity());
    starts.append(m_starts.mid(0, first));
    ends.append(m_ends.mid(0, first));
    for (const QPair<int, int>& block : *blocks) {
        starts.append(block.first);
        ends.append(block.second);
    }
    for (int i = final + 1; i <= last; ++i) {
        starts.append(m_starts.at(i) + delta);
        ends.append(m_ends.at(i) + delta);
    }
    m_starts.swap(starts);
    m_ends.swap(ends);
    m_contentEnd += delta;
    m_unwritten += change.textAdded - change.added - (change.textRemoved - change.removed);
    m_html = html;
    return change;
}

int JTHtmlBlocks::textParagraph(int i) const
{
    return i + std::accumulate(m_unwrittenBefore.cbegin(), m_unwrittenBefore.cbegin() + i + 1, 0);
}

bool JTHtmlBlocks::apart(int i) const
{
    // Qt writes the markup of a table between its cells: "table", "tr",
    // "td", "th" and their ends.
    for (int at = m_html.indexOf(QLatin1Char('<'), m_ends.at(i)); at >= 0 && at < m_starts.at(i + 1);
         at = m_html.indexOf(QLatin1Char('<'), at + 1)) {
        const QStringRef name = tagName(m_html, at);
        if (name.startsWith(QLatin1Char('t')) || name.startsWith(QLatin1String("/t")))
            return true;
    }
    return false;
}

QString JTHtmlBlocks::excerpt(int first, int last) const
{
    // Each paragraph alone, in its own element (a heading keeps the font Qt
    // gives its text): the markup of a table around it would be cut in
    // two. A list item stands alone in a list of its own, made as the list
    // that holds it, which Qt reads as it read the item in the whole text
    // (no item with a style of its own holds a list there).
    QString html;
    html.append(m_html.midRef(0, m_contentStart));
    for (int i = first; i <= last; ++i) {
        const QStringRef element = m_html.midRef(m_starts.at(i), m_ends.at(i) - m_starts.at(i));
        html.append(QLatin1Char('\n'));
        const int item = holdingItem(m_html, m_starts.at(i));
        const QStringRef list = item < 0 ? QStringRef() : enclosingListTag(m_html, item);
        if (list.isEmpty()) {
            html.append(element);
            continue;
        }
        html.append(list).append(m_html.midRef(item, m_starts.at(i) - item)).append(element);
        if (item < m_starts.at(i) || !element.endsWith(QLatin1String("</li>")))
            html.append(QLatin1String("</li>"));
        html.append(QLatin1String("</")).append(tagName(m_html, list.position())).append(QLatin1Char('>'));
    }
    html.append(m_html.midRef(m_contentEnd));
    return html;
}
