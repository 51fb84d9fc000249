// The linear text forms of a token tree: the flat text and the execute text
// that the calculator reads, the bracket search on texts, and the display
// text. Trees are built by hand where a case needs a construct, and parsed
// where the parser makes them.

#include "jttest.h"
#include "layouttestsupport.h"
#include "treebuilder.h"

#include "layout/jtetextforms.h"

#include <functional>

using TreeBuilder::Builder;
using Build = std::function<void(Builder&)>;
// `QTest::addColumn<Build>` needs the function type registered, so data rows can carry
// tree-building lambdas.
Q_DECLARE_METATYPE(Build)

namespace {

// A Greek token with the text "p" is written as this character in the flat text.
const QString Pi(QChar(0x03C0));
const QString Alpha(QChar(0x03B1));

// The power of a function, "sin^2 x", as the parser groups it.
void functionPower(Builder& b, const QString& function)
{
    // Function, power and argument group sit together inside one group; the execute text rewrites
    // only functions grouped this way.
    b.root({b.group({b.token(TK_FUNCTION, function), b.token(TK_POWER, "^", {b.group({b.num("2")})}),
                     b.group({b.var("x")})})});
}

} // namespace

class TestTextForms : public QObject
{
    Q_OBJECT

private slots:
    void flatAndExecute_data();
    void flatAndExecute();
    void negatedExecute_data();
    void negatedExecute();
    void findClosingBracket_data();
    void findClosingBracket();
    void display_data();
    void display();
    void displayNumberInLocale_data();
    void displayNumberInLocale();
    void displayDropsBackslashesUnderAlwaysMakeSubscripts();
    void parsedTexts_data();
    void parsedTexts();
};

