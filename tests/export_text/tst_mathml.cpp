// The MathML export: exact strings of hand-built trees, every token kind
// through the writer, the decimal point of the locale, the nesting bound, and
// a few parsed lines end to end. Every output is also read back as XML.

#include "jttest.h"
#include "exportcorpus.h"
#include "mathmlcheck.h"
#include "treebuilder.h"

#include "model/jtequation6.h"

#include <functional>

using TreeBuilder::Builder;
using Build = std::function<void(Builder&, JTEOptions&)>;
// Registers the std::function so a QTest data column can hold it: each data row then carries the
// code that builds its own tree, and QFETCH can hand that code back to the test slot.
Q_DECLARE_METATYPE(Build)

namespace {

// The characters the writer emits for a blank between numbers, the integral, sum and product
// signs, the arrow over a vector and the multiplication sign of the default style, held once so
// the expected strings spell them the same way.
const QString Nbsp(QChar(0x00A0));
const QString Integral(QChar(0x222B));
const QString Sum(QChar(0x2211));
const QString Product(QChar(0x220F));
const QString Arrow(QChar(0x2192));
const QString Times(QChar(0x00D7));

// Builds the expected markup with the writer's mml: prefix. The argument goes in unescaped, so a
// caller passes markup or text that is already escaped, as in mi("&amp;").
QString row(const QString& inner)
{
    return "<mml:mrow>" + inner + "</mml:mrow>";
}

// Like row: wraps the argument as is. mo, mi and mtext below work the same way, each with its own
// element name.
QString mn(const QString& digits)
{
    return "<mml:mn>" + digits + "</mml:mn>";
}

QString mi(const QString& name)
{
    return "<mml:mi>" + name + "</mml:mi>";
}

QString mo(const QString& sign)
{
    return "<mml:mo>" + sign + "</mml:mo>";
}

QString mtext(const QString& text)
{
    return "<mml:mtext>" + text + "</mml:mtext>";
}

// The cells of a matrix, a column at a time, each cell an invisible group,
// the columns followed by `blanks`.
JTEToken* matrix(Builder& b, const QList<QStringList>& columns, const QList<JTETokenTypes>& blanks)
{
    // The matrix token has empty text; all its cells and blanks go in list1. For example, columns
    // {{"1","3"},{"2","4"}} with blanks {TK_SPACE} give the list (1) (3) blank (2) (4) blank. The
    // tests expect the rows (1, 2) and (3, 4) from it, so the writer reads each run of cells as
    // one column, from top to bottom.
    JTEToken* m = b.token(TK_MATRIX, QString());
    for (const QStringList& column : columns) {
        for (const QString& cell : column)
            m->list1.Add(b.group({b.num(cell)}));
        // The blanks come after every column, the last one included. This is the layout that the
        // wizard's typed line "[(1)&(3)  (2)&(4)  ]" also has.
        for (JTETokenTypes blank : blanks)
            m->list1.Add(b.token(blank, " "));
    }
    return m;
}

// The table of the wizard's 2 x 2 matrix, rows (1, 2) and (3, 4).
QString table1234()
{
    // Each cell is a group, so each mtd holds an mrow around its number.
    auto cell = [](const QString& n) { return "<mml:mtd>" + row(mn(n)) + "</mml:mtd>"; };
    return row("<mml:mtable><mml:mtr>" + cell("1") + cell("2") + "</mml:mtr><mml:mtr>" + cell("3") + cell("4")
               + "</mml:mtr></mml:mtable>");
}

// Runs one data row's build on a fresh equation, then writes the result. The build gets the
// options before GetMathML runs, so a style it sets (MultiplyStyle, IntegralStyle and so on)
// affects the output.
QString export_(const Build& build)
{
    JTEquation6 equation;
    Builder b(equation);
    build(b, equation.options.edit());
    return equation.GetMathML();
}

} // namespace

// Each _data slot fills the columns that its slot of the same name fetches. tokens and constructs
// share the build and mathml columns with rows, so they reuse rows() for the check.
class TestMathML : public QObject
{
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void tokens_data();
    void tokens();
    void constructs_data();
    void constructs();
    void tokenLevel();
    void everyKindIsWellFormed();
    void numbersTakeTheLocaleDecimalPoint_data();
    void numbersTakeTheLocaleDecimalPoint();
    void deepNestingStopsAtTheBound();
    void parsedLines_data();
    void parsedLines();
    void productSigns_data();
    void productSigns();
    void parsedCorpusHasValidArity();
};

