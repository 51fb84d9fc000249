// MathML rendered by headless Chromium in XHTML pages: a script writes the
// boxes it needs into the page and the page is dumped after loading; where
// the ink counts, the same page is also taken as a screenshot. Every corpus
// line, in every option set that changes it, and every sentence of prose
// has a box wider than zero; the marks of a long division, a box and a
// stroke are drawn; an arrow over a group or two capitals spans it; a
// product sign is drawn between its factors; and equations copied together
// stand in rows one below the other, lined up as the display lines them up.

#include "jttest.h"
#include "copiedlines.h"
#include "exportcorpus.h"
#include "mathmlcheck.h"

#include "model/jtequation6.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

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
var maths = document.getElementsByTagNameNS(mathML, "math");
for (var i = 0; i < maths.length; ++i) {
    var box = maths[i].getBoundingClientRect();
    report.push(i + " " + box.width + " " + box.height);
}
)";

// For each formula, one line per multiplication sign: "sign index, the
// right edge of the element before it, its left and right edges and its
// width, the left edge of the element after it".
const char* SignScript = R"(
var maths = document.getElementsByTagNameNS(mathML, "math");
for (var i = 0; i < maths.length; ++i) {
    var signs = maths[i].getElementsByTagNameNS(mathML, "mo");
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
}
)";

// For each formula that is a table, one line per row: "row index, its top
// and bottom, the left and right edges of what its cells hold, and the left
// edge of its first relation sign (= or <), or NaN".
const char* RowScript = R"(
var maths = document.getElementsByTagNameNS(mathML, "math");
for (var i = 0; i < maths.length; ++i) {
    var table = maths[i].firstElementChild;
    if (!table || table.localName != "mtable")
        continue;
    for (var r = 0; r < table.children.length; ++r) {
        var row = table.children[r];
        var box = row.getBoundingClientRect();
        var left = Infinity, right = -Infinity;
        for (var c = 0; c < row.children.length; ++c) {
            for (var k = 0; k < row.children[c].children.length; ++k) {
                var held = row.children[c].children[k].getBoundingClientRect();
                if (held.width > 0) {
                    left = Math.min(left, held.left);
                    right = Math.max(right, held.right);
                }
            }
        }
        var relation = NaN;
        var signs = row.getElementsByTagNameNS(mathML, "mo");
        for (var k = 0; k < signs.length; ++k) {
            if (signs[k].textContent == "=" || signs[k].textContent == "<") {
                relation = signs[k].getBoundingClientRect().left;
                break;
            }
        }
        report.push("row " + i + " " + box.top + " " + box.bottom + " " + left + " " + right + " " + relation);
    }
}
)";

// For each element with a style of its own: "mark index, the mark its
// style draws (a bar over it, a frame, a stroke through it), its left, top,
// right and bottom edges, the width of its top border, and the left, top,
// right and bottom edges of its first child".
const char* MarkScript = R"(
var maths = document.getElementsByTagNameNS(mathML, "math");
for (var i = 0; i < maths.length; ++i) {
    var all = maths[i].getElementsByTagNameNS(mathML, "*");
    for (var k = 0; k < all.length; ++k) {
        var e = all[k];
        if (!e.hasAttribute("style"))
            continue;
        var style = getComputedStyle(e);
        var kind = style.backgroundImage != "none" ? "stroke"
            : parseFloat(style.borderLeftWidth) > 0 ? "frame"
            : parseFloat(style.borderTopWidth) > 0 ? "bar" : "none";
        var box = e.getBoundingClientRect();
        var first = e.firstElementChild ? e.firstElementChild.getBoundingClientRect() : box;
        report.push("mark " + i + " " + kind + " " + box.left + " " + box.top + " " + box.right + " " + box.bottom
                    + " " + parseFloat(style.borderTopWidth) + " " + first.left + " " + first.top + " "
                    + first.right + " " + first.bottom);
    }
}
)";

