// What stands next to "/", "&" and the list separator belongs to the
// operand: a power or subscript with its group, a function word or square
// root with its argument, a root, a factorial sign, a barred digit or letter.
// Also the brackets kept around an indexed variable with more beside it and
// the sign of a one-sided limit, and bars that stay around an operand,
// checked on whole parsed trees.

#include "jttest.h"
#include "tst_parse_support.h"

class TestParseOperands : public QObject
{
    Q_OBJECT

private slots:
    void trees_data();
    void trees();
    // A plain slot with no data rows that checks pairs of texts against each other instead of
    // against a written tree.
    void explicitPowerAsImplied();
};

namespace {

// The tree of a fraction "1/..." whose denominator holds `denominator`.
QString overOne(const QString& denominator)
{
    // %1 is replaced by the argument, so overOne("NUMBER'2'") yields the tree of 1/2 with
    // NUMBER'2' inside child 2.
    return QStringLiteral("BRACKETS','{1: FRACTION'/'{1: BRACKETS','{1: NUMBER'1'} | 2: BRACKETS','{1: %1}}}")
        .arg(denominator);
}

// The tree of x^2, reused in larger expected strings; rows that join it to a literal wrap it in
// QString, since two bare const char* cannot be joined with +.
const char* const SquareOfX = "VARIABLE'x' POWER{1: BRACKETS','{1: NUMBER'2'}}";

} // namespace

