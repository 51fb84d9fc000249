/*
 * Looks up a combining mark's accent words by a linear scan of a fixed table; a mark not listed
 * gives null.
 */
#include "export_text/jtecombiningaccents.h"

#include <algorithm>
#include <iterator>

namespace JTECombiningAccents {

namespace {

// Each mark appears once, so the first match found is the only one; a new accent needs only an
// entry here.
const Accent Accents[] = {
    {0x0300, "\\grave", "grave"}, {0x0301, "\\acute", "acute"},     {0x0302, "\\hat", "hat"},
    {0x0303, "\\tilde", "tilde"}, {0x0304, "\\bar", "bar"},         {0x0306, "\\breve", "breve"},
    {0x0307, "\\dot", "dot"},     {0x0308, "\\ddot", "ddot"},       {0x030A, "\\mathring", "circle"},
    {0x030C, "\\check", "check"}, {0x20D7, "\\vec", "vec"},
};

} // namespace

const Accent* find(unsigned c)
{
    const auto accent = std::find_if(std::begin(Accents), std::end(Accents), [c](const Accent& a) { return a.mark == c; });
    return accent == std::end(Accents) ? nullptr : accent;
}

} // namespace JTECombiningAccents
