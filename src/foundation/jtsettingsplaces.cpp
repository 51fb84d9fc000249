#include "foundation/jtsettingsplaces.h"

#include "foundation/jtfolders.h"
#include "foundation/jtheldfolders.h"
#include "foundation/jtsettingslock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSet>
#include <QStandardPaths>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace JTSettingsPlaces {

namespace {

// The real name of each name in the private folders, and of each private
// folder.
QHash<QString, QString>& realNames()
{
    static QHash<QString, QString> names;
    return names;
}

// The names of the organisation's files below a settings folder, in the
// order Qt reads them.
QStringList relativeNames(const QString& organisation, const QStringList& applications)
{
    QStringList names;
    for (const QString& application : applications)
        names.append(organisation + QLatin1Char('/') + application + QStringLiteral(".ini"));
    names.append(organisation + QStringLiteral(".ini"));
    return names;
}

// Qt's folder of the user's settings files, ending with "/", found without
// reading any file of the organisation: Qt names the file of an
// organisation that has none.
QString userFolder(QSettings::Format format)
{
    const QString probe = QStringLiteral(".jtequation5-folder-probe");
    const QString name = QSettings(format, QSettings::UserScope, probe).fileName();
    return realName(QDir::cleanPath(QFileInfo(name).absolutePath()) + QLatin1Char('/'));
}

// The system-wide folders, ending with "/": each configuration folder of
// XDG_CONFIG_DIRS (by default /etc/xdg).
QStringList systemFolders()
{
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    // The first is the user's own.
    if (!folders.isEmpty())
        folders.removeFirst();
    for (QString& folder : folders)
        folder += QLatin1Char('/');
    return folders;
}

// Why the settings files that Qt knows by a name in a folder that can never
// exist are neither read nor written, by their real names.
QHash<QString, QString>& unreachedFiles()
{
    static QHash<QString, QString> files;
    return files;
}

// Every private folder for the settings is named so, with six random
// letters and digits after it. Earlier versions named theirs
// "jtequation5-settings-" and held no lock on them: a start never takes
// such a folder for a leftover, as a running copy may still read through it.
const char* const privatePrefix = "jtequation5-links-";

// Whether `path` is a folder of the user's own.
bool isUsersFolder(const QString& path)
{
    struct stat status;
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode)
        && status.st_uid == ::geteuid();
}

// The folders in which a private folder for the settings is made, in the
// order tried: the temporary folder, the user's runtime folder, the user's
// cache folder and the user's settings folder, so that one is made where
// the temporary folder is missing, read-only, full or no folder.
QStringList privateFolderParents(QSettings::Format format)
{
    QStringList parents{ tempDirectory() };
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isUsersFolder(runtime))
        parents.append(runtime);
    parents.append(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
    parents.append(userFolder(format));
    return parents;
}

// A save waits this long at most for another program's lock on a settings
// file: a copy of the program saves in milliseconds, so a lock held longer
// belongs to a program that hangs.
constexpr int LockWaitMilliseconds = 5000;

const QString lockSuffix = QStringLiteral(".lock");

// Why the lock of each real name could not be taken at its last save.
QHash<QString, QString>& lockProblems()
{
    static QHash<QString, QString> problems;
    return problems;
}

// The real names whose lock another program held through a whole wait, and
// has not let go of at a save since: their saves look at the lock once,
// without waiting, so that a start or an exit, which save several times in
// a row, waits for such a lock once.
QSet<QString>& heldThroughAWait()
{
    static QSet<QString> names;
    return names;
}

// Whether Qt, saving the user's file at `path` under its real name, could
// wait on the lock beside it: one that is refused (logged, and no write
// reaches the file until a save takes the lock) or held now. A lock whose
// holder has gone is taken over.
bool lockInTheWay(const QString& path)
{
    QString reason;
    switch (JTSettingsLock::takeOverLeftLock(path + lockSuffix, &reason)) {
    case JTSettingsLock::State::Free:
        return false;
    case JTSettingsLock::State::Held:
        return true;
    case JTSettingsLock::State::Refused:
        qWarning("Settings file %s is read, but not saved while %s", qPrintable(path), qPrintable(reason));
        lockProblems().insert(path, reason);
        return true;
    }
    return true;
}

void logRefused(const QString& path, const QString& reason)
{
    qWarning("Settings file %s is neither read nor written, as %s: the program starts with the defaults for it",
             qPrintable(path), qPrintable(reason));
}

// A private folder that Qt reads settings files through: its name, and the
// links it holds.
struct PrivateFolder
{
    QString name;
    JTHeldFolders::Links links;
};

// The private folders, by the path that Qt knows each by.
QMap<QString, PrivateFolder>& privateFolders()
{
    static QMap<QString, PrivateFolder> folders;
    return folders;
}

