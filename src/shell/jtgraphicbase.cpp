#include "shell/jtgraphicbase.h"
#include "shell/jtshelllog.h"

#include "foundation/jtglobals.h"
#include "layout/jtepaintsetup.h"
#include "shell/jtpicturecrop.h"
#include "shell/jtundo.h"

#include <QApplication>
#include <QDebug>
#include <QPainter>
#include <algorithm>

namespace {

// A transparent ARGB picture of the given size.
QImage* blankPicture(int width, int height)
{
    auto picture = new QImage(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    picture->fill(0);
    return picture;
}

void setResolution(QImage* picture, double dpi)
{
    const int dotsPerMeter = int(dpi / 2.54 * 100);
    picture->setDotsPerMeterX(dotsPerMeter);
    picture->setDotsPerMeterY(dotsPerMeter);
}

double reportedDpi()
{
    return GLOBAL_ReportedDPI > 0 ? GLOBAL_ReportedDPI : 96;
}

} // namespace

JTGraphicBase::JTGraphicBase(QWidget* parent)
    : QWidget(parent)
{
    GLOBAL_OSDPI = 72;
}

JTGraphicBase::~JTGraphicBase()
{
    if (undoEnabled)
        delete undoStore;
    deleteCachedImages();
}

bool JTGraphicBase::modified() const
{
    return modifiedState;
}

QImage* JTGraphicBase::thumb(int width, int height)
{
    if (cachedThumb)
        return cachedThumb;
    cachedThumb = blankPicture(width, height);
    if (graphicRect.width() > 0 && graphicRect.height() > 0) {
        const double scale = std::min(double(width) / graphicRect.width(), double(height) / graphicRect.height());
        QPainter painter(cachedThumb);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(int((width - graphicRect.width() * scale) * 0.5),
                          int((height - graphicRect.height() * scale) * 0.5));
        painter.scale(scale, scale);
        paint(&painter, graphicRect);
    }
    setResolution(cachedThumb, reportedDpi());
    return cachedThumb;
}

QImage* JTGraphicBase::image(int dpi)
{
    if (cachedImage)
        return cachedImage;
    const double factor = dpi / reportedDpi();
    qCDebug(lcShell) << "image Factor" << factor;
    cachedImage = blankPicture(int(graphicRect.width() * factor), int(graphicRect.height() * factor));
    {
        QPainter painter(cachedImage);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(factor, factor);
        paint(&painter, graphicRect);
    }
    setResolution(cachedImage, dpi);
    return cachedImage;
}

void JTGraphicBase::measure(QPainter* painter)
{
    paint(painter, graphicRect);
}

QRect JTGraphicBase::layOutInPoints()
{
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter;
    if (JTEPaintSetup::begin(&painter, &probe))
        measure(&painter);
    return graphicRect;
}

QImage* JTGraphicBase::getQImage(int resolution, int margin, bool white, bool crop, bool)
{
    const QRect drawing = layOutInPoints();
    const double factor = double(resolution) / JTEPaintSetup::LayoutDpi;
    const int width = int(drawing.width() * factor);
    const int height = int(drawing.height() * factor);
    if (width <= 0 || height <= 0)
        return new QImage(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32_Premultiplied);
    pictureRect = QRect(drawing.left(), drawing.top(), width, height);
    cropRect = pictureRect;

    // A cropped picture is painted with room round the drawing rectangle,
    // so that ink an equation draws outside its measured box is kept; the
    // crop takes the room away again.
    const int room = crop ? drawing.height() / 2 : 0;
    const int roomPixels = int(room * factor);
    auto picture = new QImage(width + 2 * roomPixels, height + 2 * roomPixels, QImage::Format_ARGB32_Premultiplied);
    picture->fill(white ? JTWhitePixel : JTTransparentPixel);
    paintPicture(*picture, drawing, factor, QPoint(roomPixels, roomPixels));
    setResolution(picture, resolution);
    if (crop) {
        const unsigned background2 = white ? JTWhitePixel : JTMarkerPixel;
        const QRect kept = closeCrop(*picture, margin, white ? JTWhitePixel : JTTransparentPixel, background2);
        cropRect = kept.translated(drawing.left() - roomPixels, drawing.top() - roomPixels);
    }
    return picture;
}

QSize JTGraphicBase::pictureSize(int resolution)
{
    const QRect drawing = layOutInPoints();
    const double factor = double(resolution) / JTEPaintSetup::LayoutDpi;
    return QSize(std::max(int(drawing.width() * factor), 0), std::max(int(drawing.height() * factor), 0));
}

QImage JTGraphicBase::pictureBand(int resolution, int top, int rows)
{
    const QRect drawing = layOutInPoints();
    const double factor = double(resolution) / JTEPaintSetup::LayoutDpi;
    QImage band(std::max(int(drawing.width() * factor), 0), std::max(rows, 0), QImage::Format_ARGB32_Premultiplied);
    if (band.isNull())
        return band;
    band.fill(JTWhitePixel);
    paintPicture(band, drawing, factor, QPoint(0, -top));
    setResolution(&band, resolution);
    return band;
}

void JTGraphicBase::paintPicture(QImage& picture, const QRect& drawing, double factor, QPoint offset)
{
    QPainter painter;
    if (JTEPaintSetup::begin(&painter, &picture, factor)) {
        // Whole pixels of offset: every part of the picture is painted on
        // the same pixel grid, wherever it is placed.
        painter.translate(offset.x() / factor - drawing.left(), offset.y() / factor - drawing.top());
        paint(&painter, drawing);
    }
}

QString JTGraphicBase::name() const
{
    return QString();
}

void JTGraphicBase::setZoom(double newZoom)
{
    zoom = newZoom;
}

void JTGraphicBase::setDisplayFactor(double factor)
{
    displayFactor = factor;
}

void JTGraphicBase::Undo()
{
    if (!undoStore)
        return;
    if (undoStore->GetNumUndo() == 0) {
        QApplication::beep();
        return;
    }
    undoStore->OpenForUndo();
    while (JTUndoRec* rec = undoStore->GetUndoRec())
        rec->undo();
    undoStore->CloseForUndo();
    afterUndoRedo();
}

void JTGraphicBase::Redo()
{
    if (!undoStore)
        return;
    if (undoStore->GetNumRedo() == 0) {
        QApplication::beep();
        return;
    }
    undoStore->OpenForRedo();
    while (JTUndoRec* rec = undoStore->GetRedoRec())
        rec->redo();
    undoStore->CloseForRedo();
    afterUndoRedo();
}

void JTGraphicBase::afterUndoRedo()
{
    emit stateChanged();
    deleteCachedImages();
    QWidget::update();
    emit needUpdate();
}

void JTGraphicBase::setModified(bool newModified)
{
    modifiedState = newModified;
    if (newModified) {
        fingerprintImage.fill(0);
        fingerprint.clear();
    }
}

void JTGraphicBase::deleteCachedImages()
{
    delete cachedThumb;
    cachedThumb = nullptr;
    delete cachedImage;
    cachedImage = nullptr;
    fingerprint.clear();
}

JTUndo* JTGraphicBase::createUndo()
{
    delete undoStore;
    undoStore = new JTUndo;
    undoEnabled = true;
    return undoStore;
}

void JTGraphicBase::updateAll()
{
    deleteCachedImages();
    QWidget::update();
    emit needUpdate();
}

void JTGraphicBase::movingFocus()
{
    emit uiMovingFocus();
}

void JTGraphicBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.scale(zoom, zoom);
    paint(&painter, graphicRect);
}
