/*
 * Routes Qt messages to one log file shared by the whole process. SetFileBasedLogging opens the
 * file with owner-only permissions and hands its descriptor to the shared QFile under the mutex.
 * Only then does it install SimpleLoggingHandler, which writes and flushes a timestamped line
 * under the same mutex.
 */
#include "foundation/jtlogging.h"

#include <QFile>
#include <QMutex>
#include <QTime>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct LogFile
{
    QMutex mutex;
    QFile file;
};

Q_GLOBAL_STATIC(LogFile, logFile)

const char* label(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return " Debug: ";
    case QtWarningMsg:
        return " Warning: ";
    case QtCriticalMsg:
        return " Critical: ";
    case QtFatalMsg:
        return " Fatal: ";
    default:
        return nullptr;
    }
}

} // namespace

bool SetFileBasedLogging(const QString& path)
{
    // O_TRUNC empties an earlier log; O_CLOEXEC keeps the descriptor out of child processes.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // An existing file keeps its mode on opening: make it the user's alone.
    if (::fchmod(fd, 0600) != 0) {
        ::close(fd);
        return false;
    }
    {
        QMutexLocker locker(&logFile->mutex);
        logFile->file.close();
        // With AutoCloseHandle the QFile owns the descriptor from here on; until then each failure
        // path closes it itself.
        if (!logFile->file.open(fd, QIODevice::WriteOnly | QIODevice::Text, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return false;
        }
    }
    qInstallMessageHandler(SimpleLoggingHandler);
    return true;
}

void SimpleLoggingHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Messages that arrive after the global has been destroyed at exit are dropped.
    if (logFile.isDestroyed())
        return;
    {
        QMutexLocker locker(&logFile->mutex);
        if (const char* name = label(type)) {
            const QString line =
                QTime::currentTime().toString(Qt::TextDate) + QLatin1String(name) + message + QLatin1Char('\n');
            logFile->file.write(line.toLatin1());
        }
        // The flush sits outside the label check, so every call flushes, even for a type without a
        // label.
        logFile->file.flush();
    }
    if (type == QtFatalMsg)
        std::abort();
}
