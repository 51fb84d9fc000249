#pragma once

#include "model/jtesize.h"

class JTEOptions;
class QPainter;

// The radical sign around contents of a given box: a small filled hook, a
// rising stroke and a bar over the contents, all proportional to the
// contents' height. Stateless.
class JTERootRender
{
public:
    // Width and height of the radical around contents of box `size`.
    static JTESize GetExtent(QPainter* painter, JTESize size, const JTEOptions& options);
    // Draws the radical with its lowest reference at `bottom` and returns the
    // distance from x to the start of the bar, where the contents begin.
    static int Draw(QPainter* painter, int x, int bottom, JTESize size, const JTEOptions& options);
};

// A long-division sign built the same way: a half ellipse and a bar.
// Stateless.
class JTEDivideRender
{
public:
    // Width and height around contents of box `size`; `height` stands in for
    // the contents' height when that is 0.
    static JTESize GetExtent(QPainter* painter, JTESize size, int height, const JTEOptions& options);
    // Draws the sign and returns the distance from x to the contents.
    static int Draw(QPainter* painter, int x, int y, JTESize size, int height, const JTEOptions& options);
};
