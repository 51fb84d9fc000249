/*
 * Implements tokens and token rows of an equation. A token keeps rarely used fields in a record
 * made on first write, and its const readers return shared empty values when the record is absent,
 * so reading never allocates it. A row holds token pointers and offers bounds-checked editing,
 * splitting, bracket searches and recursive checks cut off past JTE_MAX_NESTING_DEPTH. A row's
 * cached measure lives in a record drawn from a per-thread pool of records given back, so
 * measuring and clearing many rows reuses the same storage.
 */
#include "model/jtetoken.h"

#include "model/jtetokenfactory.h"

#include <limits>
#include <new>

// ---------------------------------------------------------------- JTEToken

JTEToken::Rare& JTEToken::rare()
{
    // Made on first use and kept for the token's life.
    if (!m_rare)
        m_rare = std::make_unique<Rare>();
    return *m_rare;
}

JTETokenMeasures& JTEToken::measures()
{
    return rare().measures;
}

const JTETokenMeasures& JTEToken::measures() const
{
    // A shared empty value, so a const read on a token without the record allocates nothing.
    static const JTETokenMeasures none;
    return m_rare ? m_rare->measures : none;
}

const JTETokenList& JTEToken::list3() const
{
    static const JTETokenList none;
    return m_rare ? m_rare->list3 : none;
}

JTETokenList& JTEToken::editList3()
{
    return rare().list3;
}

QString JTEToken::text2() const
{
    return m_rare ? m_rare->text2 : QString();
}

void JTEToken::setText2(const QString& second)
{
    // An empty second text on a token without the record is already what text2() returns, so no
    // record is made for it.
    if (m_rare || !second.isEmpty())
        rare().text2 = second;
}

int JTEToken::delta() const
{
    return m_rare ? m_rare->delta : 0;
}

void JTEToken::setDelta(int width)
{
    // A zero width on a token without the record is already what delta() returns, so no record is
    // made for it.
    if (m_rare || width != 0)
        rare().delta = width;
}

void JTEToken::ChangeToken(JTETokenTypes from, JTETokenTypes to)
{
    ChangeToken(from, to, 0);
}

void JTEToken::ChangeToken(JTETokenTypes from, JTETokenTypes to, int depth)
{
    // TK_ERROR is never replaced, and the recursion stops once it is past JTE_MAX_NESTING_DEPTH.
    if (from == TK_ERROR || depth > JTE_MAX_NESTING_DEPTH)
        return;
    if (type == from)
        type = to;
    for (const JTETokenList* list : childLists())
        for (JTEToken* child : list->tokens)
            if (child)
                child->ChangeToken(from, to, depth + 1);
}

int JTEToken::ColumnDepth() const
{
    int depth = 0;
    const JTEToken* column = this;
    // A chain of columns, each holding the rest of the cells in child row 2.
    while (column->type == TK_COLUMN && depth <= JTE_MAX_NESTING_DEPTH) {
        const JTEToken* rest = column->columnRest().GetAt(0);
        if (!rest)
            return depth;
        // A column whose rest starts with a non-column gives 2, column then column then a
        // non-column gives 3, and a column with an empty rest gives 0, as does a token that is not
        // a column.
        if (rest->type != TK_COLUMN)
            return depth + 2;
        ++depth;
        column = rest;
    }
    return depth;
}

// ------------------------------------------------------------ JTETokenList

JTETokenList::JTETokenList(const JTETokenList& other) : tokens(other.tokens) {}

JTETokenList& JTETokenList::operator=(const JTETokenList& other)
{
    // Only the token pointers are copied: the tokens they point at are shared, and this row's
    // measure record is left as it was.
    tokens = other.tokens;
    return *this;
}

namespace {
constexpr int KeptMeasures = 16384;

// The measure records given back, each holding the next in its first bytes.
// Kept per thread, so that no lock is needed; a few thousand at most, the
// rows of a long line. When the thread ends they are freed, and records
// given back after that are freed at once.
class MeasurePool {
public:
    ~MeasurePool()
    {
        while (first)
            ::operator delete(take());
        // count is set to the cap so that records given back after the pool is gone are freed at
        // once rather than kept.
        count = KeptMeasures;
    }
    // Expects a non-empty pool, which operator new checks with isEmpty first.
    void* take()
    {
        Free* record = first;
        first = record->next;
        --count;
        return record;
    }
    bool isEmpty() const { return !first; }
    // Keeps the record, or frees it when enough are kept.
    void giveBack(void* record)
    {
        if (count == KeptMeasures) {
            ::operator delete(record);
            return;
        }
        // The given-back record's own storage holds the link to the next, which the static_assert
        // in operator new makes fit.
        first = new (record) Free{first};
        ++count;
    }

private:
    struct Free {
        Free* next;
    };
    Free* first = nullptr;
    int count = 0;
};
thread_local MeasurePool measurePool;
} // namespace

