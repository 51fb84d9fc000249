// Office Math as word processors and converters write it, pasted as the
// return to the editor pastes it: imported, loaded into the entry text box
// with its runs, and drawn by the paragraph renderer with the varuzodivo
// switch on and off. Each formula must be drawn as one equation, the same in
// both states, with the structure the word processor showed: what is drawn
// is judged by the LaTeX of the drawn equation.

#include "jttest.h"
#include "pastedofficemath.h"

namespace {

using namespace OmmlMarkup;

// Each character a run of its own, as writers put signs between letters.
QString runs(const QString& characters)
{
    QString out;
    // Iterates by QChar, so runs("k:2|k") yields five run elements.
    for (const QChar c : characters)
        out += run(c);
    return out;
}

// Wraps base in an e element and appends the sub and sup slots only for non-null arguments. For
// example, script("sSub", "log", "2") gives an sSub with e and sub but no sup. Passing QString()
// as sub, as the divisibility row does, leaves only e and sup. An empty but non-null string would
// still write an empty slot.
QString script(const QString& name, const QString& base, const QString& sub, const QString& sup = QString())
{
    return element(name, element("e", run(base)) + (sub.isNull() ? QString() : element("sub", run(sub)))
                             + (sup.isNull() ? QString() : element("sup", run(sup))));
}

// Builds an acc whose accPr sets chr to the given mark, placed over a base of one run.
QString accent(QChar mark, const QString& base)
{
    return element("acc", element("accPr", valueProperty("chr", mark)) + element("e", run(base)));
}

// Builds a d without dPr, so its delimiters are the defaults. The rows expect these imported as
// "(...)" and drawn as \left( \right), with a quoted bar between parts.
QString brackets(const QString& content)
{
    return element("d", element("e", content));
}

} // namespace

// Each slot checks both varuzodivo states, so a row must import and draw the same way whichever
// way the switch is set.
class TestOfficeMathPaste : public QObject
{
    Q_OBJECT

private slots:
    void pastedFormulaIsDrawnAsTheWordProcessorShowedIt_data();
    void pastedFormulaIsDrawnAsTheWordProcessorShowedIt();
    void preScriptsAreDrawnAtTheirHeight_data();
    void preScriptsAreDrawnAtTheirHeight();
};

