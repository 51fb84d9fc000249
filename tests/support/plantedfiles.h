#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <sys/stat.h>

// Files that another program plants under the names the editor uses: links
// and FIFOs. A FIFO opened the blocking way waits for its other end for
// ever, so the code that meets one runs under a HangGuard.
namespace JTTest {

inline bool makeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

inline bool isFifo(const QString& path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// Ends the test program with a message when it is still alive after
// `limit` without having left the guarded scope: a test that would wait on a
// FIFO fails at once instead of running into its time-out.
class HangGuard
{
public:
    explicit HangGuard(const char* what, std::chrono::seconds limit = std::chrono::seconds(60))
        : watcher([this, what, limit] {
            std::unique_lock<std::mutex> lock(mutex);
            if (!released.wait_for(lock, limit, [this] { return done; })) {
                std::fprintf(stderr, "Still waiting after the time allowed: %s\n", what);
                std::abort();
            }
        })
    {
    }
    ~HangGuard()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        released.notify_one();
        watcher.join();
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    std::mutex mutex;
    std::condition_variable released;
    bool done = false;
    std::thread watcher;
};

} // namespace JTTest
