// The notation's constructs nested two deep in each other's arguments
// around a few atoms, every line copied in every notation and read by the
// program that reads that copy: the LaTeX and Moodle copies set by pdflatex
// (one document) and drawn by MathJax 3 (one node run), the LibreOffice
// text read by headless LibreOffice (the lines in batches, a few files
// converted once to MathML and once to PDF), and the Office Math read back
// by the editor's own import. Each copy must be read without an error and
// keep the line's meaning: every letter and digit stands in the same
// scripts, bounds, fraction parts, radicands and root indexes as in the
// equation (compared on the MathML that MathJax and LibreOffice make of
// it), and the Office Math reads back as the same equation. Every line that
// fails is printed. A copy written wrong on purpose shows that each reader's
// check finds its fault.

#include "jttest.h"
#include "processwaits.h"
#include "starmathfiles.h"

#include "export_text/jtecolumnchain.h"
#include "export_text/jtelatexwriter.h"
#include "import/jtommltojtequation.h"
#include "model/jtequation6.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// Where scripts/install-deps.sh installs MathJax 3.
const QString MathJaxFolder = QStringLiteral("/usr/local/share/jtequation-mathjax/node_modules/mathjax-full");

QString missingTool()
{
    for (const char* tool : {"pdflatex", "node", "soffice", "pdftotext", "pdfunite"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return tool;
    if (!QFileInfo::exists(MathJaxFolder + "/es5/startup.js"))
        return "MathJax 3 in " + MathJaxFolder + " (scripts/install-deps.sh)";
    return QString();
}

// The atoms, and the forms that take one in their slot "#": a script on it
// or around it, a fraction's part, a radicand or root index, the bounds of
// an integral or sum, a limit, an evaluation bar's point and bounds, an
// evaluation bracket's bound, a degree sign and a prime after it, a
// permutation's operands, a column and absolute bars.
const QStringList Atoms{"x", "12", "a\\(n)", "(a+b)", "90`", "5P2"};
const QStringList Forms{
    "#^2",          "x^(#)",      "x\\(#)",     "(#)/(b)",       "(a)/(#)",
    "sr(#)",        "(#)root(x)", "(3)root(#)", "int(#,b) x dx", "int(a,#) x dx",
    "sigma(#,n) k", "lim(#) f",   "f@(#)",      "f@\\(#)^(1)",   "[x]#,1",
    "#`",           "#'",         "(#)P2",      "5P(#)",         "#,1",
    "|#|",
};

// Every atom in every form, and in every form nested in every form.
QStringList nestedLines()
{
    QStringList lines;
    for (const QString& atom : Atoms) {
        for (const QString& inner : Forms) {
            const QString once = QString(inner).replace('#', atom);
            lines << once;
            for (const QString& outer : Forms)
                lines << QString(outer).replace('#', once);
        }
    }
    return lines;
}

// Where the letters and digits of an equation stand: for each, the roles
// of the arguments around it from the outside in ("^" a power or an upper
// bound, "_" a subscript or a lower bound, "n" and "d" a numerator and a
// denominator, "r" a radicand, "i" a root index), the places of one
// character sorted. A base, a bracket, a cell or a mark gives no role, so
// "{x}_{1}^{2}" and "{x}_{1}{}^{2}" stand alike.
using Placement = QMap<QChar, QStringList>;

void add(Placement& placement, const QString& text, const QString& path, bool letters)
{
    for (const QChar c : text)
        if (c.isDigit() || (letters && c.isLetter()))
            placement[c] << path;
}

QString sorted(Placement& placement)
{
    QString out;
    for (auto it = placement.begin(); it != placement.end(); ++it) {
        it->sort();
        out += QString(it.key()) + ':' + it->join(',') + ' ';
    }
    return out.trimmed();
}

void place(const JTETokenList& row, const QString& path, Placement& placement);

// The letters of the variables and the digits of the numbers below the
// token, with the roles of the arguments they stand in.
void place(const JTEToken& t, const QString& path, Placement& placement)
{
    const auto below = [&](const JTETokenList& row, const char* role) { place(row, path + role, placement); };
    switch (t.type) {
    case TK_VARIABLE:
        add(placement, t.text, path, true);
        return;
    case TK_NUMBER:
    case TK_WHOLENUMBER:
        add(placement, t.text, path, false);
        return;
    case TK_POWER:
        below(t.exponent(), "^");
        return;
    case TK_SUBSCRIPT:
        below(t.subscript(), "_");
        return;
    case TK_FRACTION:
    case TK_SMALLFRACTION:
        below(t.numerator(), "n");
        below(t.denominator(), "d");
        return;
    case TK_SQRT:
        below(t.radicand(), "r");
        return;
    case TK_ROOT:
        below(t.radicand(), "r");
        below(t.rootIndex(), "i");
        return;
    case TK_CODEDRAW2:
        // A limit and an evaluation bar draw only their lower limit (the
        // approach, the point), a box and a stroke their contents there.
        if (t.text == "box" || t.text == "so" || t.text == "@") {
            below(t.lowerLimit(), t.text == "@" ? "_" : "");
            return;
        }
        below(t.lowerLimit(), "_");
        if (t.text != "lim")
            below(t.upperLimit(), "^");
        below(t.body(), "");
        return;
    case TK_BRACKETS:
        below(t.contents(), "");
        // An evaluation bracket's bounds: the lower one is the second.
        if (t.groupScripts().Count() == 2) {
            place(*t.groupScripts().GetAt(1), path + "_", placement);
            place(*t.groupScripts().GetAt(0), path + "^", placement);
        }
        return;
    case TK_PERMUTATION:
    case TK_COMBINATION:
        // n is a script before the letter (a power in the options of a new
        // record), r its subscript.
        below(t.selectionPool(), "^");
        below(t.selectionSize(), "_");
        return;
    case TK_COLUMN:
        for (const JTETokenList* cell : JTEColumnChain::cells(t))
            place(*cell, path, placement);
        return;
    default:
        below(t.list1, "");
        below(t.list2, "");
        below(t.list3(), "");
        return;
    }
}

void place(const JTETokenList& row, const QString& path, Placement& placement)
{
    for (const JTEToken* t : row.tokens)
        place(*t, path, placement);
}

// The role of a MathML element's child by the element and the child's
// place; after "mprescripts" the scripts before the base follow, a
// subscript and a superscript in turn, as after the base.
QString roleOfChild(const QString& parent, int index, int prescriptsAt)
{
    if (parent == QLatin1String("msub") || parent == QLatin1String("munder"))
        return index == 1 ? "_" : "";
    if (parent == QLatin1String("msup") || parent == QLatin1String("mover"))
        return index == 1 ? "^" : "";
    if (parent == QLatin1String("msubsup") || parent == QLatin1String("munderover"))
        return index == 1 ? "_" : index == 2 ? "^" : "";
    if (parent == QLatin1String("mfrac"))
        return index == 0 ? "n" : "d";
    if (parent == QLatin1String("msqrt"))
        return "r";
    if (parent == QLatin1String("mroot"))
        return index == 0 ? "r" : "i";
    if (parent == QLatin1String("mmultiscripts") && index > 0 && index != prescriptsAt) {
        const int after = prescriptsAt < 0 || index < prescriptsAt ? index - 1 : index - prescriptsAt - 1;
        return after % 2 == 0 ? "_" : "^";
    }
    return "";
}

// The placement of each line of MathML: one line, or, where the formula is
// a table of lines (LibreOffice's lines parted by "newline"), each row one.
// The letters are those of identifiers of one letter; longer names (an
// operator's "lim") and texts (a permutation's "P") are words of the
// notation, not variables.
QVector<Placement> placementsOfLines(const QString& mathML, bool tableOfLines, QString& error)
{
    struct Element {
        QString name;
        QString path;
        int children = 0;
        int prescriptsAt = -1;
        bool lines = false;
    };
    QVector<Placement> lines;
    QVector<Element> open;
    QXmlStreamReader reader(mathML);
    int annotation = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            Element element{reader.name().toString(), QString()};
            if (!open.isEmpty()) {
                Element& parent = open.last();
                const int index = parent.children++;
                if (element.name == QLatin1String("mprescripts"))
                    parent.prescriptsAt = index;
                element.path = parent.path + roleOfChild(parent.name, index, parent.prescriptsAt);
                if (parent.lines && element.name == QLatin1String("mtr"))
                    lines.append(Placement());
            }
            const bool outermost = std::all_of(open.cbegin(), open.cend(), [](const Element& e) {
                return e.name == QLatin1String("math") || e.name == QLatin1String("semantics");
            });
            element.lines = tableOfLines && outermost && element.name == QLatin1String("mtable");
            annotation += element.name.startsWith(QLatin1String("annotation")) ? 1 : 0;
            open.append(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            annotation -= open.last().name.startsWith(QLatin1String("annotation")) ? 1 : 0;
            open.removeLast();
            break;
        case QXmlStreamReader::Characters: {
            if (annotation > 0 || open.isEmpty())
                break;
            const QString text = reader.text().toString().trimmed();
            const QString& kind = open.last().name;
            const bool letters = kind == QLatin1String("mi") && text.size() == 1;
            if (kind == QLatin1String("mn") || letters) {
                if (lines.isEmpty())
                    lines.append(Placement());
                add(lines.last(), text, open.last().path, letters);
            }
            break;
        }
        default:
            break;
        }
    }
    if (reader.hasError())
        error = reader.errorString();
    return lines;
}

// The placement, as text, of the characters that the equation's placement
// holds: a reader's words of the notation and its signs stay out.
QString placementOf(Placement read, const Placement& expected)
{
    for (auto it = read.begin(); it != read.end();)
        it = expected.contains(it.key()) ? std::next(it) : read.erase(it);
    return sorted(read);
}

// One line of the corpus with its equation's copies.
struct Line {
    QString text;
    QString latex;
    QString moodle;
    QString libreOffice;
    QString officeMath;
    // Where its letters and digits stand, as the map and as text.
    Placement characters;
    QString placement;
};

Line copiedLine(const QString& text)
{
    JTEOptions options;
    JTEquation6 equation;
    equation.Set(text, options);
    Line line{text,
              equation.GetLatex(),
              JTELatexWriter::equation(equation, JTELatexForm::Moodle),
              equation.GetLibreOffice(),
              equation.GetOMML(1.5),
              Placement(),
              QString()};
    place(equation.root, QString(), line.characters);
    line.placement = sorted(line.characters);
    return line;
}

// Two lines whose copies are written wrong on purpose, first in the
// corpus: each check must find the one its reader gets wrong. The first
// copy is read without an error but sets n as x's subscript; the second is
// refused ("Double superscript", LibreOffice's parse-error sign).
enum Planted { Misread, Refused, PlantedLines };

QVector<Line> plantedLines()
{
    Line misread = copiedLine("x^(a\\(n))");
    misread.latex = misread.moodle = misread.libreOffice = "{x}^{a}_{{n}}";
    Line refused = copiedLine("x^(a^(b))");
    refused.latex = refused.moodle = "{x}^{a}^{b}";
    refused.libreOffice = "{x}_{a}_{b}";
    return {misread, refused};
}

// The faults a check found, by line; the planted lines that it must find
// are taken out, and the rest is the report of the corpus's faults.
QString corpusFaults(QMap<int, QString> faults, const QVector<int>& mustFind)
{
    QString out;
    for (int planted : mustFind) {
        if (!faults.contains(planted))
            out += "the planted fault not found: " + QString::number(planted) + "\n";
        faults.remove(planted);
    }
    for (const QString& fault : qAsConst(faults))
        out += fault;
    return out;
}

// Prints the faults (Qt Test would cut a long message short) and fails
// where there are any.
#define VERIFY_NO_FAULTS(faults, reader)                                                                               \
    do {                                                                                                               \
        const QString report = (faults);                                                                               \
        if (!report.isEmpty())                                                                                         \
            fprintf(stderr, "%s\n", qPrintable(report));                                                               \
        QVERIFY2(report.isEmpty(), reader " did not read every line as written (above)");                              \
    } while (false)

// LibreOffice takes about a second for each file it converts, a little more
// for each line in it: the lines share files.
const int LinesPerFile = 100;

// LibreOffice's mark of text it could not parse.
const QChar ParseError(0x00BF);

// Where the delimiters that are open at `from` close, or -1.
int closingDelimiters(const QString& officeMath, int from)
{
    static const QRegularExpression tag("</?m:d>");
    int depth = 1;
    for (auto it = tag.globalMatch(officeMath, from); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        depth += match.captured() == "<m:d>" ? 1 : -1;
        if (depth == 0)
            return match.capturedStart();
    }
    return -1;
}

// Office Math as it is drawn: without delimiters that draw no character
// (the group of a subscripted letter whose brackets the editor hides) and
// without the runs that only hold other runs (the invisible groups of the
// editor's copy).
QString drawnAlike(QString officeMath)
{
    const QString hidden = "<m:d><m:dPr><m:begChr m:val=\"\"/><m:endChr m:val=\"\"/><m:ctrlPr></m:ctrlPr>"
                           "</m:dPr><m:e>";
    const QString closing = "</m:e></m:d>";
    for (int at = officeMath.indexOf(hidden); at >= 0; at = officeMath.indexOf(hidden, at)) {
        const int close = closingDelimiters(officeMath, at + hidden.size());
        // The one part ends right before the delimiters close.
        const int end = close - closing.indexOf("</m:d>");
        if (close < 0 || officeMath.midRef(end, closing.size()) != closing)
            break;
        officeMath.remove(end, closing.size());
        officeMath.remove(at, hidden.size());
    }
    static const QRegularExpression piece("<[^>]*>|[^<]+");
    QString out;
    // For each run open: whether it is a group, left out.
    QVector<bool> groups;
    bool runOpened = false;
    for (auto it = piece.globalMatch(officeMath); it.hasNext();) {
        const QString text = it.next().captured();
        if (runOpened) {
            // A run that holds an element is a group.
            groups.append(text.startsWith('<') && !text.startsWith("</"));
            out += groups.last() ? "" : "<m:r>";
            runOpened = false;
        }
        if (text == "<m:r>")
            runOpened = true;
        else if (text != "</m:r>" || groups.isEmpty() || !groups.takeLast())
            out += text;
    }
    return out;
}

// Lines whose Office Math has no spelling that the parser reads back as it
// was drawn: a column's last cell followed by a number, which a blank or a
// no-space would part only by making the column a matrix's.
const QRegularExpression NoSpelling("int\\(a,\\[x\\]12,");

QString clipboardHtml(const QString& officeMath)
{
    return "<html xmlns:m=\"http://schemas.microsoft.com/office/2004/12/omml\" "
           "xmlns=\"http://www.w3.org/TR/REC-html40\"><head><meta charset=\"utf-8\"></head><body>"
           "<m:oMathPara><m:oMath>"
           + officeMath + "</m:oMath></m:oMathPara></body></html>";
}

bool writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0;
}

} // namespace