// A private folder of links for the settings files, held for the life of
// the process (the next start clears it where the process is killed): each
// name of `links` leads to its real file, the other names stay missing
// there. Answers the path for Qt, which leads to the folder through the
// descriptor the process holds it by: Qt's own saves (a lock file, the
// folder of a missing file) never reach what another user puts at the
// folder's name. Empty, with the reason in `problem`, where none could be
// made.
QString linkedFolder(QSettings::Format format, const JTHeldFolders::Links& links, QString& problem)
{
    const QString folder =
        JTHeldFolders::make(privateFolderParents(format), QLatin1String(privatePrefix), &problem);
    if (folder.isEmpty())
        return QString();
    problem = JTHeldFolders::keep(folder, links, JTHeldFolders::Mending::MakeAgain);
    if (!problem.isEmpty())
        return QString();
    const QString reached = JTHeldFolders::reachedThrough(folder);
    privateFolders().insert(reached, { folder, links });
    return reached;
}

// The private folders that Qt now reads the settings files of a format
// and scope from.
QMap<QPair<int, int>, QString>& foldersReadFrom()
{
    static QMap<QPair<int, int>, QString> folders;
    return folders;
}

// Why a save through `name` would not reach its real file, as the private
// folder that holds `name` is found (and, with `mending`, made again).
QString problemThrough(const QString& name, JTHeldFolders::Mending mending)
{
    const QMap<QString, PrivateFolder>& folders = privateFolders();
    for (auto folder = folders.cbegin(); folder != folders.cend(); ++folder) {
        if (!name.startsWith(folder.key()))
            continue;
        const QString problem = JTHeldFolders::keep(folder->name, folder->links, mending);
        if (problem.isEmpty())
            return problem;
        return QCoreApplication::translate("JTSettingsPlaces", "its private folder is not as the program made it: "
                                                               "%1")
            .arg(problem);
    }
    return QString();
}

// Qt reads the files of `scope` from a private folder that links each name
// of `links` to its real file; the other names stay missing there, and
// stand for the same names in `realFolder`. Where no such folder can be
// made, Qt reads the files in `realFolder` where `nothingInTheWay`;
// otherwise it is pointed at a folder below a device, which can never
// exist, and reads and writes no file of the scope: a start never waits on
// what stands at a refused name.
void readThroughPrivateFolder(QSettings::Format format, QSettings::Scope scope, const QString& realFolder,
                              const JTHeldFolders::Links& links, const QStringList& names,
                              bool nothingInTheWay = false)
{
    QString problem;
    QString folder = linkedFolder(format, links, problem);
    const bool reached = !folder.isEmpty();
    if (!reached && nothingInTheWay) {
        qWarning("Settings files in %s are read and saved under their own names, as no private folder for the "
                 "settings could be made (%s): a lock beside them that is no regular file would hold up their saves",
                 qPrintable(realFolder), qPrintable(problem));
        return;
    }
    if (!reached) {
        folder = QStringLiteral("/dev/null/") + QLatin1String(privatePrefix)
            + (scope == QSettings::UserScope ? QStringLiteral("user/") : QStringLiteral("system/"));
        qWarning("Settings files in %s are neither read nor written, as no private folder for the settings could "
                 "be made (%s): the program starts with the defaults for them",
                 qPrintable(realFolder), qPrintable(problem));
    }
    realNames().insert(folder, realFolder);
    if (reached)
        foldersReadFrom().insert({ format, scope }, folder);
    else
        foldersReadFrom().remove({ format, scope });
    for (const QString& name : names) {
        const QString linked = links.value(name);
        const QString real = linked.isEmpty() ? realFolder + name : linked;
        realNames().insert(folder + name, real);
        if (!reached)
            unreachedFiles().insert(real, QCoreApplication::translate("JTSettingsPlaces", "no private folder for "
                                                                                          "the settings could be "
                                                                                          "made (%1)")
                                              .arg(problem));
    }
    QSettings::setPath(format, scope, folder.chopped(1));
}

} // namespace

QString refusal(const QString& path)
{
    const QString unreached = unreachedFiles().value(path);
    if (!unreached.isEmpty())
        return unreached;
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        // A loop of links, which a save would replace by a file.
        if (errno == ELOOP)
            return QCoreApplication::translate("JTSettingsPlaces", "it is a loop of links");
        return QString();
    }
    if (S_ISREG(status.st_mode))
        return QString();
    if (S_ISDIR(status.st_mode))
        return QCoreApplication::translate("JTSettingsPlaces", "it is a folder");
    return QCoreApplication::translate("JTSettingsPlaces", "it is not a regular file");
}

