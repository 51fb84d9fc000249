#include "layout/jtepaintsetup.h"

#include "model/jtesize.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace JTEPaintSetup {

bool begin(QPainter* painter, QPaintDevice* device, double scale)
{
    if (!painter || !device || painter->isActive() || !(scale > 0.0))
        return false;
    if (auto* image = dynamic_cast<QImage*>(device)) {
        const int dotsPerMetre = qRound(LayoutDpi / 0.0254);
        image->setDotsPerMeterX(dotsPerMetre);
        image->setDotsPerMeterY(dotsPerMetre);
    } else if (auto* svg = dynamic_cast<QSvgGenerator*>(device)) {
        svg->setResolution(LayoutDpi);
    } else if (auto* pdf = dynamic_cast<QPdfWriter*>(device)) {
        pdf->setResolution(LayoutDpi);
    }
    if (device->logicalDpiX() != LayoutDpi || device->logicalDpiY() != LayoutDpi)
        return false;
    if (!painter->begin(device))
        return false;
    painter->scale(scale, scale);
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                            | QPainter::SmoothPixmapTransform);
    return true;
}

QRectF reachableArea(const QPainter* painter)
{
    if (painter && painter->hasClipping())
        return painter->clipBoundingRect();
    const QPaintDevice* device = painter ? painter->device() : nullptr;
    const int kind = device ? device->devType() : int(QInternal::UnknownDevice);
    if (kind != QInternal::Image && kind != QInternal::Pixmap && kind != QInternal::Widget)
        return QRectF(-1e9, -1e9, 2e9, 2e9);
    return painter->combinedTransform().inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
}

bool reaches(const QRectF& reachable, int x, int y, const JTESize& size)
{
    const QRectF box(x, y + size.align - size.height, size.width, size.height);
    return box.isEmpty() || reachable.adjusted(-2, -2, 2, 2).intersects(box);
}

} // namespace JTEPaintSetup
