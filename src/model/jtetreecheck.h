#pragma once

class JTETokenList;

// Whether every token below the row stands in exactly one row: no token is
// both in a row and in a child list, or twice in one row, and no row holds a
// null entry. Walks the tree without recursion, so any depth is fine.
bool jteTreeHoldsEachTokenOnce(const JTETokenList& root);
