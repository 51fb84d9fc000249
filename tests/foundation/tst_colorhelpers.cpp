/*
 * Checks the colour helpers on fixed inputs: derived colours such as tints, shades, complements
 * and inverses, the style sheet text of a colour, flood filling of a QImage, transparency removal,
 * and text drawing. The flood fill tests share a white 20 by 20 image with a closed black square
 * outline from 5 to 14. A seed inside it at (9,9) stays within the square, and one outside at
 * (2,2) reaches the image edge.
 */
#include "jttest.h"

#include "foundation/jtcolorhelpers.h"

#include <QImage>
#include <QPainter>

class TestColorHelpers : public QObject
{
    Q_OBJECT

private slots:
    void derivedColors_data();
    void derivedColors();
    void styleSheet();
    void floodfillInsideClosedOutline();
    void floodfillReachingTheBorderStops();
    void floodfillWithHorizontalPattern();
    void floodfillRefusesFillColourAndGaps();
    void transparentBecomesWhite();
    void rotatedTextAnchors();
};

void TestColorHelpers::derivedColors_data()
{
    QTest::addColumn<QColor>("result");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("tint of red") << LightenColor(Qt::red, 0.5) << QColor(255, 127, 127);
    // A mid grey tinted by 0.5 comes back as 127 on each channel, not lighter.
    QTest::newRow("tint of grey") << LightenColor(QColor(128, 128, 128), 0.5) << QColor(127, 127, 127);
    // A factor above the range is expected to behave exactly like 0.9.
    QTest::newRow("tint out of range counts as 0.9") << LightenColor(Qt::red, 2) << LightenColor(Qt::red, 0.9);
    QTest::newRow("shade of red") << ColorShade(Qt::red, 0.5) << QColor(223, 111, 111);
    QTest::newRow("shade of black") << ColorShade(Qt::black, 0.25) << QColor(191, 191, 191);
    // The alpha of 100 must pass through unchanged while only the colour channels are shaded.
    QTest::newRow("shade keeps alpha") << ColorShade(QColor(255, 0, 0, 100), 0.5) << QColor(223, 111, 111, 100);
    QTest::newRow("complement of red") << complementaryColor(Qt::red) << QColor(Qt::cyan);
    // Each channel is 255 minus the input: 255-10=245, 255-20=235, 255-30=225.
    QTest::newRow("inverse") << InvertColor(QColor(10, 20, 30)) << QColor(245, 235, 225);
    QTest::newRow("grid centre") << colorGrid(Qt::black, Qt::white, Qt::black, Qt::white, 0.5, 0.5)
                                 << QColor(127, 127, 127);
}

void TestColorHelpers::derivedColors()
{
    QFETCH(QColor, result);
    QFETCH(QColor, expected);
    // Comparing packed rgba values checks only the four 8-bit channels, so a result in another
    // colour spec still passes when those channels match.
    QCOMPARE(result.rgba(), expected.rgba());
}

void TestColorHelpers::styleSheet()
{
    QCOMPARE(styleSheetString(QColor(1, 2, 3)), QStringLiteral("rgb(1,2,3)"));
}

namespace {

// A white 20 x 20 image with a closed black square outline from 5 to 14.
QImage outlinedImage()
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int i = 5; i <= 14; ++i) {
        image.setPixel(i, 5, qRgb(0, 0, 0));
        image.setPixel(i, 14, qRgb(0, 0, 0));
        image.setPixel(5, i, qRgb(0, 0, 0));
        image.setPixel(14, i, qRgb(0, 0, 0));
    }
    return image;
}

} // namespace

void TestColorHelpers::floodfillInsideClosedOutline()
{
    QImage image = outlinedImage();
    QVERIFY(floodfill(&image, 9, 9, Qt::red, Qt::SolidPattern));
    QCOMPARE(image.pixel(6, 6), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(13, 13), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(2, 2), qRgb(255, 255, 255));
}

void TestColorHelpers::floodfillReachingTheBorderStops()
{
    QImage image = outlinedImage();
    // A fill that reaches the image edge reports failure, yet the seed pixel is still left painted
    // and the inside of the square stays white.
    QVERIFY(!floodfill(&image, 2, 2, Qt::red, Qt::SolidPattern));
    QCOMPARE(image.pixel(2, 2), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(9, 9), qRgb(255, 255, 255));
}

void TestColorHelpers::floodfillWithHorizontalPattern()
{
    QImage image = outlinedImage();
    QVERIFY(floodfill(&image, 9, 9, Qt::red, Qt::HorPattern));
    // With the horizontal pattern, row 8 gets the fill colour while rows 9 and 13 get
    // JTPatternGapColor.
    QCOMPARE(image.pixel(10, 8), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(10, 9), JTPatternGapColor);
    QCOMPARE(image.pixel(10, 13), JTPatternGapColor);
}

void TestColorHelpers::floodfillRefusesFillColourAndGaps()
{
    QImage image = outlinedImage();
    // Three refused cases: the fill colour already equals the seed pixel's colour, the seed lies
    // outside the 20 by 20 image, and there is no image at all.
    QVERIFY(!floodfill(&image, 9, 9, Qt::white, Qt::SolidPattern));
    QVERIFY(!floodfill(&image, 30, 30, Qt::red, Qt::SolidPattern));
    QVERIFY(!floodfill(nullptr, 1, 1, Qt::red, Qt::SolidPattern));
}

void TestColorHelpers::transparentBecomesWhite()
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    image.setPixel(1, 0, qRgba(10, 20, 30, 255));
    // Only the fully transparent pixel becomes opaque white, and the opaque one keeps its colour.
    replaceTransparentWithWhite(image);
    QCOMPARE(image.pixel(0, 0), qRgba(255, 255, 255, 255));
    QCOMPARE(image.pixel(1, 0), qRgba(10, 20, 30, 255));
}

void TestColorHelpers::rotatedTextAnchors()
{
    // Unrotated and left-anchored, the ink starts at the anchor.
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    int width = 0;
    {
        QPainter painter(&image);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 20));
        width = drawText(&painter, 50, 30, Qt::AlignLeft, QStringLiteral("HH"), 0);
    }
    QVERIFY(width > 0);
    int firstInk = -1;
    // Columns are scanned left to right; the inner break leaves the column, and firstInk >= 0 then
    // stops the outer loop.
    for (int x = 0; x < image.width() && firstInk < 0; ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                firstInk = x;
                break;
            }
    // The first ink must sit at x 50 or to its right, and within a quarter of the width drawText
    // returned.
    QVERIFY2(firstInk >= 50 && firstInk < 50 + width / 4, qPrintable(QString::number(firstInk)));
}

JT_TEST_MAIN(TestColorHelpers)
#include "tst_colorhelpers.moc"
