// MathML rendered by headless Chromium in XHTML pages: a script writes the
// boxes it needs into the page and the page is dumped after loading. Every
// corpus line, in every option set that changes it, has a box wider than
// zero; a sign between numbers is drawn between them, and equations copied
// together stand in rows one below the other.

#include "jttest.h"
#include "copiedlines.h"
#include "exportcorpus.h"
#include "mathmlcheck.h"

#include "model/jtequation6.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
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

// Writes the sizes of the formulas, one "index width height" a line.
const char* SizeScript = R"(
var maths = document.getElementsByTagNameNS("http://www.w3.org/1998/Math/MathML", "math");
for (var i = 0; i < maths.length; ++i) {
    var box = maths[i].getBoundingClientRect();
    report.push(i + " " + box.width + " " + box.height);
}
)";

// For each formula, one line per multiplication sign: "sign index, the
// right edge of the element before it, its left and right edges and its
// width, the left edge of the element after it"; and one line per table row
// of a formula that is a table: "row index, its top, bottom and width".
const char* SignAndRowScript = R"(
var maths = document.getElementsByTagNameNS("http://www.w3.org/1998/Math/MathML", "math");
for (var i = 0; i < maths.length; ++i) {
    var signs = maths[i].getElementsByTagNameNS("http://www.w3.org/1998/Math/MathML", "mo");
    for (var k = 0; k < signs.length; ++k) {
        var sign = signs[k];
        if (sign.textContent != "\u00D7" || !sign.previousElementSibling || !sign.nextElementSibling)
            continue;
        var before = sign.previousElementSibling.getBoundingClientRect();
        var box = sign.getBoundingClientRect();
        var after = sign.nextElementSibling.getBoundingClientRect();
        report.push("sign " + i + " " + before.right + " " + box.left + " " + box.right + " " + box.width + " "
                    + after.left);
    }
    var table = maths[i].firstElementChild;
    if (table && table.localName == "mtable") {
        for (var r = 0; r < table.children.length; ++r) {
            var row = table.children[r].getBoundingClientRect();
            report.push("row " + i + " " + row.top + " " + row.bottom + " " + row.width);
        }
    }
}
)";

// Renders the formulas, each in a math element of its own paragraph, and
// returns the lines that the script pushed onto "report"; an empty list
// where the page was not dumped.
QStringList rendered(const QStringList& formulas, const char* script)
{
    QTemporaryDir folder;
    const QString page = folder.filePath("corpus.xhtml");
    {
        QFile file(page);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        QTextStream out(&file);
        out.setCodec("UTF-8");
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:mml=\""
            << MathMLCheck::namespaceUri() << "\">\n<head><title>MathML corpus</title></head>\n<body>\n";
        for (const QString& formula : formulas)
            out << "<p><mml:math>" << formula << "</mml:math></p>\n";
        out << "<pre id=\"report\"></pre>\n<script>//<![CDATA[\nvar report = [];" << script
            << "document.getElementById(\"report\").textContent = \"\\n\" + report.join(\"\\n\") + \"\\n\";\n"
               "//]]></script>\n</body>\n</html>\n";
    }

    QProcess chromium;
    chromium.start(browser(), {"--headless", "--no-sandbox", "--disable-gpu", "--dump-dom",
                               "--disable-background-networking", "--disable-component-update", "--disable-sync",
                               "--no-first-run", "--user-data-dir=" + folder.filePath("profile"),
                               QUrl::fromLocalFile(page).toString()});
    if (!chromium.waitForFinished(120000))
        return {};
    const QString dom = QString::fromUtf8(chromium.readAllStandardOutput());
    const int start = dom.indexOf("<pre id=\"report\">");
    const int end = dom.indexOf("</pre>", start);
    if (start < 0 || end < start) {
        qWarning("no report in the page:\n%s\n%s", qPrintable(dom.left(2000)),
                 chromium.readAllStandardError().constData());
        return {};
    }
    return dom.mid(start, end - start).split(QLatin1Char('\n')).mid(1).filter(QRegularExpression("\\S"));
}

} // namespace

class TestMathMLBrowser : public QObject
{
    Q_OBJECT

private slots:
    void everyFormulaHasABox();
    void signsAndLinesAreDrawn();
};

void TestMathMLBrowser::everyFormulaHasABox()
{
    QStringList formulas;
    QStringList origins;
    for (const JTEOptions& options : ExportCorpus::optionSets(false)) {
        for (const QString& text : ExportCorpus::lines()) {
            JTEOptions own = options;
            JTEquation6 equation;
            equation.Set(text, own);
            formulas << equation.GetMathML();
            origins << QStringLiteral("%1 (DoubleCaps %2)").arg(text).arg(options.DoubleCaps);
        }
    }
    const QStringList lines = rendered(formulas, SizeScript);
    QCOMPARE(lines.size(), formulas.size());
    QString empty;
    for (const QString& line : lines) {
        const QStringList fields = line.split(' ');
        QCOMPARE(fields.size(), 3);
        if (fields.at(1).toDouble() <= 0)
            empty += origins.value(fields.at(0).toInt()) + ": " + line + '\n';
    }
    QVERIFY2(empty.isEmpty(), qPrintable("formulas without a box:\n" + empty));
}

void TestMathMLBrowser::signsAndLinesAreDrawn()
{
    const QStringList products{"2*3", "6.02E23", "3*4=12", "2*3^2", "2 * 3", "x^2*3", "2*3/4", "[x^2]0,1*2"};
    const QList<QStringList> groups = ExportCorpus::lineGroups();
    QStringList formulas;
    QStringList origins;
    for (const QString& text : products) {
        JTEOptions options;
        JTEquation6 equation;
        equation.Set(text, options);
        formulas << equation.GetMathML();
        origins << text;
    }
    for (const QStringList& lines : groups) {
        formulas << CopiedLines::mathML(lines);
        origins << lines.join(" | ");
    }
    QMap<int, int> signs;
    QMap<int, QList<QPair<double, double>>> rows; // formula -> top and bottom of each row
    QString faults;
    for (const QString& line : rendered(formulas, SignAndRowScript)) {
        const QStringList f = line.split(' ');
        const int index = f.value(1).toInt();
        const auto number = [&](int i) { return f.value(i).toDouble(); };
        if (f.first() == "sign" && f.size() == 7) {
            ++signs[index];
            // Drawn, and between its neighbours (half a pixel of rounding).
            if (number(5) <= 0 || number(2) > number(3) + 0.5 || number(4) > number(6) + 0.5)
                faults += origins.value(index) + ": " + line + '\n';
        } else if (f.first() == "row" && f.size() == 5) {
            rows[index].append({number(2), number(3)});
            if (number(4) <= 0)
                faults += origins.value(index) + ": empty " + line + '\n';
        }
    }
    for (int i = 0; i < products.size(); ++i) {
        if (signs.value(i) != 1)
            faults += products.at(i) + QStringLiteral(": %1 signs drawn between numbers\n").arg(signs.value(i));
    }
    for (int g = 0; g < groups.size(); ++g) {
        const int index = products.size() + g;
        const QList<QPair<double, double>> tops = rows.value(index);
        if (tops.size() != groups.at(g).size())
            faults += origins.value(index) + QStringLiteral(": %1 rows\n").arg(tops.size());
        for (int r = 1; r < tops.size(); ++r) {
            if (tops.at(r).first < tops.at(r - 1).second - 0.5)
                faults += origins.value(index) + QStringLiteral(": row %1 overlaps the row above\n").arg(r);
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

JT_EXTERNAL_TEST_MAIN(TestMathMLBrowser, missingTool())
#include "tst_mathmlbrowser.moc"
