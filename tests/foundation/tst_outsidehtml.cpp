#include "jttest.h"
#include "readparagraphs.h"

#include "foundation/jtoutsidehtml.h"
#include "foundation/jtoutsidedata.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLength>
#include <QTextTable>

#include <cmath>
#include <iterator>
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

// The cells of the grids of the frame's tables, as Qt built them.
double tableCells(QTextFrame* frame)
{
    double cells = 0;
    for (QTextFrame* child : frame->childFrames())
        cells += tableCells(child);
    if (const auto* table = qobject_cast<QTextTable*>(frame))
        cells += double(table->rows()) * table->columns();
    return cells;
}

// `count` times the text.
QString repeated(const char* text, int count)
{
    return QString::fromLatin1(text).repeated(count);
}

// Rows of `columns` cells, each cell's text its number.
QString spreadsheetRows(int rows, int columns)
{
    QString html;
    for (int row = 0; row < rows; ++row) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < columns; ++column)
            html += QStringLiteral("<td><p>%1</p></td>").arg(row * columns + column);
        html += QStringLiteral("</tr>");
    }
    return html;
}

QString spreadsheet(int rows, int columns)
{
    return QStringLiteral("<table>") + spreadsheetRows(rows, columns) + QStringLiteral("</table>");
}

// A page laid out in a table of 12 rows, each holding a table of 10 × 5.
QString tablesInATable()
{
    return QStringLiteral("<table>") + repeated("<tr><td><table>%1</table></td></tr>", 12).arg(spreadsheetRows(10, 5))
           + QStringLiteral("</table>");
}

// Whether Qt reads from the document a "data:" address of at least
// `length` characters, as a picture or behind a paragraph, characters, a
// table or a cell.
bool readsLongData(QTextDocument& document, int length)
{
    const auto isLong = [length](const QString& name) {
        return name.size() >= length && name.trimmed().startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
    };
    const auto holdsLong = [&isLong](const QTextFormat& format) {
        return isLong(format.stringProperty(QTextFormat::BackgroundImageUrl))
               || (format.isImageFormat() && isLong(format.toImageFormat().name()));
    };
    QVector<QTextFrame*> frames{ document.rootFrame() };
    for (int i = 0; i < frames.size(); ++i) {
        if (holdsLong(frames.at(i)->frameFormat()))
            return true;
        frames += frames.at(i)->childFrames().toVector();
    }
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (holdsLong(block.blockFormat()) || holdsLong(block.charFormat()))
            return true;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            if (holdsLong(it.fragment().charFormat()))
                return true;
        }
    }
    return false;
}

// The HTML pasted into an empty document, as Qt pastes it, or as the text
// box reads it (outsideFragment).
enum class Paste { AsQt, AsTheBox };
void paste(QTextDocument& document, const QString& html, Paste road)
{
    QTextCursor cursor(&document);
    cursor.insertFragment(road == Paste::AsQt ? QTextDocumentFragment::fromHtml(html, &document)
                                              : outsideFragment(html, &document));
}

// An item's text, numbered.
QString items(const char* item, int count)
{
    QString html;
    for (int number = 0; number < count; ++number)
        html += QString::fromLatin1(item).arg(number);
    return html;
}

} // namespace

using JTTest::longestList;
using JTTest::paragraphs;

