#pragma once

// The parabola y = a*x^2 + b*x + c through three points.
struct JTQuadratic {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;

    // All three coefficients stay 0 when the points give no parabola (two
    // of them share their x).
    void SetThreePoints(double x1, double y1, double x2, double y2, double x3, double y3);
    double Fox(double x) const;
};
