#pragma once

#include "jttest.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>

// The built program started as a process of its own.

// The environment of a started program: offscreen, and without a proxy
// between it and a server on the loopback interface.
inline QProcessEnvironment offscreenEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char* proxy : { "http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY" })
        environment.remove(QLatin1String(proxy));
    return environment;
}

// A stand-in for the maker's web server, named in the settings of a started
// program: a first start asks it whether an update is out once the window
// is built and the event loop runs, which tells the test that the start is
// over, however long it took. It is named in the organisation's settings
// file `organisationFile` (which the program reads where its own file lacks
// a key) while it lives.
class UpdateServer
{
public:
    explicit UpdateServer(const QString& organisationFile)
        : organisationFile(organisationFile)
    {
        server.listen(QHostAddress::LocalHost);
        const QByteArray lines =
            "[Updates]\nServerAddress=http://127.0.0.1:" + QByteArray::number(server.serverPort()) + "/\n";
        QFile file(organisationFile);
        named = QDir().mkpath(QFileInfo(organisationFile).absolutePath()) && file.open(QIODevice::WriteOnly)
            && file.write(lines) == lines.size();
    }
    ~UpdateServer() { QFile::remove(organisationFile); }
    UpdateServer(const UpdateServer&) = delete;
    UpdateServer& operator=(const UpdateServer&) = delete;

    // Whether the settings file names the server.
    bool named = false;

    // Waits until the program asks (true) or ends, or for `limitMs`.
    bool askedBy(QProcess& program, int limitMs = JTTest::HangMilliseconds)
    {
        const QDeadlineTimer limit(limitMs);
        while (!server.hasPendingConnections() && program.state() != QProcess::NotRunning && !limit.hasExpired())
            QTest::qWait(20);
        return server.hasPendingConnections();
    }

private:
    QString organisationFile;
    QTcpServer server;
};
