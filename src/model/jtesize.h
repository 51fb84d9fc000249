#pragma once

#include <QtGlobal>

// The largest length, in points, that a measure holds: far beyond any screen
// or picture, and small enough that sums and products of a few measures stay
// inside an int. Deep nests that would grow past it are cut to it.
constexpr int JTE_MAX_EXTENT = 1000000;

// A length bounded to +-JTE_MAX_EXTENT.
inline int jteClampExtent(qint64 length)
{
    return int(qBound<qint64>(-JTE_MAX_EXTENT, length, JTE_MAX_EXTENT));
}

// The extent of a token, a row of tokens or a whole equation.
struct JTESize {
    int width = 0;
    int height = 0;
    // Depth of the box below the baseline: the box reaches from
    // baseline + align - height to baseline + align.
    int align = 0;
    // Vertical shift applied when the token is drawn by its row.
    int adjust = 0;
    // How far the baseline of a script's child row lies above the token's.
    int raise = 0;

    // This extent with every length bounded to +-JTE_MAX_EXTENT.
    JTESize clamped() const
    {
        JTESize bounded;
        bounded.width = jteClampExtent(width);
        bounded.height = jteClampExtent(height);
        bounded.align = jteClampExtent(align);
        bounded.adjust = jteClampExtent(adjust);
        bounded.raise = jteClampExtent(raise);
        return bounded;
    }

    // Grows the box up and down to hold `other` drawn with its baseline
    // `shift` below this box's baseline.
    void hold(const JTESize& other, int shift = 0)
    {
        const qint64 otherTop = qint64(shift) + other.align - other.height;
        const qint64 top = qMin<qint64>(qint64(align) - height, otherTop);
        align = jteClampExtent(qMax<qint64>(align, qint64(shift) + other.align));
        height = jteClampExtent(align - top);
    }
};
