#pragma once

#include <QObject>
#include <functional>

class JTEquationCollection;
class QAction;
class QPrinter;
class QWidget;

// "Print": the display as it stands (its background and the selected
// equation), scaled to fit the page and centred on it. The drawing is laid
// out in points, as pictures are, so the page does not depend on the screen.
class JTPrinting : public QObject
{
    Q_OBJECT

public:
    // Asks the user for the printer; true to print. The standard print
    // dialog titled "Print Document"; tests put their own in its place.
    using PrintDialog = std::function<bool(QPrinter& printer, QWidget* parent)>;

    void connectCommand(QWidget* window, JTEquationCollection* document, QAction* print);
    void setPrintDialog(PrintDialog dialog) { askToPrint = std::move(dialog); }

    // Draws the display on a printer that the dialog has set up.
    void printDocument(QPrinter& printer) const;

public slots:
    void filePrint();

private:
    QWidget* window = nullptr;
    JTEquationCollection* document = nullptr;
    PrintDialog askToPrint;
};