void TestTextForms::flatAndExecute_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QString>("flat");
    QTest::addColumn<QString>("execute");

    QTest::newRow("empty") << Build([](Builder& b) { b.root({}); }) << "" << "";
    QTest::newRow("number before a group") << Build([](Builder& b) {
        // A number followed by a bracket group gets a multiplication sign in both forms.
        b.root({b.num("2"), b.token(TK_BRACKETS, "(,)", {b.var("a")})});
    }) << "2*(a)" << "2*(a)";
    QTest::newRow("two groups") << Build([](Builder& b) {
        b.root({b.token(TK_BRACKETS, "(,)", {b.var("a")}), b.token(TK_BRACKETS, "(,)", {b.var("b")})});
    }) << "(a)*(b)" << "(a)*(b)";
    QTest::newRow("a blank writes nothing and keeps the pair") << Build([](Builder& b) {
        // The blank writes no character, yet the number and the variable on either side of it
        // still get a sign between them.
        b.root({b.num("2"), b.token(TK_SPACE, " "), b.var("x")});
    }) << "2*x" << "2*x";
    QTest::newRow("first token gets no sign, greek pi") << Build([](Builder& b) {
        // No sign goes before the first token, only between the two letters.
        b.root({b.token(TK_GREEK, "p"), b.token(TK_GREEK, Alpha)});
    }) << Pi + "*" + Alpha << Pi + "*" + Alpha;
    QTest::newRow("number before a function group") << Build([](Builder& b) {
        b.root({b.num("3"), b.token(TK_SPACE, " "),
                b.group({b.token(TK_FUNCTION, "sin"), b.group({b.var("x")})})});
    }) << "3*(sin(x))" << "3*(sin(x))";
    QTest::newRow("fraction before variable, number and group") << Build([](Builder& b) {
        // Each fraction is bracketed, but only "(a/b)" before the variable gets a sign; the number
        // and the group after the other fractions are joined without one.
        b.root({b.token(TK_FRACTION, "/", {b.var("a")}, {b.var("b")}), b.var("c"),
                b.token(TK_FRACTION, "/", {b.num("1")}, {b.num("2")}), b.num("3"),
                b.token(TK_FRACTION, "/", {b.num("1")}, {b.num("2")}), b.group({b.var("d")})});
    }) << "(a/b)*c(1/2)3(1/2)(d)" << "(a/b)*c(1/2)3(1/2)(d)";
    QTest::newRow("fraction without numerator") << Build([](Builder& b) {
        // A fraction with no numerator writes nothing, not even its denominator.
        b.root({b.token(TK_FRACTION, "/", {}, {b.var("b")})});
    }) << "" << "";
    QTest::newRow("power and subscript") << Build([](Builder& b) {
        // A sign goes after the power before y, but none after the subscript before z.
        b.root({b.var("x"), b.token(TK_POWER, "^", {b.group({b.num("2")})}), b.var("y"),
                b.token(TK_SUBSCRIPT, "\\", {b.group({b.num("1")})}), b.var("z")});
    }) << "x^(2)*y\\(1)z" << "x^(2)*y\\(1)z";
    QTest::newRow("root with index") << Build([](Builder& b) {
        // A root is written as the radicand raised to one over the index.
        b.root({b.token(TK_ROOT, "root", {b.group({b.num("8")})}, {b.group({b.num("3")})})});
    }) << "(8)^((1)/(3))" << "(8)^((1)/(3))";
    QTest::newRow("root without index") << Build([](Builder& b) {
        // With no index row the exponent's denominator is 2.
        b.root({b.token(TK_ROOT, "root", {b.group({b.num("8")})})});
    }) << "(8)^((1)/(2))" << "(8)^((1)/(2))";
    QTest::newRow("root with an empty index group") << Build([](Builder& b) {
        // An index group with nothing in it also gives 2, the same as having no index at all.
        b.root({b.token(TK_ROOT, "root", {b.group({b.num("8")})}, {b.group({})})});
    }) << "(8)^((1)/(2))" << "(8)^((1)/(2))";
    QTest::newRow("square root and inverse function") << Build([](Builder& b) {
        // The square root keeps its name, and the inverse token writes an "arc" name with no sign
        // after the root.
        b.root({b.token(TK_SQRT, "sqrt", {b.group({b.var("x")})}), b.token(TK_ARCSINCOSTAN, "sin-1")});
    }) << "sqrt(x)arcsin" << "sqrt(x)arcsin";
    QTest::newRow("bars, double bars and square brackets") << Build([](Builder& b) {
        // Single bars and "|[,]|" both become abs, "[|,|]" becomes gint, and square or curly
        // brackets become plain brackets, with a sign between two adjacent groups.
        b.root({b.token(TK_BRACKETS, "|,|", {b.var("x")}), b.token(TK_ADD, "+"),
                b.token(TK_BRACKETS, "[|,|]", {b.var("x")}), b.token(TK_ADD, "+"),
                b.token(TK_BRACKETS, "|[,]|", {b.var("x")}), b.token(TK_ADD, "+"),
                b.token(TK_BRACKETS, "[,]", {b.var("x")}), b.token(TK_BRACKETS, "{,}", {b.var("y")})});
    }) << "(abs(x))+(gint(x))+(abs(x))+(x)*(y)" << "(abs(x))+(gint(x))+(abs(x))+(x)*(y)";
    QTest::newRow("quoted text: left out at the top only") << Build([](Builder& b) {
        // The execute text drops top-level quoted text but keeps it inside the fraction; the flat
        // text keeps both.
        b.root({b.token(TK_QUOTED, "m"), b.token(TK_FRACTION, "/", {b.token(TK_QUOTED, "k")}, {b.num("2")})});
    }) << "\"m\"(\"k\"/2)" << "(\"k\"/2)";
    QTest::newRow("a matrix writes nothing") << Build([](Builder& b) {
        // A matrix writes nothing, so only the variable before it remains.
        b.root({b.var("a"), b.token(TK_MATRIX, "", {b.num("1"), b.token(TK_SPACE, " "), b.num("2")})});
    }) << "a" << "a";
    QTest::newRow("limit writes its lower part only") << Build([](Builder& b) {
        // The limit writes its lower row in brackets, using the keyword's typed text "->" in place
        // of the arrow.
        b.root({b.token(TK_CODEDRAW2, "lim",
                        {b.var("x"), b.keyword(TK_SPACEDSYMBOL, QString(QChar(0x2192)), "->"), b.num("0")},
                        {b.var("y")})});
    }) << "lim(x->0)" << "lim(x->0)";
    QTest::newRow("integral writes its limits, not its body") << Build([](Builder& b) {
        // The integral writes its two limits separated by a comma; its third row, the body, is
        // left out.
        b.root({b.token(TK_CODEDRAW2, "int", {b.num("0")}, {b.num("1")}, {b.var("x")})});
    }) << "int(0,1)" << "int(0,1)";
    QTest::newRow("box without contents") << Build([](Builder& b) { b.root({b.token(TK_CODEDRAW2, "box")}); })
                                          << "box" << "box";
    QTest::newRow("combination and bare permutation") << Build([](Builder& b) {
        // A combination writes its second row first, so rows 2 and 5 come out as (5,2); a
        // permutation without rows writes only its name.
        b.root({b.token(TK_COMBINATION, "C", {b.num("2")}, {b.num("5")}), b.token(TK_ADD, "+"),
                b.token(TK_PERMUTATION, "P", {b.num("2")})});
    }) << "combination(5,2)+permutation" << "combination(5,2)+permutation";
    QTest::newRow("keywords written back") << Build([](Builder& b) {
        // The flat text writes every keyword as typed, while the execute text writes the spaced
        // symbol's character and the other two as typed.
        b.root({b.keyword(TK_DEGREE, QString(QChar(0x00B0)), "`"),
                b.keyword(TK_SPACEDSYMBOL, QString(QChar(0x2265)), ">="),
                b.keyword(TK_SYMBOL, QString(QChar(0x221E)), "inf")});
    }) << "`>=inf" << "`" + QString(QChar(0x2265)) + "inf";
    QTest::newRow("prefix, midfix, column, blank brackets") << Build([](Builder& b) {
        // Arc writes its name and argument, long division writes its rows as 12/4, a column writes
        // only its first row in brackets, and empty open and close tokens still write their
        // brackets.
        b.root({b.token(TK_ARC, "arc", {b.var("AB")}), b.token(TK_LONGDIV, "div", {b.num("12")}, {b.num("4")}),
                b.token(TK_COLUMN, "", {b.var("a")}, {b.var("b")}), b.token(TK_OPEN, ""), b.token(TK_CLOSE, "")});
    }) << "arcAB12/4(a)()" << "arcAB12/4(a)()";
    QTest::newRow("kinds without a text form") << Build([](Builder& b) {
        // Only three names come out of the six tokens; the other tokens write nothing.
        b.root({b.token(TK_MODIFIER, "_"), b.token(TK_ROOTBASE), b.token(TK_CELLSEPARATOR, "&"),
                b.token(TK_DELTA), b.token(TK_TAB), b.token(TK_ERROR)});
    }) << "TK_MODIFIERTK_ROOTBASETK_CONFUSED" << "TK_MODIFIERTK_ROOTBASETK_CONFUSED";
    // The execute text moves the power outside the function applied to its argument, while the
    // flat text keeps the typed order.
    QTest::newRow("power of sin") << Build([](Builder& b) { functionPower(b, "sin"); }) << "(sin^(2)*(x))"
                                  << "((sin(x))^(2))";
    QTest::newRow("power of cosec") << Build([](Builder& b) { functionPower(b, "cosec"); }) << "(cosec^(2)*(x))"
                                    << "((cosec(x))^(2))";
    // The rewrite depends on the function's name: asin, sinh and the capitalised Sin below keep
    // the flat order in the execute text too.
    QTest::newRow("power of asin stays") << Build([](Builder& b) { functionPower(b, "asin"); })
                                         << "(asin^(2)*(x))" << "(asin^(2)*(x))";
    QTest::newRow("power of sinh stays") << Build([](Builder& b) { functionPower(b, "sinh"); })
                                         << "(sinh^(2)*(x))" << "(sinh^(2)*(x))";
    QTest::newRow("capitalised function stays") << Build([](Builder& b) { functionPower(b, "Sin"); })
                                                << "(Sin^(2)*(x))" << "(Sin^(2)*(x))";
    QTest::newRow("unclosed power of sin stays") << Build([](Builder& b) {
        // Without the enclosing group the function power is not recognised, so both texts follow
        // the tokens as they stand.
        b.root({b.token(TK_OPEN, "("), b.token(TK_FUNCTION, "sin"),
                b.token(TK_POWER, "^", {b.group({b.num("2")})}), b.token(TK_MULTIPLY, "*"), b.token(TK_OPEN, "("),
                b.var("x")});
    }) << "(sin^(2)*(x" << "(sin^(2)*(x";
    QTest::newRow("nested powers of functions") << Build([](Builder& b) {
        // The inner cos power is itself a group of the recognised shape, so it is rewritten inside
        // the outer rewrite.
        JTEToken* inner = b.group({b.token(TK_FUNCTION, "cos"), b.token(TK_POWER, "^", {b.group({b.num("3")})}),
                                   b.group({b.var("x")})});
        b.root({b.group({b.token(TK_FUNCTION, "sin"), b.token(TK_POWER, "^", {b.group({b.num("2")})}),
                         b.group({inner})})});
    }) << "(sin^(2)*((cos^(3)*(x))))" << "((sin(((cos(x))^(3))))^(2))";
    QTest::newRow("logarithm to a base") << Build([](Builder& b) {
        // A logarithm with a subscript base becomes a quotient of two logarithms in the execute
        // text.
        b.root({b.group({b.token(TK_FUNCTION, "log"), b.token(TK_SUBSCRIPT, "\\", {b.group({b.num("2")})}),
                         b.group({b.num("8")})})});
    }) << "(log\\(2)(8))" << "(log(8))/(log(2))";
}

