#include "foundation/jtheldfolders.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace JTHeldFolders {

namespace {

// The random part of a name, as mkdtemp() writes it.
constexpr int RandomLength = 6;
// Folders below a held folder are cleared to this depth only.
constexpr int MaxDepth = 16;

bool isRandomPart(const char* text)
{
    int length = 0;
    for (; text[length] != '\0'; ++length) {
        const char c = text[length];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return length == RandomLength;
}

// Removes what the open folder holds, following no link; folders in it are
// opened without following a link either. Once `stop` (where given) answers
// true, it ends before the next name, so that a folder of very many files
// holds up nothing: what is left, a later clearing removes.
void removeContents(int folder, int depth, const std::function<bool()>& stop = {})
{
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!entries) {
        if (listed >= 0)
            ::close(listed);
        return;
    }
    const dirent* entry = nullptr;
    while ((!stop || !stop()) && (entry = ::readdir(entries))) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        if (::unlinkat(folder, name, 0) == 0 || (errno != EISDIR && errno != EPERM))
            continue;
        const int inner = depth < MaxDepth ? ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                                           : -1;
        if (inner >= 0) {
            removeContents(inner, depth + 1, stop);
            ::close(inner);
        }
        ::unlinkat(folder, name, AT_REMOVEDIR);
    }
    ::closedir(entries);
}

// Whether `path` still names the folder open at `folder`: a start that
// clears leftovers may have removed it before it was locked.
bool stillNames(const QByteArray& path, int folder)
{
    struct stat named;
    struct stat opened;
    return ::lstat(path.constData(), &named) == 0 && ::fstat(folder, &opened) == 0 && named.st_dev == opened.st_dev
        && named.st_ino == opened.st_ino;
}

// The folders this process holds, removed when it ends normally.
class Held
{
public:
    ~Held()
    {
        for (const Folder& folder : qAsConst(folders)) {
            removeContents(folder.descriptor, 0);
            ::rmdir(folder.path.constData());
            ::close(folder.descriptor);
        }
    }

    void add(const QByteArray& path, int descriptor) { folders.append({ path, descriptor }); }

private:
    struct Folder
    {
        QByteArray path;
        int descriptor;
    };
    QList<Folder> folders;
};

Held& held()
{
    static Held folders;
    return folders;
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A held folder in `parent`; empty where none can be made.
QString makeIn(const QString& parent, const QString& prefix, QString& problem)
{
    const QByteArray base = QFile::encodeName(QDir::cleanPath(parent) + QLatin1Char('/') + prefix);
    // A start that clears leftovers may take a folder between its making
    // and its lock: another one is made then.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QByteArray path = base + QByteArray(RandomLength, 'X');
        if (!::mkdtemp(path.data())) {
            problem = errorText(errno);
            return QString();
        }
        const int folder = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0 && errno == ENOENT)
            continue;
        if (folder >= 0 && ::flock(folder, LOCK_EX | LOCK_NB) == 0) {
            if (stillNames(path, folder)) {
                held().add(path, folder);
                return QFile::decodeName(path) + QLatin1Char('/');
            }
            ::close(folder);
            continue;
        }
        const int error = errno;
        if (folder >= 0)
            ::close(folder);
        if (error == EWOULDBLOCK)
            continue;
        // A folder that cannot be held is not used.
        ::rmdir(path.constData());
        problem = errorText(error);
        return QString();
    }
    return QString();
}

} // namespace

QString make(const QStringList& parents, const QString& prefix, QString* problem)
{
    QString reason;
    for (const QString& parent : parents) {
        if (parent.isEmpty())
            continue;
        const QString folder = makeIn(parent, prefix, reason);
        if (!folder.isEmpty())
            return folder;
    }
    if (problem)
        *problem = reason;
    return QString();
}

int clearLeftovers(const QStringList& parents, const QString& prefix, const std::function<bool()>& stop)
{
    const QByteArray start = QFile::encodeName(prefix);
    int cleared = 0;
    for (const QString& parent : parents) {
        // Never waits on what stands at the name of a parent.
        const int listed = ::open(QFile::encodeName(parent).constData(),
                                  O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
        DIR* entries = listed < 0 ? nullptr : ::fdopendir(listed);
        if (!entries) {
            if (listed >= 0)
                ::close(listed);
            continue;
        }
        const int folder = ::dirfd(entries);
        const dirent* entry = nullptr;
        while ((!stop || !stop()) && (entry = ::readdir(entries))) {
            const char* name = entry->d_name;
            if (std::strncmp(name, start.constData(), size_t(start.size())) != 0 || !isRandomPart(name + start.size()))
                continue;
            const int leftover = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (leftover < 0)
                continue;
            struct stat status;
            if (::fstat(leftover, &status) == 0 && status.st_uid == ::geteuid()
                && ::flock(leftover, LOCK_EX | LOCK_NB) == 0) {
                removeContents(leftover, 0, stop);
                if (::unlinkat(folder, name, AT_REMOVEDIR) == 0)
                    ++cleared;
            }
            ::close(leftover);
        }
        ::closedir(entries);
    }
    return cleared;
}

} // namespace JTHeldFolders