// For each arrow over a base (an "mo" that ends an "mover"): "arrow index,
// the left, top, right and bottom edges of the base, then of the arrow".
const char* ArrowScript = R"(
var maths = document.getElementsByTagNameNS(mathML, "math");
for (var i = 0; i < maths.length; ++i) {
    var overs = maths[i].getElementsByTagNameNS(mathML, "mover");
    for (var k = 0; k < overs.length; ++k) {
        var arrow = overs[k].lastElementChild;
        if (!arrow || arrow.localName != "mo" || "\u2192\u2190\u2194".indexOf(arrow.textContent) < 0)
            continue;
        var base = overs[k].firstElementChild.getBoundingClientRect();
        var box = arrow.getBoundingClientRect();
        report.push("arrow " + i + " " + base.left + " " + base.top + " " + base.right + " " + base.bottom + " "
                    + box.left + " " + box.top + " " + box.right + " " + box.bottom);
    }
}
)";

// A page of formulas, each in a math element of its own paragraph, in a
// window large enough to show them all at once, so that the boxes that the
// script reports are the pixels of the screenshot.
class Page
{
public:
    Page(const QStringList& formulas, const char* script)
    {
        QFile file(path());
        if (!file.open(QIODevice::WriteOnly))
            return;
        QTextStream out(&file);
        out.setCodec("UTF-8");
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:mml=\""
            << MathMLCheck::namespaceUri()
            << "\">\n<head><title>MathML</title><style>p { font-size: 40px; margin: 4px; }</style></head>\n<body>\n";
        for (const QString& formula : formulas)
            out << "<p><mml:math>" << formula << "</mml:math></p>\n";
        out << "<pre id=\"report\"></pre>\n<script>//<![CDATA[\nvar report = [];\nvar mathML = \""
            << MathMLCheck::namespaceUri() << "\";" << script
            << "document.getElementById(\"report\").textContent = \"\\n\" + report.join(\"\\n\") + \"\\n\";\n"
               "//]]></script>\n</body>\n</html>\n";
    }

    // The lines that the script pushed onto "report"; none where the page
    // was not dumped.
    QStringList report()
    {
        const std::optional<QByteArray> dump = run({"--dump-dom"});
        const QString dom = QString::fromUtf8(dump.value_or(QByteArray()));
        const int start = dom.indexOf("<pre id=\"report\">");
        const int end = dom.indexOf("</pre>", start);
        if (start < 0 || end < start) {
            qWarning("no report in the page:\n%s", qPrintable(dom.left(2000)));
            return {};
        }
        return dom.mid(start, end - start).split(QLatin1Char('\n')).mid(1).filter(QRegularExpression("\\S"));
    }

    QImage screenshot()
    {
        const QString picture = folder.filePath("page.png");
        if (!run({"--screenshot=" + picture, "--hide-scrollbars"}))
            return QImage();
        return QImage(picture);
    }

private:
    QString path() const { return folder.filePath("page.xhtml"); }

    std::optional<QByteArray> run(const QStringList& task)
    {
        QProcess chromium;
        chromium.start(browser(), QStringList{"--headless", "--no-sandbox", "--disable-gpu", "--window-size=1600,2400",
                                              "--force-device-scale-factor=1", "--disable-background-networking",
                                              "--disable-component-update", "--disable-sync", "--no-first-run",
                                              "--user-data-dir=" + folder.filePath("profile")}
                                      + task + QStringList{QUrl::fromLocalFile(path()).toString()});
        if (!chromium.waitForFinished(JTTest::OutsideProgramHangMilliseconds) || chromium.exitCode() != 0) {
            qWarning("chromium failed: %s", chromium.readAllStandardError().constData());
            return std::nullopt;
        }
        return chromium.readAllStandardOutput();
    }

    QTemporaryDir folder;
};

// The MathML of one line of linear text, with the default options unless
// others are given.
QString mathML(const QString& text, JTEOptions options = JTEOptions())
{
    JTEquation6 equation;
    equation.Set(text, options);
    return equation.GetMathML();
}

// The report lines of one formula that begin with `word`, split into their
// numbers after the formula's index (a mark's kind stays a text).
QList<QStringList> linesOf(const QStringList& report, const QString& word, int formula)
{
    QList<QStringList> lines;
    for (const QString& line : report) {
        QStringList fields = line.split(' ');
        if (fields.size() > 2 && fields.at(0) == word && fields.at(1).toInt() == formula)
            lines << fields.mid(2);
    }
    return lines;
}

