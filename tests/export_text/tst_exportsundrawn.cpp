// An export never depends on a drawing: every line of the export and render
// corpora, in each option set, is written in every notation once right
// after parsing and again after the equation was measured and drawn, and
// the two must be the same.

#include "jttest.h"
#include "exportcorpus.h"
#include "layouttestsupport.h"
#include "rendercorpus.h"

#include "export_text/jtelatexwriter.h"

#include <functional>

namespace {

struct Notation {
    const char* name;
    std::function<QString(const JTEquation6&)> write;
};

const Notation Notations[] = {
    {"Office Math", [](const JTEquation6& e) { return e.GetOMML(1.5); }},
    {"MathML", [](const JTEquation6& e) { return e.GetMathML(); }},
    {"LaTeX", [](const JTEquation6& e) { return e.GetLatex(); }},
    {"Moodle", [](const JTEquation6& e) { return JTELatexWriter::equation(e, JTELatexForm::Moodle); }},
    {"LibreOffice", [](const JTEquation6& e) { return e.GetLibreOffice(); }},
};

QStringList corpusLines()
{
    QStringList lines = ExportCorpus::lines();
    for (const RenderCorpus::CorpusEntry& entry : RenderCorpus::Corpus) {
        const QString text = QString::fromUtf8(entry.text);
        if (!lines.contains(text))
            lines << text;
    }
    return lines;
}

// The option sets of the export corpus; the drawing options that change
// how numbers are drawn take each of their values among them.
QVector<JTEOptions> optionSets()
{
    QVector<JTEOptions> sets = ExportCorpus::optionSets(false);
    for (int i = 0; i < sets.size(); ++i) {
        sets[i].RaiseDecimal = i % 2 == 1;
        sets[i].NegativeNumberStyle = i % 3;
    }
    return sets;
}

QStringList exports(const JTEquation6& equation)
{
    QStringList out;
    for (const Notation& notation : Notations)
        out << notation.write(equation);
    return out;
}

void measureAndDraw(JTEquation6& equation, JTEOptions& options)
{
    QImage image = LayoutTest::blankImage(QSize(600, 300));
    QPainter painter;
    QVERIFY(JTEPaintSetup::begin(&painter, &image));
    const JTESize box = equation.GetExtent(&painter, options);
    equation.Draw(&painter, 10, 10 + box.height - box.align, options);
}

} // namespace

class TestExportsUndrawn : public QObject
{
    Q_OBJECT

private slots:
    void sameBeforeAndAfterDrawing_data();
    void sameBeforeAndAfterDrawing();
};

void TestExportsUndrawn::sameBeforeAndAfterDrawing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("set");
    const int sets = optionSets().size();
    for (const QString& text : corpusLines())
        for (int set = 0; set < sets; ++set)
            QTest::addRow("%s | set %d", qPrintable(text), set) << text << set;
}

void TestExportsUndrawn::sameBeforeAndAfterDrawing()
{
    QFETCH(QString, text);
    QFETCH(int, set);
    JTEOptions options = optionSets().at(set);
    JTEquation6 equation;
    equation.Set(text, options);
    const QStringList before = exports(equation);
    measureAndDraw(equation, options);
    const QStringList after = exports(equation);
    QString differences;
    for (int n = 0; n < before.size(); ++n) {
        if (after.at(n) != before.at(n))
            differences += QStringLiteral("%1\n  before: %2\n  after:  %3\n")
                               .arg(QLatin1String(Notations[n].name), before.at(n), after.at(n));
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
}

JT_TEST_MAIN(TestExportsUndrawn)
#include "tst_exportsundrawn.moc"
