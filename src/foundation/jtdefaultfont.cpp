/*
 * Builds the fallback font, Times New Roman at 12 points, afresh on each call.
 */
#include "foundation/jtdefaultfont.h"

QFont JTDefaultFont()
{
    return QFont(QStringLiteral("Times New Roman"), 12);
}
