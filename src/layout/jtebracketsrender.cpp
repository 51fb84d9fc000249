#include "layout/jtebracketsrender.h"

#include "layout/jtefontmemo.h"
#include "layout/jtelayoutfonts.h"
#include "layout/jtepaintsetup.h"
#include "layout/jtetextshapecache.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRawFont>
#include <QtMath>

#include <cmath>
#include <limits>
#include <optional>

using namespace JTELayoutFonts;

namespace {

const QChar IntegralSign(0x222B);

// The characters a tall bracket is stacked from, bottom piece first drawn.
struct BracketPieces {
    QChar top;
    QChar extension;
    QChar middle;
    QChar bottom;
    int minimum = 2; // the fewest pieces the bracket is built from
};

bool isLineBracket(const QString& kind)
{
    return kind == QLatin1String("[|") || kind == QLatin1String("|]");
}

bool isIntegral(const QString& kind)
{
    return kind.startsWith(IntegralSign);
}

// The pieces of `kind`; false for the line brackets and unknown kinds.
bool piecesOf(const QString& kind, BracketPieces* pieces)
{
    auto set = [pieces](ushort top, ushort extension, ushort bottom, ushort middle = 0) {
        pieces->top = QChar(top);
        pieces->extension = QChar(extension);
        pieces->bottom = QChar(bottom);
        pieces->middle = QChar(middle);
        pieces->minimum = middle ? 3 : 2;
        return true;
    };
    if (kind == QLatin1String("("))
        return set(0x239B, 0x239C, 0x239D);
    if (kind == QLatin1String(")"))
        return set(0x239E, 0x239F, 0x23A0);
    if (kind == QLatin1String("["))
        return set(0x23A1, 0x23A2, 0x23A3);
    if (kind == QLatin1String("]"))
        return set(0x23A4, 0x23A5, 0x23A6);
    if (kind == QLatin1String("{"))
        return set(0x23A7, 0x23AA, 0x23A9, 0x23A8);
    if (kind == QLatin1String("}"))
        return set(0x23AB, 0x23AA, 0x23AD, 0x23AC);
    if (kind == QLatin1String("|") || kind == QLatin1String("|[") || kind == QLatin1String("]|"))
        return set(0x23AA, 0x23AA, 0x23AA);
    if (isIntegral(kind))
        return set(0x2320, 0x23AE, 0x2321);
    return false;
}

// `font` in `family`, bold, as the pieces are drawn.
QFont boldIn(QFont font, const QString& family)
{
    font = withFamily(font, family);
    font.setWeight(QFont::Bold);
    return font;
}

// Whether the font that `font` resolves to has the pieces itself. A piece
// that Qt would take from a fallback font does not count: the pieces are
// sized and stacked by the metrics of the font they are asked in.
bool suppliesPieces(const QPainter* painter, const QFont& font, const BracketPieces& pieces)
{
    const QRawFont raw = QRawFont::fromFont(resolved(painter, font));
    if (!raw.isValid())
        return false;
    for (QChar c : {pieces.top, pieces.extension, pieces.bottom, pieces.middle}) {
        if (!c.isNull() && !raw.supportsCharacter(c))
            return false;
    }
    return true;
}

// The font the pieces of a bracket are drawn in, and whether it has them.
struct PieceChoice {
    QFont font;
    bool buildable = true;
};

// The piece font of `kind` asked in `font` (see PieceFont), and whether the
// bracket can be built from it (see HasPieces). The choice depends on the
// font, the device's resolution and the set of pieces; it is remembered for
// them, every kind without pieces sharing one choice.
PieceChoice choosePieces(const QPainter* painter, const QString& kind, const QFont& font)
{
    BracketPieces pieces;
    const bool hasPieces = piecesOf(kind, &pieces);
    thread_local JTEFontMemo<QChar, PieceChoice> choices(128);
    return choices.get(painter, font, pieces.top, [&] {
        // Symbola's pieces, bold, have strokes like the text's parentheses;
        // those of the fonts that stand in for "Symbol" are twice as heavy.
        const QFont pieceFont = boldIn(font, QStringLiteral("Symbola"));
        return PieceChoice{pieceFont, !hasPieces || suppliesPieces(painter, pieceFont, pieces)};
    });
}

bool isShort(const QFontMetrics& metrics, const QString& kind, const JTESize& size)
{
    return 1.2 * metrics.height() >= size.height && !isLineBracket(kind);
}

// The font in which an integral sign that cannot be built is drawn as one
// character as tall as the contents.
QFont integralTextFont(const QPainter* painter, const QFont& font, int height)
{
    QFont textFont = JTEBracketsRender::PieceFont(painter, IntegralSign, font);
    const int fontHeight = metrics(painter, textFont).height();
    if (fontHeight > 0 && height > 0)
        textFont.setPointSizeF(qMax(0.25, textFont.pointSizeF() * height / fontHeight));
    return textFont;
}

} // namespace

