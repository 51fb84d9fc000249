// The readers of outside markup on hostile input: deep nesting, elements
// left open, entities, and random trees of the elements they know; the
// Office Math import's format runs cover the text it gives. No crash, no
// memory error, no runaway time or memory. Built with
// AddressSanitizer and UndefinedBehaviorSanitizer. Runaway time is caught
// by the test's own time limit in ctest, not by a clock in the cases, whose
// figures depend on the machine's load.

#include "jttest.h"

#include "import/jtmathmltojtequation.h"
#include "import/jtommleventreader.h"
#include "import/jtommltojtequation.h"

#include <QRandomGenerator>

namespace {

// Wraps content in a math root element in the MathML namespace.
QString math(const QString& content)
{
    return "<math xmlns=\"http://www.w3.org/1998/Math/MathML\">" + content + "</math>";
}

QString nested(const QString& open, const QString& inner, const QString& close, int depth)
{
    // Repeats the opening depth times, puts the inner text once, then repeats the closing: depth 2
    // of "<a>", "x", "</a>" gives "<a><a>x</a></a>".
    return open.repeated(depth) + inner + close.repeated(depth);
}

// A well-formed tree of the elements the MathML reader knows, with any
// number of children each, so that constructs meet too few and too many
// arguments.
QString randomTree(QRandomGenerator& random, int depth)
{
    static const QStringList tokens{ "mi", "mn", "mo", "mtext" };
    // The empty text lets token elements be empty as well.
    static const QStringList texts{ "x", "2", "+", "lim", "C", "\u222B", "\u2211", "\u2192", "-", "^", "" };
    static const QStringList structures{ "mrow", "mfrac", "msqrt", "mroot", "msup", "msub", "msubsup",
                                         "mover", "munder", "munderover", "mfenced", "menclose", "mtable",
                                         "mtr", "mtd", "mstyle", "semantics", "math" };
    // A leaf is taken at depth 0 and otherwise with a chance of one in three, so no tree nests
    // more than the given number of structure levels.
    if (depth <= 0 || random.bounded(3) == 0) {
        const QString& token = tokens.at(random.bounded(tokens.size()));
        return "<" + token + ">" + texts.at(random.bounded(texts.size())) + "</" + token + ">";
    }
    const QString& name = structures.at(random.bounded(structures.size()));
    QString attributes;
    // Half of the menclose elements get a box notation, and half of the mfenced ones get a custom
    // opening with an empty closing, so attribute handling is exercised too.
    if (name == "menclose" && random.bounded(2))
        attributes = " notation=\"box\"";
    if (name == "mfenced" && random.bounded(2))
        attributes = " open=\"\u27E6\" close=\"\"";
    QString children;
    // Zero to four children per element, so constructs such as mfrac or mroot get their two
    // arguments only by chance.
    const int count = random.bounded(5);
    for (int i = 0; i < count; ++i)
        children += randomTree(random, depth - 1);
    return "<" + name + attributes + ">" + children + "</" + name + ">";
}

// A well-formed tree of Office Math elements and of the MathML elements the
// event-driven reader also knows, in any order and number, so that its
// element stack meets entries of other names, pops below its bottom and
// entries no end takes off.
QString randomOfficeMath(QRandomGenerator& random, int depth)
{
    static const QStringList names{ "m:r", "m:t", "m:f", "m:num", "m:den", "m:sSup", "m:e", "m:sup", "m:rad",
                                    "m:deg", "m:radPr", "m:degHide", "m:oMath", "m:oMathPara", "m:d", "mfenced",
                                    "mtable", "mtr", "mtd", "msub", "msubsup", "munderover", "mover", "munder",
                                    "menclose", "mroot", "mn", "mtext", "mo" };
    // A leaf is taken with a chance of one in four, and it is either bare text or a complete run.
    if (depth <= 0 || random.bounded(4) == 0)
        return random.bounded(2) ? QStringLiteral("x") : QStringLiteral("<m:r><m:t>2</m:t></m:r>");
    const QString& name = names.at(random.bounded(names.size()));
    QString children;
    const int count = random.bounded(4);
    for (int i = 0; i < count; ++i)
        children += randomOfficeMath(random, depth - 1);
    return "<" + name + ">" + children + "</" + name + ">";
}

// Resets the reader so it can be reused across rows and iterations, then passes it each token in
// order, including the last one reached on an error. The text built so far is returned, even for a
// document cut short.
QString readOfficeMath(JTOMMLEventReader& events, const QString& document)
{
    events.reset();
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        reader.readNext();
        events.add(reader);
    }
    return events.workingText();
}

