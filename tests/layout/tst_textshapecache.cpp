// Token texts drawn from shapes kept between drawings: pixel for pixel and
// text item for text item what the painter's own drawing at a point gives,
// the first time and from the cache.

#include "jttest.h"
#include "layouttestsupport.h"

#include "layout/jtetextshapecache.h"

using namespace LayoutTest;

namespace {

// The text drawn twice, at two places, by the painter or from the cache.
void drawTwice(QPainter& painter, const QString& text, const QFont& font, bool cached)
{
    painter.setFont(font);
    painter.setPen(QColor(30, 60, 160));
    for (const QPointF& at : {QPointF(10.3, 41), QPointF(25.6, 90.5)}) {
        if (cached)
            JTETextShapeCache::drawText(&painter, at, text);
        else
            painter.drawText(at, text);
    }
}

QImage drawnImage(const QString& text, const QFont& font, PainterStance stance, bool cached)
{
    QImage image = blankImage(QSize(400, 160));
    QPainter painter;
    JTEPaintSetup::begin(&painter, &image);
    applyStance(painter, stance);
    drawTwice(painter, text, font, cached);
    return image;
}

QStringList drawnItems(const QString& text, const QFont& font, PainterStance stance, bool cached)
{
    RecordingDevice device;
    QPainter painter(&device);
    applyStance(painter, stance);
    drawTwice(painter, text, font, cached);
    painter.end();
    return recordedTexts(device);
}

QFont tokenFont(bool bold, bool italic, bool underline)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(21.5);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

} // namespace

class TestTextShapeCache : public QObject
{
    Q_OBJECT

private slots:
    void drawsAsThePainter_data();
    void drawsAsThePainter();
};

void TestTextShapeCache::drawsAsThePainter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("stance");

    const QFont plain = tokenFont(false, false, false);
    const int flat = int(PainterStance::Plain);
    QTest::newRow("letter") << "x" << tokenFont(false, true, false) << flat;
    QTest::newRow("function name") << "sin" << plain << flat;
    QTest::newRow("number") << QStringLiteral("-12\u00B75") << tokenFont(true, false, false) << flat;
    QTest::newRow("blanks at both ends") << " a  b " << plain << flat;
    QTest::newRow("right to left") << QStringLiteral("\u05D0\u05D1\u05D2") << plain << flat;
    QTest::newRow("mixed directions") << QStringLiteral("a\u05D0\u05D1b 12") << plain << flat;
    QTest::newRow("combining marks and symbols") << QStringLiteral("x\u0302 \u2211\u222B\u2192") << plain << flat;
    QTest::newRow("underlined, drawn by the painter") << "ab" << tokenFont(false, false, true) << flat;
    QTest::newRow("tab, drawn by the painter") << "a\tb" << plain << flat;
    QTest::newRow("scaled painter") << "f(x)" << plain << int(PainterStance::Scaled);
    QTest::newRow("rotated painter") << "f(x)" << tokenFont(false, true, false) << int(PainterStance::Rotated);
    // Glyphs this large are filled as outlines, not taken from a glyph cache.
    QFont large = tokenFont(false, true, false);
    large.setPointSizeF(70);
    QTest::newRow("large glyphs, scaled painter") << "fx" << large << int(PainterStance::Scaled);
}

void TestTextShapeCache::drawsAsThePainter()
{
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(int, stance);

    QCOMPARE(drawnImage(text, font, PainterStance(stance), true), drawnImage(text, font, PainterStance(stance), false));
    QCOMPARE(drawnItems(text, font, PainterStance(stance), true), drawnItems(text, font, PainterStance(stance), false));
}

JT_TEST_MAIN(TestTextShapeCache)
#include "tst_textshapecache.moc"
