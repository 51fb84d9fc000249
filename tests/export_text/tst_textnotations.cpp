// The LaTeX and LibreOffice formula exports side by side: exact strings of
// hand-built trees for every construct, the option styles, the symbol
// tables, the escaping of outside text, the locale's decimal point, every
// token kind with balanced groups, and parsed lines end to end; with the
// MathML and Office Math too, the blanks typed in a bracketed body, the
// brackets without a partner and primes after scripts.

#include "jttest.h"
#include "exportcorpus.h"
#include "treebuilder.h"

#include "export_text/jtelatexwriter.h"
#include "model/jtequation6.h"

#include <QRegularExpression>

#include <functional>

using TreeBuilder::Builder;
using Build = std::function<void(Builder&, JTEOptions&)>;
// Registers the callback type with Qt's meta-type system, which QTest::addColumn<Build> and QFETCH
// need in order to store a tree-building callback in a data row and read it back when the test
// slot runs.
Q_DECLARE_METATYPE(Build)

namespace {

// Makes a one-character string from a 16-bit code unit, so rows can name a sign by its code point;
// characters past that range go through fromUcs4 in charactersPdflatexSets_data instead.
QString ch(char16_t code)
{
    return QString(QChar(code));
}

// The cells of a matrix, a column at a time, each cell an invisible group,
// the columns followed by two blanks as the wizard writes them.
JTEToken* matrix(Builder& b, const QList<QStringList>& columns)
{
    // The matrix token starts with no child rows; its cells are appended straight to list1 below.
    JTEToken* m = b.token(TK_MATRIX);
    for (const QStringList& column : columns) {
        for (const QString& cell : column)
            m->list1.Add(b.group({b.num(cell)}));
        // After each column's cells come two TK_SPACE tokens, so {{"1","3"},{"2","4"}} gives list1
        // = {1},{3},blank,blank,{2},{4},blank,blank; the wizard matrix row expects that list
        // written as the rows "1&2" and "3&4", so each column is read downward.
        m->list1.Add(b.token(TK_SPACE, " "));
        m->list1.Add(b.token(TK_SPACE, " "));
    }
    // The token is returned without a parent; the caller places it in a row with b.root.
    return m;
}

// A large operator: lower limit, upper limit and body.
JTEToken* largeOperator(Builder& b, const QString& word, std::initializer_list<JTEToken*> lower,
                        std::initializer_list<JTEToken*> upper, std::initializer_list<JTEToken*> body)
{
    // The word picks the operator (lim, int, sum, box and others in the rows below), and the three
    // lists become the token's first, second and third child rows; an empty list leaves that row
    // empty, which the rows without limits rely on.
    return b.token(TK_CODEDRAW2, word, lower, upper, body);
}

// The two text forms written from one equation, kept together so a row can compare both.
struct Exports {
    QString latex;
    QString libreOffice;
};

Exports export_(const Build& build)
{
    // Each call builds on a new equation, so no row sees the tree or options of another.
    JTEquation6 equation;
    Builder b(equation);
    // The callback receives the equation's own options through edit(), so option settings made in
    // a row apply to the equation exported below; the tree is built in the same call.
    build(b, equation.options.edit());
    // Both forms are written from the same tree and the same options.
    return {equation.GetLatex(), equation.GetLibreOffice()};
}

// The exports of a line as typed, with the options of a new record.
Exports exportLine(const QString& text)
{
    // Default-constructed options stand for a new record; Set parses the typed text with them
    // before either form is written.
    JTEOptions options;
    JTEquation6 equation;
    equation.Set(text, options);
    return {equation.GetLatex(), equation.GetLibreOffice()};
}

// Whether every group that text opens it also closes, in order, and every
// opening delimiter has its closing one. A backslash marks a brace that
// stands for itself; with quotes (LibreOffice), quoted text is left out.
QString unbalanced(const QString& text, bool quotes, const QString& left, const QString& right)
{
    // depth counts the braces opened and not yet closed; quoted is true while inside a pair of
    // double quotes, and is tracked only when quotes is set.
    int depth = 0;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quotes && c == '"')
            quoted = !quoted;
        // A quote mark flips the state and is itself skipped when it opens a quote; the closing
        // mark falls through but, being no brace, changes nothing.
        if (quoted)
            continue;
        if (c == '\\') {
            // A backslash skips the character after it, so an escaped brace counts as no group,
            // and the LaTeX line break "\\" uses up both of its backslashes.
            ++i;
            continue;
        }
        depth += c == '{' ? 1 : c == '}' ? -1 : 0;
        // Failing as soon as depth goes negative catches "}{", whose final count of zero would
        // otherwise pass; "{a}}" fails at its last character.
        if (depth < 0)
            return "a group closes before it opens";
    }
    // A quote left open is reported as an open group, since it would hide any brace after it.
    if (depth != 0 || quoted)
        return "a group is left open";
    // The delimiter patterns are counted with QString::count; the callers' word boundaries keep
    // "\left" from matching "\leftarrow" and "left" from matching LibreOffice's "leftarrow", so
    // only the stretching words are paired.
    if (text.count(QRegularExpression(left)) != text.count(QRegularExpression(right)))
        return "delimiters unpaired";
    // An empty string means balanced; callers test it with isEmpty and print the message
    // otherwise.
    return QString();
}

// The line typed into the equation, with the options of a new record: its
// LaTeX, the same in the Moodle form, and its LibreOffice text compared.
void compareCommandNotations(JTEquation6& equation, const QString& text, const QString& latex,
                             const QString& libreOffice)
{
    JTEOptions options;
    equation.Set(text, options);
    // QCOMPARE returns from this helper only, which is why callers check QTest::currentTestFailed
    // afterwards; the equation is the caller's, so it can go on to MathML and Office Math from the
    // same parse.
    QCOMPARE(equation.GetLatex(), latex);
    // The Moodle form written by JTELatexWriter must equal GetLatex for these lines, so each
    // caller also shows that no MathJax-specific spelling applies to its rows.
    QCOMPARE(JTELatexWriter::equation(equation, JTELatexForm::Moodle), latex);
    QCOMPARE(equation.GetLibreOffice(), libreOffice);
}

} // namespace

// Qt Test runs each private slot as a test function; a slot with a partner whose name ends in
// _data runs once per row that partner adds, reading the row's columns with QFETCH.
class TestTextNotations : public QObject
{
    Q_OBJECT

private slots:
    void constructs_data();
    void constructs();
    void styles_data();
    void styles();
    void symbols_data();
    void symbols();
    void tokenLevel();
    void moodleForm_data();
    void moodleForm();
    void numbersTakeTheLocaleDecimalPoint_data();
    void numbersTakeTheLocaleDecimalPoint();
    void everyKindKeepsGroupsBalanced();
    void deepNestingStopsAtTheBound();
    void parsedLines_data();
    void parsedLines();
    void parsedCorpusKeepsGroupsBalanced();
    void blanksInABracketedBody_data();
    void blanksInABracketedBody();
    void blankAfterAnArgumentComma_data();
    void blankAfterAnArgumentComma();
    void displayedMarks_data();
    void displayedMarks();
    void charactersPdflatexSets_data();
    void charactersPdflatexSets();
    void unmatchedBrackets_data();
    void unmatchedBrackets();
    void primeAfterAScript_data();
    void primeAfterAScript();
    void argumentOfSeveralAtoms_data();
    void argumentOfSeveralAtoms();
    void scriptAfterADegreeSign_data();
    void scriptAfterADegreeSign();
};