// A well-formed tree of the Office Math elements the importer converts,
// with properties and texts that reach its rules: signs with and without
// keywords, the notation's own characters, dollar signs beside font
// markers, zero-width spaces and quotes.
QString randomConvertedOfficeMath(QRandomGenerator& random, int depth)
{
    static const QStringList texts{ "x", "2", "C", "P", "sin", "\u222B", "\u2211", "\u22C3", "\u03B1",
                                    "$%", "$", "\\", "_", "^", "#", "&amp;", ":", ",", "\"", "\u200B",
                                    "&gt;", "&nbsp;", "(", ")", "_and" };
    static const QStringList names{ "m:r", "m:t", "m:f", "m:num", "m:den", "m:sSup", "m:sSub", "m:sSubSup",
                                    "m:e", "m:sub", "m:sup", "m:d", "m:rad", "m:deg", "m:acc", "m:sPre",
                                    "m:limLow", "m:limUpp", "m:lim", "m:borderBox", "m:nary", "m:m", "m:mr",
                                    "m:eqArr", "m:bar", "b", "span" };
    static const QStringList properties{ "<m:dPr><m:begChr m:val=\"[\"/><m:sepChr m:val=\"|\"/></m:dPr>",
                                         "<m:dPr><m:begChr m:val=\"\u2223\"/><m:endChr m:val=\"\"/></m:dPr>",
                                         "<m:naryPr><m:chr m:val=\"\u222E\"/><m:subHide/></m:naryPr>",
                                         "<m:accPr><m:chr m:val=\"_\"/></m:accPr>",
                                         "<m:rPr><m:nor/></m:rPr>",
                                         "<m:rPr><m:scr m:val=\"double-struck\"/></m:rPr>",
                                         "<m:fPr><m:type m:val=\"noBar\"/></m:fPr>",
                                         "<m:mPr><m:ctrlPr/></m:mPr>" };
    if (depth <= 0 || random.bounded(4) == 0)
        return "<m:r>" + texts.at(random.bounded(texts.size())) + "</m:r>";
    const QString& name = names.at(random.bounded(names.size()));
    // One element in three starts with a property block, so properties meet element names they do
    // not belong to.
    QString children = random.bounded(3) == 0 ? properties.at(random.bounded(properties.size())) : QString();
    const int count = random.bounded(4);
    for (int i = 0; i < count; ++i)
        children += randomConvertedOfficeMath(random, depth - 1);
    // Only span gets attributes: a red colour and a 9pt size in its style.
    const QString attributes = name == "span" ? " style='color:red;font-size:9pt'" : "";
    return "<" + name + attributes + ">" + children + "</" + name + ">";
}

// Whether the format runs lie in order and cover the text.
bool runsCoverText(const JTOMMLToJTEquation& importer, const QString& text)
{
    // next holds where the following run must start. For runs of lengths 3 and 2, the starts must
    // be 0 and 3 and the text 5 long. A gap, an overlap, an empty run or a short total fails,
    // while empty text with no runs passes.
    int next = 0;
    for (const JTOMMLFormatEntry& run : importer.formats()) {
        if (run.start != next || run.length <= 0)
            return false;
        next += run.length;
    }
    return next == text.size();
}

// Wraps content in an oMathPara root declaring the Office Math namespace for the m prefix.
QString officeMath(const QString& content)
{
    return "<m:oMathPara xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\">" + content
        + "</m:oMathPara>";
}

} // namespace

class TestImportRobustness : public QObject
{
    Q_OBJECT

private slots:
    void mathMLNesting_data();
    void mathMLNesting();
    void mathMLCutShort();
    void mathMLEntities_data();
    void mathMLEntities();
    void mathMLRandomTrees();
    void officeMathNesting_data();
    void officeMathNesting();
    void officeMathRandomTrees();
    void convertedOfficeMathNesting();
    void convertedOfficeMathRandomTrees();
};

