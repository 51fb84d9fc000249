#include "foundation/jtsettingsplaces.h"

#include "foundation/jtfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include <cerrno>

#include <sys/stat.h>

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

// A private folder for the life of the process, ending with "/"; empty when
// none can be made.
QString newPrivateFolder()
{
    static std::vector<std::unique_ptr<QTemporaryDir>> folders;
    auto folder = std::make_unique<QTemporaryDir>(tempDirectory() + QStringLiteral("jtequation5-settings-XXXXXX"));
    if (!folder->isValid())
        return QString();
    folders.push_back(std::move(folder));
    // Clean, as Qt names the files in it.
    return QDir::cleanPath(folders.back()->path()) + QLatin1Char('/');
}

// Qt reads the files of `scope` from a private folder that links each name
// of `links` to its real file; the other names stay missing there, and
// stand for the same names in `realFolder`. False when no such folder
// could be made.
bool readThroughPrivateFolder(QSettings::Format format, QSettings::Scope scope, const QString& realFolder,
                              const QHash<QString, QString>& links, const QStringList& names)
{
    const QString folder = newPrivateFolder();
    if (folder.isEmpty())
        return false;
    realNames().insert(folder, realFolder);
    for (const QString& name : names) {
        const QString linked = links.value(name);
        realNames().insert(folder + name, linked.isEmpty() ? realFolder + name : linked);
        if (linked.isEmpty())
            continue;
        if (!QDir().mkpath(QFileInfo(folder + name).absolutePath()) || !QFile::link(linked, folder + name))
            return false;
    }
    QSettings::setPath(format, scope, folder.chopped(1));
    return true;
}

void logRefused(const QString& path, const QString& reason)
{
    qWarning("Settings file %s is neither read nor written, as %s: the program starts with the defaults for it",
             qPrintable(path), qPrintable(reason));
}

void logNotKeptAway(const QString& path)
{
    qWarning("Settings file %s: no private folder for the settings could be made, and it may keep the program "
             "waiting",
             qPrintable(path));
}

} // namespace

QString refusal(const QString& path)
{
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
    // it is still missing.
    const QString user = userFolder(format);
    QHash<QString, QString> userLinks;
    bool userRefused = false;
    for (const QString& name : names) {
        const QString reason = refusal(user + name);
        if (reason.isEmpty()) {
            userLinks.insert(name, user + name);
        } else {
            logRefused(user + name, reason);
            refused.append(user + name);
            userRefused = true;
        }
    }
    if (userRefused) {
        // Qt makes the folder of a missing file where it names the file,
        // which is then the private folder.
        for (const QString& path : qAsConst(userLinks))
            QDir().mkpath(QFileInfo(path).absolutePath());
        if (!readThroughPrivateFolder(format, QSettings::UserScope, user, userLinks, names))
            logNotKeptAway(refused.constFirst());
    }

    // The system-wide files, which are only read: the first regular file of
    // each name.
    QHash<QString, QString> systemLinks;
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
    const QStringList folders = systemFolders();
    if (systemRefused
        && !readThroughPrivateFolder(format, QSettings::SystemScope, folders.value(0), systemLinks, names))
        logNotKeptAway(refused.constLast());
    return refused;
}

QString realName(const QString& name)
{
    return realNames().value(name, name);
}

} // namespace JTSettingsPlaces
