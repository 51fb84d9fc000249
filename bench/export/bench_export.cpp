// Time of each export notation over the short, typical and long lines:
// from the text (a real parse included) and the export alone on a parsed
// equation; and the growth of the LaTeX and LibreOffice exports with the
// depth of nested arguments, each of which is one group.

#include "benchcorpus.h"
#include "benchgrowth.h"
#include "model/jtequation6.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

// The renderer exports at its view zoom.
const double ViewZoom = 1.5;

// Times a keystroke's parse plus the OMML export at the view zoom: the equation and options live
// outside the loop, and each iteration sets forceReparse before Set, so giving the same text again
// still parses it rather than keeping the last parse.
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

// Parses once before the loop, so the timed loop holds the OMML export alone on an equation that
// stays the same.
void ommlAlone(benchmark::State& state, const QString& text)
{
    JTEOptions options;
    JTEquation6 equation;
    equation.Set(text, options);
    for (auto _ : state)
        benchmark::DoNotOptimize(equation.GetOMML(ViewZoom));
    // One more export after the loop records the size of the result, untimed; GrowthReporter also
    // prints this counter's growth per doubling.
    state.counters["bytes"] = equation.GetOMML(ViewZoom).size();
}

// Every token carries a format, so every token writes its style span.
void ommlFormattedAlone(benchmark::State& state, const QString& text)
{
    JTEOptions options;
    JTEquation6 equation;
    // A single font and colour pair, given with the whole text as the one entry beside it.
    const QList<JTFontColor> formats{{QFont(QStringLiteral("Cambria Math")), QColor(Qt::red)}};
    equation.Set(text, {text}, formats, options);
    for (auto _ : state)
        benchmark::DoNotOptimize(equation.GetOMML(ViewZoom));
}

// One of the text notations: MathML, LaTeX or LibreOffice formula text.
using Notation = QString (JTEquation6::*)() const;

// As ommlFromText, for a text notation called through the member pointer, so one helper serves
// MathML, LaTeX and LibreOffice.
void textFromText(benchmark::State& state, const QString& text, Notation notation)
{
    JTEOptions options;
    JTEquation6 equation;
    for (auto _ : state) {
        equation.forceReparse = true;
        equation.Set(text, options);
        benchmark::DoNotOptimize((equation.*notation)());
    }
}

// As ommlAlone, for a text notation: one parse before the loop, the export alone inside it, and
// the output size as the bytes counter.
void textAlone(benchmark::State& state, const QString& text, Notation notation)
{
    JTEOptions options;
    JTEquation6 equation;
    equation.Set(text, options);
    for (auto _ : state)
        benchmark::DoNotOptimize((equation.*notation)());
    state.counters["bytes"] = (equation.*notation)().size();
}

// Each wrapper binds one corpus line to one helper; the line is built before the helper starts, so
// building the 300-character long line is never timed.
void BM_OMMLFromTextShort(benchmark::State& state) { ommlFromText(state, BenchCorpus::shortLine()); }
void BM_OMMLFromTextTypical(benchmark::State& state) { ommlFromText(state, BenchCorpus::typicalLine()); }
void BM_OMMLFromTextLong(benchmark::State& state) { ommlFromText(state, BenchCorpus::longLine()); }
void BM_OMMLShort(benchmark::State& state) { ommlAlone(state, BenchCorpus::shortLine()); }
void BM_OMMLTypical(benchmark::State& state) { ommlAlone(state, BenchCorpus::typicalLine()); }
void BM_OMMLLong(benchmark::State& state) { ommlAlone(state, BenchCorpus::longLine()); }
void BM_OMMLFormattedLong(benchmark::State& state) { ommlFormattedAlone(state, BenchCorpus::longLine()); }
void BM_MathMLFromTextShort(benchmark::State& state)
{
    textFromText(state, BenchCorpus::shortLine(), &JTEquation6::GetMathML);
}
void BM_MathMLFromTextTypical(benchmark::State& state)
{
    textFromText(state, BenchCorpus::typicalLine(), &JTEquation6::GetMathML);
}
void BM_MathMLFromTextLong(benchmark::State& state)
{
    textFromText(state, BenchCorpus::longLine(), &JTEquation6::GetMathML);
}
void BM_MathMLShort(benchmark::State& state) { textAlone(state, BenchCorpus::shortLine(), &JTEquation6::GetMathML); }
void BM_MathMLTypical(benchmark::State& state)
{
    textAlone(state, BenchCorpus::typicalLine(), &JTEquation6::GetMathML);
}
void BM_MathMLLong(benchmark::State& state) { textAlone(state, BenchCorpus::longLine(), &JTEquation6::GetMathML); }