// Exact rows: each data row pairs a hand-built tree with the full string that GetMathML must
// return.
void TestMathML::rows_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QString>("mathml");

    // A root with no tokens still gives its outer mrow, so the output is never an empty string.
    QTest::newRow("empty equation") << Build([](Builder& b, JTEOptions&) { b.root({}); }) << row("");
    // A no-break blank between two numbers is written as an asterisk operator. The two mn elements
    // therefore keep a sign between them, and they do not read as the single number 23.
    QTest::newRow("numbers parted by a no-break blank get *") << Build([](Builder& b, JTEOptions&) {
        b.root({b.num("2"), b.token(TK_NOSPACE, " "), b.num("3")});
    }) << row(mn("2") + mo("*") + mn("3"));
    // A plain blank between the same numbers becomes an mi holding U+00A0. Compare the no-break
    // blank in the row above.
    QTest::newRow("a blank between numbers is the no-break space") << Build([](Builder& b, JTEOptions&) {
        b.root({b.num("2"), b.token(TK_SPACE, " "), b.num("3")});
    }) << row(mn("2") + mi(Nbsp) + mn("3"));
    // In the default style, TK_MULTIPLY writes × after a number and after a letter alike.
    QTest::newRow("multiplication writes its sign between numbers and between letters")
        << Build([](Builder& b, JTEOptions&) {
               b.root({b.num("2"), b.token(TK_MULTIPLY, "*"), b.num("3"), b.var("a"), b.token(TK_MULTIPLY, "*"),
                       b.var("b")});
           })
        << row(mn("2") + mo(Times) + mn("3") + mi("a") + mo(Times) + mi("b"));
    QTest::newRow("multiplication between a number and a letter") << Build([](Builder& b, JTEOptions&) {
        b.root({b.num("2"), b.token(TK_MULTIPLY, "*"), b.var("a"), b.token(TK_MULTIPLY, "*"), b.num("3")});
    }) << row(mn("2") + mo(Times) + mi("a") + mo(Times) + mn("3"));
    // With MultiplyStyle 2, the token's text × is ignored and the style's asterisk is written. The
    // sign therefore comes from the options, not from the token text.
    QTest::newRow("the measured text of a multiplication is not read") << Build([](Builder& b, JTEOptions& o) {
        o.MultiplyStyle = 2;
        b.root({b.num("2"), b.token(TK_MULTIPLY, QString(QChar(0x00D7))), b.num("3")});
    }) << row(mn("2") + mo("*") + mn("3"));
    // The bracket's list2 holds the number 1, then a group of 0. The expected msubsup places 0
    // below and 1 above the bracket. The × after the construct shows that a sign after a bracket
    // still gets the multiplication sign.
    QTest::newRow("numbers in bounds of an evaluation bracket") << Build([](Builder& b, JTEOptions&) {
        JTEToken* group = b.token(TK_BRACKETS, "[,]", {b.var("x")}, {b.num("1"), b.group({b.num("0")})});
        b.root({group, b.token(TK_MULTIPLY, "*"), b.num("3")});
    }) << row("<mml:msubsup>" + row(mo("[") + row(mi("x")) + mo("]")) + row(mn("0")) + row(mn("1"))
              + "</mml:msubsup>" + mo(Times) + mn("3"));
    // An exponent of one bare token is written without an mrow. The next row, with the parser's
    // group, gets one.
    QTest::newRow("x^2") << Build([](Builder& b, JTEOptions&) {
        b.root({b.var("x"), b.token(TK_POWER, "^", {b.num("2")})});
    }) << row("<mml:msup>" + row(mi("x")) + mn("2") + "</mml:msup>");
    QTest::newRow("x^2 with the parser's group") << Build([](Builder& b, JTEOptions&) {
        b.root({b.var("x"), b.token(TK_POWER, "^", {b.group({b.num("2")})})});
    }) << row("<mml:msup>" + row(mi("x")) + row(mn("2")) + "</mml:msup>");
    // With no token before it, the power gets an empty mrow as its base.
    QTest::newRow("power first in its row") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_POWER, "^", {b.num("2")})});
    }) << row("<mml:msup>" + row("") + mn("2") + "</mml:msup>");
    // An empty exponent list still gives msup its second child, as an empty mrow, so msup keeps
    // two children.
    QTest::newRow("empty exponent") << Build([](Builder& b, JTEOptions&) {
        b.root({b.var("x"), b.token(TK_POWER, "^")});
    }) << row("<mml:msup>" + row(mi("x")) + row("") + "</mml:msup>");
    QTest::newRow("exponent of several tokens") << Build([](Builder& b, JTEOptions&) {
        b.root({b.var("x"), b.token(TK_POWER, "^", {b.num("2"), b.token(TK_ADD, "+"), b.var("y")})});
    }) << row("<mml:msup>" + row(mi("x")) + row(mn("2") + mo("+") + mi("y")) + "</mml:msup>");
    // Two adjacent numbers inside an exponent get the same asterisk that they get at the top
    // level.
    QTest::newRow("exponent of two adjacent numbers") << Build([](Builder& b, JTEOptions&) {
        b.root({b.var("x"), b.token(TK_POWER, "^", {b.num("2"), b.num("3")})});
    }) << row("<mml:msup>" + row(mi("x")) + row(mn("2") + mo("*") + mn("3")) + "</mml:msup>");
    // A tab writes nothing, so the exponent row comes out empty but is still present.
    QTest::newRow("exponent of a token that writes nothing") << Build([](Builder& b, JTEOptions&) {
        b.root({b.var("x"), b.token(TK_POWER, "^", {b.token(TK_TAB)})});
    }) << row("<mml:msup>" + row(mi("x")) + row("") + "</mml:msup>");
    // Unlike a power's base, a subscript's base mi is not wrapped in an mrow; only the subscript
    // itself is.
    QTest::newRow("subscript x\\1") << Build([](Builder& b, JTEOptions&) {
        b.root({b.var("x"), b.token(TK_SUBSCRIPT, "\\", {b.num("1")})});
    }) << row("<mml:msub>" + mi("x") + row(mn("1")) + "</mml:msub>");
    QTest::newRow("subscript first in its row") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_SUBSCRIPT, "\\", {b.num("1")})});
    }) << row("<mml:msub>" + row("") + row(mn("1")) + "</mml:msub>");
    // The subscript takes x as its base. The power that follows then has nothing left to take, so
    // its base is an empty mrow, not the msub.
    QTest::newRow("x\\1^2: the power after a subscript has an empty base") << Build([](Builder& b, JTEOptions&) {
        b.root({b.var("x"), b.token(TK_SUBSCRIPT, "\\", {b.num("1")}), b.token(TK_POWER, "^", {b.num("2")})});
    }) << row("<mml:msub>" + mi("x") + row(mn("1")) + "</mml:msub><mml:msup>" + row("") + mn("2")
              + "</mml:msup>");
    // A bracket group before a power becomes the power's base. It is wrapped twice: once by the
    // group itself and once as the msup base.
    QTest::newRow("a power takes a bracket group as its base") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_BRACKETS, "(,)", {b.var("a")}), b.token(TK_POWER, "^", {b.num("2")})});
    }) << row("<mml:msup>" + row(row(mo("(") + row(mi("a")) + mo(")"))) + mn("2") + "</mml:msup>");
}

