#pragma once

#include <QByteArray>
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

inline void stop()
{
    const pid_t server = serverProcess();
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
}

// Starts Xvfb on a free display and points this program, and the programs
// it starts, at it through the xcb platform. Returns what is missing when
// that cannot be done; `client` is the X11 program the test needs as well.
inline QString start(const QString& client)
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
        execl(program.constData(), "Xvfb", "-displayfd", fd.constData(), "-screen", "0", "640x480x24", "-nolisten",
              "tcp", static_cast<char*>(nullptr));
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

} // namespace VirtualXServer
