#include "foundation/jtfolders.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUuid>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString withTrailingSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// Whether `path` is a real folder (not a link) of the current user that only
// the user can enter, tightening the mode of the user's own folder.
bool isPrivateFolder(const QByteArray& path)
{
    struct stat info;
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return false;
    return true;
}

} // namespace

QString privateTempFolderIn(const QString& parent)
{
    const QString base = parent.endsWith(QLatin1Char('/')) ? parent.chopped(1) : parent;
    const QString name = base + QStringLiteral("/jtequation5-") + QString::number(::geteuid());
    const QByteArray path = QFile::encodeName(name);
    if ((::mkdir(path.constData(), 0700) == 0 || errno == EEXIST) && isPrivateFolder(path))
        return withTrailingSlash(name);

    // The name is taken by something that is not ours: make a fresh folder.
    QByteArray pattern = path + "-XXXXXX";
    if (::mkdtemp(pattern.data()))
        return withTrailingSlash(QFile::decodeName(pattern));
    // No private folder can be made: name one that does not exist and cannot
    // be guessed, so writes there fail instead of landing in a folder that
    // someone else controls.
    return withTrailingSlash(name + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128));
}

QString tempDirectory()
{
    for (const char* variable : {"TMPDIR", "TEMP"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return withTrailingSlash(value);
    }
    // One folder for the life of the process, so files put there are found
    // again.
    static QString folder;
    if (folder.isEmpty() || !isPrivateFolder(QFile::encodeName(folder.chopped(1))))
        folder = privateTempFolderIn(QDir::tempPath());
    return folder;
}

QString userDirectory()
{
    QString home = qEnvironmentVariable("USERPROFILE");
    if (home.isEmpty())
        home = qEnvironmentVariable("HOME");
    return home + QStringLiteral("/Documents/");
}

QString transientSettings()
{
    return userDirectory() + QStringLiteral("AppData\\Roaming\\Tarvik\\") + QStringLiteral("JT Equation")
        + QStringLiteral(" Transient.ini");
}

void openContainingFolder(QWidget*, const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

int copyFolder(const QString& from, const QString& to)
{
    QDir source(from);
    if (!source.exists())
        return 0;
    // List before creating `to`, so copying a folder into itself ends.
    const QStringList files = source.entryList(QDir::Files, QDir::Unsorted);
    const QStringList folders =
        source.entryList(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted);
    if (!QDir(to).exists())
        QDir().mkdir(to);

    const QChar separator = QDir::separator();
    int count = 0;
    for (const QString& name : files) {
        QFile::copy(from + separator + name, to + separator + name);
        ++count;
    }
    for (const QString& name : folders)
        count += copyFolder(from + separator + name, to + separator + name);
    return count;
}
