#include "shell/jtgraphicbase.h"
#include "shell/jtshelllog.h"

#include "foundation/jtglobals.h"
#include "layout/jtepaintsetup.h"
#include "shell/jtpicturebound.h"
#include "shell/jtpicturecrop.h"
#include "shell/jtundo.h"

#include <QApplication>
#include <QDebug>
#include <QPainter>
#include <QTransform>
#include <QtMath>
#include <algorithm>
#include <memory>

namespace {

// How far, in points, the outline of a glyph may reach past its box: the
// hinted metrics that the box comes from are whole pixels of the font at
// 72 dpi.
constexpr double GlyphOverreachPoints = 2.0;

// The room, in points, round the drawing of a cropped picture: ink that an
// equation draws outside its measured box (a glyph's overreach, a stretched
// bracket) lies within it.
constexpr double CropRoomPoints = 24.0;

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

void JTGraphicBase::paintOnceMore()
{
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
    pictureRefusal.clear();
    const QRect drawing = layOutInPoints();
    const double factor = double(resolution) / JTEPaintSetup::LayoutDpi;
    const qint64 wholeWidth = qint64(drawing.width() * factor);
    const qint64 wholeHeight = qint64(drawing.height() * factor);
    if (wholeWidth <= 0 || wholeHeight <= 0) {
        pictureRefusal = JTPictureBound::nothingDrawn();
        return new QImage;
    }
    pictureRefusal = JTPictureBound::refusal(wholeWidth, wholeHeight);
    if (!pictureRefusal.isEmpty())
        return new QImage;
    const int width = int(wholeWidth);
    const int height = int(wholeHeight);
    pictureRect = QRect(drawing.left(), drawing.top(), width, height);
    cropRect = pictureRect;

    // A cropped picture is painted with room round the drawing rectangle,
    // so that ink an equation draws outside its measured box is kept; the
    // crop takes the room away again. The room is the same for every
    // equation, so that the picture grows with the drawing alone; where ink
    // still reaches the edge, the picture is painted again with twice the
    // room, up to the drawing's own size and the bound.
    const auto fitsWithRoom = [&](int room) { return JTPictureBound::fits(width + 2 * room, height + 2 * room); };
    int roomPixels = crop ? int(CropRoomPoints * factor) : 0;
    while (roomPixels > 0 && !fitsWithRoom(roomPixels))
        roomPixels /= 2;
    const unsigned background = white ? JTWhitePixel : JTTransparentPixel;
    const int largestRoom = int(std::max(drawing.width(), drawing.height()) * factor);
    auto picture = std::make_unique<QImage>();
    for (;;) {
        const QSize canvas(width + 2 * roomPixels, height + 2 * roomPixels);
        // The last canvas goes before the next is taken.
        *picture = QImage();
        *picture = QImage(canvas, QImage::Format_ARGB32_Premultiplied);
        if (picture->isNull()) {
            pictureRefusal = JTPictureBound::outOfMemory(canvas.width(), canvas.height());
            return picture.release();
        }
        picture->fill(background);
        // The drawing is moved by the room in points, before the scale.
        const double roomPoints = roomPixels / factor;
        paintPicture(
            *picture, drawing,
            QTransform::fromScale(factor, factor).translate(roomPoints - drawing.left(), roomPoints - drawing.top()));
        if (roomPixels == 0 || roomPixels >= largestRoom || !fitsWithRoom(2 * roomPixels)
            || !inkAtEdge(*picture, background))
            break;
        roomPixels *= 2;
        paintOnceMore();
    }
    setResolution(picture.get(), resolution);
    if (crop) {
        const unsigned background2 = white ? JTWhitePixel : JTMarkerPixel;
        const QRect kept = closeCrop(*picture, margin, background, background2);
        cropRect = kept.translated(drawing.left() - roomPixels, drawing.top() - roomPixels);
        // No ink is left of blanks; a crop whose copy could not be made
        // leaves no picture either.
        if (kept.isEmpty())
            pictureRefusal = JTPictureBound::nothingDrawn();
        else if (picture->isNull())
            pictureRefusal = JTPictureBound::outOfMemory(kept.width(), kept.height());
    }
    return picture.release();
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
    const int width = std::max(int(drawing.width() * factor), 0);
    const int height = std::max(int(drawing.height() * factor), 0);
    const int kept = std::max(rows, 0);
    // The raster engine leaves out a glyph whose box, as the font's hinted
    // metrics give it, lies outside the device, though the outline it fills
    // may reach past that box. So the band is painted with as many of the
    // picture's rows round it as such an outline may cross, and cut out of
    // them: a glyph that reaches into the band is drawn as in the picture.
    const int margin = qCeil(GlyphOverreachPoints * factor);
    const int above = std::clamp(top, 0, margin);
    const int below = std::clamp(height - top - kept, 0, margin);
    QImage painted(width, above + kept + below, QImage::Format_ARGB32_Premultiplied);
    if (painted.isNull())
        return painted;
    painted.fill(JTWhitePixel);
    // The rows are moved by whole pixels after the scale, so that every
    // point lands where it lands in the whole picture.
    paintPicture(
        painted, drawing,
        QTransform::fromTranslate(0, above - top).scale(factor, factor).translate(-drawing.left(), -drawing.top()));
    QImage band = above + below > 0 ? painted.copy(0, above, width, kept) : painted;
    setResolution(&band, resolution);
    return band;
}

void JTGraphicBase::paintPicture(QImage& picture, const QRect& drawing, const QTransform& toPixels)
{
    QPainter painter;
    if (JTEPaintSetup::begin(&painter, &picture, toPixels.m11())) {
        painter.setTransform(toPixels);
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
