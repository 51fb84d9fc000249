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

namespace {

QRectF deviceArea(const QPainter* painter)
{
    const QPaintDevice* device = painter ? painter->device() : nullptr;
    const int kind = device ? device->devType() : int(QInternal::UnknownDevice);
    if (kind != QInternal::Image && kind != QInternal::Pixmap && kind != QInternal::Widget)
        return QRectF(-1e9, -1e9, 2e9, 2e9);
    return painter->combinedTransform().inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
}

// The open pass of this thread, and the area last worked out in it with the
// transform of the painter's device it was worked out for.
struct OpenAreaPass {
    const QPainter* painter = nullptr;
    int depth = 0;
    bool made = false;
    QTransform transform;
    QRectF area;
};

thread_local OpenAreaPass openPass;

} // namespace

AreaPass::AreaPass(const QPainter* painter)
{
    OpenAreaPass& pass = openPass;
    if (!painter || (pass.depth > 0 && painter != pass.painter))
        return;
    if (pass.depth++ == 0) {
        pass.painter = painter;
        pass.made = false;
    }
    opened = true;
}

AreaPass::~AreaPass()
{
    OpenAreaPass& pass = openPass;
    if (opened && --pass.depth == 0)
        pass.painter = nullptr;
}

QRectF reachableArea(const QPainter* painter)
{
    if (painter && painter->hasClipping())
        return painter->clipBoundingRect();
    OpenAreaPass& pass = openPass;
    if (!painter || painter != pass.painter)
        return deviceArea(painter);
    // The device's transform changes as the combined transform does, the
    // device and its own scale staying while the painter draws.
    const QTransform& transform = painter->deviceTransform();
    if (!pass.made || transform != pass.transform) {
        pass.area = deviceArea(painter);
        pass.transform = transform;
        pass.made = true;
    }
    return pass.area;
}

bool reaches(const QRectF& reachable, int x, int y, const JTESize& size)
{
    if (size.width <= 0 || size.height <= 0)
        return true;
    // The box and the area grown by the margin overlap, as QRectF::intersects
    // tells it for an area of some width and height (the bounds of a device
    // or a clip), without making either rectangle: a row asks for each of
    // its tokens.
    const qreal left = reachable.x() - 2;
    const qreal top = reachable.y() - 2;
    const qreal right = left + (reachable.width() + 2 + 2);
    const qreal bottom = top + (reachable.height() + 2 + 2);
    const int boxTop = y + size.align - size.height;
    return left < x + size.width && x < right && top < boxTop + size.height && boxTop < bottom;
}

} // namespace JTEPaintSetup
