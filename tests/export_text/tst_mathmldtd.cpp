// The MathML of every corpus line, in every option set that changes it, of
// equations copied together and of sentences of prose, validated against the MathML 3 DTD by
// xmllint: one document per option set and one for the copies (each
// formula in a table row of its own line), one xmllint run for all.

#include "jttest.h"
#include "copiedlines.h"
#include "exportcorpus.h"
#include "mathmlcheck.h"

#include "model/jtequation6.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const QString Dtd = QStringLiteral("/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-MathML3-20101021/mathml3.dtd");

QString missingTool()
{
    if (QStandardPaths::findExecutable("xmllint").isEmpty())
        return "xmllint (libxml2-utils)";
    if (!QFile::exists(Dtd))
        return "the MathML 3 DTD (w3c-sgml-lib)";
    return QString();
}

} // namespace

class TestMathMLDtd : public QObject
{
    Q_OBJECT

private slots:
    void corpusValidates();
};

void TestMathMLDtd::corpusValidates()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QStringList files;
    // (file, line) -> the line of linear text written there.
    QMap<QPair<QString, int>, QString> origins;
    // One document of formulas, each in a table row of its own line; each
    // formula is written with the text it came from.
    const auto writeDocument = [&](const QString& name, const QVector<QPair<QString, QString>>& formulas) {
        const QString path = folder.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QTextStream out(&file);
        out.setCodec("UTF-8");
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<math xmlns=\"" << MathMLCheck::namespaceUri()
            << "\"><mtable>\n";
        int line = 2;
        for (const auto& formula : formulas) {
            out << "<mtr><mtd>" << MathMLCheck::unprefixed(formula.second) << "</mtd></mtr>\n";
            origins[{path, line++}] = formula.first;
        }
        out << "</mtable></math>\n";
        files << path;
    };
    const QVector<JTEOptions> sets = ExportCorpus::optionSets(true);
    for (int s = 0; s < sets.size(); ++s) {
        QVector<QPair<QString, QString>> formulas;
        for (const QString& text : ExportCorpus::lines()) {
            JTEOptions options = sets.at(s);
            JTEquation6 equation;
            equation.Set(text, options);
            formulas.append({text, equation.GetMathML()});
        }
        writeDocument(QStringLiteral("set%1.xml").arg(s), formulas);
    }
    QVector<QPair<QString, QString>> groups;
    for (const ExportCorpus::LineGroup& group : ExportCorpus::lineGroups())
        groups.append({group.name(), CopiedLines::mathML(group)});
    for (const QString& sentence : ExportCorpus::proseSentences())
        groups.append({sentence, CopiedLines::proseMathML(sentence)});
    writeDocument(QStringLiteral("lines.xml"), groups);

    QProcess xmllint;
    xmllint.start("xmllint", QStringList{"--noout", "--nonet", "--dtdvalid", Dtd} + files);
    QVERIFY(xmllint.waitForFinished(JTTest::OutsideProgramHangMilliseconds));
    const QString errors = QString::fromUtf8(xmllint.readAllStandardError());
    if (xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0)
        return;
    // Each error line names the file and line, so the linear text it came from.
    QString report;
    const QRegularExpression place(QStringLiteral("^(.*?):(\\d+): "));
    for (const QString& line : errors.split('\n')) {
        const QRegularExpressionMatch match = place.match(line);
        if (match.hasMatch())
            report += "[" + origins.value({match.captured(1), match.captured(2).toInt()}) + "] ";
        report += line.left(300) + '\n';
    }
    QFAIL(qPrintable(report));
}

JT_EXTERNAL_TEST_MAIN(TestMathMLDtd, missingTool())
#include "tst_mathmldtd.moc"