void TestTextNotations::constructs_data()
{
    // Each row gives a callback that builds a tree with the Builder, and the exact LaTeX and
    // LibreOffice strings expected from it.
    QTest::addColumn<Build>("build");
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QString>("libreOffice");

    QTest::newRow("empty equation") << Build([](Builder& b, JTEOptions&) { b.root({}); }) << "" << "";
    // A no-break blank token between two numbers is written as "*" in both forms, while the
    // ordinary blank in the next row becomes "~".
    QTest::newRow("numbers parted by a no-break blank get *")
        << Build([](Builder& b, JTEOptions&) { b.root({b.num("2"), b.token(TK_NOSPACE, " "), b.num("3")}); })
        << "2*3" << "2*3";
    QTest::newRow("a blank between numbers")
        << Build([](Builder& b, JTEOptions&) { b.root({b.num("2"), b.token(TK_SPACE, " "), b.num("3")}); })
        << "2~3" << "2~3";
    QTest::newRow("x^2") << Build([](Builder& b, JTEOptions&) {
        b.root({b.var("x"), b.token(TK_POWER, "^", {b.group({b.num("2")})})});
    }) << "{x}^{2}" << "{x}^{2}";
    // With nothing before it, a power writes "{}" as its base.
    QTest::newRow("power first in its row has an empty base") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_POWER, "^", {b.group({b.num("2")})})});
    }) << "{}^{2}" << "{}^{2}";
    // The subscript's text is a backslash, the key typed for one in later rows ("x\1"); the power
    // after it takes an empty base, not x, so x carries one script only.
    QTest::newRow("script after a script has an empty base") << Build([](Builder& b, JTEOptions&) {
        b.root({b.var("x"), b.token(TK_SUBSCRIPT, "\\", {b.group({b.num("1")})}),
                b.token(TK_POWER, "^", {b.group({b.num("2")})})});
    }) << "{x}_{1}{}^{2}" << "{x}_{1}{}^{2}";
    // A power with no child row still writes its empty group.
    QTest::newRow("empty exponent") << Build([](Builder& b, JTEOptions&) {
        b.root({b.var("x"), b.token(TK_POWER, "^")});
    }) << "{x}^{}" << "{x}^{}";
    QTest::newRow("fraction") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_FRACTION, "/", {b.var("a")}, {b.var("b")})});
    }) << "\\frac{a}{b}" << "{{a} over {b}}";
    // The fraction is given a numerator only; its empty denominator writes "{}", and the variable
    // after it stays outside the fraction.
    QTest::newRow("fraction with an empty denominator") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_FRACTION, "/", {b.var("a")}), b.var("c")});
    }) << "\\frac{a}{}{c}" << "{{a} over {}}{c}";
    // A small fraction whose first row is empty writes nothing, although its second row holds b.
    QTest::newRow("fraction with an empty numerator writes nothing") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_SMALLFRACTION, "/", {}, {b.var("b")})});
    }) << "" << "";
    QTest::newRow("square root") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_SQRT, "sr", {b.var("x")})});
    }) << "\\sqrt{x}" << "sqrt{x}";
    QTest::newRow("empty square root") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_SQRT, "sr"), b.var("y")});
    }) << "\\sqrt{}{y}" << "sqrt{}{y}";
    // For a root the second child row is the index: the group {3} gives "[{3}]" and "nroot{3}".
    QTest::newRow("root with an index") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_ROOT, "root", {b.var("x")}, {b.group({b.num("3")})})});
    }) << "\\sqrt[{3}]{x}" << "nroot{3}{x}";
    // A bare number as index loses the braces: LaTeX writes "[3]" and LibreOffice "nroot 3", the
    // blank keeping word and digit from running together as "nroot3".
    QTest::newRow("root index without its group is parted from the word") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_ROOT, "root", {b.var("x")}, {b.num("3")})});
    }) << "\\sqrt[3]{x}" << "nroot 3{x}";
    // A root with no index row is written with index 2 in both forms.
    QTest::newRow("root without an index") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_ROOT, "root", {b.var("x")})});
    }) << "\\sqrt[{2}]{x}" << "nroot{2}{x}";
    // An empty radicand is written as "{}", and the y after it stays a group of its own.
    QTest::newRow("root with an empty radicand") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_ROOT, "root", {}, {b.group({b.num("3")})}), b.var("y")});
    }) << "\\sqrt[{3}]{}{y}" << "nroot{3}{}{y}";

    // Brackets.
    const QList<QPair<QString, QPair<QString, QString>>> brackets{
        {"(,)", {"{\\left({x} \\right)}", "{left({x} right)}"}},
        {"[,]", {"{\\left[{x} \\right]}", "{left[{x} right]}"}},
        {"{,}", {"{\\left \\{ {x} \\right \\}}", "{left lbrace {x} right rbrace}"}},
        {"(,]", {"{\\left({x} \\right]}", "{left({x} right]}"}},
        {"|,|", {"{\\left | {x} \\right |}", "{lline {x} rline}"}},
        {"|[,]|", {"{\\left | {x} \\right |}", "{lline {x} rline}"}},
        {"[|,|]", {"{\\lbrack\\!\\lbrack {x} \\rbrack\\!\\rbrack}", "{ldbracket {x} rdbracket}"}},
        {",", {"{{x}}", "{{x}}"}},
        {"(,", {"{\\left({x}\\right.}", "{left({x} right none}"}},
        {"{,#", {"{\\left \\{ {x}\\right.}", "{left lbrace {x} right none}"}},
        {"|,)", {"{\\left | {x} \\right)}", "{left lline {x} right)}"}},
    };
    // Each text is a pair "left,right": an empty right side writes "\right." and "right none", a
    // lone "," writes only braces, and "|[,]|" gives the same bars as "|,|". Two bars become lline
    // and rline, but a bar beside another bracket takes the left and right words, as "|,)" shows.
    // [=] copies the pair into the callback, which runs only after this loop has ended.
    for (const auto& bracket : brackets)
        QTest::addRow("brackets %s", qPrintable(bracket.first))
            << Build([=](Builder& b, JTEOptions&) { b.root({b.token(TK_BRACKETS, bracket.first, {b.var("x")})}); })
            << bracket.second.first << bracket.second.second;
    QTest::newRow("barred group") << Build([](Builder& b, JTEOptions&) {
        JTEToken* group = b.token(TK_BRACKETS, "", {b.var("a"), b.token(TK_ADD, "+"), b.var("b")});
        // With modifier set to 4 and empty text, the bracket group is written as an overline over
        // its content, with no bracket at all.
        group->modifier = 4;
        b.root({group});
    }) << "\\overline{{a}+{b}}" << " overline{{a}+{b}}";
    QTest::newRow("power on brackets") << Build([](Builder& b, JTEOptions&) {
        // The bracket group is the power's base, so the whole braced group gets "^{2}".
        b.root({b.token(TK_BRACKETS, "(,)", {b.var("x")}), b.token(TK_POWER, "^", {b.group({b.num("2")})})});
    }) << "{\\left({x} \\right)}^{2}" << "{left({x} right)}^{2}";

    // Columns.
    QTest::newRow("column of two cells") << Build([](Builder& b, JTEOptions&) {
        // A column is a chain: each TK_COLUMN holds its cell in the first child row and the next
        // TK_COLUMN in the second, so two tokens make two stacked cells.
        JTEToken* second = b.token(TK_COLUMN, "", {b.var("b")});
        b.root({b.token(TK_COLUMN, "", {b.var("a")}, {second})});
    }) << "\\begin{matrix}{a}\\\\\n{b}\n\\end{matrix}" << "stack {{a} # {b} }";
    QTest::newRow("column ending in a bracket group") << Build([](Builder& b, JTEOptions&) {
        // A bracket group as the last link is written as its content only, "{b}", with no
        // parentheses.
        JTEToken* last = b.token(TK_BRACKETS, "(,)", {b.var("b")});
        b.root({b.token(TK_COLUMN, "", {b.var("a")}, {last})});
    }) << "\\begin{matrix}{a}\\\\\n{b}\n\\end{matrix}" << "stack {{a} # {b} }";
    QTest::newRow("column chain ends at an empty cell") << Build([](Builder& b, JTEOptions&) {
        // The chain stops at the second link, whose cell is empty, so the c in the third link is
        // never written.
        JTEToken* third = b.token(TK_COLUMN, "", {b.var("c")});
        JTEToken* second = b.token(TK_COLUMN, "", {}, {third});
        b.root({b.token(TK_COLUMN, "", {b.var("a")}, {second})});
    }) << "\\begin{matrix}{a}\n\\end{matrix}" << "stack {{a} }";
    QTest::newRow("column with an empty cell writes nothing") << Build([](Builder& b, JTEOptions&) {
        // An empty first cell writes nothing at all, not even the environment.
        b.root({b.token(TK_COLUMN, "", {}, {b.token(TK_COLUMN, "", {b.var("b")})})});
    }) << "" << "";

    // Matrices.
    QTest::newRow("wizard matrix") << Build([](Builder& b, JTEOptions&) {
        // Traced through matrix(): the columns {1,3} and {2,4} come out as the rows "1&2" and
        // "3&4"; LibreOffice parts cells with "#" and rows with "##".
        b.root({matrix(b, {{"1", "3"}, {"2", "4"}})});
    }) << "\\begin{matrix}{1}&{2}\\\\\n{3}&{4}\n\\end{matrix}" << " matrix {{1}#{2}##{3}#{4}}";
    // A matrix with no child rows still writes an empty environment, and "matrix {}" in
    // LibreOffice.
    QTest::newRow("matrix without rows") << Build([](Builder& b, JTEOptions&) { b.root({b.token(TK_MATRIX)}); })
                                         << "\\begin{matrix}\n\\end{matrix}" << " matrix {}";
    QTest::newRow("matrix row that writes no cell keeps earlier output") << Build([](Builder& b, JTEOptions&) {
        // No cell group starts the list, so the grid finds a row but no
        // column.
        JTEToken* m = b.token(TK_MATRIX, QString(), {b.var("y"), b.group({b.num("1")})});
        // The 5 written before the matrix stays in both outputs, followed by the empty grid.
        b.root({b.num("5"), m});
    }) << "5\\begin{matrix}\n\\end{matrix}" << "5 matrix {{}}";

    // Large operators.
    QTest::newRow("limit") << Build([](Builder& b, JTEOptions&) {
        // The lower row holds x, the arrow symbol and 0, written as "\to" and "toward"; the empty
        // body is "{}" in LibreOffice, and the f after the limit stays a group of its own.
        b.root({largeOperator(b, "lim", {b.var("x"), b.keyword(TK_SYMBOL, ch(0x2192), "->"), b.num("0")}, {}, {}),
                b.var("f")});
    }) << "\\lim_{{x}\\to0}{f}" << " lim csub{{x} toward 0}{}{f}";
    QTest::newRow("limit with nothing under it") << Build([](Builder& b, JTEOptions&) {
        // With all three rows empty, LaTeX writes the bare "\lim" and LibreOffice " lim {}".
        b.root({largeOperator(b, "lim", {}, {}, {})});
    }) << "\\lim" << " lim {}";
    QTest::newRow("integral") << Build([](Builder& b, JTEOptions& o) {
        // IntegralStyle 1 gives LibreOffice's csub and csup; style 0 in styles_data gives plain
        // "_" and "^" instead.
        o.IntegralStyle = 1;
        b.root({largeOperator(b, "int", {b.num("0")}, {b.num("1")}, {b.var("x")})});
    }) << "\\int_{0} ^{1} {x}" << " int csub{0} csup{1} {x}";
    QTest::newRow("integral with its upper limit only") << Build([](Builder& b, JTEOptions& o) {
        o.IntegralStyle = 1;
        // Only the upper limit is given, so only "^{1}" and "csup{1}" are written.
        b.root({largeOperator(b, "int", {}, {b.num("1")}, {b.var("f")})});
    }) << "\\int^{1} {f}" << " int csup{1} {f}";
    QTest::newRow("integral without body") << Build([](Builder& b, JTEOptions&) {
        b.root({largeOperator(b, "int", {}, {}, {})});
    }) << "\\int" << " int {}";
    QTest::newRow("sum") << Build([](Builder& b, JTEOptions& o) {
        // A variable as a limit keeps its own braces, "_{{k}}", where the number 0 in the integral
        // rows is written bare.
        o.IntegralStyle = 0;
        b.root({largeOperator(b, "sum", {b.var("k")}, {b.var("n")}, {b.var("k")})});
    }) << "\\sum_{{k}} ^{{n}} {k}" << " sum csub{{k}} csup{{n}} {k}";
    QTest::newRow("sigma") << Build([](Builder& b, JTEOptions&) {
        // The word "sigma" is written as \sum, and "product" in the next row as \prod.
        b.root({largeOperator(b, "sigma", {b.var("k")}, {}, {b.var("k")})});
    }) << "\\sum_{{k}} {k}" << " sum csub{{k}} {k}";
    QTest::newRow("product") << Build([](Builder& b, JTEOptions&) {
        b.root({largeOperator(b, "product", {}, {b.var("n")}, {b.var("k")})});
    }) << "\\prod^{{n}} {k}" << " prod csup{{n}} {k}";
    QTest::newRow("box") << Build([](Builder& b, JTEOptions&) {
        // A box is \boxed in LaTeX; LibreOffice writes only the braced content.
        b.root({largeOperator(b, "box", {b.var("x"), b.token(TK_ADD, "+"), b.num("1")}, {}, {})});
    }) << "\\boxed{{x}+1}" << "{{x}+1}";
    QTest::newRow("strike-out") << Build([](Builder& b, JTEOptions&) {
        b.root({largeOperator(b, "so", {b.var("x")}, {}, {})});
    }) << "{\\mathstrut\\overline{\\smash[t]{{x}}\\vphantom{.}}}" << "{ overstrike {{x}}}";
    QTest::newRow("evaluation point") << Build([](Builder& b, JTEOptions&) {
        // The evaluation point is the operator's lower row; the f before the operator is written
        // first and the bar after it.
        b.root({b.var("f"), largeOperator(b, "@", {b.var("x"), b.token(TK_EQUAL, "="), b.num("3")}, {}, {})});
    }) << "{f}\\Big|_{{x}=3}" << "{f}{ evaluate {} from {{x}=3}}";
    QTest::newRow("operator word in another case writes nothing") << Build([](Builder& b, JTEOptions&) {
        // The operator word is matched with its case: "Int" writes nothing in either form.
        b.root({largeOperator(b, "Int", {b.num("0")}, {b.num("1")}, {b.var("x")})});
    }) << "" << "";

    // Marks.
    QTest::newRow("bar") << Build([](Builder& b, JTEOptions&) {
        // The modifier's text picks the mark: "_" is a bar, "::" a double dot, "^^" a hat and ":"
        // a dot.
        b.root({b.token(TK_MODIFIER, "_", {b.var("x")})});
    }) << "\\bar{x}" << " bar {x}";
    QTest::newRow("double dot") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_MODIFIER, "::", {b.var("x")})});
    }) << "\\ddot{x}" << " ddot {x}";
    QTest::newRow("hat over a letter that is no variable") << Build([](Builder& b, JTEOptions&) {
        // An operand that is a keyword token, not a variable, is written without braces,
        // "\hat\theta".
        b.root({b.token(TK_MODIFIER, "^^", {b.keyword(TK_GREEK, ch(0x03B8), "th")})});
    }) << "\\hat\\theta" << " hat %theta";
    QTest::newRow("dot over nothing") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_MODIFIER, ":")});
    }) << "\\dot{}" << " dot {}";
    QTest::newRow("unknown modifier") << Build([](Builder& b, JTEOptions&) {
        // A text the modifier does not know, "~" here, writes nothing.
        b.root({b.token(TK_MODIFIER, "~", {b.var("x")})});
    }) << "" << "";
    QTest::newRow("indicated vectors") << Build([](Builder& b, JTEOptions&) {
        // The right arrow is widevec in LibreOffice; the left and two-way arrows are set as an
        // arrow csup over the braced operand.
        b.root({b.token(TK_IVRIGHT, "-->", {b.var("v")}), b.token(TK_IVLEFT, "<--", {b.var("v")}),
                b.token(TK_IVBOTH, "<->", {b.var("v")})});
    }) << "\\overrightarrow{{v}}\\overleftarrow{{v}}\\overleftrightarrow{{v}}"
       << " widevec {v}{{v} csup leftarrow}{{v} csup " + ch(0x2194) + "}";
    QTest::newRow("arc") << Build([](Builder& b, JTEOptions&) {
        b.root({b.token(TK_ARC, "arc", {b.var("v")})});
    }) << "\\widehat {{v}}" << " widehat {{v}}";
    QTest::newRow("long division in the order of the flat text") << Build([](Builder& b, JTEOptions&) {
        // The long division's first child row is written first, then "\div" or "div", then the
        // second row.
        b.root({b.token(TK_LONGDIV, "div", {b.group({b.num("6")})}, {b.group({b.num("2")})})});
    }) << "{6}\\div {2}" << "{6} div {2}";

    // Words and texts.
    QTest::newRow("function and inverse") << Build([](Builder& b, JTEOptions&) {
        // TK_FUNCTION writes its name inside \operatorname; the inverse "cos-1" becomes the name
        // with a power of -1.
        b.root({b.token(TK_FUNCTION, "sin"), b.var("x"), b.token(TK_ARCSINCOSTAN, "cos-1"), b.var("y")});
    }) << "\\operatorname{sin}{x}\\operatorname{cos}^{-1}{y}" << "sin{x}cos^{-1}{y}";
    QTest::newRow("control word before a letter") << Build([](Builder& b, JTEOptions&) {
        // The blank after "\mu" keeps m from joining the control word, which LaTeX would read as a
        // command named "mum"; LibreOffice parts "%mu" from m the same way.
        b.root({b.num("5"), b.keyword(TK_GREEK, ch(0x03BC), "mu"), b.token(TK_UNIT, "m")});
    }) << "5\\mu m" << "5%mu m";
    QTest::newRow("control word before a digit") << Build([](Builder& b, JTEOptions&) {
        // Before a digit LaTeX needs no blank, "\pi2", since a control word ends at the first
        // non-letter; LibreOffice still writes "%pi 2".
        b.root({b.keyword(TK_GREEK, ch(0x03C0), "pi"), b.num("2"), b.keyword(TK_SYMBOL, ch(0x2264), "<="),
                b.token(TK_UNIT, "m")});
    }) << "\\pi2\\leq m" << "%pi 2<=m";
    QTest::newRow("degree") << Build([](Builder& b, JTEOptions&) {
        // The degree sign is a power of \circ in LaTeX and the sign itself in LibreOffice.
        b.root({b.num("30"), b.token(TK_DEGREE, "`")});
    }) << "30^{\\circ}" << "30" + ch(0x00B0);
    QTest::newRow("quoted text and literals") << Build([](Builder& b, JTEOptions&) {
        // Quoted text loses its quote marks in LaTeX and its special characters are escaped, % in
        // math mode and braces as "\{" and "\}"; the literal "_#" is set as text too. LibreOffice
        // keeps quoted text as typed and puts the literal in quotes.
        b.root({b.token(TK_QUOTED, "\"a%b {c}\""), b.token(TK_LITERAL, "_#")});
    }) << "\\text{a$\\%$b \\{c\\}}\\text{$\\_\\#$}" << "\"a%b {c}\"\"_#\"";
    QTest::newRow("quoted text dropped its quotation marks when measured") << Build([](Builder& b, JTEOptions&) {
        // A quoted token whose text holds no quote marks is still set as text, and LibreOffice
        // adds the marks.
        b.root({b.token(TK_QUOTED, "speed")});
    }) << "\\text{speed}" << "\"speed\"";
    QTest::newRow("units and raw text") << Build([](Builder& b, JTEOptions&) {
        // A unit "%" and the raw "$&" are escaped in LaTeX, and the raw sign gets its command
        // "\pm"; LibreOffice writes them as they are.
        b.root({b.num("5"), b.token(TK_UNIT, "%"), b.token(TK_RAW, "$&"), b.token(TK_RAW, ch(0x00B1))});
    }) << "5\\%\\$\\&\\pm" << "5%$&" + ch(0x00B1);
    QTest::newRow("kinds that write nothing or their name") << Build([](Builder& b, JTEOptions&) {
        // Of these five kinds, TK_ROOTBASE writes its enum name and the others give two "Confused"
        // words between them, parted by blanks in LibreOffice; the fifth is the kind one past
        // TK_EQUATIONNUMBER.
        b.root({b.token(TK_ERROR, "x"), b.token(TK_TAB), b.token(TK_ROOTBASE), b.token(TK_CELLSEPARATOR),
                b.token(JTETokenTypes(TK_EQUATIONNUMBER + 1), "x")});
    }) << "TK_ROOTBASEConfusedConfused" << "TK_ROOTBASE Confused Confused";
}

