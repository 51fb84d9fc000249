#include "model/jtenumberedges.h"

#include "model/jtetoken.h"

namespace {

enum class Edge { First, Last };

// The token drawn first or last in the row, past the no-break blanks that
// draw nothing; null for a row without one.
const JTEToken* edgeToken(const JTETokenList& row, Edge edge)
{
    const int count = row.Count();
    for (int i = 0; i < count; ++i) {
        const JTEToken* token = row.tokens.at(edge == Edge::First ? i : count - 1 - i);
        if (token->type != TK_NOSPACE)
            return token;
    }
    return nullptr;
}

// The token at the bracket group's edge, or null where a bracket is drawn
// there. The text is "opening,closing"; the comma alone stands for a
// missing side, and "#" closes a piecewise group without drawing a bracket.
// A group's lower value stands on the baseline after it, next to what
// follows.
const JTEToken* groupEdge(const JTEToken& group, Edge edge)
{
    const QString& kinds = group.text;
    if (edge == Edge::First)
        return kinds.isEmpty() || kinds.startsWith(QLatin1Char(',')) ? edgeToken(group.contents(), edge) : nullptr;
    if (group.groupScripts().Count() == 2)
        return group.groupScripts().GetAt(1);
    return kinds.isEmpty() || kinds.endsWith(QLatin1Char(',')) || kinds.endsWith(QLatin1Char('#'))
               ? edgeToken(group.contents(), edge)
               : nullptr;
}

// The token inside t at its edge, null where the edge is no token of a
// child row; number tells whether t itself is a number.
const JTEToken* innerEdge(const JTEToken& t, Edge edge, bool& number)
{
    number = false;
    const bool first = edge == Edge::First;
    switch (t.type) {
    case TK_NUMBER:
    case TK_WHOLENUMBER:
        number = true;
        return nullptr;
    case TK_POWER:
        // The base is the token before it in the row; where this token is
        // the row's first, or follows a sign that writes nothing, the base
        // is empty and the script comes first.
        return edgeToken(t.exponent(), edge);
    case TK_SUBSCRIPT:
        return edgeToken(t.subscript(), edge);
    case TK_FRACTION:
    case TK_SMALLFRACTION:
        return edgeToken(first ? t.numerator() : t.denominator(), edge);
    case TK_BRACKETS:
        return groupEdge(t, edge);
    case TK_MODIFIER:
    case TK_IVRIGHT:
    case TK_IVLEFT:
    case TK_IVBOTH:
    case TK_ARC:
        return edgeToken(t.argument(), edge);
    case TK_SQRT:
    case TK_ROOT:
        return first ? nullptr : edgeToken(t.radicand(), edge);
    case TK_LONGDIV:
        return edgeToken(first ? t.divisor() : t.dividend(), edge);
    case TK_ERROR:
    case TK_FUNCTION:
    case TK_ARCSINCOSTAN:
    case TK_ROOTBASE:
    case TK_CODEDRAW2:
    case TK_SEPARATOR:
    case TK_UNIT:
    case TK_SYMBOL:
    case TK_SPACEDSYMBOL:
    case TK_GREEK:
    case TK_ADD:
    case TK_SUBTRACT:
    case TK_DIVIDE:
    case TK_MULTIPLY:
    case TK_RAW:
    case TK_QUOTED:
    case TK_SPACE:
    case TK_NOSPACE:
    case TK_OPEN:
    case TK_CLOSE:
    case TK_OPENLOGICAL:
    case TK_CLOSELOGICAL:
    case TK_VARIABLE:
    case TK_ABVECTOR:
    case TK_EQUAL:
    case TK_LCVECTOR:
    case TK_COLUMN:
    case TK_PARAMETER:
    case TK_GREATER:
    case TK_LESS:
    case TK_DEGREE:
    case TK_TAB:
    case TK_MATRIX:
    case TK_ABS:
    case TK_PERMUTATION:
    case TK_COMBINATION:
    case TK_WDSYMBOL:
    case TK_DELTA:
    case TK_UNBOLDSYMBOL:
    case TK_EQUATIONMARKER:
    case TK_DOUBLESTRUCK:
    case TK_MTEXTRASYMBOL:
    case TK_CELLSEPARATOR:
    case TK_LITERAL:
    case TK_EQUATIONNUMBER:
        return nullptr;
    }
    return nullptr;
}

// Follows the edge down one level at a time, so that no depth of nesting
// grows the stack.
bool edgeIsNumber(const JTEToken& token, Edge edge)
{
    const JTEToken* t = &token;
    for (int depth = 0; t && depth <= JTE_MAX_NESTING_DEPTH; ++depth) {
        bool number = false;
        t = innerEdge(*t, edge, number);
        if (number)
            return true;
    }
    return false;
}

} // namespace

bool JTENumberEdges::startsWithNumber(const JTEToken& token)
{
    return edgeIsNumber(token, Edge::First);
}

bool JTENumberEdges::endsWithNumber(const JTEToken& token)
{
    return edgeIsNumber(token, Edge::Last);
}
