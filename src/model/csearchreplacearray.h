#pragma once

#include "model/jtetokentypes.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <algorithm>
#include <bitset>

// What the replacement of a pair list stands for: the character of a code
// point (1 to 65499), else the text itself.
QString replacementText(const QString& value);

// One keyword: the text searched for, what it stands for (empty for words
// read from word lists) and the kind of token it becomes.
struct CSREntry {
    QString search;
    QString replace;
    JTETokenTypes type = TK_ERROR;
};

// Text on which keyword entries are replaced the way the parse reads them,
// with the state of each character kept beside the text rather than as
// marker characters inside it, so characters the user typed are never taken
// for markers.
class JTEMarkedText {
public:
    explicit JTEMarkedText(const QString& text = QString());

    // Replaces every occurrence of the entry's keyword, left to right: by the
    // replacement, or, when the entry has none, by the keyword in marked
    // form, whose letters no later keyword of two or more characters can
    // match inside.
    void replaceAll(const CSREntry& entry);
    // The text with U+07AC before every marked character.
    QString markedString() const;

    QString text;

private:
    enum Flag : quint8 { MarkedBefore = 1 };
    bool fits(int pos, int length) const;
    QVector<quint8> flags;
};

// A keyword table, kept sorted longest keyword first (among keywords of one
// length, the one added later first), so the first fitting entry is the
// longest. The table grows as needed, up to a generous bound that keeps
// lookups cheap whatever the option lists hold.
class CSearchReplaceArray {
public:
    static constexpr int MaxEntries = 4096;

    // Empties the table, then Add.
    int Set(const QString& list, JTETokenTypes type, bool pairs, QChar separator = QLatin1Char(','));
    // Appends the entries read from a word list (pairs false) or a list of
    // keyword/replacement pairs; returns count - 1.
    int Add(const QString& list, JTETokenTypes type, bool pairs, QChar separator = QLatin1Char(','));
    // Appends only the entries of the list that the table does not hold yet.
    int Merge(const QString& list, JTETokenTypes type, bool pairs, QChar separator = QLatin1Char(','));
    void Clear();

    // Length - 1 of the first non-empty keyword that starts text at from,
    // or -1 when none does.
    int Match(const QString& text, int from = 0) const;
    // The first entry whose keyword starts text; text is cut to that keyword.
    CSREntry ReplaceMatch(QString& text) const;
    bool Find(const QString& text) const;
    CSREntry Replace(const QString& text) const;
    // Sorts the table and builds its lookup index.
    void Sort();
    void Report() const {}
    // Finds the keywords of a raw text as the parse cuts them: left to right,
    // the longest at each position; with whiteSpace only between blanks,
    // tabs or the ends of the text (the text after a keyword found begins
    // anew), and never as a cell of a grid row (isGridRowCell). Calls
    // found(start, end, entry) for each, end inclusive; the entry is the
    // table's own, and the keyword found is its search text.
    template <typename Found>
    void scan(const QString& text, bool whiteSpace, Found found) const;
    // Replaces every keyword in text, entry by entry: by its replacement, or
    // by its marked form when it has none.
    void replaceAll(QString& text) const;
    void replaceAll(JTEMarkedText& text) const;

    int count() const { return entries.size(); }
    const CSREntry& at(int i) const { return entries.at(i); }

    QVector<CSREntry> entries;

private:
    void append(const CSREntry& entry);
    void buildIndex() const;
    // The position of the first non-empty keyword that starts text at from,
    // or -1 when none does.
    int matchIndex(const QString& text, int from) const;
    // The entries a text starting with c may begin with, in table order;
    // null when none can.
    const QVector<int>* candidates(QChar c) const;
    // Entry positions by the first character of their keyword, in table
    // order; rebuilt lazily after the table changes. The bucket of a
    // Latin-1 character is found by its code: Match looks it up for every
    // character of a line.
    mutable QHash<QChar, QVector<int>> byFirstChar;
    mutable QVector<QVector<int>> latinBuckets;
    // The Latin-1 characters that have a bucket, one bit each: the scan of
    // a line passes over the characters that start no keyword by this bit.
    mutable std::bitset<256> latinStarts;
    mutable QVector<int> emptySearches;
    mutable bool indexValid = false;
};