// What the text box takes of outside HTML, before Qt lays it out.
class TestOutsideHtml : public QObject
{
    Q_OBJECT

private slots:
    // An unordered list of more than MaxListItems items is read as lists of
    // MaxListItems items at most, one after another, laid out as the one
    // list: pasted, opened or read again, every item keeps its text, its
    // formats, its bullet and its nested lists, and the margins where one
    // list goes on in the next are those of the items.
    void longUnorderedListsReadAsOne_data()
    {
        QTest::addColumn<QString>("html");
        const int count = 2 * MaxListItems + 10;
        QTest::newRow("items") << QStringLiteral("<ul>") + items("<li>x%1</li>", count) + QStringLiteral("</ul>");
        QTest::newRow("margins, bullet and attributes of the list")
            << QStringLiteral("<p>before</p><ul type=square title=\"t\" style=\"margin:20px 4px 30px 10px; "
                              "color:blue\" class=\"c\">")
                   + items("<li style=\"margin-top:3px; margin-bottom:5px\">y%1</li>", count)
                   + QStringLiteral("</ul><p>after</p>");
        QTest::newRow("formats, formulas and nested lists")
            << QStringLiteral("<ul>")
                   + items("<li><b>Take</b> <u>x=%1</u><ul><li>y=2</li><li><i>z</i><ul><li>w</li></ul></li></ul></li>",
                           count)
                   + QStringLiteral("</ul>");
        QTest::newRow("items left open, with blanks, breaks and text between them")
            << QStringLiteral("<UL>\n") + items("<li>a%1<br>b \n", count) + QStringLiteral("</ul>");
        QTest::newRow("a long list in an item")
            << QStringLiteral("<ul><li>top<ul style=\"margin-bottom:7px\">") + items("<li>n%1</li>", count)
                   + QStringLiteral("</ul></li><li>last</li></ul>");
        QTest::newRow("margins from a style sheet")
            << QStringLiteral("<style>ul { margin-bottom: 40px; margin-top: 9px } li.k { margin-top: 2px }</style><ul>")
                   + items("<li class=k>s%1</li>", count) + QStringLiteral("</ul><p>after</p>");
        QTest::newRow("in a table cell")
            << QStringLiteral("<table><tr><td>a</td><td><ul>") + items("<li>c%1</li>", count)
                   + QStringLiteral("</ul></td></tr></table>");
        QTest::newRow("items under a list in an ordered list")
            << QStringLiteral("<ol><li>one<ul>") + items("<li>u%1</li>", count)
                   + QStringLiteral("</ul></li><li>two</li></ol>");
    }

    void longUnorderedListsReadAsOne()
    {
        QFETCH(QString, html);
        QVERIFY(JTOutsideData(html).hasLongLists());
        QTextDocument read;
        read.setHtml(html);
        const QStringList asRead = paragraphs(read);
        QVERIFY(longestList(read) > MaxListItems);

        QTextDocument pastedByQt;
        paste(pastedByQt, html, Paste::AsQt);
        QTextDocument pasted;
        paste(pasted, html, Paste::AsTheBox);
        QCOMPARE(paragraphs(pasted), paragraphs(pastedByQt));
        QVERIFY(longestList(pasted) <= MaxListItems);

        QTextDocument opened;
        opened.setHtml(htmlWithoutRefused(html, 1.0));
        QCOMPARE(paragraphs(opened), asRead);
        QVERIFY(longestList(opened) <= MaxListItems);

        JTOutsideHtmlDocument readByTheBox;
        QVERIFY(readByTheBox.setOutsideHtml(html, 1.0));
        QCOMPARE(paragraphs(readByTheBox), asRead);
        QVERIFY(longestList(readByTheBox) <= MaxListItems);
    }

    // Lists that stay as they are: an ordered list (Qt 5 cannot number a
    // list on from another one), a list of MaxListItems items, one with an
    // id, one in HTML whose style sheet selects items by the one before
    // them, and one that Qt does not show.
    void listsThatStayWhole_data()
    {
        QTest::addColumn<QString>("html");
        const int count = 2 * MaxListItems + 10;
        QTest::newRow("ordered") << QStringLiteral("<ol>") + items("<li>x%1</li>", count) + QStringLiteral("</ol>");
        QTest::newRow("as long as a list is kept")
            << QStringLiteral("<ul>") + items("<li>x%1</li>", MaxListItems) + QStringLiteral("</ul>");
        QTest::newRow("with an id") << QStringLiteral("<ul id=\"l\">") + items("<li>x%1</li>", count)
                                           + QStringLiteral("</ul>");
        QTest::newRow("items selected by their siblings")
            << QStringLiteral("<style>li + li { margin-top: 4px }</style><ul>") + items("<li>x%1</li>", count)
                   + QStringLiteral("</ul>");
        QTest::newRow("not shown") << QStringLiteral("<head><title><ul>") + items("<li>x%1</li>", count)
                                          + QStringLiteral("</ul></title></head><p>x</p>");
    }

    void listsThatStayWhole()
    {
        QFETCH(QString, html);
        const JTOutsideData outside(html);
        QVERIFY(!outside.hasLongLists());
        QCOMPARE(outside.readable(JTOutsideData::Data::Kept), html);
        QCOMPARE(htmlWithoutRefused(html, 1.0), html);
        JTOutsideHtmlDocument document;
        QVERIFY(!document.setOutsideHtml(html, 1.0));
    }

