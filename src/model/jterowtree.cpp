/*
 * Holds a long row in blocks of consecutive tokens, each block keeping the bracket step of every
 * token, and gathers runs of blocks into groups. The sums of a block or group are made only when
 * read after a change, through summed and groupSums. Position lookups go through blockAt, which
 * moves a cursor that GetAt, the bracket searches and InsertAt then read. The bracket searches and
 * IsBalanced scan tokens only in blocks where the running depth can reach its target, and pass
 * over other groups and blocks whole. An insertion into a full block first splits it in half, and
 * a group reaching twice GroupBlocks blocks is split too.
 */
#include "model/jterowtree.h"

#include "model/jtetoken.h"

#include <algorithm>
#include <cstring>

namespace {

qint8 bracketStep(const JTEToken* token)
{
    // Null tokens count 0, matching JTETokenList's bracket walks, which skip them.
    if (!token)
        return 0;
    return token->type == TK_OPEN ? 1 : token->type == TK_CLOSE ? -1 : 0;
}

// Reading this many blocks away from the last one read steps from it.
constexpr int kNearby = 4;

} // namespace

const JTERowTree::Sums& JTERowTree::Block::summed() const
{
    if (!sums.stale)
        return sums;
    // lowest is the smallest prefix sum: steps +1, -1, -1, +1 give running sums 1, 0, -1, 0, so
    // lowest is -1 and sum is 0.
    int running = 0;
    for (int i = 0; i < sums.size; ++i) {
        running += steps[i];
        if (i == 0 || running < sums.lowest)
            sums.lowest = running;
    }
    sums.sum = running;
    // highest is the largest suffix sum: for the same steps the sums from the end are 1, 0, -1, 0,
    // so highest is 1. An empty block leaves lowest and highest as they were, which is why
    // groupSums skips empty blocks.
    int suffix = 0;
    for (int i = sums.size - 1; i >= 0; --i) {
        suffix += steps[i];
        if (i == sums.size - 1 || suffix > sums.highest)
            sums.highest = suffix;
    }
    sums.stale = false;
    return sums;
}

JTERowTree::JTERowTree(const QList<JTEToken*>& tokens, int expectedInsertions)
{
    // Each block is filled to leave room for its share of the insertions,
    // and at least a quarter of it.
    const qint64 total = qint64(tokens.size()) + qMax(0, expectedInsertions);
    const int room = total == 0 ? 0 : int(qint64(BlockTokens) * qMax(0, expectedInsertions) / total);
    // fill always lies between 192 and 224 tokens: with no insertions room is 0 and fill is 224;
    // with 1000 tokens and 1000 expected insertions room is 128, bounded to 64, so fill is 192.
    const int fill = BlockTokens - qBound(BlockTokens / 8, room + BlockTokens / 8, BlockTokens / 4);
    for (int at = 0; at < tokens.size(); at += fill) {
        auto block = std::make_unique<Block>();
        block->sums.size = qMin(fill, tokens.size() - at);
        for (int i = 0; i < block->sums.size; ++i) {
            block->tokens[i] = tokens.at(at + i);
            block->steps[i] = bracketStep(block->tokens[i]);
        }
        blocks.push_back(std::move(block));
    }
    // An empty row still gets one empty block, so blockAt always has a last block to return.
    if (blocks.empty())
        blocks.push_back(std::make_unique<Block>());
    // Each group takes up to GroupBlocks consecutive blocks; only its size is set here, its other
    // sums stay stale until groupSums reads them.
    for (int b = 0; b < int(blocks.size()); b += GroupBlocks) {
        Group group;
        group.firstBlock = b;
        for (int k = b; k < qMin(b + GroupBlocks, int(blocks.size())); ++k)
            group.sums.size += blocks[k]->sums.size;
        groups.push_back(group);
    }
    count = tokens.size();
}

JTERowTree::~JTERowTree() = default;

