// Powers, subscripts, indicated vectors, roots, operators with limits and
// the prefix and midfix words: each keyword and the bracket group that
// belongs to it become one token holding its operands in its child lists.

#include "model/jteparsehelpers.h"

using namespace JTEParse;

namespace {

// The brackets of the operand group from open to end (a closing bracket, or
// the row's last token when the group is left open) are blanked unless they
// show bars, which then stay around the operand.
void blankGroupingBrackets(JTETokenList& row, int open, int end)
{
    const int close = row.TokenAt(end) == TK_CLOSE && end > open ? end : -1;
    if (groupShowsBars(row, open, close))
        return;
    blankBracket(row.tokens.at(open));
    if (close >= 0)
        blankBracket(row.tokens.at(close));
}

// The script after the marker at k moves into a new token of the marker's
// kind that takes the marker's place; a marker that ends its row gets an
// empty script.
void buildScript(JTETokenList& row, int k, JTETokenFactory* factory)
{
    JTEToken* script = newToken(factory, row.TokenAt(k));
    moveRange(row, k + 1, argumentGroupEnd(row, k + 1), script->list1);
    row.SetAt(k, script);
}

void makeSubscripts(JTETokenList& row, JTETokenFactory* factory, int depth)
{
    for (int k = row.Count() - 1; k >= 0; --k) {
        if (canDescend(depth))
            forEachChildList(row.tokens.at(k),
                             [&](JTETokenList& list) { makeSubscripts(list, factory, depth + 1); });
        if (row.TokenAt(k) == TK_SUBSCRIPT)
            buildScript(row, k, factory);
    }
}

bool isIndicatedVector(JTETokenTypes type)
{
    return type == TK_IVRIGHT || type == TK_IVLEFT || type == TK_IVBOTH;
}

void attachVectorArgument(JTETokenList& row, int k)
{
    JTEToken* vector = row.tokens.at(k);
    const JTETokenTypes next = row.TokenAt(k + 1);
    if (next == TK_NUMBER || next == TK_GREEK || next == TK_VARIABLE) {
        vector->list1.RemoveAll();
        moveRange(row, k + 1, k + 1, vector->list1);
    } else if (next == TK_OPEN) {
        const int end = argumentGroupEnd(row, k + 1);
        blankGroupingBrackets(row, k + 1, end);
        vector->list1.RemoveAll();
        moveRange(row, k + 1, end, vector->list1);
    }
}

void makeVectors(JTETokenList& row, int depth)
{
    if (row.Count() < 2)
        return;
    // The child lists are visited before a vector takes its argument: the
    // argument stood later in the row and is done, and visiting it again
    // would let a vector in it take a second argument and drop its first.
    for (int k = row.Count() - 1; k >= 0; --k) {
        if (canDescend(depth))
            forEachChildList(row.tokens.at(k), [&](JTETokenList& list) { makeVectors(list, depth + 1); });
        if (isIndicatedVector(row.TokenAt(k)))
            attachVectorArgument(row, k);
    }
}

// The argument group after the keyword at k, its brackets blanked, moves
// into child list 1 of a new token of the kind that takes the keyword's
// place. Returns the new token.
JTEToken* buildPrefix(JTETokenList& row, int k, JTETokenTypes type, const QString& text,
                      JTETokenFactory* factory)
{
    JTEToken* built = newToken(factory, type, text);
    const int end = argumentGroupEnd(row, k + 1);
    if (row.TokenAt(k + 1) == TK_OPEN)
        blankGroupingBrackets(row, k + 1, end);
    moveRange(row, k + 1, end, built->list1);
    row.SetAt(k, built);
    return built;
}

// The bracket group that ends just before the token at k, its brackets
// blanked, moves into child list 2 of that token, which then stands where
// the group began. Returns that position, or k when there is no group.
int takeLeftGroup(JTETokenList& row, int k)
{
    JTEToken* built = row.tokens.at(k);
    built->list2.RemoveAll();
    const int start = leftGroupStart(row, k - 1);
    if (start < 0 || k == 0)
        return k;
    blankGroupingBrackets(row, start, k - 1);
    moveRange(row, start, k - 1, built->list2);
    return start;
}

enum class Construct { Sqrt, Root, Prefix, Midfix };

// MakeSqrt, MakeRoot, MakePrefix and MakeMidfix: from the end of the row,
// inner constructs first.
void makeConstruct(JTETokenList& row, Construct construct, JTETokenTypes type, JTETokenFactory* factory,
                   int depth)
{
    const auto descend = [&](JTETokenList& list) { makeConstruct(list, construct, type, factory, depth + 1); };
    for (int k = row.Count() - 1; k >= 0; --k) {
        if (canDescend(depth))
            forEachChildList(row.tokens.at(k), descend);
        if (row.TokenAt(k) != type)
            continue;
        const QString text = construct == Construct::Prefix ? QString() : row.InfoAt(k);
        JTEToken* built = buildPrefix(row, k, type, text, factory);
        if (construct == Construct::Sqrt || construct == Construct::Prefix)
            continue;
        // The left operand (a root's index) was not visited yet: build the
        // constructs inside it too.
        k = takeLeftGroup(row, k);
        if (canDescend(depth) && !built->list2.IsEmpty())
            descend(built->list2);
        if (construct == Construct::Midfix) {
            // A missing operand is drawn as one space.
            if (built->list1.Count() == 2 && built->list1.TokenAt(0) == TK_OPEN
                && built->list1.TokenAt(1) == TK_CLOSE)
                built->list1.InsertAt(1, newToken(factory, TK_SPACE, QStringLiteral(" ")));
            if (built->list2.IsEmpty())
                built->list2.Add(newToken(factory, TK_SPACE, QStringLiteral(" ")));
        }
    }
}

bool takesBody(const QString& word)
{
    return word == QLatin1String("int") || word == QLatin1String("sigma") || word == QLatin1String("sum")
           || word == QLatin1String("product");
}

// The position of the opening bracket that encloses position p of the row
// most closely, or -1.
int enclosingOpen(const JTETokenList& row, int p)
{
    int depth = 0;
    for (int i = p - 1; i >= 0; --i) {
        const JTETokenTypes type = row.TokenAt(i);
        if (type == TK_CLOSE)
            ++depth;
        else if (type == TK_OPEN && --depth < 0)
            return i;
    }
    return -1;
}

// The limits in the user's brackets after the operator at k: lower limit
// (or contents) in child list 1, upper limit after the last separator in
// child list 2, and for integrals, sums and products the body up to the
// next space in child list 3.
void takeLimits(JTETokenList& row, int k, JTETokenFactory* factory)
{
    JTEToken* op = row.tokens.at(k);
    const int first = k + 1;
    const int close = row.FindClosingBracket(first);
    const int last = close >= 0 ? close - 1 : row.Count() - 1;
    int separator = -1;
    for (int p = first; p <= last; ++p)
        if (row.TokenAt(p) == TK_SEPARATOR)
            separator = p;

    op->list1.RemoveAll();
    op->list2.RemoveAll();
    op->list3.RemoveAll();
    if (close >= 0 && takesBody(op->text)) {
        const int start = row.TokenAt(close + 1) == TK_SPACE ? close + 2 : close + 1;
        int end = start;
        while (end < row.Count() && row.TokenAt(end) != TK_SPACE)
            ++end;
        moveRange(row, start, end - 1, op->list3);
    }
    // The bracket group leaves the row; its tokens before the last
    // separator are the lower limit, those after it the upper limit.
    JTETokenList group;
    moveRange(row, first, close >= 0 ? close : last, group);
    int lastInGroup = last - first;
    int split = separator >= 0 ? separator - first : lastInGroup + 1;
    // With column vectors on, the separator's operands stand in blank pairs;
    // a pair around the separator, split between the two limits, would leave
    // each of them unbalanced, so it stays behind with the typed brackets.
    for (int pairOpen = separator >= 0 ? enclosingOpen(group, split) : -1; pairOpen >= 1;
         pairOpen = enclosingOpen(group, split)) {
        const int pairClose = group.FindClosingBracket(pairOpen);
        if (pairClose < 0 || !group.GetAt(pairOpen)->text.isEmpty() || !group.GetAt(pairClose)->text.isEmpty())
            break;
        group.RemoveAt(pairClose);
        group.RemoveAt(pairOpen);
        lastInGroup -= 2;
        --split;
    }
    moveRange(group, split + 1, lastInGroup, op->list2);
    moveRange(group, 1, split - 1, op->list1);

    JTEToken* lastLower = op->list1.GetAt(op->list1.Count() - 1);
    if (op->text == QLatin1String("lim") && lastLower
        && (lastLower->type == TK_ADD || lastLower->type == TK_SUBTRACT)) {
        // A one-sided limit: "lim(x->0+)" raises the sign, as typed.
        JTEToken* side = newToken(factory, TK_POWER);
        op->list1.SetAt(op->list1.Count() - 1, side);
        side->list1.Add(lastLower);
    }
}

// The body of an integral, sum or product written without limits: from the
// token after the operator (past one space) up to a space or closing
// bracket outside the body's own brackets.
void takeBody(JTETokenList& row, int k)
{
    int start = k + 1;
    if (row.TokenAt(start) == TK_SPACE)
        ++start;
    int depth = 0;
    int end = start;
    for (; end < row.Count(); ++end) {
        const JTETokenTypes type = row.TokenAt(end);
        if (depth <= 0 && (type == TK_SPACE || type == TK_CLOSE))
            break;
        if (type == TK_OPEN)
            ++depth;
        else if (type == TK_CLOSE)
            --depth;
    }
    moveRange(row, start, end - 1, row.tokens.at(k)->list3);
}

void makeCodedraw(JTETokenList& row, JTETokenFactory* factory, int depth)
{
    if (canDescend(depth))
        for (JTEToken* token : row.tokens)
            forEachChildList(token, [&](JTETokenList& list) { makeCodedraw(list, factory, depth + 1); });
    // Only the tokens after k change, so the search goes on below it. The
    // constructs in the limits and bodies are built by then: they stood
    // later in the row.
    for (int k = row.Count() - 1; k >= 0; --k) {
        JTEToken* op = row.tokens.at(k);
        if (op->type != TK_CODEDRAW2)
            continue;
        const JTEToken* next = row.GetAt(k + 1);
        const bool limits = next && next->type == TK_OPEN && !next->text.isEmpty();
        if (limits)
            takeLimits(row, k, factory);
        if ((op->text == QLatin1String("box") || op->text == QLatin1String("so")) && op->list1.IsEmpty())
            op->list1.InsertAt(0, newToken(factory, TK_SPACE, QStringLiteral(" ")));
        if (!limits && takesBody(op->text))
            takeBody(row, k);
    }
}

} // namespace

