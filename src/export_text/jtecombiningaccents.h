#pragma once

// The combining marks that the command notations write as an accent over
// the character before them, with the word of each notation for it.
namespace JTECombiningAccents {

struct Accent {
    unsigned mark;
    // LaTeX's math accent and LibreOffice's attribute.
    const char* latex;
    const char* libreOffice;
};

// The accent of a combining mark, or null for any other character.
const Accent* find(unsigned c);

} // namespace JTECombiningAccents
