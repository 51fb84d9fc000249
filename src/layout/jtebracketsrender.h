#pragma once

#include "model/jtesize.h"

#include <QFont>
#include <QString>

class QPainter;

// Draws brackets around contents of a given box: as a character of text when
// the contents are no taller than 1.2 lines, else stacked from the Unicode
// bracket pieces of the bracket font, Symbola, in bold. The double brackets
// "[|" and "|]" are four lines each. A kind that begins with the integral
// sign builds a tall integral sign the same way. A tall bracket's ink
// reaches from above the contents' box to below it; its box holds the ink
// with equal room on both sides. Stateless.
class JTEBracketsRender
{
public:
    // The box of the bracket `kind` around contents of box `size` (height and
    // align are read), measured in `font`. A tall measure leaves the painter
    // with the font the pieces are measured in.
    static JTESize GetExtent(QPainter* painter, QString kind, JTESize size, QFont font);

    // Draws the bracket with its left edge at x and the contents' baseline at
    // y, with the painter's pen, and returns true; leaves the painter's font
    // changed. Short and tall are decided as `GetExtent` decides them in
    // `font`. A short bracket is not drawn: the call returns false, after
    // turning "|[" and "]|" into "|", leaving the painter's font as it was,
    // and the caller draws `kind` as text. An integral sign is always drawn:
    // as text when it is short or when no font supplies its pieces.
    static bool Draw(QPainter* painter, int x, int y, QString& kind, JTESize size, QFont font);

    // Whether Draw leaves `kind` around contents of `size` to the caller, to
    // be drawn as text: a short bracket other than the integral sign, or a
    // bracket whose pieces no font supplies.
    static bool DrawnAsText(const QPainter* painter, const QString& kind, const JTESize& size, const QFont& font);

    // The font the pieces of `kind` are drawn in: `font` in bold "Symbola".
    static QFont PieceFont(const QPainter* painter, const QString& kind, const QFont& font);

    // Whether the piece font supplies every piece of a tall `kind` (true for
    // the line brackets and unknown kinds).
    static bool HasPieces(const QPainter* painter, const QString& kind, const QFont& font);
};

// Changes the painter's font size in quarter-point steps until the font's
// ascent matches `height`: shrinking to one step above the first size whose
// ascent is at or below it (never below 0.25 points), or growing by at most
// ten steps until the ascent reaches it.
void SetFontFromHeight(QPainter* painter, int height);

// The font SetFontFromHeight leaves a painter with that holds `start`.
QFont SizedFontFromHeight(const QPainter* painter, const QFont& start, int height);
