#include "jttest.h"
#include "shell/jtfirststartgeometry.h"
#include "startedwindow.h"

#include <QScreen>
#include <QSettings>
#include <QToolBar>

// The window's size at a first start, on a screen of 1600 x 1200 logical
// pixels: the offscreen platform's screen (800 x 600) at half scale. The
// widgets keep their sizes in logical pixels.
class TestFirstStart : public QObject
{
    Q_OBJECT

private slots:
    void init() { QSettings().clear(); }

    void firstStartGivesRoomToWork()
    {
        StartedWindow window;
        window.create();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect available = window.screen()->availableGeometry();
        QVERIFY2(available.width() >= 1600 && available.height() >= 1200, "the test's screen is too small");

        QVERIFY(window.centralWidget()->height() >= JTFirstStartGeometry::minimumDisplayHeight);
        for (QToolBar* toolbar : { window.mainToolbar, window.entryToolbars.buttonBarToolbar,
                                   window.entryToolbars.textBarToolbar })
            QVERIFY(toolbar->width() >= toolbar->sizeHint().width());
        QVERIFY(available.contains(window.frameGeometry()));
    }

    void fitsTheAvailableArea_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<bool>("roomForDisplay");
        QTest::newRow("large") << QSize(1600, 1200) << true;
        QTest::newRow("narrower than the toolbars") << QSize(1000, 900) << true;
        QTest::newRow("too short for the display") << QSize(1600, 500) << false;
    }

    void fitsTheAvailableArea()
    {
        QFETCH(QSize, available);
        QFETCH(bool, roomForDisplay);
        StartedWindow window;
        window.create();
        window.resize(window.minimumSizeHint());
        JTFirstStartGeometry::fit(&window, QRect(QPoint(0, 0), available));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QVERIFY(window.width() <= available.width());
        QVERIFY(window.height() <= available.height());
        QVERIFY(window.width() >= qMin(available.width(), window.sizeHint().width()));
        QCOMPARE(window.centralWidget()->height() >= JTFirstStartGeometry::minimumDisplayHeight, roomForDisplay);
        if (!roomForDisplay)
            QCOMPARE(window.height(), available.height());
    }

    void savedGeometryIsRestoredAsItIs()
    {
        {
            StartedWindow window;
            window.create();
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.resize(1000, 450);
            QVERIFY(window.close());
        }
        StartedWindow window;
        window.create();
        QCOMPARE(window.size(), QSize(1000, 450));
    }
};

int main(int argc, char* argv[])
{
    qputenv("QT_SCALE_FACTOR", "0.5");
    JTTest::prepareEnvironment();
    const auto app = JTTest::startApplication(argc, argv);
    TestFirstStart test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_firststart.moc"
