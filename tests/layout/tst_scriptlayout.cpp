// Powers and subscripts against their base, fractions, small fractions and
// columns stacked around their bar, and square and n-th roots.

#include "jttest.h"
#include "layouttestsupport.h"

#include "layout/jterootrender.h"
#include "model/jtetokenfactory.h"

using namespace LayoutTest;

namespace {

// Builds constructs by hand (whatever the parser makes of text) and measures
// and draws them on a recording device at 72 dpi.
struct Builder {
    // Default options for each construct; a test changes fields here before it measures, and
    // `measure` and `draw` read them from here.
    JTEOptions options;
    JTETokenFactory factory;
    RecordingDevice device;
    // The painter is built on the device by address, so `device` must be declared above it:
    // members are constructed in declaration order.
    QPainter painter{&device};

    JTEToken* token(JTETokenTypes type, const QString& text = QString())
    {
        // The factory makes the token and the text is set afterwards, so a default argument leaves
        // the token's text empty.
        JTEToken* t = factory.Create(type);
        t->text = text;
        return t;
    }
    // A construct whose child rows hold one number each ("" leaves a row empty).
    JTEToken* construct(JTETokenTypes type, const QString& first, const QString& second = QString())
    {
        JTEToken* t = token(type);
        // An empty string adds nothing, so the row is left with no tokens and the layout has to
        // cope with an empty child row.
        if (!first.isEmpty())
            t->list1.Add(token(TK_NUMBER, first));
        if (!second.isEmpty())
            t->list2.Add(token(TK_NUMBER, second));
        return t;
    }
    JTESize measure(JTEToken* t, JTESize previous = JTESize())
    {
        // `previous` is the box of whatever stands before the token, such as the base of a power;
        // the default stands for a token that starts its row.
        return t->GetExtent(&painter, 0, previous, options, &factory, {});
    }
    void draw(JTEToken* t, int x, int y)
    {
        // Measuring first sets the token's size and its rows' extents, which the tests read after
        // drawing.
        measure(t);
        JTStrikeOutInfo strikeOut;
        t->Draw(&painter, x, y, true, options, &factory, {}, strikeOut);
    }
    QFontMetrics metrics(const JTEToken* t) const
    {
        // Metrics come from the font the token's style picks with no format list, taken on the
        // recording device so they match the sizes used in layout.
        return QFontMetrics(t->_fontColor(options, {}, true).font, &device);
    }
    // The drawn text's baseline.
    double baselineOf(const QString& text) const
    {
        // The first text drawn with this string wins; when nothing matches, NaN comes back and no
        // finite expected value equals it.
        for (const DrawnText& drawn : device.engine.texts) {
            if (drawn.text == text)
                return drawn.position.y();
        }
        return qQNaN();
    }
};

// A script row whose cached box is fixed: it is not measured again.
void fixRow(JTETokenList& row, int height, int align)
{
    // Fixing the row's cached box lets a test choose the script's height and align without laying
    // out any script tokens.
    row.setMeasured(boxOf(height, align));
}

} // namespace

class TestScriptLayout : public QObject
{
    Q_OBJECT

private slots:
    void powerAgainstBase();
    void powerStartingRow();
    void subscriptAtBottomOfBase();
    void fractionGap_data();
    void fractionGap();
    void fractionWithEmptyDenominator();
    void smallFraction();
    void columnHasNoBar();
    void squareRoot();
    void squareRootOfNothing();
    void radicalFollowsHeightOnly();
    void nthRoot();
};

void TestScriptLayout::powerAgainstBase()
{
    Builder b;
    JTEToken* power = b.token(TK_POWER, "^");
    fixRow(power->list1, 12, 3);
    // The base is 20 high with align 5, and the script is 12 high with align 3.
    const JTESize size = b.measure(power, boxOf(20, 5));
    const QFontMetrics fm = b.metrics(power);
    // The script is lifted by three tenths of its own line height.
    const double lift = 0.3 * fm.height();
    // Worked example: with a line height of 10 the lift is 3, and with a descent of 2 the raise is
    // int(3 + 12 - 2) = 13.
    QCOMPARE(size.raise, int(3 + (20 - 5 - lift) - fm.descent()));
    // With the same numbers, the height is int(12 + 15) = 27, and the align stays the base's 5.
    QCOMPARE(size.height, int(12 + (20 - lift - fm.descent())));
    QCOMPARE(size.align, 5);
}

