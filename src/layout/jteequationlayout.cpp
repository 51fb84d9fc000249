// Measuring and drawing a whole equation: its cached extent, the anchoring of
// its box at the point it is drawn at, the background and the strike-out run
// left open by the last token.

#include "layout/jtedrawequation.h"
#include "layout/jtelayoutfonts.h"
#include "model/jtequation6.h"

#include <QPainter>

namespace {

bool isActive(const QPainter* painter)
{
    return painter && painter->paintEngine() && painter->isActive();
}

} // namespace

// The layout's measures depend on the painter's measure key. When the key differs from the last
// one seen, every extent under the root is recalculated and the cached extent is marked dirty.
// When the key is the same, nothing is touched.
void JTEquation6::keepMeasuresFor(const QPainter* painter)
{
    const JTEMeasureKey key = JTELayoutFonts::measureKey(painter);
    if (key == measuredFor)
        return;
    measuredFor = key;
    root.RecalcExtent();
    extentDirty = true;
}

JTESize JTEquation6::GetExtent(QPainter* painter, const JTEOptions& options)
{
    // An inactive painter (null, without a paint engine, or not begun) gets the cached extent as
    // it stands, even when it is dirty.
    if (isActive(painter))
        return GetExtentEx(painter, options);
    return extent;
}

JTESize JTEquation6::GetExtentEx(QPainter* painter, const JTEOptions& options)
{
    keepMeasuresFor(painter);
    if (extentDirty) {
        extent = root.GetExtent(painter, options, &factory, formats);
        extentDirty = false;
    }
    return extent;
}

void JTEquation6::Draw(QPainter* painter, int x, int y, const JTEOptions& options)
{
    if (!isActive(painter))
        return;
    keepMeasuresFor(painter);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBackgroundMode(options.WipeBackground ? Qt::OpaqueMode : Qt::TransparentMode);

    // The box is measured anew on each draw rather than read from the cached extent.
    const JTESize box = root.GetExtent(painter, options, &factory, formats);
    // With vAlign 128, the box is centred on y: for height 30 and align 10, dy is 5, so the box
    // spans y-15 to y+15. With 64, the bottom sits on y; with 32, the top does. Any other value
    // puts the baseline on y.
    int dy = 0;
    if (vAlign == 128)
        dy = int(box.height * 0.5 - box.align);
    else if (vAlign == 64)
        dy = -box.align;
    else if (vAlign == 32)
        dy = box.height - box.align;
    int dx = 0;
    // With hAlign 2, the right edge goes on x; with 4, the box is centred on x. Any other value
    // puts the left edge on x.
    if (hAlign == 2)
        dx = -box.width;
    else if (hAlign == 4)
        dx = int(-box.width * 0.5);

    // The fill is painted once here, and the mode is then made transparent so the tokens drawn
    // afterwards paint no background of their own.
    backgroundOpaque = painter->backgroundMode() == Qt::OpaqueMode;
    painter->setBackgroundMode(Qt::TransparentMode);
    const QColor background = painter->background().color();

    root.SetInternalLevels(options);

    if (backgroundOpaque) {
        JTPen pen(background);
        pen.setWidthF(0.25);
        painter->setBrush(QBrush(background, Qt::SolidPattern));
        painter->setPen(pen);
        painter->drawRect(x + dx, y + dy + box.align - box.height, box.width, box.height);
    }

    // A strike-out run still open after the last token is drawn here as a single line.
    JTStrikeOutInfo strikeOut;
    root.Draw(painter, x + dx, y + dy, 0, options, &factory, formats, strikeOut);
    if (strikeOut.active)
        painter->drawLine(QPointF(strikeOut.x, strikeOut.y),
                          QPointF(strikeOut.x + strikeOut.w, strikeOut.y + strikeOut.h));
}

void JTEquation6::DrawInRect(QPainter* painter, const QRect& rect, const JTEOptions& options)
{
    extentDirty = true;
    root.RecalcExtent();
    const JTESize box = GetExtent(painter, options);

    // Shrink to fit, never enlarge; a box that fits is centred vertically.
    double scale = qMin(double(rect.width()) / box.width, double(rect.height()) / box.height);
    // The check catches zero, negative and NaN scales, such as 0/0 from an empty box.
    if (!(scale > 0.0))
        return; // no room, or nothing to fit
    int dy = 0;
    // For a 200x100 rectangle and a 40x40 box, the scale is clamped to 1 and dy becomes 30.
    if (scale > 1.0) {
        scale = 1.0;
        if (rect.height() > box.height)
            dy = (rect.height() - box.height) / 2;
    }

    JTEOptions fitted = options;
    const double pointSize = fitted.Font.pointSizeF();
    // Fonts sized in pixels have no point size and keep their size.
    if (pointSize > 0)
        fitted.Font.setPointSizeF(qMin(scale * pointSize, pointSize));
    forceReparse = true;
    Set(text, fitted);

    // The box's top-left corner goes to the rectangle's, below the centring
    // gap, whatever anchoring the equation carries.
    const int savedHAlign = hAlign;
    const int savedVAlign = vAlign;
    hAlign = 1;
    vAlign = 32;
    Draw(painter, rect.left(), rect.top() + dy, fitted);
    hAlign = savedHAlign;
    vAlign = savedVAlign;
}

void drawEquation(QPainter* painter, int x, int y, int flags, JTEquation6& equation, const JTEOptions& options,
                  double angle)
{
    if (!isActive(painter))
        return;
    // The box is measured first when it is dirty, because the anchoring below reads the cached
    // extent.
    if (equation.extentDirty)
        equation.GetExtent(painter, options);
    const JTESize box = equation.extent;
    // Drawing at -vx-w/2 puts the left edge on the point for flag 1 and the right edge for flag 2.
    // For flag 16 with height 30 and align 10, the top lands 10 above the point.
    double vx = 0.0;
    if (flags & 2)
        vx = box.width * 0.5;
    else if (flags & 1)
        vx = -box.width * 0.5;
    double vy = 0.0;
    if (flags & 64)
        vy = box.height * 0.5;
    else if (flags & 32)
        vy = -box.height * 0.5;
    if (flags & 16)
        vy = box.height * 0.5 - box.align;

    painter->save();
    // The translate and rotate make the equation turn about (x, y); restore undoes them along with
    // the brush.
    painter->translate(x, y);
    painter->rotate(angle);
    painter->setBrush(Qt::NoBrush);
    equation.hAlign = 1;
    equation.vAlign = 32;
    equation.Draw(painter, int(-vx - box.width * 0.5), int(vy - box.height * 0.5), options);
    painter->restore();
}
