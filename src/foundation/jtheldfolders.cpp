#include "foundation/jtheldfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>

#include <cerrno>
#include <climits>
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

// A folder this process holds: its name, and the descriptor open on it
// that holds its lock.
struct Folder
{
    QByteArray path;
    int descriptor;
};

// The folders this process holds, removed when it ends normally; where
// something else has come to stand at a folder's name, that is left.
class Held
{
public:
    ~Held()
    {
        for (const Folder& folder : qAsConst(folders)) {
            removeContents(folder.descriptor, 0);
            if (stillNames(folder.path, folder.descriptor))
                ::rmdir(folder.path.constData());
            ::close(folder.descriptor);
        }
    }

    void add(const QByteArray& path, int descriptor) { folders.append({ path, descriptor }); }

    Folder* find(const QByteArray& path)
    {
        for (Folder& folder : folders) {
            if (folder.path == path)
                return &folder;
        }
        return nullptr;
    }

private:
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

QString tr(const char* text)
{
    return QCoreApplication::translate("JTHeldFolders", text);
}

// A start that clears leftovers may take a folder between its making and
// its lock: it is made again then.
constexpr int MakingAttempts = 3;

enum class Taking {
    Held,
    Cleared,
    Failed,
};

// Opens and locks the folder just made at `path`, into `descriptor`; where
// that fails, `error` tells why. A folder taken by a start that clears
// leftovers meanwhile is Cleared: that start removes it.
Taking takeMade(const QByteArray& path, int& descriptor, int& error)
{
    const int folder = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        error = errno;
        return error == ENOENT ? Taking::Cleared : Taking::Failed;
    }
    if (::flock(folder, LOCK_EX | LOCK_NB) != 0) {
        error = errno;
        ::close(folder);
        return error == EWOULDBLOCK ? Taking::Cleared : Taking::Failed;
    }
    if (!stillNames(path, folder)) {
        ::close(folder);
        return Taking::Cleared;
    }
    descriptor = folder;
    return Taking::Held;
}

// The error of writing a byte to a new file in the folder open at
// `folder`, 0 where that works: a full disk takes a folder, but no byte of
// a file in it, and then every lock and file that the program makes there
// fails.
int writingError(int folder)
{
    static const char probe[] = ".jtequation5-probe";
    const int file = ::openat(folder, probe, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0)
        return errno;
    int error = 0;
    const ssize_t written = ::write(file, "\n", 1);
    if (written != 1)
        error = written < 0 ? errno : ENOSPC;
    if (::close(file) != 0 && error == 0)
        error = errno;
    ::unlinkat(folder, probe, 0);
    return error;
}

// A held folder in `parent`; empty where none can be made, or where no
// file can be written in it.
QString makeIn(const QString& parent, const QString& prefix, QString& problem)
{
    const QByteArray base = QFile::encodeName(QDir::cleanPath(parent) + QLatin1Char('/') + prefix);
    for (int attempt = 0; attempt < MakingAttempts; ++attempt) {
        QByteArray path = base + QByteArray(RandomLength, 'X');
        if (!::mkdtemp(path.data())) {
            problem = errorText(errno);
            return QString();
        }
        int folder = -1;
        int error = 0;
        switch (takeMade(path, folder, error)) {
        case Taking::Held:
            error = writingError(folder);
            if (error != 0) {
                ::rmdir(path.constData());
                ::close(folder);
                problem = errorText(error);
                return QString();
            }
            held().add(path, folder);
            return QFile::decodeName(path) + QLatin1Char('/');
        case Taking::Cleared:
            continue;
        case Taking::Failed:
            // A folder that cannot be held is not used.
            ::rmdir(path.constData());
            problem = errorText(error);
            return QString();
        }
    }
    return QString();
}

// What stands at a place in place of what the process made there, by its
// status not followed through a link; `folderMade` where that was a folder.
QString replaced(const QString& place, const struct stat& status, bool folderMade)
{
    QString standing;
    if (S_ISLNK(status.st_mode))
        standing = tr("a link");
    else if (S_ISREG(status.st_mode))
        standing = tr("a file");
    else if (S_ISDIR(status.st_mode) && status.st_uid != ::geteuid())
        standing = tr("a folder of another user");
    else if (S_ISDIR(status.st_mode))
        standing = folderMade ? tr("another folder") : tr("a folder");
    else
        standing = tr("something that is no file, folder or link");
    return tr("%1 has been replaced by %2").arg(place, standing);
}

QString removed(const QString& place)
{
    return tr("%1 has been removed").arg(place);
}

QString cannotBeMade(const QString& place, int error)
{
    return tr("%1 cannot be made (%2)").arg(place, errorText(error));
}

QString unreachable(const QString& place, int error)
{
    return tr("%1 cannot be reached (%2)").arg(place, errorText(error));
}

QString cannotBeMadeAgain(const QString& place, int error)
{
    return tr("%1 was removed and cannot be made again (%2)").arg(place, errorText(error));
}

QString linkCannotBeRemoved(const QString& place, int error)
{
    return tr("%1 has been replaced by a link that cannot be removed (%2)").arg(place, errorText(error));
}

