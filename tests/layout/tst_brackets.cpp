// Brackets: short ones drawn as text, tall ones stacked from pieces, the line
// brackets, bracket groups with their kinds, bounds and bar, and the font
// sizing that the pieces use.

#include "jttest.h"
#include "layouttestsupport.h"

#include "layout/jtebracketsrender.h"
#include "layout/jtelayoutfonts.h"
#include "model/jtetokenfactory.h"

#include <QRegularExpression>

using namespace LayoutTest;

namespace {

// Every case passes the same third argument, 20, to boxOf, so contents built here differ only in
// height and align.
JTESize contentsOf(int height, int align = 0)
{
    return boxOf(height, align, 20);
}

// The painter is declared after the device because members are built in declaration order, and the
// painter opens on the device when it is built.
struct Recorder {
    RecordingDevice device;
    QPainter painter{&device};
    // Metrics are taken against the recording device, so they use its resolution rather than the
    // screen's and agree with what the painter measures.
    QFontMetrics metrics(const QFont& font) const { return QFontMetrics(font, &device); }
    // The characters drawn, in drawing order (the bottom piece first).
    QString drawnCharacters() const
    {
        // Joins the text of each recorded draw call in order, so a stack of three pieces followed
        // by "x" reads as four characters.
        QString out;
        for (const DrawnText& text : device.engine.texts)
            out += text.text;
        return out;
    }
};

// The pattern of a stack of pieces, bottom piece first: the bottom piece,
// extensions, and the top piece.
QString stackPattern(ushort bottom, ushort extension, ushort top)
{
    // The "*" after the extension lets the regular expression match any number of extensions,
    // including none, so a stack of only a bottom and a top piece also fits.
    return QString(QChar(bottom)) + QChar(extension) + "*" + QChar(top);
}

// Whether `drawn` is `pattern` whole.
bool drawnAs(const QString& drawn, const QString& pattern)
{
    // Anchoring makes the pattern match the whole drawn string, so stray characters before or
    // after a stack fail the check.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(drawn).hasMatch();
}

// The runs of ink (alpha above `threshold`) along one row of an image, in
// pixels: first and last of each.
QVector<QPair<int, int>> inkRuns(const QImage& image, int row, int threshold = 127)
{
    QVector<QPair<int, int>> runs;
    // The row is read as 32-bit pixels, so the image must use a 32-bit format.
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
    for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(line[x]) <= threshold)
            continue;
        // A new run starts when there is none yet or the last one ended before x - 1. For example,
        // ink at x = 3, 4, 5 and 9 gives runs {3,5} and {9,9}.
        if (runs.isEmpty() || runs.last().second != x - 1)
            runs.append({x, x});
        else
            runs.last().second = x;
    }
    return runs;
}

// A bracket group around one variable, with optional bounds.
struct Group {
    JTEOptions options;
    // Owns the tokens of the group, which are created through it.
    JTETokenFactory factory;
    JTEToken* group;
    Recorder recorder;

    // The group token holds the bracket kinds as its text and one variable token as its only
    // contents in list1.
    explicit Group(const QString& kinds, const QString& contents = "x")
    {
        group = factory.Create(TK_BRACKETS);
        group->text = kinds;
        JTEToken* inside = factory.Create(TK_VARIABLE);
        inside->text = contents;
        group->list1.Add(inside);
    }
    void addBounds(const QString& upper, const QString& lower)
    {
        // Upper is added before lower, so list2 holds the upper bound first. Both are given power
        // level 1.
        for (const QString& text : {upper, lower}) {
            JTEToken* bound = factory.Create(TK_NUMBER);
            bound->text = text;
            bound->powerLevel = 1;
            group->list2.Add(bound);
        }
    }
    JTESize measure() { return group->GetExtent(&recorder.painter, 0, JTESize(), options, &factory, {}); }
    // Draw follows a fresh measure, so sizes are current before anything is drawn.
    void draw(int x = 0, int y = 60)
    {
        measure();
        JTStrikeOutInfo strikeOut;
        group->Draw(&recorder.painter, x, y, true, options, &factory, {}, strikeOut);
    }
};

} // namespace

