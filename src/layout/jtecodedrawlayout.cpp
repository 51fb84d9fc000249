// Operators that the layout draws itself: the integral with its limits and
// body, the sum and the product, the limit, the box around an expression, the
// stroke through it and the evaluation bar.

#include "layout/jtebracketsrender.h"
#include "layout/jteinklines.h"
#include "layout/jtelayoutfonts.h"
#include "layout/jtetextshapecache.h"
#include "layout/jtetokenlayout.h"
#include "model/jtetoken.h"
#include "options/jteoptions.h"

#include <QPainter>

using namespace JTELayoutFonts;

namespace {

const QString IntegralSign(QChar(0x222B));

enum class Operator { Integral, Sum, Product, Limit, Box, Stroke, Evaluation, None };

Operator operatorOf(const QString& word)
{
    if (word == QLatin1String("int"))
        return Operator::Integral;
    if (word == QLatin1String("sigma") || word == QLatin1String("sum"))
        return Operator::Sum;
    if (word == QLatin1String("product"))
        return Operator::Product;
    if (word == QLatin1String("lim"))
        return Operator::Limit;
    if (word == QLatin1String("box"))
        return Operator::Box;
    if (word == QLatin1String("so"))
        return Operator::Stroke;
    if (word == QLatin1String("@"))
        return Operator::Evaluation;
    return Operator::None;
}

QString bigSign(Operator op)
{
    return QString(QChar(op == Operator::Product ? 0x03A0 : 0x03A3));
}

// The contents' box of a tall integral sign of the given height.
JTESize signBox(int height, int align = 0)
{
    JTESize box;
    box.height = height;
    box.align = align;
    return box;
}

int max3(int a, int b, int c)
{
    return qMax(a, qMax(b, c));
}

// The box the tall integral sign is built around: twice the line height of
// the token's font, or, with `IntegralStyle` 0, 1.2 times the limits' heights
// when that is more; a third of it below the baseline.
JTESize integralBox(const JTEOptions& options, const QFontMetrics& token, const JTESize& lower, const JTESize& upper)
{
    int height = 2 * token.height();
    if (options.IntegralStyle == 0)
        height = int(qMax((upper.height + lower.height) * 1.2, double(height)));
    return signBox(height, int(height * 0.33));
}

// The box of the integral sign, measured and drawn alike.
JTESize integralSign(QPainter* painter, const JTEOptions& options, const QFontMetrics& token, const JTESize& lower,
                     const JTESize& upper)
{
    return JTEBracketsRender::GetExtent(painter, IntegralSign, integralBox(options, token, lower, upper),
                                        options.Font);
}

// Keeps the box of the sign with its limits, which the drawing places the
// limits and the body by, and adds the body after it on the same baseline:
// the box grows up and down to hold a body deeper or taller than the sign.
void addBody(JTEToken& token, JTESize& size, const JTESize& body)
{
    token.measures().operatorSize = size;
    size.width += body.width;
    size.hold(body);
}

} // namespace

void JTETokenLayout::extentCodeDraw(QPainter* painter, const JTEOptions& options, JTETokenFactory* factory,
                                    JTESize& size, const QList<JTFontColor>& formats)
{
    const JTESize e1 = token.lowerLimit().GetExtent(painter, options, factory, formats);
    const JTESize e2 = token.upperLimit().GetExtent(painter, options, factory, formats);
    const JTESize e3 = token.body().GetExtent(painter, options, factory, formats);
    // The child rows chose their own fonts; the operator is measured in its own.
    token.SelectGUI(painter, options, formats);
    const QFontMetrics mT = JTEToken::_currentFontMetrics(painter);
    const int a = e1.height != 0 ? e1.align : 0;
    const QSize two = currentTextSize(painter, QStringLiteral("2"));
    size = JTESize();

    switch (operatorOf(token.text)) {
    case Operator::Integral: {
        const JTESize sign = integralSign(painter, options, mT, e1, e2);
        if (options.IntegralStyle == 0) {
            size = sign;
            size.width += qMax(e1.width, e2.width);
            size.align = int(sign.height * 0.3333 + e1.height * 0.5);
            size.height = int(sign.height + e1.height * 0.5 + e2.height * 0.2);
        } else if (options.IntegralStyle == 1) {
            size = sign;
            size.width = max3(sign.width, e1.width, e2.width);
            size.align = int(e1.height + sign.height * 0.3333);
            size.height = e1.height + e2.height + sign.height;
        }
        if (options.IntegralStyle == 0 || options.IntegralStyle == 1)
            size.hold(sign); // the box holds the sign as it is drawn
        addBody(token, size, e3);
        break;
    }
    case Operator::Sum:
    case Operator::Product: {
        const QSize s = currentTextSize(painter, bigSign(operatorOf(token.text)));
        const int d = mT.descent();
        size.width = max3(s.width(), e1.width, e2.width);
        size.align = d + e1.height;
        size.height = int(s.height() + e1.height + e2.height - 1.5 * d);
        addBody(token, size, e3);
        break;
    }
    case Operator::Limit: {
        const QSize s = currentTextSize(painter, token.text);
        const int d = mT.descent();
        size.width = qMax(s.width(), e1.width);
        size.align = d + e1.height - a;
        size.height = e1.height > 0 ? s.height() + e1.height - d : s.height();
        break;
    }
    case Operator::Box: {
        const int g = options.BoxGap;
        size.width = qMax(two.width(), e1.width) + 2 * g;
        size.align = int(g * 0.5 + a);
        size.height = qMax(two.height(), e1.height) + 2 * g;
        break;
    }
    case Operator::Stroke:
        size.width = qMax(two.width(), e1.width);
        size.align = a;
        size.height = qMax(two.height(), e1.height);
        break;
    case Operator::Evaluation: {
        const int tall = qMax(two.height(), e1.height);
        size.width = int(e1.width + two.width() * 0.25);
        size.align = int(tall * 0.6);
        size.height = int(tall * 1.6);
        break;
    }
    case Operator::None:
        break;
    }
}