void TestTextForms::flatAndExecute()
{
    QFETCH(Build, build);
    QFETCH(QString, flat);
    QFETCH(QString, execute);
    JTEquation6 equation;
    Builder builder(equation);
    build(builder);
    QCOMPARE(equation.GetFlatString(), flat);
    // The root's own flat text, with the false argument, must match the equation's.
    QCOMPARE(equation.root.GetFlatString(false), flat);
    QCOMPARE(equation.GetExecuteString(false), execute);
}

void TestTextForms::negatedExecute_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QString>("execute");
    QTest::newRow("negation") << Build([](Builder& b) { b.root({b.token(TK_SUBTRACT, "-"), b.var("x")}); })
                              << "-1*x";
    QTest::newRow("subtraction") << Build([](Builder& b) {
        b.root({b.var("a"), b.token(TK_SUBTRACT, "-"), b.var("b")});
    }) << "a-1*b";
    QTest::newRow("two signs") << Build([](Builder& b) {
        b.root({b.token(TK_SUBTRACT, "-"), b.token(TK_SUBTRACT, "-"), b.num("2")});
    }) << "-1*-1*2";
}

void TestTextForms::negatedExecute()
{
    QFETCH(Build, build);
    QFETCH(QString, execute);
    JTEquation6 equation;
    Builder builder(equation);
    build(builder);
    QCOMPARE(equation.GetExecuteString(true), execute);
    // The same tree with negation off must produce a different text, so the flag is what changes
    // the output.
    QVERIFY(equation.GetExecuteString(false) != execute);
}

