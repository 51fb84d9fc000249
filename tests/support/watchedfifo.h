#pragma once

#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A FIFO in a temporary folder that nothing ever writes, watched: a thread
// holds it open for writing whenever something opens it for reading, which
// would otherwise wait there for ever, so that the reader sees an empty file
// at once and the watch knows that it was opened.
namespace JTTest {

class WatchedFifo
{
    QTemporaryDir folder;

public:
    WatchedFifo()
        : path(folder.filePath(QStringLiteral("never written")))
    {
        made = ::mkfifo(path.toLocal8Bit().constData(), 0600) == 0;
        if (made)
            watcher = std::thread([this] { watch(); });
    }

    ~WatchedFifo() { finish(); }

    WatchedFifo(const WatchedFifo&) = delete;
    WatchedFifo& operator=(const WatchedFifo&) = delete;

    const QString path;
    bool made = false;

    // Ends the watch: whether anything opened the FIFO until then.
    bool wasOpened()
    {
        finish();
        return opened;
    }

private:
    void watch()
    {
        while (!finishing) {
            // Waits for a reader, whose open then returns.
            const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY);
            if (fd < 0)
                return;
            if (!finishing)
                opened = true;
            ::close(fd);
        }
    }

    void finish()
    {
        if (!watcher.joinable())
            return;
        finishing = true;
        // A reader of the watch's own, which ends its wait for one.
        const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
        watcher.join();
        if (fd >= 0)
            ::close(fd);
    }

    std::atomic<bool> finishing{ false };
    std::atomic<bool> opened{ false };
    std::thread watcher;
};

} // namespace JTTest
