// The Office Math of the word processors' corpus, brought into the form a
// word processor stores after a paste, in one Word document that headless
// LibreOffice imports and saves as a flat OpenDocument text: every digit and
// variable letter of each equation must come out in the formula that
// LibreOffice made of it, so no construct is dropped or emptied (its import
// drops whatever stands outside the schema's order); and a paragraph that
// LibreOffice reads and writes as a Word document again pastes back with
// every word. Needs LibreOffice; without it the program exits with 77
// (skipped).

#include "import/jtommltojtequation.h"
#include "jttest.h"
#include "officeconverters.h"
#include "storeddocument.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

QString missingTool()
{
    return OfficeConverters::found("soffice") ? QString()
                                              : QStringLiteral("soffice (libreoffice-writer, libreoffice-math)");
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
    void aParagraphComesBackThroughLibreOffice();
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

    QString error;
    QVERIFY2(OfficeConverters::convertWithLibreOffice(path, QStringLiteral("fodt"), dir.path(), error),
             qPrintable(error));

    QFile converted(dir.filePath(QStringLiteral("corpus.fodt")));
    QVERIFY(converted.open(QIODevice::ReadOnly));
    const QMap<QString, QString> read = formulasRead(&converted, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QStringList lost = OmmlTest::lostCharacters(formulas, read);
    for (const QString& line : lost)
        qWarning("%s", qPrintable(line));
    QVERIFY2(lost.isEmpty(), "characters lost, see the warnings");
}

void TestOmmlLibreOffice::aParagraphComesBackThroughLibreOffice()
{
    // A paragraph's Office Math, read by LibreOffice and written by it as a
    // Word document again, then pasted: every word and every letter of its
    // mathematics comes back, in its order.
    if (!OfficeConverters::found("unzip"))
        QSKIP("unzip is missing");
    JTTest::ScopedLocale locale(QStringLiteral("C"));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir dir(folder.path());
    const QString path = dir.filePath(QStringLiteral("paragraph.docx"));
    const QString paragraph = OmmlTest::bayesParagraph();
    QVERIFY(OmmlTest::writeStoredDocument(path, { OmmlTest::paragraphFormula(paragraph) }));
    QVERIFY(dir.mkdir(QStringLiteral("written")));
    QString error;
    const QString written = dir.filePath(QStringLiteral("written"));
    QVERIFY2(OfficeConverters::convertWithLibreOffice(path, QStringLiteral("docx"), written, error), qPrintable(error));
    const QString xml = OfficeConverters::wordDocumentXml(written + QStringLiteral("/paragraph.docx"), error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // The paragraph's Office Math, pasted as a word processor's clipboard
    // holds it.
    static const QRegularExpression officeMath(QStringLiteral("<m:oMath[ >].*</m:oMath>"),
                                               QRegularExpression::DotMatchesEverythingOption);
    const QString cut = officeMath.match(xml).captured();
    QVERIFY2(!cut.isEmpty(), qPrintable(xml));
    JTOMMLToJTEquation importer;
    const QString imported = importer.convert(QStringLiteral("<html><body><m:oMathPara>") + cut
                                              + QStringLiteral("</m:oMathPara></body></html>"));
    const auto lettersAndDigits = [](const QString& text) {
        QString kept;
        for (const QChar c : text)
            if (c.isLetterOrNumber())
                kept += c;
        return kept;
    };
    QVERIFY2(lettersAndDigits(imported) == lettersAndDigits(paragraph), qPrintable(imported));
}

JT_EXTERNAL_TEST_MAIN(TestOmmlLibreOffice, missingTool())

#include "tst_ommllibreoffice.moc"