void TestTextForms::findClosingBracket_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expected");
    // Trace: depth becomes 1 at index 0, 2 at index 2, back to 1 at index 4 and 0 at index 5, so 5
    // is returned.
    QTest::newRow("nested") << "(a(b))c" << 0 << 5;
    QTest::newRow("inner") << "(a(b))c" << 2 << 4;
    // A position that is not on an open bracket is returned unchanged.
    QTest::newRow("not a bracket") << "abc" << 1 << 1;
    QTest::newRow("unclosed") << "(ab" << 0 << -1;
    // A position at or past the end, or any negative position, gives -1, the same as an unclosed
    // bracket.
    QTest::newRow("at the end") << "abc" << 3 << -1;
    QTest::newRow("past the end") << "abc" << 9 << -1;
    QTest::newRow("negative") << "(a)" << -1 << -1;
    QTest::newRow("far negative") << "(a)" << -100 << -1;
    // Only round brackets change the depth, so the first ")" closes the bracket at index 0.
    QTest::newRow("square brackets do not count") << "([)]" << 0 << 2;
    QTest::newRow("empty text") << "" << 0 << -1;
}

void TestTextForms::findClosingBracket()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(int, expected);
    QCOMPARE(FindClosingBracket(text, position), expected);
}

void TestTextForms::display_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<bool>("useText");
    QTest::addColumn<bool>("dropMultiply");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << Build([](Builder& b) { b.root({}); }) << false << false << "";
    QTest::newRow("numbers joined by a no-break space") << Build([](Builder& b) {
        // Numbers joined by a no-break space get a sign in the display.
        b.root({b.num("2"), b.token(TK_NOSPACE, QString(QChar(0x00A0))), b.num("3")});
    }) << false << false << "2*3";
    QTest::newRow("numbers with a blank between") << Build([](Builder& b) {
        // Numbers with an ordinary blank keep the blank and get no sign.
        b.root({b.num("2"), b.token(TK_SPACE, " "), b.num("3")});
    }) << false << false << "2 3";
    QTest::newRow("only numbers get a sign") << Build([](Builder& b) {
        // A variable or a group after a number gets no sign.
        b.root({b.num("2"), b.var("x"), b.token(TK_BRACKETS, "(,)", {b.var("y")})});
    }) << false << false << "2x(y)";
    QTest::newRow("multiplication kept") << Build([](Builder& b) {
        b.root({b.var("a"), b.token(TK_MULTIPLY, "*"), b.var("b")});
    }) << false << false << "a*b";
    QTest::newRow("multiplication dropped") << Build([](Builder& b) {
        b.root({b.var("a"), b.token(TK_MULTIPLY, "*"), b.var("b")});
    }) << false << true << "ab";
    QTest::newRow("multiplication dropped in child rows") << Build([](Builder& b) {
        // Dropping signs reaches rows nested inside brackets as well.
        b.root({b.token(TK_BRACKETS, "(,)", {b.var("a"), b.token(TK_MULTIPLY, "*"), b.var("b")})});
    }) << false << true << "(ab)";
    QTest::newRow("fraction") << Build([](Builder& b) {
        // Both parts of a fraction are bracketed.
        b.root({b.token(TK_FRACTION, "/", {b.var("a")}, {b.var("b")})});
    }) << false << false << "(a)/(b)";
    QTest::newRow("power writes its own brackets") << Build([](Builder& b) {
        b.root({b.var("x"), b.token(TK_POWER, "^", {b.group({b.num("2")})})});
    }) << false << false << "x^(2)";
    QTest::newRow("square root") << Build([](Builder& b) {
        b.root({b.token(TK_SQRT, "sqrt", {b.group({b.var("x")})})});
    }) << false << false << "sqrt(x)";
    QTest::newRow("greek letters") << Build([](Builder& b) {
        b.root({b.token(TK_GREEK, "p"), b.token(TK_GREEK, "q"), b.token(TK_GREEK, Alpha)});
    }) << false << false << "pith" + Alpha;
    QTest::newRow("bars and double bars") << Build([](Builder& b) {
        b.root({b.token(TK_BRACKETS, "|,|", {b.var("x")}), b.token(TK_BRACKETS, "|[,]|", {b.var("y")}),
                b.token(TK_BRACKETS, "[|,|]", {b.var("z")})});
    }) << false << false << "|[x]||[y]|[|z|]";
    QTest::newRow("bracket kinds") << Build([](Builder& b) {
        b.root({b.token(TK_BRACKETS, "[,]", {b.var("a")}), b.token(TK_BRACKETS, "{,#", {b.var("b")}),
                b.token(TK_BRACKETS, "{,}", {b.var("c")})});
    }) << false << false << "[a]{b#{c}";
    QTest::newRow("root without index") << Build([](Builder& b) {
        b.root({b.token(TK_ROOT, "root", {b.group({b.num("8")})})});
    }) << false << false << "8^((1)/(2))";
    QTest::newRow("root with index") << Build([](Builder& b) {
        b.root({b.token(TK_ROOT, "root", {b.group({b.num("8")})}, {b.group({b.num("3")})})});
    }) << false << false << "8^((1)/3)";
    QTest::newRow("quoted text always written") << Build([](Builder& b) {
        b.root({b.token(TK_QUOTED, "m"), b.token(TK_LITERAL, " :")});
    }) << true << true << "\"m\"\" :\"";
    QTest::newRow("spaced symbol as typed") << Build([](Builder& b) {
        b.root({b.var("a"), b.keyword(TK_SPACEDSYMBOL, QString(QChar(0x2264)), "<="), b.var("b")});
    }) << false << false << "a<=b";
    QTest::newRow("spaced symbol as character") << Build([](Builder& b) {
        b.root({b.var("a"), b.keyword(TK_SPACEDSYMBOL, QString(QChar(0x2264)), "<="), b.var("b")});
    }) << true << false << "a" + QString(QChar(0x2264)) + "b";
    QTest::newRow("limit never writes its upper part") << Build([](Builder& b) {
        b.root({b.token(TK_CODEDRAW2, "lim",
                        {b.var("x"), b.keyword(TK_SPACEDSYMBOL, QString(QChar(0x2192)), "->"), b.num("0")},
                        {b.var("y")})});
    }) << false << false << "lim(x->0) ";
    QTest::newRow("integral with its body") << Build([](Builder& b) {
        b.root({b.token(TK_CODEDRAW2, "int", {b.num("0")}, {b.num("1")}, {b.var("x")})});
    }) << false << false << "int(0,1) x";
    QTest::newRow("logical brackets and spacers write nothing") << Build([](Builder& b) {
        b.root({b.token(TK_OPENLOGICAL), b.var("x"), b.token(TK_CLOSELOGICAL), b.token(TK_DELTA),
                b.token(TK_MATRIX, "", {b.num("1")})});
    }) << false << false << "x";
    QTest::newRow("combination and long division") << Build([](Builder& b) {
        b.root({b.token(TK_COMBINATION, "C", {b.num("2")}, {b.num("5")}),
                b.token(TK_LONGDIV, "div", {b.num("12")}, {b.num("4")})});
    }) << false << false << "combination(5,2)12/4";
}

