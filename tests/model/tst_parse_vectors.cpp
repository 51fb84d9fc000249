// Automatic vectors: pairs of capitals and lower-case letters of vector
// equations.

#include "jttest.h"
#include "tst_parse_support.h"

// Every row of trees_data gives a text, option switches and an expected compact tree; trees parses
// the text and compares through ParseTree::compareRow, so each row here is a complete case.
class TestParseVectors : public QObject
{
    Q_OBJECT

private slots:
    void trees_data();
    void trees();
};

void TestParseVectors::trees_data()
{
    // The three values of each newRow below must come in the column order text, switches,
    // expected.
    ParseTree::treeColumns();

    QTest::newRow("two capitals") << "AB" << "" << "ABVECTOR'AB'";
    QTest::newRow("two pairs") << "AB+CD" << "" << "ABVECTOR'AB' ADD'+' ABVECTOR'CD'";
    // Only a run of exactly two capitals becomes an ABVECTOR; three in a row stay separate
    // variables.
    QTest::newRow("three capitals") << "ABC" << "" << "VARIABLE'A' VARIABLE'B' VARIABLE'C'";
    QTest::newRow("small letter before") << "xAB" << "" << "VARIABLE'x' ABVECTOR'AB'";
    // EFG stays three variables between pairs, and JK is paired inside list 1 of the bracket
    // group.
    QTest::newRow("pairs among other capitals")
        << "AB-CD EFG-HI(JK)" << ""
        << "ABVECTOR'AB' SUBTRACT'-' ABVECTOR'CD' SPACE' ' VARIABLE'E' VARIABLE'F' VARIABLE'G' SUBTRACT'-' "
           "ABVECTOR'HI' BRACKETS'(,)'{1: ABVECTOR'JK'}";
    QTest::newRow("small letter after") << "ABc" << "" << "ABVECTOR'AB' VARIABLE'c'";
    QTest::newRow("space between") << "A B" << "" << "VARIABLE'A' SPACE' ' VARIABLE'B'";
    // "noVectors" clears UseAutomaticVectors, which turns off the pairing of capitals.
    QTest::newRow("automatic vectors off") << "AB" << "noVectors" << "VARIABLE'A' VARIABLE'B'";
    // "minimal" sets MinimalParsing, and the whole text is left as one RAW token.
    QTest::newRow("minimal parsing") << "AB" << "minimal" << "RAW'AB'";

    // Best guess: i, j or k, no coordinate letter, and only i, j, k after
    // the equals sign.
    QTest::newRow("unit vectors")
        << "i + j" << "" << "LCVECTOR'i' SPACE' ' ADD'+' SPACE' ' LCVECTOR'j'";
    // Because x and y are present, i and j stay plain variables, and so does r.
    QTest::newRow("coordinates disqualify")
        << "r = x*i + y*j" << ""
        << "VARIABLE'r' SPACE' ' EQUAL'=' SPACE' ' VARIABLE'x' MULTIPLY'*' VARIABLE'i' SPACE' ' ADD'+' "
           "SPACE' ' VARIABLE'y' MULTIPLY'*' VARIABLE'j'";
    // v after the equals sign is not i, j or k, so no letter becomes a vector, and 2i stays a
    // NUMBER followed by a VARIABLE.
    QTest::newRow("another letter after equals")
        << "u = v + 2i" << ""
        << "VARIABLE'u' SPACE' ' EQUAL'=' SPACE' ' VARIABLE'v' SPACE' ' ADD'+' SPACE' ' NUMBER'2' VARIABLE'i'";
    // With only i after the equals sign, the letters before it become vectors as well.
    QTest::newRow("letters before equals")
        << "u + v = i" << ""
        << "LCVECTOR'u' SPACE' ' ADD'+' SPACE' ' LCVECTOR'v' SPACE' ' EQUAL'=' SPACE' ' LCVECTOR'i'";
    QTest::newRow("no unit vector") << "b + c" << "" << "VARIABLE'b' SPACE' ' ADD'+' SPACE' ' VARIABLE'c'";
    QTest::newRow("Z disqualifies")
        << "i + Z" << "" << "VARIABLE'i' SPACE' ' ADD'+' SPACE' ' VARIABLE'Z'";
    // The MODIFIER keeps v in its list 1 as a variable, while i after the number still becomes an
    // LCVECTOR.
    QTest::newRow("a marked letter is judged on its own")
        << "v:: = 3i" << ""
        << "MODIFIER'::'{1: VARIABLE'v'} SPACE' ' EQUAL'=' SPACE' ' NUMBER'3' LCVECTOR'i'";
    // lowerCase=0 turns lower-case vectors off even for i and j.
    QTest::newRow("never")
        << "i + j" << "lowerCase=0" << "VARIABLE'i' SPACE' ' ADD'+' SPACE' ' VARIABLE'j'";
    // With lowerCase=2, only the letters set through letters= are taken: Letters_V is set and
    // Letters_W is not, so w stays a variable.
    QTest::newRow("selected letters")
        << "v + w" << "lowerCase=2 letters=v" << "LCVECTOR'v' SPACE' ' ADD'+' SPACE' ' VARIABLE'w'";
    // The selected letters apply to lower case only: V stays a variable although v is selected.
    QTest::newRow("selected letters, capitals untouched")
        << "V + w" << "lowerCase=2 letters=vw" << "VARIABLE'V' SPACE' ' ADD'+' SPACE' ' LCVECTOR'w'";
}

void TestParseVectors::trees()
{
    // With no levels function, compareRow compares the compact tree itself; it also fails if a
    // token stands in two rows.
    ParseTree::compareRow();
}

JT_TEST_MAIN(TestParseVectors)
#include "tst_parse_vectors.moc"
