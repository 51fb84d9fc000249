#include "paragraphs/jtproseranges.h"

#include "paragraphs/jtautoquate1.h"

#include <QVarLengthArray>
#include <algorithm>

namespace JTProseRanges {

namespace {

bool isClosingMark(QChar c)
{
    return JTAutoquate1::isClosingBracket(c) || JTAutoquate1::isClosingPunctuation(c);
}

// Where the closing brackets that end the text, before the punctuation
// after them, begin, and how many there are.
QPair<int, int> closingRun(const QString& text)
{
    int end = text.size();
    while (end > 0 && JTAutoquate1::isClosingPunctuation(text.at(end - 1)))
        --end;
    int start = end;
    while (start > 0 && JTAutoquate1::isClosingBracket(text.at(start - 1)))
        --start;
    return qMakePair(start, end - start);
}

bool isLetterAlone(const QString& text)
{
    return !text.isEmpty() && text.at(0).isLetter() && std::all_of(text.cbegin() + 1, text.cend(), isClosingMark);
}

bool isReference(const QString& text)
{
    if (text.size() < 3 || (text.at(0) != QLatin1Char('(') && text.at(0) != QLatin1Char('[')))
        return false;
    const QChar partner = text.at(0) == QLatin1Char('(') ? QLatin1Char(')') : QLatin1Char(']');
    int i = 1;
    while (i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'))
        ++i;
    // Brackets of earlier words may close after it: "(see eq. (4))."
    return i > 1 && i < text.size() && text.at(i) == partner
           && std::all_of(text.cbegin() + i + 1, text.cend(), isClosingMark);
}

} // namespace

Word word(const QString& text)
{
    Word shape;
    shape.length = text.size();
    const QPair<int, int> run = closingRun(text);
    shape.kept = run.first + run.second;
    if (shape.kept < shape.length)
        shape.marks = text.mid(shape.kept);
    shape.letterAlone = isLetterAlone(text);
    shape.reference = isReference(text);
    shape.sign = JTAutoquate1::isSignWord(QStringRef(&text));
    // A stretch that no quote closes runs to the paragraph's end.
    const int quoteEnd = text.indexOf(QLatin1Char('"'), 1);
    shape.doubleQuoted = text.startsWith(QLatin1Char('"'))
                         && (quoteEnd < 0 || std::all_of(text.cbegin() + quoteEnd + 1, text.cend(), isClosingMark));
    shape.singleQuoted = shape.kept > 2 && text.at(0) == QLatin1Char('\'')
                         && text.at(shape.kept - 1) == QLatin1Char('\'');
    int openAtRun = 0;
    bool quotedAtRun = false;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        if (i == run.first) {
            openAtRun = shape.opens;
            quotedAtRun = quoted;
        }
        const QChar c = text.at(i);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (JTAutoquate1::isOpeningBracket(c)) {
            ++shape.opens;
        } else if (JTAutoquate1::isClosingBracket(c)) {
            if (shape.opens > 0)
                --shape.opens;
            else
                ++shape.closes;
        }
    }
    // The run's first brackets close those the word opened; the rest close
    // brackets of earlier words.
    shape.endCloses = quotedAtRun ? 0 : qMax(0, run.second - openAtRun);
    shape.endClosesAt = run.first + run.second - shape.endCloses;
    return shape;
}

namespace {

// How the brackets of a word pair with those of the words around it.
struct Link {
    // The bracket pairs that join the word to the word after it, as a step:
    // a pair adds 1 at its opening word and takes 1 away at its closing one.
    int step = 0;
    // How many of the closing brackets that end the word pair with opening
    // ones in words of prose.
    int proseCloses = 0;
};

// How a word reads where it stands.
struct Reading {
    // How much of the word an equation takes from its start: the word and
    // the separator after it, or the word without its prose punctuation (0
    // for such punctuation alone).
    int equationLength = 0;
    bool mathematical = false;
};

// Whether the word before word i, blanks aside, is signs alone.
bool afterSign(const QVector<Word>& words, int i, int first)
{
    for (int k = i - 1; k >= first; --k) {
        if (words.at(k).length > 0)
            return words.at(k).sign;
    }
    return false;
}

// The readings of the words [first, end) of one paragraph: a word's
// punctuation is prose or the notation's by the word after it.
QVector<Reading> readings(const QVector<Word>& words, const QVector<double>& scores, int first, int end)
{
    QVector<Reading> readings(end - first);
    bool beforeSign = false;
    for (int i = end - 1; i >= first; --i) {
        const Word& word = words.at(i);
        const bool prosePunctuation = !word.marks.isEmpty()
                                      && JTAutoquate1::isProsePunctuation(QStringRef(&word.marks), beforeSign, false);
        Reading& reading = readings[i - first];
        reading.equationLength = prosePunctuation ? word.kept : word.length + 1;
        // A letter under the notation's dots is mathematics, whatever the
        // scorer makes of the word with its marks, and so is a letter with
        // the mark that ends a formula after a sign ("p = q;", "a = b.").
        const bool markedLetter = word.letterAlone && word.kept == 1 && !word.marks.isEmpty();
        reading.mathematical = scores.at(i) > 1.0
                               || (markedLetter && (!prosePunctuation || afterSign(words, i, first)));
        if (word.length > 0)
            beforeSign = word.sign;
    }
    return readings;
}

QVector<Link> links(const QVector<Word>& words, const QVector<Reading>& readings, int first, int end)
{
    const int count = end - first;
    // How many words before each one can stand in no equation that a
    // bracket joins: a pair joins only when none stands between its
    // brackets, its opening word included, which is mathematics.
    QVector<int> apart(count + 1, 0);
    for (int i = 0; i < count; ++i) {
        const Word& word = words.at(first + i);
        const Reading& reading = readings.at(i);
        const bool joinable = reading.mathematical || reading.equationLength == 0 || word.letterAlone;
        apart[i + 1] = apart.at(i) + (joinable ? 0 : 1);
    }
    QVector<Link> links(count);
    // The word of each bracket still open, the latest last.
    QVarLengthArray<int, 16> open;
    for (int i = 0; i < count; ++i) {
        const Word& word = words.at(first + i);
        // The closing brackets at the word's end that pair with brackets
        // of prose, counted back from the last.
        int proseCloses = 0;
        for (int k = 0; k < word.closes; ++k) {
            if (open.isEmpty()) {
                proseCloses = 0;
                break;
            }
            const int opening = open.last();
            open.removeLast();
            if (apart.at(i + 1) == apart.at(opening)) {
                ++links[opening].step;
                --links[i].step;
                proseCloses = 0;
            } else {
                proseCloses = readings.at(opening).mathematical ? 0 : proseCloses + 1;
            }
        }
        links[i].proseCloses = qMin(proseCloses, word.endCloses);
        for (int k = 0; k < word.opens; ++k)
            open.append(i);
    }
    return links;
}

} // namespace

QVector<QPair<int, int>> ranges(const QVector<Word>& words, const QVector<double>& scores, int first, int end,
                                int offset)
{
    const QVector<Reading> read = readings(words, scores, first, end);
    bool holdsMathematics = false;
    bool holdsProse = false;
    for (int i = first; i < end; ++i) {
        const Reading& reading = read.at(i - first);
        holdsMathematics = holdsMathematics || reading.mathematical;
        // Punctuation alone is no word of prose.
        holdsProse = holdsProse || (!reading.mathematical && words.at(i).length > 0 && reading.equationLength > 0);
    }
    // Whether the paragraph is running text; one with mathematics and no
    // word of prose is a formula.
    const bool prose = holdsMathematics && holdsProse;
    // A formula is one equation: from its first word on, every word makes
    // an equation with the blank after it, punctuation alone too.
    if (holdsMathematics && !prose) {
        QVector<QPair<int, int>> ranges;
        for (int i = first; i < end; ++i) {
            if (!ranges.isEmpty() || words.at(i).length > 0)
                ranges.append(qMakePair(offset, words.at(i).length + 1));
            offset += words.at(i).length + 1;
        }
        return ranges;
    }
    // Most paragraphs close no bracket of an earlier word.
    const bool closesAcross = std::any_of(words.cbegin() + first, words.cbegin() + end,
                                          [](const Word& word) { return word.closes > 0; });
    const QVector<Link> joined = closesAcross ? links(words, read, first, end) : QVector<Link>();
    QVector<QPair<int, int>> ranges;
    int joins = 0;
    for (int i = first; i < end; ++i) {
        const Word& word = words.at(i);
        const Reading& reading = read.at(i - first);
        const Link link = closesAcross ? joined.at(i - first) : Link();
        // The closing word of a join belongs to it, whatever its score.
        const bool closesJoin = joins > 0;
        joins += link.step;
        const bool mathematical = closesJoin
                                  || (reading.mathematical && !(prose && (word.reference || word.doubleQuoted)));
        if (joins > 0) {
            ranges.append(qMakePair(offset, word.length + 1));
        } else if (mathematical && link.proseCloses > 0) {
            const int length = word.endClosesAt + word.endCloses - link.proseCloses;
            if (length > 0)
                ranges.append(qMakePair(offset, length));
        } else if (mathematical && prose && word.singleQuoted) {
            ranges.append(qMakePair(offset + 1, word.kept - 2));
        } else if (mathematical && reading.equationLength > 0) {
            ranges.append(qMakePair(offset, reading.equationLength));
        }
        offset += word.length + 1;
    }
    return ranges;
}

} // namespace JTProseRanges
