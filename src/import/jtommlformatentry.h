#pragma once

#include <QColor>
#include <QFont>

// One format run of linear text converted from Office Math: the font (its
// family and point size count; the size is already multiplied by the view
// zoom), the colour, and the run's first character and length, both counted
// in characters of the converted text.
struct JTOMMLFormatEntry
{
    QFont font;
    QColor color;
    int start = 0;
    int length = 0;
};
