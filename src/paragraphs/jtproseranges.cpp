#include "paragraphs/jtproseranges.h"

#include "paragraphs/jtautoquate1.h"

#include <QVarLengthArray>
#include <algorithm>

namespace JTProseRanges {

Word word(const QString& text)
{
    Word shape;
    shape.length = text.size();
    shape.equationLength = JTAutoquate1::equationLength(text);
    bool quoted = false;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            quoted = !quoted;
            break;
        case '(': case '[': case '{':
            shape.opens += quoted ? 0 : 1;
            break;
        case ')': case ']': case '}':
            if (quoted)
                break;
            if (shape.opens > 0)
                --shape.opens;
            else
                ++shape.closes;
            break;
        default:
            break;
        }
    }
    return shape;
}

namespace {

// For each word of [first, end), the number of bracket pairs that join it
// to the word after it, as steps: a pair adds 1 at its opening word and
// takes 1 away at its closing one.
QVector<int> joinSteps(const QVector<Word>& words, const QVector<double>& scores, int first, int end)
{
    const int count = end - first;
    // How many words before each one can stand in no equation: a pair joins
    // only when none stands between its brackets.
    QVector<int> apart(count + 1, 0);
    for (int i = 0; i < count; ++i) {
        const bool joinable = scores.at(first + i) > 1.0 || words.at(first + i).equationLength == 0;
        apart[i + 1] = apart.at(i) + (joinable ? 0 : 1);
    }
    QVector<int> steps(count + 1, 0);
    // The word of each bracket still open, the latest last.
    QVarLengthArray<int, 16> open;
    for (int i = 0; i < count; ++i) {
        const Word& word = words.at(first + i);
        for (int k = 0; k < word.closes && !open.isEmpty(); ++k) {
            const int opening = open.last();
            open.removeLast();
            if (apart.at(i + 1) == apart.at(opening)) {
                ++steps[opening];
                --steps[i];
            }
        }
        for (int k = 0; k < word.opens; ++k)
            open.append(i);
    }
    return steps;
}

} // namespace

QVector<QPair<int, int>> ranges(const QVector<Word>& words, const QVector<double>& scores, int first, int end,
                                int offset)
{
    // Most paragraphs close no bracket of an earlier word.
    const bool closesAcross = std::any_of(words.cbegin() + first, words.cbegin() + end,
                                          [](const Word& word) { return word.closes > 0; });
    const QVector<int> steps = closesAcross ? joinSteps(words, scores, first, end) : QVector<int>();
    QVector<QPair<int, int>> ranges;
    int joins = 0;
    for (int i = first; i < end; ++i) {
        const Word& word = words.at(i);
        if (closesAcross)
            joins += steps.at(i - first);
        if (joins > 0)
            ranges.append(qMakePair(offset, word.length + 1));
        else if (scores.at(i) > 1.0 && word.equationLength > 0)
            ranges.append(qMakePair(offset, word.equationLength));
        offset += word.length + 1;
    }
    return ranges;
}

} // namespace JTProseRanges
