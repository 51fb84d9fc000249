// Over-marks, scientific notation, combination letters and the bracket pair
// after power signs and subscript markers, checked on whole parsed trees.

#include "jttest.h"
#include "tst_parse_support.h"

class TestParseModifiers : public QObject
{
    Q_OBJECT

private slots:
    void trees_data();
    void trees();
};

void TestParseModifiers::trees_data()
{
    ParseTree::treeColumns();

    // Over-marks take the token before them as their base.
    QTest::newRow("mark alone") << "::" << "" << "MODIFIER'::'";
    // An over-mark takes the one token before it as child 1, and the next rows show how far back
    // that reaches.
    QTest::newRow("bar over a letter") << "a_" << "" << "MODIFIER'_'{1: VARIABLE'a'}";
    // A lone digit under a bar leaves an empty NUMBER token where the number stood.
    QTest::newRow("bar over the only digit")
        << "5_" << "" << "NUMBER MODIFIER'_'{1: NUMBER'5'}";
    // Only the last digit goes under the bar, and the digits before it stay one NUMBER.
    QTest::newRow("bar over the last digit") << "12_" << "" << "NUMBER'1' MODIFIER'_'{1: NUMBER'2'}";
    // After a decimal point the bar also covers just the digit before it, the 3, leaving 1.2 as
    // the number.
    QTest::newRow("repeating decimal") << "1.2_3" << "" << "NUMBER'1.2' MODIFIER'_'{1: NUMBER'3'}";
    // A point with no digits after it is split off as QUOTED'.' instead of staying in the number.
    QTest::newRow("repeating decimal after a lone point")
        << "0._3" << "" << "NUMBER'0' QUOTED'.' MODIFIER'_'{1: NUMBER'3'}";
    QTest::newRow("dots over a number") << "5::" << "" << "NUMBER MODIFIER'::'{1: NUMBER'5'}";
    // The second of two adjacent marks finds no token of its own and gets a blank SPACE as its
    // base.
    QTest::newRow("two marks in a row")
        << "x::^^" << "" << "MODIFIER'::'{1: VARIABLE'x'} MODIFIER'^^'{1: SPACE' '}";

    // Scientific notation.
    QTest::newRow("scientific notation")
        << "2.5E3" << "" << "NUMBER'2.5' MULTIPLY'*' NUMBER'10' POWER{1: BRACKETS','{1: NUMBER'3'}}";
    // A minus right after E joins the exponent, so 6E-2 becomes 6*10 with exponent -2; a plus on
    // the next row does not qualify, and E stays a letter.
    QTest::newRow("negative exponent")
        << "6E-2" << "" << "NUMBER'6' MULTIPLY'*' NUMBER'10' POWER{1: BRACKETS','{1: NUMBER'-2'}}";
    QTest::newRow("plus after E does not qualify")
        << "2E+3" << "" << "NUMBER'2' VARIABLE'E' ADD'+' NUMBER'3'";
    // With "noScientific" E is a plain letter, and the digit after it becomes its implied power.
    QTest::newRow("scientific notation off")
        << "2E3" << "noScientific" << "NUMBER'2' VARIABLE'E' POWER{1: BRACKETS','{1: NUMBER'3'}}";
    // Only capital E qualifies, and lower-case e behaves like any letter.
    QTest::newRow("lower-case e") << "2e3" << "" << "NUMBER'2' VARIABLE'e' POWER{1: BRACKETS','{1: NUMBER'3'}}";
    // E needs a number before it and a digit or minus after it; without either it stays a
    // VARIABLE.
    QTest::newRow("E at the start") << "E3" << "" << "VARIABLE'E' POWER{1: BRACKETS','{1: NUMBER'3'}}";
    QTest::newRow("E at the end") << "2E" << "" << "NUMBER'2' VARIABLE'E'";
    // Each E starts its own factor, so 3E-4E5 becomes 3*10^-4*10^5, while the plus between the
    // groups is kept.
    QTest::newRow("several in a row, chained")
        << "1E2+3E-4E5" << ""
        << "NUMBER'1' MULTIPLY'*' NUMBER'10' POWER{1: BRACKETS','{1: NUMBER'2'}} ADD'+' NUMBER'3' MULTIPLY'*' "
           "NUMBER'10' POWER{1: BRACKETS','{1: NUMBER'-4'}} MULTIPLY'*' NUMBER'10' POWER{1: BRACKETS','{1: NUMBER'5'}}";

    // Combination and permutation letters.
    QTest::newRow("combination of numbers")
        << "5C2" << ""
        << "BRACKETS','{1: COMBINATION'C'{1: BRACKETS','{1: NUMBER'2'} | 2: BRACKETS','{1: NUMBER'5'}}}";
    // Operands are stored in reverse order, with the right operand as child 1 and the left as
    // child 2. Lower-case letters, and groups whose round brackets are dropped, also serve as
    // operands.
    QTest::newRow("combination of letters")
        << "nCr" << ""
        << "BRACKETS','{1: COMBINATION'C'{1: BRACKETS','{1: VARIABLE'r'} | 2: BRACKETS','{1: VARIABLE'n'}}}";
    QTest::newRow("permutation of groups")
        << "(n)P(r)" << ""
        << "BRACKETS','{1: PERMUTATION'P'{1: BRACKETS','{1: VARIABLE'r'} | 2: BRACKETS','{1: VARIABLE'n'}}}";
    QTest::newRow("combination of a number and a group")
        << "10C(k)" << "noVectors"
        << "BRACKETS','{1: COMBINATION'C'{1: BRACKETS','{1: VARIABLE'k'} | 2: BRACKETS','{1: NUMBER'10'}}}";
    // Capital letters on both sides do not make a combination, and neither does a capital on the
    // left with "noVectors" on the next row.
    QTest::newRow("capitals around C") << "ACB" << "" << "VARIABLE'A' VARIABLE'C' VARIABLE'B'";
    QTest::newRow("capital before C") << "ACb" << "noVectors" << "VARIABLE'A' VARIABLE'C' VARIABLE'b'";
    // With nothing before it, C followed by a digit is a letter with an implied power; with a plus
    // after it, as on the next rows, it has no right operand and stays a letter.
    QTest::newRow("C at the start of a row")
        << "C2" << "" << "VARIABLE'C' POWER{1: BRACKETS','{1: NUMBER'2'}}";
    QTest::newRow("C before a plus") << "5C+2" << "" << "NUMBER'5' VARIABLE'C' ADD'+' NUMBER'2'";
    // The "noCombPerm" option switches the rule off, so n, C and r stay three letters.
    QTest::newRow("combinations off")
        << "nCr" << "noCombPerm" << "VARIABLE'n' VARIABLE'C' VARIABLE'r'";

    // The script after "^" and the subscript marker.
    QTest::newRow("power sign before a minus")
        << "x^-2" << "" << "VARIABLE'x' POWER{1: BRACKETS','{1: SPACE' '}} SUBTRACT'-' NUMBER'2'";
    // A power sign at the end of the row gives a POWER with no child. Before a minus, as on the
    // row above, it gets a blank script and the minus becomes a subtraction.
    QTest::newRow("power sign at the end") << "x^" << "" << "VARIABLE'x' POWER";
    // A run of letters and digits after ^ forms the script, and the rules apply again inside it:
    // y2 becomes y with implied power 2.
    QTest::newRow("run of letters and digits")
        << "x^y2" << ""
        << "VARIABLE'x' POWER{1: BRACKETS','{1: VARIABLE'y' POWER{1: BRACKETS','{1: NUMBER'2'}}}}";
    // A second ^ inside the script nests, so 3 is the exponent of 2, not of x.
    QTest::newRow("power of a power")
        << "x^2^3" << ""
        << "VARIABLE'x' POWER{1: BRACKETS','{1: NUMBER'2' POWER{1: BRACKETS','{1: NUMBER'3'}}}}";
    // A run that ends with a power sign closes right after it, so that sign
    // finds a closing bracket next and gets an empty script.
    QTest::newRow("power sign ending a run before a group")
        << "x^2^(y)" << ""
        << "VARIABLE'x' POWER{1: BRACKETS','{1: NUMBER'2' POWER{1: BRACKETS','{1: SPACE' '}}}} "
           "BRACKETS'(,)'{1: VARIABLE'y'}";
    // At the end of the row the trailing ^ also gets an empty script.
    QTest::newRow("power sign ending a run at the end of the row")
        << "x^2^" << "" << "VARIABLE'x' POWER{1: BRACKETS','{1: NUMBER'2' POWER{1: BRACKETS','{1: SPACE' '}}}}";
    // Bars after a trailing ^ also stay outside it as their own group.
    QTest::newRow("power sign ending a run before bars")
        << "x^a^|b|" << ""
        << "VARIABLE'x' POWER{1: BRACKETS','{1: VARIABLE'a' POWER{1: BRACKETS','{1: SPACE' '}}}} "
           "BRACKETS'|,|'{1: VARIABLE'b'}";
    // The round brackets typed around an exponent vanish, and the script holds only a blank
    // logical bracket.
    QTest::newRow("typed brackets of an exponent are blanked")
        << "x^(a+b)" << "" << "VARIABLE'x' POWER{1: BRACKETS','{1: VARIABLE'a' ADD'+' VARIABLE'b'}}";
    // The backslash marks a subscript, built like a power but with a SUBSCRIPT node.
    QTest::newRow("subscript marker") << "x\\1" << "" << "VARIABLE'x' SUBSCRIPT{1: BRACKETS','{1: NUMBER'1'}}";
}

void TestParseModifiers::trees()
{
    ParseTree::compareRow();
}

JT_TEST_MAIN(TestParseModifiers)
#include "tst_parse_modifiers.moc"