void TestTextNotations::constructs()
{
    QFETCH(Build, build);
    QFETCH(QString, latex);
    QFETCH(QString, libreOffice);
    // The row's callback runs here, after the data slot has returned, which is why rows capture
    // loop values by copy.
    const Exports out = export_(build);
    QCOMPARE(out.latex, latex);
    // Both forms are compared exactly, so a stray blank fails the row.
    QCOMPARE(out.libreOffice, libreOffice);
}

void TestTextNotations::styles_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QString>("libreOffice");

    // Each table is indexed by the position of the option value in values below, not by the value
    // itself: index 4 holds what the value 9 writes.
    const QStringList multiplyLatex{"{a}\\times{b}", "{a}\\cdot{b}", "{a}\\ast{b}", "{a}{b}"};
    const QStringList multiplyLibre{"{a} times {b}", "{a} cdot {b}", "{a}*{b}", "{a}{b}"};
    const QStringList capitalsLatex{"AB", "\\vec{AB}", "\\overline{AB}", "\\overleftrightarrow{AB}", ""};
    const QStringList capitalsLibre{"AB", " widevec{AB}", " overline{AB}", "{AB csup " + ch(0x2194) + "}", ""};
    const QStringList letterLatex{"\\mathbf{v}", "\\underline{\\mathbf{v}}", "\\underset{\\sim}{\\mathbf{v}}",
                                  "\\mathbf{\\vec{v}}", ""};
    const QStringList letterLibre{" bold{v}", " underline{ bold{v}}", " bold{v} csub{\"~\"}", " bold{ vec{v}}", ""};
    const QStringList permLatex{"\\textrm{P}^{5}_{2}", "_{5}\\textrm{P}_{2}", "^{5}\\textrm{P}_{2}", ""};
    const QStringList permLibre{"P^{5}_{2}", "P lsub{5}_{2}", "P lsup{5}_{2}", ""};
    const QStringList integralLatex{"\\int_{0} ^{1} {x}", "\\int_{0} ^{1} {x}", "\\int{x}"};
    const QStringList integralLibre{" int _{0} ^{1} {x}", " int csub{0} csup{1} {x}", " int {x}"};
    // The value 9 takes the last entry of each five-entry table, which is empty for DoubleCaps and
    // DisplayVect.
    const QList<int> values{0, 1, 2, 3, 9};
    for (int i = 0; i < values.size(); ++i) {
        const int value = values.at(i);
        // MultiplyStyle has four entries, so the value 9 gets no row.
        if (i < multiplyLatex.size())
            QTest::addRow("MultiplyStyle %d", value) << Build([=](Builder& b, JTEOptions& o) {
                o.MultiplyStyle = value;
                b.root({b.var("a"), b.token(TK_MULTIPLY, "*"), b.var("b")});
            }) << multiplyLatex.at(i) << multiplyLibre.at(i);
        QTest::addRow("DoubleCaps %d", value) << Build([=](Builder& b, JTEOptions& o) {
            o.DoubleCaps = value;
            b.root({b.token(TK_ABVECTOR, "AB")});
        }) << capitalsLatex.at(i) << capitalsLibre.at(i);
        QTest::addRow("DisplayVect %d", value) << Build([=](Builder& b, JTEOptions& o) {
            o.DisplayVect = value;
            b.root({b.token(TK_LCVECTOR, "v")});
        }) << letterLatex.at(i) << letterLibre.at(i);
        // The permutation table has four entries; qMin sends both 3 and 9 to the last, empty one.
        const int perm = qMin(i, permLatex.size() - 1);
        QTest::addRow("PermCombStyle %d", value) << Build([=](Builder& b, JTEOptions& o) {
            o.PermCombStyle = value;
            b.root({b.token(TK_PERMUTATION, "P", {b.group({b.num("2")})}, {b.group({b.num("5")})})});
        }) << permLatex.at(perm) << permLibre.at(perm);
        // Only 0, 1 and 9 get IntegralStyle rows; qMin maps 9, at index 4, to entry 2, where the
        // limits are dropped.
        const int integral = qMin(i, 2);
        if (value <= 1 || value == 9)
            QTest::addRow("IntegralStyle %d", value) << Build([=](Builder& b, JTEOptions& o) {
                o.IntegralStyle = value;
                b.root({largeOperator(b, "int", {b.num("0")}, {b.num("1")}, {b.var("x")})});
            }) << integralLatex.at(integral) << integralLibre.at(integral);
    }
    QTest::newRow("combination") << Build([](Builder& b, JTEOptions& o) {
        // PermCombStyle 2 lays out a combination as it lays out a permutation in that style, with
        // C in place of P.
        o.PermCombStyle = 2;
        b.root({b.token(TK_COMBINATION, "C", {b.group({b.num("2")})}, {b.group({b.num("5")})})});
    }) << "^{5}\\textrm{C}_{2}" << "C lsup{5}_{2}";
    QTest::newRow("sum keeps its limits in every integral style") << Build([](Builder& b, JTEOptions& o) {
        // Unlike the integral, which loses its limits at IntegralStyle 9, a sum keeps them and
        // writes csub and csup.
        o.IntegralStyle = 9;
        b.root({largeOperator(b, "sum", {b.num("0")}, {b.num("1")}, {b.var("x")})});
    }) << "\\sum_{0} ^{1} {x}" << " sum csub{0} csup{1} {x}";
}

