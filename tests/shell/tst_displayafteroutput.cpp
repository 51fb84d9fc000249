// The display after a picture, an SVG file or a printed page: what the layout
// keeps from one drawing to the next belongs to the resolution it was
// measured at, so an output at another resolution leaves the display drawn
// as a fresh drawing draws it.

#include "jttest.h"
#include "scriptedwindow.h"

#include <QPrinter>
#include <QTemporaryDir>

namespace {

// The display as the screen shows it now.
QImage display(Window& window)
{
    return window.document()->grab().toImage();
}

// The display drawn afresh: every line laid out again on the screen.
QImage freshDisplay(Window& window)
{
    window.equation(0)->forceLayoutOnce = true;
    return display(window);
}

void printToPdf(Window& window, const QString& pdf)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    window.printing.printDocument(printer);
}

} // namespace

class TestDisplayAfterOutput : public QObject
{
    Q_OBJECT

private slots:
    void displayIsDrawnAsBefore_data()
    {
        QTest::addColumn<QStringList>("outputs");
        QTest::newRow("PNG, then print") << QStringList{"png", "print"};
        QTest::newRow("failed SVG, then print") << QStringList{"failed svg", "print"};
        QTest::newRow("failed SVG") << QStringList{"failed svg"};
        QTest::newRow("SVG") << QStringList{"svg"};
    }

    void displayIsDrawnAsBefore()
    {
        QFETCH(QStringList, outputs);
        QTemporaryDir folder;
        // Equations, lined up at their equals signs, and prose.
        TypedWindow window(QStringLiteral("2+3*4"));
        for (const char* line :
             {"sin(30)+(-2)^3", "x=(-b+-sr(b2-4ac))/2a", "y=2x+1", "the roots of x^2-4=0 are 2 and -2"}) {
            QTest::keyClick(window.document()->textEdit(), Qt::Key_Return);
            window.type(QLatin1String(line));
        }
        const QImage before = display(window);

        for (const QString& output : outputs) {
            if (output == QLatin1String("png")) {
                window.dialogs->toSave << folder.filePath(QStringLiteral("p1.png"));
                QVERIFY(window.pictureExport.exportAs(QStringLiteral("PNG")));
            } else if (output == QLatin1String("svg")) {
                window.dialogs->toSave << folder.filePath(QStringLiteral("p1.svg"));
                QVERIFY(window.pictureExport.fileSaveAsSVG());
            } else if (output == QLatin1String("failed svg")) {
                QVERIFY(!window.document()->saveSvg(folder.filePath(QStringLiteral("missing/p1.svg"))));
            } else {
                printToPdf(window, folder.filePath(QStringLiteral("p1.pdf")));
            }
        }

        const QImage after = display(window);
        QVERIFY(!after.isNull());
        QVERIFY(after == before);
        QVERIFY(freshDisplay(window) == before);
    }
};

JT_TEST_MAIN(TestDisplayAfterOutput)
#include "tst_displayafteroutput.moc"
