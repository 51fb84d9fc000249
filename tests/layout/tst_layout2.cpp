// Over-marks and vectors, the operators the layout draws itself, matrices,
// combinations and long division: measured by their formulas and drawn on a
// recording device, with renders of every construct written to the build
// folder for people to look at.

#include "jttest.h"
#include "layouttestsupport.h"
#include "treebuilder.h"
#include "../export_text/exportcorpus.h"
#include "../model/modeldump.h"

#include "layout/jtebracketsrender.h"
#include "layout/jtequationaligner.h"

#include <QDir>
#include <QRandomGenerator>
#include <QtMath>

using namespace LayoutTest;
using TreeBuilder::Builder;

namespace {

// The integral character, passed to JTEBracketsRender::GetExtent to learn the box the sign takes
// when stretched to a given contents height; the integral tests compare the operator's measures
// with that box.
const QString IntegralSign(QChar(0x222B));

// An equation built by hand, measured and drawn on a recording 72 dpi device.
struct Scene {
    // The painter is begun on the recording device here so measure() and draw() can use it at
    // once; painter is declared after device, so it is destroyed first and never outlives the
    // device it paints on.
    Scene() { painter.begin(&device); }

    // Hands the tokens to the builder as the root row and returns its first token, or nullptr for
    // an empty row. The tests read that token's size and measures after measuring, and some call
    // this twice in one scene before reading the returned token again.
    JTEToken* root(std::initializer_list<JTEToken*> tokens)
    {
        b.root(tokens);
        return equation.root.IsEmpty() ? nullptr : equation.root.GetAt(0);
    }

    JTESize measure()
    {
        // The root row and the equation are both marked for measuring again before GetExtent, so a
        // scene whose tokens or options changed since an earlier call is measured as it now
        // stands.
        equation.root.RecalcExtent();
        equation.extentDirty = true;
        return equation.GetExtent(&painter, options);
    }

    // Measures and draws the equation with its baseline at y.
    void draw(int x = 20, int y = 200)
    {
        // The box must be known before drawing, since Draw places each row from the sizes the
        // measure left in the tokens.
        measure();
        // Only this draw's texts, lines and polygons are kept for the checks; rects are not
        // cleared here, so a scene drawn twice keeps the rects of both draws.
        device.engine.texts.clear();
        device.engine.lines.clear();
        device.engine.polygons.clear();
        equation.Draw(&painter, x, y, options);
    }

    // Metrics of the font the token itself draws in, which may differ from the base font (a sum
    // sign's is three times its size). They are taken on the recording device so they agree with
    // the widths the layout measured there; QFontMetrics takes a non-const device, hence the cast.
    QFontMetrics metricsOf(const JTEToken* token) const
    {
        return QFontMetrics(token->_fontColor(options, {}, true).font, const_cast<RecordingDevice*>(&device));
    }
    // Metrics of options.Font, the base font; several boxes take their depth from it rather than
    // from the token's own font.
    QFontMetrics baseMetrics() const { return QFontMetrics(options.Font, const_cast<RecordingDevice*>(&device)); }

    // Every recorded text equal to `text`, in the order it was drawn; an empty list means the text
    // was never drawn on its own.
    QList<DrawnText> textsOf(const QString& text) const
    {
        QList<DrawnText> found;
        for (const DrawnText& drawn : device.engine.texts)
            if (drawn.text == text)
                found << drawn;
        return found;
    }

    // Default options; each test changes the ones it needs before its first measure or draw.
    JTEOptions options;
    JTEquation6 equation;
    // The builder keeps a reference to equation, which is declared just above and so is built
    // before it.
    Builder b{equation};
    RecordingDevice device;
    QPainter painter;
};

// A matrix of the given columns, each a list of cell texts, separated by
// `blanks` blank tokens.
JTEToken* matrix(Builder& b, const QList<QStringList>& columns, int blanks = 1, bool leadingBlank = false)
{
    // Cells go into list1 column by column, with blank tokens between columns marking where a new
    // column starts: {{"1","3"},{"2","4"}} with one blank gives 1, 3, blank, 2, 4. A leading blank
    // makes an empty first column.
    JTEToken* m = b.token(TK_MATRIX);
    if (leadingBlank)
        m->list1.Add(b.token(TK_SPACE, " "));
    for (int c = 0; c < columns.size(); ++c) {
        // The c > 0 test keeps blanks from being put before the first column, where they would add
        // an empty one.
        for (int i = 0; c > 0 && i < blanks; ++i)
            m->list1.Add(b.token(TK_SPACE, " "));
        for (const QString& cell : columns.at(c))
            m->list1.Add(b.num(cell));
    }
    return m;
}

// The texts "1" to `count`, one per cell; a count of 0 gives an empty list.
QStringList numbers(int count)
{
    QStringList cells;
    for (int i = 1; i <= count; ++i)
        cells << QString::number(i);
    return cells;
}

// The width of the blanks in a row and the rows below it.
int blankWidth(const JTETokenList& row)
{
    // Sums the widths of TK_SPACE tokens at every depth by recursing into each token's child
    // lists, so blanks nested inside brackets or fractions count too.
    int width = 0;
    for (const JTEToken* token : row.tokens) {
        if (token->type == TK_SPACE)
            width += token->size.width;
        for (const JTETokenList* list : token->childLists())
            width += blankWidth(*list);
    }
    return width;
}

// The default horizontal and vertical matrix spacing, 5 mm, at 72 dpi.
const double Spacing = 500 / (2540.0 / 72);

} // namespace

// Each private slot runs as one test; a slot named with _data fills the rows its namesake runs
// once each.
class TestLayout2 : public QObject
{
    Q_OBJECT

private slots:
    void barSitsOnTheLettersBox_data();
    void barSitsOnTheLettersBox();
    void modifierWithoutLetter_data();
    void modifierWithoutLetter();
    void twoDotsAroundTheCentre();
    void hatAddsHalfAnAscent();
    void twoCapitalVectors_data();
    void twoCapitalVectors();
    void lowerCaseVectors_data();
    void lowerCaseVectors();
    void indicatedVectorOverEmptyName_data();
    void indicatedVectorOverEmptyName();

    // Operators the layout draws itself: integrals, sums and products, limits, the box, the stroke
    // and the evaluation bar.
    void integralWithoutLimits();
    void integralStyleOneCentres();
    void sumSignAndLimits();
    void bodyBeyondTheSign_data();
    void bodyBeyondTheSign();
    void bracketedBodyKeepsItsBlanks_data();
    void bracketedBodyKeepsItsBlanks();
    void limitWithoutApproach();
    void oneSidedLimitDrawsItsSign();
    void everyApproachStandsUnderTheLimit_data();
    void everyApproachStandsUnderTheLimit();
    void boxAroundExpression_data();
    void boxAroundExpression();
    void strokeAndEvaluationBar();
    void unknownOperatorWord();

