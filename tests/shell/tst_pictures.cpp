// Pictures of an equation: the size at a resolution, cropping to the ink
// with its margin, the padding below the baseline marker, SVG, that no ink
// is lost to the edge of a picture, and that the bands a printer gets are
// the picture's rows.

#include "fakerenderer.h"
#include "jttest.h"
#include "scriptedwindow.h"

#include "shell/jtequationcollection.h"
#include "shell/jtequationwidget.h"
#include "shell/jtpicturecrop.h"

#include <QFile>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <cstring>
#include <memory>

namespace {

// A document holding one equation drawn by a fake renderer of the given
// extent, `margin` pixels in from its corner.
struct Document {
    explicit Document(int width, int height, int margin = 0)
    {
        renderer = new FakeRenderer;
        renderer->extent = JTESize{ width, height, 0, 0, 0 };
        equation = new JTEquationWidget(false, &equations, std::unique_ptr<JTEquationRenderer>(renderer));
        equation->margin = margin;
        equations.addGraphic(equation);
    }
    std::unique_ptr<QImage> picture(int resolution, bool white, bool crop, int margin = 0)
    {
        return std::unique_ptr<QImage>(equation->getQImage(resolution, margin, white, crop, false));
    }

    JTEquationCollection equations;
    FakeRenderer* renderer = nullptr;
    JTEquationWidget* equation = nullptr;
};

// A white picture of 20 x 10 with black ink over the given box.
QImage inked(const QRect& ink, QRgb background = JTWhitePixel)
{
    QImage picture(20, 10, QImage::Format_ARGB32_Premultiplied);
    picture.fill(background);
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            picture.setPixel(x, y, qRgb(0, 0, 0));
    return picture;
}

// The first row at which the two pictures of one format differ; -1 where
// they do not.
int firstDifferingRow(const QImage& picture, const QImage& other)
{
    if (picture.size() != other.size())
        return 0;
    const int rowBytes = picture.width() * picture.depth() / 8;
    for (int y = 0; y < picture.height(); ++y) {
        if (std::memcmp(picture.constScanLine(y), other.constScanLine(y), std::size_t(rowBytes)) != 0)
            return y;
    }
    return -1;
}

int countInk(const QImage& picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += qAlpha(picture.pixel(x, y)) == 255 && qGray(picture.pixel(x, y)) < 128;
    return count;
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void sizeAtResolution_data();
    void sizeAtResolution();
    void crop_data();
    void crop();
    void markerIsBackgroundOnlyWhenTransparent();
    void pictureWithoutInk();
    void inkOutsideTheBoxIsKept_data();
    void inkOutsideTheBoxIsKept();
    void pictureGrowsWithTheDrawingAlone_data();
    void pictureGrowsWithTheDrawingAlone();
    void pictureBeyondTheBoundIsRefused_data();
    void pictureBeyondTheBoundIsRefused();
    void lowering_data();
    void lowering();
    void svg();
    void bandsAreThePicturesRows_data();
    void bandsAreThePicturesRows();
};

void TestPictures::sizeAtResolution_data()
{
    QTest::addColumn<int>("resolution");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("dotsPerMetre");

    QTest::newRow("300 dpi") << 300 << QSize(416, 166) << 11811;
    QTest::newRow("72 dpi") << 72 << QSize(100, 40) << 2834;
    QTest::newRow("1200 dpi") << 1200 << QSize(1666, 666) << 47244;
}

// The drawing rectangle is in points whatever the screen, so the picture
// follows from the resolution alone.
void TestPictures::sizeAtResolution()
{
    QFETCH(int, resolution);
    QFETCH(QSize, size);
    QFETCH(int, dotsPerMetre);
    Document document(100, 40);
    const auto picture = document.picture(resolution, true, false);
    QCOMPARE(picture->size(), size);
    QCOMPARE(picture->dotsPerMeterX(), dotsPerMetre);
    QCOMPARE(picture->dotsPerMeterY(), dotsPerMetre);
    QCOMPARE(document.equation->pictureRect, QRect(0, 0, size.width(), size.height()));
}

void TestPictures::crop_data()
{
    QTest::addColumn<QRect>("ink");
    QTest::addColumn<int>("margin");
    QTest::addColumn<QRect>("kept");

    const QRect ink(QPoint(5, 3), QPoint(7, 4));
    QTest::newRow("margin 0: the ink's box") << ink << 0 << ink;
    QTest::newRow("margin 2 where there is room") << ink << 2 << QRect(QPoint(3, 1), QPoint(9, 6));
    QTest::newRow("margin 5 stops at the edges") << ink << 5 << QRect(QPoint(0, 0), QPoint(12, 9));
    QTest::newRow("ink at the corner") << QRect(0, 0, 1, 1) << 1 << QRect(0, 0, 2, 2);
}

void TestPictures::crop()
{
    QFETCH(QRect, ink);
    QFETCH(int, margin);
    QFETCH(QRect, kept);
    QImage picture = inked(ink);
    QCOMPARE(closeCrop(picture, margin, JTWhitePixel, JTWhitePixel), kept);
    QCOMPARE(picture.size(), kept.size());
    QCOMPARE(countInk(picture), ink.width() * ink.height());
}

void TestPictures::markerIsBackgroundOnlyWhenTransparent()
{
    QImage transparent = inked(QRect(5, 3, 2, 2), JTTransparentPixel);
    QImage white = inked(QRect(5, 3, 2, 2));
    for (QImage* picture : { &transparent, &white })
        for (int x = 0; x < 20; ++x)
            picture->setPixel(x, 8, JTMarkerPixel);
    QCOMPARE(closeCrop(transparent, 0, JTTransparentPixel, JTMarkerPixel), QRect(5, 3, 2, 2));
    QCOMPARE(closeCrop(white, 0, JTWhitePixel, JTWhitePixel), QRect(QPoint(0, 3), QPoint(19, 8)));
}

void TestPictures::pictureWithoutInk()
{
    QImage blank = inked(QRect());
    QVERIFY(closeCrop(blank, 2, JTWhitePixel, JTWhitePixel).isEmpty());
    QVERIFY(blank.isNull());
    // Too large to crop: left whole.
    QImage wide(32768, 1, QImage::Format_ARGB32_Premultiplied);
    wide.fill(JTWhitePixel);
    QCOMPARE(closeCrop(wide, 0, JTWhitePixel, JTWhitePixel), QRect(0, 0, 32768, 1));
    QCOMPARE(wide.width(), 32768);
}

void TestPictures::inkOutsideTheBoxIsKept_data()
{
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("overhang");
    QTest::addColumn<QSize>("ink");
    QTest::addColumn<int>("paints");

    QTest::newRow("past the margins") << 10 << 15 << QSize(130, 70) << 1;
    QTest::newRow("past the first room round the drawing") << 0 << 60 << QSize(220, 160) << 3;
}

// Ink that an equation draws beyond its measured box, and beyond the margins
// of its drawing rectangle, still lands in the cropped picture.
void TestPictures::inkOutsideTheBoxIsKept()
{
    QFETCH(int, margin);
    QFETCH(int, overhang);
    QFETCH(QSize, ink);
    QFETCH(int, paints);
    Document document(100, 40, margin);
    document.renderer->overhang = overhang;
    document.equation->unzoomedOnce = true;
    document.equation->bottomMarkOnce = true;
    const auto picture = document.picture(144, false, true);
    QCOMPARE(picture->size(), ink * 2);
    QCOMPARE(countInk(*picture), ink.width() * 2 * ink.height() * 2);
    QVERIFY(document.equation->pictureRefusal.isEmpty());
    // A picture painted again with more room is painted as the first was.
    QCOMPARE(document.renderer->draws.size(), paints);
    for (const FakeRenderer::SetCall& set : qAsConst(document.renderer->sets))
        QVERIFY(set.unzoomed);
    for (const FakeRenderer::DrawCall& draw : qAsConst(document.renderer->draws))
        QVERIFY(draw.mark);
    QVERIFY(!document.equation->unzoomedOnce && !document.equation->bottomMarkOnce);
}

void TestPictures::pictureGrowsWithTheDrawingAlone_data()
{
    QTest::addColumn<QSize>("drawing");
    QTest::addColumn<int>("resolution");

    QTest::newRow("tall, 25,200 pixels") << QSize(144, 6048) << 300;
    QTest::newRow("wide, 25,200 pixels") << QSize(6048, 144) << 300;
    QTest::newRow("32,767 pixels tall") << QSize(1, 32767) << 72;
}

// The room round a cropped picture does not grow with the drawing: a long
// side well past half the bound makes a picture of the drawing's size.
void TestPictures::pictureGrowsWithTheDrawingAlone()
{
    QFETCH(QSize, drawing);
    QFETCH(int, resolution);
    Document document(drawing.width(), drawing.height());
    const auto picture = document.picture(resolution, false, true);
    const QSize pixels(drawing.width() * resolution / 72, drawing.height() * resolution / 72);
    QVERIFY2(document.equation->pictureRefusal.isEmpty(), qPrintable(document.equation->pictureRefusal));
    QCOMPARE(picture->size(), pixels);
    QCOMPARE(countInk(*picture), pixels.width() * pixels.height());
}

void TestPictures::pictureBeyondTheBoundIsRefused_data()
{
    QTest::addColumn<QSize>("drawing");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<QString>("size");

    QTest::newRow("taller than 32,767 pixels") << QSize(1, 32768) << 72 << "1 x 32768";
    QTest::newRow("wider than 32,767 pixels at 300 dpi") << QSize(8000, 10) << 300 << "33333 x 41";
    QTest::newRow("more than 128 MB") << QSize(6000, 6000) << 72 << "6000 x 6000";
}

// A picture beyond the bound is not made, whatever its crop: the reason
// names its size.
void TestPictures::pictureBeyondTheBoundIsRefused()
{
    QFETCH(QSize, drawing);
    QFETCH(int, resolution);
    QFETCH(QString, size);
    Document document(drawing.width(), drawing.height());
    for (const bool crop : { true, false }) {
        const auto picture = document.picture(resolution, true, crop);
        QVERIFY(picture->isNull());
        QCOMPARE(document.equation->pictureRefusal,
                 QStringLiteral("the picture of the equation would be %1 pixels, larger than a picture can be "
                                "(32767 pixels a side and 128 MB)")
                     .arg(size));
    }
    QVERIFY(document.renderer->draws.isEmpty());
}

void TestPictures::lowering_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("markerRow");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("paddedHeight");
    QTest::addColumn<int>("points");

