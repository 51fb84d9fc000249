// The clipboard as another program sees it: the window copies under a
// virtual X server and a real X11 client (xclip) reads each format back.

#include "jttest.h"
#include "processwaits.h"
#include "scriptedwindow.h"
#include "virtualxserver.h"

#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QProcess>
#include <QTimer>

namespace {

// What xclip reads from the clipboard as `type`; the event loop runs
// meanwhile, so that the window can answer it.
QByteArray readWithXclip(const QString& type)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), { "-selection", "clipboard", "-t", type, "-o" });
    QEventLoop loop;
    // The finished signal is overloaded, so QOverload picks the (int, ExitStatus) form that ends
    // the wait once xclip exits.
    QObject::connect(&xclip, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop,
                     &QEventLoop::quit);
    // Bounds the wait so that a window that never answers cannot hold up the test.
    QTimer::singleShot(JTTest::HangMilliseconds, &loop, &QEventLoop::quit);
    // xclip may have exited, or failed to start, before the loop runs; its finished signal is then
    // already gone, and exec would only wait out the timer.
    if (xclip.state() != QProcess::NotRunning)
        loop.exec();
    // Still running here means the timer ended the loop. The returned marker then differs from any
    // expected clipboard bytes, so the comparison fails.
    if (xclip.state() != QProcess::NotRunning) {
        JTTest::stop(xclip);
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
    JT_TRY_VERIFY(QApplication::clipboard()->ownsClipboard());
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // Each format xclip reads back must match, byte for byte, what the window put in its own mime
    // data.
    for (const QString type : { "text/html", "MathML", "MathML Presentation" })
        QCOMPARE(readWithXclip(type), data->data(type));
    QCOMPARE(readWithXclip(QStringLiteral("UTF8_STRING")), data->text().toUtf8());

    window.commands.copyAsMathML->trigger();
    JT_TRY_VERIFY(QApplication::clipboard()->ownsClipboard());
    // The second copy replaces the clipboard contents, so ownership is checked again before xclip
    // reads.
    QCOMPARE(readWithXclip(QStringLiteral("MathML")), QApplication::clipboard()->mimeData()->data("MathML"));
    QCOMPARE(readWithXclip(QStringLiteral("UTF8_STRING")), QApplication::clipboard()->text().toUtf8());
}

void TestClipboardX11::picture()
{
    TypedWindow window(QStringLiteral("sr(x)"));
    window.actions.editCopy->trigger();
    JT_TRY_VERIFY(QApplication::clipboard()->ownsClipboard());
    const QImage copied = QApplication::clipboard()->image();
    QVERIFY(!copied.isNull());
    // An empty read or the timeout marker does not decode as PNG, so the null check catches both.
    // Only sizes are compared, not pixels.
    const QImage read = QImage::fromData(readWithXclip(QStringLiteral("image/png")), "PNG");
    QVERIFY(!read.isNull());
    QCOMPARE(read.size(), copied.size());
}

JT_EXTERNAL_TEST_MAIN(TestClipboardX11, VirtualXServer::start(QStringLiteral("xclip")))
#include "tst_clipboardx11.moc"
