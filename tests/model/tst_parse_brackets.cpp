// Fractions, columns, bracket groups, barred groups and matrices: whole
// parsed trees, matrices beyond 20 rows and columns, and fraction building
// on rows that were not prepared for it.

#include "jttest.h"
#include "tst_parse_support.h"

#include <QRandomGenerator>

// Registers the vector of token kinds with Qt's meta-type system so that it can serve as a QTest
// data column.
Q_DECLARE_METATYPE(QVector<JTETokenTypes>)

class TestParseBrackets : public QObject
{
    Q_OBJECT

private slots:
    // Row columns come from ParseTree::treeColumns; each row gives the text, a switch string and
    // the expected tree dump. A token dumps as KIND'text', and its child lists follow in braces,
    // numbered and parted by "|".
    void trees_data();
    void trees();
    void barOverGroup();
    void columnRows();
    void largeMatrices_data();
    void largeMatrices();
    void fractionOutsideItsContract_data();
    void fractionOutsideItsContract();
    void randomRowsKeepEveryOperand();
};

void TestParseBrackets::trees_data()
{
    ParseTree::treeColumns();

    // Each operand of a fraction, and the fraction itself, is wrapped in a BRACKETS token with the
    // text ",".
    QTest::newRow("fraction")
        << "1/2" << ""
        << "BRACKETS','{1: FRACTION'/'{1: BRACKETS','{1: NUMBER'1'} | 2: BRACKETS','{1: NUMBER'2'}}}";
    // "a/b/c" nests to the right: the second fraction becomes the denominator of the first, giving
    // a/(b/c).
    QTest::newRow("fractions group from the right")
        << "a/b/c" << ""
        << "BRACKETS','{1: FRACTION'/'{1: BRACKETS','{1: VARIABLE'a'} | 2: BRACKETS','{1: FRACTION'/'{1: "
           "BRACKETS','{1: VARIABLE'b'} | 2: BRACKETS','{1: VARIABLE'c'}}}}}";
    // A slash with no operands still gets both, each a group holding one SPACE; empty brackets
    // hold a SPACE in the same way.
    QTest::newRow("slash alone")
        << "/" << "" << "BRACKETS','{1: FRACTION'/'{1: BRACKETS','{1: SPACE' '} | 2: BRACKETS','{1: SPACE' '}}}";
    // Three cells become nested columns, COLUMN{a | COLUMN{b | c}}; columnRows reads this same
    // shape.
    QTest::newRow("column of three cells")
        << "a&b&c" << ""
        << "COLUMN{1: BRACKETS','{1: VARIABLE'a'} | 2: COLUMN{1: BRACKETS','{1: VARIABLE'b'} | 2: "
           "BRACKETS','{1: VARIABLE'c'}}}";
    QTest::newRow("empty brackets") << "()" << "" << "BRACKETS'(,)'{1: SPACE' '}";
    // Numbers after a group, parted by commas, go into that group's second list, and the expected
    // dump lists "2" before "1" there.
    QTest::newRow("columns after groups, one after another")
        << "(a)1,2(b)3,4" << ""
        << "BRACKETS'(,)'{1: VARIABLE'a' | 2: BRACKETS','{1: NUMBER'2'} BRACKETS','{1: NUMBER'1'}} "
           "BRACKETS'(,)'{1: VARIABLE'b' | 2: BRACKETS','{1: NUMBER'4'} BRACKETS','{1: NUMBER'3'}}";
    QTest::newRow("column vector")
        << "(a,b)" << ""
        << "BRACKETS'(,)'{1: COLUMN{1: BRACKETS','{1: VARIABLE'a'} | 2: BRACKETS','{1: VARIABLE'b'}}}";
    QTest::newRow("column vectors off")
        << "(a,b)" << "noColumns" << "BRACKETS'(,)'{1: VARIABLE'a' SEPARATOR',' VARIABLE'b'}";
    // An unclosed bracket keeps an empty closing side in its text "(,", and an unmatched closing
    // bracket stays a bare CLOSE token. Bracket kinds need not match, so "]" closes "(" and "#"
    // closes "{".
    QTest::newRow("unclosed bracket") << "(a" << "" << "BRACKETS'(,'{1: VARIABLE'a'}";
    QTest::newRow("unmatched closing bracket") << "a)" << "" << "VARIABLE'a' CLOSE')'";
    QTest::newRow("kinds are not matched") << "(a]" << "" << "BRACKETS'(,]'{1: VARIABLE'a'}";
    QTest::newRow("piecewise brace closed by #") << "{x#" << "" << "BRACKETS'{,#'{1: VARIABLE'x'}";
    QTest::newRow("absolute values")
        << "|x|+|y|" << "" << "BRACKETS'|,|'{1: VARIABLE'x'} ADD'+' BRACKETS'|,|'{1: VARIABLE'y'}";
    // A group raised to a power is wrapped with its POWER in a BRACKETS token, but not again when
    // it already sits alone in a root.
    QTest::newRow("group raised to a power")
        << "(a+b)^2" << ""
        << "BRACKETS','{1: BRACKETS'(,)'{1: VARIABLE'a' ADD'+' VARIABLE'b'} POWER{1: BRACKETS','{1: NUMBER'2'}}}";
    QTest::newRow("powered group under a root is not wrapped")
        << "sr((a+b)^2)" << ""
        << "BRACKETS','{1: SQRT'sr'{1: BRACKETS','{1: BRACKETS'(,)'{1: VARIABLE'a' ADD'+' VARIABLE'b'} "
           "POWER{1: BRACKETS','{1: NUMBER'2'}}}}}";
    QTest::newRow("powered group as denominator")
        << "1/(a+b)^2" << ""
        << "BRACKETS','{1: FRACTION'/'{1: BRACKETS','{1: NUMBER'1'} | 2: BRACKETS','{1: BRACKETS'(,)'{1: "
           "VARIABLE'a' ADD'+' VARIABLE'b'} POWER{1: BRACKETS','{1: NUMBER'2'}}}}}";
    QTest::newRow("powered group of a column")
        << "(a&b)^2" << ""
        << "BRACKETS','{1: BRACKETS'(,)'{1: COLUMN{1: BRACKETS','{1: VARIABLE'a'} | 2: BRACKETS','{1: "
           "VARIABLE'b'}}} POWER{1: BRACKETS','{1: NUMBER'2'}}}";
    // The unmatched closing bracket becomes the numerator, and a bare CLOSE token is left after
    // the fraction.
    QTest::newRow("unmatched closing bracket before a slash")
        << "a)/b" << ""
        << "VARIABLE'a' BRACKETS','{1: FRACTION'/'{1: CLOSE | 2: BRACKETS','{1: VARIABLE'b'}}} CLOSE";
    QTest::newRow("unmatched closing bracket after a fraction")
        << "a/b)" << ""
        << "BRACKETS','{1: FRACTION'/'{1: BRACKETS','{1: VARIABLE'a'} | 2: BRACKETS','{1: VARIABLE'b'}}} "
           "CLOSE')'";
    // A trailing "_" bars the nearest letter or digit rather than the group before it; for "1/2_"
    // the denominator's "2" takes the mark.
    QTest::newRow("bar over a letter after a group keeps its letter")
        << "(a)b_" << "" << "BRACKETS'(,)'{1: VARIABLE'a'} MODIFIER'_'{1: VARIABLE'b'}";
    QTest::newRow("bar over the last digit of a denominator keeps its digit")
        << "1/2_" << ""
        << "BRACKETS','{1: FRACTION'/'{1: BRACKETS','{1: NUMBER'1'} | 2: BRACKETS','{1: NUMBER "
           "MODIFIER'_'{1: NUMBER'2'}}}}";
    QTest::newRow("other marks after a group stay")
        << "(a+b)::" << "" << "BRACKETS'(,)'{1: VARIABLE'a' ADD'+' VARIABLE'b'} MODIFIER'::'";

    // Matrices, written column by column.
    QTest::newRow("matrix")
        << "[(a)&(b)  (c)&(d)]" << ""
        << "BRACKETS'[,]'{1: MATRIX{1: BRACKETS','{1: VARIABLE'a'} BRACKETS','{1: VARIABLE'b'} SPACE' ' SPACE' ' "
           "BRACKETS','{1: VARIABLE'c'} BRACKETS','{1: VARIABLE'd'}}}";
    // The shorter column is filled with an empty BRACKETS token up to the depth of the three-cell
    // column.
    QTest::newRow("short column filled")
        << "[(a)&(b)&(c)  (d)&(e)]" << ""
        << "BRACKETS'[,]'{1: MATRIX{1: BRACKETS','{1: VARIABLE'a'} BRACKETS','{1: VARIABLE'b'} "
           "BRACKETS','{1: VARIABLE'c'} SPACE' ' SPACE' ' BRACKETS','{1: VARIABLE'd'} BRACKETS','{1: VARIABLE'e'} "
           "BRACKETS}}";
    QTest::newRow("one column and a space")
        << "[(a)&(b) ]" << ""
        << "BRACKETS'[,]'{1: MATRIX{1: BRACKETS','{1: VARIABLE'a'} BRACKETS','{1: VARIABLE'b'} SPACE' '}}";
    // One column in round brackets without a trailing blank stays a COLUMN rather than becoming a
    // matrix.
    QTest::newRow("one column stays a column")
        << "((a)&(b))" << ""
        << "BRACKETS'(,)'{1: COLUMN{1: BRACKETS','{1: VARIABLE'a'} | 2: BRACKETS','{1: VARIABLE'b'}}}";
    // A grid as the wizards write it, each column ending in two blanks,
    // whose columns are single cells: a matrix of one row or one cell.
    QTest::newRow("matrix of one row")
        << "[(2)  (3)  ]" << ""
        << "BRACKETS'[,]'{1: MATRIX{1: BRACKETS','{1: NUMBER'2'} SPACE' ' SPACE' ' BRACKETS','{1: NUMBER'3'} "
           "SPACE' ' SPACE' '}}";
    // The blanks right after "{" stay outside the MATRIX; the two pieces then form a one-row grid.
    QTest::newRow("piecewise function of one piece")
        << "{  (2)  (x>0)  #" << ""
        << "BRACKETS'{,#'{1: SPACE' ' SPACE' ' MATRIX{1: BRACKETS','{1: NUMBER'2'} SPACE' ' SPACE' ' "
           "BRACKETS','{1: VARIABLE'x' GREATER'>' NUMBER'0'} SPACE' ' SPACE' '}}";
    QTest::newRow("column vector of one entry")
        << "((2)  )" << "" << "BRACKETS'(,)'{1: MATRIX{1: BRACKETS','{1: NUMBER'2'} SPACE' ' SPACE' '}}";
    // A single cell beside a two-cell column gets one empty group to match the column's depth.
    QTest::newRow("single cell beside a column filled")
        << "[(a)&(b)  (c)  ]" << ""
        << "BRACKETS'[,]'{1: MATRIX{1: BRACKETS','{1: VARIABLE'a'} BRACKETS','{1: VARIABLE'b'} SPACE' ' SPACE' ' "
           "BRACKETS','{1: VARIABLE'c'} BRACKETS SPACE' ' SPACE' '}}";
    // Groups side by side without the wizards' column ends stay groups.
    QTest::newRow("groups parted by one blank")
        << "[(2) (3)]" << ""
        << "BRACKETS'[,]'{1: BRACKETS'(,)'{1: NUMBER'2'} SPACE' ' BRACKETS'(,)'{1: NUMBER'3'}}";
    // The last group lacks the trailing double blank, so no grid is found and both groups stay
    // plain groups.
    QTest::newRow("last group without the column end")
        << "[(a)  (b)]" << ""
        << "BRACKETS'[,]'{1: BRACKETS'(,)'{1: VARIABLE'a'} SPACE' ' SPACE' ' BRACKETS'(,)'{1: VARIABLE'b'}}";
    QTest::newRow("grid row outside brackets")
        << "(a)  (b)  " << ""
        << "BRACKETS'(,)'{1: VARIABLE'a'} SPACE' ' SPACE' ' BRACKETS'(,)'{1: VARIABLE'b'} SPACE' ' SPACE' '";
    // Any other token between the groups breaks the grid, so the row stays plain groups.
    QTest::newRow("another token in the grid row")
        << "[(a)  x  (b)  ]" << ""
        << "BRACKETS'[,]'{1: BRACKETS'(,)'{1: VARIABLE'a'} SPACE' ' SPACE' ' VARIABLE'x' SPACE' ' SPACE' ' "
           "BRACKETS'(,)'{1: VARIABLE'b'} SPACE' ' SPACE' '}";
    QTest::newRow("equation number after an equation")
        << "x=1  (1)" << ""
        << "VARIABLE'x' EQUAL'=' NUMBER'1' SPACE' ' SPACE' ' EQUATIONNUMBER'①'";
    // With matrices off, a grid row stays plain groups, and a column keeps its COLUMN form.
    QTest::newRow("matrix of one row, matrices off")
        << "[(a)  (b)  ]" << "noMatrices"
        << "BRACKETS'[,]'{1: BRACKETS'(,)'{1: VARIABLE'a'} SPACE' ' SPACE' ' BRACKETS'(,)'{1: VARIABLE'b'} "
           "SPACE' ' SPACE' '}";
    QTest::newRow("matrices off")
        << "[(a)&(b) ]" << "noMatrices"
        << "BRACKETS'[,]'{1: COLUMN{1: BRACKETS','{1: VARIABLE'a'} | 2: BRACKETS','{1: VARIABLE'b'}} SPACE' '}";
    // A cell of the second column holds a complete matrix of its own, parsed inside the outer one.
    QTest::newRow("matrix in a cell of a later column")
        << "[(a)&(b)  ([(c)&(d) ])&(e)]" << ""
        << "BRACKETS'[,]'{1: MATRIX{1: BRACKETS','{1: VARIABLE'a'} BRACKETS','{1: VARIABLE'b'} SPACE' ' SPACE' ' "
           "BRACKETS','{1: BRACKETS'[,]'{1: MATRIX{1: BRACKETS','{1: VARIABLE'c'} BRACKETS','{1: VARIABLE'd'} "
           "SPACE' '}}} BRACKETS','{1: VARIABLE'e'}}}";
}

