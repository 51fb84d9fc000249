#pragma once

#include <QString>
#include <functional>

// The HTML with each point size ("font-size:18pt;") replaced by what
// `change` answers for it: `change` gets the number as written and as read
// (not a number when it reads as none) and answers the number to write in
// its place, the written text to keep it, or a null text to take the whole
// property out, with the blank before it. Sizes in other units and the rest
// of the HTML are kept.
QString htmlWithEachPointSize(const QString& html,
                              const std::function<QString(const QString& written, double points)>& change);

// The text box's HTML, whose point sizes ("font-size:18pt;") are held at the
// view zoom `from`, with every point size held at the view zoom `to`
// instead: 18pt at 1.5 is 24pt at 2 and 12pt at 1. Sizes in other units,
// sizes that are no finite number and the rest of the HTML are kept; sizes
// are written with a decimal point, six decimals at most.
QString htmlAtViewZoom(const QString& html, double from, double to);
