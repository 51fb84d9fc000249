// Every device is presented to the layout at 72 dpi, one point per painter
// unit, so an equation has the same geometry on images of any resolution, in
// SVG and in PDF; devices that cannot be presented so are refused.

#include "jttest.h"
#include "layouttestsupport.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QWidget>

using namespace LayoutTest;

namespace {

// The extents of the root row and of every token, in tree order.
QList<int> geometry(QPaintDevice* device, double scale, const QString& text)
{
    // The values are the root row's width, height and align, then each token's width, height,
    // align and raise, depth first through list1, list2 and list3, so any difference in size or
    // order between devices shows up in one list comparison.
    JTEOptions options;
    auto equation = parse(text, options);
    QPainter painter;
    // A refused device yields an empty list, which callers check for.
    if (!JTEPaintSetup::begin(&painter, device, scale))
        return {};
    const JTESize box = equation->GetExtent(&painter, options);
    QList<int> values{box.width, box.height, box.align};
    // std::function lets the lambda call itself, since it captures itself by reference.
    std::function<void(const JTETokenList&)> collect = [&](const JTETokenList& row) {
        for (const JTEToken* token : row.tokens) {
            values << token->size.width << token->size.height << token->size.align << token->size.raise;
            collect(token->list1);
            collect(token->list2);
            collect(token->list3());
        }
    };
    collect(equation->root);
    return values;
}

} // namespace

class TestPaintSetup : public QObject
{
    Q_OBJECT

private slots:
    void imageAtLayoutResolution();
    void svgAtLayoutResolution();
    void pdfAtLayoutResolution();
    void widgetRefused();
    void sameGeometryOnEveryDevice_data();
    void sameGeometryOnEveryDevice();
    void reachableAreaFollowsThePainter();
    void reachesWithAMargin_data();
    void reachesWithAMargin();
};

void TestPaintSetup::imageAtLayoutResolution()
{
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    QPainter painter;
    // The image is at about 96 dpi, yet after begin it reports 72 logical dpi and the painter
    // carries the scale 2 passed in, so one layout point covers two pixels; antialiasing is
    // switched on too.
    QVERIFY(JTEPaintSetup::begin(&painter, &image, 2.0));
    QCOMPARE(image.logicalDpiX(), 72);
    QCOMPARE(image.logicalDpiY(), 72);
    QCOMPARE(painter.transform(), QTransform::fromScale(2, 2));
    QVERIFY(painter.testRenderHint(QPainter::Antialiasing));
    // begin refuses a painter that is already active.
    QVERIFY(!JTEPaintSetup::begin(&painter, &image)); // already active
    painter.end();
}

void TestPaintSetup::svgAtLayoutResolution()
{
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(100, 50));
    QPainter painter;
    QVERIFY(JTEPaintSetup::begin(&painter, &svg));
    QCOMPARE(svg.resolution(), 72);
    QCOMPARE(svg.logicalDpiY(), 72);
    painter.end();
}

void TestPaintSetup::pdfAtLayoutResolution()
{
    QBuffer buffer;
    // The buffer is opened for writing before the PDF writer is given it.
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    QPainter painter;
    QVERIFY(JTEPaintSetup::begin(&painter, &pdf));
    QCOMPARE(pdf.logicalDpiY(), 72);
    painter.end();
}

void TestPaintSetup::widgetRefused()
{
    QWidget widget;
    widget.resize(50, 50);
    QPainter painter;
    // On a screen that already has 72 logical dpi the widget would not be refused, so the case is
    // skipped there.
    if (widget.logicalDpiY() == 72)
        QSKIP("the screen happens to have 72 logical dpi");
    // A refused device leaves the painter inactive.
    QVERIFY(!JTEPaintSetup::begin(&painter, &widget));
    QVERIFY(!painter.isActive());
}

void TestPaintSetup::sameGeometryOnEveryDevice_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("row") << "a+b=c-2.5";
    QTest::newRow("functions and symbols") << "sin-1 x <= 30` * y";
    QTest::newRow("constructs") << "x^2+sr(a/b)+(1/2)";
}

