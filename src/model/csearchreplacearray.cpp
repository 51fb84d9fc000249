/*
 * Keyword tables for the parse. Word lists, or lists of keyword/replacement pairs, are read into
 * CSREntry items, sorted longest first and indexed by first character, so that Match, ReplaceMatch
 * and scan test only the entries that can start at a position. The index is mutable and built
 * lazily: append and Clear mark it stale, and Sort rebuilds it at once. JTEMarkedText applies
 * entries one at a time to a text and keeps a flag per character for the keyword marker, which is
 * written out only by markedString. JTEGridRowCells reads a raw text once to tell which groups in
 * parentheses are cells of a grid row.
 */
#include "model/csearchreplacearray.h"


#include <algorithm>

QString replacementText(const QString& value)
{
    // Only a run of ASCII digits is read as a code. For example, "0065" gives the character with
    // code 65, while "70000" and "12a" come back unchanged.
    if (value.isEmpty())
        return value;
    for (QChar c : value)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return value;
    // Leading zeros count for nothing; digits beyond an int are out of range.
    bool ok = false;
    const int code = value.toInt(&ok);
    if (ok && code >= 1 && code <= 65499)
        return QString(QChar(code));
    return value;
}

namespace {

const QChar keywordMarker(0x07AC);

// The entries a list gives: every piece of a word list, or each search and
// replacement of a pair list (a final search without a separator after it
// is dropped).
QVector<CSREntry> readList(const QString& list, JTETokenTypes type, bool pairs, QChar separator)
{
    QVector<CSREntry> entries;
    // In a word list every piece becomes an entry, empty pieces included: "a,,b" gives "a", "" and
    // "b".
    if (!pairs) {
        for (const QString& piece : list.split(separator))
            entries.append({piece, QString(), type});
        return entries;
    }
    // Pairs are read two separators at a time. With "ab,1,cd,2" the first pass finds separators at
    // 2 and 4 and gives ("ab","1"), then resumes at 5 and gives ("cd","2"). With "ab,1,cd", "cd"
    // has no separator after it and is dropped.
    int from = 0;
    while (true) {
        const int first = list.indexOf(separator, from);
        if (first < 0)
            break;
        const int second = list.indexOf(separator, first + 1);
        const QString search = list.mid(from, first - from);
        const QString value = second < 0 ? list.mid(first + 1) : list.mid(first + 1, second - first - 1);
        entries.append({search, replacementText(value), type});
        if (second < 0)
            break;
        from = second + 1;
    }
    return entries;
}

bool sameEntry(const CSREntry& a, const CSREntry& b)
{
    return a.type == b.type && a.search == b.search && a.replace == b.replace;
}

} // namespace

bool JTEGridRowCells::contains(int start, int end)
{
    const QChar blank = QLatin1Char(' ');
    // Both brackets must be at start and end, so the caller's range must lie inside text.
    if (text.at(start) != QLatin1Char('(') || text.at(end) != QLatin1Char(')'))
        return false;
    int after = end + 1;
    while (after < text.size() && text.at(after) == blank)
        ++after;
    // The cell must be followed by at least two blanks and then a character that ends it or starts
    // the next cell. For "[(2)  (3)  ]" with the cell at 1..3, after stops at 6, 6 - 3 - 1 = 2,
    // and the character there is "(". A cell at the very end of the text never qualifies.
    if (after == text.size() || after - end - 1 < 2 || !QStringLiteral("()]}#|").contains(text.at(after)))
        return false;
    if (inGrid.isEmpty())
        read();
    return inGrid.at(start);
}

