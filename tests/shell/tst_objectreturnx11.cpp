// An embedded object returned by a user at the keyboard: the built program
// runs under a virtual X server as a host starts it, and a real X11 client
// (xdotool) types an equation into its window and presses the return's
// shortcut. The host then finds everything it collects. The windows end on
// Ctrl+Q also where a settings file's lock is no regular file, and their
// saves reach the user's settings file, or are told, whatever becomes of
// the private folder they are saved through.

#include "exchangefolder.h"
#include "jttest.h"
#include "plantedfiles.h"
#include "processwaits.h"
#include "scriptedwindow.h"
#include "virtualxserver.h"

#include "shell/jthostfiles.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLockFile>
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

// Puts what another program may put at a settings file's lock: a "FIFO", a
// "folder", a "link to nothing" or a "link to /dev/zero".
bool plantAtLock(const QString& kind, const QString& lock)
{
    if (kind == QLatin1String("FIFO"))
        return JTTest::makeFifo(lock);
    if (kind == QLatin1String("folder"))
        return QDir().mkpath(lock);
    return QFile::link(kind == QLatin1String("link to nothing") ? lock + QStringLiteral(".missing")
                                                                : QStringLiteral("/dev/zero"),
                       lock);
}

bool stillPlantedAtLock(const QString& lock)
{
    return QFileInfo(lock).isSymLink() || QFileInfo(lock).isDir() || JTTest::isFifo(lock);
}

// Starts the program with the arguments and its user's settings in `user`,
// whose application file says that the first-run interview, which would
// stand in front of the window, was held; answers the first window that it
// shows, or nothing where none shows before the hang limit.
QByteArray startWindow(QProcess& program, const QStringList& arguments, const QString& user)
{
    const QString application = user + QStringLiteral("/Tarvik/JT Equation 5.ini");
    QFile settings(application);
    if (!QDir().mkpath(QFileInfo(application).absolutePath()) || !settings.open(QIODevice::WriteOnly)
        || settings.write("[BaseDoc]\ninterviewed=true\n") <= 0)
        return QByteArray();
    settings.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), user);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(JT_EXECUTABLE), arguments);
    QByteArray windows;
    if (!program.waitForStarted(JTTest::HangMilliseconds)
        || !xdotool({ "search", "--sync", "--onlyvisible", "--pid", QString::number(program.processId()) }, &windows))
        return QByteArray();
    return windows.split('\n').value(0);
}

// The visible windows of the program other than `known`, once there is one,
// or none after the hang limit.
QList<QByteArray> otherWindows(const QProcess& program, const QList<QByteArray>& known)
{
    const QDeadlineTimer limit(JTTest::HangMilliseconds);
    QList<QByteArray> others;
    while (others.isEmpty() && !limit.hasExpired()) {
        QByteArray windows;
        // xdotool answers 1 while it finds none.
        QProcess run;
        run.start(QStringLiteral("xdotool"),
                  { "search", "--onlyvisible", "--pid", QString::number(program.processId()) });
        if (JTTest::hasEnded(run))
            windows = run.readAllStandardOutput().trimmed();
        for (const QByteArray& window : windows.split('\n')) {
            if (!window.isEmpty() && !known.contains(window))
                others.append(window);
        }
        if (others.isEmpty())
            QTest::qWait(50);
    }
    return others;
}

