// Time of each export notation over the short, typical and long lines:
// from the text (a real parse included) and the export alone on a parsed
// equation.

#include "benchcorpus.h"
#include "benchmain.h"
#include "model/jtequation6.h"

#include <benchmark/benchmark.h>

namespace {

// The renderer exports at its view zoom.
const double ViewZoom = 1.5;

void ommlFromText(benchmark::State& state, const QString& text)
{
    JTEOptions options;
    JTEquation6 equation;
    for (auto _ : state) {
        equation.forceReparse = true;
        equation.Set(text, options);
        benchmark::DoNotOptimize(equation.GetOMML(ViewZoom));
    }
}

void ommlAlone(benchmark::State& state, const QString& text)
{
    JTEOptions options;
    JTEquation6 equation;
    equation.Set(text, options);
    for (auto _ : state)
        benchmark::DoNotOptimize(equation.GetOMML(ViewZoom));
    state.counters["bytes"] = equation.GetOMML(ViewZoom).size();
}

// Every token carries a format, so every token writes its style span.
void ommlFormattedAlone(benchmark::State& state, const QString& text)
{
    JTEOptions options;
    JTEquation6 equation;
    const QList<JTFontColor> formats{{QFont(QStringLiteral("Cambria Math")), QColor(Qt::red)}};
    equation.Set(text, {text}, formats, options);
    for (auto _ : state)
        benchmark::DoNotOptimize(equation.GetOMML(ViewZoom));
}

void mathMLFromText(benchmark::State& state, const QString& text)
{
    JTEOptions options;
    JTEquation6 equation;
    for (auto _ : state) {
        equation.forceReparse = true;
        equation.Set(text, options);
        benchmark::DoNotOptimize(equation.GetMathML());
    }
}

void mathMLAlone(benchmark::State& state, const QString& text)
{
    JTEOptions options;
    JTEquation6 equation;
    equation.Set(text, options);
    for (auto _ : state)
        benchmark::DoNotOptimize(equation.GetMathML());
    state.counters["bytes"] = equation.GetMathML().size();
}

void BM_OMMLFromTextShort(benchmark::State& state) { ommlFromText(state, BenchCorpus::shortLine()); }
void BM_OMMLFromTextTypical(benchmark::State& state) { ommlFromText(state, BenchCorpus::typicalLine()); }
void BM_OMMLFromTextLong(benchmark::State& state) { ommlFromText(state, BenchCorpus::longLine()); }
void BM_OMMLShort(benchmark::State& state) { ommlAlone(state, BenchCorpus::shortLine()); }
void BM_OMMLTypical(benchmark::State& state) { ommlAlone(state, BenchCorpus::typicalLine()); }
void BM_OMMLLong(benchmark::State& state) { ommlAlone(state, BenchCorpus::longLine()); }
void BM_OMMLFormattedLong(benchmark::State& state) { ommlFormattedAlone(state, BenchCorpus::longLine()); }
void BM_MathMLFromTextShort(benchmark::State& state) { mathMLFromText(state, BenchCorpus::shortLine()); }
void BM_MathMLFromTextTypical(benchmark::State& state) { mathMLFromText(state, BenchCorpus::typicalLine()); }
void BM_MathMLFromTextLong(benchmark::State& state) { mathMLFromText(state, BenchCorpus::longLine()); }
void BM_MathMLShort(benchmark::State& state) { mathMLAlone(state, BenchCorpus::shortLine()); }
void BM_MathMLTypical(benchmark::State& state) { mathMLAlone(state, BenchCorpus::typicalLine()); }
void BM_MathMLLong(benchmark::State& state) { mathMLAlone(state, BenchCorpus::longLine()); }

} // namespace

BENCHMARK(BM_OMMLFromTextShort)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OMMLFromTextTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OMMLFromTextLong)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OMMLShort)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OMMLTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OMMLLong)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OMMLFormattedLong)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MathMLFromTextShort)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MathMLFromTextTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MathMLFromTextLong)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MathMLShort)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MathMLTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MathMLLong)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return runEquationBenchmarks(argc, argv);
}
