// Bracket groups: the contents between an opening and a closing bracket, with
// optional upper and lower values at the right of the closing bracket.

#include "layout/jtebracketsrender.h"
#include "layout/jtelayoutfonts.h"
#include "model/jtetoken.h"
#include "options/jteoptions.h"

#include <QPainter>

#include <optional>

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
    kinds.opening = comma < 0 ? text : text.left(comma);
    kinds.closing = comma < 0 ? QString() : text.mid(comma + 1);
    const QLatin1String hash("#");
    if (kinds.closing == hash)
        kinds.closing.clear();
    if (blankOpeningHash && kinds.opening == hash)
        kinds.opening.clear();
    return kinds;
}

} // namespace

void JTEToken::_extentBrackets(QPainter* painter, const JTEOptions& options, JTESize& size,
                               JTETokenFactory* factory, const QList<JTFontColor>& formats)
{
    size = list1.GetExtent(painter, options, factory, formats);
    if (text.isEmpty())
        return;
    const BracketKinds kinds = splitKinds(text, false);

    if (list2.Count() == 2) {
        const JTESize upper = list2.GetAt(0)->GetExtent(painter, 0, JTESize(), options, factory, formats);
        const JTESize lower = list2.GetAt(1)->GetExtent(painter, 0, JTESize(), options, factory, formats);
        size.width = int(size.width + 1.2 * qMax(upper.width, lower.width));
        const int extra = int((upper.height + lower.height) * 1.2 - size.height);
        if (extra > 0) {
            size.height += extra;
            size.align += int(extra * 0.25);
        }
    }

    const JTESize opening = JTEBracketsRender::GetExtent(painter, kinds.opening, size, options.Font);
    size.width += opening.width;
    const JTESize closing = JTEBracketsRender::GetExtent(painter, kinds.closing, size, options.Font);
    size.width = int(size.width + 0.8333 * closing.width);
    // The group's box is a bracket's box; without a closing bracket (a
    // piecewise brace, an unmatched bracket) it is the opening one's, so
    // that a tall opening bracket stays inside it.
    const JTESize& bracket = closing.width > 0 ? closing : opening;
    if (bracket.width > 0) {
        size.height = bracket.height;
        size.align = bracket.align;
    }
}

void JTEToken::_drawBrackets(QPainter* painter, const JTEOptions& options, JTETokenFactory* factory, int x, int y,
                             const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut)
{
    const QFont ownFont = currentFont(painter);
    JTESize contents = list1.size;
    const bool withScripts = list2.Count() == 2;
    BracketKinds kinds;
    if (!text.isEmpty())
        kinds = splitKinds(text, true);

    // A piecewise definition aligns its cells to the left. The caller's
    // options stay as they are: the contents are drawn with a copy.
    std::optional<JTEOptions> piecewiseOptions;
    if (text == QLatin1String("{,#") && options.MatrixAlign != 0) {
        piecewiseOptions.emplace(options);
        piecewiseOptions->MatrixAlign = 0;
    }
    const JTEOptions& contentOptions = piecewiseOptions ? *piecewiseOptions : options;

    JTESize opening = JTEBracketsRender::GetExtent(painter, kinds.opening, contents, options.Font);
    bool drawn = JTEBracketsRender::Draw(painter, x, y, kinds.opening, contents, options.Font);
    int openingWidth = opening.width;
    if (!drawn && withScripts) {
        contents.height = int(1.5 * contents.height);
        drawn = JTEBracketsRender::Draw(painter, x, y, kinds.opening, contents, options.Font);
        opening = JTEBracketsRender::GetExtent(painter, kinds.opening, contents, options.Font);
        openingWidth = opening.width;
    } else if (!drawn) {
        openingWidth = textSize(painter, ownFont, kinds.opening).width();
    }
    if (!drawn) {
        SelectGUI(painter, options, formats);
        painter->drawText(x, y, kinds.opening);
    }

    list1.Draw(painter, x + openingWidth, y, 0, contentOptions, factory, formats, strikeOut);

    const int closingX = x + openingWidth + list1.size.width;
    SelectGUI(painter, options, formats);
    if (!JTEBracketsRender::Draw(painter, closingX, y, kinds.closing, contents, options.Font)) {
        SelectGUI(painter, options, formats);
        painter->drawText(closingX, y, kinds.closing);
    }
    const int totalWidth = openingWidth + list1.size.width
                           + JTEBracketsRender::GetExtent(painter, kinds.closing, contents, options.Font).width;

    if (withScripts) {
        JTEToken* upper = list2.GetAt(0);
        JTEToken* lower = list2.GetAt(1);
        const JTESize upperSize = upper->GetExtent(painter, 0, JTESize(), options, factory, formats);
        lower->GetExtent(painter, 0, JTESize(), options, factory, formats);
        upper->Draw(painter, x + totalWidth, int(y - opening.height + opening.align + 0.5 * upperSize.height),
                    false, options, factory, formats, strikeOut);
        lower->Draw(painter, x + totalWidth, y + opening.align, false, options, factory, formats, strikeOut);
    }

    if (modifier == 4) {
        SelectGUI(painter, options, formats);
        const int top = y - size.height + size.align;
        painter->drawLine(x, top, x + totalWidth, top);
    }
}
