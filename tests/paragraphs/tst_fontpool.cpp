#include "jttest.h"

#include "paragraphs/jtfontpool.h"

// The pool hands out its copy only for a font alike in every property and
// in which of them were set: a font whose family was set draws differently
// from one that takes its family from the painter, though they compare equal.
class TestFontPool : public QObject
{
    Q_OBJECT

private slots:
    void onlyIdenticalFontsAreShared_data();
    void onlyIdenticalFontsAreShared();
};

namespace {

QFont times(double size = 18)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(size);
    return font;
}

} // namespace

void TestFontPool::onlyIdenticalFontsAreShared_data()
{
    QTest::addColumn<QFont>("pooled");
    QTest::addColumn<QFont>("asked");
    QTest::addColumn<bool>("identical");

    QFont underlined = times();
    underlined.setUnderline(true);
    QFont bold = times();
    bold.setWeight(QFont::Bold);
    QFont sizeOnly;
    sizeOnly.setPointSizeF(18);
    QFont familySetAgain = sizeOnly;
    familySetAgain.setFamily(sizeOnly.family());

    QTest::newRow("same properties") << times() << times() << true;
    QTest::newRow("underlined") << times() << underlined << false;
    QTest::newRow("bold") << times() << bold << false;
    QTest::newRow("size a hair apart") << times(18) << times(18.0000001) << false;
    QTest::newRow("same family, once set") << sizeOnly << familySetAgain << false;
}

void TestFontPool::onlyIdenticalFontsAreShared()
{
    QFETCH(QFont, pooled);
    QFETCH(QFont, asked);
    QFETCH(bool, identical);

    QCOMPARE(JTFontPool::identical(pooled, asked), identical);
    JTFontPool pool;
    pool.shared(pooled);
    const QFont got = pool.shared(asked);
    QCOMPARE(got.resolve(), identical ? pooled.resolve() : asked.resolve());
    QVERIFY(got == asked);
    QVERIFY(JTFontPool::identical(got, asked));
}

JT_TEST_MAIN(TestFontPool)
#include "tst_fontpool.moc"
