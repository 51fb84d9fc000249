#include "jttest.h"
#include "plantedfiles.h"
#include "smalldisk.h"

#include "foundation/jtsettingsformat.h"
#include "foundation/jtsettingsplaces.h"

#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QLockFile>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

// A settings file is read and written only where it is a regular file or a
// link to one: what else stands at its name is left alone, the program
// starts with the defaults for it, and a save to it, or any save that does
// not reach its file, is told with the real reason. FIFOs are only looked
// at here, never opened: the starts that meet one run in the start-up test,
// as a process of their own with a time limit.
namespace {

enum class Planted { File, LinkToFile, Missing, LinkToNothing, Folder, Fifo, LinkToZero, LinkToFolder, LinkLoop };

// What becomes of the private folder of links while the program runs.
enum class FolderChange { Removed, ReplacedByLink, LinkLeadsElsewhere, ReplacedByFile, MadeUnwritable };

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly)
        && file.write(bytes) == bytes.size();
}

bool plant(Planted planted, const QString& path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const QString target = path + QStringLiteral(".target");
    switch (planted) {
    case Planted::File:
        return writeFile(path, "[G]\nA=1\n");
    case Planted::LinkToFile:
        return writeFile(target, "[G]\nA=1\n") && QFile::link(target, path);
    case Planted::Missing:
        return true;
    case Planted::LinkToNothing:
        return QFile::link(target, path);
    case Planted::Folder:
        return QDir().mkpath(path);
    case Planted::Fifo:
        return JTTest::makeFifo(path);
    case Planted::LinkToZero:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case Planted::LinkToFolder:
        return QDir().mkpath(target) && QFile::link(target, path);
    case Planted::LinkLoop:
        return QFile::link(target, path) && QFile::link(path, target);
    }
    return false;
}

// What stands at the name, so that a test can see it left alone.
QString kindOf(const QString& path)
{
    const QFileInfo place(path);
    const QString link = place.isSymLink() ? QStringLiteral("link to ") + place.symLinkTarget() + ": " : QString();
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return link + QStringLiteral("missing");
    if (S_ISFIFO(status.st_mode))
        return link + QStringLiteral("FIFO");
    if (S_ISDIR(status.st_mode))
        return link + QStringLiteral("folder holding ")
            + QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(QLatin1Char(' '));
    if (S_ISCHR(status.st_mode))
        return link + QStringLiteral("device");
    return link + QStringLiteral("file holding ") + QString::fromLatin1(contentsOf(path));
}

// A failed save as JTSettingsSaveFailures announced it.
struct Failure
{
    QString path;
    QString reason;
    bool fileKept = false;
};

// Sets a key through `settings` and saves it: the failures announced.
QList<Failure> setAndSave(QSettings& settings, bool& saved)
{
    QSignalSpy spy(&JTSettingsSaveFailures::instance(), &JTSettingsSaveFailures::saveFailed);
    settings.setValue(QStringLiteral("G/Set"), 2);
    saved = JTSettingsFormat::save(settings);
    QList<Failure> failures;
    for (const QList<QVariant>& signal : spy)
        failures.append({ signal.at(0).toString(), signal.at(1).toString(), signal.at(2).toBool() });
    return failures;
}

const QStringList applications{ QStringLiteral("JT Equation 5"), QStringLiteral("jteAdjust") };

// Keeps Qt away from the settings files in `user` and the system-wide
// folder `system` that are refused; the refusals are logged.
QStringList keepAway(const QString& user, const QString& system)
{
    QSettings::setPath(JTSettingsFormat::format(), QSettings::UserScope, user);
    const JTTest::ScopedEnvironment systemFolders("XDG_CONFIG_DIRS", QFile::encodeName(system));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Settings file .* is neither read nor written")));
    return JTSettingsPlaces::keepAwayFromRefusedFiles(JTSettingsFormat::format(), QStringLiteral("Tarvik"),
                                                      applications);
}

// The private folder that a start made in `parent`: the one folder there
// named as the program names them. Qt knows the files in it by another path,
// through the descriptor the program holds the folder by.
QString privateFolderIn(const QString& parent)
{
    const QStringList made =
        QDir(parent).entryList({ QStringLiteral("jtequation5-links-*") }, QDir::Dirs | QDir::Hidden);
    return made.size() == 1 ? parent + QLatin1Char('/') + made.first() : QString();
}

// Reads the settings files in `user` (and the system-wide ones in
// `system`) as a start does, with nothing refused at their names.
void startReading(const QString& user, const QString& system)
{
    QSettings::setPath(JTSettingsFormat::format(), QSettings::UserScope, user);
    const JTTest::ScopedEnvironment systemFolders("XDG_CONFIG_DIRS", QFile::encodeName(system));
    JTSettingsPlaces::keepAwayFromRefusedFiles(JTSettingsFormat::format(), QStringLiteral("Tarvik"), applications);
}

// Leaves an empty lock, as a save killed before it wrote leaves it, made
// `age` seconds ago.
bool leaveEmptyLock(const QString& path, int age)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
        && file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime);
}

// The "jteAdjust" file in `user`, holding A=1, that Qt reads through a
// private folder, as the organisation's file beside it is a FIFO; empty
// where it is not so.
QString adjustReadThroughPrivateFolder(const QString& user, const QString& system)
{
    const QString adjust = user + QStringLiteral("/Tarvik/jteAdjust.ini");
    if (!writeFile(adjust, "[G]\nA=1\n") || !plant(Planted::Fifo, user + QStringLiteral("/Tarvik.ini")))
        return QString();
    keepAway(user, system);
    const QSettings adjusted(JTSettingsFormat::format(), QSettings::UserScope, QStringLiteral("Tarvik"),
                             QStringLiteral("jteAdjust"));
    return adjusted.fileName() != adjust && JTSettingsPlaces::realName(adjusted.fileName()) == adjust ? adjust
                                                                                                       : QString();
}

