// The embedded-object modes: a host starts the editor with "OLENEW",
// "OLEEDIT" or "OLEUPDATE" and an object name, and collects the object's
// document, its picture, the lowering and the status file from the temporary
// folder. The window is tested in this process and the built program as the
// host starts it.

#include "exchangefolder.h"
#include "jttest.h"
#include "scriptedwindow.h"

#include "shell/jthostlink.h"
#include "shell/jtpicturecrop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QSettings>

namespace {

// Dots per metre of 720 and 300 dots per inch.
constexpr int Metres720 = 28346;
constexpr int Metres300 = 11811;

// The row of the baseline marker, -1 when the picture has none.
int markerRow(const QImage& picture)
{
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = 0; y < picture.height(); ++y) {
            if (picture.pixel(x, y) == JTMarkerPixel)
                return y;
        }
    }
    return -1;
}

bool rowIsWhite(const QImage& picture, int y)
{
    for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixel(x, y) != JTWhitePixel)
            return false;
    }
    return true;
}

QStringList objectArguments(const QString& mode, const QString& name)
{
    return { QStringLiteral("jtequation5"), mode, name };
}

// Makes the object `name` as a host's "OLENEW" does, with an equation in it.
bool makeObjectHoldingAnEquation(const QString& name)
{
    Window made(objectArguments(QStringLiteral("OLENEW"), name));
    made.type(QStringLiteral("z"));
    return made.fileCommands.fileSave();
}

} // namespace

