// An embedded object returned by a user at the keyboard: the built program
// runs under a virtual X server as a host starts it, and a real X11 client
// (xdotool) types an equation into its window and presses the return's
// shortcut. The host then finds everything it collects. The windows end on
// Ctrl+Q also where a settings file's lock is no regular file.

#include "exchangefolder.h"
#include "jttest.h"
#include "plantedfiles.h"
#include "processwaits.h"
#include "scriptedwindow.h"
#include "virtualxserver.h"

#include "shell/jthostfiles.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// Dots per metre of 720 dots per inch.
constexpr int Metres720 = 28346;

// Runs xdotool and keeps what it writes in `output`; false, with a warning,
// when it fails or hangs.
bool xdotool(const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess run;
    run.start(QStringLiteral("xdotool"), arguments);
    if (!JTTest::hasEnded(run)) {
        JTTest::stop(run);
        qWarning() << "xdotool" << arguments << "did not finish";
        return false;
    }
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
        qWarning() << "xdotool" << arguments << "failed:" << run.readAllStandardError();
        return false;
    }
    if (output)
        *output = run.readAllStandardOutput().trimmed();
    return true;
}

} // namespace

class TestObjectReturnX11 : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QSettings().clear();
        // The first-run preferences would open over the window and take the
        // keys.
        QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), true);
        adjustSettings()->clear();
        adjustSettings()->setValue(QStringLiteral("Control/Running"), 1);
    }

    void typedObjectIsReturnedByItsShortcut()
    {
        ExchangeFolder exchangeFolder;
        const QString exchange = exchangeFolder.path();
        QProcess program;
        program.start(QStringLiteral(JT_EXECUTABLE), { QStringLiteral("OLENEW"), QStringLiteral("obj1") });
        QVERIFY2(program.waitForStarted(JTTest::HangMilliseconds), qPrintable(program.errorString()));

        // The window is looked for until it shows; the keys go where the
        // focus is, as a user's do.
        QByteArray window;
        QVERIFY(xdotool({ "search", "--sync", "--onlyvisible", "--pid", QString::number(program.processId()), "--name",
                          " - Inserted Object$" },
                        &window));
        QVERIFY2(!window.isEmpty() && !window.contains('\n'), "no single object window");
        QVERIFY(xdotool({ "windowfocus", "--sync", window }));
        QVERIFY(xdotool({ "type", "--delay", "20", "y_2" }));
        QVERIFY(xdotool({ "key", "ctrl+r" }));

        if (!JTTest::hasEnded(program)) {
            JTTest::stop(program);
            QFAIL("the return did not end the program");
        }
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);

        QCOMPARE(contentsOf(JTHostFiles::statusPath()), QByteArray("UP"));
        const auto adjust = adjustSettings();
        QCOMPARE(adjust->value(QStringLiteral("Control/Running")).toInt(), 0);
        QVERIFY(adjust->contains(QStringLiteral("Lowering/Amount")));
        QImageReader reader(exchange + QStringLiteral("\\obj1.bmp"));
        QCOMPARE(reader.format(), QByteArray("bmp"));
        const QImage picture = reader.read();
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.dotsPerMeterX(), Metres720);

        Window edited({ QStringLiteral("jtequation5"), QStringLiteral("OLEEDIT"), QStringLiteral("obj1") });
        QCOMPARE(edited.document()->graphics.size(), 1);
        QVERIFY(edited.equation(0)->html.contains(QStringLiteral("y_2")));
    }

    // Something that is no regular file at the lock beside the
    // application's settings file, where Qt waited without end to save the
    // window's place: the object window and the plain window come up, and
    // Ctrl+Q ends them. A window that does not end is killed after 30 s.
    void windowsEndOnCtrlQWhateverStandsAtALock_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("object");
        for (const char* kind : { "FIFO", "folder", "link to nothing", "link to /dev/zero" }) {
            QTest::addRow("%s, object window", kind) << kind << true;
            QTest::addRow("%s, plain window", kind) << kind << false;
        }
    }

    void windowsEndOnCtrlQWhateverStandsAtALock()
    {
        QFETCH(QString, kind);
        QFETCH(bool, object);
        ExchangeFolder exchange;
        QTemporaryDir user;
        const QString application = user.filePath(QStringLiteral("Tarvik/JT Equation 5.ini"));
        const QString lock = application + QStringLiteral(".lock");
        QVERIFY(QDir(user.path()).mkpath(QStringLiteral("Tarvik")));
        // The first-run interview would stand in front of the window.
        QFile settings(application);
        QVERIFY(settings.open(QIODevice::WriteOnly) && settings.write("[BaseDoc]\ninterviewed=true\n") > 0);
        settings.close();
        if (kind == QLatin1String("FIFO"))
            QVERIFY(JTTest::makeFifo(lock));
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(lock));
        else
            QVERIFY(QFile::link(kind == QLatin1String("link to nothing") ? lock + QStringLiteral(".missing")
                                                                         : QStringLiteral("/dev/zero"),
                                lock));

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), user.path());
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(JT_EXECUTABLE),
                      object ? QStringList{ QStringLiteral("OLENEW"), QStringLiteral("obj1") } : QStringList());
        QVERIFY2(program.waitForStarted(JTTest::HangMilliseconds), qPrintable(program.errorString()));
        QByteArray windows;
        const bool shown =
            xdotool({ "search", "--sync", "--onlyvisible", "--pid", QString::number(program.processId()) }, &windows);
        const QByteArray window = windows.split('\n').value(0);
        const bool ended = shown && xdotool({ "windowfocus", "--sync", window }) && xdotool({ "key", "ctrl+q" })
            && JTTest::hasEnded(program);
        JTTest::stop(program);
        QVERIFY2(shown, "the window did not come up");
        QVERIFY2(ended, "Ctrl+Q did not end the program");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY(QFileInfo(lock).isSymLink() || QFileInfo(lock).isDir() || JTTest::isFifo(lock));
    }
};

JT_EXTERNAL_TEST_MAIN(TestObjectReturnX11, VirtualXServer::start(QStringLiteral("xdotool")))
#include "tst_objectreturnx11.moc"
