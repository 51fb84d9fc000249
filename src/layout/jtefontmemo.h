#pragma once

#include "layout/jtelayoutfonts.h"
#include "layout/jterecentvalues.h"

#include <utility>

// Remembers what is worked out from a font at the resolution of a painter's
// device and a small key of the caller's (a bracket kind, a height), so that
// the layout, run again on every keystroke, works it out once. Bounded: it
// keeps the values used lately (see JTERecentValues), and is emptied when the
// application's fonts change.
template <typename Extra, typename Value>
class JTEFontMemo
{
public:
    explicit JTEFontMemo(int capacity) : values(capacity) {}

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
        return values.get(Key(JTELayoutFonts::fontAtDpi(painter, font), extra), compute);
    }

private:
    using Key = std::pair<JTELayoutFonts::FontAtDpi, Extra>;
    JTERecentValues<Key, Value> values;
    unsigned generation = JTELayoutFonts::fontGeneration();
};
