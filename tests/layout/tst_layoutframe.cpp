// The layout frame: tokens measured in a row, the tab stops, the font, colour
// and pen of each kind and level, strike-out runs and the raise of a power
// after a bracket group.

#include "jttest.h"
#include "layouttestsupport.h"

#include "layout/jtelayoutfonts.h"
#include "model/jtetokenfactory.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

using namespace LayoutTest;

namespace {

// An image at 72 dpi with a painter prepared for equation drawing.
struct Canvas {
    // The image is declared before the painter, so members are destroyed in reverse order and the
    // painter ends before the image it paints on goes away.
    QImage image = blankImage(QSize(400, 200));
    QPainter painter;
    // The painter is begun on the image here, so every case that builds a Canvas measures against
    // the prepared image rather than the screen.
    Canvas() { JTEPaintSetup::begin(&painter, &image); }
};

// The factory makes the token and the text is assigned afterwards, so leaving the text out gives a
// token with an empty QString; the returned pointer is never deleted by the callers.
JTEToken* makeToken(JTETokenFactory& factory, JTETokenTypes type, const QString& text = QString())
{
    JTEToken* token = factory.Create(type);
    token->text = text;
    return token;
}

} // namespace

// QtTest runs each private slot as one case; a slot whose name ends in _data fills the rows that
// the slot of the same name without it reads through QFETCH.
class TestLayoutFrame : public QObject
{
    Q_OBJECT

private slots:
    void tabWidth_data();
    void tabWidth();
    void tabAfterFirstToken();
    void emptyRowHasBaseDescent();
    void rowOfZeroBoxes();
    void rowReachesTallestAndDeepest();
    void rowHoldsInkOutsideEndTokens_data();
    void rowHoldsInkOutsideEndTokens();
    void levelScaling_data();
    void levelScaling();
    void textMeasuredInDrawingFont_data();
    void textMeasuredInDrawingFont();
    void fontPerKind();
    void oneFontKeepsFamilyAndColour();
    void penFollowsFontSize();
    void strikeOutRun();
    void strikeOutRunClosedByEquation();
    void bracketGroupJoinsButNeverOpensRun();
    void powerAfterTallerBracketGroup();
    void measuredOnceDrawnTwice();
    void painterLeftInLastTokensFont_data();
    void painterLeftInLastTokensFont();
};

// Rows give the width to the next stop from x: with stops every 80, x 30 gets 80 - 30 = 50, while
// x 0 and x 80 sit on stops and get a whole 80. A width of zero or below gives no width at all.
void TestLayoutFrame::tabWidth_data()
{
    QTest::addColumn<int>("tabWidth");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("expected");
    QTest::newRow("to the next stop") << 80 << 30 << 50;
    QTest::newRow("at a stop, a full width on") << 80 << 80 << 80;
    QTest::newRow("at the start") << 80 << 0 << 80;
    QTest::newRow("zero width") << 0 << 30 << 0;
    QTest::newRow("negative width") << -8 << 30 << 0;
}

void TestLayoutFrame::tabWidth()
{
    QFETCH(int, tabWidth);
    QFETCH(int, x);
    QFETCH(int, expected);
    Canvas canvas;
    JTEOptions options;
    options.TabWidth = tabWidth;
    JTETokenFactory factory;
    JTEToken* tab = makeToken(factory, TK_TAB);
    // The x passed is where the tab starts in its row; in every row here the tab's height stays
    // zero.
    const JTESize size = tab->GetExtent(&canvas.painter, x, JTESize(), options, &factory, {});
    QCOMPARE(size.width, expected);
    QCOMPARE(size.height, 0);
}