    // Matrices, permutations and combinations, and long division.
    void matrixGaps();
    void twoBlanksWidenTheGap();
    void oneRowStandsOnTheBaseline();
    void blankBeforeFirstColumn();
    void twentiethRowOneSpacingBelow();
    void cellAlignment_data();
    void cellAlignment();
    void largeMatrices_data();
    void largeMatrices();
    void combinationStyles_data();
    void combinationStyles();
    void longDivisionWithoutDividend();

    void randomTextsLayOutAndWrite();

    void constructInkInsideBox_data();
    void constructInkInsideBox();
    void writeConstructSheets();
};

// Each row names a letter and whether the bar's box is lowered to three quarters of the letter's
// height: x and y are, b and B keep their full height.
void TestLayout2::barSitsOnTheLettersBox_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("lowered");
    QTest::newRow("y is short") << "y" << true;
    QTest::newRow("x is short") << "x" << true;
    QTest::newRow("b is tall") << "b" << false;
    QTest::newRow("capital") << "B" << false;
}

void TestLayout2::barSitsOnTheLettersBox()
{
    QFETCH(QString, letter);
    QFETCH(bool, lowered);
    Scene s;
    JTEToken* variable = s.b.var(letter);
    JTEToken* bar = s.root({s.b.token(TK_MODIFIER, "_", {variable})});
    s.draw(20, 200);
    // The box of the marked row after any lowering, not the letter's own size.
    const JTESize box = bar->list1.extent();
    // With a letter 16 high, a lowered box is int(0.75 * 16) = 12 high.
    QCOMPARE(box.height, lowered ? int(0.75 * variable->size.height) : variable->size.height);
    // The modifier adds one descent of its own font above the box for the bar.
    QCOMPARE(bar->size.height, box.height + s.metricsOf(bar).descent());
    QCOMPARE(bar->size.align, box.align);
    QCOMPARE(s.device.engine.lines.size(), 1);
    const QLineF line = s.device.engine.lines.first();
    // The bar lies on the box's top: baseline 200, depth 4 and height 12 put it at y 192.
    QCOMPARE(line.y1(), qreal(200 + box.align - box.height));
    QCOMPARE(line.y2(), line.y1());
    // The bar spans the box's full width from the drawing's left edge.
    QCOMPARE(line.x1(), 20.0);
    QCOMPARE(line.x2(), qreal(20 + box.width));
    QCOMPARE(s.textsOf(letter).size(), 1);
}

void TestLayout2::modifierWithoutLetter_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("bar") << "_";
    QTest::newRow("dot") << ":";
    QTest::newRow("two dots") << "::";
}

void TestLayout2::modifierWithoutLetter()
{
    QFETCH(QString, code);
    Scene s;
    // A modifier with no letter is measured as one average character, one line tall plus a
    // descent.
    JTEToken* mark = s.root({s.b.token(TK_MODIFIER, code)});
    s.measure();
    const QFontMetrics fm = s.metricsOf(mark);
    QCOMPARE(mark->size.width, fm.averageCharWidth());
    QCOMPARE(mark->size.height, fm.height() + fm.descent());

    // Over a digit the row measure is used, never the reduction.
    JTEToken* digit = s.b.num("2");
    // A digit is never lowered as x and y are, so the box keeps the digit's own height.
    mark = s.root({s.b.token(TK_MODIFIER, code, {digit})});
    s.measure();
    QCOMPARE(mark->list1.extent().height, digit->size.height);
}

void TestLayout2::twoDotsAroundTheCentre()
{
    Scene s;
    JTEToken* mark = s.root({s.b.token(TK_MODIFIER, "::", {s.b.var("m")})});
    s.draw(20, 200);
    const QList<DrawnText> dots = s.textsOf(".");
    QCOMPARE(dots.size(), 2);
    const QFontMetrics fm = s.metricsOf(mark);
    // Each dot is a third of an average character width from the centre, in whole units: an
    // average width of 7 puts them 2 to each side.
    const int third = fm.averageCharWidth() / 3;
    // The centre is where a dot centred on the box would start: box width 10 and a dot advance 3
    // give 20 + 5 - 1 = 24, so the dots start at 22 and 26.
    const int centre = 20 + mark->list1.extent().width / 2 - fm.horizontalAdvance(".") / 2;
    QCOMPARE(dots.at(0).position.x(), qreal(centre - third));
    QCOMPARE(dots.at(1).position.x(), qreal(centre + third));
    const JTESize box = mark->list1.extent();
    // The dots stand on the top of the marked row's box.
    QCOMPARE(dots.at(0).position.y(), qreal(200 + box.align - box.height));
}

void TestLayout2::hatAddsHalfAnAscent()
{
    Scene s;
    JTEToken* hat = s.root({s.b.token(TK_MODIFIER, "^^", {s.b.var("a")})});
    s.draw(20, 200);
    const QFontMetrics fm = s.metricsOf(hat);
    const JTESize box = hat->list1.extent();
    // The hat adds a descent and half an ascent to the row's height, so a caret fits over the
    // letter.
    QCOMPARE(hat->size.height, box.height + fm.descent() + fm.ascent() / 2);
    const QList<DrawnText> carets = s.textsOf("^");
    QCOMPARE(carets.size(), 1);
    // The caret is drawn one descent below the box's top.
    QCOMPARE(carets.first().position.y(), qreal(200 + box.align - box.height + fm.descent()));
}

void TestLayout2::twoCapitalVectors_data()
{
    // DoubleCaps picks how the mark over two capitals is drawn and ArrowHeadStyle whether heads
    // are filled polygons or lines; each row gives the counts of lines and polygons expected.
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("headStyle");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("polygons");
    QTest::newRow("letters only") << 0 << 0 << 0 << 0;
    QTest::newRow("arrow") << 1 << 0 << 1 << 1;
    QTest::newRow("arrow of lines") << 1 << 1 << 3 << 0;
    QTest::newRow("segment") << 2 << 0 << 1 << 0;
    QTest::newRow("line") << 3 << 0 << 1 << 2;
}