void JTETokenLayout::drawCodeDraw(QPainter* painter, const JTEOptions& options, int x, int y, JTETokenFactory* factory,
                                  const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut)
{
    const QFontMetrics mT = JTEToken::_currentFontMetrics(painter);
    const JTESize l1 = token.lowerLimit().extent();
    const JTESize l2 = token.upperLimit().extent();
    const QSize two = currentTextSize(painter, QStringLiteral("2"));

    switch (operatorOf(token.text)) {
    case Operator::Integral: {
        // The sign as it was measured, in the font of the token's level; the
        // limits at its foot and head, whatever the body's extent.
        const JTESize sign = integralSign(painter, options, mT, l1, l2);
        const JTESize box = integralBox(options, mT, l1, l2);
        const JTESize& signWithLimits = token.measures().operatorSize;
        const int lowerY = y + signWithLimits.align - l1.align;
        const int upperY = y + signWithLimits.align - signWithLimits.height + l2.height - l2.align;
        QString kind = IntegralSign;
        if (options.IntegralStyle == 0) {
            JTEBracketsRender::Draw(painter, x, y, kind, box, options.Font);
            token.lowerLimit().Draw(painter, int(x + 0.7 * sign.width), lowerY, 0, options, factory, formats,
                                    strikeOut);
            token.upperLimit().Draw(painter, int(x + 0.95 * sign.width), upperY, 0, options, factory, formats,
                                    strikeOut);
        } else if (options.IntegralStyle == 1) {
            const int w = max3(l1.width, l2.width, sign.width);
            JTEBracketsRender::Draw(painter, x + int((w - sign.width) * 0.5), y, kind, box, options.Font);
            token.lowerLimit().Draw(painter, x + int((w - l1.width) * 0.5), lowerY, 0, options, factory, formats,
                                    strikeOut);
            token.upperLimit().Draw(painter, x + int((w - l2.width) * 0.5), upperY, 0, options, factory, formats,
                                    strikeOut);
        }
        token.body().Draw(painter, x + token.measures().operatorSize.width, y, 0, options, factory, formats, strikeOut);
        break;
    }
    case Operator::Sum:
    case Operator::Product: {
        const QString sign = bigSign(operatorOf(token.text));
        const QSize s = currentTextSize(painter, sign);
        const int d = mT.descent();
        const int w = max3(l1.width, l2.width, s.width());
        JTETextShapeCache::drawText(painter, x + int((w - s.width()) * 0.5), y + d, sign);
        token.lowerLimit().Draw(painter, x + int((w - l1.width) * 0.5), y + d + l1.height - l1.align, 0, options,
                                factory, formats, strikeOut);
        token.upperLimit().Draw(painter, x + int((w - l2.width) * 0.5), int(y - s.height() + 2.5 * d), 0, options,
                                factory, formats, strikeOut);
        token.body().Draw(painter, x + token.measures().operatorSize.width, y, 0, options, factory, formats, strikeOut);
        break;
    }
    case Operator::Limit: {
        const QSize s = currentTextSize(painter, token.text);
        const int w = qMax(l1.width, s.width());
        JTETextShapeCache::drawText(painter, x + int((w - s.width()) * 0.5), y, token.text);
        token.lowerLimit().Draw(painter, x + int((w - l1.width) * 0.5), y + l1.height - l1.align, 0, options, factory,
                                formats, strikeOut);
        break;
    }
    case Operator::Box: {
        const int g = options.BoxGap;
        const int w = qMax(l1.width, two.width());
        const int h = qMax(l1.height, two.height());
        token.lowerLimit().Draw(painter, x + g, y, 0, options, factory, formats, strikeOut);
        token.SelectGUI(painter, options, formats);
        // The frame lies half its pen's width inside the box's edges.
        const double inset = JTEInkLines::halfPen(painter);
        const double bottom = int(y + l1.align + 0.5 * g) - inset;
        const double top = int(y + l1.align - h - 1.5 * g) + inset;
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(QPointF(x + inset, top), QPointF(x + 2 * g + w - inset, bottom)));
        break;
    }
    case Operator::Stroke: {
        const int w = qMax(l1.width, two.width());
        const int h = qMax(l1.height, two.height());
        token.lowerLimit().Draw(painter, x, y, 0, options, factory, formats, strikeOut);
        token.SelectGUI(painter, options, formats);
        // From the baseline at the right up to the top of the box at the
        // left, half a pen's width inside the box.
        const double inset = JTEInkLines::halfPen(painter);
        painter->drawLine(QPointF(x + w - inset, y), QPointF(x + inset, y + token.size.align - h + inset));
        break;
    }
    case Operator::Evaluation: {
        const int h = int(qMax(1.6 * two.height(), double(l1.height)));
        const double bar = x + JTEInkLines::halfPen(painter);
        painter->drawLine(QPointF(bar, y + token.size.align), QPointF(bar, y + token.size.align - h));
        // The point of evaluation with its bottom on the box's bottom.
        token.lowerLimit().Draw(painter, x + int(0.25 * two.width()), y + token.size.align - l1.align, 0, options,
                                factory, formats, strikeOut);
        break;
    }
    case Operator::None:
        break;
    }
}
