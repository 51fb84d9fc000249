// Two-level constructs: powers and subscripts against their base, fractions,
// the small fractions of mixed numerals, two-cell columns, and square and
// n-th roots.

#include "layout/jtelayoutfonts.h"
#include "layout/jterootrender.h"
#include "layout/jtetokenlayout.h"
#include "model/jtetoken.h"
#include "options/jteoptions.h"

#include <QPainter>

using namespace JTELayoutFonts;

namespace {

// The space between the numerator's box and the bar, and between the bar and
// the denominator's box, that fraction and column drawing keep. A fraction's
// box reserves these gaps and no more, so that it ends at the top of its
// numerator.
const int DrawnBarGap = 2;

// The two rows of a stacked construct (fraction, small fraction, column) as
// they are measured: the upper row's box, the lower part (the lower row's
// box, or one character of the token's font in place of an empty lower row),
// the wider of the two, and the token font's descent.
struct StackedParts {
    JTESize upper;
    QSize lower;
    int width = 0;
    int descent = 0;
};

// The draw functions below read the rows' extent() rather than measuring again, so a construct
// must be measured through one of these before it is drawn.
StackedParts measureStacked(JTEToken& token, QPainter* painter, const JTEOptions& options,
                            JTETokenFactory* factory, const QList<JTFontColor>& formats)
{
    const QFontMetrics fm = JTEToken::_currentFontMetrics(painter);
    StackedParts parts;
    parts.descent = fm.descent();
    parts.upper = token.numerator().GetExtent(painter, options, factory, formats);
    const JTESize lower = token.denominator().GetExtent(painter, options, factory, formats);
    // An empty lower row is measured as one average character of the token's font, say 6 wide and
    // 15 high, so the stack keeps a visible second level.
    parts.lower = lower.height == 0 ? QSize(fm.averageCharWidth(), fm.height()) : QSize(lower.width, lower.height);
    parts.width = qMax(parts.upper.width, parts.lower.width());
    return parts;
}

} // namespace

void JTETokenLayout::extentPower(QPainter* painter, const JTEOptions& options, JTESize& size, JTETokenFactory* factory,
                                 JTESize previous, const QList<JTFontColor>& formats)
{
    const QFontMetrics fm = JTEToken::_currentFontMetrics(painter);
    // The script's box ends 0.3 line heights plus a descent below the top of
    // the base's box; the power's box reaches down to the base's bottom.
    const double lift = 0.3 * fm.height();
    const JTESize script = token.exponent().GetExtent(painter, options, factory, formats);
    size = script;
    size.raise = int(script.align + (previous.height - previous.align - lift) - fm.descent());
    size.height = int(script.height + (previous.height - lift - fm.descent()));
    size.align = previous.align;
    // Against a base shorter than the lift (none at the start of a row) the
    // script reaches below the base: the box grows down to hold it.
    const int scriptDepth = script.align - size.raise;
    // At the start of a row (base 0 high) that example gives raise −7, height 4 and align 0;
    // scriptDepth = 3 + 7 = 10 > 0, so top = max(4, −7 + 14 − 3) = 4, align becomes 10 and height
    // 14.
    if (scriptDepth > size.align) {
        const int top = qMax(size.height - size.align, size.raise + script.height - script.align);
        size.align = scriptDepth;
        size.height = top + scriptDepth;
    }
}

void JTETokenLayout::extentSubscript(QPainter* painter, JTESize& size, const JTEOptions& options,
                                     JTETokenFactory* factory, JTESize previous, const QList<JTFontColor>& formats)
{
    const JTESize script = token.subscript().GetExtent(painter, options, factory, formats);
    size = script;
    // The script is moved by the base's align: for a base with align 5 and a script 12 high with
    // align 3, raise is −5, height 20 and align 8.
    size.raise = -previous.align;
    size.height = script.height + script.align + previous.align;
    size.align = script.align + previous.align;
}

void JTETokenLayout::extentFraction(QPainter* painter, const JTEOptions& options, JTETokenFactory* factory,
                                    JTESize& size, const QList<JTFontColor>& formats)
{
    const StackedParts parts = measureStacked(token, painter, options, factory, formats);
    size.width = parts.width;
    // The box holds both rows and the two bar gaps. Its align is 0.8 of the lower part, so a
    // 15-high denominator gives align 12.
    size.height = parts.upper.height + parts.lower.height() + 2 * DrawnBarGap;
    size.align = int(parts.lower.height() * 0.8);
}

