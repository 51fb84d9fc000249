#pragma once

#include "model/jtetokentypes.h"

#include <vector>

class JTEToken;

// The sole owner of every token of one equation. Tokens are created one by
// one and freed all at once, on the next parse or with the factory. They are
// made in blocks that later parses reuse, so that a parse does not allocate
// each token on its own. Each block is half as large as all before it
// together, so at most a third of the storage stands empty and a short
// equation keeps little.
class JTETokenFactory {
public:
    JTETokenFactory();
    virtual ~JTETokenFactory();

    JTETokenFactory(const JTETokenFactory&) = delete;
    JTETokenFactory& operator=(const JTETokenFactory&) = delete;

    // A fresh token of the kind: empty texts and child rows, formatIndex -1,
    // marked dirty.
    JTEToken* Create(JTETokenTypes type);
    // A fresh token of the same kind as the given one; nothing else copied.
    JTEToken* Copy(JTEToken* token);
    // Takes back a token that a pass has taken out of the tree for good: the
    // next Create makes its fresh token there. A long line drops about as
    // many tokens (the brackets a group or a fraction replaces) as its
    // constructs make.
    void Recycle(JTEToken* token);
    // Frees every token. The blocks stay for the next parse, as long as
    // together they hold at most KeptTokens tokens, or about as many as the
    // last parse made when that was more; the rest are given back.
    void FreeAll();

    // The tokens made since the last FreeAll, recycled ones counted once.
    int Count() const { return count; }

    // A paragraph holds thousands of equations of a few tokens each, so the
    // first block is small; later blocks grow with the equation.
    static constexpr int FirstBlockTokens = 2;
    static constexpr int MaxBlockTokens = 4096;
    static constexpr int KeptTokens = 4096;

private:
    struct Block {
        JTEToken* tokens;
        int capacity;
    };
    std::vector<Block> blocks;
    // Tokens made since the last FreeAll: they fill the blocks in order.
    int count = 0;
    // The block being filled and the tokens made in it.
    int current = 0;
    int usedInCurrent = 0;
    // Tokens given back since the last FreeAll, still alive: FreeAll frees
    // them with the others.
    std::vector<JTEToken*> recycled;
};
