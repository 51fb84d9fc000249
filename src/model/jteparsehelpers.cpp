#include "model/jteparsehelpers.h"

#include "model/jterowtree.h"

namespace JTEParse {

bool takesArguments(const QString& word)
{
    static const QStringList words{QStringLiteral("int"), QStringLiteral("sigma"), QStringLiteral("sum"),
                                   QStringLiteral("product"), QStringLiteral("lim")};
    return words.contains(word);
}

JTEToken* newToken(JTETokenFactory* factory, JTETokenTypes type, const QString& text)
{
    JTEToken* token = factory->Create(type);
    token->text = text;
    return token;
}

void moveRange(JTETokenList& row, int from, int to, JTETokenList& dest)
{
    from = qMax(from, 0);
    to = qMin(to, row.Count() - 1);
    if (to < from)
        return;
    for (int i = from; i <= to; ++i)
        dest.tokens.append(row.tokens.at(i));
    row.tokens.erase(row.tokens.begin() + from, row.tokens.begin() + to + 1);
}

void replaceRange(JTETokenList& row, int from, int to, JTEToken* token)
{
    row.tokens[from] = token;
    if (to > from)
        row.tokens.erase(row.tokens.begin() + from + 1, row.tokens.begin() + to + 1);
}

int argumentGroupEnd(const JTETokenList& row, int p)
{
    if (p >= row.Count())
        return p - 1;
    if (row.TokenAt(p) != TK_OPEN)
        return p;
    const int close = row.FindClosingBracket(p);
    return close >= 0 ? close : row.Count() - 1;
}

int leftGroupStart(const JTETokenList& row, int q)
{
    if (q < 0 || row.TokenAt(q) != TK_CLOSE)
        return -1;
    return row.FindOpeningBracket(q);
}

namespace {

bool isArgumentToken(JTETokenTypes type)
{
    return isOperandToken(type) || type == TK_POWER || type == TK_OPEN;
}

// The first position after pos that holds no space (the row's size when
// there is none).
template <typename Row>
int nextNonSpace(const Row& row, int pos)
{
    int h = pos + 1;
    while (h < row.Count() && isSpaceToken(row.TokenAt(h)))
        ++h;
    return h;
}

// The position after the bracket group that opens at p, or the row's size
// when it is left open.
template <typename Row>
int groupEnd(const Row& row, int p)
{
    const int close = row.FindClosingBracket(p);
    return close >= 0 ? close + 1 : row.Count();
}

// The position after the argument run from h: argument tokens and, when
// depth is counted, each bracket group the run takes whole (to the row's
// end when it is left open).
template <typename Row>
int argumentRunEnd(const Row& row, int h, bool countDepth)
{
    int p = h;
    while (p < row.Count()) {
        const JTETokenTypes type = row.TokenAt(p);
        if (!isArgumentToken(type))
            break;
        p = countDepth && type == TK_OPEN ? groupEnd(row, p) : p + 1;
    }
    return p;
}

} // namespace

template <typename Row>
FunctionArgument functionArgument(const Row& row, int i)
{
    FunctionArgument argument;
    const JTETokenTypes type = row.TokenAt(i);
    // Only these words take an argument; the look past the spaces after a
    // word is made for them alone.
    if (!isFunctionLike(type))
        return argument;
    const bool impliedPower = type == TK_FUNCTION && row.TokenAt(i + 1) == TK_NUMBER;
    const int h = nextNonSpace(row, i);
    const JTETokenTypes g = row.TokenAt(h);
    const bool scripted = g == TK_POWER || g == TK_SUBSCRIPT;

    if (isFunctionLike(type) && !scripted && !impliedPower) {
        if (g == TK_OPEN) {
            argument.form = FunctionArgument::Bracketed;
            argument.closed = row.FindClosingBracket(h) >= 0;
            argument.end = groupEnd(row, h);
        } else {
            argument.form = FunctionArgument::Plain;
            argument.start = h;
            argument.end = argumentRunEnd(row, h, true);
        }
        return argument;
    }
    if (type != TK_FUNCTION)
        return argument;
    int exponentLast = i + 1;
    if (!impliedPower) {
        if (row.TokenAt(h + 1) != TK_OPEN)
            return argument;
        exponentLast = row.FindClosingBracket(h + 1);
        if (exponentLast < 0)
            return argument;
    }
    argument.form = FunctionArgument::Powered;
    argument.start = exponentLast + 1;
    const int k = nextNonSpace(row, exponentLast);
    argument.bracketed = row.TokenAt(k) == TK_OPEN;
    argument.end = argument.bracketed ? groupEnd(row, k) : argumentRunEnd(row, k, false);
    return argument;
}

template <typename Row>
int midfixOperandEnd(const Row& row, int o)
{
    const int r = o + 1;
    if (row.TokenAt(r) == TK_OPEN)
        return groupEnd(row, r);
    int end = r;
    while (end < row.Count() && isOperandToken(row.TokenAt(end)))
        ++end;
    return end;
}

template FunctionArgument functionArgument(const JTETokenList& row, int i);
template FunctionArgument functionArgument(const JTERowTree& row, int i);
template int midfixOperandEnd(const JTETokenList& row, int o);
template int midfixOperandEnd(const JTERowTree& row, int o);

} // namespace JTEParse
