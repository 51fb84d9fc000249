#pragma once

// The lines of linear text whose exports the notation tests check, and the
// option sets that change them.

#include "model/jtequation6.h"
#include "options/jteoptions.h"

#include <QPair>
#include <QStringList>
#include <QTest>
#include <QVector>

namespace ExportCorpus {

// A capital, a small letter and a digit of every alphabet of the
// mathematical alphanumeric symbols that has them, their Greek letters, and
// letters the block leaves to the letterlike symbols.
inline QString alphanumerics()
{
    QVector<uint> codes;
    for (uint alphabet = 0; alphabet < 13; ++alphabet)
        codes << 0x1D400 + alphabet * 52 << 0x1D41A + alphabet * 52;
    for (uint alphabet = 0; alphabet < 5; ++alphabet) {
        codes << 0x1D7CF + alphabet * 10;
        // Alpha and Gamma, nabla, alpha and partial.
        for (uint letter : {0u, 2u, 25u, 26u, 51u})
            codes << 0x1D6A8 + alphabet * 58 + letter;
    }
    codes << 0x210E << 0x212C << 0x210C << 0x1D6A4;
    QString out;
    for (uint code : codes)
        out += QString::fromUcs4(&code, 1) + QLatin1Char(' ');
    return out;
}

// Bodies in brackets after the limits of an integral, sum or product: as
// typed, with blanks inside the brackets, and the same line without them.
inline QList<QPair<QString, QString>> bracketedBodies()
{
    return {
        {"int(0,1) (x + 1) dx", "int(0,1) (x+1) dx"},
        {"sigma(k=1,n) (k + 1)^2", "sigma(k=1,n) (k+1)^2"},
        {"product(k=1,n) (1 + 1/k)", "product(k=1,n) (1+1/k)"},
        {"int(0,1) (sin x) dx", "int(0,1) (sinx) dx"},
        {"int(a,b) (f(x) + g(x)) dx", "int(a,b) (f(x)+g(x)) dx"},
    };
}

// The bracketed bodies as a test table with the columns "typed" and
// "withoutBlanks".
inline void bracketedBodyTable()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("withoutBlanks");
    for (const auto& body : bracketedBodies())
        QTest::newRow(qPrintable(body.first)) << body.first << body.second;
}

