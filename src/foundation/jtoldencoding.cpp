/*
 * Reads little-endian binary records of an older stored-document format from a QDataStream into Qt
 * values: counted strings, integers, doubles, colours, rectangles, pens, brushes and fonts. Every
 * read goes through readBytes, which zero-fills its buffer. After the first short read it marks
 * the stream, so each later read yields zeros. Callers read fields in record order with the
 * readOld overloads; removeSerializeHeader, moveForward and moveBack move the device between
 * records, and markLocation and lookAhead log positions and bytes, lookAhead seeking back
 * afterwards.
 */
#include "foundation/jtoldencoding.h"

#include "foundation/jtpen.h"
#include "foundation/jtstreamlog.h"

#include <QBrush>
#include <QByteArray>
#include <QColor>
#include <QDataStream>
#include <QDebug>
#include <QFont>
#include <QIODevice>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QtEndian>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Longest string and skip that the readers take in one piece.
constexpr int MaxOldChunk = 9999;
// How far removeSerializeHeader looks for the header.
constexpr int HeaderSearchBytes = 500000;
// Pen widths: hundredths of a millimetre per point, and logical units.
constexpr double HundredthsMmPerPen = 35.27777777777777;
// readOldLogPen divides its widths by this, and readOldJTLogFontWriteFromJTFigAngleMark divides
// its sizes by the same 47.
constexpr double LogicalUnitsPerPen = 47.0;
// Font sizes outside (0, MaxFontPoints] are not applied.
constexpr double MaxFontPoints = 1000.0;

// Zero without a device, so readOld of a string then treats any nonzero count as corrupt.
qint64 bytesLeft(QDataStream& stream)
{
    return stream.device() ? stream.device()->bytesAvailable() : 0;
}

// Reads n bytes into `bytes`, zero-filling what the data lacks. Reads
// nothing once the stream has failed. Answers whether all n bytes came.
bool readBytes(QDataStream& stream, char* bytes, int n)
{
    // Zeroing first means a short or skipped read leaves zeros in the bytes it did not fill.
    std::memset(bytes, 0, size_t(n));
    // Once the status is not Ok nothing more is read, so one failure holds for the rest of the
    // record.
    if (stream.status() != QDataStream::Ok || !stream.device())
        return false;
    if (stream.readRawData(bytes, n) == n)
        return true;
    // readRawData returns fewer bytes, or -1, at the end; ReadPastEnd then stops later reads.
    stream.setStatus(QDataStream::ReadPastEnd);
    return false;
}

// The bytes are decoded even after a failed read, so a truncated field gives 0 or a value built
// from the bytes that did arrive.
template<typename T>
T readLittle(QDataStream& stream)
{
    std::array<char, sizeof(T)> bytes;
    readBytes(stream, bytes.data(), int(bytes.size()));
    return qFromLittleEndian<T>(bytes.data());
}

quint8 readByte(QDataStream& stream)
{
    return readLittle<quint8>(stream);
}

void skipBytes(QDataStream& stream, int n)
{
    // Reads into a buffer that is thrown away rather than seeking, so a skip past the end marks
    // the stream like any short read.
    QByteArray dropped(n, '\0');
    readBytes(stream, dropped.data(), n);
}

// Blue, green, red, alpha.
QColor readBgra(QDataStream& stream)
{
    // Stored order is blue, green, red, alpha.
    const int blue = readByte(stream);
    const int green = readByte(stream);
    const int red = readByte(stream);
    const int alpha = readByte(stream);
    return QColor(red, green, blue, alpha);
}

QColor readRgbOpaque(QDataStream& stream)
{
    const int red = readByte(stream);
    const int green = readByte(stream);
    const int blue = readByte(stream);
    return QColor(red, green, blue);
}

// The last pixel inside a stored exclusive edge; the lowest int stays itself
// instead of wrapping.
int exclusiveEdge(int edge)
{
    // Example: a stored right edge of 10 becomes 9, so the inclusive QRect spans 0 through 9,
    // width 10.
    return edge > std::numeric_limits<int>::min() ? edge - 1 : edge;
}

// A stored pen width that is not a finite, non-negative number draws nothing.
double penWidth(double stored, double unitsPerPen)
{
    // Example: 70.5555 hundredths of a millimetre divided by 35.2777 gives 2.0; NaN, infinite and
    // negative results become 0.
    const double width = stored / unitsPerPen;
    return std::isfinite(width) && width >= 0 ? width : 0.0;
}

int fontWeight(int storedWeight)
{
    // Example: 700 gives Bold; 400 and below give Normal.
    return storedWeight > 400 ? QFont::Bold : QFont::Normal;
}

// Italic, underline and strike-out bytes count from 1 to 127.
bool fontFlag(char stored)
{
    // Bytes from 0x80 to 0xFF are negative as a signed char and read as false.
    return static_cast<signed char>(stored) > 0;
}