QFont JTEBracketsRender::PieceFont(const QPainter* painter, const QString& kind, const QFont& font)
{
    return choosePieces(painter, kind, font).font;
}

bool JTEBracketsRender::HasPieces(const QPainter* painter, const QString& kind, const QFont& font)
{
    return choosePieces(painter, kind, font).buildable;
}

namespace {

// A tall bracket laid out: its box, the font its pieces (or lines, or the
// integral sign drawn as text) are drawn in, and where they go. Offsets are
// from the point the bracket is drawn at: its box's left edge and the
// contents' baseline.
struct TallBracket {
    JTESize box;
    QFont font;
    int count = 0;          // pieces, from the bottom up
    double pitch = 0;       // the distance between the baselines of two neighbouring pieces
    int left = 0;           // where the pieces' (or lines') drawing starts
    int bottomBaseline = 0; // the baseline of the bottom piece, of the text
    int lineWidth = 0;      // a line bracket: the span of its lines

    // The baseline of the piece numbered `piece` (1 the bottom one).
    int baseline(int piece) const { return bottomBaseline - qRound((piece - 1) * pitch); }
};

// What a bracket's measure depends on besides the font: its kind and the
// height and depth of its contents.
struct BracketBox {
    QString kind;
    int height = 0;
    int align = 0;
    bool operator==(const BracketBox& other) const
    {
        return height == other.height && align == other.align && kind == other.kind;
    }
};

uint qHash(const BracketBox& box, uint seed = 0)
{
    return ::qHash(box.kind, seed) ^ (uint(box.height) * 31u + uint(box.align));
}

// The room between a tall bracket's ink and the edges of its box, the same
// on both sides, so that the contents stand as far from the opening bracket
// as from the closing one.
int sideGap(const QFont& font)
{
    return qMax(1, qRound(font.pointSizeF() * 0.15));
}

// The piece of `pieces` numbered `piece` (1 the bottom one) of `count`.
QChar pieceAt(const BracketPieces& pieces, int piece, int count)
{
    if (piece == 1)
        return pieces.bottom;
    if (piece == count)
        return pieces.top;
    if (pieces.minimum == 3 && piece == qCeil(count * 0.5))
        return pieces.middle;
    return pieces.extension;
}

// The ink of each piece of a bracket in the font its pieces are drawn in,
// relative to the piece's baseline.
struct PieceInks {
    QRect top;
    QRect extension;
    QRect middle;
    QRect bottom;

    PieceInks(const QPainter* painter, const QFont& font, const BracketPieces& pieces)
        : top(inkRect(painter, font, QString(pieces.top))),
          extension(inkRect(painter, font, QString(pieces.extension))),
          middle(pieces.middle.isNull() ? QRect() : inkRect(painter, font, QString(pieces.middle))),
          bottom(inkRect(painter, font, QString(pieces.bottom)))
    {
    }