void TestLayout2::twoCapitalVectors()
{
    QFETCH(int, style);
    QFETCH(int, headStyle);
    QFETCH(int, lines);
    QFETCH(int, polygons);
    Scene s;
    s.options.DoubleCaps = style;
    s.options.ArrowHeadStyle = headStyle;
    JTEToken* vector = s.root({s.b.token(TK_ABVECTOR, "AB")});
    s.draw(20, 200);
    const QFontMetrics fm = s.metricsOf(vector);
    // The arrow's room is 1.33 descents truncated: a descent of 3 gives int(3.99) = 3.
    const int arrow = int(1.33 * fm.descent());
    QCOMPARE(vector->size.width, fm.size(0, "AB").width());
    // The box is at least as tall as the formula says, and holds the mark's
    // ink: the heads reach a descent above the line.
    const int formulaHeight = fm.size(0, "AB").height() + (style == 0 ? 0 : arrow);
    // Only the letters alone match the formula exactly; with a mark the box may grow beyond it to
    // hold the heads' ink.
    if (style == 0)
        QCOMPARE(vector->size.height, formulaHeight);
    QVERIFY(vector->size.height >= formulaHeight);
    // The depth comes from the base font, not from the vector's font.
    QCOMPARE(vector->size.align, s.baseMetrics().descent());
    const qreal top = 200 + vector->size.align - vector->size.height;
    // Nothing drawn may rise above the box's top; lines are allowed half their pen width, which
    // the pen paints on each side.
    for (const QPolygonF& head : qAsConst(s.device.engine.polygons))
        QVERIFY(head.boundingRect().top() >= top);
    for (const QLineF& line : qAsConst(s.device.engine.lines))
        QVERIFY(qMin(line.y1(), line.y2()) - vector->lineWidth / 2 >= top);
    QCOMPARE(s.device.engine.lines.size(), lines);
    QCOMPARE(s.device.engine.polygons.size(), polygons);
    QCOMPARE(s.textsOf("AB").size(), 1);
    if (lines > 0) {
        const QLineF shaft = s.device.engine.lines.first();
        // The shaft lies half the arrow's room above the letters' top: text 16 high and room 3 put
        // it at 200 - 16 + 1 = 185.
        QCOMPARE(shaft.y1(), qreal(200 - fm.size(0, "AB").height() + arrow / 2));
        QCOMPARE(shaft.length(), qreal(vector->size.width));
    }
    if (polygons > 0) {
        // The right head first: its tip at the right end of the line.
        QVERIFY(s.device.engine.polygons.first().contains(QPointF(20 + vector->size.width,
                                                                   s.device.engine.lines.first().y1())));
    }
}

void TestLayout2::lowerCaseVectors_data()
{
    // DisplayVect picks bold only, underline, tilde or arrow; letters with descenders check the
    // extra room those need.
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("letter");
    QTest::newRow("bold only") << 0 << "v";
    QTest::newRow("underline under a wide letter") << 1 << "m";
    QTest::newRow("underline under a descender") << 1 << "y";
    QTest::newRow("tilde") << 2 << "v";
    QTest::newRow("tilde under a descender") << 2 << "g";
    QTest::newRow("arrow, filled whatever the head style") << 3 << "v";
}

void TestLayout2::lowerCaseVectors()
{
    QFETCH(int, style);
    QFETCH(QString, letter);
    Scene s;
    s.options.DisplayVect = style;
    // Heads drawn as lines are asked for, so the arrow row shows the lower-case arrow's head is
    // still a filled polygon.
    s.options.ArrowHeadStyle = 1;
    JTEToken* vector = s.root({s.b.token(TK_LCVECTOR, letter)});
    s.draw(20, 200);
    const QFontMetrics fm = s.metricsOf(vector);
    QVERIFY(vector->_fontColor(s.options, {}, true).font.bold());
    const bool descender = JTEToken::HasDescender(letter);
    const int d = fm.descent();
    const int average = fm.averageCharWidth();
    const int letterHeight = fm.size(0, letter).height();
    // A descent of 3 gives a tilde over g int(4.5) = 4 extra, over v int(1.5) = 1, and an arrow
    // int(3.99) = 3; bold and underline add nothing.
    const int extra = style == 2 ? int(d * (descender ? 1.5 : 0.5)) : style == 3 ? int(1.33 * d) : 0;
    QCOMPARE(vector->size.height, letterHeight + extra);
    // The box is never narrower than one average character, however narrow the letter.
    QCOMPARE(vector->size.width, qMax(average, fm.size(0, letter).width()));
    // The base font's share is truncated before the letter's is added.
    const int baseShare = int(1.5 * s.baseMetrics().descent());
    // With a base descent of 3, baseShare is int(4.5) = 4, and a tilde under a descender makes the
    // depth int(4 + 4.5) = 8.
    QCOMPARE(vector->size.align, descender && style == 2 ? int(baseShare + 1.5 * d) : baseShare);

    // The letter is centred in one average character width.
    QCOMPARE(s.textsOf(letter).size(), 1);
    // The offset is integer halved: average 7 and a letter 4 wide start it at 21.
    QCOMPARE(s.textsOf(letter).first().position.x(), qreal(20 + (average - fm.size(0, letter).width()) / 2));
    switch (style) {
    case 1: {
        QCOMPARE(s.device.engine.lines.size(), 1);
        const QLineF line = s.device.engine.lines.first();
        QCOMPARE(line.length(), qreal(average));
        // A descent of 3 puts the underline at 204 under a descender, else at 202.
        QCOMPARE(line.y1(), qreal(200 + (descender ? 4 * d / 3 : 2 * d / 3)));
        break;
    }
    case 2:
        QCOMPARE(s.textsOf("~").size(), 1);
        // The tilde's baseline is int(3.5) descents below with a descender, else int(2.5): 210 or
        // 207 for a descent of 3.
        QCOMPARE(s.textsOf("~").first().position.y(), qreal(200 + int(d * (descender ? 3.5 : 2.5))));
        break;
    case 3:
        QCOMPARE(s.device.engine.lines.size(), 1);
        QCOMPARE(s.device.engine.polygons.size(), 1);
        break;
    default:
        QVERIFY(s.device.engine.lines.isEmpty());
        QVERIFY(s.device.engine.polygons.isEmpty());
        break;
    }
}

void TestLayout2::indicatedVectorOverEmptyName_data()
{
    // Each indicated-vector kind with its count of heads and whether its only or first head points
    // left.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("heads");
    QTest::addColumn<bool>("tipAtLeft");
    QTest::newRow("right") << int(TK_IVRIGHT) << 1 << false;
    QTest::newRow("left") << int(TK_IVLEFT) << 1 << true;
    QTest::newRow("both") << int(TK_IVBOTH) << 2 << false;
}

void TestLayout2::indicatedVectorOverEmptyName()
{
    QFETCH(int, type);
    QFETCH(int, heads);
    QFETCH(bool, tipAtLeft);
    Scene s;
    // No name row is given, so the arrow spans one average character width over nothing.
    JTEToken* vector = s.root({s.b.token(JTETokenTypes(type), "-->")});
    s.draw(20, 200);
    const QFontMetrics fm = s.metricsOf(vector);
    const int arrow = int(1.33 * fm.descent());
    QCOMPARE(vector->size.width, fm.averageCharWidth());
    QCOMPARE(vector->size.height, fm.height() + arrow);
    QCOMPARE(s.device.engine.lines.size(), 1);
    const QLineF shaft = s.device.engine.lines.first();
    QCOMPARE(shaft.length(), qreal(fm.averageCharWidth()));
    QCOMPARE(s.device.engine.polygons.size(), heads);
    // The left arrow's tip is at x 20; for the others, including the double one whose first
    // polygon is the right head, it is at the right end.
    const QPointF tip(tipAtLeft ? 20 : 20 + fm.averageCharWidth(), shaft.y1());
    QVERIFY(s.device.engine.polygons.first().contains(tip));
    // The head is as long as the arrow and half as high, in whole units.
    const QRectF head = s.device.engine.polygons.first().boundingRect();
    QCOMPARE(head.width(), qreal(arrow));
    // An arrow room of 3 makes the head 3 wide and 2 * (3 / 2) = 2 high.
    QCOMPARE(head.height(), qreal(2 * (arrow / 2)));
}

