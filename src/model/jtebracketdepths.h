#pragma once

#include <QVector>

#include <random>

// The brackets of a row as a sequence of +1 (opening), -1 (closing) and 0
// (anything else) that takes insertions anywhere and finds the partner of an
// opening bracket, both in time logarithmic in the row's length. A pass that
// inserts brackets into a long row and asks for partners again and again
// keeps one beside the row instead of walking the row for each partner.
class JTEBracketDepths
{
public:
    explicit JTEBracketDepths(const QVector<int>& steps);

    void insert(int position, int step);
    // The position of the first closing bracket after the opening bracket
    // at `open` that brings the depth back to where it was before it, or
    // -1 when none does.
    int partner(int open);

private:
    struct Node {
        int step;
        int sum;
        // The smallest sum of a non-empty prefix of the subtree's sequence.
        int lowest;
        int size;
        unsigned priority;
        int left;
        int right;
    };

    int make(int step);
    void update(int n);
    int size(int n) const { return n < 0 ? 0 : nodes[n].size; }
    // Splits the sequence of n into its first `count` steps and the rest.
    void split(int n, int count, int& first, int& rest);
    int merge(int a, int b);

    QVector<Node> nodes;
    std::minstd_rand random;
    int root = -1;
};
