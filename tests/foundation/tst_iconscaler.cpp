/*
 * Tests iconScaler, which scales sizes by GLOBAL_ReportedDPI / 96 with truncation and caps them at
 * the int maximum, and checks the default font's family, size, weight and style. cleanup resets
 * the shared global to 96 after each test.
 */
#include "jttest.h"

#include "foundation/jtdefaultfont.h"
#include "foundation/jtglobals.h"
#include "foundation/jticonscaler.h"

class TestIconScaler : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { GLOBAL_ReportedDPI = 96; }
    void scales_data();
    void scales();
    void defaultFont();
};

void TestIconScaler::scales_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("96 unchanged") << 96 << 22 << 26 << QSize(22, 26);
    // A height of -1 selects the one-argument call, which gives a square: 16 × 72 / 96 = 12.
    QTest::newRow("72 square") << 72 << 16 << -1 << QSize(12, 12);
    // 10 × 110 / 96 = 11.46 and 15 × 110 / 96 = 17.19, truncated to 11 and 17.
    QTest::newRow("110 truncates") << 110 << 10 << 15 << QSize(11, 17);
    QTest::newRow("72 toolbar") << 72 << 30 << 26 << QSize(22, 19);
    QTest::newRow("144 grows by half") << 144 << 30 << 26 << QSize(45, 39);
    // The scaled size would exceed the int range, so both sides are capped at the maximum.
    QTest::newRow("huge resolution stays in range") << 1000000000 << 1000 << 1000
                                                     << QSize(std::numeric_limits<int>::max(),
                                                              std::numeric_limits<int>::max());
}

void TestIconScaler::scales()
{
    QFETCH(int, dpi);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QSize, expected);
    GLOBAL_ReportedDPI = dpi;
    QCOMPARE(height < 0 ? iconScaler(width) : iconScaler(width, height), expected);
}

void TestIconScaler::defaultFont()
{
    const QFont font = JTDefaultFont();
    QCOMPARE(font.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(font.pointSize(), 12);
    QCOMPARE(font.weight(), int(QFont::Normal));
    QVERIFY(!font.italic());
}

JT_TEST_MAIN(TestIconScaler)
#include "tst_iconscaler.moc"
