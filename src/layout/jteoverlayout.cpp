// Tokens that carry a mark over (or under) their contents: the postfix
// modifiers, the arc, the indicated vectors, the lower-case vectors and the
// two-capital vectors. The marks come from JTEModifierRender; these routines
// find the box of the contents and draw the contents after the mark.

#include "foundation/jtstrings.h"
#include "layout/jtelayoutfonts.h"
#include "layout/jtemodifierrender.h"
#include "layout/jtetextshapecache.h"
#include "layout/jtetokenlayout.h"
#include "model/jtetoken.h"
#include "options/jteoptions.h"

#include <QPainter>

using namespace JTELayoutFonts;

namespace {

// The lower-case letters without an ascender; a modifier over one of them
// alone sits lower.
const QChar ShortLetters[] = {'a', 'c', 'e', 'g', 'i', 'j', 'm', 'n', 'o', 'p', 'q', 'r', 's', 'u', 'v', 'w', 'x', 'y', 'z',
                              QChar(0)};

// Contents without width stand as one average character of the painter's
// current font, one line tall.
JTESize atLeastOneCharacter(const QPainter* painter, JTESize box)
{
    if (box.width == 0) {
        const QFontMetrics fm = JTEToken::_currentFontMetrics(painter);
        box.width = fm.averageCharWidth();
        box.height = fm.height();
    }
    return box;
}

// The mark's size over the contents becomes the width and height of `size`;
// the rest is the contents' box. The box reaches up to the mark's ink, drawn
// over the contents with their depth `drawnAlign`.
void markedSize(QPainter* painter, const QString& code, const JTESize& contents, const JTEOptions& options,
                bool descender, JTESize& size, int drawnAlign)
{
    const JTESize box = atLeastOneCharacter(painter, contents);
    const QSize marked = JTEModifierRender::GetExtent(painter, code, box, options, descender);
    size = box;
    size.width = marked.width();
    size.height = marked.height();
    if (const std::optional<int> above = JTEModifierRender::InkAbove(painter, code, options))
        size.height = qMax(size.height, size.align - (drawnAlign - box.height - *above));
}

void markedSize(QPainter* painter, const QString& code, const JTESize& contents, const JTEOptions& options,
                bool descender, JTESize& size)
{
    markedSize(painter, code, contents, options, descender, size, contents.align);
}

// Measures the token's marked base and the mark of `code` over it.
void extentMarkedRow(JTEToken& token, QPainter* painter, const JTEOptions& options, const QString& code,
                     JTESize& size, JTETokenFactory* factory, const QList<JTFontColor>& formats)
{
    const JTESize contents = token.argument().GetExtent(painter, options, factory, formats);
    // The row chose its own fonts; the mark is measured in the token's.
    token.SelectGUI(painter, options, formats);
    markedSize(painter, code, contents, options, false, size);
}

// Draws the mark of `code` over the token's marked base, then the base.
void drawMarked(JTEToken& token, QPainter* painter, const JTEOptions& options, int x, int y, const QString& code,
                const JTESize& contents, JTETokenFactory* factory, const QList<JTFontColor>& formats,
                JTStrikeOutInfo& strikeOut)
{
    JTEModifierRender::Draw(painter, x, y, code, atLeastOneCharacter(painter, contents), options, false);
    token.argument().Draw(painter, x, y, 0, options, factory, formats, strikeOut);
}

} // namespace

JTESize JTETokenList::GetExtentForModifier(QPainter* painter, const JTEOptions& options, JTETokenFactory* factory,
                                           const QList<JTFontColor>& formats)
{
    if (!dirty())
        return extent();
    if (tokens.size() > 1 || (tokens.size() == 1 && tokens.first()->type != TK_VARIABLE))
        return GetExtent(painter, options, factory, formats);
    JTESize size;
    int lead = inkLead();
    if (tokens.size() == 1) {
        JTEToken* letter = tokens.first();
        size = letter->GetExtent(painter, 0, JTESize(), options, factory, formats);
        const QChar first = letter->text.isEmpty() ? QChar(0) : letter->text.at(0);
        if (in(first, ShortLetters))
            size.height = int(0.75 * size.height);
        // The letter's ink stays inside the box, as in a row.
        lead = leadingInk(painter, options, formats);
        size.width += lead + trailingInk(painter, options, formats);
    }
    setMeasured(size, lead);
    return size;
}

void JTETokenLayout::extentModifier(QPainter* painter, const JTEOptions& options, JTESize& size,
                                    JTETokenFactory* factory, const QList<JTFontColor>& formats)
{
    const JTESize contents = token.argument().GetExtentForModifier(painter, options, factory, formats);
    token.SelectGUI(painter, options, formats);
    markedSize(painter, token.text, contents, options, false, size);
}

