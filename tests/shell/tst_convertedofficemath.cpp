// Office Math written by a document converter, pasted: formulas of school
// and university mathematics, written in LaTeX, go through pandoc into one
// Word document in one run; each formula's Office Math is cut out of the
// document, wrapped in a clipboard page, imported and loaded into the entry
// text box as the return to the editor loads it, and drawn with the
// varuzodivo switch on and off. Each must be drawn as one equation, the same
// in both states, with its structure: the LaTeX of the drawn equation holds
// what the formula's constructs draw. Needs pandoc and unzip; without them
// the program exits with 77 (skipped).

#include "jttest.h"
#include "pastedofficemath.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

QString missingTool()
{
    QStringList missing;
    for (const char* tool : { "pandoc", "unzip" }) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            missing << QLatin1String(tool);
    }
    return missing.join(QLatin1String(", "));
}

// A formula in LaTeX and what the LaTeX of its drawing must hold.
struct Formula {
    const char* latex;
    QStringList drawn;
};

const QVector<Formula>& formulas()
{
    static const QVector<Formula> list = {
        { "\\frac{a+b}{c}", { "\\frac" } },
        { "x=\\frac{-b\\pm\\sqrt{b^2-4ac}}{2a}", { "\\frac", "\\pm", "\\sqrt", "{b}^{2}" } },
        { "x_1^2+x_2^2=r^2", { "{x}_{1}{}^{2}", "{x}_{2}{}^{2}", "{r}^{2}" } },
        { "\\log_2 8=3", { "\\operatorname{log}_{2}{~8}" } },
        { "\\sqrt[3]{27}=3", { "\\sqrt[{3}]{27}" } },
        { "\\sin^2\\theta+\\cos^2\\theta=1", { "\\operatorname{sin}^{2}", "\\operatorname{cos}^{2}", "\\theta" } },
        { "e^{i\\pi}+1=0", { "}^{", "\\pi}+1=0" } },
        { "\\lim_{n\\to\\infty}\\left(1+\\frac{1}{n}\\right)^n=e", { "\\lim_{{n}\\to\\infty}", "\\frac", "^{{n}}" } },
        { "\\lim_{x\\to0}\\frac{\\sin x}{x}=1", { "\\lim_{{x}\\to0}", "\\frac" } },
        { "\\int_0^1 x^2\\,dx=\\frac{1}{3}", { "\\int_{{0}} ^{{1}} {x}^{2}", "\\frac" } },
        { "\\sum_{k=1}^{n} k=\\frac{n(n+1)}{2}", { "\\sum_{", "\\frac" } },
        { "\\prod_{i=1}^{n} a_i", { "\\prod_{", "{a}_{{i}}" } },
        { "\\begin{pmatrix} a & b \\\\ c & d \\end{pmatrix}", { "\\begin{matrix}{{a}}&{{b}}\\\\{{c}}&{{d}}" } },
        { "\\begin{bmatrix} 1 & 2 \\\\ 3 & 4 \\end{bmatrix}", { "\\left[\\begin{matrix}{1}&{2}\\\\{3}&{4}" } },
        { "\\begin{pmatrix} x \\\\ y \\end{pmatrix}", { "\\left(\\begin{matrix}{{x}}\\\\{y}" } },
        { "\\binom{n}{r}", { "\\left(\\begin{matrix}{{n}}\\\\{r}" } },
        { "0.\\overline{3}=\\frac{1}{3}", { "0.\\bar3", "\\frac" } },
        { "\\bar{z}_1\\bar{z}_2", { "\\bar{z}_{1}\\bar{z}_{2}" } },
        { "\\overline{AB}", { "\\overline{{A}{B}}" } },
        { "\\overrightarrow{AB}+\\vec{u}", { "\\overrightarrow", "\\overrightarrow{{{u}}}" } },
        { "\\overleftarrow{u}", { "\\overleftarrow{{{u}}}" } },
        { "\\hat{x}+\\dot{y}+\\ddot{z}", { "\\hat{x}", "\\dot{y}", "\\ddot{z}" } },
        { "A\\cap B\\subseteq A\\cup B", { "{A}\\cap{B}\\subseteq{A}\\cup{B}" } },
        { "x\\in A", { "{x}\\in{A}" } },
        { "p\\perp q", { "{p}\\perp{q}" } },
        { "\\forall x\\exists y", { "\\forall{x}\\exists{y}" } },
        { "{}^{14}_{6}\\mathrm{C}", { "_{6}{}^{14}{C}" } },
        { "a_{1,2}", { "{a}_{1\\text{,}2}" } },
        { "f(x,y)=x^2+y^2", { "{f}{\\left({x}\\text{,}{y} \\right)}", "{x}^{2}" } },
        { "\\left[x^2\\right]_0^1", { "\\right]}_{0}^{1}" } },
        { "|x-1|<2", { "\\left |", "\\right |" } },
        { "\\alpha+\\beta=\\gamma", { "\\alpha+\\beta=\\gamma" } },
        { "\\frac{\\partial f}{\\partial x}", { "\\frac{\\partial{f}}{\\partial{x}}" } },
        { "\\begin{cases} x & x\\ge 0 \\\\ -x & x<0 \\end{cases}", { "\\left \\{ \\begin{matrix}", "\\geq" } },
    };
    return list;
}

