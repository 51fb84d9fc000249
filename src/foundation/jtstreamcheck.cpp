#include "foundation/jtstreamcheck.h"

#include <QBrush>
#include <QColor>
#include <QDataStream>
#include <QIODevice>
#include <QPen>
#include <QString>

#include <algorithm>

namespace {

qint64 bytesLeft(QDataStream& in)
{
    return in.device() ? in.device()->bytesAvailable() : 0;
}

// Doubles take four bytes only where the stream writes single precision.
int doubleSize(const QDataStream& in)
{
    return in.version() >= QDataStream::Qt_4_6 && in.floatingPointPrecision() == QDataStream::SinglePrecision ? 4
                                                                                                               : 8;
}

bool skipDoubles(QDataStream& in, int count)
{
    return skipFitting(in, qint64(count) * doubleSize(in));
}

// A 32-bit count followed by that many elements of the given size.
bool skipCountedArray(QDataStream& in, int elementSize)
{
    quint32 count = 0;
    in >> count;
    return in.status() == QDataStream::Ok && skipFitting(in, qint64(count) * elementSize);
}

// Gradient stops: a count, then each stop's position and colour.
bool stopsFit(QDataStream& in)
{
    quint32 count = 0;
    in >> count;
    // Each stop takes at least a position and a colour's type.
    if (in.status() != QDataStream::Ok || qint64(count) * (doubleSize(in) + 1) > bytesLeft(in))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        if (!skipDoubles(in, 1) || !colorFitsStream(in))
            return false;
    }
    return true;
}

bool readRaw(QDataStream& in, char* data, int size)
{
    return size <= bytesLeft(in) && in.readRawData(data, size) == size;
}

// A PNG picture as Qt writes it: the signature, then chunks up to IEND.
bool pngFits(QDataStream& in)
{
    static const char signature[8] = { '\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n' };
    char head[8];
    if (!readRaw(in, head, 8) || !std::equal(head, head + 8, signature))
        return false;
    for (;;) {
        uchar chunk[8];
        if (!readRaw(in, reinterpret_cast<char*>(chunk), 8))
            return false;
        const quint32 length = quint32(chunk[0]) << 24 | quint32(chunk[1]) << 16 | quint32(chunk[2]) << 8 | chunk[3];
        if (!skipFitting(in, qint64(length) + 4)) // data and checksum
            return false;
        if (std::equal(chunk + 4, chunk + 8, "IEND"))
            return true;
    }
}

// Qt's form of a QImage or QPixmap: a marker that tells a null picture,
// then the picture as PNG.
bool pictureFits(QDataStream& in)
{
    if (in.version() >= 5) {
        qint32 marker = 0;
        in >> marker;
        if (in.status() != QDataStream::Ok)
            return false;
        if (marker == 0)
            return true;
    }
    return in.version() != 1 && pngFits(in);
}

bool gradientFits(QDataStream& in)
{
    qint32 type = 0;
    in >> type;
    if (in.status() != QDataStream::Ok)
        return false;
    int modes = 0;
    if (in.version() >= QDataStream::Qt_4_3)
        modes += 2; // spread and coordinate mode
    if (in.version() >= QDataStream::Qt_4_5)
        modes += 1; // interpolation mode
    if (!skipFitting(in, 4 * modes) || !stopsFit(in))
        return false;
    switch (type) {
    case QGradient::LinearGradient:
        return skipDoubles(in, 4); // start and final stop
    case QGradient::RadialGradient:
        return skipDoubles(in, 5); // centre, focal point and radius
    default:
        return skipDoubles(in, 3); // centre and angle
    }
}

} // namespace

bool skipFitting(QDataStream& in, qint64 count)
{
    return count >= 0 && count <= bytesLeft(in) && in.skipRawData(int(count)) == count;
}

bool countFitsStream(QDataStream& in, quint32& count, int elementSize)
{
    in >> count;
    return in.status() == QDataStream::Ok && qint64(count) * elementSize <= bytesLeft(in);
}

bool stringFitsStream(QDataStream& in)
{
    quint32 length = 0;
    in >> length;
    return in.status() == QDataStream::Ok && (length == 0xFFFFFFFFu || (length % 2 == 0 && skipFitting(in, length)));
}

bool bytesFitStream(QDataStream& in)
{
    quint32 length = 0;
    in >> length;
    return in.status() == QDataStream::Ok && (length == 0xFFFFFFFFu || skipFitting(in, length));
}