void TestTextNotations::styles()
{
    // styles_data has the same columns, so the QFETCH calls in constructs read the current row of
    // styles_data and its body is reused as it stands.
    constructs();
}

void TestTextNotations::symbols_data()
{
    // Each text becomes one symbol token; latex and libreOffice are what the row's tokens write
    // before the variable appended in symbols().
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QString>("libreOffice");
    QTest::newRow("greater or equal") << QStringList{ch(0x2265)} << "\\geq" << ">=";
    QTest::newRow("theta") << QStringList{ch(0x03B8)} << "\\theta" << "%theta";
    // Two code points are written with one command, "\Delta" in LaTeX and "%DELTA" in LibreOffice.
    QTest::newRow("increment and capital delta") << QStringList{ch(0x2206), ch(0x0394)} << "\\Delta\\Delta"
                                                 << "%DELTA%DELTA";
    QTest::newRow("capital and small sigma") << QStringList{ch(0x03A3), ch(0x03C3)} << "\\Sigma\\sigma"
                                             << "%SIGMA%sigma";
    // In LibreOffice the arrow becomes " toward " with blanks on both sides.
    QTest::newRow("arrow") << QStringList{ch(0x2192)} << "\\to" << " toward ";
    QTest::newRow("double-struck R") << QStringList{ch(0x211D)} << "\\mathbb{R}" << "setR";
    QTest::newRow("degree sign") << QStringList{ch(0x00B0)} << "^{\\circ}" << ch(0x00B0);
    QTest::newRow("not a subset, empty set") << QStringList{ch(0x2284), ch(0x2205)} << "\\nsubseteq\\varnothing"
                                             << " nsubset  emptyset ";
    // Where LibreOffice has no word, the character is written as it is; the next two rows do the
    // same for marks and circled numbers.
    QTest::newRow("therefore has no LibreOffice word") << QStringList{ch(0x2234)} << "\\therefore" << ch(0x2234);
    const QStringList marks{ch(0x2228), ch(0x2283), ch(0x2713), ch(0x2717), ch(0x2022)};
    QTest::newRow("logic signs and marks") << marks << "\\vee\\supset\\checkmark\\times\\bullet"
                                           << marks.join(QString());
    const QStringList circled{ch(0x24EA), ch(0x2460), ch(0x2468)};
    QTest::newRow("circled numbers") << circled
                                     << "\\text{\\textcircled{0}}\\text{\\textcircled{1}}\\text{\\textcircled{9}}"
                                     << circled.join(QString());
    // The omicron is written as the Latin letter o in LaTeX only.
    QTest::newRow("omicron is set as the Latin letter") << QStringList{ch(0x03BF)} << "o" << ch(0x03BF);
    // One token holding two signs: LaTeX looks up each character and writes two commands,
    // LibreOffice writes the text unchanged.
    QTest::newRow("two characters are looked up one by one for LaTeX only")
        << QStringList{ch(0x2265) + ch(0x2265)} << "\\geq\\geq" << ch(0x2265) + ch(0x2265);
    QTest::newRow("a Latin letter") << QStringList{"a"} << "a" << "a";
}

void TestTextNotations::symbols()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, latex);
    QFETCH(QString, libreOffice);
    // The symbol kinds share the tables; each text goes through another.
    const QList<JTETokenTypes> kinds{TK_SYMBOL,        TK_SPACEDSYMBOL,   TK_GREEK,          TK_WDSYMBOL,
                                     TK_UNBOLDSYMBOL, TK_DOUBLESTRUCK, TK_MTEXTRASYMBOL, TK_EQUATIONNUMBER};
    // A variable after them, so that no relation ends the row.
    const Exports out = export_([&](Builder& b, JTEOptions&) {
        QList<JTEToken*> tokens;
        for (const QString& text : texts)
            tokens << b.token(kinds.at(tokens.size() % kinds.size()), text);
        // The operator << appends x to the list and passes the whole list to root.
        b.root(tokens << b.var("x"));
    });
    // The expected strings therefore end in the variable's "{x}".
    QCOMPARE(out.latex, latex + "{x}");
    QCOMPARE(out.libreOffice, libreOffice + "{x}");
}

void TestTextNotations::tokenLevel()
{
    JTEquation6 equation;
    Builder b(equation);
    const JTEOptions options;
    bool consumed = true;
    // Tokens are exported one at a time here: each call gets the text written before the token and
    // reports through consumed whether the token used it. A variable ignores "{a}" and clears
    // consumed, which was set true first so the clearing shows.
    QCOMPARE(b.var("y")->GetLatex("{a}", consumed, options), QString("{y}"));
    QVERIFY(!consumed);
    consumed = true;
    QCOMPARE(b.var("y")->GetLibreOffice("{a}", consumed, options), QString("{y}"));
    QVERIFY(!consumed);
    JTEToken* subscript = b.token(TK_SUBSCRIPT, "\\", {b.num("1")});
    // A subscript takes "{a}" as its base and sets consumed; its bare number is written without
    // braces, "_1".
    QCOMPARE(subscript->GetLatex("{a}", consumed, options), QString("{a}_1"));
    QVERIFY(consumed);
    // consumed is cleared first, so the LibreOffice call must set it itself.
    consumed = false;
    QCOMPARE(subscript->GetLibreOffice("{a}", consumed, options), QString("{a}_1"));
    QVERIFY(consumed);
    JTETokenList list;
    // An empty list writes just the two strings given as its start and end.
    QCOMPARE(list.GetLatex("<", ">", options), QString("<>"));
    QCOMPARE(list.GetLibreOffice("<", ">", options), QString("<>"));
}

