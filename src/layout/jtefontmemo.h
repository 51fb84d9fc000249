#pragma once

#include "layout/jtelayoutfonts.h"

#include <QHash>

#include <utility>

// Remembers what is worked out from a font at the resolution of a painter's
// device and a small key of the caller's (a bracket kind, a height), so that
// the layout, run again on every keystroke, works it out once. Bounded: the
// store is emptied when full, and when the application's fonts change.
template <typename Extra, typename Value>
class JTEFontMemo
{
public:
    explicit JTEFontMemo(int capacity) : capacity(capacity) {}

    // The value for `font` on the painter's device and `extra`: remembered,
    // or made by `compute` and remembered.
    template <typename Compute>
    Value get(const QPainter* painter, const QFont& font, const Extra& extra, Compute compute)
    {
        const unsigned now = JTELayoutFonts::fontGeneration();
        if (now != generation) {
            values.clear();
            generation = now;
        }
        Key key(JTELayoutFonts::fontAtDpi(painter, font), extra);
        const auto found = values.constFind(key);
        if (found != values.constEnd())
            return *found;
        const Value value = compute();
        if (values.size() >= capacity)
            values.clear();
        values.insert(std::move(key), value);
        return value;
    }

private:
    using Key = std::pair<JTELayoutFonts::FontAtDpi, Extra>;
    QHash<Key, Value> values;
    int capacity;
    unsigned generation = JTELayoutFonts::fontGeneration();
};