    // The ink of the piece numbered `piece` (1 the bottom one) of `count`.
    QRect of(const BracketPieces& pieces, int piece, int count) const
    {
        if (piece == 1)
            return bottom;
        if (piece == count)
            return top;
        return pieceAt(pieces, piece, count) == pieces.middle ? middle : extension;
    }
};

// The greatest distance between the baselines of neighbouring pieces, of
// `count` pieces, at which each piece's ink still reaches into the ink of the
// piece below it, whatever the rounding of the two baselines and of the ink
// to whole units. The pairs of pieces that follow one another are those
// round the ends and the middle.
int widestPitch(const BracketPieces& pieces, const PieceInks& inks, int count)
{
    const int middle = qCeil(count * 0.5);
    int widest = std::numeric_limits<int>::max();
    for (int lower : {1, 2, middle - 1, middle, count - 2, count - 1}) {
        if (lower < 1 || lower >= count)
            continue;
        const QRect below = inks.of(pieces, lower, count);
        const QRect above = inks.of(pieces, lower + 1, count);
        widest = qMin(widest, above.bottom() - below.top() - 2);
    }
    return widest;
}

// Lays out the tall bracket of `kind` around contents of box `size` in the
// equation font `font`. The pieces are sized as the ascent of the piece font
// and the contents' height say. The ink of the bottom piece ends half a
// descent of `font` below the contents' box, that of the top piece begins
// the other half above it, and the pieces between stand at even steps, as
// many as keep their ink joined (a brace an odd number, so that its middle
// piece stands at its middle). The box holds the ink with the side gap left
// and right.
TallBracket layOutTall(const QPainter* painter, const QString& kind, const JTESize& size, const QFont& font)
{
    const PieceChoice choice = choosePieces(painter, kind, font);
    const QFontMetrics fm = metrics(painter, font);
    const int descent = fm.descent();
    // The ink reaches past the contents' box by a descent in all, at least a
    // unit at each end.
    const int below = qMax(1, descent / 2);
    const int above = qMax(1, descent - descent / 2);
    const int inkTop = size.align - size.height - above;
    const int inkBottom = size.align + below;
    TallBracket tall;
    JTESize& box = tall.box;
    int top = inkTop;
    int bottom = inkBottom;
    const int gap = sideGap(font);

    if (!choice.buildable) {
        // Only an integral sign gets here: other kinds without pieces are
        // measured as text.
        tall.font = integralTextFont(painter, font, size.height);
        const QFontMetrics textMetrics = metrics(painter, tall.font);
        const QRect ink = inkRect(painter, tall.font, kind);
        tall.bottomBaseline = inkBottom - textMetrics.descent();
        tall.left = gap - ink.left();
        box.width = ink.width() + 2 * gap;
        top = qMin(top, tall.bottomBaseline + ink.top());
        bottom = qMax(bottom, tall.bottomBaseline + ink.bottom() + 1);
        box.height = bottom - top;
        box.align = bottom;
        return tall;
    }

    // The count and size of the pieces.
    BracketPieces pieces;
    const bool hasPieces = piecesOf(kind, &pieces);
    const int ascent = metrics(painter, choice.font).ascent();
    const int minimum = hasPieces ? pieces.minimum : 2;
    tall.count = qCeil(qMax(ascent > 0 ? double(size.height) / ascent : 0.0, double(minimum)));
    const int lines = size.height / qMax(1, fm.height());
    const int k = lines > 2 ? qCeil((lines - 2) * 0.5) : 0;
    QFont measureFont = choice.font;
    measureFont.setPointSize(qMax(1, int(size.height / ((2 * k + 3) * 0.75))));
    tall.font = SizedFontFromHeight(painter, measureFont, size.height / tall.count);
    const QFontMetrics sized = metrics(painter, tall.font);

    if (isLineBracket(kind)) {
        tall.lineWidth = sized.averageCharWidth();
        tall.left = gap;
        box.width = tall.lineWidth + 2 * gap;
    } else if (hasPieces) {
        const PieceInks inks(painter, tall.font, pieces);
        tall.bottomBaseline = inkBottom - (inks.bottom.bottom() + 1);
        const int span = qMax(0, tall.bottomBaseline - (inkTop - inks.top.top()));
        // More pieces where the steps would part their ink; a tall stack
        // takes a few more at most.
        for (int tries = 0; tries < 64; ++tries) {
            if (pieces.minimum == 3 && tall.count % 2 == 0)
                ++tall.count;
            tall.pitch = double(span) / (tall.count - 1);
            if (tall.pitch <= widestPitch(pieces, inks, tall.count))
                break;
            ++tall.count;
        }
        // The extension pieces are one glyph stacked at even steps, so the
        // lowest and highest of them bound the ink of all: the ends, the
        // middle and the pieces next to them hold every piece's extreme.
        const int middle = qCeil(tall.count * 0.5);
        QRect ink;
        for (int piece : {1, 2, 3, middle - 1, middle, middle + 1, tall.count - 2, tall.count - 1, tall.count}) {
            if (piece < 1 || piece > tall.count)
                continue;
            ink |= inks.of(pieces, piece, tall.count).translated(0, tall.baseline(piece));
        }
        tall.left = gap - ink.left();
        box.width = ink.width() + 2 * gap;
        top = qMin(top, ink.top());
        bottom = qMax(bottom, ink.bottom() + 1);
    }
    box.height = bottom - top;
    box.align = bottom;
    return tall;
}

// The tall layout of GetExtent and Draw, remembered per font, resolution,
// kind and contents' box: the same brackets come back on every keystroke.
TallBracket tallBracket(const QPainter* painter, const QString& kind, const JTESize& size, const QFont& font)
{
    thread_local JTEFontMemo<BracketBox, TallBracket> layouts(512);
    return layouts.get(painter, font, BracketBox{kind, size.height, size.align},
                       [&] { return layOutTall(painter, kind, size, font); });
}

// Whether `kind` around contents of `size` is measured as text.
bool measuredAsText(const QPainter* painter, const QString& kind, const JTESize& size, const QFont& font)
{
    if (isShort(metrics(painter, font), kind, size))
        return true;
    return !isIntegral(kind) && !JTEBracketsRender::HasPieces(painter, kind, font);
}

} // namespace

