#include "foundation/jtsettingslock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace JTSettingsLock {

namespace {

// Qt writes the lock's holder as lines: its process id, its name and its
// machine; the lines that follow are not needed.
constexpr int LockTextLimit = 1024;
// A lock that names no holder is being written for this long after it is
// made; older, its maker was killed before it wrote.
constexpr int WritingSeconds = 1;
// Qt takes a lock of another machine for left behind once it is this old.
constexpr int OtherMachineStaleSeconds = 30;
// How often a save looks again at a lock that is held.
constexpr int RetryMilliseconds = 20;

QString tr(const char* text)
{
    return QCoreApplication::translate("JTSettingsLock", text);
}

QString heldBy(const QString& path)
{
    return tr("its lock file %1 is held by another program").arg(path);
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why what stands at `path`, by its status not followed through a link, is
// no lock; empty for a regular file.
QString kindRefusal(const QString& path, const struct stat& status)
{
    if (S_ISREG(status.st_mode))
        return QString();
    if (S_ISLNK(status.st_mode))
        return tr("its lock file %1 is a link").arg(path);
    if (S_ISDIR(status.st_mode))
        return tr("its lock file %1 is a folder").arg(path);
    return tr("its lock file %1 is not a regular file").arg(path);
}

bool processRuns(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// Whether the holder that the lock's text names has gone. `flocked` tells
// that no process holds the system lock that Qt takes on the file as it
// makes it; where the system cannot tell, it is false, and the process
// that the text names is looked for.
bool holderHasGone(const QByteArray& text, const struct stat& status, bool flocked)
{
    const long age = long(std::time(nullptr) - status.st_mtime);
    const QList<QByteArray> lines = text.split('\n');
    if (text.trimmed().isEmpty())
        return age > WritingSeconds || age < 0;
    const QByteArray machine = lines.value(2).trimmed();
    if (!machine.isEmpty() && machine != QSysInfo::machineHostName().toUtf8())
        return std::abs(age) > OtherMachineStaleSeconds;
    if (flocked)
        return true;
    bool isNumber = false;
    const qint64 pid = lines.value(0).trimmed().toLongLong(&isNumber);
    return !isNumber || !processRuns(pid);
}

// Whether `path` still names the file open at `file`.
bool stillNames(const QByteArray& path, int file)
{
    struct stat named;
    struct stat opened;
    return ::lstat(path.constData(), &named) == 0 && ::fstat(file, &opened) == 0 && named.st_dev == opened.st_dev
        && named.st_ino == opened.st_ino;
}

// The state of the regular lock file open at `file`, removing it where its
// holder has gone.
State takeOverOpenLock(const QString& path, const QByteArray& name, int file, QString* reason)
{
    struct stat status;
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        *reason = tr("its lock file %1 is not a regular file").arg(path);
        return State::Refused;
    }
    bool flocked = ::flock(file, LOCK_EX | LOCK_NB) == 0;
    if (!flocked && errno == EWOULDBLOCK) {
        *reason = heldBy(path);
        return State::Held;
    }
    QByteArray text(LockTextLimit, '\0');
    const ssize_t read = ::read(file, text.data(), size_t(text.size()));
    text.truncate(read > 0 ? int(read) : 0);
    if (!holderHasGone(text, status, flocked)) {
        *reason = heldBy(path);
        return State::Held;
    }
    // Another program took it over meanwhile: looked at again.
    if (!stillNames(name, file)) {
        *reason = heldBy(path);
        return State::Held;
    }
    if (::unlink(name.constData()) != 0) {
        *reason = tr("its lock file %1 was left by a save that did not end and cannot be removed (%2)")
                      .arg(path, systemError(errno));
        return State::Refused;
    }
    qInfo("Lock file %s was left by a save that did not end, and is removed", qPrintable(path));
    return State::Free;
}

} // namespace

State takeOverLeftLock(const QString& path, QString* reason)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    // Nothing there, or nothing that can be reached: the save meets that.
    if (::lstat(name.constData(), &status) != 0)
        return State::Free;
    *reason = kindRefusal(path, status);
    if (!reason->isEmpty())
        return State::Refused;
    // Never waits on the name, should it have become a FIFO meanwhile.
    const int file = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        if (errno == ENOENT)
            return State::Free;
        *reason = errno == ELOOP ? tr("its lock file %1 is a link").arg(path)
                                 : tr("its lock file %1 cannot be read (%2)").arg(path, systemError(errno));
        return State::Refused;
    }
    const State state = takeOverOpenLock(path, name, file, reason);
    ::close(file);
    return state;
}

std::unique_ptr<QLockFile> take(const QString& path, int limitMs, QString* reason, State* state)
{
    State ignored;
    State& found = state ? *state : ignored;
    const QDeadlineTimer limit(limitMs);
    for (;;) {
        found = takeOverLeftLock(path, reason);
        if (found == State::Refused)
            return nullptr;
        if (found == State::Free) {
            auto lock = std::make_unique<QLockFile>(path);
            // Whether a lock was left behind is judged here, never by age.
            lock->setStaleLockTime(0);
            if (lock->tryLock(0) || lock->error() != QLockFile::LockFailedError) {
                reason->clear();
                return lock;
            }
            // Another program made it first.
            *reason = heldBy(path);
            found = State::Held;
        }
        if (limit.hasExpired())
            return nullptr;
        QThread::msleep(RetryMilliseconds);
    }
}

} // namespace JTSettingsLock
