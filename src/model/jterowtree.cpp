#include "model/jterowtree.h"

#include "model/jtetoken.h"

#include <QtGlobal>

namespace {

int bracketStep(const JTEToken* token)
{
    if (!token)
        return 0;
    return token->type == TK_OPEN ? 1 : token->type == TK_CLOSE ? -1 : 0;
}

// Reading this far from the last position read steps from it.
constexpr int kNearby = 32;

} // namespace

JTERowTree::JTERowTree(const QList<JTEToken*>& tokens, int expectedInsertions)
{
    // A treap in linear time: the nodes in row order, each hung below the
    // last node of higher priority on the right spine.
    nodes.reserve(size_t(tokens.size()) + size_t(qMax(0, expectedInsertions)));
    std::vector<int> spine;
    for (JTEToken* token : tokens) {
        const int n = make(token);
        int below = -1;
        while (!spine.empty() && priority(spine.back()) < priority(n)) {
            below = spine.back();
            spine.pop_back();
        }
        nodes[n].left = below;
        if (!spine.empty())
            nodes[spine.back()].right = n;
        spine.push_back(n);
    }
    root = spine.empty() ? -1 : spine.front();
    // The sums, children first, by a walk of the tree.
    std::vector<std::pair<int, bool>> pending;
    if (root >= 0)
        pending.push_back({root, false});
    while (!pending.empty()) {
        const auto [n, childrenDone] = pending.back();
        pending.pop_back();
        if (childrenDone) {
            update(n);
            continue;
        }
        pending.push_back({n, true});
        if (nodes[n].left >= 0)
            pending.push_back({nodes[n].left, false});
        if (nodes[n].right >= 0)
            pending.push_back({nodes[n].right, false});
    }
}

int JTERowTree::make(JTEToken* token)
{
    const int step = bracketStep(token);
    nodes.push_back({token, step, step, 1, -1, -1, qint8(step)});
    return int(nodes.size()) - 1;
}

unsigned JTERowTree::priority(int n)
{
    // A fixed mix of the index: the treap stays balanced without storing
    // a random number per node.
    unsigned x = unsigned(n) * 0x9E3779B1u;
    x ^= x >> 15;
    x *= 0x85EBCA77u;
    x ^= x >> 13;
    return x;
}

void JTERowTree::update(int n)
{
    Node& node = nodes[n];
    const int l = node.left;
    const int r = node.right;
    node.size = size(l) + 1 + size(r);
    node.sum = sum(l) + node.step + sum(r);
    node.lowest = sum(l) + node.step;
    if (l >= 0)
        node.lowest = qMin(node.lowest, nodes[l].lowest);
    if (r >= 0)
        node.lowest = qMin(node.lowest, sum(l) + node.step + nodes[r].lowest);
}

void JTERowTree::split(int n, int count, int& first, int& rest)
{
    if (n < 0) {
        first = rest = -1;
        return;
    }
    Node& node = nodes[n];
    int l, r;
    if (size(node.left) < count) {
        split(node.right, count - size(node.left) - 1, l, r);
        node.right = l;
        first = n;
        rest = r;
    } else {
        split(node.left, count, l, r);
        node.left = r;
        first = l;
        rest = n;
    }
    update(n);
}

int JTERowTree::node(int pos) const
{
    if (pos < 0 || pos >= Count())
        return -1;
    if (!cursorPath.empty() && qAbs(pos - cursorPos) <= kNearby) {
        for (; cursorPos < pos; ++cursorPos)
            stepForward();
        for (; cursorPos > pos; --cursorPos)
            stepBack();
        return cursorPath.back();
    }
    cursorPath.clear();
    int n = root;
    int skipped = 0;
    while (true) {
        cursorPath.push_back(n);
        const int before = skipped + size(nodes[n].left);
        if (pos < before) {
            n = nodes[n].left;
        } else if (pos == before) {
            break;
        } else {
            skipped = before + 1;
            n = nodes[n].right;
        }
    }
    cursorPos = pos;
    return n;
}

void JTERowTree::stepForward() const
{
    // Down the right subtree to its first node, or up to the first
    // ancestor reached from its left.
    int n = nodes[cursorPath.back()].right;
    if (n >= 0) {
        for (; n >= 0; n = nodes[n].left)
            cursorPath.push_back(n);
        return;
    }
    int child = cursorPath.back();
    cursorPath.pop_back();
    while (nodes[cursorPath.back()].left != child) {
        child = cursorPath.back();
        cursorPath.pop_back();
    }
}

