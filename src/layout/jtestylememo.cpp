#include "layout/jtestylememo.h"

#include "foundation/jtfontsubstitutes.h"
#include "layout/jtelastmade.h"
#include "layout/jtelayoutfonts.h"
#include "model/jtetoken.h"
#include "options/jteoptions.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

namespace {

thread_local JTEStyleMemo* innermost = nullptr;

// A font equal to another only with the same properties set: a font drawn
// takes the unset ones from the device's font.
struct ExactFont {
    QFont font;
    bool operator==(const ExactFont& other) const { return JTELayoutFonts::sameFont(font, other.font); }
};

// A pen equal to another also in the resolution its width is read at.
struct ExactPen {
    JTPen pen;
    bool operator==(const ExactPen& other) const
    {
        return pen == other.pen && pen.resolutionFactor() == other.pen.resolutionFactor();
    }
};

struct ExactFormats {
    QList<JTFontColor> formats;
    bool operator==(const ExactFormats& other) const
    {
        return std::equal(formats.cbegin(), formats.cend(), other.formats.cbegin(), other.formats.cend(),
                          [](const JTFontColor& x, const JTFontColor& y) {
                              return x.color == y.color && JTELayoutFonts::sameFont(x.font, y.font);
                          });
    }
};

// What the styles are made from: every option that a token's font, colour
// and pen read (JTEToken::_fontColor and make below), each named once here,
// so that the memo keeps and compares the same ones, and the formats. The
// logic options, which choose the kind a typed sign takes its style from,
// are read into the key instead (keyOf).
auto styleSource(const JTEOptions& o, const QList<JTFontColor>& formats)
{
    return std::make_tuple(ExactFont{o.Font}, o.FontColor, o.FracLevelMax, o.FracLevelRatio, o.PowerLevelMax,
                           o.PowerLevelRatio, o.UseOneFont, o.FunctionsBold, o.FunctionsItalic, o.FunctionFont,
                           o.FunctionColor, o.UnitsBold, o.UnitsItalic, o.UnitsFont, o.UnitColor, o.GreekBold,
                           o.GreekItalic, o.GreekColor, o.VariablesBold, o.VariablesItalic, o.VariableColor,
                           o.MultiplyStyle, o.redTicks, o.ThickVinculum, ExactPen{o.GeneralPen}, ExactFormats{formats});
}

using StyleSource = decltype(styleSource(std::declval<const JTEOptions&>(), std::declval<const QList<JTFontColor>&>()));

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
    thread_local JTELastMade<Made> recent;
    const Made* made = recent.find([&](const Made& m) {
        return m.width == width && m.color == color && m.resolution == general.resolutionFactor() && m.general == general;
    });
    if (made)
        return made->pen;
    JTPen pen = general;
    pen.setWidthF(width);
    pen.setColor(color);
    // Flat ends: a line's ink ends where the layout ends it.
    pen.setCapStyle(Qt::FlatCap);
    return recent.add({general, general.resolutionFactor(), width, color, pen}).pen;
}

// The styles of the outermost memo last closed, with what they were made
// from: the next keystroke measures and draws with the same options and
// formats, and its tokens keep their styles and share their fonts with
// the last.
struct LastStyles {
    std::optional<StyleSource> source;
    QVector<JTEStyleMemo::Kept> kept;
};

thread_local LastStyles lastStyles;

// A solid brush of the colour. Tokens of one colour share one brush, which
// a painter given it again tells equal at a glance.
QBrush tokenBrush(const QColor& color)
{
    thread_local JTELastMade<QBrush> recent;
    if (const QBrush* brush = recent.find([&](const QBrush& b) { return b.color() == color; }))
        return *brush;
    return recent.add(QBrush(color, Qt::SolidPattern));
}

} // namespace

JTEStyleMemo::JTEStyleMemo(const JTEOptions& options, const QList<JTFontColor>& formats)
    : options(options)
    , formats(formats)
{
    if (innermost && &innermost->options == &options && &innermost->formats == &formats)
        return;
    outer = innermost;
    innermost = this;
    opened = true;
    if (outer)
        return;
    StyleSource source = styleSource(options, formats);
    if (!lastStyles.source || !(*lastStyles.source == source)) {
        lastStyles.source.emplace(std::move(source));
        lastStyles.kept.clear();
    }
    kept = &lastStyles.kept;
}

JTEStyleMemo::~JTEStyleMemo()
{
    if (opened)
        innermost = outer;
}

inline bool JTEStyleMemo::memorable(const JTEToken& token)
{
    // A code drawing's font depends on its text.
    return token.type != TK_CODEDRAW2;
}

namespace {

// Each field in bits of its own, as wide as the token keeps it.
JTEStyleMemo::Key keyOf(const JTEToken& token, const JTEOptions& options)
{
    const auto quarters = quint16(qint16(qRound(float(token.powerLevel) * 4)));
    return {quint64(quint8(token.styleKind(options))) | (quint64(quint32(token.formatIndex) & 0xFFFFFF) << 8)
            | (quint64(quint16(token.fractionLevel)) << 32) | (quint64(quarters) << 48)};
}

} // namespace

JTETokenStyle JTEStyleMemo::make(const JTEToken& token, const JTEOptions& options, const QList<JTFontColor>& formats)
{
    // Made whole: a pen made empty first would read its default width from
    // text.
    const JTFontColor fc = token._fontColor(options, formats, true);
    return {fc, tokenBrush(fc.color),
            tokenPen(options.GeneralPen, fc.font.pointSizeF() * (options.ThickVinculum ? 0.125 : 0.0625), fc.color),
            choosesStandIns(fc.font.family())};
}

int JTEStyleMemo::find(Key key) const
{
    const int count = kept->size();
    for (int at = qMax(lastFound, 0); at < qMin(lastFound + 2, count); ++at) {
        if (kept->at(at).key == key)
            return at;
    }
    for (int at = 0; at < count; ++at) {
        if (kept->at(at).key == key)
            return at;
    }
    return -1;
}

const JTETokenStyle& JTEStyleMemo::style(const JTEToken& token, const JTEOptions& options,
                                         const QList<JTFontColor>& formats)
{
    JTEStyleMemo* memo = innermost;
    if (memo && &memo->options == &options && &memo->formats == &formats && memorable(token)) {
        const Key key = keyOf(token, options);
        QVector<Kept>& kept = *memo->kept;
        const int found = memo->find(key);
        if (found >= 0) {
            memo->lastFound = found;
            return kept.at(found).style;
        }
        if (kept.size() < MaxStyles) {
            kept.append({key, make(token, options, formats)});
            memo->lastFound = kept.size() - 1;
            return kept.constLast().style;
        }
    }
    thread_local JTETokenStyle made;
    made = make(token, options, formats);
    return made;
}
