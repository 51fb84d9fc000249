// Sizes at scale: deep nests measure to a bounded size, drawing on a screen
// or image skips what lies outside it, and nothing is drawn below a point.

#include "jttest.h"
#include "layouttestsupport.h"

#include "layout/jtepaintsetup.h"
#include "model/jtesize.h"

#include <algorithm>

class TestScale : public QObject
{
    Q_OBJECT

private slots:
    void deepNestsMeasureBounded_data();
    void deepNestsMeasureBounded();
    void drawingSkipsWhatIsNotShown();
    void tallBracketsDrawThePiecesInView();
    void tinySizesDrawAtOnePoint();
};

using namespace LayoutTest;

namespace {

QString nested(const QString& opening, const QString& inner, int levels)
{
    return opening.repeated(levels) + inner + QString(levels, QLatin1Char(')'));
}

} // namespace

void TestScale::deepNestsMeasureBounded_data()
{
    QTest::addColumn<QString>("text");
    for (int levels : {31, 36, 100})
        QTest::addRow("%d integrals", levels) << nested(QStringLiteral("int("), QStringLiteral("x"), levels);
    QTest::newRow("100 roots") << nested(QStringLiteral("sr("), QStringLiteral("x"), 100);
    QTest::newRow("100 bracket groups") << nested(QStringLiteral("(1/"), QStringLiteral("x"), 100);
}

void TestScale::deepNestsMeasureBounded()
{
    QFETCH(QString, text);
    JTEOptions options;
    auto equation = parse(text, options);
    QImage probe = blankImage(QSize(1, 1));
    QPainter painter;
    JTEPaintSetup::begin(&painter, &probe);
    const JTESize box = equation->GetExtent(&painter, options);
    QVERIFY(box.width > 0 && box.width <= JTE_MAX_EXTENT);
    QVERIFY(box.height > 0 && box.height <= JTE_MAX_EXTENT);
    QVERIFY(box.align >= -JTE_MAX_EXTENT && box.align <= box.height);
}

void TestScale::drawingSkipsWhatIsNotShown()
{
    // A line far wider than the clip: only the tokens that reach into it are
    // drawn. Without a clip, a device that is no image (a picture, an SVG
    // file) gets every one.
    JTEOptions options;
    auto equation = parse(QStringLiteral("x+").repeated(5000), options);
    RecordingDevice clipped, whole;
    for (RecordingDevice* device : {&clipped, &whole}) {
        QPainter painter(device);
        if (device == &clipped)
            painter.setClipRect(0, 0, 2000, 200);
        equation->GetExtent(&painter, options);
        equation->Draw(&painter, 0, 100, options);
    }
    QCOMPARE(whole.engine.texts.size(), 10000);
    QVERIFY(!clipped.engine.texts.isEmpty());
    QVERIFY(clipped.engine.texts.size() < 1000);
    for (const DrawnText& text : qAsConst(clipped.engine.texts))
        QVERIFY(text.position.x() < 2000);
}

void TestScale::tallBracketsDrawThePiecesInView()
{
    // Brackets around a column of 150 cells stack many pieces; clipped to a
    // band across their middle, every piece whose baseline lies in the band
    // is drawn where the whole drawing draws it, and few others.
    JTEOptions options;
    auto equation = parse(QStringLiteral("([") + QStringLiteral("(1)&").repeated(150).chopped(1) + QStringLiteral("])"),
                          options);
    RecordingDevice clipped, whole;
    QRectF band;
    for (RecordingDevice* device : {&whole, &clipped}) {
        QPainter painter(device);
        const JTESize box = equation->GetExtent(&painter, options);
        if (device == &whole)
            band = QRectF(0, 100 + box.align - box.height / 2, 2000, 60);
        else
            painter.setClipRect(band);
        equation->Draw(&painter, 0, 100, options);
    }
    int inBand = 0;
    for (const DrawnText& piece : qAsConst(whole.engine.texts)) {
        if (!band.contains(band.left(), piece.position.y()))
            continue;
        ++inBand;
        QVERIFY(std::any_of(clipped.engine.texts.cbegin(), clipped.engine.texts.cend(), [&](const DrawnText& drawn) {
            return drawn.text == piece.text && drawn.position == piece.position;
        }));
    }
    QVERIFY(inBand > 2);
    QVERIFY(clipped.engine.texts.size() < whole.engine.texts.size() / 4);
}

void TestScale::tinySizesDrawAtOnePoint()
{
    JTEOptions options;
    options.Font.setPointSizeF(0.0001);
    auto equation = parse(QStringLiteral("x^2+1/y"), options);
    RecordingDevice device;
    QPainter painter(&device);
    equation->GetExtent(&painter, options);
    equation->Draw(&painter, 0, 100, options);
    QVERIFY(!device.engine.texts.isEmpty());
    for (const DrawnText& text : qAsConst(device.engine.texts))
        QVERIFY2(text.font.pointSizeF() >= 1.0, qPrintable(text.text));
}

JT_TEST_MAIN(TestScale)
#include "tst_scale.moc"
