// Where no installed font supplies the pieces of a tall integral sign, the
// sign is drawn as one character of text rather than left out, and tall
// brackets fall back to text. The program sees only fonts without the pieces.

#include "jttest.h"
#include "layouttestsupport.h"

#include "layout/jtebracketsrender.h"

using namespace LayoutTest;

namespace {

// Only the Liberation fonts, none of which has the bracket pieces.
FontConfiguration pieceLessFonts("<dir>/usr/share/fonts/truetype/liberation2</dir>\n");

const QString Integral(QChar(0x222B));

} // namespace

class TestIntegralFallback : public QObject
{
    Q_OBJECT

private slots:
    void noFontHasThePieces();
    void tallIntegralDrawnAsText();
    void shortIntegralDrawnAsText();
    void tallBracketLeftToTheCaller();
};

void TestIntegralFallback::noFontHasThePieces()
{
    RecordingDevice device;
    QPainter painter(&device);
    QVERIFY(!JTEBracketsRender::HasPieces(&painter, Integral, QFont("Times New Roman", 12)));
    QVERIFY(!JTEBracketsRender::HasPieces(&painter, "(", QFont("Times New Roman", 12)));
    QVERIFY(JTEBracketsRender::HasPieces(&painter, "[|", QFont("Times New Roman", 12)));
}

void TestIntegralFallback::tallIntegralDrawnAsText()
{
    RecordingDevice device;
    QPainter painter(&device);
    const JTESize contents = boxOf(60, 10);
    const QFont font("Times New Roman", 12);
    const JTESize extent = JTEBracketsRender::GetExtent(&painter, Integral, contents, font);
    QVERIFY(extent.width > 0);
    QCOMPARE(extent.height, 60 + QFontMetrics(font, &device).descent());
    QString kind = Integral;
    QVERIFY(JTEBracketsRender::Draw(&painter, 0, 80, kind, contents, font));
    QCOMPARE(device.engine.texts.size(), 1);
    QCOMPARE(device.engine.texts.first().text, Integral);
    // The character is sized to the contents, far above the base font.
    QVERIFY(device.engine.texts.first().font.pointSizeF() > 24);
}

void TestIntegralFallback::shortIntegralDrawnAsText()
{
    RecordingDevice device;
    QPainter painter(&device);
    const JTESize contents = boxOf(5, 0);
    QString kind = Integral;
    QVERIFY(JTEBracketsRender::Draw(&painter, 0, 80, kind, contents, QFont("Times New Roman", 12)));
    QCOMPARE(device.engine.texts.size(), 1);
    QCOMPARE(device.engine.texts.first().text, Integral);
}

void TestIntegralFallback::tallBracketLeftToTheCaller()
{
    RecordingDevice device;
    QPainter painter(&device);
    const JTESize contents = boxOf(60, 0);
    const QFont font("Times New Roman", 12);
    QString kind = "(";
    QVERIFY(!JTEBracketsRender::Draw(&painter, 0, 80, kind, contents, font));
    QVERIFY(device.engine.texts.isEmpty());
    QCOMPARE(JTEBracketsRender::GetExtent(&painter, "(", contents, font).width,
             QFontMetrics(font, &device).size(0, "(").width());
}

JT_TEST_MAIN(TestIntegralFallback)
#include "tst_integralfallback.moc"
