/*
 * Finds, for each paragraph, the parts of detected equation ranges that are not yet underlined,
 * and drops the quotes beside the user's underlined text. inDocument walks the ordered ranges with
 * one cursor over paragraphs and fragments, merging touching stretches, then dropLineBreaks shifts
 * each paragraph's stretches to line positions. within clips the ordered, disjoint stretches to a
 * window by binary search.
 */
#include "paragraphs/jtfoundtext.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

QVector<JTFoundText> JTFoundText::inDocument(const QTextDocument& document, const QVector<QPair<int, int>>& ranges)
{
    QVector<JTFoundText> found(document.blockCount());
    // The final paragraph separator is excluded, so a range is cut at the end of the text.
    const int end = document.characterCount() - 1;
    // The paragraph and fragment that the walk has reached; the ranges come
    // in order, so each fragment is read once.
    QTextBlock block = document.begin();
    int index = 0;
    QTextBlock::iterator fragment = block.begin();
    const auto moveTo = [&](const QTextBlock& to) {
        block = to;
        index = to.blockNumber();
        fragment = to.begin();
    };
    for (const QPair<int, int>& range : ranges) {
        int from = qBound(0, range.first, end);
        const int to = qBound(from, range.first + range.second, end);
        // The cursor only moves forward; a range that starts before its paragraph or fragment
        // jumps back with findBlock, which restarts at that paragraph's first fragment.
        const bool behind = !block.isValid() || from < block.position()
                            || (!fragment.atEnd() && from < fragment.fragment().position());
        if (from < to && behind)
            moveTo(document.findBlock(from));
        while (from < to && block.isValid()) {
            if (fragment.atEnd()) {
                // The rest of the range begins with the paragraph's end.
                moveTo(block.next());
                from = qMax(from, block.position());
                continue;
            }
            const QTextFragment piece = fragment.fragment();
            const int pieceEnd = piece.position() + piece.length();
            if (pieceEnd <= from) {
                ++fragment;
                continue;
            }
            const int stop = qMin(to, pieceEnd);
            if (!piece.charFormat().fontUnderline()) {
                QVector<QPair<int, int>>& stretches = found[index].m_stretches;
                const int start = from - block.position();
                // Touching pieces join: stretch (4, 3) followed by a piece from 7 to 9 becomes (4,
                // 5).
                if (!stretches.isEmpty() && stretches.last().first + stretches.last().second == start)
                    stretches.last().second += stop - from;
                else
                    stretches.append(qMakePair(start, stop - from));
            }
            from = stop;
        }
    }
    // Line breaks are dropped only after all ranges are merged, since the starts above count the
    // paragraph's text.
    for (int i = 0; i < found.size(); ++i) {
        if (!found.at(i).isEmpty())
            found[i].dropLineBreaks(document.findBlockByNumber(i).text());
    }
    return found;
}

namespace {

bool underlinedAt(const QTextDocument& document, int position)
{
    if (position < 0 || position >= document.characterCount() - 1)
        return false;
    const QTextBlock block = document.findBlock(position);
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.contains(position))
            return fragment.charFormat().fontUnderline();
    }
    // The paragraph's end.
    return false;
}

} // namespace

QVector<QPair<int, int>> JTFoundText::withoutQuotesBesideUserEquations(const QTextDocument& document,
                                                                       const QVector<QPair<int, int>>& ranges)
{
    QVector<QPair<int, int>> kept;
    kept.reserve(ranges.size());
    const int end = document.characterCount() - 1;
    for (const QPair<int, int>& range : ranges) {
        // A range may reach past the end of the text; its rest stays.
        const int rangeEnd = range.first + range.second;
        int from = range.first;
        // The scan is clamped to the text, while the unclamped rangeEnd keeps any part past the
        // end in the last kept piece.
        for (int i = qMax(0, from); i < qMin(rangeEnd, end); ++i) {
            // A quote with an underlined neighbour is cut out: over a"b"c at 0 with b underlined,
            // (0, 5) becomes (0, 1), (2, 1) and (4, 1).
            if (document.characterAt(i) != QLatin1Char('"')
                || !(underlinedAt(document, i - 1) || underlinedAt(document, i + 1)))
                continue;
            if (i > from)
                kept.append(qMakePair(from, i - from));
            from = i + 1;
        }
        if (from < rangeEnd)
            kept.append(qMakePair(from, rangeEnd - from));
    }
    return kept;
}

QVector<bool> JTFoundText::within(int start, int length) const
{
    // The first stretch that ends after `start`.
    auto stretch = std::upper_bound(m_stretches.cbegin(), m_stretches.cend(), start,
                                    [](int position, const QPair<int, int>& s) {
                                        return position < s.first + s.second;
                                    });
    QVector<bool> flags;
    for (; stretch != m_stretches.cend() && stretch->first < start + length; ++stretch) {
        // The flags are sized only when a stretch meets the window, so a window with no stretch
        // gives an empty vector.
        if (flags.isEmpty())
            flags.resize(length);
        // With start 5, length 4 and stretch (3, 4), flags 0 and 1 are set.
        const int from = qMax(stretch->first, start) - start;
        const int to = qMin(stretch->first + stretch->second, start + length) - start;
        std::fill(flags.begin() + from, flags.begin() + to, true);
    }
    return flags;
}

void JTFoundText::dropLineBreaks(const QString& text)
{
    // One walk over the text: the stretches come in order.
    int position = 0;
    int breaks = 0;
    // The count resumes where the last call stopped, so the targets must not decrease, which
    // ordered stretches ensure.
    const auto breaksBefore = [&](int to) {
        for (; position < to; ++position)
            breaks += text.at(position) == QChar(QChar::LineSeparator);
        return breaks;
    };
    QVector<QPair<int, int>> stretches;
    for (const QPair<int, int>& stretch : qAsConst(m_stretches)) {
        const int before = breaksBefore(stretch.first);
        const int inside = breaksBefore(stretch.first + stretch.second) - before;
        // A stretch of line breaks alone vanishes; others shift by the breaks before and shrink by
        // those inside: (5, 4) with one of each becomes (4, 3).
        if (stretch.second > inside)
            stretches.append(qMakePair(stretch.first - before, stretch.second - inside));
    }
    m_stretches = stretches;
}