// The columns are the Office Math fragment, the entry text the paste must import, and the LaTeX of
// the one equation expected to be drawn. In the imported text, "!!" stands between items that
// would otherwise run together, and quoted strings carry characters kept as literal text.
void TestOfficeMathPaste::pastedFormulaIsDrawnAsTheWordProcessorShowedIt_data()
{
    QTest::addColumn<QString>("officeMath");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("latex");
    // The 8 follows the subscript slot, so it must stay on the line. "!!" ends the subscript, and
    // the LaTeX groups {8} with the log rather than raising it.
    QTest::newRow("a number after a subscript is no power")
        << script("sSub", "log", "2") + run("8=3") << "log\\(2)!!8=3" << "{\\operatorname{log}_{2}{8}}=3";
    QTest::newRow("set signs between letters")
        << runs(QString::fromUtf8("A\u2229B\u2286A\u222AB")) << QString::fromUtf8("A\u2229B\u2286A\u222AB")
        << "{A}\\cap{B}\\subseteq{A}\\cup{B}";
    QTest::newRow("element of") << runs(QString::fromUtf8("x\u2208A")) << QString::fromUtf8("x\u2208A")
                                << "{x}\\in{A}";
    QTest::newRow("proper subset") << runs(QString::fromUtf8("A\u2282B")) << QString::fromUtf8("A\u2282B")
                                   << "{A}\\subset{B}";
    // The sign imports as the keyword perp, with "!!" on each side so it stays apart from the
    // letters.
    QTest::newRow("perpendicular") << runs(QString::fromUtf8("p\u22A5q")) << "p!!perp!!q" << "{p}\\perp{q}";
    QTest::newRow("therefore") << runs(QString::fromUtf8("a\u2234b")) << "a!!tf!!b" << "{a}\\therefore{b}";
    QTest::newRow("infinity after a letter") << runs(QString::fromUtf8("x\u221E")) << "x!!inf" << "{x}\\infty";
    QTest::newRow("subscript and power")
        << script("sSubSup", "x", "1", "2") + run("=4") << "x\\(1)^(2)=4" << "{x}_{1}{}^{2}=4";
    // A comma inside a script slot is quoted in the text and drawn as \text{,}, which keeps 1,2 as
    // one subscript.
    QTest::newRow("comma inside a subscript") << script("sSub", "x", "1,2") << "x\\(1\",\"2)" << "{x}_{1\\text{,}2}";
    // The text lists the matrix column by column, each column followed by two blanks. The LaTeX
    // lists it row by row: a&b, then c&d.
    QTest::newRow("matrix of letters")
        << brackets(element("m", element("mr", element("e", run("a")) + element("e", run("b")))
                                     + element("mr", element("e", run("c")) + element("e", run("d")))))
        << "((a),(c)  (b),(d)  )"
        << "{\\left(\\begin{matrix}{{a}}&{{b}}\\\\{{c}}&{{d}}\\end{matrix} \\right)}";
    QTest::newRow("recurring decimal")
        << run("0.") + element("bar", element("barPr", valueProperty("pos", "top")) + element("e", run("3"))) << "0.3_"
        << "0.\\bar3";
    // A top bar and a macron accent must both come out as \bar, each followed by its own
    // subscript.
    QTest::newRow("complex conjugates")
        << element("sSub", element("e", element("bar", element("barPr", valueProperty("pos", "top"))
                                                            + element("e", run("z"))))
                               + element("sub", run("1")))
               + element("sSub", element("e", accent(QChar(0x00AF), "z")) + element("sub", run("2")))
        << "z_\\(1)z_\\(2)" << "\\bar{z}_{1}\\bar{z}_{2}";
    QTest::newRow("spacing macron") << accent(QChar(0x00AF), "x") << "x_" << "\\bar{x}";
    // The dots are written as colons, which prose detection would take for
    // punctuation after the word if the paste were not one equation.
    QTest::newRow("dots over the last letter")
        << run("v=") + accent(QChar(0x02D9), "x") + run("+") + accent(QChar(0x00A8), "y") << "v=x:+y::"
        << "{v}=\\dot{x}+\\ddot{y}";
    // An office suite writes a blank before the infinity of an upper limit,
    // and writers put blanks around signs after an accent: the comma that
    // parts the limits and the colon of the dot stay the equation's own, in
    // either switch state.
    QTest::newRow("upper limit with a blank before infinity")
        << element("nary", element("naryPr", valueProperty("chr", QChar(0x2211))) + element("sub", run("n=0"))
                               + element("sup", run(" ") + run(QString(QChar(0x221E)))) + element("e", run("a")))
        << "sigma(n=0, inf)a" << "\\sum_{{n}={0}} ^{{~}\\infty} {a}";
    QTest::newRow("dot over a letter before a blank") << accent(QChar(0x02D9), "z") + run(" + 1") << "z: + 1"
                                                      << "\\dot{z}~+~1";
    // A noBar fraction in brackets imports as "(n,r)" and is drawn as a one-column matrix, the
    // same shape as the stacked lines below.
    QTest::newRow("binomial")
        << brackets(element("f", element("fPr", valueProperty("type", "noBar")) + element("num", run("n"))
                                     + element("den", run("r"))))
        << "(n,r)" << "{\\left(\\begin{matrix}{{n}}\\\\{r}\\end{matrix} \\right)}";
    QTest::newRow("stacked lines in brackets")
        << brackets(element("eqArr", element("e", run("x")) + element("e", run("y")))) << "(x,y)"
        << "{\\left(\\begin{matrix}{{x}}\\\\{y}\\end{matrix} \\right)}";
    QTest::newRow("arrow over a letter")
        << element("limUpp", element("e", run("u")) + element("lim", run(QString(QChar(0x2190))))) << "<--(u)"
        << "\\overleftarrow{{{u}}}";
    // The pre-scripts need a base to hang on, so the text supplies an empty quoted string before
    // \(6)^(14), with the subscript written first.
    QTest::newRow("isotope")
        << element("sPre", element("sub", run("6")) + element("sup", run("14")) + element("e", run("C")))
        << "\"\"\\(6)^(14)C" << "\\text{}_{6}{}^{14}{C}";
    // Delimiters around parts, each given as its Office Math.
    const auto bracketed = [](const QString& opening, const QString& closing, const QStringList& parts,
                              const QString& separator = QStringLiteral("|")) {
        QString content;
        for (const QString& part : parts)
            content += element("e", part);
        return element("d", element("dPr", valueProperty("begChr", opening) + valueProperty("sepChr", separator)
                                               + valueProperty("endChr", closing))
                                + content);
    };
    // The sign imports as a keyword followed by "!!" and then the bracketed part. The LaTeX draws
    // the brackets with \left[ and \right].
    QTest::newRow("integral sign before square brackets")
        << run(QString::fromUtf8("\u222B")) + bracketed("[", "]", { run("x+1") }) + run("dx") << "int!![x+1]dx"
        << "\\int{\\left[{x}+1 \\right]}{d}{x}";
    QTest::newRow("sum sign before square brackets")
        << run(QString::fromUtf8("\u2211")) + bracketed("[", "]", { run("a+b") }) << "sum!![a+b]"
        << "\\sum{\\left[{a}+{b} \\right]}";
    QTest::newRow("integral sign before braces")
        << run(QString::fromUtf8("\u222B")) + bracketed("{", "}", { run("f(x)") }) << "int!!{f(x)}"
        << "\\int{\\left \\{ {f}{\\left({x} \\right)} \\right \\}}";
    // The backslash, like the underscore, caret and hash below, is quoted in the entry text and
    // drawn as text.
    QTest::newRow("set minus") << run("A\\B") << "A\"\\\"B" << "{A}\\text{$\\backslash{}$}{B}";
    QTest::newRow("notation characters")
        << run("a_b+x^y+x#y") << "a\"_\"b+x\"^\"y+x\"#\"y"
        << "{a}\\text{$\\_$}{b}+{x}\\text{$\\hat{}$}{y}+{x}\\text{$\\#$}{y}";
    // The second part's escaped &gt; arrives as >. The text puts a blank after it, which the LaTeX
    // draws as ~, and the bar between the parts is quoted.
    QTest::newRow("set-builder") << bracketed("{", "}", { run("x"), run("x&gt;0") }) << "{x\"|\"x> 0}"
                                 << "{\\left \\{ {x}\\text{$|$}{x}>~0 \\right \\}}";
    QTest::newRow("two parts, default separator")
        << element("d", element("e", run("a")) + element("e", run("b"))) << "(a\"|\"b)"
        << "{\\left({a}\\text{$|$}{b} \\right)}";
    const QString matrix = element("m", element("mr", element("e", run("a")) + element("e", run("b")))
                                            + element("mr", element("e", run("c")) + element("e", run("d"))));
    // The same character at both ends with an empty separator imports as |...| around the
    // column-wise matrix text.
    QTest::newRow("determinant bars") << bracketed(QChar(0x2223), QChar(0x2223), { matrix }, "")
                                      << "|(a),(c)  (b),(d)  |"
                                      << "{\\left | \\begin{matrix}{{a}}&{{b}}\\\\{{c}}&{{d}}\\end{matrix} \\right |}";
    // The text keeps the contour-integral character itself, while the LaTeX draws \oint with C as
    // its lower limit.
    QTest::newRow("contour integral")
        << element("nary", element("naryPr", valueProperty("chr", QChar(0x222E))) + element("sub", run("C"))
                               + element("e", run("F")))
               + run(QString::fromUtf8("\u22C5dr"))
        << QString::fromUtf8("\u222E\\(C)F\u22C5dr") << "\\oint_{{C}}{F}\\cdot{d}{r}";
    // A limLow around a limUpp on the union sign must merge into one operator. The text writes the
    // lower limit and then the upper, and \bigcup carries both.
    QTest::newRow("union with its upper limit over its lower one")
        << element("limLow", element("e", element("limUpp", element("e", run(QString::fromUtf8("\u22C3")))
                                                               + element("lim", run("n"))))
                                 + element("lim", run("i=1")))
               + script("sSub", "A", "i")
        << QString::fromUtf8("\u22C3\\(i=1)^(n)A\\(i)") << "\\bigcup_{{i}=1}^{{n}}{A}_{{i}}";
    // Shared by the rows that put C\(2) after another item.
    const QString subscriptC2 = script("sSub", "C", "2");
    // The lower pre-script of a non-breaking space disappears, only the upper one remains, and
    // this C is drawn upright as \textrm{C}.
    QTest::newRow("combination of groups")
        << element("sPre", element("sub", run("&nbsp;")) + element("sup", run("n+1"))
                               + element("e", script("sSub", "C", "r+1")))
        << "(n+1)C(r+1)" << "{^{{n}+1}\\textrm{C}_{{r}+1}}";
    QTest::newRow("C with a subscript and a power")
        << script("sSubSup", "C", "1", "2") << "C\\(1)^(2)" << "{C}_{1}{}^{2}";
    QTest::newRow("C before a subscripted C") << run("C") + subscriptC2 << "C!!C\\(2)" << "{C}{C}_{2}";
    // A zero-width base and a zero-width lower pre-script leave an empty quoted base and only the
    // power, which then precedes C\(2).
    QTest::newRow("pre-script on a zero-width space")
        << element("sPre", element("sub", run(QString(QChar(0x200B)))) + element("sup", run("5"))
                               + element("e", run(QString(QChar(0x200B)))))
               + subscriptC2
        << "\"\"^(5)C\\(2)" << "\\text{}^{5}{C}_{2}";
    QTest::newRow("two Greek letters") << run(QString::fromUtf8("\u03B1\u03B2")) << "al!!be" << "\\alpha\\beta";
    QTest::newRow("a number after a run ending in a bracket")
        << run("f(x)") + run("2") << "f(x)!!2" << "{f}{\\left({x} \\right)}2";
    // With degHide set and an empty deg, the root imports as sr(x) and is drawn without a degree.
    QTest::newRow("square root whose degree 1 hides")
        << element("rad", element("radPr", valueProperty("degHide", "1")) + element("deg", QString())
                              + element("e", run("x")))
        << "sr(x)" << "{\\sqrt{{x}}}";
    // Word processors wrap their clipboard HTML into lines, other writers
    // indent their XML.
    QTest::newRow("elements on lines of their own")
        << "\n" + element("r", "\n" + element("t", "x=1") + "\n") + "\n"
               + element("f", "\n  " + element("num", "\n    " + run("a") + "\n  ") + "\n  "
                                  + element("den", "\n    " + run("b") + "\n  ") + "\n")
               + "\n"
        << "x=1(a)/(b)" << "{x}=1{\\frac{{a}}{{b}}}";
    // A word processor's normal text touching the mathematics is the
    // equation's text, its words neither letters nor keywords.
    const QString normalText = element("rPr", "<m:nor/>");
    // The m:nor run is quoted and drawn with \text, while the run after it stays mathematics.
    QTest::newRow("normal text before an equals sign")
        << run(normalText + element("t", "total")) + run(element("t", "=5")) << "\"total\"=5" << "\\text{total}=5";
    QTest::newRow("normal text before a fraction")
        << run(element("rPr", "<m:nor/>" + valueProperty("sty", "p")) + element("t", "speed")) + run("=")
               + element("f", element("num", run("d")) + element("den", run("t")))
        << "\"speed\"=(d)/(t)" << "\\text{speed}={\\frac{{d}}{{t}}}";
    // Signs written as separate runs form the braces. The double-struck N imports as NN and draws
    // \mathbb{N}, the 0x2223 run draws \mid, and the normal-text run stays quoted with its leading
    // blank.
    QTest::newRow("normal text between braces written as signs")
        << runs(QString::fromUtf8("{n\u2208")) + run(element("rPr", valueProperty("scr", "double-struck")) + "N")
               + runs(QString::fromUtf8("\u2223n")) + run(normalText + " is prime") + run("}")
        << QString::fromUtf8("{n\u2208NN\u2223n\" is prime\"}")
        << "{\\left \\{ {n}\\in\\mathbb{N}\\mid{n}\\text{ is prime} \\right \\}}";
    // The dollar sign is quoted, the letters after it stay separate letters, and the blank draws
    // as ~.
    QTest::newRow("dollar signs") << run("x$and y") << "x\"$\"and y" << "{x}\\text{\\$}{a}{n}{d}~{y}";
    const QString vertical(QChar(0x22EE));
    const QString horizontal(QChar(0x22EF));
    const QString diagonal(QChar(0x22F1));
    const auto row = [](const QStringList& cells) {
        QString out;
        for (const QString& cell : cells)
            out += element("e", run(cell));
        return element("mr", out);
    };
    // The dotted cells keep their characters in the text and draw as \cdots, \vdots and \ddots,
    // again column by column in the text.
    QTest::newRow("matrix with dots")
        << brackets(element("m", row({ "a", horizontal, "b" }) + row({ vertical, diagonal, vertical })
                                     + row({ "c", horizontal, "d" })))
        << "((a),(" + vertical + "),(c)  (" + horizontal + "),(" + diagonal + "),(" + horizontal + ")  (b),(" + vertical
               + "),(d)  )"
        << "{\\left(\\begin{matrix}{{a}}&{\\cdots}&{{b}}\\\\{\\vdots}&{\\ddots}&{\\vdots}"
           "\\\\{{c}}&{\\cdots}&{{d}}\\end{matrix} \\right)}";
    const QString argument = brackets(run("A"));
    QTest::newRow("function name without keyword")
        << element("func", element("fName", run("det")) + element("e", argument)) << "\"det\"(A)"
        << "\\text{det}{\\left({A} \\right)}";
    // A plain-styled run is quoted as a name, just as a func's fName is.
    QTest::newRow("function name in plain style")
        << run(element("rPr", valueProperty("sty", "p")) + "gcd") + argument << "\"gcd\"(A)"
        << "\\text{gcd}{\\left({A} \\right)}";
    // Unstyled runs spelling these names are quoted as well; rank and tr below follow the same
    // rule.
    QTest::newRow("named operator in plain letters") << run("ker") + run("f") << "\"ker\"f" << "\\text{ker}{f}";
    QTest::newRow("rank and trace in plain letters") << run("rank") + run("A") + run("+") + run("tr") + run("B")
                                                     << "\"rank\"A+\"tr\"B" << "\\text{rank}{A}+\\text{tr}{B}";
    // The blank inside the name run stays in the quoted text, and the lower limit follows as a
    // subscript slot.
    QTest::newRow("limit inferior as one run with a blank, under its limit")
        << element("limLow", element("e", run("lim inf")) + element("lim", runs(QString::fromUtf8("n\u2192\u221E"))))
               + script("sSub", "a", "n")
        << "\"lim inf\"\\(n->inf)a\\(n)" << "\\text{lim inf}_{{n}\\to\\infty}{a}_{{n}}";
    QTest::newRow("limit superior as one run with a blank, a function's name")
        << element("func", element("fName", element("limLow", element("e", run("lim sup")) + element("lim", run("n"))))
                               + element("e", run("c")))
        << "\"lim sup\"\\(n)c" << "\\text{lim sup}_{{n}}{c}";
    // A bar alone between other items of a slot separates them (a
    // conditional probability, a divisibility): a converter's Bayes rule
    // and conditional expectation, an office suite's divisibility in the
    // lower limit of a product, and the runs of a numerator.
    const auto upright = [](const QString& text) { return run(element("rPr", valueProperty("sty", "p")) + text); };
    // Like brackets, but with explicit parentheses and an empty separator, as the converter rows
    // write them.
    const auto parenthesized = [&](const QString& content) {
        return element("d", element("dPr", valueProperty("begChr", "(") + valueProperty("endChr", ")")
                                               + valueProperty("sepChr", ""))
                                + element("e", content));
    };
    // The upright bar inside the parentheses is quoted and drawn as \text{$|$}, and "!!" keeps the
    // numerator's two probabilities apart.
    QTest::newRow("Bayes' rule as a converter writes it")
        << element("f", element("num", run("P") + parenthesized(run("A") + upright("|") + run("B")) + run("P")
                                           + parenthesized(run("B")))
                            + element("den", run("P") + parenthesized(run("A"))))
               + upright("=") + run("P") + parenthesized(run("B") + upright("|") + run("A"))
        << "(P(A\"|\"B)!!P(B))/(P(A))=P(B\"|\"A)"
        << "{\\frac{{P}{\\left({A}\\text{$|$}{B} \\right)}{P}{\\left({B} \\right)}}{{P}{\\left({A} \\right)}}}"
           "={P}{\\left({B}\\text{$|$}{A} \\right)}";
    QTest::newRow("conditional expectation as a converter writes it")
        << run("E")
               + element("d", element("dPr", valueProperty("begChr", "[") + valueProperty("endChr", "]")
                                                 + valueProperty("sepChr", ""))
                                  + element("e", run("X") + upright("|") + run("Y")))
               + upright("=") + run(QString(QChar(0x03BC)))
        << "E[X\"|\"Y]=mu" << "{E}{\\left[{X}\\text{$|$}{Y} \\right]}=\\mu";
    // supHide with an empty sup leaves only the lower limit. Each character of k:2|k is its own
    // run, and the colon and bar are quoted.
    QTest::newRow("divisibility under a product as an office suite writes it")
        << element("nary", element("naryPr", valueProperty("chr", QChar(0x220F)) + valueProperty("supHide", "1"))
                               + element("sub", runs("k:2|k")) + element("sup", QString())
                               + element("e", brackets(run("1") + run(QString(QChar(0x2212)))
                                                       + script("sSup", "x", QString(), "k"))))
        << QString::fromUtf8("product(k\":\"2\"|\"k)(1\u2212x^(k))")
        << "\\prod_{{k}\\text{:}2\\text{$|$}{k}} {\\left(1-{x}^{{k}} \\right)}";
    // Here the bar is a run between two others of the numerator, with no d element around it, and
    // it is still quoted.
    QTest::newRow("a bar between runs of a numerator")
        << element("f", element("num", run("P(A") + run("|") + run("B)")) + element("den", run("2"))) + run("=1")
        << "(P(A\"|\"B))/(2)=1" << "{\\frac{{P}{\\left({A}\\text{$|$}{B} \\right)}}{2}}=1";
    // A probability's P and a capacitance's C are letters after a number,
    // a letter and a sum's limits, as a converter and an office suite write
    // them.
    QTest::newRow("a probability's P after a number as a converter writes it")
        << run("P") + parenthesized(run("A") + upright(QString(QChar(0x222A))) + run("B"))
               + upright(QString(QChar(0x2264))) + run("2") + run("P") + parenthesized(run("A"))
        << QString::fromUtf8("P(A\u222AB)<=2!!P(A)")
        << "{P}{\\left({A}\\cup{B} \\right)}\\leq2{P}{\\left({A} \\right)}";
    // Builds a sum with a hidden upper limit and one index, which imports as sigma(index) and
    // draws \sum with a lower limit only.
    const auto sumOver = [](const QString& index, const QString& body) {
        return element("nary", element("naryPr", valueProperty("chr", QChar(0x2211)) + valueProperty("supHide", "1"))
                                   + element("sub", run(index)) + element("sup", QString()) + element("e", body));
    };
    // Each P after the sum's limits or after a closing bracket is kept apart by "!!" and drawn as
    // a letter.
    QTest::newRow("the law of total probability as an office suite writes it")
        << run("P") + brackets(run("B")) + run("=") + sumOver("i", run("P"))
               + brackets(run("B") + run("|") + script("sSub", "A", "i")) + run("P")
               + brackets(script("sSub", "A", "i"))
        << "P(B)=sigma(i)!!P(B\"|\"A\\(i))!!P(A\\(i))"
        << "{P}{\\left({B} \\right)}=\\sum_{{i}} {P}{\\left({B}\\text{$|$}{A}_{{i}} \\right)}"
           "{P}{\\left({A}_{{i}} \\right)}";
    QTest::newRow("an expectation's sum as an office suite writes it")
        << sumOver("x", run("x")) + run("P") + brackets(run("X") + run("=") + run("x")) << "sigma(x)x!!P(X=x)"
        << "\\sum_{{x}} {x}{P}{\\left({X}={x} \\right)}";
    // The 2 before C is followed by "!!", so C stays a letter and is not joined to the number.
    QTest::newRow("a capacitance's C after a number as an office suite writes it")
        << run("W") + run("=") + run("2") + run("C")
               + brackets(script("sSub", "V", "1") + run(QString(QChar(0x2212))) + script("sSub", "V", "2"))
        << QString::fromUtf8("W=2!!C(V\\(1)\u2212V\\(2))") << "{W}=2{C}{\\left({V}_{1}-{V}_{2} \\right)}";
    // The limit inferior and superior in any spacing and in runs of their
    // own, and the trace as letters where an italic run writes them.
    QTest::newRow("limit inferior spaced by a six-per-em space, under its limit")
        << element("limLow", element("e", upright("lim" + QString(QChar(0x2006)) + "inf"))
                                 + element("lim", run("n") + upright(QString(QChar(0x2192)))
                                                      + upright(QString(QChar(0x221E)))))
               + script("sSub", "a", "n")
        << "\"lim inf\"\\(n->inf)a\\(n)" << "\\text{lim inf}_{{n}\\to\\infty}{a}_{{n}}";
    // The three runs, with a no-break space between them, join into one quoted name with a plain
    // blank.
    QTest::newRow("limit superior in runs of its own, a function's name")
        << element("func", element("fName", run("lim") + run(QString(QChar(0x00A0))) + run("sup"))
                               + element("e", run("c")))
        << "\"lim sup\"c" << "\\text{lim sup}{c}";
    // In an italic run, tr is two letters and not a name, so the LaTeX writes {t}{r}.
    QTest::newRow("trace as an italic subscript and numerator")
        << script("sSub", "x", "tr") + run("+") + element("f", element("num", run("tr")) + element("den", run("2")))
        << "x\\(tr)+(tr)/(2)" << "{x}_{{t}{r}}+{\\frac{{t}{r}}{2}}";
    QTest::newRow("a letter and a digit in a subscript")
        << element("sSub", element("e", run("a")) + element("sub", run("m") + run("1"))) << "a\\(m!!1)"
        << "{a}_{{m}1}";
    // 0x2225 at both ends imports as ||...|| and draws as two nested absolute values.
    QTest::newRow("parallel signs as bars")
        << element("d", element("dPr", valueProperty("begChr", QChar(0x2225)) + valueProperty("endChr", QChar(0x2225)))
                            + element("e", run("x")))
        << "||x||" << "{\\left | {\\left | {x} \\right |} \\right |}";
    // A probability's P after an absolute value or a norm, or before one, is
    // a letter as well; an absolute value that the bar before the P opens
    // holds it.
    const auto bars = [&](const QString& bar, const QString& content) {
        return element("d", element("dPr", valueProperty("begChr", bar) + valueProperty("endChr", bar)
                                               + valueProperty("sepChr", ""))
                                + element("e", content));
    };
    QTest::newRow("a probability after an absolute value as a converter writes it")
        << bars("|", run("A")) + run("P") + parenthesized(run("B")) << "|A|!!P(B)"
        << "{\\left | {A} \\right |}{P}{\\left({B} \\right)}";
    QTest::newRow("a probability after a norm as an office suite writes it")
        << bars(QString(QChar(0x2016)), run("A")) + run("P") + brackets(run("B")) << "||A||!!P(B)"
        << "{\\left | {\\left | {A} \\right |} \\right |}{P}{\\left({B} \\right)}";
    QTest::newRow("a probability before an absolute value")
        << brackets(run("A")) + run("P") + bars("|", run("B")) << "(A)!!P|B|"
        << "{\\left({A} \\right)}{P}{\\left | {B} \\right |}";
    // The first bar opens an absolute value that holds P and its bracket, and the final run closes
    // it.
    QTest::newRow("the absolute value of a probability") << runs("|P") + brackets(run("B")) + run("|") << "|P(B)|"
                                                         << "{\\left | {P}{\\left({B} \\right)} \\right |}";
    // An upright name keeps its letters, which the notation would read as
    // letters and signs (the o of Cov as the ring operator): a converter
    // writes each letter of \mathrm{Cov} as an upright run of its own, an
    // office suite the name of a function as a run without style.
    const auto uprightLetters = [&](const QString& letters) {
        QString out;
        for (const QChar c : letters)
            out += upright(c);
        return out;
    };
    const QString pairXY = parenthesized(run("X") + upright(",") + run("Y"));
    QTest::newRow("a covariance as a converter writes it")
        << uprightLetters("Cov") + pairXY << "\"Cov\"(X\",\"Y)" << "\\text{Cov}{\\left({X}\\text{,}{Y} \\right)}";
    QTest::newRow("a covariance as an office suite writes it")
        << run("Cov") + brackets(runs("X,Y")) << "\"Cov\"(X\",\"Y)"
        << "\\text{Cov}{\\left({X}\\text{,}{Y} \\right)}";
    // Tr, diag and Re become quoted names, but sgn, written the same way, stays unquoted in the
    // text and is drawn as \operatorname{sgn}.
    QTest::newRow("upright names written letter by letter")
        << uprightLetters("Tr") + run("A") + upright("+") + uprightLetters("diag") + parenthesized(run("a"))
               + upright("+") + uprightLetters("Re") + run("z") + upright("+") + uprightLetters("sgn") + run("x")
        << "\"Tr\"A+\"diag\"(a)+\"Re\"z+sgnx"
        << "\\text{Tr}{A}+\\text{diag}{\\left({a} \\right)}+\\text{Re}{z}+{\\operatorname{sgn}{{x}}}";
    QTest::newRow("named operators as an office suite writes them")
        << run("Var") + brackets(run("X")) + run("+") + run("Tr") + run("A") + run("+") + run("Res") + run("f")
        << "\"Var\"(X)+\"Tr\"A+\"Res\"f" << "\\text{Var}{\\left({X} \\right)}+\\text{Tr}{A}+\\text{Res}{f}";
    // A single upright letter is not taken as a name: d stays {d} before {x}.
    QTest::newRow("an upright letter before an italic one stays a letter")
        << upright("d") + run("x") << "dx" << "{d}{x}";
}

