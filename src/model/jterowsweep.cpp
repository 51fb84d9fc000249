#include "model/jterowsweep.h"

void JTERowSweep::push(JTEToken* token)
{
    int partner = -1;
    if (token->type == TK_CLOSE) {
        unmatched.append(tokens.size());
    } else if (token->type == TK_OPEN && !unmatched.isEmpty()) {
        partner = unmatched.last();
        unmatched.removeLast();
    }
    tokens.append(token);
    partners.append(partner);
}

JTEToken* JTERowSweep::takeFront()
{
    JTEToken* token = tokens.last();
    if (!unmatched.isEmpty() && unmatched.last() == tokens.size() - 1)
        unmatched.removeLast();
    else if (token->type == TK_OPEN && partners.last() >= 0)
        // Its partner, further on, now has none; it is the frontmost such.
        unmatched.append(partners.last());
    tokens.removeLast();
    partners.removeLast();
    return token;
}

void JTERowSweep::takeGroup(JTETokenList& dest)
{
    if (tokens.isEmpty())
        return;
    int last = tokens.size() - 1;
    if (tokens.last()->type == TK_OPEN)
        last = qMax(partners.last(), 0);
    dest.tokens.reserve(dest.tokens.size() + tokens.size() - last);
    for (int i = tokens.size() - 1; i >= last; --i)
        dest.tokens.append(tokens.at(i));
    while (!unmatched.isEmpty() && unmatched.last() >= last)
        unmatched.removeLast();
    tokens.resize(last);
    partners.resize(last);
}

QList<JTEToken*> JTERowSweep::row() const
{
    QList<JTEToken*> result;
    result.reserve(tokens.size());
    for (int i = tokens.size() - 1; i >= 0; --i)
        result.append(tokens.at(i));
    return result;
}
