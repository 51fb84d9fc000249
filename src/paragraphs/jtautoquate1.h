#pragma once

#include "paragraphs/jtvaruzodivowordtable.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>

// The varuzodivo word scorer: splits prose into words, scores each word
// (above 1 mathematics, below 1 prose, within 1e-8 of 1 undecided), settles
// the undecided words by their neighbours and lists the mathematical words.
class JTAutoquate1
{
public:
    JTAutoquate1() = default;

    // Replaces the text, the words and their scores by those of `text`,
    // whose paragraphs end at paragraphEnds (see equationList).
    // Double-quoted stretches are single words; every whitespace character
    // ends a word, so each character keeps its position.
    void load(QString text, const QVector<int>& paragraphEnds = {});

    // (start, length) of the equations that the mathematical words of
    // `text` make (JTProseRanges): each word with the separator after it,
    // its prose punctuation aside, or the words from one bracket to the
    // word that closes it. An equation ends before a quote that closes a
    // quotation the text does not hold ("x=2" on the board."): the mark
    // stays text. paragraphEnds are the positions of the separators that
    // end paragraphs, in order, each a blank; a bracket joins no words
    // across them, and the quotes of each paragraph pair within it. The
    // last range may reach past the end of the text.
    QList<QPair<int, int>> equationList(QString text, const QVector<int>& paragraphEnds = {});
    // A comma, colon, semicolon or full stop: punctuation that ends a word
    // of prose.
    static bool isClosingPunctuation(QChar c);
    // Whether `marks`, the closing punctuation that ends a word, is prose
    // punctuation, which stays text beside an equation and is read as text
    // inside one ("(a, b)" is a pair, "∀x∈A: x≥0" keeps its colon). Not so
    // where it is the notation's: a double colon, two dots over what stands
    // before it ("x::"); a colon before a sign or at the end of a formula,
    // one dot ("z: + 1", "x:"); and any mark in the bracket after a keyword
    // that takes arguments, where it parts them ("int(0, 1)",
    // "sigma(n=0, inf)"). `beforeSign` tells whether a sign follows
    // (isSignWord), or nothing does at the end of a formula; `inArguments`
    // whether the marks stand in such a bracket.
    static bool isProsePunctuation(const QStringRef& marks, bool beforeSign, bool inArguments);
    // A word of signs alone ("+", "=", "->").
    static bool isSignWord(const QStringRef& word);
    // "(", "[" or "{"; ")", "]" or "}". Inline: the prose ranges read every
    // character of the words an edit touches with them.
    static bool isOpeningBracket(QChar c)
    {
        return c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{');
    }
    static bool isClosingBracket(QChar c)
    {
        return c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}');
    }

    // The words of one paragraph as `load` splits it, with "`" read as the
    // degree sign. Its quotes read as JTQuoteReader reads them: a quote
    // that closes a quotation the paragraph does not hold stays in its word
    // as a mark of its own, and its position goes to `strayQuotes`; a
    // quoted stretch that nothing closes runs to the paragraph's end.
    static QStringList splitWords(QString text, QVector<int>* strayQuotes = nullptr);
    // The ranges without the stray quotes (positions in order) and what
    // follows each in its range: such a quote is a mark of the text, never
    // the notation's.
    static QList<QPair<int, int>> withoutStrayQuotes(QList<QPair<int, int>> ranges, const QVector<int>& strayQuotes);
    // The score of each word before the neighbour rule; an empty word after
    // the first carries on the score before it. A word of the language in
    // capitals ("GNU", "TV,", "(PDF)") is prose in running text and
    // mathematics beside a sign or keyword of the notation that is
    // mathematics there ("AB = CD", "arc AB"; a letter, a number or another
    // formula is none: "CAPITAL C", "the CPU 2", "U+2207 NABLA"); one of
    // two capitals is mathematics too in a paragraph that holds no word of
    // prose ("AB", "AB CD"). `paragraphEnds` are the indices after the last word
    // of each paragraph; none when the words make one paragraph.
    QVector<double> wordScores(const QStringList& words, const QVector<int>& paragraphEnds = {});
    // Promotes the undecided words whose neighbours allow it.
    static void applyNeighbourRule(QVector<double>& scores);
    // The score of one word after the neighbour rule: an undecided word
    // becomes mathematics when the word before it is (or it is the first
    // word) and the word after it scores at least 1 (or it is the last).
    // `previous` is the settled score of the word before, `next` the score
    // of the word after, before the rule.
    static double neighbourRule(double score, std::optional<double> previous, std::optional<double> next);
    // Renews the macro names and keywords from the settings (the table is
    // made again only when the texts it is made of changed); true when
    // they changed since the last time (scores made with the old ones are
    // then stale).
    bool renewWordTable();

    // One line of linear text with the prose runs in double quotes.
    QString JTEquationStr(QString text);

    // The score of one word before the neighbour rule; a word of the
    // language in capitals scores as prose (wordScores).
    double wordProbability(QString word);
    // The factor of one character of a reduced word.
    double rankChar(QChar character, int position);
    // "LHS" becomes "lhs" and "RHS" "rhs", so both score as prose.
    QString replaceSpecificThreeUppercase(QString word);
    // The word reduced by the replacement table; the default macro names
    // and keywords are renewed from the settings once per `load`.
    QString replaceUsedWords(QString word);

private:
    const JTVaruZodivoWordTable& wordTable();
    // The letters of a word of the language in capitals between the marks
    // of running text ("GNU" of "(GNU),", "CPU" of "CPU's"), no keyword of
    // the notation; null for any other word.
    QStringRef capitalsWordOfTheLanguage(const QString& word);
    // A sign of the notation alone ("=", "->") or one of its keywords or
    // macro names ("arc"), marks of running text aside.
    bool isSignOrKeyword(const QString& word);
    // Makes the words of the language in capitals of the paragraph
    // [first, end) mathematics where wordScores says so.
    void settleCapitals(const QStringList& words, QVector<double>& scores, int first, int end);

    QStringList m_words;
    QVector<double> m_scores;
    // The indices after the last word of each paragraph.
    QVector<int> m_paragraphEnds;
    // The positions of the quotes that close a quotation the text does not
    // hold.
    QVector<int> m_strayQuotes;
    std::shared_ptr<const JTVaruZodivoWordTable> m_wordTable;
};