void JTETokenLayout::drawModifier(QPainter* painter, const JTEOptions& options, int x, int y, JTETokenFactory* factory,
                                  const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut)
{
    drawMarked(token, painter, options, x, y, token.text,
               token.argument().GetExtentForModifier(painter, options, factory, formats), factory, formats, strikeOut);
}

void JTETokenLayout::extentArc(QPainter* painter, const JTEOptions& options, JTESize& size, JTETokenFactory* factory,
                               const QList<JTFontColor>& formats)
{
    extentMarkedRow(token, painter, options, QStringLiteral("arc"), size, factory, formats);
}

void JTETokenLayout::drawArc(QPainter* painter, const JTEOptions& options, int x, int y, JTETokenFactory* factory,
                             const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut)
{
    drawMarked(token, painter, options, x, y, QStringLiteral("arc"), token.argument().extent(), factory, formats,
               strikeOut);
}

void JTETokenLayout::extentIndicatedVector(QPainter* painter, const JTEOptions& options, JTESize& size,
                                           JTETokenFactory* factory, const QList<JTFontColor>& formats)
{
    // The three arrows add the same height.
    extentMarkedRow(token, painter, options, QStringLiteral("IVLEFT"), size, factory, formats);
}

void JTETokenLayout::drawIVRight(QPainter* painter, const JTEOptions& options, int x, int y, JTETokenFactory* factory,
                                 const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut)
{
    drawMarked(token, painter, options, x, y, QStringLiteral("IVRIGHT"), token.argument().extent(), factory, formats,
               strikeOut);
}

void JTETokenLayout::drawIVLeft(QPainter* painter, const JTEOptions& options, int x, int y, JTETokenFactory* factory,
                                const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut)
{
    drawMarked(token, painter, options, x, y, QStringLiteral("IVLEFT"), token.argument().extent(), factory, formats,
               strikeOut);
}

void JTETokenLayout::drawIVBoth(QPainter* painter, const JTEOptions& options, int x, int y, JTETokenFactory* factory,
                                const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut)
{
    drawMarked(token, painter, options, x, y, QStringLiteral("IVBOTH"), token.argument().extent(), factory, formats,
               strikeOut);
}

void JTETokenLayout::extentLCVector(QPainter* painter, const JTEOptions& options, JTESize& size)
{
    const QFontMetrics fm = JTEToken::_currentFontMetrics(painter);
    const bool descender = JTEToken::HasDescender(token.text);
    JTESize letter;
    const QSize measured = currentTextSize(painter, token.text);
    letter.width = measured.width();
    letter.height = measured.height();
    letter.align = int(1.5 * metrics(painter, options.Font).descent());
    if (descender && options.DisplayVect == 2)
        letter.align = int(letter.align + 1.5 * fm.descent());
    // The mark is drawn over the letter's box standing on the baseline.
    markedSize(painter, QStringLiteral("LC"), letter, options, descender, size, 0);
}

void JTETokenLayout::drawLCVector(QPainter* painter, const JTEOptions& options, int x, int y)
{
    const QFontMetrics fm = JTEToken::_currentFontMetrics(painter);
    const int average = fm.averageCharWidth();
    const QSize letter = currentTextSize(painter, token.text);
    const int letterWidth = letter.width();
    JTESize box;
    box.width = qMax(average, letterWidth);
    box.height = letter.height();
    const bool descender = JTEToken::HasDescender(token.text);
    JTEModifierRender::Draw(painter, x, y, QStringLiteral("LC"), box, options, descender);
    // The letter is centred in one average character width.
    JTETextShapeCache::drawText(painter, x + (average - letterWidth) / 2, y, token.text);
}

void JTETokenLayout::extentABVector(QPainter* painter, const JTEOptions& options, JTESize& size)
{
    const QSize letters = currentTextSize(painter, token.text);
    JTESize box;
    box.width = letters.width();
    box.height = letters.height();
    box.align = metrics(painter, options.Font).descent();
    markedSize(painter, QStringLiteral("AB"), box, options, false, size, 0);
}

void JTETokenLayout::drawABVector(QPainter* painter, const JTEOptions& options, int x, int y)
{
    const QSize letters = currentTextSize(painter, token.text);
    JTESize box;
    box.width = letters.width();
    box.height = letters.height();
    JTEModifierRender::Draw(painter, x, y, QStringLiteral("AB"), atLeastOneCharacter(painter, box), options, false);
    JTETextShapeCache::drawText(painter, x, y, token.text);
}
