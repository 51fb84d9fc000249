/*
 * Measures and draws the marks set over a box, chosen by a code string: GetExtent gives the box's
 * size with the mark's room added, InkAbove says how far the mark's ink rises above the box's top,
 * and Draw paints it. All three take their measures from MarkMetrics, which reads the painter's
 * current font, so they agree only when the same font is selected for each call. Unknown codes add
 * one descent of height, report no ink and draw nothing.
 */
#include "layout/jtemodifierrender.h"

#include "layout/jteinklines.h"
#include "layout/jtelayoutfonts.h"
#include "layout/jtetextshapecache.h"
#include "model/jtetoken.h"
#include "options/jteoptions.h"

#include <QPainter>
#include <QPolygonF>
#include <QtMath>

using namespace JTELayoutFonts;

namespace {

// The measures every mark is built from, in the painter's current font.
struct MarkMetrics {
    // Members initialise in declaration order, so descent can read fm and arrow can read descent;
    // a descent of 4 gives an arrow of int(5.32) = 5.
    explicit MarkMetrics(const QPainter* painter)
        : fm(JTEToken::_currentFontMetrics(painter))
        , descent(fm.descent())
        , average(fm.averageCharWidth())
        , arrow(int(1.33 * descent))
    {
    }
    QFontMetrics fm;
    int descent;
    int average;
    int arrow; // the length of an arrow head
};

// Which ends of an arrow's line carry a head.
enum class Heads { None, Right, Left, Both };

// An arrow head with its tip at `tip`, pointing right (or left), of the
// length and half-height given.
void drawHead(QPainter* painter, QPointF tip, bool right, double length, double halfHeight, int style)
{
    // The head's base stands `length` behind the tip, against the pointing direction: a
    // right-pointing tip at x 100 with length 5 has its base at x 95.
    const double back = right ? tip.x() - length : tip.x() + length;
    const QPointF lower(back, tip.y() + halfHeight);
    const QPointF upper(back, tip.y() - halfHeight);
    // Style 0 fills a triangle and style 1 draws two open strokes; any other style draws the line
    // without a head.
    if (style == 0) {
        // Filled only: an outline would reach past the tip.
        const QPen pen = painter->pen();
        // The caller's pen is saved and put back, so later drawing keeps it.
        painter->setPen(Qt::NoPen);
        painter->drawPolygon(QPolygonF({tip, lower, upper}), Qt::OddEvenFill);
        painter->setPen(pen);
    } else if (style == 1) {
        painter->drawLine(lower, tip);
        painter->drawLine(tip, upper);
    }
}

// A horizontal line from x to x + w at height level, with heads.
void drawArrow(QPainter* painter, int x, int w, int level, Heads heads, double length, double halfHeight,
               int style)
{
    painter->drawLine(x, level, x + w, level);
    if (heads == Heads::Right || heads == Heads::Both)
        drawHead(painter, QPointF(x + w, level), true, length, halfHeight, style);
    if (heads == Heads::Left || heads == Heads::Both)
        drawHead(painter, QPointF(x, level), false, length, halfHeight, style);
}

// Text centred on the middle of a box of width w drawn from x.
void drawCentred(QPainter* painter, const QFontMetrics& fm, int x, int w, int shift, int baseline,
                 const QString& text)
{
    // The text's left edge is the box's middle plus shift, less half the text's advance: x 10, w
    // 20 and an advance of 6 give 17.
    JTETextShapeCache::drawText(painter, x + w / 2 + shift - fm.horizontalAdvance(text) / 2, baseline, text);
}

} // namespace

QSize JTEModifierRender::GetExtent(QPainter* painter, const QString& code, const JTESize& box,
                                   const JTEOptions& options, bool descender)
{
    const MarkMetrics m(painter);
    // One descent of room for the bar, the dots and any code not named below.
    int extra = m.descent;
    if (code == QLatin1String("^^")) {
        // The hat is drawn a descent below the top, so it needs that descent plus half an ascent.
        extra = m.descent + m.fm.ascent() / 2;
    } else if (code == QLatin1String("arc") || code == QLatin1String("IVRIGHT") || code == QLatin1String("IVLEFT")
               || code == QLatin1String("IVBOTH")) {
        extra = m.arrow;
    } else if (code == QLatin1String("AB")) {
        // DoubleCaps 0 draws no AB mark, so it adds no height.
        extra = options.DoubleCaps == 0 ? 0 : m.arrow;
    } else if (code == QLatin1String("LC")) {
        switch (options.DisplayVect) {
        case 2:
            extra = int(m.descent * (descender ? 1.5 : 0.5));
            break;
        case 3:
            extra = m.arrow;
            break;
        // Style 1 underlines below the baseline and other styles draw nothing, so neither adds
        // height over the box.
        default:
            extra = 0;
            break;
        }
    }
    // The width is never less than one average character: a box 3 wide in a font averaging 7
    // becomes 7 wide.
    return QSize(qMax(m.average, box.width), box.height + extra);
}

