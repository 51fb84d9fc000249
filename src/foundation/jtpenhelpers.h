#pragma once

#include "foundation/jtpen.h"

#include <QBrush>
#include <QColor>
#include <QPen>

// Sets the alpha of the pen's (brush's) colour.
void SetJTPenAlpha(JTPen& pen, int alpha);
void SetQBrushAlpha(QBrush& brush, int alpha);

// Sets style, width in points and colour; an alpha other than -1 replaces the
// colour's alpha.
void SetJTPen(JTPen& pen, Qt::PenStyle style, double points, QColor color, int alpha = -1);

// Pens and brushes from the codes of the older encoding: pen codes 32800 to
// 32811 (others give a plain pen of the colour), brush style 54 for no fill,
// and pen styles 0 to 4 with a width in 47ths.
QPen QPenFromJTY2Pen(int code, const QColor& color);
QBrush QBrushFromJTGDIBrush(int style, const QColor& color);
QPen QPenFromJTGDIPen(int style, const QColor& color, double width);
