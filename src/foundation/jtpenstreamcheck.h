#pragma once

// Qt's stream readers of QPen and QBrush reserve room for the dash pattern
// and the gradient stops by the count they read, before they read the
// values; a damaged count (0x20000000 dashes) makes that reservation fail
// and the program crash. These functions walk Qt's stream form of a pen or
// a brush, for the stream's version, and check every count, and the picture
// of a texture brush, against the bytes that are left, before Qt reads it.

class QBrush;
class QDataStream;
class QPen;

// Whether the pen (brush) at the stream's position fits in the bytes left.
// Reads from the stream; the position afterwards is undefined.
bool penFitsStream(QDataStream& in);
bool brushFitsStream(QDataStream& in);

// Reads a pen (brush) with Qt's reader when it fits. Otherwise, or when the
// stream was not Ok, the value is left as it was; a pen that does not fit
// marks the stream ReadCorruptData. Answers whether the value was read.
bool readCheckedPen(QDataStream& in, QPen& pen);
bool readCheckedBrush(QDataStream& in, QBrush& brush);
