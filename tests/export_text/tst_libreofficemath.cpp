// The LibreOffice formula text of every corpus line, in each option set in
// range, and of sentences of prose, read back by LibreOffice. The distinct
// texts go, a batch at a time, one line each, into MathML files as their
// "StarMath 5.0" annotation, which LibreOffice parses in place of the
// MathML. The MathML
// of each batch must keep every digit and variable letter of its equations,
// and its PDF must show no parse-error mark. The marks, bounds and signs of
// the display must reach LibreOffice's MathML as the elements that draw them,
// and the words of prose between equations as its text. A start of
// LibreOffice costs many times what a file costs it, so the files of all
// checks are written first and two headless LibreOffice runs convert them
// at once, one back to MathML and one (the corpus) to PDF.

#include "copiedlines.h"
#include "exportcorpus.h"
#include "jttest.h"
#include "starmathfiles.h"

#include "model/jtequation6.h"
#include "paragraphs/jtaeequationstring.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

QString missingTool()
{
    if (QStandardPaths::findExecutable("soffice").isEmpty())
        return "soffice (libreoffice-math)";
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() || QStandardPaths::findExecutable("pdfunite").isEmpty())
        return "pdftotext and pdfunite (poppler-utils)";
    return QString();
}

// LibreOffice's mark of text it could not parse.
const QChar ParseError(0x00BF);

using Counts = QMap<QChar, int>;

void countDigitsAndLetters(const QString& text, Counts& counts)
{
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            ++counts[c];
}

// The digits of the numbers and the letters of the variables in the tree.
void countOwnCharacters(const JTETokenList& row, Counts& counts)
{
    for (const JTEToken* t : row.tokens) {
        if (t->type == TK_NUMBER || t->type == TK_WHOLENUMBER || t->type == TK_VARIABLE)
            countDigitsAndLetters(t->text, counts);
        countOwnCharacters(t->list1, counts);
        countOwnCharacters(t->list2, counts);
        countOwnCharacters(t->list3(), counts);
    }
}

// The digits and letters of the formula that a MathML file shows, its
// annotation left out.
Counts shownCharacters(const QString& path, QString& error)
{
    Counts counts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "no MathML written";
        return counts;
    }
    // LibreOffice writes named character entities (such as "&infin;") that
    // no DTD declares here; they are signs, not digits or letters.
    const QString text = QString::fromUtf8(file.readAll())
                             .replace(QRegularExpression("&(?!(amp|lt|gt|quot|apos);)[A-Za-z]+;"), "?");
    QXmlStreamReader reader(text);
    int annotation = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            annotation += reader.name() == QLatin1String("annotation") ? 1 : 0;
            break;
        case QXmlStreamReader::EndElement:
            annotation -= reader.name() == QLatin1String("annotation") ? 1 : 0;
            break;
        case QXmlStreamReader::Characters:
            if (annotation == 0)
                countDigitsAndLetters(reader.text().toString(), counts);
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        error = reader.errorString();
    return counts;
}

// The texts that a MathML file draws as text (its mtext elements), in order.
QStringList drawnTexts(const QString& path)
{
    QStringList texts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("mtext"))
            texts << reader.readElementText();
    }
    return texts;
}

QString missingCharacters(const Counts& expected, const Counts& shown)
{
    QString missing;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        if (shown.value(it.key()) < it.value())
            missing += QStringLiteral("%1 (%2 of %3) ").arg(it.key()).arg(shown.value(it.key())).arg(it.value());
    return missing;
}

// Formulas per file: LibreOffice takes most of a second for each file it
// converts, so the formulas share files, each on its own line.
const int BatchSize = 8;

// Lines whose formula text, read back, must hold the element that draws a
// mark, a bound or a sign of the display.
const QList<QPair<QString, QString>> Marks{
    {"so(x+1)", "<menclose notation=\"horizontalstrike\">"},
    {"<--v", "<mo stretchy=\"false\">\u2190</mo>"},
    {"<->v", "<mi>\u2194</mi>"},
    {"d/dx x^2 @(x=3)", "<mo fence=\"true\" form=\"postfix\" stretchy=\"true\">|</mo>"},
    {"[x^2]0,1", "</mrow><mn>0</mn><mn>1</mn></msubsup>"},
    {"a~b", "<mtext>~</mtext>"},
    {"lim(x->0+) 1/x", "<msup><mn>0</mn><mtext>+</mtext></msup>"},
    {"\"a\\\"+x", "<mtext>a\\ </mtext><mo stretchy=\"false\">+</mo>"},
    {"x+1)", "<mn>1</mn></mrow><mo stretchy=\"false\">)</mo>"},
    {"3}", "<mn>3</mn><mo stretchy=\"false\">}</mo>"},
    {"x\u0302+a\u20D7", "<mover accent=\"true\"><mi>x</mi><mo stretchy=\"false\">^</mo></mover>"
                        "<mo stretchy=\"false\">+</mo>"
                        "<mover accent=\"true\"><mi>a</mi><mo stretchy=\"false\">\u20D7</mo></mover>"},
};

