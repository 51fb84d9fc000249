// The LaTeX and the Moodle form of every corpus line, in every option set,
// and the copies of several lines at once and of sentences of prose, drawn
// by MathJax 3 as a web page draws TeX, in one node run for all
// (tests/export_text/mathjax_render.js):
// MathJax must report no error and draw no backslash command, no ligature
// of pdflatex's text font and no straight double quote or opening single
// quote (which it draws as a closing one) as text, but for the few
// commands, the ligatures and the single quotes that the LaTeX form keeps
// from pdflatex.

#include "copiedlines.h"
#include "exportcorpus.h"
#include "jttest.h"

#include "export_text/jtelatexwriter.h"
#include "model/jtequation6.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Where scripts/install-deps.sh installs MathJax 3.
const QString MathJaxFolder = QStringLiteral("/usr/local/share/jtequation-mathjax/node_modules/mathjax-full");

QString missingTool()
{
    if (QStandardPaths::findExecutable("node").isEmpty())
        return QStringLiteral("node (nodejs)");
    if (!QFileInfo::exists(MathJaxFolder + "/es5/startup.js"))
        return "MathJax 3 in " + MathJaxFolder + " (scripts/install-deps.sh)";
    return QString();
}

// The commands that the LaTeX form keeps from pdflatex where MathJax draws
// no spelling alike; the Moodle form has MathJax's in their place.
const QStringList PdflatexOnly{"\\textcircled"};

// The formulas to draw, each with the line and form it came from.
class Formulas
{
public:
    void add(const QString& formula, const QString& origin, JTELatexForm form)
    {
        if (seen.contains(formula))
            return;
        seen.insert(formula);
        texts.append(formula);
        origins.append(origin + (form == JTELatexForm::Latex ? ", LaTeX: " : ", Moodle: ") + formula);
        forms.append(form);
    }

    QJsonArray texts;
    QStringList origins;
    QVector<JTELatexForm> forms;

private:
    QSet<QString> seen;
};

// Whether MathJax's problem is a command of pdflatex's that the form keeps,
// or a ligature of its text font (a dash, a quotation mark), or the straight
// single quote that its text font sets as a closing one.
bool keptFromPdflatex(const QString& problem, JTELatexForm form)
{
    if (form != JTELatexForm::Latex)
        return false;
    const QRegularExpressionMatch command = QRegularExpression("^command (\\\\\\S+) drawn as text").match(problem);
    return (command.hasMatch() && PdflatexOnly.contains(command.captured(1))) || problem.startsWith("ligature ")
           || problem.startsWith("straight single quote ");
}

// The inside of a display formula, as MathJax's page search hands it over.
QString withoutDelimiters(const QString& moodle)
{
    QString inside = moodle;
    if (inside.startsWith("$$") && inside.endsWith("$$"))
        inside = inside.mid(2, inside.size() - 4);
    return inside;
}

} // namespace

class TestLatexMathJax : public QObject
{
    Q_OBJECT

private slots:
    void corpusDraws();
};

void TestLatexMathJax::corpusDraws()
{
    Formulas formulas;
    ExportCorpus::forEachParsedLine([&](const QString& text, int set, const JTEquation6& equation) {
        const QString origin = QStringLiteral("[%1] in option set %2").arg(text).arg(set);
        for (const JTELatexForm form : {JTELatexForm::Latex, JTELatexForm::Moodle})
            formulas.add(JTELatexWriter::equation(equation, form), origin, form);
    });
    for (const auto& paragraph : ExportCorpus::copiedParagraphs()) {
        const QStringList copies = CopiedLines::latexForms(paragraph.first, paragraph.second);
        const QString origin = "the lines " + paragraph.first.join(" / ");
        formulas.add(copies.at(0), origin, JTELatexForm::Latex);
        formulas.add(withoutDelimiters(copies.at(1)), origin, JTELatexForm::Moodle);
    }
    for (const QString& sentence : ExportCorpus::proseSentences()) {
        const QStringList copies = CopiedLines::proseLatexForms(sentence);
        formulas.add(copies.at(0), "the prose " + sentence, JTELatexForm::Latex);
        formulas.add(withoutDelimiters(copies.at(1)), "the prose " + sentence, JTELatexForm::Moodle);
    }

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile input(folder.filePath("formulas.json"));
    QVERIFY(input.open(QIODevice::WriteOnly));
    input.write(QJsonDocument(formulas.texts).toJson());
    input.close();

    QProcess node;
    node.start("node", {JT_MATHJAX_RENDER_SCRIPT, MathJaxFolder, input.fileName()});
    QVERIFY(node.waitForFinished(JTTest::OutsideProgramHangMilliseconds));
    const QString errors = QString::fromUtf8(node.readAllStandardError());
    QVERIFY2(node.exitStatus() == QProcess::NormalExit && node.exitCode() == 0, qPrintable(errors));
    QStringList report = QString::fromUtf8(node.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QVERIFY(!report.isEmpty());
    QCOMPARE(report.takeLast(), QStringLiteral("drawn %1").arg(formulas.texts.size()));

    QString faults;
    for (const QString& line : report) {
        const QStringList fields = line.split('\t');
        const int index = fields.value(0).toInt();
        if (!keptFromPdflatex(fields.value(2), formulas.forms.value(index)))
            faults += formulas.origins.value(index) + "\n    " + fields.mid(1).join(": ") + '\n';
    }
    QVERIFY2(faults.isEmpty(), qPrintable("not drawn as written by MathJax:\n" + faults));
}

JT_EXTERNAL_TEST_MAIN(TestLatexMathJax, missingTool())
#include "tst_latexmathjax.moc"
