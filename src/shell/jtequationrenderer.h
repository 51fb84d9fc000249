#pragma once

#include "model/jtesize.h"

#include <QString>
#include <QVector>

class JTEOptions;
class QPainter;

// What an equation widget needs of the paragraph renderer that lays out and
// draws its text: the editor HTML goes in, the extent and the drawing come
// out, and the drawing leaves the line boundaries behind for clicks and
// scrolling.
class JTEquationRenderer
{
public:
    virtual ~JTEquationRenderer() = default;

    // Lays the HTML out unless the HTML, the detect flag and the options are
    // those of the previous call and neither force nor unzoomed is set.
    virtual void set(const QString& html, const JTEOptions& options, bool detect, bool force, bool unzoomed) = 0;
    // The extent of the text as laid out; `align` is the distance of the
    // first line's baseline above the bottom.
    virtual JTESize size(QPainter* painter) = 0;
    // Draws all lines; with anchor 0x21 the top-left corner is at (x, y).
    // With mark, a near-white line marks the first baseline.
    virtual void drawText(QPainter* painter, int x, int y, int anchor, double rotation, bool mark) = 0;
    // Refilled by drawText: 0, then the bottom of each line, measured from
    // the top of the drawing.
    virtual QVector<int> lineBoundaries() const = 0;

    // The text as last laid out, in the notations the copy commands put on
    // the clipboard (without their clipboard wrapping).
    virtual QString getOMML() const = 0;
    virtual QString getMathML() const = 0;
    virtual QString getLatex() const = 0;
    virtual QString getMoodle() const = 0;
    virtual QString getLibreOffice() const = 0;
    virtual QString getFlatEquationText() const = 0;
};
