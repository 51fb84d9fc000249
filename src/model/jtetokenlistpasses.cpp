// The passes of the parse driver that are operations of a row of tokens:
// grouping the operands of fraction and cell operators, turning bars into
// brackets and making a column after a bracket group the group's bounds.

#include "model/jtetoken.h"

#include "model/jteparsehelpers.h"
#include "model/jterowtree.h"
#include "model/jtetokenfactory.h"

#include <algorithm>

namespace {

using namespace JTEParse;

// The tokens an operand of "/", "&" or the list separator is made of, the
// over-marked letters and digits among them.
bool isOperandKind(JTETokenTypes type)
{
    return type == TK_NUMBER || type == TK_POWER || type == TK_UNIT || type == TK_GREEK
        || type == TK_VARIABLE || type == TK_MODIFIER;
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

bool isScriptMarker(JTETokenTypes type)
{
    return type == TK_POWER || type == TK_SUBSCRIPT;
}

template <typename Row>
bool isFactorial(const Row& row, int pos)
{
    return row.TokenAt(pos) == TK_RAW && row.InfoAt(pos) == QLatin1String("!");
}

// Whether the closing bracket at q ends the group of a power or subscript.
template <typename Row>
bool closesScript(const Row& row, int q)
{
    const int open = row.FindOpeningBracket(q);
    return open > 0 && isScriptMarker(row.TokenAt(open - 1));
}

// The position after what follows an operand at pos and belongs to it: a
// power or subscript with its group, a factorial sign, a root word with its
// radicand, and a number right after a bracket group, the power that
// AddImpliedPowers writes out later. pos itself when nothing does.
template <typename Row>
int postfixEnd(const Row& row, int pos, bool afterGroup)
{
    const JTETokenTypes type = row.TokenAt(pos);
    if (isScriptMarker(type)) {
        if (row.TokenAt(pos + 1) != TK_OPEN)
            return pos + 1;
        const int close = row.FindClosingBracket(pos + 1);
        return close >= 0 ? close + 1 : row.Count();
    }
    if (isFactorial(row, pos))
        return pos + 1;
    if (type == TK_ROOT)
        return midfixOperandEnd(row, pos);
    if (afterGroup && type == TK_NUMBER)
        return pos + 1;
    return pos;
}

// The position after the right operand's run from r: operand tokens with
// their postfixes, and function words and square roots with their
// arguments. After a bracket group only its postfixes continue the operand.
template <typename Row>
int rightOperandEnd(const Row& row, int r, JTETokenTypes k, bool afterGroup)
{
    int e = r;
    while (e < row.Count()) {
        int next = postfixEnd(row, e, afterGroup);
        if (next == e && !afterGroup) {
            if (isRightOperand(row.TokenAt(e), k, e == r)) {
                next = e + 1;
            } else {
                const FunctionArgument argument = functionArgument(row, e);
                if (argument.form != FunctionArgument::None)
                    next = argument.end;
            }
        }
        if (next == e)
            break;
        e = next;
    }
    return e;
}

// The position before the left operand that ends at q: operand tokens back
// to the first one, a factorial sign with its operand (a bracket group with
// its factorial sign begins the operand), and, for a cell or a list item, a
// power or subscript with its base.
template <typename Row>
int leftOperandStart(const Row& row, int q, JTETokenTypes k)
{
    int s = q;
    while (s >= 0) {
        if (isLeftOperand(row.TokenAt(s), k)) {
            --s;
        } else if (isFactorial(row, s)) {
            --s;
            if (row.TokenAt(s) == TK_CLOSE) {
                const int open = row.FindOpeningBracket(s);
                if (open >= 0)
                    return open - 1;
            }
        } else if (k != TK_DIVIDE && row.TokenAt(s) == TK_CLOSE && closesScript(row, s)) {
            s = row.FindOpeningBracket(s) - 2;
        } else {
            break;
        }
    }
    return s;
}

} // namespace

namespace {

// Inserts the blank brackets of FindFC around the operands of one kind of
// operator in a row. Each operator's operands end up inside an outer blank
// pair. In a chain a/b/c/... the right operand of each operator is the
// outer pair of the one after it: the marker remembers where that pair
// closes, so it is not walked to again and again, which would take time
// that grows with the square of the chain. Row is the row itself or, for a
// long row, a JTERowTree that takes the insertions.
template <typename Row>
class OperandMarker
{
public:
    OperandMarker(Row& row, JTETokenTypes k, JTETokenFactory* factory)
        : row(row)
        , k(k)
        , factory(factory)
    {
    }