// Makes the held folder again at its name, where it was removed, and holds
// the new one in its place.
QString makeAgain(Folder& folder, const QString& place)
{
    for (int attempt = 0; attempt < MakingAttempts; ++attempt) {
        if (::mkdir(folder.path.constData(), 0700) != 0)
            return cannotBeMadeAgain(place, errno);
        int descriptor = -1;
        int error = 0;
        switch (takeMade(folder.path, descriptor, error)) {
        case Taking::Held:
            // The new folder takes the number of the old one's descriptor,
            // so that the path through it (reachedThrough()) leads to it.
            if (::dup3(descriptor, folder.descriptor, O_CLOEXEC) < 0) {
                error = errno;
                ::rmdir(folder.path.constData());
                ::close(descriptor);
                return cannotBeMadeAgain(place, error);
            }
            ::close(descriptor);
            return QString();
        case Taking::Cleared:
            continue;
        case Taking::Failed:
            ::rmdir(folder.path.constData());
            return cannotBeMadeAgain(place, error);
        }
    }
    return cannotBeMadeAgain(place, EWOULDBLOCK);
}

// Whether the held folder still stands at its name; with `mending`, made
// again where it is gone or where a link stands there instead.
QString keepFolder(Folder& folder, const QString& place, Mending mending)
{
    struct stat named;
    struct stat opened;
    if (::lstat(folder.path.constData(), &named) == 0) {
        if (::fstat(folder.descriptor, &opened) == 0 && named.st_dev == opened.st_dev
            && named.st_ino == opened.st_ino && S_ISDIR(named.st_mode) && named.st_uid == ::geteuid())
            return QString();
        if (!S_ISLNK(named.st_mode) || mending == Mending::None)
            return replaced(place, named, true);
        if (::unlink(folder.path.constData()) != 0)
            return linkCannotBeRemoved(place, errno);
    } else if (errno != ENOENT) {
        return unreachable(place, errno);
    } else if (mending == Mending::None) {
        return removed(place);
    }
    return makeAgain(folder, place);
}

// Where `name` in the folder open at `parent` is not of the kind that the
// process made there (`folderMade`, else a link), or is gone: with
// `mending`, a link there is removed, and true is answered where the place
// is to be made (again); else `problem` tells what stands there.
bool toBeMade(int parent, const QByteArray& name, const QString& place, bool folderMade, Mending mending,
              QString& problem)
{
    struct stat status;
    if (::fstatat(parent, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            problem = unreachable(place, errno);
        else if (mending == Mending::None)
            problem = removed(place);
        return problem.isEmpty();
    }
    if (folderMade && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid())
        return false;
    if (!S_ISLNK(status.st_mode) || mending == Mending::None) {
        problem = replaced(place, status, folderMade);
        return false;
    }
    if (::unlinkat(parent, name.constData(), 0) != 0)
        problem = linkCannotBeRemoved(place, errno);
    return problem.isEmpty();
}

// The path that the link `name` in the folder open at `parent` leads to.
QByteArray linkTarget(int parent, const QByteArray& name)
{
    QByteArray target(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(parent, name.constData(), target.data(), size_t(target.size()));
    target.truncate(length > 0 ? int(length) : 0);
    return target;
}

// Whether the folder open at `root` holds the link `name` to `target`, in
// folders of the user's own, as made; with `mending`, made again where it
// is not so. `folder` names the root, ending with "/".
QString keepLink(int root, const QString& folder, const QString& name, const QString& target, Mending mending)
{
    const QStringList parts = name.split(QLatin1Char('/'));
    int parent = root;
    QString problem;
    for (int i = 0; i < parts.size() && problem.isEmpty(); ++i) {
        const QByteArray part = QFile::encodeName(parts.at(i));
        const QString place = folder + parts.mid(0, i + 1).join(QLatin1Char('/'));
        const bool last = i + 1 == parts.size();
        if (last) {
            const QByteArray wanted = QFile::encodeName(target);
            // A link to elsewhere is a link put in place of the one made.
            const bool madeAsItWas = linkTarget(parent, part) == wanted;
            if (!madeAsItWas && toBeMade(parent, part, place, false, mending, problem)
                && ::symlinkat(wanted.constData(), parent, part.constData()) != 0)
                problem = cannotBeMade(place, errno);
            break;
        }
        if (toBeMade(parent, part, place, true, mending, problem) && ::mkdirat(parent, part.constData(), 0700) != 0)
            problem = cannotBeMade(place, errno);
        const int inner = problem.isEmpty()
            ? ::openat(parent, part.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
            : -1;
        if (problem.isEmpty() && inner < 0)
            problem = cannotBeMade(place, errno);
        if (parent != root)
            ::close(parent);
        parent = inner;
    }
    if (parent != root && parent >= 0)
        ::close(parent);
    return problem;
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

QString reachedThrough(const QString& folder)
{
    const Folder* kept = held().find(QFile::encodeName(QDir::cleanPath(folder)));
    if (!kept)
        return folder;
    const QByteArray path = "/proc/self/fd/" + QByteArray::number(kept->descriptor);
    struct stat reached;
    struct stat opened;
    if (::stat(path.constData(), &reached) != 0 || ::fstat(kept->descriptor, &opened) != 0
        || reached.st_dev != opened.st_dev || reached.st_ino != opened.st_ino)
        return folder;
    return QFile::decodeName(path) + QLatin1Char('/');
}

QString keep(const QString& folder, const Links& links, Mending mending)
{
    const QString place = QDir::cleanPath(folder);
    Folder* kept = held().find(QFile::encodeName(place));
    if (!kept)
        return tr("%1 is no folder that the program holds").arg(place);
    QString problem = keepFolder(*kept, place, mending);
    for (auto link = links.cbegin(); link != links.cend() && problem.isEmpty(); ++link)
        problem = keepLink(kept->descriptor, place + QLatin1Char('/'), link.key(), link.value(), mending);
    return problem;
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
