// Office Math of hand-built token trees, compared as exact strings, one
// table per group of constructs; every output must also read as XML inside
// a root that declares its namespaces. A few parsed equations check the
// road from the text.

#include "jttest.h"
#include "ommltestsupport.h"
#include "treebuilder.h"

#include <functional>

using TreeBuilder::Builder;
using Row = QList<JTEToken*>;
using TreeMaker = std::function<Row(Builder&)>;
using OptionsChange = std::function<void(JTEOptions&)>;
// Registers the std::function types so QTest data columns can hold and fetch them.
Q_DECLARE_METATYPE(TreeMaker)
Q_DECLARE_METATYPE(OptionsChange)

namespace {

// The exact opening markup the writer is expected to give format 0 at scale 1. The 16pt comes from
// testFormats.
const char* const BoldRedStyle = "<b><span style='font-size:16pt;font-family:\"Cambria Math\";color:#ff0000;'>";

// The equation's formats: 0 a bold red 16-point Cambria Math, 1 an italic
// 10.5-point family whose name holds quotes and markup characters.
QList<JTFontColor> testFormats()
{
    QFont boldRed(QStringLiteral("Cambria Math"));
    boldRed.setPointSizeF(16);
    boldRed.setBold(true);
    // The quote, ampersand, angle brackets and apostrophe in this family name exercise the
    // escaping of the style attribute; see the italic-family case.
    QFont odd(QStringLiteral("Fo\"o & <O'Neil>"));
    odd.setPointSizeF(10.5);
    odd.setItalic(true);
    return {{boldRed, QColor(Qt::red)}, {odd, QColor(Qt::black)}};
}

// Expected texts write "$S" and "$E" for the opening and closing of format 0
// at scale 1.
QString expand(QString expected)
{
    // For example "$S<m:r>7</m:r>$E" becomes BoldRedStyle, then the run, then "</span></b>".
    return expected.replace(QLatin1String("$S"), QLatin1String(BoldRedStyle))
        .replace(QLatin1String("$E"), QLatin1String("</span></b>"));
}

QString exportTree(const TreeMaker& tree, const OptionsChange& change, double scale)
{
    JTEquation6 equation;
    // A case with no option change passes an empty std::function, so it is skipped; calling an
    // empty std::function would throw std::bad_function_call.
    if (change)
        change(equation.options.edit());
    // The formats are set before the tree is built, so format indices given to tokens refer into
    // this list.
    equation.formats = testFormats();
    Builder builder(equation);
    builder.root(tree(builder));
    return equation.GetOMML(scale);
}

void addColumns()
{
    // The column order must match the order addCase streams values in, and the names must match
    // checkCase's QFETCHes.
    QTest::addColumn<TreeMaker>("tree");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<OptionsChange>("options");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("locale");
}

// Defaults: no option change, scale 1 and the C locale, so numbers keep a point decimal unless a
// case asks otherwise.
void addCase(const char* name, const TreeMaker& tree, const char* expected, const OptionsChange& options = {},
             double scale = 1.0, const QString& locale = QStringLiteral("C"))
{
    // Expected texts are read as UTF-8 because many hold non-ASCII marks and bracket characters.
    QTest::newRow(name) << tree << expand(QString::fromUtf8(expected)) << options << scale << locale;
}

OptionsChange permCombStyle(int style)
{
    // Each of these helpers captures the style by value, so the returned change stays valid after
    // the helper returns.
    return [style](JTEOptions& o) { o.PermCombStyle = style; };
}

OptionsChange doubleCaps(int style)
{
    return [style](JTEOptions& o) { o.DoubleCaps = style; };
}

OptionsChange displayVect(int style)
{
    return [style](JTEOptions& o) { o.DisplayVect = style; };
}

OptionsChange integralStyle(int style)
{
    return [style](JTEOptions& o) { o.IntegralStyle = style; };
}

} // namespace

class TestOmmlExport : public QObject
{
    Q_OBJECT

private slots:
    void frame_data();
    // Each data-driven slot runs the shared checkCase on the rows its _data function adds.
    void frame() { checkCase(); }
    void plainTokensAndBrackets_data();
    void plainTokensAndBrackets() { checkCase(); }
    void scriptsRootsFractions_data();
    void scriptsRootsFractions() { checkCase(); }
    void accentsAndVectors_data();
    void accentsAndVectors() { checkCase(); }
    void operatorsWithLimits_data();
    void operatorsWithLimits() { checkCase(); }
    void boxMatrix_data();
    void boxMatrix() { checkCase(); }

    void styleOpeningSetsFormatIndex();
    void numberFraction();
    void everyKindReadsAsXml_data();
    void everyKindReadsAsXml();
    void deepNestingStaysWellFormed();
    void parsedEquations_data();
    void parsedEquations();

private:
    void checkCase();
};

