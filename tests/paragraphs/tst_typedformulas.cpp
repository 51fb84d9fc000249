// Lines typed into a new equation, where the varuzodivo switch is on, are
// drawn as a careful reader expects: a formula as the notation reads it, a
// list with blanks after its commas as a list, words in brackets as text.
// The reading of every line of the project's formula corpora, of its prose
// sentences and of the lines that earlier rules of prose read otherwise is
// written down in tests/data/varuzodivo/typedlines.txt.

#include "jttest.h"
#include "formulacorpora.h"
#include "../shell/drawnruns.h"
#include "textboxfixture.h"

#include "layout/jtepaintsetup.h"

#include <QHash>

using namespace ParagraphTest;

namespace {

// How a line is expected to be drawn.
struct Reading {
    QString line;
    // "text " and the text of each run drawn as text, "math " and the LaTeX
    // of each run drawn as an equation.
    QStringList runs;
    // Whether the picture is the one the line makes typed as an equation
    // with the switch off.
    bool asTyped = false;
};

QVector<Reading> expectedReadings()
{
    QVector<Reading> readings;
    const QString file = JTTest::dataFile(QStringLiteral("varuzodivo/typedlines.txt"));
    for (const QString& line : file.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("> ")))
            readings.append({line.mid(2), {}, false});
        else if (readings.isEmpty() || line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        else if (line == QLatin1String("as typed"))
            readings.last().asTyped = true;
        else
            readings.last().runs << line.trimmed();
    }
    return readings;
}

// The lines of the corpora by their text without blanks at either end, the
// form of the data file.
QHash<QString, QString> corpusLines()
{
    QHash<QString, QString> lines;
    for (const QString& line : FormulaCorpora::all() + ExportCorpus::proseSentences())
        lines.insert(line.trimmed(), line);
    return lines;
}

// The runs drawn of the line typed with the switch on, in the data file's
// form.
QStringList drawnReading(const QString& line)
{
    QStringList runs;
    for (const QString& run : drawnRuns(TextBox().prose(line).html(), JTEOptions(EP_JTEQUATION5), true)) {
        if (run.startsWith(QLatin1String("text:")))
            runs << QStringLiteral("text ") + run.mid(5).trimmed();
        else
            runs << QStringLiteral("math ") + run.trimmed();
    }
    return runs;
}

QImage picture(const QString& html, bool varuzodivo)
{
    JTVaruZodivoRenderer renderer;
    renderer.set(html, JTEOptions(EP_JTEQUATION5), varuzodivo);
    QImage probe(1, 1, QImage::Format_ARGB32);
    QPainter measure;
    JTEPaintSetup::begin(&measure, &probe);
    const JTESize extent = renderer.size(&measure);
    measure.end();
    QImage image(qMax(1, extent.width + 20), qMax(1, extent.height + 20), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter;
    JTEPaintSetup::begin(&painter, &image);
    renderer.drawText(&painter, 10, 10, 0x21, 0.0, false);
    painter.end();
    return image;
}

} // namespace

class TestTypedFormulas : public QObject
{
    Q_OBJECT

private slots:
    void typedLineReadsAsExpected_data();
    void typedLineReadsAsExpected();
    void everyCorpusLineHasAReading();
    void formulaInProseReadsAsTyped_data();
    void formulaInProseReadsAsTyped();
};

void TestTypedFormulas::typedLineReadsAsExpected_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("runs");
    QTest::addColumn<bool>("asTyped");
    // A corpus line is typed as the corpus holds it, blanks at its ends too.
    const QHash<QString, QString> corpus = corpusLines();
    for (const Reading& reading : expectedReadings())
        QTest::newRow(qPrintable(reading.line))
            << corpus.value(reading.line, reading.line) << reading.runs << reading.asTyped;
}

void TestTypedFormulas::typedLineReadsAsExpected()
{
    QFETCH(QString, line);
    QFETCH(QStringList, runs);
    QFETCH(bool, asTyped);
    const QStringList drawn = drawnReading(line);
    const QString separator = QStringLiteral("\n        ");
    QVERIFY2(drawn == runs, qPrintable(QStringLiteral("\n   expected: ") + runs.join(separator)
                                       + QStringLiteral("\n   drawn:    ") + drawn.join(separator)));
    if (asTyped) {
        const QString typedOff = TextBox().equation(line).html();
        QVERIFY2(picture(TextBox().prose(line).html(), true) == picture(typedOff, false),
                 qPrintable(QStringLiteral("draws otherwise than typed as an equation with the switch off: ")
                            + drawnRuns(typedOff, JTEOptions(EP_JTEQUATION5), false).join(QLatin1String(" | "))));
    }
}

// A line added to a corpus needs its reading.
void TestTypedFormulas::everyCorpusLineHasAReading()
{
    QSet<QString> written;
    for (const Reading& reading : expectedReadings()) {
        QVERIFY2(!written.contains(reading.line), qPrintable(QStringLiteral("read twice: ") + reading.line));
        written.insert(reading.line);
    }
    QStringList missing;
    for (const QString& line : corpusLines().keys()) {
        if (!written.contains(line))
            missing << line;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no reading for: ") + missing.join(QLatin1String(" | "))));
}

// A formula that varuzodivo finds in a sentence, or alone, is the equation
// that the same formula typed with the switch off makes: the arguments of a
// keyword keep their separator, a colon before a sign or at a formula's end
// its dot, a double colon its dots, and a bracket holding a formula stays
// mathematics.
void TestTypedFormulas::formulaInProseReadsAsTyped_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("formula");
    QTest::newRow("integral") << "The area int(0, 1) 3x^2 dx=1 holds." << "int(0, 1) 3x^2 dx=1";
    QTest::newRow("sum") << "so sigma(n=0, inf) 1/2^n=2 here" << "sigma(n=0, inf) 1/2^n=2";
    QTest::newRow("product") << "then product(k=1, n) k=n! holds" << "product(k=1, n) k=n!";
    QTest::newRow("limit") << "so lim(x->0, y) f here" << "lim(x->0, y) f";
    QTest::newRow("root") << "then sr(a, b) here" << "sr(a, b)";
    QTest::newRow("integral in brackets") << "so (int(0, 1) x dx) here" << "(int(0, 1) x dx)";
    QTest::newRow("two dots") << "then x:: + k x = 0 holds" << "x:: + k x = 0";
    QTest::newRow("dot before a sign") << "then x: + y holds" << "x: + y";
    QTest::newRow("dot before a blank at the end") << "x: " << "x:";
    QTest::newRow("pair without blank") << "We take (a,b) here." << "(a,b)";
    QTest::newRow("interval without blank") << "We take [a,b] here." << "[a,b]";
}

void TestTypedFormulas::formulaInProseReadsAsTyped()
{
    QFETCH(QString, sentence);
    QFETCH(QString, formula);
    const JTEOptions options(EP_JTEQUATION5);
    QStringList equations = drawnRuns(TextBox().prose(sentence).html(), options, true);
    equations.erase(std::remove_if(equations.begin(), equations.end(),
                                   [](const QString& run) { return run.startsWith(QLatin1String("text:")); }),
                    equations.end());
    QCOMPARE(equations, drawnRuns(TextBox().equation(formula + QLatin1Char(' ')).html(), options, false));
}

JT_TEST_MAIN(TestTypedFormulas)
#include "tst_typedformulas.moc"
