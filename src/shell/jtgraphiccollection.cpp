/*
 * Implements the document widget, which keeps its graphics in order with one selected by index,
 * passes its mouse and key events to the selected graphic, and paints only that graphic, scaled by
 * the zoom, over a filled background. Exports go through the selected graphic. For a picture, it
 * is asked for at exportResolution with the document's crop margin, then encoded. For SVG, the
 * graphic is laid out in points and painted into a generator. Either way the bytes are built in
 * memory and go to JTWholeFile::replace only when encoding reported no reason. Zoom and display
 * factor set here are passed on to every graphic.
 */
#include "shell/jtgraphiccollection.h"

#include "foundation/jtglobals.h"
#include "foundation/jtwholefile.h"
#include "layout/jtepaintsetup.h"
#include "shell/jtgraphicbase.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPaintEvent>
#include <QPainter>
#include <QSvgGenerator>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// Stores the reason only where the caller asked for one and returns false, so each failing path is
// one return statement.
bool failedWith(QString* failure, const QString& reason)
{
    if (failure)
        *failure = reason;
    return false;
}

// Writes the file through `write`, which names what went wrong in its
// second argument; an existing file is replaced only by a complete one.
bool writeWhole(const QString& name, QString* failure, const std::function<void(QBuffer&, QString&)>& write)
{
    // Encoding goes to memory first, so a failed encoding never touches the file on disk: replace
    // runs only while reason is still empty.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QString reason;
    write(encoded, reason);
    if (reason.isEmpty())
        JTWholeFile::replace(name, encoded.data(), &reason);
    // True when neither step set a reason; otherwise the reason from whichever step failed reaches
    // failure.
    return reason.isEmpty() || failedWith(failure, reason);
}

} // namespace

JTGraphicCollection::JTGraphicCollection(QWidget* parent)
    : QWidget(parent)
    , backgroundColor(Qt::white)
{
    GLOBAL_OSDPI = 72;
    // Reading ends in setZoom(viewZoom), which reaches no graphic yet because the list is still
    // empty.
    readSettings();
}

JTGraphicCollection::~JTGraphicCollection()
{
    deleteAll();
}

JTGraphicBase* JTGraphicCollection::selected() const
{
    // Null for -1 and for an index left beyond the list, so callers test the result rather than
    // selectedIndex.
    return selectedIndex >= 0 && selectedIndex < graphics.size() ? graphics.at(selectedIndex) : nullptr;
}

void JTGraphicCollection::addGraphic(JTGraphicBase* graphic)
{
    graphics.append(graphic);
    // The new graphic becomes the selection, and owner lets it reach its document.
    selectedIndex = graphics.size() - 1;
    graphic->owner = this;
    emit updateSelection();
}

void JTGraphicCollection::select(int index)
{
    // An out-of-range index keeps the old selection, but updateSelection is still emitted.
    if (index >= 0 && index < graphics.size())
        selectedIndex = index;
    emit updateSelection();
}

void JTGraphicCollection::changeSelection(JTGraphicBase* newSelection)
{
    if (newSelection) {
        // indexOf gives -1 for a graphic not in the list, which clears the selection; a null
        // argument changes nothing but still repaints.
        selectedIndex = graphics.indexOf(newSelection);
        emit updateSelection();
    }
    update();
}

void JTGraphicCollection::deleteWidget(JTGraphicBase* graphic)
{
    const int index = graphics.indexOf(graphic);
    if (index >= 0) {
        graphics.remove(index);
        // Keeps the selection on the same graphic. With A, B, C and C selected (2), removing A
        // leaves index 1, still C. Removing C itself leaves index 1, so B becomes the selection;
        // removing the only graphic leaves -1.
        if (index <= selectedIndex)
            --selectedIndex;
        graphic->deleteLater();
    }
    update();
}

void JTGraphicCollection::deleteAll()
{
    // The list and selection are cleared before any destructor runs, so code reached from a
    // destructor finds an empty document, not pointers being deleted.
    const QVector<JTGraphicBase*> doomed = graphics;
    graphics.clear();
    selectedIndex = -1;
    qDeleteAll(doomed);
}

bool JTGraphicCollection::isModified() const
{
    if (modified)
        return true;
    for (const JTGraphicBase* graphic : graphics) {
        if (graphic->modified())
            return true;
    }
    return false;
}

void JTGraphicCollection::setZoom(double newZoom)
{
    zoom = newZoom;
    // viewZoom is the stored setting, so the new zoom is what write() saves next.
    viewZoom = newZoom;
    for (JTGraphicBase* graphic : qAsConst(graphics))
        graphic->setZoom(newZoom);
}

void JTGraphicCollection::setDisplayFactor(double factor)
{
    displayFactor = factor;
    for (JTGraphicBase* graphic : qAsConst(graphics))
        graphic->setDisplayFactor(factor);
}

void JTGraphicCollection::readSettings()
{
    read();
    setZoom(viewZoom);
}

void JTGraphicCollection::writeSettings(QString)
{
    write();
}

QImage* JTGraphicCollection::getQImage(int index, int resolution, bool white, bool crop, bool unused)
{
    // A null entry is treated like a missing index.
    if (index < 0 || index >= graphics.size() || !graphics.at(index))
        return nullptr;
    return graphics.at(index)->getQImage(resolution, cropMargin, white, crop, unused);
}

