/*
 * Writes, removes and opens files by name through POSIX calls so that a link or a file of another
 * kind under that name is never written through, and opening never waits on a FIFO. replace checks
 * the name with lstat, fills a fresh file made beside it, syncs and closes it, then renames it
 * over the name; on any failure the fresh file is unlinked. replacePicture encodes into memory and
 * then goes through replace. openForReading checks the descriptor it actually opened with fstat
 * before QFile takes it over. Every failure hands its reason to tell.
 */
#include "foundation/jtexchangefile.h"

#include "foundation/jtfolders.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace JTExchangeFile {

namespace {

// Uses the context "JTExchangeFile", so translations of these reasons live under that name.
QString tr(const char* text)
{
    return QCoreApplication::translate("JTExchangeFile", text);
}

// A null `problem` means the caller does not want the reason, and it is dropped.
void tell(QString* problem, const QString& reason)
{
    if (problem)
        *problem = reason;
}

// Reads errno as it stands, so it must be called before any later call can overwrite it.
QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Loops because write may take fewer bytes than asked. A call interrupted by a signal (EINTR) is
// retried. A zero return counts as failure, so the loop cannot spin without progress.
bool writeAll(int descriptor, const QByteArray& data)
{
    qint64 done = 0;
    while (done < data.size()) {
        const ssize_t written = ::write(descriptor, data.constData() + done, size_t(data.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

// Compares the folder that holds `path`, not `path` itself, so "<temp>/sub/x" gives false. An
// empty tempDirectory() gives false for every path.
bool isInTempFolder(const QString& path)
{
    const QString folder = tempDirectory();
    return !folder.isEmpty()
        && QDir::cleanPath(QFileInfo(path).absolutePath()) == QDir::cleanPath(QDir(folder).absolutePath());
}

bool replace(const QString& path, const QByteArray& data, QString* problem)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat existing;
    // lstat does not follow a link, so a link under the name shows as a link and is refused below
    // instead of being checked as its target.
    const bool exists = ::lstat(name.constData(), &existing) == 0;
    // ENOENT just means the file is new; any other lstat failure stops here.
    if (!exists && errno != ENOENT) {
        tell(problem, systemError());
        return false;
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        tell(problem, tr("a link or a file of another kind stands in its place"));
        return false;
    }
    // Made anew, never opened through a name that is there already.
    QByteArray made = name + ".XXXXXX";
    // mkostemp replaces the six X's and creates the file exclusively, so it never opens a name
    // that is already there. O_CLOEXEC keeps the descriptor out of child processes.
    const int descriptor = ::mkostemp(made.data(), O_CLOEXEC);
    if (descriptor < 0) {
        tell(problem, systemError());
        return false;
    }
    // Only the permission bits of the old file are carried over; for a new name the fresh file
    // keeps mkostemp's mode, 0600.
    if (exists)
        ::fchmod(descriptor, existing.st_mode & 0777);
    // fsync runs before the rename, so the name only ever points at data that has reached the
    // disk.
    bool written = writeAll(descriptor, data) && ::fsync(descriptor) == 0;
    if (!written)
        tell(problem, systemError());
    // A close error is reported only when nothing failed before, so the first reason is kept.
    if (::close(descriptor) != 0 && written) {
        tell(problem, systemError());
        written = false;
    }
    // The rename puts the new file in place of whatever holds the name by
    // then, a link included, and never writes through it.
    if (written && ::rename(made.constData(), name.constData()) != 0) {
        tell(problem, systemError());
        written = false;
    }
    // Reached on a failed write, close or rename alike, so no stray ".XXXXXX" file is left beside
    // the name.
    if (!written)
        ::unlink(made.constData());
    return written;
}

bool replacePicture(const QString& path, const QImage& picture, const char* format, QString* problem)
{
    // Encoding into memory first means a failed encoding never touches the existing file.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, format);
    if (!writer.write(picture)) {
        tell(problem, writer.errorString());
        return false;
    }
    return replace(path, encoded.data(), problem);
}

// Returns true when nothing is there, and also when a non-regular entry stands there, which is
// left alone. An ENOENT from unlink means the file vanished after lstat and still counts as
// removed.
bool removeRegular(const QString& path, QString* problem)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat existing;
    bool removed = true;
    if (::lstat(name.constData(), &existing) != 0)
        removed = errno == ENOENT;
    else if (S_ISREG(existing.st_mode))
        removed = ::unlink(name.constData()) == 0 || errno == ENOENT;
    if (!removed)
        tell(problem, systemError());
    return removed;
}

bool openForReading(QFile& file, const QString& path, Links links, Owner owner, QString* problem,
                    QIODevice::OpenMode mode)
{
    // O_NONBLOCK keeps the open from waiting for a writer when a FIFO stands under the name. With
    // O_NOFOLLOW, open fails with ELOOP on a link, which is reported as "it is a link".
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    if (links == Links::Refuse)
        flags |= O_NOFOLLOW;
    const int descriptor = ::open(QFile::encodeName(path).constData(), flags);
    if (descriptor < 0) {
        tell(problem, errno == ELOOP ? tr("it is a link") : systemError());
        return false;
    }
    struct stat status;
    QString refusal;
    // fstat examines the object already opened, so a swap of the name after open cannot slip past
    // these checks.
    if (::fstat(descriptor, &status) != 0)
        refusal = systemError();
    else if (!S_ISREG(status.st_mode))
        refusal = tr("it is not a regular file");
    else if (owner == Owner::User && status.st_uid != ::getuid())
        refusal = tr("it belongs to another user");
    // On success QFile owns the descriptor through AutoCloseHandle. On every other path it is
    // closed here.
    if (refusal.isEmpty() && file.open(descriptor, mode | QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    // An empty refusal means the checks passed and QFile::open itself failed.
    tell(problem, refusal.isEmpty() ? file.errorString() : refusal);
    ::close(descriptor);
    return false;
}

} // namespace JTExchangeFile