void TestLayout2::integralWithoutLimits()
{
    Scene s;
    JTEToken* integral = s.root({s.b.token(TK_CODEDRAW2, "int")});
    s.measure();
    const QFontMetrics base = s.baseMetrics();
    JTESize tall;
    // The sign is measured for contents two base line heights tall, which is what an integral
    // without limits is given.
    tall.height = 2 * base.height();
    const JTESize sign = JTEBracketsRender::GetExtent(&s.painter, IntegralSign, tall, s.options.Font);
    QCOMPARE(integral->measures().operatorSize.width, sign.width);
    QCOMPARE(integral->measures().operatorSize.height, sign.height);
    // The depth is a third of the sign's height truncated: 40 gives int(13.332) = 13.
    QCOMPARE(integral->size.align, int(sign.height * 0.3333));
    QVERIFY(sign.height >= 2 * base.height());

    // Drawn on an image, the sign is two base line heights tall.
    QImage image = blankImage(QSize(200, 200));
    // The recording device keeps no pixels, so the sign is painted on an image to see its real
    // ink.
    QPainter painter;
    QVERIFY(JTEPaintSetup::begin(&painter, &image));
    s.equation.Draw(&painter, 50, 120, s.options);
    painter.end();
    const QRect ink = inkBounds(image);
    QVERIFY(!ink.isNull());
    // The ink is allowed 1.6 to 2.4 line heights because a glyph's ink is not its box.
    QVERIFY2(ink.height() >= 1.6 * base.height() && ink.height() <= 2.4 * base.height(),
             qPrintable(QString("ink %1 tall, line %2").arg(ink.height()).arg(base.height())));
    // The ink may reach at most one pixel below the box's bottom at baseline 120.
    QVERIFY(ink.bottom() <= 120 + integral->size.align + 1);
}

void TestLayout2::integralStyleOneCentres()
{
    Scene s;
    s.options.IntegralStyle = 1;
    JTEToken* integral = s.root({s.b.token(TK_CODEDRAW2, "int", {s.b.num("1000")}, {s.b.num("1")}, {s.b.var("x")})});
    s.draw(20, 200);
    // list1 holds the lower limit (1000) and list2 the upper (1).
    const JTESize l1 = integral->list1.extent();
    const JTESize l2 = integral->list2.extent();
    JTESize tall;
    tall.height = 2 * s.baseMetrics().height();
    const int signWidth = JTEBracketsRender::GetExtent(&s.painter, IntegralSign, tall, s.options.Font).width;
    // The operator is as wide as the widest of both limits and the sign: limits 28 and 7 wide with
    // a sign 12 wide give 28, so the upper limit starts at 20 + 21 / 2 = 30.
    const int w = qMax(qMax(l1.width, l2.width), signWidth);
    QCOMPARE(s.textsOf("1000").size(), 1);
    QCOMPARE(s.textsOf("1000").first().position.x(), qreal(20 + (w - l1.width) / 2));
    QCOMPARE(s.textsOf("1").first().position.x(), qreal(20 + (w - l2.width) / 2));
    // Lower limit on the box's bottom, upper limit's top on the box's top.
    QCOMPARE(s.textsOf("1000").first().position.y(), qreal(200 + integral->size.align - l1.align));
    QCOMPARE(s.textsOf("1").first().position.y(),
             qreal(200 + integral->size.align - integral->size.height + l2.height - l2.align));
    // The body follows the operator (after the room its row keeps for the
    // italic letter's ink).
    QCOMPARE(s.textsOf("x").first().position.x(), qreal(20 + integral->measures().operatorSize.width + integral->list3().inkLead()));
    QCOMPARE(integral->measures().operatorSize.width, w);
}

void TestLayout2::sumSignAndLimits()
{
    // Both words name the same capital sigma sign and must draw it alike.
    for (const QString& word : {QString("sigma"), QString("sum")}) {
        Scene s;
        JTEToken* sum = s.root({s.b.token(TK_CODEDRAW2, word)});
        s.draw(20, 200);
        const QFontMetrics fm = s.metricsOf(sum);
        QCOMPARE(sum->_fontColor(s.options, {}, true).font.pointSizeF(), 3 * s.options.Font.pointSizeF());
        const QString sigma(QChar(0x03A3));
        QCOMPARE(sum->size.width, fm.size(0, sigma).width());
        QCOMPARE(s.textsOf(sigma).size(), 1);
        // The large sign's baseline is one of its own descents below the line's.
        QCOMPARE(s.textsOf(sigma).first().position.y(), qreal(200 + fm.descent()));
    }
    Scene s;
    JTEToken* product = s.root({s.b.token(TK_CODEDRAW2, "product", {s.b.var("k")}, {s.b.var("n")}, {s.b.var("k")})});
    s.draw(20, 200);
    const QFontMetrics fm = s.metricsOf(product);
    const QSize pi = fm.size(0, QString(QChar(0x03A0)));
    const JTESize l1 = product->list1.extent();
    const JTESize l2 = product->list2.extent();
    // The limits overlap the sign by 1.5 descents: a sign 50 high, limits 16 each and descent 10
    // give int(82 - 15) = 67.
    QCOMPARE(product->measures().operatorSize.height, int(pi.height() + l1.height + l2.height - 1.5 * fm.descent()));
    // The depth holds the lower limit under the sign's foot plus the sign's descent.
    QCOMPARE(product->size.align, fm.descent() + l1.height);
    QCOMPARE(product->size.width, product->measures().operatorSize.width + product->list3().extent().width);
    // The upper limit's baseline is the sign's height above the line, moved down 2.5 descents and
    // truncated.
    QCOMPARE(s.textsOf("n").first().position.y(), qreal(int(200 - pi.height() + 2.5 * fm.descent())));
}

void TestLayout2::bodyBeyondTheSign_data()
{
    QTest::addColumn<QString>("sign");
    QTest::addColumn<int>("integralStyle");
    QTest::newRow("integral, limits beside the sign") << "int(a,b)" << 0;
    QTest::newRow("integral, limits centred") << "int(a,b)" << 1;
    QTest::newRow("sum") << "sigma(a,b)" << 0;
    QTest::newRow("product") << "product(a,b)" << 0;
}

