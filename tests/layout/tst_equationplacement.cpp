// A whole equation: its cached extent, the anchoring of its box at the point
// it is drawn at, the background, drawing around a point and into a
// rectangle.

#include "jttest.h"
#include "layouttestsupport.h"

#include "layout/jtedrawequation.h"
#include "layout/jtelayoutfonts.h"

using namespace LayoutTest;

namespace {

// An equation whose root row has a fixed cached box of width 101, height 20
// and align 5, measured for the recording device, drawn with the background
// wiped so that its box is recorded.
struct FixedBox {
    // Checks how a whole equation is placed and drawn. FixedBox gives the equation a known cached
    // box of 101 by 20 with align 5, and wipes its background, so the last rectangle the recording
    // device sees shows exactly where the box landed. The anchoring and point tests set alignment
    // values and compare that rectangle with worked coordinates. The other tests parse real
    // formulas and draw them on an image or a recording device, covering the background, measuring
    // with an inactive or null painter, and scaling into a rectangle.
    JTEOptions options;
    JTEquation6 equation;
    RecordingDevice device;

    FixedBox()
    {
        options.WipeBackground = true;
        JTESize box;
        box.width = 101;
        box.height = 20;
        box.align = 5;
        equation.root.setMeasured(box);
        equation.extent = box;
        // Stores the measure key of a painter on this same device next to the cached extent, so
        // the fixed box is tied to the device that later draws it.
        QPainter painter(&device);
        equation.measuredFor = JTELayoutFonts::measureKey(&painter);
    }
    QRectF drawnBox(int x, int y)
    {
        QPainter painter(&device);
        equation.Draw(&painter, x, y, options);
        painter.end();
        // The wiped background is the last filled rectangle; an empty QRectF means nothing was
        // filled.
        return device.engine.rects.isEmpty() ? QRectF() : device.engine.rects.last();
    }
};

} // namespace

class TestEquationPlacement : public QObject
{
    Q_OBJECT

private slots:
    void anchoring_data();
    void anchoring();
    void backgroundWipedOnlyWhenAsked();
    void measuringNeedsAnActivePainter();
    void drawnAroundAPoint_data();
    void drawnAroundAPoint();
    void drawnIntoARectangle();
};

void TestEquationPlacement::anchoring_data()
{
    QTest::addColumn<int>("hAlign");
    QTest::addColumn<int>("vAlign");
    QTest::addColumn<QRectF>("box");
    // Drawn at (200, 100); the box is 101 by 20 with 5 below the baseline.
    QTest::newRow("left, baseline") << 1 << -1 << QRectF(200, 85, 101, 20);
    // Right edge on x: 200 - 101 = 99.
    QTest::newRow("right edge") << 2 << -1 << QRectF(99, 85, 101, 20);
    // Half of 101 rounds down to 50, so the left edge is 200 - 50 = 150.
    QTest::newRow("centre of an odd width") << 4 << -1 << QRectF(150, 85, 101, 20);
    QTest::newRow("top") << 1 << 32 << QRectF(200, 100, 101, 20);
    // Bottom on the point: 100 - 20 = 80.
    QTest::newRow("bottom") << 1 << 64 << QRectF(200, 80, 101, 20);
    // Top at 100 - 20 / 2 = 90.
    QTest::newRow("vertical centre") << 1 << 128 << QRectF(200, 90, 101, 20);
    // Values outside the known set fall back to left and baseline: the top is 100 - (20 - 5) = 85.
    QTest::newRow("other values keep the baseline") << 3 << 16 << QRectF(200, 85, 101, 20);
}

void TestEquationPlacement::anchoring()
{
    QFETCH(int, hAlign);
    QFETCH(int, vAlign);
    QFETCH(QRectF, box);
    FixedBox fixed;
    fixed.equation.hAlign = hAlign;
    fixed.equation.vAlign = vAlign;
    QCOMPARE(fixed.drawnBox(200, 100), box);
}

void TestEquationPlacement::backgroundWipedOnlyWhenAsked()
{
    // The yellow painter background must appear inside the box only when wiping is on, and a pixel
    // three past its bottom-right corner stays transparent either way.
    for (bool wipe : {true, false}) {
        JTEOptions options;
        options.WipeBackground = wipe;
        auto equation = parse("x+y", options);
        QImage image = blankImage(QSize(120, 60));
        QPainter painter;
        QVERIFY(JTEPaintSetup::begin(&painter, &image));
        painter.setBackground(QColor(Qt::yellow));
        const JTESize box = equation->GetExtent(&painter, options);
        equation->Draw(&painter, 10, 40, options);
        painter.end();
        // The box top lies the ascent (height - align) above the baseline at y 40.
        const QRect filled(10, 40 + box.align - box.height, box.width, box.height);
        const QColor inside = image.pixelColor(filled.topLeft() + QPoint(1, 1));
        QCOMPARE(inside == QColor(Qt::yellow), wipe);
        QCOMPARE(image.pixelColor(filled.bottomRight() + QPoint(3, 3)).alpha(), 0);
        QCOMPARE(equation->backgroundOpaque, wipe);
    }
}