// One construct or more of every kind the parser builds, as typed, and every
// symbol that a keyword makes.
inline QStringList lines()
{
    QStringList typed = {
        // Rows, signs and texts.
        "x+1=2", "a-b*c", "2*3", "2 3", "2!!3", "y = -2.5x + 3", "sin x + cos(2x)", "sin-1 x", "30` + al <= be",
        "\"speed\" = 5 km", "\"a<b & c>d\"", "a<=>b -> c", "a>b", "a<b", "x\u00BBy", "a.b", "1,2", "x :y",
        "\"a%b\" + \"{x}_1 #2 $3 ~^\\\\\"", "5 mukg", "pi2",
        // Scripts.
        "x^2", "e^(i pi)+1=0", "x^(y^2)", "a\\1+a\\2", "2.5E3", "x^-2", "sin^2(x)", "x^", "\\1", "^2", "x\\1^2",
        "x^x^x^x", "x^(a\\1)", "(x^(y^2))", "x^(int x)",
        // Primes after constructs that end in a script, which LaTeX reads
        // as a second power of the same base unless the construct is a group.
        "y^2'+y=0", "x^n''+a\\1'", "(x+1)^2'=f(x)^2'", QString::fromUtf8("x\\(1)^(2)'+y^2′+[x^2]0,1'"),
        // Constructs of several atoms in another's argument (a subscripted
        // letter, a column, a permutation), and degree signs before and as
        // a power, which LaTeX reads as powers.
        "(a\\(n))/(b)", "(a\\(n+1))/(a\\(n))", "x\\(a\\(n))", "x^(a\\(n))", "(a+b)^(a\\(n))/2", "x\\(x\\(1)^2)",
        "f@\\(a\\(n))^(1)", "[x]a\\(n),1", "90`^2", "(a+b)`^2", "2^90`", "(a+b)/90`^2", "5P2,",
        "int(sr(x),(a+b)) x dx", "sigma(sr(x),5P2) f(x)",
        // Products, whose signs stay visible.
        "6.02E23", "3*4=12", "2*3^2", "2 * 3", "x^2*3", "2*3/4", "sr(2)*3", "3*(4+5)=27", "2*sr(4)",
        "e^(-t/2)*cos(2t)",
        // Fractions and roots.
        "1/2", "(a+b)/(c-d)", "1/(1+1/x)", "y = 2 3/4", "x=(-b+-sr(b^2-4ac))/2a", "(a,b)", "/2", "1/", "sr(x)",
        "sr(x^2+y^2)", "sr()", "(3)root(x)", "root(8)", "sr(1/2)",
        // Brackets.
        "(a+b)", "[1/(2/3)]", "{x/y}", "|x/2|", "[|a/b|]", "(a+b)_", "(a+b)^2", "(x\\1)", "(a]", "(a", "a)", "()",
        "[x](1,0)", "{(a,b)&(c,d)#", "((((x))))", "|a)", "(a|", "[|a)", "(a|]",
        // Brackets without a partner, which stay as they are drawn.
        "x+1) - (y", "3}", "a]|", "y)^2", "|a)|",
        // Operators with limits.
        "int(0,1) x dx", "int x dx", "int(,1) f", "int(0", "sum(k=1,n) k^2", "sigma(i=0,10) i", "product(k=1,n) k",
        "lim(x->0) sin x/x", "lim() f", "lim(x->0)", "box(x+1)", "box()", "box", "so(x)", "so", "d/dx x^2 @(x=3)",
        "f @(p)", "int(a,f(b,c))", "int(0,1) lim(x->0)(x)",
        // Bounds after an evaluation bar, a prime after the degree sign,
        // blanks after argument commas and limits of several approaches.
        "f@\\(0)^(1)", "f@\\(0)^(1)'", "x=30`'+1", "int(0, 1) x dx", "lim(x->0, y->0) f(x, y)",
        "lim(x->0-, y->0+, z->1) f",
        // Matrices and columns.
        "[(1)&(3)  (2)&(4)  ]", "[(a)&(b)&(c)  (d)&(e)]", "(1)&(2)", "[(1)&(2)\u00A0(3)&(4)]",
        // Grids of the wizards with single cells: a row, a piece, an entry,
        // a short column.
        "[(2)  (3)  ]", "{  (2)  (x>0)  #", "((2)  )", "[(1)&(2)  (3)  ]",
        // Vectors, marks and the rest.
        "AB", "AB+CD", "v", "-->v", "<--v", "<->v", "-->(-->yC", "a_", "x^^", "x:", "x::", "12_", "1.2_3", "5::",
        "arc AB", "6div2", "12div144=0.083", "7div350", "7div(x/2)", "5C2", "10P3", "1 1/2", "a&b", "x#",
        "<->(x+y)=z", "-->(a+b)", "<--(u+v)",
        // The symbols of the keyword tables, units and functions.
        "a >= b <= c <> d != e =/ f =~ g -> h => i <=> j / k ~= l ~~ m -= n prop p",
        "tri ang inf perp $and $or element notelement notsubset propersubset subset tf pd nabla te fa dp es",
        "CC ZZ RR QQ NN el -+ 30` o (0)(1)(2)(3)(4)(5)(6)(7)(8)(9) ck tk cr",
        "p _and q _or r _imp s _not t _qed u _iff v _nor w",
        "pi th al be ch de ph ga la mu rh SI om OM si ep ze et io ka nu xi ta up ps GA DE TH LA XI PI UP PH PS",
        "1 cm 2 km 3 mm 4 L 5 mL 6 cL 7 kL 8 ML 9 mg 10 kg",
        "sin x cos x tan x asin x acos x atan x arcsin x arccos x arctan x sec x cosec x cot x cosh x sinh x",
        "tanh x ln x log x abs x arg x cis x mod x csc x sech x coth x csch x sgn x gint x asec x acosec x",
        "acot x arcsec x arccosec x arccot x sin-1 x cos-1 x tan-1 x",
        // Bounds, marks and signs that a reader once lost or refused.
        "[x^2]0,1", "[x^2]0,1*2", "2**3", "lim(x->0+) 1/x", "x=", "(a+)", "a -+", "2*", "\"a\\\"+x", "a~b", "(so(x+1))/2 + so(y)^2",
        // What MathJax drew otherwise than pdflatex: automatic vectors, text
        // holding LaTeX's special characters, and struck-out terms.
        "v = 3i + 2j", "\"C:\\temp\\\" + \"R&D\"", "\"a%b\"", "\"x_1 <|> y^2 ~ #\"", "so(2x)", "so(so(x))^2",
        QString::fromUtf8("\"step ① of ⑨\""),
        // Characters typed or pasted.
        alphanumerics(), QString::fromUtf8("ℏ ο Α ☃ é ß ∧ ¬ ↔ ← − ×"), QString::fromUtf8("\"é→𝑥☃\""),
        // Primes, signs, dotless letters, combining marks, spaces, dashes
        // and quotation marks that pdflatex sets in a form of its own.
        QString::fromUtf8("y″+y′+y‴=0 ∮ ∬ a⌢b ı ȷ x\u0303+y\u0308 a\u200Bb\u2062c a\u2009b\u2003c 1990–2000"),
        QString::fromUtf8("\"Mon–Fri — “a” ‘b’ x\u0303 a-–b ’’ Hi!“c” a\u2009b\u200Bc y″\""),
        // Large operators with their limits, relations, delimiters and
        // signs that amsmath and amssymb set by their commands.
        QString::fromUtf8("⋃\\(i=1)^(n) A\\i+⋂\\(i)B\\i+∐^(n)C+⨁⨂ a∤b∥c ‖v‖ ⌊x⌋+⌈y⌉ A† p⟹q ⋮ ⋱"),
    };
    for (const auto& body : bracketedBodies())
        typed << body.first;
    return typed;
}

