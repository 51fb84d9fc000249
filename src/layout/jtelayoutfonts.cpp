#include "layout/jtelayoutfonts.h"

#include "foundation/jtfontsubstitutes.h"
#include "foundation/jtinkbounds.h"
#include "layout/jtefontmemo.h"
#include "layout/jtelastmade.h"
#include "layout/jtepaintsetup.h"
#include "layout/jterecentvalues.h"

#include <QCache>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <array>
#include <atomic>
#include <limits>
#include <utility>

namespace JTELayoutFonts {

namespace {

// Stands in for the device of a painter that has none.
QPaintDevice* referenceDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMetre = qRound(JTEPaintSetup::LayoutDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return &device;
}

QPaintDevice* deviceOf(const QPainter* painter)
{
    QPaintDevice* device = painter ? painter->device() : nullptr;
    return device ? device : referenceDevice();
}

// Bounds of the store: fonts kept, and texts kept per font.
const int MaxFonts = 256;
const int MaxTextsPerFont = 2048;

// A font resolved for one resolution, with what has been measured in it.
struct FontFacts {
    FontFacts(const QFont& font, QPaintDevice* device)
        : font(font, device), metrics(this->font, device), descent(metrics.descent())
    {
    }
    QFont font;
    QFontMetrics metrics;
    // Read from the metrics for every row and sign measured.
    int descent;
    JTERecentValues<QString, QSize> textSizes{MaxTextsPerFont};
    JTERecentValues<QString, int> textDescents{MaxTextsPerFont};
    // The ink of each text outside a box of a width (see inkOverhang).
    JTERecentValues<QPair<QString, int>, QPair<int, int>> overhangs{MaxTextsPerFont};
    // What a painter holds once the font is set on it; made when first asked.
    QFont onPainter;
    bool onPainterMade = false;
};

std::atomic<unsigned> generation{0};

// Counts the application's font changes from the first measure on.
void watchFontChanges()
{
    static std::atomic<bool> watching{false};
    if (watching.load(std::memory_order_relaxed))
        return;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || watching.exchange(true))
        return;
    // Before the layout's first font: the families the layout names draw the
    // same on every machine, also where the program did not register them.
    registerFontSubstitutes();
    QObject::connect(app, &QGuiApplication::fontDatabaseChanged, [] { ++generation; });
    // The fonts painters hold take what the layout's fonts leave unset from
    // the application's font.
    QObject::connect(app, &QGuiApplication::fontChanged, [] { ++generation; });
    QObject::connect(app, &QObject::destroyed, [] { watching = false; });
}

// The open pass of this thread: its painter, how many passes over it are
// open, and the font chosen for it while the painter holds `held`.
struct OpenPass {
    QPainter* painter = nullptr;
    int depth = 0;
    // The resolution of the painter's device, which stays while it paints.
    int dpi = 0;
    bool choosing = false;
    QFont held;
    QFont chosen;
};

// Reached through a function: a thread-local of the function is checked
// inline for its first use, one of the file would be through a call.
OpenPass& openPass()
{
    thread_local OpenPass pass;
    return pass;
}

// The resolution of the painter's device.
int dpiOf(const QPainter* painter)
{
    const OpenPass& pass = openPass();
    return pass.depth > 0 && painter == pass.painter ? pass.dpi : deviceOf(painter)->logicalDpiY();
}

// The facts of the fonts met on this thread. The fonts looked up last are
// checked first: the routines ask for a few fonts in turn, one per style of
// the tokens measured, and tokens of one style share their font, which is
// told equal at a glance.
class FontStore
{
public:
    FontFacts& facts(const QPainter* painter, const QFont& font)
    {
        forgetChangedFonts();
        const int dpi = dpiOf(painter);
        // Copies of one font first, then equal fonts.
        for (int i = 0; i < recent.size(); ++i) {
            if (recent.at(i).key.dpi == dpi && recent.at(i).key.font.isCopyOf(font))
                return foundRecent(i);
        }
        for (int i = 0; i < recent.size(); ++i) {
            if (recent.at(i).key.is(font, dpi))
                return foundRecent(i);
        }
        FontAtDpi key{font, dpi};
        FontFacts* found = fonts.object(key);
        if (!found) {
            found = new FontFacts(font, deviceOf(painter));
            // May drop others, never the one inserted.
            fonts.insert(key, found);
            recent.clear();
            ++dropCount;
        }
        if (recent.size() == MaxRecent)
            recent.removeLast();
        recent.prepend({std::move(key), found});
        return *found;
    }