void TestLayoutFrame::tabAfterFirstToken()
{
    Canvas canvas;
    JTEOptions options;
    JTETokenFactory factory;
    JTETokenList row;
    row.Add(makeToken(factory, TK_VARIABLE, "x"));
    row.Add(makeToken(factory, TK_TAB));
    // Measuring the row sets each token's size as well as returning the row's extent, and the
    // checks below read both.
    const JTESize size = row.GetExtent(&canvas.painter, options, &factory, {});
    // The tab reaches the stop counted from the row's start, the room kept
    // for the italic letter's ink included.
    const int first = row.inkLead() + row.GetAt(0)->size.width;
    // A positive offset keeps the comparison below from passing as the zero-offset case of a tab
    // at the start.
    QVERIFY(first > 0);
    // The tab takes the rest of the way to the first stop, so the row comes to one whole TabWidth;
    // with, say, a lead of 1 and an x 7 wide, the tab is TabWidth - 8.
    QCOMPARE(row.GetAt(1)->size.width, options.TabWidth - first);
    QCOMPARE(size.width, options.TabWidth);
}

void TestLayoutFrame::emptyRowHasBaseDescent()
{
    Canvas canvas;
    JTEOptions options;
    JTETokenList row;
    // An empty row needs no factory, so nullptr is passed.
    const JTESize size = row.GetExtent(&canvas.painter, options, nullptr, {});
    QCOMPARE(size.width, 0);
    QCOMPARE(size.height, 0);
    // With no tokens the row still keeps the base font's descent below the baseline while width
    // and height stay zero; the metrics are taken on the image so they match the canvas
    // resolution.
    QCOMPARE(size.align, QFontMetrics(options.Font, &canvas.image).descent());
    QVERIFY(size.align > 0);
}

void TestLayoutFrame::rowOfZeroBoxes()
{
    Canvas canvas;
    JTEOptions options;
    JTETokenFactory factory;
    JTETokenList row;
    // A no-space token holding U+00A0 and an error token both measure to empty boxes, and a row of
    // them gets no descent at all, unlike the empty row above.
    row.Add(makeToken(factory, TK_NOSPACE, QString(QChar(0x00A0))));
    row.Add(makeToken(factory, TK_ERROR));
    const JTESize size = row.GetExtent(&canvas.painter, options, &factory, {});
    QCOMPARE(size.width, 0);
    QCOMPARE(size.height, 0);
    QCOMPARE(size.align, 0);
}

void TestLayoutFrame::rowReachesTallestAndDeepest()
{
    Canvas canvas;
    JTEOptions options;
    JTETokenFactory factory;
    JTETokenList row;
    row.Add(makeToken(factory, TK_VARIABLE, "x"));
    row.Add(makeToken(factory, TK_DEGREE, "`"));
    row.Add(makeToken(factory, TK_NUMBER, "2"));
    const JTESize size = row.GetExtent(&canvas.painter, options, &factory, {});
    // The row's measure is rebuilt from its tokens: width is the ink lead plus every width, depth
    // is the deepest align, and height is the tallest part above the baseline plus that depth,
    // each token's part above being its height minus its align.
    int ascent = 0, depth = 0, width = row.inkLead();
    for (JTEToken* token : qAsConst(row.tokens)) {
        ascent = qMax(ascent, token->size.height - token->size.align);
        depth = qMax(depth, token->size.align);
        width += token->size.width;
        // Measuring clears each token's dirty flag.
        QVERIFY(!token->dirty);
    }
    QCOMPARE(size.width, width);
    QCOMPARE(size.align, depth);
    QCOMPARE(size.height, ascent + depth);
    QVERIFY(!row.dirty());

    // The row answers its kept measure until it is marked for measuring.
    row.Add(makeToken(factory, TK_NUMBER, "3"));
    QCOMPARE(row.GetExtent(&canvas.painter, options, &factory, {}).width, size.width);
    // RecalcExtent only marks the row; the next GetExtent measures again and now counts the 3, so
    // the width grows.
    row.RecalcExtent();
    QVERIFY(row.dirty());
    QVERIFY(row.GetExtent(&canvas.painter, options, &factory, {}).width > size.width);
}