void TestScriptLayout::powerStartingRow()
{
    Builder b;
    JTEToken* power = b.token(TK_POWER, "^");
    fixRow(power->list1, 12, 3);
    // With no previous box the power has nothing to sit against, so it takes its lift from zero.
    const JTESize size = b.measure(power);
    const QFontMetrics fm = b.metrics(power);
    // Worked example: with a line height of 10 and a descent of 2, the raise is int(3 - 3 - 2) =
    // -2.
    QCOMPARE(size.raise, int(3 - 0.3 * fm.height() - fm.descent()));
    // The script hangs below the baseline; the box reaches down to its bottom.
    QCOMPARE(size.align, 3 - size.raise);
    // Continuing the example, align is 3 - (-2) = 5 and height minus align is -2 + 9 = 7, so the
    // height is 12.
    QCOMPARE(size.height - size.align, size.raise + 12 - 3);

    // The script row is drawn raised by that much.
    JTEToken* drawnPower = b.construct(TK_POWER, "2");
    // `construct` leaves the number at its default level, so it is set here by hand.
    drawnPower->list1.GetAt(0)->powerLevel = 1;
    const JTESize drawnSize = b.measure(drawnPower, boxOf(14, 3));
    JTStrikeOutInfo strikeOut;
    // Draw is called without measuring again, so the size keeps the raise worked out against the
    // 14/3 base.
    drawnPower->Draw(&b.painter, 0, 40, false, b.options, &b.factory, {}, strikeOut);
    QCOMPARE(b.baselineOf("2"), 40.0 - drawnSize.raise);
}

void TestScriptLayout::subscriptAtBottomOfBase()
{
    Builder b;
    JTEToken* subscript = b.token(TK_SUBSCRIPT, "\\");
    fixRow(subscript->list1, 12, 3);
    const JTESize size = b.measure(subscript, boxOf(20, 5));
    // A subscript drops by the base's align, whatever the script holds.
    QCOMPARE(size.raise, -5);
    // The height is the script's 12, plus its align of 3, plus the base's align of 5, giving 20.
    QCOMPARE(size.height, 12 + 3 + 5);
    QCOMPARE(size.align, 3 + 5);
}

void TestScriptLayout::fractionGap_data()
{
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("reserved");
    // The box holds the gaps drawn round the bar, whatever is configured: it
    // ends at the top of the numerator.
    QTest::newRow("configured 3") << 3 << 4;
    // With a gap of 0 the same 4 is reserved, so the configured value does not change the box.
    QTest::newRow("default 0") << 0 << 4;
}

void TestScriptLayout::fractionGap()
{
    QFETCH(int, gap);
    QFETCH(int, reserved);
    Builder b;
    b.options.FractionGap = gap;
    JTEToken* fraction = b.construct(TK_FRACTION, "1", "2");
    b.draw(fraction, 10, 60);
    // These extents are valid only because `draw` measured the fraction first.
    const JTESize numerator = fraction->list1.extent();
    const JTESize denominator = fraction->list2.extent();
    QCOMPARE(fraction->size.height, numerator.height + denominator.height + reserved);
    // Worked example: a denominator 15 high gives align int(12.0) = 12.
    QCOMPARE(fraction->size.align, int(denominator.height * 0.8));
    // Laying out the fraction must not write back to the options it was given.
    QCOMPARE(b.options.FractionGap, gap);

    const int bottom = 60 + fraction->size.align;
    // The fraction's bottom sits align below the drawing y; the denominator fills the bottom of
    // the box.
    const int denominatorTop = bottom - denominator.height;
    QCOMPARE(b.baselineOf("2"), double(bottom - denominator.align));
    // The numerator's box ends 4 above the denominator, which is the whole reserved space.
    QCOMPARE(b.baselineOf("1") + numerator.align, double(denominatorTop - 4));
    QCOMPARE(b.device.engine.lines.size(), 1);
    // Exactly one line is drawn: the bar, 2 above the denominator, spanning the fraction's full
    // width from its left edge.
    QCOMPARE(b.device.engine.lines.first(), QLineF(10, denominatorTop - 2, 10 + fraction->size.width, denominatorTop - 2));
    // The numerator's box ends at the top of the fraction's.
    QCOMPARE(b.baselineOf("1") + numerator.align - numerator.height, double(bottom - fraction->size.height));
}

