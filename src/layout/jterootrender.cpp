/*
 * Measures and draws two signs that enclose contents, a radical and a long-division sign, whose
 * whole geometry scales with the height of the contents' box. Each GetExtent returns the box that
 * the sign and contents take together, so that layout can reserve it. The matching Draw is given
 * the same contents' box again and returns the offset from x at which the caller draws the
 * contents. Both read the descent of the painter's current font, so the token's font must already
 * be selected when either is called.
 */
#include "layout/jterootrender.h"

#include "layout/jteinklines.h"
#include "layout/jtelayoutfonts.h"

#include <QPainter>
#include <QPointF>
#include <QPolygonF>

using namespace JTELayoutFonts;

namespace {

// The run of the radical's stroke per unit of the contents' height.
const double RadicalSlope = 0.46799365;

} // namespace

JTESize JTERootRender::GetExtent(QPainter* painter, JTESize size, const JTEOptions&)
{
    JTESize result;
    // For contents 20 high and 30 wide: int(20 × 0.468 + 30) = 39, so the stroke's run is added to
    // the contents' width.
    result.width = int(size.height * RadicalSlope + size.width);
    result.height = currentMetrics(painter).descent() + size.height;
    return result;
}

int JTERootRender::Draw(QPainter* painter, int x, int bottom, JTESize size, const JTEOptions&)
{
    const double h = size.height;
    const int halfDescent = metrics(painter, currentFont(painter)).descent() / 2;
    const double base = bottom - halfDescent;
    // The hook's outline stays right of x; the bar ends where the measured
    // width does.
    const double left = x + JTEInkLines::halfPen(painter);
    const QPointF hook[5] = {
        {left, base - 0.25 * h},
        {left + 0.04166667 * h, base - 0.29166667 * h},
        {left + 0.29166667 * h, base - 0.04166667 * h},
        {left + 0.304158019 * h, base - 0.112508647 * h},
        {left + 0.08333333 * h, base - 0.33333333 * h},
    };
    painter->drawPolygon(hook, 5, Qt::OddEvenFill);
    const QPointF top(left + RadicalSlope * h, int(bottom - size.height - halfDescent));
    painter->drawLine(hook[3], top);
    painter->drawLine(top, QPointF(x + int(h * RadicalSlope + size.width), top.y()));
    return int(RadicalSlope * h);
}

JTESize JTEDivideRender::GetExtent(QPainter* painter, JTESize size, int height, const JTEOptions&)
{
    // A zero contents height falls back to `height`, so an empty dividend still gets a sign of
    // that size.
    const int h = size.height ? size.height : height;
    JTESize result;
    result.width = int(h * 0.5 + size.width);
    result.height = currentMetrics(painter).descent() + h;
    return result;
}

int JTEDivideRender::Draw(QPainter* painter, int x, int y, JTESize size, int height, const JTEOptions&)
{
    const int h = size.height ? size.height : height;
    const int top = y - h + size.align;
    painter->drawArc(int(x - 0.25 * h), top, int(0.5 * h), h, -90 * 16, 180 * 16);
    painter->drawLine(x, top, int(x + size.width + 0.33 * h), top);
    return int(0.33 * h);
}