// Each row is pasted twice, once per varuzodivo state. Each paste must import the row's text and
// draw exactly one equation whose LaTeX equals the row's.
void TestOfficeMathPaste::pastedFormulaIsDrawnAsTheWordProcessorShowedIt()
{
    QFETCH(QString, officeMath);
    QFETCH(QString, text);
    QFETCH(QString, latex);
    // Pins the locale to C while the slot runs, so the results do not depend on the machine's
    // locale.
    JTTest::ScopedLocale locale(QStringLiteral("C"));
    for (const bool varuzodivo : { true, false }) {
        QString imported;
        // drawnPaste fills imported with the entry text and returns the LaTeX of each drawn
        // equation. Comparing against a one-element list fails whether the paste is split into
        // several equations or drawn as none.
        const QStringList drawn = drawnPaste(officeMath, varuzodivo, &imported);
        QCOMPARE(imported, text);
        // The failure message names the state and lists every drawn equation, separated by " | ".
        QVERIFY2(drawn == QStringList { latex },
                 qPrintable(QStringLiteral("varuzodivo %1: %2").arg(varuzodivo).arg(drawn.join(QLatin1String(" | ")))));
    }
}

// The scripts that stand before a base are drawn raised (a power) and
// lowered (a subscript) at the start of a line as after a letter. Their
// LaTeX says nothing of it: {}^{5} is written whatever height the display
// draws the script at, and the display hangs a power whose base draws
// nothing and has no height, as "!!" is, below the line.
void TestOfficeMathPaste::preScriptsAreDrawnAtTheirHeight_data()
{
    QTest::addColumn<QString>("officeMath");
    // The kind of each script of the drawn equation, in order.
    QTest::addColumn<QStringList>("scripts");
    // The zero-width lower pre-script leaves no subscript token. The list therefore holds the
    // raised 5 followed by the lowered 2 of C.
    const QString zeroWidth(QChar(0x200B));
    const QString fiveOverC2 =
        element("sPre", element("sub", run(zeroWidth)) + element("sup", run("5")) + element("e", run(zeroWidth)))
        + script("sSub", "C", "2");
    QTest::newRow("a combination's pool at the start of a line") << fiveOverC2 << QStringList { "power", "subscript" };
    QTest::newRow("a combination's pool after a letter") << run("n") + fiveOverC2
                                                         << QStringList { "power", "subscript" };
    // A real pre-script pair gives the subscript first and the power second, the same order as in
    // its text.
    QTest::newRow("isotope")
        << element("sPre", element("sub", run("6")) + element("sup", run("14")) + element("e", run("C")))
        << QStringList { "subscript", "power" };
    // Scripts on a zero-width base followed by C must be drawn like the isotope's pre-scripts.
    QTest::newRow("scripts without a base") << script("sSubSup", zeroWidth, "6", "14") + run("C")
                                            << QStringList { "subscript", "power" };
}

