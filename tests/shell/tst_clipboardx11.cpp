// The clipboard as another program sees it: the window copies under a
// virtual X server and a real X11 client (xclip) reads each format back.

#include "jttest.h"
#include "scriptedwindow.h"

#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

pid_t xServer = 0;

void stopXServer()
{
    if (xServer > 0) {
        kill(xServer, SIGTERM);
        waitpid(xServer, nullptr, 0);
    }
}

// Starts Xvfb on a free display and points the program at it through the
// xcb platform; returns what is missing when that cannot be done.
QString startXServer()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
        return QStringLiteral("xclip");
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return QStringLiteral("Xvfb (xvfb)");
    int displayPipe[2];
    if (pipe(displayPipe) != 0)
        return QStringLiteral("a pipe for Xvfb");
    const QByteArray program = xvfb.toLocal8Bit();
    const QByteArray fd = QByteArray::number(displayPipe[1]);
    xServer = fork();
    if (xServer == 0) {
        close(displayPipe[0]);
        execl(program.constData(), "Xvfb", "-displayfd", fd.constData(), "-screen", "0", "640x480x24", "-nolisten",
              "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(displayPipe[1]);
    if (xServer < 0)
        return QStringLiteral("a running Xvfb");
    std::atexit(stopXServer);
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

// What xclip reads from the clipboard as `type`; the event loop runs
// meanwhile, so that the window can answer it.
QByteArray readWithXclip(const QString& type)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), { "-selection", "clipboard", "-t", type, "-o" });
    QEventLoop loop;
    QObject::connect(&xclip, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop,
                     &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    if (xclip.state() != QProcess::NotRunning)
        loop.exec();
    if (xclip.state() != QProcess::NotRunning) {
        xclip.kill();
        xclip.waitForFinished();
        return QByteArray("xclip did not finish");
    }
    return xclip.readAllStandardOutput();
}

} // namespace

class TestClipboardX11 : public QObject
{
    Q_OBJECT

private slots:
    void textFormats();
    void picture();
};

void TestClipboardX11::textFormats()
{
    TypedWindow window(QStringLiteral("x^2<y"));

    window.commands.copyAsOMML->trigger();
    QTRY_VERIFY(QApplication::clipboard()->ownsClipboard());
    const QMimeData* data = QApplication::clipboard()->mimeData();
    for (const QString type : { "text/html", "MathML", "MathML Presentation" })
        QCOMPARE(readWithXclip(type), data->data(type));
    QCOMPARE(readWithXclip(QStringLiteral("UTF8_STRING")), data->text().toUtf8());

    window.commands.copyAsMathML->trigger();
    QTRY_VERIFY(QApplication::clipboard()->ownsClipboard());
    QCOMPARE(readWithXclip(QStringLiteral("MathML")), QApplication::clipboard()->mimeData()->data("MathML"));
    QCOMPARE(readWithXclip(QStringLiteral("UTF8_STRING")), QApplication::clipboard()->text().toUtf8());
}

void TestClipboardX11::picture()
{
    TypedWindow window(QStringLiteral("sr(x)"));
    window.actions.editCopy->trigger();
    QTRY_VERIFY(QApplication::clipboard()->ownsClipboard());
    const QImage copied = QApplication::clipboard()->image();
    QVERIFY(!copied.isNull());
    const QImage read = QImage::fromData(readWithXclip(QStringLiteral("image/png")), "PNG");
    QVERIFY(!read.isNull());
    QCOMPARE(read.size(), copied.size());
}

JT_EXTERNAL_TEST_MAIN(TestClipboardX11, startXServer())
#include "tst_clipboardx11.moc"