QImage* JTGraphicCollection::getSelectedQImage(int resolution, bool white, bool crop, bool unused)
{
    return getQImage(selectedIndex, resolution, white, crop, unused);
}

QImage* JTGraphicCollection::exportPicture(bool white, bool crop)
{
    return getSelectedQImage(exportResolution, white, crop, false);
}

bool JTGraphicCollection::exportFile(QString name, QString, bool white, bool crop, QString* failure)
{
    if (name.isEmpty())
        return failedWith(failure, tr("No file name was given"));
    const std::unique_ptr<QImage> picture(exportPicture(white, crop));
    if (!picture)
        return failedWith(failure, tr("No equation is selected"));
    // A refused picture still comes back as an object holding a null image; the refusal text set
    // by that same call tells it apart and becomes the failure.
    if (!selected()->pictureRefusal.isEmpty())
        return failedWith(failure, selected()->pictureRefusal);
    // The name's extension chooses the format, as Qt's image writer does for
    // a file name.
    const QByteArray format = QFileInfo(name).suffix().toLower().toLatin1();
    // A suffix no image plugin handles makes write fail, and the writer's error string becomes the
    // reason.
    return writeWhole(name, failure, [&](QBuffer& encoded, QString& reason) {
        QImageWriter writer(&encoded, format);
        if (!writer.write(*picture))
            reason = writer.errorString();
    });
}

bool JTGraphicCollection::saveSvg(QString name, QString* failure)
{
    if (name.isEmpty())
        return failedWith(failure, tr("No file name was given"));
    return writeWhole(name, failure, [&](QBuffer& encoded, QString& reason) {
        QSvgGenerator generator;
        generator.setOutputDevice(&encoded);
        generator.setTitle(QStringLiteral("Tarvik"));
        JTGraphicBase* graphic = selected();
        // Layout runs first so the rectangle is current. Size and view box are both that
        // rectangle, e.g. (0, 0, 200, 50) gives a 200 x 50 document with one unit per point.
        const QRect drawing = graphic ? graphic->layOutInPoints() : QRect();
        if (graphic) {
            generator.setSize(drawing.size());
            generator.setViewBox(drawing);
        }
        QPainter painter;
        // If painting cannot begin, the reason stops writeWhole before the file is replaced.
        if (!JTEPaintSetup::begin(&painter, &generator)) {
            reason = tr("The drawing could not be started");
            return;
        }
        if (graphic)
            graphic->paint(&painter, drawing);
        painter.end();
    });
}

void JTGraphicCollection::setSavedClip(const QImage& picture)
{
    savedClip = picture;
}

bool JTGraphicCollection::sameAsSavedClip(const QImage& picture) const
{
    // Compares pixel contents, telling whether a picture is the one Copy last stored.
    return picture == savedClip;
}

void JTGraphicCollection::movingFocus()
{
    emit uiMovingFocus();
}

void JTGraphicCollection::mousePressEvent(QMouseEvent* event)
{
    // Input reaches only the selected graphic and is dropped without one.
    if (JTGraphicBase* graphic = selected())
        graphic->mousePressEvent(event);
}

void JTGraphicCollection::mouseReleaseEvent(QMouseEvent* event)
{
    if (JTGraphicBase* graphic = selected())
        graphic->mouseReleaseEvent(event);
}

void JTGraphicCollection::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (JTGraphicBase* graphic = selected())
        graphic->mouseDoubleClickEvent(event);
}

void JTGraphicCollection::mouseMoveEvent(QMouseEvent* event)
{
    if (JTGraphicBase* graphic = selected())
        graphic->mouseMoveEvent(event);
}

void JTGraphicCollection::keyPressEvent(QKeyEvent* event)
{
    if (JTGraphicBase* graphic = selected())
        graphic->keyPressEvent(event);
}

void JTGraphicCollection::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The graphic draws only what reaches into the region to repaint: a
    // keystroke or a scroll redraws what is in view, however long the
    // document.
    painter.setClipRegion(event->region());
    JTGraphicBase* graphic = selected();
    // A zoom of zero or less paints at 1, which keeps the divisions below from going by zero.
    const double scale = zoom > 0 ? zoom : 1.0;
    // The fill is the widget in unscaled units. A 600 x 300 widget at zoom 1.5 gives (0, 0) to
    // (399, 199), which the world transform scales back over the whole widget.
    const QRect fill = graphic ? QRect(QPoint(0, 0), QPoint(int(width() / scale) - 1, int(height() / scale) - 1))
                               : QRect();
    painter.setWorldTransform(QTransform::fromScale(scale, scale));
    painter.setRenderHint(QPainter::Antialiasing);
    GLOBAL_ReportedDPI = painter.device()->logicalDpiX();
    // Hundredths of a millimetre per pixel from the device's logical DPI, e.g. 2540 / 96 ≈ 26.46,
    // recomputed and passed to every graphic on each paint.
    setDisplayFactor(2540.0 / GLOBAL_ReportedDPI);
    // Brush and pen share the background colour, so the fill has no visible outline; with no
    // selection nothing is drawn at all.
    painter.setBrush(backgroundColor);
    painter.setPen(backgroundColor);
    if (graphic) {
        painter.drawRect(fill);
        graphic->paint(&painter, fill);
    }
}
