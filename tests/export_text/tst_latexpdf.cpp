// The LaTeX of every corpus line, in every option set, compiled by pdflatex
// in one article with amsmath and amssymb: each distinct formula in math
// mode in a paragraph of its own, then the copies of several lines at once
// and of sentences of prose in their outer forms, one pdflatex run for all. The run must end without
// an error, and the log must show no character that LaTeX dropped.

#include "copiedlines.h"
#include "exportcorpus.h"
#include "jttest.h"

#include "model/jtequation6.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QString missingTool()
{
    return QStandardPaths::findExecutable("pdflatex").isEmpty() ? QStringLiteral("pdflatex (texlive-latex-base)")
                                                                 : QString();
}

// The warnings of characters that LaTeX leaves out of the page.
const QStringList DroppedCharacter{"invalid in math mode", "Missing character"};

// Writes document into folder and runs pdflatex on it: whether it ended
// without an error. The log is corpus.log, the pages corpus.pdf.
bool compiled(const QString& folder, const QString& document)
{
    QFile file(folder + "/corpus.tex");
    if (!file.open(QIODevice::WriteOnly) || file.write(document.toUtf8()) <= 0)
        return false;
    file.close();
    QProcess pdflatex;
    pdflatex.setWorkingDirectory(folder);
    pdflatex.start("pdflatex", {"-halt-on-error", "-interaction=nonstopmode", "-no-shell-escape", "corpus.tex"});
    return pdflatex.waitForFinished(JTTest::OutsideProgramHangMilliseconds) && pdflatex.exitStatus() == QProcess::NormalExit
           && pdflatex.exitCode() == 0;
}

// The Moodle copies use two commands that only MathJax has: loading an
// extension, which sets nothing here, and an enclosure, which sets its
// contents.
const QString Preamble = "\\documentclass{article}\n\\usepackage{amsmath,amssymb}\n"
                         "\\newcommand{\\require}[1]{}\\newcommand{\\enclose}[2]{#2}\n\\begin{document}\n";

} // namespace

class TestLatexPdf : public QObject
{
    Q_OBJECT

private slots:
    void corpusCompiles();
    void charactersAreSet();
};

void TestLatexPdf::corpusCompiles()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The linear text and option set of each line of the document.
    QStringList origins{"", "", "", ""};
    QString document = Preamble;
    QSet<QString> written;
    ExportCorpus::forEachParsedLine([&](const QString& text, int set, const JTEquation6& equation) {
        const QString latex = equation.GetLatex();
        if (written.contains(latex))
            return;
        written.insert(latex);
        const QString formula = "\\(" + latex + "\\)\\par\n";
        document += formula;
        for (int line = 0; line < formula.count('\n'); ++line)
            origins << QStringLiteral("[%1] in option set %2: %3").arg(text).arg(set).arg(latex);
    });
    for (const auto& paragraph : ExportCorpus::copiedParagraphs()) {
        for (const QString& copy : CopiedLines::latexForms(paragraph.first, paragraph.second)) {
            document += copy + "\n";
            for (int line = 0; line <= copy.count('\n'); ++line)
                origins << QStringLiteral("the lines %1: %2").arg(paragraph.first.join(" / "), copy);
        }
    }
    for (const QString& sentence : ExportCorpus::proseSentences()) {
        for (const QString& copy : CopiedLines::proseLatexForms(sentence)) {
            document += copy + "\n";
            for (int line = 0; line <= copy.count('\n'); ++line)
                origins << QStringLiteral("the prose %1: %2").arg(sentence, copy);
        }
    }
    document += "\\end{document}\n";
    const bool done = compiled(folder.path(), document);
    QFile logFile(folder.filePath("corpus.log"));
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(logFile.readAll());

    if (!done) {
        // The error, and the formula on the line that the log names.
        const int error = log.indexOf("\n!");
        const QRegularExpressionMatch place = QRegularExpression("\nl\\.(\\d+)").match(log, qMax(error, 0));
        const QString origin = place.hasMatch() ? origins.value(place.captured(1).toInt() - 1) : QString();
        QFAIL(qPrintable(origin + "\n" + log.mid(error, 600)));
    }
    QString dropped;
    for (const QString& line : log.split('\n'))
        for (const QString& warning : DroppedCharacter)
            if (line.contains(warning)) {
                const QRegularExpressionMatch place = QRegularExpression("on input line (\\d+)").match(line);
                dropped += line + " " + (place.hasMatch() ? origins.value(place.captured(1).toInt() - 1) : "") + "\n";
            }
    QVERIFY2(dropped.isEmpty(), qPrintable(dropped));
}