// Match and candidates are inline: the scan of a line looks up every
// character of it.
inline const QVector<int>* CSearchReplaceArray::candidates(QChar c) const
{
    if (!indexValid)
        buildIndex();
    if (c.unicode() < latinBuckets.size()) {
        const QVector<int>& bucket = latinBuckets.at(c.unicode());
        return bucket.isEmpty() ? nullptr : &bucket;
    }
    const auto bucket = byFirstChar.constFind(c);
    return bucket == byFirstChar.cend() ? nullptr : &*bucket;
}

inline int CSearchReplaceArray::matchIndex(const QString& text, int from) const
{
    if (from < 0 || from >= text.size())
        return -1;
    const QVector<int>* bucket = candidates(text.at(from));
    if (!bucket)
        return -1;
    const QChar* rest = text.constData() + from;
    const int left = text.size() - from;
    for (int i : *bucket) {
        const QString& search = entries.at(i).search;
        const int length = search.size();
        if (length > 0 && length <= left && std::equal(search.constData(), search.constData() + length, rest))
            return i;
    }
    return -1;
}

inline int CSearchReplaceArray::Match(const QString& text, int from) const
{
    const int i = matchIndex(text, from);
    return i < 0 ? -1 : entries.at(i).search.size() - 1;
}

// The cells of grid rows in a raw text, as the wizards write them,
// "[(2)  (3)  ]" or "{  (2)  (3)  #". Such a cell is never a keyword that
// stands between blanks (the circled number "(3)"). The text is read once,
// when a cell is first asked for.
class JTEGridRowCells {
public:
    explicit JTEGridRowCells(const QString& text) : text(text) {}

    // Whether characters start..end (inclusive) are a cell: a text in
    // parentheses inside a grid's own bracket, after its opening mark or
    // after the previous cell of the row (its column end, two or more
    // blanks, or a mark between the cells of a column: "&" or a list
    // separator), and before its own column
    // end and the next cell or the grid's closing mark. Groups side by side
    // outside a grid's bracket, "(1)  (2)  (3)", are no cells.
    bool contains(int start, int end);

private:
    void read();

    const QString& text;
    // For each opening parenthesis, whether a cell that it opens stands in
    // a grid's bracket; empty until read.
    QVector<bool> inGrid;
};

template <typename Found>
void CSearchReplaceArray::scan(const QString& text, bool whiteSpace, Found found) const
{
    if (entries.isEmpty())
        return;
    const auto isBoundary = [&text](int pos) {
        const QChar c = text.at(pos);
        return c == QLatin1Char(' ') || c == QChar(0x00BB);
    };
    if (!indexValid)
        buildIndex();
    JTEGridRowCells cells(text);
    int segmentStart = 0;
    const QChar* characters = text.constData();
    const int size = text.size();
    for (int k = 0; k < size; ++k) {
        // Most characters of a line start no keyword.
        const ushort c = characters[k].unicode();
        if (c < 256 ? !latinStarts[c] : !candidates(characters[k]))
            continue;
        const int i = matchIndex(text, k);
        if (i < 0)
            continue;
        const CSREntry& entry = entries.at(i);
        const int end = k + entry.search.size() - 1;
        if (whiteSpace) {
            const bool before = k == segmentStart || isBoundary(k - 1);
            const bool after = end == text.size() - 1 || isBoundary(end + 1);
            if (!before || !after || cells.contains(k, end))
                continue;
        }
        found(k, end, entry);
        k = end;
        segmentStart = end + 1;
    }
}

// The marked form of s: each character preceded by U+07AC.
QString expanded(const QString& s);
