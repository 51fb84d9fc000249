/*
 * Clamps numbers read from the settings into ranges, and checks view zooms and font sizes, falling
 * back to a default when a value is unusable.
 */
#include "foundation/jtsettingclamp.h"

#include <QFont>
#include <QVariant>

#include <cmath>

int checkSetting(int value, int min, int max)
{
    if (value > max)
        value = max;
    if (value < min)
        value = min;
    return value;
}

double checkSetting(double value, double min, double max)
{
    // NaN fails both comparisons below and would pass through unchanged, so it is sent to min
    // first.
    if (std::isnan(value))
        return min;
    if (value > max)
        value = max;
    if (value < min)
        value = min;
    return value;
}

bool isViewZoom(double zoom)
{
    return zoom >= MinViewZoom && zoom <= MaxViewZoom;
}

double viewZoomSetting(const QVariant& stored)
{
    bool ok = false;
    const double zoom = stored.toDouble(&ok);
    return ok && isViewZoom(zoom) ? zoom : DefaultViewZoom;
}

bool isUsableFontSize(double size)
{
    return size > 0 && size <= MaxFontSize;
}

void checkFontSize(QFont& font, double fallbackPoints)
{
    const double points = font.pointSizeF();
    const int pixels = font.pixelSize();
    const bool pointsValid = isUsableFontSize(points);
    // Pixels count only when there is no positive point size, as with a pixel-sized font, whose
    // pointSizeF is -1.
    const bool pixelsValid = !(points > 0) && isUsableFontSize(pixels);
    if (!pointsValid && !pixelsValid)
        font.setPointSizeF(fallbackPoints);
}