// Paragraphs of prose and equations, and whether they are typed with the
// varuzodivo switch on.
QList<QPair<QString, bool>> proseParagraphs()
{
    using ParagraphTest::TextBox;
    return {
        {TextBox().prose("Let x=3, then x^2=9.").html(), true},
        {TextBox().prose(QString::fromUtf8("for x\u2208A, y\u2208B and z\u2208C")).html(), true},
        {TextBox().text("say \"hi\"\tto C:\\temp\\ now ").equation("x+1").text(" {~#%}\\").html(), false},
    };
}

// A copy of prose: its formula text, its text runs as LibreOffice draws
// them, and the digits and letters of its equations and texts.
struct ProseCopy {
    QString formula;
    QStringList texts;
    Counts characters;
};

// The formulas of the corpus that share one file.
struct Batch {
    QStringList lines;
    QString origins;
    Counts characters;
};

} // namespace

class TestLibreOfficeMath : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void corpusIsReadBack();
    void marksAreReadBack();
    void proseIsReadBack();

private:
    void writeCorpusBatches();
    void writeMarks();
    void writeProse();
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

    QTemporaryDir folder;
    // The files in "in", which LibreOffice converts into "mathml" and "pdf".
    QStringList files;
    QStringList corpusFiles;
    QVector<Batch> batches;
    QVector<ProseCopy> copies;
};

void TestLibreOfficeMath::initTestCase()
{
    QVERIFY(folder.isValid());
    QDir dir(folder.path());
    QVERIFY(dir.mkpath("in") && dir.mkpath("mathml") && dir.mkpath("pdf"));
    writeCorpusBatches();
    writeMarks();
    writeProse();
    QVERIFY(!QTest::currentTestFailed());

    QProcess toMathML;
    QProcess toPdf;
    StarMathFiles::startConversion(toMathML, path("profile1"), "mml:MathML XML (Math)", path("mathml"), files);
    StarMathFiles::startConversion(toPdf, path("profile2"), "pdf", path("pdf"), corpusFiles);
    for (QProcess* process : {&toMathML, &toPdf}) {
        QVERIFY2(process->waitForFinished(JTTest::OutsideProgramHangMilliseconds), "LibreOffice did not finish");
        QVERIFY2(process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0,
                 process->readAllStandardError().constData());
    }
}

void TestLibreOfficeMath::writeCorpusBatches()
{
    QSet<QString> written;
    const auto add = [&](const QString& command, const QString& origin, const Counts& characters) {
        if (written.contains(command))
            return;
        written.insert(command);
        if (batches.isEmpty() || batches.last().lines.size() == BatchSize)
            batches.append(Batch());
        Batch& batch = batches.last();
        batch.lines << "{" + command + "}";
        batch.origins += "    " + origin + ": " + command + "\n";
        for (auto it = characters.cbegin(); it != characters.cend(); ++it)
            batch.characters[it.key()] += it.value();
    };
    // A value out of range (a damaged document) leaves tokens out. The last
    // set never read the settings: its logic keywords have no symbols.
    const QVector<JTEOptions> sets = ExportCorpus::optionSets(false) << JTEOptions();
    for (int s = 0; s < sets.size(); ++s) {
        for (const QString& text : ExportCorpus::lines()) {
            JTEOptions options = sets.at(s);
            JTEquation6 equation;
            equation.Set(text, options);
            Counts characters;
            countOwnCharacters(equation.root, characters);
            add(equation.GetLibreOffice(), QStringLiteral("[%1] in option set %2").arg(text).arg(s), characters);
        }
    }
    // Sentences of prose: the characters of their equations.
    for (const QString& sentence : ExportCorpus::proseSentences()) {
        Counts characters;
        const QString command = CopiedLines::copiedProse(sentence, [&](const JTVaruZodivoRenderer& renderer) {
            for (const auto& run : renderer.lines().front().runs()) {
                if (const auto* equation = dynamic_cast<const JTAEEquationString*>(run.get()))
                    countOwnCharacters(equation->equation().root, characters);
            }
            return renderer.getLibreOffice();
        });
        add(command, "the prose " + sentence, characters);
    }
    for (int i = 0; i < batches.size(); ++i) {
        const QString file = path(QStringLiteral("in/f%1.mml").arg(i));
        QVERIFY(StarMathFiles::write(file, batches.at(i).lines.join(" newline ")));
        corpusFiles << file;
    }
    files << corpusFiles;
}

