#include "shell/jtprinting.h"

#include "layout/jtepaintsetup.h"
#include "shell/jtequationcollection.h"
#include "shell/jtequationwidget.h"

#include <QAction>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

namespace {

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
    QPrinter printer(QPrinter::ScreenResolution);
    if (askToPrint(printer, window))
        printDocument(printer);
}

void JTPrinting::printDocument(QPrinter& printer) const
{
    printer.setResolution(JTEPaintSetup::LayoutDpi);
    JTEquationWidget* equation = document->selectedEquation();
    const QRect drawing = equation ? equation->layOutInPoints() : QRect();

    // The display's area in points.
    const double pointsPerPixel = double(JTEPaintSetup::LayoutDpi) / document->logicalDpiX();
    const QSizeF area = QSizeF(document->size()) * pointsPerPixel;
    if (area.isEmpty())
        return;
    QPainter painter;
    if (!JTEPaintSetup::begin(&painter, &printer))
        return;
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    painter.translate(int(paper.left() + page.width() / 2), int(paper.top() + page.height() / 2));
    const double scale = std::min(page.width() / area.width(), page.height() / area.height());
    painter.scale(scale, scale);
    painter.translate(-int(area.width() / 2), -int(area.height() / 2));
    painter.fillRect(QRectF(QPointF(0, 0), area), document->backgroundColor);
    if (equation)
        equation->paint(&painter, drawing);
}
