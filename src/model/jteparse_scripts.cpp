// Powers, subscripts, indicated vectors, roots, operators with limits and
// the prefix and midfix words: each keyword and the bracket group that
// belongs to it become one token holding its operands in its child lists.

#include "model/jteparsehelpers.h"
#include "model/jterowsweep.h"

#include <algorithm>

using namespace JTEParse;

namespace {

// The space after the comma between two approaches of a limit.
const QChar ThinSpace(0x2009);

// The brackets of an operand group (an opening bracket, then its tokens up
// to its closing bracket, or to the end of its row when it is left open) are
// blanked unless they show bars, which then stay around the operand.
void blankGroupingBrackets(JTETokenList& group)
{
    const int end = group.Count() - 1;
    const int close = group.TokenAt(end) == TK_CLOSE && end > 0 ? end : -1;
    if (groupShowsBars(group, 0, close))
        return;
    blankBracket(group.tokens.at(0));
    if (close >= 0)
        blankBracket(group.tokens.at(close));
}

bool holds(const JTETokenList& row, JTETokenTypes type)
{
    return std::any_of(row.tokens.cbegin(), row.tokens.cend(),
                       [type](const JTEToken* token) { return token->type == type; });
}

// The passes below sweep each row from its end: a token built from a marker
// takes its argument group from the front of what is already swept, which
// stood later in the row and is done. Rows without the marker are only
// descended.

// A new token of the marker's kind that holds the script written after the
// marker; a marker that ends its row gets an empty script.
JTEToken* buildScript(JTETokenTypes marker, JTERowSweep& swept, JTETokenFactory* factory)
{
    JTEToken* script = newToken(factory, marker);
    swept.takeGroup(script->list1);
    return script;
}

void makeSubscripts(JTETokenList& row, JTETokenFactory* factory, int depth)
{
    const auto descend = [&](JTETokenList& list) { makeSubscripts(list, factory, depth + 1); };
    if (!holds(row, TK_SUBSCRIPT)) {
        forEachChildListOfRow(row, depth, descend);
        return;
    }
    JTERowSweep swept(row.Count());
    for (int k = row.Count() - 1; k >= 0; --k) {
        JTEToken* token = row.tokens.at(k);
        if (canDescend(depth))
            forEachChildList(token, descend);
        if (token->type == TK_SUBSCRIPT)
            token = buildScript(TK_SUBSCRIPT, swept, factory);
        swept.push(token);
    }
    row.tokens = swept.row();
}

bool isIndicatedVector(JTETokenTypes type)
{
    return type == TK_IVRIGHT || type == TK_IVLEFT || type == TK_IVBOTH;
}

void attachVectorArgument(JTEToken* vector, JTERowSweep& swept)
{
    const JTETokenTypes next = swept.front();
    if (next == TK_NUMBER || next == TK_GREEK || next == TK_VARIABLE) {
        vector->argument().RemoveAll();
        vector->argument().Add(swept.takeFront());
    } else if (next == TK_OPEN) {
        vector->argument().RemoveAll();
        swept.takeGroup(vector->argument());
        blankGroupingBrackets(vector->argument());
    }
}

void makeVectors(JTETokenList& row, int depth)
{
    if (row.Count() < 2)
        return;
    const auto descend = [&](JTETokenList& list) { makeVectors(list, depth + 1); };
    if (std::none_of(row.tokens.cbegin(), row.tokens.cend(),
                     [](const JTEToken* token) { return isIndicatedVector(token->type); })) {
        forEachChildListOfRow(row, depth, descend);
        return;
    }
    // The child lists are visited before a vector takes its argument: the
    // argument stood later in the row and is done, and visiting it again
    // would let a vector in it take a second argument and drop its first.
    JTERowSweep swept(row.Count());
    for (int k = row.Count() - 1; k >= 0; --k) {
        JTEToken* token = row.tokens.at(k);
        if (canDescend(depth))
            forEachChildList(token, descend);
        if (isIndicatedVector(token->type))
            attachVectorArgument(token, swept);
        swept.push(token);
    }
    row.tokens = swept.row();
}

// A new token of the given kind that holds the argument group after its
// keyword, its brackets blanked, in child list 1.
JTEToken* buildPrefix(JTETokenTypes type, const QString& text, JTERowSweep& swept, JTETokenFactory* factory)
{
    JTEToken* built = newToken(factory, type, text);
    const bool bracketed = swept.front() == TK_OPEN;
    swept.takeGroup(built->list1);
    if (bracketed)
        blankGroupingBrackets(built->list1);
    return built;
}

// The bracket group of the row that ends just before position k, its
// brackets blanked, goes into child list 2 of built, which then stands
// where the group began. Returns that position, or k when there is no
// group.
int takeLeftGroup(const JTETokenList& row, int k, JTEToken* built)
{
    built->list2.RemoveAll();
    const int start = leftGroupStart(row, k - 1);
    if (start < 0 || k == 0)
        return k;
    for (int i = start; i < k; ++i)
        built->list2.Add(row.tokens.at(i));
    blankGroupingBrackets(built->list2);
    return start;
}

enum class Construct { Sqrt, Root, Prefix, Midfix };

// MakeSqrt, MakeRoot, MakePrefix and MakeMidfix: from the end of the row,
// inner constructs first.
void makeConstruct(JTETokenList& row, Construct construct, JTETokenTypes type, JTETokenFactory* factory,
                   int depth)
{
    const auto descend = [&](JTETokenList& list) { makeConstruct(list, construct, type, factory, depth + 1); };
    if (!holds(row, type)) {
        forEachChildListOfRow(row, depth, descend);
        return;
    }
    // The row left of k is still as it was: a left operand is found there.
    JTERowSweep swept(row.Count());
    for (int k = row.Count() - 1; k >= 0; --k) {
        JTEToken* token = row.tokens.at(k);
        if (canDescend(depth))
            forEachChildList(token, descend);
        if (token->type != type) {
            swept.push(token);
            continue;
        }
        const QString text = construct == Construct::Prefix ? QString() : token->text;
        JTEToken* built = buildPrefix(type, text, swept, factory);
        swept.push(built);
        if (construct == Construct::Sqrt || construct == Construct::Prefix)
            continue;
        // The left operand (a root's index) was not visited yet: build the
        // constructs inside it too.
        k = takeLeftGroup(row, k, built);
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
    row.tokens = swept.row();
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

// Moves the tokens at the front of what the sweep passed into list, as long
// as `belongs` accepts each; one space at the front stays where it is and
// the tokens after it are taken.
template <typename Belongs>
void takeRunAfterSpace(JTERowSweep& swept, JTETokenList& list, Belongs belongs)
{
    JTEToken* space = swept.front() == TK_SPACE ? swept.takeFront() : nullptr;
    while (!swept.isEmpty() && belongs(swept.front()))
        list.Add(swept.takeFront());
    if (space)
        swept.push(space);
}

// The body of an integral, sum or product: from the front of what the sweep
// passed (past one space) up to a space or closing bracket outside the
// body's own brackets, so that blanks typed inside them stay in the body.
void takeBody(JTEToken* op, JTERowSweep& swept)
{
    int depth = 0;
    takeRunAfterSpace(swept, op->body(), [&depth](JTETokenTypes type) {
        if (depth <= 0 && (type == TK_SPACE || type == TK_CLOSE))
            return false;
        if (type == TK_OPEN)
            ++depth;
        else if (type == TK_CLOSE)
            --depth;
        return true;
    });
}

// With column vectors on, the operands of a separator stand in blank
// pairs; a pair around the separator at `at`, split between two limits or
// approaches, would leave each of them unbalanced, so it leaves the group.
// Returns where the separator then stands; lastInGroup follows the group's
// end.
int unwrapSeparator(JTETokenList& group, int at, int& lastInGroup)
{
    for (int pairOpen = enclosingOpen(group, at); pairOpen >= 1; pairOpen = enclosingOpen(group, at)) {
        const int pairClose = group.FindClosingBracket(pairOpen);
        if (pairClose < 0 || !group.GetAt(pairOpen)->text.isEmpty() || !group.GetAt(pairClose)->text.isEmpty())
            break;
        group.RemoveAt(pairClose);
        group.RemoveAt(pairOpen);
        lastInGroup -= 2;
        --at;
    }
    return at;
}

// Whether every bracket around position p of the group, inside the
// group's own brackets, is a blank pair: the separator there parts the
// group's arguments.
bool partsArguments(const JTETokenList& group, int p)
{
    for (int open = enclosingOpen(group, p); open >= 1; open = enclosingOpen(group, open))
        if (!group.GetAt(open)->text.isEmpty())
            return false;
    return true;
}

// A one-sided approach: "x->0+" raises the sign, as typed.
void raiseOneSidedSign(JTETokenList& row, int at, JTETokenFactory* factory)
{
    JTEToken* sign = row.GetAt(at);
    if (!sign || (sign->type != TK_ADD && sign->type != TK_SUBTRACT))
        return;
    JTEToken* side = newToken(factory, TK_POWER);
    row.SetAt(at, side);
    side->exponent().Add(sign);
}

// A limit has no upper part: every approach in its brackets stands under
// it, parted from the next by the comma as typed and a thin space. The
// comma is drawn as it stands, never the separator of a column.
void takeApproaches(JTEToken* op, JTETokenList& group, int lastInGroup, JTETokenFactory* factory)
{
    const auto isBlankPair = [](const JTETokenList& row, int open, int close) {
        return row.TokenAt(open) == TK_OPEN && row.GetAt(open)->text.isEmpty() && row.TokenAt(close) == TK_CLOSE
               && row.GetAt(close)->text.isEmpty();
    };
    for (int p = lastInGroup; p >= 1; --p) {
        if (group.TokenAt(p) != TK_SEPARATOR || !partsArguments(group, p))
            continue;
        p = unwrapSeparator(group, p, lastInGroup);
        // The blank pairs of the comma's own operands go too: the comma
        // parts approaches, not the cells of a column.
        const int leftOpen = group.TokenAt(p - 1) == TK_CLOSE ? leftGroupStart(group, p - 1) : -1;
        if (leftOpen >= 1 && isBlankPair(group, leftOpen, p - 1)) {
            group.RemoveAt(p - 1);
            group.RemoveAt(leftOpen);
            p -= 2;
            lastInGroup -= 2;
        }
        const int rightClose = group.TokenAt(p + 1) == TK_OPEN ? group.FindClosingBracket(p + 1) : -1;
        if (rightClose > p + 1 && rightClose <= lastInGroup && isBlankPair(group, p + 1, rightClose)) {
            group.RemoveAt(rightClose);
            group.RemoveAt(p + 1);
            lastInGroup -= 2;
        }
        raiseOneSidedSign(group, p - 1, factory);
        JTEToken* comma = group.GetAt(p);
        comma->Retype(TK_RAW, comma->text);
        group.InsertAt(p + 1, newToken(factory, TK_RAW, QString(ThinSpace)));
        ++lastInGroup;
    }
    raiseOneSidedSign(group, lastInGroup, factory);
    moveRange(group, 1, lastInGroup, op->lowerLimit());
}

// The limits in the user's brackets at the front of what the sweep passed,
// after the operator op: lower limit (or contents) in child list 1, upper
// limit after the last separator in child list 2, and for integrals, sums
// and products the body after the limits in child list 3; every approach
// of a limit in child list 1.
void takeLimits(JTEToken* op, JTERowSweep& swept, JTETokenFactory* factory)
{
    op->lowerLimit().RemoveAll();
    op->upperLimit().RemoveAll();
    op->body().RemoveAll();
    // The bracket group leaves the row; its tokens before the last
    // separator are the lower limit, those after it the upper limit.
    const bool closed = swept.frontGroupClosed();
    JTETokenList group;
    swept.takeGroup(group);
    if (closed && takesBody(op->text))
        takeBody(op, swept);
    int lastInGroup = closed ? group.Count() - 2 : group.Count() - 1;
    if (op->text == QLatin1String("lim")) {
        takeApproaches(op, group, lastInGroup, factory);
        return;
    }
    int separator = -1;
    for (int p = 0; p <= lastInGroup; ++p)
        if (group.TokenAt(p) == TK_SEPARATOR)
            separator = p;
    const int split = separator >= 0 ? unwrapSeparator(group, separator, lastInGroup) : lastInGroup + 1;
    moveRange(group, split + 1, lastInGroup, op->upperLimit());
    moveRange(group, 1, split - 1, op->lowerLimit());
}

void makeCodedraw(JTETokenList& row, JTETokenFactory* factory, int depth)
{
    forEachChildListOfRow(row, depth, [&](JTETokenList& list) { makeCodedraw(list, factory, depth + 1); });
    if (!holds(row, TK_CODEDRAW2))
        return;
    // The constructs in the limits and bodies are built by the time an
    // operator takes them: they stood later in the row.
    JTERowSweep swept(row.Count());
    for (int k = row.Count() - 1; k >= 0; --k) {
        JTEToken* op = row.tokens.at(k);
        if (op->type == TK_CODEDRAW2) {
            const bool limits = swept.front() == TK_OPEN && !swept.frontToken()->text.isEmpty();
            if (limits)
                takeLimits(op, swept, factory);
            if ((op->text == QLatin1String("box") || op->text == QLatin1String("so")) && op->lowerLimit().IsEmpty())
                op->lowerLimit().InsertAt(0, newToken(factory, TK_SPACE, QStringLiteral(" ")));
            if (!limits && takesBody(op->text))
                takeBody(op, swept);
        }
        swept.push(op);
    }
    row.tokens = swept.row();
}

} // namespace

void JTETokenList::DropArgumentBlanks()
{
    // One sweep over the flat row: each open bracket remembers whether it
    // opens the argument group of an operator word.
    QVector<bool> argumentGroups;
    QList<JTEToken*> kept;
    kept.reserve(Count());
    const JTEToken* previous = nullptr;
    bool afterArgumentComma = false;
    for (JTEToken* token : qAsConst(tokens)) {
        if (!token) {
            kept.append(token);
            continue;
        }
        if (afterArgumentComma && token->type == TK_SPACE)
            continue;
        afterArgumentComma = false;
        if (token->type == TK_OPEN) {
            argumentGroups.append(previous && previous->type == TK_CODEDRAW2 && !token->text.isEmpty()
                                  && takesArguments(previous->text));
        } else if (token->type == TK_CLOSE && !argumentGroups.isEmpty()) {
            argumentGroups.removeLast();
        } else if (token->type == TK_SEPARATOR) {
            afterArgumentComma = !argumentGroups.isEmpty() && argumentGroups.last();
        }
        kept.append(token);
        previous = token;
    }
    tokens = kept;
}

void JTETokenList::MakePowers(JTETokenFactory* factory)
{
    if (!factory || !holds(*this, TK_POWER))
        return;
    JTERowSweep swept(Count());
    for (int k = Count() - 1; k >= 0; --k) {
        JTEToken* token = tokens.at(k);
        swept.push(token->type == TK_POWER ? buildScript(TK_POWER, swept, factory) : token);
    }
    tokens = swept.row();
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