class TestNestedConstructs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pdflatexSetsEveryLatexCopy();
    void mathJaxDrawsEveryLatexCopyAsTheEquation();
    void libreOfficeReadsEveryCopyAsTheEquation();
    void officeMathReadsBackAsTheSameEquation();
    void cleanupTestCase();

private:
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    void startPdflatex();
    void startMathJax();
    void startLibreOffice();
    // The line's text and the copy, for a report.
    QString origin(int line, const QString& copy) const { return lines.at(line).text + "\n    " + copy + "\n    "; }

    QTemporaryDir folder;
    // The planted lines, then the corpus.
    QVector<Line> lines;
    QProcess pdflatex;
    QProcess node;
    QProcess toMathML;
    QProcess toPdf;
    // The distinct LaTeX formulas given to pdflatex and MathJax, each with
    // the line it comes from.
    QStringList formulas;
    QVector<int> formulaLines;
    // The lines of each LibreOffice file; the first file holds the refused
    // line alone.
    QVector<QVector<int>> files;
};

void TestNestedConstructs::initTestCase()
{
    QVERIFY(folder.isValid());
    lines = plantedLines();
    for (const QString& text : nestedLines())
        lines << copiedLine(text);
    QSet<QString> seen;
    for (int i = 0; i < lines.size(); ++i) {
        for (const QString& formula : {lines.at(i).latex, lines.at(i).moodle}) {
            if (seen.contains(formula))
                continue;
            seen.insert(formula);
            formulas << formula;
            formulaLines << i;
        }
    }
    startPdflatex();
    startMathJax();
    startLibreOffice();
}

