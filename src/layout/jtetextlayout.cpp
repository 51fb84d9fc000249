// Tokens that are one run of text: plain text, spaced relation and operator
// signs, the minus and multiplication signs, numbers, quoted text, the degree
// sign, inverse trigonometric functions and the alignment spacers.

#include "layout/jtelayoutfonts.h"
#include "layout/jtetextshapecache.h"
#include "model/jtetoken.h"
#include "model/jtetokenfactory.h"
#include "options/jteoptions.h"

#include <QPainter>
#include <QtMath>

using namespace JTELayoutFonts;

namespace {

const QChar EnDash(0x2013);
const QChar MiddleDot(0x00B7);

int baseDescent(const QPainter* painter, const JTEOptions& options)
{
    return metrics(painter, options.Font).descent();
}

// The height of a sign's box that reaches as deep as `align`: the sign's
// ascent in the fonts that draw it, and `align`.
int signHeight(const QPainter* painter, const QString& sign, int align)
{
    const QFont font = currentFont(painter);
    return textSize(painter, font, sign).height() - textDescent(painter, font, sign) + align;
}

// The inverse function's name without its "-1".
QString functionName(const QString& text)
{
    return text.left(3);
}

// How far the baseline of an inverse function's "-1" lies above the name's:
// 1.1 times the power raise of the name's ascent.
int inverseRaise(const QFontMetrics& name, const JTEOptions& options)
{
    return qCeil(name.ascent() * options.PowerRaise * 1.1);
}

} // namespace

void JTEToken::_extentText(QPainter* painter, const JTEOptions&, JTESize& size, const QList<JTFontColor>&)
{
    // Measured in the fonts that draw it: a character the token's font lacks
    // comes from a stand-in with an ascent and descent of its own.
    const QFont font = currentFont(painter);
    const QSize own = textSize(painter, font, text);
    size.width = own.width();
    size.height = own.height();
    size.align = textDescent(painter, font, text);
}

void JTEToken::_extentSpacedSymbols(QPainter* painter, const JTEOptions& options, JTESize& size, int x,
                                    const QList<JTFontColor>&)
{
    size.width = currentTextSize(painter, text).width();
    size.align = baseDescent(painter, options);
    size.height = signHeight(painter, text, size.align);
    if (options.SpacedSymbolGaps)
        size.width = x != 0 ? size.width * 2 : int(size.width * 1.5);
}

void JTEToken::_drawSpacedSymbol(const JTEOptions& options, bool first, QPainter* painter, int x, int y)
{
    const int left = (!options.SpacedSymbolGaps || first) ? x : x + size.width / 4;
    JTETextShapeCache::drawText(painter, left, y, text.left(1));
}

void JTEToken::_extentMultiply(QPainter* painter, const JTEOptions& options, JTESize& size,
                               const QList<JTFontColor>&)
{
    text = options.multiplySign();
    size.width = 2 * currentTextSize(painter, text).width();
    size.align = baseDescent(painter, options);
    size.height = signHeight(painter, text, size.align);
}

void JTEToken::_extentSubtract(QPainter* painter, const JTEOptions& options, JTESize& size,
                               const QList<JTFontColor>&)
{
    const QSize measured = currentTextSize(painter, options.ExpandSubtract ? QString(EnDash) : text);
    size.width = 2 * measured.width();
    size.height = measured.height();
    size.align = baseDescent(painter, options);
}

void JTEToken::_drawSubtract(QPainter* painter, const JTEOptions& options, int x, int y)
{
    JTETextShapeCache::drawText(painter, x + size.width / 4, y, options.ExpandSubtract ? QString(EnDash) : text.left(1));
}

void JTEToken::_extentNumber(QPainter* painter, const JTEOptions& options, JTESize& size,
                             const QList<JTFontColor>&)
{
    QSize measured(0, 0);
    if (!text.startsWith(QLatin1Char('-')) || options.NegativeNumberStyle == 0
        || options.NegativeNumberStyle == 2)
        measured = currentTextSize(painter, text);
    else if (options.NegativeNumberStyle == 1)
        measured = currentTextSize(painter, EnDash + text.mid(1));
    size.width = measured.width();
    size.height = measured.height();
    size.align = baseDescent(painter, options);
}

