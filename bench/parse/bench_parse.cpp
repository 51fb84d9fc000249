// Time of a real parse (JTEquation6::Set with the skip test defeated) of a
// short, a typical and a long line of linear text, as on every keystroke.

#include "model/jtequation6.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

const QString shortLine = QStringLiteral("x^2");
const QString typicalLine = QStringLiteral("x=(-b+-sr(b2-4ac))/2a");

// About 300 characters of integrals, fractions, roots and brackets.
QString longLine()
{
    const QString piece = QStringLiteral(
        "int(0,pi)(sin(x)^2/(1+cos(x)))dx+[a+b]/(c-d)-sr(x^2+y^2)/2+sum(k=1,n)(k^2/(k+1))=");
    QString line;
    while (line.size() < 300)
        line += piece;
    return line.left(300);
}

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

void BM_SetShort(benchmark::State& state) { parse(state, shortLine); }
void BM_SetTypical(benchmark::State& state) { parse(state, typicalLine); }
void BM_SetLong(benchmark::State& state) { parse(state, longLine()); }
void BM_FormattedSetTypical(benchmark::State& state) { formattedParse(state, typicalLine); }
void BM_FormattedSetLong(benchmark::State& state) { formattedParse(state, longLine()); }

} // namespace

BENCHMARK(BM_SetShort)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetLong)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormattedSetTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormattedSetLong)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Fonts in the options need a GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
