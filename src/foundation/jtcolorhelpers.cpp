/*
 * Colour and drawing helpers: hue-preserving lightening and shading, complement, inversion, random
 * and bilinear colours, a style-sheet rgb() string, rotated text, and a pattern-aware flood fill.
 * LightenColor and ColorShade both take channels scaled to 0..1 through UnitChannels and rebuild
 * the colour from the hue's sextant. floodfill paints through setPixel, which writes
 * JTPatternGapColor where the brush pattern leaves gaps. It refuses to start on that colour, so a
 * gap pixel is never taken as part of the region.
 */
#include "foundation/jtcolorhelpers.h"

#include "foundation/jtc.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRandomGenerator>
#include <QVector>
#include <cmath>

namespace {

int channel(double v)
{
    // This truncates rather than rounds, so 0.5 gives 127.
    return static_cast<int>(v * 255);
}

// A colour's channels on 0..1 with the largest and smallest of them.
struct UnitChannels {
    explicit UnitChannels(const QColor& c)
        : r(c.red() / 255.0), g(c.green() / 255.0), b(c.blue() / 255.0), max(std::max({r, g, b})),
          min(std::min({r, g, b}))
    {
    }
    double r, g, b, max, min;
};

bool gapAt(int x, int y, Qt::BrushStyle style)
{
    // Each test asks whether a coordinate lies off a line repeating every 8 pixels. The & 7 gives
    // the remainder mod 8, which stays in 0..7 even for a negative x - y.
    const bool xGap = (x & 7) != 0;
    const bool yGap = (y & 7) != 0;
    const bool sumGap = ((x + y) & 7) != 0;
    const bool differenceGap = ((x - y) & 7) != 0;
    switch (style) {
    case Qt::HorPattern:
        return yGap;
    case Qt::VerPattern:
        return xGap;
    case Qt::CrossPattern:
        return xGap && yGap;
    case Qt::BDiagPattern:
        return sumGap;
    case Qt::FDiagPattern:
        return differenceGap;
    case Qt::DiagCrossPattern:
        // The two diagonals are solid wherever either one is, so a pixel is a gap only where both
        // leave a gap.
        return differenceGap && sumGap;
    default:
        return false;
    }
}

} // namespace

QColor LightenColor(const QColor& c, double v)
{
    // An amount outside 0..1 falls back to 0.9.
    if (v < 0 || v > 1)
        v = 0.9;
    const UnitChannels u(c);
    const double r = u.r, g = u.g, b = u.b, max = u.max, min = u.min;
    // A grey has no hue, so it goes straight to grey level v; v = 0.9 gives 229 in each channel.
    if (max == min)
        return QColor(channel(v), channel(v), channel(v));
    double f;
    int i;
    // The smallest channel picks the branch, and i and f place the hue on a 0..6 scale. For pure
    // red, g is the minimum, so f = 0 - 1 = -1, i = 5, h = 6, k = 6 and p = 0. That makes n = v,
    // and v = 0.9 gives (255, 229, 229).
    if (r == min) {
        f = g - b;
        i = 3;
    } else if (g == min) {
        f = b - r;
        i = 5;
    } else {
        f = r - g;
        i = 1;
    }
    const double h = i - f / (max - min);
    const int k = static_cast<int>(std::floor(h));
    double p = h - k;
    // In odd sextants the hue runs the other way, so the fraction is mirrored.
    if (k % 2 != 0)
        p = 1 - p;
    // n blends from the floor v toward 1, so the middle channel lies between the light floor and
    // full 255.
    const double n = (1 - v) * p + v;
    switch (k) {
    case 0:
    case 6:
        return QColor(255, channel(n), channel(v));
    case 1:
        return QColor(channel(n), 255, channel(v));
    case 2:
        return QColor(channel(v), 255, channel(n));
    case 3:
        return QColor(channel(v), channel(n), 255);
    case 4:
        return QColor(channel(n), channel(v), 255);
    case 5:
        return QColor(255, channel(v), channel(n));
    default:
        return QColor(200, 200, 200);
    }
}

QColor ColorShade(const QColor& c, double s)
{
    if (s < 0 || s > 1)
        s = 0.5;
    const UnitChannels u(c);
    const double r = u.r, g = u.g, b = u.b, max = u.max, min = u.min;
    // A colour with no saturation has no hue, so it becomes a grey that darkens as s grows; s =
    // 0.5 gives 127. The alpha is kept.
    if (max == 0 || 1 - min / max == 0) {
        const int grey = channel(1 - s);
        return QColor(grey, grey, grey, c.alpha());
    }
    double hue;
    if (r == max)
        hue = (g - b) * 60 / (max - min) + (g < b ? 360 : 0);
    else if (g == max)
        hue = (b - r) * 60 / (max - min) + 120;
    else
        hue = (r - g) * 60 / (max - min) + 240;
    // Only the hue of c survives, because s replaces its saturation and brightness. Brightness
    // falls with the cube of s, so s = 0.5 gives 0.875.
    const double value = 1 - s * s * s;
    const int k = static_cast<int>(std::floor(hue / 60));
    const double f = hue / 60 - k;
    const double p = value * (1 - s);
    const double q = value * (1 - s * f);
    const double t = value * (1 - s * (1 - f));
    double rgb[3];
    // This is the standard HSV-to-RGB step: k = floor(hue / 60) selects the sextant, and f is the
    // position within it.
    switch (k) {
    case 0: rgb[0] = value; rgb[1] = t; rgb[2] = p; break;
    case 1: rgb[0] = q; rgb[1] = value; rgb[2] = p; break;
    case 2: rgb[0] = p; rgb[1] = value; rgb[2] = t; break;
    case 3: rgb[0] = p; rgb[1] = q; rgb[2] = value; break;
    case 4: rgb[0] = t; rgb[1] = p; rgb[2] = value; break;
    default: rgb[0] = value; rgb[1] = p; rgb[2] = q; break;
    }
    return QColor(channel(rgb[0]), channel(rgb[1]), channel(rgb[2]), c.alpha());
}

