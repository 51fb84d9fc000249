// Tokens that are one run of text: the spaced relation and operator signs,
// the multiplication and minus signs in their styles, numbers, quoted text,
// the degree sign, inverse functions and the alignment spacers.

#include "jttest.h"
#include "layouttestsupport.h"

#include "model/jtetokenfactory.h"

using namespace LayoutTest;

namespace {

// An equation drawn once on a recording device at 72 dpi: the tokens are
// measured and their texts recorded where they are drawn.
struct Drawn {
    // Read by both parse and Draw; tests change its fields before calling draw.
    JTEOptions options;
    std::unique_ptr<JTEquation6> equation;
    RecordingDevice device;
    // Measured on the recording device, so widths match the ones the layout got when it measured
    // the tokens there.
    QFontMetrics metrics(const QFont& font) const { return QFontMetrics(font, &device); }

    // Each call replaces the equation and draws on the same device, whose recorded texts then
    // grow; the index-based helpers below assume a single call.
    void draw(const QString& text, int x = 0, int y = 50)
    {
        equation = parse(text, options);
        QPainter painter(&device);
        equation->Draw(&painter, x, y, options);
    }
    // Counts the top-level tokens of the root list: for "a+b", 0 is "a", 1 is "+" and 2 is "b".
    JTEToken* token(int index) const { return equation->root.GetAt(index); }
    // Sums the widths of the tokens before index, so for "a+b" left(2) is the width of "a" plus
    // that of "+". It matches drawn x positions only because draw starts at x 0 by default.
    int left(int index) const
    {
        int x = 0;
        for (int i = 0; i < index; ++i)
            x += token(i)->size.width;
        return x;
    }
    // Recorded texts in drawing order; the tests assume one text per token before the index.
    const DrawnText& text(int index) const { return device.engine.texts.at(index); }

    // The sign of token `index` has a box twice its width in `font` and is
    // drawn a quarter of that box in.
    void verifyWidenedSign(int index, const QString& sign, const QFont& font) const
    {
        // A sign 6 wide gets a box of 12 and is drawn 3 past the box's left edge.
        QCOMPARE(token(index)->size.width, 2 * metrics(font).size(0, sign).width());
        QCOMPARE(text(index).text, sign);
        // The quarter uses integer division, so a box of 13 puts the sign 3 in.
        QCOMPARE(text(index).position.x(), double(left(index) + token(index)->size.width / 4));
    }
};

// A single token of the kind, measured (and drawn at (0, 40)) on its own.
struct Single {
    JTEOptions options;
    JTETokenFactory factory;
    JTEToken* token;
    RecordingDevice device;
    // Declared after device so that it is built after the device and destroyed before it.
    QPainter painter{&device};

    // The factory member is declared before token, so it exists when the initializer calls Create.
    Single(JTETokenTypes type, const QString& text) : token(factory.Create(type)) { token->text = text; }
    // Measures at x 0 with an empty size and default extra arguments; the result is also returned
    // for tests that need it.
    JTESize measure() { return token->GetExtent(&painter, 0, JTESize(), options, &factory, {}); }
    void draw()
    {
        // Measured first so that the token's size is filled in; the tests read token->size after
        // drawing, with the baseline at y 40.
        measure();
        JTStrikeOutInfo strikeOut;
        token->Draw(&painter, 0, 40, true, options, &factory, {}, strikeOut);
    }
    // Metrics for the font the token itself draws in, on the same device.
    QFontMetrics metrics() const { return QFontMetrics(token->_fontColor(options, {}, true).font, &device); }
};

} // namespace

class TestTextLayout : public QObject
{
    Q_OBJECT

private slots:
    void spacedSymbolInsideRow();
    void spacedSymbolStartingRow();
    void spacedSymbolWithoutGaps();
    void multiplyStyles_data();
    void multiplyStyles();
    void minusSign_data();
    void minusSign();
    void negativeNumbers_data();
    void negativeNumbers();
    void raisedDecimalPoint();
    void quotedTextLosesItsQuotes();
    void degreeSitsOnBaseline();
    void inverseFunctionKeepsOneChild();
    void spacerHasHeightButNoWidth();
};

void TestTextLayout::spacedSymbolInsideRow()
{
    Drawn drawn;
    drawn.draw("a+b");
    drawn.verifyWidenedSign(1, "+", drawn.token(1)->_fontColor(drawn.options, {}, true).font);
    // The token after the sign starts right at the end of the sign's box, with no extra offset.
    QCOMPARE(drawn.text(2).position.x(), double(drawn.left(2)));
}