QString faceName(const char* bytes)
{
    // The 32-byte field needs no terminator: reading stops at the first zero or after 32 bytes.
    return QString::fromLatin1(bytes, int(qstrnlen(bytes, 32)));
}

void applyPointSize(QFont& font, double points)
{
    // A zero, negative or oversized size leaves the font's default size.
    if (points > 0 && points <= MaxFontPoints)
        font.setPointSizeF(points);
}

} // namespace

// The count prefix grows wider step by step. Byte 5 gives 5. FF then 0x012C gives 300. FF, FFFE,
// then a byte n gives n. FF, FFFF, then a 32-bit value gives that value, unless it is FFFFFFFF, in
// which case a 64-bit count follows.
quint64 lenQString(QDataStream& stream)
{
    const quint8 count = readByte(stream);
    if (count != 0xFF)
        return count;
    quint16 word = readLittle<quint16>(stream);
    if (word == 0xFFFE) {
        const quint8 wideCount = readByte(stream);
        if (wideCount != 0xFF)
            return wideCount;
        word = readLittle<quint16>(stream);
    }
    if (word != 0xFFFF)
        return word;
    const quint32 dword = readLittle<quint32>(stream);
    if (dword != 0xFFFFFFFFu)
        return dword;
    return readLittle<quint64>(stream);
}

void readOld(QDataStream& stream, QString& text)
{
    // Clearing first means every early return leaves the text empty.
    text.clear();
    const quint64 count = lenQString(stream);
    if (stream.status() != QDataStream::Ok)
        return;
    // A count larger than the bytes left marks the stream corrupt without reading anything, so
    // later reads yield zeros.
    if (count > quint64(bytesLeft(stream))) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    // Counts over 9999 are passed over by seeking the device and leave the text empty; a count of
    // 10000 moves the position 10000 bytes on.
    if (count > quint64(MaxOldChunk)) {
        QIODevice* device = stream.device();
        device->seek(device->pos() + qint64(count));
        return;
    }
    QByteArray bytes(int(count), '\0');
    readBytes(stream, bytes.data(), int(count));
    // Decoding stops at the first zero byte, yet all count bytes are consumed: with count 4 and
    // bytes 'a', 'b', 0, 'c' the text is "ab".
    text = QString::fromUtf8(bytes.constData(), int(qstrnlen(bytes.constData(), uint(count))));
}

void readOld(QDataStream& stream, unsigned char& value)
{
    value = readLittle<quint8>(stream);
}

void readOld(QDataStream& stream, signed char& value)
{
    value = readLittle<qint8>(stream);
}

void readOld(QDataStream& stream, bool& value)
{
    value = readByte(stream) != 0;
}

void readOldBOOL(QDataStream& stream, bool& value)
{
    // Four bytes are consumed but only the first decides: 01 00 00 00 is true, 00 01 00 00 is
    // false.
    std::array<char, 4> bytes;
    readBytes(stream, bytes.data(), 4);
    value = bytes[0] != 0;
}

void readOld(QDataStream& stream, unsigned short& value)
{
    value = readLittle<quint16>(stream);
}

void readOld(QDataStream& stream, short& value)
{
    value = readLittle<qint16>(stream);
}

void readOld(QDataStream& stream, int& value)
{
    value = readLittle<qint32>(stream);
}

void readOld(QDataStream& stream, unsigned int& value)
{
    value = readLittle<quint32>(stream);
}

void readOld(QDataStream& stream, long long& value)
{
    value = readLittle<qint64>(stream);
}

void readOld(QDataStream& stream, unsigned long long& value)
{
    value = readLittle<quint64>(stream);
}

void readOld(QDataStream& stream, double& value)
{
    std::array<char, 8> bytes;
    // A failed read gives 0, unlike the integer readers, which keep whatever partial bytes
    // arrived.
    if (!readBytes(stream, bytes.data(), 8)) {
        value = 0.0;
        return;
    }
    const quint64 bits = qFromLittleEndian<quint64>(bytes.data());
    // memcpy copies the 64 bits into the double's bit pattern without a pointer cast.
    std::memcpy(&value, &bits, sizeof value);
}

void readOldColorref(QDataStream& stream, QColor& color)
{
    // Red, green and blue are followed by a fourth byte that is read and dropped; the colour is
    // opaque.
    color = readRgbOpaque(stream);
    readByte(stream);
}

void readOld(QDataStream& stream, QColor& color)
{
    color = readBgra(stream);
}

void readOldCPoint(QDataStream& stream, QPoint& point)
{
    // x comes before y, each a 32-bit signed value.
    const int x = readLittle<qint32>(stream);
    const int y = readLittle<qint32>(stream);
    point = QPoint(x, y);
}