    // The data of a long address in the style of a long list is left out
    // of each list it is read as, and kept in each where data is kept.
    void longDataInALongListIsLeftOutOfEachPart()
    {
        const QString data = QString(2000, QLatin1Char('A'));
        const QString html = QStringLiteral("<ul style=\"background-image:url(data:image/png;base64,%1)\">").arg(data)
                             + items("<li>%1", 2 * MaxListItems + 10) + QStringLiteral("</ul>");
        const JTOutsideData outside(html);
        QVERIFY(outside.hasLongLists());
        QVERIFY(!outside.readable(JTOutsideData::Data::LeftOut).contains(data));
        QCOMPARE(outside.readable(JTOutsideData::Data::Kept).count(data), 3);
    }

    // Around the item before which a list would go on in the next, markup
    // that Qt reads in another way after an end tag: every paragraph reads
    // as Qt reads the one list. An item that Qt reads into the place of a
    // childless or a nameless element stays in the list, as the end tag of
    // the childless element makes Qt read the text after it into the item
    // before.
    void itemsAroundTheSplitReadAsBefore_data()
    {
        QTest::addColumn<QString>("around");
        QTest::newRow("after a break") << QStringLiteral("<li style=\"color:red\">a<br><li>b</br>c");
        QTest::newRow("after a break and the item's end")
            << QStringLiteral("<li style=\"color:red\">a<br></li><li>b</br>c");
        QTest::newRow("after a picture") << QStringLiteral("<li style=\"color:red\">a<img><li>b</img>c");
        QTest::newRow("after a rule") << QStringLiteral("<li style=\"color:red\">a<hr><li>b</hr>c");
        QTest::newRow("after a nameless element") << QStringLiteral("<li style=\"color:red\">a<><li>b</br>c");
        QTest::newRow("after the end of an item and a nameless element")
            << QStringLiteral("<li style=\"color:red\">a</li><><li>b</li>");
        QTest::newRow("after a break and text") << QStringLiteral("<li style=\"color:red\">a<br>t<li>b</br>c");
        QTest::newRow("a list ended and begun again after a break")
            << QStringLiteral("<li style=\"color:red\">a<br></ul></br><li>b");
        QTest::newRow("text in the list") << QStringLiteral("<li>a</li>text<li>b</li> ");
        QTest::newRow("after a style element") << QStringLiteral("<li>a<style>li { color: red }</style><li>b");
    }

    void itemsAroundTheSplitReadAsBefore()
    {
        QFETCH(QString, around);
        const QString html = QStringLiteral("<ul>") + items("<li>%1", MaxListItems - 1) + around
                             + items("<li>%1", MaxListItems) + QStringLiteral("</ul><p>after</p>");
        const JTOutsideData outside(html);
        QVERIFY(outside.hasLongLists());
        QTextDocument read;
        read.setHtml(html);
        QTextDocument readSplit;
        readSplit.setHtml(outside.readable(JTOutsideData::Data::Kept));
        QCOMPARE(paragraphs(readSplit), paragraphs(read));
    }

    // Long lists made at random of items and of what Qt places in them,
    // between them and around them: items left open, ended and childless,
    // inline elements left open, nested lists, childless and nameless
    // elements and their end tags, style elements, paragraphs and tables.
    // Each list goes on in the next only where every paragraph reads as Qt
    // reads the markup.
    void randomListMarkupReadsAsOne()
    {
        // Between the items, and rarely what ends or holds them.
        static const char* const between[] = {
            "</li>", "<li/>", "<li style=\"color:red; margin:3px\">r", "<b>x</b>", "<br>", "</br>", "<img>",
            "</img>", "<hr>", "</hr>", "<>", "<''/>", "<!-- c -->", "<style>li{margin:1px}</style>", "<p>p</p>",
            "<div>d</div>", "<h1>h</h1>", "<ul><li>n</ul>", "<ol><li>o</ol>", "<table><tr><td>t</table>", "x", " ",
            "\n",
        };
        static const char* const around[] = {
            "<b>", "</b>", "<span>", "</span>", "<p>", "</p>", "<ul>", "<ul type=circle>", "</ul>", "<ol>", "</ol>",
        };
        QRandomGenerator random(97);
        int split = 0;
        for (int round = 0; round < 80; ++round) {
            QString html = QStringLiteral("<ul>");
            for (int piece = 0; piece < 1000; ++piece) {
                const int kind = random.bounded(1000);
                if (kind < 880)
                    html += QStringLiteral("<li>%1").arg(piece);
                else if (kind < 997)
                    html += QLatin1String(between[random.bounded(int(std::size(between)))]);
                else
                    html += QLatin1String(around[random.bounded(int(std::size(around)))]);
            }
            const JTOutsideData outside(html);
            split += outside.hasLongLists() ? 1 : 0;
            QTextDocument read;
            read.setHtml(html);
            QTextDocument readSplit;
            readSplit.setHtml(outside.readable(JTOutsideData::Data::Kept));
            QCOMPARE(paragraphs(readSplit), paragraphs(read));
        }
        QVERIFY(split > 50);
    }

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