void* JTETokenList::Measure::operator new(std::size_t size)
{
    static_assert(sizeof(Measure) >= sizeof(void*), "a record kept holds the link to the next");
    // A request of another size goes to the global allocator.
    if (measurePool.isEmpty() || size != sizeof(Measure))
        return ::operator new(size);
    return measurePool.take();
}

void JTETokenList::Measure::operator delete(void* record)
{
    measurePool.giveBack(record);
}

JTETokenList::Measure& JTETokenList::measure()
{
    if (!m_measure)
        m_measure = std::make_unique<Measure>();
    return *m_measure;
}

void JTETokenList::markDirty()
{
    // A row never measured has no record and nothing to mark.
    if (m_measure)
        m_measure->dirty = true;
}

void JTETokenList::setMeasured(const JTESize& extent, int inkLead)
{
    Measure& kept = measure();
    kept.size = extent;
    // inkLead is stored in 16 bits: 40000 is kept as 32767 and -40000 as -32768.
    kept.inkLead = qint16(qBound<int>(std::numeric_limits<qint16>::min(), inkLead, std::numeric_limits<qint16>::max()));
    kept.dirty = false;
}

int JTETokenList::Add(JTEToken* token)
{
    tokens.append(token);
    // The new size, which is the added token's index plus one.
    return tokens.size();
}

static QString initialText(JTETokenTypes type)
{
    if (type == TK_POWER)
        return QStringLiteral("^");
    return QString();
}

int JTETokenList::AddCopy(JTETokenTypes type, JTETokenFactory* factory)
{
    // Without a factory nothing is added and the size is returned unchanged.
    if (!factory)
        return tokens.size();
    JTEToken* token = factory->Create(type);
    // TK_ADD gets '+' only here; InsertCopyAt leaves it with empty text.
    token->text = type == TK_ADD ? QStringLiteral("+") : initialText(type);
    return Add(token);
}

void JTETokenList::InsertCopyAt(int pos, JTETokenTypes type, JTETokenFactory* factory)
{
    // pos may equal the size, which appends.
    if (!factory || pos < 0 || pos > tokens.size())
        return;
    JTEToken* token = factory->Create(type);
    token->text = initialText(type);
    tokens.insert(pos, token);
}

void JTETokenList::InsertAt(int pos, JTEToken* token)
{
    if (pos >= 0 && pos <= tokens.size())
        tokens.insert(pos, token);
}

void JTETokenList::RemoveAt(int pos)
{
    if (pos >= 0 && pos < tokens.size())
        tokens.removeAt(pos);
}

void JTETokenList::RemoveAll()
{
    tokens.clear();
}

void JTETokenList::SetAt(int pos, JTEToken* token)
{
    if (pos >= 0 && pos < tokens.size())
        tokens[pos] = token;
}

QString JTETokenList::InfoAt(int pos) const
{
    const JTEToken* token = GetAt(pos);
    return token ? token->text : QString();
}

void JTETokenList::SplitAt(int pos, JTEToken* first, JTEToken* middle, JTEToken* last)
{
    if (pos < 0 || pos >= tokens.size())
        return;
    // The row grows by two: first replaces the token at pos, and middle and last follow it.
    tokens[pos] = first;
    tokens.insert(pos + 1, middle);
    tokens.insert(pos + 2, last);
}

void JTETokenList::ChangeTokens(JTETokenTypes from, JTETokenTypes to)
{
    for (JTEToken* token : tokens)
        if (token)
            token->ChangeToken(from, to);
}

void JTETokenList::SplitAt(int pos, int s, int e, JTETokenTypes type, JTETokenFactory* factory,
                           const QString& replace, const QString& second)
{
    JTEToken* token = GetAt(pos);
    if (!token || !factory)
        return;
    const QString whole = token->text;
    s = qBound(0, s, whole.size());
    // s is bounded to 0..length and e to s-1..length-1, e = s-1 giving an empty middle: for abcde
    // with s 1 and e 3, before gets a, the token keeps bcd and after gets e.
    e = qBound(s - 1, e, whole.size() - 1);
    JTEToken* before = factory->Create(token->type);
    before->text = whole.left(s);
    JTEToken* after = factory->Create(token->type);
    after->text = whole.mid(e + 1);
    // The token itself becomes the middle piece, keeping its place in the row; before and after
    // are new tokens of its old type.
    if (!replace.isEmpty())
        token->Retype(type, replace, second);
    else
        token->Retype(type, whole.mid(s, e - s + 1));
    SplitAt(pos, before, token, after);
}

