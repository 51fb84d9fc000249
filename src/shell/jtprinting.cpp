#include "shell/jtprinting.h"

#include "layout/jtepaintsetup.h"
#include "shell/jtequationcollection.h"
#include "shell/jtequationwidget.h"

#include <QAction>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace {

// The picture goes to the printer in bands of at most this many pixels
// (4 MB each), however large the page and its resolution.
constexpr int BandPixels = 1 << 20;

bool runPrintDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(JTPrinting::tr("Print Document"));
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

void JTPrinting::connectCommand(QWidget* window, JTEquationCollection* document, QAction* print)
{
    this->window = window;
    this->document = document;
    askToPrint = runPrintDialog;
    connect(print, &QAction::triggered, this, &JTPrinting::filePrint);
    print->setEnabled(true);
}

void JTPrinting::filePrint()
{
    // The printer's own resolution, which the picture is made at.
    QPrinter printer(QPrinter::HighResolution);
    if (askToPrint(printer, window))
        printDocument(printer);
}

JTPrinting::Placement JTPrinting::placement(const QPrinter& printer) const
{
    JTEquationWidget* equation = document->selectedEquation();
    if (!equation)
        return {};
    const QRect drawing = equation->layOutInPoints();
    // The display's area in points, with the drawing where the display
    // shows it.
    const double pointsPerPixel = double(JTEPaintSetup::LayoutDpi) / document->logicalDpiX();
    const QRectF area = QRectF(QPointF(0, 0), QSizeF(document->size()) * pointsPerPixel).united(drawing);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const double scale = std::min(page.width() / area.width(), page.height() / area.height());
    // Whole dots per inch, so that the picture's pixels are the printer's.
    const int resolution = int(std::floor(JTEPaintSetup::LayoutDpi * scale));
    if (resolution <= 0)
        return {};
    const double pixelsPerPoint = double(resolution) / JTEPaintSetup::LayoutDpi;
    const QPointF areaCorner((page.width() - area.width() * pixelsPerPoint) / 2,
                             (page.height() - area.height() * pixelsPerPoint) / 2);
    const QPointF corner = areaCorner + (QPointF(drawing.topLeft()) - area.topLeft()) * pixelsPerPoint;
    return { resolution, QRect(corner.toPoint(), equation->pictureSize(resolution)) };
}

void JTPrinting::printDocument(QPrinter& printer) const
{
    JTEquationWidget* equation = document->selectedEquation();
    // A picture laid out afresh, as an exported one.
    if (equation)
        equation->forceLayoutOnce = true;
    const Placement place = placement(printer);
    QPainter painter;
    if (!painter.begin(&printer) || place.resolution <= 0)
        return;
    // Compressed without loss, so that no artefacts blur the strokes.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    const QRect& picture = place.picture;
    const int bandRows = std::max(1, BandPixels / std::max(1, picture.width()));
    for (int top = 0; top < picture.height(); top += bandRows) {
        const int rows = std::min(bandRows, picture.height() - top);
        painter.drawImage(picture.topLeft() + QPoint(0, top), equation->pictureBand(place.resolution, top, rows));
    }
}
