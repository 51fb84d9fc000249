#include "model/jteparsehelpers.h"

namespace JTEParse {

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

} // namespace JTEParse
