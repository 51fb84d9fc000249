#pragma once

// Pens and brushes in Qt's stream form with one count raised past the bytes
// that follow it, as a damaged settings file or document may hold them. Qt's
// own readers crash on these bytes; they are only handed to the program's
// checked readers.

#include <QBrush>
#include <QByteArray>
#include <QDataStream>
#include <QLinearGradient>
#include <QPen>
#include <QTest>

namespace JTTest {

// The count that no pen or brush of a few bytes can hold.
constexpr quint32 RaisedCount = 0x20000000;

// A pen whose dash pattern holds two dashes (3 and 5).
inline QPen dashedPen()
{
    QPen pen(Qt::darkBlue, 1.5);
    pen.setDashPattern({ 3, 5 });
    return pen;
}

// A brush of two gradient stops, the first at 0.
inline QBrush gradientBrush()
{
    QLinearGradient gradient(0, 0, 10, 10);
    gradient.setColorAt(0, Qt::red);
    gradient.setColorAt(1, Qt::blue);
    return QBrush(gradient);
}

// Writes the 32-bit count `RaisedCount` over the count 2 that stands right
// before `following` in `bytes` (the first such place).
inline void raiseCountBefore(QByteArray& bytes, const QByteArray& following)
{
    const QByteArray countTwo = QByteArray("\0\0\0\x02", 4);
    const int at = bytes.indexOf(countTwo + following);
    QVERIFY2(at >= 0, "count not found");
    QByteArray raised;
    QDataStream out(&raised, QIODevice::WriteOnly);
    out << RaisedCount;
    bytes.replace(at, 4, raised);
}

// The dash count of dashedPen() raised, in bytes written at `version`.
inline void raiseDashCount(QByteArray& bytes)
{
    raiseCountBefore(bytes, QByteArray("\x40\x08\0\0\0\0\0\0", 8)); // 3.0
}

// The stop count of gradientBrush() raised.
inline void raiseStopCount(QByteArray& bytes)
{
    raiseCountBefore(bytes, QByteArray(8, '\0') + QByteArray("\x01\xff\xff", 3)); // 0.0, then an RGB colour
}

// A value of an INI settings file holding `bytes` as Qt writes a variant
// there; every byte is written as a hexadecimal escape.
inline QByteArray iniVariant(const QByteArray& bytes)
{
    QByteArray text = "@Variant(";
    for (const char byte : bytes)
        text += "\\x" + QByteArray::number(uchar(byte), 16);
    return text + ")";
}

// What a settings file holds for the value: the type number of the stream
// form of QVariant at the settings' stream version, then the value.
template<typename T>
QByteArray settingsVariantBytes(quint32 storedType, const T& value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_0);
    out << storedType << value;
    return bytes;
}

constexpr quint32 StoredPenType = 77;
constexpr quint32 StoredBrushType = 66;
constexpr quint32 StoredColorType = 67;

// A colour of a type Qt does not know, in the stream form of
// `version`: the type byte of the first colour in `bytes` that
// has the given one is replaced.
inline void spoilColorSpec(QByteArray& bytes, const QColor& color)
{
    QByteArray colour;
    QDataStream out(&colour, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_0);
    out << color;
    const int at = bytes.indexOf(colour);
    QVERIFY2(at >= 0, "colour not found");
    bytes[at] = '\x7e';
}

} // namespace JTTest
