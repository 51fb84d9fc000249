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

QImage JTPicturePainter::drawLarge(const JTPictureRow& row, QRect* textBox)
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

    const QSize size = document.size().toSize();
    *textBox = QRect(QPoint(margin, margin), size - QSize(2 * margin, 2 * margin));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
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

QImage JTPicturePainter::draw(const JTPictureRow& row)
{
    QRect textBox;
    const QImage large = drawLarge(row, &textBox);
    const QRect ink = inkRect(large);
    if (ink.isEmpty())
        return QImage();
    const QRect filling = row.fitInk ? ink : textBox;

    const QSize room = row.size - QSize(2 * kMargin, 2 * kMargin);
    const QImage scaled = large.copy(filling).scaled(room.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio,
                                                 Qt::SmoothTransformation);
    QImage picture(row.size, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawImage((row.size.width() - scaled.width()) / 2, (row.size.height() - scaled.height()) / 2, scaled);
    return picture;
}
