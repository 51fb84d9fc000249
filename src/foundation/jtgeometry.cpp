/*
 * Implements the plane and space arithmetic declared beside it. Comparisons of points and null
 * vectors use the absolute tolerance Tolerance, while MakeUnitVector and ConstrainedAdd test for
 * exact zeros. Angles are taken with -y so that they turn counterclockwise on a screen whose y
 * grows downward. The ellipse helpers check their coordinates and sizes against SaneLimit before
 * anything reaches QPainter.
 */
#include "foundation/jtgeometry.h"

#include "foundation/jtexactvalue.h"
#include "foundation/jtoldencoding.h"

#include <QDataStream>
#include <QLoggingCategory>
#include <QPainter>
#include <QRect>
#include <cmath>

// Defaults to QtInfoMsg, so the qCDebug lines of roundAngle print nothing unless debug output is
// enabled for "jt.geometry".
Q_LOGGING_CATEGORY(lcGeometry, "jt.geometry", QtInfoMsg)

namespace {

// Absolute tolerance shared by samePoint, ClassifyAngle and roundAngle. It does not scale with the
// size of the coordinates.
constexpr double Tolerance = 1e-8;
constexpr double Pi = 3.14159265358979323846;
constexpr int SaneLimit = 1000000;

bool samePoint(const JTPoint& a, const JTPoint& b)
{
    return std::fabs(a.x - b.x) <= Tolerance && std::fabs(a.y - b.y) <= Tolerance;
}

bool inSaneRange(double v)
{
    return v >= 0 && v <= SaneLimit;
}

bool saneRadius(int r)
{
    return r > 0 && r <= SaneLimit;
}

} // namespace

JTVector JTPoint::operator-(const JTPoint& other) const
{
    return JTVector(x - other.x, y - other.y);
}

JTPoint& JTPoint::operator+=(const JTVector& v)
{
    x += v.x;
    y += v.y;
    return *this;
}

JTPoint& JTPoint::operator-=(const JTVector& v)
{
    x -= v.x;
    y -= v.y;
    return *this;
}

JTPoint JTPoint::operator+(const JTVector& v) const
{
    return JTPoint(x + v.x, y + v.y);
}

JTPoint JTPoint::operator-(const JTVector& v) const
{
    return JTPoint(x - v.x, y - v.y);
}

// Returns true whatever readOld read.
bool JTPoint::loadAsV4(QDataStream& stream)
{
    readOld(stream, x);
    readOld(stream, y);
    return true;
}

bool JTVector::loadAsV4(QDataStream& stream)
{
    readOld(stream, x);
    readOld(stream, y);
    return true;
}

void JTVector::MakeUnitVector()
{
    const double length = std::sqrt(x * x + y * y);
    if (length == 0.0) {
        x = y = 0.0;
        return;
    }
    x /= length;
    y /= length;
}

// A tie between |x| and |y| goes to up or down. For example, (1, -1) gives 3 (up), because |x| >
// |y| fails and y < 0.
int JTVector::ClassifyAngle() const
{
    if (std::fabs(x) <= Tolerance && std::fabs(y) <= Tolerance)
        return 0;
    if (std::fabs(x) > std::fabs(y))
        return x > 0 ? 1 : 2;
    return y < 0 ? 3 : 4;
}

// A vector along an axis yields a zero-length line at p. Otherwise tR and tL are the line
// parameters where it meets the right and left edges, and tT and tB the sizes of those for the top
// and bottom. Example: with r = QRect(0,0,11,11) (right() is 10), p = (5,5) and (1,1), tR = 5 and
// tL = -5, giving g = 5 and h = -5, so the line runs (10,10)–(0,0).
QLineF JTVector::ConstrainedAdd(const JTPoint& p, const QRect& r) const
{
    if (x == 0.0 || y == 0.0)
        return QLineF(p.x, p.y, p.x, p.y);
    const double tR = (r.right() - p.x) / x;
    const double tL = (r.left() - p.x) / x;
    const double tT = std::fabs((r.top() - p.y) / y);
    const double tB = std::fabs((r.bottom() - p.y) / y);
    double g;
    double h;
    if (y / x > 0) {
        g = std::min(tB, std::fabs(tR));
        h = std::min(tT, std::fabs(tL));
    } else {
        g = std::min(tT, std::fabs(tR));
        h = std::min(tB, std::fabs(tL));
    }
    // The smaller reach on each side takes the sign of its side's x-parameter, so g walks toward
    // the right edge and h toward the left.
    g = std::copysign(g, tR);
    h = std::copysign(h, tL);
    return QLineF(p.x + g * x, p.y + g * y, p.x + h * x, p.y + h * y);
}