// The Moodle form is the LaTeX form with MathJax's spellings where pdflatex
// and MathJax draw no spelling alike: the LaTeX form holds latexPiece, and
// the Moodle form is the same with moodlePiece in its place.
void TestTextNotations::moodleForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("latexPiece");
    QTest::addColumn<QString>("moodlePiece");
    // Both function names in the line become \mathrm, since the replacement in moodleForm changes
    // every occurrence of the piece.
    QTest::newRow("function names are read as \\mathrm")
        << "sin x + cos-1 y" << "\\operatorname" << "\\mathrm";
    // The strike in the Moodle form uses MathJax's enclose extension, loaded by
    // "\require{enclose}" in the same fragment.
    QTest::newRow("a strike through the term, with its extension")
        << "so(2x)" << "{\\mathstrut\\overline{\\smash[t]{2{x}}\\vphantom{.}}}"
        << "{\\require{enclose}\\enclose{downdiagonalstrike}{2{x}}}";
    QTest::newRow("a circled digit in text")
        << "\"step " + ch(0x2460) + "\"" << "\\text{\\textcircled{1}}" << "\\require{enclose}\\enclose{circle}{1}";
    QTest::newRow("a circled digit among symbols")
        << ch(0x2468) + "+1" << "\\text{\\textcircled{9}}" << "\\require{enclose}\\enclose{circle}{9}";
    // Where both pieces are the same, the row shows that the Moodle form equals the LaTeX form as
    // a whole.
    QTest::newRow("arrows over a group are the same")
        << "<->(x+y)=-->(a+b)+<--(u+v)" << "\\overleftrightarrow{{{x}+{y}}}" << "\\overleftrightarrow{{{x}+{y}}}";
    QTest::newRow("automatic vectors are the same")
        << "e^(i pi)+1=0" << "\\mathbf{\\vec{e}}^{\\mathbf{\\vec{i}}~\\pi}" << "\\mathbf{\\vec{e}}^{\\mathbf{\\vec{i}}~\\pi}";
    // MathJax shows the text font's ligatures as they stand.
    QTest::newRow("dashes in text")
        << "\"Mon" + ch(0x2013) + "Fri " + ch(0x2014) + " 9" + ch(0x2012) + "5 a" + ch(0x2010) + "b\""
        << "\\text{Mon--Fri --- 9--5 a-b}" << "\\text{Mon" + ch(0x2013) + "Fri " + ch(0x2014) + " 9" + ch(0x2012) + "5 a-b}";
    // LaTeX spells the curly quotation marks with backquotes and apostrophes; the Moodle form
    // keeps the characters.
    QTest::newRow("quotation marks in text")
        << "\"" + ch(0x201C) + "a" + ch(0x201D) + " " + ch(0x2018) + "b" + ch(0x2019) + "\""
        << "\\text{``a'' `b'}" << "\\text{" + ch(0x201C) + "a" + ch(0x201D) + " " + ch(0x2018) + "b" + ch(0x2019) + "}";
    // Where two marks side by side would merge into one ligature in the text font, the LaTeX form
    // puts "{}" between them, as "'{}'" for two closing single quotes; the Moodle form keeps the
    // characters and needs no parting.
    QTest::newRow("ligatures that the text font would make across a mark are parted")
        << "\"a-" + ch(0x2013) + "b " + ch(0x2019) + ch(0x2019) + " Hi!" + ch(0x201C) + " c" + ch(0x2010) + "-d\""
        << "\\text{a-{}--b '{}' Hi!{}`` c-{}-d}"
        << "\\text{a-" + ch(0x2013) + "b " + ch(0x2019) + ch(0x2019) + " Hi!" + ch(0x201C) + " c--d}";
    // A dash typed among symbols, outside quotes, is still set as text, "\text{--}".
    QTest::newRow("a dash among symbols") << "1990" + ch(0x2013) + "2000" << "\\text{--}"
                                          << "\\text{" + ch(0x2013) + "}";
    // The backslash and ampersand are escaped alike in both forms.
    QTest::newRow("special characters in text are the same")
        << "\"C:\\temp\\\" + \"R&D\"" << "\\text{C:$\\backslash{}$temp$\\backslash{}$}~+~\\text{R$\\&$D}"
        << "\\text{C:$\\backslash{}$temp$\\backslash{}$}~+~\\text{R$\\&$D}";
}

void TestTextNotations::moodleForm()
{
    QFETCH(QString, text);
    QFETCH(QString, latexPiece);
    QFETCH(QString, moodlePiece);
    JTEOptions options;
    JTEquation6 equation;
    equation.Set(text, options);
    const QString latex = equation.GetLatex();
    // Checking that the LaTeX holds the piece first keeps the comparison below from passing only
    // because the replacement found nothing to change.
    QVERIFY2(latex.contains(latexPiece), qPrintable(latex));
    // QString(latex) copies the const string so replace can change it; replace swaps every
    // occurrence of the piece.
    QCOMPARE(JTELatexWriter::equation(equation, JTELatexForm::Moodle), QString(latex).replace(latexPiece, moodlePiece));
}

void TestTextNotations::numbersTakeTheLocaleDecimalPoint_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    // In C the decimal point and the separator are both written as in the token text.
    QTest::newRow("C") << "C" << "2.5,2.5";
    // Under de_DE the number token's point becomes a comma and the separator a semicolon, while
    // the TK_WHOLENUMBER token keeps "2.5" as typed.
    QTest::newRow("de_DE") << "de_DE" << "2,5;2.5";
}

void TestTextNotations::numbersTakeTheLocaleDecimalPoint()
{
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    // The row's locale is held by ScopedLocale for the rest of this slot, around both exports.
    JTTest::ScopedLocale scoped(locale);
    const Exports out = export_([](Builder& b, JTEOptions&) {
        b.root({b.num("2.5"), b.token(TK_SEPARATOR, ","), b.token(TK_WHOLENUMBER, "2.5")});
    });
    // Both forms must give the same string.
    QCOMPARE(out.latex, expected);
    QCOMPARE(out.libreOffice, expected);
}

void TestTextNotations::everyKindKeepsGroupsBalanced()
{
    // Every kind, with something in each child row and with none, between a
    // variable and a power, in each option value; the kinds that read their
    // text try each word they know.
    const QStringList words{"AB", "(,", "{,#", "|,|", "[|,|]", ",", "", "lim", "int", "sum", "product", "box",
                            "so", "@", "_", "::"};
    // Kinds run from TK_ERROR to the kind one past TK_EQUATIONNUMBER, the same extra kind the last
    // constructs row uses.
    for (int kind = TK_ERROR; kind <= TK_EQUATIONNUMBER + 1; ++kind) {
        // Only these three kinds get the word list; the rest are built with "AB".
        const bool readsWord = kind == TK_BRACKETS || kind == TK_CODEDRAW2 || kind == TK_MODIFIER;
        for (int value = 0; value <= 4; ++value) {
            for (const QString& text : readsWord ? words : QStringList{"AB"}) {
                for (bool filled : {true, false}) {
                    const Exports out = export_([=](Builder& b, JTEOptions& o) {
                        // One value sets all five style options together, so each pass tries every
                        // option at the same value from 0 to 4.
                        o.DoubleCaps = o.DisplayVect = o.IntegralStyle = o.MultiplyStyle = o.PermCombStyle = value;
                        // A filled token gets a, 1 and c as its three child rows; otherwise it has
                        // none.
                        JTEToken* t = filled ? b.token(JTETokenTypes(kind), text, {b.var("a")}, {b.num("1")},
                                                       {b.var("c")})
                                             : b.token(JTETokenTypes(kind), text);
                        // The token stands between a variable and a power, so it is exported both
                        // after a possible base and as the base of the power.
                        b.root({b.var("x"), t, b.token(TK_POWER, "^", {b.group({b.num("2")})})});
                    });
                    const QString where =
                        QStringLiteral("kind %1, text \"%2\", option %3: ").arg(kind).arg(text).arg(value);
                    // LaTeX has no quotes to skip; quotes is true only for LibreOffice, whose
                    // quoted text may hold braces of its own.
                    const QString latex = unbalanced(out.latex, false, "\\\\left\\b", "\\\\right\\b");
                    // The failure message gives the kind number, text and option value, then the
                    // problem and the whole output. A kind reading words makes 5 values times 16
                    // words times 2 fillings, 160 exports.
                    QVERIFY2(latex.isEmpty(), qPrintable(where + latex + "\n" + out.latex));
                    const QString libre = unbalanced(out.libreOffice, true, "\\bleft\\b", "\\bright\\b");
                    QVERIFY2(libre.isEmpty(), qPrintable(where + libre + "\n" + out.libreOffice));
                }
            }
        }
    }
}

void TestTextNotations::deepNestingStopsAtTheBound()
{
    // Three times the bound, alternating: i=0 a fraction, i=1 a bracket group and so on, each
    // wrapping the one before as its first child row with 2 as its second.
    const int levels = 3 * JTE_MAX_NESTING_DEPTH;
    const Exports out = export_([=](Builder& b, JTEOptions&) {
        JTEToken* inner = b.var("x");
        for (int i = 0; i < levels; ++i)
            inner = b.token(i % 2 ? TK_BRACKETS : TK_FRACTION, "(,)", {inner}, {b.num("2")});
        b.root({inner});
    });
    // The innermost x lies past the bound, so it must not be written in either form.
    QVERIFY(!out.latex.contains("{x}"));
    // The output must still reach some depth: were the bound 40, 120 levels holding 60 fractions
    // would be built, and more than 10 must be written.
    QVERIFY(out.latex.count("\\frac") > JTE_MAX_NESTING_DEPTH / 4);
    QVERIFY(!out.libreOffice.contains("{x}"));
    QVERIFY(out.libreOffice.count(" over ") > JTE_MAX_NESTING_DEPTH / 4);
}

void TestTextNotations::parsedLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QString>("libreOffice");
    QTest::newRow("power") << "x^2" << "{x}^{2}" << "{x}^{2}";
    // After the blank, "mu" is read as the Greek letter and "kg" as a unit; the typed blank is
    // written as "~".
    QTest::newRow("unit after a Greek letter") << "5 mukg" << "5~\\mu kg" << "5~%mu kg";
    QTest::newRow("quoted text with LaTeX's special characters") << "\"a%b\" = 1" << "\\text{a$\\%$b}~=~1"
                                                                  << "\"a%b\"~=~1";
    // An unclosed bracket writes the empty right side, "\right." and "right none".
    QTest::newRow("unclosed bracket") << "(a" << "{\\left({a}\\right.}" << "{left({a} right none}";
    // The typed wizard matrix gives the list matrix() builds, with two blanks after each column,
    // here inside square brackets.
    QTest::newRow("wizard matrix") << "[(1)&(3)  (2)&(4)  ]"
                                   << "{\\left[\\begin{matrix}{1}&{2}\\\\\n{3}&{4}\n\\end{matrix} \\right]}"
                                   << "{left[ matrix {{1}#{2}##{3}#{4}} right]}";
}

void TestTextNotations::parsedLines()
{
    QFETCH(QString, text);
    QFETCH(QString, latex);
    QFETCH(QString, libreOffice);
    const Exports out = exportLine(text);
    QCOMPARE(out.latex, latex);
    QCOMPARE(out.libreOffice, libreOffice);
}

void TestTextNotations::parsedCorpusKeepsGroupsBalanced()
{
    // Each option set from the corpus is tried with each corpus line.
    for (const JTEOptions& options : ExportCorpus::optionSets(true)) {
        for (const QString& text : ExportCorpus::lines()) {
            // Each line gets its own copy of the option set, so nothing Set does with it reaches
            // the next line.
            JTEOptions own = options;
            JTEquation6 equation;
            equation.Set(text, own);
            const QString latex = equation.GetLatex();
            // The same balance checks as in everyKindKeepsGroupsBalanced, on parsed lines; the
            // message leads with the typed line.
            const QString latexProblem = unbalanced(latex, false, "\\\\left\\b", "\\\\right\\b");
            QVERIFY2(latexProblem.isEmpty(), qPrintable(text + ": " + latexProblem + "\n" + latex));
            const QString libre = equation.GetLibreOffice();
            const QString libreProblem = unbalanced(libre, true, "\\bleft\\b", "\\bright\\b");
            QVERIFY2(libreProblem.isEmpty(), qPrintable(text + ": " + libreProblem + "\n" + libre));
        }
    }
}

