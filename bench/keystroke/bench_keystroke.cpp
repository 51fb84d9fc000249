// The work of one keystroke: a real parse of the line (never a skipped one),
// measuring the equation and drawing it on a 72 dpi image of its size.

#include "benchcorpus.h"
#include "layout/jtepaintsetup.h"
#include "model/jtequation6.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

void keystroke(benchmark::State& state, const QString& text)
{
    JTEOptions options;
    JTEquation6 equation;
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        equation.forceReparse = true;
        equation.Set(text, options);

        QPainter measurer;
        JTEPaintSetup::begin(&measurer, &probe);
        const JTESize box = equation.GetExtent(&measurer, options);
        measurer.end();

        QImage image(qMax(1, box.width), qMax(1, box.height), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter;
        JTEPaintSetup::begin(&painter, &image);
        equation.Draw(&painter, 0, box.height - box.align, options);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(QString("%1 characters").arg(text.size()).toStdString());
}

void BM_KeystrokeShort(benchmark::State& state)
{
    keystroke(state, BenchCorpus::shortLine());
}

void BM_KeystrokeTypical(benchmark::State& state)
{
    keystroke(state, BenchCorpus::typicalLine());
}

void BM_KeystrokeLong(benchmark::State& state)
{
    keystroke(state, BenchCorpus::longLine());
}

BENCHMARK(BM_KeystrokeShort)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeLong)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
