#pragma once

// Plane and space geometry of the framework: points and vectors with their
// arithmetic and stream forms, a polygon with cyclic indexing, and helpers
// for distances, projections, crossings, triangle areas, rectangle growth
// and ellipses drawn only within sane bounds. Coordinates are doubles in
// screen orientation (y grows downward), so angles are measured with -y.

#include <QLineF>
#include <QPointF>
#include <QVector>

class QDataStream;
class QPainter;
class QPoint;
class QRect;

struct JTVector;

struct JTPoint {
    double x = 0.0;
    double y = 0.0;

    JTPoint() = default;
    JTPoint(double x, double y) : x(x), y(y) {}

    JTVector operator-(const JTPoint& other) const;
    JTPoint& operator+=(const JTVector& v);
    JTPoint& operator-=(const JTVector& v);
    JTPoint operator+(const JTVector& v) const;
    JTPoint operator-(const JTVector& v) const;
    // Reads x and y as doubles of the older binary encoding.
    bool loadAsV4(QDataStream& stream);
};

struct JTVector {
    double x = 0.0;
    double y = 0.0;

    JTVector() = default;
    JTVector(double x, double y) : x(x), y(y) {}

    bool loadAsV4(QDataStream& stream);
    // Scales to length 1; a zero vector stays (0, 0).
    void MakeUnitVector();
    // 0 for a null vector, else the screen direction it is closest to:
    // 1 right, 2 left, 3 up, 4 down.
    int ClassifyAngle() const;
    // The part of the line through p in this direction that lies in r.
    QLineF ConstrainedAdd(const JTPoint& p, const QRect& r) const;
    // Turns the vector to the nearest multiple of step degrees, keeping its length.
    void roundAngle(int step);
};

struct JTVector3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    JTVector3D() = default;
    JTVector3D(double x, double y, double z) : x(x), y(y), z(z) {}

    void rotateX(double angle);
    void rotateY(double angle);
    void rotateZ(double angle);
    // Rotation about an axis through the origin; about the z axis it turns
    // the opposite way from rotateZ.
    void rotate(JTVector3D axis, double angle);
};

struct JTPoint3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    JTPoint3D() = default;
    JTPoint3D(double x, double y, double z) : x(x), y(y), z(z) {}
    explicit JTPoint3D(const JTVector3D& v) : x(v.x), y(v.y), z(v.z) {}

    JTVector3D operator-(const JTPoint3D& other) const;
    JTPoint3D operator+(const JTVector3D& v) const;
    // Moves in x and y; z is unchanged.
    JTPoint3D operator+(const JTVector& v) const;
};

class JTPolygon
{
public:
    QVector<QPointF> points;

    // The point at index i taken cyclically (ring(-1) is the last point); a
    // null point for a polygon without points.
    QPointF ring(int i) const;
};

QDataStream& operator<<(QDataStream& stream, const JTPoint& p);
QDataStream& operator>>(QDataStream& stream, JTPoint& p);
QDataStream& operator<<(QDataStream& stream, const JTVector& v);
QDataStream& operator>>(QDataStream& stream, JTVector& v);
QDataStream& operator<<(QDataStream& stream, const JTPoint3D& p);
QDataStream& operator>>(QDataStream& stream, JTPoint3D& p);
QDataStream& operator<<(QDataStream& stream, const JTVector3D& v);
QDataStream& operator>>(QDataStream& stream, JTVector3D& v);

double DistanceBetweenPoints(const JTPoint& a, const JTPoint& b);
// The foot of the perpendicular from p onto the line y = a*x + b.
JTPoint ProjectPointToLine(const JTPoint& p, double a, double b);
// Whether the segments p1-p2 and p3-p4 cross; segments that share an end cross.
bool LineSegmentsCross(const JTPoint& p1, const JTPoint& p2, const JTPoint& p3, const JTPoint& p4);
// The area of the triangle with these sides; not a number when they form none.
double HeronsAreaTriangle(double a, double b, double c);
// Grows the rectangle by d on every side.
void inflateRect(QRect& r, int d);
// Ellipses drawn only when their box lies within 0..1000000 and has a
// positive size of at most 1000000; otherwise nothing is drawn.
void safeDrawEllipse(QPainter* painter, int x, int y, int w, int h);
void safeDrawEllipse(QPainter* painter, QPoint centre, int rx, int ry);
void safeDrawEllipse(QPainter* painter, QPointF centre, int rx, int ry);