// The user's application file, holding A=1, and another file elsewhere
// holding Other=1; a start reads the user's files through a private folder
// made in `temporaryFolder`, or in a temporary folder of the fixture's own.
class ReadThroughPrivateFolder
{
public:
    explicit ReadThroughPrivateFolder(const QString& temporaryFolder = QString())
        : temporaryVariable("TMPDIR", QFile::encodeName(temporaryFolder.isEmpty() ? temporary.path() : temporaryFolder))
    {
    }

    // Writes the files and reads them as a start does.
    bool start()
    {
        if (!writeFile(application, "[G]\nA=1\n") || !writeFile(other, "[G]\nOther=1\n"))
            return false;
        startReading(user.path(), system.path());
        return true;
    }

    QTemporaryDir user;
    QTemporaryDir system;
    QTemporaryDir elsewhere;
    QTemporaryDir temporary;
    const JTTest::ScopedEnvironment temporaryVariable;
    const QString application = user.filePath(QStringLiteral("Tarvik/JT Equation 5.ini"));
    const QString other = elsewhere.filePath(QStringLiteral("other.ini"));
};

// Sees whether something opens a file.
class OpenWatch
{
public:
    explicit OpenWatch(const QString& path)
        : watch(::inotify_init1(IN_CLOEXEC))
    {
        watching = watch >= 0 && ::inotify_add_watch(watch, QFile::encodeName(path).constData(), IN_OPEN) >= 0;
    }
    ~OpenWatch()
    {
        if (watch >= 0)
            ::close(watch);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // Waits until the file is opened (true) or `done` is set, whichever
    // comes first.
    bool openedBefore(const std::atomic<bool>& done)
    {
        pollfd event{ watch, POLLIN, 0 };
        while (watching && !done && ::poll(&event, 1, 50) == 0) {
        }
        return watching && !done && (event.revents & POLLIN) != 0;
    }

private:
    int watch;
    bool watching = false;
};

// Counts the messages that hold a text while it lives; every message still
// reaches the test's own handler.
class MessageCount
{
public:
    explicit MessageCount(const QString& text)
    {
        counted() = { text, 0 };
        previous() = qInstallMessageHandler(handle);
    }
    ~MessageCount() { qInstallMessageHandler(previous()); }
    MessageCount(const MessageCount&) = delete;
    MessageCount& operator=(const MessageCount&) = delete;

    int count() const { return counted().second; }

private:
    static QPair<QString, int>& counted()
    {
        static QPair<QString, int> text;
        return text;
    }
    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.contains(counted().first))
            ++counted().second;
        previous()(type, context, message);
    }
};

} // namespace

Q_DECLARE_METATYPE(Planted)
Q_DECLARE_METATYPE(FolderChange)

class TestSettingsPlaces : public QObject
{
    Q_OBJECT

private slots:
    void refusal_data()
    {
        QTest::addColumn<Planted>("planted");
        QTest::addColumn<QString>("reason");
        QTest::newRow("file") << Planted::File << "";
        QTest::newRow("link to a file") << Planted::LinkToFile << "";
        QTest::newRow("missing") << Planted::Missing << "";
        QTest::newRow("link to nothing") << Planted::LinkToNothing << "";
        QTest::newRow("folder") << Planted::Folder << "it is a folder";
        QTest::newRow("link to a folder") << Planted::LinkToFolder << "it is a folder";
        QTest::newRow("FIFO") << Planted::Fifo << "it is not a regular file";
        QTest::newRow("link to /dev/zero") << Planted::LinkToZero << "it is not a regular file";
        QTest::newRow("loop of links") << Planted::LinkLoop << "it is a loop of links";
    }

    void refusal()
    {
        QFETCH(Planted, planted);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Tarvik.ini"));
        QVERIFY(plant(planted, path));
        QTEST(JTSettingsPlaces::refusal(path), "reason");
    }

    // The organisation's own file is no regular file, in the user's
    // settings and in the system-wide ones: Qt reads the other files through
    // a private folder, a save of the application's file reaches it, a save
    // of the "jteAdjust" file that was missing makes it, and a save of the
    // organisation's file is refused, leaving what stands there as it was.
    void refusedFilesAreLeftAloneAndTheRestIsRead_data()
    {
        QTest::addColumn<Planted>("planted");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << Planted::Folder << "it is a folder";
        QTest::newRow("FIFO") << Planted::Fifo << "it is not a regular file";
        QTest::newRow("link to /dev/zero") << Planted::LinkToZero << "it is not a regular file";
        QTest::newRow("loop of links") << Planted::LinkLoop << "it is a loop of links";
    }

    void refusedFilesAreLeftAloneAndTheRestIsRead()
    {
        QFETCH(Planted, planted);
        QFETCH(QString, reason);
        const JTTest::HangGuard guard("settings files that are no regular files");
        const QSettings::Format format = JTSettingsFormat::format();
        QTemporaryDir user;
        QTemporaryDir system;
        const QString application = user.filePath(QStringLiteral("Tarvik/JT Equation 5.ini"));
        const QString adjust = user.filePath(QStringLiteral("Tarvik/jteAdjust.ini"));
        const QString organisation = user.filePath(QStringLiteral("Tarvik.ini"));
        const QString systemOrganisation = system.filePath(QStringLiteral("Tarvik.ini"));
        QVERIFY(writeFile(application, "[G]\nA=1\n"));
        QVERIFY(writeFile(system.filePath(QStringLiteral("Tarvik/JT Equation 5.ini")), "[G]\nFallback=7\n"));
        QVERIFY(plant(planted, organisation) && plant(planted, systemOrganisation));
        const QString organisationKind = kindOf(organisation);
        QSettings::setPath(format, QSettings::UserScope, user.path());
        const QByteArray previous = qgetenv("XDG_CONFIG_DIRS");
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(system.path()));

