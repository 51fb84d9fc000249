// The road of a paste of Office Math that a word processor wrote: the
// import of the clipboard page into linear text with its format runs, and
// the loading of that text with its runs into the entry text box, which
// replaces the box's content. Each on one long formula of 12.5 to 400 kB of
// HTML in which every run stands in a styled span, as word processors write
// them: both must grow with the length, never with its square.

#include "benchsettings.h"
#include "entry/jteentrybuttonbar.h"
#include "entry/jteentrytextedit.h"
#include "import/jtommltojtequation.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// A clipboard page of one formula of about `bytes` bytes: a sum of terms,
// each sign, letter and number a run in a span of its own, the letters in
// another colour.
QString longFormulaPage(int bytes)
{
    const QString span = QStringLiteral(
        "<span lang=EN-US style='font-size:11.0pt;font-family:\"Cambria Math\",serif%1'><m:r>%2</m:r></span>\n");
    const QString letter = QStringLiteral(";color:#C00000");
    QString formula;
    for (int term = 0; formula.size() < bytes; ++term) {
        formula += span.arg(QString(), term == 0 ? QStringLiteral("y=") : QStringLiteral("+"));
        formula += span.arg(QString(), QString::number(term % 9 + 2));
        formula += span.arg(letter, QString(QChar('a' + term % 26)));
    }
    return QStringLiteral("<html xmlns:m=\"http://schemas.microsoft.com/office/2004/12/omml\"><body><p>"
                          "<m:oMathPara><m:oMath>")
           + formula + QStringLiteral("</m:oMath></m:oMathPara></p></body></html>");
}

void labelSize(benchmark::State& state, const QString& page)
{
    state.SetLabel(QStringLiteral("%1 kB").arg(page.toUtf8().size() / 1000.0).toStdString());
}

void BM_ImportLongFormula(benchmark::State& state)
{
    const QString page = longFormulaPage(int(state.range(0)));
    for (auto _ : state) {
        JTOMMLToJTEquation importer;
        benchmark::DoNotOptimize(importer.convert(page));
    }
    labelSize(state, page);
}

// The entry toolbar driving its text box, as the document wires them.
struct EntryBox
{
    JTEEntryTextEdit box;
    JTEEntryButtonBar bar;

    EntryBox()
    {
        bar.setTextEditor(&box);
        bar.makeConnections();
        bar.loadDefaults(QStringLiteral("Default Equation Options"));
        bar.setToBlank();
    }
};

void BM_LoadPastedFormula(benchmark::State& state)
{
    const QString page = longFormulaPage(int(state.range(0)));
    JTOMMLToJTEquation importer;
    const QString text = importer.convert(page);
    EntryBox entry;
    for (auto _ : state)
        entry.bar.setJTFormattedText(text, importer.formats());
    labelSize(state, page);
    state.counters["runs"] = importer.formats().size();
}

} // namespace

// 12.5, 25, 50, 100, 200 and 400 kB.
void formulaSizes(benchmark::internal::Benchmark* benchmark)
{
    for (int bytes = 12500; bytes <= 400000; bytes *= 2)
        benchmark->Arg(bytes);
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ImportLongFormula)->Apply(formulaSizes);
BENCHMARK(BM_LoadPastedFormula)->Apply(formulaSizes);

int main(int argc, char** argv)
{
    const BenchSettingsFolder settings;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
