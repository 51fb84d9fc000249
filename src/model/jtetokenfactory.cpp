/*
 * Hands out tokens placed by hand in raw blocks filled in order, reusing recycled slots first;
 * FreeAll destroys every token made and keeps the leading blocks for the next parse.
 */
#include "model/jtetokenfactory.h"

#include "model/jtetoken.h"

#include <new>

JTETokenFactory::JTETokenFactory() = default;

JTETokenFactory::~JTETokenFactory()
{
    // The blocks are raw memory, so their tokens must be destroyed before the blocks are freed.
    FreeAll();
    for (const Block& block : blocks)
        ::operator delete(block.tokens);
}

JTEToken* JTETokenFactory::Create(JTETokenTypes type)
{
    if (!recycled.empty()) {
        JTEToken* token = recycled.back();
        recycled.pop_back();
        // A recycled slot still holds a live token, which is destroyed before the new one is built
        // there; count stays unchanged.
        token->~JTEToken();
        return new (token) JTEToken(type);
    }
    if (current < int(blocks.size()) && usedInCurrent == blocks[current].capacity) {
        ++current;
        usedInCurrent = 0;
    }
    if (current == int(blocks.size())) {
        // The new block holds half the tokens made so far, within bounds: count 0 gives 2, count
        // 10 gives 5.
        const int capacity = qBound(FirstBlockTokens, count / 2, MaxBlockTokens);
        blocks.push_back({static_cast<JTEToken*>(::operator new(sizeof(JTEToken) * capacity)), capacity});
    }
    JTEToken* token = new (blocks[current].tokens + usedInCurrent) JTEToken(type);
    ++usedInCurrent;
    ++count;
    return token;
}

JTEToken* JTETokenFactory::Copy(JTEToken* token)
{
    return Create(token ? token->type : TK_ERROR);
}

void JTETokenFactory::Recycle(JTEToken* token)
{
    if (token)
        recycled.push_back(token);
}

void JTETokenFactory::FreeAll()
{
    recycled.clear();
    for (int b = 0; b <= current && b < int(blocks.size()); ++b) {
        // Blocks before the current one are full; recycled tokens lie among these and are
        // destroyed once here.
        const int made = b < current ? blocks[b].capacity : usedInCurrent;
        for (int i = 0; i < made; ++i)
            blocks[b].tokens[i].~JTEToken();
    }
    // A long equation is parsed again at every keystroke into about as many
    // tokens: it keeps the blocks its last parse filled, rather than giving
    // them back and touching fresh memory for each parse.
    const int keep = count > KeptTokens ? count + MaxBlockTokens : KeptTokens;
    count = 0;
    current = 0;
    usedInCurrent = 0;
    int kept = 0;
    int capacity = 0;
    // Leading blocks are kept while their summed capacity fits keep: after 10000 tokens, up to
    // 14096.
    while (kept < int(blocks.size()) && capacity + blocks[kept].capacity <= keep)
        capacity += blocks[kept++].capacity;
    for (int b = kept; b < int(blocks.size()); ++b)
        ::operator delete(blocks[b].tokens);
    blocks.resize(kept);
}