void JTVector::roundAngle(int step)
{
    // For a null vector the angle is irrelevant, because length is 0 and the result is (0, 0)
    // anyway. Example: (10, -1) with step 45 gives about 5.7°, 0.13 steps, so k = 0, and the
    // result is about (10.05, 0).
    double angle = std::atan2(-y, x);
    if (std::fabs(x) <= Tolerance && std::fabs(y) <= Tolerance)
        angle = 1000;
    qCDebug(lcGeometry) << "roundAngle angle 1" << angle;
    const double k = JTMath::round(static_cast<long double>(angle * 360.0 / (2 * Pi * step)), 0);
    const double rounded = k * step * 2 * Pi / 360.0;
    const double length = std::sqrt(x * x + y * y);
    x = length * std::cos(rounded);
    y = -length * std::sin(rounded);
    qCDebug(lcGeometry) << "roundAngle angle 2" << rounded;
}

void JTVector3D::rotateX(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // y0 keeps the old y, because z must be computed from it after y is overwritten.
    const double y0 = y;
    y = c * y0 - s * z;
    z = c * z + s * y0;
}

void JTVector3D::rotateY(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double x0 = x;
    x = c * x0 + s * z;
    z = c * z - s * x0;
}

void JTVector3D::rotateZ(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double x0 = x;
    x = c * x0 - s * y;
    y = c * y + s * x0;
}

void JTVector3D::rotate(JTVector3D axis, double angle)
{
    // A zero axis is left as it is; every product with it then vanishes, and the result is the
    // vector scaled by cos(angle).
    const double length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    if (length != 0.0) {
        axis.x /= length;
        axis.y /= length;
        axis.z /= length;
    }
    const double e = axis.x;
    const double g = axis.y;
    const double h = axis.z;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double w = 1 - c;
    const JTVector3D old = *this;
    x = (e * e * w + c) * old.x + (e * g * w + h * s) * old.y + (e * h * w - g * s) * old.z;
    y = (e * g * w - h * s) * old.x + (g * g * w + c) * old.y + (g * h * w + e * s) * old.z;
    z = (e * h * w + g * s) * old.x + (g * h * w - e * s) * old.y + (h * h * w + c) * old.z;
}

JTVector3D JTPoint3D::operator-(const JTPoint3D& other) const
{
    return JTVector3D(x - other.x, y - other.y, z - other.z);
}

JTPoint3D JTPoint3D::operator+(const JTVector3D& v) const
{
    return JTPoint3D(x + v.x, y + v.y, z + v.z);
}

JTPoint3D JTPoint3D::operator+(const JTVector& v) const
{
    return JTPoint3D(x + v.x, y + v.y, z);
}

// C++ % keeps the sign of i, hence the correction. For example, n = 4 and i = -1 gives -1 % 4 =
// -1, then 3.
QPointF JTPolygon::ring(int i) const
{
    const int n = points.size();
    if (n == 0)
        return QPointF();
    i %= n;
    if (i < 0)
        i += n;
    return points.at(i);
}

// Writes x then y; operator>> reads them back in the same order.
QDataStream& operator<<(QDataStream& stream, const JTPoint& p)
{
    return stream << p.x << p.y;
}

QDataStream& operator>>(QDataStream& stream, JTPoint& p)
{
    return stream >> p.x >> p.y;
}