void TestImportRobustness::mathMLNesting_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("text");

    // Nesting far past the reader's bound gives empty text; 100000 rows and 50000 powers show the
    // depth is refused rather than followed.
    QTest::newRow("rows beyond the bound") << math(nested("<mrow>", "<mi>x</mi>", "</mrow>", 100000)) << "";
    QTest::newRow("powers beyond the bound")
        << math(nested("<msup><mi>x</mi>", "<mn>2</mn>", "</msup>", 50000)) << "";
    QTest::newRow("transparent elements beyond the bound")
        << math(nested("<mstyle>", "<mi>x</mi>", "</mstyle>", 100000)) << "";
    // At depth 100 the powers are kept: each msup opens "x^(" and closes ")", so depth 2 would
    // give "x^(x^(2))".
    QTest::newRow("powers within the bound")
        << math(nested("<msup><mi>x</mi>", "<mn>2</mn>", "</msup>", 100))
        << QString("x^(").repeated(100) + "2" + QString(")").repeated(100);
    // Width is not depth: all 100000 siblings come through as 100000 x's.
    QTest::newRow("many siblings") << math(QString("<mrow><mi>x</mi></mrow>").repeated(100000))
                                   << QString("x").repeated(100000);
}

void TestImportRobustness::mathMLNesting()
{
    QFETCH(QString, document);
    QFETCH(QString, text);
    JTMathMLToJTEquation reader;
    QCOMPARE(reader.convert(document), text);
}

void TestImportRobustness::mathMLCutShort()
{
    // A document with fractions, roots, a fenced table, a box and a sum, so a cut can fall inside
    // each construct.
    const QString document = math(
        "<mrow><mi>x</mi><mo>=</mo><mfrac><mrow><mo>-</mo><mi>b</mi></mrow><msqrt><msup><mi>b</mi><mn>2</mn>"
        "</msup></msqrt></mfrac><mfenced open=\"[\"><mtable><mtr><mtd><mn>1</mn></mtd></mtr></mtable></mfenced>"
        "<menclose notation=\"box\"><munderover><mo>\u2211</mo><mi>i</mi><mi>n</mi></munderover></menclose>"
        "</mrow>");
    JTMathMLToJTEquation reader;
    // Every prefix from empty to one character short must give empty text, and the whole document
    // must give some, so a cut document never yields a part.
    for (int length = 0; length < document.size(); ++length)
        QCOMPARE(reader.convert(document.left(length)), QString());
    QVERIFY(!reader.convert(document).isEmpty());
}

void TestImportRobustness::mathMLEntities_data()
{
    QTest::addColumn<QString>("document");

    // Twelve levels, each entity holding ten references to the one below, would expand to 10^12
    // copies of "ha".
    QString laughs = "<!DOCTYPE math [<!ENTITY l0 \"ha\">";
    for (int level = 1; level <= 12; ++level)
        laughs += QString("<!ENTITY l%1 \"%2\">").arg(level).arg(QString("&l%1;").arg(level - 1).repeated(10));
    laughs += "]>";
    QTest::newRow("exponential expansion") << laughs + math("<mi>&l12;</mi>");
    QTest::newRow("recursive") << "<!DOCTYPE math [<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">]>" + math("<mi>&a;</mi>");
    // /dev/zero gives zeros without end, so reading these external entities or document types
    // would never finish.
    QTest::newRow("external") << "<!DOCTYPE math [<!ENTITY e SYSTEM \"/dev/zero\">]>" + math("<mi>&e;</mi>");
    QTest::newRow("external parameter")
        << "<!DOCTYPE math [<!ENTITY % p SYSTEM \"/dev/zero\"> %p;]>" + math("<mi>x</mi>");
    QTest::newRow("external document type") << "<!DOCTYPE math SYSTEM \"/dev/zero\">" + math("<mi>x</mi>");
    QTest::newRow("undeclared") << math("<mi>&undeclared;</mi>");
}

void TestImportRobustness::mathMLEntities()
{
    QFETCH(QString, document);
    JTMathMLToJTEquation reader;
    const QString text = reader.convert(document);
    // Only the size is checked: whatever the reader makes of these entities, it must stay under
    // 100000 characters, and the failing size is printed.
    QVERIFY2(text.size() < 100000, qPrintable(QString("%1 characters").arg(text.size())));
}