// QFETCH reads the current data row of whichever slot is running. Because of this, tokens() and
// constructs() can call this body unchanged. Each output must match exactly and must also parse as
// XML.
void TestMathML::rows()
{
    QFETCH(Build, build);
    QFETCH(QString, mathml);
    const QString out = export_(build);
    QCOMPARE(out, mathml);
    QVERIFY2(MathMLCheck::wellFormed(out), qPrintable(out));
}

void TestMathML::tokens_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QString>("mathml");

    // Builds a tree whose root holds a single token of the given kind and text, with no child
    // lists.
    auto single = [](JTETokenTypes type, const QString& text) {
        return Build([=](Builder& b, JTEOptions&) { b.root({b.token(type, text)}); });
    };
    // A function name is an mi with mathvariant normal, so it is drawn upright and not in italics.
    QTest::newRow("function") << single(TK_FUNCTION, "sin") << row("<mml:mi mathvariant=\"normal\">sin</mml:mi>");
    // The inverse function "sin-1" becomes the upright name raised to an exponent row of "-" and
    // 1.
    QTest::newRow("sin-1") << single(TK_ARCSINCOSTAN, "sin-1")
                           << row("<mml:msup><mml:mrow><mml:mi mathvariant=\"normal\">sin</mml:mi></mml:mrow>"
                                  "<mml:mrow><mml:mo>-</mml:mo><mml:mn>1</mml:mn></mml:mrow></mml:msup>");
    // A whole number keeps its text "2.0" exactly as typed. The locale test below shows that this
    // holds under a comma locale too.
    QTest::newRow("whole number keeps its point") << single(TK_WHOLENUMBER, "2.0") << row(mn("2.0"));
    QTest::newRow("unit") << single(TK_UNIT, "km") << row("<mml:mtext>km</mml:mtext>");
    // Raw signs are operators; other raw text is text.
    for (const ushort sign : {0x22C3, 0x2225, 0x2016, 0x230A, 0x2020, 0x27F9, 0x22EE, 0x21AA})
        QTest::newRow(qPrintable(QStringLiteral("raw sign U+%1").arg(sign, 4, 16, QLatin1Char('0'))))
            << single(TK_RAW, QString(QChar(sign))) << row(mo(QString(QChar(sign))));
    // Only a single sign character becomes an mo. This letter-like character becomes mtext
    // instead.
    QTest::newRow("raw letter") << single(TK_RAW, QString(QChar(0x2135))) << row(mtext(QString(QChar(0x2135))));
    // Two signs together are text, not an operator, even though each one alone is written as mo.
    QTest::newRow("raw text of two signs") << single(TK_RAW, QStringLiteral("\u2020\u2020"))
                                           << row(mtext(QStringLiteral("\u2020\u2020")));
    // The surrounding quotes are dropped, and <, & and > are escaped, so the mtext stays
    // well-formed XML.
    QTest::newRow("quoted text escaped, without its quotes") << single(TK_QUOTED, "\"a<b & c>d\"")
                                                            << row("<mml:mtext>a&lt;b &amp; c&gt;d</mml:mtext>");
    QTest::newRow("variable text escaped") << single(TK_VARIABLE, "&") << row(mi("&amp;"));
    QTest::newRow("greek") << single(TK_GREEK, QString(QChar(0x03B1))) << row(mi(QString(QChar(0x03B1))));
    // The degree token is typed as a backtick but written as U+00B0.
    QTest::newRow("degree as typed") << single(TK_DEGREE, "`") << row(mi(QString(QChar(0x00B0))));
    QTest::newRow("greater keeps its entity") << single(TK_GREATER, ">") << row(mo("&gt;"));
    QTest::newRow("less keeps its entity") << single(TK_LESS, "<") << row(mo("&lt;"));
    // A cell separator on its own, and a kind past the end of the enumeration, both fall to the
    // same "Confused" text.
    QTest::newRow("cell separator") << single(TK_CELLSEPARATOR, "&") << row("<mml:mtext>Confused</mml:mtext>");
    QTest::newRow("kind beyond the enumeration") << single(JTETokenTypes(77), "?")
                                                 << row("<mml:mtext>Confused</mml:mtext>");
    // The root base kind writes its own enumerator name as text.
    QTest::newRow("root base") << single(TK_ROOTBASE, "") << row("<mml:mtext>TK_ROOTBASE</mml:mtext>");
    // Each modifier puts a sign over its base: "_" gives "-", "^^" gives "^", ":" gives "." and
    // "::" gives U+00A8. An unknown modifier writes nothing, not even its base.
    QTest::newRow("modifier _") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_MODIFIER, "_", {b.var("x")})});
    }) << row("<mml:mover accent=\"true\">" + row(mi("x")) + mo("-") + "</mml:mover>");
    QTest::newRow("modifier ^^") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_MODIFIER, "^^", {b.var("x")})});
    }) << row("<mml:mover accent=\"true\">" + row(mi("x")) + mo("^") + "</mml:mover>");
    QTest::newRow("modifier :") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_MODIFIER, ":", {b.var("x")})});
    }) << row("<mml:mover accent=\"true\">" + row(mi("x")) + mo(".") + "</mml:mover>");
    QTest::newRow("modifier :: is a diaeresis") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_MODIFIER, "::", {b.var("x")})});
    }) << row("<mml:mover accent=\"true\">" + row(mi("x")) + mo(QString(QChar(0x00A8))) + "</mml:mover>");
    QTest::newRow("unknown modifier writes nothing, base included") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_MODIFIER, "~", {b.var("x")})});
    }) << row("");
    // Arrows over a row stretch across it.
    const auto arrowOver = [](const QString& base, QChar arrow) {
        // Unlike the modifiers above, the arrow's mo carries stretchy="true", so it spans the
        // whole base row.
        return "<mml:mover accent=\"true\">" + base + "<mml:mo stretchy=\"true\">" + arrow + "</mml:mo></mml:mover>";
    };
    QTest::newRow("arrow over") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_IVRIGHT, "-->", {b.var("v")})});
    }) << row(arrowOver(row(mi("v")), QChar(0x2192)));
    // The "+" inside is written as a bare mo, the same as mo("+").
    QTest::newRow("arrow to the left over a sum") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_IVLEFT, "<--", {b.var("u"), b.token(TK_ADD, "+"), b.var("v")})});
    }) << row(arrowOver(row(mi("u") + "<mml:mo>+</mml:mo>" + mi("v")), QChar(0x2190)));
    QTest::newRow("arrow both ways over a sum") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_IVBOTH, "<->", {b.var("x"), b.token(TK_ADD, "+"), b.var("y")})});
    }) << row(arrowOver(row(mi("x") + "<mml:mo>+</mml:mo>" + mi("y")), QChar(0x2194)));
    // The arc is an mover with no accent attribute, with U+2312 over the row of its letters.
    QTest::newRow("arc") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_ARC, "arc", {b.var("A"), b.var("B")})});
    }) << row("<mml:mover>" + row(mi("A") + mi("B")) + mo(QString(QChar(0x2312))) + "</mml:mover>");

    const QString ab = row(mi("A") + mi("B"));
    // The expected forms match values by index: DoubleCaps 0 gives the plain row, 1 an arrow
    // accent, 2 a "_" accent, 3 a stretchy two-way arrow, and 7 (outside these cases) gives
    // nothing.
    const QStringList abForms = {ab, "<mml:mover accent=\"true\">" + ab + mo(Arrow) + "</mml:mover>",
                                 "<mml:mover accent=\"true\">" + ab + mo("_") + "</mml:mover>",
                                 arrowOver(ab, QChar(0x2194)),
                                 ""};
    const QList<int> values = {0, 1, 2, 3, 7};
    for (int i = 0; i < values.size(); ++i) {
        const int value = values.at(i);
        QTest::addRow("capitals vector, DoubleCaps %d", value) << Build([=](Builder& b, JTEOptions& o) {
            o.DoubleCaps = value;
            b.root({b.token(TK_ABVECTOR, "AB")});
        }) << row(abForms.at(i));
    }
    // A lowercase vector letter is a bold mi in its own mrow, and every DisplayVect form is built
    // around this.
    const QString v = "<mml:mrow><mml:mi mathvariant=\"bold\">v</mml:mi></mml:mrow>";
    // DisplayVect 0 gives the plain bold letter, 1 a "_" under it (accentunder false), 2 a "~"
    // under it (accentunder true), and 3 an arrow over it. The last form is empty.
    const QStringList vForms = {v, "<mml:munder accentunder=\"false\">" + v + mo("_") + "</mml:munder>",
                                "<mml:munder accentunder=\"true\">" + v + mo("~") + "</mml:munder>",
                                "<mml:mover accent=\"true\">" + v + mo(Arrow) + "</mml:mover>", ""};
    for (int i = 0; i < values.size(); ++i) {
        // The first four rows reuse values 0 to 3. The fifth tests -1 instead of 7: for i = 4 the
        // value is -1, which is expected to write nothing.
        const int value = i < 4 ? values.at(i) : -1;
        QTest::addRow("letter vector, DisplayVect %d", value) << Build([=](Builder& b, JTEOptions& o) {
            o.DisplayVect = value;
            b.root({b.token(TK_LCVECTOR, "v")});
        }) << row(vForms.at(i));
    }
}