void TestLayout2::bodyBeyondTheSign()
{
    // A nest of fractions reaches far above and below the sign: the box
    // grows to hold it, and the limits stay at the sign's foot and head,
    // where a body of one digit leaves them.
    QFETCH(QString, sign);
    QFETCH(int, integralStyle);
    // What one drawing leaves: the operator's box, its body's box and the start points of the
    // limits a and b.
    struct Drawn {
        JTESize box;
        JTESize body;
        QList<QPointF> limits;
    };
    // Each call parses in a fresh scene; value(0) gives a default entry instead of failing when a
    // limit is not drawn, so the comparison below then reports it.
    auto drawnWith = [&](const QString& body) {
        Scene s;
        s.options.IntegralStyle = integralStyle;
        s.equation.Set(sign + " " + body, s.options);
        s.draw(20, 200);
        const JTEToken* op = s.equation.root.GetAt(0);
        return Drawn{op->size,
                     op->body().extent(),
                     {s.textsOf("a").value(0).position, s.textsOf("b").value(0).position}};
    };
    // The limits' places beside a body of one digit are the reference for the tall bodies.
    const QList<QPointF> besideADigit = drawnWith("2").limits;
    for (const QString body : {"1/(2/(3/(4/5)))", "(1/(2/(3/(4/5))))"}) {
        const Drawn drawn = drawnWith(body);
        // align is the depth below the baseline and height minus align the part above, so the box
        // must cover the body on both sides.
        QVERIFY2(drawn.box.align >= drawn.body.align
                     && drawn.box.height - drawn.box.align >= drawn.body.height - drawn.body.align,
                 qPrintable(QString("%1: box %2 high, %3 deep; body %4 high, %5 deep")
                                .arg(body).arg(drawn.box.height).arg(drawn.box.align)
                                .arg(drawn.body.height).arg(drawn.body.align)));
        QCOMPARE(drawn.limits, besideADigit);
    }
}

void TestLayout2::bracketedBodyKeepsItsBlanks_data()
{
    // Rows come from ExportCorpus::bracketedBodyTable, which must provide the columns typed and
    // withoutBlanks fetched below.
    ExportCorpus::bracketedBodyTable();
}

void TestLayout2::bracketedBodyKeepsItsBlanks()
{
    // Blanks typed inside the brackets of a body after limits are drawn as
    // blanks: the brackets enclose the whole body at its height, as without
    // the blanks, and the line is wider by the blanks alone.
    QFETCH(QString, typed);
    QFETCH(QString, withoutBlanks);
    struct Drawn {
        JTESize line;
        JTESize brackets;
        int blanks = 0;
    };
    auto drawn = [](const QString& text) {
        Scene s;
        s.equation.Set(text, s.options);
        s.draw(20, 200);
        // The first token of the operator's body is taken to be the brackets.
        const JTEToken* brackets = s.equation.root.GetAt(0)->body().GetAt(0);
        // The blanks counted are those inside the brackets, at any depth.
        return Drawn{s.equation.root.extent(), brackets->size, blankWidth(brackets->list1)};
    };
    const Drawn blank = drawn(typed);
    const Drawn plain = drawn(withoutBlanks);
    // Without blanks in the typed text the width checks would pass trivially.
    QVERIFY(blank.blanks > 0);
    QCOMPARE(blank.brackets.height, plain.brackets.height);
    QCOMPARE(blank.brackets.align, plain.brackets.align);
    QCOMPARE(blank.brackets.width, plain.brackets.width + blank.blanks);
    QCOMPARE(blank.line.height, plain.line.height);
    QCOMPARE(blank.line.width, plain.line.width + blank.blanks);
}

void TestLayout2::limitWithoutApproach()
{
    Scene s;
    JTEToken* limit = s.root({s.b.token(TK_CODEDRAW2, "lim")});
    s.measure();
    const QFontMetrics fm = s.metricsOf(limit);
    QCOMPARE(limit->size.width, fm.size(0, "lim").width());
    QCOMPARE(limit->size.height, fm.size(0, "lim").height());
    // A bare lim is measured as its word, with the font's descent as depth.
    QCOMPARE(limit->size.align, fm.descent());

    // The approach is a bracket token with the ',' code around x.
    JTEToken* approach = s.b.token(TK_BRACKETS, ",", {s.b.var("x")});
    limit = s.root({s.b.token(TK_CODEDRAW2, "lim", {approach}, {s.b.var("y")})});
    s.draw(20, 200);
    // The approach hangs below the word, its top a descent above the word's bottom.
    QCOMPARE(limit->size.height, fm.size(0, "lim").height() + approach->size.height - fm.descent());
    // The approach's top on the word's baseline; the upper row is not drawn.
    QCOMPARE(s.textsOf("x").first().position.y(), qreal(200 + approach->size.height - approach->size.align));
    QVERIFY(s.textsOf("y").isEmpty());
}

void TestLayout2::oneSidedLimitDrawsItsSign()
{
    // The raised minus of a limit from below is drawn as typed when minus
    // signs are not widened to dashes.
    Scene s;
    // With dashes off the sign is drawn as the typed '-', which textsOf can then find.
    s.options.ExpandSubtract = false;
    s.equation.Set(QStringLiteral("lim(x->0-) f"), s.options);
    s.draw();
    // The first subtract token anywhere in the parsed tree, here the raised sign of "0-".
    const JTEToken* sign = ModelDump::find(s.equation.root, TK_SUBTRACT);
    QVERIFY(sign);
    QVERIFY(sign->size.width > 0);
    QCOMPARE(s.textsOf("-").size(), 1);
}

// A limit of several approaches draws each under the word, on one
// baseline after the one before it, with or without column vectors.
void TestLayout2::everyApproachStandsUnderTheLimit_data()
{
    QTest::addColumn<bool>("columnVectors");
    QTest::newRow("column vectors off") << false;
    QTest::newRow("column vectors on") << true;
}

void TestLayout2::everyApproachStandsUnderTheLimit()
{
    // DetectColumnVectors changes how the parser may read the list of approaches; the layout must
    // come out the same either way.
    QFETCH(bool, columnVectors);
    Scene s;
    s.options.DetectColumnVectors = columnVectors;
    s.equation.Set(QStringLiteral("lim(x->0, y->1) f"), s.options);
    s.draw();
    const QList<DrawnText> word = s.textsOf("lim");
    const QList<DrawnText> first = s.textsOf("x");
    const QList<DrawnText> comma = s.textsOf(",");
    const QList<DrawnText> second = s.textsOf("y");
    QCOMPARE(word.size(), 1);
    QCOMPARE(first.size(), 1);
    QCOMPARE(comma.size(), 1);
    QCOMPARE(second.size(), 1);
    // Larger y is lower on the page: the approaches are below the word.
    QVERIFY(first.front().position.y() > word.front().position.y());
    QCOMPARE(second.front().position.y(), first.front().position.y());
    QCOMPARE(comma.front().position.y(), first.front().position.y());
    // Left to right: first approach, comma, second approach.
    QVERIFY(second.front().position.x() > comma.front().position.x());
    QVERIFY(comma.front().position.x() > first.front().position.x());
}

void TestLayout2::boxAroundExpression_data()
{
    QTest::addColumn<int>("gap");
    QTest::newRow("default gap") << 5;
    QTest::newRow("no gap") << 0;
}

