#pragma once

#include "foundation/jtcsslength.h"

#include <QString>
#include <functional>

// The style (the declarations of a style attribute or of a rule) with the
// size of each font declaration, "font-size" and the size in the shorthand
// "font", replaced by what `change` answers for it. The names are read in
// any case, and the sizes as CSS writes them (readCssLength), with blanks,
// comments and "!important" around them. `change` gets the size as written
// and as read and answers the length to write in its place, the written
// text to keep it, or a null text to take the whole declaration out, with
// the blanks before it. A font declaration whose size is no length is kept
// where it is a keyword that CSS takes ("large", "inherit", "caption");
// any other, and a declaration whose name holds an escape or a character
// reference, are taken out: CSS ignores them, and Qt's reader could read a
// size in them. The rest of the style is kept.
QString styleWithEachFontSize(const QString& style,
                              const std::function<QString(const QString& written, const JTCssLength& size)>& change);

// The text box's HTML, whose point sizes ("font-size:18pt;") are held at the
// view zoom `from`, with every point size held at the view zoom `to`
// instead: 18pt at 1.5 is 24pt at 2 and 12pt at 1. Sizes in other units,
// sizes that are no finite number and the rest of the HTML are kept; sizes
// are written with a decimal point, six decimals at most.
QString htmlAtViewZoom(const QString& html, double from, double to);

// The HTML of a document's equation, whose point sizes are held at the view
// zoom `from`, with every point size
// held at `to` and every font size that the size box would refuse taken out
// (isUsableFontSize: points once the zoom is taken out, pixels as they
// are), so that its text takes the text box's size. Each size kept is
// written as Qt's reader reads it alike ("12pt", "16px"); a size written so
// at an unchanged zoom is kept as it is. This reads the style's text, which
// the stored text needs; what Qt's reader makes of markup that hides a size
// from it is checked on Qt's reading (takeOutRefusedFontSizes).
QString htmlWithUsableFontSizes(const QString& html, double from, double to);
