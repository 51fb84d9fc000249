// The readers of outside markup on hostile input: deep nesting, elements
// left open, entities, and random trees of the elements they know. No
// crash, no memory error, no runaway time or memory. Built with
// AddressSanitizer and UndefinedBehaviorSanitizer.

#include "jttest.h"

#include "import/jtmathmltojtequation.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

namespace {

QString math(const QString& content)
{
    return "<math xmlns=\"http://www.w3.org/1998/Math/MathML\">" + content + "</math>";
}

QString nested(const QString& open, const QString& inner, const QString& close, int depth)
{
    return open.repeated(depth) + inner + close.repeated(depth);
}

// A well-formed tree of the elements the MathML reader knows, with any
// number of children each, so that constructs meet too few and too many
// arguments.
QString randomTree(QRandomGenerator& random, int depth)
{
    static const QStringList tokens{ "mi", "mn", "mo", "mtext" };
    static const QStringList texts{ "x", "2", "+", "lim", "C", "\u222B", "\u2211", "\u2192", "-", "^", "" };
    static const QStringList structures{ "mrow", "mfrac", "msqrt", "mroot", "msup", "msub", "msubsup",
                                         "mover", "munder", "munderover", "mfenced", "menclose", "mtable",
                                         "mtr", "mtd", "mstyle", "semantics", "math" };
    if (depth <= 0 || random.bounded(3) == 0) {
        const QString& token = tokens.at(random.bounded(tokens.size()));
        return "<" + token + ">" + texts.at(random.bounded(texts.size())) + "</" + token + ">";
    }
    const QString& name = structures.at(random.bounded(structures.size()));
    QString attributes;
    if (name == "menclose" && random.bounded(2))
        attributes = " notation=\"box\"";
    if (name == "mfenced" && random.bounded(2))
        attributes = " open=\"\u27E6\" close=\"\"";
    QString children;
    const int count = random.bounded(5);
    for (int i = 0; i < count; ++i)
        children += randomTree(random, depth - 1);
    return "<" + name + attributes + ">" + children + "</" + name + ">";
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
};

void TestImportRobustness::mathMLNesting_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("text");

    QTest::newRow("rows beyond the bound") << math(nested("<mrow>", "<mi>x</mi>", "</mrow>", 100000)) << "";
    QTest::newRow("powers beyond the bound")
        << math(nested("<msup><mi>x</mi>", "<mn>2</mn>", "</msup>", 50000)) << "";
    QTest::newRow("transparent elements beyond the bound")
        << math(nested("<mstyle>", "<mi>x</mi>", "</mstyle>", 100000)) << "";
    QTest::newRow("powers within the bound")
        << math(nested("<msup><mi>x</mi>", "<mn>2</mn>", "</msup>", 100))
        << QString("x^(").repeated(100) + "2" + QString(")").repeated(100);
    QTest::newRow("many siblings") << math(QString("<mrow><mi>x</mi></mrow>").repeated(100000))
                                   << QString("x").repeated(100000);
}

void TestImportRobustness::mathMLNesting()
{
    QFETCH(QString, document);
    QFETCH(QString, text);
    JTMathMLToJTEquation reader;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(reader.convert(document), text);
    QVERIFY2(timer.elapsed() < 20000, "the reader took too long");
}

void TestImportRobustness::mathMLCutShort()
{
    const QString document = math(
        "<mrow><mi>x</mi><mo>=</mo><mfrac><mrow><mo>-</mo><mi>b</mi></mrow><msqrt><msup><mi>b</mi><mn>2</mn>"
        "</msup></msqrt></mfrac><mfenced open=\"[\"><mtable><mtr><mtd><mn>1</mn></mtd></mtr></mtable></mfenced>"
        "<menclose notation=\"box\"><munderover><mo>\u2211</mo><mi>i</mi><mi>n</mi></munderover></menclose>"
        "</mrow>");
    JTMathMLToJTEquation reader;
    for (int length = 0; length < document.size(); ++length)
        QCOMPARE(reader.convert(document.left(length)), QString());
    QVERIFY(!reader.convert(document).isEmpty());
}

void TestImportRobustness::mathMLEntities_data()
{
    QTest::addColumn<QString>("document");

    QString laughs = "<!DOCTYPE math [<!ENTITY l0 \"ha\">";
    for (int level = 1; level <= 12; ++level)
        laughs += QString("<!ENTITY l%1 \"%2\">").arg(level).arg(QString("&l%1;").arg(level - 1).repeated(10));
    laughs += "]>";
    QTest::newRow("exponential expansion") << laughs + math("<mi>&l12;</mi>");
    QTest::newRow("recursive") << "<!DOCTYPE math [<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">]>" + math("<mi>&a;</mi>");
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
    QElapsedTimer timer;
    timer.start();
    const QString text = reader.convert(document);
    QVERIFY2(timer.elapsed() < 20000, "the reader took too long");
    QVERIFY2(text.size() < 100000, qPrintable(QString("%1 characters").arg(text.size())));
}

void TestImportRobustness::mathMLRandomTrees()
{
    QRandomGenerator random(30);
    JTMathMLToJTEquation reader;
    for (int i = 0; i < 3000; ++i) {
        const QString document = math(randomTree(random, 6));
        reader.convert(document);
        // Cut short, too.
        reader.convert(document.left(random.bounded(document.size())));
    }
}

JT_TEST_MAIN(TestImportRobustness)
#include "tst_importrobustness.moc"