void TestLayout2::boxAroundExpression()
{
    QFETCH(int, gap);
    Scene s;
    s.options.BoxGap = gap;
    // The box holds one blank, and is measured as the digit 2 would be, plus the gap on each side.
    JTEToken* box = s.root({s.b.token(TK_CODEDRAW2, "box", {s.b.token(TK_SPACE, " ")})});
    s.draw(20, 200);
    const QFontMetrics fm = s.metricsOf(box);
    const QSize two = fm.size(0, "2");
    // A gap of 5 around a 2 that is 7 by 16 gives a box 17 by 26.
    QCOMPARE(box->size.width, two.width() + 2 * gap);
    QCOMPARE(box->size.height, two.height() + 2 * gap);
    // One frame, its lines half their width inside the edges of the box.
    QCOMPARE(s.device.engine.rects.size(), 1);
    const QRectF frame = s.device.engine.rects.first();
    const double half = box->lineWidth / 2;
    QCOMPARE(frame.left(), 20 + half);
    QCOMPARE(frame.right(), 20 + 2 * gap + two.width() - half);
    // The content's depth is moved down half a gap and truncated before the pen's half width is
    // taken off: depth 4, gap 5 and a pen of 1 give int(206.5) - 0.5 = 205.5; the other 1.5 gaps
    // go above the content.
    QCOMPARE(frame.bottom(), int(200 + box->list1.extent().align + 0.5 * gap) - half);
    QCOMPARE(frame.top(), int(200 + box->list1.extent().align - two.height() - 1.5 * gap) + half);
}

void TestLayout2::strokeAndEvaluationBar()
{
    Scene s;
    JTEToken* stroke = s.root({s.b.token(TK_CODEDRAW2, "so", {s.b.var("x"), s.b.token(TK_ADD, "+"), s.b.num("1")})});
    s.draw(20, 200);
    QCOMPARE(s.device.engine.lines.size(), 1);
    const JTESize l1 = stroke->list1.extent();
    // From the baseline at the right to the box's top at the left, half a
    // pen's width inside the box.
    const double half = stroke->lineWidth / 2;
    QCOMPARE(s.device.engine.lines.first(),
             QLineF(20 + l1.width - half, 200, 20 + half, 200 + l1.align - l1.height + half));

    // The point of evaluation is a bracket token holding x = 1.
    JTEToken* point = s.b.token(TK_BRACKETS, ",", {s.b.var("x"), s.b.token(TK_EQUAL, "="), s.b.num("1")});
    JTEToken* bar = s.root({s.b.token(TK_CODEDRAW2, "@", {point})});
    s.draw(20, 200);
    const QSize two = s.metricsOf(bar).size(0, "2");
    // With a 2 that is 16 high and a point 20 high, tall is 20: height int(32) = 32, depth int(12)
    // = 12.
    const int tall = qMax(two.height(), point->size.height);
    QCOMPARE(bar->size.height, int(tall * 1.6));
    QCOMPARE(bar->size.align, int(tall * 0.6));
    // The bar adds a quarter digit width to the point's width, truncated.
    QCOMPARE(bar->size.width, int(point->size.width + two.width() * 0.25));
    QCOMPARE(s.device.engine.lines.size(), 1);
    const QLineF line = s.device.engine.lines.first();
    QCOMPARE(line.x1(), 20 + bar->lineWidth / 2);
    QCOMPARE(line.y1(), qreal(200 + bar->size.align));
    // The bar's length is the larger of 1.6 digit heights and the point's height, which can differ
    // from the box's height: 16 and 20 give int(25.6) = 25 against a box 32 high.
    QCOMPARE(line.y1() - line.y2(), qreal(int(qMax(1.6 * two.height(), double(point->size.height)))));
}

void TestLayout2::unknownOperatorWord()
{
    Scene s;
    // An operator word the layout does not know gives an empty box and draws none of its three
    // rows.
    JTEToken* word = s.root({s.b.token(TK_CODEDRAW2, "foo", {s.b.var("x")}, {s.b.var("y")}, {s.b.var("z")})});
    s.draw(20, 200);
    QCOMPARE(word->size.width, 0);
    QCOMPARE(word->size.height, 0);
    QVERIFY(s.device.engine.texts.isEmpty());
    QVERIFY(s.device.engine.lines.isEmpty());
}

void TestLayout2::matrixGaps()
{
    Scene s;
    JTEToken* m = s.root({matrix(s.b, {{"1", "3"}, {"2", "4"}})});
    s.draw(20, 200);
    // 500 / (2540 / 72) is about 14.17, which truncates to 14.
    const int spacing = int(Spacing);
    QCOMPARE(spacing, 14);
    QCOMPARE(m->measures().columnWidths.size(), 2);
    QCOMPARE(m->measures().rowBaselines.size(), 2);
    const int w0 = m->measures().columnWidths.at(0);
    const int rowHeight = m->list1.GetAt(0)->size.height;
    // Column lefts are measured from the matrix's left edge.
    QCOMPARE(m->measures().columnLefts.at(1) - w0, spacing);
    QCOMPARE(m->measures().rowBaselines.at(1) - m->measures().rowBaselines.at(0), rowHeight + spacing);
    // The unrounded spacing is added before truncating: two columns 7 wide give int(28.17) = 28.
    QCOMPARE(m->size.width, int(w0 + m->measures().columnWidths.at(1) + Spacing));
    QCOMPARE(m->size.height, int(2 * rowHeight + Spacing));
    // The grid is centred on the baseline.
    QCOMPARE(m->size.align, m->size.height / 2);
    // The cells stand where the tables say.
    const int top = 200 - m->size.height + m->size.align;
    QCOMPARE(s.textsOf("4").first().position.y(), qreal(top + m->measures().rowBaselines.at(1)));
    QVERIFY(s.textsOf("4").first().position.x() >= 20 + m->measures().columnLefts.at(1));
}

void TestLayout2::twoBlanksWidenTheGap()
{
    Scene s;
    JTEToken* m = s.root({matrix(s.b, {{"1"}, {"2"}}, 2)});
    s.measure();
    const int w0 = m->measures().columnWidths.at(0);
    // A second blank adds half a spacing: w0 of 7 gives int(7 + 7.09 + 14.17) = 28.
    QCOMPARE(m->measures().columnLefts.at(1), int(w0 + Spacing / 2 + Spacing));
    // The half spacing is truncated with the first column before the rest is added: int(int(14.09)
    // + 7 + 14.17) = 35.
    QCOMPARE(m->size.width, int(int(w0 + Spacing / 2) + m->measures().columnWidths.at(1) + Spacing));
}

// A matrix of one row (the matrix wizard's row vector) stands on the line's
// baseline as the text beside it does, where a taller grid is centred on it.
void TestLayout2::oneRowStandsOnTheBaseline()
{
    Scene s;
    // Two columns of one cell each, with the number 4 beside them giving the line's baseline.
    JTEToken* m = s.root({matrix(s.b, {{"2"}, {"3"}}, 2), s.b.num("4")});
    s.draw(20, 200);
    QCOMPARE(m->measures().rowBaselines.size(), 1);
    const qreal baseline = s.textsOf("4").first().position.y();
    QCOMPARE(s.textsOf("2").first().position.y(), baseline);
    QCOMPARE(s.textsOf("3").first().position.y(), baseline);
}

void TestLayout2::blankBeforeFirstColumn()
{
    Scene s;
    JTEToken* m = s.root({matrix(s.b, {{"1"}, {"2"}}, 1, true)});
    s.draw(20, 200);
    // The leading blank opens an empty first column of width 0.
    QCOMPARE(m->measures().columnWidths.size(), 3);
    QCOMPARE(m->measures().columnWidths.at(0), 0);
    QVERIFY(m->measures().columnWidths.at(1) > 0);
    // Column 1 starts one spacing after the empty column: int(0 + 14.17) = 14.
    QCOMPARE(m->measures().columnLefts.at(1), int(Spacing));
    QCOMPARE(s.textsOf("1").first().position.x(), qreal(20 + m->measures().columnLefts.at(1)));
}

