// The printed page as poppler's pdftocairo rasterises it: the equation on the
// page is the picture that the export makes, pixel for pixel, so that tall
// brackets, braces and integral signs come out as they do in a picture, and
// the page round it is white. A printer set to grayscale gets the picture in
// its shades of gray.

#include "jttest.h"
#include "scriptedwindow.h"

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

QString missingTool()
{
    return QStandardPaths::findExecutable(QStringLiteral("pdftocairo")).isEmpty() ? QStringLiteral("pdftocairo")
                                                                                  : QString();
}

// The part `area` (in pixels from the paper's corner) of the PDF's first page
// rasterised at `dpi`.
QImage rasterised(const QString& pdf, int dpi, const QRect& area)
{
    const QString stem = pdf + QStringLiteral("-page");
    QProcess pdftocairo;
    pdftocairo.start(QStringLiteral("pdftocairo"),
                     { QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"), QString::number(dpi),
                       QStringLiteral("-x"), QString::number(area.x()), QStringLiteral("-y"), QString::number(area.y()),
                       QStringLiteral("-W"), QString::number(area.width()), QStringLiteral("-H"),
                       QString::number(area.height()), pdf, stem });
    if (!pdftocairo.waitForFinished(JTTest::OutsideProgramHangMilliseconds) || pdftocairo.exitCode() != 0)
        return QImage();
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The pixels of `picture` that differ from those of `page` at `corner`, and
// the pixels of `page` outside that place that are not white.
QStringList differences(const QImage& page, const QImage& picture, QPoint corner)
{
    QStringList found;
    for (int y = 0; y < page.height() && found.size() < 10; ++y) {
        for (int x = 0; x < page.width() && found.size() < 10; ++x) {
            const QPoint at = QPoint(x, y) - corner;
            const QRgb expected = picture.rect().contains(at) ? picture.pixel(at) : qRgb(255, 255, 255);
            if (page.pixel(x, y) != expected)
                found << QStringLiteral("(%1, %2)").arg(x).arg(y);
        }
    }
    return found;
}

} // namespace

class TestPrintedPage : public QObject
{
    Q_OBJECT

private slots:
    void tallBracketsArePrintedAsThePictureDrawsThem_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::addColumn<bool>("gray");
        // The picture goes to the printer in one band, and in several.
        QTest::newRow("144 dpi, A6") << 144 << QPageSize::A6 << false;
        QTest::newRow("1200 dpi, A4") << 1200 << QPageSize::A4 << false;
        QTest::newRow("144 dpi, A6, grayscale") << 144 << QPageSize::A6 << true;
    }

    void tallBracketsArePrintedAsThePictureDrawsThem()
    {
        QFETCH(int, dpi);
        QFETCH(QPageSize::PageSizeId, paper);
        QFETCH(bool, gray);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("printed.pdf"));
        // A matrix, a column vector, a piecewise function and an integral.
        TypedWindow window(QStringLiteral("[(1)&(3)  (2)&(4)  ]"));
        for (const char* line : { "((1)&(2)&(3)  )", "{  (x)&(-x)  (x>0)&(x<0)  #", "int(0,1)x^2 dx" }) {
            QTest::keyClick(window.document()->textEdit(), Qt::Key_Return);
            window.type(QLatin1String(line));
        }
        if (gray) {
            QTextCursor everything(window.document()->textEdit()->document());
            everything.select(QTextCursor::Document);
            QTextCharFormat red;
            red.setForeground(QColor(0xC0, 0, 0));
            everything.mergeCharFormat(red);
        }
        window.document()->repaint();

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(dpi);
        printer.setPageSize(QPageSize(paper));
        printer.setColorMode(gray ? QPrinter::GrayScale : QPrinter::Color);
        window.printing.printDocument(printer);
        const JTPrinting::Placement placement = window.printing.placement(printer);
        QVERIFY(placement.resolution > 0);
        const std::unique_ptr<QImage> picture(
            window.equation(0)->getQImage(placement.resolution, 0, true, false, false));
        QCOMPARE(placement.picture.size(), picture->size());
        QImage expected = picture->convertToFormat(QImage::Format_RGB32);
        if (gray) {
            const QImage coloured = expected;
            expected = expected.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
            QVERIFY(expected != coloured);
        }

        // The picture and a ring of the page round it.
        const QRect printable = printer.pageRect(QPrinter::DevicePixel).toRect();
        const QRect onPaper = placement.picture.translated(printable.topLeft());
        QVERIFY(printable.contains(onPaper));
        const QRect looked = onPaper.adjusted(-8, -8, 8, 8) & printable;
        const QImage page = rasterised(pdf, dpi, looked);
        QCOMPARE(page.size(), looked.size());
        const QStringList differing = differences(page, expected, onPaper.topLeft() - looked.topLeft());
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QLatin1Char(' '))));
    }
};

JT_EXTERNAL_TEST_MAIN(TestPrintedPage, missingTool())
#include "tst_printedpage.moc"
