#include "jttest.h"

#include "shell/jtlinerows.h"

#include <QTextEdit>

#include <cmath>

namespace {

// The rows at which the box's own hit test, probed row by row from its
// top, first finds each paragraph after the first.
QVector<int> probedRows(QTextEdit& box)
{
    QVector<int> rows{ 0 };
    const int last = box.document()->blockCount() - 1;
    const int lowest = int(std::ceil(box.document()->size().height()));
    for (int row = 0; rows.size() <= last && row <= lowest; ++row) {
        if (box.cursorForPosition(QPoint(0, row)).blockNumber() >= rows.size())
            rows.append(row);
    }
    return rows;
}

} // namespace

// The row at which each line of the text box begins, read from the layout,
// is where the box's hit test finds it.
class TestLineRows : public QObject
{
    Q_OBJECT

private slots:
    void rowsAreWhereTheBoxFindsEachLine_data()
    {
        QTest::addColumn<QString>("html");
        QTest::newRow("paragraphs with margins") << QStringLiteral("<p>x</p>").repeated(30);
        QTest::newRow("divisions without margins") << QStringLiteral("<div>x</div>").repeated(30);
        QTest::newRow("headings, lists and long lines")
            << QStringLiteral("<h1>Title</h1><p>") + QStringLiteral("word ").repeated(80)
                   + QStringLiteral("</p><ul><li>a</li><li>b</li></ul><h3>Part</h3><p style=\"margin-top:7.5px\">y</p>"
                                    "<pre>a\nb\n\nc</pre><p></p><p>z</p>");
        QTest::newRow("sizes that fall between rows")
            << QStringLiteral("<p style=\"font-size:13.3px\">a</p><p style=\"font-size:9.7pt;margin:3.3px\">b</p>")
                   .repeated(12);
    }

    void rowsAreWhereTheBoxFindsEachLine()
    {
        QFETCH(QString, html);
        QTextEdit box;
        box.resize(300, 200);
        box.setHtml(html);
        box.show();
        QCOMPARE(textLineRows(box.document()), probedRows(box));
    }
};

JT_TEST_MAIN(TestLineRows)
#include "tst_linerows.moc"
