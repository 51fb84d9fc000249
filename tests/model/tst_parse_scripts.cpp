// Powers, subscripts, indicated vectors, roots, operators with limits and
// the prefix and midfix words, checked on whole parsed trees.

#include "jttest.h"
#include "tst_parse_support.h"

class TestParseScripts : public QObject
{
    Q_OBJECT

private slots:
    void trees_data();
    void trees();
};

void TestParseScripts::trees_data()
{
    ParseTree::treeColumns();

    // The typed brackets of each nested exponent turn into a blank logical bracket.
    QTest::newRow("nested exponents")
        << "a^(b^(c))" << ""
        << "VARIABLE'a' POWER{1: BRACKETS','{1: VARIABLE'b' POWER{1: BRACKETS','{1: VARIABLE'c'}}}}";
    // An exponent holding only a subscripted letter gets a bracket with no text instead.
    QTest::newRow("subscript in an exponent")
        << "x^(a\\1)" << ""
        << "VARIABLE'x' POWER{1: BRACKETS{1: VARIABLE'a' SUBSCRIPT{1: BRACKETS','{1: NUMBER'1'}}}}";

    // Indicated vectors.
    QTest::newRow("arrow over a letter") << "-->a" << "" << "IVRIGHT'-->'{1: VARIABLE'a'}";
    // An arrow over a group keeps the group but blanks its brackets.
    QTest::newRow("arrow over a group")
        << "-->(a+b)" << "" << "IVRIGHT'-->'{1: BRACKETS','{1: VARIABLE'a' ADD'+' VARIABLE'b'}}";
    // With an operator next, the arrow gets no child.
    QTest::newRow("arrow without argument") << "-->+" << "" << "IVRIGHT'-->' ADD'+'";
    // The inner arrow takes just y, while C stays in the unclosed outer group.
    QTest::newRow("arrow inside the group of an arrow")
        << "-->(-->yC" << ""
        << "IVRIGHT'-->'{1: BRACKETS','{1: IVRIGHT'-->'{1: VARIABLE'y'} VARIABLE'C'}}";

    // Roots.
    QTest::newRow("space ends the radicand")
        << "sr (x)" << "" << "BRACKETS','{1: SQRT'sr'{1: SPACE' '} BRACKETS'(,)'{1: VARIABLE'x'}}";
    // Round brackets are dropped, with child 1 as the radicand and child 2 as the index.
    QTest::newRow("root with index")
        << "(n)root(x)" << ""
        << "BRACKETS','{1: ROOT'root'{1: BRACKETS','{1: VARIABLE'x'} | 2: BRACKETS','{1: VARIABLE'n'}}}";
    // After an operator, root has no index, so only child 1 appears.
    QTest::newRow("root after a plus has no index")
        << "a+root(x)" << "" << "VARIABLE'a' ADD'+' BRACKETS','{1: ROOT'root'{1: BRACKETS','{1: VARIABLE'x'}}}";
    // A root used as the index nests in child 2, inside the blank bracket made from its typed
    // brackets.
    QTest::newRow("root in the index of a root")
        << "((3)root(8))root(2)" << ""
        << "BRACKETS','{1: ROOT'root'{1: BRACKETS','{1: NUMBER'2'} | 2: BRACKETS','{1: BRACKETS','{1: "
           "ROOT'root'{1: BRACKETS','{1: NUMBER'8'} | 2: BRACKETS','{1: NUMBER'3'}}}}}}";
    // At the end of the row the radicand is a blank bracket holding a SPACE, whereas with a space
    // after the word, in the first root row, it is a bare SPACE.
    QTest::newRow("square root at the end of the row") << "x sr" << "" << "VARIABLE'x' SPACE' ' BRACKETS','{1: "
                                                                           "SQRT'sr'{1: BRACKETS','{1: SPACE' '}}}";

    // Operators with limits.
    QTest::newRow("integral with limits and body")
        << "int(0,1) x dx" << "noColumns"
        << "CODEDRAW2'int'{1: NUMBER'0' | 2: NUMBER'1' | 3: VARIABLE'x'} SPACE' ' SPACE' ' VARIABLE'd' VARIABLE'x'";
    // A bracketed body keeps its brackets and the spaces inside them, and two SPACE tokens follow
    // the operator, matching the two typed outside the body.
    QTest::newRow("blanks inside the brackets of a body")
        << "int(0,1) (x + 1) dx" << "noColumns"
        << "CODEDRAW2'int'{1: NUMBER'0' | 2: NUMBER'1' | 3: BRACKETS'(,)'{1: VARIABLE'x' SPACE' ' ADD'+' "
           "SPACE' ' NUMBER'1'}} SPACE' ' SPACE' ' VARIABLE'd' VARIABLE'x'";
    // A power after the bracketed body joins it, while the body ends at the next space, leaving +
    // 1 outside.
    QTest::newRow("power after a bracketed body")
        << "sigma(k=1,n) (k + 1)^2 + 1" << "noColumns"
        << "CODEDRAW2'sigma'{1: VARIABLE'k' EQUAL'=' NUMBER'1' | 2: VARIABLE'n' | 3: BRACKETS'(,)'{1: "
           "VARIABLE'k' SPACE' ' ADD'+' SPACE' ' NUMBER'1'} POWER{1: BRACKETS','{1: NUMBER'2'}}} SPACE' ' "
           "SPACE' ' ADD'+' SPACE' ' NUMBER'1'";
    // The closing bracket ends the body, and the power then applies to the whole group.
    QTest::newRow("closing bracket ends a body")
        << "(int(0,1) x)^2" << "noColumns"
        << "BRACKETS','{1: BRACKETS'(,)'{1: CODEDRAW2'int'{1: NUMBER'0' | 2: NUMBER'1' | 3: VARIABLE'x'} "
           "SPACE' '} POWER{1: BRACKETS','{1: NUMBER'2'}}}";
    // Without "noColumns", each limit gets a blank bracket.
    QTest::newRow("limits with column vectors on")
        << "int(0,1) x dx" << ""
        << "CODEDRAW2'int'{1: BRACKETS','{1: NUMBER'0'} | 2: BRACKETS','{1: NUMBER'1'} | 3: VARIABLE'x'} "
           "SPACE' ' SPACE' ' VARIABLE'd' VARIABLE'x'";
    // The bracket of the upper limit closes after n, so + 1 is in child 2 but outside that
    // bracket.
    QTest::newRow("column-vector pair closing inside the upper limit")
        << "sum(i=1,n+1) i" << ""
        << "CODEDRAW2'sum'{1: VARIABLE'i' EQUAL'=' BRACKETS','{1: NUMBER'1'} | 2: BRACKETS','{1: VARIABLE'n'} "
           "ADD'+' NUMBER'1' | 3: VARIABLE'i'} SPACE' '";
    // The limits split at the last comma, even one inside f(...), which cuts that bracket into
    // '(,' in child 1 and a lone CLOSE in child 2.
    QTest::newRow("split at the last separator")
        << "int(a,f(b,c))" << "noColumns"
        << "CODEDRAW2'int'{1: VARIABLE'a' SEPARATOR',' VARIABLE'f' BRACKETS'(,'{1: VARIABLE'b'} | "
           "2: VARIABLE'c' CLOSE')'}";
    // Unclosed limits give child 1 only.
    QTest::newRow("unclosed limits") << "int(0" << "" << "CODEDRAW2'int'{1: NUMBER'0'}";
    // Without limits only child 3, the body, appears, and its power stays inside it.
    QTest::newRow("body without limits")
        << "int x^2 dx" << ""
        << "CODEDRAW2'int'{3: VARIABLE'x' POWER{1: BRACKETS','{1: NUMBER'2'}}} SPACE' ' SPACE' ' "
           "VARIABLE'd' VARIABLE'x'";
    QTest::newRow("sum")
        << "sum(i=1,n) i" << "noColumns"
        << "CODEDRAW2'sum'{1: VARIABLE'i' EQUAL'=' NUMBER'1' | 2: VARIABLE'n' | 3: VARIABLE'i'} SPACE' '";
    QTest::newRow("one-sided limit")
        << "lim(x->0+)" << "" << "CODEDRAW2'lim'{1: VARIABLE'x' SPACEDSYMBOL'→' NUMBER'0' POWER{1: ADD'+'}}";
    // lim takes no body child, so f(x) follows it as ordinary tokens.
    QTest::newRow("limit takes no body")
        << "lim(x->0) f(x)" << ""
        << "CODEDRAW2'lim'{1: VARIABLE'x' SPACEDSYMBOL'→' NUMBER'0'} SPACE' ' VARIABLE'f' "
           "BRACKETS'(,)'{1: VARIABLE'x'}";
    // Inside a body, lim takes its own limits, and the (x) after it stays in the integral's body.
    QTest::newRow("a limit in a body keeps its own limits")
        << "int(0,1) lim(x->0)(x)" << "noColumns"
        << "CODEDRAW2'int'{1: NUMBER'0' | 2: NUMBER'1' | 3: CODEDRAW2'lim'{1: VARIABLE'x' SPACEDSYMBOL'→' "
           "NUMBER'0'} BRACKETS'(,)'{1: VARIABLE'x'}} SPACE' '";
    // Empty brackets and no brackets at all, on the next row, give the same blank content.
    QTest::newRow("empty box") << "box()" << "" << "CODEDRAW2'box'{1: SPACE' '}";
    QTest::newRow("box ending the row") << "box" << "" << "CODEDRAW2'box'{1: SPACE' '}";
    QTest::newRow("stroke") << "so(x)" << "" << "CODEDRAW2'so'{1: VARIABLE'x'}";
    // The @ takes the following group as its only child, while f and the space stay before it.
    QTest::newRow("evaluation bar")
        << "f @(p)" << "" << "VARIABLE'f' SPACE' ' CODEDRAW2'@'{1: VARIABLE'p'}";

    // Prefix and midfix words.
    QTest::newRow("arc")
        << "arc(x)" << "" << "BRACKETS','{1: ARC{1: BRACKETS','{1: VARIABLE'x'}}}";
    // The div word stores the right operand as child 1 and the left as child 2.
    QTest::newRow("long division")
        << "6div2" << ""
        << "BRACKETS','{1: LONGDIV'div'{1: BRACKETS','{1: NUMBER'2'} | 2: BRACKETS','{1: NUMBER'6'}}}";
    // A missing right operand becomes a blank SPACE in child 1.
    QTest::newRow("long division without a divisor")
        << "6div" << ""
        << "BRACKETS','{1: LONGDIV'div'{1: BRACKETS','{1: SPACE' '} | 2: BRACKETS','{1: NUMBER'6'}}}";
    // The second div has spaces around it, so both its operands are blank and 3 stays outside.
    QTest::newRow("second long division without a left operand")
        << "6div2 div 3" << ""
        << "BRACKETS','{1: LONGDIV'div'{1: BRACKETS','{1: NUMBER'2'} | 2: BRACKETS','{1: NUMBER'6'}}} SPACE' ' "
           "BRACKETS','{1: LONGDIV'div'{1: BRACKETS','{1: SPACE' '} | 2: SPACE' '}} SPACE' ' NUMBER'3'";
    // Combinations nest to the right, so 5C2C3 reads as 5C(2C3).
    QTest::newRow("two combinations")
        << "5C2C3" << ""
        << "BRACKETS','{1: COMBINATION'C'{1: BRACKETS','{1: COMBINATION'C'{1: BRACKETS','{1: NUMBER'3'} | "
           "2: BRACKETS','{1: NUMBER'2'}}} | 2: BRACKETS','{1: NUMBER'5'}}}";
    // Brackets put the first combination into the left operand instead.
    QTest::newRow("combination in a left operand")
        << "(5C2)C3" << ""
        << "BRACKETS','{1: COMBINATION'C'{1: BRACKETS','{1: NUMBER'3'} | 2: BRACKETS','{1: BRACKETS','{1: "
           "COMBINATION'C'{1: BRACKETS','{1: NUMBER'2'} | 2: BRACKETS','{1: NUMBER'5'}}}}}}";
}

void TestParseScripts::trees()
{
    ParseTree::compareRow();
}

JT_TEST_MAIN(TestParseScripts)
#include "tst_parse_scripts.moc"