// Reuses the rows check on this slot's data.
void TestMathML::tokens()
{
    rows();
}

void TestMathML::constructs_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QString>("mathml");

    // An empty fence string leaves out its mo, so the inner mrow stands alone inside the outer
    // one.
    auto fenced = [](const QString& open, const QString& inner, const QString& close) {
        return row((open.isEmpty() ? QString() : mo(open)) + row(inner) + (close.isEmpty() ? QString() : mo(close)));
    };
    // The kinds text holds the opening and the closing fence with a comma between them, for
    // example "(,)".
    auto bracket = [](const QString& kinds) {
        return Build([=](Builder& b, JTEOptions&) { b.root({b.token(TK_BRACKETS, kinds, {b.var("x")})}); });
    };
    QTest::newRow("round brackets") << bracket("(,)") << row(fenced("(", mi("x"), ")"));
    QTest::newRow("bars") << bracket("|,|") << row(fenced("|", mi("x"), "|"));
    // The bar keyword "|[,]|" is written with plain bars, the same as "|,|".
    QTest::newRow("bar keyword") << bracket("|[,]|") << row(fenced("|", mi("x"), "|"));
    // Double square brackets become U+27E6 and U+27E7.
    QTest::newRow("double square brackets")
        << bracket("[|,|]") << row(fenced(QString(QChar(0x27E6)), mi("x"), QString(QChar(0x27E7))));
    // The piecewise brace's closing "#" is written as an mo holding a blank, so the row still has
    // a closing fence element.
    QTest::newRow("piecewise brace") << bracket("{,#") << row(fenced("{", mi("x"), " "));
    QTest::newRow("unclosed bracket has no closing fence") << bracket("(,") << row(fenced("(", mi("x"), ""));
    QTest::newRow("mixed kinds") << bracket("(,]") << row(fenced("(", mi("x"), "]"));
    // With both fences empty, only the nested rows remain.
    QTest::newRow("invisible group") << bracket(",") << row(row(mi("x")));
    QTest::newRow("barred group") << Build([](Builder& b, JTEOptions&) {
        JTEToken* group = b.token(TK_BRACKETS, "", {b.var("a"), b.token(TK_ADD, "+"), b.var("b")});
        // Modifier 4 on a group with no fences puts a "-" over the whole row.
        group->modifier = 4;
        b.root({group});
    }) << row("<mml:mover accent=\"true\">" + fenced("", mi("a") + mo("+") + mi("b"), "") + mo("-")
              + "</mml:mover>");

    QTest::newRow("fraction") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_FRACTION, "/", {b.var("a")}, {b.var("b")})});
    }) << row("<mml:mfrac>" + row(mi("a")) + row(mi("b")) + "</mml:mfrac>");
    // With an empty numerator, the small fraction writes nothing, and its denominator is dropped
    // too.
    QTest::newRow("fraction without numerator writes nothing") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_SMALLFRACTION, "/", {}, {b.var("b")})});
    }) << row("");
    // msqrt takes its contents directly, with no mrow around them. mroot, in the next rows, wraps
    // both of its children.
    QTest::newRow("square root") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_SQRT, "sr", {b.var("x"), b.token(TK_ADD, "+"), b.num("1")})});
    }) << row("<mml:msqrt>" + mi("x") + mo("+") + mn("1") + "</mml:msqrt>");
    QTest::newRow("root with index") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_ROOT, "root", {b.var("x")}, {b.num("3")})});
    }) << row("<mml:mroot>" + row(mi("x")) + row(mn("3")) + "</mml:mroot>");
    // The empty index is an empty mrow, so mroot keeps its two children.
    QTest::newRow("root with empty index") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_ROOT, "root", {b.var("x")})});
    }) << row("<mml:mroot>" + row(mi("x")) + row("") + "</mml:mroot>");
    // list1 holds 2 and list2 holds 6. The expected output puts 6 first, then an mrow with a top
    // border over ")" and 2. So list2 is written before the bar and list1 under it.
    QTest::newRow("long division: the divisor, then the sign's bar over its ) and the dividend")
        << Build([](Builder& b, JTEOptions&) { b.root({b.token(TK_LONGDIV, "div", {b.num("2")}, {b.num("6")})}); })
        << row(row(row(mn("6")) + "<mml:mrow style=\"border-top:0.06em solid\">" + mo(")") + mn("2")
                   + "</mml:mrow>"));
    // With PermCombStyle 2, list1 is the lower index and list2 the upper index of a bold P. The
    // combination row gets the same msubsup form under the default options.
    QTest::newRow("permutation") << Build([](Builder& b, JTEOptions& o) {
        o.PermCombStyle = 2;
        b.root({b.token(TK_PERMUTATION, "P", {b.num("2")}, {b.num("5")})});
    }) << row("<mml:msubsup><mml:mrow><mml:mi mathvariant=\"bold\">P</mml:mi></mml:mrow>" + row(mn("2"))
              + row(mn("5")) + "</mml:msubsup>");
    QTest::newRow("combination") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_COMBINATION, "C", {b.num("2")}, {b.num("5")})});
    }) << row("<mml:msubsup><mml:mrow><mml:mi mathvariant=\"bold\">C</mml:mi></mml:mrow>" + row(mn("2"))
              + row(mn("5")) + "</mml:msubsup>");

    // Without limits, the sign is a non-stretchy mo in its own mrow, followed by the integrand's
    // mrow, with no msubsup around them.
    const QString bareIntegral = row("<mml:mo stretchy=\"false\">" + Integral + "</mml:mo>") + row(mi("f"));
    for (int style : {0, 1}) {
        QTest::addRow("integral without limits, style %d", style) << Build([=](Builder& b, JTEOptions& o) {
            o.IntegralStyle = style;
            // The builder's three lists are the lower limit, the upper limit and the body. Here
            // both limits are empty.
            b.root({b.token(TK_CODEDRAW2, "int", {}, {}, {b.var("f")})});
        }) << row(bareIntegral);
    }
    // In style 0, an integral with a limit sets its limits beside the sign as msubsup. The missing
    // lower limit becomes an empty mrow.
    QTest::newRow("integral, upper limit only, style 0") << Build([](Builder& b, JTEOptions& o) {
        o.IntegralStyle = 0;
        b.root({b.token(TK_CODEDRAW2, "int", {}, {b.num("1")}, {b.var("f")})});
    }) << row(row("<mml:msubsup><mml:mo stretchy=\"false\">" + Integral + "</mml:mo>" + row("") + row(mn("1"))
                  + "</mml:msubsup>" + row(mi("f"))));
    // In style 1, the limits go under and over the sign.
    QTest::newRow("integral, both limits, style 1") << Build([](Builder& b, JTEOptions& o) {
        o.IntegralStyle = 1;
        b.root({b.token(TK_CODEDRAW2, "int", {b.num("0")}, {b.num("1")}, {b.var("f")})});
    }) << row(row("<mml:munderover><mml:mo stretchy=\"false\">" + Integral + "</mml:mo>" + row(mn("0"))
                  + row(mn("1")) + "</mml:munderover>" + row(mi("f"))));
    // For a style that neither case covers, the limits are dropped and the output equals the bare
    // integral.
    QTest::newRow("integral of an unknown style drops its limits") << Build([](Builder& b, JTEOptions& o) {
        o.IntegralStyle = 4;
        b.root({b.token(TK_CODEDRAW2, "int", {b.num("0")}, {b.num("1")}, {b.var("f")})});
    }) << row(bareIntegral);
    // A sum is set under and over even in style 0, where an integral gets side limits. The sum
    // does not follow IntegralStyle.
    QTest::newRow("sum is under and over in style 0") << Build([](Builder& b, JTEOptions& o) {
        o.IntegralStyle = 0;
        b.root({b.token(TK_CODEDRAW2, "sum", {b.var("k")}, {b.var("n")}, {b.var("k")})});
    }) << row(row("<mml:munderover><mml:mo stretchy=\"false\">" + Sum + "</mml:mo>" + row(mi("k")) + row(mi("n"))
                  + "</mml:munderover>" + row(mi("k"))));
    // The word "sigma" writes the same U+2211 sign as "sum".
    QTest::newRow("sigma without limits") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_CODEDRAW2, "sigma", {}, {}, {b.var("k")})});
    }) << row(row("<mml:mo stretchy=\"false\">" + Sum + "</mml:mo>") + row(mi("k")));
    QTest::newRow("product") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_CODEDRAW2, "product", {b.var("k")}, {}, {b.var("k")})});
    }) << row(row("<mml:munderover><mml:mo stretchy=\"false\">" + Product + "</mml:mo>" + row(mi("k")) + row("")
                  + "</mml:munderover>" + row(mi("k"))));
    // lim with no lists still writes an munder, with an empty mrow below. The f that follows is a
    // sibling in the root, so it appears after the munder.
    QTest::newRow("lim with an empty list") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_CODEDRAW2, "lim"), b.var("f")});
    }) << row("<mml:munder><mml:mrow><mml:mi mathvariant=\"normal\">lim</mml:mi></mml:mrow>" + row("")
              + "</mml:munder>" + mi("f"));
    // The box is an mrow with a CSS border and padding around its contents, with no inner mrow.
    QTest::newRow("box") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_CODEDRAW2, "box", {b.var("x"), b.token(TK_ADD, "+"), b.num("1")})});
    }) << row("<mml:mrow style=\"border:0.06em solid;padding:0.2em\">" + mi("x") + mo("+") + mn("1")
              + "</mml:mrow>");
    // The strike is a CSS gradient with a thin band of the current colour across the middle of the
    // row.
    QTest::newRow("so strikes its contents from the top left down to the bottom right")
        << Build([](Builder& b, JTEOptions&) { b.root({b.token(TK_CODEDRAW2, "so", {b.var("x")})}); })
        << row("<mml:mrow style=\"background:linear-gradient(to top right,transparent calc(50% - 0.03em),"
               "currentColor calc(50% - 0.03em),currentColor calc(50% + 0.03em),transparent calc(50% + 0.03em))\">"
               + mi("x") + "</mml:mrow>");
    // The evaluation bar is a "|" operator whose subscript is the row of the condition x=3.
    QTest::newRow("evaluation bar") << Build([](Builder& b, JTEOptions&) {
        b.root({b.var("f"), b.token(TK_CODEDRAW2, "@", {b.var("x"), b.token(TK_EQUAL, "="), b.num("3")})});
    }) << row(mi("f") + "<mml:msub>" + mo("|") + row(mi("x") + mo("=") + mn("3")) + "</mml:msub>");
    // Operator words are matched by exact case: "int" works, but "Int" writes nothing, and its
    // lists are dropped with it.
    QTest::newRow("unknown operator word writes nothing") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_CODEDRAW2, "Int", {b.num("0")}, {b.num("1")}, {b.var("f")})});
    }) << row("");

    // Each TK_COLUMN holds one cell in list1 and the rest of the chain in list2. The chain ends in
    // an invisible group whose contents become the last row, so the three cells give three rows.
    QTest::newRow("column chain") << Build([](Builder& b, JTEOptions&) {
        JTEToken* last = b.token(TK_BRACKETS, ",", {b.var("c")});
        JTEToken* second = b.token(TK_COLUMN, "&", {b.var("b")}, {last});
        b.root({b.token(TK_COLUMN, "&", {b.var("a")}, {second})});
    }) << row("<mml:mtable><mml:mtr><mml:mtd>" + mi("a") + "</mml:mtd></mml:mtr><mml:mtr><mml:mtd>" + mi("b")
              + "</mml:mtd></mml:mtr><mml:mtr><mml:mtd>" + mi("c") + "</mml:mtd></mml:mtr></mml:mtable>");
    // A chain that ends in a bare variable drops that variable, and only the rows before it are
    // written.
    QTest::newRow("column chain ending in a variable") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_COLUMN, "&", {b.var("a")}, {b.var("b")})});
    }) << row("<mml:mtable><mml:mtr><mml:mtd>" + mi("a") + "</mml:mtd></mml:mtr></mml:mtable>");
    // A column whose own cell is empty writes nothing at all, not even the later cells.
    QTest::newRow("column with an empty cell") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_COLUMN, "&", {}, {b.var("b")})});
    }) << row("");

    // The matrix sits inside an invisible group, so the table gets one mrow from that group and
    // one from the root.
    QTest::newRow("wizard matrix, two blanks after each column") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_BRACKETS, ",", {matrix(b, {{"1", "3"}, {"2", "4"}}, {TK_SPACE, TK_SPACE})})});
    }) << row(row(table1234()));
    // One blank, two blanks or no-break blanks after each column all give the same 2 x 2 table.
    QTest::newRow("matrix, one blank between columns") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_BRACKETS, ",", {matrix(b, {{"1", "3"}, {"2", "4"}}, {TK_SPACE})})});
    }) << row(row(table1234()));
    QTest::newRow("matrix, columns parted by no-break blanks") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_BRACKETS, ",", {matrix(b, {{"1", "3"}, {"2", "4"}}, {TK_NOSPACE})})});
    }) << row(row(table1234()));
    // With no blanks, all four cells form one column. The rows come in list order: 1, 3, 2, 4.
    QTest::newRow("matrix, no blank at all is one column") << Build([](Builder& b, JTEOptions&) {
        b.root({matrix(b, {{"1", "3"}, {"2", "4"}}, {})});
    }) << row(row("<mml:mtable><mml:mtr><mml:mtd>" + row(mn("1")) + "</mml:mtd></mml:mtr><mml:mtr><mml:mtd>"
                  + row(mn("3")) + "</mml:mtd></mml:mtr><mml:mtr><mml:mtd>" + row(mn("2"))
                  + "</mml:mtd></mml:mtr><mml:mtr><mml:mtd>" + row(mn("4")) + "</mml:mtd></mml:mtr></mml:mtable>"));
    // The list (1) (3) blank (2) gives a first column of 1 and 3 and a second column of 2 alone.
    // The second row therefore ends in an empty mtd, and each row keeps two cells.
    QTest::newRow("ragged matrix leaves a cell empty") << Build([](Builder& b, JTEOptions&) {
        JTEToken* m = b.token(TK_MATRIX, QString());
        for (JTEToken* t : {b.group({b.num("1")}), b.group({b.num("3")}), b.token(TK_SPACE, " "),
                            b.group({b.num("2")})})
            m->list1.Add(t);
        b.root({m});
    }) << row(row("<mml:mtable><mml:mtr><mml:mtd>" + row(mn("1")) + "</mml:mtd><mml:mtd>" + row(mn("2"))
                  + "</mml:mtd></mml:mtr><mml:mtr><mml:mtd>" + row(mn("3"))
                  + "</mml:mtd><mml:mtd></mml:mtd></mml:mtr></mml:mtable>"));
}