void TestParseOperands::trees_data()
{
    ParseTree::treeColumns();

    // Scripts keep their groups inside the operand.
    QTest::newRow("power in a denominator") << "1/x^2" << "" << overOne(SquareOfX);
    // The exponent n stays in the denominator together with its base 2.
    QTest::newRow("power of a number in a denominator")
        << "1/2^n" << "" << overOne("NUMBER'2' POWER{1: BRACKETS','{1: VARIABLE'n'}}");
    // The typed brackets around n+1 vanish, and the whole exponent stays in the denominator
    // instead of ending it at the bracket.
    QTest::newRow("bracketed exponent in a denominator")
        << "x/y^(n+1)" << ""
        << "BRACKETS','{1: FRACTION'/'{1: BRACKETS','{1: VARIABLE'x'} | 2: BRACKETS','{1: VARIABLE'y' "
           "POWER{1: BRACKETS','{1: VARIABLE'n' ADD'+' NUMBER'1'}}}}}";
    QTest::newRow("subscript in a denominator")
        << "1/x\\1" << "" << overOne("VARIABLE'x' SUBSCRIPT{1: BRACKETS','{1: NUMBER'1'}}");
    // Here the group keeps its typed brackets because a power follows it, unlike the bare
    // numerator group near the end of these rows, and group and power both go into the
    // denominator.
    QTest::newRow("group and power in a denominator")
        << "1/(a+b)^2" << ""
        << overOne("BRACKETS'(,)'{1: VARIABLE'a' ADD'+' VARIABLE'b'} POWER{1: BRACKETS','{1: NUMBER'2'}}");
    // The & splits the row into COLUMN cells, and the power stays in its cell.
    QTest::newRow("power in the second cell")
        << "a&b^2" << ""
        << "COLUMN{1: BRACKETS','{1: VARIABLE'a'} | 2: BRACKETS','{1: VARIABLE'b' POWER{1: BRACKETS','{1: "
           "NUMBER'2'}}}}";
    // In a bracketed list the comma splits cells the same way, and the power binds in either cell,
    // as the next row shows.
    QTest::newRow("power in the second list item")
        << "(x,y^2)" << ""
        << "BRACKETS'(,)'{1: COLUMN{1: BRACKETS','{1: VARIABLE'x'} | 2: BRACKETS','{1: VARIABLE'y' "
           "POWER{1: BRACKETS','{1: NUMBER'2'}}}}}";
    QTest::newRow("power in the first list item")
        << "(x^2,y)" << ""
        << "BRACKETS'(,)'{1: COLUMN{1: BRACKETS','{1: " + QString(SquareOfX)
               + "} | 2: BRACKETS','{1: VARIABLE'y'}}}";
    // Children 1 and 2 of the integral are the limits, each in a blank bracket, and child 3 is the
    // body f, followed by a SPACE outside the operator.
    QTest::newRow("power in the upper limit of an integral")
        << "int(0,x^2) f" << ""
        << "CODEDRAW2'int'{1: BRACKETS','{1: NUMBER'0'} | 2: BRACKETS','{1: " + QString(SquareOfX)
               + "} | 3: VARIABLE'f'} SPACE' '";
    // In a sum, the k= stays ahead of the bracket that holds the lower limit's value.
    QTest::newRow("power in the upper limit of a sum")
        << "sum(k=1,n^2) k" << ""
        << "CODEDRAW2'sum'{1: VARIABLE'k' EQUAL'=' BRACKETS','{1: NUMBER'1'} | 2: BRACKETS','{1: VARIABLE'n' "
           "POWER{1: BRACKETS','{1: NUMBER'2'}}} | 3: VARIABLE'k'} SPACE' '";
    // Kept: a power's group before "/" is the numerator of its exponent.
    QTest::newRow("fraction exponent")
        << "x^2/3" << ""
        << "VARIABLE'x' POWER{1: BRACKETS','{1: FRACTION'/'{1: BRACKETS','{1: NUMBER'2'} | 2: BRACKETS','{1: "
           "NUMBER'3'}}}}";

    // Constructs next to the sign are operands.
    QTest::newRow("square root in a denominator")
        << "1/sr(2)" << "" << overOne("BRACKETS','{1: SQRT'sr'{1: BRACKETS','{1: NUMBER'2'}}}");
    // Here the denominator holds the square root inside two nested blank brackets.
    QTest::newRow("square root of a letter in a denominator")
        << "x/sr(x)" << ""
        << "BRACKETS','{1: FRACTION'/'{1: BRACKETS','{1: VARIABLE'x'} | 2: BRACKETS','{1: BRACKETS','{1: "
           "SQRT'sr'{1: BRACKETS','{1: VARIABLE'x'}}}}}}";
    // A root with its index forms the whole denominator.
    QTest::newRow("root in a denominator")
        << "1/(3)root(8)" << ""
        << overOne("BRACKETS','{1: ROOT'root'{1: BRACKETS','{1: NUMBER'8'} | 2: BRACKETS','{1: NUMBER'3'}}}");
    // The function word and its argument together make the denominator, not the word alone.
    QTest::newRow("function in a denominator")
        << "1/sin x" << "" << overOne("BRACKETS','{1: FUNCTION'sin' SPACE' ' BRACKETS','{1: VARIABLE'x'}}");
    QTest::newRow("squared function in a denominator")
        << "1/sin2 x" << ""
        << overOne("BRACKETS','{1: FUNCTION'sin' POWER{1: BRACKETS','{1: NUMBER'2'}} BRACKETS','{1: SPACE' ' "
                   "VARIABLE'x'}}");
    // Each "/" takes the power's group before it as its numerator. So x^2/2 becomes x^(2/2), and
    // the outer "/" puts -x^(2/2) over sr(2pi) inside e's exponent, with pi shown as the Greek
    // letter.
    QTest::newRow("fraction exponent over a square root")
        << "e^(-x^2/2)/sr(2pi)" << ""
        << "VARIABLE'e' POWER{1: BRACKETS','{1: FRACTION'/'{1: BRACKETS','{1: SUBTRACT'-' VARIABLE'x' "
           "POWER{1: BRACKETS','{1: FRACTION'/'{1: BRACKETS','{1: NUMBER'2'} | 2: BRACKETS','{1: NUMBER'2'}}}}} "
           "| 2: BRACKETS','{1: BRACKETS','{1: SQRT'sr'{1: BRACKETS','{1: NUMBER'2' GREEK'π'}}}}}}}";
    // A factorial sign stays with its operand as RAW'!'; in the denominator, r, its !, the group
    // and the last ! all remain together.
    QTest::newRow("factorials")
        << "n!/(r!(n-r)!)" << ""
        << "BRACKETS','{1: FRACTION'/'{1: BRACKETS','{1: VARIABLE'n' RAW'!'} | 2: BRACKETS','{1: VARIABLE'r' "
           "RAW'!' BRACKETS'(,)'{1: VARIABLE'n' SUBTRACT'-' VARIABLE'r'} RAW'!'}}}";
    // A group with its factorial sign forms the whole denominator.
    QTest::newRow("factorial of a group in a denominator")
        << "1/(n-r)!" << ""
        << overOne("BRACKETS'(,)'{1: VARIABLE'n' SUBTRACT'-' VARIABLE'r'} RAW'!'");

    // Barred digits and letters.
    QTest::newRow("barred digit in a denominator") << "1/2_" << "" << overOne("NUMBER MODIFIER'_'{1: NUMBER'2'}");
    // A barred letter is a complete denominator, as a barred digit is on the row above.
    QTest::newRow("barred letter in a denominator")
        << "a/b_" << ""
        << "BRACKETS','{1: FRACTION'/'{1: BRACKETS','{1: VARIABLE'a'} | 2: BRACKETS','{1: "
           "MODIFIER'_'{1: VARIABLE'b'}}}}";

    // Bars say what their contents are: they stay where a pass takes their
    // group as an operand, script or argument, while round brackets there
    // only group.
    QTest::newRow("absolute value as a numerator")
        << "|x|/2" << ""
        << "BRACKETS','{1: FRACTION'/'{1: BRACKETS','{1: BRACKETS'|,|'{1: VARIABLE'x'}} | 2: BRACKETS','{1: "
           "NUMBER'2'}}}";
    // As the whole denominator, [|x|] keeps its bars as BRACKETS'[|,|]'.
    QTest::newRow("integer part as a denominator")
        << "1/[|x|]" << "" << overOne("BRACKETS'[|,|]'{1: VARIABLE'x'}");
    // The bars stay even with a factorial sign after them.
    QTest::newRow("bars after a factorial sign's group")
        << "|x|!/2" << ""
        << "BRACKETS','{1: FRACTION'/'{1: BRACKETS','{1: BRACKETS'|,|'{1: VARIABLE'x'} RAW'!'} | 2: BRACKETS','{1: "
           "NUMBER'2'}}}";
    // Bars with inner square brackets stay in their cell with their full text.
    QTest::newRow("absolute value in a cell")
        << "a&|[x]|" << ""
        << "COLUMN{1: BRACKETS','{1: VARIABLE'a'} | 2: BRACKETS','{1: BRACKETS'|[,]|'{1: VARIABLE'x'}}}";
    QTest::newRow("absolute value as an exponent")
        << "e^|x|" << "" << "VARIABLE'e' POWER{1: BRACKETS','{1: BRACKETS'|,|'{1: VARIABLE'x'}}}";
    QTest::newRow("absolute value as a subscript")
        << "x\\|y|" << "" << "VARIABLE'x' SUBSCRIPT{1: BRACKETS','{1: BRACKETS'|,|'{1: VARIABLE'y'}}}";
    QTest::newRow("absolute value under a square root")
        << "sr|x|" << "" << "BRACKETS','{1: SQRT'sr'{1: BRACKETS'|,|'{1: VARIABLE'x'}}}";
    QTest::newRow("absolute value as an upper limit")
        << "int(0,|x|) f" << ""
        << "CODEDRAW2'int'{1: BRACKETS','{1: NUMBER'0'} | 2: BRACKETS','{1: BRACKETS'|,|'{1: VARIABLE'x'}} | 3: "
           "VARIABLE'f'} SPACE' '";
    // Bars around an indexed variable alone stay, where round brackets would be hidden, as shown
    // further down.
    QTest::newRow("absolute value of an indexed variable")
        << "|x\\1|" << "" << "BRACKETS'|,|'{1: VARIABLE'x' SUBSCRIPT{1: BRACKETS','{1: NUMBER'1'}}}";
    // Bars also stay where they play no operand role, each pair with its own text.
    QTest::newRow("bars alone") << "[|x|]+|[y]|-|z|" << ""
                                << "BRACKETS'[|,|]'{1: VARIABLE'x'} ADD'+' BRACKETS'|[,]|'{1: VARIABLE'y'} "
                                   "SUBTRACT'-' BRACKETS'|,|'{1: VARIABLE'z'}";
    // The typed round brackets become a blank bracket, and that group is the numerator.
    QTest::newRow("round brackets of an operand only group")
        << "(a+b)/c" << ""
        << "BRACKETS','{1: FRACTION'/'{1: BRACKETS','{1: VARIABLE'a' ADD'+' VARIABLE'b'} | 2: BRACKETS','{1: "
           "VARIABLE'c'}}}";

    // Brackets around an indexed variable.
    QTest::newRow("indexed variable alone hides its brackets")
        << "(x\\1)^2" << ""
        << "BRACKETS','{1: BRACKETS{1: VARIABLE'x' SUBSCRIPT{1: BRACKETS','{1: NUMBER'1'}}} "
           "POWER{1: BRACKETS','{1: NUMBER'2'}}}";
    // With y beside it, the indexed variable keeps its typed '(,)' brackets.
    QTest::newRow("indexed variable in a sum keeps its brackets")
        << "2(x\\1+y)" << ""
        << "NUMBER'2' BRACKETS'(,)'{1: VARIABLE'x' SUBSCRIPT{1: BRACKETS','{1: NUMBER'1'}} ADD'+' VARIABLE'y'}";

    // One-sided limits keep their sign.
    QTest::newRow("limit from below")
        << "lim(x->0-) f" << ""
        << "CODEDRAW2'lim'{1: VARIABLE'x' SPACEDSYMBOL'→' NUMBER'0' POWER{1: SUBTRACT'-'}} SPACE' ' VARIABLE'f'";
    // The sign after the limit value becomes a POWER holding that sign, here ADD, just as the row
    // above holds SUBTRACT.
    QTest::newRow("limit from above")
        << "lim(x->0+) f" << ""
        << "CODEDRAW2'lim'{1: VARIABLE'x' SPACEDSYMBOL'→' NUMBER'0' POWER{1: ADD'+'}} SPACE' ' VARIABLE'f'";
}

void TestParseOperands::trees()
{
    ParseTree::compareRow();
}

void TestParseOperands::explicitPowerAsImplied()
{
    // "x2" is x squared; the power written out gives the same tree.
    for (const char* pair : {"1/x^2|1/x2", "a/b^2|a/b2", "(x,y^2)|(x,y2)"}) {
        // Each pair is split at '|', with the power written out in the first text and implied in
        // the second.
        const QStringList texts = QString::fromUtf8(pair).split(QLatin1Char('|'));
        // Declared inside the loop, so each pair is parsed into two newly constructed equations.
        JTEquation6 explicitPower, impliedPower;
        // QCOMPARE fails on the first pair whose two parse results differ, and the slot returns
        // there.
        QCOMPARE(ParseTree::parse(explicitPower, texts.at(0)), ParseTree::parse(impliedPower, texts.at(1)));
    }
}

JT_TEST_MAIN(TestParseOperands)
#include "tst_parse_operands.moc"
