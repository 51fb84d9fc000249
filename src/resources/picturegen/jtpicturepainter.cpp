#include "jtpicturepainter.h"

#include "jtpicturetable.h"

#include "foundation/jtinkbounds.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

namespace {
// Pixel size at which the text is laid out before it is scaled down.
constexpr int kLargePixelSize = 160;
constexpr int kMargin = 1;
} // namespace

QImage JTPicturePainter::drawLarge(const JTPictureRow& row, int scale, QRect* textBox)
{
    // The margin leaves room for ink that reaches outside the text box
    // (italic overhangs, tall brackets).
    const int margin = kLargePixelSize / 4;
    QTextDocument document;
    document.setDocumentMargin(margin);
    QFont font(row.fontFamily);
    font.setPixelSize(kLargePixelSize);
    document.setDefaultFont(font);
    document.setHtml(row.picture);
    // Without a text width the paragraphs' alignment has no width to act in.
    document.setTextWidth(document.idealWidth());

    // Scaled as a whole, so that the sizes the table writes in pixels keep
    // their proportion to the text.
    const QSize size = document.size().toSize();
    *textBox = QRect(QPoint(margin, margin) * scale, (size - QSize(2 * margin, 2 * margin)) * scale);
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, row.ink);
    document.documentLayout()->draw(&painter, context);
    return image;
}

QRect JTPicturePainter::inkRect(const QImage& image)
{
    return JTInkBounds(image);
}

QImage JTPicturePainter::draw(const JTPictureRow& row, int scale)
{
    QRect textBox;
    const QImage large = drawLarge(row, scale, &textBox);
    const QRect ink = inkRect(large);
    if (ink.isEmpty())
        return QImage();
    const QRect filling = row.fitInk ? ink : textBox;

    const QSize size = row.size * scale;
    const QSize room = size - QSize(2 * kMargin, 2 * kMargin) * scale;
    const QImage scaled = large.copy(filling).scaled(room.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio,
                                                 Qt::SmoothTransformation);
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawImage((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    return picture;
}