// Reuses the rows check on this slot's data.
void TestMathML::constructs()
{
    rows();
}

// Calls one token's GetMathML directly, passing the markup of the token before it as the base. The
// consumed flag reports whether the token put that base into its own output. Because consumed
// starts true, each false that the checks see was set by the call.
void TestMathML::tokenLevel()
{
    JTEquation6 equation;
    Builder b(equation);
    const JTEOptions options;
    bool consumed = true;
    QCOMPARE(b.token(TK_MULTIPLY, "*")->GetMathML(mi("a"), consumed, options), mo(Times));
    QVERIFY(!consumed);
    QCOMPARE(b.var("y")->GetMathML(mi("a"), consumed, options), mi("y"));
    QVERIFY(!consumed);
    // The subscript writes mi("a") inside its msub and sets consumed.
    QCOMPARE(b.token(TK_SUBSCRIPT, "\\", {b.num("1")})->GetMathML(mi("a"), consumed, options),
             "<mml:msub>" + mi("a") + row(mn("1")) + "</mml:msub>");
    QVERIFY(consumed);
    // With an empty base, a variable still writes itself and leaves consumed false.
    QCOMPARE(b.var("x")->GetMathML(QString(), consumed, options), mi("x"));
    QVERIFY(!consumed);
    JTETokenList list;
    // An empty list gives only the opening and closing strings passed to it.
    QCOMPARE(list.GetMathML("<a>", "</a>", options), QString("<a></a>"));
}

