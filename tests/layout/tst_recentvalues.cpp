// The store of values kept per key: a set of keys used again and again keeps
// its values while other keys come and go, and keys no longer used are
// dropped, so the store stays bounded.

#include "jttest.h"

#include "layout/jterecentvalues.h"

class TestRecentValues : public QObject
{
    Q_OBJECT

private slots:
    void keepsWhatARowUses_data();
    void keepsWhatARowUses();
    void dropsKeysNoLongerUsed();
};

namespace {

// Counts how often a value had to be made.
struct Maker {
    int made = 0;
    int operator()(int key)
    {
        ++made;
        return key * 3;
    }
};

} // namespace

void TestRecentValues::keepsWhatARowUses_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("rowKeys");
    QTest::addColumn<int>("keysBefore");
    QTest::addColumn<int>("keysBetween");

    // Other keys fill the store to some point before the row comes; a store
    // emptied when full would lose the row's values the next time it fills.
    QTest::newRow("row fills the store") << 8 << 8 << 0 << 0;
    QTest::newRow("row fills the store, after other keys") << 64 << 64 << 3 * 64 + 5 << 0;
    QTest::newRow("other keys between the row's") << 8 << 4 << 13 << 1;
}

void TestRecentValues::keepsWhatARowUses()
{
    QFETCH(int, capacity);
    QFETCH(int, rowKeys);
    QFETCH(int, keysBefore);
    QFETCH(int, keysBetween);

    JTERecentValues<int, int> values(capacity);
    int other = 1000000;
    const auto useOtherKeys = [&](int count) {
        for (int i = 0; i < count; ++i, ++other)
            values.get(other, [&] { return other; });
    };
    useOtherKeys(keysBefore);
    Maker maker;
    for (int pass = 0; pass < 5; ++pass) {
        for (int key = 0; key < rowKeys; ++key) {
            QCOMPARE(values.get(key, [&] { return maker(key); }), key * 3);
            useOtherKeys(keysBetween);
        }
    }
    QCOMPARE(maker.made, rowKeys);
}

void TestRecentValues::dropsKeysNoLongerUsed()
{
    const int capacity = 16;
    JTERecentValues<int, int> values(capacity);
    Maker maker;
    values.get(1, [&] { return maker(1); });
    // Two generations' worth of other keys push it out.
    for (int key = 100; key < 100 + 2 * capacity; ++key)
        values.get(key, [&] { return maker(key); });
    values.get(1, [&] { return maker(1); });
    QCOMPARE(maker.made, 2 * capacity + 2);

    values.clear();
    values.get(100, [&] { return maker(100); });
    QCOMPARE(maker.made, 2 * capacity + 3);
}

JT_TEST_MAIN(TestRecentValues)
#include "tst_recentvalues.moc"