// Characters that pdflatex sets in a form of its own, typed in an
// equation, in quoted text and in prose before an equation, in both forms,
// read back from the pages: each page shows the characters the display
// draws, and none is left as its code point. The page's blanks are the
// layout's, a double prime reads back as two primes, a long arrow as an
// equals sign and an arrow, and the large operators and dots of the math
// extension font as no text at all. A straight double quote is the opening
// or closing one as the line pairs them, between equations too, and a
// straight single quote by its place.
void TestLatexPdf::charactersAreSet()
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is missing");
    struct Line {
        QString typed;
        QString shown;
    };
    const QList<Line> lines{
        {"y″+y′+y‴=0", "y′′+y′+y′′′=0"},
        {"a⌢b⌣c+ı+ȷ+∮", "a⌢b⌣c+ı+ȷ+"},
        {"x\u0303+z\u0308", "x\u0303+z\u0308"},
        {"a\u200Bb\u2062c\u2009d\u2003e", "abcde"},
        {"1990–2000", "1990–2000"},
        {"\"Mon–Fri — “a” ‘b’ a-–b Hi!“c”\"", "Mon–Fri—“a”‘b’a-–bHi!“c”"},
        {"Mon–Fri, “all day” — ‘x\u0303’ |y″+y′=0", "Mon–Fri,“allday”—‘x\u0303’y′′+y′=0"},
        {"⋃\\(i=1)^(n) A\\i+⋂\\(i)B\\i+∐^(n)C+⨁⨂ a∤b∥c ‖v‖ ⌊x⌋+⌈y⌉ A† p⟹q ⋮ ⋱", "a∤b∥c∥v∥⌊x⌋+⌈y⌉A†p=⇒q"},
        {"He said \"yes\" (or \"no\") to |x=1", "Hesaid“yes”(or“no”)tox=1"},
        {"He wrote \"|x=2|\" on the board.", "Hewrote“x=2”ontheboard."},
        {"|x=2|\" on \"the\" board.", "x=2”on“the”board."},
        {"Type |x|\"|y|\" z", "Typex“y”z"},
        {"We call it 'the gap' |x=1|.", "Wecallit‘thegap’x=1."},
        {"So '|a<b|' holds, \"c\" too.", "So‘a<b’holds,“c”too."},
    };
    // Without page numbers, which pdftotext would read into the formulas.
    QString document = Preamble + "\\pagestyle{empty}\n";
    for (const auto& line : lines)
        for (const QString& copy : CopiedLines::latexForms({line.typed}, false))
            document += copy + "\n\\newpage\n";
    document += "\\end{document}\n";
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(compiled(folder.path(), document));
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-enc", "UTF-8", folder.filePath("corpus.pdf"), "-"});
    QVERIFY(pdftotext.waitForFinished(JTTest::OutsideProgramHangMilliseconds) && pdftotext.exitCode() == 0);
    const QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\f');
    for (int i = 0; i < 2 * lines.size(); ++i) {
        const QString page =
            QString(pages.value(i)).remove(QRegularExpression("\\s")).normalized(QString::NormalizationForm_C);
        const Line& line = lines.at(i / 2);
        const bool moodle = i % 2 == 1;
        const QString shown = line.shown.normalized(QString::NormalizationForm_C);
        QVERIFY2(page.contains(shown) && !page.contains("[U+"),
                 qPrintable(line.typed + (moodle ? " (Moodle): " : " (LaTeX): ") + page));
    }
}

JT_EXTERNAL_TEST_MAIN(TestLatexPdf, missingTool())
#include "tst_latexpdf.moc"