// Blanks typed inside the brackets of a body after limits stay in the body:
// each notation writes the line as it writes it without them, but for the
// blanks (a body cut at the first blank lost its closing bracket).
void TestTextNotations::blanksInABracketedBody_data()
{
    // The corpus table adds the typed and withoutBlanks columns fetched below.
    ExportCorpus::bracketedBodyTable();
}

void TestTextNotations::blanksInABracketedBody()
{
    QFETCH(QString, typed);
    QFETCH(QString, withoutBlanks);
    // A notation pairs a writer with the spelling it gives a typed blank, so that spelling can be
    // stripped before comparing.
    struct Notation {
        const char* name;
        std::function<QString(const JTEquation6&)> write;
        QString blank;
    };
    // MathML writes a blank as an mi holding a no-break space and Office Math as a run holding
    // "&nbsp;"; LaTeX and LibreOffice both use "~".
    const Notation notations[] = {
        {"LaTeX", [](const JTEquation6& e) { return e.GetLatex(); }, "~"},
        {"LibreOffice", [](const JTEquation6& e) { return e.GetLibreOffice(); }, "~"},
        {"MathML", [](const JTEquation6& e) { return e.GetMathML(); }, "<mml:mi>" + ch(0x00A0) + "</mml:mi>"},
        {"Office Math", [](const JTEquation6& e) { return e.GetOMML(1.5); }, "<m:r>&nbsp;</m:r>"},
    };
    // Each text is parsed on a new equation with new-record options, written, and stripped of
    // every occurrence of the blank spelling.
    auto written = [](const QString& text, const Notation& notation) {
        JTEOptions options;
        JTEquation6 equation;
        equation.Set(text, options);
        return notation.write(equation).remove(notation.blank);
    };
    for (const Notation& notation : notations) {
        const QString plain = written(withoutBlanks, notation);
        // The line without blanks must hold its closing parenthesis, so the equality below also
        // shows that the typed line keeps it.
        QVERIFY(plain.contains(')'));
        // The notation's name is the failure message.
        QVERIFY2(written(typed, notation) == plain, notation.name);
    }
}

// A blank typed after the comma of an operator's arguments spaces the line,
// not the limit: every notation writes the line as without it, whether or
// not commas make column vectors. A blank after any other comma stays.
void TestTextNotations::blankAfterAnArgumentComma_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("withoutBlanks");
    QTest::addColumn<bool>("columnVectors");
    // Each pair is a typed line and the same line without the blanks after argument commas; in the
    // last, the blank after the comma of "(k, 2)" is kept in both, since that comma is not an
    // argument comma.
    const QList<QPair<QString, QString>> lines{
        {"int(0, 1) x dx", "int(0,1) x dx"},
        {"sigma(k=1,  n) k^2", "sigma(k=1,n) k^2"},
        {"lim(x->0, y->0) f", "lim(x->0,y->0) f"},
        {"int(0, int(0, 1) t dt) x dx", "int(0,int(0,1) t dt) x dx"},
        {"product(k=1, n) (k, 2)", "product(k=1,n) (k, 2)"},
    };
    // Each line is added twice, with column vector detection off and on; the second pass adds "
    // (columns)" to the name so rows stay unique.
    for (bool columns : {false, true})
        for (const auto& line : lines)
            QTest::newRow(qPrintable(line.first + (columns ? " (columns)" : ""))) << line.first << line.second
                                                                                 << columns;
}

void TestTextNotations::blankAfterAnArgumentComma()
{
    QFETCH(QString, typed);
    QFETCH(QString, withoutBlanks);
    QFETCH(bool, columnVectors);
    const auto exports = [&](const QString& text) {
        JTEOptions options;
        // DetectColumnVectors comes from the row; it is the only option changed from a new record.
        options.DetectColumnVectors = columnVectors;
        JTEquation6 equation;
        equation.Set(text, options);
        // All four forms are compared as one list, so a difference in any of them fails the row
        // and prints both lists.
        return QStringList{equation.GetLatex(), equation.GetLibreOffice(), equation.GetMathML(),
                           equation.GetOMML(1.5)};
    };
    QCOMPARE(exports(typed), exports(withoutBlanks));
}

// Lines whose LaTeX or LibreOffice text lost a mark, a bound or a sign of
// the display, or held one that the reader refuses: the fragment each
// writes now (an empty fragment: that notation is not the point).
void TestTextNotations::displayedMarks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QString>("libreOffice");

    // In LibreOffice the bounds after the brackets are written with rsub and rsup.
    QTest::newRow("evaluation bracket with its bounds")
        << "[x^2]0,1" << "{\\left[{x}^{2} \\right]}_{0}^{1}" << "{left[{x}^{2} right]} rsub {0} rsup {1}";
    // The one-sided approach "0+" keeps its sign as a power; LibreOffice quotes the "+".
    QTest::newRow("one-sided bound") << "lim(x->0+) 1/x" << "{x}\\to0^+}" << "{x} toward 0^\"+\"}";
    // A relation ending the equation stays in both forms; LibreOffice quotes it.
    QTest::newRow("relation ending the equation") << "x=" << "{x}=" << "{x}\"=\"";
    // An empty fragment is contained in any string, so these rows check LibreOffice only.
    QTest::newRow("sign ending a group") << "(a+)" << "" << "{left({a}\"+\" right)}";
    QTest::newRow("minus-or-plus ending the equation") << "a -+" << "" << "\"" + ch(0x2213) + "\"";
    // A trailing multiplication is written as the times sign, quoted in LibreOffice.
    QTest::newRow("multiplication ending the equation, as the display draws it")
        << "2*" << "2\\times" << "2\"" + ch(0x00D7) + "\"";
    QTest::newRow("sign inside the equation stays") << "a+b" << "{a}+{b}" << "{a}+{b}";
    // Of two multiplication signs the first is quoted and the second written as " times ".
    QTest::newRow("multiplication sign before another") << "2**3" << "2\\times\\times3"
                                                         << "2\"" + ch(0x00D7) + "\" times 3";
    // The first of two relations is quoted in LibreOffice.
    QTest::newRow("relation before another") << "a==b" << "" << "{a}\"=\"={b}";
    QTest::newRow("sign before a minus stays") << "a=-b" << "" << "{a}=-{b}";
    QTest::newRow("quoted text ending in a backslash")
        << "\"a\\\"+x" << "\\text{a$\\backslash{}$}+{x}" << "\"a\\ \"+{x}";
    QTest::newRow("evaluation bar") << "d/dx x^2 @(x=3)" << "{x}^{2}~\\Big|_{{x}=3}"
                                    << "{x}^{2}~{ evaluate {} from {{x}=3}}";
    // An evaluation bar without a point takes the subscript and power
    // after it as its bounds: one subscript, not two.
    QTest::newRow("evaluation bar with both bounds") << "f@\\(0)^(1)" << "{f}\\Big|_{0}^{1}"
                                                     << "{f}{ evaluate {} from {0} to {1}}";
    // The bar with both bounds is wrapped in braces so the prime after it is not another script;
    // the LibreOffice fragment is empty.
    QTest::newRow("prime after an evaluation bar's bounds") << "f@\\(0)^(1)'" << "{f}{\\Big|_{0}^{1}}'" << "";
    // The degree sign is a power in LaTeX: a prime after it would be a
    // second one.
    QTest::newRow("prime after the degree sign") << "x=30`'+1" << "{x}=30{^{\\circ}}'+1"
                                                 << "{x}=30" + ch(0x00B0) + "'+1";
    // Every approach of a limit stands under it.
    QTest::newRow("double limit") << "lim(x->0, y->0) f" << "\\lim_{{x}\\to0,\\,{y}\\to0}"
                                  << " lim csub{{x} toward 0," + ch(0x2009) + "{y} toward 0}{}";
    QTest::newRow("one-sided double limit") << "lim(x->0-, y->0+) f" << "\\lim_{{x}\\to0^-,\\,{y}\\to0^+}"
                                            << "";
    QTest::newRow("strike-through") << "so(x+1)" << "{\\mathstrut\\overline{\\smash[t]{{x}+1}\\vphantom{.}}}"
                                    << "{ overstrike {{x}+1}}";
    // A typed tilde is "\sim{}" in LaTeX, the braces ending the command, and quoted in
    // LibreOffice.
    QTest::newRow("typed tilde") << "a~b" << "{a}\\sim{}{b}" << "{a}\"~\"{b}";
    // Arrows span the group under them, as the display draws them.
    QTest::newRow("arrow to the left") << "<--v" << "\\overleftarrow{{v}}" << "{{v} csup leftarrow}";
    QTest::newRow("arrow both ways") << "<->v" << "\\overleftrightarrow{{v}}" << "{{v} csup " + ch(0x2194) + "}";
    // As in constructs, only the right arrow is widevec in LibreOffice.
    QTest::newRow("arrow to the right") << "-->v" << "\\overrightarrow{{v}}" << " widevec {v}";
    QTest::newRow("arrow both ways over a group")
        << "<->(x+y)=z" << "\\overleftrightarrow{{{x}+{y}}}={z}" << "{{{x}+{y}} csup " + ch(0x2194) + "}={z}";
    QTest::newRow("arrow to the right over a group") << "-->(a+b)" << "\\overrightarrow{{{a}+{b}}}"
                                                     << " widevec {{a}+{b}}";
    QTest::newRow("arrow to the left over a group") << "<--(u+v)" << "\\overleftarrow{{{u}+{v}}}"
                                                    << "{{{u}+{v}} csup leftarrow}";
    // Several digits under an arrow are one number, written without braces of their own.
    QTest::newRow("arrow over a number of several digits") << "-->12" << "\\overrightarrow{12}" << " widevec 12";
    // LibreOffice draws a combining mark after its letter on a circle of
    // its own: the mark is LibreOffice's accent over the letter.
    QTest::newRow("combining marks") << "x" + ch(0x0302) + "+a" + ch(0x20D7) + "+t" + ch(0x0303) + ch(0x0307)
                                     << "\\hat{{x}}+\\vec{{a}}+\\dot{\\tilde{{t}}}"
                                     << "hat{{x}}+vec{{a}}+dot{tilde{{t}}}";
    // A combining mark with no letter before it is set over an empty group, and the x after it is
    // a group of its own.
    QTest::newRow("combining mark first in its row") << ch(0x0301) + "x" << "\\acute{}{x}" << "acute{{}}{x}";
    // "_and" and "_not" are written as "\bullet" and "\sim{}" in LaTeX, and as the bullet
    // character and a quoted tilde in LibreOffice.
    QTest::newRow("logic keyword the options give no symbol")
        << "p _and q _not r" << "{p}~\\bullet~{q}~\\sim{}~{r}" << "{p}~" + ch(0x2022) + "~{q}~\"~\"~{r}";
}

