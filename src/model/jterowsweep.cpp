/*
 * Rebuilds a row from its end by putting tokens in front of a list and taking single tokens or
 * whole bracket groups back off the front. A token's place counts from the row's end, so it stays
 * fixed while tokens are prepended. push pairs each opening bracket with the nearest unpaired
 * closing bracket after it, and takeFront and takeGroup undo that pairing for what they remove.
 */
#include "model/jterowsweep.h"

JTERowSweep::JTERowSweep(int size)
{
    swept.reserve(size);
}

void JTERowSweep::push(JTEToken* token)
{
    swept.prepend(token);
    const int place = placeOfFront();
    if (token->type == TK_CLOSE) {
        unmatched.append(place);
    } else if (token->type == TK_OPEN) {
        int partner = -1;
        if (!unmatched.isEmpty()) {
            partner = unmatched.last();
            unmatched.removeLast();
        }
        opens.append({place, partner});
    }
}

JTEToken* JTERowSweep::takeFront()
{
    const int place = placeOfFront();
    JTEToken* token = swept.takeFirst();
    // A closing bracket at the front never has a partner yet, since partners are opening brackets
    // put in front of it, so its place is always the last entry of unmatched.
    if (!unmatched.isEmpty() && unmatched.last() == place) {
        unmatched.removeLast();
    } else if (token->type == TK_OPEN) {
        // Its partner, further on, now has none; it is the frontmost such.
        if (opens.last().partner >= 0)
            unmatched.append(opens.last().partner);
        opens.removeLast();
    }
    return token;
}

void JTERowSweep::takeGroup(JTETokenList& dest)
{
    if (swept.isEmpty())
        return;
    int last = placeOfFront();
    if (swept.first()->type == TK_OPEN)
        last = qMax(opens.last().partner, 0);
    // With 10 tokens swept and an opening bracket at place 9 whose partner is at place 5, taken is
    // 5: places 9 down to 5.
    const int taken = swept.size() - last;
    dest.tokens.reserve(dest.tokens.size() + taken);
    for (int i = 0; i < taken; ++i)
        dest.tokens.append(swept.at(i));
    swept.erase(swept.begin(), swept.begin() + taken);
    while (!unmatched.isEmpty() && unmatched.last() >= last)
        unmatched.removeLast();
    while (!opens.isEmpty() && opens.last().place >= last)
        opens.removeLast();
}