void TestPaintSetup::sameGeometryOnEveryDevice()
{
    QFETCH(QString, text);
    // The second image is twice as large and begun at scale 2, so in layout units it matches the
    // first; every token's geometry must come out equal on both images and on the SVG.
    QImage image72 = blankImage(QSize(300, 100));
    QImage image144 = blankImage(QSize(600, 200));
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(300, 100));
    const QList<int> reference = geometry(&image72, 1.0, text);
    QVERIFY(!reference.isEmpty());
    QCOMPARE(geometry(&image144, 2.0, text), reference);
    QCOMPARE(geometry(&svg, 1.0, text), reference);
}

void TestPaintSetup::reachableAreaFollowsThePainter()
{
    // Within a pass the area is kept, and worked out again when the
    // painter moves, scales or clips.
    QImage image = blankImage(QSize(300, 100));
    QPainter painter;
    QVERIFY(JTEPaintSetup::begin(&painter, &image, 2.0));
    // The pass keeps the worked-out area for as long as it lives.
    const JTEPaintSetup::AreaPass pass(&painter);
    // At scale 2 the 300 by 100 image covers 150 by 50 painter units.
    QCOMPARE(JTEPaintSetup::reachableArea(&painter), QRectF(0, 0, 150, 50));
    painter.translate(20, -10);
    QCOMPARE(JTEPaintSetup::reachableArea(&painter), QRectF(-20, 10, 150, 50));
    painter.scale(0.5, 0.5);
    // Halving the scale doubles both the area and its offset in painter units, giving (-40, 20,
    // 300, 100).
    QCOMPARE(JTEPaintSetup::reachableArea(&painter), QRectF(-40, 20, 300, 100));
    painter.setClipRect(QRectF(0, 0, 10, 10));
    // A clip limits the area to the clip itself.
    QCOMPARE(JTEPaintSetup::reachableArea(&painter), QRectF(0, 0, 10, 10));
    painter.setClipping(false);
    painter.resetTransform();
    // With no transform or clip the area is the whole image in pixels.
    QCOMPARE(JTEPaintSetup::reachableArea(&painter), QRectF(0, 0, 300, 100));
}

void TestPaintSetup::reachesWithAMargin_data()
{
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("expected");
    // A box 10 high with its baseline at 50 (top 42) against areas from the
    // left: the margin of 2 lets a box that ends 2 short of the area in.
    const QRectF area(100, 0, 200, 100);
    QTest::newRow("inside") << area << 150 << 10 << true;
    QTest::newRow("ends at the margin") << area << 88 << 10 << false;
    QTest::newRow("ends inside the margin") << area << 89 << 10 << true;
    QTest::newRow("starts at the margin") << area << 302 << 10 << false;
    QTest::newRow("starts inside the margin") << area << 301 << 10 << true;
    QTest::newRow("empty box far off") << area << 5000 << 0 << true;
    QTest::newRow("fractional area, just in") << QRectF(100.25, 0, 0.5, 100) << 98 << 1 << true;
    QTest::newRow("fractional area, just out") << QRectF(100.25, 0, 0.5, 100) << 103 << 1 << false;
    QTest::newRow("area above the box") << QRectF(0, -50, 400, 97) << 150 << 10 << true;
    QTest::newRow("area above the box, past the margin") << QRectF(0, -50, 400, 96) << 150 << 10 << false;
}

void TestPaintSetup::reachesWithAMargin()
{
    QFETCH(QRectF, area);
    QFETCH(int, x);
    QFETCH(int, width);
    QFETCH(bool, expected);
    JTESize size;
    size.width = width;
    size.height = 10;
    size.align = 8;
    // reaches takes the area, the box's left x, its baseline y and its size.
    QCOMPARE(JTEPaintSetup::reaches(area, x, 50, size), expected);
}

JT_TEST_MAIN(TestPaintSetup)
#include "tst_paintsetup.moc"
