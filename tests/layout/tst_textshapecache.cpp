// Token texts drawn from shapes kept between drawings: pixel for pixel and
// text item for text item what the painter's own drawing at a point gives,
// the first time and from the cache; and texts whose glyphs are kept in a
// batch and drawn together: pixel for pixel what drawing each at once gives.

#include "jttest.h"
#include "layouttestsupport.h"

#include "layout/jteglyphbatch.h"
#include "layout/jtetextshapecache.h"

#include <optional>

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

// A text drawn in a scene; a line drawn over it after it when `struck`.
struct Piece {
    QString text;
    QFont font;
    QColor color;
    QPointF at;
    bool struck = false;
};

QFont sizedFont(qreal size, bool italic = false, bool bold = false)
{
    QFont font = tokenFont(bold, italic, false);
    font.setPointSizeF(size);
    return font;
}

// Texts of a row as the layout draws them: letters, small digits and plus
// signs, each in its own font, a few units apart.
QVector<Piece> row()
{
    QVector<Piece> pieces;
    qreal x = 4;
    for (int i = 1; i <= 12; ++i) {
        pieces.append({QStringLiteral("x"), sizedFont(12, true), Qt::black, QPointF(x, 40)});
        pieces.append({QString::number(i), sizedFont(8), Qt::black, QPointF(x + 6, 43)});
        pieces.append({QStringLiteral("+"), sizedFont(12), Qt::black, QPointF(x + 6 + 5 * QString::number(i).size() + 3, 40)});
        x += 30;
    }
    return pieces;
}

// Texts of two fonts and colours over one another, and a text of the first
// font again over the second.
QVector<Piece> overlapping(const QColor& second)
{
    return {{QStringLiteral("WAW"), sizedFont(20, true), Qt::black, QPointF(10, 50)},
            {QStringLiteral("AVA"), sizedFont(18, false, true), second, QPointF(16, 52)},
            {QStringLiteral("fij"), sizedFont(20, true), Qt::black, QPointF(22.5, 49)},
            {QStringLiteral("W"), sizedFont(20, true), Qt::black, QPointF(120, 50)},
            {QStringLiteral("x"), sizedFont(20, true), Qt::black, QPointF(40, 55)}};
}

// Texts of two fonts in turn whose ink comes within a pixel or two of the
// text before, at steps of a fraction of a pixel.
QVector<Piece> nearlyTouching()
{
    QVector<Piece> pieces;
    qreal x = 4;
    for (int i = 0; i < 40; ++i) {
        const bool odd = i % 2;
        pieces.append({QStringLiteral("l|"), sizedFont(16, !odd, odd), odd ? QColor(200, 30, 30) : QColor(Qt::black),
                       QPointF(x, 40 + (i % 3) * 0.5)});
        x += 6 + 0.3 * (i % 12);
    }
    return pieces;
}

QImage drawnScene(const QVector<Piece>& scene, PainterStance stance, const QColor& background, bool batched)
{
    QImage image(QSize(420, 120), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter;
    JTEPaintSetup::begin(&painter, &image);
    applyStance(painter, stance);
    {
        std::optional<JTEGlyphBatch::Batch> batch;
        if (batched)
            batch.emplace(&painter);
        for (const Piece& piece : scene) {
            painter.setFont(piece.font);
            painter.setPen(piece.color);
            JTETextShapeCache::drawText(&painter, piece.at, piece.text);
            if (piece.struck) {
                const JTEGlyphBatch::OtherDrawing line(&painter);
                painter.setPen(QPen(Qt::darkGreen, 1.5));
                painter.drawLine(piece.at + QPointF(-2, -5), piece.at + QPointF(25, -3));
            }
        }
    }
    // The painter holds the pen set last.
    if (painter.pen().color() != (scene.last().struck ? QColor(Qt::darkGreen) : scene.last().color))
        return QImage();
    return image;
}

} // namespace

Q_DECLARE_METATYPE(QVector<Piece>)

class TestTextShapeCache : public QObject
{
    Q_OBJECT

private slots:
    void drawsAsThePainter_data();
    void drawsAsThePainter();
    void batchDrawsAsEachTextAtOnce_data();
    void batchDrawsAsEachTextAtOnce();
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

void TestTextShapeCache::batchDrawsAsEachTextAtOnce_data()
{
    QTest::addColumn<QVector<Piece>>("scene");
    QTest::addColumn<int>("stance");

    const int flat = int(PainterStance::Plain);
    const int scaled = int(PainterStance::Scaled);
    QTest::newRow("row of fonts in turn") << row() << flat;
    QTest::newRow("row of fonts in turn, scaled painter") << row() << scaled;
    QTest::newRow("texts nearly touching") << nearlyTouching() << flat;
    QTest::newRow("texts nearly touching, scaled painter") << nearlyTouching() << scaled;
    QTest::newRow("overlapping texts, one colour") << overlapping(Qt::black) << flat;
    QTest::newRow("overlapping texts, two colours") << overlapping(QColor(200, 30, 30, 180)) << flat;
    QTest::newRow("overlapping texts, scaled painter") << overlapping(QColor(200, 30, 30)) << scaled;
    QTest::newRow("overlapping texts, rotated painter") << overlapping(QColor(200, 30, 30)) << int(PainterStance::Rotated);

    QVector<Piece> struck = overlapping(QColor(30, 30, 200));
    struck[1].struck = true;
    QTest::newRow("lines drawn between texts") << struck << flat;

    QVector<Piece> withPainterText = overlapping(QColor(30, 30, 200));
    withPainterText[1].font.setUnderline(true);
    withPainterText[2].text = QStringLiteral("a\tb");
    QTest::newRow("texts the painter draws among kept ones") << withPainterText << flat;

    // Glyphs this large are filled as outlines, one call at a time.
    QVector<Piece> large = overlapping(QColor(30, 30, 200));
    for (Piece& piece : large)
        piece.font.setPointSizeF(50);
    QTest::newRow("large glyphs, scaled painter") << large << scaled;
}

void TestTextShapeCache::batchDrawsAsEachTextAtOnce()
{
    QFETCH(QVector<Piece>, scene);
    QFETCH(int, stance);

    for (const QColor& background : {QColor(Qt::transparent), QColor(Qt::white)}) {
        const QImage atOnce = drawnScene(scene, PainterStance(stance), background, false);
        QVERIFY(!atOnce.isNull());
        QCOMPARE(drawnScene(scene, PainterStance(stance), background, true), atOnce);
    }
}

JT_TEST_MAIN(TestTextShapeCache)
#include "tst_textshapecache.moc"
