// The passes of the parse driver that are operations of a row of tokens:
// grouping the operands of fraction and cell operators, turning bars into
// brackets and making a column after a bracket group the group's bounds.

#include "model/jtetoken.h"

#include "model/jtetokenfactory.h"

namespace {

void blank(JTEToken* bracket)
{
    bracket->text.clear();
    bracket->dirty = true;
}

bool isOperandKind(JTETokenTypes type)
{
    return type == TK_NUMBER || type == TK_POWER || type == TK_UNIT || type == TK_GREEK
        || type == TK_VARIABLE;
}

// Whether a token of the kind continues the operand of operator k on its
// left side (where a column cell may hold a minus sign anywhere).
bool isLeftOperand(JTETokenTypes type, JTETokenTypes k)
{
    if (k == TK_SEPARATOR && (type == TK_FRACTION || type == TK_SUBTRACT))
        return true;
    return isOperandKind(type);
}

// The same on the right side, where a minus sign may only lead the operand.
bool isRightOperand(JTETokenTypes type, JTETokenTypes k, bool first)
{
    if (first && type == TK_SUBTRACT)
        return true;
    if (k == TK_SEPARATOR && type == TK_FRACTION)
        return true;
    return isOperandKind(type);
}

} // namespace

// Puts the operator's right operand into blank brackets; the operator at p
// keeps its position.
static void groupRightOperand(JTETokenList& row, int p, JTETokenTypes k, JTETokenFactory* factory)
{
    const int r = p + 1;
    if (row.TokenAt(r) == TK_OPEN) {
        const int w = row.FindClosingBracket(r);
        if (w >= 0 && row.TokenAt(w + 1) == TK_POWER) {
            // The group is raised to a power: it keeps its visible brackets,
            // and the operand takes in the power sign and its exponent group.
            int end = w + 1;
            if (row.TokenAt(end + 1) == TK_OPEN)
                end = row.FindClosingBracket(end + 1);
            row.InsertCopyAt(r, TK_OPEN, factory);
            if (end < 0) {
                row.AddCopy(TK_CLOSE, factory);
                row.AddCopy(TK_CLOSE, factory);
            } else {
                row.InsertCopyAt(end + 2, TK_CLOSE, factory);
                row.InsertCopyAt(end + 2, TK_CLOSE, factory);
            }
            return;
        }
        blank(row.GetAt(r));
        if (w >= 0) {
            blank(row.GetAt(w));
            row.InsertCopyAt(w + 1, TK_CLOSE, factory);
        } else {
            row.AddCopy(TK_CLOSE, factory);
            row.AddCopy(TK_CLOSE, factory);
        }
        return;
    }
    int e = r;
    while (e < row.Count() && isRightOperand(row.TokenAt(e), k, e == r))
        ++e;
    row.InsertCopyAt(r, TK_OPEN, factory);
    row.InsertCopyAt(e + 1, TK_CLOSE, factory);
    row.InsertCopyAt(e + 1, TK_CLOSE, factory);
}

// Puts the left operand of the operator at p into blank brackets and
// returns the position at which the right-to-left scan goes on (-1 ends it).
static int groupLeftOperand(JTETokenList& row, int p, JTETokenTypes k, JTETokenFactory* factory)
{
    if (p == 0) {
        row.InsertCopyAt(0, TK_CLOSE, factory);
        row.InsertCopyAt(0, TK_OPEN, factory);
        row.InsertCopyAt(0, TK_OPEN, factory);
        return -1;
    }
    const int q = p - 1;
    if (row.TokenAt(q) == TK_CLOSE) {
        blank(row.GetAt(q));
        const int d = row.FindOpeningBracket(q);
        if (d < 0)
            return p - 2;
        blank(row.GetAt(d));
        row.InsertCopyAt(d, TK_OPEN, factory);
        return p - 1;
    }
    int s = q;
    while (s >= 0 && isLeftOperand(row.TokenAt(s), k))
        --s;
    row.InsertCopyAt(p, TK_CLOSE, factory);
    row.InsertCopyAt(s + 1, TK_OPEN, factory);
    row.InsertCopyAt(s + 1, TK_OPEN, factory);
    return p + 2;
}

void JTETokenList::FindFC(JTETokenTypes k, JTETokenFactory* factory)
{
    FindFC(k, factory, 0);
}

void JTETokenList::FindFC(JTETokenTypes k, JTETokenFactory* factory, int depth)
{
    if (!factory || depth > JTE_MAX_NESTING_DEPTH)
        return;
    int p = tokens.size() - 1;
    while (p >= 0) {
        JTEToken* token = tokens.at(p);
        if (!token || token->type != k) {
            if (token) {
                token->list1.FindFC(k, factory, depth + 1);
                token->list2.FindFC(k, factory, depth + 1);
                token->list3.FindFC(k, factory, depth + 1);
            }
            --p;
            continue;
        }
        groupRightOperand(*this, p, k, factory);
        p = groupLeftOperand(*this, p, k, factory);
    }
}

void JTETokenList::ChangeTK_ABS()
{
    int open = 0;
    bool lastWasClosing = true;
    JTETokenTypes previous = TK_RAW;
    for (JTEToken* token : tokens) {
        if (!token)
            continue;
        const JTETokenTypes original = token->type;
        if (original == TK_ABS) {
            bool opening;
            if (open == 0)
                opening = true;
            else if (previous != TK_ABS)
                opening = false;
            else
                opening = !lastWasClosing; // two bars in a row
            token->Retype(opening ? TK_OPEN : TK_CLOSE, QStringLiteral("|"));
            open += opening ? 1 : -1;
            lastWasClosing = !opening;
        }
        previous = original;
    }
}

// The token that stands for the first cell of a column after a bracket
// group, or none.
static JTEToken* firstCellToken(JTEToken* column)
{
    JTEToken* f = column->list1.GetAt(0);
    if (!f || (f->type != TK_BRACKETS && f->type != TK_FRACTION))
        return nullptr;
    JTEToken* r = f->list1.GetAt(0);
    if (r && r->type == TK_POWER && !r->list1.IsEmpty()) {
        r = r->list1.GetAt(0);
        if (r && r->type == TK_BRACKETS && !r->list1.IsEmpty())
            r = r->list1.GetAt(0);
        f->list1.SetAt(0, r);
    }
    return f;
}

void JTETokenList::CheckColumnAfterBrackets()
{
    CheckColumnAfterBrackets(0);
}

void JTETokenList::CheckColumnAfterBrackets(int depth)
{
    if (depth > JTE_MAX_NESTING_DEPTH)
        return;
    for (int i = 0; i < tokens.size(); ++i) {
        JTEToken* group = tokens.at(i);
        if (!group)
            continue;
        if (!group->list1.IsEmpty())
            group->list1.CheckColumnAfterBrackets(depth + 1);
        JTEToken* column = GetAt(i + 1);
        if (group->type != TK_BRACKETS || !column || column->type != TK_COLUMN
            || column->ColumnDepth() != 2)
            continue;
        JTEToken* firstCell = firstCellToken(column);
        JTEToken* secondCell = column->list2.GetAt(0);
        if (firstCell)
            firstCell->ChangeToken(TK_FRACTION, TK_SMALLFRACTION);
        secondCell->ChangeToken(TK_FRACTION, TK_SMALLFRACTION);
        group->list2.Add(secondCell);
        if (firstCell)
            group->list2.Add(firstCell);
        tokens.removeAt(i + 1);
    }
}