void TestEquationPlacement::measuringNeedsAnActivePainter()
{
    JTEOptions options;
    auto equation = parse("a+b", options);
    QPainter inactive;
    // An inactive or null painter yields width 0 and leaves the extent dirty; GetExtentEx measures
    // even without a painter, and its cached result is then returned for the inactive painter too.
    QCOMPARE(equation->GetExtent(&inactive, options).width, 0);
    QCOMPARE(equation->GetExtent(nullptr, options).width, 0);
    QVERIFY(equation->extentDirty);
    const JTESize measured = equation->GetExtentEx(nullptr, options);
    QVERIFY(measured.width > 0);
    QVERIFY(!equation->extentDirty);
    QCOMPARE(equation->GetExtent(&inactive, options).width, measured.width);
    equation->Draw(&inactive, 0, 0, options); // draws nothing, and does not fail
}

void TestEquationPlacement::drawnAroundAPoint_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QRectF>("box");
    // Around (300, 200); the box is 101 by 20.
    QTest::newRow("centred") << 0 << QRectF(250, 190, 101, 20);
    QTest::newRow("left edge on the point") << 1 << QRectF(300, 190, 101, 20);
    // Right edge on the point: 300 - 101 = 199.
    QTest::newRow("right edge on the point") << 2 << QRectF(199, 190, 101, 20);
    QTest::newRow("above the point") << 32 << QRectF(250, 180, 101, 20);
    QTest::newRow("below the point") << 64 << QRectF(250, 200, 101, 20);
    // Flag 16 puts the top the depth (align 5) above the point: 200 - 5 = 195.
    QTest::newRow("top its depth above the point") << 16 << QRectF(250, 195, 101, 20);
}

void TestEquationPlacement::drawnAroundAPoint()
{
    QFETCH(int, flags);
    QFETCH(QRectF, box);
    FixedBox fixed;
    // With the extent clean, drawEquation works from the fixed cached box instead of measuring.
    fixed.equation.extentDirty = false;
    QPainter painter(&fixed.device);
    drawEquation(&painter, 300, 200, flags, fixed.equation, fixed.options, 0);
    painter.end();
    QCOMPARE(fixed.device.engine.rects.last(), box);
    // Whatever flags were passed, the equation is expected to end up left- and top-aligned.
    QCOMPARE(fixed.equation.hAlign, 1);
    QCOMPARE(fixed.equation.vAlign, 32);
}

void TestEquationPlacement::drawnIntoARectangle()
{
    JTEOptions options;
    options.WipeBackground = true;
    auto equation = parse("a+b=c", options);
    RecordingDevice device;
    QPainter painter(&device);
    const JTESize natural = equation->GetExtent(&painter, options);

    // Room to spare: drawn at its own size, its top centred in the height.
    const QRect roomy(10, 20, 400, natural.height + 41);
    equation->DrawInRect(&painter, roomy, options);
    // The spare height is 41; half of it, rounded down, is 20, so the top lands at 20 + 20 = 40.
    QCOMPARE(device.engine.rects.last(), QRectF(10, 40, natural.width, natural.height));
    QCOMPARE(device.engine.texts.first().font.pointSizeF(), 12.0);

    // Half the width: the font shrinks in proportion, the box starts at the
    // rectangle's corner.
    device.engine.rects.clear();
    device.engine.texts.clear();
    const QRect narrow(5, 7, natural.width / 2, 100);
    equation->DrawInRect(&painter, narrow, options);
    // The point size shrinks by the width ratio, from 12 to 12 * narrow width / natural width.
    QCOMPARE(device.engine.texts.first().font.pointSizeF(), 12.0 * narrow.width() / natural.width);
    QCOMPARE(device.engine.rects.last().topLeft(), QPointF(5, 7));
    // Scaling must not change the caller's font, and the equation's vertical alignment is expected
    // back at -1.
    QCOMPARE(options.Font.pointSizeF(), 12.0);
    QCOMPARE(equation->vAlign, -1);
}

JT_TEST_MAIN(TestEquationPlacement)
#include "tst_equationplacement.moc"
