// Negative numbers, implied powers and the logical (blank) brackets that
// mark the operands of functions, roots and two-operand words.

#include "model/jteparsehelpers.h"
#include "model/jtequation6.h"
#include "model/jterowtree.h"

#include <algorithm>

using namespace JTEParse;

namespace {

// The minus at pos becomes the sign of the number after it; the caller
// takes the minus out of the row.
void signNumber(JTETokenList& row, int pos)
{
    JTEToken* number = row.tokens.at(pos + 1);
    number->Retype(TK_NUMBER, QLatin1Char('-') + number->text);
}

// The kind of the nearest token before pos that is not a space; the kind of
// the first token when only spaces precede pos.
JTETokenTypes kindBefore(const JTETokenList& row, int pos)
{
    for (int i = pos - 1; i >= 0; --i)
        if (!isSpaceToken(row.TokenAt(i)))
            return row.TokenAt(i);
    return row.TokenAt(0);
}

bool signMayFollow(JTETokenTypes type)
{
    switch (type) {
    case TK_SEPARATOR:
    case TK_ADD:
    case TK_SUBTRACT:
    case TK_DIVIDE:
    case TK_MULTIPLY:
    case TK_RAW:
    case TK_OPEN:
    case TK_EQUAL:
        return true;
    case TK_ERROR:
    case TK_NUMBER:
    case TK_POWER:
    case TK_FUNCTION:
    case TK_ARCSINCOSTAN:
    case TK_SQRT:
    case TK_ROOT:
    case TK_ROOTBASE:
    case TK_CODEDRAW2:
    case TK_UNIT:
    case TK_SYMBOL:
    case TK_SPACEDSYMBOL:
    case TK_GREEK:
    case TK_MODIFIER:
    case TK_QUOTED:
    case TK_SPACE:
    case TK_NOSPACE:
    case TK_CLOSE:
    case TK_OPENLOGICAL:
    case TK_CLOSELOGICAL:
    case TK_VARIABLE:
    case TK_SUBSCRIPT:
    case TK_ABVECTOR:
    case TK_LCVECTOR:
    case TK_BRACKETS:
    case TK_FRACTION:
    case TK_COLUMN:
    case TK_PARAMETER:
    case TK_IVRIGHT:
    case TK_IVLEFT:
    case TK_IVBOTH:
    case TK_GREATER:
    case TK_LESS:
    case TK_DEGREE:
    case TK_TAB:
    case TK_MATRIX:
    case TK_ABS:
    case TK_ARC:
    case TK_LONGDIV:
    case TK_PERMUTATION:
    case TK_COMBINATION:
    case TK_WHOLENUMBER:
    case TK_WDSYMBOL:
    case TK_DELTA:
    case TK_SMALLFRACTION:
    case TK_UNBOLDSYMBOL:
    case TK_EQUATIONMARKER:
    case TK_DOUBLESTRUCK:
    case TK_MTEXTRASYMBOL:
    case TK_CELLSEPARATOR:
    case TK_LITERAL:
    case TK_EQUATIONNUMBER:
        break;
    }
    return false;
}

void findNegativeNumbers(JTETokenList& row, int depth)
{
    if (row.Count() >= 2) {
        const JTEToken* first = row.tokens.at(0);
        const bool minus = first->type == TK_SUBTRACT
                           || (first->type == TK_RAW && first->text == QLatin1String("-"));
        if (minus && row.TokenAt(1) == TK_NUMBER) {
            signNumber(row, 0);
            row.RemoveAt(0);
        }
    }
    // Right to left; a minus that becomes a sign leaves the row at the end,
    // all in one pass. Until then it stands before its number, where the
    // signs further left find what they would find without it: a number
    // that is no longer unsigned or a minus that is no number.
    QVector<bool> signs;
    for (int i = row.Count() - 2; i >= 1; --i) {
        if (row.TokenAt(i) == TK_SUBTRACT && row.TokenAt(i + 1) == TK_NUMBER
            && !row.InfoAt(i + 1).startsWith(QLatin1Char('-')) && signMayFollow(kindBefore(row, i))) {
            signNumber(row, i);
            if (signs.isEmpty())
                signs.resize(row.Count());
            signs[i] = true;
        }
    }
    if (!signs.isEmpty()) {
        int kept = 0;
        for (int i = 0; i < row.Count(); ++i)
            if (!signs.at(i))
                row.tokens[kept++] = row.tokens.at(i);
        row.tokens.erase(row.tokens.begin() + kept, row.tokens.end());
    }
    if (canDescend(depth))
        for (JTEToken* token : row.tokens)
            forEachChildList(token, [&](JTETokenList& list) { findNegativeNumbers(list, depth + 1); });
}

// Brackets the function at i with its argument; returns whether it did.
template <typename Row>
bool bracketFunction(Row& row, int i, JTETokenFactory* factory)
{
    const auto insert = [&](int pos, JTETokenTypes type) { row.InsertAt(pos, newToken(factory, type)); };
    const FunctionArgument argument = functionArgument(row, i);
    switch (argument.form) {
    case FunctionArgument::None:
        return false;
    case FunctionArgument::Plain:
        // (fn (arg)); the run may be empty: "sin +x".
        insert(argument.end, TK_CLOSE);
        insert(argument.end, TK_CLOSE);
        insert(argument.start, TK_OPEN);
        break;
    case FunctionArgument::Bracketed:
        // The user's brackets hold the argument; an unclosed one leaves the
        // outer bracket unclosed as well.
        if (argument.closed)
            insert(argument.end, TK_CLOSE);
        break;
    case FunctionArgument::Powered:
        // "sin^2(x)" or "sin^2 x".
        if (argument.bracketed) {
            insert(argument.end, TK_CLOSE);
        } else {
            insert(argument.end, TK_CLOSE);
            insert(argument.end, TK_CLOSE);
            insert(argument.start, TK_OPEN);
        }
        break;
    }
    insert(i, TK_OPEN);
    return true;
}

bool isMidfixOperator(JTETokenTypes type)
{
    return type == TK_ROOT || type == TK_LONGDIV || type == TK_COMBINATION || type == TK_PERMUTATION;
}

// Inserts a blank bracket of the given kind before position pos.
template <typename Row>
void insertBracket(Row& row, int pos, JTETokenTypes type, JTETokenFactory* factory)
{
    row.InsertAt(pos, newToken(factory, type));
}

// Brackets the left operand of the operator at o; returns the start of the
// whole construct and moves o to the operator's new position.
template <typename Row>
int bracketMidfixLeft(Row& row, int& o, JTETokenFactory* factory)
{
    if (o == 0) {
        insertBracket(row, 0, TK_CLOSE, factory);
        insertBracket(row, 0, TK_OPEN, factory);
        o += 2;
        return 0;
    }
    const JTETokenTypes before = row.TokenAt(o - 1);
    if (isOperandToken(before)) {
        // Only the one token before the operator: "23root8" takes "23".
        insertBracket(row, o, TK_CLOSE, factory);
        insertBracket(row, o - 1, TK_OPEN, factory);
        o += 2;
        return o - 3;
    }
    if (before == TK_DIVIDE) {
        insertBracket(row, o, TK_CLOSE, factory);
        insertBracket(row, o, TK_OPEN, factory);
        o += 2;
        return o - 2;
    }
    if (before == TK_CLOSE)
        return qMax(row.FindOpeningBracket(o - 1), 0);
    return o;
}

// Brackets the operator at o with its operands; returns the operator's
// final position.
template <typename Row>
int bracketMidfix(Row& row, int o, JTETokenFactory* factory)
{
    const int s = bracketMidfixLeft(row, o, factory);
    const int r = o + 1;
    const JTETokenTypes right = row.TokenAt(r);
    if (right == TK_POWER)
        return o;
    if (right == TK_OPEN) {
        const int close = row.FindClosingBracket(r);
        if (close >= 0)
            insertBracket(row, close + 1, TK_CLOSE, factory);
    } else {
        const int end = midfixOperandEnd(row, o);
        insertBracket(row, end, TK_CLOSE, factory);
        insertBracket(row, end, TK_CLOSE, factory);
        insertBracket(row, r, TK_OPEN, factory);
    }
    insertBracket(row, s, TK_OPEN, factory);
    return o + 1;
}

// Runs a bracketing pass over row, unless the row holds no token that the
// pass brackets. A long row takes the insertions in a working copy, written
// back once; a short row is bracketed in place. Each such token inserts at
// most insertionsEach blank brackets.
template <typename Pass>
void bracketRow(JTETokenList& row, bool (*bracketed)(JTETokenTypes), int insertionsEach, Pass pass)
{
    const int count = int(std::count_if(row.tokens.cbegin(), row.tokens.cend(), [bracketed](const JTEToken* token) {
        return token && bracketed(token->type);
    }));
    // The pass brackets only around such tokens: a row without one stays.
    if (count == 0)
        return;
    if (row.Count() < JTERowTree::LongRow) {
        pass(row);
        return;
    }
    // The row's own list is let go while the copy holds its tokens.
    JTERowTree copy(row.tokens, insertionsEach * count);
    row.tokens = QList<JTEToken*>();
    pass(copy);
    row.tokens = copy.tokens();
}

// A variable with a subscript and nothing but further scripts after it.
bool isIndexedVariable(const JTETokenList& row)
{
    if (row.TokenAt(0) != TK_VARIABLE || row.TokenAt(1) != TK_SUBSCRIPT)
        return false;
    for (int i = 2; i < row.Count(); ++i)
        if (row.TokenAt(i) != TK_POWER && row.TokenAt(i) != TK_SUBSCRIPT)
            return false;
    return true;
}

void findLogicalBracketsAroundIndexedVariables(JTETokenList& row, int depth)
{
    for (int i = row.Count() - 1; i >= 0; --i) {
        JTEToken* token = row.tokens.at(i);
        if (token->type == TK_BRACKETS && !isBarText(token->text) && isIndexedVariable(token->contents())) {
            token->text.clear();
            token->dirty = true;
        }
        if (canDescend(depth) && !token->list1.IsEmpty())
            findLogicalBracketsAroundIndexedVariables(token->list1, depth + 1);
    }
}

} // namespace

