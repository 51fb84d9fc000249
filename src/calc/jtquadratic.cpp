#include "calc/jtquadratic.h"

void JTQuadratic::SetThreePoints(double x1, double y1, double x2, double y2, double x3, double y3)
{
    a = b = c = 0.0;
    const double d = (x3 * x3 - x1 * x1) * (x2 - x1) - (x2 * x2 - x1 * x1) * (x3 - x1);
    // A NaN compares unequal to 0 and goes on, as any other value does.
    if (d == 0.0 || x2 - x1 == 0.0)
        return;
    a = ((y3 - y1) * (x2 - x1) - (x3 - x1) * (y2 - y1)) / d;
    b = ((y2 - y1) - (x2 * x2 - x1 * x1) * a) / (x2 - x1);
    c = y1 - a * x1 * x1 - b * x1;
}

double JTQuadratic::Fox(double x) const
{
    return (x * b + (a * x) * x) + c;
}