void TestLayoutFrame::rowHoldsInkOutsideEndTokens_data()
{
    QTest::addColumn<QStringList>("letters");
    // One letter gives lead and trail on the same token, two letters take the lead from the first
    // and the trail from the last, and the third row puts a spacer first.
    QTest::newRow("one letter") << QStringList{"j"};
    QTest::newRow("two letters") << QStringList{"j", "f"};
    QTest::newRow("letter after spacer") << QStringList{QString(), "j"};
}

void TestLayoutFrame::rowHoldsInkOutsideEndTokens()
{
    // Large italic variables, whose ink reaches out of their boxes; an empty
    // text stands for an alignment spacer, which the room for ink passes over.
    QFETCH(QStringList, letters);
    Canvas canvas;
    JTEOptions options;
    // A large italic font makes the overhang big enough for the check below that at least one side
    // is positive.
    options.Font.setPointSize(48);
    options.VariablesItalic = true;
    JTETokenFactory factory;
    JTETokenList row;
    for (const QString& letter : letters)
        row.Add(letter.isEmpty() ? makeToken(factory, TK_DELTA) : makeToken(factory, TK_VARIABLE, letter));
    const JTESize size = row.GetExtent(&canvas.painter, options, &factory, {});

    const auto overhang = [&](const JTEToken* token) {
        // The overhang is measured in the font the token is drawn with, which drawingFont picks
        // from the token's level-scaled font and its text, and against the width the token was
        // given; the pair's first is the left side and its second the right.
        const QFont font = JTELayoutFonts::drawingFont(token->_fontColor(options, {}, true).font, token->text);
        return JTELayoutFonts::inkOverhang(&canvas.painter, font, token->text, token->size.width);
    };
    // Only one leading TK_DELTA is passed over, which is all the data rows use.
    const JTEToken* first = row.tokens.first()->type == TK_DELTA ? row.tokens.at(1) : row.tokens.first();
    const int lead = overhang(first).first;
    const int trail = overhang(row.tokens.last()).second;
    QVERIFY(lead > 0 || trail > 0);
    int width = lead + trail;
    for (const JTEToken* token : qAsConst(row.tokens))
        width += token->size.width;
    // The row keeps the first letter's left overhang as its ink lead, and its width adds both
    // overhangs to the sum of token widths, so ink on either end stays inside the row's box.
    QCOMPARE(row.inkLead(), lead);
    QCOMPARE(size.width, width);
}

void TestLayoutFrame::levelScaling_data()
{
    // Rows give the factor the level scaling applies to the base size: fraction level 1 and power
    // level 1 each take 0.7, power level 2 takes 0.4 and 1.5 takes 0.55. Factors multiply, so
    // fraction 1 with power 1 gives 0.7 * 0.7 = 0.49, which at 12 points is 5.88; power levels
    // above 2 scale as 2, and fraction level 5 keeps the full size.
    QTest::addColumn<int>("fractionLevel");
    QTest::addColumn<double>("powerLevel");
    QTest::addColumn<double>("factor");
    QTest::newRow("top") << 0 << 0.0 << 1.0;
    QTest::newRow("fraction level 1") << 1 << 0.0 << 0.7;
    QTest::newRow("fraction level capped at 4 keeps the size") << 5 << 0.0 << 1.0;
    QTest::newRow("power level 1") << 0 << 1.0 << 0.7;
    QTest::newRow("power level 2") << 0 << 2.0 << 0.4;
    QTest::newRow("power level capped at 2") << 0 << 3.5 << 0.4;
    QTest::newRow("subscript") << 0 << 1.5 << 0.55;
    QTest::newRow("both") << 1 << 1.0 << 0.49;
}

