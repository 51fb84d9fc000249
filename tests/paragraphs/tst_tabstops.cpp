#include "jttest.h"

#include "layout/jtepaintsetup.h"
#include "model/jtfontcolor.h"
#include "options/jteoptions.h"
#include "paragraphs/jtaetextstring.h"

#include <QImage>
#include <QPainter>

// A tab stop in a text run is TabWidth painter units from the start of the
// run on every device and every screen. ctest runs this program twice, with
// QT_FONT_DPI 96 and 144: Qt's own tab handling scales tab stops by the
// screen's resolution, which moved the text after a tab on a 72 dpi image.
class TestTabStops : public QObject
{
    Q_OBJECT

private slots:
    void textAfterATabStartsAtTheStop_data();
    void textAfterATabStartsAtTheStop();
};

namespace {

// The first column holding ink at or right of `from`; -1 when none.
int firstInkColumn(const QImage& image, int from)
{
    for (int x = from; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 160)
                return x;
        }
    }
    return -1;
}

// The run drawn with its start at `left` on a 72 dpi image.
QImage drawnRun(const QString& text, int tabWidth, double left, double* width = nullptr)
{
    QImage image(400, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter;
    JTEPaintSetup::begin(&painter, &image);
    JTEOptions options;
    options.TabWidth = tabWidth;
    JTAETextString run;
    JTFontColor base;
    base.font = QFont(QStringLiteral("Times New Roman"), 20);
    base.color = Qt::black;
    run.set(text, base, options);
    const JTESize size = run.size(&painter);
    if (width)
        *width = size.width;
    double x = left;
    run.drawText(&painter, x, 40);
    return image;
}

} // namespace

void TestTabStops::textAfterATabStartsAtTheStop_data()
{
    QTest::addColumn<int>("tabWidth");
    QTest::newRow("TabWidth 80") << 80;
    QTest::newRow("TabWidth 30") << 30;
}

void TestTabStops::textAfterATabStartsAtTheStop()
{
    QFETCH(int, tabWidth);
    const int left = 10;
    double width = 0;
    const QImage tabbed = drawnRun(QStringLiteral("a\tb"), tabWidth, left, &width);
    double bWidth = 0;
    const QImage alone = drawnRun(QStringLiteral("b"), tabWidth, left + tabWidth, &bWidth);

    // The "a" ends well before the stop; the "b" starts where a "b" drawn at
    // the stop starts, and the run ends where that "b" ends.
    QCOMPARE(firstInkColumn(tabbed, left + tabWidth / 2), firstInkColumn(alone, 0));
    QCOMPARE(width, tabWidth + bWidth);
}

JT_TEST_MAIN(TestTabStops)
#include "tst_tabstops.moc"
