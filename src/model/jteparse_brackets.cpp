// Fractions, columns, bracket groups, barred groups and matrices.

#include "model/jteparsehelpers.h"
#include "model/jtequation6.h"
#include "model/jtetreecheck.h"

using namespace JTEParse;

namespace {

// Where the operator at k finds its operands: the left operand group l..k-1,
// the right operand group k+1..h, and whether the outer blank pair that
// FindFC puts around them stands at l-1 and h+1.
struct OperandSpan {
    int left;
    int right;
    bool outerPair;
};

// The operands of the operator at k. Rows outside the shape that FindFC
// prepares (an unmatched bracket, a row edge) still give ranges within the
// row: a missing operand is empty, an operand that is no bracket group is
// its one token, and an outer bracket is taken only when both are there.
OperandSpan operandSpan(const JTETokenList& row, int k)
{
    OperandSpan span{k, k, false};
    if (k + 1 < row.Count())
        span.right = argumentGroupEnd(row, k + 1);
    if (k > 0) {
        const int start = leftGroupStart(row, k - 1);
        span.left = start >= 0 ? start : k - 1;
    }
    span.outerPair = row.TokenAt(span.left - 1) == TK_OPEN && row.TokenAt(span.right + 1) == TK_CLOSE;
    return span;
}

void makeFC(JTETokenList& row, JTETokenTypes type, JTETokenFactory* factory, int depth)
{
    const bool fraction = type == TK_DIVIDE;
    const auto descend = [&](JTETokenList& list) { makeFC(list, type, factory, depth + 1); };
    for (int k = row.Count() - 1; k >= 0; --k) {
        if (row.TokenAt(k) != type) {
            if (canDescend(depth))
                forEachChildList(row.tokens.at(k), descend);
            continue;
        }
        const OperandSpan span = operandSpan(row, k);
        JTEToken* built = fraction ? newToken(factory, TK_FRACTION, QStringLiteral("/"))
                                   : newToken(factory, TK_COLUMN);
        // Right operand first, so the left one keeps its positions.
        moveRange(row, k + 1, span.right, built->list2);
        moveRange(row, span.left, k - 1, built->list1);
        // The right operand stood later in the row and is done; the left
        // one is not visited yet.
        if (canDescend(depth))
            descend(built->list1);
        // The operator (now at span.left) and the outer pair give way to the
        // new token.
        const int first = span.outerPair ? span.left - 1 : span.left;
        replaceRange(row, first, span.outerPair ? span.left + 1 : span.left, built);
        k = first;
        if (fraction) {
            row.InsertCopyAt(first + 1, TK_CLOSE, factory);
            row.InsertCopyAt(first, TK_OPEN, factory);
        }
    }
}

// The bracket group of the opening bracket `opening` that holds `contents`
// and is closed by `closing` (none when it is left open). A group with
// nothing inside holds one space.
JTEToken* bracketGroup(const JTEToken* opening, const JTEToken* closing, const QList<JTEToken*>& contents,
                       JTETokenFactory* factory)
{
    QString text = opening->text + QLatin1Char(',');
    if (closing)
        text += closing->text;
    JTEToken* group = newToken(factory, TK_BRACKETS, text);
    if (contents.isEmpty())
        group->list1.Add(newToken(factory, TK_SPACE, QStringLiteral(" ")));
    else
        group->list1.tokens = contents;
    return group;
}

void makeBrackets(JTETokenList& row, JTETokenFactory* factory, int depth)
{
    if (canDescend(depth))
        for (JTEToken* token : row.tokens)
            forEachChildList(token, [&](JTETokenList& list) { makeBrackets(list, factory, depth + 1); });
    // One sweep with a stack of the opening brackets still open, each with
    // the tokens written after it: a closing bracket closes the latest
    // one, so innermost pairs come first; a closing bracket with none open
    // stays as it is.
    struct Open {
        const JTEToken* bracket;
        QList<JTEToken*> contents;
    };
    QList<JTEToken*> result;
    QVector<Open> opens;
    const auto written = [&]() -> QList<JTEToken*>& { return opens.isEmpty() ? result : opens.last().contents; };
    for (JTEToken* token : qAsConst(row.tokens)) {
        if (token->type == TK_OPEN) {
            opens.append(Open{token, {}});
        } else if (token->type == TK_CLOSE && !opens.isEmpty()) {
            const Open open = opens.takeLast();
            written().append(bracketGroup(open.bracket, token, open.contents, factory));
        } else {
            written().append(token);
        }
    }
    // Opening brackets without a partner run to the end of the row, the
    // latest one first.
    while (!opens.isEmpty()) {
        const Open open = opens.takeLast();
        written().append(bracketGroup(open.bracket, nullptr, open.contents, factory));
    }
    row.tokens = result;
}

void makeMatricies(JTETokenList& row, int minExtra, JTETokenFactory* factory, int depth);

void makeMatriciesInCells(JTEToken* token, int minExtra, JTETokenFactory* factory, int depth)
{
    if (!canDescend(depth))
        return;
    for (JTETokenList* list : {&token->list1, &token->list2})
        if (!list->IsEmpty())
            makeMatricies(*list, minExtra, factory, depth + 1);
}

// The matrix made from the run of columns and spaces from..to: the cells
// column by column, every column filled to the deepest one with empty
// groups, and the spaces that separate the columns.
JTEToken* buildMatrix(const JTETokenList& row, int from, int to, JTETokenFactory* factory)
{
    int rows = 0;
    for (int i = from; i <= to; ++i)
        rows = qMax(rows, row.tokens.at(i)->ColumnDepth());
    JTEToken* matrix = newToken(factory, TK_MATRIX);
    for (int i = from; i <= to; ++i) {
        JTEToken* token = row.tokens.at(i);
        if (token->type != TK_COLUMN) {
            matrix->list1.Add(token);
            continue;
        }
        const int cells = token->ColumnDepth();
        for (int r = 0; r < rows; ++r) {
            JTEToken* cell = r < cells ? token->GetColumnRow(r) : nullptr;
            matrix->list1.Add(cell ? cell : newToken(factory, TK_BRACKETS));
        }
    }
    return matrix;
}

void makeMatricies(JTETokenList& row, int minExtra, JTETokenFactory* factory, int depth)
{
    for (int i = 0; i < row.Count(); ++i) {
        JTEToken* token = row.tokens.at(i);
        makeMatriciesInCells(token, minExtra, factory, depth);
        if (token->type != TK_COLUMN)
            continue;
        int last = i;
        while (last + 1 < row.Count()) {
            JTEToken* next = row.tokens.at(last + 1);
            if (next->type != TK_COLUMN && !isSpaceToken(next->type))
                break;
            // The later columns of the run are not visited by this loop.
            makeMatriciesInCells(next, minExtra, factory, depth);
            ++last;
        }
        if (last - i + 1 <= minExtra)
            continue;
        replaceRange(row, i, last, buildMatrix(row, i, last, factory));
    }
}

} // namespace

