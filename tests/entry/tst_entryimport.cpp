#include "entryfixture.h"
#include "fontsizespellings.h"
#include "jttest.h"
#include "outsidelengths.h"
#include "outsidenames.h"
#include "watchedfifo.h"

#include "entry/jteentrytextedit.h"
#include "paragraphs/jtvaruzodivorenderer.h"

#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSettings>
#include <QTextCursor>
#include <QTextFrame>

namespace {

JTOMMLFormatEntry run(const QString& family, double size, const QColor& color, int start, int length)
{
    JTOMMLFormatEntry entry;
    entry.font = QFont(family);
    entry.font.setPointSizeF(size);
    entry.color = color;
    entry.start = start;
    entry.length = length;
    return entry;
}

// One letter per character of the box: u underlined (an equation), - not.
QString underlines(QTextEdit* box)
{
    QString pattern;
    for (int i = 1; i < box->document()->characterCount(); ++i)
        pattern += formatAt(box, i).fontUnderline() ? QLatin1Char('u') : QLatin1Char('-');
    return pattern;
}

// HTML on the clipboard.
void putOnClipboard(const QString& html)
{
    auto data = new QMimeData;
    data->setHtml(html);
    QApplication::clipboard()->setMimeData(data);
}

// Every copy of what the display shows (LaTeX, its Moodle form, MathML,
// Office Math, LibreOffice, flat text), and the text in which prose
// detection found its equations.
QStringList copiesOf(const JTVaruZodivoRenderer& display)
{
    return { display.getLatex(),        display.getMoodle(),           display.getMathML(), display.getOMML(),
             display.getLibreOffice(), display.getFlatEquationText(), display.plainText() };
}

// Whether the text holds anything of a picture of pictureRows().
bool holdsAPicture(const QString& text)
{
    for (const char* piece : { "img", "src", "data:", "base64", "picture.png", "background" }) {
        if (text.contains(QLatin1String(piece), Qt::CaseInsensitive))
            return true;
    }
    return text.contains(QChar::ObjectReplacementCharacter);
}

} // namespace

