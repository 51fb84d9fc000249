// The paragraph renderer: the entry text box's HTML read into lines of text
// runs and equation runs, the fonts of equation runs, the view zoom, the
// early return of set and the lines it keeps, and the anchored drawing of the
// block with its baseline marker and line boundaries.

#include "jttest.h"
#include "../layout/layouttestsupport.h"
#include "../model/modeldump.h"
#include "../model/tst_parse_support.h"
#include "../shell/drawnruns.h"
#include "textboxfixture.h"

#include "paragraphs/jtaeequationstring.h"
#include "paragraphs/jtaetextstring.h"
#include "paragraphs/jtequationmode.h"
#include "paragraphs/jtvaruzodivorenderer.h"

#include <QRandomGenerator>
#include <QSettings>
#include <QTextList>

using namespace LayoutTest;
using namespace ParagraphTest;

namespace {

const QString kRed = QStringLiteral("#ff0000");
const QString kBlue = QStringLiteral("#0000ff");

// Builds a character format that sets only the point size and the underline. With underline true
// the span reads as an equation: unzoomedSetDividesSizes gets an equation run from sizedFormat(18,
// true). With false it stays plain text of the given size.
QTextCharFormat sizedFormat(double pointSize, bool underline)
{
    QTextCharFormat format;
    format.setFontPointSize(pointSize);
    format.setFontUnderline(underline);
    return format;
}

// Collects the raw addresses of one line's runs, so a test can tell whether a later set kept the
// same run objects or built new ones. The addresses are only compared, never dereferenced.
// lines().at(line) requires the line to exist.
QVector<const JTAEBase*> runObjects(const JTVaruZodivoRenderer& renderer, int line)
{
    QVector<const JTAEBase*> runs;
    for (const auto& run : renderer.lines().at(line).runs())
        runs << run.get();
    return runs;
}

// The dynamic_cast is to a reference, so a run that is not an equation run throws std::bad_cast
// instead of giving a null pointer. A wrong line or run index therefore fails the test at once.
JTAEEquationString& equationRun(const JTVaruZodivoRenderer& renderer, int line, int run)
{
    return dynamic_cast<JTAEEquationString&>(*renderer.lines().at(line).runs().at(run));
}

// Same as equationRun, for text runs. It throws std::bad_cast when the run at that place is an
// equation.
JTAETextString& textRun(const JTVaruZodivoRenderer& renderer, int line, int run)
{
    return dynamic_cast<JTAETextString&>(*renderer.lines().at(line).runs().at(run));
}

// Writes the zoom setting, or removes it for an invalid QVariant so the renderer falls back to its
// default. viewZoom_data expects that default to be 1.5. init calls this with an empty QVariant,
// so a zoom stored by one test row never reaches the next test.
void storeViewZoom(const QVariant& zoom)
{
    QSettings settings;
    if (zoom.isValid())
        settings.setValue(QStringLiteral("BaseDoc/viewZoom"), zoom);
    else
        settings.remove(QStringLiteral("BaseDoc/viewZoom"));
}

// An image at 72 dpi with a painter prepared for equation drawing.
struct Canvas {
    // Members are built in declaration order, so the image exists before the constructor body
    // begins the painter on it. Destruction runs in reverse, so the painter goes before the image.
    // Tests that read pixels call painter.end() first so the drawing is flushed into the image.
    QImage image = blankImage(QSize(800, 400));
    QPainter painter;
    Canvas() { JTEPaintSetup::begin(&painter, &image); }
};

// A painter on a device that records what is drawn.
struct Recorder {
    // The device is declared before the painter so painter{&device} opens on a device that is
    // already built, and the painter is destroyed before the device. Each Recorder starts with
    // empty lists of texts and lines.
    RecordingDevice device;
    QPainter painter{&device};
    const QVector<DrawnText>& texts() const { return device.engine.texts; }
    const QVector<QLineF>& lines() const { return device.engine.lines; }
};

// The entry text box as the user edits it: each step changes the text at
// the cursor and the HTML after every step is kept.
class EditedBox
{
public:
    // Step 0 of steps() is the HTML of the unedited text in 18-point Times New Roman. Rows that
    // later call page() on an EditedBox(QString()) therefore start with the HTML of an empty box,
    // which some tests drop with mid(1).
    explicit EditedBox(const QString& plain)
    {
        m_edit.document()->setDefaultFont(QFont(QStringLiteral("Times New Roman"), 18));
        m_edit.setPlainText(plain);
        m_steps << m_edit.toHtml();
    }
    // Underlines every occurrence of each text, as equations.
    EditedBox& equations(const QStringList& texts)
    {
        // find(text, found) searches on from the end of the previous match, so every occurrence is
        // underlined once. Merging a character format leaves the text unchanged, so the positions
        // of later matches stay valid while the loop runs. All texts together make a single kept
        // step.
        for (const QString& text : texts) {
            for (QTextCursor found = m_edit.document()->find(text); !found.isNull();
                 found = m_edit.document()->find(text, found))
                found.mergeCharFormat(equationFormat());
        }
        return keep();
    }
    // Puts the cursor after the first occurrence of `text`.
    EditedBox& after(const QString& text)
    {
        // find selects the match; clearSelection drops the anchor and leaves the cursor at the end
        // of the match. Only the first occurrence counts: in "x+1=2 first\ny=10…", after("10")
        // puts the cursor right after "y=10". The cursor then moves with type and backspace until
        // the next after.
        m_cursor = m_edit.document()->find(text);
        m_cursor.clearSelection();
        return *this;
    }
    EditedBox& type(const QString& text)
    {
        // The cursor moves past what it inserts, so chained type calls append in order;
        // type("0").type(" more") after "10" gives "100 more". Each call is one kept step.
        m_cursor.insertText(text);
        return keep();
    }
    EditedBox& newLine()
    {
        // Splits the cursor's paragraph in two at the cursor, leaving the cursor at the start of
        // the new second paragraph, so a following type writes the start of a new line.
        m_cursor.insertBlock();
        return keep();
    }
    EditedBox& backspace(int count = 1)
    {
        // Each deletion removes the character before the cursor; at the start of a paragraph it
        // removes the break and joins the paragraph to the one above. So
        // newLine().type("new").backspace(4) removes both the word and the new paragraph. The
        // whole count is a single kept step.
        for (int i = 0; i < count; ++i)
            m_cursor.deletePreviousChar();
        return keep();
    }
    // Selects the first occurrence of `text` and applies `format` to it.
    EditedBox& format(const QString& text, const QTextCharFormat& format)
    {
        // Only the first occurrence is formatted, unlike equations(). The selection comes from the
        // document, not from m_cursor, so the editing cursor stays where it was.
        m_edit.document()->find(text).mergeCharFormat(format);
        return keep();
    }
    EditedBox& align(const QString& text, Qt::Alignment alignment)
    {
        // Merging a block format on a selection changes the paragraph or paragraphs that hold it.
        // Only the alignment is set, so other paragraph properties stay as they were.
        QTextBlockFormat format;
        format.setAlignment(alignment);
        m_edit.document()->find(text).mergeBlockFormat(format);
        return keep();
    }
    // Makes the cursor's paragraph an item of a bulleted list.
    EditedBox& list()
    {
        // Turns the cursor's paragraph into the first item of a new disc-bulleted list. The cursor
        // stays where it was, so a following type writes into the item.
        m_cursor.createList(QTextListFormat::ListDisc);
        return keep();
    }
    // Replaces the whole text by a page of HTML, as Qt reads it.
    EditedBox& page(const QString& html)
    {
        m_edit.setHtml(html);
        return keep();
    }
    // Replaces the whole text.
    EditedBox& replaceAll(const QString& plain)
    {
        // One selection over the whole document is replaced in a single edit, so the renderer sees
        // every line change in one step instead of one line at a time.
        QTextCursor all(m_edit.document());
        all.select(QTextCursor::Document);
        all.insertText(plain);
        return keep();
    }
    const QStringList& steps() const { return m_steps; }

private:
    // Every editing method ends here, so steps() holds exactly one HTML snapshot per call after
    // the initial one. Methods that only move the cursor (after) keep nothing.
    EditedBox& keep()
    {
        m_steps << m_edit.toHtml();
        return *this;
    }

    // m_edit is declared before m_cursor, so the cursor is built on a document that already
    // exists. It starts at position 0 until after() places it.
    QTextEdit m_edit;
    QTextCursor m_cursor{m_edit.document()};
    QStringList m_steps;
};

// What a renderer measured and drew: its lines' paragraphs and runs, the
// block's extent, the line boundaries and every text drawn with its place.
QStringList drawing(JTVaruZodivoRenderer& renderer)
{
    // The recorder is local, so each call records only this drawing. Measuring comes before
    // drawing, and both are listed with the runs, sources, extents, boundaries and plain text. Two
    // renderers that give equal lists measured, laid out and drew alike. The call draws at the
    // origin with flags 0x21 and no marker.
    Recorder recorder;
    const JTESize block = renderer.size(&recorder.painter);
    renderer.drawText(&recorder.painter, 0, 0, 0x21, 0.0, false);
    QStringList out = runsOf(renderer);
    for (const JTVaruZodivoParagraph& line : renderer.lines()) {
        out << line.source();
        out << QStringLiteral("line %1 %2 %3").arg(line.extent().width).arg(line.extent().height).arg(line.extent().align);
    }
    out << QStringLiteral("block %1 %2 %3").arg(block.width).arg(block.height).arg(block.align);
    for (const int boundary : renderer.lineBoundaries())
        out << QString::number(boundary);
    for (const DrawnText& drawn : recorder.texts())
        out << QStringLiteral("%1 at %2,%3 in %4")
                   .arg(drawn.text)
                   .arg(drawn.position.x())
                   .arg(drawn.position.y())
                   .arg(drawn.font.toString());
    out << renderer.plainText();
    return out;
}

} // namespace

// Every test function builds its own renderer; the stored view zoom is the only state shared
// between them, and init clears it before each function and each data row.
class TestRenderer : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before every test function and every data row. Clearing the zoom here makes
    // each test start from the default zoom unless it stores one itself.
    void init() { storeViewZoom(QVariant()); }

    void runs_data();
    void runs();
    void equationRunSpansAndAlignment();
    void equationRunTree();
    void formatsReachEveryMark_data();
    void formatsReachEveryMark();
    void paragraphAlignment_data();
    void paragraphAlignment();
    void standardFonts_data();
    void standardFonts();
    void equationRunsShareTheirOptions();
    void qtHtmlGolden();
    void earlyReturnOnUnchangedInput();
    void switchedModeReadsPunctuationAnew();
    void underlinedTextReadsAsTyped_data();
    void underlinedTextReadsAsTyped();
    void unchangedLinesAreNotParsedAgain();
    void emptyHtmlClearsTheDrawing();
    void viewZoom_data();
    void viewZoom();
    void deZoom_data();
    void deZoom();
    void unzoomedSetDividesSizes();
    void anchoring_data();
    void anchoring();
    void markerRow();
    void lineBoundaries_data();
    void lineBoundaries();
    void deepEquationKeepsToItsLine_data();
    void deepEquationKeepsToItsLine();
    void alignedEquals();
    void varuzodivo_data();
    void varuzodivo();
    void blocksAreLines_data();
    void blocksAreLines();
    void blocksAreCopied_data();
    void blocksAreCopied();
    void foundTextFollowsEachParagraph_data();
    void foundTextFollowsEachParagraph();
    void editsDrawAsAFreshBuild_data();
    void editsDrawAsAFreshBuild();
    void editsInGeneratedBlocksDrawAsAFreshBuild();
    void editsReadTheirLines_data();
    void editsReadTheirLines();
    void aQuoteLeftOpenEndsAtItsParagraph_data();
    void aQuoteLeftOpenEndsAtItsParagraph();
    void drawnLinesDrawAnewWhenTheyChange_data();
    void drawnLinesDrawAnewWhenTheyChange();
};