// LaTeX and LibreOffice are timed from text on the typical line only; the short and long lines
// time their export alone.
void BM_LatexFromTextTypical(benchmark::State& state)
{
    textFromText(state, BenchCorpus::typicalLine(), &JTEquation6::GetLatex);
}
void BM_LatexShort(benchmark::State& state) { textAlone(state, BenchCorpus::shortLine(), &JTEquation6::GetLatex); }
void BM_LatexTypical(benchmark::State& state) { textAlone(state, BenchCorpus::typicalLine(), &JTEquation6::GetLatex); }
void BM_LatexLong(benchmark::State& state) { textAlone(state, BenchCorpus::longLine(), &JTEquation6::GetLatex); }
void BM_LibreOfficeFromTextTypical(benchmark::State& state)
{
    textFromText(state, BenchCorpus::typicalLine(), &JTEquation6::GetLibreOffice);
}
void BM_LibreOfficeShort(benchmark::State& state)
{
    textAlone(state, BenchCorpus::shortLine(), &JTEquation6::GetLibreOffice);
}
void BM_LibreOfficeTypical(benchmark::State& state)
{
    textAlone(state, BenchCorpus::typicalLine(), &JTEquation6::GetLibreOffice);
}
void BM_LibreOfficeLong(benchmark::State& state)
{
    textAlone(state, BenchCorpus::longLine(), &JTEquation6::GetLibreOffice);
}

// Subscripted letters nested in fractions and powers, depth levels deep:
// every argument holds all the levels below it.
QString nestedArguments(int depth)
{
    // Each level wraps the whole line so far, so the line grows by a fixed amount per level: depth
    // 0 gives a\(n), depth 1 gives x^(a\(n)\(k)), and depth 2 gives (x^(a\(n)\(k)))/(b). An even
    // level adds 8 characters and an odd one 6, so the length is linear in the depth, and an
    // export whose time nearly doubles per doubling of depth is linear too.
    QString line = QStringLiteral("a\\(n)");
    for (int level = 0; level < depth; ++level)
        line = (level % 2 ? QStringLiteral("(%1)/(b)") : QStringLiteral("x^(%1\\(k))")).arg(line);
    return line;
}

void BM_LatexNested(benchmark::State& state)
{
    // The depth is the benchmark's first argument, the size that GrowthReporter reads and compares
    // between rows whose sizes double.
    textAlone(state, nestedArguments(int(state.range(0))), &JTEquation6::GetLatex);
}
void BM_LibreOfficeNested(benchmark::State& state)
{
    textAlone(state, nestedArguments(int(state.range(0))), &JTEquation6::GetLibreOffice);
}

} // namespace

// The unit only sets how times are shown; the growth ratios divide two times of one benchmark and
// do not depend on it.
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
BENCHMARK(BM_LatexFromTextTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LatexShort)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LatexTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LatexLong)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibreOfficeFromTextTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibreOfficeShort)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibreOfficeTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibreOfficeLong)->Unit(benchmark::kMicrosecond);
// RangeMultiplier(2) over 16 to 256 gives depths 16, 32, 64, 128 and 256, each double the last, so
// every step prints a growth ratio for time and for bytes.
BENCHMARK(BM_LatexNested)->RangeMultiplier(2)->Range(16, 256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibreOfficeNested)->RangeMultiplier(2)->Range(16, 256)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // The settings folder and offscreen platform are set up before the QGuiApplication that the
    // fonts need, and the GrowthReporter prints the growth lines after the usual table.
    return runBenchmarksWithGrowth<QGuiApplication>(argc, argv);
}
