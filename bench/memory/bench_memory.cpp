// Peak memory and time of the largest inputs an editor meets:
//
// - line: one line of typical content (a million characters unless a size is
//   given), parsed, measured and drawn on an image of a window's size, as
//   one keystroke on it costs; then nine more keystrokes, each typing the
//   next character at the end of the line into the same equation, as the
//   editor does. The first and the tenth are reported: from the second on,
//   the equation holds the tokens of the last parse while it makes the new;
// - prose: a paragraph of prose (10,000 lines unless a size is given) in
//   varuzodivo mode through the paragraph renderer: set, size and drawText
//   on an image of a window's size;
// - firstword: a new equation of prose typed letter by letter after the
//   start, as the paragraph renderer draws it: the keystroke that makes the
//   first word of three letters, which looks the word list up for the
//   first time, beside the median keystroke after it, and how much more
//   memory the process holds after it.
//
// The peak resident size of a process covers everything it did, so each case
// runs in a process of its own: without arguments the program starts itself
// once per case and passes their reports on.
//
// Usage: bench_memory [line|prose [size]|firstword]

#include "benchsettings.h"
#include "layout/jtepaintsetup.h"
#include "model/jtequation6.h"
#include "paragraphs/jtvaruzodivorenderer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTextCursor>
#include <QTextDocument>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The largest resident size of the process so far, in megabytes.
double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The resident size of the process now, in megabytes: what it made
// (RssAnon) and the pages of files it reads in place, its own program
// among them (RssFile).
struct Resident {
    double made = 0;
    double files = 0;
};

Resident residentMegabytes()
{
    Resident resident;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return resident;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 2 && fields.at(0) == "RssAnon:")
            resident.made = fields.at(1).toDouble() / 1024;
        else if (fields.size() >= 2 && fields.at(0) == "RssFile:")
            resident.files = fields.at(1).toDouble() / 1024;
    }
    return resident;
}

QString typicalContent(int characters)
{
    return QStringLiteral("x=(-b+-sr(b^2-4ac))/(2a) + ").repeated(characters / 27 + 1).left(characters);
}

// The text box's HTML of `lines` lines of prose with mathematics among the
// words, as the paragraph benchmark writes it.
QString proseParagraph(int lines)
{
    static const char* const equations[] = {
        "x=(-b+-sr(b2-4ac))/2a", "a^(2)+b^(2)=c^(2)", "int(0,1) x^2 dx=1/3", "f(x)=sin(x)/(1+cos(x))", "y=mx+c",
    };
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 18));
    QTextCursor cursor(&document);
    for (int line = 0; line < lines; ++line) {
        if (line > 0)
            cursor.insertBlock();
        cursor.insertText(QStringLiteral("Let %1 hold, so the sine of x is sin x in step %2.")
                              .arg(QString::fromLatin1(equations[line % 5]))
                              .arg(line));
    }
    return document.toHtml();
}

void report(const char* label, qint64 milliseconds, double startMegabytes)
{
    std::printf("%s: %lld ms, peak %.0f MB (%.0f MB before the input was made), sizeof(JTEToken) %zu\n", label,
                static_cast<long long>(milliseconds), peakMegabytes(), startMegabytes, sizeof(JTEToken));
    std::fflush(stdout);
}

// One keystroke on the line: parse, measure and draw on the window.
void keystroke(JTEquation6& equation, const QString& text, JTEOptions& options, QImage& window)
{
    equation.Set(text, options);
    QPainter painter;
    JTEPaintSetup::begin(&painter, &window);
    const JTESize box = equation.GetExtent(&painter, options);
    equation.Draw(&painter, 0, qMin(250, box.height - box.align), options);
    painter.end();
}

