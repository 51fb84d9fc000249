#pragma once

#include <QSize>
#include <QString>

// The largest picture of an equation that the program makes: Qt's raster
// painter draws nothing beyond 32,767 pixels on a side, and a picture of
// more than 128 MB would hold the program and the clipboard up for seconds
// and take memory that the user's other programs need.
namespace JTPictureBound {

constexpr int LargestSide = 32767;
constexpr qint64 LargestBytes = qint64(128) * 1024 * 1024;

// Whether a picture of `width` x `height` pixels (4 bytes each) is made.
bool fits(qint64 width, qint64 height);

// Why a picture of `width` x `height` pixels is not made, as a clause
// without a full stop; empty where it fits.
QString refusal(qint64 width, qint64 height);

// Why a picture of `width` x `height` pixels within the bound was not made:
// the memory for it could not be had.
QString outOfMemory(qint64 width, qint64 height);

// Why no picture is made of an equation that draws nothing (no text, or
// blanks alone): it would be empty.
QString nothingDrawn();

} // namespace JTPictureBound