void TestScriptLayout::fractionWithEmptyDenominator()
{
    Builder b;
    // The denominator row is empty, so the font's line height takes its place in the layout.
    JTEToken* fraction = b.construct(TK_FRACTION, "12345");
    const JTESize size = b.measure(fraction);
    const QFontMetrics fm = b.metrics(fraction);
    const JTESize numerator = fraction->list1.extent();
    // Worked example: a numerator 15 high and a line height of 15 give a height of 34.
    QCOMPARE(size.height, numerator.height + fm.height() + 4);
    QCOMPARE(size.align, int(fm.height() * 0.8));
    b.draw(fraction, 0, 50);
    // Drawn with the numerator's box in place of the denominator's.
    QCOMPARE(b.baselineOf("12345") + numerator.align, double(50 + size.align - numerator.height - 4));
}

void TestScriptLayout::smallFraction()
{
    Builder b;
    b.options.FractionGap = 5;
    // The gap is 5, which shrinks to 0.3 of itself on each side of the bar.
    JTEToken* fraction = b.construct(TK_SMALLFRACTION, "3", "4");
    b.draw(fraction, 0, 50);
    const JTESize n = fraction->list1.extent();
    const JTESize d = fraction->list2.extent();
    // Worked example: rows 10 high each give int(3.0 + 20) = 23.
    QCOMPARE(fraction->size.height, int(5 * 2 * 0.3 + (n.height + d.height)));
    QCOMPARE(fraction->size.align, int(d.height * 0.8));
    // The numerator is lifted by 0.3 of the gap, 1.5 here; the whole sum is truncated once before
    // its align is taken off.
    QCOMPARE(b.baselineOf("3"), double(int(fraction->size.align + (-0.3 * 5 + (50 - d.height)) - n.align)));
    QCOMPARE(b.baselineOf("4"), double(50 - d.align + fraction->size.align));
    // The bar's y comes from the numerator's align below the drawing y, not from the gap.
    QCOMPARE(b.device.engine.lines.first().y1(), double(50 - n.align));
}

void TestScriptLayout::columnHasNoBar()
{
    Builder b;
    JTEToken* column = b.construct(TK_COLUMN, "1", "2");
    b.draw(column, 0, 50);
    // A column stacks its two rows like a fraction but draws no bar, so only the two numbers are
    // painted.
    QVERIFY(b.device.engine.lines.isEmpty());
    QCOMPARE(b.device.engine.texts.size(), 2);
    const QFontMetrics fm = b.metrics(column);
    // Worked example: a descent of 3 and a lower row 14 high give align int(3 + 7.0) = 10.
    QCOMPARE(column->size.align, int(fm.descent() + column->list2.extent().height * 0.5));
}