// All fetching and comparing of these rows is done by ParseTree::compareRow.
void TestParseBrackets::trees()
{
    ParseTree::compareRow();
}

// "_" after a group leaves no MODIFIER token; the mark is stored in the group's modifier field.
// "::" stays a separate token, and the group's field reads 0. The second parse into the same
// equation replaces the first tree.
void TestParseBrackets::barOverGroup()
{
    JTEquation6 equation;
    QCOMPARE(ParseTree::parse(equation, "(a+b)_"), QStringLiteral("BRACKETS{1: VARIABLE'a' ADD'+' VARIABLE'b'}"));
    QCOMPARE(int(equation.root.GetAt(0)->modifier), 4);
    QCOMPARE(ParseTree::parse(equation, "(a+b)::"),
             QStringLiteral("BRACKETS'(,)'{1: VARIABLE'a' ADD'+' VARIABLE'b'} MODIFIER'::'"));
    QCOMPARE(int(equation.root.GetAt(0)->modifier), 0);
}

// GetColumnRow(i) walks the nested columns. An index past the end (5) gives the last row, a
// negative index gives nullptr, and a row that is not itself a column gives nullptr.
void TestParseBrackets::columnRows()
{
    JTEquation6 equation;
    ParseTree::parse(equation, "a&b&c");
    const JTEToken* column = equation.root.GetAt(0);
    QCOMPARE(column->ColumnDepth(), 3);
    QCOMPARE(column->GetColumnRow(0)->list1.InfoAt(0), QStringLiteral("a"));
    QCOMPARE(column->GetColumnRow(2)->list1.InfoAt(0), QStringLiteral("c"));
    QCOMPARE(column->GetColumnRow(5), column->GetColumnRow(2));
    QCOMPARE(column->GetColumnRow(-1), nullptr);
    QCOMPARE(column->GetColumnRow(0)->GetColumnRow(0), nullptr);
}

