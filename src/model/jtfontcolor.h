#pragma once

#include <QColor>
#include <QFont>

// The font and colour of one span of a formatted equation.
struct JTFontColor {
    QFont font;
    QColor color;
};

// The strike-out run that is open while an equation is drawn: the box
// (left, top, width, height) of the consecutive struck-out tokens so far.
struct JTStrikeOutInfo {
    bool active = false;
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
};
