#pragma once

// Readers of the little-endian binary encoding of the version 3 and 4
// documents and of the options blocks inside them. Every multi-byte value is
// assembled least significant byte first, whatever the stream's byte order.
//
// The readers never read past the data: a value that runs out takes 0 for
// its missing bytes and leaves the stream in ReadPastEnd; once the stream is
// not Ok they read nothing more and give zeros. A string count larger than
// the bytes left marks the stream ReadCorruptData and reads no further.

#include <QtGlobal>

class JTPen;
class QBrush;
class QColor;
class QDataStream;
class QFont;
class QPen;
class QPoint;
class QRect;
class QString;

// The byte count of a counted string (1, 2, 4 or 8 bytes, with the 0xFFFE
// wide-text marker skipped).
quint64 lenQString(QDataStream& stream);
// A counted string: the bytes before the first zero byte, as UTF-8. Counts
// above 9999 are skipped and give an empty text.
void readOld(QDataStream& stream, QString& text);

void readOld(QDataStream& stream, unsigned char& value);
void readOld(QDataStream& stream, signed char& value);
void readOld(QDataStream& stream, bool& value);      // 1 byte, non-zero is true
void readOldBOOL(QDataStream& stream, bool& value);  // 4 bytes, the first decides
void readOld(QDataStream& stream, unsigned short& value);
void readOld(QDataStream& stream, short& value);
void readOld(QDataStream& stream, int& value);
void readOld(QDataStream& stream, unsigned int& value);
void readOld(QDataStream& stream, long long& value);
void readOld(QDataStream& stream, unsigned long long& value);
void readOld(QDataStream& stream, double& value);    // 0 when fewer than 8 bytes are left

void readOldColorref(QDataStream& stream, QColor& color); // red, green, blue, unused
void readOld(QDataStream& stream, QColor& color);          // blue, green, red, alpha
void readOldCPoint(QDataStream& stream, QPoint& point);
void readOld(QDataStream& stream, QRect& rect);            // right and bottom exclusive

// Pen: style, colour, width in hundredths of a millimetre.
void readOld(QDataStream& stream, QPen& pen);
// Logical pen: style code, colour, width (47 units to one of the QPen).
void readOldLogPen(QDataStream& stream, QPen& pen);
// The same into a JTPen: its width rounds to quarter points.
void readOld(QDataStream& stream, JTPen& pen);
void readOldLogPen(QDataStream& stream, JTPen& pen);

void readOld(QDataStream& stream, QBrush& brush);
void readOldLogBrush(QDataStream& stream, QBrush& brush);

// The 52-byte font record: the font and its colour.
void readOld(QDataStream& stream, QFont& font, QColor& color);
// The font record of angle-mark labels.
void readOldJTLogFontWriteFromJTFigAngleMark(QDataStream& stream, QFont& font, QColor& color);

// Looks for the serialised document headed by `word` in the next 500000
// bytes and leaves the device on the count byte before it. Unless `first`
// is set, the last occurrence before the word's first slashed form
// ("/word/") is taken.
bool removeSerializeHeader(QDataStream& stream, const QString& word, bool first);

// Positioning and tracing aids.
void moveForward(QDataStream& stream, int n);
void moveBack(QDataStream& stream, int n);
qint64 markLocation(QDataStream& stream);
void lookAhead(QDataStream& stream, int n);