void TestRenderer::runs_data()
{
    // In the expected strings each list entry is one line, runs are separated by "|", and an
    // equation run is wrapped in square brackets. For example, "a |[x^(2)]| b" is the text "a ",
    // the equation "x^(2)" and the text " b".
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("text, equation, text") << TextBox().text("a ").equation("x^(2)").text(" b").html()
                                          << QStringList{"a |[x^(2)]| b"};
    // Two equation spans that touch, in different colours, make one equation run rather than two,
    // and the following text becomes its own run.
    QTest::newRow("two colours make one equation")
        << TextBox().equation("x", kRed).equation("+1", kBlue).text(" c").html() << QStringList{"[x+1]| c"};
    QTest::newRow("equation, text, equation") << TextBox().equation("y=1").text(" and ").equation("z=2").html()
                                              << QStringList{"[y=1]| and |[z=2]"};
    QTest::newRow("paragraphs are lines") << TextBox().text("first").paragraph().equation("x=1").html()
                                          << QStringList{"first", "[x=1]"};
    // A paragraph with no text still makes a line; its run is a single blank.
    QTest::newRow("empty paragraph is a blank") << TextBox().text("x").paragraph().html() << QStringList{"x", " "};
    // A line separator inside a paragraph (the soft break) is dropped, so the two pieces join into
    // one run and the paragraph stays one line.
    QTest::newRow("line break dropped")
        << TextBox().text(QStringLiteral("a") + QChar(QChar::LineSeparator) + QStringLiteral("b")).html()
        << QStringList{"ab"};
    // The literal characters typed, including a typed "&lt;", come back exactly as typed. The
    // HTML's escaping is undone once, not twice, both in text and in equations.
    QTest::newRow("entities decoded once")
        << TextBox().text("a<b & \"c\" &lt; ").equation("x&gt;y").html() << QStringList{"a<b & \"c\" &lt; |[x&gt;y]"};
    // The renderer numbers the paragraphs in the style Qt writes for them;
    // the same words typed stay text.
    QTest::newRow("text that reads like a paragraph's number")
        << TextBox().text(" -qt-user-state:5; b").equation("x -qt-user-state:6;").html()
        << QStringList{" -qt-user-state:5; b|[x -qt-user-state:6;]"};
    // Tabs in text runs stay tab characters. In every equation span they are turned into U+00BB,
    // and the three equation pieces join into one run.
    QTest::newRow("tabs of every span reach the parser as U+00BB")
        << TextBox().text("t\tu ").equation("a\tb", kRed).equation("\tc", kBlue).html()
        << QStringList{QStringLiteral("t\tu |[a\u00BBb\u00BBc]")};
}

void TestRenderer::runs()
{
    QFETCH(QString, html);
    QFETCH(QStringList, lines);
    JTVaruZodivoRenderer renderer;
    // set returns true when it accepts the HTML; every row must be accepted before its runs are
    // compared.
    QVERIFY(renderer.set(html, JTEOptions(), false));
    QCOMPARE(runsOf(renderer), lines);
}

void TestRenderer::equationRunSpansAndAlignment()
{
    JTVaruZodivoRenderer renderer;
    // The first equation is made of two spans in different colours, so the single run keeps two
    // span texts and two formats that can be told apart by colour.
    renderer.set(TextBox()
                     .equation("x", kRed)
                     .equation("+1", kBlue)
                     .text(" b ")
                     .equation("y")
                     .paragraph()
                     .text("t ")
                     .equation("z")
                     .html(),
                 JTEOptions(), false);
    QCOMPARE(runsOf(renderer), (QStringList{"[x+1]| b |[y]", "t |[z]"}));

    JTAEEquationString& first = equationRun(renderer, 0, 0);
    QCOMPARE(first.spanTexts(), (QList<QString>{"x", "+1"}));
    QCOMPARE(first.formats().size(), 2);
    QCOMPARE(first.formats().at(0).color, QColor(kRed));
    QCOMPARE(first.formats().at(1).color, QColor(kBlue));
    QVERIFY(first.formats().at(0).font.underline());
    QCOMPARE(first.formats().at(0).font.family(), QStringLiteral("Times New Roman"));

    // Only an equation that begins its line takes part in the alignment.
    QCOMPARE(renderer.lines().at(0).alignedRun(), &first);
    QCOMPARE(renderer.lines().at(1).alignedRun(), nullptr);
}

void TestRenderer::equationRunTree()
{
    // A power typed in the denominator, in two colours: the run's equation
    // holds the tree that Set gives, and the exponent takes its own span.
    JTVaruZodivoRenderer renderer;
    // The red span "1/x" and the blue span "^2" make one equation "1/x^2". The test checks that
    // the power parses inside the denominator, as parsing the plain text would, and that the token
    // "2" keeps the blue span's format.
    renderer.set(TextBox().equation("1/x", kRed).equation("^2", kBlue).html(), JTEOptions(), false);
    Canvas canvas;
    // The equation is measured before its tree is dumped. The measures are stripped from the dump
    // by the expression below, so only the structure is compared with the parse of the unformatted
    // text.
    renderer.size(&canvas.painter);
    JTEquation6& equation = equationRun(renderer, 0, 0).equation();
    JTEquation6 plain;
    // The measured tree's dump carries the measures; the structure is compared.
    const QString measured = ParseTree::tree(equation.root).remove(QRegularExpression("@-?\\d+,-?\\d+"));
    QCOMPARE(measured, ParseTree::parse(plain, QStringLiteral("1/x^2")));
    const JTEToken* two = ModelDump::find(equation.root, TK_NUMBER, QStringLiteral("2"));
    QVERIFY(two);
    // formatIndex counts spans in order: 0 is the red "1/x", 1 is the blue "^2", so the exponent
    // belongs to the second span.
    QCOMPARE(two->formatIndex, 1);
}

void TestRenderer::formatsReachEveryMark_data()
{
    QTest::addColumn<QString>("text");
    // Each text draws one kind of mark: a radical with an index, a frame, a stroke, a big product
    // sign, a circled number, and a raised "-1" after a function.
    for (const char* text : {"(3)root(y)", "box(x)", "so(y)", "product z", "(1)", "sin-1 x"})
        QTest::newRow(text) << QString::fromUtf8(text);
}

void TestRenderer::formatsReachEveryMark()
{
    // A blue 24-point equation: radicals, frames, strokes, big signs,
    // circled numbers and raised "-1" are blue too.
    QTextCharFormat blue = equationFormat(kBlue);
    blue.setFontPointSize(24);
    QFETCH(QString, text);
    JTVaruZodivoRenderer blueRun;
    blueRun.set(TextBox().text(text, blue).html(), JTEOptions(), false);
    Canvas canvas;
    blueRun.size(&canvas.painter);
    blueRun.drawText(&canvas.painter, 0, 0, 0x21, 0.0, false);
    canvas.painter.end();
    // Pixels under half opacity are skipped as background or the soft edges of strokes. Every
    // other pixel must have a blue channel more than 64 above both red and green; the first pixel
    // that fails is reported with its colour and place.
    int inked = 0;
    for (int y = 0; y < canvas.image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(canvas.image.constScanLine(y));
        for (int x = 0; x < canvas.image.width(); ++x) {
            if (qAlpha(line[x]) < 128)
                continue;
            ++inked;
            const QColor ink = QColor::fromRgba(line[x]);
            QVERIFY2(ink.blue() > ink.red() + 64 && ink.blue() > ink.green() + 64,
                     qPrintable(QString("%1 at %2,%3").arg(ink.name()).arg(x).arg(y)));
        }
    }
    // Without this, a drawing that put no ink at all would pass the colour check.
    QVERIFY(inked > 0);
}

void TestRenderer::paragraphAlignment_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("expected");
    QTest::addColumn<double>("shareOfRoom");

    // The expected number is what the line stores for each alignment: 1 for left, 2 for right, 4
    // for centre. shareOfRoom is where "b" should start within the spare width: 0 at the left, all
    // of it at the right, half when centred.
    QTest::newRow("left") << int(Qt::AlignLeft) << 1 << 0.0;
    QTest::newRow("right") << int(Qt::AlignRight) << 2 << 1.0;
    QTest::newRow("centre") << int(Qt::AlignHCenter) << 4 << 0.5;
}

void TestRenderer::paragraphAlignment()
{
    QFETCH(int, alignment);
    QFETCH(int, expected);
    QFETCH(double, shareOfRoom);

    JTVaruZodivoRenderer renderer;
    // The long first line sets the block width, so the short second line "b" has spare room to be
    // aligned within. The paragraph() call gives that second paragraph the alignment under test.
    renderer.set(TextBox().text("a much wider first line").paragraph(Qt::Alignment(alignment)).text("b").html(),
                 JTEOptions(), false);
    QCOMPARE(renderer.lines().at(1).alignment(), expected);

    Recorder recorder;
    // Drawing happens before size is asked for; the block width used below is the one from that
    // drawing. The last recorded text is assumed to be "b" and is checked.
    renderer.drawText(&recorder.painter, 0, 0, 0x21, 0.0, false);
    const int blockWidth = renderer.size(&recorder.painter).width;
    const int room = blockWidth - renderer.lines().at(1).extent().width;
    QVERIFY(room > 0);
    const DrawnText& b = recorder.texts().last();
    QCOMPARE(b.text, QStringLiteral("b"));
    // Worked example: a block 200 wide with "b" 20 wide leaves room 180. Centred, "b" must start
    // at x 90 (0.5 × 180), within one pixel; right-aligned it must start at 180.
    QVERIFY2(qAbs(b.position.x() - shareOfRoom * room) <= 1.0, qPrintable(QString::number(b.position.x())));
}

void TestRenderer::standardFonts_data()
{
    QTest::addColumn<bool>("useStandardFont");
    QTest::addColumn<bool>("useStandardFontSize");
    QTest::addColumn<bool>("force");
    QTest::addColumn<QString>("formatFamily");
    QTest::addColumn<double>("formatSize");
    QTest::addColumn<QString>("optionsFamily");
    QTest::addColumn<double>("optionsSize");

    // The span is Cambria 24; the options font is Times New Roman 12, 18 at
    // the view zoom of 1.5.
    const QString times = QStringLiteral("Times New Roman");
    const QString cambria = QStringLiteral("Cambria");
    // Reading the rows: forcing with the standard font replaces the span's family, and the
    // standard size as well only when both flags are on. The size flag alone changes nothing.
    // Without forcing, the span keeps Cambria 24 while the run's options take the scaled standard
    // font. When the standard font is off, the run's options take the span's font.
    QTest::newRow("forced, no standard") << false << false << true << cambria << 24.0 << cambria << 24.0;
    QTest::newRow("forced family") << true << false << true << times << 24.0 << times << 24.0;
    // The size 18 is the options font of 12 points scaled by the default view zoom of 1.5, which
    // init leaves in force.
    QTest::newRow("forced family and size") << true << true << true << times << 18.0 << times << 18.0;
    QTest::newRow("forced size alone keeps nothing") << false << true << true << cambria << 24.0 << cambria << 24.0;
    QTest::newRow("not forced") << true << true << false << cambria << 24.0 << times << 18.0;
}

void TestRenderer::standardFonts()
{
    QFETCH(bool, useStandardFont);
    QFETCH(bool, useStandardFontSize);
    QFETCH(bool, force);
    QFETCH(QString, formatFamily);
    QFETCH(double, formatSize);
    QFETCH(QString, optionsFamily);
    QFETCH(double, optionsSize);

    QTextCharFormat cambria = equationFormat();
    cambria.setFontFamily(QStringLiteral("Cambria"));
    cambria.setFontPointSize(24);
    JTEOptions options;
    options.Font = QFont(QStringLiteral("Times New Roman"), 12);
    options.useStandardFont = useStandardFont;
    options.useStandardFontSize = useStandardFontSize;
    options.forceEquationsToStandard = force;

    JTVaruZodivoRenderer renderer;
    // The single span is underlined (equationFormat) in Cambria 24, so it becomes one equation
    // run. The run's span format and its options font are checked separately.
    renderer.set(TextBox().text("x", cambria).html(), options, false);
    const JTAEEquationString& run = equationRun(renderer, 0, 0);
    QCOMPARE(run.formats().at(0).font.family(), formatFamily);
    QCOMPARE(run.formats().at(0).font.pointSizeF(), formatSize);
    QCOMPARE(run.options().Font.family(), optionsFamily);
    QCOMPARE(run.options().Font.pointSizeF(), optionsSize);
}

