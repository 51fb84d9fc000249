#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPair>
#include <QRect>
#include <QSize>

class QPainter;

// Font measures shared by the layout routines. Every measure is taken at the
// resolution of the painter's device (72 dpi when there is none), so that the
// layout measures with the fonts that the painter draws.
//
// Each font met is resolved once per resolution and kept with its metrics and
// the sizes of the texts measured in it: an equation is measured and drawn
// again on every keystroke, mostly in the same few fonts and texts. The store
// is bounded and emptied when the application's fonts change.
namespace JTELayoutFonts {

// `font` as the painter's device resolves it, kept with its font engine so
// that the same font used again is not looked up again.
QFont resolved(const QPainter* painter, const QFont& font);

// The painter's current font, or the font an open pass over the painter
// chose for it; a default font when the painter is not active.
QFont currentFont(const QPainter* painter);

// Makes `font` the painter's font when the painter is active: at once, or,
// while a pass over the painter is open, when the painter is to draw with it
// (applyFont) or the pass ends.
void setFont(QPainter* painter, const QFont& font);

// Sets on the painter the font that an open pass over it chose, before the
// painter draws with its own font.
void applyFont(QPainter* painter);

// A pass of the layout over a painter: the measuring or drawing of a token
// or row, the outermost of which opens it and closes it. The layout chooses
// a font for every token it measures or draws, mostly to measure in it, and
// draws texts from glyphs shaped in that font; setting a font on a painter
// makes the painter copy and resolve it. Within a pass the font chosen last
// is kept and set on the painter only when the painter draws with it, or
// when the pass ends, which leaves the painter in the font it would have had.
class FontPass
{
public:
    explicit FontPass(QPainter* painter);
    ~FontPass();
    FontPass(const FontPass&) = delete;
    FontPass& operator=(const FontPass&) = delete;

private:
    bool opened = false;
};

// The metrics of `font` on the painter's device.
QFontMetrics metrics(const QPainter* painter, const QFont& font);

// The descent of `font` on the painter's device, as its metrics give it.
int descent(const QPainter* painter, const QFont& font);

// The metrics of the painter's current font (see currentFont).
QFontMetrics currentMetrics(const QPainter* painter);

// The size of `text` in `font` on the painter's device, as
// QFontMetrics::size(0, text) gives it.
QSize textSize(const QPainter* painter, const QFont& font, const QString& text);

// The size of `text` in the painter's current font.
QSize currentTextSize(const QPainter* painter, const QString& text);

// How far `text` drawn in `font` reaches below its baseline: the greatest
// descent of the fonts that draw its characters (a character that `font`
// lacks is drawn in one of its stand-ins). The size's height less this is
// the text's ascent.
int textDescent(const QPainter* painter, const QFont& font, const QString& text);

// The size and descent of `text` in the painter's current font, as textSize
// and textDescent give them.
struct TextExtent {
    QSize size;
    int descent = 0;
};
TextExtent currentTextExtent(const QPainter* painter, const QString& text);

// The rectangle the ink of `text` drawn in `font` at the origin (the left
// end of its baseline) covers, in whole device units on the painter's
// device. Worked out from the glyphs as drawn: the boxes some fonts give
// their glyphs are wider than their ink.
QRect inkRect(const QPainter* painter, const QFont& font, const QString& text);

// How far the ink of `text` drawn in `font` at the origin reaches left of
// the origin (first) and right of `width` (second), in whole device units on
// the painter's device: as inkRect gives them, without drawing the columns
// in between.
QPair<int, int> inkOverhang(const QPainter* painter, const QFont& font, const QString& text, int width);

// `font` in `family` alone (setFamily keeps a font's list of families,
// which takes precedence over the family).
QFont withFamily(QFont font, const QString& family);

// `font` as it draws `text`: in the stand-in that the table of stand-ins
// chooses for the text (so that signs of one kind come from one font), or
// as it is.
QFont drawingFont(const QFont& font, const QString& text);

// Counts the changes of the application's fonts (fonts added or removed), so
// that a store of measures knows when to forget them.
unsigned fontGeneration();

// Whether two fonts are alike in every property and in which properties are
// set (a font drawn takes the unset ones from the device's font).
inline bool sameFont(const QFont& a, const QFont& b)
{
    return a == b && a.resolve() == b.resolve();
}

// A font at the resolution it is measured at, as the stores of measures tell
// fonts apart.
struct FontAtDpi {
    QFont font;
    int dpi = 0;
    bool is(const QFont& otherFont, int otherDpi) const { return dpi == otherDpi && sameFont(font, otherFont); }
    bool operator==(const FontAtDpi& other) const { return is(other.font, other.dpi); }
};

uint qHash(const FontAtDpi& key, uint seed = 0);

// `font` at the resolution of the painter's device.
FontAtDpi fontAtDpi(const QPainter* painter, const QFont& font);

} // namespace JTELayoutFonts