    // A long "data:" address loses its data where Qt reads it as markup (an
    // attribute's value, quoted or not, a style's "url(", in a tag or in a
    // style element), in every spelling that Qt reads, and keeps it in the
    // text, in a comment and where it is short.
    void longDataIsLeftOutOfMarkup_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("light");
        const QString data = QString(2000, QLatin1Char('A'));
        const auto withData = [&data](const char* html) {
            const QString spelled = QString::fromLatin1(html);
            return spelled.contains(QLatin1String("%1")) ? spelled.arg(data) : spelled;
        };
        const auto row = [&withData](const char* name, const char* html, const char* light) {
            QTest::newRow(name) << withData(html) << withData(light);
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
        row("in a comment", "<!-- <img src=\"data:%1\"> --><p>x</p>", "<!-- <img src=\"data:%1\"> --><p>x</p>");
        row("after a value that holds \">\"", "<img alt=\"a>b\" src=\"data:image/png;base64,%1\">",
            "<img alt=\"a>b\" src=\"data:,\">");
        row("after an escaped quote", "<img alt='it\\'s' src='data:%1'>", "<img alt='it\\'s' src='data:,'>");
        row("in references in a style", "<p style=\"background-image:url(&quot;data:image/png;base64,%1&quot;)\">x</p>",
            "<p style=\"background-image:url(&quot;data:,&quot;)\">x</p>");
        row("in references in a style element", "<style>p { background: url(&quot;data:%1&quot;) }</style>",
            "<style>p { background: url(&quot;data:,&quot;) }</style>");
        // Qt's CSS reader reads hex escapes and escaped letters, and reads a
        // comment as a blank.
        row("hex escape in the scheme", "<p style=\"background-image:url(d\\61ta:image/png;base64,%1)\">x</p>",
            "<p style=\"background-image:url(d\\61ta:,)\">x</p>");
        row("comment before the address", "<p style=\"background-image:url(/*x*/data:image/png;base64,%1)\">x</p>",
            "<p style=\"background-image:url(/*x*/data:,)\">x</p>");
        row("escapes in the function's name, quoted", "<style>p{background:u\\72\\l('DATA:%1')}</style>",
            "<style>p{background:u\\72\\l('DATA:,')}</style>");
        row("hex escape of the colon and the blank after it", "<p style='background:url(data\\3a %1)'>x</p>",
            "<p style='background:url(data\\3a,)'>x</p>");
        // Qt reads a style element's text as a sheet at each end tag, over
        // those that end no element and over comments.
        row("sheet after an end tag", "<style></b>p{background-image:url(data:image/png;base64,%1)}</style><p>x</p>",
            "<style></b>p{background-image:url(data:,)}</style><p>x</p>");
        row("address over an end tag and a comment", "<style>p{background:url(data:</b>%1<!-- x -->%1)}</i><p>x</p>",
            "<style>p{background:url(data:</b>,)}</i><p>x</p>");
        row("after the end tag of the element around the sheet", "<b><style></b>url(data:%1)</style>",
            "<b><style></b>url(data:%1)</style>");
        // Qt ends the last element it read, at once after a childless one,
        // at that one's end tag.
        row("after the end tag of a picture before the sheet", "<img><style></img>url(data:%1)</style>",
            "<img><style></img>url(data:%1)</style>");
        // As mail writes a picture, and split by blanks.
        QString lines;
        for (int at = 0; at < data.size(); at += 76)
            lines += data.mid(at, 76) + QStringLiteral("\r\n");
        QTest::newRow("in lines of 76 characters")
            << QStringLiteral("<img src=\"data:image/png;base64,%1\">").arg(lines) << QStringLiteral("<img src=\"data:,\">");
        QTest::newRow("in lines in a style")
            << QStringLiteral("<p style=\"background: url( data:image/png;base64,%1 )\">x</p>").arg(lines)
            << QStringLiteral("<p style=\"background: url( data:,)\">x</p>");
        QTest::newRow("split by blanks")
            << QStringLiteral("<img src=\"data:image/png;base64,%1\">").arg(QString(lines).replace(QStringLiteral("\r\n"), QStringLiteral(" ")))
            << QStringLiteral("<img src=\"data:,\">");
        QTest::newRow("short") << QStringLiteral("<img src=\"data:image/png;base64,AAAA\">")
                               << QStringLiteral("<img src=\"data:image/png;base64,AAAA\">");
    }