void TestRenderer::equationRunsShareTheirOptions()
{
    QTextCharFormat cambria = equationFormat();
    cambria.setFontFamily(QStringLiteral("Cambria"));
    JTVaruZodivoRenderer renderer;
    renderer.set(TextBox()
                     .equation("x")
                     .text(" and ")
                     .equation("y")
                     .paragraph()
                     .text("t ")
                     .equation("z", kRed)
                     .text(" u ")
                     .text("w", cambria)
                     .html(),
                 JTEOptions(), false);
    const JTESharedOptions& x = equationRun(renderer, 0, 0).equation().options;
    const JTESharedOptions& y = equationRun(renderer, 0, 2).equation().options;
    const JTESharedOptions& z = equationRun(renderer, 1, 1).equation().options;
    const JTESharedOptions& w = equationRun(renderer, 1, 3).equation().options;
    // Runs in the paragraph's font, whatever their colour, read one record.
    QVERIFY(x.sharesWith(y));
    QVERIFY(x.sharesWith(z));
    // A run in another font has a record of its own, and the shared one
    // keeps the paragraph's font.
    QVERIFY(!x.sharesWith(w));
    QCOMPARE(w->Font.family(), QStringLiteral("Cambria"));
    QCOMPARE(x->Font.family(), QStringLiteral("Times New Roman"));
    // The Cambria run's own record changes only the family; its point size matches the shared
    // record's.
    QCOMPARE(x->Font.pointSizeF(), w->Font.pointSizeF());
}

// Qt 5.15's own HTML of a small text box: a Qt change in writing it, or in
// reading it back through the renderer's document, shows here.
void TestRenderer::qtHtmlGolden()
{
    // The literal is Qt's HTML for a 15-point Cambria box with a red equation, and a right-aligned
    // bold blue equation that holds a tab. Comparing against it catches any change in what Qt
    // writes. The second half reads the same text back through the renderer.
    const QString golden = QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
        "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
        "p, li { white-space: pre-wrap; }\n"
        "</style></head><body style=\" font-family:'Cambria'; font-size:15pt; font-weight:400; "
        "font-style:normal;\">\n"
        "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; "
        "text-indent:0px;\">If <span style=\" text-decoration: underline; color:#ff0000;\">a&lt;b</span> then</p>\n"
        "<p align=\"right\" style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
        "-qt-block-indent:0; text-indent:0px;\"><span style=\" font-weight:600; text-decoration: underline; "
        "color:#0000ff;\">y=2\tz</span></p></body></html>");
    QTextCharFormat bold = equationFormat(kBlue);
    bold.setFontWeight(QFont::Bold);
    const QString written = TextBox(QFont(QStringLiteral("Cambria"), 15))
                                .text("If ")
                                .equation("a<b", kRed)
                                .text(" then")
                                .paragraph(Qt::AlignRight)
                                .text("y=2\tz", bold)
                                .html();
    QCOMPARE(written, golden);

    JTVaruZodivoRenderer renderer;
    renderer.set(golden, JTEOptions(), false);
    // The tab in the blue equation comes back as U+00BB, and the second paragraph's align="right"
    // comes back as alignment 2.
    QCOMPARE(runsOf(renderer), (QStringList{"If |[a<b]| then", QStringLiteral("[y=2\u00BBz]")}));
    QCOMPARE(renderer.lines().at(1).alignment(), 2);

    // The red equation takes its family and size from the body style (Cambria, 15) and is not
    // bold. The blue one is bold from font-weight 600.
    const JTFontColor& red = equationRun(renderer, 0, 1).formats().at(0);
    QCOMPARE(red.color, QColor(kRed));
    QCOMPARE(red.font.family(), QStringLiteral("Cambria"));
    QCOMPARE(red.font.pointSizeF(), 15.0);
    QVERIFY(!red.font.bold());
    const JTFontColor& blue = equationRun(renderer, 1, 0).formats().at(0);
    QCOMPARE(blue.color, QColor(kBlue));
    QVERIFY(blue.font.bold());
    // The text run "then" carries the body font but no underline, since the underline marks
    // equation spans and does not reach text.
    const JTAETextString& then = textRun(renderer, 0, 2);
    QCOMPARE(then.font().family(), QStringLiteral("Cambria"));
    QCOMPARE(then.font().pointSizeF(), 15.0);
    QVERIFY(!then.font().underline());
}

void TestRenderer::earlyReturnOnUnchangedInput()
{
    const QString html = TextBox().equation("x=1").paragraph().text("t").html();
    JTEOptions options;
    JTVaruZodivoRenderer renderer;
    renderer.set(html, options, false);
    Canvas canvas;
    // Drawing first makes the renderer compute its line boundaries, so the boundaries kept across
    // the repeated set below are the drawn ones.
    renderer.drawText(&canvas.painter, 5, 5, 0x21, 0.0, false);
    const QVector<int> boundaries = renderer.lineBoundaries();
    const QVector<const JTAEBase*> runs = runObjects(renderer, 0);

    // The same HTML, options and mode return early with true. The runs are the same objects and
    // the drawn boundaries stay as they were.
    QVERIFY(renderer.set(html, options, false));
    QCOMPARE(runObjects(renderer, 0), runs);
    QCOMPARE(renderer.lineBoundaries(), boundaries);

    // The fourth argument set to true rebuilds even though nothing changed, so the line's runs are
    // new objects.
    QVERIFY(renderer.set(html, options, false, true));
    QVERIFY(runObjects(renderer, 0) != runs);

    // Accepted option edits flip the change toggle: one rebuild, after which
    // the same options return early again.
    options.ChangeToggle = !options.ChangeToggle;
    const QVector<const JTAEBase*> beforeEdit = runObjects(renderer, 0);
    renderer.set(html, options, false);
    const QVector<const JTAEBase*> afterEdit = runObjects(renderer, 0);
    QVERIFY(afterEdit != beforeEdit);
    renderer.set(html, options, false);
    QCOMPARE(runObjects(renderer, 0), afterEdit);

    // Varuzodivo switched on reads the text again; its equation is already
    // underlined, so the line is kept.
    renderer.set(html, options, true);
    QCOMPARE(renderer.plainText(), QStringLiteral("x=1 t"));
    QCOMPARE(runObjects(renderer, 0), afterEdit);
}

// An equation the user marked reads its punctuation as typed, one that
// varuzodivo found reads it as prose: a switch of mode keeps a line only
// where it reads alike in the new mode.
void TestRenderer::switchedModeReadsPunctuationAnew()
{
    const QString html = TextBox().equation("(x, y)").text(" and (a, b) too").html();
    JTEOptions options;
    JTVaruZodivoRenderer renderer;
    // The sequence off, on, off switches mode on one renderer, comparing it after each switch with
    // a renderer built only in that mode. The equation "(x, y)" is read as typed and the text "(a,
    // b)" as prose, so a line kept across the switch must draw exactly as a fresh build.
    for (const bool detect : {false, true, false}) {
        renderer.set(html, options, detect);
        JTVaruZodivoRenderer fresh;
        fresh.set(html, options, detect);
        QCOMPARE(drawing(renderer), drawing(fresh));
    }
}

// An underlined stretch (a paste, an equation typed before the switch was
// turned on) is read as typed with varuzodivo on too: a comma before a
// blank parts limits, a colon before a blank is a dot over the letter. The
// punctuation of the words that varuzodivo found is read as prose, in the
// same line too. The LaTeX of each equation drawn with varuzodivo on and
// off.
void TestRenderer::underlinedTextReadsAsTyped_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("on");
    QTest::addColumn<QStringList>("off");
    // The expected strings are the LaTeX of each equation with newlines removed. A row whose "on"
    // list is longer than its "off" list has equations that varuzodivo found in the text besides
    // the underlined one.
    const QString limits = QStringLiteral("\\sum_{{n}={0}} ^{{~}\\infty} {a}");
    QTest::newRow("limits") << TextBox().equation("sigma(n=0, inf)a").html() << QStringList{limits}
                            << QStringList{limits};
    QTest::newRow("dot over a letter") << TextBox().equation("z: + 1").html() << QStringList{"\\dot{z}~+~1"}
                                       << QStringList{"\\dot{z}~+~1"};
    const QString integral = QStringLiteral("\\int_{{0}} ^{{1}} {x}~~{d}{x}");
    QTest::newRow("integral") << TextBox().equation("int(0, 1) x dx").html() << QStringList{integral}
                              << QStringList{integral};
    // With the switch on, the text "(x, y)" is found as an equation read as prose: the comma
    // becomes "\text{,}". The typed integral keeps reading its comma as the limit separator, and
    // gains a trailing "~" for the blank after it. With the switch off only the integral is an
    // equation.
    QTest::newRow("beside words found")
        << TextBox().text("so ").equation("int(0, 1) x dx").text(" and (x, y) here").html()
        << QStringList{integral + "~", "{\\left({x}\\text{,}~{y} \\right)}~"} << QStringList{integral};
    // Switched on, the found "(x, y)" joins the underlined "f" into one equation read as prose.
    // Switched off, only "f" is an equation.
    QTest::newRow("joined by words found") << TextBox().equation("f").text("(x, y) here").html()
                                           << QStringList{"{f}{\\left({x}\\text{,}~{y} \\right)}~"}
                                           << QStringList{"{f}"};
}

void TestRenderer::underlinedTextReadsAsTyped()
{
    QFETCH(QString, html);
    QFETCH(QStringList, on);
    QFETCH(QStringList, off);
    // Each call builds a fresh renderer, so the two modes never share state. Measuring comes
    // before the LaTeX is read. Text runs are skipped by the dynamic_cast, so only equations are
    // listed, in line and run order.
    const auto equations = [&html](bool detect) {
        JTVaruZodivoRenderer renderer;
        renderer.set(html, JTEOptions(), detect);
        Canvas canvas;
        renderer.size(&canvas.painter);
        QStringList latex;
        for (const JTVaruZodivoParagraph& line : renderer.lines()) {
            for (const auto& run : line.runs()) {
                if (const auto* equation = dynamic_cast<const JTAEEquationString*>(run.get()))
                    latex << equation->equation().GetLatex().remove(QLatin1Char('\n'));
            }
        }
        return latex;
    };
    QCOMPARE(equations(true), on);
    QCOMPARE(equations(false), off);
}

// One keystroke changes one line: the equations of the other lines, and
// those of the changed line that stayed as they were, keep their parse.
void TestRenderer::unchangedLinesAreNotParsedAgain()
{
    // Builds three lines: an equation, an equation given as middle, and text followed by the
    // equation "c=3". Each edit below changes only one of the middle line or the third line's
    // text.
    auto threeLines = [](const QString& middle, const QString& text) {
        return TextBox().equation("a=1").paragraph().equation(middle).paragraph().text(text).equation("c=3").html();
    };
    JTVaruZodivoRenderer renderer;
    Canvas canvas;
    renderer.set(threeLines("b=2", "b "), JTEOptions(), false);
    renderer.drawText(&canvas.painter, 0, 0, 0x21, 0.0, false);
    // The addresses and token lists are taken after a draw, so the later checks compare against
    // equations that were parsed and drawn.
    JTAEEquationString* first = &equationRun(renderer, 0, 0);
    JTAEEquationString* last = &equationRun(renderer, 2, 1);
    const QList<JTEToken*> firstTokens = first->equation().root.tokens;
    const QList<JTEToken*> lastTokens = last->equation().root.tokens;
    QVERIFY(!firstTokens.isEmpty());
    const JTAEEquationString* middle = &equationRun(renderer, 1, 0);

    renderer.set(threeLines("b=22", "b "), JTEOptions(), false);
    renderer.drawText(&canvas.painter, 0, 0, 0x21, 0.0, false);
    QCOMPARE(runsOf(renderer), (QStringList{"[a=1]", "[b=22]", "b |[c=3]"}));
    QCOMPARE(&equationRun(renderer, 0, 0), first);
    QCOMPARE(&equationRun(renderer, 2, 1), last);
    QCOMPARE(first->equation().root.tokens, firstTokens);
    QCOMPARE(last->equation().root.tokens, lastTokens);
    QVERIFY(&equationRun(renderer, 1, 0) != middle);
    QVERIFY(equationRun(renderer, 1, 0).equation().root.Count() > 0);

    renderer.set(threeLines("b=22", "then "), JTEOptions(), false);
    QCOMPARE(runsOf(renderer), (QStringList{"[a=1]", "[b=22]", "then |[c=3]"}));
    QCOMPARE(&equationRun(renderer, 2, 1), last);
    QCOMPARE(last->equation().root.tokens, lastTokens);

    // Options that draw differently rebuild every line.
    JTEOptions larger;
    larger.Font.setPointSizeF(20);
    renderer.set(threeLines("b=22", "then "), larger, false);
    QVERIFY(&equationRun(renderer, 0, 0) != first);
}