void TestLayoutFrame::levelScaling()
{
    QFETCH(int, fractionLevel);
    QFETCH(double, powerLevel);
    QFETCH(double, factor);
    JTEOptions options;
    JTETokenFactory factory;
    JTEToken* token = makeToken(factory, TK_NUMBER, "2");
    token->fractionLevel = qint16(fractionLevel);
    token->powerLevel = float(powerLevel);
    // The last argument chooses level scaling: true scales, false returns the base size whatever
    // the levels; QCOMPARE on doubles compares fuzzily, so products such as 12 * 0.49 match.
    QCOMPARE(token->_fontColor(options, {}, true).font.pointSizeF(), options.Font.pointSizeF() * factor);
    QCOMPARE(token->_fontColor(options, {}, false).font.pointSizeF(), options.Font.pointSizeF());
}

void TestLayoutFrame::textMeasuredInDrawingFont_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    // Each row names the family the options give and the token kind; the last row mixes a Latin
    // letter with a tick so its text is laid out in more than one font.
    QTest::newRow("variable in Cambria Math") << "Cambria Math" << int(TK_VARIABLE) << "x";
    QTest::newRow("Greek letter") << "Times New Roman" << int(TK_GREEK) << QString(QChar(0x03C0));
    QTest::newRow("tick from the last stand-in") << "Times New Roman" << int(TK_WDSYMBOL) << QString(QChar(0x2713));
    QTest::newRow("Greek letter that Cambria lacks") << "Cambria" << int(TK_VARIABLE) << QString(QChar(0x03C0));
    QTest::newRow("text in two fonts") << "Times New Roman" << int(TK_SYMBOL) << QString("a") + QChar(0x2713);
}

void TestLayoutFrame::textMeasuredInDrawingFont()
{
    // A text's box reaches as high and as deep as the fonts that draw its
    // characters, whichever family the token names.
    QFETCH(QString, family);
    QFETCH(int, type);
    QFETCH(QString, text);
    Canvas canvas;
    JTEOptions options;
    options.Font = QFont(family, 30);
    options.VariablesItalic = false;
    JTETokenFactory factory;
    JTETokenList row;
    JTEToken* token = makeToken(factory, JTETokenTypes(type), text);
    row.Add(token);
    // Measuring once sets the token's size, which is then checked against the fonts Qt itself
    // picks for the text.
    const JTESize size = row.GetExtent(&canvas.painter, options, &factory, {});

    // The layout is built in the token's level-scaled font on the image; once one line is laid
    // out, each glyph run carries the raw font Qt chose for its characters, fallback fonts
    // included, and the tallest ascent and deepest descent over those runs are what the box must
    // match after rounding.
    QTextLayout layout(text, token->_fontColor(options, {}, true).font, &canvas.image);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    qreal ascent = 0;
    qreal descent = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        ascent = qMax(ascent, run.rawFont().ascent());
        descent = qMax(descent, run.rawFont().descent());
    }
    QVERIFY(ascent > 0);
    QCOMPARE(token->size.height - token->size.align, qRound(ascent));
    QCOMPARE(token->size.align, qRound(descent));
    // With one token the row's depth is that token's depth.
    QCOMPARE(size.align, qRound(descent));
}

