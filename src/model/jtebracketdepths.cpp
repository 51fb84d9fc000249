/*
 * Keeps a row's bracket steps in a treap stored in one vector, ordered by position and linked by
 * index, with -1 for none. Each node caches its subtree's size, step sum and lowest prefix sum.
 * Split and merge call update on every node they relink, which keeps these caches right. Partner
 * uses the cached sums to find its answer without walking the steps.
 */
#include "model/jtebracketdepths.h"

#include <QtGlobal>

JTEBracketDepths::JTEBracketDepths(const QVector<int>& steps)
{
    nodes.reserve(steps.size() + steps.size() / 2);
    for (int step : steps)
        root = merge(root, make(step));
}

int JTEBracketDepths::make(int step)
{
    nodes.append({step, step, step, 1, unsigned(random()), -1, -1});
    return nodes.size() - 1;
}

void JTEBracketDepths::update(int n)
{
    Node& node = nodes[n];
    const int l = node.left;
    const int r = node.right;
    const int leftSum = l < 0 ? 0 : nodes[l].sum;
    node.size = size(l) + 1 + size(r);
    node.sum = leftSum + node.step + (r < 0 ? 0 : nodes[r].sum);
    // A prefix ends in the left subtree, at this node, or in the right subtree, shifted by
    // everything before it.
    node.lowest = leftSum + node.step;
    if (l >= 0)
        node.lowest = qMin(node.lowest, nodes[l].lowest);
    if (r >= 0)
        node.lowest = qMin(node.lowest, leftSum + node.step + nodes[r].lowest);
}

void JTEBracketDepths::split(int n, int count, int& first, int& rest)
{
    if (n < 0) {
        first = rest = -1;
        return;
    }
    if (size(nodes[n].left) < count) {
        int l, r;
        split(nodes[n].right, count - size(nodes[n].left) - 1, l, r);
        nodes[n].right = l;
        update(n);
        first = n;
        rest = r;
    } else {
        int l, r;
        split(nodes[n].left, count, l, r);
        nodes[n].left = r;
        update(n);
        first = l;
        rest = n;
    }
}

int JTEBracketDepths::merge(int a, int b)
{
    if (a < 0)
        return b;
    if (b < 0)
        return a;
    // The node of higher priority stays on top, which keeps the expected depth logarithmic.
    if (nodes[a].priority > nodes[b].priority) {
        nodes[a].right = merge(nodes[a].right, b);
        update(a);
        return a;
    }
    nodes[b].left = merge(a, nodes[b].left);
    update(b);
    return b;
}

void JTEBracketDepths::insert(int position, int step)
{
    int first, rest;
    split(root, position, first, rest);
    root = merge(merge(first, make(step)), rest);
}

int JTEBracketDepths::partner(int open)
{
    // In the steps after `open`, the first position at which their sum
    // reaches -1.
    int before, after;
    split(root, open + 1, before, after);
    int found = -1;
    if (after >= 0 && nodes[after].lowest <= -1) {
        int target = -1;
        int position = 0;
        int n = after;
        while (found < 0) {
            const Node& node = nodes[n];
            const int l = node.left;
            // The target counts from the start of n's subtree, so descend left as soon as some
            // prefix there reaches it.
            if (l >= 0 && nodes[l].lowest <= target) {
                n = l;
                continue;
            }
            const int throughNode = (l < 0 ? 0 : nodes[l].sum) + node.step;
            if (throughNode <= target) {
                // Steps after open of +1, -1, -1 have prefix sums 1, 0, -1, so the partner is the
                // third, at open + 3.
                found = open + 1 + position + size(l);
            } else {
                // A left part and node summing to 1 turn a target of -1 into -2 for the right
                // subtree.
                target -= throughNode;
                position += size(l) + 1;
                n = node.right;
            }
        }
    }
    // Merging the halves back restores the whole sequence for later calls.
    root = merge(before, after);
    return found;
}