void TestLayout2::twentiethRowOneSpacingBelow()
{
    Scene s;
    JTEToken* m = s.root({matrix(s.b, {numbers(20)})});
    s.measure();
    QCOMPARE(m->measures().rowBaselines.size(), 20);
    const int rowHeight = m->list1.GetAt(19)->size.height;
    // A row height of 16 gives int(30.17) = 30 between the last two baselines, the same step as
    // near the top.
    QCOMPARE(m->measures().rowBaselines.at(19) - m->measures().rowBaselines.at(18), int(rowHeight + Spacing));
}

void TestLayout2::cellAlignment_data()
{
    QTest::addColumn<int>("align");
    QTest::newRow("left") << 0;
    QTest::newRow("centre") << 1;
    QTest::newRow("right") << 2;
}

void TestLayout2::cellAlignment()
{
    QFETCH(int, align);
    Scene s;
    s.options.MatrixAlign = align;
    // The first column holds 1 and 1000, so its width is that of 1000 and 1 has room to spare.
    JTEToken* m = s.root({matrix(s.b, {{"1", "1000"}, {"2"}})});
    s.draw(20, 200);
    const int spare = m->measures().columnWidths.at(0) - m->list1.GetAt(0)->size.width;
    QVERIFY(spare > 0);
    // MatrixAlign 0, 1 and 2 index these offsets: 21 spare units give 0, 10 and 21.
    const int expected[] = {0, spare / 2, spare};
    QCOMPARE(s.textsOf("1").first().position.x(), qreal(20 + expected[align]));
    // The widest cell starts at the column's left whatever the alignment.
    QCOMPARE(s.textsOf("1000").first().position.x(), 20.0);
}

void TestLayout2::largeMatrices_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::newRow("21 by 1") << 21 << 1;
    QTest::newRow("1 by 21") << 1 << 21;
    QTest::newRow("25 by 25") << 25 << 25;
}

void TestLayout2::largeMatrices()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    Scene s;
    QList<QStringList> cells;
    for (int c = 0; c < columns; ++c)
        cells << numbers(rows);
    JTEToken* m = s.root({matrix(s.b, cells)});
    s.draw(20, 600);
    QCOMPARE(m->measures().rowBaselines.size(), rows);
    QCOMPARE(m->measures().columnWidths.size(), columns);
    // Every cell is drawn as one text, so the count is rows times columns.
    QCOMPARE(s.device.engine.texts.size(), rows * columns);
    // The box in page coordinates; each cell's start point must lie inside it.
    const QRectF box(20, 600 + m->size.align - m->size.height, m->size.width, m->size.height);
    for (const DrawnText& drawn : qAsConst(s.device.engine.texts))
        QVERIFY2(box.contains(drawn.position), qPrintable(drawn.text));
    // The last cell sits at the box's bottom right.
    const DrawnText last = s.device.engine.texts.last();
    // The last recorded text is the last cell, whose baseline is its depth above the box's bottom.
    QCOMPARE(last.position.y(), qreal(600 + m->size.align - m->list1.tokens.last()->size.align));
    const int spacing = int(Spacing);
    // Lower bounds from the first row's height and first column's width; cells may be wider or
    // taller.
    QVERIFY(m->size.height >= rows * m->list1.GetAt(0)->size.height + (rows - 1) * spacing);
    QVERIFY(m->size.width >= columns * m->measures().columnWidths.at(0) + (columns - 1) * spacing);
}

void TestLayout2::combinationStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("type");
    QTest::newRow("0, combination") << 0 << int(TK_COMBINATION);
    QTest::newRow("1, permutation") << 1 << int(TK_PERMUTATION);
    QTest::newRow("2, combination") << 2 << int(TK_COMBINATION);
}

void TestLayout2::combinationStyles()
{
    QFETCH(int, style);
    QFETCH(int, type);
    Scene s;
    s.options.PermCombStyle = style;
    // C for combinations and P for permutations; the letter is drawn bold.
    const QString letter = type == TK_COMBINATION ? "C" : "P";
    // list1 holds r (2) and list2 n (10).
    JTEToken* token = s.root({s.b.token(JTETokenTypes(type), letter, {s.b.num("2")}, {s.b.num("10")})});
    s.draw(20, 200);
    const QFontMetrics fm = s.metricsOf(token);
    QVERIFY(token->_fontColor(s.options, {}, true).font.bold());
    const int r = token->list1.extent().width;
    const int n = token->list2.extent().width;
    const QSize l = fm.size(0, letter);
    // Style 0 stacks n over r after the letter; the others set n, the letter and r in a row. With
    // r 7, n 14 and a letter 11 wide: 25 against 32.
    QCOMPARE(token->size.width, style == 0 ? qMax(r, n) + l.width() : r + n + l.width());
    // Style 0 adds two descents for the stack, the others one.
    QCOMPARE(token->size.height, l.height() + (style == 0 ? 2 : 1) * fm.descent());
    QCOMPARE(token->size.align, 2 * s.baseMetrics().descent());

    const DrawnText drawnLetter = s.textsOf(letter).first();
    const DrawnText drawnN = s.textsOf("10").first();
    const DrawnText drawnR = s.textsOf("2").first();
    QCOMPARE(drawnLetter.position.y(), 200.0);
    // r's baseline is its depth above the box's bottom.
    const qreal bottom = 200 + token->size.align - token->list1.extent().align;
    QCOMPARE(drawnR.position.y(), bottom);
    if (style == 0) {
        QCOMPARE(drawnLetter.position.x(), 20.0);
        QCOMPARE(drawnN.position.x(), qreal(20 + l.width()));
        QVERIFY(drawnN.position.y() < drawnR.position.y());
    } else {
        QCOMPARE(drawnN.position.x(), 20.0);
        QCOMPARE(drawnLetter.position.x(), qreal(20 + n));
        QCOMPARE(drawnR.position.x(), qreal(20 + n + l.width()));
        // Only style 1 puts n on r's baseline; style 2 raises it.
        QCOMPARE(drawnN.position.y() == bottom, style == 1);
    }
}

void TestLayout2::longDivisionWithoutDividend()
{
    Scene s;
    // The recording device keeps lines and texts; the bracket's arc is a path.
    QTest::ignoreMessage(QtWarningMsg, "QPaintEngine::drawPath: Must be implemented when feature PainterPaths is set");
    // An empty dividend in list1 and the divisor 4 in list2.
    JTEToken* division = s.root({s.b.token(TK_LONGDIV, "div", {}, {s.b.num("4")})});
    s.draw(20, 200);
    const QFontMetrics fm = s.metricsOf(division);
    const int h = fm.height();
    QCOMPARE(division->size.height, fm.descent() + h);
    QCOMPARE(division->size.width, int(h * 0.5) + division->list2.extent().width);
    QCOMPARE(s.device.engine.lines.size(), 1);
    const int b = 20 + division->list2.extent().width;
    const int top = 200 + division->list1.extent().align - h;
    // The bar starts at the divisor's right end, a line height above the baseline moved down by
    // the dividend's depth, and runs a third of a line: h 16 gives int(b + 5.28) = b + 5.
    QCOMPARE(s.device.engine.lines.first(), QLineF(b, top, int(b + 0.33 * h), top));
    QCOMPARE(s.textsOf("4").first().position.x(), 20.0);
}

