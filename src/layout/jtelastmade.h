#pragma once

#include <QVector>

#include <utility>

// The few values made last, newest first. A value asked for again and again
// (one per style of an equation's tokens) is found by a glance at a short
// list, without hashing what it was made from.
template <typename Made, int Kept = 8>
class JTELastMade
{
public:
    // The newest value that `matches`, or null.
    template <typename Matches>
    const Made* find(Matches matches) const
    {
        for (const Made& made : recent) {
            if (matches(made))
                return &made;
        }
        return nullptr;
    }

    // Keeps `made` as the newest, dropping the oldest past the bound; the
    // value returned is valid until the next call.
    const Made& add(Made made)
    {
        if (recent.size() == Kept)
            recent.removeLast();
        recent.prepend(std::move(made));
        return recent.first();
    }

private:
    QVector<Made> recent;
};