class TestEmbeddedObject : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QSettings().clear();
        adjustSettings()->clear();
        exchangeFolder = std::make_unique<ExchangeFolder>();
        exchange = exchangeFolder->path();
    }
    void cleanup() { exchangeFolder.reset(); }

    // Every mode makes a new object when the host has none yet; the object
    // saves itself from then on.
    void missingObjectIsMadeNew_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("OLENEW") << "OLENEW";
        QTest::newRow("OLEEDIT") << "oleedit";
        QTest::newRow("OLEUPDATE") << "OLEUPDATE";
    }
    void missingObjectIsMadeNew()
    {
        QFETCH(QString, mode);
        Window window(objectArguments(mode, QStringLiteral("obj1")));
        QCOMPARE(window.fileCommands.currentFile(), exchange + QStringLiteral("obj1.temp"));
        QVERIFY(QFileInfo::exists(exchange + QStringLiteral("obj1.temp")));
        QVERIFY(window.fileCommands.autoSave);
        QCOMPARE(window.document()->graphics.size(), 1);
        QVERIFY(!window.finishedAtStart);
        QVERIFY(window.windowTitle().endsWith(QStringLiteral(" - Inserted Object")));
        QVERIFY(QSettings().value(QStringLiteral("recentFileList")).toStringList().isEmpty());
    }

    // Closing an edited object hands it back: the object saved, its picture
    // at 720 dots per inch under the name the host looks for, the lowering,
    // "Running" 0 and "UP". Editing it again finds the equation.
    void closingReturnsTheObject()
    {
        {
            Window window(objectArguments(QStringLiteral("OLENEW"), QStringLiteral("obj2")));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(window.actions.greenTick->isEnabled());
            adjustSettings()->setValue(QStringLiteral("Control/Running"), 1);
            window.type(QStringLiteral("y_2"));
            QVERIFY(!window.close());
            QVERIFY(window.isVisible());
        }
        QCOMPARE(contentsOf(JTHostLink::statusPath()), QByteArray("UP"));
        const auto adjust = adjustSettings();
        QCOMPARE(adjust->value(QStringLiteral("Control/Running")).toInt(), 0);
        QVERIFY(QSettings().contains(QStringLiteral("mainWindowGeometry")));

        const QString pictureName = exchange + QStringLiteral("\\obj2.bmp");
        QImageReader reader(pictureName);
        QCOMPARE(reader.format(), QByteArray("bmp"));
        const QImage picture = reader.read();
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.dotsPerMeterX(), Metres720);
        const int marker = markerRow(picture);
        QVERIFY(marker >= 0);
        const int below = picture.height() - marker;
        QCOMPARE(below % 10, 0);
        QVERIFY(adjust->contains(QStringLiteral("Lowering/Amount")));
        QCOMPARE(adjust->value(QStringLiteral("Lowering/Amount")).toInt(), -below / 10);
        // The rows that pad the baseline are white, as the rest of the picture.
        QVERIFY(rowIsWhite(picture, picture.height() - 1));

        Window edited(objectArguments(QStringLiteral("OLEEDIT"), QStringLiteral("obj2")));
        QVERIFY(edited.isVisible());
        QVERIFY(edited.equation(0)->html.contains(QStringLiteral("y_2")));
        QCOMPARE(adjustSettings()->value(QStringLiteral("Control/Running")).toInt(), 1);
    }

    // A return that hands no picture back says "NO": "Return without
    // Update", and the return with every equation deleted.
    void returnsWithoutPicture_data()
    {
        QTest::addColumn<bool>("withoutUpdate");
        QTest::newRow("return without update") << true;
        QTest::newRow("return without equation") << false;
    }
    void returnsWithoutPicture()
    {
        QFETCH(bool, withoutUpdate);
        Window window(objectArguments(QStringLiteral("OLENEW"), QStringLiteral("obj3")));
        adjustSettings()->setValue(QStringLiteral("Control/Running"), 1);
        if (withoutUpdate) {
            window.actions.redCross->trigger();
        } else {
            window.document()->deleteAll();
            window.actions.greenTick->trigger();
        }
        QCOMPARE(contentsOf(JTHostLink::statusPath()), QByteArray("NO"));
        QCOMPARE(adjustSettings()->value(QStringLiteral("Control/Running")).toInt(), 0);
        QVERIFY(!QFileInfo::exists(exchange + QStringLiteral("\\obj3.bmp")));
        QVERIFY(!adjustSettings()->contains(QStringLiteral("Lowering/Amount")));
    }

    // The program as a host runs it: "OLENEW" makes the object file at once;
    // once the object holds an equation, "OLEUPDATE" writes its picture at
    // the export resolution and ends with 0, without a window or a status
    // file.
    void programUpdatesTheObjectANewRunMade()
    {
        QProcess newRun;
        startProgram(newRun, { QStringLiteral("OLENEW"), QStringLiteral("obj4") });
        const QString object = exchange + QStringLiteral("obj4.temp");
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(object), 10000);
        QVERIFY(newRun.state() == QProcess::Running);
        newRun.terminate();
        QVERIFY(newRun.waitForFinished(5000));
        {
            Window edited(objectArguments(QStringLiteral("OLEEDIT"), QStringLiteral("obj4")));
            edited.type(QStringLiteral("z"));
            QVERIFY(edited.fileCommands.fileSave());
        }

        QProcess updateRun;
        startProgram(updateRun, { QStringLiteral("OLEUPDATE"), QStringLiteral("obj4") });
        QVERIFY2(updateRun.waitForFinished(10000), "the update run kept running");
        QCOMPARE(updateRun.exitStatus(), QProcess::NormalExit);
        QCOMPARE(updateRun.exitCode(), 0);
        const QImage picture(exchange + QStringLiteral("\\obj4.bmp"));
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.dotsPerMeterX(), Metres300);
        QVERIFY(!QFileInfo::exists(JTHostLink::statusPath()));
    }

    // The host updates objects in the background, where nobody could answer
    // a message box: an object that cannot be read ends the update at once
    // with a failure status, leaving no picture and no status file.
    void programUpdateOfUnreadableObjectFails_data()
    {
        QTest::addColumn<bool>("cutShort");
        QTest::newRow("not a document") << false;
        QTest::newRow("document cut short") << true;
    }
    void programUpdateOfUnreadableObjectFails()
    {
        QFETCH(bool, cutShort);
        const QString object = exchange + QStringLiteral("obj6.temp");
        QByteArray damaged("not a document of the editor");
        if (cutShort) {
            QVERIFY(makeObjectHoldingAnEquation(QStringLiteral("obj6")));
            const QByteArray whole = contentsOf(object);
            damaged = whole.left(whole.size() / 2);
        }
        QFile file(object);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
        file.close();

        QProcess updateRun;
        startProgram(updateRun, { QStringLiteral("OLEUPDATE"), QStringLiteral("obj6") });
        if (!updateRun.waitForFinished(10000)) {
            updateRun.kill();
            updateRun.waitForFinished();
            QFAIL("the update of an unreadable object kept running");
        }
        QCOMPARE(updateRun.exitStatus(), QProcess::NormalExit);
        QVERIFY(updateRun.exitCode() != 0);
        QVERIFY(!QFileInfo::exists(exchange + QStringLiteral("\\obj6.bmp")));
        QVERIFY(!QFileInfo::exists(JTHostLink::statusPath()));
        // The host's object is left as it was.
        QCOMPARE(contentsOf(object), damaged);
    }

    // In this process: the update loads the object and leaves the window
    // hidden, its work done.
    void updateShowsNoWindow()
    {
        QVERIFY(makeObjectHoldingAnEquation(QStringLiteral("obj5")));
        Window window(objectArguments(QStringLiteral("OLEUPDATE"), QStringLiteral("obj5")));
        QVERIFY(window.finishedAtStart);
        QVERIFY(!window.isVisible());
        QVERIFY(QFileInfo::exists(exchange + QStringLiteral("\\obj5.bmp")));
    }

    // A name that could lead out of the temporary folder is refused: the
    // program starts as a plain editor and writes no object files.
    void programRefusesHostileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent folder") << "../x";
        QTest::newRow("absolute path") << "/abs";
    }
    void programRefusesHostileNames()
    {
        QFETCH(QString, name);
        QProcess run;
        startProgram(run, { QStringLiteral("OLENEW"), name });
        QVERIFY2(!run.waitForFinished(1500), run.readAllStandardError().constData());
        run.terminate();
        QVERIFY(run.waitForFinished(5000));
        const QStringList left = QDir(exchange).entryList(QDir::Files);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
        QVERIFY(!QFileInfo::exists(exchange + QStringLiteral("../x.temp")));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/abs.temp")));
    }

private:
    // The program started offscreen with this test's settings and temporary
    // folder.
    void startProgram(QProcess& process, const QStringList& arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TMPDIR"), exchange);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(JT_EXECUTABLE), arguments);
        QVERIFY2(process.waitForStarted(5000), qPrintable(process.errorString()));
    }

    std::unique_ptr<ExchangeFolder> exchangeFolder;
    QString exchange;
};

JT_TEST_MAIN(TestEmbeddedObject)
#include "tst_embeddedobject.moc"