// One walk from left to right: a cell stands in a grid when the mark before
// it opens the grid, or when the cell before it in the row, found by its
// closing parenthesis, does.
void JTEGridRowCells::read()
{
    const QChar blank = QLatin1Char(' ');
    // Also resizes inGrid to one entry per character.
    inGrid.fill(false, text.size());
    // The opening bracket of each closing one, and the brackets still open.
    QVector<int> openingOf(text.size(), -1);
    QVector<int> open;
    const auto previousCellInGrid = [&](int close) {
        const int opening = openingOf.at(close);
        // The parenthesis that opens the previous cell must itself be in a grid, so membership
        // spreads along a row from its opening mark.
        return opening >= 0 && text.at(opening) == QLatin1Char('(') && inGrid.at(opening);
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
            // The pairing is recorded before any later "(" looks back at this bracket, which the
            // left-to-right order guarantees.
            if (!open.isEmpty())
                openingOf[i] = open.takeLast();
            continue;
        }
        if (c != QLatin1Char('(') && c != QLatin1Char('[') && c != QLatin1Char('{'))
            continue;
        open.append(i);
        if (c != QLatin1Char('('))
            continue;
        int left = i - 1;
        while (left >= 0 && text.at(left) == blank)
            --left;
        if (left < 0)
            continue;
        const QChar mark = text.at(left);
        // In "[(2)  (3)  ]", "(2)" gets true from "["; "(3)" finds ")" at 3 with two blanks
        // between, 6 - 3 - 1 = 2, and openingOf[3] = 1 is in grid, so it gets true as well. In
        // "(1)  (2)  (3)" the first group has nothing to its left, so none of them do.
        if (QStringLiteral("([{|").contains(mark)) {
            inGrid[i] = true;
        } else if (mark == QLatin1Char(')')) {
            inGrid[i] = i - left - 1 >= 2 && previousCellInGrid(left);
        } else if (mark == QLatin1Char('&') || mark == QLatin1Char(',') || mark == QLatin1Char(';')) {
            // For "&", "," or ";", blanks before the mark are skipped to reach the previous cell's
            // ")".
            int cell = left - 1;
            while (cell >= 0 && text.at(cell) == blank)
                --cell;
            inGrid[i] = cell >= 0 && text.at(cell) == QLatin1Char(')') && previousCellInGrid(cell);
        }
    }
}

QString expanded(const QString& s)
{
    QString marked;
    marked.reserve(s.size() * 2);
    for (QChar c : s) {
        marked += keywordMarker;
        marked += c;
    }
    return marked;
}

// ----------------------------------------------------------- JTEMarkedText

JTEMarkedText::JTEMarkedText(const QString& text) : text(text), flags(text.size(), 0) {}

bool JTEMarkedText::fits(int pos, int length) const
{
    // The first character may itself be marked, but no later one may. A keyword of one character
    // fits anywhere, while a longer one cannot span into a marked run.
    for (int i = pos + 1; i < pos + length; ++i)
        if (flags.at(i) & MarkedBefore)
            return false;
    return true;
}

void JTEMarkedText::replaceAll(const CSREntry& entry)
{
    const int length = entry.search.size();
    // An empty keyword would be found at every position and never move from forward.
    if (length == 0)
        return;
    int from = 0;
    while (true) {
        const int pos = text.indexOf(entry.search, from);
        if (pos < 0)
            return;
        if (!fits(pos, length)) {
            from = pos + 1;
            continue;
        }
        if (entry.replace.isEmpty()) {
            // Keywords without a replacement stay in the text and are only flagged, and the search
            // resumes after them.
            for (int i = pos; i < pos + length; ++i)
                flags[i] |= MarkedBefore;
            from = pos + length;
            continue;
        }
        // A marker before the keyword stays before its replacement.
        const quint8 leading = flags.at(pos) & MarkedBefore;
        text.replace(pos, length, entry.replace);
        flags.remove(pos, length);
        // The replacement's characters start unflagged, so later entries can still match inside a
        // replacement.
        flags.insert(pos, entry.replace.size(), 0);
        flags[pos] = leading;
        from = pos + entry.replace.size();
    }
}

QString JTEMarkedText::markedString() const
{
    QString marked;
    marked.reserve(text.size() * 2);
    for (int i = 0; i < text.size(); ++i) {
        if (flags.at(i) & MarkedBefore)
            marked += keywordMarker;
        marked += text.at(i);
    }
    return marked;
}

// ----------------------------------------------------- CSearchReplaceArray

void CSearchReplaceArray::Clear()
{
    // Clearing the entries marks the index stale, so the next lookup rebuilds it.
    entries.clear();
    indexValid = false;
}

int CSearchReplaceArray::Set(const QString& list, JTETokenTypes type, bool pairs, QChar separator)
{
    Clear();
    return Add(list, type, pairs, separator);
}

void CSearchReplaceArray::append(const CSREntry& entry)
{
    // Entries past MaxEntries are silently dropped, and the return values of Add and Merge then
    // stay at MaxEntries - 1.
    if (entries.size() < MaxEntries)
        entries.append(entry);
    indexValid = false;
}

int CSearchReplaceArray::Add(const QString& list, JTETokenTypes type, bool pairs, QChar separator)
{
    for (const CSREntry& entry : readList(list, type, pairs, separator))
        append(entry);
    // Returns -1 when the table is empty.
    return entries.size() - 1;
}

