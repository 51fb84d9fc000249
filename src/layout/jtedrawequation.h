#pragma once

class JTEOptions;
class JTEquation6;
class QPainter;

// Draws `equation` around the point (x, y), turned by `angle` degrees about
// it. Without flags the equation's box is centred on the point; flag 1 puts
// its left edge and flag 2 its right edge on the point, flag 32 puts the box
// above the point, flag 64 below it, and flag 16 puts the box's top as far
// above the point as the box reaches below its baseline.
// Nothing is drawn unless the painter is active.
void drawEquation(QPainter* painter, int x, int y, int flags, JTEquation6& equation, const JTEOptions& options,
                  double angle);