void TestLayoutFrame::fontPerKind()
{
    JTEOptions options;
    // With UseOneFont off each kind takes its own settings from the options; the one format in the
    // list is 20 point Cambria in green.
    options.UseOneFont = false;
    options.FunctionColor = Qt::blue;
    options.FunctionFont = "Arial";
    options.FunctionsBold = true;
    options.redTicks = true;
    options.MultiplyStyle = 1;
    JTETokenFactory factory;
    const QList<JTFontColor> formats{{QFont("Cambria", 20), Qt::green}};

    // A function with no format index takes the function family, bold weight and colour from the
    // options.
    const JTFontColor function = makeToken(factory, TK_FUNCTION, "sin")->_fontColor(options, formats, true);
    QCOMPARE(function.font.family(), QString("Arial"));
    QCOMPARE(function.font.weight(), int(QFont::Bold));
    QCOMPARE(function.color, QColor(Qt::blue));

    JTEToken* formatted = makeToken(factory, TK_FUNCTION, "sin");
    formatted->formatIndex = 0;
    // Giving the same kind format 0 takes that format's family and colour instead.
    const JTFontColor kept = formatted->_fontColor(options, formats, true);
    QCOMPARE(kept.font.family(), QString("Cambria"));
    QCOMPARE(kept.color, QColor(Qt::green));

    JTEToken* variable = makeToken(factory, TK_VARIABLE, "x");
    variable->formatIndex = 0;
    // A variable keeps Times New Roman and italic even with format 0 set.
    const JTFontColor italicVariable = variable->_fontColor(options, formats, true);
    QCOMPARE(italicVariable.font.family(), QString("Times New Roman"));
    QVERIFY(italicVariable.font.italic());

    // The spaced symbol comes out in Cambria Math and bold, with MultiplyStyle 1 the multiply sign
    // is bold too, and with redTicks the tick is red.
    const JTFontColor symbol = makeToken(factory, TK_SPACEDSYMBOL, "≤")->_fontColor(options, formats, true);
    QCOMPARE(symbol.font.family(), QString("Cambria Math"));
    QCOMPARE(symbol.font.weight(), int(QFont::Bold));
    QCOMPARE(makeToken(factory, TK_MULTIPLY, "*")->_fontColor(options, formats, true).font.weight(),
             int(QFont::Bold));
    QCOMPARE(makeToken(factory, TK_WDSYMBOL, "✓")->_fontColor(options, formats, true).color, QColor("red"));
    // A whole number is enlarged by 1.45 over the base size: 12 * 1.45 = 17.4 points.
    QCOMPARE(makeToken(factory, TK_WHOLENUMBER, "2")->_fontColor(options, formats, true).font.pointSizeF(),
             12 * 1.45);

    JTEToken* sum = makeToken(factory, TK_CODEDRAW2, "sum");
    // The token with text sum takes 36 points when scaled and the base 12 when not, while the same
    // kind with text int stays at 12.
    QCOMPARE(sum->_fontColor(options, formats, true).font.pointSizeF(), 36.0);
    QCOMPARE(sum->_fontColor(options, formats, false).font.pointSizeF(), 12.0);
    QCOMPARE(makeToken(factory, TK_CODEDRAW2, "int")->_fontColor(options, formats, true).font.pointSizeF(),
             12.0);

    // The format asks for strike-out and underline, yet the token's font comes back with neither;
    // struck formats show instead as the separate lines checked in the run cases below.
    QFont struck("Times New Roman", 12);
    struck.setStrikeOut(true);
    struck.setUnderline(true);
    JTEToken* struckToken = makeToken(factory, TK_NUMBER, "1");
    struckToken->formatIndex = 0;
    const JTFontColor plain = struckToken->_fontColor(options, {{struck, Qt::black}}, true);
    QVERIFY(!plain.font.strikeOut());
    QVERIFY(!plain.font.underline());
}

void TestLayoutFrame::oneFontKeepsFamilyAndColour()
{
    // With UseOneFont on, the function, unit and variable tokens all take the base family and
    // FontColor, passing over the per-kind family and colours set here.
    JTEOptions options;
    options.UseOneFont = true;
    options.FunctionFont = "Arial";
    options.FunctionColor = Qt::blue;
    options.GreekColor = Qt::red;
    options.VariableColor = Qt::green;
    options.UnitsBold = true;
    JTETokenFactory factory;
    const QList<JTETokenTypes> kinds{TK_FUNCTION, TK_UNIT, TK_VARIABLE};
    for (JTETokenTypes kind : kinds) {
        const JTFontColor fc = makeToken(factory, kind, "m")->_fontColor(options, {}, true);
        QCOMPARE(fc.font.family(), options.Font.family());
        QCOMPARE(fc.color, options.FontColor);
    }
    // Boldness still follows UnitsBold under one font, and the Greek colour gives way to
    // FontColor.
    QCOMPARE(makeToken(factory, TK_UNIT, "cm")->_fontColor(options, {}, true).font.weight(), int(QFont::Bold));
    QCOMPARE(makeToken(factory, TK_GREEK, "α")->_fontColor(options, {}, true).color, options.FontColor);
}