const JTERowTree::Sums& JTERowTree::groupSums(int g) const
{
    Group& group = groups[g];
    if (!group.sums.stale)
        return group.sums;
    const int end = groupEnd(g);
    int running = 0;
    bool first = true;
    for (int b = group.firstBlock; b < end; ++b) {
        const Sums& sums = blocks[b]->summed();
        if (sums.size == 0)
            continue;
        // The group's lowest is the least of each block's lowest shifted by the summed steps of
        // the non-empty blocks before it.
        if (first || running + sums.lowest < group.sums.lowest)
            group.sums.lowest = running + sums.lowest;
        running += sums.sum;
        first = false;
    }
    group.sums.sum = running;
    int suffix = 0;
    first = true;
    for (int b = end - 1; b >= group.firstBlock; --b) {
        const Sums& sums = blocks[b]->summed();
        if (sums.size == 0)
            continue;
        // Mirrors the loop above from the group's end: each block's highest is shifted by the sum
        // of the blocks after it.
        if (first || suffix + sums.highest > group.sums.highest)
            group.sums.highest = suffix + sums.highest;
        suffix += sums.sum;
        first = false;
    }
    group.sums.stale = false;
    return group.sums;
}

int JTERowTree::groupOf(int b) const
{
    // The last group whose first block is at or before b; groups are kept in block order.
    const auto after = std::upper_bound(groups.cbegin(), groups.cend(), b,
                                        [](int block, const Group& group) { return block < group.firstBlock; });
    return int(after - groups.cbegin()) - 1;
}

int JTERowTree::groupEnd(int g) const
{
    return g + 1 < int(groups.size()) ? groups[g + 1].firstBlock : int(blocks.size());
}

int JTERowTree::blockAt(int pos) const
{
    // Position count itself resolves to the last block, so InsertAt can append through the same
    // path.
    if (pos >= count) {
        cursorBlock = int(blocks.size()) - 1;
        cursorStart = count - blocks[cursorBlock]->sums.size;
        return cursorBlock;
    }
    int b = cursorBlock;
    int start = cursorStart;
    // Up to kNearby blocks are stepped one at a time from the cursor, so reading positions in
    // order moves at most one block per call.
    for (int step = 0; step < kNearby; ++step) {
        if (pos < start) {
            --b;
            start -= blocks[b]->sums.size;
        } else if (pos >= start + blocks[b]->sums.size) {
            start += blocks[b]->sums.size;
            ++b;
        } else {
            cursorBlock = b;
            cursorStart = start;
            return b;
        }
    }
    // Far from the cursor: group by group, then block by block.
    start = 0;
    int g = 0;
    // Groups are passed by their sizes, which InsertAt and the splits keep current even while the
    // other sums are stale.
    while (pos >= start + groups[g].sums.size)
        start += groups[g++].sums.size;
    b = groups[g].firstBlock;
    while (pos >= start + blocks[b]->sums.size)
        start += blocks[b++]->sums.size;
    cursorBlock = b;
    cursorStart = start;
    return b;
}

JTEToken* JTERowTree::GetAt(int pos) const
{
    if (pos < 0 || pos >= count)
        return nullptr;
    const int b = blockAt(pos);
    // Relies on blockAt having left cursorStart at the start of block b.
    return blocks[b]->tokens[pos - cursorStart];
}

JTETokenTypes JTERowTree::TokenAt(int pos) const
{
    const JTEToken* token = GetAt(pos);
    return token ? token->type : TK_ERROR;
}

QString JTERowTree::InfoAt(int pos) const
{
    const JTEToken* token = GetAt(pos);
    return token ? token->text : QString();
}

