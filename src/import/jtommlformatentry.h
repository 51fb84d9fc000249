#pragma once

#include <QColor>
#include <QFont>

// One format run of linear text converted from Office Math: the font (its
// family and point size count; the size is already multiplied by the view
// zoom), the colour, the run's first character and length, both counted in
// characters of the converted text, and whether the run is prose: text
// beside the equations rather than part of one.
struct JTOMMLFormatEntry
{
    QFont font;
    QColor color;
    int start = 0;
    int length = 0;
    bool prose = false;
};