void readOld(QDataStream& stream, QRect& rect)
{
    const int left = readLittle<qint32>(stream);
    const int top = readLittle<qint32>(stream);
    const int right = readLittle<qint32>(stream);
    const int bottom = readLittle<qint32>(stream);
    // Stored right and bottom edges are exclusive, while QRect's corner constructor is inclusive,
    // hence exclusiveEdge.
    rect = QRect(QPoint(left, top), QPoint(exclusiveEdge(right), exclusiveEdge(bottom)));
}

void readOld(QDataStream& stream, QPen& pen)
{
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                          Qt::DashDotLine, Qt::DashDotDotLine};
    // Layout: a 32-bit style, four colour bytes in BGRA order, then a double width in hundredths
    // of a millimetre.
    const int style = readLittle<qint32>(stream);
    const QColor color = readBgra(stream);
    double width = 0;
    readOld(stream, width);

    pen = QPen(color);
    // Codes 0 to 4 index the table, so 2 gives DotLine; any other code, such as 7 or -1, gives a
    // solid line.
    pen.setStyle(style >= 0 && style <= 4 ? styles[style] : Qt::SolidLine);
    pen.setWidthF(penWidth(width, HundredthsMmPerPen));
}

void readOldLogPen(QDataStream& stream, QPen& pen)
{
    // Layout: four skipped bytes, a 32-bit style code, red, green and blue plus a dropped byte,
    // then a double width in logical units.
    skipBytes(stream, 4);
    const int styleCode = readLittle<qint32>(stream);
    const QColor color = readRgbOpaque(stream);
    readByte(stream);
    double width = 0;
    readOld(stream, width);

    Qt::PenStyle style = Qt::SolidLine;
    // Only codes 65537 to 65540 choose dashed styles; every other code, 0 included, stays solid.
    switch (styleCode) {
    case 65537: style = Qt::DashLine; break;
    case 65538: style = Qt::DotLine; break;
    case 65539: style = Qt::DashDotLine; break;
    case 65540: style = Qt::DashDotDotLine; break;
    default: break;
    }
    pen = QPen(color);
    pen.setStyle(style);
    // Example: a stored width of 94 gives a pen width of 2.
    pen.setWidthF(penWidth(width, LogicalUnitsPerPen));
}

void readOld(QDataStream& stream, JTPen& pen)
{
    // Read as a QPen, then assigned to the JTPen.
    QPen read;
    readOld(stream, read);
    pen = read;
}

void readOldLogPen(QDataStream& stream, JTPen& pen)
{
    QPen read;
    readOldLogPen(stream, read);
    pen = read;
}

void readOld(QDataStream& stream, QBrush& brush)
{
    const int style = readLittle<qint32>(stream);
    const QColor color = readBgra(stream);
    // Code 54 alone gives no brush; every other code gives a solid brush in the colour read.
    brush = QBrush(color, style == 54 ? Qt::NoBrush : Qt::SolidPattern);
}

void readOldLogBrush(QDataStream& stream, QBrush& brush)
{
    // Sixteen bytes in all: eight skipped, a BGRA colour, four skipped; the result is always
    // solid.
    skipBytes(stream, 8);
    const QColor color = readBgra(stream);
    skipBytes(stream, 4);
    brush = QBrush(color, Qt::SolidPattern);
}

void readOld(QDataStream& stream, QFont& font, QColor& color)
{
    // The whole 52-byte record is read at once and decoded by offset. Height is at 0 and weight at
    // 4. Italic, underline and strike-out are at 8 to 10. A 32-byte face name starts at 12, and
    // red, green and blue sit at 44 to 46.
    std::array<char, 52> record;
    readBytes(stream, record.data(), int(record.size()));
    const char* bytes = record.data();

    const int height = qFromLittleEndian<qint32>(bytes);
    const int weight = qFromLittleEndian<qint32>(bytes + 4);

    QFont read;
    read.setFamily(faceName(bytes + 12));
    // Only a negative height sets a size, so -12 gives 12 points; a zero or positive height keeps
    // the default size.
    if (height < 0)
        applyPointSize(read, -double(height));
    read.setWeight(fontWeight(weight));
    read.setItalic(fontFlag(bytes[8]));
    read.setUnderline(fontFlag(bytes[9]));
    read.setStrikeOut(fontFlag(bytes[10]));
    font = read;
    color = QColor(quint8(bytes[44]), quint8(bytes[45]), quint8(bytes[46]));
}