void TestScriptLayout::squareRoot()
{
    Builder b;
    JTEToken* root = b.construct(TK_SQRT, "2");
    b.draw(root, 5, 50);
    const JTESize radicand = root->list1.extent();
    const QFontMetrics fm = b.metrics(root);
    // The radical's width grows with the radicand's height: a radicand 20 high adds int(9.36 +
    // width).
    QCOMPARE(root->size.width, int(radicand.height * 0.46799365 + radicand.width));
    QCOMPARE(root->size.height, fm.descent() + radicand.height);
    QCOMPARE(root->size.align, radicand.align);
    // The hook is one five-point polygon, and two lines are drawn; the second one is the
    // horizontal bar.
    QCOMPARE(b.device.engine.polygons.size(), 1);
    QCOMPARE(b.device.engine.polygons.first().size(), 5);
    QCOMPARE(b.device.engine.lines.size(), 2);
    const QLineF bar = b.device.engine.lines.at(1);
    QCOMPARE(bar.y1(), bar.y2());
    // `fm.descent() / 2` is integer division, so an odd descent loses its half before the sum is
    // truncated.
    QCOMPARE(bar.y1(), double(int(50 + root->size.align - radicand.height - fm.descent() / 2)));
    // The bar ends where the measured width does.
    QCOMPARE(bar.x2(), double(5 + root->size.width));
    // The radicand starts right after the hook: a radicand 20 high puts its text at x = 5 + 9.
    QCOMPARE(b.device.engine.texts.first().position.x(), double(5 + int(0.46799365 * radicand.height)));
}

void TestScriptLayout::squareRootOfNothing()
{
    Builder b;
    JTEToken* root = b.construct(TK_SQRT, QString());
    const JTESize size = b.measure(root);
    const QFontMetrics fm = b.metrics(root);
    // An empty radicand is sized from the pen width and the font's line height: a pen of 1 and a
    // line height of 15 give 17.
    const int height = int(2 * b.options.GeneralPen.widthF() + fm.height());
    QCOMPARE(size.width, int(height * 0.46799365 + fm.averageCharWidth()));
    // An empty root still takes a hook's width beyond one average character.
    QVERIFY(size.width > fm.averageCharWidth());
}

void TestScriptLayout::radicalFollowsHeightOnly()
{
    QVector<QPolygonF> hooks;
    for (double penWidth : {0.25, 3.0}) {
        Builder b;
        b.options.GeneralPen.setWidthF(penWidth);
        // Both the pen width and `SqrtThickness1` change between runs, yet the hook polygon stays
        // identical.
        b.options.SqrtThickness1 = penWidth > 1 ? 90 : 10;
        b.draw(b.construct(TK_SQRT, "7"), 0, 40);
        hooks << b.device.engine.polygons.first();
    }
    QCOMPARE(hooks.at(0), hooks.at(1));
}

void TestScriptLayout::nthRoot()
{
    Builder b;
    JTEToken* root = b.construct(TK_ROOT, "x", "3");
    // The index is set one level up by hand, as a script would be.
    root->list2.GetAt(0)->powerLevel = 1;
    b.draw(root, 0, 50);
    const JTESize radicand = root->list1.extent();
    const JTESize index = root->list2.extent();
    // The radical alone is measured from the radicand's box, so it can be compared with the whole
    // root.
    const JTESize radical = JTERootRender::GetExtent(&b.painter, radicand, b.options);
    QCOMPARE(root->size.width, radical.width + index.width);
    // The index sits a third of the radical's height above its bottom, and the box grows only when
    // the index reaches higher than that.
    QCOMPARE(root->size.height, qMax(radical.height, index.height + radical.height / 3));
    // `radicand.height / 3` is integer division of the radicand's height.
    QCOMPARE(b.baselineOf("3"), double(50 - radicand.height / 3));
    // The radical starts under the index, overlapping it by three quarters of the hook width that
    // the index's own height gives.
    const int left = int(index.width - 0.75 * int(index.height * 0.46799365));
    // The hook's outline stays right of where the radical starts.
    QCOMPARE(b.device.engine.polygons.first().first().x(), left + root->lineWidth / 2);
    // The radicand keeps the drawing y as its baseline; the index does not move it.
    QCOMPARE(b.baselineOf("x"), 50.0);
}

JT_TEST_MAIN(TestScriptLayout)
#include "tst_scriptlayout.moc"
