/*
 * Checks a picture's pixel size against the side bound and the byte bound, at 4 bytes a pixel. It
 * also builds the translated reasons given when a picture is refused or could not be made.
 */
#include "shell/jtpicturebound.h"

#include <QCoreApplication>

namespace JTPictureBound {

namespace {

constexpr qint64 BytesPerPixel = 4;

} // namespace

bool fits(qint64 width, qint64 height)
{
    // The product is computed only once both sides are at most 32767, so it stays below about
    // 4.3e9 and fits in 64 bits. For example, 8192 x 4096 x 4 is exactly 128 MB and fits, while
    // 8193 x 4096 does not.
    return width <= LargestSide && height <= LargestSide && width * height * BytesPerPixel <= LargestBytes;
}

QString refusal(qint64 width, qint64 height)
{
    if (fits(width, height))
        return QString();
    return QCoreApplication::translate("JTPictureBound", "the picture of the equation would be %1 x %2 pixels, "
                                                         "larger than a picture can be (%3 pixels a side and "
                                                         "%4 MB)")
        .arg(width)
        .arg(height)
        .arg(LargestSide)
        .arg(LargestBytes / (1024 * 1024));
}

QString outOfMemory(qint64 width, qint64 height)
{
    return QCoreApplication::translate("JTPictureBound", "the picture of the equation, %1 x %2 pixels, could not be "
                                                         "made, as there is not enough memory for it")
        .arg(width)
        .arg(height);
}

QString nothingDrawn()
{
    return QCoreApplication::translate("JTPictureBound", "the equation draws nothing, so its picture would be empty");
}

} // namespace JTPictureBound
