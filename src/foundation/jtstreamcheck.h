#pragma once

#include <QtGlobal>

// Qt's stream readers of QPen and QBrush reserve room for the dash pattern
// and the gradient stops by the count they read, before they read the
// values; a damaged count (0x20000000 dashes) makes that reservation fail
// and the program crash. Qt's colour reader takes any byte as the colour's
// type (RGB, HSV, CMYK...), which leaves a colour no code may look at.
// These functions walk Qt's stream form of a pen, a brush, a colour or a
// font, for the stream's version, and check every count, every colour type
// and the picture of a texture brush against the bytes that are left,
// before Qt reads it.

class QBrush;
class QByteArray;
class QColor;
class QDataStream;
class QPen;
class QString;

// Whether the pen (brush, colour) at the stream's position is whole and
// fits in the bytes left. Reads from the stream; the position afterwards is
// undefined.
bool penFitsStream(QDataStream& in);
bool brushFitsStream(QDataStream& in);
bool colorFitsStream(QDataStream& in);
// A font as Qt 4.0 and later write it; false for an older stream version
// and for a point size that is not finite.
bool fontFitsStream(QDataStream& in);
// A text (byte array) whose length fits in the bytes left; a text takes an
// even number of bytes.
bool stringFitsStream(QDataStream& in);
bool bytesFitStream(QDataStream& in);
// Reads a 32-bit count into `count` and answers whether that many elements
// of at least `elementSize` bytes each can follow.
bool countFitsStream(QDataStream& in, quint32& count, int elementSize);
// Skips `count` bytes when they are there.
bool skipFitting(QDataStream& in, qint64 count);

// Reads a pen (brush, colour) with Qt's reader when it fits. Otherwise, or
// when the stream was not Ok, the value is left as it was; a value that does
// not fit marks the stream ReadCorruptData. Answers whether the value was
// read.
bool readCheckedPen(QDataStream& in, QPen& pen);
bool readCheckedBrush(QDataStream& in, QBrush& brush);
bool readCheckedColor(QDataStream& in, QColor& color);

// Reads a text (byte array) with Qt's reader when its length fits in the
// bytes left; Qt's reader sets aside room by the length it reads, a piece at
// a time, before it knows whether the data is there.
bool readCheckedString(QDataStream& in, QString& text);
bool readCheckedBytes(QDataStream& in, QByteArray& bytes);