class TestBrackets : public QObject
{
    Q_OBJECT

private slots:
    void shortUpToOnePointTwoLines();
    void drawnAsTextWhenShort_data();
    void drawnAsTextWhenShort();
    void lineBracketsAlwaysLines();
    void barBracketsShortAreBars();
    void pieces_data();
    void pieces();
    void tallInkSpansContents_data();
    void tallInkSpansContents();
    void groupWithoutClosingBracket();
    void piecewiseBraceAlone();
    void piecewiseRelationAtMiddle_data();
    void piecewiseRelationAtMiddle();
    void tallGroupHoldsItsBrackets_data();
    void tallGroupHoldsItsBrackets();
    void boundsMakeBracketsTaller();
    void boundsSizeTheBracketsOfTinyContents();
    void tallStrokesLikeTheText();
    void tallBarGapsEqual();
    void groupWithoutTextIsItsContents_data();
    void groupWithoutTextIsItsContents();
    void barOverGroup();
    void fontGrowsAtMostTenSteps();
    void fontShrinksToOneStepAbove();
    void fontShrinkingIsBounded();
    void fontShrinkMatchesStepwiseWalk();
};

// The bracket is drawn as text while the contents are at most 1.2 lines tall. Above that it grows
// by the font's descent, and its align grows by half the descent.
void TestBrackets::shortUpToOnePointTwoLines()
{
    Recorder r;
    // A size whose line height makes 1.2 lines a whole number.
    QFont font("Times New Roman");
    // Looks in quarter points for a size whose line height divides by 5, so 1.2 lines is a whole
    // number of pixels. For example, a height of 20 gives a limit of 24.
    for (double size = 8; size < 40; size += 0.25) {
        font.setPointSizeF(size);
        if (r.metrics(font).height() % 5 == 0)
            break;
    }
    const int lineHeight = r.metrics(font).height();
    QCOMPARE(lineHeight % 5, 0);
    const int limit = lineHeight * 6 / 5;

    // Exactly at the limit the bracket is still short: its width is that of the text "(" and the
    // contents' align of 3 passes through unchanged.
    const JTESize atLimit = JTEBracketsRender::GetExtent(&r.painter, "(", contentsOf(limit, 3), font);
    QCOMPARE(atLimit.width, r.metrics(font).size(0, "(").width());
    QCOMPARE(atLimit.align, 3);

    const JTESize above = JTEBracketsRender::GetExtent(&r.painter, "(", contentsOf(limit + 1, 3), font);
    const int descent = r.metrics(font).descent();
    QCOMPARE(above.height, limit + 1 + descent);
    QCOMPARE(above.align, 3 + descent / 2);
    QVERIFY(above.width > 0);
}

void TestBrackets::drawnAsTextWhenShort_data()
{
    QTest::addColumn<int>("pointSize");
    // The font of the pieces has taller lines than the font at these sizes:
    // the drawing still decides as the measure did, in the given font.
    QTest::newRow("12 points") << 12;
    QTest::newRow("48 points") << 48;
}