// The Office Math of each display formula of the document, in order.
QStringList officeMathOf(const QString& document)
{
    QStringList found;
    static const QRegularExpression officeMath(QStringLiteral("<m:oMath>.*?</m:oMath>"),
                                               QRegularExpression::DotMatchesEverythingOption);
    for (auto match = officeMath.globalMatch(document); match.hasNext();) {
        const QString whole = match.next().captured();
        found << whole.mid(9, whole.size() - 9 - 10);
    }
    return found;
}

} // namespace

class TestConvertedOfficeMath : public QObject
{
    Q_OBJECT

private slots:
    void everyConvertedFormulaIsDrawnWithItsStructure();
};

void TestConvertedOfficeMath::everyConvertedFormulaIsDrawnWithItsStructure()
{
    JTTest::ScopedLocale locale(QStringLiteral("C"));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString markdown;
    for (const Formula& formula : formulas())
        markdown += QStringLiteral("$$") + QLatin1String(formula.latex) + QStringLiteral("$$\n\n");
    const QString source = folder.filePath(QStringLiteral("formulas.md"));
    const QString document = folder.filePath(QStringLiteral("formulas.docx"));
    {
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(markdown.toUtf8()) > 0);
    }
    QProcess pandoc;
    pandoc.start(QStringLiteral("pandoc"), { source, QStringLiteral("-o"), document });
    QVERIFY(pandoc.waitForFinished(120000));
    QVERIFY2(pandoc.exitCode() == 0, pandoc.readAllStandardError().constData());
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), { QStringLiteral("-p"), document, QStringLiteral("word/document.xml") });
    QVERIFY(unzip.waitForFinished(60000));
    QVERIFY2(unzip.exitCode() == 0, unzip.readAllStandardError().constData());
    const QStringList written = officeMathOf(QString::fromUtf8(unzip.readAllStandardOutput()));
    QCOMPARE(written.size(), formulas().size());

    QStringList faults;
    for (int i = 0; i < written.size(); ++i) {
        const Formula& formula = formulas().at(i);
        for (const bool varuzodivo : { true, false }) {
            QString imported;
            const QStringList drawn = drawnPaste(written.at(i), varuzodivo, &imported);
            const QString drawing = drawn.join(QLatin1String(" | "));
            const auto holds = [&](const QString& part) { return drawing.contains(part); };
            if (drawn.size() != 1 || drawing.startsWith(QLatin1String("text:"))
                || !std::all_of(formula.drawn.cbegin(), formula.drawn.cend(), holds))
                faults << QStringLiteral("%1 (varuzodivo %2): read as %3, drawn as %4")
                              .arg(QLatin1String(formula.latex))
                              .arg(varuzodivo ? "on" : "off")
                              .arg(imported, drawing);
        }
    }
    for (const QString& fault : qAsConst(faults))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), "formulas drawn without their structure, see the warnings");
}

JT_EXTERNAL_TEST_MAIN(TestConvertedOfficeMath, missingTool())

#include "tst_convertedofficemath.moc"
