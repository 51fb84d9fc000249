// Start-up timing of the editor, offscreen.
//
// Run without arguments, the program starts itself again and again as a
// child process (marked by the environment, so that the child's command line
// is the editor's own: no arguments) and measures, from the moment it
// starts the child until the child reports that the display has been
// painted, the time a user waits for the window. Each child starts with
// empty settings, as on a first start. The child also reports the time
// from its main() to the end of the window's create() and to the first
// paint, and the time of each keystroke of "sr(x)" typed afterwards, from
// the key event to the end of the display's repaint.
//
//   bench_startup [runs]        (default 20 runs)

#include "shell/jtequationcollection.h"
#include "shell/jtequationwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

const char* const childMarker = "JT_BENCH_STARTUP_CHILD";
const char* const typed = "sr(x)";

double milliseconds(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Notes the end of the first paint of the watched widget.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(std::function<void()> done)
        : done(std::move(done))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            // Runs once the paint event has been handled.
            QTimer::singleShot(0, done);
        }
        return false;
    }

private:
    std::function<void()> done;
    bool seen = false;
};

void typeKey(QWidget* box, QChar character)
{
    const int key = character.toUpper().unicode();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
    QApplication::sendEvent(box, &release);
}

int runChild(int argc, char* argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication app(argc, argv);
    JTEquationWindow window;
    window.create();
    const double created = milliseconds(sinceMain);
    JTEquationCollection* document = window.equationDocument();

    FirstPaint watcher([&] {
        std::printf("painted %.3f %.3f\n", created, milliseconds(sinceMain));
        for (const char* character = typed; *character; ++character) {
            QElapsedTimer keystroke;
            keystroke.start();
            typeKey(document->textEdit(), QLatin1Char(*character));
            document->repaint();
            std::printf("key %d %.3f\n", int(character - typed), milliseconds(keystroke));
        }
        std::fflush(stdout);
        app.quit();
    });
    document->installEventFilter(&watcher);
    window.show();
    return app.exec();
}

struct Figures
{
    std::vector<double> startToPaint;
    std::vector<double> mainToCreated;
    std::vector<double> mainToPaint;
    // By the position of the key in the typed text.
    std::map<int, std::vector<double>> keys;
};

void report(const char* name, std::vector<double> samples)
{
    if (samples.empty())
        return;
    std::sort(samples.begin(), samples.end());
    std::printf("%-34s min %8.2f  median %8.2f  max %8.2f ms  (%zu runs)\n", name, samples.front(),
                samples[samples.size() / 2], samples.back(), samples.size());
}

bool runOnce(const QString& program, Figures& figures)
{
    QTemporaryDir settings;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(childMarker), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
    environment.insert(QStringLiteral("HOME"), settings.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setStandardErrorFile(QProcess::nullDevice());

    QElapsedTimer sinceStart;
    sinceStart.start();
    child.start(program, QStringList());
    bool painted = false;
    while (child.waitForReadyRead(10000) || child.canReadLine()) {
        while (child.canReadLine()) {
            const QList<QByteArray> fields = child.readLine().trimmed().split(' ');
            if (fields.value(0) == "painted" && fields.size() == 3) {
                figures.startToPaint.push_back(milliseconds(sinceStart));
                figures.mainToCreated.push_back(fields.at(1).toDouble());
                figures.mainToPaint.push_back(fields.at(2).toDouble());
                painted = true;
            } else if (fields.value(0) == "key" && fields.size() == 3) {
                figures.keys[fields.at(1).toInt()].push_back(fields.at(2).toDouble());
            }
        }
    }
    child.waitForFinished(10000);
    return painted;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsSet(childMarker))
        return runChild(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = std::max(1, argc > 1 ? QByteArray(argv[1]).toInt() : 20);
    Figures figures;
    for (int run = 0; run < runs; ++run) {
        if (!runOnce(QCoreApplication::applicationFilePath(), figures)) {
            std::fprintf(stderr, "run %d: the window was not painted\n", run + 1);
            return 1;
        }
    }
    report("process start to first paint", figures.startToPaint);
    report("main() to window created", figures.mainToCreated);
    report("main() to first paint", figures.mainToPaint);
    for (const auto& key : figures.keys) {
        const std::string name = std::string("keystroke '") + typed[key.first] + "' to repainted display";
        report(name.c_str(), key.second);
    }
    return 0;
}
