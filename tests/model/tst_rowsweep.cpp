// A row swept from its end gives up the same argument groups and bracket
// partners as the row it stands for: after any mix of tokens put in front
// and taken from the front, singly or as groups, the swept part matches a
// JTETokenList that takes the same edits.

#include "jttest.h"
#include "model/jteparsehelpers.h"
#include "model/jterowsweep.h"

#include <random>

namespace {

// A token for each character: "(" and ")" brackets, any other letter a
// variable.
JTEToken* tokenFor(QChar c, JTETokenFactory& factory)
{
    const JTETokenTypes type = c == QLatin1Char('(') ? TK_OPEN : c == QLatin1Char(')') ? TK_CLOSE : TK_VARIABLE;
    JTEToken* token = factory.Create(type);
    token->text = c;
    return token;
}

void compareFront(const JTERowSweep& swept, const JTETokenList& row)
{
    QCOMPARE(swept.row(), row.tokens);
    QCOMPARE(swept.isEmpty(), row.IsEmpty());
    QCOMPARE(swept.front(), row.TokenAt(0));
    QCOMPARE(swept.frontToken(), row.GetAt(0));
    QCOMPARE(swept.frontGroupClosed(), row.TokenAt(0) == TK_OPEN && row.FindClosingBracket(0) >= 0);
}

} // namespace

class TestRowSweep : public QObject
{
    Q_OBJECT

private slots:
    void takesAsRow_data();
    void takesAsRow();
};

void TestRowSweep::takesAsRow_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("nested groups") << "a((b)c(d))e(f)";
    QTest::newRow("group left open") << "a(b(c)d";
    QTest::newRow("closing brackets without partners") << "a)b)(c)d)";
    QTest::newRow("opening before closing without partner") << ")(";
    QTest::newRow("only brackets") << "(()))(()((";
    std::mt19937 random(15);
    std::uniform_int_distribution<int> pick(0, 2);
    for (int n = 0; n < 20; ++n) {
        QString text;
        for (int i = 0; i < 60; ++i)
            text += QStringLiteral("()a").at(pick(random));
        QTest::newRow(qPrintable(QStringLiteral("random %1").arg(n))) << text;
    }
}

void TestRowSweep::takesAsRow()
{
    QFETCH(QString, text);
    JTETokenFactory factory;
    JTERowSweep swept;
    JTETokenList row;
    std::mt19937 random(text.size());
    std::uniform_int_distribution<int> action(0, 5);
    for (int k = text.size() - 1; k >= 0; --k) {
        JTEToken* token = tokenFor(text.at(k), factory);
        swept.push(token);
        row.InsertAt(0, token);
        compareFront(swept, row);
        if (QTest::currentTestFailed())
            return;
        switch (action(random)) {
        case 0: {
            // As FindClosingBracket would take the group in the row.
            JTETokenList group;
            swept.takeGroup(group);
            JTETokenList expected;
            JTEParse::moveRange(row, 0, JTEParse::argumentGroupEnd(row, 0), expected);
            QCOMPARE(group.tokens, expected.tokens);
            break;
        }
        case 1:
            if (!row.IsEmpty()) {
                QCOMPARE(swept.takeFront(), row.GetAt(0));
                row.RemoveAt(0);
            }
            break;
        default:
            break;
        }
        compareFront(swept, row);
        if (QTest::currentTestFailed())
            return;
    }
}

JT_TEST_MAIN(TestRowSweep)
#include "tst_rowsweep.moc"
