#pragma once

#include "model/jtetoken.h"

#include <QList>
#include <QVarLengthArray>

// A row rebuilt in one sweep from its end. The passes that build a token
// from a marker and the argument group written after it take that group
// from the part of the row already swept; the swept part is a list that
// grows at its front, where tokens are taken and put cheaply, and it is the
// rebuilt row once the sweep is done, without being copied. Each opening
// bracket swept knows its closing partner, as
// JTETokenList::FindClosingBracket would find it in the rebuilt row.
class JTERowSweep {
public:
    // Room for a sweep over `size` tokens, made at once: a long row swept
    // into a growing list would hold its old and new storage together at
    // every growth.
    explicit JTERowSweep(int size = 0);
    bool isEmpty() const { return swept.isEmpty(); }
    // Puts a token in front of the swept part.
    void push(JTEToken* token);
    // The kind of the front token (TK_ERROR when nothing is swept yet).
    JTETokenTypes front() const { return swept.isEmpty() ? TK_ERROR : swept.first()->type; }
    // The front token (null when nothing is swept yet).
    JTEToken* frontToken() const { return swept.isEmpty() ? nullptr : swept.first(); }
    // Whether the front token is an opening bracket with a partner.
    bool frontGroupClosed() const { return front() == TK_OPEN && opens.last().partner >= 0; }
    // Removes the front token and returns it.
    JTEToken* takeFront();
    // Moves the argument group at the front to the end of dest: a bracket
    // group up to its partner (all that is swept when it has none), or one
    // token; nothing when nothing is swept.
    void takeGroup(JTETokenList& dest);
    // The swept part, left to right.
    QList<JTEToken*> row() const { return swept; }

private:
    // A token's place counted from the end of the row, which tokens put in
    // front do not change.
    int placeOfFront() const { return swept.size() - 1; }

    QList<JTEToken*> swept;
    // Most rows a sweep builds are short: the brackets stay off the heap.
    static constexpr int Inline = 16;
    struct Open {
        int place;
        // The place of its partner, -1 for none.
        int partner;
    };
    // The opening brackets swept, the frontmost last.
    QVarLengthArray<Open, Inline> opens;
    // The places of the closing brackets without a partner yet, the
    // frontmost last.
    QVarLengthArray<int, Inline> unmatched;
};
