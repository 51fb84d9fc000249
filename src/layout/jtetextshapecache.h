#pragma once

#include <QPointF>
#include <QString>

class QPainter;

// Draws a text at a point, as QPainter::drawText(QPointF, QString) draws it,
// from a layout shaped once per text, font, device resolution and layout
// direction: an equation drawn again draws its tokens' texts without
// splitting them into items and shaping every glyph again, and on a raster
// device (an image, a pixmap, a window) straight from the line's glyph runs.
// The font is the one the layout chose for the painter
// (JTELayoutFonts::currentFont), which a painter that draws a text itself is
// given first. Within a glyph batch the runs are kept and drawn with others
// (see JTEGlyphBatch). Texts with line or tab characters, and fonts with
// lines (underline, overline, strike-out), are drawn by the painter itself.
// The cache belongs to the calling thread and is emptied when it grows past
// a bound.
namespace JTETextShapeCache {

void drawText(QPainter* painter, const QPointF& baselineStart, const QString& text);

// As QPainter::drawText(int, int, QString) draws it.
inline void drawText(QPainter* painter, int x, int y, const QString& text)
{
    drawText(painter, QPointF(x, y), text);
}

} // namespace JTETextShapeCache