void TestNestedConstructs::startPdflatex()
{
    // Each formula on a line and in a paragraph of its own; pdflatex goes
    // on after an error, so that the log names every formula it refuses.
    QString document = "\\documentclass{article}\n\\usepackage{amsmath,amssymb}\n"
                       "\\newcommand{\\require}[1]{}\\newcommand{\\enclose}[2]{#2}\n\\begin{document}\n";
    for (const QString& formula : qAsConst(formulas))
        document += "\\(" + QString(formula).replace('\n', ' ') + "\\)\\par\n";
    document += "\\end{document}\n";
    QVERIFY(writeFile(path("corpus.tex"), document));
    pdflatex.setWorkingDirectory(folder.path());
    pdflatex.start("pdflatex", {"-interaction=nonstopmode", "-no-shell-escape", "corpus.tex"});
}

void TestNestedConstructs::startMathJax()
{
    QVERIFY(writeFile(path("formulas.json"), QJsonDocument(QJsonArray::fromStringList(formulas)).toJson()));
    node.start("node", {JT_MATHJAX_RENDER_SCRIPT, MathJaxFolder, path("formulas.json"), "--mathml"});
}

void TestNestedConstructs::startLibreOffice()
{
    QDir dir(folder.path());
    QVERIFY(dir.mkpath("in") && dir.mkpath("mathml") && dir.mkpath("pdf"));
    files.append(QVector<int>{Refused});
    for (int i = 0; i < lines.size(); i += LinesPerFile) {
        QVector<int> batch;
        for (int j = i; j < qMin(i + LinesPerFile, lines.size()); ++j)
            if (j != Refused)
                batch << j;
        files.append(batch);
    }
    QStringList written;
    for (int f = 0; f < files.size(); ++f) {
        QStringList texts;
        for (int line : files.at(f))
            texts << "{" + lines.at(line).libreOffice + "}";
        const QString file = path(QStringLiteral("in/f%1.mml").arg(f));
        QVERIFY(StarMathFiles::write(file, texts.join(" newline ")));
        written << file;
    }
    StarMathFiles::startConversion(toMathML, path("profile1"), "mml:MathML XML (Math)", path("mathml"), written);
    StarMathFiles::startConversion(toPdf, path("profile2"), "pdf", path("pdf"), written);
}