// Layout: 20 skipped bytes, a 32-bit weight, three flag bytes, 5 skipped bytes, a 32-byte face
// name, red, green and blue plus a dropped byte, then a 32-bit size: 72 bytes in all.
void readOldJTLogFontWriteFromJTFigAngleMark(QDataStream& stream, QFont& font, QColor& color)
{
    skipBytes(stream, 20);
    const int weight = readLittle<qint32>(stream);
    std::array<char, 3> flags;
    readBytes(stream, flags.data(), 3);
    skipBytes(stream, 5);

    // lookAhead only logs the bytes and seeks back, so these calls consume nothing.
    lookAhead(stream, 32);
    std::array<char, 32> face;
    readBytes(stream, face.data(), 32);
    lookAhead(stream, 32);

    color = readRgbOpaque(stream);
    readByte(stream);
    const int size = readLittle<qint32>(stream);

    QFont read;
    read.setFamily(faceName(face.data()));
    // Integer division comes before the conversion and drops the fraction: 564 and 570 both give
    // 12 points, while 40 gives 0 and keeps the default size.
    applyPointSize(read, double(size / 47));
    read.setWeight(fontWeight(weight));
    read.setItalic(fontFlag(flags[0]));
    read.setUnderline(fontFlag(flags[1]));
    read.setStrikeOut(fontFlag(flags[2]));
    font = read;
}

// Searches up to 500000 bytes from the current position for the word. On success it seeks to the
// byte before the match, so the caller's next string read takes the count byte and then the word.
// On false, the device is left after the bytes it read.
bool removeSerializeHeader(QDataStream& stream, const QString& word, bool first)
{
    QIODevice* device = stream.device();
    if (!device)
        return false;
    const QByteArray plain = word.toLatin1();
    const QByteArray slashed = '/' + plain + '/';
    const qint64 start = device->pos();
    // Reading asks for room for what it asks: a short file is read as short.
    const qint64 wanted = device->isSequential() ? HeaderSearchBytes
                                                 : qBound<qint64>(0, device->size() - start, HeaderSearchBytes);
    const QByteArray data = device->read(wanted);

    // With first set, the first occurrence is taken.
    int found = data.indexOf(plain);
    if (found < 0)
        return false;
    if (!first) {
        // The slashed form ahead stays the same until the walk passes it,
        // so it is searched again only then: the walk stays linear however
        // often the word repeats.
        int next = data.indexOf(plain, found + 1);
        int path = data.indexOf(slashed, found + 1);
        // The walk stops at the occurrence just before one that sits inside "/word/", or at the
        // last one if none does. Example: occurrences at 2, 9 and 15, with "/word/" at 14, end at
        // 9, because 15 equals 14 + 1.
        while (next >= 0 && !(path >= 0 && next == path + 1)) {
            found = next;
            next = data.indexOf(plain, found + 1);
            if (path >= 0 && path <= found)
                path = data.indexOf(slashed, found + 1);
        }
    }
    // The count byte of the header string stands before the word.
    if (found == 0 && start == 0)
        return false;
    return device->seek(start + found - 1);
}

void moveForward(QDataStream& stream, int n)
{
    // Only 1 to 9999 bytes are skipped; any other count does nothing.
    if (n > 0 && n <= MaxOldChunk)
        skipBytes(stream, n);
}

void moveBack(QDataStream& stream, int n)
{
    // The target is clamped at 0: from position 3, moving back 10 lands on 0.
    if (QIODevice* device = stream.device())
        device->seek(qMax<qint64>(0, device->pos() - n));
}

qint64 markLocation(QDataStream& stream)
{
    // Zero without a device.
    const qint64 position = stream.device() ? stream.device()->pos() : 0;
    qCDebug(lcStreams) << "DataStream Position:" << position;
    return position;
}

void lookAhead(QDataStream& stream, int n)
{
    QIODevice* device = stream.device();
    if (!device)
        return;
    const qint64 position = device->pos();
    QByteArray bytes;
    // Only 1 to 9999 bytes are read; any other count logs an empty text and a row of zeros.
    if (n > 0 && n <= MaxOldChunk)
        bytes = device->read(n);

    QString text;
    for (const char byte : qAsConst(bytes))
        text += byte ? QChar(quint8(byte)) : QLatin1Char(' ');
    qCDebug(lcStreams) << "Look ahead:" << text;
    // Row 0 is always logged, then one more row of 32 values for each further 32 bytes asked, up
    // to four rows. Asking for 40 bytes gives two rows, and positions past the bytes read print as
    // 0.
    for (int row = 0; row < 4 && (row == 0 || n > row * 32); ++row) {
        QString line;
        for (int i = row * 32; i < row * 32 + 32; ++i)
            line += QString::number(i < bytes.size() ? quint8(bytes.at(i)) : 0) + QLatin1Char(' ');
        qCDebug(lcStreams) << "Bytes:" << line.trimmed();
    }
    qCDebug(lcStreams) << "Position:" << position;
    // Restores the position so that the next read starts where it did before the look.
    device->seek(position);
}