void TestBrackets::drawnAsTextWhenShort()
{
    QFETCH(int, pointSize);
    Recorder r;
    const QFont font("Times New Roman", pointSize);
    // 1.2 lines is truncated to whole pixels, the same limit the measure compares against.
    const int limit = int(1.2 * r.metrics(font).height());
    QString kind = "(";
    const QSize text = r.metrics(font).size(0, kind);
    QCOMPARE(JTEBracketsRender::GetExtent(&r.painter, kind, contentsOf(limit), font).width, text.width());
    // Draw returns false for a short bracket and records nothing, which leaves the text to the
    // caller. The measured width matches that text.
    QVERIFY(!JTEBracketsRender::Draw(&r.painter, 0, 30, kind, contentsOf(limit), font));
    QVERIFY(r.device.engine.texts.isEmpty());
    QVERIFY(JTEBracketsRender::GetExtent(&r.painter, kind, contentsOf(limit + 1), font).height > limit + 1);
    // One pixel over the limit, Draw returns true and draws a stack of bottom, extension and top
    // pieces itself.
    QVERIFY(JTEBracketsRender::Draw(&r.painter, 0, 30, kind, contentsOf(limit + 1), font));
    QVERIFY2(drawnAs(r.drawnCharacters(), stackPattern(0x239D, 0x239C, 0x239B)), qPrintable(r.drawnCharacters()));
}

void TestBrackets::lineBracketsAlwaysLines()
{
    // The line kinds are drawn as strokes even around contents only 8 pixels tall.
    for (const QString& lineKind : {QString("[|"), QString("|]")}) {
        Recorder r;
        QString kind = lineKind;
        // With y = 30, align 2 and height 8, the upright stroke runs from 24 to 32, the bottom and
        // top of the contents' box.
        QVERIFY(JTEBracketsRender::Draw(&r.painter, 10, 30, kind, contentsOf(8, 2), QFont("Times New Roman", 12)));
        // The outer stroke is one line with corners, the upright another.
        QCOMPARE(r.device.engine.polygons.size(), 1);
        QCOMPARE(r.device.engine.polygons.first().size(), 4);
        QCOMPARE(r.device.engine.lines.size(), 1);
        QVERIFY(r.device.engine.texts.isEmpty());
        const QLineF middle = r.device.engine.lines.last();
        QCOMPARE(middle.y1(), 30.0 + 2 - 8);
        QCOMPARE(middle.y2(), 30.0 + 2);
        QCOMPARE(middle.x1(), middle.x2());
    }
}

void TestBrackets::barBracketsShortAreBars()
{
    for (const QString& barKind : {QString("|["), QString("]|")}) {
        Recorder r;
        // Draw takes the kind by reference and rewrites it, so a copy is passed. A short bar kind
        // comes back as "|", not drawn, to be drawn as text.
        QString kind = barKind;
        QVERIFY(!JTEBracketsRender::Draw(&r.painter, 0, 30, kind, contentsOf(5), QFont("Times New Roman", 12)));
        QCOMPARE(kind, QString("|"));
    }
}

void TestBrackets::pieces_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("lines"); // contents height in ascents of the piece font
    // For kinds other than braces the middle piece equals the extension, which is how pieces()
    // tells braces apart.
    QTest::addColumn<QString>("pieces"); // bottom, extension, middle, top
    // The fewest pieces the stack must have for that contents height.
    QTest::addColumn<int>("fewest");
    const auto pieces = [](std::initializer_list<ushort> codes) {
        QString s;
        for (ushort code : codes)
            s += QChar(code);
        return s;
    };
    QTest::newRow("brace of two lines") << "{" << 2.0 << pieces({0x23A9, 0x23AA, 0x23A8, 0x23A7}) << 3;
    QTest::newRow("brace of four lines") << "{" << 3.75 << pieces({0x23A9, 0x23AA, 0x23A8, 0x23A7}) << 5;
    QTest::newRow("closing brace") << "}" << 4.5 << pieces({0x23AD, 0x23AA, 0x23AC, 0x23AB}) << 5;
    QTest::newRow("parenthesis") << ")" << 2.5 << pieces({0x23A0, 0x239F, 0x239F, 0x239E}) << 3;
    QTest::newRow("square bracket") << "[" << 1.9 << pieces({0x23A3, 0x23A2, 0x23A2, 0x23A1}) << 2;
    QTest::newRow("bar") << "|" << 2.5 << pieces({0x23AA, 0x23AA, 0x23AA, 0x23AA}) << 3;
    QTest::newRow("integral") << QString(QChar(0x222B)) << 3.0 << pieces({0x2321, 0x23AE, 0x23AE, 0x2320}) << 3;
}

