/*
 * Shrinks pictures to small fingerprints and measures how much two of them differ, byte by byte.
 */
#include "shell/jtfingerprint.h"

#include <QImage>
#include <algorithm>
#include <limits>

void fingerPrint(QImage& picture)
{
    picture = picture.scaled(30, 30, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

unsigned compareFingerprints(const QImage& a, const QImage& b, unsigned limit)
{
    if (a.isNull() || b.isNull())
        return JTNoFingerprintDistance;
    const qsizetype count = std::min(a.sizeInBytes(), b.sizeInBytes());
    const uchar* pa = a.constBits();
    const uchar* pb = b.constBits();
    quint64 sum = 0;
    // Stops once the sum reaches limit, so the result is then only a lower bound. For example,
    // bytes 10 and 13 add 9.
    for (qsizetype i = 0; i < count && sum < limit; ++i) {
        const int d = int(pa[i]) - int(pb[i]);
        sum += quint64(d * d);
    }
    // Clamped so that a sum past the unsigned range does not wrap.
    return unsigned(std::min<quint64>(sum, std::numeric_limits<unsigned>::max()));
}

JTFingerPrinter::JTFingerPrinter(JTGraphicCollection* collection)
    : collection(collection)
{
}

void JTFingerPrinter::process()
{
}