void JTEToken::_drawNumber(QPainter* painter, const JTEOptions& options, int x, int y)
{
    // The raised point is drawn only: the token keeps its text, which the
    // exports write.
    QString drawn = text;
    if (options.RaiseDecimal) {
        const int point = drawn.indexOf(QLatin1Char('.'));
        if (point >= 0)
            drawn[point] = MiddleDot;
    }
    if (!drawn.startsWith(QLatin1Char('-'))) {
        JTETextShapeCache::drawText(painter, QPointF(x, y), drawn);
        return;
    }
    switch (options.NegativeNumberStyle) {
    case 0:
        JTETextShapeCache::drawText(painter, QPointF(x, y), drawn);
        break;
    case 1:
        JTETextShapeCache::drawText(painter, QPointF(x, y), EnDash + drawn.mid(1));
        break;
    case 2: {
        // The minus stands raised by the font's descent before the digits.
        const QSize minus = currentTextSize(painter, QStringLiteral("-"));
        JTETextShapeCache::drawText(painter, x, y + _currentFontMetrics(painter).ascent() - minus.height(), QStringLiteral("-"));
        JTETextShapeCache::drawText(painter, x + minus.width(), y, drawn.mid(1));
        break;
    }
    default:
        break;
    }
}

void JTEToken::_extentQuoted(QPainter* painter, const JTEOptions& options, JTESize& size,
                             const QList<JTFontColor>&)
{
    text.remove(QLatin1Char('"'));
    const QSize measured = currentTextSize(painter, text);
    size.width = measured.width();
    size.height = measured.height();
    size.align = baseDescent(painter, options);
}

void JTEToken::_extentDegree(QPainter* painter, const JTEOptions&, JTESize& size, const QList<JTFontColor>&)
{
    text = QString(QChar(0x00B0));
    const QSize measured = currentTextSize(painter, text);
    size.width = measured.width();
    size.height = measured.height();
    size.align = 0;
}

void JTEToken::_drawDegree(QPainter* painter, int x, int y)
{
    JTETextShapeCache::drawText(painter, x, y - _currentFontMetrics(painter).descent(), text);
}

void JTEToken::_extentArcSinCosTan(QPainter* painter, const JTEOptions& options, JTESize& size,
                                   JTETokenFactory* factory, const QList<JTFontColor>& formats)
{
    const QFontMetrics fm = _currentFontMetrics(painter);
    const QString name = functionName(text);
    const QSize nameSize = currentTextSize(painter, name);
    size.width = nameSize.width();
    size.height = nameSize.height();
    size.align = textDescent(painter, currentFont(painter), name);

    // The raised "-1" is a number token of its own, made once and kept, so
    // that measuring again does not grow the factory.
    JTEToken* inverse = inverseMark().Count() == 1 ? inverseMark().GetAt(0) : nullptr;
    if (!inverse || inverse->type != TK_NUMBER || inverse->text != QLatin1String("-1")) {
        inverseMark().RemoveAll();
        inverse = factory ? factory->Create(TK_NUMBER) : nullptr;
        if (inverse) {
            inverse->text = QStringLiteral("-1");
            inverseMark().Add(inverse);
        }
    }
    if (inverse) {
        // Typed as part of the name, it takes the name's format.
        inverse->formatIndex = formatIndex;
        inverse->powerLevel = powerLevel + 1;
        inverse->dirty = true;
        inverseMark().markDirty();
    }
    // The box holds the name and the raised "-1" as they are drawn.
    const JTESize raised = inverseMark().GetExtent(painter, options, factory, formats);
    size.width += raised.width;
    size.hold(raised, -inverseRaise(fm, options));
}

void JTEToken::_drawArcSinCosTan(QPainter* painter, const JTEOptions& options, int x, int y,
                                 JTETokenFactory* factory, const QList<JTFontColor>& formats,
                                 JTStrikeOutInfo& strikeOut)
{
    const QFontMetrics fm = _currentFontMetrics(painter);
    const QString name = functionName(text);
    JTETextShapeCache::drawText(painter, x, y, name);
    inverseMark().Draw(painter, x + currentTextSize(painter, name).width(), y - inverseRaise(fm, options), 0, options,
                       factory, formats, strikeOut);
}

void JTEToken::_extentDelta(QPainter* painter, const JTEOptions& options, JTESize& size,
                            const QList<JTFontColor>&)
{
    size.width = delta();
    size.height = currentTextSize(painter, QStringLiteral("1")).height();
    size.align = baseDescent(painter, options);
}