void TestBrackets::pieces()
{
    // The bottom piece, extensions (a brace's middle piece in the middle of
    // an odd count) and the top piece, at even steps one above the other.
    QFETCH(QString, kind);
    QFETCH(double, lines);
    QFETCH(QString, pieces);
    QFETCH(int, fewest);
    Recorder r;
    const QFont font("Times New Roman", 12);
    // The pieces come from a bold Symbola font chosen for the kind, not from the text's own font.
    const QFont pieceFont = JTEBracketsRender::PieceFont(&r.painter, kind, font);
    QCOMPARE(pieceFont.family(), QString("Symbola"));
    QVERIFY(pieceFont.bold());
    QVERIFY(JTEBracketsRender::HasPieces(&r.painter, kind, font));
    // Contents height in pixels: lines times the piece font's ascent, truncated.
    const JTESize contents = contentsOf(int(lines * r.metrics(pieceFont).ascent()), 4);
    QVERIFY(JTEBracketsRender::Draw(&r.painter, 10, 50, kind, contents, font));
    const QString drawn = r.drawnCharacters();
    QVERIFY2(drawn.size() >= fewest, qPrintable(drawn));
    const bool brace = pieces.at(2) != pieces.at(1);
    // With 5 drawn characters, expected is the bottom, 3 extensions and the top. For a brace,
    // index 2 then becomes the middle piece, which is why a brace's count must be odd.
    QString expected = pieces.at(0) + QString(drawn.size() - 2, pieces.at(1)) + pieces.at(3);
    if (brace) {
        QVERIFY(drawn.size() % 2 == 1);
        expected[drawn.size() / 2] = pieces.at(2);
    }
    QCOMPARE(drawn, expected);
    const QVector<DrawnText>& texts = r.device.engine.texts;
    // Pieces are recorded bottom first, so each later piece stands higher and the step from one to
    // the next is positive.
    const double step = texts.at(0).position.y() - texts.at(1).position.y();
    QVERIFY(step > 0);
    for (int i = 1; i < texts.size(); ++i) {
        // Each step may differ from the first by one pixel of rounding, and every piece shares the
        // first one's x.
        QVERIFY(qAbs(texts.at(i - 1).position.y() - texts.at(i).position.y() - step) <= 1);
        QCOMPARE(texts.at(i).position.x(), texts.first().position.x());
    }
}

void TestBrackets::tallInkSpansContents_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("align");
    for (const char* kind : {"(", ")", "[", "]", "{", "}", "|", "[|", "|]"}) {
        // Each kind is tried at four contents sizes, from a little over a line to several lines.
        // Rows are named like "( 18/4".
        for (const QPair<int, int>& contents : {qMakePair(18, 4), qMakePair(29, 11), qMakePair(47, 16), qMakePair(130, 60)})
            QTest::addRow("%s %d/%d", kind, contents.first, contents.second) << kind << contents.first << contents.second;
    }
    QTest::addRow("integral 40/13") << QString(QChar(0x222B)) << 40 << 13;
}