    QTest::newRow("whole points already") << 20 << 4 << 300 << 20 << -4;
    QTest::newRow("padded to whole points") << 21 << 4 << 300 << 24 << -5;
    QTest::newRow("720 dpi") << 31 << 0 << 720 << 40 << -4;
    QTest::newRow("no marker counts from row 1") << 10 << -1 << 300 << 13 << -3;
    // Below 72 dpi a pixel is more than a point: nothing to pad.
    QTest::newRow("50 dpi") << 21 << 4 << 50 << 21 << -24;
}

void TestPictures::lowering()
{
    QFETCH(int, height);
    QFETCH(int, markerRow);
    QFETCH(int, resolution);
    QFETCH(int, paddedHeight);
    QFETCH(int, points);
    QImage picture(6, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(JTWhitePixel);
    if (markerRow >= 0)
        picture.setPixel(2, markerRow, JTMarkerPixel);
    QCOMPARE(loweringPoints(picture, resolution), qMakePair(points, 0));
    QCOMPARE(picture.height(), paddedHeight);
    // The added rows are transparent, also below a white picture.
    for (int y = height; y < paddedHeight; ++y)
        QCOMPARE(picture.pixel(0, y), JTTransparentPixel);
}

void TestPictures::svg()
{
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("equation.svg"));
    Document document(100, 40, 10);
    QVERIFY(document.equations.saveSvg(name));
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    QVERIFY(svg.contains("<title>Tarvik</title>"));
    QVERIFY(svg.contains("viewBox=\"0 0 130 70\""));

    // The drawing fills its view box: the equation lies 10 points in.
    QSvgRenderer renderer(svg);
    QImage drawn(130, 70, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(JTWhitePixel);
    QPainter painter(&drawn);
    renderer.render(&painter);
    painter.end();
    QCOMPARE(countInk(drawn), 100 * 40);
    QCOMPARE(qGray(drawn.pixel(10, 10)), 0);
    QCOMPARE(qGray(drawn.pixel(9, 9)), 255);

    QVERIFY(!document.equations.saveSvg(QString()));
    QVERIFY(!document.equations.saveSvg(folder.filePath(QStringLiteral("missing/equation.svg"))));
}

void TestPictures::bandsAreThePicturesRows_data()
{
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("bandRows");

    // Small glyphs come from the engine's glyph cache, large ones are filled
    // as outlines; at 300 and 1200 dpi a whole number of pixels is not an
    // exact number of points.
    QTest::newRow("54 dpi, bands of 1 row") << 54 << 1;
    QTest::newRow("300 dpi, bands of 1 row") << 300 << 1;
    QTest::newRow("950 dpi, bands of 551 rows (a page of A4)") << 950 << 551;
    QTest::newRow("1200 dpi, bands of 7 rows") << 1200 << 7;
    QTest::newRow("1200 dpi, bands of 50 rows") << 1200 << 50;
}

// Each band is the rows of the whole picture, whatever its edges cut: a
// glyph, a rule or a bracket piece whose ink crosses an edge is drawn on
// both sides of it as the picture draws it.
void TestPictures::bandsAreThePicturesRows()
{
    QFETCH(int, resolution);
    QFETCH(int, bandRows);
    // A matrix, a column vector, a piecewise function and an integral.
    TypedWindow window(QStringLiteral("[(1)&(3)  (2)&(4)  ]"));
    for (const char* line : { "((1)&(2)&(3)  )", "{  (x)&(-x)  (x>0)&(x<0)  #", "int(0,1)x^2 dx" }) {
        QTest::keyClick(window.document()->textEdit(), Qt::Key_Return);
        window.type(QLatin1String(line));
    }
    JTEquationWidget* equation = window.equation(0);
    const std::unique_ptr<QImage> picture(equation->getQImage(resolution, 0, true, false, false));
    QCOMPARE(equation->pictureSize(resolution), picture->size());

    QStringList seams;
    for (int top = 0; top < picture->height(); top += bandRows) {
        const int rows = std::min(bandRows, picture->height() - top);
        const int differing = firstDifferingRow(equation->pictureBand(resolution, top, rows),
                                                picture->copy(0, top, picture->width(), rows));
        if (differing >= 0)
            seams << QStringLiteral("row %1 (band from %2)").arg(top + differing).arg(top);
    }
    QVERIFY2(seams.isEmpty(), qPrintable(seams.join(QStringLiteral(", "))));
}

JT_TEST_MAIN(TestPictures)
#include "tst_pictures.moc"