bool JTEBracketsRender::DrawnAsText(const QPainter* painter, const QString& kind, const JTESize& size,
                                    const QFont& font)
{
    return !isIntegral(kind) && measuredAsText(painter, kind, size, font);
}

JTESize JTEBracketsRender::GetExtent(QPainter* painter, QString kind, JTESize size, QFont font)
{
    if (measuredAsText(painter, kind, size, font)) {
        if (kind == QLatin1String("]|") || kind == QLatin1String("|["))
            kind = QStringLiteral("|");
        const QSize text = textSize(painter, font, kind);
        JTESize result;
        result.width = text.width();
        result.height = text.height();
        result.align = size.align;
        return result;
    }
    const TallBracket tall = tallBracket(painter, kind, size, font);
    setFont(painter, tall.font);
    return tall.box;
}

bool JTEBracketsRender::Draw(QPainter* painter, int x, int y, QString& kind, JTESize size, QFont font)
{
    if (measuredAsText(painter, kind, size, font)) {
        if (kind == QLatin1String("]|") || kind == QLatin1String("|["))
            kind = QStringLiteral("|");
        if (!isIntegral(kind))
            return false;
        setFont(painter, PieceFont(painter, kind, font));
        JTETextShapeCache::drawText(painter, x, y, kind);
        return true;
    }
    const TallBracket tall = tallBracket(painter, kind, size, font);
    setFont(painter, tall.font);
    const int left = x + tall.left;
    if (isLineBracket(kind)) {
        const int w = tall.lineWidth;
        const int bottom = y + size.align;
        const int top = bottom - size.height;
        // The outer stroke is one line with mitred corners.
        const int outer = kind == QLatin1String("[|") ? left : left + w;
        const int inner = kind == QLatin1String("[|") ? left + w : left;
        const QPoint stroke[] = {{inner, bottom}, {outer, bottom}, {outer, top}, {inner, top}};
        painter->drawPolyline(stroke, 4);
        painter->drawLine(left + w / 2, top, left + w / 2, bottom);
        return true;
    }
    BracketPieces pieces;
    if (tall.count == 0 || !piecesOf(kind, &pieces)) {
        // An integral sign without pieces is one character; an unknown tall
        // kind draws nothing.
        if (isIntegral(kind))
            JTETextShapeCache::drawText(painter, left, y + tall.bottomBaseline, kind);
        return true;
    }
    // A bracket around a deep nest stacks more pieces than any screen shows:
    // only those that reach into what the device shows are drawn (a piece's
    // ink stays within about a step of its baseline, its font's size about
    // a step).
    const QRectF reachable = JTEPaintSetup::reachableArea(painter);
    const double reach = 2.0 * qMax(qCeil(tall.pitch), qCeil(tall.font.pointSizeF()));
    // The pieces from first to last are those that may reach it: a tall
    // bracket is not walked piece by piece to find them.
    int first = 1;
    int last = tall.count;
    if (tall.pitch > 0) {
        const double bottomBaseline = double(y) + tall.bottomBaseline;
        const double below = (bottomBaseline - reach - reachable.bottom()) / tall.pitch;
        const double above = (bottomBaseline + reach - reachable.top()) / tall.pitch;
        first = 1 + int(qBound(0.0, std::floor(below), double(tall.count)));
        last = 1 + int(qBound(-1.0, std::ceil(above), double(tall.count - 1)));
    }
    for (int piece = first; piece <= last; ++piece) {
        const int baseline = y + tall.baseline(piece);
        if (baseline + reach < reachable.top() || baseline - reach > reachable.bottom())
            continue;
        JTETextShapeCache::drawText(painter, left, baseline, QString(pieceAt(pieces, piece, tall.count)));
    }
    return true;
}