QColor colorShadeFromDotProduct(const QColor& c, double d)
{
    // Maps d linearly from -3..3 onto shades 0.2..0.8 and clamps it outside that range; d = 0
    // gives 0.5.
    return ColorShade(c, qBound(0.2, (d + 5) / 10, 0.8));
}

QColor complementaryColor(const QColor& c)
{
    // For a grey hsvHue is -1, which gives hue 179 here. Its saturation of 0 still keeps the
    // result grey.
    return QColor::fromHsv((c.hsvHue() + 180) % 360, c.hsvSaturation(), c.value(), c.alpha());
}

QColor InvertColor(const QColor& c)
{
    return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue(), c.alpha());
}

QColor randomColor()
{
    auto* random = QRandomGenerator::global();
    return QColor(random->bounded(256), random->bounded(256), random->bounded(256));
}

QColor colorGrid(const QColor& c1, const QColor& c2, const QColor& c3, const QColor& c4, double u, double v)
{
    // Here u blends within each pair (c1 to c2, c3 to c4) and v blends between the two results. So
    // u = v = 0 gives c1, and u = v = 1 gives c4. Each step truncates.
    auto mix = [](int from, int to, double t) { return static_cast<int>(from + (to - from) * t); };
    const int ar = mix(c1.red(), c2.red(), u), ag = mix(c1.green(), c2.green(), u), ab = mix(c1.blue(), c2.blue(), u);
    const int br = mix(c3.red(), c4.red(), u), bg = mix(c3.green(), c4.green(), u), bb = mix(c3.blue(), c4.blue(), u);
    return QColor(mix(ar, br, v), mix(ag, bg, v), mix(ab, bb, v));
}

QString styleSheetString(const QColor& c)
{
    // The channels are whole numbers, so JTC writes them with no decimals, as in rgb(255,128,0).
    return QLatin1String("rgb(") + JTC(c.red(), -1) + QLatin1Char(',') + JTC(c.green(), -1) + QLatin1Char(',')
           + JTC(c.blue(), -1) + QLatin1Char(')');
}

int drawText(QPainter* painter, int x, int y, int flags, const QString& text, double angle)
{
    const QFontMetrics metrics(painter->font());
    const QSize size = metrics.size(0, text);
    const double w = size.width();
    const double h = size.height();
    // dx and dy move the text box from being centred on (x, y) to having the aligned edge there.
    // With AlignLeft the box starts at x = 0 in the rotated frame.
    double dx = 0;
    if (flags & Qt::AlignLeft)
        dx = -w / 2;
    else if (flags & Qt::AlignRight)
        dx = w / 2;
    double dy = 0;
    if (flags & Qt::AlignTop)
        dy = -h / 2;
    if (flags & Qt::AlignBottom)
        dy = h / 2;
    if (flags & 0x10)
        dy = h / 2 - metrics.descent();
    painter->save();
    painter->translate(x, y);
    painter->rotate(angle);
    painter->drawText(QRectF(-w / 2 - dx, -h / 2 - dy, w, h), flags, text);
    painter->restore();
    // The returned width is that of the unrotated text.
    return size.width();
}

void setPixel(QImage* image, int x, int y, QRgb colour, Qt::BrushStyle style)
{
    image->setPixel(x, y, gapAt(x, y, style) ? JTPatternGapColor : colour);
}

bool floodfill(QImage* image, int x, int y, const QColor& colour, int style)
{
    if (!image || !image->valid(x, y))
        return false;
    const QRgb fill = colour.rgb();
    const QRgb target = image->pixel(x, y);
    // A fill equal to the target would leave painted pixels still matching, and the walk would not
    // end.
    if (target == fill || target == JTPatternGapColor)
        return false;
    const int right = image->width() - 1;
    const int bottom = image->height() - 1;
    QVector<QPoint> work;
    work.append(QPoint(x, y));
    // The start pixel is painted before the walk so it is not revisited. It takes the solid
    // colour, not the pattern.
    image->setPixel(x, y, fill);
    auto visit = [&](int nx, int ny) {
        if (!image->valid(nx, ny) || image->pixel(nx, ny) != target)
            return;
        setPixel(image, nx, ny, fill, static_cast<Qt::BrushStyle>(style));
        work.append(QPoint(nx, ny));
    };
    // An explicit stack takes the place of recursion, so a large region does not deepen the call
    // stack.
    while (!work.isEmpty()) {
        const QPoint p = work.takeLast();
        visit(p.x() - 1, p.y());
        visit(p.x(), p.y() - 1);
        visit(p.x() + 1, p.y());
        // A region reaching the image border counts as unbounded, so the walk stops with false.
        // Pixels painted so far stay painted, and only a walk that ends on its own returns true.
        if (p.y() == bottom)
            return false;
        visit(p.x(), p.y() + 1);
        if (p.x() == 0 || p.y() == 0 || p.x() == right)
            return false;
    }
    return true;
}

void replaceTransparentWithWhite(QImage& image)
{
    if (!image.hasAlphaChannel())
        return;
    // Pixels are rewritten as 32-bit ARGB, so an image of lower depth with alpha is converted
    // first.
    if (image.depth() < 32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    // Only fully transparent pixels become opaque white; partly transparent ones keep their colour
    // and alpha.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                image.setPixel(x, y, qRgba(255, 255, 255, 255));
}
