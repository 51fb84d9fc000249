#include "layout/jtetextshapecache.h"

#include "layout/jteglyphbatch.h"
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
#include <vector>

namespace {

// Enough for the tokens of many screens of equations; a layout takes a few
// hundred bytes to a few kilobytes.
constexpr int MaxCachedTexts = 4096;
// Fonts kept: a few per style of an equation's tokens.
constexpr std::size_t MaxCachedFonts = 64;
// Wide enough for any text: the line is never broken.
constexpr qreal UnwrappedLineWidth = 0x01000000;

// A text to draw as it is looked up: it refers to the caller's text and
// font, which the store copies only when it keeps a new entry.
struct ShapeKey {
    const QString& text;
    const QFont& font;
    int dpi = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
};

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
// it the first time a raster device draws it, with the largest pixel size of
// their fonts.
struct Shaped {
    std::unique_ptr<QTextLayout> layout;
    QVector<JTEShapedRun> runs;
    qreal largestPixelSize = 0;
    bool runsTaken = false;

    void takeRuns()
    {
        for (const QGlyphRun& run : layout->lineAt(0).glyphRuns()) {
            runs.append(JTEShapedRun(run));
            largestPixelSize = qMax(largestPixelSize, runs.last().font.pixelSize());
        }
        runsTaken = true;
    }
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

// The texts shaped, per font, resolution and direction. The fonts used last
// are checked first, copies of one font before equal fonts: a row's tokens
// take turns in a few fonts, each shared by the tokens of one style.
class ShapeStore
{
public:
    Shaped& shaped(const ShapeKey& key)
    {
        FontShapes& shapes = fontShapes(key);
        auto found = shapes.texts.constFind(key.text);
        if (found == shapes.texts.constEnd()) {
            if (textCount >= MaxCachedTexts) {
                clear();
                return shaped(key);
            }
            found = shapes.texts.insert(key.text, shape(key));
            ++textCount;
        }
        return *found.value();
    }

private:
    struct FontShapes {
        QFont font;
        int dpi;
        Qt::LayoutDirection direction;
        QHash<QString, std::shared_ptr<Shaped>> texts;

        bool isFor(const ShapeKey& key) const { return dpi == key.dpi && direction == key.direction; }
    };

    FontShapes& fontShapes(const ShapeKey& key)
    {
        for (std::size_t i = 0; i < fonts.size(); ++i) {
            if (fonts[i]->isFor(key) && fonts[i]->font.isCopyOf(key.font))
                return found(i);
        }
        for (std::size_t i = 0; i < fonts.size(); ++i) {
            if (fonts[i]->isFor(key) && fonts[i]->font == key.font)
                return found(i);
        }
        if (fonts.size() == MaxCachedFonts) {
            textCount -= fonts.back()->texts.size();
            fonts.pop_back();
        }
        fonts.insert(fonts.begin(), std::make_unique<FontShapes>(FontShapes{key.font, key.dpi, key.direction, {}}));
        return *fonts.front();
    }

    FontShapes& found(std::size_t i)
    {
        if (i > 0)
            std::swap(fonts[i], fonts[i - 1]);
        return *fonts[i > 0 ? i - 1 : 0];
    }

    void clear()
    {
        fonts.clear();
        textCount = 0;
    }

    std::vector<std::unique_ptr<FontShapes>> fonts;
    int textCount = 0;
};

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
        JTEGlyphBatch::drawKept(painter);
        JTELayoutFonts::applyFont(painter);
        painter->drawText(baselineStart, text);
        return;
    }
    thread_local ShapeStore store;
    Shaped& shaped = store.shaped({text, font, painter->device()->logicalDpiY(), painter->layoutDirection()});
    if (!drawsGlyphRuns(painter)) {
        JTEGlyphBatch::drawKept(painter);
        JTELayoutFonts::applyFont(painter);
        shaped.layout->lineAt(0).draw(painter, baselineStart);
        return;
    }
    if (!shaped.runsTaken)
        shaped.takeRuns();
    if (JTEGlyphBatch::keep(painter, baselineStart, shaped.runs, shaped.largestPixelSize))
        return;
    JTEGlyphBatch::drawKept(painter);
    for (const JTEShapedRun& run : qAsConst(shaped.runs))
        painter->drawGlyphRun(baselineStart, run.run);
}