void TestTextNotations::displayedMarks()
{
    QFETCH(QString, text);
    QFETCH(QString, latex);
    QFETCH(QString, libreOffice);
    const Exports out = exportLine(text);
    // contains, not equality, so the fragment may sit anywhere in the output; the whole output is
    // printed on failure.
    QVERIFY2(out.latex.contains(latex), qPrintable(out.latex));
    QVERIFY2(out.libreOffice.contains(libreOffice), qPrintable(out.libreOffice));
}

// Characters outside ASCII in LaTeX: the font command of a mathematical
// alphanumeric symbol, the nearest where amsmath and amssymb have none, text
// for a letter of the text font, the command of a sign, prime or dotless
// letter (a large operator with its limits on it), an accent for a combining
// mark, a math-mode space for a space of fixed width and nothing for a
// zero-width one, and the code point for the rest. LibreOffice sets them all
// as they are, a combining mark as its accent over the letter before it.
void TestTextNotations::charactersPdflatexSets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("latex");

    // Builds a string from a full code point with fromUcs4, for characters past the 16-bit range
    // ch covers.
    const auto mathChar = [](uint code) { return QString::fromUcs4(&code, 1); };
    QTest::newRow("italic, double-struck capital, bold digit")
        << mathChar(0x1D465) + "+" + mathChar(0x1D538) + "+" + mathChar(0x1D7CF)
        << "\\mathit{x}+\\mathbb{A}+\\mathbf{1}";
    // Where amssymb has no double-struck form, the nearest, bold, is written.
    QTest::newRow("double-struck digit and small letter are bold")
        << mathChar(0x1D7D9) + "+" + mathChar(0x1D569) << "\\mathbf{1}+\\mathbf{x}";
    QTest::newRow("script capital and small letter")
        << mathChar(0x1D49C) + "+" + mathChar(0x1D4B6) << "\\mathcal{A}+\\mathit{a}";
    QTest::newRow("fraktur, sans-serif, monospace, bold italic")
        << mathChar(0x1D504) + mathChar(0x1D5BA) + mathChar(0x1D68A) + mathChar(0x1D482)
        << "\\mathfrak{A}\\mathsf{a}\\mathtt{a}\\boldsymbol{a}";
    QTest::newRow("letterlike letters left out of the block")
        << mathChar(0x210E) + mathChar(0x212C) + mathChar(0x210C) << "\\mathit{h}\\mathcal{B}\\mathfrak{H}";
    QTest::newRow("bold and italic Greek")
        << mathChar(0x1D6C2) + mathChar(0x1D6AA) + mathChar(0x1D6E4) << "\\boldsymbol{\\alpha}\\boldsymbol{\\Gamma}\\mathit{\\Gamma}";
    // The Greek capital is written as the upright Latin A, and the omicron after it as o.
    QTest::newRow("Greek capital like a Latin one") << ch(0x0391) + ch(0x03BF) << "\\mathrm{A}o";
    QTest::newRow("letter of the text font") << ch(0x00E9) << "\\text{" + ch(0x00E9) + "}";
    // A character with no form is written as its code point in brackets inside \text.
    QTest::newRow("character without a form") << ch(0x2603) << "\\text{[U+2603]}";
    // Inside quoted text a math sign or math letter is switched into math mode with "$...$", while
    // the text-font letter and the code point stay as text.
    QTest::newRow("in quoted text") << "\"" + ch(0x00E9) + ch(0x2192) + mathChar(0x1D465) + ch(0x2603) + "\""
                                    << "\\text{" + ch(0x00E9) + "$\\to$$\\mathit{x}$[U+2603]}";
    QTest::newRow("a logic sign the settings offer") << "p " + ch(0x2227) + " " + ch(0x00AC) + "q"
                                                     << "{p}~\\wedge~\\neg{q}";
    // Each prime sign becomes as many apostrophes as it stands for.
    QTest::newRow("primes") << "y" + ch(0x2033) + "+y" + ch(0x2032) + "+y" + ch(0x2034) + "+y" + ch(0x2057) + "=0"
                            << "{y}''+{y}'+{y}'''+{y}''''=0";
    QTest::newRow("contour and multiple integrals") << ch(0x222E) + " x+" + ch(0x222C) + ch(0x222D)
                                                    << "\\oint~{x}+\\iint\\iiint";
    QTest::newRow("frown and smile") << "a" + ch(0x2322) + "b" + ch(0x2323) + "c" << "{a}\\frown{b}\\smile{c}";
    QTest::newRow("dotless letters") << ch(0x0131) + "+" + ch(0x0237) << "\\imath+\\jmath";
    QTest::newRow("combining marks over the letter before them")
        << "x" + ch(0x0303) + "+y" + ch(0x0308) + "+z" + ch(0x0303) + ch(0x0304) + "+v" + ch(0x20D7)
        << "\\tilde{{x}}+\\ddot{{y}}+\\bar{\\tilde{{z}}}+\\vec{{v}}";
    // Zero-width characters write nothing, leaving the three groups side by side.
    QTest::newRow("zero-width spaces and invisible operators")
        << "a" + ch(0x200B) + "b" + ch(0x2062) + "c" + ch(0xFEFF) << "{a}{b}{c}";
    QTest::newRow("spaces of fixed width") << "a" + ch(0x2009) + "b" + ch(0x2003) + "c" + ch(0x2002) + "d"
                                           << "{a}\\,{b}\\quad{c}\\enspace{d}";
    // The typed "\(i=1)^(n)" and the like after each operator sign are its limits.
    QTest::newRow("large operators with their limits")
        << ch(0x22C3) + "\\(i=1)^(n) A\\i+" + ch(0x22C2) + "\\(i)B\\i+" + ch(0x2210) + "^(n)C+" + ch(0x2A01) + ch(0x2A02)
        << "\\bigcup_{{i}=1}^{{n}}~{A}_{{i}}+\\bigcap_{{i}}{B}_{{i}}+\\coprod^{{n}}{C}+\\bigoplus\\bigotimes";
    QTest::newRow("a typed sum and integral with their limits")
        << ch(0x2211) + "\\(k=1)^(n) k+" + ch(0x222B) + "\\(0)^(1) x"
        << "\\sum_{{k}=1}^{{n}}~{k}+\\int_{0}^{1}~{x}";
    QTest::newRow("relations and delimiters")
        << "a" + ch(0x2224) + "b" + ch(0x2225) + "c" + ch(0x2016) + "v" + ch(0x2016) + ch(0x230A) + "x" + ch(0x230B)
               + ch(0x2308) + "y" + ch(0x2309)
        << "{a}\\nmid{b}\\parallel{c}\\|{v}\\|\\lfloor{x}\\rfloor\\lceil{y}\\rceil";
    QTest::newRow("dagger, long arrow and dots") << "A" + ch(0x2020) + ch(0x27F9) + "B" + ch(0x22EE) + ch(0x22F1)
                                                 << "{A}\\dagger\\Longrightarrow{B}\\vdots\\ddots";
    QTest::newRow("marks and spaces in quoted text")
        << "\"x" + ch(0x0303) + " n" + ch(0x0303) + " a" + ch(0x2009) + "b" + ch(0x200B) + "c" + ch(0x2033) + "\""
        << "\\text{$\\tilde{\\text{x}}$ " + ch(0x00F1) + " a$\\,$bc$''$}";
}

// Every character above is written alike in the Moodle form.
void TestTextNotations::charactersPdflatexSets()
{
    QFETCH(QString, text);
    QFETCH(QString, latex);
    const Exports out = exportLine(text);
    // The LaTeX of the line is compared exactly.
    QCOMPARE(out.latex, latex);
    JTEOptions options;
    JTEquation6 equation;
    equation.Set(text, options);
    // The Moodle form, written from a second parse of the same text, must match that LaTeX
    // exactly.
    QCOMPARE(JTELatexWriter::equation(equation, JTELatexForm::Moodle), latex);
    // The typed text without its quote marks; its last character must appear in LibreOffice, which
    // sets characters as they are.
    const QChar last = QString(text).remove('"').back();
    // A nonspacing mark in last place is skipped, since LibreOffice writes it as an accent word
    // over its letter; the row of combining marks ends in one.
    if (last.category() != QChar::Mark_NonSpacing)
        QVERIFY(out.libreOffice.contains(last));
}

// A bracket without a partner is drawn as its text, at the size of the
// text beside it: every notation writes it where the display draws it, as
// a bracket that its reader sets alone and does not stretch.
void TestTextNotations::unmatchedBrackets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QString>("libreOffice");
    QTest::addColumn<QString>("bracket");

    // LibreOffice escapes a lone bracket with a backslash, "\)", so it neither pairs nor
    // stretches.
    QTest::newRow("closing a variable") << "y)" << "{y})" << "{y}\\)" << ")";
    QTest::newRow("closing a sum") << "x+1)" << "{x}+1)" << "{x}+1\\)" << ")";
    // A brace is escaped in both forms.
    QTest::newRow("brace") << "3}" << "3\\}" << "3\\}" << "}";
    QTest::newRow("two") << "a))" << "{a}))" << "{a}\\)\\)" << ")";
    QTest::newRow("with a power") << "y)^2" << "{y})^{2}" << "{y}\\)^{2}" << ")";
    QTest::newRow("before an unclosed one")
        << "x+1) - (y" << "{x}+1)~-~{\\left({y}\\right.}" << "{x}+1\\)~-~{left({y} right none}" << ")";
    // The double bracket's closing part is "\]\rline" in LibreOffice, while LaTeX writes the typed
    // characters.
    QTest::newRow("double bracket keyword") << "a]|" << "{a}]|" << "{a}\\]\\rline" << "]|";
    QTest::newRow("bar after its partner closed another bracket")
        << "|a)|" << "{\\left | {a} \\right)}|" << "{left lline {a} right)}\\rline" << "|";
    // The piecewise mark is escaped in LaTeX and quoted in LibreOffice.
    QTest::newRow("piecewise mark") << "x#" << "{x}\\#" << "{x}\"#\"" << "#";
}

