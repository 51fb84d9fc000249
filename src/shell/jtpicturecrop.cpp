#include "shell/jtpicturecrop.h"

#include <QImage>
#include <algorithm>

namespace {

// Pictures are made premultiplied. The three pixel values looked for are
// opaque or fully transparent, for which the stored value equals the
// unpremultiplied one, so rows are compared as stored.
const QRgb* row(const QImage& picture, int y)
{
    return reinterpret_cast<const QRgb*>(picture.constScanLine(y));
}

bool isBackground(QRgb pixel, unsigned background1, unsigned background2)
{
    return pixel == background1 || pixel == background2;
}

QImage asPremultiplied(const QImage& picture)
{
    return picture.format() == QImage::Format_ARGB32_Premultiplied
        ? picture
        : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

constexpr int LargestCroppedSide = 32768;
constexpr int PointsPerInch = 72;

} // namespace

QRect closeCrop(QImage& picture, int margin, unsigned background1, unsigned background2)
{
    const int width = picture.width();
    const int height = picture.height();
    if (width <= 0 || height <= 0 || width >= LargestCroppedSide || height >= LargestCroppedSide)
        return QRect(QPoint(0, 0), QPoint(width - 1, height - 1));

    // One pass over the rows finds the ink's box.
    const QImage pixels = asPremultiplied(picture);
    int top = height, bottom = -1, left = width, right = -1;
    for (int y = 0; y < height; ++y) {
        const QRgb* line = row(pixels, y);
        const auto ink = [&](QRgb pixel) { return !isBackground(pixel, background1, background2); };
        const QRgb* first = std::find_if(line, line + width, ink);
        if (first == line + width)
            continue;
        const QRgb* last = std::find_if(std::make_reverse_iterator(line + width), std::make_reverse_iterator(line),
                                        ink).base() - 1;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, int(first - line));
        right = std::max(right, int(last - line));
    }

    const QRect kept(QPoint(std::max(left - margin, 0), std::max(top - margin, 0)),
                     QPoint(std::min(right + margin, width - 1), std::min(bottom + margin, height - 1)));
    // QImage::copy takes an empty rectangle for the whole picture.
    picture = kept.isEmpty() ? QImage() : picture.copy(kept);
    return kept;
}

bool inkAtEdge(const QImage& picture, unsigned background)
{
    const QImage pixels = asPremultiplied(picture);
    const int width = pixels.width();
    const int height = pixels.height();
    const auto ink = [background](QRgb pixel) { return pixel != background; };
    for (int y = 0; y < height; ++y) {
        const QRgb* line = row(pixels, y);
        const bool outermost = y == 0 || y == height - 1;
        if (outermost ? std::any_of(line, line + width, ink) : ink(line[0]) || ink(line[width - 1]))
            return true;
    }
    return false;
}

QPair<int, int> loweringPoints(QImage& picture, int resolution)
{
    if (picture.isNull())
        return qMakePair(0, 0);
    // The marker row: the first marker pixel found column by column from the
    // left, each column from the top.
    int markerRow = 1;
    int markerColumn = picture.width();
    const QImage pixels = asPremultiplied(picture);
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb* line = row(pixels, y);
        const QRgb* marker = std::find(line, line + std::min(markerColumn, pixels.width()), JTMarkerPixel);
        const int x = int(marker - line);
        if (x < markerColumn) {
            markerColumn = x;
            markerRow = y;
        }
    }

    int below = picture.height() - markerRow;
    if (resolution < PointsPerInch)
        return qMakePair(-(below * PointsPerInch / std::max(resolution, 1)), 0);

    const int pixelsPerPoint = resolution / PointsPerInch;
    const int remainder = below % pixelsPerPoint;
    if (remainder > 0 ) {
        // Outside the picture QImage::copy fills with 0: transparent rows.
        const int padding = pixelsPerPoint - remainder;
        picture = picture.copy(0, 0, picture.width(), picture.height() + padding);
        below += padding;
    }
    return qMakePair(-below / pixelsPerPoint, -below % pixelsPerPoint);
}