void TestMathML::everyKindIsWellFormed()
{
    // Every kind, with something in each child row, before and after a
    // variable, in each option set that changes the MathML.
    for (int kind = TK_ERROR; kind <= TK_EQUATIONNUMBER + 1; ++kind) {
        // The three options take the same value together. The range -1 to 3 covers the written
        // cases and one value below them.
        for (int value = -1; value <= 3; ++value) {
            const QString out = export_([=](Builder& b, JTEOptions& o) {
                o.DoubleCaps = value;
                o.DisplayVect = value;
                o.IntegralStyle = value;
                // The same text "AB" and three non-empty lists go to every kind. A kind that reads
                // any of these lists therefore has something to write.
                JTEToken* t = b.token(JTETokenTypes(kind), "AB", {b.var("a")}, {b.num("1")}, {b.var("c")});
                // The variable before the token and the power after it test each kind both as what
                // follows a base and as the base of a power.
                b.root({b.var("x"), t, b.token(TK_POWER, "^", {b.num("2")})});
            });
            QVERIFY2(MathMLCheck::wellFormed(out), qPrintable(QString::number(kind) + ": " + out));
            QVERIFY2(MathMLCheck::arityProblems(out).isEmpty(),
                     qPrintable(QString::number(kind) + ": " + MathMLCheck::arityProblems(out)));
        }
    }
}

