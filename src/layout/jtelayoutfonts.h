#pragma once

#include "model/jtemeasurekey.h"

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
//
// The stores the layout keeps from one drawing to the next, each keyed by
// all its answer depends on. A measure depends on the font, the text and the
// device's logical resolution (a point size becomes device units through it;
// Qt resolves a font for a device by its resolution alone), and on the
// application's fonts, whose changes fontGeneration counts: the resolution
// and that count make the measure key (measureKey). No store depends on the painter's transform:
// the layout measures in painter units, and what reads the transform (the
// glyph batch, the reachable area) keeps it for one drawing. All belong to
// the calling thread.
// - Font facts (here): the resolved font, its metrics and descent, and each
//   text's size, descent and ink overhang. Key: the font (every property,
//   and which are set) and the resolution. 256 fonts, 2048 texts of each
//   kind per font. Emptied when the application's fonts change.
// - Fonts on a painter (here): the font a painter holds once a chosen font
//   is set on it, with its facts. Key: the chosen font and the resolution.
//   16. Emptied with the font facts.
// - Font set last (here): what setting a font on a painter gave. Key: the
//   painter, the font asked and the font it holds. 1, replaced by the next.
// - Inks (here): a text's ink rectangle. Key: font, resolution, text. 4096.
//   Emptied when the application's fonts change.
// - Stand-ins made (here): a font moved to its stand-in family. Key: the
//   font and the family. The last 8.
// - Bracket pieces, tall brackets, fonts of a height (jtebracketsrender):
//   the piece font, a tall bracket's layout, the font that reaches a height.
//   Key: font and resolution, with the set of pieces, the kind and the
//   contents' height and depth, or the height. 128, 512 and 256. Emptied
//   when the application's fonts change.
// - Shaped texts (jtetextshapecache): a text's line and glyph runs. Key:
//   text, font as the painter holds it, resolution, direction. 4096 texts
//   in 64 fonts; emptied when full.
// - Styles (jtestylememo): a token's font, colour, brush, pen and stand-in
//   flag. Key: the kind it takes its style from (JTEToken::styleKind),
//   format, fraction and script level, under the options that a style reads
//   and the formats (styleSource). 64. Emptied when the next outermost memo
//   opens with other options or formats. The pens and brushes made for
//   styles: the last 8 of each, by general pen, its resolution, width and
//   colour, and by colour.
// - Logic keyword signs (jtetokenlayout): the signs the logic keywords make,
//   by which a set or logic sign typed as a character takes its style. Key:
//   the options' logic fields. 1, replaced when other logic options come.
// - Token, row and equation measures (JTEToken, JTETokenList, JTEquation6):
//   extents, an operator's and a matrix's measures, a row's ink lead. Key:
//   the equation's parse (its text and options) and the measure key, which
//   the equation checks whenever it is measured or drawn. One per token and
//   row. Emptied by a new parse or a new measure key.
// - Lines of a paragraph (JTVaruZodivoRenderer): each line's extent, the
//   spacers that line the equals signs up and what the aligner kept of each
//   equation. Key: the HTML, the options and the measure key. One per line.
//   Emptied for the lines an edit touches, all of them for a new key.
// - Text runs (JTAETextString): the extent, under the measure key, and the
//   shaped segments, under the painter's font and resolution. One per run.
// The glyph batch, the open font pass and the reachable area hold what one
// drawing needs and let go of it when it ends.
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

// What the measures taken with the painter depend on: its device's
// resolution and the application's fonts.
JTEMeasureKey measureKey(const QPainter* painter);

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
