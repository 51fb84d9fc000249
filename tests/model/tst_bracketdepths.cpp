// The bracket sequence beside a long row: partners found in it agree with
// a walk over the same sequence, before and after insertions.

#include "jttest.h"
#include "model/jtebracketdepths.h"

#include <random>

namespace {

// The partner of the opening bracket at `open`, by walking.
int walkedPartner(const QVector<int>& steps, int open)
{
    int depth = 0;
    for (int i = open + 1; i < steps.size(); ++i) {
        depth += steps.at(i);
        if (depth == -1)
            return i;
    }
    return -1;
}

} // namespace

class TestBracketDepths : public QObject
{
    Q_OBJECT

private slots:
    void partners_data();
    void partners();
    void partnersAfterInsertions();
};

void TestBracketDepths::partners_data()
{
    QTest::addColumn<QVector<int>>("steps");
    QTest::addColumn<int>("open");
    QTest::addColumn<int>("partner");
    QTest::newRow("pair") << QVector<int>{1, -1} << 0 << 1;
    QTest::newRow("nested pairs, outer") << QVector<int>{1, 1, 0, -1, -1} << 0 << 4;
    QTest::newRow("nested pairs, inner") << QVector<int>{1, 1, 0, -1, -1} << 1 << 3;
    QTest::newRow("left open") << QVector<int>{1, 0, 1, -1} << 0 << -1;
    QTest::newRow("closing bracket before it is not counted") << QVector<int>{-1, 1, 0, -1} << 1 << 3;
    QTest::newRow("last position") << QVector<int>{0, 1} << 1 << -1;
}

void TestBracketDepths::partners()
{
    QFETCH(QVector<int>, steps);
    QFETCH(int, open);
    QFETCH(int, partner);
    JTEBracketDepths depths(steps);
    QCOMPARE(depths.partner(open), partner);
}

void TestBracketDepths::partnersAfterInsertions()
{
    // Random rows of a few thousand steps, grown by random insertions; after
    // each round every opening bracket's partner is checked.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> step(-1, 1);
    QVector<int> steps(2000);
    for (int& s : steps)
        s = step(random);
    JTEBracketDepths depths(steps);
    for (int round = 0; round < 5; ++round) {
        for (int n = 0; n < 400; ++n) {
            const int position = std::uniform_int_distribution<int>(0, steps.size())(random);
            const int s = step(random);
            steps.insert(position, s);
            depths.insert(position, s);
        }
        for (int open = 0; open < steps.size(); ++open)
            if (steps.at(open) == 1)
                QCOMPARE(depths.partner(open), walkedPartner(steps, open));
    }
}

JT_TEST_MAIN(TestBracketDepths)
#include "tst_bracketdepths.moc"