bool fontFitsStream(QDataStream& in)
{
    const int version = in.version();
    if (version < QDataStream::Qt_4_0 || !stringFitsStream(in)) // family
        return false;
    if (version >= QDataStream::Qt_5_4 && !stringFitsStream(in)) // style name
        return false;
    double pointSize = 0;
    in >> pointSize;
    if (in.status() != QDataStream::Ok || !qIsFinite(pointSize))
        return false;
    // Pixel size, style hint, style strategy (two bytes from 5.4), character
    // set, weight and the style bits.
    qint64 rest = 4 + 1 + (version >= QDataStream::Qt_5_4 ? 2 : 1) + 3;
    if (version >= QDataStream::Qt_4_3)
        rest += 2; // stretch
    if (version >= QDataStream::Qt_4_4)
        rest += 1; // further style bits
    if (version >= QDataStream::Qt_4_5)
        rest += 8; // letter and word spacing
    if (version >= QDataStream::Qt_5_4)
        rest += 1; // hinting preference
    if (version >= QDataStream::Qt_5_6)
        rest += 1; // capitalisation
    if (!skipFitting(in, rest))
        return false;
    if (version < QDataStream::Qt_5_13)
        return true;
    quint32 families = 0; // the family list, each at least a length
    if (!countFitsStream(in, families, 4))
        return false;
    for (quint32 i = 0; i < families; ++i) {
        if (!stringFitsStream(in))
            return false;
    }
    return true;
}

bool colorFitsStream(QDataStream& in)
{
    if (in.version() < QDataStream::Qt_4_0)
        return skipFitting(in, 4); // RGB value
    qint8 colorType = 0;
    in >> colorType;
    // Then alpha, the three components and padding, 16 bits each.
    return in.status() == QDataStream::Ok && colorType >= QColor::Invalid && colorType <= QColor::ExtendedRgb
        && skipFitting(in, 10);
}

bool brushFitsStream(QDataStream& in)
{
    quint8 style = 0;
    in >> style;
    if (in.status() != QDataStream::Ok || !colorFitsStream(in))
        return false;
    if (style == Qt::TexturePattern) {
        if (!pictureFits(in))
            return false;
    } else if (style == Qt::LinearGradientPattern || style == Qt::RadialGradientPattern
               || style == Qt::ConicalGradientPattern) {
        if (!gradientFits(in))
            return false;
    }
    return in.version() < QDataStream::Qt_4_3 || skipDoubles(in, 9); // transformation
}

bool penFitsStream(QDataStream& in)
{
    const int version = in.version();
    if (!skipFitting(in, version < QDataStream::Qt_4_3 ? 1 : 3)) // style, cosmetic
        return false;
    if (version < QDataStream::Qt_4_0)
        return skipFitting(in, 1) && colorFitsStream(in); // width and colour
    if (!skipDoubles(in, 1) || !brushFitsStream(in) || !skipDoubles(in, 1)) // width, brush, mitre limit
        return false;
    if (!skipCountedArray(in, doubleSize(in))) // dash pattern
        return false;
    if (version >= QDataStream::Qt_4_3 && !skipDoubles(in, 1)) // dash offset
        return false;
    return version < QDataStream::Qt_5_0 || skipFitting(in, 1); // default width
}

namespace {

// Walks the value with `fits` and rewinds; then lets Qt read it.
template<typename T>
bool readChecked(QDataStream& in, T& value, bool (*fits)(QDataStream&))
{
    if (in.status() != QDataStream::Ok || !in.device())
        return false;
    in.startTransaction();
    const bool fitting = fits(in);
    in.rollbackTransaction();
    in.resetStatus();
    if (!fitting) {
        in.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    T read;
    in >> read;
    if (in.status() != QDataStream::Ok)
        return false;
    value = read;
    return true;
}

} // namespace

bool readCheckedPen(QDataStream& in, QPen& pen)
{
    return readChecked(in, pen, penFitsStream);
}

bool readCheckedBrush(QDataStream& in, QBrush& brush)
{
    return readChecked(in, brush, brushFitsStream);
}

bool readCheckedColor(QDataStream& in, QColor& color)
{
    return readChecked(in, color, colorFitsStream);
}

namespace {

// A 32-bit length in bytes that fits in the bytes left, or the null marker.
bool lengthFits(QDataStream& in)
{
    quint32 length = 0;
    in >> length;
    return in.status() == QDataStream::Ok && (length == 0xFFFFFFFFu || length <= bytesLeft(in));
}

} // namespace

bool readCheckedString(QDataStream& in, QString& text)
{
    return readChecked(in, text, lengthFits);
}

bool readCheckedBytes(QDataStream& in, QByteArray& bytes)
{
    return readChecked(in, bytes, lengthFits);
}
