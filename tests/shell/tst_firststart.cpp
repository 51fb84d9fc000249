#include "documenthelpers.h"
#include "exchangefolder.h"
#include "jttest.h"
#include "shell/jtfirststartgeometry.h"
#include "shell/jtscrollarea.h"
#include "startedwindow.h"

#include <QScreen>
#include <QSettings>
#include <QToolBar>

namespace {

// What the display shows of the document.
int displayHeight(const StartedWindow& window)
{
    return window.scrollArea->viewport()->height();
}

// The shown window is wide enough for its toolbars, leaves the display at
// least its smallest height, also once the film strip shows (a second
// equation shows it), and stands inside the screen's available area.
void verifyRoomToWork(StartedWindow& window)
{
    QVERIFY(QTest::qWaitForWindowExposed(&window, JTTest::HangMilliseconds));
    const QRect available = window.screen()->availableGeometry();
    QVERIFY2(available.width() >= 1600 && available.height() >= 1200, "the test's screen is too small");

    QVERIFY(displayHeight(window) >= JTFirstStartGeometry::minimumDisplayHeight);
    for (QToolBar* toolbar : { window.mainToolbar, window.entryToolbars.buttonBarToolbar,
                               window.entryToolbars.textBarToolbar })
        QVERIFY(toolbar->width() >= toolbar->sizeHint().width());
    QVERIFY(available.contains(window.frameGeometry()));

    if (!window.filmStripToolbar->isVisible())
        window.newGraphic();
    QVERIFY(window.filmStripToolbar->isVisible());
    JT_TRY_VERIFY(displayHeight(window) >= JTFirstStartGeometry::minimumDisplayHeight);
}

} // namespace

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
        verifyRoomToWork(window);
    }

    // Started by a host for an object, or with a document, with no geometry
    // saved for it: the window opens as a first start does. A document of
    // two equations opens with the film strip.
    void startsWithoutASavedGeometryGiveRoomToWork_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("equations");
        const QStringList one = { QStringLiteral("x^2+1/2") };
        const QStringList two = { QStringLiteral("x^2+1/2"), QStringLiteral("y=sr(x)") };
        QTest::newRow("OLENEW") << "OLENEW" << QStringList();
        QTest::newRow("OLEEDIT of a new object") << "OLEEDIT" << QStringList();
        QTest::newRow("OLEEDIT of an object without a geometry") << "OLEEDIT" << one;
        QTest::newRow("OLEEDIT of two equations") << "OLEEDIT" << two;
        QTest::newRow("a document without a geometry") << QString() << one;
        QTest::newRow("a document of two equations") << QString() << two;
    }

    void startsWithoutASavedGeometryGiveRoomToWork()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, equations);
        ExchangeFolder exchange;
        const QString file = exchange.path() + (mode.isEmpty() ? QStringLiteral("start.jte") : QStringLiteral("obj.temp"));
        if (!equations.isEmpty())
            QVERIFY(writeDocument(file, equations));
        const QStringList arguments = mode.isEmpty() ? QStringList{ QStringLiteral("jtequation5"), file }
                                                     : QStringList{ QStringLiteral("jtequation5"), mode,
                                                                    QStringLiteral("obj") };
        StartedWindow window(arguments);
        window.create();
        window.show();
        verifyRoomToWork(window);
    }

    // The narrow area lies halfway between the window's smallest width and
    // the width its toolbars want, which depend on the machine's fonts.
    void fitsTheAvailableArea_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<bool>("roomForDisplay");
        QTest::newRow("large") << QSize(1600, 1200) << false << true;
        QTest::newRow("narrower than the toolbars") << QSize(0, 900) << true << true;
        QTest::newRow("too short for the display") << QSize(1600, 500) << false << false;
    }

    void fitsTheAvailableArea()
    {
        QFETCH(QSize, available);
        QFETCH(bool, narrow);
        QFETCH(bool, roomForDisplay);
        StartedWindow window;
        window.create();
        // At half scale a window is a whole number of device pixels wide, so even widths.
        if (narrow)
            available.setWidth((window.minimumSizeHint().width() + window.sizeHint().width()) / 4 * 2);
        QVERIFY(available.width() >= window.minimumSizeHint().width());
        window.resize(window.minimumSizeHint());
        JTFirstStartGeometry::fit(&window, window.filmStripToolbar, QRect(QPoint(0, 0), available));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, JTTest::HangMilliseconds));

        QVERIFY(window.width() <= available.width());
        QVERIFY(window.height() <= available.height());
        QVERIFY(window.width() >= qMin(available.width(), window.sizeHint().width()));
        QCOMPARE(displayHeight(window) >= JTFirstStartGeometry::minimumDisplayHeight, roomForDisplay);
        if (!roomForDisplay)
            QCOMPARE(window.height(), available.height());
    }

    void savedGeometryIsRestoredAsItIs()
    {
        QSize saved;
        {
            StartedWindow window;
            window.create();
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window, JTTest::HangMilliseconds));
            // Smaller than a first start would choose, but no smaller than the
            // window can be; even, as the half scale needs.
            saved = window.minimumSizeHint().expandedTo(QSize(1000, 450)) + QSize(9, 5);
            saved = QSize(saved.width() / 2 * 2, saved.height() / 2 * 2);
            window.resize(saved);
            QVERIFY(window.close());
        }
        StartedWindow window;
        window.create();
        QCOMPARE(window.size(), saved);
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
