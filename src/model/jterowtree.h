#pragma once

#include "model/jtetokentypes.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class JTEToken;

// A working copy of a long row for a pass that inserts tokens into its
// middle. The row is held in blocks of a few hundred consecutive tokens,
// each with the bracket step of its tokens (+1 opening, -1 closing, 0 any
// other) and the sums of those steps; the blocks are summed again in groups.
// Reading the row position by position takes constant time per step, an
// insertion moves the tokens of one block, and the partner of a bracket is
// found by passing over whole blocks and groups whose sums show that it
// does not lie in them. The blocks are small allocations, which the memory
// a pass freed can take. It reads like a JTETokenList, so that the same pass
// code runs over either; the pass writes the result back with tokens().
class JTERowTree
{
public:
    // Rows shorter than this are better edited in place: a copy would cost
    // more than the insertions it saves.
    static constexpr int LongRow = 256;

    // Room is made for as many insertions as expected, spread over the row.
    JTERowTree(const QList<JTEToken*>& tokens, int expectedInsertions);
    ~JTERowTree();
    JTERowTree(const JTERowTree&) = delete;
    JTERowTree& operator=(const JTERowTree&) = delete;

    int Count() const { return count; }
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
    static constexpr int BlockTokens = 256;
    // A group grows to twice this many blocks before it is split.
    static constexpr int GroupBlocks = 32;

    // The sums of the steps of a run of tokens: all of them, the smallest
    // sum of a non-empty run from its start (how low a running sum falls)
    // and the largest sum of a non-empty run to its end. They are made again
    // when read after an insertion; the size is kept up to date.
    struct Sums {
        int size = 0;
        int sum = 0;
        int lowest = 0;
        int highest = 0;
        bool stale = true;
    };
    struct Block {
        mutable Sums sums;
        JTEToken* tokens[BlockTokens];
        qint8 steps[BlockTokens];
        const Sums& summed() const;
    };
    // The blocks groups[g].firstBlock to groups[g + 1].firstBlock - 1 form
    // group g.
    struct Group {
        int firstBlock = 0;
        Sums sums;
    };

    const Sums& groupSums(int g) const;
    int groupOf(int b) const;
    int groupEnd(int g) const;
    // The block holding pos, or the last block for pos == Count(); leaves
    // the cursor on it.
    int blockAt(int pos) const;
    void splitBlock(int b);
    void splitGroup(int g);

    std::vector<std::unique_ptr<Block>> blocks;
    mutable std::vector<Group> groups;
    int count = 0;
    // The block read last and the position of its first token: reading
    // the row near it starts from it.
    mutable int cursorBlock = 0;
    mutable int cursorStart = 0;
};