int CSearchReplaceArray::Merge(const QString& list, JTETokenTypes type, bool pairs, QChar separator)
{
    for (const CSREntry& entry : readList(list, type, pairs, separator)) {
        // An entry counts as held only when its search, replace and type are all equal. Because
        // each new entry is appended before the next one is checked, a repeat within the same list
        // is added only once.
        const bool held = std::any_of(entries.cbegin(), entries.cend(),
                                      [&](const CSREntry& e) { return sameEntry(e, entry); });
        if (!held)
            append(entry);
    }
    return entries.size() - 1;
}

void CSearchReplaceArray::Sort()
{
    // Longest keyword first; among keywords of one length the one added
    // later first.
    std::reverse(entries.begin(), entries.end());
    // After the reverse, the stable sort keeps later-added entries ahead among equal lengths. For
    // example, adding "ab", "cd", "x" gives "cd", "ab", "x".
    std::stable_sort(entries.begin(), entries.end(), [](const CSREntry& a, const CSREntry& b) {
        return a.search.size() > b.search.size();
    });
    // Built now rather than at the first lookup, so that copies of a sorted
    // table share its index too.
    buildIndex();
}

void CSearchReplaceArray::buildIndex() const
{
    byFirstChar.clear();
    emptySearches.clear();
    for (int i = 0; i < entries.size(); ++i) {
        const QString& search = entries.at(i).search;
        if (search.isEmpty()) {
            // An empty keyword fits any text in ReplaceMatch: every bucket
            // holds it at its place in table order.
            emptySearches.append(i);
            // Each existing bucket gets the empty keyword, and a bucket created later starts from
            // a copy of emptySearches. Either way, each bucket stays in rising table order.
            for (QVector<int>& bucket : byFirstChar)
                bucket.append(i);
        } else {
            QVector<int>& bucket = byFirstChar[search.at(0)];
            if (bucket.isEmpty())
                bucket = emptySearches;
            bucket.append(i);
        }
    }
    // A table without keywords (every equation's sixth table) keeps no
    // buckets: a paragraph holds an equation for every few words.
    latinBuckets = byFirstChar.isEmpty() ? QVector<QVector<int>>() : QVector<QVector<int>>(256);
    // Only keywords whose first character is below 256 get a bit, and every other character goes
    // through the hash in candidates.
    latinStarts.reset();
    for (auto bucket = byFirstChar.cbegin(); bucket != byFirstChar.cend(); ++bucket) {
        if (bucket.key().unicode() < 256) {
            latinBuckets[bucket.key().unicode()] = bucket.value();
            latinStarts.set(bucket.key().unicode());
        }
    }
    indexValid = true;
}

CSREntry CSearchReplaceArray::ReplaceMatch(QString& text) const
{
    if (!indexValid)
        buildIndex();
    const auto bucket = text.isEmpty() ? byFirstChar.cend() : byFirstChar.constFind(text.at(0));
    // With empty text, or a first character that starts no keyword, only empty keywords are tried.
    // The first of them matches and cuts the text to nothing.
    const QVector<int>& candidates = bucket != byFirstChar.cend() ? *bucket : emptySearches;
    for (int i : candidates) {
        const CSREntry& entry = entries.at(i);
        if (text.startsWith(entry.search)) {
            // For example, with "alpha" sorted before "al", the text "alphabet" becomes "alpha".
            // When nothing matches, the text is left as it was and an entry of type TK_ERROR comes
            // back.
            text.truncate(entry.search.size());
            return entry;
        }
    }
    return CSREntry();
}

bool CSearchReplaceArray::Find(const QString& text) const
{
    // Find and Replace compare whole texts by a linear walk and do not use the index. Replace
    // returns the first equal entry in table order.
    return std::any_of(entries.cbegin(), entries.cend(),
                       [&](const CSREntry& e) { return e.search == text; });
}

CSREntry CSearchReplaceArray::Replace(const QString& text) const
{
    for (const CSREntry& entry : entries)
        if (entry.search == text)
            return entry;
    return CSREntry();
}

void CSearchReplaceArray::replaceAll(JTEMarkedText& text) const
{
    // Entries are applied in table order, so after Sort longer keywords are flagged first and
    // shorter ones cannot match inside them.
    for (const CSREntry& entry : entries)
        text.replaceAll(entry);
}

void CSearchReplaceArray::replaceAll(QString& text) const
{
    JTEMarkedText marked(text);
    replaceAll(marked);
    // The text comes back with the markers written in, not just with the replacements.
    text = marked.markedString();
}
