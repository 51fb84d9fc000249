#include "foundation/jtwholefile.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace JTWholeFile {

namespace {

// The reason of a failure that Qt did not see as an error of its own.
QString reasonOf(const QFileDevice& file, int systemError)
{
    // Qt sees a short write as an error without a reason of its own.
    if (systemError != 0)
        return QString::fromLocal8Bit(std::strerror(systemError));
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return QCoreApplication::translate("JTWholeFile", "the file could not be written completely");
}

// Whether the data reached the file system: a file system that cannot
// sync answers so, which is no failure of the data.
bool synced(int descriptor)
{
    if (descriptor < 0 || ::fsync(descriptor) == 0)
        return true;
    return errno == EINVAL || errno == EROFS;
}

} // namespace

bool writeAll(QFileDevice& file, const QByteArray& data, QString* problem)
{
    // The byte count of a short write is the only sign of a full disk, and
    // the flush must empty Qt's buffer here: QSaveFile::commit() flushes
    // what is left without checking it.
    errno = 0;
    bool whole = file.write(data) == data.size() && file.flush() && file.error() == QFileDevice::NoError;
    int systemError = whole ? 0 : errno;
    if (whole && !synced(file.handle())) {
        whole = false;
        systemError = errno;
    }
    if (!whole && problem)
        *problem = reasonOf(file, systemError);
    return whole;
}

bool replace(const QString& path, const QByteArray& data, QString* problem)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (problem)
            *problem = file.errorString();
        return false;
    }
    if (!writeAll(file, data, problem)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (problem)
            *problem = file.errorString();
        return false;
    }
    return true;
}

} // namespace JTWholeFile
