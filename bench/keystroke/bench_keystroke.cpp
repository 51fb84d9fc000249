// The work of one keystroke: a real parse of the line (never a skipped one),
// measuring the equation and drawing it on a 72 dpi image of its size. Beside
// it the same measuring and drawing without the parse: the tree of the line,
// parsed once, is measured afresh (every token dirty) and drawn. And lines
// at scale: long lines of typical content and fraction chains, and deep
// nests, drawn on an image of a window's size. And set and logic signs typed
// as characters beside the same lines spelled with their keywords.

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

// A row of many distinct texts: x\1+x\2+...+x\1000+y, more than any small
// store of measures per text holds.
void BM_KeystrokeManyTexts(benchmark::State& state)
{
    QString line;
    for (int term = 1; term <= 1000; ++term)
        line += QStringLiteral("x\\%1+").arg(term);
    keystroke(state, line + QLatin1Char('y'));
}

// Set and logic signs typed as characters, beside the same line spelled with
// the keywords that make them: a typed sign should cost what its keyword
// costs. Each line alone, and repeated in a row of 1,000 terms.
const char* const TypedSigns = "A\u2208B\u222AC\u2229D\u2282E\u2286F\u2209G\u2284H\u2228I\u2283J";
const char* const SpelledSigns =
    "A element B $or C $and D propersubset E subset F notelement G notsubset H _or I _imp J";

void BM_KeystrokeTypedSigns(benchmark::State& state)
{
    keystroke(state, QString::fromUtf8(TypedSigns));
}

void BM_KeystrokeSpelledSigns(benchmark::State& state)
{
    keystroke(state, QString::fromUtf8(SpelledSigns));
}

void BM_KeystrokeManyTypedSigns(benchmark::State& state)
{
    keystroke(state, QStringLiteral("x\u2208A+").repeated(1000) + QLatin1Char('y'));
}

void BM_KeystrokeManySpelledSigns(benchmark::State& state)
{
    keystroke(state, QStringLiteral("x element A+").repeated(1000) + QLatin1Char('y'));
}

void BM_LayoutTypical(benchmark::State& state)
{
    layoutOnly(state, BenchCorpus::typicalLine());
}

void BM_LayoutLong(benchmark::State& state)
{
    layoutOnly(state, BenchCorpus::longLine());
}

// Lines at scale: long lines of typical content and fraction chains, and
// deep nests.
QString scaledLine(int kind, int size)
{
    switch (kind) {
    case 0: // typical content, `size` characters
        return QStringLiteral("x=(-b+-sr(b^2-4ac))/(2a) + ").repeated(size / 27 + 1).left(size);
    case 1: // a fraction chain a/a/.../a of `size` characters
        return QStringLiteral("a/").repeated(size / 2) + QLatin1Char('a');
    case 2: // `size` nested integrals
        return QStringLiteral("int(").repeated(size) + QLatin1Char('x') + QString(size, QLatin1Char(')'));
    case 3: // `size` nested square roots
        return QStringLiteral("sr(").repeated(size) + QLatin1Char('x') + QString(size, QLatin1Char(')'));
    default: // a matrix nested `size` deep, each holding the next and a number
        return QStringLiteral("[(").repeated(size) + QLatin1Char('x') + QStringLiteral(")&(1)]").repeated(size);
    }
}

// A keystroke on a line at scale: parsed, measured and drawn on an image of
// a window's size, as the display shows the start of a long line.
void keystrokeInWindow(benchmark::State& state, const QString& text, const char* kind)
{
    JTEOptions options;
    JTEquation6 equation;
    QImage window(1200, 300, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        equation.forceReparse = true;
        equation.Set(text, options);
        window.fill(Qt::white);
        QPainter painter;
        JTEPaintSetup::begin(&painter, &window);
        const JTESize box = equation.GetExtent(&painter, options);
        equation.Draw(&painter, 0, qMin(250, box.height - box.align), options);
        painter.end();
        benchmark::DoNotOptimize(window.constBits());
    }
    state.SetLabel(QStringLiteral("%1, %2 characters").arg(kind).arg(text.size()).toStdString());
}

void BM_KeystrokeAtScale(benchmark::State& state)
{
    static const char* const kinds[] = {"typical content", "fraction chain", "nested integrals",
                                        "nested roots", "nested matrices"};
    keystrokeInWindow(state, scaledLine(int(state.range(0)), int(state.range(1))), kinds[state.range(0)]);
}

// Hostile lines of `size` characters: patterns whose passes took, or still
// take, time growing with the square of the line's length.
QString hostileLine(int kind, int size)
{
    const auto nest = [size](const QString& opening) {
        const int levels = size / (opening.size() + 1);
        return opening.repeated(levels) + QLatin1Char('x') + QString(levels, QLatin1Char(')'));
    };
    switch (kind) {
    case 0:
        return QStringLiteral("(a)/(b)^").repeated(size / 8);
    case 1:
        return QStringLiteral("(1&").repeated(size / 3);
    case 2:
        return nest(QStringLiteral("sr("));
    case 3:
        return nest(QStringLiteral("1/("));
    case 4:
        return QStringLiteral("5C").repeated(size / 2);
    case 5:
        return QStringLiteral("6div").repeated(size / 4);
    case 6:
        return QStringLiteral("2E3 ").repeated(size / 4);
    case 7:
        return QStringLiteral("AB+").repeated(size / 3);
    default:
        return QStringLiteral("=-1").repeated(size / 3);
    }
}

void BM_KeystrokeHostile(benchmark::State& state)
{
    static const char* const kinds[] = {"(a)/(b)^ repeated", "(1& repeated", "nested sr(",   "nested 1/(", "5C repeated",
                                        "6div repeated",     "2E3 repeated", "AB+ repeated", "=-1 repeated"};
    keystrokeInWindow(state, hostileLine(int(state.range(0)), int(state.range(1))), kinds[state.range(0)]);
}

BENCHMARK(BM_KeystrokeShort)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeLong)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeManyTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeTypedSigns)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeSpelledSigns)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeManyTypedSigns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeManySpelledSigns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutLong)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeAtScale)
    ->ArgsProduct({{0, 1}, {1000, 10000, 100000}})
    ->ArgsProduct({{2, 3, 4}, {10, 100, 1000}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeHostile)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8}, {10000, 100000}})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runEquationBenchmarks(argc, argv);
}
