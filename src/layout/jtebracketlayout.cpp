// Bracket groups: the contents between an opening and a closing bracket, with
// optional upper and lower values at the right of the closing bracket.

#include "layout/jtebracketsrender.h"
#include "layout/jtelayoutfonts.h"
#include "layout/jteglyphbatch.h"
#include "layout/jtepaintsetup.h"
#include "layout/jtestylememo.h"
#include "layout/jtetextshapecache.h"
#include "layout/jtetokenlayout.h"
#include "model/jtetoken.h"
#include "options/jteoptions.h"

#include <QPainter>
#include <QRectF>
#include <QtMath>

using namespace JTELayoutFonts;

namespace {

struct BracketKinds {
    QString opening;
    QString closing;
};

// The group's text cut at its first comma. A closing "#" draws no bracket;
// with `blankOpeningHash` an opening "#" draws none either.
BracketKinds splitKinds(const QString& text, bool blankOpeningHash)
{
    BracketKinds kinds;
    const int comma = text.indexOf(QLatin1Char(','));
    // A group of a blank bracket (",", "(,", ",)") cuts no empty piece.
    kinds.opening = comma < 0 ? text : comma == 0 ? QString() : text.left(comma);
    kinds.closing = comma < 0 || comma + 1 == text.size() ? QString() : text.mid(comma + 1);
    const QLatin1String hash("#");
    if (kinds.closing == hash)
        kinds.closing.clear();
    if (blankOpeningHash && kinds.opening == hash)
        kinds.opening.clear();
    return kinds;
}

// The brackets of a group, as splitKinds cuts them with a blank opening "#".
// The text of the commonest group, the blank brackets round an indexed
// variable (","), needs no cutting.
BracketKinds groupKinds(const JTEToken& group)
{
    if (group.text == QLatin1String(","))
        return BracketKinds();
    return splitKinds(group.text, true);
}

// One bracket of a group: drawn by the bracket renderer, or as text in the
// group's own font when it is short.
struct GroupBracket {
    QString kind;
    bool asText = false;
    JTESize box;
};

// The font of the group's own text, in which its short brackets are set.
QFont groupFont(const JTEToken& group, const JTEOptions& options, const QList<JTFontColor>& formats)
{
    return JTEStyleMemo::style(group, options, formats).fontColor.font;
}

GroupBracket groupBracket(QPainter* painter, const QString& kind, const JTESize& contents, const JTEToken& group,
                          const JTEOptions& options, const QList<JTFontColor>& formats)
{
    GroupBracket bracket;
    bracket.kind = kind;
    if (kind.isEmpty())
        return bracket;
    const QFont& baseFont = options.Font;
    bracket.asText = JTEBracketsRender::DrawnAsText(painter, kind, contents, baseFont);
    if (!bracket.asText) {
        bracket.box = JTEBracketsRender::GetExtent(painter, kind, contents, baseFont);
        return bracket;
    }
    if (kind == QLatin1String("]|") || kind == QLatin1String("|["))
        bracket.kind = QStringLiteral("|");
    const QFont ownFont = groupFont(group, options, formats);
    const QSize text = textSize(painter, ownFont, bracket.kind);
    bracket.box.width = text.width();
    bracket.box.height = text.height();
    bracket.box.align = metrics(painter, ownFont).descent();
    return bracket;
}

// The layout of a bracket group, worked out alike when the group is measured
// and when it is drawn: the brackets, the upper and lower values after the
// closing one, and the box that holds them all with the contents.
struct BracketGroupLayout {
    int contentsRaise = 0; // how far the contents' baseline lies above the group's
    JTESize sized; // the contents' box the brackets are sized for
    GroupBracket opening;
    GroupBracket closing;
    JTEToken* upper = nullptr;
    JTEToken* lower = nullptr;
    int upperBaseline = 0; // below the group's baseline
    int lowerBaseline = 0;
    JTESize box;
};

// Whether the group is a piecewise definition whose cases are a matrix
// (with blanks round it).
bool piecewiseMatrix(const JTEToken& group)
{
    if (group.text != QLatin1String("{,#"))
        return false;
    int matrices = 0;
    for (const JTEToken* token : group.contents().tokens) {
        if (token->type == TK_MATRIX)
            ++matrices;
        else if (token->type != TK_SPACE && token->type != TK_NOSPACE)
            return false;
    }
    return matrices == 1;
}

// How far above the baseline the middle of a relation sign stands in `font`:
// the middle of the ink of "=".
int relationMiddle(const QPainter* painter, const QFont& font)
{
    const QRect ink = inkRect(painter, font, QStringLiteral("="));
    return ink.isNull() ? 0 : -(ink.top() + ink.bottom() + 1) / 2;
}

BracketGroupLayout layOutBracketGroup(JTEToken& group, QPainter* painter, const JTEOptions& options,
                                      JTETokenFactory* factory, const QList<JTFontColor>& formats,
                                      JTESize contents)
{
    BracketGroupLayout layout;
    layout.box = contents;
    if (group.text.isEmpty()) {
        if (group.modifier == 4)
            layout.box.height += qCeil(group.lineWidth); // the bar over the group
        return layout;
    }
    const BracketKinds kinds = groupKinds(group);
    // Blank brackets without values (the logical brackets round an indexed
    // variable) leave the contents' box, held as an empty bracket's box.
    if (kinds.opening.isEmpty() && kinds.closing.isEmpty() && group.groupScripts().Count() != 2) {
        layout.sized = contents;
        layout.box.hold(JTESize());
        return layout;
    }

    // The cases of a piecewise definition stand with their middle, and so
    // the brace's, at the middle of the relation before them.
    if (piecewiseMatrix(group)) {
        layout.contentsRaise =
            relationMiddle(painter, groupFont(group, options, formats)) - (contents.height / 2 - contents.align);
        contents.align -= layout.contentsRaise;
        layout.box = contents;
    }

    // The brackets are sized for the contents, and for the upper and lower
    // values after them, one above the other; a bracket that would still be
    // short grows by half.
    JTESize sized = contents;
    int boundsWidth = 0;
    if (group.groupScripts().Count() == 2) {
        layout.upper = group.groupScripts().GetAt(0);
        layout.lower = group.groupScripts().GetAt(1);
        const JTESize upper = layout.upper->GetExtent(painter, 0, JTESize(), options, factory, formats);
        const JTESize lower = layout.lower->GetExtent(painter, 0, JTESize(), options, factory, formats);
        boundsWidth = int(1.2 * qMax(upper.width, lower.width));
        const int extra = int((upper.height + lower.height) * 1.2 - sized.height);
        if (extra > 0) {
            sized.height += extra;
            sized.align += int(extra * 0.25);
        }
        if (JTEBracketsRender::DrawnAsText(painter, kinds.opening, sized, options.Font))
            sized.height = int(1.5 * sized.height);
    }
    layout.sized = sized;
    layout.opening = groupBracket(painter, kinds.opening, sized, group, options, formats);
    layout.closing = groupBracket(painter, kinds.closing, sized, group, options, formats);

    // Each bracket takes its whole width, so that closing brackets in a row
    // never overlap; the box holds every bracket and value as drawn.
    layout.box.width = layout.opening.box.width + contents.width + layout.closing.box.width + boundsWidth;
    layout.box.hold(layout.opening.box);
    layout.box.hold(layout.closing.box);
    if (layout.upper) {
        const JTESize& reference = layout.opening.kind.isEmpty() ? layout.closing.box : layout.opening.box;
        const JTESize upper = layout.upper->size;
        layout.upperBaseline = int(reference.align - reference.height + 0.5 * upper.height);
        layout.lowerBaseline = reference.align;
        layout.box.hold(upper, layout.upperBaseline);
        layout.box.hold(layout.lower->size, layout.lowerBaseline);
    }
    return layout;
}

// Draws the contents of a piecewise definition, whose cells align to the
// left. The caller's options stay as they are: the contents are drawn with a
// copy, made here only, as the other groups need none.
Q_NEVER_INLINE void drawLeftAligned(JTETokenList& contents, QPainter* painter, int x, int y, const JTEOptions& options,
                                    JTETokenFactory* factory, const QList<JTFontColor>& formats,
                                    JTStrikeOutInfo& strikeOut)
{
    JTEOptions leftAligned(options);
    leftAligned.MatrixAlign = 0;
    contents.Draw(painter, x, y, 0, leftAligned, factory, formats, strikeOut);
}

} // namespace

