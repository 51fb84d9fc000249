/*
 * Declares the measuring and drawing routines for a single equation token, bound by reference to
 * that token. A caller builds a layout over a token, then calls the extent routine for that
 * token's kind to fill a JTESize, then the matching draw routine at a position. Routines that take
 * a JTETokenFactory get it as a separate argument. The draw routines among them also share a
 * JTStrikeOutInfo passed by non-const reference, so what one call writes is seen by the calls
 * after it. The same list of JTFontColor formats is given to measuring and drawing.
 */
#pragma once

#include "model/jtesize.h"
#include "model/jtfontcolor.h"

#include <QList>

// Forward declarations are enough for these four because every use below is by pointer or
// reference; JTESize and JTFontColor, used by value and inside QList, come from the includes
// above.
class JTEOptions;
class JTEToken;
class JTETokenFactory;
class QPainter;

// Measures and draws one token by its kind: JTEToken::GetExtent and
// JTEToken::Draw pick the routine. Each extent routine fills `size`; each
// draw routine draws the token at (x, y), its box's left edge and baseline,
// with the painter carrying the token's style. A token is measured before it
// is drawn.
class JTETokenLayout
{
public:
    // explicit stops a JTEToken from turning silently into a layout where one is expected. Only a
    // reference is kept, so the token must outlive the layout.
    explicit JTETokenLayout(JTEToken& token)
        : token(token)
    {
    }

    // Each extent routine writes its result through `size`. The painter is a non-const pointer, so
    // measuring can change painter state such as its font before drawing.
    void extentText(QPainter* painter, const JTEOptions& options, JTESize& size, const QList<JTFontColor>& formats);
    // Takes the horizontal start `x` as well as the size, so its extent can depend on where the
    // token begins; extentMatrix does the same.
    void extentSpacedSymbols(QPainter* painter, const JTEOptions& options, JTESize& size, int x,
                             const QList<JTFontColor>& formats);
    // Breaks the usual parameter order: options first, painter third, plus a `first` flag. It
    // takes no formats and no strike-out state.
    void drawSpacedSymbol(const JTEOptions& options, bool first, QPainter* painter, int x, int y);
    void extentMultiply(QPainter* painter, const JTEOptions& options, JTESize& size, const QList<JTFontColor>& formats);
    void extentSubtract(QPainter* painter, const JTEOptions& options, JTESize& size, const QList<JTFontColor>& formats);
    void drawSubtract(QPainter* painter, const JTEOptions& options, int x, int y);
    void extentNumber(QPainter* painter, const JTEOptions& options, JTESize& size, const QList<JTFontColor>& formats);
    void drawNumber(QPainter* painter, const JTEOptions& options, int x, int y);
    void extentQuoted(QPainter* painter, const JTEOptions& options, JTESize& size, const QList<JTFontColor>& formats);
    void extentDegree(QPainter* painter, const JTEOptions& options, JTESize& size, const QList<JTFontColor>& formats);
    // Takes neither options nor formats, only the painter and the position.
    void drawDegree(QPainter* painter, int x, int y);
    // The factory is a raw pointer passed separately from the token. The strike-out record is a
    // non-const reference shared along a chain of draw calls, so the order of those calls matters.
    void extentArcSinCosTan(QPainter* painter, const JTEOptions& options, JTESize& size, JTETokenFactory* factory,
                            const QList<JTFontColor>& formats);
    void drawArcSinCosTan(QPainter* painter, const JTEOptions& options, int x, int y, JTETokenFactory* factory,
                          const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut);
    void extentDelta(QPainter* painter, const JTEOptions& options, JTESize& size, const QList<JTFontColor>& formats);
    // `previous` is a JTESize taken by value: the routine works on its own copy and cannot alter
    // the caller's extent.
    void extentPower(QPainter* painter, const JTEOptions& options, JTESize& size, JTETokenFactory* factory,
                     JTESize previous, const QList<JTFontColor>& formats);
    // Here `size` comes before `options`, as in extentSqrt and extentRoot. The two types differ,
    // so swapping them fails to compile rather than misbehaving.
    void extentSubscript(QPainter* painter, JTESize& size, const JTEOptions& options, JTETokenFactory* factory,
                         JTESize previous, const QList<JTFontColor>& formats);
    // The fraction and column routines put `factory` before `size`, and their draw routines put
    // `factory` before x and y; drawSmallFraction instead puts x and y before the factory.
    void extentFraction(QPainter* painter, const JTEOptions& options, JTETokenFactory* factory, JTESize& size,
                        const QList<JTFontColor>& formats);
    void extentSmallFraction(QPainter* painter, const JTEOptions& options, JTETokenFactory* factory, JTESize& size,
                             const QList<JTFontColor>& formats);
    void extentColumn(QPainter* painter, const JTEOptions& options, JTETokenFactory* factory, JTESize& size,
                      const QList<JTFontColor>& formats);
    void drawFraction(QPainter* painter, const JTEOptions& options, JTETokenFactory* factory, int x, int y,
                      const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut);
    void drawColumn(QPainter* painter, const JTEOptions& options, JTETokenFactory* factory, int x, int y,
                    const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut);
    void drawSmallFraction(QPainter* painter, const JTEOptions& options, int x, int y, JTETokenFactory* factory,
                           const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut);
    // `size` comes second and `options` third in both root extent routines, unlike most extents
    // here.
    void extentSqrt(QPainter* painter, JTESize& size, const JTEOptions& options, JTETokenFactory* factory,
                    const QList<JTFontColor>& formats);
    void extentRoot(QPainter* painter, JTESize& size, const JTEOptions& options, JTETokenFactory* factory,
                    const QList<JTFontColor>& formats);
    void drawSqrt(QPainter* painter, int x, int y, const JTEOptions& options, JTETokenFactory* factory,
                  const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut);
    void drawRoot(QPainter* painter, int x, int y, const JTEOptions& options, JTETokenFactory* factory,
                  const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut);