void TestLayout2::randomTextsLayOutAndWrite()
{
    // Random lines of the constructs' notation are measured, aligned, drawn
    // and written in every text form without a crash.
    const QStringList pieces = {"int", "sum", "sigma", "product", "lim", "box", "so", "@", "arc", "div",
                                "5C2", "3P1", "_", ":", "::", "^^", "-->", "<--", "<->", "AB", "v", "(", ")",
                                "[", "]", "{", "}", "#", "|", "&", ",", " ", "  ", "x", "2", "/", "^", "\\",
                                "=", "->", "<=", "\"", "sr", "(3)root", "sin", "-"};
    // A fixed seed parses the same texts on every run, so a failure can be repeated.
    QRandomGenerator random(7);
    JTEOptions options;
    QImage image = blankImage(QSize(300, 300));
    QPainter painter;
    QVERIFY(JTEPaintSetup::begin(&painter, &image));
    for (int round = 0; round < 2000; ++round) {
        JTEquation6 first, second;
        for (JTEquation6* equation : {&first, &second}) {
            QString text;
            // bounded(1, 14) gives 1 to 13 pieces, each picked with repeats allowed.
            const int count = random.bounded(1, 14);
            for (int i = 0; i < count; ++i)
                text += pieces.at(random.bounded(pieces.size()));
            // Each equation is parsed, measured and written as execute and display strings before
            // the two are aligned to each other.
            equation->Set(text, options);
            equation->GetExtent(&painter, options);
            equation->GetExecuteString(true);
            equation->GetDisplayString(true, true);
        }
        // Both equations are drawn at the same point on the one image; only reaching the end
        // counts.
        JTEquationAligner aligner;
        aligner.equations << &first << &second;
        aligner.align();
        first.Draw(&painter, 100, 150, options);
        second.Draw(&painter, 100, 150, options);
    }
}

namespace {

// Linear texts of every construct of this part of the layout, by sheet.
const struct {
    // The name of the sheet the text is drawn on; sheets with the same name share one picture.
    const char* sheet;
    // The equation in the linear notation that parse and renderEquation read.
    const char* text;
} Constructs[] = {
    {"overmarks", "y_ + b_ + x: + v:: + a^^"},
    {"overmarks", "arc(xy) = 2"},
    {"overmarks", "-->v + <--w + <->u"},
    {"overmarks", "AB + u . v"},
    {"operators", "int(0,1) x^2 dx"},
    {"operators", "int x dx"},
    {"operators", "sum(i=1,n) i^2"},
    {"operators", "sigma(k=0,10) k"},
    {"operators", "product(k=1,n) k"},
    {"operators", "lim(x->0) sin x/x"},
    {"operators", "lim(x->0+) 1/x"},
    {"operators", "box(x+1) = so(y)"},
    {"operators", "f(x) @(x=1)"},
    {"matrices", "[(1)&(2)  (3)&(4)]"},
    {"matrices", "[(a)&(b)&(c) (1000)&(2)&(x^2)]"},
    {"matrices", "{(x)&(-x) (x>=0)&(x<0)#"},
    {"matrices", "5C2 + 10P3"},
    {"matrices", "4div128"},
    {"matrices", "x = 12div(x+1)"},
};

} // namespace

void TestLayout2::constructInkInsideBox_data()
{
    QTest::addColumn<QString>("text");
    // Each row is named by its text, so a failing construct is named in the report.
    for (const auto& entry : Constructs)
        QTest::newRow(entry.text) << QString::fromUtf8(entry.text);
}

void TestLayout2::constructInkInsideBox()
{
    QFETCH(QString, text);
    JTEOptions options;
    JTESize box;
    // Drawn at 4 pixels per point; inkOutsideBox describes any ink past the box, and returns an
    // empty text when there is none.
    const QImage image = renderEquation(text, options, 4, &box);
    const QString outside = inkOutsideBox(image, box, 4);
    QVERIFY2(outside.isEmpty(), qPrintable(outside));
}

void TestLayout2::writeConstructSheets()
{
    // One picture per sheet: its equations one below the other, at 3 pixels
    // per point, each on a tinted band as tall as its box.
    const QString folder = QCoreApplication::applicationDirPath() + "/renders";
    // mkpath succeeds when the folder already exists, so runs may repeat.
    QVERIFY(QDir().mkpath(folder));
    const int margin = 10;
    const double scale = 3;
    // QMap orders the sheets by name; texts keep their table order within a sheet.
    QMap<QString, QStringList> sheets;
    for (const auto& entry : Constructs)
        sheets[entry.sheet] << QString::fromUtf8(entry.text);
    for (auto it = sheets.cbegin(); it != sheets.cend(); ++it) {
        JTEOptions options;
        std::vector<std::unique_ptr<JTEquation6>> equations;
        QVector<JTESize> boxes;
        int width = 0, height = margin;
        // Boxes are measured in points on a one-pixel probe at scale 1; the sheet is then sized in
        // pixels, so a width of 250 points becomes 750 pixels at scale 3.
        QImage probe = blankImage(QSize(1, 1));
        QPainter measurer;
        JTEPaintSetup::begin(&measurer, &probe);
        for (const QString& text : it.value()) {
            equations.push_back(parse(text, options));
            boxes << equations.back()->GetExtent(&measurer, options);
            width = qMax(width, boxes.last().width + 2 * margin);
            height += boxes.last().height + margin;
        }
        // The measuring painter is ended before the sheet's painter begins.
        measurer.end();
        QImage sheet = blankImage(QSize(qCeil(width * scale), qCeil(height * scale)));
        sheet.fill(Qt::white);
        QPainter painter;
        JTEPaintSetup::begin(&painter, &sheet, scale);
        int top = margin;
        for (size_t i = 0; i < equations.size(); ++i) {
            const JTESize& box = boxes.at(int(i));
            // The tinted band is given in points; the painter's scale turns it into pixels.
            painter.fillRect(QRect(margin, top, box.width, box.height), QColor(0xF4, 0xFF, 0xF4));
            // Baseline at top + height - align puts the box's bottom on the band's bottom.
            equations.at(i)->Draw(&painter, margin, top + box.height - box.align, options);
            top += box.height + margin;
        }
        painter.end();
        const QString path = folder + "/constructs-" + it.key() + ".png";
        // A failed save reports the path it tried.
        QVERIFY2(sheet.save(path), qPrintable(path));
    }
}

JT_TEST_MAIN(TestLayout2)
#include "tst_layout2.moc"
