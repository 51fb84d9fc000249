// The working copy of a long row reads as the row it copies: tokens,
// texts, bracket partners and balanced ranges agree with a JTETokenList
// that takes the same insertions, read in order and at random.

#include "jttest.h"
#include "model/jterowtree.h"
#include "model/jtetoken.h"
#include "model/jtetokenfactory.h"

#include <random>

namespace {

// A token for each character: "(" and ")" brackets, "." an empty place,
// any other letter a variable.
JTEToken* tokenFor(QChar c, JTETokenFactory& factory)
{
    if (c == QLatin1Char('.'))
        return nullptr;
    const JTETokenTypes type = c == QLatin1Char('(') ? TK_OPEN : c == QLatin1Char(')') ? TK_CLOSE : TK_VARIABLE;
    JTEToken* token = factory.Create(type);
    token->text = c;
    return token;
}

void compareAt(const JTERowTree& tree, const JTETokenList& row, int pos)
{
    QCOMPARE(tree.GetAt(pos), row.GetAt(pos));
    QCOMPARE(tree.TokenAt(pos), row.TokenAt(pos));
    QCOMPARE(tree.InfoAt(pos), row.InfoAt(pos));
    QCOMPARE(tree.FindClosingBracket(pos), row.FindClosingBracket(pos));
    QCOMPARE(tree.FindOpeningBracket(pos), row.FindOpeningBracket(pos));
}

// Whether the tokens from..to-1 of row hold as many opening as closing
// brackets, none closing before it opens, by walking.
bool walkedBalance(const JTETokenList& row, int from, int to)
{
    int depth = 0;
    for (int i = from; i < to && depth >= 0; ++i)
        depth += row.TokenAt(i) == TK_OPEN ? 1 : row.TokenAt(i) == TK_CLOSE ? -1 : 0;
    return depth == 0;
}

// Compares every position, past both ends included, in order and then in
// a random order (which reaches positions far from the last one read).
void compareRows(const JTERowTree& tree, const JTETokenList& row, std::mt19937& random)
{
    QCOMPARE(tree.Count(), row.Count());
    QCOMPARE(tree.tokens(), row.tokens);
    for (int pos = -1; pos <= row.Count(); ++pos)
        compareAt(tree, row, pos);
    std::uniform_int_distribution<int> position(0, row.Count());
    for (int n = 0; n < row.Count(); ++n)
        compareAt(tree, row, position(random) - 1);
    // Short ranges, most of them balanced, and long ones.
    for (int n = 0; n < row.Count(); ++n) {
        const int from = position(random);
        const int to = n % 2 ? from + n % 7 : position(random);
        QCOMPARE(tree.IsBalanced(from, to), walkedBalance(row, from, to));
    }
}

// The partner of every position of a row, as FindClosingBracket and
// FindOpeningBracket answer, by one walk with a stack.
QPair<QVector<int>, QVector<int>> partners(const JTETokenList& row)
{
    QVector<int> closing(row.Count(), -1);
    QVector<int> opening(row.Count(), -1);
    QVector<int> open;
    for (int pos = 0; pos < row.Count(); ++pos) {
        const JTETokenTypes type = row.TokenAt(pos);
        if (type != TK_OPEN)
            closing[pos] = pos;
        if (type == TK_OPEN) {
            open.append(pos);
        } else if (type == TK_CLOSE && !open.isEmpty()) {
            opening[pos] = open.last();
            closing[open.takeLast()] = pos;
        }
    }
    return {closing, opening};
}

} // namespace

class TestRowTree : public QObject
{
    Q_OBJECT

private slots:
    void readsAsRow_data();
    void readsAsRow();
    void readsAsRowAfterInsertions();
    void readsLongRowAfterInsertions();
};

void TestRowTree::readsAsRow_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("insertions");
    QTest::addColumn<bool>("atStart");
    QTest::newRow("empty") << "" << "" << false;
    QTest::newRow("pair") << "()" << "" << false;
    QTest::newRow("nested pairs") << "((a))" << "" << false;
    QTest::newRow("left open") << "(a(b)" << "" << false;
    QTest::newRow("closing bracket first") << ")(a)(" << "" << false;
    QTest::newRow("empty places") << "(.(.).)." << "" << false;
    QTest::newRow("into an empty row") << "" << "(a)" << false;
    QTest::newRow("closing an open bracket at the end") << "(a(b" << "))" << false;
    QTest::newRow("brackets inserted at the start") << "a)b)" << "((" << true;
}