void TestTextForms::display()
{
    QFETCH(Build, build);
    QFETCH(bool, useText);
    QFETCH(bool, dropMultiply);
    QFETCH(QString, expected);
    // The display follows the locale for numbers, so the C locale keeps these expectations fixed.
    JTTest::ScopedLocale locale("C");
    JTEquation6 equation;
    Builder builder(equation);
    build(builder);
    QCOMPARE(equation.GetDisplayString(useText, dropMultiply), expected);
}

void TestTextForms::displayNumberInLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("integral");
    QTest::newRow("point") << "C" << "2.5" << "int(0,1) x";
    // Under a comma locale, decimals take a comma and integral limits are separated by ";".
    QTest::newRow("comma") << "de_DE" << "2,5" << "int(0;1) x";
}

void TestTextForms::displayNumberInLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, number);
    QFETCH(QString, integral);
    JTTest::ScopedLocale scoped(locale);
    JTEquation6 equation;
    Builder b(equation);
    b.root({b.num("2.5")});
    QCOMPARE(equation.GetDisplayString(false, false), number);
    b.root({b.token(TK_CODEDRAW2, "int", {b.num("0")}, {b.num("1")}, {b.var("x")})});
    QCOMPARE(equation.GetDisplayString(false, false), integral);
    // The flat text keeps the point and a comma between limits.
    b.root({b.num("2.5"), b.token(TK_CODEDRAW2, "int", {b.num("0")}, {b.num("1")})});
    // The flat text ignores the locale: it keeps the point and separates the limits with a comma.
    QCOMPARE(equation.GetFlatString(), QString("2.5int(0,1)"));
}