void TestOmmlExport::checkCase()
{
    QFETCH(TreeMaker, tree);
    QFETCH(QString, expected);
    QFETCH(OptionsChange, options);
    QFETCH(double, scale);
    QFETCH(QString, locale);
    // The export below runs while inLocale is alive; the de_DE rows rely on this for comma
    // decimals and the semicolon list separator.
    JTTest::ScopedLocale inLocale(locale);
    const QString omml = exportTree(tree, options, scale);
    // First an exact comparison, then a check that the output reads as XML inside the wrapping
    // root. An empty output passes the second check, because the root then stays empty.
    QCOMPARE(omml, expected);
    const QString error = OmmlTest::xmlError(omml);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestOmmlExport::frame_data()
{
    addColumns();
    addCase("empty equation", [](Builder&) { return Row{}; }, "");
    // The expected text has a bare "*" outside any run between the two numbers.
    addCase("numbers parted by a no-break space", [](Builder& b) { return Row{b.num("2"), b.token(TK_NOSPACE), b.num("3")}; },
            "<m:r>2</m:r>*<m:r>3</m:r>");
    // With nothing before the power, the base m:e is written empty. The child row is wrapped in an
    // extra m:r around its own runs.
    addCase("power first in its row", [](Builder& b) { return Row{b.token(TK_POWER, {}, {b.num("2")})}; },
            "<m:sSup><m:e></m:e><m:sup><m:r><m:r>2</m:r></m:r></m:sup></m:sSup>");
    // The no-break space is passed over, so x is still found as the power's base.
    addCase("no-break space between base and power",
            [](Builder& b) { return Row{b.var("x"), b.token(TK_NOSPACE), b.token(TK_POWER, {}, {b.num("2")})}; },
            "<m:sSup><m:e><m:r>x</m:r></m:e><m:sup><m:r><m:r>2</m:r></m:r></m:sup></m:sSup>");
    // The base's format markup goes inside m:e with the base, not round the whole m:sSup.
    addCase("formatted base inside its power",
            [](Builder& b) { return Row{Builder::formatted(0, b.num("5")), b.token(TK_POWER, {}, {b.num("2")})}; },
            "<m:sSup><m:e>$S<m:r>5</m:r>$E</m:e><m:sup><m:r><m:r>2</m:r></m:r></m:sup></m:sSup>");
    // At scale 1.5 the 16pt size is divided by the scale: 16 / 1.5 = 10.666667pt, written with six
    // decimals.
    addCase("bold red style at scale 1.5", [](Builder& b) { return Row{Builder::formatted(0, b.num("7"))}; },
            "<b><span style='font-size:10.666667pt;font-family:\"Cambria Math\";color:#ff0000;'><m:r>7</m:r></span></b>",
            {}, 1.5);
    // Under de_DE the number 2.5 is written as 2,5, but the CSS font size keeps its point:
    // 10.666667pt.
    addCase("comma decimal, point size with a point",
            [](Builder& b) { return Row{b.num("2.5"), Builder::formatted(0, b.num("7"))}; },
            "<m:r>2,5</m:r>*<b><span style='font-size:10.666667pt;font-family:\"Cambria Math\";color:#ff0000;'>"
            "<m:r>7</m:r></span></b>",
            {}, 1.5, QStringLiteral("de_DE"));
    // Without scaling, the levels leave the size alone: the output keeps format 0's 16pt, although
    // both levels are 1.
    addCase("levels do not reduce the size",
            [](Builder& b) {
                JTEToken* raised = Builder::formatted(0, b.num("7"));
                raised->powerLevel = 1;
                raised->fractionLevel = 1;
                return Row{raised};
            },
            "$S<m:r>7</m:r>$E");
    // Format 1 is italic, so its wrapper is <i>. The family name is escaped as the expected text
    // shows: the quote becomes a backslash and &quot;, and &, <, ' and > become &amp;, &lt;, &#39;
    // and &gt;. No color is written for this format's black.
    addCase("italic family with quotes and markup characters",
            [](Builder& b) { return Row{Builder::formatted(1, b.num("1"))}; },
            "<i><span style='font-size:10.5pt;font-family:\"Fo\\&quot;o &amp; &lt;O&#39;Neil&gt;\";'>"
            "<m:r>1</m:r></span></i>");
    addCase("kinds with fixed results",
            [](Builder& b) {
                // Of these six kinds, one cast from a plain integer, the expected output is two
                // Confused runs and the bare word TK_ROOTBASE, with nothing written for the
                // others.
                return Row{b.token(TK_CELLSEPARATOR), b.token(JTETokenTypes(60)), b.token(TK_ROOTBASE),
                           b.token(TK_ABS, "|"), b.token(TK_OPEN), b.token(TK_PARAMETER, "p")};
            },
            "<m:r>Confused</m:r><m:r>Confused</m:r>TK_ROOTBASE");
    // A lone bracket and a tab are drawn; the gap of a mixed numeral is the
    // invisible plus.
    addCase("kinds drawn without a construct",
            [](Builder& b) {
                // The drawn tab mark is written as a real tab character inside its run.
                return Row{b.token(TK_OPEN, "("), b.token(TK_CLOSE, "#"), b.token(TK_TAB, "»"), b.num("2"),
                           b.token(TK_ERROR)};
            },
            "<m:r>(</m:r><m:r>#</m:r><m:r>\t</m:r><m:r>2</m:r><m:r>⁤</m:r>");
}

void TestOmmlExport::plainTokensAndBrackets_data()
{
    addColumns();
    addCase("signs and relations",
            [](Builder& b) {
                // The blank is written as the &nbsp; entity, which is why xmlError's wrapper
                // declares it. The greater and less signs become the numeric references &#62; and
                // &#60;.
                return Row{b.token(TK_ADD), b.token(TK_SUBTRACT), b.token(TK_DIVIDE), b.token(TK_SPACE, " "),
                           b.token(TK_EQUAL), b.token(TK_GREATER), b.token(TK_LESS)};
            },
            "<m:r>+</m:r><m:r>-</m:r><m:r>/</m:r><m:r>&nbsp;</m:r><m:r>=</m:r><m:r>&#62;</m:r><m:r>&#60;</m:r>");
    addCase("text from tokens is escaped",
            [](Builder& b) {
                // A quoted token loses its surrounding quotes and is marked literal and normal
                // text. A raw token keeps its quotes. In every token, &, < and > are escaped,
                // while the apostrophes in the quoted text are left as they are.
                return Row{b.var("a<b&c"), b.token(TK_QUOTED, "\"x>'y'\""), b.token(TK_FUNCTION, "f&"),
                           b.token(TK_UNIT, "<u>"), b.token(TK_RAW, "\"&\""), b.token(TK_LITERAL, "a&b")};
            },
            "<m:r>a&lt;b&amp;c</m:r><m:r><m:rPr><m:lit/><m:nor/></m:rPr>x&gt;'y'</m:r><m:r>f&amp;</m:r><m:r>&lt;u&gt;</m:r><m:r>\"&amp;\"</m:r>"
            "<m:r>a&amp;b</m:r>");
    addCase("list separator", [](Builder& b) { return Row{b.token(TK_SEPARATOR, ",")}; }, "<m:r>,</m:r>");
    // Under de_DE the comma is the decimal sign, so the list separator is written as a semicolon.
    addCase("list separator, comma decimal", [](Builder& b) { return Row{b.token(TK_SEPARATOR, ",")}; },
            "<m:r>;</m:r>", {}, 1.0, QStringLiteral("de_DE"));
    // A Greek letter is wrapped in a bare span and set upright in roman script.
    addCase("greek letter", [](Builder& b) { return Row{b.token(TK_GREEK, "α")}; },
            "<span><m:r><m:rPr><m:scr m:val=\"roman\"/><m:sty m:val=\"p\"/></m:rPr>α</m:r></span>");
    addCase("degree", [](Builder& b) { return Row{b.token(TK_DEGREE, "°")}; },
            "<m:r><m:rPr><m:scr m:val=\"roman\"/><m:sty m:val=\"p\"/></m:rPr>°</m:r>");
    // The expected output writes the double-struck capital as a plain R with a double-struck
    // script. The lower-case x gives a run with properties but no text.
    addCase("double-struck capitals",
            [](Builder& b) { return Row{b.token(TK_DOUBLESTRUCK, "ℝ"), b.token(TK_DOUBLESTRUCK, "x")}; },
            "<m:r><m:rPr><m:scr m:val=\"double-struck\"/><m:sty m:val=\"p\"/></m:rPr>R</m:r>"
            "<m:r><m:rPr><m:scr m:val=\"double-struck\"/><m:sty m:val=\"p\"/></m:rPr></m:r>");
    addCase("script l and minus-plus, as stored and as letters",
            [](Builder& b) {
                // The stored script l and a plain l give the same script italic l. The stored
                // minus-plus and a plain m both give the minus-plus sign. The formatted q leaves
                // only format 0's markup.
                return Row{b.keyword(TK_MTEXTRASYMBOL, "ℓ", "el"), b.token(TK_MTEXTRASYMBOL, "l"),
                           b.keyword(TK_MTEXTRASYMBOL, "∓", "-+"), b.token(TK_MTEXTRASYMBOL, "m"),
                           Builder::formatted(0, b.token(TK_MTEXTRASYMBOL, "q"))};
            },
            "<m:r><m:rPr><m:scr m:val=\"script\"/><m:sty m:val=\"i\"/></m:rPr>l</m:r>"
            "<m:r><m:rPr><m:scr m:val=\"script\"/><m:sty m:val=\"i\"/></m:rPr>l</m:r>"
            "<m:r>∓</m:r><m:r>∓</m:r>$S$E");
    // The token text splits at its comma into the opening and closing characters of m:d.
    addCase("(a)", [](Builder& b) { return Row{b.token(TK_BRACKETS, "(,)", {b.var("a")})}; },
            "<m:d><m:dPr><m:begChr m:val=\"(\"/><m:endChr m:val=\")\"/><m:ctrlPr></m:ctrlPr></m:dPr>"
            "<m:e><m:r>a</m:r></m:e></m:d>");
    addCase("invisible group", [](Builder& b) { return Row{b.group({b.var("a"), b.token(TK_ADD)})}; },
            "<m:r><m:r>a</m:r><m:r>+</m:r></m:r>");
    // A # as the closer gives an empty closing character, so only the brace is drawn.
    addCase("group closed by #", [](Builder& b) { return Row{b.token(TK_BRACKETS, "{,#", {b.var("a")})}; },
            "<m:d><m:dPr><m:begChr m:val=\"{\"/><m:endChr m:val=\"\"/><m:ctrlPr></m:ctrlPr></m:dPr>"
            "<m:e><m:r>a</m:r></m:e></m:d>");
    // With nothing after the comma, the closing character is empty and a blank separator character
    // is added.
    addCase("unclosed group: no closing character, a blank separator",
            [](Builder& b) { return Row{b.token(TK_BRACKETS, "(,", {b.var("a")})}; },
            "<m:d><m:dPr><m:begChr m:val=\"(\"/><m:sepChr m:val=\" \"/><m:endChr m:val=\"\"/><m:ctrlPr></m:ctrlPr>"
            "</m:dPr>"
            "<m:e><m:r>a</m:r></m:e></m:d>");
    // The bracket text "|[,]|" gives a single bar at each end; the "[|,|]" text below gives the
    // white square brackets instead.
    addCase("bars", [](Builder& b) { return Row{b.token(TK_BRACKETS, "|[,]|", {b.var("x")})}; },
            "<m:d><m:dPr><m:begChr m:val=\"|\"/><m:endChr m:val=\"|\"/><m:ctrlPr></m:ctrlPr></m:dPr>"
            "<m:e><m:r>x</m:r></m:e></m:d>");
    addCase("white square brackets", [](Builder& b) { return Row{b.token(TK_BRACKETS, "[|,|]", {b.var("x")})}; },
            "<m:d><m:dPr><m:begChr m:val=\"⟦\"/><m:endChr m:val=\"⟧\"/><m:ctrlPr></m:ctrlPr></m:dPr>"
            "<m:e><m:r>x</m:r></m:e></m:d>");
    // The angle brackets are escaped inside the attribute values so the output stays well formed.
    addCase("angle brackets escaped", [](Builder& b) { return Row{b.token(TK_BRACKETS, "<,>", {b.var("x")})}; },
            "<m:d><m:dPr><m:begChr m:val=\"&lt;\"/><m:endChr m:val=\"&gt;\"/><m:ctrlPr></m:ctrlPr></m:dPr>"
            "<m:e><m:r>x</m:r></m:e></m:d>");
    addCase("barred group",
            [](Builder& b) {
                JTEToken* group = b.token(TK_BRACKETS, "", {b.var("a")});
                // Modifier 4 puts an overbar accent round the bracket group; the empty token text
                // leaves both bracket characters empty.
                group->modifier = 4;
                return Row{group};
            },
            "<m:acc><m:accPr><m:chr m:val=\"̅\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e>"
            "<m:d><m:dPr><m:begChr m:val=\"\"/><m:endChr m:val=\"\"/><m:ctrlPr></m:ctrlPr></m:dPr>"
            "<m:e><m:r>a</m:r></m:e></m:d></m:e></m:acc>");
    addCase("barred group with scripts",
            [](Builder& b) {
                // The two script tokens are read in reverse: of the script row {2, 1}, 1 becomes
                // the subscript and 2 the superscript. Format 0's markup is repeated round the
                // whole construct and round each property block and base.
                JTEToken* group = Builder::formatted(0, b.token(TK_BRACKETS, "", {b.var("a")}, {b.num("2"), b.num("1")}));
                group->modifier = 4;
                return Row{group};
            },
            "$S<m:sSubSup><m:sSubSupPr>$S<m:ctrlPr></m:ctrlPr>$E</m:sSubSupPr><m:e>$S"
            "<m:acc><m:accPr><m:chr m:val=\"̅\"/>$S<m:ctrlPr></m:ctrlPr>$E</m:accPr><m:e>"
            "<m:d><m:dPr>$S<m:begChr m:val=\"\"/><m:endChr m:val=\"\"/><m:ctrlPr></m:ctrlPr>$E</m:dPr>"
            "<m:e><m:r>a</m:r></m:e></m:d></m:e></m:acc>"
            "$E</m:e><m:sub><m:r>1</m:r></m:sub><m:sup><m:r>2</m:r></m:sup></m:sSubSup>$E");
    // Scripts need two tokens; with one, the bracket is written as though it had none.
    addCase("one script token is not written",
            [](Builder& b) { return Row{b.token(TK_BRACKETS, "(,)", {b.var("a")}, {b.num("2")})}; },
            "<m:d><m:dPr><m:begChr m:val=\"(\"/><m:endChr m:val=\")\"/><m:ctrlPr></m:ctrlPr></m:dPr>"
            "<m:e><m:r>a</m:r></m:e></m:d>");
    // "so" draws a border box with all four sides hidden and a horizontal strike through its
    // content.
    addCase("struck out", [](Builder& b) { return Row{b.token(TK_CODEDRAW2, "so", {b.var("y")})}; },
            "<m:borderBox><m:borderBoxPr><m:hideTop m:val=\"on\"/><m:hideBot m:val=\"on\"/><m:hideLeft m:val=\"on\"/>"
            "<m:hideRight m:val=\"on\"/><m:strikeH m:val=\"on\"/><m:ctrlPr></m:ctrlPr></m:borderBoxPr>"
            "<m:e><m:r><m:r>y</m:r></m:r></m:e></m:borderBox>");
    // An unknown operator word writes nothing at all, not even its format markup.
    addCase("unknown operator word",
            [](Builder& b) { return Row{Builder::formatted(0, b.token(TK_CODEDRAW2, "foo", {b.var("y")}))}; }, "");
    // The evaluation bar takes the preceding f as the base, inside a bracket with only a closing
    // bar. The condition row becomes the subscript, and f is not written again on its own.
    addCase("evaluation bar",
            [](Builder& b) { return Row{b.var("f"), b.token(TK_CODEDRAW2, "@", {b.var("x"), b.token(TK_EQUAL), b.num("1")})}; },
            "<m:sSub><m:e><m:d><m:dPr><m:begChr m:val=\"\"/><m:endChr m:val=\"|\"/><m:ctrlPr></m:ctrlPr></m:dPr>"
            "<m:e><m:r>f</m:r></m:e></m:d></m:e><m:sub><m:r><m:r>x</m:r><m:r>=</m:r><m:r>1</m:r></m:r></m:sub></m:sSub>");
    // With no token before it, the bracket round the base is left empty.
    addCase("evaluation bar first in its row",
            [](Builder& b) { return Row{b.token(TK_CODEDRAW2, "@", {b.num("1")})}; },
            "<m:sSub><m:e><m:d><m:dPr><m:begChr m:val=\"\"/><m:endChr m:val=\"|\"/><m:ctrlPr></m:ctrlPr></m:dPr>"
            "<m:e></m:e></m:d></m:e><m:sub><m:r><m:r>1</m:r></m:r></m:sub></m:sSub>");
}

void TestOmmlExport::scriptsRootsFractions_data()
{
    addColumns();
    addCase("x^2", [](Builder& b) { return Row{b.var("x"), b.token(TK_POWER, {}, {b.num("2")})}; },
            "<m:sSup><m:e><m:r>x</m:r></m:e><m:sup><m:r><m:r>2</m:r></m:r></m:sup></m:sSup>");
    addCase("subscript", [](Builder& b) { return Row{b.var("a"), b.token(TK_SUBSCRIPT, {}, {b.num("1")})}; },
            "<m:sSub><m:e><m:r>a</m:r></m:e><m:sub><m:r><m:r>1</m:r></m:r></m:sub></m:sSub>");
    // "sin-1" is split: sin is written bare as the base, outside any run, and -1 becomes the
    // superscript.
    addCase("inverse function", [](Builder& b) { return Row{b.token(TK_ARCSINCOSTAN, "sin-1")}; },
            "<m:sSup><m:e>sin</m:e><m:sup><m:r>-1</m:r></m:sup></m:sSup>");
    // The square root hides its degree but still writes an empty m:deg; the root below fills m:deg
    // from its second child row.
    addCase("square root", [](Builder& b) { return Row{b.token(TK_SQRT, {}, {b.var("x")})}; },
            "<m:rad><m:radPr><m:degHide m:val=\"on\"/></m:radPr><m:deg></m:deg><m:e><m:r><m:r>x</m:r></m:r></m:e></m:rad>");
    addCase("root", [](Builder& b) { return Row{b.token(TK_ROOT, {}, {b.var("x")}, {b.num("3")})}; },
            "<m:rad><m:radPr></m:radPr><m:deg><m:r><m:r>3</m:r></m:r></m:deg><m:e><m:r><m:r>x</m:r></m:r></m:e></m:rad>");
    addCase("fraction", [](Builder& b) { return Row{b.token(TK_FRACTION, "/", {b.num("1")}, {b.num("2")})}; },
            "<m:f><m:num><m:r><m:r>1</m:r></m:r></m:num><m:den><m:r><m:r>2</m:r></m:r></m:den></m:f>");
    // An empty denominator still writes m:den, holding an empty run.
    addCase("small fraction, empty denominator",
            [](Builder& b) { return Row{b.token(TK_SMALLFRACTION, "/", {b.num("1")})}; },
            "<m:f><m:num><m:r><m:r>1</m:r></m:r></m:num><m:den><m:r></m:r></m:den></m:f>");
    // With an empty numerator the fraction is dropped, leaving only format 0's markup.
    addCase("fraction with empty numerator",
            [](Builder& b) { return Row{Builder::formatted(0, b.token(TK_FRACTION, "/", {}, {b.num("2")}))}; }, "$S$E");
    addCase("column of three cells",
            [](Builder& b) {
                // Each column token's second row holds the next column token, so this chain gives
                // a one-column matrix of three rows: a, b, c.
                return Row{b.token(TK_COLUMN, {}, {b.var("a")},
                                   {b.token(TK_COLUMN, {}, {b.var("b")}, {b.token(TK_COLUMN, {}, {b.var("c")})})})};
            },
            "<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"1\"/><m:mcJc m:val=\"center\"/></m:mcPr></m:mc></m:mcs>"
            "</m:mPr><m:mr><m:e><m:r><m:r>a</m:r></m:r></m:e></m:mr><m:mr><m:e><m:r><m:r>b</m:r></m:r></m:e></m:mr>"
            "<m:mr><m:e><m:r><m:r>c</m:r></m:r></m:e></m:mr></m:m>");
    addCase("column ending in its last cell",
            [](Builder& b) {
                // A second row holding a plain cell, rather than another column token, ends the
                // chain, and that cell becomes the last row.
                return Row{b.token(TK_COLUMN, {}, {b.var("a")}, {b.token(TK_COLUMN, {}, {b.var("b")}, {b.var("c")})})};
            },
            "<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"1\"/><m:mcJc m:val=\"center\"/></m:mcPr></m:mc></m:mcs>"
            "</m:mPr><m:mr><m:e><m:r><m:r>a</m:r></m:r></m:e></m:mr><m:mr><m:e><m:r><m:r>b</m:r></m:r></m:e></m:mr>"
            "<m:mr><m:e><m:r><m:r>c</m:r></m:r></m:e></m:mr></m:m>");
    addCase("empty cell ends the column",
            [](Builder& b) {
                // An empty first row stops the chain: b's place is empty, so only a's row is
                // written and c is dropped.
                return Row{b.token(TK_COLUMN, {}, {b.var("a")},
                                   {b.token(TK_COLUMN, {}, {}, {b.token(TK_COLUMN, {}, {b.var("c")})})})};
            },
            "<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"1\"/><m:mcJc m:val=\"center\"/></m:mcPr></m:mc></m:mcs>"
            "</m:mPr><m:mr><m:e><m:r><m:r>a</m:r></m:r></m:e></m:mr></m:m>");
    // The first row holds 2 and the second holds the pool of 4; the three cases below differ only
    // in the permutation style.
    const auto fourPTwo = [](Builder& b) { return Row{b.token(TK_PERMUTATION, "P", {b.num("2")}, {b.num("4")})}; };
    // Style 1 puts the 4 as a pre-subscript under a no-break space pre-superscript, then writes
    // the bold P with subscript 2.
    addCase("4P2, pool below before the letter", fourPTwo,
            "<m:sPre><m:sPrePr><m:ctrlPr></m:ctrlPr></m:sPrePr><m:sub><m:r><m:r>4</m:r></m:r></m:sub>"
            "<m:sup>&nbsp;</m:sup><m:e><m:sSub><m:sSubPr><m:ctrlPr></m:ctrlPr></m:sSubPr><m:e><b>P</b></m:e>"
            "<m:sub><m:r><m:r>2</m:r></m:r></m:sub></m:sSub></m:e></m:sPre>",
            permCombStyle(1));
    addCase("4P2, pool above before the letter, sub before sup", fourPTwo,
            "<m:sPre><m:sPrePr><m:ctrlPr></m:ctrlPr></m:sPrePr><m:sub>&nbsp;</m:sub>"
            "<m:sup><m:r><m:r>4</m:r></m:r></m:sup><m:e><m:sSub><m:sSubPr><m:ctrlPr></m:ctrlPr></m:sSubPr><m:e><b>P</b></m:e>"
            "<m:sub><m:r><m:r>2</m:r></m:r></m:sub></m:sSub></m:e></m:sPre>",
            permCombStyle(2));
    // Style 0 writes a single m:sSubSup, with 2 below and 4 above after the letter.
    addCase("4P2, pool above after the letter", fourPTwo,
            "<m:sSubSup><m:sSubSupPr><m:ctrlPr></m:ctrlPr></m:sSubSupPr><m:e><b>P</b></m:e>"
            "<m:sub><m:r><m:r>2</m:r></m:r></m:sub><m:sup><m:r><m:r>4</m:r></m:r></m:sup></m:sSubSup>",
            permCombStyle(0));
    addCase("formatted combination",
            [](Builder& b) { return Row{Builder::formatted(0, b.token(TK_COMBINATION, "C", {b.num("2")}, {b.num("5")}))}; },
            "<m:sSubSup><m:sSubSupPr>$S<m:ctrlPr></m:ctrlPr>$E</m:sSubSupPr><m:e>$S<b>C</b>$E</m:e>"
            "<m:sub><m:r><m:r>2</m:r></m:r></m:sub><m:sup><m:r><m:r>5</m:r></m:r></m:sup></m:sSubSup>",
            permCombStyle(0));
}

void TestOmmlExport::accentsAndVectors_data()
{
    addColumns();
    const auto modified = [](const char* mark) {
        // The mark is a string literal, so the captured pointer stays valid for every row that
        // uses it.
        return [mark](Builder& b) { return Row{b.token(TK_MODIFIER, mark, {b.var("x")})}; };
    };
    addCase("dot", modified(":"),
            "<m:acc><m:accPr><m:chr m:val=\"̇\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e><m:r><m:r>x</m:r></m:r></m:e></m:acc>");
    addCase("two dots", modified("::"),
            "<m:acc><m:accPr><m:chr m:val=\"̈\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e><m:r><m:r>x</m:r></m:r></m:e></m:acc>");
    addCase("bar", modified("_"),
            "<m:acc><m:accPr><m:chr m:val=\"̅\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e><m:r><m:r>x</m:r></m:r></m:e></m:acc>");
    // "^^" writes an accent with no m:chr, while the other marks name their accent character.
    addCase("hat", modified("^^"),
            "<m:acc><m:accPr><m:ctrlPr></m:ctrlPr></m:accPr><m:e><m:r><m:r>x</m:r></m:r></m:e></m:acc>");
    // An unrecognized mark writes nothing.
    addCase("unknown modifier", modified("~"), "");
    const auto capitals = [](Builder& b) { return Row{Builder::formatted(0, b.token(TK_ABVECTOR, "AB"))}; };
    // DoubleCaps 0 keeps the capitals as plain letters, and 1 to 3 choose an accent over them. 7,
    // outside that range, falls back to plain letters, as the case after these shows.
    addCase("AB as letters", capitals, "$S<m:r>AB</m:r>$E", doubleCaps(0));
    addCase("AB as a vector", capitals,
            "$S<m:acc><m:accPr><m:chr m:val=\"⃗\"/>$S<m:ctrlPr></m:ctrlPr>$E</m:accPr><m:e>AB</m:e></m:acc>$E",
            doubleCaps(1));
    addCase("AB as a segment", capitals,
            "$S<m:acc><m:accPr><m:chr m:val=\"̅\"/>$S<m:ctrlPr></m:ctrlPr>$E</m:accPr><m:e>AB</m:e></m:acc>$E",
            doubleCaps(2));
    addCase("AB as a line", capitals,
            "$S<m:acc><m:accPr><m:chr m:val=\"⃡\"/>$S<m:ctrlPr></m:ctrlPr>$E</m:accPr><m:e>AB</m:e></m:acc>$E",
            doubleCaps(3));
    addCase("AB with a style from an old document", capitals, "$S<m:r>AB</m:r>$E", doubleCaps(7));
    const auto letter = [](Builder& b) { return Row{b.token(TK_LCVECTOR, "v")}; };
    // DisplayVect 0 writes the letter in bold, and 1 to 3 add a mark below or an arrow. -1 falls
    // back to bold, as the last of these cases shows.
    addCase("vector in bold", letter, "<m:r><b>v</b></m:r>", displayVect(0));
    addCase("vector with a line below", letter,
            "<m:bar><m:barPr><m:pos m:val=\"bot\"/><m:ctrlPr></m:ctrlPr></m:barPr><m:e><b>v</b></m:e></m:bar>", displayVect(1));
    addCase("vector with a tilde below", letter,
            "<m:acc><m:accPr><m:chr m:val=\"̰\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e><b>v</b></m:e></m:acc>",
            displayVect(2));
    addCase("vector with an arrow", letter,
            "<m:acc><m:accPr><m:chr m:val=\"⃗\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e><b>v</b></m:e></m:acc>",
            displayVect(3));
    addCase("vector with a style from an old document", letter, "<m:r><b>v</b></m:r>", displayVect(-1));
    addCase("indicated vectors",
            [](Builder& b) {
                // The both-ways vector has no child row, so its base is an empty run.
                return Row{b.token(TK_IVRIGHT, {}, {b.var("a")}), b.token(TK_IVLEFT, {}, {b.var("b")}),
                           b.token(TK_IVBOTH)};
            },
            "<m:acc><m:accPr><m:chr m:val=\"⃗\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e><m:r><m:r>a</m:r></m:r></m:e></m:acc>"
            "<m:acc><m:accPr><m:chr m:val=\"⃖\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e><m:r><m:r>b</m:r></m:r></m:e></m:acc>"
            "<m:acc><m:accPr><m:chr m:val=\"⃡\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e><m:r></m:r></m:e></m:acc>");
    // The arc accent is written without m:ctrlPr, unlike the other accents.
    addCase("arc", [](Builder& b) { return Row{b.token(TK_ARC, {}, {b.var("x")})}; },
            "<m:acc><m:accPr><m:chr m:val=\"̑\"/></m:accPr><m:e><m:r><m:r>x</m:r></m:r></m:e></m:acc>");
    addCase("long division: the divisor, a closing parenthesis and a bar over the dividend",
            [](Builder& b) {
                // The divisor in the second row is written first, then a bracket opened by ")"
                // with no closer, holding the dividend under a top bar.
                return Row{Builder::formatted(0, b.token(TK_LONGDIV, "div", {b.num("128")}, {b.num("4")}))};
            },
            "$S<m:r>4</m:r><m:d><m:dPr><m:begChr m:val=\")\"/><m:endChr m:val=\"\"/>$S<m:ctrlPr></m:ctrlPr>$E"
            "</m:dPr><m:e><m:bar><m:barPr><m:pos m:val=\"top\"/>$S<m:ctrlPr></m:ctrlPr>$E</m:barPr>"
            "<m:e><m:r>128</m:r></m:e></m:bar></m:e></m:d>$E");
}

void TestOmmlExport::operatorsWithLimits_data()
{
    addColumns();
    const auto limit = [](Builder& b) {
        // The child row goes under the upright roman "lim" as its lower limit.
        return Row{b.token(TK_CODEDRAW2, "lim", {b.var("x"), b.token(TK_SYMBOL, "→"), b.num("0")})};
    };
    addCase("limit", limit,
            "<m:limLow><m:limLowPr><m:ctrlPr></m:ctrlPr></m:limLowPr><m:e>"
            "<m:r><m:rPr><m:scr m:val=\"roman\"/><m:sty m:val=\"p\"/></m:rPr>lim</m:r></m:e>"
            "<m:lim><m:r><m:r>x</m:r><m:r>→</m:r><m:r>0</m:r></m:r></m:lim></m:limLow>");
    // Without a child row the limit is an empty run, and the format markup goes round the word and
    // into the properties.
    addCase("formatted limit with an empty bracket",
            [](Builder& b) { return Row{Builder::formatted(0, b.token(TK_CODEDRAW2, "lim"))}; },
            "<m:limLow><m:limLowPr>$S<m:ctrlPr></m:ctrlPr>$E</m:limLowPr><m:e>"
            "$S<m:r><m:rPr><m:scr m:val=\"roman\"/><m:sty m:val=\"p\"/></m:rPr>lim</m:r>$E</m:e>"
            "<m:lim><m:r></m:r></m:lim></m:limLow>");
    const auto integral = [](Builder& b) {
        // The rows are lower limit, upper limit and operand, in that order.
        return Row{b.token(TK_CODEDRAW2, "int", {b.num("0")}, {b.num("1")}, {b.var("x")})};
    };
    addCase("integral, limits beside", integral,
            "<m:nary><m:naryPr><m:limLoc m:val=\"subSup\"/><m:ctrlPr></m:ctrlPr></m:naryPr>"
            "<m:sub><m:r>0</m:r></m:sub><m:sup><m:r>1</m:r></m:sup><m:e><m:r><m:r>x</m:r></m:r></m:e></m:nary>",
            integralStyle(0));
    addCase("integral, limits under and over", integral,
            "<m:nary><m:naryPr><m:limLoc m:val=\"undOvr\"/><m:ctrlPr></m:ctrlPr></m:naryPr>"
            "<m:sub><m:r>0</m:r></m:sub><m:sup><m:r>1</m:r></m:sup><m:e><m:r><m:r>x</m:r></m:r></m:e></m:nary>",
            integralStyle(1));
    // Style 5 falls back to limits beside, as with style 0.
    addCase("integral with a style from an old document", integral,
            "<m:nary><m:naryPr><m:limLoc m:val=\"subSup\"/><m:ctrlPr></m:ctrlPr></m:naryPr>"
            "<m:sub><m:r>0</m:r></m:sub><m:sup><m:r>1</m:r></m:sup><m:e><m:r><m:r>x</m:r></m:r></m:e></m:nary>",
            integralStyle(5));
    // Empty limits are hidden with subHide and supHide, yet m:sub and m:sup are still written
    // empty.
    addCase("integral without limits or operand", [](Builder& b) { return Row{b.token(TK_CODEDRAW2, "int")}; },
            "<m:nary><m:naryPr><m:limLoc m:val=\"subSup\"/><m:subHide m:val=\"on\"/><m:supHide m:val=\"on\"/>"
            "<m:ctrlPr></m:ctrlPr></m:naryPr><m:sub></m:sub><m:sup></m:sup><m:e><m:r></m:r></m:e></m:nary>");
    // Only the missing upper limit is hidden.
    addCase("integral with a lower limit only",
            [](Builder& b) { return Row{Builder::formatted(0, b.token(TK_CODEDRAW2, "int", {b.num("0")}))}; },
            "<m:nary><m:naryPr><m:limLoc m:val=\"subSup\"/><m:supHide m:val=\"on\"/>$S<m:ctrlPr></m:ctrlPr>$E"
            "</m:naryPr><m:sub><m:r>0</m:r></m:sub><m:sup></m:sup><m:e><m:r></m:r></m:e></m:nary>");
    addCase("fraction in a limit",
            [](Builder& b) {
                // A fraction in a limit goes into m:sup as m:f directly, with no run round it.
                return Row{b.token(TK_CODEDRAW2, "int", {b.num("0")}, {b.token(TK_FRACTION, "/", {b.num("1")}, {b.num("2")})})};
            },
            "<m:nary><m:naryPr><m:limLoc m:val=\"subSup\"/><m:ctrlPr></m:ctrlPr></m:naryPr><m:sub><m:r>0</m:r></m:sub>"
            "<m:sup><m:f><m:num><m:r><m:r>1</m:r></m:r></m:num><m:den><m:r><m:r>2</m:r></m:r></m:den></m:f></m:sup>"
            "<m:e><m:r></m:r></m:e></m:nary>");
    // Sum and sigma both give the summation sign with limits under and over, whichever integral
    // style is set.
    const char* sum = "<m:nary><m:naryPr><m:chr m:val=\"∑\"/><m:limLoc m:val=\"undOvr\"/><m:ctrlPr></m:ctrlPr></m:naryPr>"
                      "<m:sub><m:r>k</m:r></m:sub><m:sup><m:r>n</m:r></m:sup><m:e><m:r><m:r>k</m:r></m:r></m:e></m:nary>";
    const auto sumOf = [](const char* word) {
        return [word](Builder& b) { return Row{b.token(TK_CODEDRAW2, word, {b.var("k")}, {b.var("n")}, {b.var("k")})}; };
    };
    addCase("sum, limits beside asked", sumOf("sum"), sum, integralStyle(0));
    addCase("sigma", sumOf("sigma"), sum, integralStyle(1));
    // The product hides its two empty limits and keeps the operand.
    addCase("product without limits", [](Builder& b) { return Row{b.token(TK_CODEDRAW2, "product", {}, {}, {b.var("k")})}; },
            "<m:nary><m:naryPr><m:chr m:val=\"∏\"/><m:limLoc m:val=\"undOvr\"/><m:subHide m:val=\"on\"/>"
            "<m:supHide m:val=\"on\"/><m:ctrlPr></m:ctrlPr></m:naryPr><m:sub></m:sub><m:sup></m:sup>"
            "<m:e><m:r><m:r>k</m:r></m:r></m:e></m:nary>");
}

void TestOmmlExport::boxMatrix_data()
{
    addColumns();
    addCase("box around an empty bracket", [](Builder& b) { return Row{b.token(TK_CODEDRAW2, "box")}; },
            "<m:borderBox><m:borderBoxPr><m:ctrlPr></m:ctrlPr></m:borderBoxPr><m:e><m:r></m:r></m:e></m:borderBox>");
    addCase("formatted box", [](Builder& b) { return Row{Builder::formatted(0, b.token(TK_CODEDRAW2, "box", {b.var("x")}))}; },
            "<m:borderBox><m:borderBoxPr>$S<m:ctrlPr></m:ctrlPr>$E</m:borderBoxPr>"
            "<m:e><m:r><m:r>x</m:r></m:r></m:e></m:borderBox>");
    // The cells fill each column downward, so a and b form the first column and c and d the
    // second; each m:mr row pairs one cell from each column.
    const char* twoByTwo =
        "<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"2\"/><m:mcJc m:val=\"center\"/></m:mcPr></m:mc></m:mcs>"
        "<m:ctrlPr></m:ctrlPr></m:mPr><m:mr><m:e><m:r><m:r>a</m:r></m:r></m:e><m:e><m:r><m:r>c</m:r></m:r></m:e></m:mr>"
        "<m:mr><m:e><m:r><m:r>b</m:r></m:r></m:e><m:e><m:r><m:r>d</m:r></m:r></m:e></m:mr></m:m>";
    addCase("two columns parted by blanks",
            [](Builder& b) {
                // The two blanks between b and c start the second column.
                return Row{b.token(TK_MATRIX, {}, {b.group({b.var("a")}), b.group({b.var("b")}), b.token(TK_SPACE, " "),
                                                   b.token(TK_SPACE, " "), b.group({b.var("c")}), b.group({b.var("d")})})};
            },
            twoByTwo);
    addCase("two columns parted by a no-break space",
            [](Builder& b) {
                return Row{b.token(TK_MATRIX, {}, {b.group({b.var("a")}), b.group({b.var("b")}), b.token(TK_NOSPACE),
                                                   b.group({b.var("c")}), b.group({b.var("d")})})};
            },
            twoByTwo);
    // A blank after the last cell adds no empty column.
    addCase("blanks after the last column",
            [](Builder& b) {
                return Row{b.token(TK_MATRIX, {}, {b.group({b.var("a")}), b.group({b.var("b")}), b.token(TK_SPACE, " "),
                                                   b.group({b.var("c")}), b.group({b.var("d")}), b.token(TK_SPACE, " ")})};
            },
            twoByTwo);
    addCase("a cell that is no group gets a run",
            [](Builder& b) {
                // A cell that is not a group, here the number 1, is wrapped in a run of its own
                // and takes the place of c.
                return Row{b.token(TK_MATRIX, {}, {b.group({b.var("a")}), b.group({b.var("b")}), b.token(TK_SPACE, " "),
                                                   b.num("1"), b.group({b.var("d")})})};
            },
            "<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"2\"/><m:mcJc m:val=\"center\"/></m:mcPr></m:mc></m:mcs>"
            "<m:ctrlPr></m:ctrlPr></m:mPr><m:mr><m:e><m:r><m:r>a</m:r></m:r></m:e><m:e><m:r><m:r>1</m:r></m:r></m:e>"
            "</m:mr><m:mr><m:e><m:r><m:r>b</m:r></m:r></m:e><m:e><m:r><m:r>d</m:r></m:r></m:e></m:mr></m:m>");
    // With no blank between cells there is a single column, so each cell is a row of its own.
    addCase("one column without a break",
            [](Builder& b) { return Row{b.token(TK_MATRIX, {}, {b.group({b.var("a")}), b.group({b.var("b")})})}; },
            "<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"1\"/><m:mcJc m:val=\"center\"/></m:mcPr></m:mc></m:mcs>"
            "<m:ctrlPr></m:ctrlPr></m:mPr><m:mr><m:e><m:r><m:r>a</m:r></m:r></m:e></m:mr>"
            "<m:mr><m:e><m:r><m:r>b</m:r></m:r></m:e></m:mr></m:m>");
    // An empty matrix writes a count of 0 and no rows; the format markup sits only round m:ctrlPr.
    addCase("formatted empty matrix", [](Builder& b) { return Row{Builder::formatted(0, b.token(TK_MATRIX))}; },
            "<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"0\"/><m:mcJc m:val=\"center\"/></m:mcPr></m:mc></m:mcs>"
            "$S<m:ctrlPr></m:ctrlPr>$E</m:mPr></m:m>");
}

void TestOmmlExport::styleOpeningSetsFormatIndex()
{
    JTEquation6 equation;
    equation.formats = testFormats();
    Builder b(equation);
    JTEToken* plain = b.num("1");
    JTEToken* red = Builder::formatted(0, b.num("2"));
    // Starts at 5 so the test can see whether styleOMMLStart changes it.
    int formatIndex = 5;
    // A token without a format writes no markup and leaves the index at 5.
    QCOMPARE(plain->styleOMMLStart(equation.options, formatIndex, equation.formats, 1.0, false), QString());
    QCOMPARE(plain->styleOMMLEnd(equation.options, equation.formats), QString());
    QCOMPARE(formatIndex, 5);
    // A token with format 0 writes format 0's opening and sets the index to 0.
    QCOMPARE(red->styleOMMLStart(equation.options, formatIndex, equation.formats, 1.0, false),
             QString::fromUtf8(BoldRedStyle));
    QCOMPARE(red->styleOMMLEnd(equation.options, equation.formats), QStringLiteral("</span></b>"));
    QCOMPARE(formatIndex, 0);

    // Scaled, the size is reduced by the token's levels.
    red->powerLevel = 1;
    // The last argument asks for a scaled size; with a power level of 1 the 16pt must no longer
    // appear.
    const QString scaled = red->styleOMMLStart(equation.options, formatIndex, equation.formats, 1.0, true);
    QVERIFY2(!scaled.contains(QLatin1String("font-size:16pt")), qPrintable(scaled));
}

void TestOmmlExport::numberFraction()
{
    JTEquation6 equation;
    Builder b(equation);
    // Only a fraction whose numerator and denominator are each a group holding one number counts.
    // A letter, two numbers in a group, a missing denominator or the small-fraction kind all fail.
    QVERIFY(b.token(TK_FRACTION, "/", {b.group({b.num("1")})}, {b.group({b.num("2")})})->isNumberFraction());
    QVERIFY(!b.token(TK_FRACTION, "/", {b.group({b.num("1")})}, {b.group({b.var("x")})})->isNumberFraction());
    QVERIFY(!b.token(TK_FRACTION, "/", {b.group({b.num("1"), b.num("2")})}, {b.group({b.num("2")})})->isNumberFraction());
    QVERIFY(!b.token(TK_FRACTION, "/", {b.group({b.num("1")})})->isNumberFraction());
    QVERIFY(!b.token(TK_SMALLFRACTION, "/", {b.group({b.num("1")})}, {b.group({b.num("2")})})->isNumberFraction());
}

void TestOmmlExport::everyKindReadsAsXml_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    // Every kind from TK_ERROR to one past TK_EQUATIONNUMBER is tried, each with text holding all
    // five characters XML treats specially.
    for (int kind = TK_ERROR; kind <= TK_EQUATIONNUMBER + 1; ++kind)
        QTest::addRow("kind %d", kind) << kind << QStringLiteral("<&\"'>");
    // These operator words and marks take separate paths for TK_CODEDRAW2 and TK_MODIFIER, so each
    // gets its own row.
    for (const char* word : {"lim", "int", "sigma", "sum", "product", "box", "so", "@"})
        QTest::addRow("%s", word) << int(TK_CODEDRAW2) << QString::fromLatin1(word);
    for (const char* mark : {"_", "^^", ":", "::"})
        QTest::addRow("modifier %s", mark) << int(TK_MODIFIER) << QString::fromLatin1(mark);
}