void TestLayoutFrame::penFollowsFontSize()
{
    Canvas canvas;
    JTEOptions options;
    options.FontColor = Qt::darkRed;
    JTETokenFactory factory;
    // Line width is the font size times 0.0625, or 0.125 with ThickVinculum: 12 * 0.0625 = 0.75 at
    // the top level. SelectGUI also sets the pen, the brush and the painter's font.
    JTEToken* token = makeToken(factory, TK_FRACTION);
    token->SelectGUI(&canvas.painter, options, {});
    QCOMPARE(token->lineWidth, 12 * 0.0625);
    QCOMPARE(canvas.painter.pen().color(), QColor(Qt::darkRed));
    QCOMPARE(canvas.painter.brush().color(), QColor(Qt::darkRed));
    QCOMPARE(canvas.painter.font().pointSizeF(), 12.0);
    options.ThickVinculum = true;
    // Power level 1 scales the size by 0.7 first, so the thick width is 12 * 0.7 * 0.125 = 1.05;
    // the level stays set for the calls below.
    token->powerLevel = 1;
    token->SelectGUI(&canvas.painter, options, {});
    QCOMPARE(token->lineWidth, 12 * 0.7 * 0.125);

    // Without an active painter the token still takes its line width.
    QPainter inactive;
    options.ThickVinculum = false;
    token->SelectGUI(&inactive, options, {});
    // The thin width at power level 1 is 12 * 0.7 * 0.0625 = 0.525.
    QCOMPARE(token->lineWidth, 12 * 0.7 * 0.0625);

    // Measuring gives a bar over a bracket group the token's line width.
    JTEToken* group = makeToken(factory, TK_BRACKETS);
    group->modifier = 4;
    group->contents().Add(makeToken(factory, TK_VARIABLE, "x"));
    options.ThickVinculum = true;
    // The contents are measured alone first, giving the height the group adds to.
    const int contentsHeight = group->contents().GetExtent(&canvas.painter, options, &factory, {}).height;
    group->GetExtent(&canvas.painter, 0, JTESize(), options, &factory, {});
    QCOMPARE(group->lineWidth, 12 * 0.125);
    // At the group's top level the thick width is 12 * 0.125 = 1.5, and the group comes out 2
    // units taller than its contents.
    QCOMPARE(group->size.height, contentsHeight + 2);
}

namespace {

// An equation whose root row is `texts` as variables; the tokens named in
// `struck` carry the struck-out format 0, the others format 1 or none.
struct FormattedRow {
    JTEquation6 equation;
    // Each pair is a text and a format index: 0 is the struck format, 1 the plain one, and -1
    // leaves the token without a format.
    explicit FormattedRow(const QList<QPair<QString, int>>& tokens)
    {
        QFont struck("Times New Roman", 12);
        struck.setStrikeOut(true);
        equation.formats = {{struck, Qt::black}, {QFont("Times New Roman", 12), Qt::black}};
        for (const auto& entry : tokens) {
            JTEToken* token = makeToken(equation.factory, TK_VARIABLE, entry.first);
            token->formatIndex = entry.second;
            equation.root.Add(token);
        }
        // The cases draw without calling GetExtent, and box reads sizes that exist only once the
        // tokens are measured, so the equation is marked for measuring here.
        equation.extentDirty = true;
    }
    // The box starts at the origin plus the widths of the tokens before it, with no ink lead
    // added; its top is the baseline plus align minus height, so a token 14 high with align 3 on
    // baseline 50 spans 39 to 53.
    QRectF box(int index, QPointF origin) const
    {
        int left = 0;
        for (int i = 0; i < index; ++i)
            left += equation.root.GetAt(i)->size.width;
        const JTESize s = equation.root.GetAt(index)->size;
        return QRectF(origin.x() + left, origin.y() + s.align - s.height, s.width, s.height);
    }
};

} // namespace