// A matrix of the given columns, each a list of cells, written
// "[(c11)&(c12)&...  (c21)&...]".
static QString matrixText(const QVector<int>& cellsPerColumn)
{
    // Example: {2, 1} gives "[(1)&(2)  (1)]". Columns are joined by two blanks, with none after
    // the last column.
    QStringList columns;
    for (int cells : cellsPerColumn) {
        QStringList column;
        for (int r = 1; r <= cells; ++r)
            column << QStringLiteral("(%1)").arg(r);
        columns << column.join(QLatin1Char('&'));
    }
    return QLatin1Char('[') + columns.join(QStringLiteral("  ")) + QLatin1Char(']');
}

void TestParseBrackets::largeMatrices_data()
{
    QTest::addColumn<QVector<int>>("cellsPerColumn");
    QTest::addColumn<int>("rows");

    // The rows column is the depth of the deepest column, which every column is filled to.
    QTest::newRow("25 by 25") << QVector<int>(25, 25) << 25;
    QTest::newRow("a column of 25 beside one of 3") << QVector<int>{25, 3} << 25;
    QTest::newRow("a column of 3 beside one of 30") << QVector<int>{3, 30} << 30;
}

// Every column of a matrix is filled to the deepest one, however deep:
// the cells keep their order and the missing ones are empty groups.
void TestParseBrackets::largeMatrices()
{
    QFETCH(QVector<int>, cellsPerColumn);
    QFETCH(int, rows);
    JTEquation6 equation;
    JTEOptions options;
    equation.Set(matrixText(cellsPerColumn), options);
    QVERIFY(jteTreeHoldsEachTokenOnce(equation.root));

    // The root's first token is the square-bracket group, and its first child is the matrix.
    const JTEToken* matrix = equation.root.GetAt(0)->list1.GetAt(0);
    QCOMPARE(matrix->type, TK_MATRIX);
    const JTETokenList& cells = matrix->list1;
    // Each column is filled to the same depth, with two SPACE tokens between columns and none
    // after the last. For {25, 3}: 2 × 25 + 2 = 52 tokens.
    QCOMPARE(cells.Count(), cellsPerColumn.size() * rows + 2 * (cellsPerColumn.size() - 1));
    int pos = 0;
    for (int cellsInColumn : cellsPerColumn) {
        for (int r = 0; r < rows; ++r, ++pos) {
            const JTEToken* cell = cells.GetAt(pos);
            QCOMPARE(cell->type, TK_BRACKETS);
            // Cell r of a column holds the number r + 1; filler cells hold nothing, so their first
            // info is empty.
            const QString expected = r < cellsInColumn ? QString::number(r + 1) : QString();
            QCOMPARE(cell->list1.InfoAt(0), expected);
        }
        // Skips the two spaces that part columns; after the last column the loop ends first.
        pos += 2; // the two spaces between columns
    }
}

