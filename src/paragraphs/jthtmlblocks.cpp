#include "paragraphs/jthtmlblocks.h"

#include <algorithm>
#include <cstring>

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\t');
}

bool opensParagraph(const QStringRef& text)
{
    return text.startsWith(QLatin1String("<p ")) || text.startsWith(QLatin1String("<p>"));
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
    m_contentStart = 0;
    m_contentEnd = 0;
    m_starts.clear();
    m_ends.clear();
}

bool JTHtmlBlocks::load(const QString& html)
{
    clear();
    const int body = html.indexOf(QLatin1String("<body"));
    const int startTagEnd = body < 0 ? -1 : html.indexOf(QLatin1Char('>'), body);
    const int bodyEnd = html.lastIndexOf(QLatin1String("</body>"));
    if (startTagEnd < 0 || bodyEnd <= startTagEnd)
        return false;
    const auto blocks = scan(html, startTagEnd + 1, bodyEnd);
    if (!blocks || blocks->isEmpty())
        return false;
    m_html = html;
    m_contentStart = startTagEnd + 1;
    m_contentEnd = bodyEnd;
    for (const QPair<int, int>& block : *blocks) {
        m_starts.append(block.first);
        m_ends.append(block.second);
    }
    m_valid = true;
    return true;
}

std::optional<QVector<QPair<int, int>>> JTHtmlBlocks::scan(const QString& html, int from, int to)
{
    QVector<QPair<int, int>> blocks;
    int at = from;
    while (true) {
        while (at < to && isBlank(html.at(at)))
            ++at;
        if (at == to)
            return blocks;
        if (!opensParagraph(html.midRef(at)))
            return std::nullopt;
        const int close = html.indexOf(QLatin1String("</p>"), at);
        if (close < 0 || close + 4 > to)
            return std::nullopt;
        // A paragraph inside a paragraph is not what the text box writes.
        const QStringRef inside = html.midRef(at + 2, close - at - 2);
        if (inside.contains(QLatin1String("<p ")) || inside.contains(QLatin1String("<p>")))
            return std::nullopt;
        blocks.append(qMakePair(at, close + 4));
        at = close + 4;
    }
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
    const int startsBefore = int(std::upper_bound(m_starts.cbegin(), m_starts.cend(), changeEnd) - m_starts.cbegin()) - 1;
    const int first = qBound(0, qMin(endsAfter, startsBefore), last);
    const int final = qBound(0, qMax(endsAfter, startsBefore), last);
    const int regionStart = first > 0 ? m_ends.at(first - 1) : m_contentStart;
    const int regionEnd = final < last ? m_starts.at(final + 1) : m_contentEnd;
    const int delta = newLength - oldLength;
    const auto blocks = scan(html, regionStart, regionEnd + delta);
    const int removed = final - first + 1;
    if (!blocks || count() - removed + blocks->size() == 0) {
        clear();
        return std::nullopt;
    }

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
    m_html = html;
    return Change{first, removed, int(blocks->size())};
}

QString JTHtmlBlocks::excerpt(int first, int last) const
{
    const QStringRef paragraphs = m_html.midRef(m_starts.at(first), m_ends.at(last) - m_starts.at(first));
    const QStringRef tail = m_html.midRef(m_contentEnd);
    QString html;
    html.reserve(m_contentStart + paragraphs.size() + tail.size());
    html.append(m_html.midRef(0, m_contentStart)).append(paragraphs).append(tail);
    return html;
}