int JTERowTree::FindClosingBracket(int pos) const
{
    if (pos < 0 || pos >= count)
        return -1;
    // TokenAt goes through blockAt, which leaves the cursor on pos's block; the walk below starts
    // from that cursor.
    if (TokenAt(pos) != TK_OPEN)
        return pos;
    // The first position after pos at which the running sum of the steps
    // from pos's partner on falls to 0.
    int b = cursorBlock;
    int start = cursorStart;
    int g = groupOf(b);
    int depth = 1;
    int i = pos - start + 1;
    const int blockCount = int(blocks.size());
    while (true) {
        const Block& block = *blocks[b];
        for (; i < block.sums.size; ++i) {
            depth += block.steps[i];
            if (depth == 0)
                return start + i;
        }
        start += block.sums.size;
        ++b;
        // Whole groups and blocks in which the sum stays above 0.
        while (b < blockCount) {
            // Reaching the first block of the next group moves g on, including when a group skip
            // lands there.
            if (g + 1 < int(groups.size()) && b == groups[g + 1].firstBlock)
                ++g;
            if (b == groups[g].firstBlock) {
                const Sums& sums = groupSums(g);
                // A group is passed whole only when the depth stays above 0 throughout it: depth 2
                // with lowest -1 and sum +3 skips to depth 5.
                if (depth + sums.lowest > 0) {
                    depth += sums.sum;
                    start += sums.size;
                    b = groupEnd(g);
                    continue;
                }
            }
            const Sums& sums = blocks[b]->summed();
            // The depth reaches 0 somewhere in this block, so its tokens are scanned from i = 0.
            if (depth + sums.lowest <= 0)
                break;
            depth += sums.sum;
            start += sums.size;
            ++b;
        }
        // Every later block was passed without reaching depth 0: the bracket has no partner.
        if (b == blockCount)
            return -1;
        i = 0;
    }
}

int JTERowTree::FindOpeningBracket(int pos) const
{
    // A pos at or past Count() reads as TK_ERROR and returns -1 before the cursor is used.
    if (pos < 0 || TokenAt(pos) != TK_CLOSE)
        return -1;
    // The last position before pos from which the steps up to pos sum to
    // 0: walking back from pos, where the running sum falls to 0.
    int b = cursorBlock;
    int start = cursorStart;
    int g = groupOf(b);
    int depth = 1;
    int i = pos - start - 1;
    while (true) {
        const Block& block = *blocks[b];
        for (; i >= 0; --i) {
            // Walking back, a closing bracket raises the depth and an opening bracket lowers it.
            depth -= block.steps[i];
            if (depth == 0)
                return start + i;
        }
        --b;
        // Whole groups and blocks, read from their ends, in which the sum
        // stays above 0.
        while (b >= 0) {
            // Stepping back past a group's first block moves g to the group before it.
            if (b < groups[g].firstBlock)
                --g;
            if (b == groupEnd(g) - 1) {
                const Sums& sums = groupSums(g);
                // depth - highest is the lowest the depth falls while the group is read from its
                // end, so the group is passed only when that stays above 0.
                if (depth - sums.highest > 0) {
                    depth -= sums.sum;
                    start -= sums.size;
                    b = groups[g].firstBlock - 1;
                    continue;
                }
            }
            const Sums& sums = blocks[b]->summed();
            // start moves back before the break, so it holds the start of the block then scanned
            // from its last token.
            start -= sums.size;
            if (depth - sums.highest <= 0)
                break;
            depth -= sums.sum;
            --b;
        }
        if (b < 0)
            return -1;
        i = blocks[b]->sums.size - 1;
    }
}

bool JTERowTree::IsBalanced(int from, int to) const
{
    from = qMax(from, 0);
    to = qMin(to, count);
    if (from >= to)
        return true;
    // The running sum from `from` ends at 0 without falling below it.
    int b = blockAt(from);
    int start = cursorStart;
    int g = groupOf(b);
    int depth = 0;
    int i = from - start;
    const int blockCount = int(blocks.size());
    while (true) {
        const Block& block = *blocks[b];
        const int end = qMin(block.sums.size, to - start);
        for (; i < end; ++i) {
            depth += block.steps[i];
            if (depth < 0)
                return false;
        }
        start += block.sums.size;
        ++b;
        // Whole groups and blocks inside the range in which the sum stays
        // at or above 0.
        while (start < to && b < blockCount) {
            if (g + 1 < int(groups.size()) && b == groups[g + 1].firstBlock)
                ++g;
            if (b == groups[g].firstBlock) {
                const Sums& sums = groupSums(g);
                // A group is passed whole only when it ends at or before to and the depth never
                // drops below 0 within it.
                if (start + sums.size <= to && depth + sums.lowest >= 0) {
                    depth += sums.sum;
                    start += sums.size;
                    b = groupEnd(g);
                    continue;
                }
            }
            const Sums& sums = blocks[b]->summed();
            if (start + sums.size > to || depth + sums.lowest < 0)
                break;
            depth += sums.sum;
            start += sums.size;
            ++b;
        }
        // Balanced means the running sum ends at 0: over (, ), ), ( it falls to -1 at the third
        // token and returns false there.
        if (start >= to)
            return depth == 0;
        i = 0;
    }
}

