// The alignment of relation signs across the lines of a paragraph: finding the
// leading and inner relation of each equation's root row and inserting the
// spacers that line them up.

#include "layout/jtequationaligner.h"
#include "model/jtequation6.h"

#include <vector>

namespace {

enum class RelationClass { None, Equals, Other };

// The relation signs typed as characters of their own.
bool isSignRelation(const JTEToken* token)
{
    return token->type == TK_EQUAL || token->type == TK_GREATER || token->type == TK_LESS;
}

// Relations of the equals class and the arrows and therefore sign.
RelationClass classify(const JTEToken* token)
{
    if (isSignRelation(token))
        return RelationClass::Equals;
    if (token->text.isEmpty())
        return RelationClass::None;
    const ushort first = token->text.at(0).unicode();
    if (token->type == TK_SPACEDSYMBOL) {
        switch (first) {
        case 0x2245: // approximately equal
        case 0x2248: // almost equal
        case 0x2260: // not equal
        case 0x2261: // identical
        case 0x2264: // less or equal
        case 0x2265: // greater or equal
            return RelationClass::Equals;
        case 0x2192: // right arrow
        case 0x21D2: // implies
        case 0x21D4: // if and only if
            return RelationClass::Other;
        default:
            return RelationClass::None;
        }
    }
    if ((token->type == TK_SYMBOL || token->type == TK_UNBOLDSYMBOL) && first == 0x2234) // therefore
        return RelationClass::Other;
    return RelationClass::None;
}

// The same for fonts that code the relation signs in the Latin-1 range, where
// 0x40 is a spaced relation and 0x5C the therefore sign.
RelationClass classifyLatin1(const JTEToken* token)
{
    if (isSignRelation(token))
        return RelationClass::Equals;
    const ushort code = token->text.isEmpty() ? 0 : token->text.at(0).unicode();
    const int first = code > 255 ? 0 : code;
    if (token->type == TK_SPACEDSYMBOL && first == 0x40)
        return RelationClass::Equals;
    if ((token->type == TK_SYMBOL || token->type == TK_UNBOLDSYMBOL) && first == 0x5C)
        return RelationClass::Other;
    return RelationClass::None;
}

bool found(const JTEAlignmentPoint& point)
{
    return point.index >= 0;
}

void mark(JTEAlignmentPoint& point, const JTEToken* token, int index, RelationClass relation)
{
    point.type = token->type;
    point.width = token->size.width;
    point.equalsClass = relation == RelationClass::Equals;
    point.index = index;
    point.x = token->xOffset;
}

// Fills nextIndex, nextX and gapAfter from the first visible token after the
// relation; they stay unset when none follows.
void markNext(JTEAlignmentPoint& point, const JTETokenList& row)
{
    for (int i = point.index + 1; i < row.Count(); ++i) {
        const JTEToken* next = row.GetAt(i);
        if (next->type == TK_SPACE || next->type == TK_NOSPACE)
            continue;
        point.nextIndex = i;
        point.nextX = next->xOffset;
        point.gapAfter = point.nextX - (point.x + point.width);
        return;
    }
}

// Finds the leading relation (record A) and the inner relation (record B) of
// the root row, relations being what `classifier` says.
void findRelations(JTEquation6& e, RelationClass (*classifier)(const JTEToken*))
{
    JTETokenList& row = e.root;
    if (row.IsEmpty())
        return;
    JTEAlignmentPoint& lead = e.leadingRelation;
    JTEAlignmentPoint& inner = e.innerRelation;

    const RelationClass first = classifier(row.GetAt(0));
    if (first != RelationClass::None)
        mark(lead, row.GetAt(0), 0, first);
    for (int i = 1; i < row.Count(); ++i) {
        const RelationClass relation = classifier(row.GetAt(i));
        if (relation != RelationClass::None) {
            mark(inner, row.GetAt(i), i, relation);
            break;
        }
    }

    if (found(lead)) {
        if (row.Count() == 1) {
            lead.nextIndex = 1;
            lead.nextX = lead.x + lead.width;
            lead.gapAfter = 0;
        } else {
            markNext(lead, row);
        }
    }
    if (found(inner)) {
        markNext(inner, row);
        const JTEToken* previous = row.GetAt(inner.index - 1);
        inner.prevIndex = inner.index - 1;
        inner.prevRight = previous->xOffset + previous->size.width;
        inner.gapBefore = inner.x - inner.prevRight;
        inner.offset = inner.prevRight - (found(lead) ? lead.nextX : 0);
        if (inner.offset == -1)
            inner.offset = -inner.x;
    }
}

// What the alignment reads and decides for one equation, gathered in one
// array so that the passes over all equations read contiguous memory and an
// equation whose spacers stay as they are is not touched again.
struct AlignmentEntry {
    // The relations as the search found them, and as this alignment reads
    // them (a continuation line's leading relation becomes its inner one).
    JTEAlignmentPoint searchedLead;
    JTEAlignmentPoint searchedInner;
    JTEAlignmentPoint lead;
    JTEAlignmentPoint inner;
    int inkLead = 0;
    bool empty = false;
    int leadWidthPad = 0;
    int leadGapPad = 0;
    int shift = 0;
    int gapBeforePad = 0;
    int gapAfterPad = 0;
    // The spacers the equation holds, when its owner remembers them.
    QVarLengthArray<QPair<int, int>, 5> heldSpacers;
};

// The spacers that line the equation up, as (position, width) in the order
// they are inserted: higher positions first, so that the lower ones stay
// valid.
QVarLengthArray<QPair<int, int>, 5> spacersOf(const AlignmentEntry& e)
{
    QVarLengthArray<QPair<int, int>, 5> spacers;
    if (found(e.inner)) {
        spacers.append(qMakePair(e.inner.index + 1, e.gapAfterPad));
        spacers.append(qMakePair(e.inner.index, e.gapBeforePad));
        spacers.append(qMakePair(e.inner.shiftIndex, e.shift));
    }
    const int leadPosition = found(e.lead) ? 1 : 0;
    spacers.append(qMakePair(leadPosition, e.leadGapPad));
    spacers.append(qMakePair(leadPosition, e.leadWidthPad));
    return spacers;
}

// Hands the entry's relations and spacer widths to its equation.
void store(const AlignmentEntry& entry, JTEquation6& e)
{
    e.leadingRelation = entry.lead;
    e.innerRelation = entry.inner;
    e.leadWidthPad = entry.leadWidthPad;
    e.leadGapPad = entry.leadGapPad;
    e.shift = entry.shift;
    e.gapBeforePad = entry.gapBeforePad;
    e.gapAfterPad = entry.gapAfterPad;
}

void resetSpacerWidths(JTEquation6& e)
{
    e.leadWidthPad = 0;
    e.leadGapPad = 0;
    e.shift = 0;
    e.gapBeforePad = 0;
    e.gapAfterPad = 0;
}

void resetAlignment(JTEquation6& e)
{
    e.leadingRelation = JTEAlignmentPoint();
    e.innerRelation = JTEAlignmentPoint();
    resetSpacerWidths(e);
    e.root.SetxOffsets();
}

// Computes every entry's spacer widths from its alignment points.
void alignEntries(std::vector<AlignmentEntry>& entries)
{
    AlignmentEntry& first = entries.front();
    const auto later = entries.begin() + 1;

    bool leadAny = false;
    bool innerAny = false;
    for (auto e = later; e != entries.end(); ++e) {
        if (e->empty)
            continue;
        leadAny = leadAny || found(e->lead);
        innerAny = innerAny || found(e->inner);
    }

    // Continuation lines: a first line "a=b" followed by lines "=c" that begin
    // with a relation. Their leading relations align with the first line's
    // inner one. The copied offset counts from the line's start, so an unset
    // offset is 0: the relation then stands exactly under the first line's.
    if (!innerAny && !found(first.lead) && leadAny && found(first.inner)) {
        for (auto e = later; e != entries.end(); ++e) {
            if (!found(e->lead) || found(e->inner))
                continue;
            e->inner = e->lead;
            e->inner.shiftIndex = 0;
            if (e->inner.offset == -1)
                e->inner.offset = 0;
            e->lead = JTEAlignmentPoint();
        }
        innerAny = true;
        leadAny = false;
    }

    int maxLeadWidth = 0;
    int maxLeadGap = 0;
    if (leadAny || found(first.lead)) {
        for (const AlignmentEntry& e : entries) {
            if (!found(e.lead))
                continue;
            maxLeadWidth = qMax(maxLeadWidth, e.lead.width);
            maxLeadGap = qMax(maxLeadGap, e.lead.gapAfter);
        }
    }

    int maxOffset = 0;
    if (found(first.inner) || innerAny) {
        int maxAfter = 0;
        int maxBefore = 0;
        for (const AlignmentEntry& e : entries) {
            if (!found(e.inner))
                continue;
            maxOffset = qMax(maxOffset, e.inner.offset);
            maxAfter = qMax(maxAfter, e.inner.gapAfter);
            maxBefore = qMax(maxBefore, e.inner.gapBefore);
        }
        for (AlignmentEntry& e : entries) {
            if (!found(e.inner))
                continue;
            if (maxAfter > 0)
                e.gapAfterPad = maxAfter - e.inner.gapAfter;
            if (maxBefore > 0)
                e.gapBeforePad = maxBefore - e.inner.gapBefore;
        }
    }

    if (maxLeadWidth > 0) {
        for (AlignmentEntry& e : entries) {
            // A line without a leading relation already starts after the
            // room its row keeps for its first glyph's ink.
            const bool lead = found(e.lead);
            e.leadWidthPad = qMax(0, maxLeadWidth - (lead ? e.lead.width : e.inkLead));
            e.leadGapPad = maxLeadGap - (lead ? e.lead.gapAfter : 0);
        }
    }
    if (maxOffset > 0) {
        for (AlignmentEntry& e : entries) {
            if (found(e.inner))
                e.shift = maxOffset - e.inner.offset;
        }
    }
}

// The entry's relations as searched, with no spacer widths yet.
void restart(AlignmentEntry& entry)
{
    entry.lead = entry.searchedLead;
    entry.inner = entry.searchedInner;
    entry.leadWidthPad = 0;
    entry.leadGapPad = 0;
    entry.shift = 0;
    entry.gapBeforePad = 0;
    entry.gapAfterPad = 0;
}

} // namespace

