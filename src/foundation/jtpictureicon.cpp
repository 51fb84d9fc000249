#include "foundation/jtpictureicon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

QString doubleSizeName(const QString& picture)
{
    const int suffix = picture.lastIndexOf(QLatin1Char('.'));
    return suffix < 0 ? picture : QString(picture).insert(suffix, QStringLiteral("@2x"));
}

// The canvas counts device pixels. Qt reads a "<name>@2x.png" picture at a
// pixel ratio of 2, which would draw it at half its size there; it is placed
// pixel for pixel instead.
QPixmap onCanvas(QImage picture, const QSize& canvas)
{
    picture.setDevicePixelRatio(1.0);
    if (picture.width() > canvas.width() || picture.height() > canvas.height())
        return QPixmap::fromImage(picture);
    QImage centred(canvas, QImage::Format_ARGB32_Premultiplied);
    centred.fill(Qt::transparent);
    QPainter painter(&centred);
    painter.drawImage((canvas.width() - picture.width()) / 2, (canvas.height() - picture.height()) / 2, picture);
    painter.end();
    return QPixmap::fromImage(centred);
}

} // namespace

QIcon jtPictureIcon(const QString& picture, const QSize& shownAt)
{
    QIcon icon;
    const QImage single(picture);
    if (single.isNull())
        return icon;
    icon.addPixmap(onCanvas(single, shownAt));
    const QImage twice(doubleSizeName(picture));
    if (!twice.isNull())
        icon.addPixmap(onCanvas(twice, shownAt * 2));
    return icon;
}
