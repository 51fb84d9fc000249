#pragma once

#include <QString>

#include <memory>

class QLockFile;

// The lock file beside a settings file ("<file>.lock") that Qt makes while
// a program saves the file, so that two programs never save it at once.
// Qt waits for such a lock without end: on a FIFO or a link to a device
// there (it reads them to find the lock's holder), on a folder or a lock
// left in a folder it cannot write (it tries to remove them, again and
// again), and on an empty lock that a killed save left (until it is 30 s
// old). These functions look at the lock without ever waiting on what
// stands there, and wait for its holder only for a bounded time.
namespace JTSettingsLock {

enum class State {
    // Nothing stands there, or a lock whose holder has gone was removed.
    Free,
    // A running program holds it, or it was made a moment ago and is still
    // being written.
    Held,
    // It is no lock that can be taken: no regular file (a FIFO, a folder, a
    // link of any kind, a device), a file that cannot be read, or a lock
    // whose holder has gone that cannot be removed.
    Refused,
};

// Looks at the lock at `path` and takes over a lock whose holder has gone,
// a lock that names no holder included, by removing it; logs that it did.
// `reason` receives why the lock is held or refused.
State takeOverLeftLock(const QString& path, QString* reason);

// Takes the lock at `path` for this process, as Qt writes it, waiting at
// most `limitMs` for a program that holds it. Where it is refused or still
// held, answers null with the reason, and `state` (where given) tells
// which. Where no lock file can be made (a folder that cannot be written),
// answers an unlocked one and no reason: the save then meets the reason
// itself.
std::unique_ptr<QLockFile> take(const QString& path, int limitMs, QString* reason, State* state = nullptr);

} // namespace JTSettingsLock
