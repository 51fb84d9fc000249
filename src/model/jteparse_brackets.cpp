// Fractions, columns, bracket groups, barred groups and matrices.

#include "model/jteparsehelpers.h"
#include "model/jtequation6.h"
#include "model/jterowsweep.h"
#include "model/jtetreecheck.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>

using namespace JTEParse;

namespace {

// Builds the fractions (or columns) of one row in a single right-to-left
// sweep. The part of the row left of the sweep is still the row as it was,
// so the bracket partners there come from one walk over the row. A left
// operand is built on its own (its fractions sit one level deeper) by a
// sweep over its range of the same row, so a chain "a/a/…/a" is not copied
// or walked again at every level.
class FCRowBuilder {
public:
    FCRowBuilder(const QList<JTEToken*>& row, JTETokenTypes type, JTETokenFactory* factory)
        : row(row), type(type), factory(factory), opening(row.size(), -1)
    {
        QVector<int> open;
        for (int i = 0; i < row.size(); ++i) {
            if (row.at(i)->type == TK_OPEN)
                open.append(i);
            else if (row.at(i)->type == TK_CLOSE && !open.isEmpty())
                opening[i] = open.takeLast();
        }
    }

    // The tokens from..to of the row with their fractions built, as a row
    // at nesting depth `depth`.
    QList<JTEToken*> build(int from, int to, int depth) const;

private:
    const QList<JTEToken*>& row;
    const JTETokenTypes type;
    JTETokenFactory* const factory;
    // The opening partner of each closing bracket (-1 for none and for any
    // other token).
    QVector<int> opening;
};

void makeFC(JTETokenList& row, JTETokenTypes type, JTETokenFactory* factory, int depth);

QList<JTEToken*> FCRowBuilder::build(int from, int to, int depth) const
{
    const bool fraction = type == TK_DIVIDE;
    const auto descend = [&](JTETokenList& list) { makeFC(list, type, factory, depth + 1); };
    JTERowSweep built(to - from + 1);
    for (int k = to; k >= from; --k) {
        JTEToken* token = row.at(k);
        if (token->type != type) {
            if (canDescend(depth))
                forEachChildList(token, descend);
            built.push(token);
            continue;
        }
        // The left operand: the bracket group that ends right before the
        // operator, or its one token; none at the start of the row.
        int left = k;
        if (k > from) {
            const int start = opening.at(k - 1);
            left = start >= from ? start : k - 1;
        }
        // The operator leaves the tree: the new token is made in its place.
        factory->Recycle(token);
        JTEToken* result = fraction ? newToken(factory, TK_FRACTION, QStringLiteral("/"))
                                    : newToken(factory, TK_COLUMN);
        built.takeGroup(result->list2);
        if (canDescend(depth)) {
            result->list1.tokens = build(left, k - 1, depth + 1);
        } else {
            result->list1.tokens.reserve(k - left);
            for (int i = left; i < k; ++i)
                result->list1.tokens.append(row.at(i));
        }
        // The blank pair that FindFC put around both operands gives way to
        // the new token.
        const bool outerPair = left - 1 >= from && row.at(left - 1)->type == TK_OPEN && built.front() == TK_CLOSE;
        if (outerPair) {
            factory->Recycle(row.at(left - 1));
            factory->Recycle(built.takeFront());
        }
        if (fraction)
            built.push(newToken(factory, TK_CLOSE));
        built.push(result);
        if (fraction)
            built.push(newToken(factory, TK_OPEN));
        k = outerPair ? left - 1 : left;
    }
    return built.row();
}

void makeFC(JTETokenList& row, JTETokenTypes type, JTETokenFactory* factory, int depth)
{
    const auto isOperator = [type](const JTEToken* token) { return token->type == type; };
    if (std::any_of(row.tokens.cbegin(), row.tokens.cend(), isOperator)) {
        const FCRowBuilder builder(row.tokens, type, factory);
        row.tokens = builder.build(0, row.Count() - 1, depth);
    } else {
        // Most rows hold no operator: only their child rows are visited.
        forEachChildListOfRow(row, depth, [&](JTETokenList& list) { makeFC(list, type, factory, depth + 1); });
    }
}

// The text of a bracket group: the texts of its brackets joined by a comma
// (the opening one's alone when it is left open). Groups of brackets of at
// most one character each share one text for each pair: a long line holds
// a group for nearly every pair of brackets it has.
QString groupText(const JTEToken* opening, const JTEToken* closing)
{
    const QString& open = opening->text;
    const QString close = closing ? closing->text : QString();
    if (open.size() > 1 || close.size() > 1)
        return open + QLatin1Char(',') + close;
    const auto code = [](const QString& bracket) { return bracket.isEmpty() ? quint64(0) : quint64(bracket.at(0).unicode()) + 1; };
    const quint64 pair = code(open) << 17 | code(close);
    thread_local QHash<quint64, QString> shared;
    const auto known = shared.constFind(pair);
    if (known != shared.constEnd())
        return *known;
    const QString text = open + QLatin1Char(',') + close;
    // Brackets of rare characters are not kept beyond a bound.
    if (shared.size() < 256)
        shared.insert(pair, text);
    return text;
}

// The bracket group of the opening bracket `opening` that holds `contents`
// and is closed by `closing` (none when it is left open). A group with
// nothing inside holds one space. The brackets leave the tree: the factory
// makes the group in their place.
JTEToken* bracketGroup(JTEToken* opening, JTEToken* closing, const QList<JTEToken*>& contents,
                       JTETokenFactory* factory)
{
    const QString text = groupText(opening, closing);
    factory->Recycle(opening);
    factory->Recycle(closing);
    JTEToken* group = newToken(factory, TK_BRACKETS, text);
    if (contents.isEmpty())
        group->contents().Add(newToken(factory, TK_SPACE, QStringLiteral(" ")));
    else
        group->contents().tokens = contents;
    return group;
}

void makeBrackets(JTETokenList& row, JTETokenFactory* factory, int depth)
{
    forEachChildListOfRow(row, depth, [&](JTETokenList& list) { makeBrackets(list, factory, depth + 1); });
    // A row without an opening bracket stays as it is: most rows hold none.
    const auto isOpening = [](const JTEToken* token) { return token->type == TK_OPEN; };
    if (std::none_of(row.tokens.cbegin(), row.tokens.cend(), isOpening))
        return;
    // One sweep that writes the row anew, the opening brackets still open
    // standing in it: a closing bracket closes the latest one, whose group
    // takes what was written after it, so innermost pairs come first; a
    // closing bracket with none open stays as it is.
    QList<JTEToken*> written;
    written.reserve(row.Count());
    QVarLengthArray<int, 16> open;
    const auto closeLatest = [&](JTEToken* closing) {
        const int at = open.last();
        open.removeLast();
        JTEToken* opening = written.at(at);
        const QList<JTEToken*> contents = written.mid(at + 1);
        written.erase(written.begin() + at, written.end());
        written.append(bracketGroup(opening, closing, contents, factory));
    };
    for (JTEToken* token : qAsConst(row.tokens)) {
        if (token->type == TK_CLOSE && !open.isEmpty()) {
            closeLatest(token);
            continue;
        }
        if (token->type == TK_OPEN)
            open.append(written.size());
        written.append(token);
    }
    // Opening brackets without a partner run to the end of the row, the
    // latest one first.
    while (!open.isEmpty())
        closeLatest(nullptr);
    row.tokens = written;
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

// The matrix made from the columns and spaces from..to: the cells column by
// column, every column filled to the deepest one with empty groups, and the
// spaces that separate the columns. A column is a column token, or a single
// cell of a grid row.
JTEToken* buildMatrix(const JTETokenList& row, int from, int to, JTETokenFactory* factory)
{
    const auto depth = [](const JTEToken* column) {
        return column->type == TK_COLUMN ? column->ColumnDepth() : 1;
    };
    int rows = 0;
    for (int i = from; i <= to; ++i)
        if (!isSpaceToken(row.tokens.at(i)->type))
            rows = qMax(rows, depth(row.tokens.at(i)));
    JTEToken* matrix = newToken(factory, TK_MATRIX);
    for (int i = from; i <= to; ++i) {
        JTEToken* token = row.tokens.at(i);
        if (isSpaceToken(token->type)) {
            matrix->cells().Add(token);
            continue;
        }
        const int cells = depth(token);
        for (int r = 0; r < rows; ++r) {
            JTEToken* cell = r >= cells ? nullptr : token->type == TK_COLUMN ? token->GetColumnRow(r) : token;
            matrix->cells().Add(cell ? cell : newToken(factory, TK_BRACKETS));
        }
    }
    return matrix;
}

// Whether the token is a grid cell in parentheses that stands alone in its
// column.
bool isSingleCell(const JTEToken* token)
{
    return token->type == TK_BRACKETS && token->text == QLatin1String("(,)");
}

// The first column of a grid as the wizards write it in a bracket group, or
// -1 for none: past the leading blanks, the row is columns that each end in
// two or more blanks, a column being a column of cells or a single cell, and
// at least one single cell ("[(2)  (3)  ]", a grid of one row, has no
// column token for the runs of columns to find).
int singleCellGridStart(const JTETokenList& contents)
{
    const QList<JTEToken*>& tokens = contents.tokens;
    int first = 0;
    while (first < tokens.size() && tokens.at(first)->type == TK_SPACE)
        ++first;
    if (first == tokens.size())
        return -1;
    bool singleCell = false;
    for (int i = first; i < tokens.size();) {
        const JTEToken* column = tokens.at(i);
        if (column->type != TK_COLUMN && !isSingleCell(column))
            return -1;
        singleCell = singleCell || column->type != TK_COLUMN;
        int end = i + 1;
        while (end < tokens.size() && tokens.at(end)->type == TK_SPACE)
            ++end;
        if (end - i - 1 < 2)
            return -1;
        i = end;
    }
    return singleCell ? first : -1;
}

// Makes the grid of the bracket group's contents a matrix when it holds
// single cells; their parentheses become the cells' own (blank) brackets,
// as the column tokens' cells have.
void makeSingleCellGrid(JTEToken* group, JTETokenFactory* factory)
{
    if (group->type != TK_BRACKETS || group->text.startsWith(QLatin1Char(',')))
        return;
    JTETokenList& contents = group->contents();
    const int first = singleCellGridStart(contents);
    if (first < 0)
        return;
    for (int i = first; i < contents.Count(); ++i)
        if (isSingleCell(contents.tokens.at(i)))
            contents.tokens.at(i)->text = QStringLiteral(",");
    replaceRange(contents, first, contents.Count() - 1, buildMatrix(contents, first, contents.Count() - 1, factory));
}

void makeMatricies(JTETokenList& row, int minExtra, JTETokenFactory* factory, int depth)
{
    for (int i = 0; i < row.Count(); ++i) {
        JTEToken* token = row.tokens.at(i);
        makeSingleCellGrid(token, factory);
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

bool JTEquation6::AddBracketsPowerLogicalBrackets()
{
    const auto groupWithPower = [this](int u) {
        return root.tokens.at(u)->type == TK_BRACKETS && root.TokenAt(u + 1) == TK_POWER;
    };
    bool any = false;
    for (int u = 0; u < root.Count() && !any; ++u)
        any = groupWithPower(u);
    if (!any)
        return false;
    // The row is rebuilt in one sweep: a bracket group and the power after
    // it go into a blank pair.
    QList<JTEToken*> result;
    result.reserve(root.Count());
    for (int u = 0; u < root.Count(); ++u) {
        JTEToken* token = root.tokens.at(u);
        if (groupWithPower(u)) {
            result << newToken(&factory, TK_OPEN) << token << root.tokens.at(u + 1) << newToken(&factory, TK_CLOSE);
            ++u;
        } else {
            result.append(token);
        }
    }
    root.tokens = result;
    return true;
}

void JTETokenList::ApplyBracketModifiers(JTETokenFactory*)
{
    // The bars that go over their groups leave the row, which is rebuilt
    // once at the end.
    QVector<bool> taken(Count(), false);
    bool anyTaken = false;
    for (int m = Count() - 1; m >= 1; --m) {
        JTEToken* mark = tokens.at(m);
        JTEToken* group = tokens.at(m - 1);
        // A bar that already holds its own base (the "b" of "(a)b_", the
        // last digit of "1/2_") stays over that base, so no token is lost.
        if (mark->type == TK_MODIFIER && mark->text == QLatin1String("_") && mark->argument().IsEmpty()
            && group->type == TK_BRACKETS) {
            // "(a+b)_": a bar over the group instead of its brackets.
            group->text.clear();
            group->modifier = 4;
            group->dirty = true;
            taken[m] = true;
            anyTaken = true;
            --m;
        }
    }
    if (!anyTaken)
        return;
    QList<JTEToken*> kept;
    kept.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        if (!taken.at(i))
            kept.append(tokens.at(i));
    tokens = kept;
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
            return column->columnCell().GetAt(0);
        JTEToken* rest = column->columnRest().GetAt(0);
        --row;
        if (!rest || rest->type != TK_COLUMN)
            return rest;
        column = rest;
    }
    return nullptr;
}