void JTETokenList::FindNegativeNumbers()
{
    findNegativeNumbers(*this, 0);
}

void JTETokenList::FindLogicalBracketsAroundIndexedVariables()
{
    findLogicalBracketsAroundIndexedVariables(*this, 0);
}

namespace {

// Whether a number written right after the token is its power ("x2"), or
// for a function word its power or subscript ("sin2", "log2").
bool takesImpliedPower(const JTEToken* prev)
{
    return prev
           && (prev->type == TK_VARIABLE || prev->type == TK_CLOSE || prev->type == TK_GREEK || prev->type == TK_UNIT
               || prev->type == TK_FUNCTION);
}

} // namespace

void JTEquation6::AddImpliedPowers()
{
    // Only a number after such a token starts a power, and the brackets a
    // power adds come after its number: a row without one stays as it is.
    const QList<JTEToken*>& tokens = root.tokens;
    bool any = false;
    for (int i = 1; i < tokens.size() && !any; ++i)
        any = tokens.at(i)->type == TK_NUMBER && takesImpliedPower(tokens.at(i - 1));
    if (!any)
        return;
    // The row is rebuilt in one sweep; each number is judged by the token
    // written before it, which may be the closing bracket of an implied
    // power just written.
    QList<JTEToken*> result;
    result.reserve(root.Count());
    for (JTEToken* token : qAsConst(root.tokens)) {
        const JTEToken* prev = result.isEmpty() ? nullptr : result.last();
        if (token->type != TK_NUMBER || !takesImpliedPower(prev)) {
            result.append(token);
            continue;
        }
        // "x2" is x squared; "log2" is log with the subscript 2.
        const bool logarithm = prev->type == TK_FUNCTION && prev->text == QLatin1String("log");
        JTEToken* script = newToken(&factory, logarithm ? TK_SUBSCRIPT : TK_POWER);
        if (!logarithm)
            script->text = QStringLiteral("^");
        result << script << newToken(&factory, TK_OPEN) << token << newToken(&factory, TK_CLOSE);
    }
    root.tokens = result;
}

void JTEquation6::AddFunctionAndSqrtLogicalBrackets()
{
    // The words are bracketed left to right, each seeing the brackets of the
    // words before it. Each word inserts at most four blank brackets.
    bracketRow(root, isFunctionLike, 4, [this](auto& row) {
        for (int i = 0; i < row.Count();)
            i += bracketFunction(row, i, &factory) ? 2 : 1;
    });
}

void JTEquation6::AddMidfixLogicalBrackets()
{
    // The operators are bracketed right to left, so that an operator whose
    // right operand is the next one's left operand takes that operator's
    // whole construct. Each operator inserts at most six blank brackets.
    bracketRow(root, isMidfixOperator, 6, [this](auto& row) {
        for (int o = row.Count() - 1; o >= 0; --o)
            if (isMidfixOperator(row.TokenAt(o)))
                o = bracketMidfix(row, o, &factory);
    });
}

void JTEquation6::FindLogicalBracketsAroundIndexedVariables()
{
    root.FindLogicalBracketsAroundIndexedVariables();
}