    // Empties the store once the application's fonts changed.
    void forgetChangedFonts()
    {
        watchFontChanges();
        if (generationSeen != generation) {
            fonts.clear();
            recent.clear();
            ++dropCount;
            generationSeen = generation;
        }
    }

    // Counts the times the store may have dropped facts: the facts found
    // stay valid as long as it stays.
    unsigned drops() const { return dropCount; }

private:
    FontFacts& foundRecent(int i)
    {
        FontFacts* found = recent.at(i).facts;
        if (i > 0)
            std::swap(recent[i], recent[i - 1]);
        return *found;
    }

    struct Recent {
        FontAtDpi key;
        FontFacts* facts;
    };
    static constexpr int MaxRecent = 16;
    QCache<FontAtDpi, FontFacts> fonts{MaxFonts};
    QVector<Recent> recent;
    unsigned generationSeen = 0;
    unsigned dropCount = 0;
};

FontStore& fontStore()
{
    thread_local FontStore store;
    return store;
}

FontFacts& factsOf(const QPainter* painter, const QFont& font)
{
    return fontStore().facts(painter, font);
}

// The ink of `text` drawn in `font` with the left end of its baseline at
// the origin, in whole device units, within the device's columns from
// `fromX` up to (not including) `toX`. The text is drawn at four times the
// resolution and its ink scanned; the columns drawn are whole device units,
// so the ink found in them is the ink the whole text has there.
QRect rasterisedInk(const QPainter* painter, const QFont& font, const QString& text, int fromX, int toX)
{
    const int oversampling = 4;
    QPaintDevice* device = deviceOf(painter);
    const QFontMetrics fm = metrics(painter, font);
    QRect cell = fm.boundingRect(text).adjusted(-2, -2, 2, 2) | QRect(0, -fm.ascent(), 1, fm.height());
    cell.setLeft(qMax(cell.left(), fromX));
    cell.setRight(qMin(cell.right(), toX - 1));
    if (cell.isEmpty())
        return QRect();
    QImage image(cell.size() * oversampling, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const int dotsPerMetre = qRound(device->logicalDpiY() / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter raster(&image);
    raster.scale(oversampling, oversampling);
    raster.setFont(font);
    raster.setPen(Qt::black);
    raster.drawText(-cell.left(), -cell.top(), text);
    raster.end();
    const QRect ink = JTInkBounds(image);
    if (ink.isNull())
        return QRect();
    return QRect(QPoint(cell.left() + ink.left() / oversampling, cell.top() + ink.top() / oversampling),
                 QPoint(cell.left() + ink.right() / oversampling, cell.top() + ink.bottom() / oversampling));
}

// Sets `font` on the painter. On every setting the painter builds its own
// copy of the font, without the font engine, which its next drawing looks
// up again; the layout sets the same font many times in a row. A painter
// that still holds what the last setting of this font gave keeps it:
// setting it again would give an equal copy (the copy takes the properties
// the font leaves unset from the device's font, and the font held has those
// from its device's font too).
void setOnPainter(QPainter* painter, const QFont& font)
{
    thread_local struct {
        const QPainter* painter = nullptr;
        QFont asked;
        QFont held;
    } last;
    if (last.painter == painter && sameFont(font, last.asked) && sameFont(painter->font(), last.held))
        return;
    painter->setFont(font);
    last = {painter, font, painter->font()};
}

// The font that a painter on a device of the resolution holds once `font`
// is set on it: the font resolved against the device's font (the
// application's, on any device but a widget) at the device's resolution, as
// a painter of its own on a small image of that resolution makes it.
QFont fontOnPainter(int dpi, const QFont& font)
{
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMetre = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&image);
    painter.setFont(font);
    return painter.font();
}

// Whether a font chosen in the open pass waits for the painter; one set on
// the painter past the pass (the painter holds another font) is void.
bool choiceOpen(const OpenPass& pass, const QPainter* painter)
{
    return pass.choosing && painter == pass.painter && painter->font().isCopyOf(pass.held);
}

// What a painter holds once the font of `facts` is set on it.
const QFont& onPainterOf(const QPainter* painter, FontFacts& facts, const QFont& font)
{
    if (!facts.onPainterMade) {
        facts.onPainter = fontOnPainter(deviceOf(painter)->logicalDpiY(), font);
        facts.onPainterMade = true;
    }
    return facts.onPainter;
}

// A font chosen for a painter, with the font the painter holds once it is
// set on it and that font's facts.
struct Held {
    QFont chosen;
    int dpi = 0;
    QFont onPainter;
    FontFacts* facts = nullptr;
};

// What a painter on a device of resolution `dpi` holds once `chosen` is set
// on it. The fonts chosen last are kept with it: the tokens of a row take
// turns in a few fonts, and each token measures several times in its own and
// draws its text in it. The search starts at the font found last and goes on
// in the order the fonts were first chosen, the order a row takes turns in.
// The entry stays valid until the next call.
const Held& held(const QPainter* painter, const QFont& chosen, int dpi)
{
    // Enough for an equation's styles: one per kind, format and level, as
    // a fraction under a root with powers in it has a dozen.
    constexpr int Kept = 16;
    thread_local std::array<Held, Kept> kept;
    thread_local int filled = 0;
    thread_local int next = 0;
    thread_local int found = 0;
    thread_local unsigned keptDrops = 0;
    FontStore& store = fontStore();
    store.forgetChangedFonts();
    if (keptDrops != store.drops()) {
        kept.fill(Held());
        filled = next = found = 0;
        keptDrops = store.drops();
    }
    for (int i = 0, at = found; i < filled; ++i, at = at + 1 < filled ? at + 1 : 0) {
        const Held& entry = kept[at];
        if (entry.dpi == dpi && entry.chosen.isCopyOf(chosen)) {
            found = at;
            return entry;
        }
    }
    // Copied: the next look-up may drop the chosen font's facts. Should it
    // drop any, the entries are emptied on the next call.
    const QFont onPainter = onPainterOf(painter, factsOf(painter, chosen), chosen);
    found = next;
    kept[found] = {chosen, dpi, onPainter, &factsOf(painter, onPainter)};
    next = (next + 1) % Kept;
    filled = qMax(filled, next == 0 ? Kept : next);
    return kept[found];
}

// The facts of the painter's current font (see currentFont).
FontFacts& currentFacts(const QPainter* painter)
{
    if (!painter || !painter->isActive())
        return factsOf(painter, QFont());
    const OpenPass& pass = openPass();
    if (!choiceOpen(pass, painter))
        return factsOf(painter, painter->font());
    return *held(painter, pass.chosen, pass.dpi).facts;
}

QSize sizeIn(FontFacts& facts, const QString& text)
{
    return facts.textSizes.get(text, [&] { return facts.metrics.size(0, text); });
}

int descentIn(const QPainter* painter, FontFacts& facts, const QString& text)
{
    return facts.textDescents.get(text, [&] {
        // A line laid out holds the descent of each font its glyphs come from.
        QTextLayout layout(text, facts.font, deviceOf(painter));
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        return qRound(line.descent());
    });
}

} // namespace

// The properties the layout's fonts differ in: Qt's hash of a font leaves
// out the point size and goes through every property.
uint qHash(const FontAtDpi& key, uint seed)
{
    const QFont& font = key.font;
    return ::qHash(font.family(), seed) ^ ::qHash(font.pointSizeF(), seed)
           ^ uint(font.pixelSize() ^ (font.weight() << 8) ^ (font.style() << 16) ^ (key.dpi << 20));
}

FontAtDpi fontAtDpi(const QPainter* painter, const QFont& font)
{
    return {font, dpiOf(painter)};
}

unsigned fontGeneration()
{
    watchFontChanges();
    return generation;
}

JTEMeasureKey measureKey(const QPainter* painter)
{
    return {dpiOf(painter), fontGeneration()};
}

QFont resolved(const QPainter* painter, const QFont& font)
{
    return factsOf(painter, font).font;
}

QFont currentFont(const QPainter* painter)
{
    if (!painter || !painter->isActive())
        return QFont();
    const OpenPass& pass = openPass();
    if (!choiceOpen(pass, painter))
        return painter->font();
    return held(painter, pass.chosen, pass.dpi).onPainter;
}

void setFont(QPainter* painter, const QFont& font)
{
    if (!painter || !painter->isActive())
        return;
    OpenPass& pass = openPass();
    if (painter != pass.painter) {
        setOnPainter(painter, font);
        return;
    }
    if (!choiceOpen(pass, painter))
        pass.held = painter->font();
    else if (pass.chosen.isCopyOf(font))
        return; // chosen already
    pass.chosen = font;
    pass.choosing = true;
}

void applyFont(QPainter* painter)
{
    OpenPass& pass = openPass();
    if (!painter || painter != pass.painter || !pass.choosing)
        return;
    pass.choosing = false;
    if (painter->isActive() && painter->font().isCopyOf(pass.held))
        setOnPainter(painter, pass.chosen);
}

FontPass::FontPass(QPainter* painter)
{
    OpenPass& open = openPass();
    if (open.depth == 0) {
        // A painter on a widget starts from the widget's font, which the
        // fonts it holds take what they leave unset from: it is given every
        // font.
        if (!painter || !painter->isActive() || painter->device()->devType() == QInternal::Widget)
            return;
        open.painter = painter;
        open.dpi = painter->device()->logicalDpiY();
    }
    if (painter != open.painter)
        return;
    ++open.depth;
    opened = true;
}

FontPass::~FontPass()
{
    OpenPass& pass = openPass();
    if (!opened || --pass.depth > 0)
        return;
    applyFont(pass.painter);
    pass.painter = nullptr;
}

QFontMetrics metrics(const QPainter* painter, const QFont& font)
{
    return factsOf(painter, font).metrics;
}

int descent(const QPainter* painter, const QFont& font)
{
    return factsOf(painter, font).descent;
}

QFontMetrics currentMetrics(const QPainter* painter)
{
    return currentFacts(painter).metrics;
}

QSize textSize(const QPainter* painter, const QFont& font, const QString& text)
{
    return sizeIn(factsOf(painter, font), text);
}

QSize currentTextSize(const QPainter* painter, const QString& text)
{
    return sizeIn(currentFacts(painter), text);
}

int textDescent(const QPainter* painter, const QFont& font, const QString& text)
{
    return descentIn(painter, factsOf(painter, font), text);
}

TextExtent currentTextExtent(const QPainter* painter, const QString& text)
{
    FontFacts& facts = currentFacts(painter);
    return {sizeIn(facts, text), descentIn(painter, facts, text)};
}

QRect inkRect(const QPainter* painter, const QFont& font, const QString& text)
{
    // Enough for the distinct texts of a long row in every font it uses.
    thread_local JTEFontMemo<QString, QRect> inks(4096);
    return inks.get(painter, font, text, [&] {
        return rasterisedInk(painter, font, text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    });
}

QPair<int, int> inkOverhang(const QPainter* painter, const QFont& font, const QString& text, int width)
{
    // Kept with the font's facts: the first and last token of every row
    // ask, and their fonts are the ones just measured in.
    return factsOf(painter, font).overhangs.get({text, width}, [&] {
        // Only the columns outside the box are drawn: the leftmost ink left
        // of it, and the rightmost right of it, are the text's own.
        const QRect left = rasterisedInk(painter, font, text, std::numeric_limits<int>::min(), 0);
        const QRect right = rasterisedInk(painter, font, text, width, std::numeric_limits<int>::max());
        return qMakePair(left.isNull() ? 0 : -left.left(), right.isNull() ? 0 : right.right() + 1 - width);
    });
}

QFont withFamily(QFont font, const QString& family)
{
    font.setFamilies(QStringList());
    font.setFamily(family);
    return font;
}

QFont drawingFont(const QFont& font, const QString& text)
{
    if (!mayTakeStandIn(text))
        return font;
    const QString standIn = chosenStandIn(font.family(), text);
    if (standIn.isEmpty())
        return font;
    // The fonts made last are kept, so that the tokens of one style drawn in
    // one stand-in share one font, which the stores tell equal at a glance.
    struct Made {
        QFont font;
        QString standIn;
        QFont made;
    };
    thread_local JTELastMade<Made> recent;
    if (const Made* made = recent.find([&](const Made& m) { return m.font.isCopyOf(font) && m.standIn == standIn; }))
        return made->made;
    return recent.add({font, standIn, withFamily(font, standIn)}).made;
}

} // namespace JTELayoutFonts