    void longDataIsLeftOutOfMarkup()
    {
        QFETCH(QString, html);
        QTEST(htmlWithoutLongDataUris(html), "light");
    }

    // A picture behind the text whose long "data:" address is spelled at
    // random in the ways that Qt's CSS reader reads (escapes in the
    // function's name and the scheme, comments, blanks, quotes, capitals,
    // references, a line break in the data), in a style attribute or in a
    // style sheet that Qt reads over end tags and comments: Qt reads no long
    // address from what is left, and the same text.
    void longDataInAStyleIsLeftOutInEverySpelling()
    {
        static const char* const functions[] = { "url(", "u\\72l(", "ur\\l(", "\\000075rl(" };
        static const char* const befores[] = { "", " ", "/*x*/", " /* ) */ ", "\n" };
        static const char* const quotes[] = { "", "'", "\"" };
        static const char* const schemes[] = { "data:", "DATA:", "d\\61ta:", "d\\000061ta:", "da\\ta:",
                                                "data\\3a ", "d&#97;ta:", "\\64\\61\\74\\61:" };
        static const char* const properties[] = { "background-image:", "background: red ", "BACKGROUND-IMAGE :" };
        static const char* const places[] = { "<p style=\"%1\">x</p>", "<style>p{%1}</style><p>x</p>",
                                              "<style></b>p{%1}</style><p>x</p>",
                                              "<style>p{color:red}</i><!-- y -->p{%1}</b></style><p>x</p>" };
        const QString data = QString(1500, QLatin1Char('A'));
        const auto pick = [](QRandomGenerator& random, const auto& choices) {
            return QString::fromLatin1(choices[random.bounded(int(std::size(choices)))]);
        };
        QRandomGenerator random(61);
        for (int round = 0; round < 300; ++round) {
            const QString quote = pick(random, quotes);
            QString css = pick(random, properties) + pick(random, functions) + pick(random, befores) + quote
                          + pick(random, schemes) + QStringLiteral("image/png;base64,") + data
                          + (random.bounded(2) ? QStringLiteral("\n") : QString()) + data + quote
                          + pick(random, befores) + QStringLiteral(")");
            const QString place = pick(random, places);
            if (place.startsWith(QLatin1String("<p")))
                css.replace(QLatin1Char('"'), QLatin1String("&quot;"));
            const QString html = place.arg(css);
            QTextDocument read;
            read.setHtml(html);
            QTextDocument light;
            light.setHtml(htmlWithoutLongDataUris(html));
            QVERIFY2(!readsLongData(light, 1000), qPrintable(html));
            QCOMPARE(light.toPlainText(), read.toPlainText());
        }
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

    // The count of the tables' grids before Qt reads the HTML is what Qt
    // builds, in any spelling, where the markup leaves Qt to make, end or
    // hide tables, rows and cells, and where cells span rows and columns.
    void tableGridsAreCountedAsQtBuildsThem_data()
    {
        QTest::addColumn<QString>("html");
        const auto row = [](const char* name, const QString& html) { QTest::newRow(name) << html; };
        row("rows of cells", QStringLiteral("<table><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>"));
        row("header and groups of rows",
            QStringLiteral("<table><caption>t</caption><thead><tr><th>a</th><th>b</th></tr></thead>"
                           "<tbody><tr><td>c</td><td>d</td></tr></tbody><tr><td>e</td></tr></table>"));
        row("cells spanning columns", QStringLiteral("<table><tr><td colspan=3>a</td></tr><tr><td>b</td></tr></table>"));
        row("more columns than Qt makes", QStringLiteral("<table><tr><td colspan=100000>a</td></tr></table>"));
        row("the later of two spans", QStringLiteral("<table><tr><td colspan=9 colspan=2>a<td>b</table>"));
        row("span in references, quotes and capitals",
            QStringLiteral("<TABLE><TR><TD COL&#83;PAN='3'>a<\"td\" colspan=\"&#50;\">b<t&#100; colspan = 2>c</TABLE>"));
        row("cells spanning rows",
            QStringLiteral("<table><tr><td rowspan=2>a<td>b<td colspan=2 rowspan=3>c<tr><td>d<td>e<tr><td colspan=2>f"
                           "<td>g<td>h<tr><td>i<td>j<td>k</table>"));
        row("a cell over part of one spanning rows",
            QStringLiteral("<table><tr><td>a<td colspan=2 rowspan=2>b<tr><td colspan=2>c<td>d<td>e</table>"));
        row("tables in cells", QStringLiteral("<table><tr><td><table><tr><td>a<td>b</table><td>c</table>"));
        row("tables laid out in a table", tablesInATable());
        row("rows and cells without a table", QStringLiteral("<tr><td>a<td>b<tr><td>c"));
        row("cells without a row in a table", QStringLiteral("<table><td>a<td>b</table><td>c"));
        row("cells after their row ended", QStringLiteral("<table><tr><td>a</tr><td>b<td>c</table>"));
        row("a table ended by the element around it",
            QStringLiteral("<table><tr><td>a<div><table><tr><td>b</div><td>c<tr><td>d</table>"));
        row("rows ending themselves", QStringLiteral("<table><tr/><tr/><td>a<td>b</table>"));
        row("a row in a cell", QStringLiteral("<table><tr><td>a<p>b<tr><td>c<td>d</table>"));
        row("groups without a table", QStringLiteral("<tbody><tr><td>a<td>b</tbody><thead><td>c"));
        row("tables where Qt shows nothing",
            QStringLiteral("<head><table><tr><td>a<td>b</table></head><title><table><tr><td>c</table></title>"
                           "<script><tr><td>d</script><table><tr><td>e</table>"));
        row("closing tag in a comment", QStringLiteral("<table><tr><td>a<!-- </table> --><tr><td>b<td>c</table>"));
        row("tags in a value", QStringLiteral("<table><tr><td title=\"<table><tr>\">a<td>b</table>"));
        row("names Qt does not end", QStringLiteral("<table><tr><td>a</ td></ table><td>b</table>"));
        // Qt ends the last element it read, here a style element that would
        // hide the table, at the end tag of a childless one right before it.
        row("after a style ended by a picture's end tag",
            QStringLiteral("<img><style></img><table><tr><td>a<td>b</table>"));
        row("after a style ended by a rule's end tag",
            QStringLiteral("<hr> <style></hr><table><tr><td>a<td>b</table>"));
        // Qt reads the element after a nameless one into its place, and
        // lists it again where the nameless one stands.
        row("a cell after a nameless tag", QStringLiteral("<table><tr><td>a<><td>b<''/><td>c</table>"));
        row("rows after nameless tags", QStringLiteral("<table><tr><td>a</td><tbody><><!-- x --> <\"\"><tr><td>b<td>c</table>"));
    }

    void tableGridsAreCountedAsQtBuildsThem()
    {
        QFETCH(QString, html);
        QTextDocument document;
        document.setHtml(html);
        const double built = tableCells(document.rootFrame());
        QVERIFY(built > 0);
        QCOMPARE(tableGridCells(html), built);
    }

    // Markup made at random of the tags that make, end and place tables,
    // rows and cells, and of those that end or hide what holds them: the
    // count is what Qt builds, every time.
    void randomTableMarkupIsCountedAsQtBuildsIt()
    {
        static const char* const pieces[] = {
            "<table>", "</table>", "<tr>", "</tr>", "<td>", "</td>", "<th>", "</th>", "<td colspan=3>",
            "<td rowspan=2>", "<th colspan=2 rowspan=3>", "<tbody>", "</tbody>", "<thead>", "</tfoot>",
            "<caption>", "<tr/>", "<td/>", "<table/>", "<p>", "</p>", "<div>", "</div>", "<li>", "<ul>", "</ul>",
            "<dl>", "<dd>", "<b>", "</b>", "<br>", "<img>", "<hr>", "<head>", "</head>", "<title>", "<body>",
            "<qt>", "</qt>", "<span>", "x", " ", "<!-- <tr> -->", "</ td>", "<\"td\">", "<T&#68;>",
            "<style>", "</img>", "</hr>", "</br>", "<img/>", "<meta>", "</meta>",
        };
        QRandomGenerator random(93);
        for (int round = 0; round < 4000; ++round) {
            QString html;
            const int length = 1 + int(random.bounded(40));
            for (int piece = 0; piece < length; ++piece)
                html += QLatin1String(pieces[random.bounded(int(std::size(pieces)))]);
            QTextDocument document;
            document.setHtml(html);
            QVERIFY2(tableGridCells(html) == tableCells(document.rootFrame()), qPrintable(html));
        }
    }

    // Small tables laid out in the rows of another are kept: the page
    // comes in with its tables.
    void tablesLaidOutInATableAreKept()
    {
        const QString page = tablesInATable();
        QCOMPARE(tableGridCells(page), 12.0 + 12 * 50);
        JTOutsideHtmlDocument document;
        QVERIFY(!document.setOutsideHtml(page, 1.0));
        QCOMPARE(tableCells(document.rootFrame()), 612.0);
    }

    // HTML whose tables would make Qt build a grid far larger than the box
    // lays out is read with no table, each cell's text a paragraph in
    // order; a spreadsheet is read as it is.
    void oversizedTablesAreReadAsParagraphs_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("a wide row over many rows")
            << QStringLiteral("<table><tr>") + repeated("<td>a</td>", 500) + QStringLiteral("</tr>")
                   + repeated("<tr><td>b</td></tr>", 500) + QStringLiteral("</table>")
            << QString(500, QLatin1Char('a')) + QString(500, QLatin1Char('b'));
        QTest::newRow("rows of cells spanning 100000 columns")
            << QStringLiteral("<table>") + repeated("<tr><td colspan=\"100000\">c</td></tr>", 200)
                   + QStringLiteral("</table>")
            << QString(200, QLatin1Char('c'));
        QTest::newRow("spelled every way")
            << QStringLiteral("< TABLE><\"tr\"><'TD' colspan=100000>a</ td>") + repeated("<t&#114;><T&#x44;>b", 9)
                   + QStringLiteral("</'table'>")
            << QStringLiteral("abbbbbbbbb");
        QTest::newRow("in nested tables")
            << QStringLiteral("<table><tr><td>x<table>") + repeated("<tr><td colspan=9999>d", 30)
                   + QStringLiteral("</table></td></tr></table>")
            << QStringLiteral("x") + QString(30, QLatin1Char('d'));
    }