void TestLayoutFrame::strikeOutRun()
{
    // The three struck tokens make one run that d, having no format, ends, so e is outside it; the
    // run is drawn as a single line from the top left of a's box to the bottom right of c's, and
    // all five texts are still drawn.
    FormattedRow row({{"a", 0}, {"b", 0}, {"c", 0}, {"d", -1}, {"e", 1}});
    RecordingDevice device;
    QPainter painter(&device);
    JTEOptions options;
    row.equation.Draw(&painter, 10, 50, options);
    painter.end();
    QCOMPARE(device.engine.lines.size(), 1);
    const QRectF run = row.box(0, {10, 50}).united(row.box(2, {10, 50}));
    QCOMPARE(device.engine.lines.first(), QLineF(run.topLeft(), run.bottomRight()));
    QCOMPARE(device.engine.texts.size(), 5);
}

void TestLayoutFrame::strikeOutRunClosedByEquation()
{
    // A run still open at the end of the row is closed by the end of the equation, so b and c
    // share one line.
    FormattedRow row({{"a", 1}, {"b", 0}, {"c", 0}});
    RecordingDevice device;
    QPainter painter(&device);
    JTEOptions options;
    row.equation.Draw(&painter, 0, 40, options);
    painter.end();
    QCOMPARE(device.engine.lines.size(), 1);
    const QRectF run = row.box(1, {0, 40}).united(row.box(2, {0, 40}));
    QCOMPARE(device.engine.lines.first(), QLineF(run.topLeft(), run.bottomRight()));
}

void TestLayoutFrame::bracketGroupJoinsButNeverOpensRun()
{
    // Each pass builds a, then a struck bracket group around x, then b.
    for (bool openedBefore : {false, true}) {
        FormattedRow row({{"a", openedBefore ? 0 : 1}});
        JTEToken* group = makeToken(row.equation.factory, TK_BRACKETS, "(,)");
        group->formatIndex = 0;
        JTEToken* contents = makeToken(row.equation.factory, TK_VARIABLE, "x");
        contents->formatIndex = openedBefore ? 0 : -1; // a plain token inside ends a run
        group->list1.Add(contents);
        row.equation.root.Add(group);
        row.equation.root.Add(makeToken(row.equation.factory, TK_VARIABLE, "b"));
        RecordingDevice device;
        QPainter painter(&device);
        JTEOptions options;
        row.equation.Draw(&painter, 0, 40, options);
        painter.end();
        if (!openedBefore) {
            // With a plain token before it, the struck group does not start a run, so nothing is
            // struck out.
            QVERIFY(device.engine.lines.isEmpty());
            continue;
        }
        QCOMPARE(device.engine.lines.size(), 1);
        // With a struck and its contents struck, the group joins a's run and the line spans a's
        // box and the group's; b, whose format is not set, falls outside.
        const QRectF run = row.box(0, {0, 40}).united(row.box(1, {0, 40}));
        QCOMPARE(device.engine.lines.first(), QLineF(run.topLeft(), run.bottomRight()));
    }
}

void TestLayoutFrame::powerAfterTallerBracketGroup()
{
    JTEOptions options;
    JTETokenFactory factory;
    JTETokenList row;
    JTEToken* group = makeToken(factory, TK_BRACKETS, "(,)");
    // Sizes are set by hand, so no painter or measuring is needed.
    group->size.height = 40;
    group->size.align = 10;
    JTEToken* power = makeToken(factory, TK_POWER, "^");
    power->size.height = 20;
    JTEToken* base = makeToken(factory, TK_VARIABLE, "x");
    base->size.height = 40;
    JTEToken* otherPower = makeToken(factory, TK_POWER, "^");
    otherPower->size.height = 20;
    row.Add(group);
    row.Add(power);
    row.Add(base);
    row.Add(otherPower);
    JTESize measured;
    measured.align = 6;
    // setMeasured gives the row an align of 6 without measuring it.
    row.setMeasured(measured);
    row.SetInternalLevels(options);
    // A power after a bracket group taller than itself is raised by the row's align plus the
    // group's height, less 0.8 of the power's height and the group's align: 6 + 40 - 16 - 10 = 20.
    // The power after x, which is no group, is left at 0.
    QCOMPARE(power->size.adjust, int(6 + 40 - 0.8 * 20 - 10));
    QCOMPARE(otherPower->size.adjust, 0);

    power->size.height = 40; // not shorter than the group: left alone
    power->size.adjust = 0;
    row.SetInternalLevels(options);
    QCOMPARE(power->size.adjust, 0);
}

