// The MathML of every corpus line, in every option set that changes it,
// rendered by headless Chromium in one XHTML page: a script writes the size
// of each formula's box into the page, the page is dumped after loading, and
// every box must be wider than zero.

#include "jttest.h"
#include "exportcorpus.h"
#include "mathmlcheck.h"

#include "model/jtequation6.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

namespace {

QString browser()
{
    return QStandardPaths::findExecutable("chromium");
}

QString missingTool()
{
    return browser().isEmpty() ? QStringLiteral("chromium") : QString();
}

// Writes the sizes of the formulas, one "index width height" a line, into
// the element "sizes".
const char* SizeScript = R"(//<![CDATA[
var maths = document.getElementsByTagNameNS("http://www.w3.org/1998/Math/MathML", "math");
var lines = [];
for (var i = 0; i < maths.length; ++i) {
    var box = maths[i].getBoundingClientRect();
    lines.push(i + " " + box.width + " " + box.height);
}
document.getElementById("sizes").textContent = "\n" + lines.join("\n") + "\n";
//]]>)";

} // namespace

class TestMathMLBrowser : public QObject
{
    Q_OBJECT

private slots:
    void everyFormulaHasABox();
};

void TestMathMLBrowser::everyFormulaHasABox()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QStringList formulas;
    const QString page = folder.filePath("corpus.xhtml");
    {
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QTextStream out(&file);
        out.setCodec("UTF-8");
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:mml=\""
            << MathMLCheck::namespaceUri() << "\">\n<head><title>MathML corpus</title></head>\n<body>\n";
        for (const JTEOptions& options : ExportCorpus::optionSets(false)) {
            for (const QString& text : ExportCorpus::lines()) {
                JTEOptions own = options;
                JTEquation6 equation;
                equation.Set(text, own);
                out << "<p><mml:math>" << equation.GetMathML() << "</mml:math></p>\n";
                formulas << QStringLiteral("%1 (DoubleCaps %2)").arg(text).arg(options.DoubleCaps);
            }
        }
        out << "<pre id=\"sizes\"></pre>\n<script>" << SizeScript << "</script>\n</body>\n</html>\n";
    }

    QProcess chromium;
    chromium.start(browser(), {"--headless", "--no-sandbox", "--disable-gpu", "--dump-dom",
                               "--disable-background-networking", "--disable-component-update", "--disable-sync",
                               "--no-first-run", "--user-data-dir=" + folder.filePath("profile"),
                               QUrl::fromLocalFile(page).toString()});
    QVERIFY(chromium.waitForFinished(120000));
    const QString dom = QString::fromUtf8(chromium.readAllStandardOutput());
    const int start = dom.indexOf("<pre id=\"sizes\">");
    const int end = dom.indexOf("</pre>", start);
    QVERIFY2(start >= 0 && end > start,
             qPrintable("no sizes in the page:\n" + dom.left(2000) + chromium.readAllStandardError()));

    const QStringList lines = dom.mid(start, end - start).split('\n').mid(1);
    int measured = 0;
    QString empty;
    for (const QString& line : lines) {
        const QStringList fields = line.split(' ');
        if (fields.size() != 3)
            continue;
        ++measured;
        const int index = fields.at(0).toInt();
        if (fields.at(1).toDouble() <= 0)
            empty += formulas.value(index) + ": " + line + '\n';
    }
    QCOMPARE(measured, formulas.size());
    QVERIFY2(empty.isEmpty(), qPrintable("formulas without a box:\n" + empty));
}

JT_EXTERNAL_TEST_MAIN(TestMathMLBrowser, missingTool())
#include "tst_mathmlbrowser.moc"