// Equations copied together, one a line, each line a paragraph aligned to
// the same side, with the equals signs lined up or not.
struct LineGroup {
    QStringList lines;
    Qt::Alignment side = Qt::AlignLeft;
    bool alignEquals = false;

    QString name() const
    {
        return lines.join(" | ") + (alignEquals ? " (equals aligned)" : "")
            + (side == Qt::AlignRight ? " (right)" : side == Qt::AlignHCenter ? " (centre)" : "");
    }
};

inline QList<LineGroup> lineGroups()
{
    const QStringList solving{"2x+3=7", "2x=4", "x=2"};
    return {
        {solving},
        {solving, Qt::AlignLeft, true},
        {solving, Qt::AlignRight},
        {solving, Qt::AlignHCenter},
        {{"2*3=6", "[x^2]0,1 = 1"}},
        {{"(a+b)^2=a^2+2ab+b^2", "=c"}, Qt::AlignLeft, true},
        {{"y<3", "x+1", "box(z)=12div144"}, Qt::AlignLeft, true},
    };
}

// Lines copied together, each line an equation, or texts and equations in
// turn parted by "|", a text first, and whether the display lines their
// equals signs up.
inline QList<QPair<QStringList, bool>> copiedParagraphs()
{
    const QStringList solving{"2x+3=7", "2x=4", "x=2"};
    return {
        {solving, false},
        {solving, true},
        {{"(a+b)^2=a^2+2ab+b^2", "=c", QString::fromUtf8("so é→☃ |x<2"), "sin x"}, true},
        {{QString::fromUtf8("see C:\\temp\\ & R&D, a<b>c, 50% ~^_#${} ① |so(2x)=0"), "\\operatorname |sinh x"}, false},
        {{QString::fromUtf8("Mon–Fri, “all day” — ‘x\u0303’ |y″+y′=0")}, false},
        {{"He wrote \"|x=2|\" on the board."}, false},
        {{"|x=2|\" on \"the\" board."}, false},
        {{"Type |x|\"|y|\" z"}, false},
        {{"So '|a<b|' holds, \"c\" too."}, false},
    };
}

