#pragma once

#include <QString>

// The text box's HTML, whose point sizes ("font-size:18pt;") are held at the
// view zoom `from`, with every point size held at the view zoom `to`
// instead: 18pt at 1.5 is 24pt at 2 and 12pt at 1. Sizes in other units and
// the rest of the HTML are kept; sizes are written with a decimal point, six
// decimals at most.
QString htmlAtViewZoom(const QString& html, double from, double to);
