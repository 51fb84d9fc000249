#include "jttest.h"

#include "paragraphs/jtaeequationstring.h"

#include <algorithm>
#include <vector>

// The pool hands a run back only for a run of the same source (its spans'
// texts, fonts and colours, and its options), each pooled run once, however
// many runs of the same text it holds.
class TestEquationRunPool : public QObject
{
    Q_OBJECT

private slots:
    void takesOnlyTheSameSource_data();
    void takesOnlyTheSameSource();
    void eachRunServesOnce();
};

namespace {

const QString Text = QStringLiteral("y=mx+c");

// A run of the spans, each "<span style=...>text</span>" or plain text, in
// a black 18 pt base font.
std::unique_ptr<JTAEEquationString> run(const QStringList& spans, const JTESharedOptions& options)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(18);
    const JTFontColor base{font, Qt::black};
    auto made = std::make_unique<JTAEEquationString>();
    made->set(spans.first(), base, options);
    for (int i = 1; i < spans.size(); ++i)
        made->append(spans.at(i), base, options);
    return made;
}

QString span(const QString& style, const QString& text = Text)
{
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(style, text);
}

} // namespace

void TestEquationRunPool::takesOnlyTheSameSource_data()
{
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("pooledOptions");
    QTest::addColumn<bool>("taken");

    QTest::newRow("same spans") << QStringList{span(" font-size:20pt;")} << true << true;
    QTest::newRow("another size") << QStringList{span(" font-size:22pt;")} << true << false;
    QTest::newRow("another colour") << QStringList{span(" font-size:20pt; color:#ff0000;")} << true << false;
    QTest::newRow("split otherwise") << QStringList{span(" font-size:20pt;", "y="), span(" font-size:20pt;", "mx+c")}
                                     << true << false;
    QTest::newRow("other options") << QStringList{span(" font-size:20pt;")} << false << false;
}

void TestEquationRunPool::takesOnlyTheSameSource()
{
    QFETCH(QStringList, asked);
    QFETCH(bool, pooledOptions);
    QFETCH(bool, taken);
    const JTESharedOptions options;
    JTEOptions otherOptions;
    otherOptions.AlignEquals = !otherOptions.AlignEquals;

    // Many runs of the text in other sizes and colours, and one of the
    // asked source.
    JTEquationRunPool pool;
    for (int i = 0; i < 50; ++i) {
        pool.add(run({span(QStringLiteral(" font-size:%1pt;").arg(30 + i))}, options));
        pool.add(run({span(QStringLiteral(" font-size:20pt; color:#0000%1;").arg(i + 16, 2, 16))}, options));
    }
    auto pooledRun = run({span(" font-size:20pt;")}, options);
    const JTAEEquationString* pooled = pooledRun.get();
    pool.add(std::move(pooledRun));

    const auto wanted = run(asked, pooledOptions ? options : JTESharedOptions(otherOptions));
    const std::unique_ptr<JTAEEquationString> got = pool.take(*wanted);
    QCOMPARE(got.get() == pooled, taken);
    if (!taken)
        QVERIFY(!got);
}

void TestEquationRunPool::eachRunServesOnce()
{
    const JTESharedOptions options;
    JTEquationRunPool pool;
    std::vector<const JTAEEquationString*> pooled;
    for (int i = 0; i < 3; ++i) {
        auto made = run({span(" font-size:20pt;")}, options);
        pooled.push_back(made.get());
        pool.add(std::move(made));
    }
    const auto wanted = run({span(" font-size:20pt;")}, options);
    std::vector<std::unique_ptr<JTAEEquationString>> taken;
    for (int i = 0; i < 3; ++i) {
        taken.push_back(pool.take(*wanted));
        QVERIFY(std::find(pooled.cbegin(), pooled.cend(), taken.back().get()) != pooled.cend());
    }
    QVERIFY(taken.at(0) != taken.at(1) && taken.at(1) != taken.at(2) && taken.at(0) != taken.at(2));
    QVERIFY(!pool.take(*wanted));
}

JT_TEST_MAIN(TestEquationRunPool)
#include "tst_equationrunpool.moc"