void TestNestedConstructs::pdflatexSetsEveryLatexCopy()
{
    QVERIFY2(JTTest::hasEnded(pdflatex, JTTest::OutsideProgramHangMilliseconds), "pdflatex did not finish");
    QFile logFile(path("corpus.log"));
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(logFile.readAll());
    // Each error and the document line it names; the formulas start on the
    // document's fifth line.
    const QRegularExpression error("\n(! [^\n]*)\n(?:.*\n)*?l\\.(\\d+)");
    QMap<int, QString> faults;
    for (auto it = error.globalMatch(log); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const int formula = match.captured(2).toInt() - 5;
        if (formula < 0 || formula >= formulas.size())
            QFAIL(qPrintable("an error outside the formulas: " + match.captured(0)));
        faults[formulaLines.at(formula)] += origin(formulaLines.at(formula), formulas.at(formula)) + match.captured(1)
                                            + "\n";
    }
    VERIFY_NO_FAULTS(corpusFaults(faults, {Refused}), "pdflatex");
}

void TestNestedConstructs::mathJaxDrawsEveryLatexCopyAsTheEquation()
{
    QVERIFY2(JTTest::hasEnded(node, JTTest::OutsideProgramHangMilliseconds), "node did not finish");
    const QString errors = QString::fromUtf8(node.readAllStandardError());
    QVERIFY2(node.exitStatus() == QProcess::NormalExit && node.exitCode() == 0, qPrintable(errors));
    QStringList report = QString::fromUtf8(node.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QVERIFY(!report.isEmpty());
    QCOMPARE(report.takeLast(), QStringLiteral("drawn %1").arg(formulas.size()));
    QMap<int, QString> faults;
    for (const QString& entry : qAsConst(report)) {
        const QStringList fields = entry.split('\t');
        const int formula = fields.value(0).toInt();
        const int line = formulaLines.value(formula);
        QString fault = fields.value(2);
        if (fields.value(1) == "mathml") {
            QString error;
            const QString drawn = placementOf(placementsOfLines(fault, false, error).value(0),
                                              lines.at(line).characters);
            fault = drawn == lines.at(line).placement && error.isEmpty()
                        ? QString()
                        : "drawn " + drawn + error + ", not " + lines.at(line).placement;
        }
        if (!fault.isEmpty())
            faults[line] += origin(line, formulas.at(formula)) + fault + "\n";
    }
    VERIFY_NO_FAULTS(corpusFaults(faults, {Misread, Refused}), "MathJax");
}

void TestNestedConstructs::libreOfficeReadsEveryCopyAsTheEquation()
{
    for (QProcess* process : {&toMathML, &toPdf}) {
        QVERIFY2(JTTest::hasEnded(*process, JTTest::OutsideProgramHangMilliseconds), "LibreOffice did not finish");
        QVERIFY2(process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0,
                 process->readAllStandardError().constData());
    }
    // One pdftotext for all: the pages of the files joined in their order.
    QStringList pdfs;
    for (int f = 0; f < files.size(); ++f)
        pdfs << path(QStringLiteral("pdf/f%1.pdf").arg(f));
    QProcess unite;
    unite.start("pdfunite", pdfs + QStringList{path("all.pdf")});
    QVERIFY(JTTest::succeeded(unite, JTTest::OutsideProgramHangMilliseconds));
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-enc", "UTF-8", path("all.pdf"), "-"});
    QVERIFY(JTTest::succeeded(pdftotext, JTTest::OutsideProgramHangMilliseconds));
    const QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\f');
    QVERIFY2(pages.size() >= files.size(), qPrintable(QString::number(pages.size()) + " pages"));
    QVERIFY2(pages.at(0).contains(ParseError), qPrintable("no parse-error sign for the refused line: " + pages.at(0)));

    QMap<int, QString> faults;
    for (int f = 1; f < files.size(); ++f) {
        QFile file(path(QStringLiteral("mathml/f%1.mml").arg(f)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString error;
        const QVector<Placement> read = placementsOfLines(QString::fromUtf8(file.readAll()), true, error);
        const QVector<int>& batch = files.at(f);
        const int before = faults.size();
        for (int i = 0; i < batch.size(); ++i) {
            const Line& line = lines.at(batch.at(i));
            const QString shown = placementOf(read.value(i), line.characters);
            if (shown != line.placement)
                faults[batch.at(i)] += origin(batch.at(i), line.libreOffice) + "read " + shown + ", not "
                                       + line.placement + "\n";
        }
        // A line refused without a loss would show only on the page.
        if (faults.size() == before
            && (pages.at(f).contains(ParseError) || read.size() != batch.size() || !error.isEmpty()))
            faults[batch.first()] += QStringLiteral("file %1 (%2 lines read of %3) %4 holds a fault:\n%5\n")
                                         .arg(f)
                                         .arg(read.size())
                                         .arg(batch.size())
                                         .arg(error, pages.at(f).simplified());
    }
    VERIFY_NO_FAULTS(corpusFaults(faults, {Misread}), "LibreOffice");
}

void TestNestedConstructs::officeMathReadsBackAsTheSameEquation()
{
    QString faults;
    for (int i = PlantedLines; i < lines.size(); ++i) {
        if (NoSpelling.match(lines.at(i).text).hasMatch())
            continue;
        JTOMMLToJTEquation importer;
        const QString back = importer.convert(clipboardHtml(lines.at(i).officeMath));
        JTEOptions options;
        JTEquation6 equation;
        equation.Set(back, options);
        if (drawnAlike(equation.GetOMML(1.5)) != drawnAlike(lines.at(i).officeMath))
            faults += lines.at(i).text + " read back as " + back + "\n";
    }
    VERIFY_NO_FAULTS(faults, "The Office Math import");
}

void TestNestedConstructs::cleanupTestCase()
{
    for (QProcess* process : {&pdflatex, &node, &toMathML, &toPdf})
        JTTest::stop(*process);
}

JT_EXTERNAL_TEST_MAIN(TestNestedConstructs, missingTool())
#include "tst_nestedconstructs.moc"