    void oversizedTablesAreReadAsParagraphs()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QVERIFY(tableGridCells(html) > MaxTableCells);
        const QString read = htmlWithoutOversizedTables(html);
        QCOMPARE(tableGridCells(read), 0.0);
        JTOutsideHtmlDocument document;
        QVERIFY(document.setOutsideHtml(html, 1.0));
        QCOMPARE(tableCells(document.rootFrame()), 0.0);
        QCOMPARE(document.toPlainText().remove(QRegularExpression(QStringLiteral("\\s"))), text);
        QCOMPARE(htmlWithoutOversizedTables(read), read);
    }

    // A spreadsheet stays a table up to the cells the box lays out; a
    // larger one gives its cells' text as paragraphs, in order, before
    // anything lays it out, whether it comes as HTML or as Qt's reading.
    void tablesAreKeptUpToTheirLargestGrid()
    {
        const QString kept = spreadsheet(100, MaxTableCells / 100);
        QCOMPARE(htmlWithoutOversizedTables(kept), kept);
        JTOutsideHtmlDocument document;
        QVERIFY(!document.setOutsideHtml(kept, 1.0));
        QCOMPARE(tableCells(document.rootFrame()), double(MaxTableCells));

        const QString oversized = spreadsheet(101, MaxTableCells / 100);
        QVERIFY(htmlWithoutOversizedTables(oversized) != oversized);
        QVERIFY(document.setOutsideHtml(oversized, 1.0));
        QTextDocument read;
        read.setHtml(oversized);
        QVERIFY(takeOutRefused(&read, 1.0, JTPictures::Kept));
        for (QTextDocument* taken : { static_cast<QTextDocument*>(&document), &read }) {
            QCOMPARE(tableCells(taken->rootFrame()), 0.0);
            const QStringList cells = taken->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QCOMPARE(cells.size(), 101 * (MaxTableCells / 100));
            QCOMPARE(cells.last(), QString::number(cells.size() - 1));
        }
    }
};

JT_TEST_MAIN(TestOutsideHtml)
#include "tst_outsidehtml.moc"