void JTETokenList::CleanList()
{
    // The walk advances after a removal too, so a token right after a
    // removed one is not examined in the same call.
    for (int pos = 0; pos < tokens.size(); ++pos) {
        const JTEToken* token = tokens.at(pos);
        if (token && token->type == TK_RAW && token->text.isEmpty())
            tokens.removeAt(pos);
    }
}

// The bracket walks read the row directly: on long rows they are the
// parser's innermost loops.
int JTETokenList::FindClosingBracket(int pos) const
{
    if (pos < 0 || pos >= tokens.size())
        return -1;
    // A token other than an opening bracket is its own partner here.
    if (TokenAt(pos) != TK_OPEN)
        return pos;
    int depth = 1;
    const int count = tokens.size();
    for (int i = pos + 1; i < count; ++i) {
        const JTEToken* token = tokens.at(i);
        // Null tokens are skipped, neither opening nor closing.
        if (!token)
            continue;
        if (token->type == TK_OPEN)
            ++depth;
        else if (token->type == TK_CLOSE && --depth == 0)
            return i;
    }
    return -1;
}

int JTETokenList::FindOpeningBracket(int pos) const
{
    if (pos < 0 || TokenAt(pos) != TK_CLOSE)
        return -1;
    int depth = 1;
    for (int i = pos - 1; i >= 0; --i) {
        const JTEToken* token = tokens.at(i);
        if (!token)
            continue;
        if (token->type == TK_CLOSE)
            ++depth;
        else if (token->type == TK_OPEN && --depth == 0)
            return i;
    }
    return -1;
}

QPair<int, int> JTETokenList::FindInnerBracketPair(int first) const
{
    if (first < 0 || first >= tokens.size())
        return {-1, -1};
    // open follows the latest opening bracket, so the first closing bracket after any opening one
    // pairs with the nearest before it: in ( a ( b ) ) from 0 the result is 2 and 4. Closing
    // brackets before the first opening one are ignored, and with no closing bracket after it the
    // result is open and -1.
    int open = -1;
    for (int i = first; i < tokens.size(); ++i) {
        const JTETokenTypes type = TokenAt(i);
        if (type == TK_OPEN)
            open = i;
        else if (type == TK_CLOSE && open >= 0)
            return {open, i};
    }
    return {open, -1};
}

bool JTETokenList::Numeric() const
{
    return Numeric(0);
}

bool JTETokenList::Numeric(int depth) const
{
    if (depth > JTE_MAX_NESTING_DEPTH)
        return false;
    for (int i = tokens.size() - 1; i >= 0; --i) {
        const JTEToken* token = tokens.at(i);
        // An empty row counts as numeric; a null token or any type other than TK_NUMBER and
        // TK_BRACKETS does not.
        if (!token || (token->type != TK_NUMBER && token->type != TK_BRACKETS))
            return false;
        // list3() on a token without its record reads the shared empty row, which counts as
        // numeric, so nothing is allocated here.
        if (!token->list1.Numeric(depth + 1) || !token->list2.Numeric(depth + 1)
            || !token->list3().Numeric(depth + 1))
            return false;
    }
    return true;
}

void JTETokenList::RecalcExtent()
{
    RecalcExtent(0);
}

void JTETokenList::RecalcExtent(int depth)
{
    if (depth <= JTE_MAX_NESTING_DEPTH) {
        for (int i = tokens.size() - 1; i >= 0; --i) {
            JTEToken* token = tokens.at(i);
            if (!token)
                continue;
            // Every token of the subtree is marked, down to the depth limit.
            token->dirty = true;
            token->list1.RecalcExtent(depth + 1);
            token->list2.RecalcExtent(depth + 1);
            // existingList3 is read so that marking a tree dirty makes no new records.
            if (JTETokenList* third = token->existingList3())
                third->RecalcExtent(depth + 1);
        }
    }
    // The row itself is marked even past the depth limit, where its tokens are left as they are.
    markDirty();
}
