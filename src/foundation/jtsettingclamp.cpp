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
    if (std::isnan(value))
        return min;
    if (value > max)
        value = max;
    if (value < min)
        value = min;
    return value;
}

double viewZoomSetting(const QVariant& stored)
{
    bool ok = false;
    const double zoom = stored.toDouble(&ok);
    return ok && zoom > 0 && zoom <= MaxViewZoom ? zoom : DefaultViewZoom;
}

void checkFontSize(QFont& font, double fallbackPoints)
{
    const double points = font.pointSizeF();
    const int pixels = font.pixelSize();
    const bool pointsValid = points > 0 && points <= MaxFontSize;
    const bool pixelsValid = !(points > 0) && pixels > 0 && pixels <= MaxFontSize;
    if (!pointsValid && !pixelsValid)
        font.setPointSizeF(fallbackPoints);
}
