// Tokens that are one run of text: plain text, spaced relation and operator
// signs, the minus and multiplication signs, numbers, quoted text, the degree
// sign, inverse trigonometric functions and the alignment spacers.

#include "layout/jtelayoutfonts.h"
#include "layout/jtetextshapecache.h"
#include "layout/jtetokenlayout.h"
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
    return descent(painter, options.Font);
}

// A sign's box in the painter's current font: as wide as the sign, and as
// high as the sign's ascent in the fonts that draw it and the font's descent
// below the baseline.
JTESize signBox(const QPainter* painter, const QString& sign, const JTEOptions& options)
{
    const TextExtent measured = currentTextExtent(painter, sign);
    JTESize box;
    box.width = measured.size.width();
    box.align = baseDescent(painter, options);
    box.height = measured.size.height() - measured.descent + box.align;
    return box;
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

void JTETokenLayout::extentText(QPainter* painter, const JTEOptions&, JTESize& size, const QList<JTFontColor>&)
{
    // Measured in the fonts that draw it: a character the token's font lacks
    // comes from a stand-in with an ascent and descent of its own.
    const TextExtent own = currentTextExtent(painter, token.text);
    size.width = own.size.width();
    size.height = own.size.height();
    size.align = own.descent;
}

void JTETokenLayout::extentSpacedSymbols(QPainter* painter, const JTEOptions& options, JTESize& size, int x,
                                         const QList<JTFontColor>&)
{
    size = signBox(painter, token.text, options);
    if (options.SpacedSymbolGaps)
        size.width = x != 0 ? size.width * 2 : int(size.width * 1.5);
}

void JTETokenLayout::drawSpacedSymbol(const JTEOptions& options, bool first, QPainter* painter, int x, int y)
{
    const int left = (!options.SpacedSymbolGaps || first) ? x : x + token.size.width / 4;
    JTETextShapeCache::drawText(painter, left, y, token.text.left(1));
}

void JTETokenLayout::extentMultiply(QPainter* painter, const JTEOptions& options, JTESize& size,
                                    const QList<JTFontColor>&)
{
    token.text = options.multiplySign();
    size = signBox(painter, token.text, options);
    size.width *= 2;
}

void JTETokenLayout::extentSubtract(QPainter* painter, const JTEOptions& options, JTESize& size,
                                    const QList<JTFontColor>&)
{
    const QSize measured = currentTextSize(painter, options.ExpandSubtract ? QString(EnDash) : token.text);
    size.width = 2 * measured.width();
    size.height = measured.height();
    size.align = baseDescent(painter, options);
}

void JTETokenLayout::drawSubtract(QPainter* painter, const JTEOptions& options, int x, int y)
{
    JTETextShapeCache::drawText(painter, x + token.size.width / 4, y,
                                options.ExpandSubtract ? QString(EnDash) : token.text.left(1));
}

void JTETokenLayout::extentNumber(QPainter* painter, const JTEOptions& options, JTESize& size,
                                  const QList<JTFontColor>&)
{
    QSize measured(0, 0);
    if (!token.text.startsWith(QLatin1Char('-')) || options.NegativeNumberStyle == 0
        || options.NegativeNumberStyle == 2)
        measured = currentTextSize(painter, token.text);
    else if (options.NegativeNumberStyle == 1)
        measured = currentTextSize(painter, EnDash + token.text.mid(1));
    size.width = measured.width();
    size.height = measured.height();
    size.align = baseDescent(painter, options);
}

void JTETokenLayout::drawNumber(QPainter* painter, const JTEOptions& options, int x, int y)
{
    // The raised point is drawn only: the token keeps its text, which the
    // exports write.
    QString drawn = token.text;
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
        JTETextShapeCache::drawText(painter, x, y + JTEToken::_currentFontMetrics(painter).ascent() - minus.height(),
                                    QStringLiteral("-"));
        JTETextShapeCache::drawText(painter, x + minus.width(), y, drawn.mid(1));
        break;
    }
    default:
        break;
    }
}

void JTETokenLayout::extentQuoted(QPainter* painter, const JTEOptions& options, JTESize& size,
                                  const QList<JTFontColor>&)
{
    token.text.remove(QLatin1Char('"'));
    const QSize measured = currentTextSize(painter, token.text);
    size.width = measured.width();
    size.height = measured.height();
    size.align = baseDescent(painter, options);
}

void JTETokenLayout::extentDegree(QPainter* painter, const JTEOptions&, JTESize& size, const QList<JTFontColor>&)
{
    token.text = QString(QChar(0x00B0));
    const QSize measured = currentTextSize(painter, token.text);
    size.width = measured.width();
    size.height = measured.height();
    size.align = 0;
}

void JTETokenLayout::drawDegree(QPainter* painter, int x, int y)
{
    JTETextShapeCache::drawText(painter, x, y - JTEToken::_currentFontMetrics(painter).descent(), token.text);
}

void JTETokenLayout::extentArcSinCosTan(QPainter* painter, const JTEOptions& options, JTESize& size,
                                        JTETokenFactory* factory, const QList<JTFontColor>& formats)
{
    const QFontMetrics fm = JTEToken::_currentFontMetrics(painter);
    const QString name = functionName(token.text);
    const TextExtent nameExtent = currentTextExtent(painter, name);
    size.width = nameExtent.size.width();
    size.height = nameExtent.size.height();
    size.align = nameExtent.descent;

    // The raised "-1" is a number token of its own, made once and kept, so
    // that measuring again does not grow the factory.
    JTEToken* inverse = token.inverseMark().Count() == 1 ? token.inverseMark().GetAt(0) : nullptr;
    if (!inverse || inverse->type != TK_NUMBER || inverse->text != QLatin1String("-1")) {
        token.inverseMark().RemoveAll();
        inverse = factory ? factory->Create(TK_NUMBER) : nullptr;
        if (inverse) {
            inverse->text = QStringLiteral("-1");
            token.inverseMark().Add(inverse);
        }
    }
    if (inverse) {
        // Typed as part of the name, it takes the name's format.
        inverse->formatIndex = token.formatIndex;
        inverse->powerLevel = token.powerLevel + 1;
        inverse->dirty = true;
        token.inverseMark().markDirty();
    }
    // The box holds the name and the raised "-1" as they are drawn.
    const JTESize raised = token.inverseMark().GetExtent(painter, options, factory, formats);
    size.width += raised.width;
    size.hold(raised, -inverseRaise(fm, options));
}

void JTETokenLayout::drawArcSinCosTan(QPainter* painter, const JTEOptions& options, int x, int y,
                                      JTETokenFactory* factory, const QList<JTFontColor>& formats,
                                      JTStrikeOutInfo& strikeOut)
{
    const QFontMetrics fm = JTEToken::_currentFontMetrics(painter);
    const QString name = functionName(token.text);
    JTETextShapeCache::drawText(painter, x, y, name);
    token.inverseMark().Draw(painter, x + currentTextSize(painter, name).width(), y - inverseRaise(fm, options), 0,
                             options, factory, formats, strikeOut);
}

void JTETokenLayout::extentDelta(QPainter* painter, const JTEOptions& options, JTESize& size, const QList<JTFontColor>&)
{
    size.width = token.delta();
    size.height = currentTextSize(painter, QStringLiteral("1")).height();
    size.align = baseDescent(painter, options);
}
