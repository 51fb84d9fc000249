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
// they stood before. The quotes of a paragraph pair within it
// (JTQuoteReader), so a paragraph's words are those of its own text alone.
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
    // mathematical words changed.
    QVector<int> settle();
    // The equations of the mathematical words of paragraph i, as last
    // settled: (start, length) within its text, as JTProseRanges makes them.
    QVector<QPair<int, int>> ranges(int i) const;

    int count() const { return int(m_paragraphs.size()); }
    // The whole text.
    QString text() const;

private:
    struct Paragraph {
        QString text;
        QVector<JTProseRanges::Word> words;
        // Each word's own score; an empty word takes the one before it.
        QVector<double> scores;
        // The empty words at the start, which carry on the score of the
        // paragraph before.
        int leadingEmptyWords = 0;
        // The positions of the stray quotes in the text.
        QVector<int> strayQuotes;
        // As last settled: the scores with the empty words at the start
        // carried on, and after the neighbour rule.
        QVector<double> carried;
        QVector<double> settled;
        bool added = true;
    };
    // Splits the paragraph's text into words and scores them.
    void score(Paragraph& paragraph);
    // Paragraph i's scores with its leading empty words carrying on `before`.
    QVector<double> carriedScores(int i, double before) const;

    std::vector<Paragraph> m_paragraphs;
    JTAutoquate1 m_scorer;
    // Whether paragraphs changed since the last settling: those in
    // [m_changedFirst, m_changedEnd), or none there when they were removed.
    bool m_unsettled = false;
    int m_changedFirst = 0;
    int m_changedEnd = 0;
};