// The part of the line from (x0, y0) to (x1, y1) that is drawn: of points
// along it, those with a dark pixel within a pixel of them.
double inkAlong(const QImage& picture, double x0, double y0, double x1, double y1)
{
    const int points = 40;
    int inked = 0;
    for (int p = 0; p < points; ++p) {
        const double t = (p + 0.5) / points;
        const int x = qRound(x0 + t * (x1 - x0));
        const int y = qRound(y0 + t * (y1 - y0));
        bool dark = false;
        for (int dy = -1; dy <= 1 && !dark; ++dy)
            for (int dx = -1; dx <= 1 && !dark; ++dx)
                dark = picture.valid(x + dx, y + dy) && qGray(picture.pixel(x + dx, y + dy)) < 128;
        inked += dark;
    }
    return double(inked) / points;
}

bool inkInside(const QImage& picture, double left, double top, double right, double bottom)
{
    for (int y = qCeil(top); y < bottom; ++y)
        for (int x = qCeil(left); x < right; ++x)
            if (picture.valid(x, y) && qGray(picture.pixel(x, y)) < 128)
                return true;
    return false;
}

enum class Mark { Bar, Frame, Stroke };

struct MarkedLine {
    const char* text;
    Mark mark;
};

const MarkedLine MarkedLines[] = {
    {"12div144=0.083", Mark::Bar}, {"7div350", Mark::Bar},      {"7div(x/2)", Mark::Bar},
    {"box(x+1)", Mark::Frame},     {"box(x/2)", Mark::Frame},   {"so(x+1)", Mark::Stroke},
    {"(so(x+1))/2", Mark::Stroke},
};

// The report and screenshot of one page of all the marked lines, made once.
struct MarkPage {
    QStringList report;
    QImage picture;
};

const MarkPage& markPage()
{
    static const MarkPage page = [] {
        QStringList formulas;
        for (const MarkedLine& line : MarkedLines)
            formulas << mathML(QString::fromUtf8(line.text));
        Page shown(formulas, MarkScript);
        return MarkPage{shown.report(), shown.screenshot()};
    }();
    return page;
}

// Lines with arrows over a group, and how two capitals are drawn.
struct ArrowLine {
    const char* text;
    int doubleCaps;
};

const ArrowLine ArrowLines[] = {
    {"<->(x+y)=z", 1}, {"-->(a+b)", 1}, {"<--(u+v)", 1}, {"AB", 3}, {"AB", 1},
};

// The report and screenshot of one page of all the arrow lines, made once.
const MarkPage& arrowPage()
{
    static const MarkPage page = [] {
        QStringList formulas;
        for (const ArrowLine& line : ArrowLines) {
            JTEOptions options;
            options.DoubleCaps = line.doubleCaps;
            formulas << mathML(QString::fromUtf8(line.text), options);
        }
        Page shown(formulas, ArrowScript);
        return MarkPage{shown.report(), shown.screenshot()};
    }();
    return page;
}

const QStringList Products{"2*3",    "6.02E23", "3*4=12",     "2*3^2",   "2 * 3",           "x^2*3",
                           "2*3/4", "[x^2]0,1*2", "3*(4+5)=27", "2*sr(4)", "e^(-t/2)*cos(2t)", "a*b"};

const QStringList& signReport()
{
    static const QStringList report = [] {
        QStringList formulas;
        for (const QString& text : Products)
            formulas << mathML(text);
        return Page(formulas, SignScript).report();
    }();
    return report;
}

const QStringList& rowReport()
{
    static const QStringList report = [] {
        QStringList formulas;
        for (const ExportCorpus::LineGroup& group : ExportCorpus::lineGroups())
            formulas << CopiedLines::mathML(group);
        return Page(formulas, RowScript).report();
    }();
    return report;
}