struct JTEquationAligner::Entries {
    std::vector<AlignmentEntry> entries;
};

JTEquationAligner::JTEquationAligner() = default;
JTEquationAligner::~JTEquationAligner() = default;

void JTETokenList::SetxOffsets()
{
    int x = inkLead();
    for (JTEToken* token : qAsConst(tokens)) {
        token->xOffset = x;
        x += token->size.width;
    }
}

void JTEquation6::ClearDeltas()
{
    for (int i = root.Count() - 1; i >= 0; --i) {
        if (root.TokenAt(i) == TK_DELTA) {
            spareSpacers.append(root.GetAt(i));
            root.RemoveAt(i);
        }
    }
}

void JTEquation6::FillTokenOffsetList(int mode)
{
    resetAlignment(*this);
    findRelations(*this, classify);
    if (found(innerRelation))
        innerRelation.shiftIndex = mode == 0 ? (found(leadingRelation) ? 1 : 0) : innerRelation.index;
}

void JTEquation6::FillTokenOffsetList(const JTEOptions&)
{
    resetAlignment(*this);
    findRelations(*this, classifyLatin1);
}

void JTEquation6::AddDelta(int position, int width)
{
    if (position < 0 || position >= root.Count())
        return;
    root.InsertAt(position, newSpacer(width));
}