// visitDrawnRuns calls back for each drawn part. Only equation strings are inspected, and only the
// tokens of their root row, so scripts nested inside other tokens are not counted.
void TestOfficeMathPaste::preScriptsAreDrawnAtTheirHeight()
{
    QFETCH(QString, officeMath);
    QFETCH(QStringList, scripts);
    for (const bool varuzodivo : { true, false }) {
        QString imported;
        QStringList drawn;
        visitDrawnRuns(pastedHtml(officeMath, varuzodivo, &imported), JTEOptions(EP_JTEQUATION5), varuzodivo,
                       [&](const JTAEBase& part) {
                           const auto* equation = dynamic_cast<const JTAEEquationString*>(&part);
                           if (!equation)
                               return;
                           const JTETokenList& row = equation->equation().root;
                           for (int i = 0; i < row.Count(); ++i) {
                               const JTEToken* token = row.GetAt(i);
                               // A power with a positive raise, or a subscript with a negative
                               // one, gets its plain label; any other height gets a label that no
                               // expected list contains. For the combination's pool at the start
                               // of a line, the 5 must be raised and C's 2 lowered to give power
                               // then subscript.
                               if (token->type == TK_POWER)
                                   drawn << (token->size.raise > 0 ? "power" : "power drawn lowered");
                               else if (token->type == TK_SUBSCRIPT)
                                   drawn << (token->size.raise < 0 ? "subscript" : "subscript drawn level");
                           }
                       });
        // The message shows the state, the imported text and the labels drawn.
        QVERIFY2(drawn == scripts, qPrintable(QStringLiteral("varuzodivo %1: %2 drawn %3")
                                                  .arg(varuzodivo)
                                                  .arg(imported, drawn.join(QLatin1String(", ")))));
    }
}

JT_TEST_MAIN(TestOfficeMathPaste)
#include "tst_officemathpaste.moc"