void TestTextLayout::spacedSymbolStartingRow()
{
    Drawn drawn;
    drawn.draw("=b");
    const QFont font = drawn.token(0)->_fontColor(drawn.options, {}, true).font;
    // A sign that starts the row gets 1.5 times its width, not 2, truncated by int(): a sign 9
    // wide gets 13. It is drawn at x 0, and its align is the descent of the base font.
    QCOMPARE(drawn.token(0)->size.width, int(drawn.metrics(font).size(0, "=").width() * 1.5));
    QCOMPARE(drawn.text(0).position.x(), 0.0);
    QCOMPARE(drawn.token(0)->size.align, drawn.metrics(drawn.options.Font).descent());
}

void TestTextLayout::spacedSymbolWithoutGaps()
{
    Drawn drawn;
    drawn.options.SpacedSymbolGaps = false;
    drawn.draw("a=b");
    const QFont font = drawn.token(1)->_fontColor(drawn.options, {}, true).font;
    // With gaps off, the box is just the sign's width and the sign sits at its left edge.
    QCOMPARE(drawn.token(1)->size.width, drawn.metrics(font).size(0, "=").width());
    QCOMPARE(drawn.text(1).position.x(), double(drawn.left(1)));
}

void TestTextLayout::multiplyStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<bool>("bold");
    // Style 0 gives the multiplication sign, 1 the middle dot in bold, 2 the asterisk; only style
    // 1 is bold.
    QTest::newRow("multiplication sign") << 0 << QString(QChar(0x00D7)) << false;
    QTest::newRow("middle dot, bold") << 1 << QString(QChar(0x00B7)) << true;
    QTest::newRow("asterisk") << 2 << QString("*") << false;
}

void TestTextLayout::multiplyStyles()
{
    QFETCH(int, style);
    QFETCH(QString, sign);
    QFETCH(bool, bold);
    Drawn drawn;
    drawn.options.MultiplyStyle = style;
    drawn.draw("a*b");
    // The parsed "*" token carries the sign of the chosen style, not the asterisk that was typed.
    QCOMPARE(drawn.token(1)->text, sign);
    const QFont font = drawn.token(1)->_fontColor(drawn.options, {}, true).font;
    QCOMPARE(font.bold(), bold);
    drawn.verifyWidenedSign(1, sign, font);
}

void TestTextLayout::minusSign_data()
{
    QTest::addColumn<bool>("expand");
    QTest::addColumn<QString>("sign");
    // With ExpandSubtract the hyphen becomes an en dash; without it the hyphen is kept.
    QTest::newRow("en dash") << true << QString(QChar(0x2013));
    QTest::newRow("own character") << false << QString("-");
}

void TestTextLayout::minusSign()
{
    QFETCH(bool, expand);
    QFETCH(QString, sign);
    Drawn drawn;
    drawn.options.ExpandSubtract = expand;
    drawn.draw("a-b");
    // The minus is measured in the base options font, not in the token's own font as the other
    // signs are.
    drawn.verifyWidenedSign(1, sign, drawn.options.Font);
}

void TestTextLayout::negativeNumbers_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("measured");
    QTest::addColumn<QStringList>("texts");
    const QString dash(QChar(0x2013));
    // Style 0 draws the text as written, 1 puts an en dash in front, 2 draws the minus apart from
    // the digits, and an unknown style such as 7 is measured as 0 wide and draws nothing.
    QTest::newRow("as written") << 0 << "-2.5" << QStringList{"-2.5"};
    QTest::newRow("en dash") << 1 << dash + "2.5" << QStringList{dash + "2.5"};
    QTest::newRow("raised minus") << 2 << "-2.5" << QStringList{"-", "2.5"};
    QTest::newRow("unknown style") << 7 << "" << QStringList();
}

void TestTextLayout::negativeNumbers()
{
    QFETCH(int, style);
    QFETCH(QString, measured);
    QFETCH(QStringList, texts);
    Single number(TK_NUMBER, "-2.5");
    number.options.NegativeNumberStyle = style;
    number.draw();
    const QFontMetrics fm = number.metrics();
    QCOMPARE(number.token->size.width, measured.isEmpty() ? 0 : fm.size(0, measured).width());
    QStringList drawnTexts;
    for (const DrawnText& text : qAsConst(number.device.engine.texts))
        drawnTexts << text.text;
    QCOMPARE(drawnTexts, texts);
    if (style == 2) {
        const QSize minus = fm.size(0, "-");
        // The raised minus sits at y = 40 + ascent - minus height, above the baseline: an ascent
        // of 9 and a minus 12 high put it at 37. The digits follow on the baseline at x = minus
        // width.
        QCOMPARE(number.device.engine.texts.at(0).position, QPointF(0, 40 + fm.ascent() - minus.height()));
        QCOMPARE(number.device.engine.texts.at(1).position, QPointF(minus.width(), 40));
        QVERIFY(fm.ascent() < minus.height()); // the minus stands above the baseline
    }
}

