#pragma once

#include <QPair>
#include <QRect>

class QImage;

// Pixel values of pictures as QImage::pixel gives them (ARGB, not
// premultiplied).
constexpr unsigned JTWhitePixel = 0xFFFFFFFFu;
constexpr unsigned JTTransparentPixel = 0x00000000u;
// The baseline marker that an equation draws for a host program.
constexpr unsigned JTMarkerPixel = 0xFFFFFFFEu;

// Cuts the picture down to its ink (every pixel that is neither background)
// and `margin` pixels of background round it where the picture has them,
// and returns the box kept. A picture with a side of 0, or of 32768 or more,
// is left whole. A picture without ink larger than twice the margin becomes
// empty.
QRect closeCrop(QImage& picture, int margin, unsigned background1, unsigned background2);

// Whether any pixel of the picture's outermost rows and columns, as stored
// (premultiplied), is other than `background`, which is opaque or fully
// transparent.
bool inkAtEdge(const QImage& picture, unsigned background);

// Pads the bottom of the picture with transparent rows so that the part from
// its baseline marker down (from row 1 when it has no marker) is a whole
// number of points at `resolution` dots per inch, and returns how far a host
// lowers the picture to put its baseline on the line: (0 or minus the points,
// the remaining pixels, 0 after padding). Below 72 dots per inch a pixel is
// more than a point: nothing is padded and the points are truncated.
QPair<int, int> loweringPoints(QImage& picture, int resolution);