void JTETokenList::MakeFC(JTETokenTypes type, JTETokenFactory* factory)
{
    if (!factory)
        return;
    makeFC(*this, type, factory, 0);
    Q_ASSERT_X(jteTreeHoldsEachTokenOnce(*this), "MakeFC", "a token stands in two rows");
}

void JTETokenList::MakeBrackets(JTETokenFactory* factory)
{
    if (factory)
        makeBrackets(*this, factory, 0);
}

void JTEquation6::AddBracketsPowerLogicalBrackets()
{
    // The row is rebuilt in one sweep: a bracket group and the power after
    // it go into a blank pair.
    QList<JTEToken*> result;
    result.reserve(root.Count());
    for (int u = 0; u < root.Count(); ++u) {
        JTEToken* token = root.tokens.at(u);
        if (token->type == TK_BRACKETS && root.TokenAt(u + 1) == TK_POWER) {
            result << newToken(&factory, TK_OPEN) << token << root.tokens.at(u + 1) << newToken(&factory, TK_CLOSE);
            ++u;
        } else {
            result.append(token);
        }
    }
    root.tokens = result;
}

void JTETokenList::ApplyBracketModifiers(JTETokenFactory*)
{
    for (int m = Count() - 1; m >= 1; --m) {
        JTEToken* mark = tokens.at(m);
        JTEToken* group = tokens.at(m - 1);
        // A bar that already holds its own base (the "b" of "(a)b_", the
        // last digit of "1/2_") stays over that base, so no token is lost.
        if (mark->type == TK_MODIFIER && mark->text == QLatin1String("_") && mark->list1.IsEmpty()
            && group->type == TK_BRACKETS) {
            // "(a+b)_": a bar over the group instead of its brackets.
            group->text.clear();
            group->modifier = 4;
            group->dirty = true;
            RemoveAt(m);
            --m;
        }
    }
}

void JTETokenList::MakeMatricies(int minExtra, JTETokenFactory* factory)
{
    if (factory)
        makeMatricies(*this, qBound(0, minExtra, 1), factory, 0);
}

JTEToken* JTEToken::GetColumnRow(int row) const
{
    const JTEToken* column = this;
    while (column->type == TK_COLUMN && row >= 0) {
        if (row == 0)
            return column->list1.GetAt(0);
        JTEToken* rest = column->list2.GetAt(0);
        --row;
        if (!rest || rest->type != TK_COLUMN)
            return rest;
        column = rest;
    }
    return nullptr;
}