void TestTextLayout::raisedDecimalPoint()
{
    Single number(TK_NUMBER, "2.5");
    number.options.RaiseDecimal = true;
    number.draw();
    // The width is measured with the plain "." while the text is drawn with a middle dot in its
    // place.
    QCOMPARE(number.token->size.width, number.metrics().size(0, "2.5").width());
    QCOMPARE(number.device.engine.texts.at(0).text, QString("2") + QChar(0x00B7) + "5");
}

void TestTextLayout::quotedTextLosesItsQuotes()
{
    Drawn drawn;
    drawn.draw("\"word\"");
    // The parser drops the quotes, and the width is that of "word" alone in the base font.
    QCOMPARE(drawn.token(0)->text, QString("word"));
    QCOMPARE(drawn.token(0)->size.width, drawn.metrics(drawn.options.Font).size(0, "word").width());
    QCOMPARE(drawn.text(0).text, QString("word"));
}

void TestTextLayout::degreeSitsOnBaseline()
{
    Single degree(TK_DEGREE, "`");
    degree.draw();
    // The backquote text is turned into the degree sign; align is 0 and the sign is drawn descent
    // pixels above y 40.
    QCOMPARE(degree.token->text, QString(QChar(0x00B0)));
    QCOMPARE(degree.token->size.align, 0);
    QCOMPARE(degree.device.engine.texts.at(0).position, QPointF(0, 40 - degree.metrics().descent()));
}

void TestTextLayout::inverseFunctionKeepsOneChild()
{
    Drawn drawn;
    drawn.draw("sin-1 x");
    // The parser puts the function and its argument in an invisible group.
    JTEToken* inverse = drawn.token(0)->list1.GetAt(0);
    QCOMPARE(inverse->type, TK_ARCSINCOSTAN);
    QCOMPARE(inverse->list1.Count(), 1);
    JTEToken* power = inverse->list1.GetAt(0);
    QCOMPARE(power->text, QString("-1"));
    QCOMPARE(double(power->powerLevel), 1.0);

    const QFont font = inverse->_fontColor(drawn.options, {}, true).font;
    const QFont powerFont = power->_fontColor(drawn.options, {}, true).font;
    // The power's font is 0.7 times the size of the function's font.
    QCOMPARE(powerFont.pointSizeF(), font.pointSizeF() * 0.7);
    const QSize name = drawn.metrics(font).size(0, "sin");
    // The inverse's width is the name's width plus the power's width, and the power is drawn right
    // after the name, higher up (smaller y).
    QCOMPARE(inverse->size.width, name.width() + power->size.width);
    QCOMPARE(drawn.text(0).text, QString("sin"));
    QCOMPARE(drawn.text(1).text, QString("-1"));
    QCOMPARE(drawn.text(1).position.x(), double(name.width()));
    QVERIFY(drawn.text(1).position.y() < drawn.text(0).position.y());

    // Laying the equation out three more times must neither add children to the inverse nor create
    // tokens in the factory.
    const int tokens = drawn.equation->factory.Count();
    for (int i = 0; i < 3; ++i) {
        drawn.equation->root.RecalcExtent();
        drawn.equation->root.GetExtent(nullptr, drawn.options, &drawn.equation->factory, {});
    }
    QCOMPARE(inverse->list1.Count(), 1);
    QCOMPARE(inverse->list1.GetAt(0), power);
    QCOMPARE(drawn.equation->factory.Count(), tokens);
}

void TestTextLayout::spacerHasHeightButNoWidth()
{
    Single spacer(TK_DELTA, QString());
    const JTESize size = spacer.measure();
    // An empty spacer is 0 wide but as high as its font.
    QCOMPARE(size.width, 0);
    QCOMPARE(size.height, spacer.metrics().height());
    spacer.token->setDelta(17);
    // Marks the token for measuring again, so the next GetExtent gives the new delta of 17 as its
    // width.
    spacer.token->dirty = true;
    QCOMPARE(spacer.measure().width, 17);
}

JT_TEST_MAIN(TestTextLayout)
#include "tst_textlayout.moc"
