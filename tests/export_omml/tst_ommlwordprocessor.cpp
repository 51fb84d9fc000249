// The Office Math of a corpus of parsed equations, brought into the form a
// word processor stores after a paste and read back by pandoc's Word
// reader, all in one document and one run: every digit and variable letter
// of each equation must come out in its formula, so no construct is dropped
// or emptied. Needs pandoc; without it the program exits with 77 (skipped).

#include "docxpackage.h"
#include "jttest.h"
#include "model/jtequation6.h"
#include "officemathcorpus.h"
#include "storedform.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

struct Formula {
    QString text;
    QString omml;
    QMap<QChar, int> kept; // digit or letter -> count
};

void countKept(const JTETokenList& row, QMap<QChar, int>& kept)
{
    for (const JTEToken* token : row.tokens) {
        if (token->type == TK_NUMBER || token->type == TK_VARIABLE || token->type == TK_LCVECTOR
            || token->type == TK_ABVECTOR) {
            for (const QChar c : token->text)
                if (c.isLetterOrNumber())
                    ++kept[c];
        }
        countKept(token->list1, kept);
        countKept(token->list2, kept);
        countKept(token->list3(), kept);
    }
}

QByteArray documentXml(const QVector<Formula>& formulas)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("w:document"));
    writer.writeAttribute(QStringLiteral("xmlns:w"),
                          QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main"));
    writer.writeAttribute(QStringLiteral("xmlns:m"),
                          QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/math"));
    writer.writeStartElement(QStringLiteral("w:body"));
    for (int i = 0; i < formulas.size(); ++i) {
        // Each formula in a paragraph of its own, behind a marker that names it.
        writer.writeStartElement(QStringLiteral("w:p"));
        writer.writeStartElement(QStringLiteral("w:r"));
        writer.writeTextElement(QStringLiteral("w:t"), QStringLiteral("F%1").arg(i));
        writer.writeEndElement();
        OmmlTest::writeStoredMath(writer, formulas.at(i).omml);
        writer.writeEndElement();
    }
    writer.writeEndDocument();
    return xml;
}

// The TeX of each marked paragraph's formulas, by marker.
QMap<QString, QString> formulasRead(const QByteArray& json)
{
    QMap<QString, QString> read;
    const QJsonArray blocks = QJsonDocument::fromJson(json).object().value(QStringLiteral("blocks")).toArray();
    for (const QJsonValue& block : blocks) {
        QString marker;
        QString tex;
        for (const QJsonValue& inline_ : block.toObject().value(QStringLiteral("c")).toArray()) {
            const QJsonObject element = inline_.toObject();
            const QString kind = element.value(QStringLiteral("t")).toString();
            if (kind == QLatin1String("Str") && marker.isEmpty())
                marker = element.value(QStringLiteral("c")).toString();
            else if (kind == QLatin1String("Math"))
                tex += element.value(QStringLiteral("c")).toArray().at(1).toString();
        }
        read.insert(marker, tex);
    }
    return read;
}

} // namespace

class TestOmmlWordProcessor : public QObject
{
    Q_OBJECT

private slots:
    void pandocKeepsEveryDigitAndLetter();
};

void TestOmmlWordProcessor::pandocKeepsEveryDigitAndLetter()
{
    QFont font(QStringLiteral("Cambria Math"));
    font.setPointSizeF(16);
    font.setBold(true);
    const QList<JTFontColor> formats{{font, QColor(Qt::red)}};

    QVector<Formula> formulas;
    for (const OmmlTest::OptionsChange& change : OmmlTest::OptionForms) {
        for (const QString& text : OmmlTest::corpusLines()) {
            for (const bool formatted : {false, true}) {
                JTEOptions options;
                change(options);
                JTEquation6 equation;
                if (formatted)
                    equation.Set(text, {text}, formats, options);
                else
                    equation.Set(text, options);
                Formula formula{text, equation.GetOMML(1.5), {}};
                countKept(equation.root, formula.kept);
                const QString error = OmmlTest::xmlError(formula.omml);
                QVERIFY2(error.isEmpty(), qPrintable(error));
                formulas.append(formula);
            }
        }
    }

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("corpus.docx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(OmmlTest::docx(documentXml(formulas)));
    file.close();

    QProcess pandoc;
    pandoc.start(QStringLiteral("pandoc"), {QStringLiteral("-f"), QStringLiteral("docx"), QStringLiteral("-t"),
                                            QStringLiteral("json"), path});
    QVERIFY(pandoc.waitForFinished(120000));
    QVERIFY2(pandoc.exitCode() == 0, pandoc.readAllStandardError().constData());
    const QMap<QString, QString> read = formulasRead(pandoc.readAllStandardOutput());

    // Control words ("\\frac", "\\sin") are no letters of the equation.
    const QRegularExpression controlWord(QStringLiteral("\\\\[A-Za-z]+"));
    QStringList lost;
    for (int i = 0; i < formulas.size(); ++i) {
        const Formula& formula = formulas.at(i);
        const QString marker = QStringLiteral("F%1").arg(i);
        const QString tex = QString(read.value(marker)).remove(controlWord);
        for (auto it = formula.kept.cbegin(); it != formula.kept.cend(); ++it) {
            if (tex.count(it.key()) < it.value()) {
                lost << QStringLiteral("%1 (%2): '%3' lost; pandoc read \"%4\" from %5")
                            .arg(formula.text, marker, it.key(), read.value(marker), formula.omml);
            }
        }
    }
    for (const QString& line : qAsConst(lost))
        qWarning("%s", qPrintable(line));
    QVERIFY2(lost.isEmpty(), "characters lost, see the warnings");
}

JT_EXTERNAL_TEST_MAIN(TestOmmlWordProcessor,
                      QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty() ? QStringLiteral("pandoc")
                                                                                         : QString())

#include "tst_ommlwordprocessor.moc"