void JTERowTree::splitBlock(int b)
{
    Block& full = *blocks[b];
    auto upper = std::make_unique<Block>();
    // A full block of 256 keeps 128 tokens and the new block after it takes the other 128; the
    // group's token count does not change.
    const int kept = full.sums.size / 2;
    upper->sums.size = full.sums.size - kept;
    std::memcpy(upper->tokens, full.tokens + kept, sizeof(JTEToken*) * size_t(upper->sums.size));
    std::memcpy(upper->steps, full.steps + kept, size_t(upper->sums.size));
    full.sums.size = kept;
    full.sums.stale = true;
    blocks.insert(blocks.begin() + b + 1, std::move(upper));
    const int g = groupOf(b);
    // Every group after g now starts one block later.
    for (int later = g + 1; later < int(groups.size()); ++later)
        ++groups[later].firstBlock;
    groups[g].sums.stale = true;
    // With GroupBlocks at 32, the group splits when it reaches 64 blocks, so each group holds
    // fewer than 64.
    if (groupEnd(g) - groups[g].firstBlock >= 2 * GroupBlocks)
        splitGroup(g);
}

void JTERowTree::splitGroup(int g)
{
    Group upper;
    // The upper group takes every block from the 33rd on; its Sums start stale by default, and the
    // lower group's were marked stale by splitBlock.
    upper.firstBlock = groups[g].firstBlock + GroupBlocks;
    for (int b = upper.firstBlock; b < groupEnd(g); ++b)
        upper.sums.size += blocks[b]->sums.size;
    groups[g].sums.size -= upper.sums.size;
    groups.insert(groups.begin() + g + 1, upper);
}

void JTERowTree::InsertAt(int pos, JTEToken* token)
{
    if (pos < 0 || pos > count)
        return;
    int b = blockAt(pos);
    // A full block has no room to shift into, so it is split before inserting.
    if (blocks[b]->sums.size == BlockTokens) {
        splitBlock(b);
        // The cursor's block kept its first token.
        b = blockAt(pos);
    }
    Block& block = *blocks[b];
    // For pos == Count(), i is the last block's size, so the token goes after its last one.
    const int i = pos - cursorStart;
    const int after = block.sums.size - i;
    // The source and destination overlap, hence memmove; the block has room because it held fewer
    // than BlockTokens tokens.
    std::memmove(block.tokens + i + 1, block.tokens + i, sizeof(JTEToken*) * size_t(after));
    std::memmove(block.steps + i + 1, block.steps + i, size_t(after));
    block.tokens[i] = token;
    block.steps[i] = bracketStep(token);
    ++block.sums.size;
    block.sums.stale = true;
    // Only the sizes are updated at once; the other sums are remade when next read.
    Group& group = groups[groupOf(b)];
    ++group.sums.size;
    group.sums.stale = true;
    ++count;
}

QList<JTEToken*> JTERowTree::tokens() const
{
    // Blocks are read in order, so the list is the row left to right.
    QList<JTEToken*> row;
    row.reserve(count);
    for (const auto& block : blocks)
        for (int i = 0; i < block->sums.size; ++i)
            row.append(block->tokens[i]);
    return row;
}