void JTERowTree::stepBack() const
{
    int n = nodes[cursorPath.back()].left;
    if (n >= 0) {
        for (; n >= 0; n = nodes[n].right)
            cursorPath.push_back(n);
        return;
    }
    int child = cursorPath.back();
    cursorPath.pop_back();
    while (nodes[cursorPath.back()].right != child) {
        child = cursorPath.back();
        cursorPath.pop_back();
    }
}

JTEToken* JTERowTree::GetAt(int pos) const
{
    const int n = node(pos);
    return n < 0 ? nullptr : nodes[n].token;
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

int JTERowTree::prefixThrough(int pos) const
{
    int total = 0;
    int n = root;
    while (n >= 0) {
        const Node& node = nodes[n];
        const int before = size(node.left);
        if (pos < before) {
            n = node.left;
            continue;
        }
        total += sum(node.left) + node.step;
        if (pos == before)
            break;
        pos -= before + 1;
        n = node.right;
    }
    return total;
}

int JTERowTree::firstAtOrBelow(int n, int start, int base, int from, int target) const
{
    if (n < 0 || start + nodes[n].size <= from)
        return -1;
    const Node& node = nodes[n];
    // A subtree wholly in the range whose sums stay above the target holds
    // no answer.
    if (start >= from && base + node.lowest > target)
        return -1;
    const int found = firstAtOrBelow(node.left, start, base, from, target);
    if (found >= 0)
        return found;
    const int pos = start + size(node.left);
    const int through = base + sum(node.left) + node.step;
    if (pos >= from && through <= target)
        return pos;
    return firstAtOrBelow(node.right, pos + 1, through, from, target);
}

int JTERowTree::lastAtOrBelow(int n, int start, int base, int to, int target) const
{
    if (n < 0 || start > to)
        return -1;
    const Node& node = nodes[n];
    if (start + node.size - 1 <= to && base + node.lowest > target)
        return -1;
    const int pos = start + size(node.left);
    const int through = base + sum(node.left) + node.step;
    const int found = lastAtOrBelow(node.right, pos + 1, through, to, target);
    if (found >= 0)
        return found;
    if (pos <= to && through <= target)
        return pos;
    return lastAtOrBelow(node.left, start, base, to, target);
}

int JTERowTree::FindClosingBracket(int pos) const
{
    if (pos < 0 || pos >= Count())
        return -1;
    if (TokenAt(pos) != TK_OPEN)
        return pos;
    // The first position after pos at which the steps from pos's partner
    // on sum to -1: where the running sum first falls below pos's.
    return firstAtOrBelow(root, 0, 0, pos + 1, prefixThrough(pos) - 1);
}

int JTERowTree::FindOpeningBracket(int pos) const
{
    if (pos <= 0 || TokenAt(pos) != TK_CLOSE)
        return -1;
    // The last position q before pos from which the steps up to pos sum to
    // +1: the running sum before q is at most the sum before pos less one.
    // The sum before position 0 is 0.
    const int target = prefixThrough(pos - 1) - 1;
    const int before = lastAtOrBelow(root, 0, 0, pos - 2, target);
    if (before >= 0)
        return before + 1;
    return target >= 0 ? 0 : -1;
}

bool JTERowTree::IsBalanced(int from, int to) const
{
    from = qMax(from, 0);
    to = qMin(to, Count());
    if (from >= to)
        return true;
    // The running sum ends where it began and does not fall below it
    // within the range.
    const int before = from > 0 ? prefixThrough(from - 1) : 0;
    if (prefixThrough(to - 1) != before)
        return false;
    const int dip = firstAtOrBelow(root, 0, 0, from, before - 1);
    return dip < 0 || dip >= to;
}

int JTERowTree::insert(int n, int pos, int added)
{
    if (n < 0)
        return added;
    if (priority(added) > priority(n)) {
        split(n, pos, nodes[added].left, nodes[added].right);
        update(added);
        return added;
    }
    const int before = size(nodes[n].left);
    if (pos <= before)
        nodes[n].left = insert(nodes[n].left, pos, added);
    else
        nodes[n].right = insert(nodes[n].right, pos - before - 1, added);
    update(n);
    return n;
}

void JTERowTree::InsertAt(int pos, JTEToken* token)
{
    if (pos < 0 || pos > Count())
        return;
    root = insert(root, pos, make(token));
    cursorPath.clear();
}

QList<JTEToken*> JTERowTree::tokens() const
{
    QList<JTEToken*> row;
    row.reserve(Count());
    std::vector<int> pending;
    for (int n = root; n >= 0 || !pending.empty();) {
        for (; n >= 0; n = nodes[n].left)
            pending.push_back(n);
        n = pending.back();
        pending.pop_back();
        row.append(nodes[n].token);
        n = nodes[n].right;
    }
    return row;
}
