#include "layout/jteglyphbatch.h"

#include <QPainter>
#include <QPen>
#include <QTransform>

#include <cmath>
#include <vector>

JTEShapedRun::JTEShapedRun(const QGlyphRun& run)
    : run(run), font(run.rawFont()), glyphs(run.glyphIndexes()), positions(run.positions()), ink(run.boundingRect())
{
}

namespace {

// An area of the device that glyphs may touch; empty when it holds none.
struct Reach {
    qreal left = 0;
    qreal top = 0;
    qreal right = -1;
    qreal bottom = -1;

    bool isEmpty() const { return right < left; }

    // Touching edges count as shared.
    bool meets(const Reach& other) const
    {
        return !isEmpty() && !other.isEmpty() && left <= other.right && other.left <= right && top <= other.bottom
               && other.top <= bottom;
    }

    void include(const Reach& other)
    {
        if (isEmpty()) {
            *this = other;
            return;
        }
        left = qMin(left, other.left);
        top = qMin(top, other.top);
        right = qMax(right, other.right);
        bottom = qMax(bottom, other.bottom);
    }
};

// The device pixels that glyphs with their ink in `ink` may touch, under a
// transform that at most scales and moves. The engine places a glyph at the
// whole pixel left of its position and its baseline at the nearest row, and
// draws the glyph's hinted outline, which at another scale than the one the
// box was taken at may reach half a unit further.
Reach reachOf(const QRectF& ink, const QTransform& transform)
{
    const qreal sx = transform.m11();
    const qreal sy = transform.m22();
    const bool unscaled = sx == 1 && sy == 1;
    const qreal marginX = unscaled ? 1.25 : 0.5 * qMax(std::abs(sx), std::abs(sy)) + 1.75;
    const qreal marginY = unscaled ? 1 : marginX;
    const qreal x1 = ink.left() * sx + transform.dx();
    const qreal x2 = ink.right() * sx + transform.dx();
    const qreal y1 = ink.top() * sy + transform.dy();
    const qreal y2 = ink.bottom() * sy + transform.dy();
    return {qMin(x1, x2) - marginX, qMin(y1, y2) - marginY, qMax(x1, x2) + marginX, qMax(y1, y2) + marginY};
}

// Whether the raster engine draws glyphs of the pixel size from its glyph
// cache, one by one: larger ones it fills as one outline per call, in which
// the glyphs of texts drawn together would be filled as one.
bool drawnFromGlyphCache(qreal pixelSize, const QTransform& transform)
{
    static const int largestCached = [] {
        const int fromEnvironment = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return fromEnvironment > 0 ? fromEnvironment : 64;
    }();
    // Well below the engine's bound, so that rounding cannot tell apart.
    const qreal bound = 0.9 * largestCached;
    return pixelSize * pixelSize * std::abs(transform.determinant()) < bound * bound;
}

// Glyphs of one font drawn with one pen, kept to be drawn in one call, and
// the area of the device they may touch.
struct KeptGlyphs {
    QGlyphRun run;
    QRawFont font;
    QPen pen;
    std::vector<quint32> glyphs;
    std::vector<QPointF> positions;
    Reach reach;
};

// Groups kept before they are drawn: a row's tokens take turns in a few
// fonts.
constexpr std::size_t MaxGroups = 16;

// Where the batches of this thread stand: plain data, which every token
// drawn reaches at once.
struct BatchState {
    QPainter* painter;
    int depth; // batches open
    int otherDrawings; // other drawings open
    std::size_t groupsKept;
};

thread_local BatchState state = {nullptr, 0, 0, 0};

// The groups of glyphs kept, in the order they are drawn: a text joins the
// last group of its font and pen unless a later group may touch its pixels,
// and otherwise starts a group.
std::vector<KeptGlyphs>& groups()
{
    thread_local std::vector<KeptGlyphs> kept;
    return kept;
}

// Draws the glyphs kept, and leaves the painter with the pen it holds.
void drawGroups()
{
    if (state.groupsKept == 0)
        return;
    QPainter* painter = state.painter;
    const QPen held = painter->pen();
    std::vector<KeptGlyphs>& kept = groups();
    for (std::size_t i = 0; i < state.groupsKept; ++i) {
        KeptGlyphs& group = kept[i];
        group.run.setRawData(group.glyphs.data(), group.positions.data(), int(group.glyphs.size()));
        painter->setPen(group.pen);
        painter->drawGlyphRun(QPointF(), group.run);
    }
    painter->setPen(held);
    state.groupsKept = 0;
}

KeptGlyphs& newGroup(const QRawFont& font, const QPen& pen)
{
    if (state.groupsKept == MaxGroups)
        drawGroups();
    std::vector<KeptGlyphs>& kept = groups();
    if (kept.size() == state.groupsKept)
        kept.emplace_back();
    KeptGlyphs& group = kept[state.groupsKept++];
    group.font = font;
    group.run.setRawFont(font);
    group.pen = pen;
    group.glyphs.clear();
    group.positions.clear();
    group.reach = Reach();
    return group;
}

void keepRun(const JTEShapedRun& run, const QPen& pen, const QPointF& baselineStart, const Reach& reach)
{
    std::vector<KeptGlyphs>& kept = groups();
    KeptGlyphs* group = nullptr;
    for (std::size_t i = state.groupsKept; i-- > 0;) {
        if (kept[i].font == run.font && kept[i].pen == pen) {
            group = &kept[i];
            break;
        }
        if (kept[i].reach.meets(reach))
            break;
    }
    if (!group)
        group = &newGroup(run.font, pen);
    const int count = qMin(run.glyphs.size(), run.positions.size());
    for (int i = 0; i < count; ++i) {
        group->glyphs.push_back(run.glyphs.at(i));
        // Where the painter places the glyph of the run drawn at the start.
        group->positions.push_back(baselineStart + run.positions.at(i));
    }
    group->reach.include(reach);
}

bool keepsFor(const QPainter* painter)
{
    return state.depth > 0 && painter == state.painter;
}

} // namespace

namespace JTEGlyphBatch {

Batch::Batch(QPainter* painter)
{
    if (!painter || (state.depth > 0 && painter != state.painter))
        return;
    if (state.depth++ == 0)
        state.painter = painter;
    opened = true;
}

Batch::~Batch()
{
    if (!opened || --state.depth > 0)
        return;
    drawGroups();
    state.painter = nullptr;
}

void OtherDrawing::open(QPainter* painter)
{
    if (!keepsFor(painter))
        return;
    drawGroups();
    ++state.otherDrawings;
    opened = true;
}

void OtherDrawing::close()
{
    --state.otherDrawings;
}

bool keep(QPainter* painter, const QPointF& baselineStart, const QVector<JTEShapedRun>& runs, qreal largestPixelSize)
{
    if (!keepsFor(painter) || state.otherDrawings > 0)
        return false;
    const QTransform& transform = painter->deviceTransform();
    if (transform.type() > QTransform::TxScale || !drawnFromGlyphCache(largestPixelSize, transform))
        return false;
    const QPen& pen = painter->pen();
    for (const JTEShapedRun& run : runs)
        keepRun(run, pen, baselineStart, reachOf(run.ink.translated(baselineStart), transform));
    return true;
}

void drawKept(QPainter* painter)
{
    if (keepsFor(painter))
        drawGroups();
}

} // namespace JTEGlyphBatch
