// Mixed numerals and the fraction and power levels of the tokens.

#include "jttest.h"
#include "tst_parse_support.h"

// Each _data slot fills rows of typed text, an option word and the expected result, and QtTest
// then runs the slot of the same name once per row, which hands the comparison to
// ParseTree::compareRow.
class TestParseLevels : public QObject
{
    Q_OBJECT

private slots:
    void mixedNumerals_data();
    void mixedNumerals();
    void fractionLevels_data();
    void fractionLevels();
    void powerLevels_data();
    void powerLevels();
};

// Expected tree of 3/4 shrunk as the fraction part of a mixed numeral: child 1 holds the numerator
// and child 2 the denominator, each in a blank logical bracket.
static const char* const smallThreeQuarters =
    "BRACKETS','{1: SMALLFRACTION'/'{1: BRACKETS','{1: NUMBER'3'} | 2: BRACKETS','{1: NUMBER'4'}}}";
// The same tree with an ordinary FRACTION node, expected wherever the mixed-numeral rule does not
// apply.
static const char* const threeQuarters =
    "BRACKETS','{1: FRACTION'/'{1: BRACKETS','{1: NUMBER'3'} | 2: BRACKETS','{1: NUMBER'4'}}}";

void TestParseLevels::mixedNumerals_data()
{
    ParseTree::treeColumns();

    const QString small = QLatin1String(smallThreeQuarters);
    const QString plain = QLatin1String(threeQuarters);
    // The space between the whole number and the fraction becomes an ERROR token, and the fraction
    // turns into the small kind.
    QTest::newRow("after an equals sign")
        << "y = 2 3/4" << "" << "VARIABLE'y' SPACE' ' EQUAL'=' SPACE' ' NUMBER'2' ERROR " + small;
    QTest::newRow("whole equation") << "2 3/4" << "" << "NUMBER'2' ERROR " + small;
    // With "alternate" the whole number is retyped as WHOLENUMBER and the fraction stays ordinary,
    // while ERROR still replaces the space.
    QTest::newRow("whole number marked instead")
        << "2 3/4" << "alternate" << "WHOLENUMBER'2' ERROR " + plain;
    // With "noShrink" the pair stays as typed, and the space survives as SPACE.
    QTest::newRow("switched off") << "2 3/4" << "noShrink" << "NUMBER'2' SPACE' ' " + plain;
    // 2.5 is not whole, so the rule is skipped; 2.0 on the next row does qualify.
    QTest::newRow("not a whole number") << "2.5 3/4" << "" << "NUMBER'2.5' SPACE' ' " + plain;
    QTest::newRow("whole number with a decimal point") << "2.0 3/4" << "" << "NUMBER'2.0' ERROR " + small;
    // A letter in the numerator blocks the rule, while a numerator in round brackets on the next
    // row still qualifies and loses its brackets.
    QTest::newRow("numerator not numeric")
        << "2 x/4" << ""
        << "NUMBER'2' SPACE' ' BRACKETS','{1: FRACTION'/'{1: BRACKETS','{1: VARIABLE'x'} | "
           "2: BRACKETS','{1: NUMBER'4'}}}";
    QTest::newRow("numerator in brackets") << "2 (3)/4" << "" << "NUMBER'2' ERROR " + small;
    // Inside round brackets the rule does not apply, even when the group ends the row.
    QTest::newRow("inside brackets")
        << "(2 3/4)" << "" << "BRACKETS'(,)'{1: NUMBER'2' SPACE' ' " + plain + "}";
    QTest::newRow("bracketed at the end of the row")
        << "y = (2 3/4)" << ""
        << "VARIABLE'y' SPACE' ' EQUAL'=' SPACE' ' BRACKETS'(,)'{1: NUMBER'2' SPACE' ' " + plain + "}";
}

void TestParseLevels::mixedNumerals()
{
    ParseTree::compareRow();
}

void TestParseLevels::fractionLevels_data()
{
    ParseTree::treeColumns();

    // Each pair is a token's text and its level; spaces and the ERROR token are not listed.
    // Numerator and denominator sit one level up only in the small fraction, and an ordinary 1/2
    // keeps all three at 0.
    QTest::newRow("inside a small fraction") << "y = 2 3/4" << "" << "y:0 =:0 2:0 /:0 3:1 4:1";
    QTest::newRow("whole number marked instead") << "y = 2 3/4" << "alternate" << "y:0 =:0 2:0 /:0 3:0 4:0";
    QTest::newRow("ordinary fraction") << "1/2" << "" << "/:0 1:0 2:0";
}

void TestParseLevels::fractionLevels()
{
    ParseTree::compareRow(ParseTree::fractionLevels);
}

void TestParseLevels::powerLevels_data()
{
    ParseTree::treeColumns();

    // Each exponent adds one level, so the 2 in x^(y^2) is at level 2.
    QTest::newRow("exponent") << "x^2" << "" << "x:0 2:1";
    QTest::newRow("exponent of an exponent") << "x^(y^2)" << "" << "x:0 y:1 2:2";
    // A subscript sits 1.5 levels up and adds to an exponent's level: for the 1 in x^(a\1) that
    // gives 1 + 1.5 = 2.5.
    QTest::newRow("subscript") << "x\\i" << "" << "x:0 i:1.5";
    QTest::newRow("subscript in an exponent") << "x^(a\\1)" << "" << "x:0 a:1 1:2.5";
    // Lists follow the tree, not the typed order: the root node and radicand come before the
    // index, and only the index is raised.
    QTest::newRow("root index") << "(n)root(x)" << "" << "root:0 x:0 n:1";
    // Integral limits are raised one level while the body stays at 0.
    QTest::newRow("integral limits and body") << "int(a,b) f" << "noColumns" << "int:0 a:1 b:1 f:0";
    QTest::newRow("evaluation point") << "f @(p)" << "" << "f:0 @:0 p:1.25";
    QTest::newRow("box contents") << "box(x)" << "" << "box:0 x:0";
    // Both combination operands are raised one level, listed right operand first, while long
    // division on the next row keeps its operands at 0.
    QTest::newRow("combination operands") << "5C2" << "" << "C:0 2:1 5:1";
    QTest::newRow("long division operands") << "6div2" << "" << "div:0 2:0 6:0";
    // Levels keep rising with each nested power, so five x's span levels 0 to 4.
    QTest::newRow("no upper bound") << "x^x^x^x^x" << "" << "x:0 x:1 x:2 x:3 x:4";
}

void TestParseLevels::powerLevels()
{
    ParseTree::compareRow(ParseTree::powerLevels);
}

JT_TEST_MAIN(TestParseLevels)
#include "tst_parse_levels.moc"
