// Negative numbers, implied powers and the logical brackets around the
// arguments of functions, roots and two-operand words, checked on whole
// parsed trees.

#include "jttest.h"
#include "tst_parse_support.h"

class TestParseNegatives : public QObject
{
    Q_OBJECT

private slots:
    void trees_data();
    void trees();
};

void TestParseNegatives::trees_data()
{
    ParseTree::treeColumns();

    // A minus is a sign after an operator, an opening bracket or nothing.
    QTest::newRow("leading minus") << "-5" << "" << "NUMBER'-5'";
    // The "minimal" option gives the same signed number.
    QTest::newRow("leading minus, minimal parsing") << "-5" << "minimal" << "NUMBER'-5'";
    // After a letter the minus is a subtraction; after equals it joins the number, even with a
    // space between, as on the next rows.
    QTest::newRow("after a letter") << "a-5" << "" << "VARIABLE'a' SUBTRACT'-' NUMBER'5'";
    QTest::newRow("after equals") << "a=-5" << "" << "VARIABLE'a' EQUAL'=' NUMBER'-5'";
    QTest::newRow("after equals and a space")
        << "a= -5" << "" << "VARIABLE'a' EQUAL'=' SPACE' ' NUMBER'-5'";
    // An unclosed opening bracket still counts, and the group shows '(,' with no closing text.
    QTest::newRow("after an opening bracket") << "(-5" << "" << "BRACKETS'(,'{1: NUMBER'-5'}";
    QTest::newRow("after times") << "2*-5" << "" << "NUMBER'2' MULTIPLY'*' NUMBER'-5'";
    // A fraction's denominator starts like a fresh row, so its minus is a sign; child 2 of a
    // COLUMN on the next row behaves the same way.
    QTest::newRow("denominator")
        << "2/-5" << ""
        << "BRACKETS','{1: FRACTION'/'{1: BRACKETS','{1: NUMBER'2'} | 2: BRACKETS','{1: NUMBER'-5'}}}";
    QTest::newRow("second cell")
        << "x,-5" << "" << "COLUMN{1: BRACKETS','{1: VARIABLE'x'} | 2: BRACKETS','{1: NUMBER'-5'}}";
    // Spaces alone before the minus leave it a subtraction, and so does a relation sign such as >
    // on the next row.
    QTest::newRow("after spaces only") << " -5" << "" << "SPACE' ' SUBTRACT'-' NUMBER'5'";
    QTest::newRow("after a relation") << "x>-5" << "" << "VARIABLE'x' GREATER'>' SUBTRACT'-' NUMBER'5'";
    // Of two minus signs, only the one right before the digit joins the number; the other stays
    // SUBTRACT.
    QTest::newRow("two minus signs") << "--5" << "" << "SUBTRACT'-' NUMBER'-5'";
    // Traced: -1 and -2 are signed, in --3 the first minus after * stays SUBTRACT and the second
    // joins 3, and 3-4 is a subtraction because a number precedes the minus.
    QTest::newRow("several signs in a row")
        << "-1=-2*--3-4" << ""
        << "NUMBER'-1' EQUAL'=' NUMBER'-2' MULTIPLY'*' SUBTRACT'-' NUMBER'-3' SUBTRACT'-' NUMBER'4'";

    // Implied powers.
    QTest::newRow("letter and digit") << "x2" << "" << "VARIABLE'x' POWER{1: BRACKETS','{1: NUMBER'2'}}";
    // A digit right after a closing group, a letter or a unit becomes an implied power, and a
    // group with its power is wrapped in one more blank bracket.
    QTest::newRow("group and digit")
        << "(a+b)2" << ""
        << "BRACKETS','{1: BRACKETS'(,)'{1: VARIABLE'a' ADD'+' VARIABLE'b'} POWER{1: BRACKETS','{1: NUMBER'2'}}}";
    QTest::newRow("unit and digit") << "cm2" << "" << "UNIT'cm' POWER{1: BRACKETS','{1: NUMBER'2'}}";
    // A digit before a letter stays a plain factor.
    QTest::newRow("digit and letter") << "2x" << "" << "NUMBER'2' VARIABLE'x'";
    // After log the digits become a subscript base, and after sin on the next row they become a
    // power; the argument starts at the space, which goes inside its blank bracket.
    QTest::newRow("logarithm base")
        << "log10 x" << ""
        << "BRACKETS','{1: FUNCTION'log' SUBSCRIPT{1: BRACKETS','{1: NUMBER'10'}} "
           "BRACKETS','{1: SPACE' ' VARIABLE'x'}}";
    QTest::newRow("function squared by a digit")
        << "sin2 x" << ""
        << "BRACKETS','{1: FUNCTION'sin' POWER{1: BRACKETS','{1: NUMBER'2'}} BRACKETS','{1: SPACE' ' VARIABLE'x'}}";

    // Function arguments.
    QTest::newRow("argument ends at the operator")
        << "sin x + 1" << ""
        << "BRACKETS','{1: FUNCTION'sin' SPACE' ' BRACKETS','{1: VARIABLE'x'}} SPACE' ' ADD'+' SPACE' ' NUMBER'1'";
    // The argument runs past a digit, a letter and a power and stops only at an operator, as on
    // the row above, where the space before x stays outside the argument.
    QTest::newRow("argument with a power")
        << "sin 2x^2" << ""
        << "BRACKETS','{1: FUNCTION'sin' SPACE' ' BRACKETS','{1: NUMBER'2' VARIABLE'x' "
           "POWER{1: BRACKETS','{1: NUMBER'2'}}}}";
    // A square-root word followed by a space gets a blank radicand, and x then forms a group of
    // its own.
    QTest::newRow("square root and a space")
        << "sr x" << "" << "BRACKETS','{1: SQRT'sr'{1: SPACE' '} BRACKETS','{1: VARIABLE'x'}}";
    // An unclosed argument bracket keeps its typed '(' with no closing text.
    QTest::newRow("unclosed argument bracket")
        << "sin(x" << "" << "BRACKETS','{1: FUNCTION'sin' BRACKETS'(,'{1: VARIABLE'x'}}";
    // A power on the function word sits between the word and its argument.
    QTest::newRow("powered function with brackets")
        << "sin^2(x)" << ""
        << "BRACKETS','{1: FUNCTION'sin' POWER{1: BRACKETS','{1: NUMBER'2'}} BRACKETS'(,)'{1: VARIABLE'x'}}";
    QTest::newRow("powered function with a space")
        << "sin^2 x" << ""
        << "BRACKETS','{1: FUNCTION'sin' POWER{1: BRACKETS','{1: NUMBER'2'}} BRACKETS','{1: SPACE' ' VARIABLE'x'}}";
    // An operator right after the space leaves the argument blank.
    QTest::newRow("empty argument")
        << "sin +x" << ""
        << "BRACKETS','{1: FUNCTION'sin' SPACE' ' BRACKETS','{1: SPACE' '}} ADD'+' VARIABLE'x'";
    // A second function word also ends the argument, so sin gets a blank argument and cos takes x.
    QTest::newRow("function as argument")
        << "sin cos x" << ""
        << "BRACKETS','{1: FUNCTION'sin' SPACE' ' BRACKETS','{1: SPACE' '}} "
           "BRACKETS','{1: FUNCTION'cos' SPACE' ' BRACKETS','{1: VARIABLE'x'}}";
    // The word inside an unclosed argument finds its closing bracket among
    // the blank ones of the word before it.
    QTest::newRow("argument closed by an outer word's bracket")
        << "sin x(cos(b" << ""
        << "BRACKETS','{1: FUNCTION'sin' SPACE' ' BRACKETS','{1: VARIABLE'x' "
           "BRACKETS'(,'{1: BRACKETS','{1: FUNCTION'cos' BRACKETS'(,'{1: VARIABLE'b'}}}}}";

    // Operands of midfix words.
    QTest::newRow("root of numbers")
        << "3root8" << ""
        << "BRACKETS','{1: ROOT'root'{1: BRACKETS','{1: NUMBER'8'} | 2: BRACKETS','{1: NUMBER'3'}}}";
    // Round brackets around both root operands are dropped, with child 1 as the radicand and child
    // 2 as the index.
    QTest::newRow("root of groups")
        << "(3)root(8)" << ""
        << "BRACKETS','{1: ROOT'root'{1: BRACKETS','{1: NUMBER'8'} | 2: BRACKETS','{1: NUMBER'3'}}}";
    // The index takes the whole number token before root, 23, not just its last digit.
    QTest::newRow("root takes one number token")
        << "23root8" << ""
        << "BRACKETS','{1: ROOT'root'{1: BRACKETS','{1: NUMBER'8'} | 2: BRACKETS','{1: NUMBER'23'}}}";
    // With nothing before root, the index is a blank SPACE.
    QTest::newRow("root opening the row")
        << "root(8)" << ""
        << "BRACKETS','{1: ROOT'root'{1: BRACKETS','{1: NUMBER'8'} | 2: BRACKETS','{1: SPACE' '}}}";
    QTest::newRow("combination of groups")
        << "(n)C(r)" << ""
        << "BRACKETS','{1: COMBINATION'C'{1: BRACKETS','{1: VARIABLE'r'} | 2: BRACKETS','{1: VARIABLE'n'}}}";
    QTest::newRow("long division of groups")
        << "(a)div(b)" << ""
        << "BRACKETS','{1: LONGDIV'div'{1: BRACKETS','{1: VARIABLE'b'} | 2: BRACKETS','{1: VARIABLE'a'}}}";
    // The left operand of div is only the token right before it, x, so the 2 stays outside.
    QTest::newRow("left operand is one letter")
        << "2xdiv4" << ""
        << "NUMBER'2' BRACKETS','{1: LONGDIV'div'{1: BRACKETS','{1: NUMBER'4'} | 2: BRACKETS','{1: VARIABLE'x'}}}";
    // Spaces on both sides leave both operands blank, and the typed numbers and spaces stay
    // outside the word.
    QTest::newRow("spaces around the word")
        << "12 div 4" << ""
        << "NUMBER'12' SPACE' ' BRACKETS','{1: LONGDIV'div'{1: BRACKETS','{1: SPACE' '} | 2: SPACE' '}} "
           "SPACE' ' NUMBER'4'";

    // A group that holds a subscripted letter alone (with its scripts) shows
    // no brackets; a group holding more keeps them.
    QTest::newRow("indexed variable in a sum keeps the brackets")
        << "(x\\1+y)" << ""
        << "BRACKETS'(,)'{1: VARIABLE'x' SUBSCRIPT{1: BRACKETS','{1: NUMBER'1'}} ADD'+' VARIABLE'y'}";
    // Alone in its round brackets, a letter with its subscript gets a bracket node with no text,
    // so no brackets are drawn; the power then applies to the whole group.
    QTest::newRow("indexed variable squared")
        << "(x\\1)^2" << ""
        << "BRACKETS','{1: BRACKETS{1: VARIABLE'x' SUBSCRIPT{1: BRACKETS','{1: NUMBER'1'}}} "
           "POWER{1: BRACKETS','{1: NUMBER'2'}}}";
}

void TestParseNegatives::trees()
{
    ParseTree::compareRow();
}

JT_TEST_MAIN(TestParseNegatives)
#include "tst_parse_negatives.moc"