void TestTextNotations::unmatchedBrackets()
{
    QFETCH(QString, text);
    QFETCH(QString, latex);
    QFETCH(QString, libreOffice);
    QFETCH(QString, bracket);
    JTEquation6 equation;
    compareCommandNotations(equation, text, latex, libreOffice);
    // QCOMPARE inside compareCommandNotations returns from that helper only, so this slot checks
    // the failure flag and stops before the MathML and Office Math checks.
    if (QTest::currentTestFailed())
        return;
    const QString mathML = equation.GetMathML();
    // MathML sets the bracket as an operator with stretchy="false", and Office Math as a plain
    // run.
    QVERIFY2(mathML.contains("<mml:mo stretchy=\"false\">" + bracket + "</mml:mo>"), qPrintable(mathML));
    const QString omml = equation.GetOMML(1.5);
    QVERIFY2(omml.contains("<m:r>" + bracket + "</m:r>"), qPrintable(omml));
}

// LaTeX reads a prime as a power: after a construct that ends in a script
// it would be a second script of the same base ("Double superscript" in
// pdflatex, "Prime causes double exponent" in MathJax). The construct goes
// in braces, in the Moodle form too; LibreOffice reads the prime after the
// script as it stands, and MathML keeps it beside the script.
void TestTextNotations::primeAfterAScript_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QString>("libreOffice");
    QTest::addColumn<QString>("mathMl");

    // The prime as MathML writes it, as text after the script element; most rows check the closing
    // tag right before it.
    const QString prime = "<mml:mtext>'</mml:mtext>";
    // LaTeX braces the power before the prime; LibreOffice writes the prime straight after it.
    QTest::newRow("power") << "y^2'+y=0" << "{{y}^{2}}'+{y}=0" << "{y}^{2}'+{y}=0" << "</mml:msup>" + prime;
    QTest::newRow("two primes after a power") << "x^n''" << "{{x}^{{n}}}''" << "{x}^{{n}}''"
                                              << "</mml:msup><mml:mtext>''</mml:mtext>";
    QTest::newRow("subscript") << "a\\1'" << "{{a}_{1}}'" << "{a}_{1}'" << "</mml:msub>" + prime;
    QTest::newRow("prime sign") << "y^2" + ch(0x2032) << "{{y}^{2}}'" << "{y}^{2}" + ch(0x2032)
                                << "</mml:msup><mml:mtext>" + ch(0x2032) + "</mml:mtext>";
    QTest::newRow("bracket group with a power")
        << "f(x)^2'" << "{f}{{\\left({x} \\right)}^{2}}'" << "{f}{{left({x} right)}^{2}}'"
        << "</mml:msup></mml:mrow>" + prime;
    // The power after the subscript has an empty base, and only that "{}^{2}" is braced.
    QTest::newRow("power after a subscript") << "x\\(1)^(2)'" << "{x}_{1}{{}^{2}}'" << "{x}_{1}{}^{2}'"
                                             << "</mml:msup>" + prime;
    QTest::newRow("evaluation bracket") << "[x^2]0,1'" << "{{\\left[{x}^{2} \\right]}_{0}^{1}}'"
                                        << "{left[{x}^{2} right]} rsub {0} rsup {1}'" << "</mml:msubsup>" + prime;
    // A typed no-space between changes nothing: the prime still follows the power directly and
    // braces are needed.
    QTest::newRow("a no-space between") << "y^2!!'" << "{{y}^{2}}'" << "{y}^{2}'" << "</mml:msup>" + prime;
    // A typed blank parts the prime from the power, so LaTeX needs no braces; "~" keeps them
    // apart.
    QTest::newRow("a blank between") << "y^2 '" << "{y}^{2}~'" << "{y}^{2}~'" << prime;
    // Here the prime comes before the power and belongs to its base: MathML opens msup with an
    // mrow that starts with the prime.
    QTest::newRow("a power of the prime") << "y'^2" << "{y}'^{2}" << "{y}'^{2}" << "<mml:msup><mml:mrow>" + prime;
}

void TestTextNotations::primeAfterAScript()
{
    QFETCH(QString, text);
    QFETCH(QString, latex);
    QFETCH(QString, libreOffice);
    QFETCH(QString, mathMl);
    JTEquation6 equation;
    compareCommandNotations(equation, text, latex, libreOffice);
    // As in unmatchedBrackets, the slot stops when the helper's comparison failed.
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(equation.GetMathML().contains(mathMl), qPrintable(equation.GetMathML()));
}

// A construct of several atoms (a subscripted letter, a column, a
// permutation) in a power, a subscript, a fraction's part, a root, a bound
// or another construct's operand is one group there, in the Moodle form
// too: written bare, LaTeX read "\frac{a}_{n}{b}" as a misplaced
// subscript, "{x}^{a}_{n}" as n under x, and LibreOffice "x_a_n" as a
// fault.
void TestTextNotations::argumentOfSeveralAtoms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QString>("libreOffice");

    // The subscripted numerator is one group, "{{a}_{{n}}}", and the fraction itself is braced.
    QTest::newRow("numerator") << "(a\\(n))/(b)" << "{\\frac{{a}_{{n}}}{{b}}}" << "{{{{a}_{{n}}} over {{b}}}}";
    QTest::newRow("power") << "x^(a\\(n))" << "{x}^{{a}_{{n}}}" << "{x}^{{a}_{{n}}}";
    QTest::newRow("subscript") << "x\\(a\\(n))" << "{x}_{{a}_{{n}}}" << "{x}_{{a}_{{n}}}";
    QTest::newRow("subscript holding a subscript and a power")
        << "x\\(x\\(1)^2)" << "{x}_{{x}_{1}{}^{2}}" << "{x}_{{x}_{1}{}^{2}}";
    QTest::newRow("root index") << "(a\\(n))root(x)" << "{\\sqrt[{{a}_{{n}}}]{{x}}}" << "{nroot{{a}_{{n}}}{{x}}}";
    QTest::newRow("bound of an evaluation bar")
        << "f@\\(a\\(n))^(1)" << "{f}\\Big|_{{a}_{{n}}}^{1}" << "{f}{ evaluate {} from {{a}_{{n}}} to {1}}";
    QTest::newRow("bound of an evaluation bracket")
        << "[x]a\\(n),1" << "{\\left[{x} \\right]}_{{a}_{{n}}}^{1}" << "{left[{x} right]} rsub {{a}_{{n}}} rsup {1}";
    QTest::newRow("under an arrow, which LibreOffice sets over one group")
        << "-->(a\\(n))" << "\\overrightarrow{{a}_{{n}}}" << " widevec {{a}_{{n}}}";
    // The trailing comma makes "2," a column of 2 and a blank cell; that column is the
    // permutation's lower part, and the whole permutation is braced.
    QTest::newRow("column as a permutation's size")
        << "5P2," << "{^{5}\\textrm{P}_{\\begin{matrix}{2}\\\\\n~\n\\end{matrix}}}" << "{P lsup{5}_{stack {{2} # ~ }}}";
    // "sr(x),(a+b)" makes a column under a root, and that root is the integral's lower limit, so
    // it is braced as one group under "_".
    QTest::newRow("column under a root in a limit")
        << "int(sr(x),(a+b)) x dx"
        << "\\int_{{\\sqrt{\\begin{matrix}{{x}}\\\\\n{a}+{b}\n\\end{matrix}}}} {x}~~{d}{x}"
        << " int _{{sqrt{stack {{{x}} # {a}+{b} }}}} {x}~~{d}{x}";
    // One atom needs no braces of its own.
    QTest::newRow("a command word") << "x^^" << "\\hat{x}" << " hat {x}";
    // The one-sided approach "0^+" is written without extra braces.
    QTest::newRow("a one-sided approach") << "lim(x->0+) 1/x" << "\\lim_{{x}\\to0^+}~{\\frac{1}{{x}}}"
                                          << " lim csub{{x} toward 0^\"+\"}{}~{{{1} over {{x}}}}";
}

void TestTextNotations::argumentOfSeveralAtoms()
{
    QFETCH(QString, text);
    QFETCH(QString, latex);
    QFETCH(QString, libreOffice);
    JTEquation6 equation;
    // Only LaTeX, the Moodle form and LibreOffice are checked for these rows.
    compareCommandNotations(equation, text, latex, libreOffice);
}

// LaTeX writes the degree sign as a power: a construct that ends in a
// script goes in braces before it, and so does the degree sign before a
// power of it. LibreOffice sets the sign as a character.
void TestTextNotations::scriptAfterADegreeSign_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QString>("libreOffice");

    // The degree sign goes in braces before the power of it.
    QTest::newRow("power of a degree sign") << "90`^2" << "90{^{\\circ}}^{2}" << "90" + ch(0x00B0) + "^{2}";
    QTest::newRow("after a bracket group")
        << "(a+b)`^2" << "{\\left({a}+{b} \\right)}{^{\\circ}}^{2}" << "{left({a}+{b} right)}" + ch(0x00B0) + "^{2}";
    // After a power, the power is braced before "^{\circ}".
    QTest::newRow("after a power") << "2^90`" << "{2^{90}}^{\\circ}" << "2^{90}" + ch(0x00B0);
    QTest::newRow("after a fraction, with a power")
        << "(a+b)/90`^2" << "{\\frac{{a}+{b}}{90}}{^{\\circ}}^{2}" << "{{{{a}+{b}} over {90}}}" + ch(0x00B0) + "^{2}";
    // The subscript takes x as its base, so "x_1" is braced whole before the degree sign.
    QTest::newRow("after a subscript, which took its base") << "x\\1`" << "{{x}_{1}}^{\\circ}" << "{x}_{1}" + ch(0x00B0);
    // With no degree sign, the power after the subscript is written with an empty base, as in
    // constructs.
    QTest::newRow("a power after a subscript takes an empty base") << "x\\(1)^(2)" << "{x}_{1}{}^{2}" << "{x}_{1}{}^{2}";
}

void TestTextNotations::scriptAfterADegreeSign()
{
    QFETCH(QString, text);
    QFETCH(QString, latex);
    QFETCH(QString, libreOffice);
    JTEquation6 equation;
    compareCommandNotations(equation, text, latex, libreOffice);
}

// The moc file included after this holds the meta-object code for Q_OBJECT, which Qt Test uses to
// find the private slots by name.
JT_TEST_MAIN(TestTextNotations)
#include "tst_textnotations.moc"