void TestMathML::numbersTakeTheLocaleDecimalPoint_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("separator");
    // Under the C locale, the number keeps its point and the list separator is a comma. Under
    // de_DE, the decimal comma turns the separator into a semicolon.
    QTest::newRow("C") << "C" << "2.5" << ",";
    QTest::newRow("de_DE") << "de_DE" << "2,5" << ";";
}

void TestMathML::numbersTakeTheLocaleDecimalPoint()
{
    QFETCH(QString, locale);
    QFETCH(QString, number);
    QFETCH(QString, separator);
    JTTest::ScopedLocale scoped(locale);
    const QString out = export_([](Builder& b, JTEOptions&) {
        // A number is written with the locale's decimal point, but a whole number keeps "2.5" as
        // typed in both locales.
        b.root({b.num("2.5"), b.token(TK_SEPARATOR, ","), b.token(TK_WHOLENUMBER, "2.5")});
    });
    QCOMPARE(out, row(mn(number) + mo(separator) + mn("2.5")));
}

void TestMathML::deepNestingStopsAtTheBound()
{
    // Three times the bound ensures the cut happens well inside the tree.
    const int levels = 3 * JTE_MAX_NESTING_DEPTH;
    const QString out = export_([=](Builder& b, JTEOptions&) {
        JTEToken* inner = b.var("x");
        for (int i = 0; i < levels; ++i)
            inner = b.token(i % 2 ? TK_BRACKETS : TK_FRACTION, "(,)", {inner}, {b.num("2")});
        b.root({inner});
    });
    // The output stays well-formed although the tree is cut. The innermost x is never reached.
    // More than a quarter of the bound in fractions shows that the writing went deep before it
    // stopped.
    QVERIFY(MathMLCheck::wellFormed(out));
    QVERIFY(!out.contains(mi("x")));
    QVERIFY(out.count("<mml:mfrac>") > JTE_MAX_NESTING_DEPTH / 4);
}

void TestMathML::parsedLines_data()
{
    // Each parsed line must contain every piece in its list, not match a whole string.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces");
    QTest::newRow("evaluation point") << "d/dx x^2 @(x=3)"
                                      << QStringList{"<mml:msub>" + mo("|"), mi("x") + mo("=") + mn("3")};
    // The typed wizard matrix, with two blanks after each column, must give one table whose first
    // row starts with 1 and whose last row ends with 4.
    QTest::newRow("wizard matrix") << "[(1)&(3)  (2)&(4)  ]"
                                   << QStringList{mo("["), mo("]"), "<mml:mtr><mml:mtd>" + row(mn("1")),
                                                  "<mml:mtd>" + row(mn("4")) + "</mml:mtd></mml:mtr></mml:mtable>"};
    // An unclosed bracket keeps its opening fence, and its mrow closes right after the contents,
    // with no closing mo.
    QTest::newRow("unclosed bracket") << "(a" << QStringList{row(mo("(") + row(mi("a")) + "</mml:mrow>")};
    QTest::newRow("evaluation bracket with its bounds")
        << "[x^2]0,1"
        << QStringList{"<mml:msubsup><mml:mrow>" + mo("["), mo("]") + "</mml:mrow>" + row(mn("0")) + row(mn("1"))
                       + "</mml:msubsup>"};
}