void TestRenderer::emptyHtmlClearsTheDrawing()
{
    JTVaruZodivoRenderer renderer;
    renderer.set(TextBox().text("old ").equation("x=1").html(), JTEOptions(), false);
    // An empty string is accepted as an empty box: one line whose only run is a blank. Nothing
    // drawn afterwards may have any visible characters.
    renderer.set(QString(), JTEOptions(), false);
    QCOMPARE(runsOf(renderer), QStringList{" "});

    Recorder recorder;
    renderer.drawText(&recorder.painter, 0, 0, 0x21, 0.0, false);
    for (const DrawnText& drawn : recorder.texts())
        QVERIFY(drawn.text.trimmed().isEmpty());
}

void TestRenderer::viewZoom_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<double>("zoom");

    // A stored zoom is used when it reads as a positive finite number, as a double or as text;
    // "1.25" becomes 1.25. Zero, negatives, NaN, infinity, words and 1000 fall back to 1.5. Since
    // 10 is kept and 1000 is not, the upper limit lies between them.
    QTest::newRow("none") << QVariant() << 1.5;
    QTest::newRow("2") << QVariant(2.0) << 2.0;
    QTest::newRow("text 1.25") << QVariant("1.25") << 1.25;
    QTest::newRow("0") << QVariant(0.0) << 1.5;
    QTest::newRow("negative") << QVariant(-2.0) << 1.5;
    QTest::newRow("nan") << QVariant("nan") << 1.5;
    QTest::newRow("inf") << QVariant("inf") << 1.5;
    QTest::newRow("not a number") << QVariant("big") << 1.5;
    QTest::newRow("10") << QVariant(10.0) << 10.0;
    QTest::newRow("1000") << QVariant(1000.0) << 1.5;
}

void TestRenderer::viewZoom()
{
    QFETCH(QVariant, stored);
    QFETCH(double, zoom);

    // The renderer exists before the setting is stored, so the zoom is read when set runs, not
    // when the renderer is built.
    JTVaruZodivoRenderer renderer;
    storeViewZoom(stored);
    JTEOptions options;
    options.Font = QFont(QStringLiteral("Times New Roman"), 12);
    // With the standard font and size forced, the run's options font is the 12-point options font
    // scaled by the zoom. A stored 2.0, for example, gives 24 points.
    options.useStandardFont = options.useStandardFontSize = options.forceEquationsToStandard = true;
    renderer.set(TextBox().equation("x").html(), options, false);
    QCOMPARE(renderer.viewZoom(), zoom);
    QCOMPARE(equationRun(renderer, 0, 0).options().Font.pointSizeF(), 12 * zoom);
}

void TestRenderer::deZoom_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");

    // deZoom divides every point size inside a style attribute by 1.5 and writes up to six
    // decimals, dropping a trailing ".0". So 18 becomes 12, 13 becomes 8.666667, and 13.5 becomes
    // 9.
    QTest::newRow("18 becomes 12") << "<span style=\" font-size:18pt;\">x</span>"
                                   << "<span style=\" font-size:12pt;\">x</span>";
    QTest::newRow("13 becomes 8.666667") << "<span style=\" font-size:13pt;\">x</span>"
                                         << "<span style=\" font-size:8.666667pt;\">x</span>";
    QTest::newRow("decimal size") << "<p style=\" font-size:13.5pt;\">" << "<p style=\" font-size:9pt;\">";
    QTest::newRow("at the start of a style") << "<span style=\"font-size:18pt;\">x</span>"
                                             << "<span style=\"font-size:12pt;\">x</span>";
    // Text typed into the equation is no style.
    QTest::newRow("typed as text") << "<p>font-size:18pt;</p>" << "<p>font-size:18pt;</p>";
    QTest::newRow("every size") << "<body style=\" font-size:18pt;\"><span style=\" font-size:30pt;\">"
                                << "<body style=\" font-size:12pt;\"><span style=\" font-size:20pt;\">";
    // A size in pixels is left as it is, while a point size later in the same string is still
    // divided.
    QTest::newRow("pixels skipped, points after it divided")
        << "<span style=\" font-size:12px;\">a</span><span style=\" font-size:18pt;\">b</span>"
        << "<span style=\" font-size:12px;\">a</span><span style=\" font-size:12pt;\">b</span>";
    // Without a "pt;" after the number the size is not taken as points and stays unchanged.
    QTest::newRow("no pt; after it") << "<span style=\" font-size:12\">" << "<span style=\" font-size:12\">";
}

void TestRenderer::deZoom()
{
    QFETCH(QString, html);
    QFETCH(QString, expected);
    JTVaruZodivoRenderer renderer;
    // CSS sizes are written with a decimal point in every locale.
    for (const QString& locale : JTTest::testLocales()) {
        JTTest::ScopedLocale scoped(locale);
        QCOMPARE(renderer.deZoom(html), expected);
    }
}

void TestRenderer::unzoomedSetDividesSizes()
{
    const QString html = TextBox().text("t ", sizedFormat(18, false)).text("x", sizedFormat(18, true)).html();
    JTVaruZodivoRenderer renderer;
    // The fifth argument asks for unzoomed sizes. The 18-point text run and equation span are
    // divided by 1.5 to 12 points, as deZoom does to the HTML.
    renderer.set(html, JTEOptions(), false, false, true);
    QCOMPARE(textRun(renderer, 0, 0).font().pointSizeF(), 12.0);
    QCOMPARE(equationRun(renderer, 0, 1).formats().at(0).font.pointSizeF(), 12.0);

    // The next ordinary paint rebuilds at the zoomed sizes, and so does the
    // next picture.
    renderer.set(html, JTEOptions(), false);
    QCOMPARE(equationRun(renderer, 0, 1).formats().at(0).font.pointSizeF(), 18.0);
    renderer.set(html, JTEOptions(), false, false, true);
    QCOMPARE(equationRun(renderer, 0, 1).formats().at(0).font.pointSizeF(), 12.0);
}

void TestRenderer::anchoring_data()
{
    QTest::addColumn<int>("flags");
    // The block's left edge is x - shareOfWidth * w; the first line's
    // baseline is y + shareOfHeight * h - shareOfDepth * d.
    QTest::addColumn<double>("shareOfWidth");
    QTest::addColumn<double>("shareOfHeight");
    QTest::addColumn<double>("shareOfDepth");

    // Worked example for the first row: a block 200 wide and 60 high with depth 15, anchored at
    // (400, 300), has its left edge at 300 and its first baseline at 300 + 30 − 15 = 315. With
    // 0x21 the left edge is at x and the baseline at y + h − d. With 0x12 the anchor is the right
    // end of the baseline itself.
    QTest::newRow("0 centres the block") << 0 << 0.5 << 0.5 << 1.0;
    QTest::newRow("0x21 top-left") << 0x21 << 0.0 << 1.0 << 1.0;
    QTest::newRow("0x12 right end of the first baseline") << 0x12 << 1.0 << 0.0 << 0.0;
}

void TestRenderer::anchoring()
{
    QFETCH(int, flags);
    QFETCH(double, shareOfWidth);
    QFETCH(double, shareOfHeight);
    QFETCH(double, shareOfDepth);

    JTVaruZodivoRenderer renderer;
    // Two lines of different widths make the block's width come from the longer second line. The
    // height and depth sums below are then checked against the lines' extents.
    renderer.set(TextBox().text("a ").equation("x^(2)").paragraph().text("a longer second line").html(), JTEOptions(),
                 false);
    Recorder recorder;
    const int x = 400;
    const int y = 300;
    // The last argument asks for the baseline marker, which is the only line that may be recorded.
    renderer.drawText(&recorder.painter, x, y, flags, 0.0, true);
    const JTESize block = renderer.size(&recorder.painter);
    const JTESize first = renderer.lines().at(0).extent();
    const JTESize second = renderer.lines().at(1).extent();
    // The block is as wide as its widest line and as tall as the two lines together. Its depth
    // runs from the first line's baseline to the block's bottom: the first line's depth plus the
    // whole second line.
    QCOMPARE(block.width, qMax(first.width, second.width));
    QCOMPARE(block.height, first.height + second.height);
    QCOMPARE(block.align, first.align + second.height);

    // The int truncations follow the same arithmetic the anchoring is expected to use. The marker
    // runs from the left edge to the left edge plus the block width, both on the first baseline.
    const int left = x + int(-shareOfWidth * block.width);
    const int baseline = y + int(shareOfHeight * block.height - shareOfDepth * block.align);
    QCOMPARE(recorder.lines().size(), 1);
    const QLineF marker = recorder.lines().first();
    QCOMPARE(marker.p1(), QPointF(left, baseline));
    QCOMPARE(marker.p2(), QPointF(x + int(block.width - shareOfWidth * block.width), baseline));

    // Every run sits inside the block, the first line's on the marker.
    const double top = baseline - (first.height - first.align);
    for (const DrawnText& drawn : recorder.texts()) {
        QVERIFY(drawn.position.x() >= left - 1 && drawn.position.x() < left + block.width);
        QVERIFY(drawn.position.y() > top && drawn.position.y() <= top + block.height);
    }
    // The first text drawn is "a ", the start of the first line, and it must sit on the marker's
    // baseline within one pixel.
    QCOMPARE(recorder.texts().first().text, QStringLiteral("a "));
    QVERIFY(qAbs(recorder.texts().first().position.y() - baseline) <= 1.0);
}

// The marker's pixels keep their exact colour along the first line's
// baseline, so a reader of the picture finds the baseline by them.
void TestRenderer::markerRow()
{
    const QRgb markerPixel = JTVaruZodivoRenderer::markerColor().rgba();
    // Maps each image row that holds the marker's exact colour to the first and last column where
    // it appears. Antialiased pixels of other colours do not count, so only exact-colour pixels
    // are found.
    auto markerRows = [&](const QImage& image) {
        QMap<int, QPair<int, int>> rows; // row -> (first x, last x)
        for (int row = 0; row < image.height(); ++row) {
            for (int column = 0; column < image.width(); ++column) {
                if (image.pixel(column, row) != markerPixel)
                    continue;
                if (!rows.contains(row))
                    rows[row] = {column, column};
                rows[row].second = column;
            }
        }
        return rows;
    };

    JTVaruZodivoRenderer renderer;
    renderer.set(TextBox().text("first ").equation("x/2").paragraph().text("second").paragraph().text("third").html(),
                 JTEOptions(), false);
    // Each pass draws on a fresh canvas, once without the marker and once with it. Without it no
    // pixel may have the marker's colour, which also shows that the text and equation never use
    // that exact colour.
    for (const bool marker : {false, true}) {
        Canvas canvas;
        renderer.drawText(&canvas.painter, 10, 10, 0x21, 0.0, marker);
        const JTESize block = renderer.size(&canvas.painter);
        canvas.painter.end();
        const auto rows = markerRows(canvas.image);
        if (!marker) {
            QVERIFY(rows.isEmpty());
            continue;
        }
        // The marker must fill exactly one row, the first baseline at 10 + height − depth, from
        // column 10 to 10 + width inclusive. That row must lie above the boundary between the
        // first and second lines.
        QCOMPARE(rows.keys(), QList<int>{10 + block.height - block.align});
        QCOMPARE(rows.first(), qMakePair(10, 10 + block.width));
        QVERIFY(block.height - block.align < renderer.lineBoundaries().at(1));
    }
}

void TestRenderer::lineBoundaries_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<double>("shareOfHeight"); // the block's top is at -shareOfHeight * h

    // shareOfHeight is where the block's top lies above the anchor, as a share of the block's
    // height: 0 for top-left, half for centred.
    QTest::newRow("top-left") << 0x21 << 0.0;
    QTest::newRow("centred") << 0 << 0.5;
}

void TestRenderer::lineBoundaries()
{
    QFETCH(int, flags);
    QFETCH(double, shareOfHeight);

    JTVaruZodivoRenderer renderer;
    // Lines in 12, 30 and 20 points give three distinct heights; the middle line also holds an
    // equation.
    renderer.set(TextBox()
                     .text("small", sizedFormat(12, false))
                     .paragraph()
                     .text("large ", sizedFormat(30, false))
                     .equation("x^(2)")
                     .paragraph()
                     .text("middle", sizedFormat(20, false))
                     .html(),
                 JTEOptions(), false);
    Canvas canvas;
    renderer.drawText(&canvas.painter, 50, 50, flags, 0.0, false);
    const JTESize block = renderer.size(&canvas.painter);

    // The expected list starts with 0, then holds each line's bottom relative to the anchor,
    // truncated toward zero. Worked example with heights 20, 45 and 30, so 95 in all. Top-left
    // gives {0, 20, 65, 95}. Centred starts at −47.5 and gives {0, −27, 17, 47}.
    QVector<int> expected{0};
    double bottom = -shareOfHeight * block.height;
    for (const JTVaruZodivoParagraph& line : renderer.lines()) {
        bottom += line.extent().height;
        expected << int(bottom);
    }
    QCOMPARE(renderer.lineBoundaries(), expected);
    const int h0 = renderer.lines().at(0).extent().height;
    const int h1 = renderer.lines().at(1).extent().height;
    // The 30-point second line must be taller than the 12-point first, so the boundaries really
    // follow each line's own height.
    QVERIFY(h0 > 0 && h1 > h0);
}