    // Puts the right operand of the operator at p into blank brackets; the
    // operator keeps its position.
    void groupRightOperand(int p);
    // Puts the left operand of the operator at p into blank brackets and
    // returns the position at which the right-to-left scan goes on (-1 ends
    // it).
    int groupLeftOperand(int p);

private:
    void insertBlank(int pos, JTETokenTypes type);
    int closingBracket(int open) const;

    Row& row;
    const JTETokenTypes k;
    JTETokenFactory* const factory;
    // The outer pair of the last operator: its opening bracket and the
    // position of its closing one.
    const JTEToken* outerOpen = nullptr;
    const JTEToken* outerClose = nullptr;
    int outerCloseAt = -1;
};

// Whether the tokens from..to-1 hold as many opening as closing brackets,
// none closing before it opens.
template <typename Row>
bool isBalanced(const Row& row, int from, int to)
{
    int depth = 0;
    for (int i = from; i < to && depth >= 0; ++i) {
        const JTETokenTypes type = row.TokenAt(i);
        depth += type == TK_OPEN ? 1 : type == TK_CLOSE ? -1 : 0;
    }
    return depth == 0;
}

// The same in a long row, where the range may reach far.
bool isBalanced(const JTERowTree& row, int from, int to)
{
    return row.IsBalanced(from, to);
}

template <typename Row>
void OperandMarker<Row>::insertBlank(int pos, JTETokenTypes type)
{
    if (pos < 0 || pos > row.Count())
        return;
    // A blank bracket is one without text.
    row.InsertAt(pos, factory->Create(type));
    if (outerCloseAt >= pos)
        ++outerCloseAt;
}

template <typename Row>
int OperandMarker<Row>::closingBracket(int open) const
{
    // Nothing is inserted between an outer pair once it stands, and what
    // it holds is balanced, so its closing bracket is the partner.
    if (outerOpen && outerClose && row.GetAt(open) == outerOpen && row.GetAt(outerCloseAt) == outerClose)
        return outerCloseAt;
    return row.FindClosingBracket(open);
}

template <typename Row>
void OperandMarker<Row>::groupRightOperand(int p)
{
    const int r = p + 1;
    // The outer closing bracket, remembered when what it closes is balanced.
    int outerCloseInserted = -1;
    if (row.TokenAt(r) == TK_OPEN) {
        const int w = closingBracket(r);
        const int end = w >= 0 ? rightOperandEnd(row, w + 1, k, true) : row.Count();
        if ((w >= 0 && end > w + 1) || groupShowsBars(row, r, w)) {
            // The group is raised to a power, carries another postfix or
            // shows bars: it keeps its visible brackets inside a new group.
            const bool balanced = w >= 0 && isBalanced(row, w + 1, end);
            insertBlank(r, TK_OPEN);
            insertBlank(end + 1, TK_CLOSE);
            insertBlank(end + 1, TK_CLOSE);
            if (balanced)
                outerCloseInserted = end + 2;
        } else {
            blankBracket(row.GetAt(r));
            if (w >= 0) {
                blankBracket(row.GetAt(w));
                insertBlank(w + 1, TK_CLOSE);
                outerCloseInserted = w + 1;
            } else {
                insertBlank(row.Count(), TK_CLOSE);
                insertBlank(row.Count(), TK_CLOSE);
            }
        }
    } else {
        const int e = rightOperandEnd(row, r, k, false);
        const bool balanced = isBalanced(row, r, e);
        insertBlank(r, TK_OPEN);
        insertBlank(e + 1, TK_CLOSE);
        insertBlank(e + 1, TK_CLOSE);
        if (balanced)
            outerCloseInserted = e + 2;
    }
    outerOpen = nullptr;
    outerClose = outerCloseInserted >= 0 ? row.GetAt(outerCloseInserted) : nullptr;
    outerCloseAt = outerCloseInserted;
}

template <typename Row>
int OperandMarker<Row>::groupLeftOperand(int p)
{
    if (p == 0) {
        insertBlank(0, TK_CLOSE);
        insertBlank(0, TK_OPEN);
        insertBlank(0, TK_OPEN);
        outerOpen = row.GetAt(0);
        return -1;
    }
    const int q = p - 1;
    // A bracket group is the operand with its own brackets blanked; the
    // group of a power before "/" is the numerator ("x^2/3" raises x to 2/3).
    // A group that shows bars keeps them inside a new group.
    const int d = row.TokenAt(q) == TK_CLOSE ? row.FindOpeningBracket(q) : -1;
    const bool bars = d >= 0 && groupShowsBars(row, d, q);
    if (row.TokenAt(q) == TK_CLOSE && !bars && (k == TK_DIVIDE || !closesScript(row, q))) {
        blankBracket(row.GetAt(q));
        if (d < 0)
            return p - 2;
        blankBracket(row.GetAt(d));
        insertBlank(d, TK_OPEN);
        outerOpen = row.GetAt(d);
        return p - 1;
    }
    const int s = bars ? d - 1 : leftOperandStart(row, q, k);
    insertBlank(p, TK_CLOSE);
    insertBlank(s + 1, TK_OPEN);
    insertBlank(s + 1, TK_OPEN);
    outerOpen = row.GetAt(s + 1);
    return p + 2;
}

// Marks the operands of every operator k in the row, right to left, and
// runs descend on the tokens that are not operators, whose child rows are
// marked on their own.
template <typename Row, typename Descend>
void markOperands(Row& row, JTETokenTypes k, JTETokenFactory* factory, Descend descend)
{
    OperandMarker<Row> marker(row, k, factory);
    int p = row.Count() - 1;
    while (p >= 0) {
        JTEToken* token = row.GetAt(p);
        if (!token || token->type != k) {
            if (token)
                descend(token);
            --p;
            continue;
        }
        marker.groupRightOperand(p);
        p = marker.groupLeftOperand(p);
    }
}

} // namespace

void JTETokenList::FindFC(JTETokenTypes k, JTETokenFactory* factory)
{
    FindFC(k, factory, 0);
}

void JTETokenList::FindFC(JTETokenTypes k, JTETokenFactory* factory, int depth)
{
    if (!factory || depth > JTE_MAX_NESTING_DEPTH)
        return;
    const auto descend = [&](JTEToken* token) {
        token->list1.FindFC(k, factory, depth + 1);
        token->list2.FindFC(k, factory, depth + 1);
        if (JTETokenList* third = token->existingList3())
            third->FindFC(k, factory, depth + 1);
    };
    const int operators = tokens.size() < JTERowTree::LongRow ? 0 : int(std::count_if(tokens.cbegin(), tokens.cend(), [k](const JTEToken* token) {
        return token && token->type == k;
    }));
    if (operators == 0) {
        markOperands(*this, k, factory, descend);
        return;
    }
    // Each operator inserts at most three blank brackets. The row's own
    // list is let go while the tree holds its tokens.
    JTERowTree tree(tokens, 3 * operators);
    tokens = QList<JTEToken*>();
    markOperands(tree, k, factory, descend);
    tokens = tree.tokens();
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
    JTEToken* f = column->columnCell().GetAt(0);
    if (!f || (f->type != TK_BRACKETS && f->type != TK_FRACTION))
        return nullptr;
    JTEToken* r = f->list1.GetAt(0);
    if (r && r->type == TK_POWER && !r->exponent().IsEmpty()) {
        r = r->exponent().GetAt(0);
        if (r && r->type == TK_BRACKETS && !r->contents().IsEmpty())
            r = r->contents().GetAt(0);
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
    // The row is compacted in one pass: a column that becomes a group's
    // bounds leaves it, and the walk goes on after it.
    const int count = tokens.size();
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        JTEToken* group = tokens.at(i);
        if (kept != i)
            tokens[kept] = group;
        ++kept;
        if (!group)
            continue;
        if (!group->list1.IsEmpty())
            group->list1.CheckColumnAfterBrackets(depth + 1);
        JTEToken* column = i + 1 < count ? tokens.at(i + 1) : nullptr;
        if (group->type != TK_BRACKETS || !column || column->type != TK_COLUMN
            || column->ColumnDepth() != 2)
            continue;
        JTEToken* firstCell = firstCellToken(column);
        JTEToken* secondCell = column->columnRest().GetAt(0);
        if (firstCell)
            firstCell->ChangeToken(TK_FRACTION, TK_SMALLFRACTION);
        secondCell->ChangeToken(TK_FRACTION, TK_SMALLFRACTION);
        group->groupScripts().Add(secondCell);
        if (firstCell)
            group->groupScripts().Add(firstCell);
        ++i;
    }
    if (kept != count)
        tokens.erase(tokens.begin() + kept, tokens.end());
}
