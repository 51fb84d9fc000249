// The Office Math of the word processors' corpus, brought into the form a
// word processor stores after a paste, in one Word document that headless
// LibreOffice imports and saves as a flat OpenDocument text: every digit and
// variable letter of each equation must come out in the formula that
// LibreOffice made of it, so no construct is dropped or emptied (its import
// drops whatever stands outside the schema's order). Needs LibreOffice;
// without it the program exits with 77 (skipped).

#include "jttest.h"
#include "storeddocument.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

QString missingTool()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()
               ? QStringLiteral("soffice (libreoffice-writer, libreoffice-math)")
               : QString();
}

// The shown text of the formulas of each marked paragraph of a flat
// OpenDocument text, by marker: the MathML of its formula objects, their
// annotations (LibreOffice's own formula text) left out.
QMap<QString, QString> formulasRead(QIODevice* document, QString& error)
{
    QMap<QString, QString> read;
    QXmlStreamReader reader(document);
    QString marker;
    int paragraph = 0;
    int formula = 0;
    int annotation = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (reader.qualifiedName() == QLatin1String("text:p") && ++paragraph == 1)
                marker.clear();
            formula += reader.name() == QLatin1String("math");
            annotation += reader.name() == QLatin1String("annotation");
            break;
        case QXmlStreamReader::EndElement:
            paragraph -= reader.qualifiedName() == QLatin1String("text:p");
            formula -= reader.name() == QLatin1String("math");
            annotation -= reader.name() == QLatin1String("annotation");
            break;
        case QXmlStreamReader::Characters:
            if (paragraph > 0 && formula == 0 && marker.isEmpty())
                marker = reader.text().toString().trimmed();
            else if (formula > 0 && annotation == 0)
                read[marker] += reader.text();
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        error = reader.errorString();
    return read;
}

} // namespace

class TestOmmlLibreOffice : public QObject
{
    Q_OBJECT

private slots:
    void libreOfficeKeepsEveryDigitAndLetter();
};

void TestOmmlLibreOffice::libreOfficeKeepsEveryDigitAndLetter()
{
    // LibreOffice's import puts normal text into its own formula text in
    // quotes, unescaped: a text that ends in a backslash escapes its closing
    // quote there and takes in what follows. No Office Math that keeps the
    // text avoids it.
    const QString textEndingInABackslash = QStringLiteral("\"a\\\"+x");
    QVector<OmmlTest::Formula> formulas = OmmlTest::corpusFormulas();
    formulas.erase(std::remove_if(formulas.begin(), formulas.end(),
                                  [&](const OmmlTest::Formula& f) { return f.text == textEndingInABackslash; }),
                   formulas.end());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir dir(folder.path());
    const QString path = dir.filePath(QStringLiteral("corpus.docx"));
    QVERIFY(OmmlTest::writeStoredDocument(path, formulas));

    QProcess office;
    const QString profile = QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(QUrl::FullyEncoded);
    office.start(QStringLiteral("soffice"),
                 {QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nologo"),
                  QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--convert-to"),
                  QStringLiteral("fodt"), QStringLiteral("--outdir"), dir.path(), path});
    QVERIFY2(office.waitForFinished(JTTest::OutsideProgramHangMilliseconds), "LibreOffice did not finish");
    QVERIFY2(office.exitStatus() == QProcess::NormalExit && office.exitCode() == 0,
             office.readAllStandardError().constData());

    QFile converted(dir.filePath(QStringLiteral("corpus.fodt")));
    QVERIFY2(converted.open(QIODevice::ReadOnly), qPrintable(office.readAllStandardOutput()));
    QString error;
    const QMap<QString, QString> read = formulasRead(&converted, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QStringList lost = OmmlTest::lostCharacters(formulas, read);
    for (const QString& line : lost)
        qWarning("%s", qPrintable(line));
    QVERIFY2(lost.isEmpty(), "characters lost, see the warnings");
}

JT_EXTERNAL_TEST_MAIN(TestOmmlLibreOffice, missingTool())

#include "tst_ommllibreoffice.moc"
