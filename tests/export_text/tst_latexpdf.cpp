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

} // namespace

class TestLatexPdf : public QObject
{
    Q_OBJECT

private slots:
    void corpusCompiles();
};

void TestLatexPdf::corpusCompiles()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The linear text and option set of each line of the document.
    QStringList origins{"", "", "", ""};
    // The Moodle copies use two commands that only MathJax has: loading an
    // extension, which sets nothing here, and an enclosure, which sets its
    // contents.
    QString document = "\\documentclass{article}\n\\usepackage{amsmath,amssymb}\n"
                       "\\newcommand{\\require}[1]{}\\newcommand{\\enclose}[2]{#2}\n\\begin{document}\n";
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
    {
        QFile file(folder.filePath("corpus.tex"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(document.toUtf8());
    }

    QProcess pdflatex;
    pdflatex.setWorkingDirectory(folder.path());
    pdflatex.start("pdflatex", {"-halt-on-error", "-interaction=nonstopmode", "-no-shell-escape", "corpus.tex"});
    QVERIFY(pdflatex.waitForFinished(120000));
    QFile logFile(folder.filePath("corpus.log"));
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(logFile.readAll());

    if (pdflatex.exitStatus() != QProcess::NormalExit || pdflatex.exitCode() != 0) {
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

JT_EXTERNAL_TEST_MAIN(TestLatexPdf, missingTool())
#include "tst_latexpdf.moc"