void TestBrackets::tallInkSpansContents()
{
    // A tall bracket's ink reaches from above the top of the contents' box
    // to below its bottom, in one stroke, and stays inside its own box.
    QFETCH(QString, kind);
    QFETCH(int, height);
    QFETCH(int, align);
    const double scale = 4;
    const int baseline = 100;
    const JTESize contents = contentsOf(height, align);
    const QFont font("Times New Roman", 12);
    // Drawn at four times the size, so one point is four pixels of the 160 by 1040 image.
    QImage image = blankImage(QSize(int(40 * scale), int(260 * scale)));
    QPainter painter;
    QVERIFY(JTEPaintSetup::begin(&painter, &image, scale));
    painter.setRenderHint(QPainter::Antialiasing);
    const JTESize box = JTEBracketsRender::GetExtent(&painter, kind, contents, font);
    QVERIFY(JTEBracketsRender::Draw(&painter, 10, baseline, kind, contents, font));
    painter.end();
    const QRect ink = inkBounds(image);
    // For 18/4 the contents run from (100 + 4 - 18) * 4 = 344 to (100 + 4) * 4 = 416 in image
    // rows.
    const double contentsTop = (baseline + align - height) * scale;
    const double contentsBottom = (baseline + align) * scale;
    QVERIFY2(ink.top() <= contentsTop && ink.bottom() + 1 >= contentsBottom,
             qPrintable(QString("ink rows %1 to %2, contents %3 to %4")
                            .arg(ink.top()).arg(ink.bottom()).arg(contentsTop).arg(contentsBottom)));
    // The alpha threshold of 1 counts even faint antialiased pixels, so any empty row between the
    // ink's top and bottom means the stroke is broken.
    for (int row = ink.top(); row <= ink.bottom(); ++row)
        QVERIFY2(!inkRuns(image, row, 1).isEmpty(), qPrintable(QString("no ink in row %1").arg(row)));
    // The ink must stay within the measured box, with one pixel of tolerance at each end.
    QVERIFY(ink.top() >= (baseline + box.align - box.height) * scale - 1);
    QVERIFY(ink.bottom() + 1 <= (baseline + box.align) * scale + 1);
}

void TestBrackets::groupWithoutClosingBracket()
{
    Group open("(,");
    Group both("(,)");
    const JTESize openSize = open.measure();
    const JTESize bothSize = both.measure();
    const int contents = open.group->list1.extent().width;
    // With no closing bracket, the group is only as wide as its contents plus the text width of
    // "(".
    QCOMPARE(openSize.width, contents + open.recorder.metrics(open.options.Font).size(0, "(").width());
    QVERIFY(bothSize.width > openSize.width);
    open.draw();
    QCOMPARE(open.recorder.drawnCharacters(), QString("(x"));
}

void TestBrackets::piecewiseBraceAlone()
{
    // With "#" as the closing kind, the brace is drawn alone and nothing closes the group.
    Group brace("{,#");
    brace.draw();
    QCOMPARE(brace.recorder.drawnCharacters(), QString("{x"));
    QCOMPARE(brace.options.MatrixAlign, 1);
}

void TestBrackets::piecewiseRelationAtMiddle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rowSpacing"); // hundredths of a millimetre
    // Two cases laid out as a matrix of values and conditions after the brace.
    const QString twoCases = "f(x)={  (x^2)&(2x)  (x<0)&(x>=0)  #";
    QTest::newRow("rows close together") << twoCases << 10;
    QTest::newRow("rows 5 mm apart") << twoCases << 500;
    QTest::newRow("three cases") << "y={  (1)&(0)&(-1)  (x>0)&(x=0)&(x<0)  #" << 10;
}

void TestBrackets::piecewiseRelationAtMiddle()
{
    // The relation before a piecewise definition stands at the middle of
    // its brace, whatever the spacing of the cases.
    QFETCH(QString, text);
    QFETCH(int, rowSpacing);
    JTEOptions options;
    options.MatrixVerticalSpacing = rowSpacing;
    auto equation = parse(text, options);
    Recorder r;
    const JTESize box = equation->GetExtent(&r.painter, options);
    // Choosing y as 100 + height - align puts the top of the equation's box at y = 100.
    equation->Draw(&r.painter, 0, 100 + box.height - box.align, options);
    double relationMiddle = 0;
    QRect brace;
    for (const DrawnText& drawn : qAsConst(r.device.engine.texts)) {
        // Ink is measured in each drawn text's own font and moved to where it was drawn.
        const QRect ink = JTELayoutFonts::inkRect(&r.painter, drawn.font, drawn.text).translated(drawn.position.toPoint());
        // Only the first "=" is taken, since the conditions also contain "=" signs that are drawn
        // later.
        if (drawn.text == "=" && relationMiddle == 0)
            relationMiddle = (ink.top() + ink.bottom() + 1) / 2.0;
        else if (drawn.text.at(0).unicode() >= 0x23A7 && drawn.text.at(0).unicode() <= 0x23AA)
            brace |= ink;
    }
    QVERIFY(relationMiddle != 0);
    QVERIFY(!brace.isNull());
    // QRect's bottom is inclusive, hence the + 1 when taking the middle.
    const double braceMiddle = (brace.top() + brace.bottom() + 1) / 2.0;
    QVERIFY2(qAbs(braceMiddle - relationMiddle) <= 1,
             qPrintable(QString("brace's middle %1, relation's %2").arg(braceMiddle).arg(relationMiddle)));
}