void TestRenderer::deepEquationKeepsToItsLine_data()
{
    QTest::addColumn<QString>("equation");
    // Both equations stack fractions, so their bodies reach below the integral or product sign and
    // push the line's depth down.
    QTest::newRow("integral") << "int x/(y/z) dx";
    QTest::newRow("product") << "product(k=1,n) 1/(2/(3/(4/5)))";
}

void TestRenderer::deepEquationKeepsToItsLine()
{
    // A red equation whose body reaches below its sign, above a blue line:
    // the red ink ends at the boundary between the lines, above the blue.
    QFETCH(QString, equation);
    QTextCharFormat blue;
    blue.setForeground(QColor(kBlue));
    JTVaruZodivoRenderer renderer;
    renderer.set(TextBox().equation(equation, kRed).paragraph().text("the next line", blue).html(), JTEOptions(),
                 false);
    Canvas canvas;
    // Drawn at the origin with top-left anchoring, the image's rows match the line boundaries
    // directly, so boundary 1 is the pixel row where the two lines meet.
    renderer.size(&canvas.painter);
    renderer.drawText(&canvas.painter, 0, 0, 0x21, 0.0, false);
    canvas.painter.end();

    // Red-dominant ink more than 64 over blue counts as the equation and blue-dominant ink as the
    // next line; faint pixels under half opacity are skipped. The lowest red row must not pass the
    // boundary, and the highest blue row must not be above it.
    int lastRed = -1;
    int firstBlue = canvas.image.height();
    for (int y = 0; y < canvas.image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(canvas.image.constScanLine(y));
        for (int x = 0; x < canvas.image.width(); ++x) {
            const QColor ink = QColor::fromRgba(line[x]);
            if (ink.alpha() < 128)
                continue;
            if (ink.red() > ink.blue() + 64)
                lastRed = y;
            else if (ink.blue() > ink.red() + 64)
                firstBlue = qMin(firstBlue, y);
        }
    }
    const int boundary = renderer.lineBoundaries().at(1);
    QVERIFY(lastRed >= 0 && firstBlue < canvas.image.height());
    QVERIFY2(lastRed <= boundary && boundary <= firstBlue,
             qPrintable(QString("red ink down to %1, blue from %2, lines meet at %3")
                            .arg(lastRed).arg(firstBlue).arg(boundary)));
}

void TestRenderer::alignedEquals()
{
    JTEOptions options;
    options.AlignEquals = true;
    // Finds the x of every drawn "=", one per equation when the two equals signs are aligned.
    auto equalsX = [](const Recorder& recorder) {
        QVector<double> xs;
        for (const DrawnText& drawn : recorder.texts()) {
            if (drawn.text == QLatin1String("="))
                xs << drawn.position.x();
        }
        return xs;
    };
    auto widestLine = [](const JTVaruZodivoRenderer& renderer) {
        int width = 0;
        for (const JTVaruZodivoParagraph& line : renderer.lines())
            width = qMax(width, line.extent().width);
        return width;
    };

    JTVaruZodivoRenderer renderer;
    renderer.set(TextBox().equation("x+1=2").paragraph().equation("y=10").html(), options, false);
    // The second pass paints the same renderer again. The alignment spacers must not be added
    // twice, so the equals signs still line up and the block stays as wide as its widest line.
    for (int paint = 0; paint < 2; ++paint) {
        Recorder recorder;
        renderer.size(&recorder.painter);
        renderer.drawText(&recorder.painter, 0, 0, 0x21, 0.0, false);
        const QVector<double> xs = equalsX(recorder);
        QCOMPARE(xs.size(), 2);
        QVERIFY2(qAbs(xs.at(0) - xs.at(1)) < 1.0, qPrintable(QString("%1 %2").arg(xs.at(0)).arg(xs.at(1))));
        // The spacers are measured once: the block is as wide as its widest line.
        QCOMPARE(renderer.size(&recorder.painter).width, widestLine(renderer));
    }

    // An equation that no longer begins its line, or whose line stands
    // alone, drops the spacers of the alignment.
    for (const QString& html : {TextBox().equation("x+1=2").paragraph().text("so ").equation("y=10").html(),
                                TextBox().equation("y=10").html()}) {
        renderer.set(html, options, false);
        JTVaruZodivoRenderer fresh;
        fresh.set(html, options, false);
        Recorder recorder;
        QCOMPARE(renderer.size(&recorder.painter).width, fresh.size(&recorder.painter).width);
        QCOMPARE(renderer.lines().back().extent().width, fresh.lines().back().extent().width);
    }
}

void TestRenderer::varuzodivo_data()
{
    QTest::addColumn<QString>("prose");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("Let x = 5") << "Let x = 5" << QStringList{"Let |[x = 5]"};
    QTest::newRow("f(x) = 2x") << "f(x) = 2x" << QStringList{"[f(x) = 2x]"};
    QTest::newRow("the sine of x is sin x") << "the sine of x is sin x"
                                            << QStringList{"the sine of |[x ]|is |[sin x]"};
    // Capital letters alone do not make mathematics: "AB is OK" stays prose.
    QTest::newRow("AB is OK") << "AB is OK" << QStringList{"AB is OK"};
    QTest::newRow("no mathematics") << "the cat sat on the mat" << QStringList{"the cat sat on the mat"};
    // Punctuation after a word stays text beside its equation, and words of
    // prose joined by a sign stay prose.
    const auto row = [](const char* prose, const char* runs) {
        QTest::newRow(prose) << QString::fromUtf8(prose) << QStringList{QString::fromUtf8(runs)};
    };
    row("for x\u2208A, y\u2208B and z\u2208C", "for |[x\u2208A]|, |[y\u2208B ]|and |[z\u2208C]");
    row("let x\u2208A, then y\u2208B holds", "let |[x\u2208A]|, then |[y\u2208B ]|holds");
    row("if p\u2227q: done", "if |[p\u2227q]|: done");
    row("A\u222AB, A\u2229B and A\u2282B", "[A\u222AB]|, |[A\u2229B ]|and |[A\u2282B]");
    row("The points A, B and C are collinear.", "The points |[A]|, |[B ]|and |[C ]|are collinear.");
    row("so x\u2208A; n\u2208N. p\u2227q", "so |[x\u2208A]|; |[n\u2208N]|. |[p\u2227q]");
    row("Tom\u2227Jerry is a cartoon", "Tom\u2227Jerry is a cartoon");
    row("rock\u2228roll", "rock\u2228roll");
    row("caf\u00E9\u222Ath\u00E9", "caf\u00E9\u222Ath\u00E9");
    row("Do you like rock\u2228roll?", "Do you like rock\u2228roll?");
    row("I love rock\u2228roll!", "I love rock\u2228roll!");
    row("The show (Tom\u2227Jerry) is old.", "The show (Tom\u2227Jerry) is old.");
    row("Tom\u2227Jerry's friends are here.", "Tom\u2227Jerry's friends are here.");
    row("then ab\u222Acd holds", "then |[ab\u222Acd ]|holds");
    row("so Ax\u2208By here", "so |[Ax\u2208By ]|here");
    // A bracket closed in a later word keeps the words between in one
    // equation with their punctuation.
    row("The pair (x, y) lies on the circle.", "The pair |[(x, y) ]|lies on the circle.");
    row("Let g(x, y)=x+y be given.", "Let |[g(x, y)=x+y ]|be given.");
    row("The point (1, 2) lies on the line.", "The point |[(1, 2) ]|lies on the line.");
    row("The interval [0, 1] is closed.", "The interval |[[0, 1] ]|is closed.");
    row("The set {1, 2, 3} has three elements.", "The set |[{1, 2, 3} ]|has three elements.");
    row("Let S={x\u2208R: x>0} be the positive reals.", "Let |[S={x\u2208R: x>0} ]|be the positive reals.");
    // Brackets make no word mathematics: a word of prose stays prose in
    // them, a closing bracket that pairs with one of prose stays text, and
    // a number alone in brackets in running text is a reference.
    row("The answer is given later (see below).", "The answer is given later (see below).");
    row("The graph of f(x)=1/x (for x\u22600) is a hyperbola.",
        "The graph of |[f(x)=1/x ]|(for |[x\u22600]|) is a hyperbola.");
    row("It is small (which is 0, see above) here.", "It is small (which is |[0]|, see above) here.");
    row("Take two (i.e. a pair) now.", "Take two (i.e. a pair) now.");
    row("Note (1) and (2) hold.", "Note (1) and (2) hold.");
    row("See eq. (3), which holds.", "See eq. (3), which holds.");
    row("For (m, n) in the grid, f(m, n)=m+n (see eq. (4)).",
        "For |[(m, n) ]|in the grid, |[f(m, n)=m+n ]|(see eq. (4)).");
    row("See (as in (2)) the proof.", "See (as in (2)) the proof.");
    // Only a word of prose stays prose in brackets: a formula in them is
    // mathematics.
    row("The limit (as n→∞) equals 1.", "The limit (as |[n→∞]|) equals |[1]|.");
    row("We take (a,b), (x,y,z) and [a,b] here.", "We take |[(a,b)]|, |[(x,y,z) ]|and |[[a,b] ]|here.");
    row("so (a-b), (-b), (ab), (n!), (i≠j), (f∘g) and {p,q} hold",
        "so |[(a-b)]|, |[(-b)]|, |[(ab)]|, |[(n!)]|, |[(i≠j)]|, |[(f∘g) ]|and |[{p,q} ]|hold");
    // At the end of a formula, a number in brackets joins the formula instead of being read as a
    // reference.
    row("x=2 (1)", "[x=2 (1)]");
    // Brackets of words stay text: short words beside other words,
    // abbreviations and hyphenated words are words of prose there.
    row("We keep it (as is).", "We keep it (as is).");
    row("Take two of them (or so).", "Take two of them (or so).");
    // Measures found beside words stay equations ("5 kg ", "11 "), while the words of prose in the
    // brackets stay text.
    row("It weighs 5 kg (about 11 lb).", "It weighs |[5 kg ]|(about |[11 ]|lb).");
    row("This holds (cf. Smith) in general.", "This holds (cf. Smith) in general.");
    row("We see (up to sign) the same.", "We see (up to sign) the same.");
    row("The sign (less-than) is here.", "The sign (less-than) is here.");
    // A short word of the language alone in brackets is text; two other
    // letters are a product.
    row("We see (it) here.", "We see (it) here.");
    row("The answer (no) was given, (in) the box.", "The answer (no) was given, (in) the box.");
    row("Write (ab) for the product.", "Write |[(ab) ]|for the product.");
    // A letter alone before closing brackets and punctuation belongs to
    // the bracket that a mathematical word opened.
    row("The open interval (a, b) is empty unless a<b.", "The open interval |[(a, b) ]|is empty unless |[a<b]|.");
    row("The pairs (c, d), (m, n) and (p, q) differ.",
        "The pairs |[(c, d)]|, |[(m, n) ]|and |[(p, q) ]|differ.");
    row("The set {a, b, c} is finite.", "The set |[{a, b, c} ]|is finite.");
    row("Let h=f(g(x, y), z) here.", "Let |[h=f(g(x, y), z) ]|here.");
    row("Write (a, b) for the gcd of a and b.", "Write |[(a, b) ]|for the gcd of a and b.");
}

void TestRenderer::varuzodivo()
{
    QFETCH(QString, prose);
    QFETCH(QStringList, lines);

    const QString html = TextBox().prose(prose).html();
    JTVaruZodivoRenderer renderer;
    // The mode enum is turned into the boolean switch that set takes.
    const JTEquationMode mode = EM_VARUZODIVO;
    renderer.set(html, JTEOptions(), mode == EM_VARUZODIVO);
    // Reading the prose as lines must not change its text: plainText gives back exactly the
    // sentence.
    QCOMPARE(renderer.plainText(), prose);
    QCOMPARE(runsOf(renderer), lines);

    Recorder recorder;
    renderer.drawText(&recorder.painter, 0, 0, 0x21, 0.0, false);
    const JTESize block = renderer.size(&recorder.painter);
    QVERIFY(block.width > 0);
    QVERIFY(!recorder.texts().isEmpty());
    // Every drawn piece must start inside the block's width, so found equations are laid out
    // within the line and not beyond it.
    for (const DrawnText& drawn : recorder.texts())
        QVERIFY(drawn.position.x() >= 0 && drawn.position.x() < block.width);

    // The same text as an equation-mode widget holds it: prose only.
    renderer.set(html, JTEOptions(), false);
    QCOMPARE(runsOf(renderer), QStringList{prose});
}

