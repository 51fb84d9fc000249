#pragma once

#include "model/jtetoken.h"

#include <QVarLengthArray>

// A row rebuilt in one sweep from its end. The passes that build a token
// from a marker and the argument group written after it take that group
// from the part of the row already swept; keeping that part reversed makes
// taking tokens from its front and putting new ones there cheap, where
// removing them from the middle of the row would move the whole rest of it
// every time. Each opening bracket swept knows its closing partner, as
// JTETokenList::FindClosingBracket would find it in the rebuilt row.
class JTERowSweep {
public:
    bool isEmpty() const { return tokens.isEmpty(); }
    // Puts a token in front of the swept part.
    void push(JTEToken* token);
    // The kind of the front token (TK_ERROR when nothing is swept yet).
    JTETokenTypes front() const { return tokens.isEmpty() ? TK_ERROR : tokens.last()->type; }
    // The front token (null when nothing is swept yet).
    JTEToken* frontToken() const { return tokens.isEmpty() ? nullptr : tokens.last(); }
    // Whether the front token is an opening bracket with a partner.
    bool frontGroupClosed() const { return front() == TK_OPEN && partners.last() >= 0; }
    // Removes the front token and returns it.
    JTEToken* takeFront();
    // Moves the argument group at the front to the end of dest: a bracket
    // group up to its partner (all that is swept when it has none), or one
    // token; nothing when nothing is swept.
    void takeGroup(JTETokenList& dest);
    // The swept part, left to right.
    QList<JTEToken*> row() const;

private:
    // Most rows a sweep builds are short: they stay off the heap.
    static constexpr int Inline = 16;
    // Front last.
    QVarLengthArray<JTEToken*, Inline> tokens;
    // The position of each opening bracket's partner in tokens (-1 for none
    // and for any other token).
    QVarLengthArray<int, Inline> partners;
    // The closing brackets without a partner yet, the frontmost last.
    QVarLengthArray<int, Inline> unmatched;
};
