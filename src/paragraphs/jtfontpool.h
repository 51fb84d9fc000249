#pragma once

#include <QFont>
#include <vector>

// Equal fonts made apart, kept as one. Every styled span of a text box makes
// its font anew, though the spans use only a handful of styles; a paragraph
// of tens of thousands of spans then holds a few fonts instead of one each.
class JTFontPool
{
public:
    // `font`, or the pool's identical copy of it.
    QFont shared(const QFont& font);

    // Whether the fonts are alike in every property, down to which of their
    // properties were set.
    static bool identical(const QFont& a, const QFont& b);

private:
    // The most recently used fonts, first the latest.
    static constexpr std::size_t Kept = 16;
    std::vector<QFont> m_fonts;
};
