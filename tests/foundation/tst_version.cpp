/*
 * Tests the version and environment helpers. The version text must be exact, and versionCheck must
 * give the tabled answer for each major, minor and build triple. The desktop and mobile flags and
 * the style sheet are checked, along with the fact that no modifier key reads as pressed during a
 * test run. qSleep must return 0 and never wake before the time asked.
 */
#include "jttest.h"

#include "foundation/jtenvironment.h"
#include "foundation/jtprocess.h"
#include "foundation/jtversion.h"

#include <QElapsedTimer>

class TestVersion : public QObject
{
    Q_OBJECT

private slots:
    void versionText();
    void versionCheck_data();
    void versionCheck();
    void environment();
    void sleeps();
};

void TestVersion::versionText()
{
    QCOMPARE(versionString(), QStringLiteral("5.008.5"));
}

void TestVersion::versionCheck_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("build");
    QTest::addColumn<bool>("expected");
    QTest::newRow("5.8.5") << 5 << 8 << 5 << true;
    QTest::newRow("5.8.6") << 5 << 8 << 6 << false;
    QTest::newRow("5.9.0") << 5 << 9 << 0 << false;
    // A lower minor version passes even with a build number far above 5, and a higher major
    // version passes too, while 4.9.9 does not.
    QTest::newRow("5.7.99") << 5 << 7 << 99 << true;
    QTest::newRow("6.0.0") << 6 << 0 << 0 << true;
    QTest::newRow("4.9.9") << 4 << 9 << 9 << false;
}

void TestVersion::versionCheck()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, build);
    QFETCH(bool, expected);
    QCOMPARE(::versionCheck(major, minor, build), expected);
}

void TestVersion::environment()
{
    QVERIFY(desktop());
    QVERIFY(!mobile());
    QCOMPARE(mobileStyleSheet(), QStringLiteral("QWidget {background-color: white;}"));
    QVERIFY(!IsSHIFTpressed());
    QVERIFY(!IsCTRLpressed());
    QVERIFY(!IsALTpressed());
}

void TestVersion::sleeps()
{
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(qSleep(1020), 0);
    // The clock must show at least the 1020 ms asked for, so qSleep never returns early.
    QVERIFY(clock.elapsed() >= 1020);
}

JT_TEST_MAIN(TestVersion)
#include "tst_version.moc"
