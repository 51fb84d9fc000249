/*
 * Helpers that change the alpha of a pen's or brush's colour, set a JTPen's style, width and
 * colour in one call, and build QPens and QBrushes from numeric style codes through small lookup
 * tables.
 */
#include "foundation/jtpenhelpers.h"

void SetJTPenAlpha(JTPen& pen, int alpha)
{
    QColor color = pen.color();
    color.setAlpha(alpha);
    pen.setColor(color);
}

void SetQBrushAlpha(QBrush& brush, int alpha)
{
    QColor color = brush.color();
    color.setAlpha(alpha);
    brush.setColor(color);
}

// The width goes through JTPen's points setter, so the pen's width text is rebuilt along with it.
void SetJTPen(JTPen& pen, Qt::PenStyle style, double points, QColor color, int alpha)
{
    pen.setStyle(style);
    pen.setWidthF(points);
    if (alpha != -1)
        color.setAlpha(alpha);
    pen.setColor(color);
}

QPen QPenFromJTY2Pen(int code, const QColor& color)
{
    struct Y2Pen
    {
        Qt::PenStyle style;
        double width;
    };
    // Indexed by code minus 32800: code 32806 picks entry 6, a dotted pen 0.5 wide. A code outside
    // the twelve entries leaves a default QPen with only the colour set.
    static const Y2Pen pens[] = {
        {Qt::DotLine, 0.25},        {Qt::SolidLine, 0.25}, {Qt::DashLine, 0.25}, {Qt::DashDotLine, 0.25},
        {Qt::DashDotDotLine, 0.25}, {Qt::DotLine, 0.25},   {Qt::DotLine, 0.5},   {Qt::DotLine, 1.0},
        {Qt::DotLine, 1.5},         {Qt::DotLine, 2.0},    {Qt::DotLine, 3.0},   {Qt::DotLine, 4.0},
    };
    QPen pen;
    pen.setColor(color);
    const int index = code - 32800;
    if (index >= 0 && index < int(sizeof pens / sizeof pens[0])) {
        pen.setStyle(pens[index].style);
        pen.setWidthF(pens[index].width);
    }
    return pen;
}

QBrush QBrushFromJTGDIBrush(int style, const QColor& color)
{
    return QBrush(color, style == 54 ? Qt::NoBrush : Qt::SolidPattern);
}

QPen QPenFromJTGDIPen(int style, const QColor& color, double width)
{
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
    // Styles outside 0..4 fall back to a solid line. The width is divided by 47, so 94 gives a pen
    // 2 wide.
    const Qt::PenStyle penStyle = style >= 0 && style < 5 ? styles[style] : Qt::SolidLine;
    QPen pen(color);
    pen.setStyle(penStyle);
    pen.setWidthF(width / 47);
    return pen;
}