    // Over-marks and vectors.
    void extentModifier(QPainter* painter, const JTEOptions& options, JTESize& size, JTETokenFactory* factory,
                        const QList<JTFontColor>& formats);
    void drawModifier(QPainter* painter, const JTEOptions& options, int x, int y, JTETokenFactory* factory,
                      const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut);
    void extentArc(QPainter* painter, const JTEOptions& options, JTESize& size, JTETokenFactory* factory,
                   const QList<JTFontColor>& formats);
    void drawArc(QPainter* painter, const JTEOptions& options, int x, int y, JTETokenFactory* factory,
                 const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut);
    void extentIndicatedVector(QPainter* painter, const JTEOptions& options, JTESize& size, JTETokenFactory* factory,
                               const QList<JTFontColor>& formats);
    void drawIVRight(QPainter* painter, const JTEOptions& options, int x, int y, JTETokenFactory* factory,
                     const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut);
    void drawIVLeft(QPainter* painter, const JTEOptions& options, int x, int y, JTETokenFactory* factory,
                    const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut);
    void drawIVBoth(QPainter* painter, const JTEOptions& options, int x, int y, JTETokenFactory* factory,
                    const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut);
    // The LC and AB vector routines take no factory, formats or strike-out state, only painter,
    // options and a size or position.
    void extentLCVector(QPainter* painter, const JTEOptions& options, JTESize& size);
    void drawLCVector(QPainter* painter, const JTEOptions& options, int x, int y);
    void extentABVector(QPainter* painter, const JTEOptions& options, JTESize& size);
    void drawABVector(QPainter* painter, const JTEOptions& options, int x, int y);
    void extentBrackets(QPainter* painter, const JTEOptions& options, JTESize& size, JTETokenFactory* factory,
                        const QList<JTFontColor>& formats);
    void drawBrackets(QPainter* painter, const JTEOptions& options, JTETokenFactory* factory, int x, int y,
                      const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut);

    // Operators drawn by the layout: integral, sum, product, limit, box,
    // stroke and evaluation bar.
    void extentCodeDraw(QPainter* painter, const JTEOptions& options, JTETokenFactory* factory, JTESize& size,
                        const QList<JTFontColor>& formats);
    void drawCodeDraw(QPainter* painter, const JTEOptions& options, int x, int y, JTETokenFactory* factory,
                      const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut);
    // Matrices, combinations and permutations, long division.
    void extentMatrix(JTESize& size, QPainter* painter, const JTEOptions& options, JTETokenFactory* factory, int x,
                      const QList<JTFontColor>& formats);
    // Like extentMatrix above it, which puts `size` first and also takes x, drawMatrix has its own
    // order: options before the painter.
    void drawMatrix(const JTEOptions& options, QPainter* painter, int x, int y, JTETokenFactory* factory,
                    const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut);
    void extentPermComb(QPainter* painter, const JTEOptions& options, JTETokenFactory* factory, JTESize& size,
                        const QList<JTFontColor>& formats);
    void drawPermComb(QPainter* painter, const JTEOptions& options, int x, int y, JTETokenFactory* factory,
                      const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut);
    // Takes x and y before options, as drawSqrt and drawRoot do.
    void drawLongDiv(QPainter* painter, int x, int y, const JTEOptions& options, JTETokenFactory* factory,
                     const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut);

private:
    // A reference, not a copy: the layout reads and can change the token it was built for. The
    // reference member also means the class has no copy assignment.
    JTEToken& token;
};