void TestTextForms::displayDropsBackslashesUnderAlwaysMakeSubscripts()
{
    JTEquation6 equation;
    Builder b(equation);
    b.root({b.var("x"), b.token(TK_SUBSCRIPT, "\\", {b.group({b.num("1")})}), b.token(TK_QUOTED, "a\\b")});
    // By default the subscript's backslash and the one inside quoted text are both written.
    QCOMPARE(equation.GetDisplayString(false, false), QString("x\\1\"a\\b\""));
    equation.options.edit().AlwaysMakeSubscripts = true;
    // With `AlwaysMakeSubscripts` on, every backslash is dropped, including the one inside the
    // quotes.
    QCOMPARE(equation.GetDisplayString(false, false), QString("x1\"ab\""));
}

void TestTextForms::parsedTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("flat");
    QTest::addColumn<QString>("execute");
    QTest::addColumn<QString>("display");
    QTest::newRow("negation") << "-x" << "-x" << "-1*x" << "-x";
    QTest::newRow("power of sin") << "sin^2 x" << "(sin^(2)*(x))" << "((sin(x))^(2))" << "sin^(2) x";
    QTest::newRow("power of cos, minus") << "cos^3 t - 1" << "(cos^(3)*(t))-1" << "((cos(t))^(3))-1*1"
                                         << "cos^(3) t - 1";
    QTest::newRow("log to a base") << "log\\10 x" << "(log\\(10)(x))" << "(log(x))/(log(10))" << "log\\10 x";
    QTest::newRow("number before a function") << "3 sin x" << "3*(sin(x))" << "3*(sin(x))" << "3 sin x";
    QTest::newRow("bars and a group") << "|x|+2(a)" << "(abs(x))+2*(a)" << "(abs(x))+2*(a)" << "|[x]|+2(a)";
    // The parsed matrix leaves only an empty pair of brackets in the flat and execute texts, and
    // "[]" in the display.
    QTest::newRow("a matrix writes nothing") << "[(1)&(2) (3)&(4)]" << "()" << "()" << "[]";
    QTest::newRow("root without index") << "root(8)" << "((8)^((1)/(2)))" << "((8)^((1)/(2)))" << "8^((1)/(2))";
    QTest::newRow("root with an empty index") << "()root(8)" << "((8)^((1)/(2)))" << "((8)^((1)/(2)))"
                                              << "8^((1)/(2))";
    // The parser takes a bracketed group before "root" as the index.
    QTest::newRow("root with index") << "(3)root(8)" << "((8)^((1)/(3)))" << "((8)^((1)/(3)))" << "8^((1)/3)";
    QTest::newRow("decimal number") << "2.5x" << "2.5*x" << "2.5*x" << "2.5x";
    // As with a hand-built keyword, only the execute text writes the relation as its character.
    QTest::newRow("relation keyword") << "a>=b" << "a>=b" << "a" + QString(QChar(0x2265)) + "b" << "a>=b";
    QTest::newRow("combination") << "5C2" << "(combination((5),(2)))" << "(combination((5),(2)))"
                                 << "combination(5,2)";
    // Parsing "12div4" puts 4 above 12, so every form writes 4 over 12.
    QTest::newRow("long division") << "12div4" << "((4)/(12))" << "((4)/(12))" << "4/12";
    QTest::newRow("quoted text") << "\"m\" = 2" << "\"m\"=2" << "=2" << "\"m\" = 2";
    // The execute text writes a mixed numeral as one number, the sum of its
    // parts; the other forms keep the whole number and the fraction apart.
    QTest::newRow("mixed numeral") << "2 3/4" << "2(((3)/(4)))" << "(2+(((3)/(4))))" << "2(3)/(4)";
    // Inside the last two tokens of a row the parser leaves a mixed numeral
    // unmarked (the display keeps its blank); the execute text still adds.
    QTest::newRow("mixed numeral in brackets") << "5*(2 1/2)" << "5*(2*(((1)/(2))))" << "5*((2+(((1)/(2)))))"
                                               << "5*(2 (1)/(2))";
    QTest::newRow("negative mixed numeral") << "y = -2 3/4" << "y=-2(((3)/(4)))" << "y=(-1*2-1*(((3)/(4))))"
                                            << "y = -2(3)/(4)";
    // From the parsed integral only the limits and "d*x" reach the flat and execute texts; the
    // display keeps the body.
    QTest::newRow("integral with limits and body") << "int(0,1)x^2 dx" << "int((0),(1))d*x" << "int((0),(1))d*x"
                                                   << "int(0,1) x^(2) dx";
}

void TestTextForms::parsedTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, flat);
    QFETCH(QString, execute);
    QFETCH(QString, display);
    JTTest::ScopedLocale locale("C");
    JTEOptions options;
    JTEquation6 equation;
    // Setting the text parses it into the equation's token tree with these options.
    equation.Set(text, options);
    QCOMPARE(equation.GetFlatString(), flat);
    QCOMPARE(equation.GetExecuteString(true), execute);
    QCOMPARE(equation.GetDisplayString(false, false), display);
    // Measuring changes some token texts (the quotes of quoted text); the
    // text forms stay the same.
    QImage image = LayoutTest::blankImage(QSize(200, 100));
    QPainter painter;
    // Drawing needs a painter that began on the image; if `begin` fails the test stops here.
    QVERIFY(JTEPaintSetup::begin(&painter, &image));
    // Drawing measures every token, which is what can alter the token texts checked next.
    equation.Draw(&painter, 10, 50, options);
    QCOMPARE(equation.GetFlatString(), flat);
    QCOMPARE(equation.GetDisplayString(false, false), display);
}

JT_TEST_MAIN(TestTextForms)
#include "tst_textforms.moc"