// Focuses the window and presses the keys (xdotool's names) there.
bool pressKeysIn(const QByteArray& window, const QStringList& keys)
{
    return xdotool({ "windowfocus", "--sync", window })
        && xdotool(QStringList{ QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50") } + keys);
}

// Chooses Tools > Preferences..., the menu's first command, and its OK,
// and closes the message that follows where `message`: what went wrong,
// or nothing.
QString acceptPreferences(const QProcess& program, const QByteArray& window, bool message)
{
    if (!pressKeysIn(window, { "alt+t", "Return" }))
        return QStringLiteral("no Tools menu");
    const QList<QByteArray> preferences = otherWindows(program, { window });
    if (preferences.size() != 1 || !pressKeysIn(preferences.first(), { "Return" }))
        return QStringLiteral("no single Preferences window");
    if (!message)
        return QString();
    const QList<QByteArray> messages = otherWindows(program, { window, preferences.first() });
    if (messages.size() != 1 || !pressKeysIn(messages.first(), { "Return" }))
        return QStringLiteral("no single message");
    return QString();
}

// Whether the program ended on Ctrl+Q in its window (it is stopped where
// it did not), and what it logged.
struct Ending
{
    bool ended;
    QString log;
};

Ending endWithCtrlQ(QProcess& program, const QByteArray& window)
{
    const bool ended = pressKeysIn(window, { "ctrl+q" }) && JTTest::hasEnded(program);
    JTTest::stop(program);
    return { ended, QString::fromLocal8Bit(program.readAllStandardError()) };
}

// Removes the private folder at `folder` and puts what `change` names in
// its place: nothing ("removed"), a link to `elsewhere` ("link") or a file
// ("file"). False where the folder was made again meanwhile, which stands
// there then.
bool changePrivateFolder(const QString& folder, const QString& change, const QString& elsewhere)
{
    if (!QDir(folder).removeRecursively())
        return false;
    if (change == QLatin1String("link"))
        return QFile::link(elsewhere, folder);
    QFile standing(folder);
    if (change == QLatin1String("file"))
        return standing.open(QIODevice::NewOnly) && standing.write("a file") == 6 && standing.flush();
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
    // Ctrl+Q ends them. The object window, whose start saves the settings
    // once it is up, tells first that they could not be saved. A window that
    // does not end is killed after 30 s.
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
        const QString lock = user.filePath(QStringLiteral("Tarvik/JT Equation 5.ini.lock"));
        QVERIFY(QDir(user.path()).mkpath(QStringLiteral("Tarvik")) && plantAtLock(kind, lock));

        QProcess program;
        const QByteArray window = startWindow(
            program, object ? QStringList{ QStringLiteral("OLENEW"), QStringLiteral("obj1") } : QStringList(),
            user.path());
        const QList<QByteArray> messages =
            object && !window.isEmpty() ? otherWindows(program, { window }) : QList<QByteArray>();
        const bool told = !object || (messages.size() == 1 && pressKeysIn(messages.first(), { "Return" }));
        const bool ended = !window.isEmpty() && pressKeysIn(window, { "ctrl+q" }) && JTTest::hasEnded(program);
        JTTest::stop(program);
        QVERIFY2(!window.isEmpty(), "the window did not come up");
        QVERIFY2(told, "no single message about the settings");
        QVERIFY2(ended, "Ctrl+Q did not end the program");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY(stillPlantedAtLock(lock));
    }

    // Something that is no regular file put at the lock beside the
    // application's settings file once the window is up, where a save
    // waited on it without end: Preferences > OK saves, is refused and told
    // in a message, and Ctrl+Q, whose save is refused too, ends the
    // program. What stands at the lock is left as it is. A window that does
    // not end is killed after 30 s.
    void savesAreRefusedWhereALockIsPutAfterTheStart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason"); // after "its lock file <lock> "
        QTest::newRow("FIFO") << "FIFO" << "is not a regular file";
        QTest::newRow("folder") << "folder" << "is a folder";
        QTest::newRow("link to /dev/zero") << "link to /dev/zero" << "is a link";
    }

    void savesAreRefusedWhereALockIsPutAfterTheStart()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        ExchangeFolder exchange;
        QTemporaryDir user;
        const QString application = user.filePath(QStringLiteral("Tarvik/JT Equation 5.ini"));
        const QString lock = application + QStringLiteral(".lock");

        QProcess program;
        const QByteArray window = startWindow(program, {}, user.path());
        QVERIFY2(!window.isEmpty(), "the window did not come up");
        QVERIFY(plantAtLock(kind, lock));
        const QString preferences = acceptPreferences(program, window, true);
        QVERIFY2(preferences.isEmpty(), qPrintable(preferences));
        const auto [ended, log] = endWithCtrlQ(program, window);
        QVERIFY2(ended, "Ctrl+Q did not end the program");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(log.contains(QStringLiteral("Settings file %1 could not be saved, and keeps what it held: its lock "
                                             "file %2 %3")
                                  .arg(application, lock, reason)),
                 qPrintable(log));
        QVERIFY(stillPlantedAtLock(lock));
    }

    // The private folder of links that the window saves its settings
    // through, in the temporary folder, is removed or replaced once the
    // window is up, as a cleaner of old temporary files does: Preferences >
    // OK and Ctrl+Q save the settings into the user's file, through the
    // folder made again, or, where a file stands at its name, are refused,
    // told in a message and logged, and leave the user's file as it was.
    // Nothing is written through a link put there.
    void savesReachTheUsersFileOrAreTold_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("told");
        QTest::newRow("removed") << "removed" << false;
        QTest::newRow("replaced by a link to another folder") << "link" << false;
        QTest::newRow("replaced by a file") << "file" << true;
    }

    void savesReachTheUsersFileOrAreTold()
    {
        QFETCH(QString, change);
        QFETCH(bool, told);
        ExchangeFolder exchange;
        QTemporaryDir user;
        QTemporaryDir elsewhere;
        const QString application = user.filePath(QStringLiteral("Tarvik/JT Equation 5.ini"));

        QProcess program;
        const QByteArray window = startWindow(program, {}, user.path());
        QVERIFY2(!window.isEmpty(), "the window did not come up");
        const QStringList privateFolders
            = QDir(exchange.path()).entryList({ QStringLiteral("jtequation5-links-*") }, QDir::Dirs);
        QCOMPARE(privateFolders.size(), 1);
        const QString folder = exchange.path() + privateFolders.first();
        // The window makes the folder again before each read of its
        // settings, which may meet the change halfway: it is made again.
        const QDeadlineTimer changing(JTTest::HangMilliseconds);
        while (!changePrivateFolder(folder, change, elsewhere.path())) {
            QVERIFY2(!changing.hasExpired(), "the private folder could not be changed");
            QTest::qWait(10);
        }

        const QString preferences = acceptPreferences(program, window, told);
        QVERIFY2(preferences.isEmpty(), qPrintable(preferences));
        const auto [ended, log] = endWithCtrlQ(program, window);
        QVERIFY2(ended, "Ctrl+Q did not end the program");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        const QByteArray saved = contentsOf(application);
        const QString failure = QStringLiteral("Settings file %1 could not be saved, and keeps what it held: its "
                                               "private folder is not as the program made it: %2 has been replaced "
                                               "by a file")
                                    .arg(application, folder);
        QVERIFY2(log.contains(failure) == told, qPrintable(log));
        QVERIFY2(told || !log.contains(QStringLiteral("could not be saved")), qPrintable(log));
        QVERIFY2(saved.contains("viewZoom=") != told && saved.contains("mainWindowGeometry=") != told, saved);
        QVERIFY(QDir(elsewhere.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        // The folder made again is removed at the end; a file put there is
        // left.
        QCOMPARE(QFileInfo(folder).isFile(), told);
        QCOMPARE(QFileInfo::exists(folder), told);
    }

    // The lock beside the application's settings file, which another live
    // program holds: Ctrl+Q, which saves the file several times, waits for
    // it once, and ends the program.
    void anExitWaitsOnceForALockHeldByAnotherProgram()
    {
        ExchangeFolder exchange;
        QTemporaryDir user;
        const QString application = user.filePath(QStringLiteral("Tarvik/JT Equation 5.ini"));
        QProcess program;
        const QByteArray window = startWindow(program, {}, user.path());
        QVERIFY2(!window.isEmpty(), "the window did not come up");
        QLockFile otherProgram(application + QStringLiteral(".lock"));
        QVERIFY(otherProgram.tryLock(0));
        const auto [ended, log] = endWithCtrlQ(program, window);
        QVERIFY2(ended, "Ctrl+Q did not end the program");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        const QString waited = QStringLiteral("Settings file %1 was not saved within ").arg(application);
        QVERIFY2(log.count(waited) == 1, qPrintable(log));
    }
};

JT_EXTERNAL_TEST_MAIN(TestObjectReturnX11, VirtualXServer::start(QStringLiteral("xdotool")))
#include "tst_objectreturnx11.moc"
