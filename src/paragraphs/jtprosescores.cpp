/*
 * Keeps each paragraph's words, their own scores and their last settled scores, so that an edit
 * scores only the paragraphs it brings in. `replace` (or `reset`) records the span that changed,
 * and `settle` then applies the neighbour rule from the paragraph before that span onward,
 * stopping at the first paragraph past it that comes out exactly as before. `settle` uses up the
 * recorded span and returns the paragraphs to redraw. `ranges` reads the scores as last settled,
 * so it belongs after `settle`. The neighbour rule crosses paragraph bounds, so `previous` and the
 * next word's score run on from one paragraph into the next.
 */
#include "paragraphs/jtprosescores.h"

void JTProseScores::reset(const QStringList& paragraphs)
{
    // The result of renewing the table is not needed here, since every paragraph is scored anew
    // below.
    m_scorer.renewWordTable();
    m_paragraphs.clear();
    m_unsettled = false;
    replace(0, 0, paragraphs);
}

void JTProseScores::replace(int first, int removed, const QStringList& paragraphs)
{
    const auto from = m_paragraphs.begin() + first;
    m_paragraphs.erase(from, from + removed);

    std::vector<Paragraph> added(paragraphs.size());
    for (int i = 0; i < paragraphs.size(); ++i) {
        added[i].text = paragraphs.at(i);
        score(added[i]);
    }
    m_paragraphs.insert(m_paragraphs.begin() + first, std::make_move_iterator(added.begin()),
                        std::make_move_iterator(added.end()));

    const int changedEnd = first + paragraphs.size();
    // A second change before settling settles everything after the first.
    m_changedFirst = m_unsettled ? qMin(m_changedFirst, first) : first;
    m_changedEnd = m_unsettled ? count() : changedEnd;
    m_unsettled = true;
}

void JTProseScores::score(Paragraph& paragraph)
{
    const QStringList words = JTAutoquate1::splitWords(paragraph.text, &paragraph.strayQuotes);
    paragraph.words.reserve(words.size());
    for (const QString& word : words)
        paragraph.words.append(JTProseRanges::word(word));
    paragraph.scores = m_scorer.wordScores(words);
    // An empty paragraph has no words and counts none.
    while (paragraph.leadingEmptyWords < words.size() && words.at(paragraph.leadingEmptyWords).isEmpty())
        ++paragraph.leadingEmptyWords;
}

bool JTProseScores::wordTableChanged()
{
    return m_scorer.renewWordTable();
}

QVector<double> JTProseScores::carriedScores(int i, double before) const
{
    const Paragraph& paragraph = m_paragraphs.at(i);
    QVector<double> scores = paragraph.scores;
    // The first paragraph's first word has no score before it to carry on.
    if (i > 0) {
        for (int w = 0; w < paragraph.leadingEmptyWords; ++w)
            scores[w] = before;
    }
    return scores;
}

QVector<int> JTProseScores::settle()
{
    QVector<int> changed;
    const int n = count();
    if (!m_unsettled || n == 0)
        return changed;

    // From the paragraph before the change, whose last word looks at the
    // word after it, on until a paragraph past the change settles as
    // before: the words after it then see what they saw before.
    int i = qMax(0, qMin(m_changedFirst, n) - 1);
    std::optional<double> previous;
    double before = 0.0;
    if (i > 0) {
        const Paragraph& paragraphBefore = m_paragraphs[i - 1];
        previous = paragraphBefore.settled.last();
        before = paragraphBefore.carried.last();
    }
    // `previous` is the settled score of the word before and `before` its carried score, read from
    // the paragraph before, which is left as it stood.
    QVector<double> carried = carriedScores(i, before);
    for (; i < n; ++i) {
        Paragraph& paragraph = m_paragraphs[i];
        // The next paragraph's first carried score is the look-ahead for this paragraph's last
        // word.
        const QVector<double> nextCarried = i + 1 < n ? carriedScores(i + 1, carried.last()) : QVector<double>();
        QVector<double> settled(carried.size());
        for (int w = 0; w < carried.size(); ++w) {
            std::optional<double> nextScore;
            if (w + 1 < carried.size())
                nextScore = carried.at(w + 1);
            else if (!nextCarried.isEmpty())
                nextScore = nextCarried.first();
            settled[w] = JTAutoquate1::neighbourRule(carried.at(w), previous, nextScore);
            previous = settled.at(w);
        }

        // `asBefore` needs both the inputs and the outputs to match. `differs` only asks whether
        // any word crossed the mathematics line at 1.
        const bool asBefore = !paragraph.added && carried == paragraph.carried && settled == paragraph.settled;
        bool differs = paragraph.added;
        for (int w = 0; !differs && w < settled.size(); ++w)
            differs = (settled.at(w) > 1.0) != (paragraph.settled.at(w) > 1.0);
        if (differs)
            changed.append(i);
        paragraph.added = false;
        paragraph.carried = carried;
        paragraph.settled = settled;
        // Paragraphs inside the changed span are always settled again. The loop stops only past
        // it.
        if (asBefore && i >= m_changedEnd)
            break;
        carried = nextCarried;
    }
    m_unsettled = false;
    return changed;
}

QVector<QPair<int, int>> JTProseScores::ranges(int i) const
{
    const Paragraph& paragraph = m_paragraphs.at(i);
    const QVector<QPair<int, int>> ranges = JTProseRanges::ranges(paragraph.words, paragraph.settled, 0,
                                                                  paragraph.words.size(), 0);
    if (paragraph.strayQuotes.isEmpty())
        return ranges;
    // The equations are passed through `withoutStrayQuotes` only when the paragraph has stray
    // quotes.
    const QList<QPair<int, int>> kept = JTAutoquate1::withoutStrayQuotes(QList<QPair<int, int>>(ranges.cbegin(),
                                                                                                ranges.cend()),
                                                                         paragraph.strayQuotes);
    return QVector<QPair<int, int>>(kept.cbegin(), kept.cend());
}

QString JTProseScores::text() const
{
    QStringList texts;
    texts.reserve(count());
    for (const Paragraph& paragraph : m_paragraphs)
        texts.append(paragraph.text);
    // One blank between paragraphs, as the scorer reads the whole text.
    return texts.join(QLatin1Char(' '));
}