void TestLayoutFrame::measuredOnceDrawnTwice()
{
    JTEOptions options;
    auto equation = parse("a+b=c", options);
    RecordingDevice device;
    QPainter painter(&device);
    // Measured once with the default options, then drawn twice.
    equation->GetExtent(&painter, options);
    equation->Draw(&painter, 0, 30, options);
    const QVector<DrawnText> first = device.engine.texts;
    device.engine.texts.clear();
    JTEOptions bigger = options;
    bigger.Font.setPointSize(30);
    // The second draw keeps the positions from the one measure although the font is larger, while
    // each text is drawn at the new 30 points.
    equation->Draw(&painter, 0, 30, bigger);
    painter.end();
    QCOMPARE(device.engine.texts.size(), first.size());
    for (int i = 0; i < first.size(); ++i) {
        QCOMPARE(device.engine.texts.at(i).position, first.at(i).position);
        QCOMPARE(device.engine.texts.at(i).font.pointSizeF(), 30.0);
    }
}

void TestLayoutFrame::painterLeftInLastTokensFont_data()
{
    QTest::addColumn<QString>("line");
    // Each row ends in a different kind of token.
    QTest::newRow("number last") << "x+1";
    QTest::newRow("variable last") << "2=a";
    QTest::newRow("sign last") << "b-";
    QTest::newRow("one token") << "sin";
}

void TestLayoutFrame::painterLeftInLastTokensFont()
{
    // Measuring and drawing leave the painter in the font of the token they
    // measured or drew last, as a painter given that font holds it, however
    // the fonts of the tokens before were set; a font the caller sets
    // between them is what the next one starts from.
    QFETCH(QString, line);
    JTEOptions options;
    auto equation = parse(line, options);
    // Every row parses to at least one root token.
    const JTEToken* last = equation->root.tokens.last();
    Canvas given;
    // The expected font is set on a separate painter so the comparison includes whatever a painter
    // makes of a font set on it.
    given.painter.setFont(JTELayoutFonts::drawingFont(last->_fontColor(options, {}, true).font, last->text));

    Canvas canvas;
    // A 31 point Arial start belongs to none of the tokens, so a match after measuring can only
    // come from the measuring.
    canvas.painter.setFont(QFont(QStringLiteral("Arial"), 31));
    equation->GetExtent(&canvas.painter, options);
    QCOMPARE(canvas.painter.font(), given.painter.font());
    // resolve compares the masks of properties marked as set, a second check beside operator==.
    QCOMPARE(canvas.painter.font().resolve(), given.painter.font().resolve());

    const QFont callers(QStringLiteral("Arial"), 17);
    canvas.painter.setFont(callers);
    // currentFont reports the caller's 17 points, not the font measuring left behind.
    QCOMPARE(JTELayoutFonts::currentFont(&canvas.painter).pointSizeF(), 17.0);
    equation->Draw(&canvas.painter, 0, 100, options);
    QCOMPARE(canvas.painter.font(), given.painter.font());
    // currentFont agrees with the painter's own font after drawing.
    QCOMPARE(JTELayoutFonts::currentFont(&canvas.painter), given.painter.font());
}

JT_TEST_MAIN(TestLayoutFrame)
#include "tst_layoutframe.moc"