void JTETokenLayout::extentBrackets(QPainter* painter, const JTEOptions& options, JTESize& size,
                                    JTETokenFactory* factory, const QList<JTFontColor>& formats)
{
    const JTESize contentsSize = token.contents().GetExtent(painter, options, factory, formats);
    size = layOutBracketGroup(token, painter, options, factory, formats, contentsSize).box;
}

void JTETokenLayout::drawBrackets(QPainter* painter, const JTEOptions& options, JTETokenFactory* factory, int x, int y,
                                  const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut)
{
    const BracketGroupLayout layout = layOutBracketGroup(token, painter, options, factory, formats,
                                                         token.contents().extent());

    const auto drawBracket = [&](const GroupBracket& bracket, int left) {
        if (bracket.kind.isEmpty())
            return;
        token.SelectGUI(painter, options, formats);
        QString kind = bracket.kind;
        if (bracket.asText) {
            JTETextShapeCache::drawText(painter, left, y, kind);
            return;
        }
        const JTEGlyphBatch::OtherDrawing pieces(painter);
        JTEBracketsRender::Draw(painter, left, y, kind, layout.sized, options.Font);
    };
    drawBracket(layout.opening, x);
    const int contentsX = x + layout.opening.box.width;
    if (token.text == QLatin1String("{,#") && options.MatrixAlign != 0)
        drawLeftAligned(token.contents(), painter, contentsX, y - layout.contentsRaise, options, factory, formats, strikeOut);
    else
        token.contents().Draw(painter, contentsX, y - layout.contentsRaise, 0, options, factory, formats, strikeOut);
    const int closingX = contentsX + token.contents().extent().width;
    drawBracket(layout.closing, closingX);

    const int boundsX = closingX + layout.closing.box.width;
    if (layout.upper) {
        // Values far outside what the device shows are skipped, as a row
        // skips its tokens: a nest of scripts climbs far past any screen.
        const QRectF reachable = JTEPaintSetup::reachableArea(painter);
        const auto drawValue = [&](JTEToken* value, int baseline) {
            if (JTEPaintSetup::reaches(reachable, boundsX, baseline, value->size))
                value->Draw(painter, boundsX, baseline, false, options, factory, formats, strikeOut);
        };
        drawValue(layout.upper, y + layout.upperBaseline);
        drawValue(layout.lower, y + layout.lowerBaseline);
    }

    if (token.modifier == 4) {
        const JTEGlyphBatch::OtherDrawing line(painter);
        token.SelectGUI(painter, options, formats);
        const qreal top = y - token.size.height + token.size.align + token.lineWidth / 2;
        painter->drawLine(QPointF(x, top), QPointF(boundsX, top));
    }
}