void TestRowTree::readsAsRow()
{
    // After a first reading, each character of insertions goes in at the
    // start or at the end of the row.
    QFETCH(QString, row);
    QFETCH(QString, insertions);
    QFETCH(bool, atStart);
    JTETokenFactory factory;
    JTETokenList list;
    for (QChar c : row)
        list.tokens.append(tokenFor(c, factory));
    JTERowTree tree(list.tokens, 0);
    std::mt19937 random(3);
    compareRows(tree, list, random);
    for (QChar c : insertions) {
        JTEToken* token = tokenFor(c, factory);
        const int pos = atStart ? 0 : list.Count();
        list.InsertAt(pos, token);
        tree.InsertAt(pos, token);
    }
    compareRows(tree, list, random);
}

void TestRowTree::readsAsRowAfterInsertions()
{
    // Random rows of a few thousand tokens, grown by insertions at random
    // places and runs of insertions at one place, as a pass makes them.
    std::mt19937 random(7);
    const QString alphabet = QStringLiteral("(()).ab");
    const auto randomToken = [&](JTETokenFactory& factory) {
        return tokenFor(alphabet.at(std::uniform_int_distribution<int>(0, alphabet.size() - 1)(random)), factory);
    };
    JTETokenFactory factory;
    JTETokenList list;
    for (int n = 0; n < 2000; ++n)
        list.tokens.append(randomToken(factory));
    JTERowTree tree(list.tokens, 0);
    for (int round = 0; round < 4; ++round) {
        for (int n = 0; n < 100; ++n) {
            const int pos = std::uniform_int_distribution<int>(0, list.Count())(random);
            const int run = std::uniform_int_distribution<int>(1, 4)(random);
            for (int i = 0; i < run; ++i) {
                JTEToken* token = randomToken(factory);
                list.InsertAt(pos, token);
                tree.InsertAt(pos, token);
            }
        }
        compareRows(tree, list, random);
    }
}

void TestRowTree::readsLongRowAfterInsertions()
{
    // Tens of thousands of tokens, with pairs around the whole row and runs
    // of insertions at a few places, which fill blocks and groups of blocks
    // until they split; every position is compared with the row's answers.
    std::mt19937 random(11);
    const QString alphabet = QStringLiteral("(()).abc");
    JTETokenFactory factory;
    const auto randomToken = [&]() {
        return tokenFor(alphabet.at(std::uniform_int_distribution<int>(0, alphabet.size() - 1)(random)), factory);
    };
    JTETokenList list;
    for (int n = 0; n < 300; ++n)
        list.tokens.append(tokenFor(QLatin1Char('('), factory));
    for (int n = 0; n < 30000; ++n)
        list.tokens.append(randomToken());
    for (int n = 0; n < 300; ++n)
        list.tokens.append(tokenFor(QLatin1Char(')'), factory));
    JTERowTree tree(list.tokens, 4000);
    for (int round = 0; round < 3; ++round) {
        const int place = std::uniform_int_distribution<int>(0, list.Count())(random);
        for (int n = 0; n < 4000; ++n) {
            const int pos = n % 4 == 0 ? std::uniform_int_distribution<int>(0, list.Count())(random)
                                       : qMin(place + n % 7, list.Count());
            JTEToken* token = randomToken();
            list.InsertAt(pos, token);
            tree.InsertAt(pos, token);
        }
        QCOMPARE(tree.Count(), list.Count());
        QCOMPARE(tree.tokens(), list.tokens);
        const auto [closing, opening] = partners(list);
        for (int pos = 0; pos < list.Count(); ++pos) {
            QCOMPARE(tree.GetAt(pos), list.GetAt(pos));
            QCOMPARE(tree.FindClosingBracket(pos), closing.at(pos));
            QCOMPARE(tree.FindOpeningBracket(pos), opening.at(pos));
        }
        std::uniform_int_distribution<int> position(0, list.Count());
        for (int n = 0; n < 300; ++n) {
            const int from = position(random);
            const int to = n % 2 ? from + n % 9 : position(random);
            QCOMPARE(tree.IsBalanced(from, to), walkedBalance(list, from, to));
        }
    }
}

JT_TEST_MAIN(TestRowTree)
#include "tst_rowtree.moc"
