#include "shell/jtprinting.h"

#include "foundation/jtwholefile.h"
#include "layout/jtepaintsetup.h"
#include "shell/jtequationcollection.h"
#include "shell/jtequationwidget.h"
#include "shell/jtfiledialogs.h"

#include <QAction>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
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

// Gives `pdf` what the printer's own PDF output would have: its page, its
// margins and resolution, and the document's title and creator. (Its
// colour mode is not the writer's: see paint.)
void setUpAsPrinter(QPdfWriter& pdf, const QPrinter& printer)
{
    pdf.setPageLayout(printer.pageLayout());
    pdf.setResolution(printer.resolution());
    pdf.setPdfVersion(printer.pdfVersion());
    pdf.setTitle(printer.docName());
    pdf.setCreator(printer.creator());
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

bool JTPrinting::filePrint()
{
    // The printer's own resolution, which the picture is made at.
    QPrinter printer(QPrinter::HighResolution);
    return askToPrint(printer, window) && printDocument(printer);
}

JTPrinting::Placement JTPrinting::placement(const QPrinter& printer) const
{
    return placementIn(printer.pageRect(QPrinter::DevicePixel));
}

JTPrinting::Placement JTPrinting::placementIn(const QRectF& page) const
{
    JTEquationWidget* equation = document->selectedEquation();
    if (!equation)
        return {};
    const QRect drawing = equation->layOutInPoints();
    // The display's area in points, with the drawing where the display
    // shows it.
    const double pointsPerPixel = double(JTEPaintSetup::LayoutDpi) / document->logicalDpiX();
    const QRectF area = QRectF(QPointF(0, 0), QSizeF(document->size()) * pointsPerPixel).united(drawing);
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

bool JTPrinting::printDocument(QPrinter& printer) const
{
    const QString pdfFile = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    if (pdfFile.isEmpty()) {
        // The printer's engine turns the picture gray itself.
        paint(printer, printer.pageRect(QPrinter::DevicePixel), false);
        return true;
    }
    // Qt's PDF output writes straight into the named file and ignores a
    // short write, which would leave a cut-off file in place of the old one.
    QBuffer printed;
    printed.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&printed);
        setUpAsPrinter(pdf, printer);
        paint(pdf, pdf.pageLayout().paintRectPixels(pdf.resolution()), printer.colorMode() == QPrinter::GrayScale);
    }
    QString problem;
    if (JTWholeFile::replace(pdfFile, printed.data(), &problem))
        return true;
    JTFileDialogs::reportWriteFailure(window, pdfFile, problem);
    return false;
}

void JTPrinting::paint(QPaintDevice& device, const QRectF& page, bool gray) const
{
    JTEquationWidget* equation = document->selectedEquation();
    // A picture laid out afresh, as an exported one.
    if (equation)
        equation->forceLayoutOnce = true;
    const Placement place = placementIn(page);
    QPainter painter;
    if (!painter.begin(&device) || place.resolution <= 0)
        return;
    // Compressed without loss, so that no artefacts blur the strokes.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    const QRect& picture = place.picture;
    const int bandRows = std::max(1, BandPixels / std::max(1, picture.width()));
    for (int top = 0; top < picture.height(); top += bandRows) {
        const int rows = std::min(bandRows, picture.height() - top);
        const QImage band = equation->pictureBand(place.resolution, top, rows);
        painter.drawImage(picture.topLeft() + QPoint(0, top),
                          gray ? band.convertToFormat(QImage::Format_Grayscale8) : band);
    }
}