// Builds a row of tokens from kinds; variables are named a, b, c... in
// order.
static void buildRow(JTETokenList& row, JTETokenFactory& factory, const QVector<JTETokenTypes>& kinds)
{
    // Variables get successive letters from 'a' in row order; other kinds get no text.
    char name = 'a';
    for (JTETokenTypes kind : kinds) {
        JTEToken* token = factory.Create(kind);
        if (kind == TK_VARIABLE)
            token->text = QString(QLatin1Char(name++));
        row.Add(token);
    }
}

void TestParseBrackets::fractionOutsideItsContract_data()
{
    QTest::addColumn<QVector<JTETokenTypes>>("kinds");
    QTest::addColumn<QString>("expected");

    // MakeFC wraps each fraction it builds in OPEN and CLOSE tokens from the factory. Tokens that
    // cannot be operands, such as stray brackets, end up inside whichever operand list they fall
    // in.
    QTest::newRow("no brackets at all")
        << QVector<JTETokenTypes>{TK_VARIABLE, TK_DIVIDE, TK_VARIABLE}
        << "OPEN FRACTION'/'{1: VARIABLE'a' | 2: VARIABLE'b'} CLOSE";
    QTest::newRow("operator alone") << QVector<JTETokenTypes>{TK_DIVIDE} << "OPEN FRACTION'/' CLOSE";
    QTest::newRow("unmatched brackets around the operator")
        << QVector<JTETokenTypes>{TK_CLOSE, TK_DIVIDE, TK_OPEN, TK_VARIABLE}
        << "OPEN FRACTION'/'{1: CLOSE | 2: OPEN VARIABLE'a'} CLOSE";
    QTest::newRow("outer closing bracket missing")
        << QVector<JTETokenTypes>{TK_OPEN, TK_OPEN, TK_VARIABLE, TK_CLOSE, TK_DIVIDE, TK_OPEN, TK_VARIABLE,
                                  TK_CLOSE}
        << "OPEN OPEN FRACTION'/'{1: OPEN VARIABLE'a' CLOSE | 2: OPEN VARIABLE'b' CLOSE} CLOSE";
    // One fraction ends up as the numerator of the other, and "a" stays outside both.
    QTest::newRow("two operators side by side")
        << QVector<JTETokenTypes>{TK_VARIABLE, TK_DIVIDE, TK_DIVIDE, TK_VARIABLE}
        << "VARIABLE'a' OPEN FRACTION'/'{1: OPEN FRACTION'/' CLOSE | 2: VARIABLE'b'} CLOSE";
}

