#pragma once

// Equations copied together, one a line: the entry text box's HTML read by
// the paragraph renderer and measured, as the window does before it copies.
// A line is an equation, or a text and an equation parted by "|".

#include "../paragraphs/textboxfixture.h"

#include "layout/jtepaintsetup.h"
#include "paragraphs/jtvaruzodivorenderer.h"

#include <QImage>
#include <QPainter>

namespace CopiedLines {

// What read takes from the measured renderer of the lines.
template <typename Read>
auto copied(const QStringList& lines, const JTEOptions& options, Read read)
{
    ParagraphTest::TextBox box;
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            box.paragraph();
        const QStringList parts = lines.at(i).split('|');
        if (parts.size() == 2)
            box.text(parts.at(0));
        box.equation(parts.last());
    }
    JTVaruZodivoRenderer renderer;
    renderer.set(box.html(), options, false);
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter;
    JTEPaintSetup::begin(&painter, &image);
    renderer.size(&painter);
    return read(renderer);
}

inline QString mathML(const QStringList& lines)
{
    return copied(lines, JTEOptions(EP_JTEQUATION5), [](const JTVaruZodivoRenderer& r) { return r.getMathML(); });
}

// The LaTeX and the Moodle copy.
inline QStringList latexForms(const QStringList& lines, bool alignEquals)
{
    JTEOptions options(EP_JTEQUATION5);
    options.AlignEquals = alignEquals;
    return copied(lines, options, [](const JTVaruZodivoRenderer& r) {
        return QStringList{r.getLatex(), r.getMoodle()};
    });
}

} // namespace CopiedLines