// Every paragraph that the text box shows is a line, whatever block holds
// it: headings, list items, quotations, preformatted text and table cells
// are read as paragraphs of their text, with the switch on and off. The
// markup around them (lists, tables, rules) makes no line.
void TestRenderer::blocksAreLines_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("detect");
    QTest::addColumn<QStringList>("lines");

    const QString notes = QStringLiteral("<h2>Notes</h2><p>We see x=1 there.</p><ul><li>An item y=2</li></ul>");
    // The <ul> adds no line of its own; only its item's paragraph does. The found "x=1 " keeps its
    // trailing blank before "there." while "y=2" ends its line.
    QTest::newRow("heading and list item, on")
        << notes << true << QStringList{"Notes", "We see |[x=1 ]|there.", "An item |[y=2]"};
    QTest::newRow("heading and list item, off")
        << notes << false << QStringList{"Notes", "We see x=1 there.", "An item y=2"};
    // The rule <hr/> and the list tags make no line, and "two" inside <pre> in a list item is
    // still one line.
    const QString blocks = QStringLiteral("<h1>Title</h1><blockquote>Quoted y=2 words</blockquote><pre>code x=1</pre>"
                                          "<hr/><ol><li>one</li><li><pre>two</pre></li></ol><div>a division</div>");
    QTest::newRow("quotation, preformatted text, rule and numbered list, on")
        << blocks << true
        << QStringList{"Title", "Quoted |[y=2 ]|words", "code |[x=1]", "one", "two", "a division"};
    QTest::newRow("quotation, preformatted text, rule and numbered list, off")
        << blocks << false << QStringList{"Title", "Quoted y=2 words", "code x=1", "one", "two", "a division"};
    // Each table cell with text is a line, in row order, and the empty cell adds none. A single
    // letter alone in a cell, "z", is found as an equation.
    const QString table = QStringLiteral("<p>We see</p><table><tr><td><h3>head</h3></td><td>x=1</td><td></td></tr>"
                                         "<tr><td>the cat</td><td>sin y</td><td>z</td></tr></table><p>end</p>");
    QTest::newRow("table cells, on")
        << table << true << QStringList{"We see", "head", "[x=1]", "the cat", "[sin y]", "[z]", "end"};
    QTest::newRow("table cells, off")
        << table << false << QStringList{"We see", "head", "x=1", "the cat", "sin y", "z", "end"};
    // Qt writes the style of an item's paragraph mark on the next item:
    // an underline there marks neither item's text.
    const QString items = QStringLiteral("<ul><li>x=1</li><li>y=2</li><li>z=3</li></ul>");
    QTest::newRow("items after an item that ends in a formula, on")
        << items << true << QStringList{"[x=1]", "[y=2]", "[z=3]"};
    QTest::newRow("items after an item that ends in a formula, off")
        << items << false << QStringList{"x=1", "y=2", "z=3"};
    // Explicit underlines mark the same equations with the switch on and off, and the plain item
    // "so" stays text in both modes.
    const QString marked = QStringLiteral("<ul><li>Take <u>x=1</u></li><li>Take <u>y=2</u></li><li>so</li></ul>");
    for (const bool detect : {true, false})
        QTest::addRow("underlined items, %s", detect ? "on" : "off")
            << marked << detect << QStringList{"Take |[x=1]", "Take |[y=2]", "so"};
    // With the switch off, the underline written on the next item's mark must not turn "plain
    // words" into an equation.
    QTest::newRow("item after an underlined item without formula, off")
        << QStringLiteral("<ul><li><u>x=1</u></li><li>plain words</li></ul>") << false
        << QStringList{"[x=1]", "plain words"};
    const QString nested = QStringLiteral("<ul><li>Apples<ul><li>Pears</li></ul></li><li>Plums</li></ul>");
    for (const bool detect : {true, false})
        QTest::addRow("nested list, %s", detect ? "on" : "off")
            << nested << detect << QStringList{"Apples", "Pears", "Plums"};
    // With the switch on, formulas are found at every depth of nesting, each nested item making
    // its own line.
    QTest::newRow("nested lists three deep with formulas, on")
        << QStringLiteral("<ul><li>x=1<ul><li>y=2<ol><li>so z=3</li></ol></li><li>w=4</li></ul></li><li>end</li></ul>")
        << true << QStringList{"[x=1]", "[y=2]", "so |[z=3]", "[w=4]", "end"};
    // With the switch off only the underlined stretches are equations; "y=2", typed plainly
    // between them, stays text.
    QTest::newRow("nested lists three deep with formulas, off")
        << QStringLiteral("<ul><li><u>x=1</u><ul><li>y=2<ol><li>so <u>z=3</u></li></ol></li></ul></li></ul>")
        << false << QStringList{"[x=1]", "y=2", "so |[z=3]"};
    for (const bool detect : {true, false})
        QTest::addRow("a list in a table cell, %s", detect ? "on" : "off")
            << QStringLiteral("<table><tr><td><ul><li><u>x=1</u></li><li><u>y=2</u></li></ul></td><td>cat</td></tr>"
                              "</table>")
            << detect << QStringList{"[x=1]", "[y=2]", "cat"};
}

void TestRenderer::blocksAreLines()
{
    QFETCH(QString, page);
    QFETCH(bool, detect);
    QFETCH(QStringList, lines);

    JTVaruZodivoRenderer renderer;
    renderer.set(TextBox().page(page).html(), JTEOptions(), detect);
    QCOMPARE(runsOf(renderer), lines);
}

// Each line of a pasted page is in every copy, with the switch on and off.
void TestRenderer::blocksAreCopied_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("heading and list item")
        << QStringLiteral("<h2>Notes</h2><p>We see x=1 there.</p><ul><li>An item y=2</li></ul>")
        << QStringList{"Notes", "We", "item"};
    QTest::newRow("quotation and table cells")
        << QStringLiteral("<blockquote>Quoted words</blockquote><table><tr><td>left cell</td><td>right cell</td></tr>"
                          "</table>")
        << QStringList{"Quoted", "left", "right"};
    QTest::newRow("nested lists")
        << QStringLiteral("<ul><li>Apples<ul><li>Pears<ol><li>Figs</li></ol></li></ul></li><li>Plums</li></ul>")
        << QStringList{"Apples", "Pears", "Figs", "Plums"};
}

void TestRenderer::blocksAreCopied()
{
    QFETCH(QString, page);
    QFETCH(QStringList, words);

    for (const bool detect : {true, false}) {
        JTVaruZodivoRenderer renderer;
        renderer.set(TextBox().page(page).html(), JTEOptions(), detect);
        Recorder recorder;
        renderer.size(&recorder.painter);
        // The six exports are taken after measuring. Each must carry a word from every line of the
        // pasted page in both modes, so no block is lost from any export.
        const QStringList copies{renderer.getLatex(),          renderer.getMoodle(),       renderer.getMathML(),
                                 renderer.getOMML(),           renderer.getLibreOffice(),  renderer.getFlatEquationText()};
        for (const QString& copy : copies) {
            for (const QString& word : words)
                QVERIFY2(copy.contains(word), qPrintable(QStringLiteral("switch %1: %2 in %3")
                                                             .arg(detect ? "on" : "off", word, copy)));
        }
    }
}

// The punctuation that varuzodivo found is read as prose in each paragraph,
// whatever blocks the text box holds besides: lists, tables, and the
// headings, quotations, preformatted lines and rules of a pasted page. With
// the switch off each paragraph is text as typed.
namespace {
// kPair holds brackets that varuzodivo joins with their words, and kSet a set whose braces and
// colon need reading as a formula. kSet holds '>', which is why it is escaped before going into
// HTML below.
const QString kPair = QStringLiteral("The pair (x, y) lies on the circle.");
const QString kSet = QStringLiteral("Let S={x\u2208R: x>0} be the positive reals.");
} // namespace

void TestRenderer::foundTextFollowsEachParagraph_data()
{
    QTest::addColumn<QString>("html");
    QTest::newRow("list before") << TextBox().listItem("one item").text(kPair).paragraph().text(kSet).html();
    QTest::newRow("list between") << TextBox().text(kPair).paragraph().listItem("one item").text(kSet).html();
    // The table and list helpers put a different kind of block before or between the two
    // sentences; each row must draw the sentences' runs as they draw alone.
    QTest::newRow("table before") << TextBox().table({"one", "b=2"}).text(kPair).paragraph().text(kSet).html();
    QTest::newRow("table between") << TextBox().text(kPair).paragraph().table({"one", "b=2"}).text(kSet).html();
    const QString pair = QStringLiteral("<p>") + kPair + QStringLiteral("</p>");
    const QString set = QStringLiteral("<p>") + kSet.toHtmlEscaped() + QStringLiteral("</p>");
    const char* const blocks[] = {
        "<h1>Title</h1>", "<h2>Notes</h2>", "<h6>Small print</h6>", "<blockquote>Quoted words</blockquote>",
        "<pre>code x=1</pre>", "<hr/>", "<div>a division</div>", "<ul><li><pre>preformatted item</pre></li></ul>",
        "<table><tr><td><h3>head</h3></td><td><pre>x=1</pre></td></tr></table>",
    };
    for (const char* block : blocks) {
        // Each block is tried before both sentences and between them, so the found text is checked
        // both at the start of the page and after a sentence.
        QTest::addRow("%s before", block) << TextBox().page(block + pair + set).html();
        QTest::addRow("%s between", block) << TextBox().page(pair + block + set).html();
    }
}

void TestRenderer::foundTextFollowsEachParagraph()
{
    QFETCH(QString, html);
    for (const bool varuzodivo : {true, false}) {
        // The runs drawn for the whole page must include every run that each sentence draws when
        // it is the only text. The surrounding blocks must change neither the found equations nor
        // their punctuation. This is checked in both modes.
        const QStringList drawn = drawnRuns(html, JTEOptions(), varuzodivo);
        for (const QString& sentence : {kPair, kSet}) {
            for (const QString& run : drawnRuns(TextBox().prose(sentence).html(), JTEOptions(), varuzodivo))
                QVERIFY2(drawn.contains(run), qPrintable(QStringLiteral("switch %1: ").arg(varuzodivo ? "on" : "off")
                                                         + run + QStringLiteral(" in ")
                                                         + drawn.join(QLatin1String(" | "))));
        }
    }
}