void TestMathML::parsedLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    JTEOptions options;
    JTEquation6 equation;
    equation.Set(text, options);
    const QString out = equation.GetMathML();
    for (const QString& piece : pieces)
        QVERIFY2(out.contains(piece), qPrintable(out + "\nlacks " + piece));
    QVERIFY(MathMLCheck::wellFormed(out));
    // For the matrix line only, exactly one mtable is allowed, so the typed columns may not nest
    // into tables of their own.
    if (text.startsWith("[("))
        QCOMPARE(out.count("<mml:mtable>"), 1);
}

void TestMathML::productSigns_data()
{
    QTest::addColumn<QString>("text");
    // The style column sets MultiplyStyle: 0 gives ×, 1 the middle dot U+00B7, and 2 an asterisk.
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("fragment");
    const QString msup3 = "<mml:msup>" + row(mn("3"));
    QTest::newRow("2*3") << "2*3" << 0 << mn("2") + mo(Times) + mn("3");
    QTest::newRow("middle dot") << "2*3" << 1 << mn("2") + mo(QString(QChar(0x00B7))) + mn("3");
    QTest::newRow("asterisk") << "2*3" << 2 << mn("2") + mo("*") + mn("3");
    // E notation writes the mantissa, a × and a power of ten, as the msup of an mn 10 shows.
    QTest::newRow("6.02E23") << "6.02E23" << 0 << mn("6.02") + mo(Times) + "<mml:msup>" + row(mn("10"));
    QTest::newRow("3*4=12") << "3*4=12" << 0 << mn("3") + mo(Times) + mn("4") + mo("=");
    QTest::newRow("a power after the sign") << "2*3^2" << 0 << mn("2") + mo(Times) + msup3;
    QTest::newRow("a power before the sign") << "x^2*3" << 0 << row(mn("2")) + "</mml:msup>" + mo(Times) + mn("3");
    QTest::newRow("a subscript before the sign")
        << "x\\1*3" << 0 << row(mn("1")) + "</mml:mrow></mml:msub>" + mo(Times);
    QTest::newRow("a fraction after the sign") << "2*3/4" << 0 << mn("2") + mo(Times) + "<mml:mrow><mml:mfrac>";
    QTest::newRow("a fraction before the sign") << "3/4*2" << 0 << "</mml:mfrac></mml:mrow>" + mo(Times) + mn("2");
    // Blanks typed around the sign stay as no-break blank mi elements on both sides of the ×.
    QTest::newRow("blanks around the sign") << "2 * 3" << 0 << mn("2") + mi(Nbsp) + mo(Times) + mi(Nbsp) + mn("3");
    QTest::newRow("two signs") << "2**3" << 0 << mn("2") + mo(Times) + mo(Times) + mn("3");
    // A minus right after the sign joins the number into one mn "-3".
    QTest::newRow("a negative number") << "2*-3" << 0 << mn("2") + mo(Times) + mn("-3");
    QTest::newRow("inside an exponent") << "x^(2*3)" << 0 << mn("2") + mo(Times) + mn("3");
    QTest::newRow("a root before the sign") << "sr(2)*3" << 0 << "</mml:msqrt></mml:mrow>" + mo(Times) + mn("3");
    QTest::newRow("a marked number after the sign") << "2*(3)_" << 0 << mn("2") + mo(Times) + "<mml:mover";
    QTest::newRow("before a bracket group") << "3*(4+5)=27" << 0 << mn("3") + mo(Times) + "<mml:mrow>" + mo("(");
    QTest::newRow("before a root") << "2*sr(4)" << 1 << mn("2") + mo(QString(QChar(0x00B7))) + "<mml:mrow><mml:msqrt>";
    // In style 2, the asterisk also parts a closing msup from a following function name.
    QTest::newRow("between a power and a function")
        << "e^(-t/2)*cos(2t)" << 2 << "</mml:msup>" + mo("*") + "<mml:mrow><mml:mi mathvariant=\"normal\">cos";
    QTest::newRow("a letter after the sign") << "2*b" << 0 << mn("2") + mo(Times) + mi("b");
    QTest::newRow("between letters") << "a*b" << 0 << mi("a") + mo(Times) + mi("b");
}

// Each line is parsed with its style. The fragment only has to occur somewhere in the output, and
// the output must also parse as XML.
void TestMathML::productSigns()
{
    QFETCH(QString, text);
    QFETCH(int, style);
    QFETCH(QString, fragment);
    JTEOptions options;
    options.MultiplyStyle = style;
    JTEquation6 equation;
    equation.Set(text, options);
    const QString out = equation.GetMathML();
    QVERIFY2(out.contains(fragment), qPrintable(out + "\nlacks " + fragment));
    QVERIFY(MathMLCheck::wellFormed(out));
}

void TestMathML::parsedCorpusHasValidArity()
{
    // Every option set from optionSets(true) is combined with every corpus line, and each output
    // must be well-formed with no arity problems.
    for (const JTEOptions& options : ExportCorpus::optionSets(true)) {
        for (const QString& text : ExportCorpus::lines()) {
            // A new copy for each line, taken from the loop's const set, so each line starts from
            // the same options whatever Set does with them.
            JTEOptions own = options;
            JTEquation6 equation;
            equation.Set(text, own);
            const QString out = equation.GetMathML();
            QVERIFY2(MathMLCheck::wellFormed(out), qPrintable(text + ": " + out));
            const QString problems = MathMLCheck::arityProblems(out);
            QVERIFY2(problems.isEmpty(), qPrintable(text + ": " + problems + "\n" + out));
        }
    }
}

JT_TEST_MAIN(TestMathML)
#include "tst_mathml.moc"
