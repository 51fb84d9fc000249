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
};