void TestBrackets::tallGroupHoldsItsBrackets_data()
{
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<QString>("opening");
    QTest::newRow("both brackets") << "(,)" << "(";
    QTest::newRow("no closing bracket") << "(," << "(";
    QTest::newRow("piecewise brace") << "{,#" << "{";
}

void TestBrackets::tallGroupHoldsItsBrackets()
{
    QFETCH(QString, kinds);
    QFETCH(QString, opening);
    Group group(kinds);
    // Contents three lines tall: the brackets are built from pieces.
    JTEToken* contents = group.group->list1.GetAt(0);
    // The variable is turned into a fraction of two columns, each with a letter in list1 and
    // list2. The first row fills list1 and the second list2.
    contents->type = TK_FRACTION;
    contents->text.clear();
    for (const char* cell : {"a", "b"}) {
        JTEToken* row = group.factory.Create(TK_COLUMN);
        for (JTETokenList* list : {&row->list1, &row->list2}) {
            JTEToken* letter = group.factory.Create(TK_VARIABLE);
            letter->text = cell;
            list->Add(letter);
        }
        (contents->list1.IsEmpty() ? contents->list1 : contents->list2).Add(row);
    }
    const JTESize size = group.measure();
    const JTESize inside = group.group->list1.extent();
    QVERIFY(inside.height > 3 * group.recorder.metrics(group.options.Font).height());
    const JTESize bracket = JTEBracketsRender::GetExtent(&group.recorder.painter, opening, inside, group.options.Font);
    QVERIFY(bracket.height > inside.height);
    // The group takes both its height and its align from the tall bracket, not from its contents.
    QCOMPARE(size.height, bracket.height);
    QCOMPARE(size.align, bracket.align);
}

void TestBrackets::boundsMakeBracketsTaller()
{
    Group group("[,]");
    group.addBounds("1", "0");
    const JTESize size = group.measure();
    QVERIFY(size.width > group.group->list1.extent().width);
    group.draw(0, 60);
    const QString drawn = group.recorder.drawnCharacters();
    // Both brackets are built from pieces for 1.5 times the contents' height.
    QVERIFY2(drawnAs(drawn, stackPattern(0x23A3, 0x23A2, 0x23A1) + "x" + stackPattern(0x23A6, 0x23A5, 0x23A4) + "10"),
             qPrintable(drawn));
    const QVector<DrawnText>& texts = group.recorder.device.engine.texts;
    // The upper bound is second to last because it was added first and is drawn before the lower.
    const DrawnText upper = texts.at(texts.size() - 2);
    const DrawnText lower = texts.last();
    QVERIFY(upper.position.y() < lower.position.y());
    QCOMPARE(upper.position.x(), lower.position.x());
}

void TestBrackets::boundsSizeTheBracketsOfTinyContents()
{
    // The brackets reach over the upper and lower values, drawn as measured.
    Group group("(,)", "-");
    // A minus at power level 2 gives contents far shorter than the bounds, so the bounds alone
    // make the brackets tall enough for pieces.
    group.group->list1.GetAt(0)->type = TK_NUMBER;
    group.group->list1.GetAt(0)->powerLevel = 2;
    group.addBounds("1", "0");
    group.draw();
    const QString drawn = group.recorder.drawnCharacters();
    QVERIFY2(drawnAs(drawn, stackPattern(0x239D, 0x239C, 0x239B) + "-" + stackPattern(0x23A0, 0x239F, 0x239E) + "10"),
             qPrintable(drawn));
}

