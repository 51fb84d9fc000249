/*
 * Checks the one-place rule declared in jtetreecheck.h, walking rows with an explicit stack and a
 * set of the tokens already met.
 */
#include "model/jtetreecheck.h"

#include "model/jtetoken.h"

#include <QSet>
#include <QVector>

bool jteTreeHoldsEachTokenOnce(const JTETokenList& root)
{
    QSet<const JTEToken*> seen;
    QVector<const JTETokenList*> pending{&root};
    while (!pending.isEmpty()) {
        const JTETokenList* row = pending.takeLast();
        for (const JTEToken* token : row->tokens) {
            // A null entry, or a token met a second time anywhere in the tree, fails the check at
            // once.
            if (!token || seen.contains(token))
                return false;
            seen.insert(token);
            pending << &token->list1 << &token->list2 << &token->list3();
        }
    }
    return true;
}
