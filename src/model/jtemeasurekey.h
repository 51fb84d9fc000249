#pragma once

// What a measure of the layout depends on besides the equation and the
// options it was parsed with: the logical resolution of the device it was
// taken on (a font's point size turns into device units through it) and the
// application's fonts, counted by their changes. A measure kept from one
// drawing to the next (a token's, a row's, an equation's, a line's) is used
// again only under the same key; JTELayoutFonts::measureKey gives a painter's.
struct JTEMeasureKey {
    // 0 before the first measure: no device has it.
    int dpi = 0;
    unsigned fontGeneration = 0;

    bool operator==(const JTEMeasureKey& other) const
    {
        return dpi == other.dpi && fontGeneration == other.fontGeneration;
    }
    bool operator!=(const JTEMeasureKey& other) const { return !(*this == other); }
};
