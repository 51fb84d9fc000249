// The Office Math of a corpus of parsed equations, brought into the form a
// word processor stores after a paste and read back by pandoc's Word
// reader, all in one document and one run: every digit and variable letter
// of each equation must come out in its formula, so no construct is dropped
// or emptied. Needs pandoc; without it the program exits with 77 (skipped).

#include "jttest.h"
#include "storeddocument.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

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
    const QVector<OmmlTest::Formula> formulas = OmmlTest::corpusFormulas();
    for (const OmmlTest::Formula& formula : formulas) {
        const QString error = OmmlTest::xmlError(formula.omml);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("corpus.docx"));
    QVERIFY(OmmlTest::writeStoredDocument(path, formulas));

    QProcess pandoc;
    pandoc.start(QStringLiteral("pandoc"), {QStringLiteral("-f"), QStringLiteral("docx"), QStringLiteral("-t"),
                                            QStringLiteral("json"), path});
    QVERIFY(pandoc.waitForFinished(JTTest::OutsideProgramHangMilliseconds));
    QVERIFY2(pandoc.exitCode() == 0, pandoc.readAllStandardError().constData());
    QMap<QString, QString> read = formulasRead(pandoc.readAllStandardOutput());

    // Control words ("\\frac", "\\sin") are no letters of the equation.
    const QRegularExpression controlWord(QStringLiteral("\\\\[A-Za-z]+"));
    for (QString& tex : read)
        tex.remove(controlWord);
    const QStringList lost = OmmlTest::lostCharacters(formulas, read);
    for (const QString& line : lost)
        qWarning("%s", qPrintable(line));
    QVERIFY2(lost.isEmpty(), "characters lost, see the warnings");
}

JT_EXTERNAL_TEST_MAIN(TestOmmlWordProcessor,
                      QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty() ? QStringLiteral("pandoc")
                                                                                         : QString())

#include "tst_ommlwordprocessor.moc"
