#pragma once

// Equations copied together, one a line: the entry text box's HTML read by
// the paragraph renderer and measured, as the window does before it copies.

#include "../paragraphs/textboxfixture.h"

#include "layout/jtepaintsetup.h"
#include "paragraphs/jtvaruzodivorenderer.h"

#include <QImage>
#include <QPainter>

namespace CopiedLines {

inline QString mathML(const QStringList& lines)
{
    ParagraphTest::TextBox box;
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            box.paragraph();
        box.equation(lines.at(i));
    }
    JTVaruZodivoRenderer renderer;
    renderer.set(box.html(), JTEOptions(EP_JTEQUATION5), false);
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter;
    JTEPaintSetup::begin(&painter, &image);
    renderer.size(&painter);
    return renderer.getMathML();
}

} // namespace CopiedLines
