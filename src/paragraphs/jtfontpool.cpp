/*
 * Pools up to sixteen fonts, latest first: an identical font returns the pooled copy, and a new
 * one is kept, evicting the least recent.
 */
#include "paragraphs/jtfontpool.h"

#include <algorithm>

QFont JTFontPool::shared(const QFont& font)
{
    const auto known = std::find_if(m_fonts.begin(), m_fonts.end(),
                                    [&font](const QFont& pooled) { return identical(pooled, font); });
    if (known != m_fonts.end()) {
        // Moving the match to the front keeps the last entry the least recently used.
        std::rotate(m_fonts.begin(), known, known + 1);
        return m_fonts.front();
    }
    if (m_fonts.size() == Kept)
        m_fonts.pop_back();
    m_fonts.insert(m_fonts.begin(), font);
    return font;
}

bool JTFontPool::identical(const QFont& a, const QFont& b)
{
    return a == b && a.resolve() == b.resolve() && a.family() == b.family() && a.pointSizeF() == b.pointSizeF();
}