        for (const QString& path : { organisation, systemOrganisation })
            QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Settings file %1 is neither read nor "
                                                                         "written, as %2: the program starts with "
                                                                         "the defaults for it")
                                                              .arg(path, reason)));
        const QStringList refused = JTSettingsPlaces::keepAwayFromRefusedFiles(
            format, QStringLiteral("Tarvik"), { QStringLiteral("JT Equation 5"), QStringLiteral("jteAdjust") });
        QSettings settings(format, QSettings::UserScope, QStringLiteral("Tarvik"), QStringLiteral("JT Equation 5"));
        QSettings adjusted(format, QSettings::UserScope, QStringLiteral("Tarvik"), QStringLiteral("jteAdjust"));
        QSettings shared(format, QSettings::UserScope, QStringLiteral("Tarvik"));
        const QVariant read = settings.value(QStringLiteral("G/A"));
        const QVariant fallback = settings.value(QStringLiteral("G/Fallback"));
        qputenv("XDG_CONFIG_DIRS", previous);
        QCOMPARE(refused, (QStringList{ organisation, systemOrganisation }));
        QCOMPARE(read.toInt(), 1);
        QCOMPARE(fallback.toInt(), 7);
        QCOMPARE(JTSettingsPlaces::realName(settings.fileName()), application);
        QCOMPARE(JTSettingsPlaces::realName(shared.fileName()), organisation);

        bool saved = false;
        QVERIFY(setAndSave(settings, saved).isEmpty() && saved);
        QCOMPARE(contentsOf(application), QByteArray("[G]\nA=1\nSet=2\n"));
        QVERIFY(setAndSave(adjusted, saved).isEmpty() && saved);
        QCOMPARE(contentsOf(adjust), QByteArray("[G]\nSet=2\n"));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Settings file %1 could not be saved, and "
                                                                     "nothing was written there: %2")
                                                          .arg(organisation, reason)));
        const QList<Failure> failures = setAndSave(shared, saved);
        QVERIFY(!saved);
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures.first().path, organisation);
        QCOMPARE(failures.first().reason, reason);
        QVERIFY(!failures.first().fileKept);
        QCOMPARE(kindOf(organisation), organisationKind);
    }

    // Saves that Qt gives up before writing are told with the reason that
    // stopped them; what stands at the name is left as it was.
    void failedSavesAreToldWithTheirReason_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("fileKept");
        QTest::newRow("a folder at the name") << "folder" << "it is a folder" << false;
        QTest::newRow("a link to /dev/zero") << "zero" << "it is not a regular file" << false;
        QTest::newRow("a loop of links") << "loop" << "it is a loop of links" << false;
        QTest::newRow("a link to a file on a read-only disk") << "read-only link" << "Read-only file system" << true;
        QTest::newRow("a missing folder on a read-only disk") << "read-only folder" << "Read-only file system"
                                                               << false;
    }

    void failedSavesAreToldWithTheirReason()
    {
        QFETCH(QString, place);
        QTemporaryDir folder;
        QString path = folder.filePath(QStringLiteral("Tarvik/JT Equation 5.ini"));
        std::unique_ptr<JTTest::SmallDisk> disk;
        if (place.startsWith(QLatin1String("read-only"))) {
            disk = std::make_unique<JTTest::SmallDisk>();
            if (!disk->mounted())
                QSKIP(qPrintable(QStringLiteral("No disk to make read-only: ") + disk->reason()));
            QVERIFY(writeFile(disk->filePath(QStringLiteral("settings.ini")), "[G]\nA=1\n"));
            QVERIFY2(disk->remountReadOnly(), qPrintable(disk->reason()));
            if (place == QLatin1String("read-only link"))
                QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath())
                        && QFile::link(disk->filePath(QStringLiteral("settings.ini")), path));
            else
                path = disk->filePath(QStringLiteral("Tarvik/JT Equation 5.ini"));
        } else {
            const Planted planted = place == QLatin1String("folder") ? Planted::Folder
                : place == QLatin1String("loop")                      ? Planted::LinkLoop
                                                                      : Planted::LinkToZero;
            QVERIFY(plant(planted, path));
        }
        const QString before = kindOf(path);

        QSettings settings(path, JTSettingsFormat::format());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Settings file .* could not be saved")));
        bool saved = true;
        const QList<Failure> failures = setAndSave(settings, saved);
        QVERIFY(!saved);
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures.first().path, path);
        QTEST(failures.first().reason, "reason");
        QTEST(failures.first().fileKept, "fileKept");
        QCOMPARE(kindOf(path), before);
    }

    // The private folder is made in the temporary folder, else in the
    // user's runtime folder, cache folder or settings folder: so also where
    // the temporary folder is missing or no folder.
    void privateFolderIsMadeWhereItCanBe_data()
    {
        QTest::addColumn<QString>("temporary");
        QTest::addColumn<bool>("runtime");
        QTest::addColumn<bool>("cache");
        QTest::addColumn<QString>("madeIn");
        QTest::newRow("the temporary folder") << "temporary" << true << true << "temporary";
        QTest::newRow("no temporary folder") << "missing" << true << true << "runtime";
        QTest::newRow("a FIFO as temporary folder, no runtime folder") << "fifo" << false << true << "cache";
        QTest::newRow("a file as temporary folder, no runtime or cache folder") << "file" << false << false
                                                                                << "user";
    }

    void privateFolderIsMadeWhereItCanBe()
    {
        QFETCH(QString, temporary);
        QFETCH(bool, runtime);
        QFETCH(bool, cache);
        QFETCH(QString, madeIn);
        const JTTest::HangGuard guard("a FIFO as temporary folder");
        QTemporaryDir root;
        QDir folders(root.path());
        for (const char* name : { "temporary", "runtime", "cache", "user", "system" })
            QVERIFY(folders.mkdir(QLatin1String(name)));
        QVERIFY(JTTest::makeFifo(root.filePath(QStringLiteral("fifo"))));
        QVERIFY(writeFile(root.filePath(QStringLiteral("file")), "x"));
        QVERIFY(plant(Planted::Fifo, root.filePath(QStringLiteral("user/Tarvik.ini"))));
        const auto variable = [&root](const QString& folder) { return QFile::encodeName(root.filePath(folder)); };
        const JTTest::ScopedEnvironment temporaryFolder("TMPDIR", variable(temporary));
        const JTTest::ScopedEnvironment runtimeFolder("XDG_RUNTIME_DIR", runtime ? variable("runtime") : QByteArray());
        const JTTest::ScopedEnvironment cacheFolder("XDG_CACHE_HOME", variable(cache ? "cache" : "file/cache"));

        keepAway(root.filePath(QStringLiteral("user")), root.filePath(QStringLiteral("system")));
        const QSettings settings(JTSettingsFormat::format(), QSettings::UserScope, QStringLiteral("Tarvik"));
        QVERIFY(!privateFolderIn(root.filePath(madeIn)).isEmpty());
        QCOMPARE(JTSettingsPlaces::realName(settings.fileName()), root.filePath(QStringLiteral("user/Tarvik.ini")));
    }

    // A temporary folder without a free byte takes the private folder but
    // no lock in it: the folder is made in the next place, as where none can
    // be made there, and a save reaches the user's file.
    void aFullTemporaryFolderDoesNotStopSaves()
    {
        JTTest::SmallDisk disk("64k");
        if (!disk.mounted())
            QSKIP(qPrintable(QStringLiteral("No disk to fill: ") + disk.reason()));
        QVERIFY(disk.fillLeaving(0));
        QTemporaryDir runtime;
        const JTTest::ScopedEnvironment runtimeFolder("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        ReadThroughPrivateFolder files(disk.path());
        QVERIFY(files.start());
        QSettings settings(JTSettingsFormat::format(), QSettings::UserScope, QStringLiteral("Tarvik"),
                           QStringLiteral("JT Equation 5"));
        QVERIFY(!privateFolderIn(runtime.path()).isEmpty());
        QCOMPARE(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{ QStringLiteral("filler") });
        bool saved = false;
        QCOMPARE(setAndSave(settings, saved).size(), 0);
        QVERIFY(saved);
        QCOMPARE(contentsOf(files.application), QByteArray("[G]\nA=1\nSet=2\n"));
    }

    // Where no folder takes a private folder, no settings file of the scope
    // is read or written where one of them is refused, and that is told: the
    // start goes on with the defaults instead of waiting on the FIFO. Where
    // nothing stands in the way, the files are read and saved under their
    // own names, and that is told too.
    void noPrivateFolderAnywhere_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("a FIFO beside the files") << true;
        QTest::newRow("nothing in the way") << false;
    }

    void noPrivateFolderAnywhere()
    {
        QFETCH(bool, fifo);
        JTTest::SmallDisk disk;
        if (!disk.mounted())
            QSKIP(qPrintable(QStringLiteral("No folder that cannot be written: ") + disk.reason()));
        const JTTest::HangGuard guard("a FIFO at a settings name, no private folder");
        const QString application = disk.filePath(QStringLiteral("Tarvik/JT Equation 5.ini"));
        const QString organisation = disk.filePath(QStringLiteral("Tarvik.ini"));
        QVERIFY(writeFile(application, "[G]\nA=1\n") && (!fifo || plant(Planted::Fifo, organisation)));
        QVERIFY2(disk.remountReadOnly(), qPrintable(disk.reason()));
        QTemporaryDir system;
        const JTTest::ScopedEnvironment temporaryFolder("TMPDIR", QFile::encodeName(system.filePath("missing")));
        const JTTest::ScopedEnvironment runtimeFolder("XDG_RUNTIME_DIR", QByteArray());
        const JTTest::ScopedEnvironment cacheFolder("XDG_CACHE_HOME", QFile::encodeName(disk.filePath("cache")));

        const QString noFolder = fifo ? QStringLiteral("Settings files in %1/ are neither read nor written, as no "
                                                       "private folder for the settings could be made (Read-only "
                                                       "file system): the program starts with the defaults for them")
                                      : QStringLiteral("Settings files in %1/ are read and saved under their own "
                                                       "names, as no private folder for the settings could be made "
                                                       "(Read-only file system): a lock beside them that is no "
                                                       "regular file would hold up their saves");
        QTest::ignoreMessage(QtWarningMsg, qPrintable(noFolder.arg(disk.path())));
        if (fifo)
            keepAway(disk.path(), system.path());
        else
            startReading(disk.path(), system.path());
        QSettings settings(JTSettingsFormat::format(), QSettings::UserScope, QStringLiteral("Tarvik"),
                           QStringLiteral("JT Equation 5"));
        QCOMPARE(settings.contains(QStringLiteral("G/A")), !fifo);
        QCOMPARE(settings.fileName() == application, !fifo);
        const QString reason = fifo
            ? QStringLiteral("no private folder for the settings could be made (Read-only file system)")
            : QStringLiteral("Read-only file system");
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Settings file %1 could not be saved, and keeps "
                                                                     "what it held: %2")
                                                          .arg(application, reason)));
        bool saved = true;
        const QList<Failure> failures = setAndSave(settings, saved);
        QVERIFY(!saved);
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures.first().path, application);
        QCOMPARE(failures.first().reason, reason);
        QVERIFY(!fifo || JTTest::isFifo(organisation));
    }

    // The private folder of links changes while the program runs: a
    // cleaner of old temporary files removes it, or something else is put
    // in its place. Before each save, what is gone is made again, and a
    // link put in the place of the folder or of its link is removed, never
    // followed: the save reaches the user's file. Anything else refuses the
    // save, which is told and logged, and keeps the change in memory: the
    // first save that gets through once it is gone writes it, and a new
    // start reads it. Nothing is ever written through a link.
    void privateFolderChangedWhileTheProgramRuns_data()
    {
        QTest::addColumn<FolderChange>("change");
        QTest::addColumn<QString>("reason"); // %1: the private folder; empty where the save gets through
        QTest::newRow("removed") << FolderChange::Removed << "";
        QTest::newRow("replaced by a link to another folder") << FolderChange::ReplacedByLink << "";
        QTest::newRow("its link leading to another file") << FolderChange::LinkLeadsElsewhere << "";
        QTest::newRow("replaced by a file")
            << FolderChange::ReplacedByFile
            << "its private folder is not as the program made it: %1 has been replaced by a file";
        QTest::newRow("made unwritable") << FolderChange::MadeUnwritable
                                         << "no lock can be made in its private folder (Read-only file system)";
    }

    void privateFolderChangedWhileTheProgramRuns()
    {
        QFETCH(FolderChange, change);
        QFETCH(QString, reason);
        std::unique_ptr<JTTest::SmallDisk> disk;
        if (change == FolderChange::MadeUnwritable) {
            disk = std::make_unique<JTTest::SmallDisk>();
            if (!disk->mounted())
                QSKIP(qPrintable(QStringLiteral("No disk to make read-only: ") + disk->reason()));
        }
        ReadThroughPrivateFolder files(disk ? disk->path() : QString());
        const QString& application = files.application;
        const QString& other = files.other;
        QVERIFY(files.start());
        QSettings settings(JTSettingsFormat::format(), QSettings::UserScope, QStringLiteral("Tarvik"),
                           QStringLiteral("JT Equation 5"));
        QCOMPARE(settings.value(QStringLiteral("G/A")).toInt(), 1);
        const QString link = settings.fileName();
        const QString folder = privateFolderIn(disk ? disk->path() : files.temporary.path());
        QVERIFY(!folder.isEmpty());

        switch (change) {
        case FolderChange::Removed:
            QVERIFY(QDir(folder).removeRecursively());
            break;
        case FolderChange::ReplacedByLink:
            QVERIFY(QDir(folder).removeRecursively() && QFile::link(files.elsewhere.path(), folder));
            break;
        case FolderChange::LinkLeadsElsewhere:
            QVERIFY(QFile::remove(link) && QFile::link(other, link));
            break;
        case FolderChange::ReplacedByFile:
            QVERIFY(QDir(folder).removeRecursively() && writeFile(folder, "a file"));
            break;
        case FolderChange::MadeUnwritable:
            QVERIFY2(disk->remountReadOnly(), qPrintable(disk->reason()));
            break;
        }
        const QString told = QString(reason).replace(QStringLiteral("%1"), folder);
        if (!told.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Settings file %1 could not be saved, and "
                                                                         "keeps what it held: %2")
                                                              .arg(application, told)));
        bool saved = false;
        const QList<Failure> failures = setAndSave(settings, saved);
        QCOMPARE(saved, told.isEmpty());
        QCOMPARE(failures.size(), told.isEmpty() ? 0 : 1);
        if (!told.isEmpty()) {
            QCOMPARE(failures.first().path, application);
            QCOMPARE(failures.first().reason, told);
            QVERIFY(failures.first().fileKept);
            QCOMPARE(contentsOf(application), QByteArray("[G]\nA=1\n"));
            QCOMPARE(settings.value(QStringLiteral("G/Set")).toInt(), 2);
            if (change == FolderChange::ReplacedByFile)
                QVERIFY(QFile::remove(folder));
            else
                QVERIFY2(disk->remountWritable(), qPrintable(disk->reason()));
            QVERIFY(JTSettingsFormat::save(settings));
        }
        QCOMPARE(contentsOf(application), QByteArray("[G]\nA=1\nSet=2\n"));
        QCOMPARE(QFileInfo(link).symLinkTarget(), application);
        QCOMPARE(QDir(files.elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{ QStringLiteral("other.ini") });
        QCOMPARE(contentsOf(other), QByteArray("[G]\nOther=1\n"));

        startReading(files.user.path(), files.system.path());
        const QSettings restarted(JTSettingsFormat::format(), QSettings::UserScope, QStringLiteral("Tarvik"),
                                  QStringLiteral("JT Equation 5"));
        QVERIFY(restarted.fileName() != link);
        QCOMPARE(restarted.value(QStringLiteral("G/Set")).toInt(), 2);
    }

    // A read of the program's settings while a cleaner of old temporary
    // files has removed the private folder makes it again first, so that it
    // finds the user's settings, where Qt read the missing file as empty
    // and gave the defaults, which a save then wrote over the user's file.
    void readsAfterThePrivateFolderIsRemovedFindTheUsersSettings()
    {
        ReadThroughPrivateFolder files;
        QVERIFY(files.start());
        const QString organisation = QCoreApplication::organizationName();
        const QString application = QCoreApplication::applicationName();
        const QSettings::Format format = QSettings::defaultFormat();
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvik"));
        QCoreApplication::setApplicationName(QStringLiteral("JT Equation 5"));
        QSettings::setDefaultFormat(JTSettingsFormat::format());
        const auto restore = qScopeGuard([&] {
            QCoreApplication::setOrganizationName(organisation);
            QCoreApplication::setApplicationName(application);
            QSettings::setDefaultFormat(format);
        });

        QSettings first = JTSettingsPlaces::programSettings();
        QCOMPARE(first.value(QStringLiteral("G/A")).toInt(), 1);
        const QString folder = privateFolderIn(files.temporary.path());
        QVERIFY(!folder.isEmpty() && QDir(folder).removeRecursively());

        QSettings read = JTSettingsPlaces::programSettings();
        QCOMPARE(read.value(QStringLiteral("G/A")).toInt(), 1);
        QCOMPARE(QFileInfo(read.fileName()).symLinkTarget(), files.application);
        read.setValue(QStringLiteral("G/B"), read.value(QStringLiteral("G/A")).toInt() + 1);
        QVERIFY(JTSettingsFormat::save(read));
        QCOMPARE(contentsOf(files.application), QByteArray("[G]\nA=1\nB=2\n"));
    }

    // Qt saves a settings object's changes on its own as the object ends:
    // that save is looked at too, and writes nothing through a link that
    // stands in place of the one the program made.
    void savesThatQtMakesOnItsOwnAreLookedAtToo()
    {
        ReadThroughPrivateFolder files;
        const QString& application = files.application;
        const QString& other = files.other;
        QVERIFY(files.start());
        {
            QSettings settings(JTSettingsFormat::format(), QSettings::UserScope, QStringLiteral("Tarvik"),
                               QStringLiteral("JT Equation 5"));
            const QString link = privateFolderIn(files.temporary.path()) + QStringLiteral("/Tarvik/JT Equation 5.ini");
            QVERIFY(QFile::remove(link) && QFile::link(other, link));
            settings.setValue(QStringLiteral("G/Set"), 2);
            QTest::ignoreMessage(QtWarningMsg,
                                 qPrintable(QStringLiteral("Settings file %1 could not be saved, and keeps what it "
                                                           "held: its private folder is not as the program made "
                                                           "it: %2 has been replaced by a link")
                                                .arg(application, link)));
        }
        QCOMPARE(contentsOf(other), QByteArray("[G]\nOther=1\n"));
        QCOMPARE(contentsOf(application), QByteArray("[G]\nA=1\n"));
    }

    // Another user puts a link to a folder of theirs in the place of the
    // private folder, which the program cannot remove (in a shared folder
    // with the sticky bit; here on a disk made read-only). Every save is
    // refused and told, and nothing is made or written through the link:
    // not by the save, not by Qt's own save as the settings object ends, not
    // as a settings object is made again. The user's file keeps what it
    // held, and the change is written by the first save that gets through.
    void aLinkThatCannotBeRemovedHasNothingMadeThroughIt()
    {
        JTTest::SmallDisk disk;
        if (!disk.mounted())
            QSKIP(qPrintable(QStringLiteral("No disk to make read-only: ") + disk.reason()));
        ReadThroughPrivateFolder files(disk.path());
        QVERIFY(files.start());
        // The folder is moved away, not removed: a read-only disk takes no
        // folder still held open that has no name.
        const QString folder = privateFolderIn(disk.path());
        QVERIFY(!folder.isEmpty() && QDir().rename(folder, disk.filePath(QStringLiteral("moved")))
                && QFile::link(files.elsewhere.path(), folder));
        QVERIFY2(disk.remountReadOnly(), qPrintable(disk.reason()));

        const QString told = QStringLiteral("its private folder is not as the program made it: %1 has been replaced "
                                            "by a link that cannot be removed (Read-only file system)")
                                 .arg(folder);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Settings file %1 could not be saved, and "
                                                                     "keeps what it held: %2")
                                                          .arg(files.application, told)));
        {
            QSettings settings(JTSettingsFormat::format(), QSettings::UserScope, QStringLiteral("Tarvik"),
                               QStringLiteral("JT Equation 5"));
            bool saved = true;
            const QList<Failure> failures = setAndSave(settings, saved);
            QVERIFY(!saved);
            QCOMPARE(failures.size(), 1);
            QCOMPARE(failures.first().reason, told);
        }
        // Qt's own save as the object ends reaches the program's look too.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Settings file %1 could not be saved, and "
                                                                     "keeps what it held: its private folder is not "
                                                                     "as the program made it: %2 has been replaced by "
                                                                     "a link")
                                                          .arg(files.application, folder)));
        {
            QSettings again(JTSettingsFormat::format(), QSettings::UserScope, QStringLiteral("Tarvik"),
                            QStringLiteral("JT Equation 5"));
            again.setValue(QStringLiteral("G/Again"), 3);
        }
        QCOMPARE(QDir(files.elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{ QStringLiteral("other.ini") });
        QCOMPARE(contentsOf(files.application), QByteArray("[G]\nA=1\n"));

        QVERIFY2(disk.remountWritable(), qPrintable(disk.reason()));
        QSettings settings(JTSettingsFormat::format(), QSettings::UserScope, QStringLiteral("Tarvik"),
                           QStringLiteral("JT Equation 5"));
        QVERIFY(JTSettingsFormat::save(settings));
        QCOMPARE(contentsOf(files.application), QByteArray("[G]\nA=1\nAgain=3\nSet=2\n"));
        QCOMPARE(QDir(files.elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{ QStringLiteral("other.ini") });
    }
    // A save waits for the lock that another copy of the program holds on
    // the real file, where every copy looks for it, and goes on once it is
    // let go. Held for longer than a save takes, the lock makes the save
    // write nothing after a few seconds, and tell; the saves after it look at
    // the lock without waiting (a start or an exit saves several times in a
    // row) and write nothing either, until the lock is let go.
    void savesWaitForTheLockOfTheRealFile()
    {
        const JTTest::HangGuard guard("a save waiting for a lock");
        QTemporaryDir user;
        QTemporaryDir system;
        const QString adjust = adjustReadThroughPrivateFolder(user.path(), system.path());
        QVERIFY(!adjust.isEmpty());

        const QString lock = adjust + QStringLiteral(".lock");
        QLockFile otherCopy(lock);
        QVERIFY(otherCopy.tryLock(0));
        OpenWatch lockWatch(lock);
        std::atomic<bool> done(false);
        bool saved = false;
        std::thread saver([&done, &saved] {
            QSettings adjusted(JTSettingsFormat::format(), QSettings::UserScope, QStringLiteral("Tarvik"),
                               QStringLiteral("jteAdjust"));
            adjusted.setValue(QStringLiteral("G/Set"), 2);
            saved = JTSettingsFormat::save(adjusted);
            done = true;
        });
        // The saver reads the lock to see whether its holder still runs.
        const bool waited = lockWatch.openedBefore(done);
        const QByteArray whileLocked = contentsOf(adjust);
        otherCopy.unlock();
        saver.join();
        QVERIFY2(waited, "the save did not wait for the lock");
        QCOMPARE(whileLocked, QByteArray("[G]\nA=1\n"));
        QVERIFY(saved);
        QCOMPARE(contentsOf(adjust), QByteArray("[G]\nA=1\nSet=2\n"));

        QVERIFY(otherCopy.tryLock(0));
        QSettings heldUp(JTSettingsFormat::format(), QSettings::UserScope, QStringLiteral("Tarvik"),
                         QStringLiteral("jteAdjust"));
        const QString refusal = QStringLiteral("its lock file %1 is held by another program").arg(lock);
        const QString waitedOut = QStringLiteral("Settings file %1 was not saved within 5 s, as %2: its next saves do "
                                                 "not wait for the lock until it is let go")
                                      .arg(adjust, refusal);
        const QString failure =
            QStringLiteral("Settings file %1 could not be saved, and keeps what it held: %2").arg(adjust, refusal);
        QTest::ignoreMessage(QtInfoMsg, qPrintable(waitedOut));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(failure));
        const MessageCount waits(waitedOut);
        for (int save = 0; save < 3; ++save) {
            bool heldUpSaved = true;
            const QList<Failure> failures = setAndSave(heldUp, heldUpSaved);
            QVERIFY(!heldUpSaved);
            QCOMPARE(failures.size(), 1);
            QCOMPARE(failures.first().reason, refusal);
        }
        QCOMPARE(waits.count(), 1);
        QCOMPARE(contentsOf(adjust), QByteArray("[G]\nA=1\nSet=2\n"));
        otherCopy.unlock();
        heldUp.setValue(QStringLiteral("G/Set"), 3);
        QVERIFY(JTSettingsFormat::save(heldUp));
        QCOMPARE(contentsOf(adjust), QByteArray("[G]\nA=1\nSet=3\n"));
    }

    // Something that is no regular file at the lock beside the
    // application's file or the "jteAdjust" file, where Qt would wait on it
    // without end, at the start or put there after it: the start says that
    // the file is read but not saved, reads it, and each save is refused and
    // told, leaving the file and what stands at the lock as they were; what
    // the save would have written stays readable, and the first save after
    // the lock is gone writes it.
    void locksThatAreNoRegularFilesRefuseTheSaves_data()
    {
        QTest::addColumn<Planted>("planted");
        QTest::addColumn<QString>("reason"); // after "its lock file <lock> "
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("afterStart");
        const QString application = QStringLiteral("JT Equation 5");
        QTest::newRow("FIFO") << Planted::Fifo << "is not a regular file" << application << false;
        QTest::newRow("folder") << Planted::Folder << "is a folder" << application << false;
        QTest::newRow("link to nothing") << Planted::LinkToNothing << "is a link" << application << false;
        QTest::newRow("link to /dev/zero") << Planted::LinkToZero << "is a link" << application << false;
        QTest::newRow("link to a file") << Planted::LinkToFile << "is a link" << application << false;
        for (const QString& name : { application, QStringLiteral("jteAdjust") }) {
            QTest::addRow("FIFO after the start, %s", qPrintable(name))
                << Planted::Fifo << "is not a regular file" << name << true;
            QTest::addRow("folder after the start, %s", qPrintable(name))
                << Planted::Folder << "is a folder" << name << true;
            QTest::addRow("link to /dev/zero after the start, %s", qPrintable(name))
                << Planted::LinkToZero << "is a link" << name << true;
        }
    }

    void locksThatAreNoRegularFilesRefuseTheSaves()
    {
        QFETCH(Planted, planted);
        QFETCH(QString, name);
        QFETCH(bool, afterStart);
        const JTTest::HangGuard guard("a lock that is no regular file");
        QTemporaryDir user;
        QTemporaryDir system;
        const QString file = user.filePath(QStringLiteral("Tarvik/%1.ini").arg(name));
        const QString lock = file + QStringLiteral(".lock");
        QVERIFY(writeFile(file, "[G]\nA=1\n"));
        QFETCH(QString, reason);
        const QString refusal = QStringLiteral("its lock file %1 %2").arg(lock, reason);

        if (afterStart) {
            startReading(user.path(), system.path());
            QVERIFY(plant(planted, lock));
        } else {
            QVERIFY(plant(planted, lock));
            QTest::ignoreMessage(QtWarningMsg,
                                 qPrintable(QStringLiteral("Settings file %1 is read, but not saved while %2")
                                                .arg(file, refusal)));
            startReading(user.path(), system.path());
        }
        const QString lockKind = kindOf(lock);
        QSettings settings(JTSettingsFormat::format(), QSettings::UserScope, QStringLiteral("Tarvik"), name);
        QCOMPARE(settings.value(QStringLiteral("G/A")).toInt(), 1);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Settings file %1 could not be saved, and keeps "
                                                                     "what it held: %2")
                                                          .arg(file, refusal)));
        bool saved = true;
        const QList<Failure> failures = setAndSave(settings, saved);
        QVERIFY(!saved);
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures.first().path, file);
        QCOMPARE(failures.first().reason, refusal);
        QVERIFY(failures.first().fileKept);
        QCOMPARE(contentsOf(file), QByteArray("[G]\nA=1\n"));
        QCOMPARE(kindOf(lock), lockKind);
        QCOMPARE(settings.value(QStringLiteral("G/Set")).toInt(), 2);

        QVERIFY(planted == Planted::Folder ? QDir(lock).removeRecursively() : QFile::remove(lock));
        QVERIFY(JTSettingsFormat::save(settings));
        QCOMPARE(contentsOf(file), QByteArray("[G]\nA=1\nSet=2\n"));
    }

    // The lock of a save that did not end, whose holder has gone: the
    // start takes it over, and the file is saved at once. An empty lock made a moment ago may still be being written: a
    // save waits for it a moment, then takes it over.
    void leftLocksAreTakenOver_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("age");
        const QByteArray host = QSysInfo::machineHostName().toUtf8();
        QTest::newRow("empty, a minute old") << QByteArray() << 60;
        QTest::newRow("empty, just made") << QByteArray() << 0;
        QTest::newRow("of an ended process") << "2147483646\njtequation5\n" + host + "\n" << 0;
        QTest::newRow("naming no process") << QByteArray("lock\n") << 0;
    }

    void leftLocksAreTakenOver()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, age);
        const JTTest::HangGuard guard("a lock left by a save that did not end");
        QTemporaryDir user;
        QTemporaryDir system;
        const QString application = user.filePath(QStringLiteral("Tarvik/JT Equation 5.ini"));
        const QString lock = application + QStringLiteral(".lock");
        QVERIFY(writeFile(application, "[G]\nA=1\n"));
        QVERIFY(text.isEmpty() ? leaveEmptyLock(lock, age) : writeFile(lock, text));

        QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("Lock file %1 was left by a save that did not end, "
                                                                  "and is removed")
                                                       .arg(lock)));
        startReading(user.path(), system.path());
        QSettings settings(JTSettingsFormat::format(), QSettings::UserScope, QStringLiteral("Tarvik"),
                           QStringLiteral("JT Equation 5"));
        bool saved = false;
        QVERIFY(setAndSave(settings, saved).isEmpty() && saved);
        QCOMPARE(contentsOf(application), QByteArray("[G]\nA=1\nSet=2\n"));
        QVERIFY(!QFileInfo::exists(lock));
    }

    // A lock left in a settings folder that cannot be written cannot be
    // taken over: the start reads the file and tells why it is not saved,
    // and a save is refused and told, with the folder's reason, instead of
    // waiting for the lock without end.
    void aLeftLockThatCannotBeRemovedRefusesTheSaves()
    {
        JTTest::SmallDisk disk;
        if (!disk.mounted())
            QSKIP(qPrintable(QStringLiteral("No folder that cannot be written: ") + disk.reason()));
        const JTTest::HangGuard guard("a lock left in a folder that cannot be written");
        const QString application = disk.filePath(QStringLiteral("Tarvik/JT Equation 5.ini"));
        const QString lock = application + QStringLiteral(".lock");
        QVERIFY(writeFile(application, "[G]\nA=1\n") && leaveEmptyLock(lock, 60));
        QVERIFY2(disk.remountReadOnly(), qPrintable(disk.reason()));
        QTemporaryDir system;
        const QString refusal = QStringLiteral("its lock file %1 was left by a save that did not end and cannot be "
                                               "removed (Read-only file system)")
                                    .arg(lock);

        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Settings file %1 is read, but not saved while %2")
                                                          .arg(application, refusal)));
        startReading(disk.path(), system.path());
        QSettings settings(JTSettingsFormat::format(), QSettings::UserScope, QStringLiteral("Tarvik"),
                           QStringLiteral("JT Equation 5"));
        QCOMPARE(settings.value(QStringLiteral("G/A")).toInt(), 1);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Settings file .* could not be saved")));
        bool saved = true;
        const QList<Failure> failures = setAndSave(settings, saved);
        QVERIFY(!saved);
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures.first().reason, QStringLiteral("Read-only file system"));
        QVERIFY(QFileInfo::exists(lock));
    }
};

JT_TEST_MAIN(TestSettingsPlaces)
#include "tst_settingsplaces.moc"
