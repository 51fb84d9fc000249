/*
 * Marks claimed characters in a bit array and maps a text position to its span by binary search
 * over the cumulative span ends built in the constructor.
 */
#include "model/jteformatclaims.h"

#include <algorithm>

JTEFormatClaims::JTEFormatClaims(const QString& text, const QList<QString>& spanPieces)
    : m_text(text)
    , m_used(text.size())
{
    m_spanEnds.reserve(spanPieces.size());
    int end = 0;
    for (const QString& piece : spanPieces) {
        end += piece.size();
        m_spanEnds.append(end);
    }
}

int JTEFormatClaims::spanOf(int position) const
{
    // Index of the first span ending past the position: span ends 3 and 5 put position 3 in span
    // 1.
    return int(std::upper_bound(m_spanEnds.cbegin(), m_spanEnds.cend(), position) - m_spanEnds.cbegin());
}

int JTEFormatClaims::claim(const QString& s)
{
    int& resumeAt = m_resumeAt[s];
    int pos = m_text.indexOf(s, qMax(resumeAt, m_firstFree));
    while (pos >= 0 && m_used.testBit(pos))
        pos = m_text.indexOf(s, pos + 1);
    if (pos < 0) {
        // Claims only grow: no later search for s finds a free one either.
        resumeAt = m_text.size();
        return -1;
    }
    const int end = qMin(pos + s.size(), m_used.size());
    for (int i = pos; i < end; ++i)
        m_used.setBit(i);
    resumeAt = pos + 1;
    // Moves the first free character past the new claim.
    while (m_firstFree < m_used.size() && m_used.testBit(m_firstFree))
        ++m_firstFree;
    return spanOf(pos);
}