// Every kind with all three child rows filled, two script tokens and a
// format, after a base and before a number, in every option form.
void TestOmmlExport::everyKindReadsAsXml()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    // Forms 0 to 3 set every option style at once; the integral style alternates between 0 and 1.
    for (int form = 0; form <= 3; ++form) {
        JTEquation6 equation;
        equation.options.edit().PermCombStyle = form;
        equation.options.edit().DoubleCaps = form;
        equation.options.edit().DisplayVect = form;
        equation.options.edit().IntegralStyle = form % 2;
        equation.formats = testFormats();
        Builder b(equation);
        // Format 1, whose family name holds markup characters, also tests the escaping of the
        // style attribute in each kind's path. The second row has two tokens, enough to count as
        // scripts.
        JTEToken* token = Builder::formatted(1, b.token(JTETokenTypes(kind), text, {b.var("a"), b.num("1")},
                                                        {b.var("b"), b.num("2")}, {b.var("c")}));
        // The x before and the 3 after give kinds that take a base, or that write a gap before a
        // number, something to work on.
        const QString omml = b.root({b.var("x"), token, b.num("3")}).GetOMML(1.0);
        const QString error = OmmlTest::xmlError(omml);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
}

void TestOmmlExport::deepNestingStaysWellFormed()
{
    JTEquation6 equation;
    Builder b(equation);
    JTEToken* inner = b.var("x");
    // Sixty levels of alternating square roots and brackets, three times the nesting limit, check
    // that the output stays well formed past that limit.
    for (int i = 0; i < 3 * JTE_MAX_NESTING_DEPTH; ++i)
        inner = b.token(i % 2 ? TK_BRACKETS : TK_SQRT, QStringLiteral("(,)"), {inner});
    const QString omml = b.root({inner}).GetOMML(1.0);
    const QString error = OmmlTest::xmlError(omml);
    // Only the first 200 characters of the error are shown, since the error text ends with the
    // whole deeply nested fragment.
    QVERIFY2(error.isEmpty(), qPrintable(error.left(200)));
}