QDataStream& operator<<(QDataStream& stream, const JTVector& v)
{
    return stream << v.x << v.y;
}

QDataStream& operator>>(QDataStream& stream, JTVector& v)
{
    return stream >> v.x >> v.y;
}

QDataStream& operator<<(QDataStream& stream, const JTPoint3D& p)
{
    return stream << p.x << p.y << p.z;
}

QDataStream& operator>>(QDataStream& stream, JTPoint3D& p)
{
    return stream >> p.x >> p.y >> p.z;
}

QDataStream& operator<<(QDataStream& stream, const JTVector3D& v)
{
    return stream << v.x << v.y << v.z;
}

QDataStream& operator>>(QDataStream& stream, JTVector3D& v)
{
    return stream >> v.x >> v.y >> v.z;
}

double DistanceBetweenPoints(const JTPoint& a, const JTPoint& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

JTPoint ProjectPointToLine(const JTPoint& p, double a, double b)
{
    // Solves for the foot on y = a*x + b directly. Example: a = 1, b = 0 and p = (2,0) give d = 2
    // and the foot (1,1).
    const double d = a * a + 1;
    return JTPoint((p.x + a * p.y - a * b) / d, (a * p.x + a * a * p.y + b) / d);
}

bool LineSegmentsCross(const JTPoint& p1, const JTPoint& p2, const JTPoint& p3, const JTPoint& p4)
{
    // Touching ends count as a crossing before any side test runs.
    if (samePoint(p1, p3) || samePoint(p1, p4) || samePoint(p2, p3) || samePoint(p2, p4))
        return true;
    // Compared between two points, this cross product tells on which side of
    // a line with direction d each lies.
    auto side = [](const JTVector& d, const JTPoint& p) { return d.x * p.y - d.y * p.x; };
    const JTVector d = p4 - p3;
    // Strict comparisons mean a point lying exactly on the other line counts as being on the side
    // toward which the line's own point is not greater. A touch in the middle of a segment can
    // therefore fail to register as a crossing.
    const bool p1p2Apart = (side(d, p3) > side(d, p1)) != (side(d, p3) > side(d, p2));
    const JTVector e = p2 - p1;
    const bool p3p4Apart = (side(e, p1) > side(e, p3)) != (side(e, p1) > side(e, p4));
    return p1p2Apart && p3p4Apart;
}

double HeronsAreaTriangle(double a, double b, double c)
{
    // Uses 16·area² = (a²+b²+c²)² − 2(a⁴+b⁴+c⁴). Example: sides 3, 4, 5 give 2500 − 1924 = 576,
    // whose root is 24, times 0.25 is 6.
    const double squares = a * a + b * b + c * c;
    const double fourths = a * a * a * a + b * b * b * b + c * c * c * c;
    return 0.25 * std::sqrt(squares * squares - 2 * fourths);
}

void inflateRect(QRect& r, int d)
{
    r.adjust(-d, -d, d, d);
}

void safeDrawEllipse(QPainter* painter, int x, int y, int w, int h)
{
    if (inSaneRange(x) && inSaneRange(y) && saneRadius(w) && saneRadius(h))
        painter->drawEllipse(QRect(x, y, w, h));
}

// The centre and the radii are tested, and the box drawn is 2·rx by 2·ry around the centre.
void safeDrawEllipse(QPainter* painter, QPoint centre, int rx, int ry)
{
    if (inSaneRange(centre.x()) && inSaneRange(centre.y()) && saneRadius(rx) && saneRadius(ry))
        painter->drawEllipse(QRect(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry));
}

void safeDrawEllipse(QPainter* painter, QPointF centre, int rx, int ry)
{
    // NaN fails both comparisons of the range test.
    if (inSaneRange(centre.x()) && inSaneRange(centre.y()) && saneRadius(rx) && saneRadius(ry))
        painter->drawEllipse(QRectF(centre.x() - rx, centre.y() - ry, 2.0 * rx, 2.0 * ry));
}