// An edit is read as a change of the paragraphs it touched; whatever it
// touches, the lines, their measures and the drawing are those of a
// renderer that reads the new text afresh.
void TestRenderer::editsDrawAsAFreshBuild_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("detect");
    QTest::addColumn<bool>("alignEquals");

    // The equations are underlined in the first step. The text is four lines, the third with text
    // around its equation, so edits can hit equations, text and line ends.
    const QStringList equations{"x+1=2", "y=10", "z=3", "w=4"};
    const QString lines = QStringLiteral("x+1=2 first\ny=10\nthen z=3 here\nw=4");
    // Chained calls on one EditedBox give every intermediate HTML: each typed piece, new line and
    // deletion is one step for the renderer to follow.
    QTest::newRow("typing in a line") << EditedBox(lines).equations(equations).after("10").type("0").type(" more").steps()
                                      << false << false;
    QTest::newRow("lines added and removed")
        << EditedBox(lines).equations(equations).after("10").newLine().type("new").backspace(4).after("w=4")
               .newLine().type("end").backspace(4).after("first").backspace(6).steps()
        << false << false;
    QTest::newRow("first and last line") << EditedBox(lines).equations(equations).after("x").type("x").after("w=4")
                                                .type("4").steps()
                                         << false << false;
    // These steps change only formats and alignment; the text stays the same, so only style
    // changes must reach the lines.
    QTest::newRow("formats without text change")
        << EditedBox(lines).equations(equations).format("y=10", equationFormat(kRed)).format("then", sizedFormat(30, false))
               .align("y=10", Qt::AlignRight).steps()
        << false << false;
    QTest::newRow("empty lines") << EditedBox(QStringLiteral("a\n\n\nb")).after("a").newLine().type("x=1").steps()
                                 << false << false;
    QTest::newRow("a list among the lines")
        << EditedBox(lines).equations(equations).after("10").list().type("1").after("w=4").type("4").steps() << false
        << false;
    QTest::newRow("whole text replaced") << EditedBox(lines).equations(equations).replaceAll("one\ntwo").steps()
                                         << false << false;
    // With AlignEquals on, lengthening one aligned line changes the spacers of every other aligned
    // line, so all of them must draw as a fresh build does.
    QTest::newRow("aligned line widened")
        << EditedBox(lines).equations(equations).after("y").type("yyyy").after("w").type("+v").backspace(2).steps()
        << false << true;
    QTest::newRow("aligned lines added and removed")
        << EditedBox(lines).equations(equations).after("y=10").newLine().type("q").backspace().backspace().steps()
        << false << true;
    QTest::newRow("aligned lines moved by lines above them")
        << EditedBox(lines).equations(equations).after("first").newLine().type("plain").after("10").type("0")
               .after("plain").backspace(5).backspace().steps()
        << false << true;
    QTest::newRow("every line aligned, edited line by line")
        << EditedBox(QStringLiteral("a=1\nbb=2\nccc=3\ndddd=4")).equations({"a=1", "bb=2", "ccc=3", "dddd=4"})
               .after("ccc=3").type("3").after("bb=2").type("2").after("a=1").type("1").after("a").type("aaaaa")
               .after("bb=22").type("2").steps()
        << false << true;
    // Lines that start with "=" are continuations aligned under the first equals sign; editing any
    // of them, or adding "=5" below, moves the common alignment.
    QTest::newRow("aligned continuation lines")
        << EditedBox(QStringLiteral("x+1=2\n=3\n=4+y\nend")).equations({"x+1=2", "=3", "=4+y"}).after("=3")
               .type("333").after("x+1").backspace(3).type("x+1+1").after("end").newLine().type("=5").steps()
        << false << true;

    const QString prose = QStringLiteral("Let the cat\n\nbe I A\nand so on");
    // Rows marked "prose" have varuzodivo on, so an edit can change which words of the same or the
    // following lines count as mathematics.
    QTest::newRow("prose: a word becomes mathematics")
        << EditedBox(prose).after("cat").backspace(3).type("x").type("y").steps() << true << false;
    QTest::newRow("prose: the decision carries into the next line")
        << EditedBox(QStringLiteral("so it is\nI A be\nthe cat")).after("is").backspace(2).type("x=2").steps()
        << true << false;
    // Past the line after the edit, which is made again for its paragraph
    // mark: every line whose words the edit decides anew is redrawn,
    // through a quoted word too.
    QTest::newRow("prose: the decision carries over three lines")
        << EditedBox(QStringLiteral("so it \"is\nI A\nI A\nI A\nthe cat"))
               .after("it")
               .backspace(2)
               .type("x=2")
               .backspace(3)
               .type("it")
               .steps()
        << true << false;
    // "I" becomes mathematics after "x=2"; its range covers the paragraph
    // mark before the empty line, which is all that changes there.
    QTest::newRow("prose: the paragraph mark after a line")
        << EditedBox(QStringLiteral("so it is I\n\nthe cat")).after("is").backspace(2).type("x=2").steps() << true
        << false;
    QTest::newRow("prose: a line emptied after a mathematical word")
        << EditedBox(QStringLiteral("so x=2\nab\nthe cat")).after("ab").backspace(2).steps() << true << false;
    QTest::newRow("prose: lines added and removed")
        << EditedBox(prose).after("cat").newLine().type("sin x").backspace(5).backspace().steps() << true << false;
    QTest::newRow("prose: quotes") << EditedBox(prose).after("Let").type(" \"the").after("so").type("\"").backspace(7)
                                          .steps()
                                   << true << false;
    // A bracket closed on the next line joins nothing; closed on its own
    // line it joins the words between, until the closing one is deleted.
    QTest::newRow("prose: brackets closed in later words")
        << EditedBox(QStringLiteral("so (x\ny) and\nlet S={x")).after("(x").type(",").after("(x,").type(" y)")
               .after("S={x").type("\u2208R:").type(" x>0}").after("x>0}").backspace().steps()
        << true << false;
    // A stretch that varuzodivo found, then underlined by the user, reads
    // its punctuation as typed.
    QTest::newRow("prose: found brackets marked as an equation")
        << EditedBox(QStringLiteral("so (x, y) and")).equations({"(x, y)"}).steps() << true << false;
    // A bracket closed after prose, a reference and a pair of letters,
    // typed a piece at a time.
    QTest::newRow("prose: brackets of words, references and letter pairs")
        << EditedBox(QStringLiteral("so (see x\nNote here")).after("see x").type(")").after("Note").type(" (1)")
               .type(" (a,").type(" b)").backspace().steps()
        << true << false;
    // Typing beside a quotation, in it, and its quotes typed and deleted;
    // a quote that nothing closes in its paragraph ends there.
    QTest::newRow("prose: typing beside and in quotations")
        << EditedBox(QStringLiteral("so it is\nShe said \"yes\" here\nI A be\nthe cat"))
               .after("cat").type(" x=1").after("yes").type(" y=2").after("so").type(" \"").after("I A").type("\"")
               .backspace().after("so \"").backspace().steps()
        << true << false;
    QTest::newRow("prose: a quotation across lines")
        << EditedBox(QStringLiteral("he said \"a\nb x=1\nc\" and x=1\nthen I A")).after("b x=1").type("0")
               .newLine().type("y=2").after("c\"").backspace().after("then").type(" \"").steps()
        << true << false;
    QTest::newRow("prose: typing beside a quote left open")
        << EditedBox(QStringLiteral("so it is\nShe said \"yes to it.\nLet x=5 hold\nI A be\nthe cat"))
               .after("x=5")
               .type("0")
               .after("it.")
               .newLine()
               .type("y=2")
               .after("be")
               .type(" \"I")
               .after("yes")
               .type(" x=1")
               .after("to it.")
               .type("\"")
               .after("Let")
               .type(" \"")
               .backspace()
               .after("it.\"")
               .backspace()
               .steps()
        << true << false;
    // A table, a heading and a preformatted block between paragraphs, edited in cells, in the
    // heading, in the preformatted text, and by a new paragraph, in both modes.
    const QString tablePage = QStringLiteral("<p>so it is</p><table><tr><td>x=2 here</td><td>the cat</td></tr>"
                                             "<tr><td>I A</td><td>be \"it\"</td></tr></table><p>then y</p>"
                                             "<h2>Notes x=1</h2><pre>an x=2</pre><p>end</p>");
    for (const bool detect : {true, false}) {
        QTest::addRow("a table, a heading and preformatted text, switch %s", detect ? "on" : "off")
            << EditedBox(QString()).page(tablePage).after("the cat").type(" x=1").after("I A").type(" B")
                   .after("so it").type(" y").after("Notes").type(" z").after("an x").type(" w=3").after("be")
                   .type(" \"").after("then").newLine().type("sin x").after("x=1").backspace(3).steps()
            << detect << false;
    }
    // The end of a table, an empty cell and a rule are paragraphs of the
    // prose without a line: typing beside them, cells emptied and filled
    // again, a word at a cell's end whose decision reaches past the table.
    const QString cellsPage = QStringLiteral("<p>so it is I</p><table><tr><td>x=2</td><td></td></tr>"
                                             "<tr><td>I A</td><td>the cat</td></tr></table><hr />"
                                             "<p>A be x=1</p><table><tr><td>B</td></tr></table><p>end</p>");
    // The edits empty a cell and refill it, type beside the table ends and the rule, and change a
    // word at a cell's end whose reading reaches past the table.
    QTest::newRow("prose: empty cells, table ends and rules")
        << EditedBox(QString()).page(cellsPage).after("the cat").backspace(7).type("y=1").after("x=2").backspace(3)
               .type("sin x").after("so it is I").type(" x=3").after("A be").type(" I").after("I A").newLine()
               .type("z=4").backspace(3).backspace().after("A be I x=1").backspace(3).after("B").backspace()
               .type("C x=5").after("end").type(" y").steps()
        << true << false;
    // Lists flat and nested, with formulas found or marked: typing in an
    // item, an item added after one that ends in a formula, an item ended
    // in a formula, and a paragraph after the list.
    const QString listPage = QStringLiteral(
        "<p>so it is</p><ul><li>x=1</li><li>Take <u>y=2</u><ul><li>Pears z=3<ol><li>the cat</li></ol></li>"
        "<li>I A</li></ul></li><li>Plums</li><li><pre>code x=7</pre></li></ul><p>then w=4 here</p>"
        "<table><tr><td><ul><li>Kiwis</li><li>x=8</li></ul></td><td>t=9</td></tr></table><p>end</p>");
    for (const bool detect : {true, false}) {
        QTest::addRow("lists flat and nested, switch %s", detect ? "on" : "off")
            << EditedBox(QString()).page(listPage).after("x=1").type("0").newLine().type("v=5").after("the cat")
                   .type(" sin x").after("Plums").type(" x=2").newLine().type("more").after("then").type(" u=6")
                   .after("Pears").backspace(5).type("Figs").after("I A").newLine().type("B").after("code")
                   .type(" y=3").after("Kiwis").type(" x=2").newLine().type("s=1").after("t=9").type("9").steps()
            << detect << false;
    }
    // A list longer than the parts in which outside HTML is read: typing at
    // the seam between two parts.
    QStringList longList;
    // 300 items of the form "item N x=N" make a long list. The edits land at items 256, 257 and 1
    // and after the list, in both modes.
    for (int i = 1; i <= 300; ++i)
        longList << QStringLiteral("item %1 x=%1").arg(i);
    for (const bool detect : {true, false}) {
        QTest::addRow("a long list, typing at its seams, switch %s", detect ? "on" : "off")
            << EditedBox(QString()).page(QStringLiteral("<ul><li>") + longList.join(QLatin1String("</li><li>"))
                                         + QStringLiteral("</li></ul><p>end</p>"))
                   .after("item 256 x=256").type("0").after("item 257 x").type("y").newLine().type("z=1")
                   .after("item 1 x=1").type("1").after("end").type(" w=2").steps()
            << detect << false;
    }
    QTest::newRow("prose: punctuation and signs typed after words")
        << EditedBox(QStringLiteral("so x\u2208A then\nrock and y")).after("\u2208A").type(",").type(":")
               .after("rock").type("\u2228roll").type(".").steps()
        << true << false;
}

void TestRenderer::editsDrawAsAFreshBuild()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, detect);
    QFETCH(bool, alignEquals);

    JTEOptions options;
    options.AlignEquals = alignEquals;
    JTVaruZodivoRenderer edited;
    // One renderer is kept across all steps, as the widget keeps one, while a fresh one reads only
    // the current step. Requiring more than four entries keeps a nearly empty drawing from passing
    // the comparison.
    for (int i = 0; i < steps.size(); ++i) {
        edited.set(steps.at(i), options, detect);
        JTVaruZodivoRenderer fresh;
        fresh.set(steps.at(i), options, detect);
        const QStringList drawn = drawing(edited);
        QVERIFY2(drawn.size() > 4, qPrintable(QString::number(i)));
        QCOMPARE(drawn, drawing(fresh));
    }
}

namespace {

// A page of lists nested in each other and in table cells, with headings,
// preformatted items and paragraphs between them, their words prose,
// formulas and underlined formulas, made by a seeded generator.
class BlockPage
{
public:
    // The same seed always gives the same page and the same positions from pick, so a failing seed
    // can be run again exactly.
    explicit BlockPage(quint32 seed)
        : m_random(seed)
    {
    }

    // A page is one to three top-level blocks, each drawn at random from block(0).
    QString page()
    {
        QString html;
        for (int i = 1 + pick(3); i > 0; --i)
            html += block(0);
        return html;
    }