namespace {

// The font that SetFontFromHeight leaves the painter with when it starts
// from `start`; none when it leaves the painter's font as it is.
std::optional<QFont> fontFromHeight(const QPainter* painter, const QFont& start, int height)
{
    // Quarter-point steps; the shrinking stops at the smallest size and
    // after as many steps as take a 1000-point font down to it.
    const double step = 0.25;
    const double smallest = 0.25;
    const int maxShrinkSteps = 4000;
    const int maxGrowSteps = 10;

    const double startSize = start.pointSizeF();
    if (startSize <= 0)
        return std::nullopt;
    QFont working = start;
    auto sized = [&working](double size) {
        working.setPointSizeF(size);
        working.setWeight(99);
        return working;
    };
    auto ascentOf = [painter](const QFont& font) { return metrics(painter, font).ascent(); };

    const int startAscent = ascentOf(start);
    if (startAscent <= height) {
        std::optional<QFont> grown;
        int ascent = startAscent;
        for (int steps = 1; steps <= maxGrowSteps && ascent < height; ++steps) {
            grown = sized(startSize + steps * step);
            ascent = ascentOf(working);
        }
        return grown;
    }

    // Shrinking: the font ends one step above the first size of the walk
    // down from the start whose ascent is at or below the height. The ascent
    // grows with the size, so the walk's end is found from an estimate in a
    // few measures instead of a measure per step.
    const int lastStep = qMin(maxShrinkSteps, int((startSize - smallest) / step));
    if (lastStep < 1)
        return std::nullopt;
    auto fits = [&](int steps) {
        const int ascent = ascentOf(sized(startSize - steps * step));
        return ascent <= 0 || ascent <= height;
    };
    const double estimate = startSize * qMax(height, 0) / startAscent;
    int steps = qBound(1, qCeil((startSize - estimate) / step), lastStep);
    if (fits(steps)) {
        while (steps > 1 && fits(steps - 1))
            --steps;
        return sized(startSize - (steps - 1) * step);
    }
    while (steps < lastStep && !fits(steps))
        ++steps;
    return sized(startSize - (fits(steps) ? steps - 1 : steps) * step);
}

} // namespace

QFont SizedFontFromHeight(const QPainter* painter, const QFont& start, int height)
{
    // The walk measures the font at several sizes; brackets of one height
    // in one font end on the same size, so the end is remembered.
    thread_local JTEFontMemo<int, std::optional<QFont>> ends(256);
    const std::optional<QFont> end =
        ends.get(painter, start, height, [&] { return fontFromHeight(painter, start, height); });
    return end ? *end : start;
}

void SetFontFromHeight(QPainter* painter, int height)
{
    const QFont start = currentFont(painter);
    const QFont end = SizedFontFromHeight(painter, start, height);
    if (!sameFont(end, start))
        setFont(painter, end);
}
