// Text shaped once and drawn again from its shapes: the drawing is that of
// the painter's own box drawing, pixel for pixel and text item for text item,
// and a text run shapes its text anew when it is drawn on another device.

#include "jttest.h"
#include "../layout/layouttestsupport.h"

#include "model/jtfontcolor.h"
#include "options/jteoptions.h"
#include "paragraphs/jtaetextstring.h"
#include "paragraphs/jtshapedtext.h"

#include <QTextOption>

using namespace LayoutTest;

namespace {

// Both drawings of a row use the same option, so they differ only in shaped versus box drawing;
// with NoWrap a text wider than its box stays on one line and is clipped rather than broken.
QTextOption unwrapped()
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    return option;
}

// `text` drawn by the painter's box drawing, or from its shapes, onto a 72 dpi image.
QImage drawnImage(const QString& text, const QFont& font, const QRectF& box, PainterStance stance, bool shaped)
{
    QImage image = blankImage(QSize(500, 200));
    QPainter painter;
    JTEPaintSetup::begin(&painter, &image);
    applyStance(painter, stance);
    painter.setFont(font);
    painter.setPen(QColor(20, 40, 200));
    if (shaped) {
        // The shapes are made for the image's own vertical resolution and bounded by the box size,
        // then drawn at the box's top left, so they take the place the box drawing gives the text.
        JTShapedText(text, painter.font(), image.logicalDpiY(), unwrapped(), box.size()).draw(&painter, box.topLeft());
    } else {
        painter.drawText(box, text, unwrapped());
    }
    return image;
}

// The text items the same drawings hand to the paint engine, with their places.
QStringList drawnItems(const QString& text, const QFont& font, const QRectF& box, PainterStance stance, bool shaped)
{
    // No pen is set here, since only the text items and their places are compared, not pixels.
    RecordingDevice device;
    QPainter painter(&device);
    applyStance(painter, stance);
    painter.setFont(font);
    if (shaped)
        JTShapedText(text, painter.font(), device.logicalDpiY(), unwrapped(), box.size()).draw(&painter, box.topLeft());
    else
        painter.drawText(box, text, unwrapped());
    painter.end();
    return recordedTexts(device);
}

QFont styled(bool bold, bool italic, bool strikeOut, bool overline)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(19.5);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStrikeOut(strikeOut);
    font.setOverline(overline);
    return font;
}

} // namespace

class TestShapedText : public QObject
{
    Q_OBJECT

private slots:
    void drawsAsTheBoxDrawing_data();
    void drawsAsTheBoxDrawing();
    void runShapesAgainForAnotherDevice();
};

void TestShapedText::drawsAsTheBoxDrawing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<int>("stance");

    const QFont plain = styled(false, false, false, false);
    // The box starts at fractional coordinates, so the shaped drawing must match the box drawing's
    // sub-pixel placement; a width of 10000 is wider than every text here, so only rows with their
    // own box are clipped.
    const QRectF box(10.3, 30.6, 10000, 100);
    // PainterStance goes into the table as an int and is cast back where it is used.
    const int flat = int(PainterStance::Plain);
    QTest::newRow("words") << "Let x hold, so the sine of x is sin x" << plain << box << flat;
    QTest::newRow("blanks at both ends") << "  two  blanks  " << plain << box << flat;
    QTest::newRow("bold italic") << "Bold and italic" << styled(true, true, false, false) << box << flat;
    QTest::newRow("struck out and overlined") << "lines across" << styled(false, false, true, true) << box << flat;
    QTest::newRow("right to left among left to right") << QStringLiteral("abc \u05E2\u05D1\u05E8\u05D9\u05EA 123 \u0645\u0631\u062D\u0628\u0627")
                                                     << plain << box << flat;
    QTest::newRow("combining marks and a fallback font")
        << QStringLiteral("e\u0301te\u0301 x\u20D7 \u2211\u222B") << plain << box << flat;
    QTest::newRow("line feed and carriage return") << "one\ntwo\rthree" << plain << box << flat;
    // U+009C separates length variants; the box drawing uses the first variant that fits the box,
    // so in this wide box "a long variant" is drawn.
    QTest::newRow("length variants: the first fits") << QStringLiteral("a long variant\u009Cshort") << plain << box
                                                     << flat;
    // In a box 60 wide the long variant does not fit, so "short" must be drawn by both.
    QTest::newRow("length variants: the second fits")
        << QStringLiteral("a variant far too long\u009Cshort") << plain << QRectF(5, 30, 60, 40) << flat;
    // At 19.5 points, a box 50 high holds only the first lines of the five, so the shaped text
    // must stop where the box drawing stops.
    QTest::newRow("lines below the box are not laid out") << "1\n2\n3\n4\n5" << plain << QRectF(5, 30, 100, 50)
                                                          << flat;
    QTest::newRow("clipped by a narrow box") << "wider than its box" << plain << QRectF(5, 30, 40, 40) << flat;
    // A null text draws nothing, so both images stay blank and both records hold no text items.
    QTest::newRow("empty") << QString() << plain << box << flat;
    QTest::newRow("scaled painter") << "Let x hold" << plain << box << int(PainterStance::Scaled);
    QTest::newRow("rotated painter") << "Let x hold" << styled(false, true, true, false) << box
                                     << int(PainterStance::Rotated);
}