void TestImportRobustness::mathMLRandomTrees()
{
    // A fixed seed of 30 gives the same 3000 trees on every run, so a failure can be replayed.
    QRandomGenerator random(30);
    JTMathMLToJTEquation reader;
    for (int i = 0; i < 3000; ++i) {
        const QString document = math(randomTree(random, 6));
        // Results are not compared: these calls must finish without a crash or a sanitizer report.
        reader.convert(document);
        // Cut short, too.
        reader.convert(document.left(random.bounded(document.size())));
    }
}

void TestImportRobustness::officeMathNesting_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("text");

    // Past the nesting limit the reading stops and nothing is delivered.
    QTest::newRow("fractions") << officeMath(nested("<m:f><m:num>", "<m:r><m:t>1</m:t></m:r>", "</m:num></m:f>",
                                                    20000))
                               << "";
    // Each level opens a radical in an m:e with only a degree and no body; 20000 levels deliver
    // nothing, while 80 deliver the single "3".
    QTest::newRow("radicals without a body")
        << officeMath(nested("<m:e><m:rad><m:deg>", "<m:r><m:t>3</m:t></m:r>", "</m:deg></m:rad></m:e>", 20000))
        << "";
    QTest::newRow("radicals without a body, within the limit")
        << officeMath(nested("<m:e><m:rad><m:deg>", "<m:r><m:t>3</m:t></m:r>", "</m:deg></m:rad></m:e>", 80))
        << "3";
    // 20000 empty radicals side by side, each in its own m:e, give no text.
    QTest::newRow("pops below the bottom") << officeMath(QString("<m:e><m:rad/></m:e>").repeated(20000))
                                         << "";
    // 100000 runs at one level are not a depth, so all 100000 x's come through.
    QTest::newRow("many runs") << officeMath(QString("<m:r><m:t>x</m:t></m:r>").repeated(100000))
                               << QString("x").repeated(100000);
}

void TestImportRobustness::officeMathNesting()
{
    QFETCH(QString, document);
    QFETCH(QString, text);
    JTOMMLEventReader events;
    QCOMPARE(readOfficeMath(events, document), text);
}

void TestImportRobustness::officeMathRandomTrees()
{
    // Seed 105 fixes the 3000 trees; each is read whole and then cut at a random length.
    QRandomGenerator random(105);
    JTOMMLEventReader events;
    for (int i = 0; i < 3000; ++i) {
        const QString document = officeMath(randomOfficeMath(random, 6));
        readOfficeMath(events, document);
        readOfficeMath(events, document.left(random.bounded(document.size())));
    }
}

void TestImportRobustness::convertedOfficeMathNesting()
{
    // Past the nesting bound the reading stops at the fault.
    JTOMMLToJTEquation importer;
    // At depth 100 and at depth 100000, with one importer reused for both, the runs must still
    // cover whatever text convert returns, including text made before the reading stopped.
    for (const int depth : { 100, 100000 }) {
        const QString powers = nested("<m:sSup><m:e>", "<m:r>x</m:r>", "</m:e></m:sSup>", depth);
        const QString page = "<html><body>" + officeMath(powers) + "</body></html>";
        QVERIFY(runsCoverText(importer, importer.convert(page)));
    }
}

void TestImportRobustness::convertedOfficeMathRandomTrees()
{
    QRandomGenerator random(68);
    JTOMMLToJTEquation importer;
    // 1000 trees of depth 5, with seed 68 fixing them; a failing run prints the input page.
    for (int i = 0; i < 1000; ++i) {
        const QString page = "<html><body>" + officeMath(randomConvertedOfficeMath(random, 5)) + "</body></html>";
        // bounded(size) gives a length from 0 to size - 1, so the cut page may be empty, and it is
        // always shorter than the whole.
        for (const QString& input : { page, page.left(random.bounded(page.size())) }) {
            const QString text = importer.convert(input);
            QVERIFY2(runsCoverText(importer, text), qPrintable(input));
        }
    }
}

JT_TEST_MAIN(TestImportRobustness)
#include "tst_importrobustness.moc"