    // Returns a number from 0 to count − 1. It is public so the test can take its edit positions
    // and kinds from the same stream as the page.
    int pick(int count) { return int(m_random.bounded(count)); }

private:
    QString words()
    {
        // The pieces mix prose, formulas, underlined formulas and an unclosed quote. pick(9) must
        // keep matching the number of entries in this array.
        static const char* const kWords[] = {"so it is", "x=1", "<u>y=2</u>", "Take <u>z=3</u>", "the cat",
                                             "I A", "sin x", "She said \"yes", "w=4 here"};
        return QString::fromUtf8(kWords[pick(9)]);
    }
    QString list(int depth)
    {
        // Each list is bulleted or numbered with equal chance and has one to three items. An item
        // may be bold, underlined or plain, and one in five holds a preformatted line in place of
        // words.
        const QString tag = pick(2) ? QStringLiteral("ul") : QStringLiteral("ol");
        QString html = QLatin1Char('<') + tag + QLatin1Char('>');
        for (int i = 1 + pick(3); i > 0; --i) {
            static const char* const kItems[] = {"<li>", "<li>", "<li style=\"font-weight:600\">",
                                                 "<li style=\"text-decoration: underline\">"};
            html += QString::fromLatin1(kItems[pick(4)])
                    + (pick(5) == 0 ? QStringLiteral("<pre>code x=5</pre>") : words());
            // Below depth 3 an item opens a nested list one time in three, so nesting stops at
            // depth 3.
            if (depth < 3 && pick(3) == 0)
                html += list(depth + 1);
            html += QStringLiteral("</li>");
        }
        return html + QStringLiteral("</") + tag + QLatin1Char('>');
    }
    QString block(int depth)
    {
        // Of the five cases, one is a table whose first cell holds a list, one a heading, one a
        // paragraph, and the two remaining cases a list. Lists therefore come up most often.
        switch (pick(5)) {
        case 0:
            return QStringLiteral("<table><tr><td>") + list(depth + 1) + QStringLiteral("</td><td>") + words()
                   + QStringLiteral("</td></tr></table>");
        case 1:
            return QStringLiteral("<h3>") + words() + QStringLiteral("</h3>");
        case 2:
            return QStringLiteral("<p>") + words() + QStringLiteral("</p>");
        default:
            return list(depth);
        }
    }

    QRandomGenerator m_random;
};

} // namespace

// On generated pages of nested blocks, keystrokes typed at places drawn at
// random draw as a fresh build of each step does; the pages whose steps
// differ are printed.
void TestRenderer::editsInGeneratedBlocksDrawAsAFreshBuild()
{
    QStringList failed;
    // Every seed builds a page and applies four random edits to it through a real QTextEdit. Its
    // HTML after each edit is one step.
    for (quint32 seed = 1; seed <= 300; ++seed) {
        BlockPage generator(seed);
        const QString page = generator.page();
        QTextEdit box;
        box.setHtml(page);
        QStringList steps{box.toHtml()};
        for (int k = 0; k < 4; ++k) {
            QTextCursor cursor(box.document());
            // characterCount counts the final paragraph mark too, so pick returns a position up to
            // two before that count and the cursor stays inside the text.
            cursor.setPosition(generator.pick(box.document()->characterCount() - 1));
            switch (generator.pick(3)) {
            case 0:
                cursor.insertText(QStringLiteral(" x=9"));
                break;
            case 1:
                cursor.insertBlock();
                break;
            default:
                cursor.deletePreviousChar();
                break;
            }
            steps << box.toHtml();
        }
        // The same steps are followed with the switch on and off, each by a renderer kept across
        // steps and compared with a fresh build of each step.
        for (const bool detect : {true, false}) {
            JTVaruZodivoRenderer edited;
            for (int i = 0; i < steps.size(); ++i) {
                edited.set(steps.at(i), JTEOptions(), detect);
                JTVaruZodivoRenderer fresh;
                fresh.set(steps.at(i), JTEOptions(), detect);

                const QStringList drawn = drawing(edited);
                const QStringList expected = drawing(fresh);
                // At the first difference the index of the first unequal entry is found, and the
                // seed, step, mode, page and that pair of entries are reported. The rest of the
                // steps for this mode are then skipped. Failures are collected so that every seed
                // still runs before the single verdict below.
                if (drawn != expected) {
                    int at = 0;
                    while (at < drawn.size() && at < expected.size() && drawn.at(at) == expected.at(at))
                        ++at;
                    failed << QStringLiteral("seed %1, step %2, switch %3").arg(seed).arg(i).arg(detect ? "on" : "off");
                    qWarning().noquote() << failed.last() << page << "\n  drawn" << drawn.value(at) << "\n  fresh"
                                         << expected.value(at);
                    break;
                }
            }
        }
    }
    QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1String("; "))));
}

// A keystroke reads the lines it changed and those beside them, not the
// text after them: beside a quote left open, a quotation, a table, in a
// list.
void TestRenderer::editsReadTheirLines_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("detect");

    QStringList lines;
    for (int i = 1; i <= 12; ++i)
        lines << QStringLiteral("Then x=%1 holds in step %1 here.").arg(i);
    // The edits are far apart: an edit in step 8, a new line after step 10, an opening quote in
    // step 5 and a deletion in step 3. Each must read only the lines around it, whatever is
    // written above.
    const auto typedBeside = [](EditedBox& box) {
        return box.after("step 8")
            .type("0")
            .after("step 10 here.")
            .newLine()
            .type("y=2")
            .after("step 5")
            .type(" \"")
            .after("step 3")
            .backspace()
            .steps();
    };
    for (const bool detect : {true, false}) {
        const char* state = detect ? "on" : "off";
        // A quote left open in its paragraph is placed before the twelve lines. The next row
        // places a closed quotation there instead.
        QStringList open = lines;
        open.insert(1, QStringLiteral("She said \"yes to it."));
        EditedBox afterOpen(open.join(QLatin1Char('\n')));
        QTest::addRow("after a quote left open, switch %s", state) << typedBeside(afterOpen) << detect;
        QStringList closed = lines;
        closed.insert(1, QStringLiteral("She said \"yes\" to it."));
        EditedBox afterClosed(closed.join(QLatin1Char('\n')));
        QTest::addRow("after a quotation, switch %s", state) << typedBeside(afterClosed) << detect;
        const QString table = QStringLiteral(
                                  "<p>so it is</p><table><tr><td>x=1 here</td><td>the \"cat</td></tr></table><p>")
                              + lines.join(QLatin1String("</p><p>")) + QStringLiteral("</p>");
        // mid(1) drops the empty box's HTML that EditedBox(QString()) kept as step 0, so the first
        // step compared is the whole page.
        QTest::addRow("after a table, switch %s", state)
            << QStringList(typedBeside(EditedBox(QString()).page(table)).mid(1)) << detect;
        const QString tableFirst = QStringLiteral("<table><tr><td>x=1 here</td><td>the cat</td></tr></table><p>")
                                   + lines.join(QLatin1String("</p><p>")) + QStringLiteral("</p>");
        QTest::addRow("after a table first in the text, switch %s", state)
            << QStringList(typedBeside(EditedBox(QString()).page(tableFirst)).mid(1)) << detect;
        // The first six lines are items of a bulleted list, the next three a numbered list nested
        // in the last item, and the rest paragraphs after the list.
        const QString list = QStringLiteral("<ul><li>") + lines.mid(0, 6).join(QLatin1String("</li><li>"))
                             + QStringLiteral("<ol><li>") + lines.mid(6, 3).join(QLatin1String("</li><li>"))
                             + QStringLiteral("</li></ol></li></ul><p>") + lines.mid(9).join(QLatin1String("</p><p>"))
                             + QStringLiteral("</p>");
        QTest::addRow("in and after nested lists, switch %s", state)
            << QStringList(typedBeside(EditedBox(QString()).page(list)).mid(1)) << detect;
    }
}

void TestRenderer::editsReadTheirLines()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, detect);

    JTVaruZodivoRenderer edited;
    // The first set reads every line of the text, at least the twelve given ones.
    edited.set(steps.first(), JTEOptions(), detect);
    QVERIFY(edited.linesRead() >= 12);
    for (int i = 1; i < steps.size(); ++i) {
        edited.set(steps.at(i), JTEOptions(), detect);
        // The line before the edit, its own (two where it made a new
        // one) and the one after.
        QVERIFY2(edited.linesRead() <= 4,
                 qPrintable(QStringLiteral("step %1: %2 lines").arg(i).arg(edited.linesRead())));
    }
}

// A quote that nothing closes in its paragraph ends there: the formulas of
// the paragraphs after it are found, whatever block holds them, and a
// quotation over paragraphs opens each with its own mark.
void TestRenderer::aQuoteLeftOpenEndsAtItsParagraph_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("paragraphs") << QStringLiteral("<p>She said \"yes to it.</p><p>Let x=5 hold, and y=mx+c too.</p>")
                                << QStringList{"She said \"yes to it.", "Let |[x=5 ]|hold, and |[y=mx+c ]|too."};
    QTest::newRow("a quotation over paragraphs")
        << QStringLiteral("<p>He said \"take x=1,</p><p>\"and y=2.\" So z=3 holds.</p>")
        << QStringList{"He said \"take x=1,", "\"and y=2.\" So |[z=3 ]|holds."};
    QTest::newRow("a closing quote in the next paragraph")
        << QStringLiteral("<p>He said \"so</p><p>x=2\" and y=3 here.</p>")
        << QStringList{"He said \"so", "[x=2]|\" and |[y=3 ]|here."};
    QTest::newRow("table cells") << QStringLiteral(
        "<table><tr><td>He said \"so</td><td>then x=2 here</td></tr></table>")
                                 << QStringList{"He said \"so", "then |[x=2 ]|here"};
    QTest::newRow("list items") << QStringLiteral(
        "<ul><li>She said \"yes</li><li>then x=2 here</li></ul><p>so y=3 too</p>")
                                << QStringList{"She said \"yes", "then |[x=2 ]|here", "so |[y=3 ]|too"};
}

void TestRenderer::aQuoteLeftOpenEndsAtItsParagraph()
{
    QFETCH(QString, page);
    QFETCH(QStringList, lines);

    JTVaruZodivoRenderer renderer;
    renderer.set(TextBox().page(page).html(), JTEOptions(), true);
    QCOMPARE(runsOf(renderer), lines);
}

// A drawn line keeps the shapes of its text for the next drawing; an edit, a
// new style or new options make the line draw as a fresh build draws it.
void TestRenderer::drawnLinesDrawAnewWhenTheyChange_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QVector<int>>("tabWidths");

    const QString lines = QStringLiteral("one\tx+1=2 first\nsecond line");
    QTest::newRow("a drawn line edited")
        << EditedBox(lines).equations({"x+1=2"}).after("second").type(" more").after("one").type("d").steps()
        << QVector<int>{80, 80, 80, 80};
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat red;
    red.setForeground(QColor(kRed));
    QTest::newRow("a drawn line restyled")
        << EditedBox(lines).equations({"x+1=2"}).format("first", bold).format("second", sizedFormat(30, false))
               .format("line", red).steps()
        << QVector<int>{80, 80, 80, 80, 80};
    // The same HTML is set three times; only the tab width changes, from 80 to 30 and back, so the
    // options alone must make the line draw anew.
    const QString html = EditedBox(lines).equations({"x+1=2"}).steps().last();
    QTest::newRow("options changed") << QStringList{html, html, html} << QVector<int>{80, 30, 80};
}

void TestRenderer::drawnLinesDrawAnewWhenTheyChange()
{
    QFETCH(QStringList, steps);
    QFETCH(QVector<int>, tabWidths);

    // Draws at the origin on a fresh canvas and flushes the painter, so the two images can be
    // compared pixel for pixel with QImage's ==.
    const auto draw = [](JTVaruZodivoRenderer& renderer) {
        Canvas canvas;
        renderer.drawText(&canvas.painter, 0, 0, 0x21, 0.0, false);
        canvas.painter.end();
        return canvas.image;
    };
    JTVaruZodivoRenderer drawn;
    // The widget flips the toggle whenever its options change.
    bool toggle = false;
    for (int i = 0; i < steps.size(); ++i) {
        JTEOptions options;
        options.TabWidth = tabWidths.at(i);
        // The toggle flips whenever the width differs from the previous step's. For widths {80,
        // 30, 80} it is false, true, then false again, and each flip marks the options as changed.
        toggle = toggle != (i > 0 && tabWidths.at(i) != tabWidths.at(i - 1));
        options.ChangeToggle = toggle;
        drawn.set(steps.at(i), options, false);
        JTVaruZodivoRenderer fresh;
        fresh.set(steps.at(i), options, false);
        // The reused renderer must give exactly the image of a renderer built for this step alone,
        // so no line may keep shapes drawn for an older text, style or tab width.
        QVERIFY2(draw(drawn) == draw(fresh), qPrintable(QString::number(i)));
    }
}

JT_TEST_MAIN(TestRenderer)
#include "tst_renderer.moc"
