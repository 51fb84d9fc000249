#pragma once

class QPainter;

// Lines whose ink stays where the layout measured it. The tokens' pens have
// flat caps, so a line's ink ends at its end points; across the line it
// reaches half the pen's width to either side, and a line along an edge of a
// box is drawn that far inside.
namespace JTEInkLines {

// Half the width of the painter's pen.
double halfPen(const QPainter* painter);

} // namespace JTEInkLines
