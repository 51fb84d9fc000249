#include "layout/jtetextshapecache.h"

#include "layout/jtelayoutfonts.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPaintEngine>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>
#include <memory>

namespace {

// Enough for the tokens of many screens of equations; a layout takes a few
// hundred bytes to a few kilobytes.
constexpr int MaxCachedTexts = 4096;
// Wide enough for any text: the line is never broken.
constexpr qreal UnwrappedLineWidth = 0x01000000;

struct ShapeKey {
    QString text;
    QFont font;
    int dpi = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;

    bool operator==(const ShapeKey& other) const
    {
        return dpi == other.dpi && direction == other.direction && text == other.text && font == other.font;
    }
};

uint qHash(const ShapeKey& key, uint seed = 0)
{
    return ::qHash(key.text, seed) ^ ::qHash(key.font, seed) ^ uint(key.dpi) ^ (uint(key.direction) << 16);
}

// A text the layout would break or place otherwise than the painter: a
// layout places its baseline in 1/64 units.
bool drawnByPainter(const QString& text, const QFont& font, qreal baseline)
{
    if (font.underline() || font.overline() || font.strikeOut() || std::floor(baseline * 64) != baseline * 64)
        return true;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\t':
        case '\n':
        case '\r':
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
            return true;
        default:
            break;
        }
    }
    return false;
}

// A text shaped once: its line, and the glyph runs of the line, taken from
// it the first time a raster device draws it.
struct Shaped {
    std::unique_ptr<QTextLayout> layout;
    QList<QGlyphRun> runs;
    bool runsTaken = false;
};

// One line, its baseline at y = 0 and its start at x = 0 whatever the
// direction of the text.
std::shared_ptr<Shaped> shape(const ShapeKey& key)
{
    auto layout = std::make_unique<QTextLayout>(key.text, key.font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(key.direction);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLineWidth(UnwrappedLineWidth);
    line.setPosition(QPointF(0, -line.ascent()));
    layout->endLayout();
    auto shaped = std::make_shared<Shaped>();
    shaped->layout = std::move(layout);
    return shaped;
}

// Whether the painter draws glyph runs as it draws the line they come from:
// the raster engine places a run's glyphs where it places the line's, and
// draws both through its glyph cache. A line drawn whole goes through the
// line's formats and items on every drawing; its runs are drawn directly.
bool drawsGlyphRuns(const QPainter* painter)
{
    const QPaintEngine* engine = painter->paintEngine();
    return engine && engine->type() == QPaintEngine::Raster;
}

} // namespace

void JTETextShapeCache::drawText(QPainter* painter, const QPointF& baselineStart, const QString& text)
{
    // The font the layout chose: glyph runs are drawn in the font they were
    // shaped in, everything else in the painter's, which is set first.
    const QFont font = JTELayoutFonts::currentFont(painter);
    if (!painter->isActive() || text.isEmpty() || painter->pen().style() == Qt::NoPen || drawnByPainter(text, font, baselineStart.y())) {
        JTELayoutFonts::applyFont(painter);
        painter->drawText(baselineStart, text);
        return;
    }
    thread_local QHash<ShapeKey, std::shared_ptr<Shaped>> cache;
    const ShapeKey key{text, font, painter->device()->logicalDpiY(), painter->layoutDirection()};
    auto found = cache.constFind(key);
    if (found == cache.constEnd()) {
        if (cache.size() >= MaxCachedTexts)
            cache.clear();
        found = cache.insert(key, shape(key));
    }
    Shaped& shaped = *found.value();
    if (!drawsGlyphRuns(painter)) {
        JTELayoutFonts::applyFont(painter);
        shaped.layout->lineAt(0).draw(painter, baselineStart);
        return;
    }
    if (!shaped.runsTaken) {
        shaped.runs = shaped.layout->lineAt(0).glyphRuns();
        shaped.runsTaken = true;
    }
    for (const QGlyphRun& run : qAsConst(shaped.runs))
        painter->drawGlyphRun(baselineStart, run);
}
