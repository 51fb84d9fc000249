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
// the key event to the end of the display's repaint. The child writes each
// report at once, so that the parent reads it when it is made.
//
// Every other child shows a bare Qt window instead of the editor, timed in
// the same way, so that the editor's figures stand beside what Qt alone
// costs on the same machine at the same time.
//
// Then the child writes a long document into the text box (120 lines, once
// of equations in equation mode and once of prose with mathematics in
// varuzodivo mode), puts the text cursor at the end of the 100th line, as a
// user would, so that the text box and the display scroll there, and times
// the keystrokes typed on that line in the same way.
//
//   bench_startup [runs]        (default 20 runs)

#include "shell/jtequationcollection.h"
#include "shell/jtequationwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The environment variable that marks a child, and its values: which
// window the child shows.
const char* const childMarker = "JT_BENCH_STARTUP_CHILD";
const char* const editorChild = "editor";
const char* const bareChild = "bare";
const char* const typed = "sr(x)";
// Typed at the end of the 100th line of a long document.
const char* const typedOnLine = "+y^2";
const int documentLines = 120;
const int editedLine = 99;
const char* const equationLines[] = {
    "x=(-b+-sr(b2-4ac))/2a", "a^(2)+b^(2)=c^(2)", "int(0,1) x^2 dx=1/3", "f(x)=sin(x)/(1+cos(x))", "y=mx+c",
};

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

// Types `text` into the box, each key timed from its event to the end of the
// display's repaint; reports each as "key <label> <position> <ms>".
void typeTimed(JTEquationCollection* document, const char* label, const char* text)
{
    for (const char* character = text; *character; ++character) {
        QElapsedTimer keystroke;
        keystroke.start();
        typeKey(document->textEdit(), QLatin1Char(*character));
        document->repaint();
        std::printf("key %s %d %.3f\n", label, int(character - text), milliseconds(keystroke));
        std::fflush(stdout);
    }
}

// Replaces the text box's content by a document of `documentLines` lines:
// equations underlined as the user marks them in equation mode, or prose
// with mathematics among the words in varuzodivo mode.
void writeLongDocument(JTEquationCollection* document, bool varuzodivo)
{
    document->buttonBar.ui.varuzodivo->setChecked(varuzodivo);
    QTextEdit* box = document->textEdit();
    QTextCursor cursor = box->textCursor();
    cursor.select(QTextCursor::Document);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    QTextCharFormat equation = cursor.charFormat();
    equation.setFontUnderline(!varuzodivo);
    for (int line = 0; line < documentLines; ++line) {
        if (line > 0)
            cursor.insertBlock();
        const QString text = QString::fromLatin1(equationLines[line % 5]);
        if (varuzodivo)
            cursor.insertText(QStringLiteral("In step %1 we let %2 so that the sine of x is sin x.").arg(line + 1).arg(text));
        else
            cursor.insertText(text, equation);
    }
    cursor.endEditBlock();
    QApplication::processEvents();
    document->repaint();
}

// Puts the text cursor at the end of the given line and lets the text box
// and the display scroll to it.
void placeCursorAtEndOfLine(JTEquationCollection* document, int line)
{
    QTextEdit* box = document->textEdit();
    QTextCursor cursor(box->document()->findBlockByNumber(line));
    cursor.movePosition(QTextCursor::EndOfBlock);
    box->setTextCursor(cursor);
    box->ensureCursorVisible();
    QApplication::processEvents();
    document->repaint();
}

// Reports the time from main() to the window's creation and to the end of
// its first paint.
void reportPainted(double created, const QElapsedTimer& sinceMain)
{
    std::printf("painted %.3f %.3f\n", created, milliseconds(sinceMain));
    std::fflush(stdout);
}

int runEditorChild(int argc, char* argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication app(argc, argv);
    JTEquationWindow window;
    window.create();
    const double created = milliseconds(sinceMain);
    JTEquationCollection* document = window.equationDocument();

    FirstPaint watcher([&] {
        reportPainted(created, sinceMain);
        typeTimed(document, "short", typed);
        for (const bool varuzodivo : { false, true }) {
            writeLongDocument(document, varuzodivo);
            placeCursorAtEndOfLine(document, editedLine);
            typeTimed(document, varuzodivo ? "line100-varuzodivo" : "line100-equations", typedOnLine);
        }
        app.quit();
    });
    document->installEventFilter(&watcher);
    window.show();
    return app.exec();
}

// A plain widget: what any Qt widget program pays before its first window
// is on the screen.
int runBareChild(int argc, char* argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication app(argc, argv);
    QWidget window;
    const double created = milliseconds(sinceMain);
    FirstPaint watcher([&] {
        reportPainted(created, sinceMain);
        app.quit();
    });
    window.installEventFilter(&watcher);
    window.show();
    return app.exec();
}

// What the runs of one kind of child reported.
struct Figures
{
    std::vector<double> startToPaint;
    std::vector<double> mainToCreated;
    std::vector<double> mainToPaint;
    // By the label of the typed text and the position of the key in it, in
    // the order typed.
    std::vector<std::pair<std::string, int>> keyOrder;
    std::map<std::pair<std::string, int>, std::vector<double>> keys;
};

void report(const char* name, std::vector<double> samples)
{
    if (samples.empty())
        return;
    std::sort(samples.begin(), samples.end());
    std::printf("%-38s min %8.2f  median %8.2f  max %8.2f ms  (%zu runs)\n", name, samples.front(),
                samples[samples.size() / 2], samples.back(), samples.size());
}

bool runOnce(const QString& program, const char* kind, Figures& figures)
{
    QTemporaryDir settings;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(childMarker), QLatin1String(kind));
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
            } else if (fields.value(0) == "key" && fields.size() == 4) {
                const std::pair<std::string, int> key(fields.at(1).toStdString(), fields.at(2).toInt());
                if (!figures.keys.count(key))
                    figures.keyOrder.push_back(key);
                figures.keys[key].push_back(fields.at(3).toDouble());
            }
        }
    }
    child.waitForFinished(10000);
    return painted;
}

} // namespace

int main(int argc, char* argv[])
{
    const QByteArray child = qgetenv(childMarker);
    if (child == editorChild)
        return runEditorChild(argc, argv);
    if (child == bareChild)
        return runBareChild(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = std::max(1, argc > 1 ? QByteArray(argv[1]).toInt() : 20);
    Figures figures;
    Figures bare;
    // The two kinds take turns, so that both meet the machine's load alike.
    for (int run = 0; run < runs; ++run) {
        if (!runOnce(QCoreApplication::applicationFilePath(), editorChild, figures)
            || !runOnce(QCoreApplication::applicationFilePath(), bareChild, bare)) {
            std::fprintf(stderr, "run %d: the window was not painted\n", run + 1);
            return 1;
        }
    }
    report("process start to first paint", figures.startToPaint);
    report("  bare Qt window", bare.startToPaint);
    report("main() to window created", figures.mainToCreated);
    report("  bare Qt window", bare.mainToCreated);
    report("main() to first paint", figures.mainToPaint);
    report("  bare Qt window", bare.mainToPaint);
    for (const auto& key : figures.keyOrder) {
        const char* text = key.first == "short" ? typed : typedOnLine;
        const std::string name = key.first + " keystroke '" + text[key.second] + "'";
        report(name.c_str(), figures.keys[key]);
    }
    return 0;
}