void JTETokenLayout::extentSmallFraction(QPainter* painter, const JTEOptions& options, JTETokenFactory* factory,
                                         JTESize& size, const QList<JTFontColor>& formats)
{
    const StackedParts parts = measureStacked(token, painter, options, factory, formats);
    size.width = parts.width;
    // A small fraction reserves 0.3 × FractionGap above and below its bar in place of the two
    // drawn gaps. With FractionGap 5 this adds int(3) to the two rows' heights.
    size.height = int(options.FractionGap * 2 * 0.3 + (parts.upper.height + parts.lower.height()));
    size.align = int(parts.lower.height() * 0.8);
}

void JTETokenLayout::extentColumn(QPainter* painter, const JTEOptions& options, JTETokenFactory* factory, JTESize& size,
                                  const QList<JTFontColor>& formats)
{
    const StackedParts parts = measureStacked(token, painter, options, factory, formats);
    size.width = parts.width;
    size.height = parts.upper.height + parts.lower.height() + 2 * DrawnBarGap;
    // A column centres on its lower part instead: a descent of 4 and a 15-high lower part give
    // int(4 + 7.5) = 11.
    size.align = int(parts.descent + parts.lower.height() * 0.5);
}

void JTETokenLayout::drawFraction(QPainter* painter, const JTEOptions& options, JTETokenFactory* factory, int x, int y,
                                  const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut)
{
    // The rows are drawn first and the bar after them. SelectGUI comes in between, so the bar
    // takes the token's own pen and colour whatever the rows' drawing selected.
    drawColumn(painter, options, factory, x, y, formats, strikeOut);
    const JTESize numeratorSize = token.numerator().extent();
    const JTESize denominatorSize = token.denominator().extent().height ? token.denominator().extent() : numeratorSize;
    token.SelectGUI(painter, options, formats);
    // The bar lies one gap above the top of the denominator's box. With y 100, align 12 and a
    // denominator 15 high it falls at 95.
    const int barY = y + token.size.align - denominatorSize.height - DrawnBarGap;
    painter->drawLine(x, barY, x + token.size.width, barY);
}

void JTETokenLayout::drawColumn(QPainter* painter, const JTEOptions& options, JTETokenFactory* factory, int x, int y,
                                const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut)
{
    const JTESize numeratorSize = token.numerator().extent();
    // A denominator of height 0 is placed as if it had the numerator's extent.
    const JTESize denominatorSize = token.denominator().extent().height ? token.denominator().extent() : numeratorSize;
    // Each row is centred by integer halving of the spare width. The numerator's baseline puts the
    // bottom of its box two gaps above the top of the denominator's box, which leaves one gap on
    // each side of the bar.
    token.numerator().Draw(painter, x + (token.size.width - numeratorSize.width) / 2,
                           y + token.size.align - denominatorSize.height - numeratorSize.align - 2 * DrawnBarGap, 0,
                           options, factory, formats, strikeOut);
    // The denominator's baseline puts the bottom of its box at y + align, the bottom of the
    // token's box.
    token.denominator().Draw(painter, x + (token.size.width - denominatorSize.width) / 2,
                             y + token.size.align - denominatorSize.align, 0, options, factory, formats, strikeOut);
}

void JTETokenLayout::drawSmallFraction(QPainter* painter, const JTEOptions& options, int x, int y,
                                       JTETokenFactory* factory, const QList<JTFontColor>& formats,
                                       JTStrikeOutInfo& strikeOut)
{
    const JTESize numeratorSize = token.numerator().extent();
    const JTESize denominatorSize = token.denominator().extent().height ? token.denominator().extent() : numeratorSize;
    // Here the numerator sits 0.3 × FractionGap above the top of the denominator's box, the space
    // extentSmallFraction reserved, and not two drawn gaps.
    token.numerator().Draw(painter, x + (token.size.width - numeratorSize.width) / 2,
                           int(token.size.align + (-0.3 * options.FractionGap + (y - denominatorSize.height))
                               - numeratorSize.align),
                           0, options, factory, formats, strikeOut);
    token.denominator().Draw(painter, x + (token.size.width - denominatorSize.width) / 2,
                             y - denominatorSize.align + token.size.align, 0, options, factory, formats, strikeOut);
    // The font is selected after both rows have drawn, so the bar uses the token's pen.
    token.SelectGUI(painter, options, formats);
    painter->drawLine(x, y - numeratorSize.align, x + token.size.width, y - numeratorSize.align);
}

