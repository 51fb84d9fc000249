// Time and peak memory of the picture that Copy makes, of an equation that
// grows in height (lines) and of one that grows in width (terms on a line):
// both should grow with the equation's area, so about x2 per doubling.

#include "benchgrowth.h"
#include "shell/jtequationcollection.h"
#include "shell/jtequationwidget.h"

#include <QApplication>
#include <QFile>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The copy resolution of a new document.
constexpr int CopyResolution = 300;

// A value of /proc/self/status in kilobytes, or -1.
double statusKilobytes(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toDouble();
    }
    return -1;
}

// Sets the peak resident size of the process back to the present one, so
// that the next reading is the peak of what ran since; false where the
// system does not allow it.
bool resetPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

QString boxHtml(const QString& text)
{
    QTextDocument box;
    box.setPlainText(text);
    return box.toHtml();
}

void copyPicture(benchmark::State& state, const QString& text)
{
    JTEquationCollection document;
    auto equation = new JTEquationWidget(false, &document);
    document.addGraphic(equation);
    equation->html = boxHtml(text);
    double peak = 0;
    QSize size;
    for (auto _ : state) {
        const bool measured = resetPeak();
        const double before = statusKilobytes("VmRSS");
        equation->unzoomedOnce = true;
        const std::unique_ptr<QImage> picture(equation->getQImage(CopyResolution, 0, false, true, false));
        if (!equation->pictureRefusal.isEmpty()) {
            state.SkipWithError(equation->pictureRefusal.toUtf8().constData());
            return;
        }
        size = picture->size();
        if (measured)
            peak = std::max(peak, (statusKilobytes("VmHWM") - before) / 1024);
    }
    state.counters["width"] = size.width();
    state.counters["height"] = size.height();
    state.counters["peak_MB"] = peak;
}

// `lines` lines of a typical equation.
void BM_TallPicture(benchmark::State& state)
{
    copyPicture(state, QStringLiteral("x=(-b+-sr(b^2-4ac))/2a\n").repeated(int(state.range(0))).chopped(1));
}

// One line of `terms` terms.
void BM_WidePicture(benchmark::State& state)
{
    copyPicture(state, QStringLiteral("x=1") + QStringLiteral("+a_k^2").repeated(int(state.range(0))));
}

BENCHMARK(BM_TallPicture)->RangeMultiplier(2)->Range(16, 256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WidePicture)->RangeMultiplier(2)->Range(16, 256)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarksWithGrowth<QApplication>(argc, argv);
}