class TestEntryImport : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QSettings().clear();
    }

    void importedTextReplacesTheBox()
    {
        EntryFixture f;
        QTest::keyClicks(f.box(), QStringLiteral("old text"));
        f.updates.clear();
        f.bar->setJTFormattedText(QStringLiteral("x=sr(2)"), {});
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("x=sr(2)"));
        QVERIFY(!formatAt(f.box(), 3).hasProperty(QTextFormat::ForegroundBrush));
        QVERIFY(!f.updates.isEmpty());
        QCOMPARE(f.lastPlainText(), QStringLiteral("x=sr(2)"));
    }

    void runsCarryFamilySizeAndColourOnly()
    {
        EntryFixture f;
        JTOMMLFormatEntry bold = run(QStringLiteral("Arial"), 27, Qt::blue, 4, 2);
        bold.font.setBold(true);
        bold.font.setItalic(true);
        f.bar->setJTFormattedText(QStringLiteral("a+b=cd"), {run(QStringLiteral("Cambria Math"), 18, Qt::red, 0, 3),
                                                             run(QStringLiteral("cambria math"), 18, Qt::black, 3, 1),
                                                             bold});
        const QTextCharFormat first = formatAt(f.box(), 1);
        QCOMPARE(first.fontFamily(), QStringLiteral("Cambria"));
        QCOMPARE(first.fontPointSize(), 18.0);
        QCOMPARE(first.foreground().color(), QColor(Qt::red));
        QCOMPARE(formatAt(f.box(), 4).fontFamily(), QStringLiteral("cambria math"));

        const QTextCharFormat last = formatAt(f.box(), 6);
        QCOMPARE(last.fontFamily(), QStringLiteral("Arial"));
        QCOMPARE(last.fontPointSize(), 27.0);
        QCOMPARE(last.foreground().color(), QColor(Qt::blue));
        QVERIFY(last.fontWeight() <= QFont::Normal);
        QVERIFY(!last.fontItalic());
    }

    void laterRunsWinAndRunsOutsideTheTextAreClipped()
    {
        EntryFixture f;
        f.bar->setJTFormattedText(QStringLiteral("abcd"), {run(QStringLiteral("Arial"), 20, Qt::red, 0, 4),
                                                           run(QStringLiteral("Arial"), 20, Qt::green, 2, 100),
                                                           run(QStringLiteral("Arial"), 20, Qt::blue, -5, 6),
                                                           run(QStringLiteral("Arial"), 20, Qt::yellow, 9, 3),
                                                           run(QStringLiteral("Arial"), 20, Qt::cyan, 1, -2)});
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("abcd"));
        QCOMPARE(formatAt(f.box(), 1).foreground().color(), QColor(Qt::blue));
        QCOMPARE(formatAt(f.box(), 2).foreground().color(), QColor(Qt::red));
        QCOMPARE(formatAt(f.box(), 3).foreground().color(), QColor(Qt::green));
        QCOMPARE(formatAt(f.box(), 4).foreground().color(), QColor(Qt::green));
    }

    // Imported text is an equation but for its prose runs, which stand
    // beside it, in either switch state.
    void proseRunsAreNoEquation()
    {
        EntryFixture f;
        JTOMMLFormatEntry before = run(QStringLiteral("Arial"), 18, Qt::red, 0, 3);
        JTOMMLFormatEntry after = run(QStringLiteral("Arial"), 18, Qt::black, 4, 3);
        before.prose = after.prose = true;
        f.bar->setJTFormattedText(QStringLiteral("so x is"),
                                  {before, run(QStringLiteral("Cambria"), 18, Qt::black, 3, 1), after});
        QCOMPARE(underlines(f.box()), QStringLiteral("---u---"));
        QCOMPARE(formatAt(f.box(), 1).foreground().color(), QColor(Qt::red));
    }

    // The pasted equation ends where the paste ends. With the varuzodivo
    // switch on, text typed or inserted from a menu at its edge, or over a
    // selection that reaches its edge, is not underlined (prose detection
    // reads it as it reads text typed beside a typed equation); inside it,
    // it joins it. With the switch off, typing goes on in the format before
    // the cursor, as with every equation. The selection runs from
    // `position` to `position + selected`, where the text goes in.
    void textBesideAPasteIsNotPartOfIt_data()
    {
        QTest::addColumn<bool>("varuzodivo");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<QString>("underlined");
        QTest::newRow("switch on, typed at the end") << true << 3 << 0 << false << "uuu--";
        QTest::newRow("switch on, from a menu at the end") << true << 3 << 0 << true << "uuu--";
        QTest::newRow("switch on, typed at the start") << true << 0 << 0 << false << "--uuu";
        QTest::newRow("switch on, typed inside") << true << 1 << 0 << false << "uuuuu";
        QTest::newRow("switch on, typed over the whole") << true << 0 << 3 << false << "--";
        QTest::newRow("switch on, typed over the whole selected backwards") << true << 3 << -3 << false << "--";
        QTest::newRow("switch on, from a menu over the whole") << true << 0 << 3 << true << "--";
        QTest::newRow("switch on, typed over the end") << true << 1 << 2 << false << "u--";
        QTest::newRow("switch on, typed over the start") << true << 0 << 2 << false << "--u";
        QTest::newRow("switch on, typed over the inside") << true << 1 << 1 << false << "uuuu";
        QTest::newRow("switch off, typed at the end") << false << 3 << 0 << false << "uuuuu";
        QTest::newRow("switch off, typed at the start") << false << 0 << 0 << false << "uuuuu";
        QTest::newRow("switch off, typed over the whole") << false << 0 << 3 << false << "uu";
    }

    void textBesideAPasteIsNotPartOfIt()
    {
        QFETCH(bool, varuzodivo);
        QFETCH(int, position);
        QFETCH(int, selected);
        QFETCH(bool, fromMenu);
        QFETCH(QString, underlined);
        EntryFixture f;
        f.bar->ui.varuzodivo->setChecked(varuzodivo);
        f.bar->setJTFormattedText(QStringLiteral("x+1"), {});
        QTextCursor cursor = f.box()->textCursor();
        cursor.setPosition(position);
        cursor.setPosition(position + selected, QTextCursor::KeepAnchor);
        f.box()->setTextCursor(cursor);
        if (fromMenu)
            f.bar->sendText(QStringLiteral("pi"));
        else
            QTest::keyClicks(f.box(), QStringLiteral("ab"));
        QCOMPARE(underlines(f.box()), underlined);
    }

    void connectionTargetsSetTheFontControls()
    {
        QSettings().setValue(QStringLiteral("Transient/LastFont"), QFont(QStringLiteral("Arial"), 12));
        EntryFixture f;
        const Ui_JTEEntryButtonBar& ui = f.bar->ui;
        QTest::keyClicks(f.box(), QStringLiteral("ab"));
        f.box()->selectAll();

        f.bar->setupForConnection(7);
        QVERIFY(ui.FontName->isEnabled());
        QCOMPARE(f.bar->currentFont(), QStringLiteral("Arial"));
        f.bar->setupForConnection(1);
        QVERIFY(!ui.FontName->isEnabled());
        QVERIFY(ui.FontSize->isEnabled());
        QVERIFY(ui.FontColor->isEnabled());
        QCOMPARE(f.bar->currentFont(), QStringLiteral("Cambria"));
        QCOMPARE(formatAt(f.box(), 1).fontFamily(), QStringLiteral("Cambria"));
        QCOMPARE(QSettings().value(QStringLiteral("Transient/LastFont")).value<QFont>().family(),
                 QStringLiteral("Cambria"));

        f.bar->setupForConnection(3);
        QVERIFY(!ui.FontName->isEnabled());
        QCOMPARE(f.bar->currentFont(), QStringLiteral("Cambria"));
        f.bar->setupForConnection(0);
        QVERIFY(ui.FontName->isEnabled());

        f.bar->setupForConnection(6);
        QVERIFY(!ui.FontName->isEnabled());
        QVERIFY(!ui.FontSize->isEnabled());
        QVERIFY(!ui.FontColor->isEnabled());
        f.bar->setupForConnection(9);
        QVERIFY(!ui.FontName->isEnabled());
        QVERIFY(ui.FontSize->isEnabled());
        QVERIFY(ui.FontColor->isEnabled());
    }

    void startFont_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("styleSheet");
        for (const QString& locale : JTTest::testLocales()) {
            QTest::newRow(qPrintable(locale + " 10")) << locale << 10.0 << "font: 15pt \"Arial\";";
            QTest::newRow(qPrintable(locale + " 11")) << locale << 11.0 << "font: 16.5pt \"Arial\";";
            QTest::newRow(qPrintable(locale + " 0")) << locale << 0.0 << "font: 12pt \"Arial\";";
            QTest::newRow(qPrintable(locale + " -4")) << locale << -4.0 << "font: 12pt \"Arial\";";
        }
    }

    void startFont()
    {
        QFETCH(QString, locale);
        QFETCH(double, size);
        QFETCH(QString, styleSheet);
        JTTest::ScopedLocale scoped(locale);
        EntryFixture f;
        const QFont typing = f.bar->currentTextEditorFont();
        f.bar->setStartFont(QStringLiteral("Arial"), size);
        QCOMPARE(f.box()->styleSheet(), styleSheet);
        QCOMPARE(f.box()->document()->defaultStyleSheet(), styleSheet);
        QCOMPARE(f.box()->document()->defaultFont().family(), QStringLiteral("Arial"));
        QCOMPARE(f.bar->currentTextEditorFont(), typing);

        // The imported text takes the start font where no run says otherwise.
        f.bar->setJTFormattedText(QStringLiteral("x"), {});
        QCOMPARE(formatAt(f.box(), 1).fontFamily(), QStringLiteral("Arial"));
    }

    // HTML pasted into the box: each piece takes one family of its style's
    // list (the first that the font table knows, else the first that is not
    // generic), never the list, and the box writes that family alone; a
    // piece without a real family takes the typing font's, Cambria.
    void pastedTextKeepsOneFamily_data()
    {
        QTest::addColumn<QString>("families"); // a style's font-family value
        QTest::addColumn<QString>("family");
        QTest::newRow("double-quoted list") << "\"Times New Roman\",\"Cambria\"" << "Times New Roman";
        QTest::newRow("single-quoted list") << "'Times New Roman','Cambria'" << "Times New Roman";
        QTest::newRow("unquoted words") << "Times New Roman, serif" << "Times New Roman";
        QTest::newRow("generic family first") << "serif,Arial" << "Arial";
        QTest::newRow("unknown first family") << "\"No Such Family\",'Liberation Serif'" << "Liberation Serif";
        QTest::newRow("unknown families only") << "\"No Such Family\",sans-serif" << "No Such Family";
        QTest::newRow("generic families only") << "sans-serif" << "Cambria";
        QTest::newRow("empty") << "" << "Cambria";
    }

    void pastedTextKeepsOneFamily()
    {
        QFETCH(QString, families);
        QFETCH(QString, family);
        EntryFixture f;
        auto data = new QMimeData;
        data->setHtml("<p>a<span style=\"font-size:11pt;font-family:" + families.toHtmlEscaped() + "\">bc</span></p>");
        QApplication::clipboard()->setMimeData(data);
        f.box()->paste();
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("abc"));
        const QTextCharFormat pasted = formatAt(f.box(), 3);
        QCOMPARE(pasted.fontFamily(), family);
        QVERIFY(!pasted.hasProperty(QTextFormat::FontFamilies));
        QVERIFY2(!f.box()->toHtml().contains("','"), qPrintable(f.box()->toHtml()));
        // One undo takes the paste back, its families with it.
        f.box()->undo();
        QCOMPARE(f.box()->toPlainText(), QString());
    }

    // A piece of pasted HTML that names no family (a coloured span) takes
    // the family chosen in the font box, in which the box then shows it.
    void pastedTextWithoutAFamilyTakesTheTypingFamily()
    {
        EntryFixture f;
        f.bar->ui.FontName->setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
        QTest::keyClicks(f.box(), QStringLiteral("ab"));
        auto data = new QMimeData;
        data->setHtml(QStringLiteral("<span style=\"color:#ff0000\">x</span>"));
        QApplication::clipboard()->setMimeData(data);
        f.box()->paste();
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("abx"));
        const QTextCharFormat pasted = formatAt(f.box(), 3);
        QCOMPARE(pasted.foreground().color(), QColor(Qt::red));
        QCOMPARE(pasted.fontFamily(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(QFontInfo(f.box()->currentFont()).family(), QStringLiteral("DejaVu Serif"));
    }

    // HTML pasted into the box keeps its point size as the equation's size
    // at every view zoom: the box holds it zoomed and the size box shows it.
    // A copy out of the box carries the equation's size, so that it pastes
    // back in the same size; plain text takes the size being typed.
    void pastedTextKeepsItsPointSize_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("150 %") << 1.5;
        QTest::newRow("200 %") << 2.0;
    }

    void pastedTextKeepsItsPointSize()
    {
        QFETCH(double, zoom);
        QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), zoom);
        QSettings().setValue(QStringLiteral("Transient/LastFont"), QFont(QStringLiteral("Cambria"), 10));
        EntryFixture f;
        auto data = new QMimeData;
        data->setHtml(QStringLiteral("<span style=\"font-family:'Times New Roman','Cambria';font-size:14pt\">q+r</span>"));
        QApplication::clipboard()->setMimeData(data);
        f.box()->paste();
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("q+r"));
        QCOMPARE(formatAt(f.box(), 2).fontPointSize(), 14 * zoom);
        QCOMPARE(f.bar->ui.FontSize->currentText(), QStringLiteral("14"));

        f.box()->selectAll();
        f.box()->copy();
        const QString copied = QApplication::clipboard()->mimeData()->html();
        QVERIFY2(copied.contains(QStringLiteral("font-size:14pt;")), qPrintable(copied));
        f.box()->moveCursor(QTextCursor::End);
        f.box()->paste();
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("q+rq+r"));
        QCOMPARE(formatAt(f.box(), 5).fontPointSize(), 14 * zoom);

        f.bar->setToBlank();
        QApplication::clipboard()->setText(QStringLiteral("p"));
        f.box()->paste();
        QCOMPARE(formatAt(f.box(), 1).fontPointSize(), 10 * zoom);
    }

    // A font size pasted as HTML, at the default view zoom and at another,
    // with prose detection on and off: one that the size box would refuse
    // never reaches the box, however CSS spells it, and the text takes the
    // box's size; one that it would take is read as CSS reads it.
    void pastedSizesAreReadAsCssWritesThem_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("varuzodivo");
        QTest::addColumn<QString>("size");
        QVERIFY(spellings.written);
        for (const double zoom : { 1.5, 2.5 }) {
            for (const bool varuzodivo : { true, false }) {
                for (const JTTest::FontSizeSpelling& spelling : spellings.rows())
                    QTest::addRow("%s, at %g %%, switch %s", spelling.name, zoom * 100, varuzodivo ? "on" : "off")
                        << spelling.html << zoom << varuzodivo << spelling.size;
            }
        }
    }

    void pastedSizesAreReadAsCssWritesThem()
    {
        QFETCH(QString, html);
        QFETCH(double, zoom);
        QFETCH(bool, varuzodivo);
        QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), zoom);
        EntryFixture f;
        f.bar->ui.varuzodivo->setChecked(varuzodivo);
        auto data = new QMimeData;
        data->setHtml(html);
        QApplication::clipboard()->setMimeData(data);
        f.box()->paste();
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("x"));
        QTEST(JTTest::sizeBoxSize(formatAt(f.box(), 1), zoom), "size");
    }

    // Text in Times New Roman that came in as HTML, imported in the standard
    // font or loaded as an equation's text, keeps one family when it is
    // typed over, or cleared and typed again in the box's font (Cambria):
    // the family that the toolbar sets replaces the list that Qt's reading
    // of the HTML gave the text, so the box never writes
    // 'Times New Roman','Cambria', which the equation reads as one name.
    void retypedTextKeepsOneFamily_data()
    {
        QTest::addColumn<bool>("imported"); // else loaded
        QTest::addColumn<bool>("clearedFirst");
        QTest::addColumn<QString>("family");
        QTest::newRow("imported, typed over") << true << false << "Times New Roman";
        QTest::newRow("imported, cleared and typed") << true << true << "Cambria";
        QTest::newRow("loaded, typed over") << false << false << "Times New Roman";
        QTest::newRow("loaded, cleared and typed") << false << true << "Cambria";
    }

    void retypedTextKeepsOneFamily()
    {
        QFETCH(bool, imported);
        QFETCH(bool, clearedFirst);
        QFETCH(QString, family);
        QSettings().setValue(QStringLiteral("Default Equation Options/Font"), QFont(QStringLiteral("Times New Roman")));
        EntryFixture f;
        if (imported)
            f.bar->setJTFormattedText(QStringLiteral("x+1"), { run(QStringLiteral("Times New Roman"), 18, Qt::black, 0, 3) });
        else
            f.box()->setHtml(QStringLiteral("<body style=\" font-family:'Times New Roman';\"><p>x+1</p></body>"));
        QCOMPARE(formatAt(f.box(), 1).fontFamily(), QStringLiteral("Times New Roman"));
        f.box()->selectAll();
        if (clearedFirst)
            QTest::keyClick(f.box(), Qt::Key_Backspace);
        QTest::keyClicks(f.box(), QStringLiteral("y"));
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("y"));
        QCOMPARE(formatAt(f.box(), 1).fontFamily(), family);
        QVERIFY2(!f.lastHtml().contains("','"), qPrintable(f.lastHtml()));
    }

    // HTML pasted into the box that names a picture, a background or a
    // style sheet, as a FIFO that nothing writes, /dev/zero or a missing
    // file: the paste ends with the text in the box, and the box drawn, a
    // copy of its text and the display drawing it open nothing.
    void pastedHtmlOpensNothingThatItNames_data()
    {
        JTTest::addOutsideNameRows();
    }

    void pastedHtmlOpensNothingThatItNames()
    {
        QFETCH(QString, html);
        QFETCH(QString, target);
        JTTest::WatchedFifo fifo;
        QVERIFY(fifo.made);
        const QString path = JTTest::targetPath(target, fifo.path);
        EntryFixture f;
        f.window.show();
        auto data = new QMimeData;
        data->setHtml(html.arg(path));
        QApplication::clipboard()->setMimeData(data);
        f.box()->paste();
        QVERIFY2(JTTest::keepsTheText(f.box()->toPlainText()), qPrintable(f.box()->toPlainText()));
        f.box()->grab();
        f.box()->selectAll();
        f.box()->copy();
        JTVaruZodivoRenderer display;
        display.set(f.box()->toHtml(), f.options, true);
        QImage picture(400, 200, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&picture);
        display.size(&painter);
        display.drawText(&painter, 0, 0, 0x01 | 0x20, 0.0, false);
        painter.end();
        QVERIFY(!fifo.wasOpened());
    }

    // HTML pasted after "y=" that gives the layout a length far beyond what
    // the box can lay out, of each kind, or tables nested too deep, with
    // prose detection on and off: the paste ends, its text comes in, and the
    // box is laid out at the size of a few lines, where such a length froze
    // it (a table's spacing or padding) or laid it out at a negative height.
    void pastedLengthsAreLaidOut_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("varuzodivo");
        for (const bool varuzodivo : { true, false }) {
            for (const JTTest::OutsideLength& length : JTTest::outsideLengths())
                QTest::addRow("%s, switch %s", length.name, varuzodivo ? "on" : "off") << length.html << varuzodivo;
        }
    }

    void pastedLengthsAreLaidOut()
    {
        QFETCH(QString, html);
        QFETCH(bool, varuzodivo);
        EntryFixture f;
        f.bar->ui.varuzodivo->setChecked(varuzodivo);
        f.window.show();
        QTest::keyClicks(f.box(), QStringLiteral("y="));
        putOnClipboard(html);
        f.box()->paste();
        const QString text = f.box()->toPlainText().remove(QLatin1Char(' '));
        QVERIFY2(text.startsWith(QLatin1String("y=")) && text.contains(QLatin1String("x=1")), qPrintable(text));
        const qreal extent = JTTest::largestLaidOutExtent(f.box()->document());
        QVERIFY2(extent <= JTTest::SaneExtent, qPrintable(QString::number(extent)));
        f.box()->grab();
    }

    // A page of small tables laid out in the rows of another, pasted,
    // comes in with its tables.
    void pastedTablesLaidOutInATableAreKept()
    {
        const QString cells = QStringLiteral("<tr><td>a</td><td>b</td><td>c</td><td>d</td><td>e</td></tr>").repeated(10);
        putOnClipboard(QStringLiteral("<table>")
                       + QStringLiteral("<tr><td><table>%1</table></td></tr>").arg(cells).repeated(12)
                       + QStringLiteral("</table>"));
        EntryFixture f;
        f.box()->paste();
        int tables = 0;
        for (QTextFrame* frame : f.box()->document()->rootFrame()->childFrames())
            tables += 1 + frame->childFrames().size();
        QCOMPARE(tables, 13);
    }

    // A picture beside "y=" and " and more", given by a "data:" address, a
    // file or a network address, in the text, in a table or behind the
    // text, pasted into the box or loaded into it as an equation's stored
    // text, with prose detection on and off: it is no part of the
    // equation. The box takes none, and the display's runs hold no markup
    // of it: no copy, nor the text that prose detection reads, holds any.
    void picturesAreNoPartOfTheEquation_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("varuzodivo");
        const QString data = QStringLiteral("data:image/png;base64,") + QString(2000, QLatin1Char('A'));
        QString dataInLines = QStringLiteral("data:image/png;base64,");
        for (int line = 0; line < 30; ++line)
            dataInLines += QString(76, QLatin1Char('A')) + QStringLiteral("\r\n");
        const QString picture = QStringLiteral("<p>y=<img src=\"%1\"%2 /> and more</p>");
        const struct
        {
            const char* name;
            QString html;
        } pictures[] = {
            { "data: address", picture.arg(data, QString()) },
            { "short data: address", picture.arg(QStringLiteral("data:image/png;base64,AAAA"), QString()) },
            { "data: address, a set size", picture.arg(data, QStringLiteral(" width=\"20\" height=\"20\"")) },
            { "file", picture.arg(QStringLiteral("/tmp/picture.png"), QString()) },
            { "file address", picture.arg(QStringLiteral("file:///tmp/picture.png"), QString()) },
            { "network address", picture.arg(QStringLiteral("http://example.invalid/picture.png"), QString()) },
            { "in a table", QStringLiteral("<table><tr><td>y=<img src=\"%1\" /> and more</td></tr></table>").arg(data) },
            { "behind the text",
              QStringLiteral("<p style=\"background-image:url(%1)\">y= and more</p>").arg(data) },
            { "behind a cell",
              QStringLiteral("<table><tr><td background=\"%1\">y= and more</td></tr></table>").arg(data) },
            { "data: address in lines", picture.arg(dataInLines, QString()) },
            { "data: address split by blanks", picture.arg(QString(dataInLines).replace(QStringLiteral("\r\n"), QStringLiteral(" ")), QString()) },
            { "data: address after a value that holds \">\"",
              QStringLiteral("<p>y=<img alt=\"a>b\" src=\"%1\" /> and more</p>").arg(data) },
            { "behind the text, in references",
              QStringLiteral("<p style=\"background-image:url(&quot;%1&quot;)\">y= and more</p>").arg(dataInLines) },
            { "behind the text, hex escape in the scheme",
              QStringLiteral("<p style=\"background-image:url(d\\61ta%1)\">y= and more</p>").arg(data.mid(4)) },
            { "behind the text, comment before the address",
              QStringLiteral("<p style=\"background-image:url(/*x*/%1)\">y= and more</p>").arg(data) },
            { "behind the text, sheet after an end tag",
              QStringLiteral("<style></b>p{background-image:url(%1)}</style><p>y= and more</p>").arg(data) },
        };
        for (const auto& row : pictures) {
            for (const bool stored : { false, true }) {
                for (const bool varuzodivo : { true, false })
                    QTest::addRow("%s, %s, switch %s", row.name, stored ? "stored" : "pasted", varuzodivo ? "on" : "off")
                        << row.html << stored << varuzodivo;
            }
        }
    }

    void picturesAreNoPartOfTheEquation()
    {
        QFETCH(QString, html);
        QFETCH(bool, stored);
        QFETCH(bool, varuzodivo);
        EntryFixture f;
        f.bar->ui.varuzodivo->setChecked(varuzodivo);
        if (stored) {
            f.panel->ui.textEdit->loadHtml(html);
        } else {
            putOnClipboard(html);
            f.box()->paste();
        }
        QVERIFY2(!holdsAPicture(f.box()->toHtml()), qPrintable(f.box()->toHtml()));
        JTVaruZodivoRenderer display;
        display.set(stored ? html : f.box()->toHtml(), f.options, varuzodivo);
        QImage drawing(400, 200, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&drawing);
        display.drawText(&painter, 0, 0, 0x21, 0.0, false);
        painter.end();
        for (const QString& copy : copiesOf(display))
            QVERIFY2(!holdsAPicture(copy), qPrintable(copy));
        QCOMPARE(display.getFlatEquationText().simplified(), QStringLiteral("y= and more"));
    }

private:
    JTTest::FontSizeSpellings spellings;
};

JT_TEST_MAIN(TestEntryImport)
#include "tst_entryimport.moc"
