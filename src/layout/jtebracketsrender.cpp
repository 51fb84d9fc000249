#include "layout/jtebracketsrender.h"

#include "layout/jtefontmemo.h"
#include "layout/jtelayoutfonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRawFont>
#include <QtMath>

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
        const QFont symbol = boldIn(font, QStringLiteral("Symbol"));
        if (!hasPieces || suppliesPieces(painter, symbol, pieces))
            return PieceChoice{symbol, true};
        // The font that stands in for "Symbol" may lack the pieces (with the
        // URW fonts installed it is "Standard Symbols PS"); DejaVu Sans has them.
        const QFont dejaVu = boldIn(font, QStringLiteral("DejaVu Sans"));
        if (suppliesPieces(painter, dejaVu, pieces))
            return PieceChoice{dejaVu, true};
        return PieceChoice{symbol, false};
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

// The box of a bracket, and the font its measure leaves the painter with
// (none: the painter's font stays as it is).
struct BracketMeasure {
    JTESize size;
    std::optional<QFont> font;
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
    return ::qHash(box.kind, seed) ^ uint(box.height * 31 + box.align);
}

// The box of a tall bracket measured in `font`, built from pieces when
// `buildable`, and the font the pieces are measured in.
BracketMeasure tallMeasure(const QPainter* painter, const QString& kind, const JTESize& size, const QFont& font,
                           bool buildable)
{
    const QFontMetrics fm = metrics(painter, font);
    BracketMeasure measure;
    JTESize& result = measure.size;
    const int descent = fm.descent();
    result.height = size.height + descent;
    result.align = size.align + descent / 2;
    if (!buildable) {
        // Only an integral sign gets here: other kinds without pieces are
        // measured as text.
        const QFont textFont = integralTextFont(painter, font, size.height);
        measure.font = textFont;
        result.width = metrics(painter, textFont).horizontalAdvance(kind);
        return measure;
    }

    const int lineHeight = qMax(1, fm.height());
    const int lines = size.height / lineHeight;
    const int k = lines > 2 ? qCeil((lines - 2) * 0.5) : 0;
    QFont measureFont = font;
    measureFont.setPointSize(qMax(1, int(size.height / ((2 * k + 3) * 0.75))));
    measure.font = measureFont;
    const QFontMetrics pieceMetrics = metrics(painter, measureFont);
    BracketPieces pieces;
    if (isLineBracket(kind))
        result.width = int(pieceMetrics.averageCharWidth() * 1.6);
    else if (piecesOf(kind, &pieces))
        result.width = int(pieceMetrics.horizontalAdvance(pieces.bottom) * 1.6);
    return measure;
}

// Gives the painter the font the measure leaves it with; returns the box.
JTESize applied(QPainter* painter, const BracketMeasure& measure)
{
    if (measure.font)
        setFont(painter, *measure.font);
    return measure.size;
}

// The measure of GetExtent.
BracketMeasure measureBracket(const QPainter* painter, QString kind, const JTESize& size, const QFont& font)
{
    const bool buildable = JTEBracketsRender::HasPieces(painter, kind, font);
    if (isShort(metrics(painter, font), kind, size) || (!buildable && !isIntegral(kind))) {
        if (kind == QLatin1String("]|") || kind == QLatin1String("|["))
            kind = QStringLiteral("|");
        const QSize text = textSize(painter, font, kind);
        BracketMeasure measure;
        measure.size.width = text.width();
        measure.size.height = text.height();
        measure.size.align = size.align;
        return measure;
    }
    return tallMeasure(painter, kind, size, font, buildable);
}

} // namespace

JTESize JTEBracketsRender::GetExtent(QPainter* painter, QString kind, JTESize size, QFont font)
{
    // A group measures each of its brackets several times, and the same
    // brackets come back on every keystroke. The measure reads only fonts it
    // names itself, never the painter's, so it is remembered for the font,
    // the resolution and the box.
    thread_local JTEFontMemo<BracketBox, BracketMeasure> measures(512);
    const BracketMeasure measure = measures.get(painter, font, BracketBox{kind, size.height, size.align},
                                                [&] { return measureBracket(painter, kind, size, font); });
    return applied(painter, measure);
}

