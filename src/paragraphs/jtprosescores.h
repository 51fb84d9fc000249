#pragma once

#include "paragraphs/jtautoquate1.h"
#include "paragraphs/jtproseranges.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

// The word scores of varuzodivo prose, kept paragraph by paragraph, so that
// an edit scores only the words of the paragraphs it changed. The text is
// the paragraphs joined by one blank, as the word scorer reads it. The
// neighbour rule, which can carry a decision from word to word, is applied
// again from the paragraph before the change until the scores stand as
// they stood before.
//
// A double quote makes one word of the stretch up to the next quote, across
// paragraphs: the paragraphs that a quoted stretch joins are scored as one
// quote group. An edit reads the quotes of the text again (JTQuoteReader, a
// few steps a quote) and scores anew only the groups whose quotes it read
// otherwise, with the groups it changed.
class JTProseScores
{
public:
    // Scores the paragraphs anew, with the macro names of the settings.
    void reset(const QStringList& paragraphs);
    // Replaces the paragraphs [first, first + removed) by `paragraphs`.
    void replace(int first, int removed, const QStringList& paragraphs);
    // True when the macro names in the settings changed since the scores were
    // made; the scores must then be made anew.
    bool wordTableChanged();

    // Applies the neighbour rule where the paragraphs changed. Returns, in
    // order, the paragraphs added since the last call and those whose
    // mathematical words changed (every paragraph of a quote group that
    // did).
    QVector<int> settle();
    // The equations of the mathematical words of the quote group that
    // paragraph i begins, as last settled: (start, length) within the
    // group's text, as JTProseRanges makes them; none for a paragraph that
    // a quoted stretch from the one before reaches into.
    QVector<QPair<int, int>> ranges(int i) const;
    // The first and the last paragraph of paragraph i's quote group.
    int groupFirst(int i) const;
    int groupLast(int i) const;

    int count() const { return int(m_paragraphs.size()); }
    // The whole text.
    QString text() const;

private:
    struct Paragraph {
        QString text;
        // For each quote, whether it closes by its place (JTQuoteReader).
        QVector<bool> closingPlaces;
        // As last read: whether a quoted stretch is open at the start, and
        // for each quote whether it is a stray quote.
        bool insideAtStart = false;
        QVector<bool> stray;
        // Whether the paragraph or its quotes changed since its group was
        // last scored.
        bool stale = true;
        // The paragraphs of the quote group it begins, 0 for a paragraph
        // inside a group. The rest holds for a group's first paragraph.
        int groupSize = 1;
        QVector<JTProseRanges::Word> words;
        // Each word's own score; an empty word takes the one before it.
        QVector<double> scores;
        // The empty words at the start, which carry on the score of the
        // group before.
        int leadingEmptyWords = 0;
        // The positions of the stray quotes in the group's text.
        QVector<int> strayQuotes;
        // As last settled: the scores with the empty words at the start
        // carried on, and after the neighbour rule.
        QVector<double> carried;
        QVector<double> settled;
        bool added = true;
    };
    // Reads every quote again and scores anew the groups that changed,
    // widening [changedFirst, changedEnd) to hold them.
    void scoreStaleGroups(int& changedFirst, int& changedEnd);
    void scoreGroup(int first, int size);
    // Group i's scores with its leading empty words carrying on `before`.
    QVector<double> carriedScores(int i, double before) const;

    std::vector<Paragraph> m_paragraphs;
    JTAutoquate1 m_scorer;
    int m_quotes = 0;
    // Whether paragraphs changed since the last settling: those in
    // [m_changedFirst, m_changedEnd), or none there when they were removed.
    bool m_unsettled = false;
    int m_changedFirst = 0;
    int m_changedEnd = 0;
};
