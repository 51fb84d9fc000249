#include "paragraphs/jtprosescores.h"

#include "paragraphs/jtquotereader.h"

void JTProseScores::reset(const QStringList& paragraphs)
{
    m_scorer.renewWordTable();
    m_paragraphs.clear();
    m_quotes = 0;
    m_unsettled = false;
    replace(0, 0, paragraphs);
}

void JTProseScores::replace(int first, int removed, const QStringList& paragraphs)
{
    const auto from = m_paragraphs.begin() + first;
    for (auto it = from; it != from + removed; ++it)
        m_quotes -= it->closingPlaces.size();
    m_paragraphs.erase(from, from + removed);

    std::vector<Paragraph> added(paragraphs.size());
    for (int i = 0; i < paragraphs.size(); ++i) {
        added[i].text = paragraphs.at(i);
        added[i].closingPlaces = JTQuoteReader::closingPlaces(paragraphs.at(i));
        m_quotes += added[i].closingPlaces.size();
    }
    m_paragraphs.insert(m_paragraphs.begin() + first, std::make_move_iterator(added.begin()),
                        std::make_move_iterator(added.end()));

    int changedFirst = first;
    int changedEnd = first + paragraphs.size();
    scoreStaleGroups(changedFirst, changedEnd);
    // A second change before settling settles everything after the first.
    m_changedFirst = m_unsettled ? qMin(m_changedFirst, changedFirst) : changedFirst;
    m_changedEnd = m_unsettled ? count() : changedEnd;
    m_unsettled = true;
}

void JTProseScores::scoreStaleGroups(int& changedFirst, int& changedEnd)
{
    // The quotes of the whole text, read again: a few steps a quote, and a
    // paragraph whose quotes read as before is passed over.
    JTQuoteReader reader(m_quotes);
    for (Paragraph& paragraph : m_paragraphs) {
        const bool inside = reader.inside();
        QVector<bool> stray;
        stray.reserve(paragraph.closingPlaces.size());
        for (const bool closesByPlace : qAsConst(paragraph.closingPlaces))
            stray.append(reader.readQuote(closesByPlace));
        if (inside != paragraph.insideAtStart || stray != paragraph.stray) {
            paragraph.insideAtStart = inside;
            paragraph.stray = stray;
            paragraph.stale = true;
        }
    }

    // A group begins where no quoted stretch is open; it is scored anew
    // when one of its paragraphs is stale or it grew or shrank.
    const int n = count();
    for (int first = 0; first < n;) {
        int end = first + 1;
        bool stale = m_paragraphs[first].stale;
        for (; end < n && m_paragraphs[end].insideAtStart; ++end)
            stale = stale || m_paragraphs[end].stale;
        if (stale || m_paragraphs[first].groupSize != end - first) {
            scoreGroup(first, end - first);
            changedFirst = qMin(changedFirst, first);
            changedEnd = qMax(changedEnd, end);
        }
        first = end;
    }
}

void JTProseScores::scoreGroup(int first, int size)
{
    QStringList texts;
    QVector<bool> stray;
    for (int i = first; i < first + size; ++i) {
        Paragraph& paragraph = m_paragraphs[i];
        texts.append(paragraph.text);
        stray += paragraph.stray;
        paragraph.stale = false;
        paragraph.groupSize = 0;
        paragraph.words.clear();
        paragraph.scores.clear();
        paragraph.strayQuotes.clear();
        paragraph.carried.clear();
        paragraph.settled.clear();
        paragraph.added = false;
    }
    Paragraph& group = m_paragraphs[first];
    group.groupSize = size;
    group.added = true;
    const QStringList words = JTAutoquate1::splitWords(texts.join(QLatin1Char(' ')), stray, &group.strayQuotes);
    group.words.reserve(words.size());
    for (const QString& word : words)
        group.words.append(JTProseRanges::word(word));
    group.scores = m_scorer.wordScores(words);
    group.leadingEmptyWords = 0;
    while (group.leadingEmptyWords < words.size() && words.at(group.leadingEmptyWords).isEmpty())
        ++group.leadingEmptyWords;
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

int JTProseScores::groupFirst(int i) const
{
    while (i > 0 && m_paragraphs.at(i).groupSize == 0)
        --i;
    return i;
}

int JTProseScores::groupLast(int i) const
{
    const int first = groupFirst(i);
    return first + m_paragraphs.at(first).groupSize - 1;
}

QVector<int> JTProseScores::settle()
{
    QVector<int> changed;
    const int n = count();
    if (!m_unsettled || n == 0)
        return changed;

    // From the group before the change, whose last word looks at the word
    // after it, on until a group past the change settles as before: the
    // words after it then see what they saw before.
    int i = m_changedFirst > 0 ? groupFirst(qMin(m_changedFirst, n) - 1) : 0;
    std::optional<double> previous;
    double before = 0.0;
    if (i > 0) {
        const Paragraph& groupBefore = m_paragraphs[groupFirst(i - 1)];
        previous = groupBefore.settled.last();
        before = groupBefore.carried.last();
    }
    QVector<double> carried = carriedScores(i, before);
    while (i < n) {
        Paragraph& group = m_paragraphs[i];
        const int next = i + group.groupSize;
        const QVector<double> nextCarried = next < n ? carriedScores(next, carried.last()) : QVector<double>();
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

        const bool asBefore = !group.added && carried == group.carried && settled == group.settled;
        bool differs = group.added;
        for (int w = 0; !differs && w < settled.size(); ++w)
            differs = (settled.at(w) > 1.0) != (group.settled.at(w) > 1.0);
        if (differs) {
            for (int p = i; p < next; ++p)
                changed.append(p);
        }
        group.added = false;
        group.carried = carried;
        group.settled = settled;
        if (asBefore && i >= m_changedEnd)
            break;
        carried = nextCarried;
        i = next;
    }
    m_unsettled = false;
    return changed;
}

QVector<QPair<int, int>> JTProseScores::ranges(int i) const
{
    const Paragraph& group = m_paragraphs.at(i);
    if (group.groupSize == 0)
        return {};
    const QVector<QPair<int, int>> ranges = JTProseRanges::ranges(group.words, group.settled, 0, group.words.size(), 0);
    if (group.strayQuotes.isEmpty())
        return ranges;
    const QList<QPair<int, int>> kept = JTAutoquate1::withoutStrayQuotes(QList<QPair<int, int>>(ranges.cbegin(),
                                                                                                ranges.cend()),
                                                                         group.strayQuotes);
    return QVector<QPair<int, int>>(kept.cbegin(), kept.cend());
}

QString JTProseScores::text() const
{
    QStringList texts;
    texts.reserve(count());
    for (const Paragraph& paragraph : m_paragraphs)
        texts.append(paragraph.text);
    return texts.join(QLatin1Char(' '));
}
