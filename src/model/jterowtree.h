#pragma once

#include "model/jtetokentypes.h"

#include <QList>
#include <QString>

#include <vector>

class JTEToken;

// A working copy of a long row for a pass that inserts tokens into its
// middle: insertions anywhere and the partner of a bracket take time
// logarithmic in the row's length, and reading the row position by position
// takes constant time per step on average (the first read after an
// insertion descends from the root). It reads like a JTETokenList, so that the
// same pass code runs over either; the pass writes the result back with
// tokens().
class JTERowTree
{
public:
    // Rows shorter than this are better edited in place: a tree would cost
    // more than the insertions it saves.
    static constexpr int LongRow = 256;

    // Room is made for as many insertions as expected, at once.
    JTERowTree(const QList<JTEToken*>& tokens, int expectedInsertions);

    int Count() const { return size(root); }
    JTEToken* GetAt(int pos) const;
    JTETokenTypes TokenAt(int pos) const;
    QString InfoAt(int pos) const;
    // As JTETokenList's: the partner of the opening bracket at pos (pos
    // itself when it holds another token, -1 when it has none), and of the
    // closing bracket at pos (-1 when it holds another token or has none).
    int FindClosingBracket(int pos) const;
    int FindOpeningBracket(int pos) const;
    // Whether the tokens from..to-1 hold as many opening as closing
    // brackets, none closing before it opens.
    bool IsBalanced(int from, int to) const;

    // Inserts token before position pos (at the end when pos is Count()).
    void InsertAt(int pos, JTEToken* token);

    QList<JTEToken*> tokens() const;

private:
    // A long line holds a node per token: 32 bytes. A node's priority is
    // a hash of its index, and the row is read step by step along the path
    // to the node read last, not by links between neighbours.
    struct Node {
        JTEToken* token;
        int sum;
        // The smallest sum of a non-empty prefix of the subtree's steps.
        int lowest;
        int size;
        int left;
        int right;
        // +1 for an opening bracket, -1 for a closing one, 0 otherwise.
        qint8 step;
    };

    int make(JTEToken* token);
    static unsigned priority(int n);
    void update(int n);
    int size(int n) const { return n < 0 ? 0 : nodes[n].size; }
    int sum(int n) const { return n < 0 ? 0 : nodes[n].sum; }
    // Splits the sequence of n into its first `count` nodes and the rest.
    void split(int n, int count, int& first, int& rest);
    // Hangs the node `added` into the subtree n before its position pos,
    // below the nodes of higher priority; returns the subtree's root.
    int insert(int n, int pos, int added);
    int node(int pos) const;
    // Moves the cursor to the next or the previous node of the row.
    void stepForward() const;
    void stepBack() const;
    // The sum of the steps of positions 0..pos.
    int prefixThrough(int pos) const;
    // The first position at or after `from`, and the last at or before
    // `to`, of the subtree n at which the sum of the steps up to it is at
    // most target; -1 when there is none. The subtree begins at position
    // start, after steps summing to base.
    int firstAtOrBelow(int n, int start, int base, int from, int target) const;
    int lastAtOrBelow(int n, int start, int base, int to, int target) const;

    std::vector<Node> nodes;
    int root = -1;
    // The path from the root to the node read last, and that node's
    // position: reading the row near it steps along the path instead of
    // descending from the root. An insertion empties it.
    mutable std::vector<int> cursorPath;
    mutable int cursorPos = -1;
};
