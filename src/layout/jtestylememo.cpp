#include "layout/jtestylememo.h"

#include "model/jtetoken.h"
#include "options/jteoptions.h"

#include <algorithm>

namespace {

thread_local JTEStyleMemo* innermost = nullptr;

// A token's styles are few; past this many the memo keeps no more.
constexpr int MaxStyles = 64;

// GeneralPen with the width and colour of a token's lines, with flat ends.
// Rebuilding the pen's width text for every token is slow, so the pens last
// made are kept: an equation's tokens come in a few sizes (one per level)
// and colours. The pen returned is valid until the next call.
const JTPen& tokenPen(const JTPen& general, double width, const QColor& color)
{
    struct Made {
        QPen general;
        double resolution;
        double width;
        QColor color;
        JTPen pen;
    };
    const int kept = 8;
    thread_local QVector<Made> recent;
    for (const Made& made : qAsConst(recent)) {
        if (made.width == width && made.color == color && made.resolution == general.resolutionFactor()
            && made.general == general)
            return made.pen;
    }
    JTPen pen = general;
    pen.setWidthF(width);
    pen.setColor(color);
    // Flat ends: a line's ink ends where the layout ends it.
    pen.setCapStyle(Qt::FlatCap);
    if (recent.size() == kept)
        recent.removeLast();
    recent.prepend({general, general.resolutionFactor(), width, color, pen});
    return recent.first().pen;
}

} // namespace

bool JTEStyleMemo::Key::operator==(const Key& other) const
{
    return type == other.type && formatIndex == other.formatIndex && fractionLevel == other.fractionLevel
           && powerLevel == other.powerLevel;
}

JTEStyleMemo::JTEStyleMemo(const JTEOptions& options, const QList<JTFontColor>& formats)
    : options(options)
    , formats(formats)
{
    if (innermost && &innermost->options == &options && &innermost->formats == &formats)
        return;
    outer = innermost;
    innermost = this;
    opened = true;
}

JTEStyleMemo::~JTEStyleMemo()
{
    if (opened)
        innermost = outer;
}

bool JTEStyleMemo::memorable(const JTEToken& token)
{
    // A code drawing's font depends on its text.
    return token.type != TK_CODEDRAW2;
}

JTETokenStyle JTEStyleMemo::make(const JTEToken& token, const JTEOptions& options, const QList<JTFontColor>& formats)
{
    // Made whole: a pen made empty first would read its default width from
    // text.
    const JTFontColor fc = token._fontColor(options, formats, true);
    return {fc, QBrush(fc.color, Qt::SolidPattern),
            tokenPen(options.GeneralPen, fc.font.pointSizeF() * (options.ThickVinculum ? 0.125 : 0.0625), fc.color)};
}

const JTETokenStyle& JTEStyleMemo::style(const JTEToken& token, const JTEOptions& options,
                                         const QList<JTFontColor>& formats)
{
    JTEStyleMemo* memo = innermost;
    if (memo && &memo->options == &options && &memo->formats == &formats && memorable(token)) {
        const Key key{token.type, token.formatIndex, token.fractionLevel, token.powerLevel};
        QVector<Kept>& kept = memo->kept;
        if (memo->lastFound < 0 || !(kept.at(memo->lastFound).key == key)) {
            const auto found = std::find_if(kept.cbegin(), kept.cend(), [&](const Kept& k) { return k.key == key; });
            const int at = int(found - kept.cbegin());
            if (at == kept.size() && kept.size() < MaxStyles)
                kept.append({key, make(token, options, formats)});
            memo->lastFound = at < kept.size() ? at : memo->lastFound;
        }
        if (memo->lastFound >= 0 && kept.at(memo->lastFound).key == key)
            return kept.at(memo->lastFound).style;
    }
    thread_local JTETokenStyle made;
    made = make(token, options, formats);
    return made;
}