// Sentences of prose copied in varuzodivo mode: punctuation after
// mathematical words, brackets that several words share, signs between
// words of prose, and quotation marks, double and single, after and round
// a formula.
inline QStringList proseSentences()
{
    return {
        "The pair (x, y) lies on the circle.",
        "Let g(x, y)=x+y be given.",
        "The set {1, 2, 3} has three elements.",
        QString::fromUtf8("Let S={x∈R: x>0} be the positive reals."),
        "It is [0, 1) here, or (a, b) there.",
        QString::fromUtf8("for x∈A, y∈B and z∈C"),
        QString::fromUtf8("Do you like rock∨roll? The show (Tom∧Jerry) is old; so Ax∈By here."),
        "The answer is given later (see below).",
        QString::fromUtf8("The graph of f(x)=1/x (for x≠0) is a hyperbola."),
        "It is small (which is 0, see above) here. Take two (i.e. a pair) now.",
        "Note (1) and (2) hold. See eq. (3), which holds.",
        "The open interval (a, b) is empty unless a<b.",
        "The pairs (c, d), (m, n) and (p, q) differ; so do {a, b, c} and f(g(x, y), z).",
        "Write (a, b) for the gcd of a and b.",
        "He said \"yes\" (or \"no\") to x=1.",
        QString::fromUtf8("The limit (as n→∞) equals 1; we take (a,b), [a,b] and {p,q} here."),
        "For (m, n) in the grid, f(m, n)=m+n (see eq. (4)). See (as in (2)) the proof.",
        "The area int(0, 1) 3x^2 dx=1 holds, so sigma(n=0, inf) 1/2^n=2 and then x:: + k x = 0 hold.",
        "He wrote \"x=2\" on the board.",
        "x=2\" on \"the\" board.",
        QString::fromUtf8("The limit (as x→0) of sin x/x is 1."),
        "She wrote \"y=2x\" and then 'y=3x' on the sheet.",
        "We call it 'the gap' here.",
    };
}

// Option sets that between them give every value of each option that
// changes an export, each value within the option's range; with `damaged`,
// also one set with a value outside every range, which only a damaged
// document can carry. The logic keywords stand for the symbols that the
// settings give them.
inline QVector<JTEOptions> optionSets(bool damaged)
{
    QVector<JTEOptions> sets;
    QList<int> values{0, 1, 2, 3};
    if (damaged)
        values << 9;
    for (int value : values) {
        // The largest value in range, where value is in no range.
        auto inRange = [=](int largest) { return value > 3 ? value : qMin(value, largest); };
        JTEOptions options;
        options.DoubleCaps = inRange(3);
        options.DisplayVect = inRange(3);
        options.IntegralStyle = inRange(1);
        options.MultiplyStyle = inRange(2);
        options.PermCombStyle = inRange(2);
        options.logicAnd = QStringLiteral("8226");
        options.logicOr = QStringLiteral("8744");
        options.logicImplies = QStringLiteral("8835");
        options.logicIff = QStringLiteral("8801");
        options.logicNot = QStringLiteral("126");
        options.logicNor = QStringLiteral("8711");
        options.logicQed = QStringLiteral("8756");
        sets.append(options);
    }
    return sets;
}

// Calls visit(text, set, equation) for every line parsed in every option
// set, the damaged one too, and in a record that never read the settings,
// whose logic keywords have no symbols; set is the set's index.
template <typename Visit>
void forEachParsedLine(Visit visit)
{
    const QVector<JTEOptions> sets = optionSets(true) << JTEOptions();
    for (int s = 0; s < sets.size(); ++s) {
        for (const QString& text : lines()) {
            JTEOptions options = sets.at(s);
            JTEquation6 equation;
            equation.Set(text, options);
            visit(text, s, equation);
        }
    }
}

} // namespace ExportCorpus
