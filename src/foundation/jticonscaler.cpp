/*
 * Scales an icon size given for 96 dpi by the reported resolution; the one-side form gives a
 * square.
 */
#include "foundation/jticonscaler.h"

#include "foundation/jtc.h"
#include "foundation/jtglobals.h"

QSize iconScaler(int width, int height)
{
    const double factor = GLOBAL_ReportedDPI / 96.0;
    return QSize(JTToInt(width * factor), JTToInt(height * factor));
}

QSize iconScaler(int side)
{
    return iconScaler(side, side);
}