JTEToken* JTEquation6::newSpacer(int width)
{
    JTEToken* spacer = spareSpacers.isEmpty() ? factory.Create(TK_DELTA) : spareSpacers.takeLast();
    spacer->setDelta(width);
    spacer->dirty = true;
    return spacer;
}

int JTEquation6::TotalDeltas() const
{
    int total = 0;
    for (const JTEToken* token : root.tokens) {
        if (token->type == TK_DELTA)
            total += token->delta();
    }
    return total;
}

void JTEquation6::ApplyOffset(int index, int target, int position)
{
    if (index < 0 || index >= root.Count() || position < 0 || position > root.Count())
        return;
    root.InsertAt(position, newSpacer(target - root.GetAt(index)->xOffset));
}

int JTEquationAligner::alignmentRelation(const JTETokenList& root)
{
    int first = -1;
    for (int i = 0; i < root.Count(); ++i) {
        const JTEToken* token = root.GetAt(i);
        if (token->type == TK_DELTA)
            continue;
        if (first < 0)
            first = i;
        else if (classify(token) != RelationClass::None)
            return i;
    }
    return first >= 0 && classify(root.GetAt(first)) != RelationClass::None ? first : -1;
}

void JTEquationAligner::align()
{
    respaced.clear();
    if (equations.size() < 2)
        return;
    const bool remembering = memories.size() == equations.size();
    const bool reusing = remembering && previousIndices.size() == equations.size() && m_last;
    auto current = std::make_unique<Entries>();
    std::vector<AlignmentEntry>& entries = current->entries;
    entries.resize(equations.size());
    for (int i = 0; i < equations.size(); ++i) {
        AlignmentEntry& entry = entries[i];
        const int previous = reusing ? previousIndices.at(i) : -1;
        if (previous >= 0 && previous < int(m_last->entries.size())) {
            entry = m_last->entries[previous];
            restart(entry);
            continue;
        }
        JTEquation6* e = equations.at(i);
        JTEAlignmentMemory* memory = remembering ? memories.at(i) : nullptr;
        if (memory && memory->searched) {
            entry.searchedLead = memory->leadingRelation;
            entry.searchedInner = memory->innerRelation;
            entry.heldSpacers = memory->spacers;
        } else {
            e->ClearDeltas();
            e->FillTokenOffsetList(0);
            entry.searchedLead = e->leadingRelation;
            entry.searchedInner = e->innerRelation;
            if (memory) {
                memory->searched = true;
                memory->leadingRelation = e->leadingRelation;
                memory->innerRelation = e->innerRelation;
                memory->spacers.clear();
            }
        }
        restart(entry);
        entry.empty = e->Empty();
        entry.inkLead = e->root.inkLead();
    }
    alignEntries(entries);
    for (int i = 0; i < equations.size(); ++i) {
        AlignmentEntry& entry = entries[i];
        max = qMax(max, entry.shift);
        const QVarLengthArray<QPair<int, int>, 5> spacers = spacersOf(entry);
        // Spacers that come back as they stand were placed with these very
        // widths, which their equation still holds.
        if (remembering && entry.heldSpacers == spacers)
            continue;
        JTEquation6* e = equations.at(i);
        store(entry, *e);
        e->ClearDeltas();
        for (const QPair<int, int>& spacer : spacers)
            e->AddDelta(spacer.first, spacer.second);
        if (remembering)
            memories.at(i)->spacers = spacers;
        entry.heldSpacers = spacers;
        e->root.RecalcExtent();
        e->extentDirty = true;
        respaced.append(i);
    }
    m_last = remembering ? std::move(current) : nullptr;
}
