/*
 * Works out how far a pen's ink reaches beside a line.
 */
#include "layout/jteinklines.h"

#include <QPainter>

namespace JTEInkLines {

double halfPen(const QPainter* painter)
{
    const QPen& pen = painter->pen();
    // A painter without a pen leaves no ink, so zero.
    return pen.style() == Qt::NoPen ? 0.0 : pen.widthF() / 2;
}

} // namespace JTEInkLines