void JTETokenLayout::extentSqrt(QPainter* painter, JTESize& size, const JTEOptions& options, JTETokenFactory* factory,
                                const QList<JTFontColor>& formats)
{
    const QFontMetrics fm = JTEToken::_currentFontMetrics(painter);
    JTESize radicandSize = token.radicand().GetExtent(painter, options, factory, formats);
    // An empty radicand is measured as one average character, with a pen width added above and
    // below, so the radical keeps a usable size. Its align is raised by one pen width.
    if (radicandSize.width == 0) {
        const double penWidth = options.GeneralPen.widthF();
        radicandSize.width = fm.averageCharWidth();
        radicandSize.height = int(2 * penWidth + fm.height());
        radicandSize.align = int(penWidth + radicandSize.align);
    }
    // The radical is measured in the token's own font, as it is drawn.
    token.SelectGUI(painter, options, formats);
    // The result keeps the radicand's align and raise, and takes only its width and height from
    // the radical.
    const JTESize radical = JTERootRender::GetExtent(painter, radicandSize, options);
    size = radicandSize;
    size.width = radical.width;
    size.height = radical.height;
}

void JTETokenLayout::extentRoot(QPainter* painter, JTESize& size, const JTEOptions& options, JTETokenFactory* factory,
                                const QList<JTFontColor>& formats)
{
    const JTESize radicandSize = token.radicand().GetExtent(painter, options, factory, formats);
    const JTESize index = token.rootIndex().GetExtent(painter, options, factory, formats);
    token.SelectGUI(painter, options, formats);
    const JTESize radical = JTERootRender::GetExtent(painter, radicandSize, options);
    size = radicandSize;
    size.width = radical.width + index.width;
    // The index sits a third of the radical's height up. With a 30-high radical, an index 12 high
    // leaves the height at 30, while an index 25 high makes it 35.
    size.height = qMax(radical.height, index.height + radical.height / 3);
}

void JTETokenLayout::drawSqrt(QPainter* painter, int x, int y, const JTEOptions& options, JTETokenFactory* factory,
                              const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut)
{
    JTESize radicandSize = token.radicand().extent();
    // An empty radicand is drawn around a box one average character wide, the same width that
    // extentSqrt gave it.
    if (radicandSize.width == 0) {
        const QFontMetrics fm = JTEToken::_currentFontMetrics(painter);
        radicandSize.width = fm.averageCharWidth();
        radicandSize.height = fm.height();
    }
    // The radical's bottom reference is the bottom of the token's box. The offset it returns is
    // where the radicand's drawing starts.
    const int start = JTERootRender::Draw(painter, x, y + token.size.align, radicandSize, options);
    token.radicand().Draw(painter, x + start, y, 0, options, factory, formats, strikeOut);
}

void JTETokenLayout::drawRoot(QPainter* painter, int x, int y, const JTEOptions& options, JTETokenFactory* factory,
                              const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut)
{
    const JTESize radicandSize = token.radicand().extent();
    const JTESize index = token.rootIndex().extent();
    // The index is drawn a third of the radicand's height above the baseline, the same lift that
    // extentRoot reserved.
    token.rootIndex().Draw(painter, x, y - radicandSize.height / 3, 0, options, factory, formats, strikeOut);
    token.SelectGUI(painter, options, formats);
    // The radical starts after the index, pulled back by three quarters of the stroke run for the
    // index's height, so that the index overlaps the hook. An index 10 wide and 12 high gives run
    // int(5.6) = 5 and left = x + int(10 − 3.75) = x + 6.
    const int left = x + int(index.width - 0.75 * int(index.height * 0.46799365));
    const int start = JTERootRender::Draw(painter, left, y + token.size.align, radicandSize, options);
    token.radicand().Draw(painter, left + start, y, 0, options, factory, formats, strikeOut);
}