// Rows that FindFC did not prepare still give fractions whose operands are
// each in one place only.
void TestParseBrackets::fractionOutsideItsContract()
{
    QFETCH(QVector<JTETokenTypes>, kinds);
    QFETCH(QString, expected);
    JTETokenFactory factory;
    JTETokenList row;
    buildRow(row, factory, kinds);
    // Only the fraction pass runs, on a row built by hand, with no lexing or bracket matching
    // first.
    row.MakeFC(TK_DIVIDE, &factory);
    QVERIFY(jteTreeHoldsEachTokenOnce(row));
    QCOMPARE(ParseTree::tree(row), expected);
}

// Counts variable tokens in the row and, recursively, in every child list, so operands that were
// moved into a fraction or group are still counted.
static int countVariables(const JTETokenList& row)
{
    int count = 0;
    for (const JTEToken* token : row.tokens) {
        count += token->type == TK_VARIABLE ? 1 : 0;
        for (const JTETokenList* list : token->childLists())
            count += countVariables(*list);
    }
    return count;
}

// Random rows of operands, brackets and operators: every token stays in
// one row and no operand is lost.
void TestParseBrackets::randomRowsKeepEveryOperand()
{
    const JTETokenTypes pieces[] = {TK_VARIABLE, TK_OPEN, TK_CLOSE, TK_DIVIDE, TK_CELLSEPARATOR};
    // A fixed seed makes every run test the same 2000 rows, so a failure can be repeated.
    QRandomGenerator random(20260514);
    for (int round = 0; round < 2000; ++round) {
        JTETokenFactory factory;
        JTETokenList row;
        QVector<JTETokenTypes> kinds;
        // bounded(1, 16) excludes its upper end, so each row has 1 to 15 tokens and needs at most
        // the letters a to o.
        const int length = random.bounded(1, 16);
        for (int i = 0; i < length; ++i)
            kinds << pieces[random.bounded(5)];
        buildRow(row, factory, kinds);
        // The count is taken before the passes, so any operand they drop or duplicate shows as a
        // difference.
        const int variables = countVariables(row);
        // The passes run in this order: fractions, then cell separators, then bracket matching.
        // Each later pass works on the tree the earlier one left.
        row.MakeFC(TK_DIVIDE, &factory);
        row.MakeFC(TK_CELLSEPARATOR, &factory);
        row.MakeBrackets(&factory);
        QVERIFY(jteTreeHoldsEachTokenOnce(row));
        QCOMPARE(countVariables(row), variables);
    }
}

JT_TEST_MAIN(TestParseBrackets)
#include "tst_parse_brackets.moc"