void JTETokenList::MakePowers(JTETokenFactory* factory)
{
    if (!factory)
        return;
    for (int k = Count() - 1; k >= 0; --k)
        if (TokenAt(k) == TK_POWER)
            buildScript(*this, k, factory);
}

void JTETokenList::MakeVectors()
{
    makeVectors(*this, 0);
}

void JTETokenList::MakeSubscripts(JTETokenFactory* factory)
{
    if (factory)
        makeSubscripts(*this, factory, 0);
}

void JTETokenList::MakeSqrt(JTETokenFactory* factory)
{
    if (factory)
        makeConstruct(*this, Construct::Sqrt, TK_SQRT, factory, 0);
}

void JTETokenList::MakeRoot(JTETokenFactory* factory)
{
    if (factory)
        makeConstruct(*this, Construct::Root, TK_ROOT, factory, 0);
}

void JTETokenList::MakeCodedraw(JTETokenFactory* factory)
{
    if (factory)
        makeCodedraw(*this, factory, 0);
}

void JTETokenList::MakePrefix(JTETokenFactory* factory, JTETokenTypes type)
{
    if (factory)
        makeConstruct(*this, Construct::Prefix, type, factory, 0);
}

void JTETokenList::MakeMidfix(JTETokenFactory* factory, JTETokenTypes type)
{
    if (factory)
        makeConstruct(*this, Construct::Midfix, type, factory, 0);
}
