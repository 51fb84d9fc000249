#pragma once

// Colours derived from colours (tints, shades, complements, inversions,
// interpolation), a colour as a style-sheet value, text drawn rotated about
// an anchor, and region fills of raster images with plain colour or hatch
// patterns.

#include <QColor>
#include <QString>
#include <Qt>

class QImage;
class QPainter;

// A tint of c's hue: v = 0 gives the pure hue, v = 1 white; v outside 0..1 counts as 0.9.
QColor LightenColor(const QColor& c, double v);
// A shade of c's hue, keeping its alpha; s outside 0..1 counts as 0.5.
QColor ColorShade(const QColor& c, double s);
// ColorShade with s = (d + 5) / 10 limited to 0.2..0.8.
QColor colorShadeFromDotProduct(const QColor& c, double d);
QColor complementaryColor(const QColor& c);
QColor InvertColor(const QColor& c);
QColor randomColor();
// Bilinear mix of four corner colours; each channel truncated at each stage.
QColor colorGrid(const QColor& c1, const QColor& c2, const QColor& c3, const QColor& c4, double u, double v);
// "rgb(r,g,b)".
QString styleSheetString(const QColor& c);

// Draws the text rotated by angle degrees about (x, y): with no flags the
// anchor is the text's centre, with Qt::AlignLeft / AlignRight its left /
// right edge, Qt::AlignTop / AlignBottom its top / bottom, and the bit 0x10
// puts it on the baseline. Returns the text's width.
int drawText(QPainter* painter, int x, int y, int flags, const QString& text, double angle);

// The colour a hatch pattern leaves in its gaps.
constexpr QRgb JTPatternGapColor = 0xFFFFFFFE;
// Sets one pixel to the colour, or to the gap colour where the pattern has a gap.
void setPixel(QImage* image, int x, int y, QRgb colour, Qt::BrushStyle style);
// Fills the region of the pixel's value around (x, y); true when the fill
// completed without reaching the left, top, right or bottom edge.
bool floodfill(QImage* image, int x, int y, const QColor& colour, int style);
// Makes every fully transparent pixel opaque white.
void replaceTransparentWithWhite(QImage& image);