namespace {

// The widest first run of ink over the rows of an image: the thickest stroke
// of the equation's first character, in points.
double firstStroke(const QImage& image, double scale)
{
    int widest = 0;
    for (int row = 0; row < image.height(); ++row) {
        const QVector<QPair<int, int>> runs = inkRuns(image, row);
        // Only the first run in each row counts, which keeps the measurement on the leftmost
        // character.
        if (!runs.isEmpty())
            widest = qMax(widest, runs.first().second - runs.first().first + 1);
    }
    return widest / scale;
}

// Eight pixels to the point, so a stroke's width can be measured to an eighth of a point.
const double Scale = 8;

} // namespace

void TestBrackets::tallStrokesLikeTheText()
{
    // Tall bars and parentheses are stroked within half as much again as the
    // text's own parenthesis, and not much more than its bar.
    JTEOptions options;
    JTESize box;
    const double textParenthesis = firstStroke(renderEquation("(x)", options, Scale, &box), Scale);
    const double textBar = firstStroke(renderEquation("|x|", options, Scale, &box), Scale);
    const double tallParenthesis = firstStroke(renderEquation("(x/2)", options, Scale, &box), Scale);
    const double tallBar = firstStroke(renderEquation("|x/2|", options, Scale, &box), Scale);
    const QString strokes = QString("text ( %1, text | %2, tall ( %3, tall | %4")
                                .arg(textParenthesis).arg(textBar).arg(tallParenthesis).arg(tallBar);
    // Each tall stroke is compared with both text strokes, so a bar too heavy for either fails.
    QVERIFY2(tallParenthesis <= 1.5 * textParenthesis, qPrintable(strokes));
    QVERIFY2(tallBar <= 1.5 * textParenthesis, qPrintable(strokes));
    QVERIFY2(tallBar <= 2.5 * textBar, qPrintable(strokes));
}

void TestBrackets::tallBarGapsEqual()
{
    // Along the fraction bar: the left bar, the fraction bar, the right bar.
    JTEOptions options;
    JTESize box;
    const QImage image = renderEquation("|x/2|", options, Scale, &box);
    int barRow = 0;
    int longest = 0;
    // The row holding the longest run of ink is taken as the fraction bar's row.
    for (int row = 0; row < image.height(); ++row) {
        for (const QPair<int, int>& run : inkRuns(image, row)) {
            if (run.second - run.first > longest) {
                longest = run.second - run.first;
                barRow = row;
            }
        }
    }
    const QVector<QPair<int, int>> runs = inkRuns(image, barRow);
    // That row must cross exactly three strokes, so the bars reach down to the fraction bar.
    QCOMPARE(runs.size(), 3);
    // A gap runs from the last pixel of one run to the first of the next, converted to points.
    const double left = (runs.at(1).first - runs.at(0).second) / Scale;
    const double right = (runs.at(2).first - runs.at(1).second) / Scale;
    QVERIFY2(qAbs(left - right) <= 1.0, qPrintable(QString("gaps %1 and %2").arg(left).arg(right)));
}

void TestBrackets::groupWithoutTextIsItsContents_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("no text") << "";
    QTest::newRow("blank brackets") << ",";
    QTest::newRow("hashes") << "#,#";
    // Every row's opening and closing kinds are blank, "#" or missing, so no bracket is drawn.
    QTest::newRow("blank opening, closing hash") << ",#";
}

