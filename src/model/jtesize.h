#pragma once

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

    // Grows the box up and down to hold `other` drawn with its baseline
    // `shift` below this box's baseline.
    void hold(const JTESize& other, int shift = 0)
    {
        const int top = align - height < shift + other.align - other.height ? align - height
                                                                            : shift + other.align - other.height;
        align = align > shift + other.align ? align : shift + other.align;
        height = align - top;
    }
};