void runLine(int characters)
{
    constexpr int Keystrokes = 10;
    const double start = peakMegabytes();
    const QString typed = typicalContent(characters + Keystrokes - 1);
    JTEOptions options;
    JTEquation6 equation;
    QImage window(1200, 300, QImage::Format_ARGB32_Premultiplied);
    window.fill(Qt::white);
    for (int stroke = 1; stroke <= Keystrokes; ++stroke) {
        const QString text = typed.left(characters + stroke - 1);
        QElapsedTimer timer;
        timer.start();
        keystroke(equation, text, options, window);
        const qint64 elapsed = timer.elapsed();
        if (stroke != 1 && stroke != Keystrokes)
            continue;
        const QByteArray label = QStringLiteral("line of %1 characters, keystroke %2, %3 tokens made")
                                     .arg(text.size())
                                     .arg(stroke)
                                     .arg(equation.factory.Count())
                                     .toUtf8();
        report(label.constData(), elapsed, start);
    }
}

// One paint of the renderer, as the equation widget paints after an edit.
void paint(JTVaruZodivoRenderer& renderer, const QString& html, QImage& window)
{
    renderer.set(html, JTEOptions(), true);
    QPainter painter;
    JTEPaintSetup::begin(&painter, &window);
    renderer.size(&painter);
    renderer.drawText(&painter, 0, 0, 0x21, 0.0, false);
    painter.end();
}

void runProse(int lines)
{
    const double start = peakMegabytes();
    const QString html = proseParagraph(lines);
    JTVaruZodivoRenderer renderer;
    QImage window(1200, 800, QImage::Format_ARGB32_Premultiplied);
    window.fill(Qt::white);
    QElapsedTimer timer;
    timer.start();
    paint(renderer, html, window);
    const QByteArray label = QStringLiteral("prose paragraph of %1 lines, varuzodivo").arg(lines).toUtf8();
    report(label.constData(), timer.elapsed(), start);
}

void runFirstWord()
{
    const QString typed = QStringLiteral("x = 2 where the coset of a group is small");
    // "whe" is the first word of three letters.
    const int firstWord = typed.indexOf(QLatin1String("whe")) + 3;
    QStringList htmls;
    for (int length = 1; length <= typed.size(); ++length) {
        QTextDocument document;
        document.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 18));
        document.setPlainText(typed.left(length));
        htmls << document.toHtml();
    }
    JTVaruZodivoRenderer renderer;
    QImage window(1200, 300, QImage::Format_ARGB32_Premultiplied);
    window.fill(Qt::white);
    double firstWordMilliseconds = 0;
    Resident growth;
    std::vector<double> after;
    for (int length = 1; length <= typed.size(); ++length) {
        const Resident before = residentMegabytes();
        QElapsedTimer timer;
        timer.start();
        paint(renderer, htmls.at(length - 1), window);
        const double milliseconds = timer.nsecsElapsed() / 1e6;
        if (length == firstWord) {
            firstWordMilliseconds = milliseconds;
            const Resident now = residentMegabytes();
            growth = {now.made - before.made, now.files - before.files};
        } else if (length > firstWord) {
            after.push_back(milliseconds);
        }
    }
    std::sort(after.begin(), after.end());
    std::printf("first word typed after the start (\"%s\"): %.2f ms, resident +%.2f MB made, +%.2f MB of files "
                "read in place; the %zu keystrokes after it %.2f ms (median)\n",
                qPrintable(typed.left(firstWord)), firstWordMilliseconds, growth.made, growth.files, after.size(),
                after.at(after.size() / 2));
    std::fflush(stdout);
}

// Runs every case in a process of its own.
int runAll(const QString& program)
{
    for (const char* which : {"line", "prose", "firstword"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(program, {QString::fromLatin1(which)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0)
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    BenchSettingsFolder settingsFolder;
    QGuiApplication app(argc, argv);

    const QStringList arguments = app.arguments();
    if (arguments.size() < 2)
        return runAll(arguments.first());
    const QString which = arguments.at(1);
    const int size = arguments.size() > 2 ? arguments.at(2).toInt() : 0;
    if (which == QLatin1String("line"))
        runLine(size > 0 ? size : 1000000);
    else if (which == QLatin1String("prose"))
        runProse(size > 0 ? size : 10000);
    else if (which == QLatin1String("firstword"))
        runFirstWord();
    else {
        std::fprintf(stderr, "usage: bench_memory [line|prose [size]|firstword]\n");
        return 2;
    }
    return 0;
}
