// The work of one keystroke: a real parse of the line (never a skipped one),
// measuring the equation and drawing it on a 72 dpi image of its size. Beside
// it the same measuring and drawing without the parse: the tree of the line,
// parsed once, is measured afresh (every token dirty) and drawn.

#include "benchcorpus.h"
#include "benchmain.h"
#include "layout/jtepaintsetup.h"
#include "model/jtequation6.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// Measures the parsed equation and draws it on an image of its size.
void measureAndDraw(JTEquation6& equation, const JTEOptions& options)
{
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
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

void keystroke(benchmark::State& state, const QString& text)
{
    JTEOptions options;
    JTEquation6 equation;
    for (auto _ : state) {
        equation.forceReparse = true;
        equation.Set(text, options);
        measureAndDraw(equation, options);
    }
    state.SetLabel(QString("%1 characters").arg(text.size()).toStdString());
}

void layoutOnly(benchmark::State& state, const QString& text)
{
    JTEOptions options;
    JTEquation6 equation;
    equation.Set(text, options);
    for (auto _ : state) {
        equation.root.RecalcExtent();
        equation.extentDirty = true;
        measureAndDraw(equation, options);
    }
    state.SetLabel(QString("%1 characters, no parse").arg(text.size()).toStdString());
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

void BM_LayoutTypical(benchmark::State& state)
{
    layoutOnly(state, BenchCorpus::typicalLine());
}

void BM_LayoutLong(benchmark::State& state)
{
    layoutOnly(state, BenchCorpus::longLine());
}

BENCHMARK(BM_KeystrokeShort)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeLong)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutLong)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runEquationBenchmarks(argc, argv);
}
