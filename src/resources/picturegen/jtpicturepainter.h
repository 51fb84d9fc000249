#pragma once

#include <QImage>

struct JTPictureRow;

// Draws one picture of a table: the row's rich text is laid out large, its
// ink (or its whole laid-out box) is cut out and scaled, aspect kept, to fill
// the row's size less a one-pixel margin, centred on a transparent
// background. At a scale of 2 the picture is drawn for a screen of twice the
// pixel density: twice as wide and high, from text drawn twice as large.
class JTPicturePainter
{
public:
    // A null image when the text leaves no ink.
    static QImage draw(const JTPictureRow& row, int scale = 1);

private:
    // The text drawn large; textBox receives the laid-out text's rectangle.
    static QImage drawLarge(const JTPictureRow& row, int scale, QRect* textBox);
    static QRect inkRect(const QImage& image);
};