bool JTEBracketsRender::Draw(QPainter* painter, int x, int y, QString& kind, JTESize size, QFont font)
{
    // Short or tall as the bracket was measured, in the font it was measured
    // in: the "Symbol" stand-in has other line heights, and deciding on its
    // metrics would draw text where the measure made room for pieces.
    const PieceChoice choice = choosePieces(painter, kind, font);
    const QFont& symbolFont = choice.font;
    if (isShort(metrics(painter, font), kind, size)) {
        if (kind == QLatin1String("]|") || kind == QLatin1String("|["))
            kind = QStringLiteral("|");
        if (!isIntegral(kind))
            return false;
        setFont(painter, symbolFont);
        painter->drawText(x, y, kind);
        return true;
    }
    const bool buildable = choice.buildable;
    if (!buildable && !isIntegral(kind))
        return false; // measured as text
    const QFontMetrics m = metrics(painter, symbolFont);
    // Measured in the piece font the bracket has the same pieces: that font
    // differs from `font` only in the family and weight the choice sets.
    const JTESize extent = applied(painter, tallMeasure(painter, kind, size, symbolFont, buildable));

    BracketPieces pieces;
    const bool hasPieces = piecesOf(kind, &pieces);
    if (!buildable) {
        const QFont textFont = integralTextFont(painter, font, size.height);
        setFont(painter, textFont);
        painter->drawText(x, y + extent.align - metrics(painter, textFont).descent(), kind);
        return true;
    }

    const int ascent = m.ascent();
    const int minimum = hasPieces ? pieces.minimum : 2;
    const int count = qCeil(qMax(ascent > 0 ? double(size.height) / ascent : 0.0, double(minimum)));
    const int pieceHeight = size.height / count;
    SetFontFromHeight(painter, pieceHeight);
    const QFontMetrics sized = metrics(painter, currentFont(painter));

    if (isLineBracket(kind)) {
        const int w = sized.averageCharWidth();
        const int bottom = y + size.align;
        const int top = bottom - size.height;
        if (kind == QLatin1String("[|")) {
            painter->drawLine(x + w, bottom, x, bottom);
            painter->drawLine(x, bottom, x, top);
            painter->drawLine(x, top, x + w, top);
        } else {
            painter->drawLine(x, bottom, x + w, bottom);
            painter->drawLine(x + w, bottom, x + w, top);
            painter->drawLine(x + w, top, x, top);
        }
        painter->drawLine(x + w / 2, top, x + w / 2, bottom);
        return true;
    }
    if (!hasPieces)
        return true; // an unknown tall kind draws nothing

    const int half = qCeil(count * 0.5);
    const int left = x + int(sized.horizontalAdvance(pieces.bottom) * 0.25);
    const int bottomBaseline = y + extent.align - sized.descent();
    for (int piece = 1; piece <= count; ++piece) {
        QChar c = pieces.extension;
        if (piece == 1)
            c = pieces.bottom;
        else if (piece == count)
            c = pieces.top;
        else if (pieces.minimum == 3 && piece == half)
            c = pieces.middle;
        painter->drawText(left, bottomBaseline - (piece - 1) * pieceHeight, QString(c));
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
    auto ascentOf = [painter](const QFont& font) { return metrics(painter, measuredAs(font)).ascent(); };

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

void SetFontFromHeight(QPainter* painter, int height)
{
    // The walk measures the font at several sizes; brackets of one height
    // in one font end on the same size, so the end is remembered.
    thread_local JTEFontMemo<int, std::optional<QFont>> ends(256);
    const QFont start = currentFont(painter);
    const std::optional<QFont> end =
        ends.get(painter, start, height, [&] { return fontFromHeight(painter, start, height); });
    if (end)
        setFont(painter, *end);
}
