// Time of a real parse (JTEquation6::Set with the skip test defeated) of a
// short, a typical and a long line of linear text, as on every keystroke;
// and of the header search of an old document over a word repeated all
// through it, which grows with the bytes searched, not with their square;
// and of lines of limits and integrals with blanks after their argument
// commas, which grows with the line.

#include "benchcorpus.h"
#include "benchmain.h"
#include "foundation/jtoldencoding.h"
#include "model/jtequation6.h"

#include <QBuffer>
#include <QDataStream>

#include <benchmark/benchmark.h>

namespace {

void parse(benchmark::State& state, const QString& text)
{
    JTEOptions options;
    JTEquation6 equation;
    for (auto _ : state) {
        equation.forceReparse = true;
        benchmark::DoNotOptimize(equation.Set(text, options));
    }
    state.counters["tokens"] = equation.factory.Count();
}

void formattedParse(benchmark::State& state, const QString& text)
{
    JTEOptions options;
    JTEquation6 equation;
    const int half = text.size() / 2;
    const QList<QString> spans{text.left(half), text.mid(half)};
    const QList<JTFontColor> formats{{QFont(), QColor(Qt::black)}, {QFont(), QColor(Qt::red)}};
    for (auto _ : state) {
        equation.forceReparse = true;
        benchmark::DoNotOptimize(equation.Set(text, spans, formats, options));
    }
}

void BM_SetShort(benchmark::State& state) { parse(state, BenchCorpus::shortLine()); }
void BM_SetTypical(benchmark::State& state) { parse(state, BenchCorpus::typicalLine()); }
void BM_SetLong(benchmark::State& state) { parse(state, BenchCorpus::longLine()); }
void BM_FormattedSetTypical(benchmark::State& state) { formattedParse(state, BenchCorpus::typicalLine()); }
void BM_FormattedSetLong(benchmark::State& state) { formattedParse(state, BenchCorpus::longLine()); }

// A line of limits and integrals with a blank after each argument comma,
// of about range(0) characters: the blanks leave in one sweep of the row.
void BM_SetArgumentBlanks(benchmark::State& state)
{
    QString line;
    while (line.size() < state.range(0))
        line += QStringLiteral("lim(x->0, y->0) int(0, 1) f(x, y) dx+");
    parse(state, line);
    state.SetComplexityN(state.range(0));
}

void BM_HeaderSearchRepeatedWord(benchmark::State& state)
{
    QByteArray bytes;
    while (bytes.size() < state.range(0))
        bytes += "JTE.";
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    for (auto _ : state) {
        buffer.seek(0);
        benchmark::DoNotOptimize(removeSerializeHeader(stream, QStringLiteral("JTE"), false));
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_SetShort)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetLong)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormattedSetTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormattedSetLong)->Unit(benchmark::kMicrosecond);
// Each row doubles the line.
BENCHMARK(BM_SetArgumentBlanks)
    ->RangeMultiplier(2)
    ->Range(1 << 9, 1 << 13)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeaderSearchRepeatedWord)
    ->RangeMultiplier(2)
    ->Range(1 << 16, 1 << 19)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return runEquationBenchmarks(argc, argv);
}
