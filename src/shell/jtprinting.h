#pragma once

#include <QObject>
#include <QRect>
#include <functional>

class JTEquationCollection;
class QAction;
class QPaintDevice;
class QPrinter;
class QWidget;

// "Print": the selected equation as the picture export draws it, on white,
// at the printer's resolution, in the place the display gives it; the
// display's area is scaled to fit the page and centred on it. The drawing
// is laid out in points, as pictures are, so the page does not depend on
// the screen. A PDF file is printed whole into memory first and then
// replaces the file, so that a full disk leaves the old file as it was.
class JTPrinting : public QObject
{
    Q_OBJECT

public:
    // Asks the user for the printer; true to print. The standard print
    // dialog titled "Print Document"; tests put their own in its place.
    using PrintDialog = std::function<bool(QPrinter& printer, QWidget* parent)>;

    // Where the equation's picture goes on the page: its resolution in dots
    // per inch, and the rectangle it covers in the printer's pixels, from
    // the top-left corner of the printable area.
    struct Placement
    {
        int resolution = 0;
        QRect picture;
    };

    void connectCommand(QWidget* window, JTEquationCollection* document, QAction* print);
    void setPrintDialog(PrintDialog dialog) { askToPrint = std::move(dialog); }

    // Prints on a printer that the dialog has set up. False when a PDF file
    // could not be written; the user is told which file and why.
    bool printDocument(QPrinter& printer) const;
    // The place of the selected equation on the printer's page; a zero
    // resolution without an equation or without room.
    Placement placement(const QPrinter& printer) const;

public slots:
    // False when nothing was printed or the PDF file could not be written.
    bool filePrint();

private:
    // The place of the selected equation in `page`, the printable area in
    // device pixels.
    Placement placementIn(const QRectF& page) const;
    // Draws the selected equation on `device`, whose printable area in
    // device pixels is `page`; in shades of gray when `gray`.
    void paint(QPaintDevice& device, const QRectF& page, bool gray) const;

    QWidget* window = nullptr;
    JTEquationCollection* document = nullptr;
    PrintDialog askToPrint;
};