void TestOmmlExport::parsedEquations_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces");
    // Each expected piece must appear as a substring of the output; these rows do not compare the
    // output exactly.
    QTest::newRow("x^2") << "x^2" << QStringList{"<m:sSup><m:e><m:r>x</m:r></m:e><m:sup>", "2</m:r>"};
    QTest::newRow("(a)") << "(a)"
                         << QStringList{"<m:d><m:dPr><m:begChr m:val=\"(\"/><m:endChr m:val=\")\"/>", "<m:r>a</m:r>"};
    QTest::newRow("int(0,1/2) x dx") << "int(0,1/2) x dx"
                                     << QStringList{"<m:limLoc m:val=\"subSup\"/>", "<m:sup><m:r><m:f>", "<m:r>x</m:r>"};
    QTest::newRow("2x2 matrix") << "[(1)&(2)  (3)&(4)]"
                                << QStringList{"<m:count m:val=\"2\"/>", "<m:mr>", "<m:r>4</m:r>"};
    // Without a blank between them the two column groups stay in one column: a count of 1, with 1
    // and 4 still present.
    QTest::newRow("columns without a blank between them")
        << "[(1)&(2)(3)&(4)]" << QStringList{"<m:count m:val=\"1\"/>", "<m:r>1</m:r>", "<m:r>4</m:r>"};
    QTest::newRow("4div128") << "4div128"
                             << QStringList{"4</m:r></m:r><m:d><m:dPr><m:begChr m:val=\")\"/><m:endChr m:val=\"\"/>",
                                            "<m:bar><m:barPr><m:pos m:val=\"top\"/>", "128"};
    // Exported before any drawing: the sign comes from the options.
    QTest::newRow("2*3 undrawn") << "2*3" << QStringList{"<m:r>2</m:r><m:r>\u00d7</m:r><m:r>3</m:r>"};
    // The E of the exponent form is written with the multiplication sign as well.
    QTest::newRow("6.02E23 undrawn") << "6.02E23" << QStringList{"<m:r>\u00d7</m:r>"};
    QTest::newRow("script l, minus-plus, text to escape")
        << "el -+ a<b \"x&y\""
        << QStringList{"<m:scr m:val=\"script\"/>", "<m:r>∓</m:r>", "&#60;", "<m:r><m:rPr><m:lit/><m:nor/></m:rPr>x&amp;y</m:r>"};
}

void TestOmmlExport::parsedEquations()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    JTEquation6 equation;
    JTEOptions options;
    // Parses the text with default options, then exports at scale 1.5 with no drawing first.
    equation.Set(text, options);
    const QString omml = equation.GetOMML(1.5);
    // A missing piece is reported together with the full output, so the failure shows what was
    // written instead.
    for (const QString& piece : qAsConst(pieces))
        QVERIFY2(omml.contains(piece), qPrintable(piece + QStringLiteral(" not in ") + omml));
    const QString error = OmmlTest::xmlError(omml);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// Supplies main() for the test class, and the moc include below builds its slots.
JT_TEST_MAIN(TestOmmlExport)
#include "tst_ommlexport.moc"
