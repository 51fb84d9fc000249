#pragma once

#include <QHash>

#include <utility>

// A bounded store of values worked out per key that keeps what was used
// lately. It holds two generations: values are found in the newer one, or in
// the older one and then moved to the newer; when the newer one is full it
// becomes the older one and the oldest values are dropped. A row measured
// and drawn again on every keystroke, with no more keys than the bound, finds
// every value it used the time before, whenever in its course the store
// fills; a store emptied when full would lose them.
template <typename Key, typename Value>
class JTERecentValues
{
public:
    explicit JTERecentValues(int capacity) : capacity(capacity) {}

    // The value for `key`: kept, or made by `compute` and kept.
    template <typename Compute>
    Value get(const Key& key, Compute compute)
    {
        const auto found = newer.constFind(key);
        if (found != newer.constEnd())
            return *found;
        const auto inOlder = older.constFind(key);
        const Value value = inOlder != older.constEnd() ? *inOlder : compute();
        if (newer.size() >= capacity) {
            older = std::move(newer);
            newer = QHash<Key, Value>();
        }
        newer.insert(key, value);
        return value;
    }

    void clear()
    {
        newer.clear();
        older.clear();
    }

private:
    QHash<Key, Value> newer;
    QHash<Key, Value> older;
    int capacity;
};
