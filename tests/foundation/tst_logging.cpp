/*
 * Tests SetFileBasedLogging, which routes Qt messages to a file. The file must lose its earlier
 * content and get timestamped lines for debug, warning, critical and fatal messages, but not for
 * info. The file must end up readable by its owner only. If the file cannot be opened, the current
 * handler must stay in place.
 */
#include "jttest.h"

#include "foundation/jtlogging.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class TestLogging : public QObject
{
    Q_OBJECT

private slots:
    void writesLinesToPrivateFile();
    void unopenableFileKeepsHandler();
    void fatalMessageIsLoggedBeforeAbort();
};

namespace {

QStringList lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

void TestLogging::writesLinesToPrivateFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    {
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("old content\n");
        // The extra other-read permission checks that an existing file's mode is narrowed as well.
        existing.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    }

    // Passing nullptr restores Qt's default handler and returns the test library's handler. That
    // handler is reinstalled before any check, so failures are reported normally.
    const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
    const bool enabled = SetFileBasedLogging(path);
    qDebug("first");
    qWarning("second");
    qCritical("third");
    qInfo("not written");
    qInstallMessageHandler(testHandler);
    QVERIFY(enabled);

    const QStringList written = lines(path);
    QCOMPARE(written.size(), 3);
    const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d "));
    QStringList messages;
    for (const QString& line : written) {
        QVERIFY2(time.match(line).hasMatch(), qPrintable(line));
        // Each line starts with "hh:mm:ss " (nine characters), so what follows is the message type
        // and text.
        messages << line.mid(9);
    }
    QCOMPARE(messages, QStringList({"Debug: first", "Warning: second", "Critical: third"}));

    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 0777), 0600);
}

void TestLogging::unopenableFileKeepsHandler()
{
    // A lambda without captures converts to the QtMessageHandler function pointer.
    const QtMessageHandler keep = [](QtMsgType, const QMessageLogContext&, const QString&) {};
    const QtMessageHandler testHandler = qInstallMessageHandler(keep);
    const bool enabled = SetFileBasedLogging(QStringLiteral("/nonexistent-folder/log.txt"));
    const QtMessageHandler current = qInstallMessageHandler(testHandler);
    QVERIFY(!enabled);
    QVERIFY(current == keep);
}

void TestLogging::fatalMessageIsLoggedBeforeAbort()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fatal.txt"));
    // The fatal message aborts the process, so it is sent from a forked child.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The test library's crash handler stays out, and no core file is left.
        std::signal(SIGABRT, SIG_DFL);
        const struct rlimit noCore = {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        if (SetFileBasedLogging(path))
            qFatal("last words");
        // Reached when logging could not be enabled; leaving through _exit without a signal fails
        // the parent's WIFSIGNALED check.
        _exit(3);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGABRT);
    const QStringList written = lines(path);
    QCOMPARE(written.size(), 1);
    QVERIFY(written.first().endsWith(QStringLiteral(" Fatal: last words")));
}

JT_TEST_MAIN(TestLogging)
#include "tst_logging.moc"
