#pragma once

#include "jttest.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

// A virtual X server (Xvfb) for tests that drive the program with real X11
// clients. It runs until the test program ends.
namespace VirtualXServer {

inline pid_t& serverProcess()
{
    static pid_t server = 0;
    return server;
}

inline void stopProcess(pid_t process)
{
    if (process > 0) {
        kill(process, SIGTERM);
        waitpid(process, nullptr, 0);
    }
}

inline void stop()
{
    stopProcess(serverProcess());
}

// Starts Xvfb on a free display and points this program, and the programs
// it starts, at it through the xcb platform. Returns what is missing when
// that cannot be done; `client` is the X11 program the test needs as well.
// `screen` is the screen's width x height x depth.
inline QString start(const QString& client, const char* screen = "640x480x24")
{
    if (QStandardPaths::findExecutable(client).isEmpty())
        return client;
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return QStringLiteral("Xvfb (xvfb)");
    int displayPipe[2];
    if (pipe(displayPipe) != 0)
        return QStringLiteral("a pipe for Xvfb");
    const QByteArray program = xvfb.toLocal8Bit();
    const QByteArray fd = QByteArray::number(displayPipe[1]);
    const pid_t server = fork();
    if (server == 0) {
        close(displayPipe[0]);
        execl(program.constData(), "Xvfb", "-displayfd", fd.constData(), "-screen", "0", screen, "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(displayPipe[1]);
    if (server < 0)
        return QStringLiteral("a running Xvfb");
    serverProcess() = server;
    std::atexit(stop);
    // Xvfb writes the display number once it accepts clients.
    QByteArray display;
    char c;
    while (read(displayPipe[0], &c, 1) == 1 && c != '\n')
        display += c;
    close(displayPipe[0]);
    if (display.isEmpty())
        return QStringLiteral("a running Xvfb");
    qputenv("DISPLAY", ":" + display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    return QString();
}

// Starts the window manager openbox on the server that start() made, which
// then stacks, activates and focuses the windows as a desktop does, and
// waits until it manages the screen. Returns what is missing when that
// cannot be done. Its files go to a folder of its own.
inline QString startWindowManager()
{
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty())
        return QStringLiteral("openbox");
    char folderTemplate[] = "/tmp/jt-openbox-XXXXXX";
    if (!mkdtemp(folderTemplate))
        return QStringLiteral("a folder for openbox");
    static const QString folder = QString::fromLocal8Bit(folderTemplate);
    // Openbox runs its start-up command once it manages the screen.
    const QString ready = folder + QStringLiteral("/ready");
    const QByteArray program = openbox.toLocal8Bit();
    const QByteArray home = folder.toLocal8Bit();
    const QByteArray startup = ("touch " + ready).toLocal8Bit();
    const pid_t manager = fork();
    if (manager == 0) {
        setenv("HOME", home.constData(), 1);
        setenv("XDG_CONFIG_HOME", home.constData(), 1);
        setenv("XDG_CACHE_HOME", home.constData(), 1);
        execl(program.constData(), "openbox", "--sm-disable", "--startup", startup.constData(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    if (manager < 0)
        return QStringLiteral("a running openbox");
    static pid_t running = manager;
    // Stopped ahead of the server, which was registered first.
    std::atexit([] {
        stopProcess(running);
        QDir(folder).removeRecursively();
    });
    // Waits as long as a test waits for a state (no test runs without it).
    for (int wait = 0; wait < JTTest::HangMilliseconds / 50 && !QFile::exists(ready); ++wait)
        usleep(50 * 1000);
    return QFile::exists(ready) ? QString() : QStringLiteral("a running openbox");
}

} // namespace VirtualXServer
