/*
 * Tracks text while keyword tables rewrite it: each character keeps the source position it came
 * from and a state marking it as cut out (Cut), raw (Raw) or the start of a new raw run
 * (RawStart). protect marks source ranges as cut before any reading. readKeywords replaces the
 * table's matches inside each raw run, and every character of a replacement takes the source
 * position where its match began. spanPieces then splits the result back along consecutive source
 * spans by those positions.
 */
#include "model/jteparsedtext.h"

JTEParsedText::JTEParsedText(const QString& source)
    : m_text(source), m_origin(source.size()), m_state(source.size(), Raw)
{
    for (int i = 0; i < m_origin.size(); ++i)
        m_origin[i] = i;
}

void JTEParsedText::protect(int from, int to)
{
    // Clamped to the text; to is exclusive, and an empty or reversed range marks nothing.
    for (int i = qMax(0, from); i < qMin(to, m_state.size()); ++i)
        m_state[i] = Cut;
}

void JTEParsedText::readKeywords(const CSearchReplaceArray& table, bool whiteSpace)
{
    QString text;
    QVector<int> origin;
    QVector<quint8> state;
    text.reserve(m_text.size());
    origin.reserve(m_text.size());
    state.reserve(m_text.size());
    bool startsRaw = false; // the next raw character follows a keyword cut out
    const auto copy = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            text += m_text.at(i);
            origin.append(m_origin.at(i));
            // The first raw character after a replaced keyword opens a raw run of its own, so a
            // later table never matches across the keyword's edge.
            state.append(startsRaw && m_state.at(i) != Cut ? quint8(RawStart) : m_state.at(i));
            startsRaw = false;
        }
    };

    int i = 0;
    while (i < m_text.size()) {
        if (m_state.at(i) == Cut) {
            copy(i, i + 1);
            ++i;
            continue;
        }
        // One raw text: up to the next cut character or raw start.
        int end = i + 1;
        // A RawStart character ends the run, because it begins the next one.
        while (end < m_text.size() && m_state.at(end) == Raw)
            ++end;
        int done = i;
        table.scan(m_text.mid(i, end - i), whiteSpace,
                   [&](int start, int last, const CSREntry& entry) {
                       copy(done, i + start);
                       // A keyword of raw kind (a macro, a power shortcut) is
                       // raw text of its own for the tables after this one.
                       const QString& made = entry.replace.isEmpty() ? entry.search : entry.replace;
                       const int from = m_origin.at(i + start);
                       for (int c = 0; c < made.size(); ++c) {
                           text += made.at(c);
                           origin.append(from);
                           state.append(quint8(entry.type != TK_RAW ? Cut : c == 0 ? RawStart : Raw));
                       }
                       done = i + last + 1;
                       startsRaw = true;
                   });
        copy(done, end);
        startsRaw = false;
        i = end;
    }
    m_text = text;
    m_origin = origin;
    m_state = state;
}

QList<QString> JTEParsedText::spanPieces(const QList<QString>& spans) const
{
    QList<QString> pieces;
    int c = 0;
    int spanEnd = 0;
    for (const QString& span : spans) {
        spanEnd += span.size();
        QString piece;
        // Spans are counted in source characters: with spans "ab" and "cd", characters from source
        // positions 0 and 1 go to the first piece and 2 and 3 to the second, so a replaced keyword
        // goes wholly to the span where it began.
        while (c < m_text.size() && m_origin.at(c) < spanEnd)
            piece += m_text.at(c++);
        pieces.append(piece);
    }
    return pieces;
}
