// The ink a text reaches beyond its box, found by drawing only the columns
// outside the box: the same as the whole text's ink gives, on either side,
// for texts that overhang, that stay inside and that hold blanks.

#include "jttest.h"
#include "layouttestsupport.h"

#include "layout/jtelayoutfonts.h"

using namespace LayoutTest;

class TestInkOverhang : public QObject
{
    Q_OBJECT

private slots:
    void asTheWholeInkGives_data();
    void asTheWholeInkGives();
};

void TestInkOverhang::asTheWholeInkGives_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("width");

    QTest::newRow("italic f, right of a narrow box") << "f" << true << 1.0 << 3;
    QTest::newRow("italic j, left of its box") << "j" << true << 3.0 << 20;
    QTest::newRow("letters well inside") << "ox" << false << 1.0 << 40;
    QTest::newRow("leading and trailing blanks") << " a " << false << 2.0 << 12;
    QTest::newRow("sentence past its box") << "in step 123." << false << 1.0 << 30;
    QTest::newRow("no box at all") << "W" << true << 4.0 << 0;
    QTest::newRow("blank only") << " " << false << 1.0 << 5;
}

void TestInkOverhang::asTheWholeInkGives()
{
    QFETCH(QString, text);
    QFETCH(bool, italic);
    QFETCH(double, scale);
    QFETCH(int, width);

    QImage image = blankImage(QSize(10, 10));
    QPainter painter;
    JTEPaintSetup::begin(&painter, &image, scale);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(18);
    font.setItalic(italic);

    const QRect ink = JTELayoutFonts::inkRect(&painter, font, text);
    const QPair<int, int> whole =
        ink.isNull() ? qMakePair(0, 0) : qMakePair(qMax(0, -ink.left()), qMax(0, ink.right() + 1 - width));
    QCOMPARE(JTELayoutFonts::inkOverhang(&painter, font, text, width), whole);
}

JT_TEST_MAIN(TestInkOverhang)
#include "tst_inkoverhang.moc"