void TestLibreOfficeMath::corpusIsReadBack()
{
    QString problems;
    for (int i = 0; i < batches.size(); ++i) {
        QString error;
        const Counts shown = shownCharacters(path(QStringLiteral("mathml/f%1.mml").arg(i)), error);
        const QString missing = missingCharacters(batches.at(i).characters, shown);
        if (!error.isEmpty() || !missing.isEmpty())
            problems += "MathML " + error + " lacks " + missing + "of\n" + batches.at(i).origins;
    }
    // One pdftotext for all: the pages of the files joined in their order,
    // one page each.
    QStringList pdfs;
    for (int i = 0; i < batches.size(); ++i)
        pdfs << path(QStringLiteral("pdf/f%1.pdf").arg(i));
    QProcess unite;
    unite.start("pdfunite", pdfs + QStringList{path("all.pdf")});
    QVERIFY(unite.waitForFinished(JTTest::OutsideProgramHangMilliseconds) && unite.exitCode() == 0);
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-enc", "UTF-8", path("all.pdf"), "-"});
    QVERIFY(pdftotext.waitForFinished(JTTest::OutsideProgramHangMilliseconds) && pdftotext.exitCode() == 0);
    const QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\f');
    QVERIFY2(pages.size() >= batches.size(), qPrintable(QString::number(pages.size()) + " pages"));
    for (int i = 0; i < batches.size(); ++i)
        if (pages.at(i).contains(ParseError))
            problems += "PDF " + pages.at(i).simplified() + "\nof\n" + batches.at(i).origins;
    if (!problems.isEmpty())
        fprintf(stderr, "%s", qPrintable(problems));
    QVERIFY2(problems.isEmpty(), "LibreOffice did not read every formula whole (above)");
}

void TestLibreOfficeMath::writeMarks()
{
    for (int i = 0; i < Marks.size(); ++i) {
        JTEOptions options;
        JTEquation6 equation;
        equation.Set(Marks.at(i).first, options);
        const QString file = path(QStringLiteral("in/m%1.mml").arg(i));
        QVERIFY(StarMathFiles::write(file, equation.GetLibreOffice()));
        files << file;
    }
}

// The marks, bounds and signs of the display reach LibreOffice's own MathML:
// each line's formula text, read back, holds the element that draws it.
void TestLibreOfficeMath::marksAreReadBack()
{
    for (int i = 0; i < Marks.size(); ++i) {
        QFile file(path(QStringLiteral("mathml/m%1.mml").arg(i)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString mathML = QString::fromUtf8(file.readAll()).remove(QRegularExpression("\\s*\n\\s*"));
        QVERIFY2(mathML.contains(Marks.at(i).second), qPrintable(Marks.at(i).first + "\n" + mathML));
    }
}

void TestLibreOfficeMath::writeProse()
{
    for (const auto& paragraph : proseParagraphs()) {
        const ProseCopy copy = CopiedLines::measured(paragraph.first, JTEOptions(EP_JTEQUATION5), paragraph.second,
                                                     [](const JTVaruZodivoRenderer& renderer) {
            ProseCopy out{renderer.getLibreOffice(), {}, {}};
            for (const auto& run : renderer.lines().front().runs()) {
                if (const auto* equation = dynamic_cast<const JTAEEquationString*>(run.get())) {
                    countOwnCharacters(equation->equation().root, out.characters);
                } else {
                    // LibreOffice drops a tab: the copy has a blank for it.
                    out.texts << run->text().replace('\t', ' ');
                    countDigitsAndLetters(run->text(), out.characters);
                }
            }
            return out;
        });
        const QString file = path(QStringLiteral("in/p%1.mml").arg(copies.size()));
        QVERIFY(StarMathFiles::write(file, copy.formula));
        files << file;
        copies << copy;
    }
}

// Prose copied with its equations: LibreOffice draws each text run as text
// of its own, blanks, quotes and backslashes as they are, in the order of the
// display, and the equations between them keep their digits and letters.
void TestLibreOfficeMath::proseIsReadBack()
{
    for (int i = 0; i < copies.size(); ++i) {
        const QString file = path(QStringLiteral("mathml/p%1.mml").arg(i));
        const QStringList drawn = drawnTexts(file);
        // A backslash that ends a text is parted from the closing quote by a
        // blank.
        QStringList expected = copies.at(i).texts;
        for (QString& text : expected)
            text += text.endsWith('\\') ? " " : "";
        QVERIFY2(drawn == expected, qPrintable(copies.at(i).formula + "\n" + drawn.join(" | ")));
        QString error;
        const QString missing = missingCharacters(copies.at(i).characters, shownCharacters(file, error));
        QVERIFY2(error.isEmpty() && missing.isEmpty(), qPrintable(copies.at(i).formula + ": " + error + missing));
    }
}

JT_EXTERNAL_TEST_MAIN(TestLibreOfficeMath, missingTool())
#include "tst_libreofficemath.moc"
