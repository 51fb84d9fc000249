#pragma once

#include <QObject>
#include <QRect>
#include <functional>

class JTEquationCollection;
class QAction;
class QPrinter;
class QWidget;

// "Print": the selected equation as the picture export draws it, on white,
// at the printer's resolution, in the place the display gives it; the
// display's area is scaled to fit the page and centred on it. The drawing
// is laid out in points, as pictures are, so the page does not depend on
// the screen.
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

    // Prints on a printer that the dialog has set up.
    void printDocument(QPrinter& printer) const;
    // The place of the selected equation on the printer's page; a zero
    // resolution without an equation or without room.
    Placement placement(const QPrinter& printer) const;

public slots:
    void filePrint();

private:
    QWidget* window = nullptr;
    JTEquationCollection* document = nullptr;
    PrintDialog askToPrint;
};