void TestBrackets::groupWithoutTextIsItsContents()
{
    // Neither a group without text nor one whose brackets are blank draws
    // a bracket.
    QFETCH(QString, text);
    Group group(text);
    const JTESize size = group.measure();
    const JTESize contents = group.group->list1.extent();
    // Width, height and align must all equal the contents' own.
    QCOMPARE(size.width, contents.width);
    QCOMPARE(size.height, contents.height);
    QCOMPARE(size.align, contents.align);
    group.draw();
    QCOMPARE(group.recorder.drawnCharacters(), QString("x"));
}

void TestBrackets::barOverGroup()
{
    Group group("");
    // An empty kind string means no bracket, so the only stroke recorded comes from the modifier.
    group.group->modifier = 4;
    group.draw(5, 60);
    QCOMPARE(group.recorder.device.engine.lines.size(), 1);
    const JTESize size = group.group->size;
    // Along the top of the box, half its width inside.
    const double top = 60 - size.height + size.align + group.group->lineWidth / 2;
    QCOMPARE(group.recorder.device.engine.lines.first(), QLineF(5, top, 5 + size.width, top));
}

void TestBrackets::fontGrowsAtMostTenSteps()
{
    Recorder r;
    r.painter.setFont(QFont("Times New Roman", 12));
    SetFontFromHeight(&r.painter, 1000);
    // A target of 1000 pixels would need far more, but 12 grows by only ten quarter-point steps to
    // 14.5. Each step sets weight 99.
    QCOMPARE(r.painter.font().pointSizeF(), 14.5);
    QCOMPARE(r.painter.font().weight(), 99);
}

void TestBrackets::fontShrinksToOneStepAbove()
{
    Recorder r;
    QFont font("Times New Roman", 20);
    r.painter.setFont(font);
    SetFontFromHeight(&r.painter, 8);
    const double size = r.painter.font().pointSizeF();
    QVERIFY(size < 20);
    QFont below = r.painter.font();
    below.setPointSizeF(size - 0.25);
    // The result is the smallest quarter-point size whose ascent is still over 8: one step lower,
    // the ascent fits within 8.
    QVERIFY(r.metrics(below).ascent() <= 8);
    QVERIFY(r.metrics(r.painter.font()).ascent() > 8);
}

void TestBrackets::fontShrinkingIsBounded()
{
    Recorder r;
    r.painter.setFont(QFont("Times New Roman", 12));
    // A negative target cannot be met, so shrinking stops at the floor, somewhere between 0.25 and
    // 0.5 points.
    SetFontFromHeight(&r.painter, -5);
    QVERIFY(r.painter.font().pointSizeF() >= 0.25);
    QVERIFY(r.painter.font().pointSizeF() <= 0.5);
}

void TestBrackets::fontShrinkMatchesStepwiseWalk()
{
    Recorder r;
    for (const QString& family : {QString("Symbol"), QString("Times New Roman")}) {
        // Heights from 0 to 39 pixels, starting at 30 points in each family.
        for (int height = 0; height < 40; ++height) {
            QFont start(family);
            start.setPointSizeF(30);
            // The walk one quarter point at a time.
            QFont walk = start;
            // The walk stops before the size would drop below 0.25.
            while (r.metrics(walk).ascent() > height && walk.pointSizeF() - 0.25 >= 0.25) {
                walk.setPointSizeF(walk.pointSizeF() - 0.25);
                walk.setWeight(99);
            }
            // If the walk reached an ascent within the height, the expected size is one step back
            // up, the last size still too tall. If it hit the floor first, the floor itself is
            // expected.
            const double expected = r.metrics(walk).ascent() <= height ? walk.pointSizeF() + 0.25 : walk.pointSizeF();
            r.painter.setFont(start);
            SetFontFromHeight(&r.painter, height);
            // Only starting sizes that must shrink are checked. Otherwise the expected value would
            // be a step above the start.
            if (r.metrics(start).ascent() > height)
                QCOMPARE(r.painter.font().pointSizeF(), expected);
        }
    }
}

JT_TEST_MAIN(TestBrackets)
#include "tst_brackets.moc"
