// Long lines get their whole structure: a long line gives the tree
// of the same text written short, and a large matrix keeps every cell.

#include "jttest.h"
#include "modeldump.h"
#include "tst_parse_support.h"

#include <algorithm>

class TestLongLines : public QObject
{
    Q_OBJECT

private slots:
    void paddedLineKeepsItsTree_data();
    void paddedLineKeepsItsTree();
    void largeMatrixHoldsEveryCell();
};

void TestLongLines::paddedLineKeepsItsTree_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    const QString quadratic = QStringLiteral("x=(-b+-sr(b^2-4ac))/(2a)");
    QTest::newRow("quadratic formula, 3,001 characters") << quadratic << 3001;
    QTest::newRow("quadratic formula, 20,000 characters") << quadratic << 20000;
    QTest::newRow("quadratic formula, 100,000 characters") << quadratic << 100000;
    QTest::newRow("fraction in a power, 5,000 characters") << QStringLiteral("e^(-x^2/2)/sr(2pi)") << 5000;
    // Rows this long have their operands marked in a working copy that
    // takes the inserted brackets.
    QTest::newRow("fraction chain") << QStringLiteral("a/b/c!/d^2/sin x/e") << 600;
    QTest::newRow("groups with postfixes and bars") << QStringLiteral("(a)/(b)^2/(c)!/|d|/(e)") << 600;
    QTest::newRow("nested fractions") << QStringLiteral("1/(2/(3/(4/x)))") << 600;
    QTest::newRow("cells with scripts and groups") << QStringLiteral("[(1&2)^2&x^2&(3)!&|4|&-5]") << 600;
    // Function words and roots of rows this long are bracketed in a working
    // copy; words inside an exponent see the brackets of the word before.
    QTest::newRow("function words and roots")
        << QStringLiteral("sin^2 x+sqrt(a+b)-log2 y+sr x/tan-1(x)+arc(AB)") << 600;
    QTest::newRow("words in a word's exponent") << QStringLiteral("tan x^(sin^(cos y)z)") << 600;
    // Roots, long divisions, combinations and permutations of rows this long
    // are bracketed in a working copy, each operator taking the bracketed
    // operators after it as its right operand.
    QTest::newRow("combinations and permutations")
        << QStringLiteral("5C2+nCk-(n+1)P(k)/2+2C3^2-10P3 2+(a)C(b)C(c)+1/nC2") << 600;
    QTest::newRow("roots and long divisions")
        << QStringLiteral("root 8+(3)root(x+1)-12div3div 4+(x+1)div(x^2+2x+1)+2^(3root 27)+a/div 4") << 600;
}

void TestLongLines::paddedLineKeepsItsTree()
{
    // Blanks after the formula are spaces after its tree.
    QFETCH(QString, text);
    QFETCH(int, length);
    JTEquation6 shortLine, longLine;
    const QString padded = text + QString(length - text.size(), QLatin1Char(' '));
    const QString spaces = QStringLiteral(" SPACE' '").repeated(length - text.size());
    QCOMPARE(ParseTree::parse(longLine, padded), ParseTree::parse(shortLine, text) + spaces);
}

void TestLongLines::largeMatrixHoldsEveryCell()
{
    // "[(1)&(1)&...  (1)&...]": 60 columns of 60 cells.
    const QString column = QStringLiteral("(1)&").repeated(60).chopped(1);
    const QString text = QLatin1Char('[') + (column + QStringLiteral("  ")).repeated(60).chopped(2) + QLatin1Char(']');
    JTEOptions options;
    JTEquation6 equation;
    equation.Set(text, options);
    const JTEToken* matrix = ModelDump::find(equation.root, TK_MATRIX);
    QVERIFY(matrix);
    QList<JTEToken*> tokens;
    ModelDump::collect(matrix->cells(), tokens);
    const int numbers = int(std::count_if(tokens.cbegin(), tokens.cend(),
                                          [](const JTEToken* token) { return token->type == TK_NUMBER; }));
    QCOMPARE(numbers, 3600);
}

JT_TEST_MAIN(TestLongLines)
#include "tst_longlines.moc"
