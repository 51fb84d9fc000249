// The alignment of relation signs across the lines of a paragraph: finding the
// leading and inner relation of each equation's root row and inserting the
// spacers that line them up.

#include "layout/jtequationaligner.h"
#include "model/jtequation6.h"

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

// The spacers that line the equation up, as (position, width) in the order
// they are inserted: higher positions first, so that the lower ones stay
// valid.
QVarLengthArray<QPair<int, int>, 5> spacersOf(const JTEquation6& e)
{
    QVarLengthArray<QPair<int, int>, 5> spacers;
    if (found(e.innerRelation)) {
        spacers.append(qMakePair(e.innerRelation.index + 1, e.gapAfterPad));
        spacers.append(qMakePair(e.innerRelation.index, e.gapBeforePad));
        spacers.append(qMakePair(e.innerRelation.shiftIndex, e.shift));
    }
    const int leadPosition = found(e.leadingRelation) ? 1 : 0;
    spacers.append(qMakePair(leadPosition, e.leadGapPad));
    spacers.append(qMakePair(leadPosition, e.leadWidthPad));
    return spacers;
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

} // namespace

void JTETokenList::SetxOffsets()
{
    int x = inkLead;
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
    spacer->delta = width;
    spacer->dirty = true;
    return spacer;
}

int JTEquation6::TotalDeltas() const
{
    int total = 0;
    for (const JTEToken* token : root.tokens) {
        if (token->type == TK_DELTA)
            total += token->delta;
    }
    return total;
}

void JTEquation6::ApplyOffset(int index, int target, int position)
{
    if (index < 0 || index >= root.Count() || position < 0 || position > root.Count())
        return;
    root.InsertAt(position, newSpacer(target - root.GetAt(index)->xOffset));
}

void JTEquationAligner::align()
{
    if (equations.size() < 2)
        return;
    const bool remembering = memories.size() == equations.size();
    for (int i = 0; i < equations.size(); ++i) {
        JTEquation6* e = equations.at(i);
        JTEAlignmentMemory* memory = remembering ? memories.at(i) : nullptr;
        if (memory && memory->searched) {
            resetSpacerWidths(*e);
            e->leadingRelation = memory->leadingRelation;
            e->innerRelation = memory->innerRelation;
            continue;
        }
        e->ClearDeltas();
        e->FillTokenOffsetList(0);
        if (memory) {
            memory->searched = true;
            memory->leadingRelation = e->leadingRelation;
            memory->innerRelation = e->innerRelation;
            memory->spacers.clear();
        }
    }
    _alignHelper();
    for (int i = 0; i < equations.size(); ++i) {
        JTEquation6* e = equations.at(i);
        max = qMax(max, e->shift);
        const QVarLengthArray<QPair<int, int>, 5> spacers = spacersOf(*e);
        JTEAlignmentMemory* memory = remembering ? memories.at(i) : nullptr;
        if (memory && memory->spacers == spacers)
            continue;
        e->ClearDeltas();
        for (const QPair<int, int>& spacer : spacers)
            e->AddDelta(spacer.first, spacer.second);
        if (memory)
            memory->spacers = spacers;
        e->root.RecalcExtent();
        e->extentDirty = true;
    }
}

void JTEquationAligner::_alignHelper()
{
    JTEquation6* first = equations.first();
    const QList<JTEquation6*> later = equations.mid(1);

    bool leadAny = false;
    bool innerAny = false;
    for (const JTEquation6* e : later) {
        if (e->Empty())
            continue;
        leadAny = leadAny || found(e->leadingRelation);
        innerAny = innerAny || found(e->innerRelation);
    }

    // Continuation lines: a first line "a=b" followed by lines "=c" that begin
    // with a relation. Their leading relations align with the first line's
    // inner one. The copied offset counts from the line's start, so an unset
    // offset is 0: the relation then stands exactly under the first line's.
    if (!innerAny && !found(first->leadingRelation) && leadAny && found(first->innerRelation)) {
        for (JTEquation6* e : later) {
            if (!found(e->leadingRelation) || found(e->innerRelation))
                continue;
            e->innerRelation = e->leadingRelation;
            e->innerRelation.shiftIndex = 0;
            if (e->innerRelation.offset == -1)
                e->innerRelation.offset = 0;
            e->leadingRelation = JTEAlignmentPoint();
        }
        innerAny = true;
        leadAny = false;
    }

    int maxLeadWidth = 0;
    int maxLeadGap = 0;
    if (leadAny || found(first->leadingRelation)) {
        for (const JTEquation6* e : qAsConst(equations)) {
            if (!found(e->leadingRelation))
                continue;
            maxLeadWidth = qMax(maxLeadWidth, e->leadingRelation.width);
            maxLeadGap = qMax(maxLeadGap, e->leadingRelation.gapAfter);
        }
    }

    int maxOffset = 0;
    if (found(first->innerRelation) || innerAny) {
        int maxAfter = 0;
        int maxBefore = 0;
        for (const JTEquation6* e : qAsConst(equations)) {
            if (!found(e->innerRelation))
                continue;
            maxOffset = qMax(maxOffset, e->innerRelation.offset);
            maxAfter = qMax(maxAfter, e->innerRelation.gapAfter);
            maxBefore = qMax(maxBefore, e->innerRelation.gapBefore);
        }
        for (JTEquation6* e : qAsConst(equations)) {
            if (!found(e->innerRelation))
                continue;
            if (maxAfter > 0)
                e->gapAfterPad = maxAfter - e->innerRelation.gapAfter;
            if (maxBefore > 0)
                e->gapBeforePad = maxBefore - e->innerRelation.gapBefore;
        }
    }

    if (maxLeadWidth > 0) {
        for (JTEquation6* e : qAsConst(equations)) {
            // A line without a leading relation already starts after the
            // room its row keeps for its first glyph's ink.
            const bool lead = found(e->leadingRelation);
            e->leadWidthPad = qMax(0, maxLeadWidth - (lead ? e->leadingRelation.width : e->root.inkLead));
            e->leadGapPad = maxLeadGap - (lead ? e->leadingRelation.gapAfter : 0);
        }
    }
    if (maxOffset > 0) {
        for (JTEquation6* e : qAsConst(equations)) {
            if (found(e->innerRelation))
                e->shift = maxOffset - e->innerRelation.offset;
        }
    }
}
