/*
 * Scans an ARGB copy of the image and widens inclusive bounds around each pixel whose alpha is
 * above the threshold; a threshold of 0 counts any pixel that is not fully transparent.
 */
#include "foundation/jtinkbounds.h"

QRect JTInkBounds(const QImage& image, int alphaThreshold)
{
    const QImage argb = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_ARGB32_Premultiplied
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int left = argb.width(), top = argb.height(), right = -1, bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) <= alphaThreshold)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    // Right stays -1 only when no pixel passed, for example in a fully transparent or empty image.
    if (right < 0)
        return QRect();
    // Corners are inclusive: pixels at (1,0) and (2,2) give a rectangle 2 wide and 3 high.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}