void TestShapedText::drawsAsTheBoxDrawing()
{
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(QRectF, box);
    QFETCH(int, stance);

    // Equal pixels show matching place, font and colour. Equal items also require the text to be
    // split into the same text items, which two drawings could split differently and still paint
    // alike.
    const QImage expected = drawnImage(text, font, box, PainterStance(stance), false);
    QCOMPARE(drawnImage(text, font, box, PainterStance(stance), true), expected);
    QCOMPARE(drawnItems(text, font, box, PainterStance(stance), true), drawnItems(text, font, box, PainterStance(stance), false));
}

// A run keeps its shapes from one drawing to the next; drawn on a device of
// another resolution, its font is another and it is shaped again.
void TestShapedText::runShapesAgainForAnotherDevice()
{
    JTFontColor base;
    base.font = QFont(QStringLiteral("Times New Roman"), 20);
    base.color = Qt::black;
    // setUp chooses between JTEPaintSetup::begin and a plain begin, and the two painters draw the
    // same run differently. size() is called before drawText on the same painter.
    const auto drawRun = [](JTAETextString& run, QImage& image, bool setUp) {
        QPainter painter;
        if (setUp)
            JTEPaintSetup::begin(&painter, &image);
        else
            painter.begin(&image);
        run.size(&painter);
        double x = 5;
        run.drawText(&painter, x, 40);
    };
    // The default image resolution is 96 dpi, which the painter keeps.
    const auto screenImage = []() { return blankImage(QSize(400, 60)); };

    // kept is shaped on the set-up painter and then drawn again on a plain one, keeping what it
    // learnt from the first drawing.
    JTAETextString kept;
    kept.set(QStringLiteral("shaped\tonce"), base, JTEOptions());
    QImage first = screenImage();
    drawRun(kept, first, true);
    QImage again = screenImage();
    drawRun(kept, again, false);

    // fresh is shaped once on a set-up probe and then released, so its drawing on the plain
    // painter comes from shapes made only for that painter; this gives the expected picture.
    JTAETextString fresh;
    fresh.set(QStringLiteral("shaped\tonce"), base, JTEOptions());
    QImage expected = screenImage();
    QImage probe = screenImage();
    drawRun(fresh, probe, true);
    fresh.releaseShapedText();
    drawRun(fresh, expected, false);
    // kept matches only if it shaped again for the plain painter. The check that its first picture
    // differs shows that the two painters really give different pictures, so this comparison
    // proves something.
    QCOMPARE(again, expected);
    QVERIFY(again != first);
}

JT_TEST_MAIN(TestShapedText)
#include "tst_shapedtext.moc"
