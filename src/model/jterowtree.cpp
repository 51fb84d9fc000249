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

// Reading this far from the last position read walks the neighbour links.
constexpr int kNearby = 32;

} // namespace

JTERowTree::JTERowTree(const QList<JTEToken*>& tokens, int expectedInsertions)
{
    // A treap in linear time: the nodes in row order, each hung below the
    // last node of higher priority on the right spine.
    nodes.reserve(size_t(tokens.size()) + size_t(qMax(0, expectedInsertions)));
    std::vector<int> spine;
    int previous = -1;
    for (JTEToken* token : tokens) {
        const int n = make(token);
        nodes[n].previous = previous;
        if (previous >= 0)
            nodes[previous].next = n;
        previous = n;
        int below = -1;
        while (!spine.empty() && nodes[spine.back()].priority < nodes[n].priority) {
            below = spine.back();
            spine.pop_back();
        }
        nodes[n].left = below;
        if (!spine.empty())
            nodes[spine.back()].right = n;
        spine.push_back(n);
    }
    first = tokens.isEmpty() ? -1 : 0;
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
    nodes.push_back({token, step, step, step, step, 1, unsigned(random()), -1, -1, -1, -1});
    return int(nodes.size()) - 1;
}

void JTERowTree::update(int n) const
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
    node.highest = node.step + sum(r);
    if (r >= 0)
        node.highest = qMax(node.highest, nodes[r].highest);
    if (l >= 0)
        node.highest = qMax(node.highest, nodes[l].highest + node.step + sum(r));
}

void JTERowTree::split(int n, int count, int& first, int& rest) const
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

int JTERowTree::merge(int a, int b) const
{
    if (a < 0)
        return b;
    if (b < 0)
        return a;
    if (nodes[a].priority > nodes[b].priority) {
        nodes[a].right = merge(nodes[a].right, b);
        update(a);
        return a;
    }
    nodes[b].left = merge(a, nodes[b].left);
    update(b);
    return b;
}

int JTERowTree::node(int pos) const
{
    if (pos < 0 || pos >= Count())
        return -1;
    if (cursor >= 0 && qAbs(pos - cursorPos) <= kNearby) {
        for (; cursorPos < pos; ++cursorPos)
            cursor = nodes[cursor].next;
        for (; cursorPos > pos; --cursorPos)
            cursor = nodes[cursor].previous;
        return cursor;
    }
    int n = root;
    int skipped = 0;
    while (true) {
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
    cursor = n;
    cursorPos = pos;
    return n;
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

int JTERowTree::FindClosingBracket(int pos) const
{
    if (pos < 0 || pos >= Count())
        return -1;
    if (TokenAt(pos) != TK_OPEN)
        return pos;
    // In the steps after pos, the first position at which their sum
    // reaches -1.
    int before, after;
    split(root, pos + 1, before, after);
    int found = -1;
    if (after >= 0 && nodes[after].lowest <= -1) {
        int target = -1;
        int position = pos + 1;
        int n = after;
        while (found < 0) {
            const Node& node = nodes[n];
            if (node.left >= 0 && nodes[node.left].lowest <= target) {
                n = node.left;
                continue;
            }
            const int throughNode = sum(node.left) + node.step;
            if (throughNode <= target) {
                found = position + size(node.left);
            } else {
                target -= throughNode;
                position += size(node.left) + 1;
                n = node.right;
            }
        }
    }
    root = merge(before, after);
    return found;
}

int JTERowTree::FindOpeningBracket(int pos) const
{
    if (pos < 0 || TokenAt(pos) != TK_CLOSE)
        return -1;
    // In the steps before pos, the last position from which their sum up
    // to pos reaches +1.
    int before, after;
    split(root, pos, before, after);
    int found = -1;
    if (before >= 0 && nodes[before].highest >= 1) {
        int target = 1;
        int end = pos;
        int n = before;
        while (found < 0) {
            const Node& node = nodes[n];
            if (node.right >= 0 && nodes[node.right].highest >= target) {
                n = node.right;
                continue;
            }
            const int throughNode = node.step + sum(node.right);
            if (throughNode >= target) {
                found = end - size(node.right) - 1;
            } else {
                target -= throughNode;
                end -= size(node.right) + 1;
                n = node.left;
            }
        }
    }
    root = merge(before, after);
    return found;
}

bool JTERowTree::IsBalanced(int from, int to) const
{
    from = qMax(from, 0);
    to = qMin(to, Count());
    if (from >= to)
        return true;
    int head, range, tail;
    split(root, to, head, tail);
    split(head, from, head, range);
    const bool balanced = nodes[range].sum == 0 && nodes[range].lowest >= 0;
    root = merge(merge(head, range), tail);
    return balanced;
}

void JTERowTree::InsertAt(int pos, JTEToken* token)
{
    if (pos < 0 || pos > Count())
        return;
    const int previous = node(pos - 1);
    const int next = node(pos);
    const int n = make(token);
    nodes[n].previous = previous;
    nodes[n].next = next;
    if (previous >= 0)
        nodes[previous].next = n;
    else
        first = n;
    if (next >= 0)
        nodes[next].previous = n;
    int before, after;
    split(root, pos, before, after);
    root = merge(merge(before, n), after);
    if (cursor >= 0 && cursorPos >= pos)
        ++cursorPos;
}

QList<JTEToken*> JTERowTree::tokens() const
{
    QList<JTEToken*> row;
    row.reserve(Count());
    for (int n = first; n >= 0; n = nodes[n].next)
        row.append(nodes[n].token);
    return row;
}
