#include "jttest.h"

#include "foundation/jtoutsidehtml.h"

#include <QTextFrame>
#include <QTextLength>
#include <QTextTable>

#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(JTLayoutLength)

namespace {

// How many tables stand inside one another at most in the frame.
int tableNesting(QTextFrame* frame)
{
    int deepest = 0;
    for (QTextFrame* child : frame->childFrames())
        deepest = qMax(deepest, tableNesting(child));
    return deepest + (qobject_cast<QTextTable*>(frame) ? 1 : 0);
}

} // namespace

// What the text box takes of outside HTML, before Qt lays it out.
class TestOutsideHtml : public QObject
{
    Q_OBJECT

private slots:
    // The bounds of the lengths that the layout takes: a size from 0 up, an
    // offset either way, a percentage from 0 up, each up to its largest.
    void usableLengths_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<JTLayoutLength>("kind");
        QTest::addColumn<bool>("usable");
        constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        constexpr double infinite = std::numeric_limits<double>::infinity();
        QTest::newRow("no size") << 0.0 << JTLayoutLength::Size << true;
        QTest::newRow("largest size") << MaxLayoutLength << JTLayoutLength::Size << true;
        QTest::newRow("size over the largest") << std::nextafter(MaxLayoutLength, infinite) << JTLayoutLength::Size
                                               << false;
        QTest::newRow("negative size") << -1.0 << JTLayoutLength::Size << false;
        QTest::newRow("size not a number") << nan << JTLayoutLength::Size << false;
        QTest::newRow("infinite size") << infinite << JTLayoutLength::Size << false;
        QTest::newRow("largest negative offset") << -MaxLayoutLength << JTLayoutLength::Offset << true;
        QTest::newRow("offset below the largest") << -MaxLayoutLength - 1 << JTLayoutLength::Offset << false;
        QTest::newRow("infinite offset") << -infinite << JTLayoutLength::Offset << false;
        QTest::newRow("largest percentage") << MaxLayoutPercentage << JTLayoutLength::Percentage << true;
        QTest::newRow("percentage over the largest") << MaxLayoutPercentage + 1 << JTLayoutLength::Percentage
                                                     << false;
        QTest::newRow("negative percentage") << -1.0 << JTLayoutLength::Percentage << false;
    }

    void usableLengths()
    {
        QFETCH(double, length);
        QFETCH(JTLayoutLength, kind);
        QTEST(isUsableLength(length, kind), "usable");
        if (kind == JTLayoutLength::Offset)
            return;
        const QTextLength::Type type =
            kind == JTLayoutLength::Size ? QTextLength::FixedLength : QTextLength::PercentageLength;
        QTEST(isUsableLength(QTextLength(type, length)), "usable");
    }

    // A long "data:" address loses its data where it stands in markup (an
    // attribute's value, quoted or not, a style's "url(", in a tag or in a
    // style element), and keeps it in the text and where it is short.
    void longDataIsLeftOutOfMarkup_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("light");
        const QString data = QString(2000, QLatin1Char('A'));
        const auto row = [&data](const char* name, const char* html, const char* light) {
            QTest::newRow(name) << QString::fromLatin1(html).arg(data) << QString::fromLatin1(light).arg(data);
        };
        row("picture", "<img src=\"data:image/png;base64,%1\" alt=\"x\">", "<img src=\"data:,\" alt=\"x\">");
        row("picture in capitals, single quotes", "<IMG SRC='DATA:image/png;base64,%1'>", "<IMG SRC='DATA:,'>");
        row("picture without quotes", "<img src=data:image/png;base64,%1>", "<img src=data:,>");
        row("background in a style", "<p style=\"background-image:url(data:image/png;base64,%1)\">x</p>",
            "<p style=\"background-image:url(data:,)\">x</p>");
        row("quoted background in a style element",
            "<style>p { background: url('data:image/png;base64,%1') }</style><p>x</p>",
            "<style>p { background: url('data:,') }</style><p>x</p>");
        row("in the text", "<p>src=data:%1</p>", "<p>src=data:%1</p>");
        row("after the style element", "<style></style><p>url(data:%1)</p>", "<style></style><p>url(data:%1)</p>");
        row("in a longer word", "<img alt=\"metadata:%1\">", "<img alt=\"metadata:%1\">");
        QTest::newRow("short") << QStringLiteral("<img src=\"data:image/png;base64,AAAA\">")
                               << QStringLiteral("<img src=\"data:image/png;base64,AAAA\">");
    }

    void longDataIsLeftOutOfMarkup()
    {
        QFETCH(QString, html);
        QTEST(htmlWithoutLongDataUris(html), "light");
    }

    // Tables nested deeper than the box lays out give their cells' text, in
    // order, as paragraphs where they stood; those around them stay.
    void deepTablesKeepTheirText()
    {
        QString html = QStringLiteral("<table><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>");
        for (int depth = 1; depth < MaxTableNesting + 3; ++depth)
            html = QStringLiteral("<table><tr><td>%1</td><td>%2</td></tr></table>").arg(depth).arg(html);
        JTOutsideHtmlDocument document;
        document.setHtml(html);
        QCOMPARE(tableNesting(document.rootFrame()), MaxTableNesting + 3);
        QVERIFY(takeOutRefused(&document, 1.0, JTPictures::Kept));
        QCOMPARE(tableNesting(document.rootFrame()), MaxTableNesting);
        QCOMPARE(document.toPlainText().simplified().remove(QLatin1Char(' ')), QStringLiteral("654321abcd"));
        QVERIFY(!takeOutRefused(&document, 1.0, JTPictures::Kept));
    }
};

JT_TEST_MAIN(TestOutsideHtml)
#include "tst_outsidehtml.moc"
