#pragma once

#include "paragraphs/jtvaruzodivowordtable.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The varuzodivo word scorer: splits prose into words, scores each word
// (above 1 mathematics, below 1 prose, within 1e-8 of 1 undecided), settles
// the undecided words by their neighbours and lists the mathematical words.
class JTAutoquate1
{
public:
    JTAutoquate1() = default;

    // Replaces the text, the words and their scores by those of `text`.
    // Double-quoted stretches are single words; every whitespace character
    // ends a word, so each character keeps its position.
    void load(QString text);

    // (start, word length + 1) of every mathematical word of `text`: the
    // range covers the separator after the word, so neighbouring ranges
    // meet. The last range may reach past the end of the text.
    QList<QPair<int, int>> equationList(QString text);

    // One line of linear text with the prose runs in double quotes.
    QString JTEquationStr(QString text);

    // The score of one word before the neighbour rule.
    double wordProbability(QString word);
    // The factor of one character of a reduced word.
    double rankChar(QChar character, int position);
    // "LHS" becomes "lhs" and "RHS" "rhs", so both score as prose.
    QString replaceSpecificThreeUppercase(QString word);
    // The word reduced by the replacement table; the default macro names
    // are read from the settings once per `load`.
    QString replaceUsedWords(QString word);

private:
    void applyNeighbourRule();
    const JTVaruZodivoWordTable& wordTable();

    QString m_text;
    QStringList m_words;
    QVector<double> m_scores;
    std::optional<JTVaruZodivoWordTable> m_wordTable;
};
