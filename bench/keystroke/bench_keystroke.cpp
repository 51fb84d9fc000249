// The work of one keystroke: a real parse of the line (never a skipped one),
// measuring the equation and drawing it on a 72 dpi image of its size.

#include "layout/jtepaintsetup.h"
#include "model/jtequation6.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

const char* const ShortText = "x^2";
const char* const TypicalText = "x=(-b+-sr(b2-4ac))/2a";

// About 300 characters with integrals, fractions and brackets.
QString longText()
{
    QString text;
    const QString piece = "int(0,1) x^2 dx + (a+b)/(c-d) - sr(x^2+y^2) * [1/(2+x)]^3 + ";
    while (text.size() + piece.size() <= 300)
        text += piece;
    return text + "z";
}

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
    keystroke(state, ShortText);
}

void BM_KeystrokeTypical(benchmark::State& state)
{
    keystroke(state, TypicalText);
}

void BM_KeystrokeLong(benchmark::State& state)
{
    keystroke(state, longText());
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