// Whether the values are the same to half a pixel.
bool lineUp(const QList<double>& values)
{
    for (double value : values) {
        if (qAbs(value - values.first()) > 0.5)
            return false;
    }
    return true;
}

QString numbers(const QList<double>& values)
{
    QStringList texts;
    for (double value : values)
        texts << QString::number(value);
    return texts.join(", ");
}

} // namespace

class TestMathMLBrowser : public QObject
{
    Q_OBJECT

private slots:
    void everyFormulaHasABox();
    void marksAreDrawn_data();
    void marksAreDrawn();
    void arrowsSpanTheirBase_data();
    void arrowsSpanTheirBase();
    void productSignsAreDrawn_data();
    void productSignsAreDrawn();
    void linesStandAsTheDisplayAlignsThem_data();
    void linesStandAsTheDisplayAlignsThem();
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
    for (const QString& sentence : ExportCorpus::proseSentences()) {
        formulas << CopiedLines::proseMathML(sentence);
        origins << "the prose " + sentence;
    }
    const QStringList lines = Page(formulas, SizeScript).report();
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

void TestMathMLBrowser::marksAreDrawn_data()
{
    QTest::addColumn<int>("formula");
    for (int i = 0; i < int(std::size(MarkedLines)); ++i)
        QTest::newRow(MarkedLines[i].text) << i;
}

void TestMathMLBrowser::marksAreDrawn()
{
    QFETCH(int, formula);
    const MarkPage& page = markPage();
    QVERIFY(!page.picture.isNull());
    const QList<QStringList> marks = linesOf(page.report, "mark", formula);
    QCOMPARE(marks.size(), 1);
    const QStringList& mark = marks.first();
    QCOMPARE(mark.size(), 10);
    const auto at = [&](int i) { return mark.at(i).toDouble(); };
    const double left = at(1), top = at(2), right = at(3), bottom = at(4);
    const double middle = top + at(5) / 2;
    const QImage& picture = page.picture;
    switch (MarkedLines[formula].mark) {
    case Mark::Bar:
        QCOMPARE(mark.at(0), QStringLiteral("bar"));
        QVERIFY2(inkAlong(picture, left + 1, middle, right - 1, middle) > 0.9, qPrintable(mark.join(' ')));
        // The division sign's ")" stands under the bar's left end.
        QVERIFY2(at(8) - at(6) > 0 && inkInside(picture, at(6), at(7), at(8), at(9)), qPrintable(mark.join(' ')));
        break;
    case Mark::Frame:
        QCOMPARE(mark.at(0), QStringLiteral("frame"));
        QVERIFY2(inkAlong(picture, left + 1, middle, right - 1, middle) > 0.9, qPrintable(mark.join(' ')));
        QVERIFY2(inkAlong(picture, left + 1, bottom - 1, right - 1, bottom - 1) > 0.9, qPrintable(mark.join(' ')));
        QVERIFY2(inkAlong(picture, left + 1, top + 1, left + 1, bottom - 1) > 0.9, qPrintable(mark.join(' ')));
        QVERIFY2(inkAlong(picture, right - 1, top + 1, right - 1, bottom - 1) > 0.9, qPrintable(mark.join(' ')));
        break;
    case Mark::Stroke:
        QCOMPARE(mark.at(0), QStringLiteral("stroke"));
        QVERIFY2(inkAlong(picture, left, top, right, bottom) > 0.9, qPrintable(mark.join(' ')));
        break;
    }
}

void TestMathMLBrowser::arrowsSpanTheirBase_data()
{
    QTest::addColumn<int>("formula");
    for (int i = 0; i < int(std::size(ArrowLines)); ++i)
        QTest::addRow("%s (DoubleCaps %d)", ArrowLines[i].text, ArrowLines[i].doubleCaps) << i;
}

void TestMathMLBrowser::arrowsSpanTheirBase()
{
    QFETCH(int, formula);
    const MarkPage& page = arrowPage();
    QVERIFY(!page.picture.isNull());
    const QList<QStringList> arrows = linesOf(page.report, "arrow", formula);
    QCOMPARE(arrows.size(), 1);
    const QStringList& arrow = arrows.first();
    QCOMPARE(arrow.size(), 8);
    const auto at = [&](int i) { return arrow.at(i).toDouble(); };
    // The box Chromium reports for a stretched operator is the unstretched
    // one: the ink above the base tells. Over each column of the base, all
    // but its edges, something of the arrow is drawn.
    const double left = at(0), right = at(2), top = at(5), bottom = at(1);
    int columns = 0, inked = 0;
    for (int x = qCeil(left) + 2; x < right - 2; ++x, ++columns)
        inked += inkInside(page.picture, x, top, x + 1, bottom);
    QVERIFY2(columns > 0 && inked >= 0.95 * columns,
             qPrintable(QStringLiteral("%1 of %2 columns: ").arg(inked).arg(columns) + arrow.join(' ')));
}

void TestMathMLBrowser::productSignsAreDrawn_data()
{
    QTest::addColumn<int>("formula");
    for (int i = 0; i < Products.size(); ++i)
        QTest::newRow(qPrintable(Products.at(i))) << i;
}

void TestMathMLBrowser::productSignsAreDrawn()
{
    QFETCH(int, formula);
    const QList<QStringList> signs = linesOf(signReport(), "sign", formula);
    QCOMPARE(signs.size(), 1);
    const QStringList& sign = signs.first();
    QCOMPARE(sign.size(), 5);
    const auto at = [&](int i) { return sign.at(i).toDouble(); };
    // Drawn, and between its neighbours (half a pixel of rounding).
    QVERIFY2(at(3) > 0 && at(0) <= at(1) + 0.5 && at(2) <= at(4) + 0.5, qPrintable(sign.join(' ')));
}

void TestMathMLBrowser::linesStandAsTheDisplayAlignsThem_data()
{
    QTest::addColumn<int>("formula");
    const QList<ExportCorpus::LineGroup> groups = ExportCorpus::lineGroups();
    for (int i = 0; i < groups.size(); ++i)
        QTest::newRow(qPrintable(groups.at(i).name())) << i;
}

void TestMathMLBrowser::linesStandAsTheDisplayAlignsThem()
{
    QFETCH(int, formula);
    const ExportCorpus::LineGroup group = ExportCorpus::lineGroups().at(formula);
    const QList<QStringList> rows = linesOf(rowReport(), "row", formula);
    QCOMPARE(rows.size(), group.lines.size());
    QList<double> lefts, rights, centres, relations, leftsWithoutRelation;
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList& row = rows.at(r);
        QCOMPARE(row.size(), 5);
        const auto at = [&](int i) { return row.at(i).toDouble(); };
        QVERIFY2(at(3) > at(2), qPrintable(QStringLiteral("row %1 is empty").arg(r)));
        if (r > 0)
            QVERIFY2(at(0) >= rows.at(r - 1).at(1).toDouble() - 0.5,
                     qPrintable(QStringLiteral("row %1 overlaps the row above").arg(r)));
        lefts << at(2);
        rights << at(3);
        centres << (at(2) + at(3)) / 2;
        if (std::isnan(at(4)))
            leftsWithoutRelation << at(2);
        else
            relations << at(4);
    }
    if (group.alignEquals) {
        QVERIFY2(lineUp(relations), qPrintable("relations at " + numbers(relations)));
        // A line without a relation starts where the table does.
        const double start = *std::min_element(lefts.cbegin(), lefts.cend());
        for (double left : qAsConst(leftsWithoutRelation))
            QVERIFY2(qAbs(left - start) <= 0.5, qPrintable("lines start at " + numbers(lefts)));
    } else if (group.side == Qt::AlignRight) {
        QVERIFY2(lineUp(rights), qPrintable("lines end at " + numbers(rights)));
    } else if (group.side == Qt::AlignHCenter) {
        QVERIFY2(lineUp(centres), qPrintable("lines centred at " + numbers(centres)));
    } else {
        QVERIFY2(lineUp(lefts), qPrintable("lines start at " + numbers(lefts)));
    }
}

JT_EXTERNAL_TEST_MAIN(TestMathMLBrowser, missingTool())
#include "tst_mathmlbrowser.moc"
