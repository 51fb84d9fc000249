#pragma once

#include <QImage>
#include <QRect>

// The smallest rectangle holding every pixel of the image whose alpha is
// above the threshold, in pixels; a null rectangle when there is none.
QRect JTInkBounds(const QImage& image, int alphaThreshold = 0);