std::optional<int> JTEModifierRender::InkAbove(QPainter* painter, const QString& code, const JTEOptions& options)
{
    const MarkMetrics m(painter);
    const double half = JTEInkLines::halfPen(painter);
    const int a = m.arrow;
    // Open heads are lines, filled ones have no outline.
    const double headEdge = options.ArrowHeadStyle == 1 ? half : 0.0;
    double above;
    if (code == QLatin1String("_")) {
        above = half;
    } else if (code == QLatin1String(":") || code == QLatin1String("::")) {
        above = -inkRect(painter, currentFont(painter), QStringLiteral(".")).top();
    } else if (code == QLatin1String("^^")) {
        above = -(m.descent + inkRect(painter, currentFont(painter), QStringLiteral("^")).top());
    } else if (code == QLatin1String("arc")) {
        above = a - 1 + half;
    } else if (code == QLatin1String("IVRIGHT") || code == QLatin1String("IVLEFT")
               || code == QLatin1String("IVBOTH")) {
        // The arrow's line lies a/2 above the top and its heads reach a further a/2, plus half a
        // pen for open heads; integer halves make a = 5 give 2 + max(2 + headEdge, half).
        above = a / 2 + qMax(double(a / 2) + headEdge, half);
    } else if (code == QLatin1String("AB") && options.DoubleCaps != 0) {
        const double head = options.DoubleCaps == 2 ? 0.0 : m.descent + headEdge;
        // The AB line lies a/2 below the top, so that much is taken off the head's half-height of
        // one descent; style 2 has no head, only the line's half pen.
        above = qMax(head, half) - a / 2;
    } else if (code == QLatin1String("LC") && options.DisplayVect == 3) {
        // The LC arrow lies a below the top with heads a/2 high, so its ink starts below the top:
        // a = 5 gives 2 - 5 = -3.
        above = a / 2 - a;
    } else {
        // No ink above for AB with DoubleCaps 0, LC in styles other than 3, and unknown codes.
        return std::nullopt;
    }
    // Rounded up so a fractional half pen is still counted.
    return qCeil(above);
}

void JTEModifierRender::Draw(QPainter* painter, int x, int y, const QString& code, const JTESize& box,
                             const JTEOptions& options, bool descender)
{
    const MarkMetrics m(painter);
    const int w = box.width;
    // The box's top from the baseline: y 50, align 4 and height 20 give 34.
    const int top = y + box.align - box.height;
    const int a = m.arrow;
    const QString dot = QStringLiteral(".");

    if (code == QLatin1String("_")) {
        painter->drawLine(x, top, x + w, top);
    } else if (code == QLatin1String(":")) {
        drawCentred(painter, m.fm, x, w, 0, top, dot);
    } else if (code == QLatin1String("::")) {
        drawCentred(painter, m.fm, x, w, -(m.average / 3), top, dot);
        drawCentred(painter, m.fm, x, w, m.average / 3, top, dot);
    } else if (code == QLatin1String("^^")) {
        drawCentred(painter, m.fm, x, w, 0, top + m.descent, QStringLiteral("^"));
    } else if (code == QLatin1String("arc")) {
        // The ends of the arc, half a pen wide, on the box's sides.
        const double half = JTEInkLines::halfPen(painter);
        // The rectangle is inset half a pen on each side and spans a above and below top + 1; only
        // its upper half is drawn, so the arc peaks a - 1 above the top.
        painter->drawArc(QRectF(x + half, top + 1 - a, w - 2 * half, 2 * a), 0, 180 * 16);
    } else if (code == QLatin1String("IVRIGHT") || code == QLatin1String("IVLEFT")
               || code == QLatin1String("IVBOTH")) {
        const Heads heads = code == QLatin1String("IVRIGHT") ? Heads::Right
                            : code == QLatin1String("IVLEFT") ? Heads::Left
                                                                : Heads::Both;
        drawArrow(painter, x, w, top - a / 2, heads, a, a / 2, options.ArrowHeadStyle);
    } else if (code == QLatin1String("AB")) {
        const int level = top + a / 2;
        switch (options.DoubleCaps) {
        case 1:
            drawArrow(painter, x, w, level, Heads::Right, a, m.descent, options.ArrowHeadStyle);
            break;
        case 2:
            drawArrow(painter, x, w, level, Heads::None, a, m.descent, options.ArrowHeadStyle);
            break;
        case 3:
            drawArrow(painter, x, w, level, Heads::Both, a, m.descent, options.ArrowHeadStyle);
            break;
        default:
            break;
        }
    } else if (code == QLatin1String("LC")) {
        switch (options.DisplayVect) {
        case 1: {
            // The underline, one average character long, falls twice as deep when the letter has a
            // descender: a descent of 6 gives 8 rather than 4.
            const int under = y + (descender ? 4 * m.descent / 3 : 2 * m.descent / 3);
            painter->drawLine(x, under, x + m.average, under);
            break;
        }
        case 2:
            drawCentred(painter, m.fm, x, w, 0, y + int(m.descent * (descender ? 3.5 : 2.5)),
                        QStringLiteral("~"));
            break;
        case 3:
            // The head is filled whatever the arrow head style says.
            drawArrow(painter, x, w, top + a, Heads::Right, a, a / 2, 0);
            break;
        default:
            break;
        }
    }
}