QStringList userFiles(QSettings::Format format, const QString& organisation, const QStringList& applications)
{
    const QString folder = userFolder(format);
    QStringList files;
    for (const QString& name : relativeNames(organisation, applications))
        files.append(folder + name);
    return files;
}

QStringList systemFiles(const QString& organisation, const QStringList& applications)
{
    const QStringList names = relativeNames(organisation, applications);
    QStringList files;
    for (const QString& folder : systemFolders()) {
        for (const QString& name : names)
            files.append(folder + name);
    }
    return files;
}

QStringList keepAwayFromRefusedFiles(QSettings::Format format, const QString& organisation,
                                     const QStringList& applications)
{
    const QStringList names = relativeNames(organisation, applications);
    QStringList refused;

    // The user's files: each linked, so that a save reaches it, also where
    // it is still missing. They are read through a private folder also
    // where nothing stands in the way now, since a lock that another
    // program puts beside them later must not hold up a save either.
    const QString user = userFolder(format);
    JTHeldFolders::Links userLinks;
    bool userKeptAway = false;
    for (const QString& name : names) {
        const QString reason = refusal(user + name);
        if (reason.isEmpty()) {
            userLinks.insert(name, user + name);
            if (lockInTheWay(user + name))
                userKeptAway = true;
        } else {
            logRefused(user + name, reason);
            refused.append(user + name);
            userKeptAway = true;
        }
    }
    readThroughPrivateFolder(format, QSettings::UserScope, user, userLinks, names, !userKeptAway);

    // The system-wide files, which are only read: the first regular file of
    // each name.
    JTHeldFolders::Links systemLinks;
    bool systemRefused = false;
    for (const QString& folder : systemFolders()) {
        for (const QString& name : names) {
            const QString path = folder + name;
            const QString reason = refusal(path);
            if (!reason.isEmpty()) {
                logRefused(path, reason);
                refused.append(path);
                systemRefused = true;
            } else if (!systemLinks.contains(name) && QFileInfo::exists(path)) {
                systemLinks.insert(name, path);
            }
        }
    }
    if (systemRefused)
        readThroughPrivateFolder(format, QSettings::SystemScope, systemFolders().value(0), systemLinks, names);
    return refused;
}

int clearLeftovers(QSettings::Format format, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    return JTHeldFolders::clearLeftovers(privateFolderParents(format), QLatin1String(privatePrefix),
                                         [&deadline] { return deadline.hasExpired(); });
}

LeftoverClearing::LeftoverClearing(QSettings::Format format)
    : clearing([this, parents = privateFolderParents(format)] {
        JTHeldFolders::clearLeftovers(parents, QLatin1String(privatePrefix), [this] { return stopping.load(); });
    })
{
}

LeftoverClearing::~LeftoverClearing()
{
    stopping = true;
    clearing.join();
}

std::unique_ptr<QLockFile> lockRealName(const QString& name)
{
    const QString real = realName(name);
    QString reason;
    if (real == name) {
        JTSettingsLock::takeOverLeftLock(real + lockSuffix, &reason);
        return nullptr;
    }
    // Qt makes the folder of a missing file where it names the file, which
    // is the private folder here.
    QDir().mkpath(QFileInfo(real).absolutePath());
    const bool waits = !heldThroughAWait().contains(real);
    JTSettingsLock::State state = JTSettingsLock::State::Free;
    auto lock = JTSettingsLock::take(real + lockSuffix, waits ? LockWaitMilliseconds : 0, &reason, &state);
    if (reason.isEmpty())
        lockProblems().remove(real);
    else
        lockProblems().insert(real, reason);
    if (state != JTSettingsLock::State::Held) {
        heldThroughAWait().remove(real);
    } else if (waits) {
        heldThroughAWait().insert(real);
        qInfo("Settings file %s was not saved within %d s, as %s: its next saves do not wait for the lock until "
              "it is let go",
              qPrintable(real), LockWaitMilliseconds / 1000, qPrintable(reason));
    }
    return lock;
}

QString lockProblem(const QString& path)
{
    return lockProblems().value(path);
}

QString keepPrivateFolder(const QString& name)
{
    // A temporary folder of the program's own (where no TMPDIR or TEMP
    // names one), removed with the private folder in it, is made again
    // first.
    tempDirectory();
    return problemThrough(name, JTHeldFolders::Mending::MakeAgain);
}

QSettings programSettings()
{
    const QList<QString> folders = foldersReadFrom().values();
    if (!folders.isEmpty())
        tempDirectory();
    for (const QString& folder : folders)
        problemThrough(folder, JTHeldFolders::Mending::MakeAgain);
    return QSettings();
}

QString privateFolderProblem(const QString& name)
{
    return problemThrough(name, JTHeldFolders::Mending::None);
}

QString realName(const QString& name)
{
    return realNames().value(name, name);
}

} // namespace JTSettingsPlaces
